#include "platform/programfiles.h"

#include "platform/filefaults.h"
#include "platform/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A database installed beside the program is where the user starts, the
    // first time: copied, as the program folder is never written. A copy
    // that fails leaves the lists empty, as before there was one.
    const QString installed = QDir(files.programFolder).filePath(QStringLiteral("dishpoint.db5"));
    const QString working = files.databasePath();
    if (data != files.programFolder && !QFileInfo::exists(working) &&
        QFileInfo(installed).isFile() && QFile::copy(installed, working)) {
        // The installed file may be read-only; the working copy is the user's.
        QFile::setPermissions(working, QFile::permissions(working) | QFileDevice::ReadOwner |
                                           QFileDevice::WriteOwner);
    }
    return files;
}
