#include "mainwindow/filecommands.h"

#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "platform/filenames.h"
#include "platform/profilefile.h"
#include "widgets/prompts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <utility>

FileCommands::FileCommands(DatabaseDocument& document, Prompts& prompts,
                           const QString& defaultDatabasePath,
                           std::function<FileDialogSpec(const QString& name)> fileDialog,
                           QMenu& recentMenu, std::function<void(const QString& path)> databaseRead,
                           QWidget& window)
    : QObject(&window), m_document(document), m_prompts(prompts),
      m_defaultDatabasePath(defaultDatabasePath), m_fileDialog(std::move(fileDialog)),
      m_recentMenu(recentMenu), m_databaseRead(std::move(databaseRead)), m_window(window) {
    connect(&m_recentMenu, &QMenu::aboutToShow, this, &FileCommands::fillRecentMenu);
}

void FileCommands::readRecent(const ProfileText& ini) {
    m_recent = RecentFiles::read(ini);
}

void FileCommands::writeRecent(ProfileText& ini) const {
    // An ini without recent files stays as it was until there are some.
    if (!m_recent.isEmpty() || ini.value(QStringLiteral("RECENT"), QStringLiteral("FILE1")))
        m_recent.write(ini);
}

void FileCommands::registerTexts(LanguageController& language) {
    language.registerText(QStringLiteral("pmRecentNone.Caption"),
                          QStringLiteral("No recent databases"),
                          [this](const QString& t) { m_noRecentText = t; });
}

bool FileCommands::saveQuestion() {
    if (!m_document.isModified())
        return true;
    switch (m_prompts.askYesNoCancel(&m_window, ConstText("SaveChanges"))) {
    case Prompts::Answer::Yes:
        return save();
    case Prompts::Answer::No:
        return true;
    case Prompts::Answer::Cancel:
        break;
    }
    return false;
}

void FileCommands::load() {
    if (!saveQuestion())
        return;
    const QString path = m_prompts.openFileName(
        &m_window, m_fileDialog(QStringLiteral("odDatabase")), m_openDatabaseName);
    if (!path.isEmpty())
        readDatabase(path);
}

void FileCommands::openDatabase(const QString& path) {
    if (!saveQuestion())
        return;
    // A name from the command line may be relative to where the program was
    // started; the caption and the recent files hold it whole, as the open
    // dialog gives it. No dialog showed this name, so its errors say it.
    const QString file = FileNames::absolutePath(path);
    const Result r = m_document.load(file);
    if (!r) {
        m_prompts.showError(&m_window, r.error + QStringLiteral("\n\n") +
                                           QDir::toNativeSeparators(FileNames::shown(file)));
        return;
    }
    afterDatabaseRead(file);
}

void FileCommands::readDatabase(const QString& path) {
    const Result r = m_document.load(path);
    if (!r) {
        m_prompts.showError(&m_window, r.error);
        return;
    }
    afterDatabaseRead(path);
}

void FileCommands::fillRecentMenu() {
    m_recentMenu.clear();
    for (const QString& file : m_recent.files()) {
        const QFileInfo info(file);
        QAction* entry = m_recentMenu.addAction(FileNames::shown(info.fileName()));
        entry->setToolTip(QDir::toNativeSeparators(FileNames::shown(info.absolutePath())));
        // A file gone since is shown, greyed, until a later entry pushes it out.
        entry->setEnabled(RecentFiles::isAvailable(file));
        connect(entry, &QAction::triggered, this, [this, file] { openDatabase(file); });
    }
    if (m_recent.isEmpty()) {
        QAction* none = m_recentMenu.addAction(m_noRecentText);
        none->setObjectName(QStringLiteral("pmRecentNone"));
        none->setEnabled(false);
    }
}

void FileCommands::importLgd() {
    if (!saveQuestion())
        return;
    const QString path =
        m_prompts.openFileName(&m_window, m_fileDialog(QStringLiteral("odLGD")), m_openLgdName);
    if (path.isEmpty())
        return;
    const Result r = m_document.importLgd(path);
    if (!r) {
        m_prompts.showError(&m_window, r.error);
        return;
    }
    afterDatabaseRead(path);
}

// The document has refilled the grids and the usage bars already.
void FileCommands::afterDatabaseRead(const QString& path) {
    m_databaseRead(path);
    m_recent.add(path);
    proposeForSave(path);
}

// The save dialog starts at the file the user works on; an old-format file
// is offered under its name as a .db5, the format a save writes.
void FileCommands::proposeForSave(const QString& path) {
    const QFileInfo info(path);
    if (info.suffix().compare(QLatin1String("lgd"), Qt::CaseInsensitive) == 0)
        m_saveDatabaseName = info.dir().filePath(info.completeBaseName() + QStringLiteral(".db5"));
    else
        m_saveDatabaseName = info.absoluteFilePath();
}

bool FileCommands::save() {
    const QString target = m_prompts.saveFileName(
        &m_window, m_fileDialog(QStringLiteral("sdDatabase")), m_saveDatabaseName);
    if (target.isEmpty())
        return true;
    // The same text stands for a failed default database and a failed copy:
    // the path says which one. Either way the changes stay marked.
    QString failedFile;
    const Result r = m_document.save(m_defaultDatabasePath, target, &failedFile);
    if (!r) {
        m_prompts.showError(&m_window, r.error + QStringLiteral("\n\n") +
                                           QDir::toNativeSeparators(FileNames::shown(failedFile)));
        return false;
    }
    m_recent.add(target);
    proposeForSave(target);
    // The caption names the file now worked on, as after Load Database.
    m_window.setWindowTitle(ConstText("Caption") + QLatin1Char(' ') +
                            QDir::toNativeSeparators(FileNames::shown(target)));
    return true;
}
