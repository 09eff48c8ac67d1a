#include "platform/filefaults.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

class TestProgramFiles : public QObject {
    Q_OBJECT

private slots:
    void writableProgramFolderKeepsEverything();
    void readOnlyProgramFolderUsesTheDataFolder();
    void dataFolderThatCannotBeMade();
    void dataFolderIsTheUsersAppData();
    void writeCheckOnRealFolders();
    void programFolderThatRefusesFiles();
};

void TestProgramFiles::writableProgramFolderKeepsEverything() {
    QTemporaryDir program;
    QTemporaryDir base;
    const QString data = base.filePath(QStringLiteral("data"));
    const ProgramFiles files = LocateProgramFiles(program.path(), data);
    QCOMPARE(files.workingFolder, program.path());
    QCOMPARE(files.databasePath(), program.filePath(QStringLiteral("dishpoint.db5")));
    QCOMPARE(files.iniPath(), program.filePath(QStringLiteral("dishpoint.ini")));
    QCOMPARE(files.languageFolders, QStringList{program.path()});
    // Nothing made elsewhere, nothing left in the program folder.
    QVERIFY(!QDir(data).exists());
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestProgramFiles::readOnlyProgramFolderUsesTheDataFolder() {
    QTemporaryDir program;
    QTemporaryDir base;
    const QString data = base.filePath(QStringLiteral("user/share/Dishpoint"));
    const auto readOnly = [&](const QString& folder) { return folder != program.path(); };
    const ProgramFiles files = LocateProgramFiles(program.path(), data, readOnly);
    QCOMPARE(files.programFolder, program.path());
    QCOMPARE(files.workingFolder, data);
    QVERIFY(QDir(data).exists());
    QCOMPARE(files.databasePath(), data + QStringLiteral("/dishpoint.db5"));
    QCOMPARE(files.iniPath(), data + QStringLiteral("/dishpoint.ini"));
    // The shipped translations first, then the user's own.
    QCOMPARE(files.languageFolders, (QStringList{program.path(), data}));
}

void TestProgramFiles::dataFolderThatCannotBeMade() {
    QTemporaryDir program;
    QTemporaryDir base;
    // A file where the folder should be.
    const QString blocked = base.filePath(QStringLiteral("file"));
    QFile f(blocked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const ProgramFiles files = LocateProgramFiles(program.path(), blocked + QStringLiteral("/data"),
                                                  [](const QString&) { return false; });
    QCOMPARE(files.workingFolder, program.path());
    QCOMPARE(files.languageFolders, QStringList{program.path()});
}

void TestProgramFiles::dataFolderIsTheUsersAppData() {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    QSKIP("the data folder is found through XDG_DATA_HOME");
#else
    // Kept inside a temporary folder instead of the user's own.
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QTemporaryDir program;
    const ProgramFiles files =
        LocateProgramFiles(program.path(), QString(), [](const QString&) { return false; });
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    QVERIFY(appData.startsWith(home.path() + QLatin1Char('/')));
    QCOMPARE(files.workingFolder, QDir::cleanPath(appData));
    QVERIFY(QDir(appData).exists());
#endif
}

void TestProgramFiles::writeCheckOnRealFolders() {
    QTemporaryDir dir;
    QVERIFY(CanWriteInFolder(dir.path()));
    // The probe is gone again.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(!CanWriteInFolder(dir.filePath(QStringLiteral("missing"))));
}

void TestProgramFiles::programFolderThatRefusesFiles() {
    // A folder the user may not write, or on a read-only mount: found by
    // trying to make a file there, as permission bits do not tell.
    QTemporaryDir program;
    QTemporaryDir base;
    const QString data = base.filePath(QStringLiteral("data"));
    ProgramFiles files;
    {
        const FileFaults::Fault fault(program.path(), FileFaults::Step::Open, EACCES);
        QVERIFY(!CanWriteInFolder(program.path()));
        files = LocateProgramFiles(program.path(), data);
    }
    QCOMPARE(files.workingFolder, data);
    QCOMPARE(files.languageFolders, (QStringList{program.path(), data}));
    QVERIFY(QDir(data).exists());
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
