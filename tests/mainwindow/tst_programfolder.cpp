// Where the program finds its files: a database named on the command line,
// and a program folder the user cannot write (installed for all users),
// whose working files go to the user's data folder instead.

#include "database/dbfile.h"
#include "mainwindow/splashscreen.h"
#include "platform/profilefile.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/lgdbytes.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Every file under the folder with its size and time: what "nothing
// written" compares.
QStringList folderState(const QString& folder) {
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        state << QStringLiteral("%1 %2 %3")
                     .arg(info.filePath())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    state.sort();
    return state;
}

// The About box's line on the working files, read while it is open.
QString aboutWorkingFiles(MainWindow& w, SplashScreen* splash) {
    QString line;
    QTimer::singleShot(0, splash, [&] {
        auto* label = MainWindowParts::part<QLabel>(*splash, "lWorkingFiles");
        // Wrapped at folder separators: the lines joined give the line.
        line = label->isVisible() ? label->text().remove(QLatin1Char('\n'))
                                  : QStringLiteral("(hidden)");
        splash->close();
    });
    button(w, "dxBarLargeButton3")->click();
    return line;
}
} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void fileArgument_data();
    void fileArgument();
    void writableFolderKeepsFilesBeside();
    void readOnlyFolderUsesDataFolder();
    void installedDatabaseFirstStart_data();
    void installedDatabaseFirstStart();
    void helpEnds_data();
    void helpEnds();
    void secondFileIgnored();
};

void TestProgramFolder::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList{"dishpoint"} << "";
    QTest::newRow("file") << QStringList{"dishpoint", "a.db5"} << "a.db5";
    QTest::newRow("options ignored")
        << QStringList{"dishpoint", "-x", "--y=1", "a b.db5", "c.db5"} << "a b.db5";
    QTest::newRow("only options") << QStringList{"dishpoint", "--verbose", "-"} << "";
    QTest::newRow("empty argument") << QStringList{"dishpoint", "", "a.db5"} << "a.db5";
    QTest::newRow("program name is no file") << QStringList{"/opt/dishpoint/dishpoint"} << "";
}

void TestProgramFolder::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QCOMPARE(FileToOpen(arguments), file);
}

void TestProgramFolder::fileArgument_data() {
    QTest::addColumn<QByteArray>("defaultDb");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("relative"); // given from the program folder as current folder
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("errors"); // $FILE: the argument's full path
    QTest::addColumn<int>("satellites");
    QTest::addColumn<bool>("opened");
    const QByteArray good = SerializeDB5(NamedSatellites(3));
    const QByteArray fallback = SerializeDB5(NamedSatellites(1));
    QTest::newRow("good .db5") << fallback << "other.db5" << false << good << QStringList{} << 3
                               << true;
    QTest::newRow(".lgd by its name") << fallback << "old.LGD" << false
                                      << LgdBytes(NamedSatellites(2)) << QStringList{} << 2 << true;
    QTest::newRow("damaged: dishpoint.db5 stays")
        << fallback << "other.db5" << false << good.left(good.size() - 1)
        << QStringList{"Read beyond end of file\n\n$FILE"} << 1 << false;
    QTest::newRow("missing") << fallback << "none.db5" << false << QByteArray()
                             << QStringList{"File not found\n\n$FILE"} << 1 << false;
    // Both messages, in the order things happened; the file still opens.
    QTest::newRow("damaged dishpoint.db5, good file")
        << QByteArray("xx") << "other.db5" << false << good
        << QStringList{"File Error, wrong file type."} << 3 << true;
    QTest::newRow("relative") << fallback << "other.db5" << true << good << QStringList{} << 3
                              << true;
    QTest::newRow("relative, in a sub-folder")
        << fallback << "sub/../other.db5" << true << good << QStringList{} << 3 << true;
    QTest::newRow("relative, missing") << fallback << "none.db5" << true << QByteArray()
                                       << QStringList{"File not found\n\n$FILE"} << 1 << false;
}

void TestProgramFolder::fileArgument() {
    QFETCH(QByteArray, defaultDb);
    QFETCH(QString, name);
    QFETCH(bool, relative);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, errors);
    QFETCH(int, satellites);
    QFETCH(bool, opened);
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), defaultDb);
    QVERIFY(QDir().mkpath(f.path("sub")));
    if (!bytes.isEmpty())
        f.writeFile(name, bytes);
    const QString current = QDir::currentPath();
    if (relative)
        QVERIFY(QDir::setCurrent(f.folder()));
    MainWindow& w = *f.startOpening(relative ? name : f.path(name)).mainWindow();
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(f.path(name)));
    errors.replaceInStrings(QStringLiteral("$FILE"), shown);
    QTRY_COMPARE(f.prompts.texts("error"), errors);
    QTest::qWait(10); // anything still queued has run
    QVERIFY(QDir::setCurrent(current));
    QCOMPARE(f.prompts.texts("error"), errors);
    QVERIFY(!f.prompts.kinds().contains(QStringLiteral("question")));
    QCOMPARE(int(f.app().db().SatCount), satellites);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), satellites);
    QCOMPARE(w.windowTitle(), opened ? QStringLiteral("DVB-S2 HD PC Software - ") + shown
                                     : QStringLiteral("DVB-S2 HD PC Software"));
    // Still usable: Load Database works after it.
    f.writeFile(QStringLiteral("next.db5"), SerializeDB5(NamedSatellites(4)));
    f.prompts.fileNames.enqueue(f.path("next.db5"));
    action(w, "aLoadDatabase")->trigger();
    QCOMPARE(int(f.app().db().SatCount), 4);
}

void TestProgramFolder::writableFolderKeepsFilesBeside() {
    ProgramFixture f;
    MainWindow& w = *f.start().mainWindow();
    QCOMPARE(f.app().files().workingFolder, QDir::cleanPath(f.folder()));
    QCOMPARE(aboutWorkingFiles(w, f.app().splashScreen()),
             QStringLiteral("Working files: ") +
                 QDir::toNativeSeparators(QDir::cleanPath(f.folder())));
    MarkModified(f.app().document());
    f.prompts.fileNames.enqueue(f.path("copy.db5"));
    button(w, "dxBLB_Save")->click();
    QVERIFY(f.close());
    QVERIFY(QFile::exists(f.path("dishpoint.db5")));
    QVERIFY(QFile::exists(f.path("dishpoint.ini")));
}

void TestProgramFolder::readOnlyFolderUsesDataFolder() {
    ProgramFixture f;
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    // A translation the user added: offered beside those of the program.
    QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"),
                f.path("German.lng"));

    // What the install left there is not touched; the working copy starts
    // as a copy of it.
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(NamedSatellites(5)));
    const QString dataFolder = data.filePath(QStringLiteral("user/dishpoint"));
    QVERIFY(QDir().mkpath(dataFolder));
    QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/French.lng"),
                        QDir(dataFolder).filePath("French.lng")));
    const QStringList before = folderState(f.folder());

    MainWindow& w = *f.startReadOnly(dataFolder).mainWindow();
    QCOMPARE(f.app().files().workingFolder, dataFolder);
    // The installed database is where the user starts, as a copy.
    QCOMPARE(int(f.app().db().SatCount), 5);
    QCOMPARE(languageBox(w)->count(), 3);
    QCOMPARE(aboutWorkingFiles(w, f.app().splashScreen()),
             QStringLiteral("Working files: ") + QDir::toNativeSeparators(dataFolder));

    f.app().document().insertSatellite();
    f.prompts.fileNames.enqueue(elsewhere.filePath("copy.db5"));
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error"), QStringList());
    QVERIFY(!w.isModified());
    QVERIFY(f.close());
    QCOMPARE(f.prompts.texts("error"), QStringList());

    QCOMPARE(folderState(f.folder()), before);
    QFile saved(QDir(dataFolder).filePath("dishpoint.db5"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), SerializeDB5(f.app().db()));
    QVERIFY(QFile::exists(elsewhere.filePath("copy.db5")));
    const ProfileText ini = ProfileText::parse([&] {
        QFile file(QDir(dataFolder).filePath("dishpoint.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    QVERIFY(ini.value(QStringLiteral("FORM"), QStringLiteral("WIDTH")));
    QCOMPARE(ini.value(QStringLiteral("RECENT"), QStringLiteral("FILE1")),
             elsewhere.filePath("copy.db5"));

    // Started again: the working files are read from the data folder.
    f.startReadOnly(dataFolder);
    QCOMPARE(int(f.app().db().SatCount), 6);
    QCOMPARE(folderState(f.folder()), before);
}

void TestProgramFolder::installedDatabaseFirstStart_data() {
    QTest::addColumn<int>("installed"); // satellites of the program folder's dishpoint.db5, -1 none
    QTest::addColumn<bool>("installedReadOnly");
    QTest::addColumn<int>("own"); // the data folder's, -1 none
    QTest::addColumn<int>("shown");
    QTest::newRow("first start") << 5 << false << -1 << 5;
    QTest::newRow("first start, read-only file") << 5 << true << -1 << 5;
    QTest::newRow("the user's own copy stays") << 5 << false << 2 << 2;
    QTest::newRow("nothing installed") << -1 << false << -1 << 0;
}

// A program folder the user cannot write, with a database installed in it:
// the first start shows that database, from a copy in the data folder that
// later saves write.
void TestProgramFolder::installedDatabaseFirstStart() {
    QFETCH(int, installed);
    QFETCH(bool, installedReadOnly);
    QFETCH(int, own);
    QFETCH(int, shown);
    ProgramFixture f;
    QTemporaryDir data;
    const QString dataFolder = data.filePath(QStringLiteral("dishpoint"));
    const QString installedFile = f.path(QStringLiteral("dishpoint.db5"));
    const QString working = QDir(dataFolder).filePath(QStringLiteral("dishpoint.db5"));
    if (installed >= 0) {
        f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(NamedSatellites(installed)));
        if (installedReadOnly)
            QVERIFY(QFile::setPermissions(installedFile,
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    if (own >= 0) {
        QVERIFY(QDir().mkpath(dataFolder));
        QFile file(working);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SerializeDB5(NamedSatellites(own)));
    }
    const QStringList before = folderState(f.folder());

    MainWindow& w = *f.startReadOnly(dataFolder).mainWindow();
    QCOMPARE(int(f.app().db().SatCount), shown);
    QCOMPARE(grid(w, "cxGTV_SAT")->store()->recordCount(), shown);
    QCOMPARE(QFileInfo::exists(working), installed >= 0 || own >= 0);
    QCOMPARE(f.prompts.texts("error"), QStringList());

    // Changed and saved: the working copy takes it, the installed file not.
    f.app().document().insertSatellite();
    f.prompts.fileNames.enqueue(data.filePath(QStringLiteral("copy.db5")));
    button(w, "dxBLB_Save")->click();
    QCOMPARE(f.prompts.texts("error"), QStringList());
    QVERIFY(f.close());
    QCOMPARE(folderState(f.folder()), before);
    f.startReadOnly(dataFolder);
    QCOMPARE(int(f.app().db().SatCount), shown + 1);
}

namespace {
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// The editor as a user starts it from a shell with no display.
Run runEditor(const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(display));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DISHPOINT_BINARY_DIR "/src/dishpoint"), arguments);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
} // namespace

void TestProgramFolder::helpEnds_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("-h after a file") << QStringList{"a.db5", "-h"};
}

// The usage, and no window: it works without a display.
void TestProgramFolder::helpEnds() {
    QFETCH(QStringList, arguments);
    const Run r = runEditor(arguments);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("Usage: dishpoint [FILE]\n")), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("--version")));
}

// A second file is said to be ignored, before the window opens the first.
void TestProgramFolder::secondFileIgnored() {
    // A program folder of its own, so that the build's stays untouched.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("dishpoint"));
    QVERIFY(QFile::copy(QStringLiteral(DISHPOINT_BINARY_DIR "/src/dishpoint"), program));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder.path());
    p.start(program, {"first.db5", "--x", "second.db5", "third.db5"});
    QVERIFY(p.waitForStarted(10000));
    p.setReadChannel(QProcess::StandardError);
    // Qt's own notes (a missing XDG_RUNTIME_DIR, say) may come between.
    QStringList said;
    while (said.size() < 2 && p.waitForReadyRead(30000)) {
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine());
            if (line.startsWith(QLatin1String("dishpoint: ")))
                said << line;
        }
    }
    p.kill();
    p.waitForFinished();
    QCOMPARE(said, (QStringList{"dishpoint: only one file is opened; ignored: second.db5\n",
                                "dishpoint: only one file is opened; ignored: third.db5\n"}));
}

QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
