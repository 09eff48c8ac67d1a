#include "platform/programfiles.h"

#include "platform/filefaults.h"
#include "platform/profilefile.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

QString ProgramFiles::databasePath() const {
    return QDir(workingFolder).filePath(QStringLiteral("dishpoint.db5"));
}

QString ProgramFiles::iniPath() const {
    return QDir(workingFolder).filePath(QLatin1String(IniFileName));
}

bool CanWriteInFolder(const QString& folder) {
    if (!QDir(folder).exists())
        return false;
    if (FileFaults::planted(QDir(folder).filePath(QStringLiteral(".dishpoint-write-probe")),
                            FileFaults::Step::Open) != 0)
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".dishpoint-write-XXXXXX")));
    return probe.open(); // removed again when probe goes
}

ProgramFiles LocateProgramFiles(const QString& programFolder, const QString& dataFolder,
                                const FolderCheck& canWrite) {
    ProgramFiles files;
    files.programFolder = QDir::cleanPath(programFolder);
    files.workingFolder = files.programFolder;
    files.languageFolders = {files.programFolder};
    if (canWrite(files.programFolder))
        return files;

    const QString data = QDir::cleanPath(
        dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : dataFolder);
    if (data.isEmpty() || !QDir().mkpath(data))
        return files;
    files.workingFolder = data;
    if (data != files.programFolder)
        files.languageFolders.append(data);
    return files;
}
