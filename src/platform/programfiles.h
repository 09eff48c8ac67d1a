#pragma once

// Where the program keeps its working files. A program folder the user can
// write holds them beside the program, as always; one the user cannot
// write (installed for all users) leaves them to the user's data folder.

#include <QString>
#include <QStringList>

#include <functional>

struct ProgramFiles {
    QString programFolder;
    // Holds dishpoint.db5 and dishpoint.ini.
    QString workingFolder;
    // Searched for *.lng, the program folder first.
    QStringList languageFolders;

    QString databasePath() const;
    QString iniPath() const;
};

// Whether a file can be made in the folder: tried by creating and removing
// one, as permission bits do not tell (ACLs, read-only mounts, root).
bool CanWriteInFolder(const QString& folder);

using FolderCheck = std::function<bool(const QString& folder)>;

// dataFolder is the user's data folder (QStandardPaths::AppDataLocation
// when empty), made when it is first needed; when it cannot be made, the
// program folder stays the working one. A data folder without a
// dishpoint.db5 gets a copy of the program folder's, if there is one.
ProgramFiles LocateProgramFiles(const QString& programFolder, const QString& dataFolder = QString(),
                                const FolderCheck& canWrite = CanWriteInFolder);
