#pragma once

// The database file commands: Load Database (and its recent files), Import
// (LGD) and Save Database. Each asks about unsaved changes first where it
// would replace them, and reports its errors. The save dialog offers the
// file last loaded or saved.

#include "platform/recentfiles.h"

#include <QObject>
#include <QString>

#include <functional>

class DatabaseDocument;
struct FileDialogSpec;
class LanguageController;
class ProfileText;
class Prompts;
class QMenu;
class QWidget;

class FileCommands : public QObject {
public:
    // defaultDatabasePath: the working folder's database, written by every
    // save; fileDialog: a file dialog's settings as translated when asked;
    // recentMenu: the Load button's drop-down, filled as it opens;
    // databaseRead: what the window shows of a file read, with its path.
    // window parents the dialogs and messages.
    FileCommands(DatabaseDocument& document, Prompts& prompts, const QString& defaultDatabasePath,
                 std::function<FileDialogSpec(const QString& name)> fileDialog, QMenu& recentMenu,
                 std::function<void(const QString& path)> databaseRead, QWidget& window);

    void load();
    void importLgd();
    // Returns false when the save failed with an error (the caller stops).
    bool save();
    // Reads the file as Load Database does once its file is chosen (an
    // .lgd as the old format): the save question first, errors reported
    // with the file's name; a relative path is taken from the current
    // folder.
    void openDatabase(const QString& path);
    // The save question, if there are changes; false: the command stops
    // (Cancel, or an error of the save), and everything stays as it was.
    bool saveQuestion();

    // The recent files as the ini keeps them.
    void readRecent(const ProfileText& ini);
    void writeRecent(ProfileText& ini) const;
    void registerTexts(LanguageController& language);

private:
    // Load Database once its file is known: errors shown.
    void readDatabase(const QString& path);
    void afterDatabaseRead(const QString& path);
    void proposeForSave(const QString& path);
    void fillRecentMenu();

    DatabaseDocument& m_document;
    Prompts& m_prompts;
    QString m_defaultDatabasePath;
    std::function<FileDialogSpec(const QString&)> m_fileDialog;
    QMenu& m_recentMenu; // pmRecent
    std::function<void(const QString&)> m_databaseRead;
    QWidget& m_window;
    RecentFiles m_recent;
    QString m_noRecentText;

    // File dialogs' last names.
    QString m_openDatabaseName;
    QString m_openLgdName;
    QString m_saveDatabaseName;
};
