#include "widgets/qtprompts.h"

#include "localisation/messages.h"
#include "platform/fileio.h"
#include "platform/filenames.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace {
// Room the title bar needs beside the caption: the window icon and the
// minimise, maximise and close buttons of a Windows caption.
constexpr int kCaptionDecoration = 180;

// A box sized for a short text alone cuts its caption off in the title bar
// ("Dishpoi... oftware"); a spacer as wide as the caption keeps it whole.
void fitCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const QFontMetrics boxFont(box.font());
    const int caption = qMax(titleFont.horizontalAdvance(box.windowTitle()),
                             boxFont.horizontalAdvance(box.windowTitle()));
    grid->addItem(new QSpacerItem(caption + kCaptionDecoration, 0, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A message box takes its final size only while it is being shown, after
// QDialog has placed it by a first guess of its size; this centres it again
// on the window behind it before it reaches the screen.
class CentreOnParent : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* box = static_cast<QWidget*>(watched);
        box->removeEventFilter(this);
        QCoreApplication::sendEvent(box, event); // the box's own sizing and placing
        const QWidget* parent = box->parentWidget();
        if (!parent || !parent->isVisible())
            return true;
        QRect frame = box->frameGeometry();
        frame.moveCenter(parent->window()->frameGeometry().center());
        if (const QScreen* screen = box->screen()) {
            const QRect area = screen->availableGeometry();
            frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
            frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
        }
        box->move(frame.topLeft());
        return true;
    }
};

QMessageBox::StandardButton runMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& caption, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, parent);
    const struct {
        QMessageBox::StandardButton button;
        const char* constant;
    } buttonTexts[] = {{QMessageBox::Yes, "MsgYes"},
                       {QMessageBox::No, "MsgNo"},
                       {QMessageBox::Cancel, "MsgCancel"},
                       {QMessageBox::Ok, "MsgOK"}};
    for (const auto& b : buttonTexts) {
        if (QAbstractButton* button = box.button(b.button))
            button->setText(ConstText(b.constant));
    }
    box.setDefaultButton(defaultButton);
    // Esc and the close box: Cancel where there is one, else No, else OK.
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                        : buttons.testFlag(QMessageBox::No)   ? QMessageBox::No
                                                              : QMessageBox::Ok);
    fitCaption(box);
    CentreOnParent centring;
    box.installEventFilter(&centring);
    return QMessageBox::StandardButton(box.exec());
}

bool askWarning(QWidget* parent, const QString& text, QMessageBox::StandardButton defaultButton) {
    return runMessageBox(parent, QMessageBox::Warning, ConstText("MsgWarning"), text,
                         QMessageBox::Yes | QMessageBox::No, defaultButton) == QMessageBox::Yes;
}

QString filterText(const FileDialogSpec& dialogSpec) {
    return QStringLiteral("%1 (%2)").arg(dialogSpec.filterDescription, dialogSpec.pattern);
}

// Qt's own dialog everywhere, so that the checks below always run and the
// dialog speaks the interface language.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        setOption(QFileDialog::DontUseNativeDialog, true);
        // The question before replacing a file is ours, so that it looks
        // like every other box.
        setOption(QFileDialog::DontConfirmOverwrite, true);
        resize(760, 460);
        addRawNameList();
    }

    bool confirmOverwrite = false;

    // The name chosen, with the bytes of a name that is not UTF-8.
    QString chosenFile() const {
        return selectedFiles().isEmpty() ? QString()
                                         : FileNames::fromShown(selectedFiles().constFirst());
    }

    void accept() override {
        if (acceptMode() == AcceptSave && !selectedFiles().isEmpty()) {
            const QString name = chosenFile();
            const QFileInfo chosen(name);
            const bool exists = FileNames::holdsRawBytes(name) ? FileIo::isRegularFile(name)
                                                               : chosen.exists() && !chosen.isDir();
            // Nothing may be written for a name in a folder that does not exist.
            if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
                runMessageBox(this, QMessageBox::Warning, windowTitle(),
                              ConstText("FolderNotFound") + QStringLiteral("\n\n") +
                                  QDir::toNativeSeparators(chosen.absolutePath()),
                              QMessageBox::Ok, QMessageBox::Ok);
                return;
            }
            if (confirmOverwrite && exists &&
                runMessageBox(this, QMessageBox::Warning, windowTitle(),
                              QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                  .arg(FileNames::shown(chosen.fileName())),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
                return;
        }
        QFileDialog::accept();
    }

    // Qt's own list leaves out the files whose names are not UTF-8; they
    // are listed below it, as shown, and chosen as the others are.
    void addRawNameList() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        m_rawNamesLabel = new QLabel(ConstText("RawFileNames"), this);
        m_rawNamesLabel->setObjectName(QStringLiteral("rawNamesLabel"));
        m_rawNames = new QListWidget(this);
        m_rawNames->setObjectName(QStringLiteral("rawNames"));
        // A few lines: such names are rare, the folder's list keeps the room.
        m_rawNames->setMaximumHeight(4 * m_rawNames->fontMetrics().lineSpacing() +
                                     2 * m_rawNames->frameWidth() + 4);
        m_rawNamesLabel->setBuddy(m_rawNames);
        const int row = grid->rowCount();
        grid->addWidget(m_rawNamesLabel, row, 0, 1, grid->columnCount());
        grid->addWidget(m_rawNames, row + 1, 0, 1, grid->columnCount());
        // Every way into a folder (a typed folder name too) moves the root.
        if (auto* model = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
            connect(model, &QFileSystemModel::rootPathChanged, this, &FileDialog::listRawNames);
        connect(this, &QFileDialog::directoryEntered, this, &FileDialog::listRawNames);
        connect(this, &QFileDialog::filterSelected, this, &FileDialog::listRawNames);
        connect(m_rawNames, &QListWidget::currentTextChanged, this, [this](const QString& name) {
            if (!name.isEmpty())
                selectFile(name);
        });
        // Enter presses Open, the default button, as in Qt's own list.
        connect(m_rawNames, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            selectFile(item->text());
            accept();
        });
    }

public:
    void listRawNames() {
        if (!m_rawNames)
            return;
        m_rawNames->clear();
        QStringList names;
#ifdef Q_OS_UNIX
        QList<QRegularExpression> patterns;
        static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
        const QRegularExpressionMatch match = inBrackets.match(selectedNameFilter());
        for (const QString& pattern : (match.hasMatch() ? match.captured(1) : QStringLiteral("*"))
                                          .split(u' ', Qt::SkipEmptyParts))
            patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption);
        const QString folder = directory().absolutePath();
        if (DIR* dir = ::opendir(FileNames::toLocal(folder).constData())) {
            while (const dirent* entry = ::readdir(dir)) {
                const QString name = FileNames::fromLocal(QByteArray(entry->d_name));
                if (!FileNames::holdsRawBytes(name) ||
                    !FileIo::isRegularFile(QDir(folder).filePath(name)))
                    continue;
                const QString shown = FileNames::shown(name);
                if (std::any_of(
                        patterns.cbegin(), patterns.cend(),
                        [&](const QRegularExpression& p) { return p.match(shown).hasMatch(); }))
                    names << shown;
            }
            ::closedir(dir);
        }
#endif
        names.sort();
        m_rawNames->addItems(names);
        m_rawNames->setVisible(!names.isEmpty());
        m_rawNamesLabel->setVisible(!names.isEmpty());
    }

    // Qt sizes the size, type and date columns for short English texts and the
    // places list for its own default; longer words and the system's date
    // format came out cut. Widths the user set (Qt keeps them) that are
    // wide enough stay.
    void widenCutColumns() {
        const QFontMetrics metrics(font());
        constexpr int padding = 24;
        if (auto* view = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = view->header();
            const QAbstractFileIconProvider icons;
            const int type =
                qMax(metrics.horizontalAdvance(icons.type(QFileInfo(QDir::rootPath()))),
                     metrics.horizontalAdvance(
                         icons.type(QFileInfo(QStringLiteral("x.") + defaultSuffix()))));
            const int date = metrics.horizontalAdvance(QLocale::system().toString(
                QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat));
            const int size =
                metrics.horizontalAdvance(QLocale::system().formattedDataSize(999999999));
            const int wanted[] = {0, size + padding, type + padding, date + padding};
            for (int section = 1; section < 4 && section < header->count(); ++section) {
                if (header->sectionSize(section) < wanted[section])
                    header->resizeSection(section, wanted[section]);
            }
        }
        auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
        auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
        if (places && splitter && splitter->count() == 2) {
            const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() + padding;
            QList<int> sizes = splitter->sizes();
            if (sizes.size() == 2 && sizes[0] < wanted) {
                sizes[1] -= wanted - sizes[0];
                sizes[0] = wanted;
                splitter->setSizes(sizes);
            }
        }
    }

private:
    QLabel* m_rawNamesLabel = nullptr;
    QListWidget* m_rawNames = nullptr;
};

// A name typed without a suffix gets the default one, unless a file of
// exactly that name exists: that file is what the user asked for.
QString withDefaultSuffix(const QString& fileName, const QString& suffix) {
    const QFileInfo info(fileName);
    if (suffix.isEmpty() || info.exists() || FileIo::isRegularFile(fileName) ||
        !info.suffix().isEmpty() || fileName.endsWith(QLatin1Char('.')))
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}

QString runFileDialog(QWidget* parent, const FileDialogSpec& dialogSpec, QString& lastFileName,
                      QFileDialog::AcceptMode mode) {
    FileDialog dialog(parent, dialogSpec.title);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(QStringList{filterText(dialogSpec)} + dialogSpec.moreFilters);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The file need not exist when opening, as the Windows dialog allows.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(dialogSpec.defaultSuffix);
        dialog.confirmOverwrite = dialogSpec.confirmOverwrite;
    } else {
        dialog.setLabelText(QFileDialog::Accept, QFileDialog::tr("&Open"));
    }
    if (!lastFileName.isEmpty()) {
        const QFileInfo info(lastFileName);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(FileNames::shown(info.fileName()));
    }
    dialog.widenCutColumns();
    dialog.listRawNames(); // of the folder and filter now set
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastFileName = dialog.chosenFile();
    if (mode == QFileDialog::AcceptOpen)
        lastFileName = withDefaultSuffix(lastFileName, dialogSpec.defaultSuffix);
    return lastFileName;
}
} // namespace

bool QtPrompts::askYesNo(QWidget* parent, const QString& text) {
    return askWarning(parent, text, QMessageBox::No);
}

Prompts::Answer QtPrompts::askYesNoCancel(QWidget* parent, const QString& text) {
    switch (runMessageBox(parent, QMessageBox::Warning, ConstText("MsgWarning"), text,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void QtPrompts::showMessage(QWidget* parent, const QString& text) {
    runMessageBox(parent, QMessageBox::Information, QApplication::applicationName(), text,
                  QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::showError(QWidget* parent, const QString& text) {
    runMessageBox(parent, QMessageBox::Critical, QApplication::applicationName(), text,
                  QMessageBox::Ok, QMessageBox::Ok);
}

QString QtPrompts::openFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                                QString& lastFileName) {
    return runFileDialog(parent, dialogSpec, lastFileName, QFileDialog::AcceptOpen);
}

QString QtPrompts::saveFileName(QWidget* parent, const FileDialogSpec& dialogSpec,
                                QString& lastFileName) {
    return runFileDialog(parent, dialogSpec, lastFileName, QFileDialog::AcceptSave);
}
