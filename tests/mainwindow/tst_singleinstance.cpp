// One editor per working folder: later starts hand their file to the
// running editor, which opens it as Load Database does.

#include "database/dbfile.h"
#include "document/databasedocument.h"
#include "localisation/messages.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/singleinstance.h"
#include "platform/filenames.h"
#include "support/gui/programfixture.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Generous: the editor may be building its window on a busy machine. A
// socket that fails ends the waits, it does not stop the test.
constexpr int ProcessMilliseconds = 60000;

// A program folder of its own, which is then the working folder too.
bool copyProgram(const QTemporaryDir& folder) {
    return QFile::copy(QStringLiteral(DISHPOINT_BINARY_DIR "/src/dishpoint"),
                       folder.filePath(QStringLiteral("dishpoint")));
}

void startEditor(QProcess& p, const QTemporaryDir& program, const QStringList& arguments,
                 const QString& currentFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(currentFolder);
    p.start(program.filePath(QStringLiteral("dishpoint")), arguments);
}

// The editor as a later start of the folder makes it: hands over and ends.
// Run on a thread of its own, so that the editor of this test answers.
bool handOverFromAnotherStart(const QString& folder, const QString& file) {
    bool handed = false;
    std::unique_ptr<QThread> later(
        QThread::create([&] { handed = SingleInstance(folder).handOver(file); }));
    QSignalSpy finished(later.get(), &QThread::finished);
    later->start();
    if (!finished.wait(ProcessMilliseconds))
        qFatal("the later start did not end");
    later->wait();
    return handed;
}

// The pid of a process that has ended.
qint64 endedProcess() {
    QProcess p;
    p.start(QStringLiteral("true"), QStringList());
    if (!p.waitForStarted(ProcessMilliseconds))
        return -1;
    const qint64 pid = p.processId();
    p.waitForFinished(ProcessMilliseconds);
    return pid;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void onePerFolder_data();
    void onePerFolder();
    void lockOfEndedEditor_data();
    void lockOfEndedEditor();
    void laterStartHandsOver_data();
    void laterStartHandsOver();
    void nameNotUtf8HandedOver();
    void crashedEditorDoesNotBlock();
    void handedFileOpensAsLoad_data();
    void handedFileOpensAsLoad();
    void laterStartShowsEditor();
};

void TestSingleInstance::onePerFolder_data() {
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<bool>("firstEnded");
    QTest::addColumn<bool>("secondRuns");
    QTest::newRow("same folder") << true << false << false;
    QTest::newRow("other folder") << false << false << true;
    QTest::newRow("same folder, first ended") << true << true << true;
}

void TestSingleInstance::onePerFolder() {
    QFETCH(bool, sameFolder);
    QFETCH(bool, firstEnded);
    QFETCH(bool, secondRuns);
    QTemporaryDir one;
    QTemporaryDir other;
    auto first = std::make_unique<SingleInstance>(one.path());
    QVERIFY(first->claim());
    QVERIFY(first->listen());
    if (firstEnded)
        first.reset();
    SingleInstance second(sameFolder ? one.path() : other.path());
    QCOMPARE(second.claim(), secondRuns);
    if (secondRuns)
        QVERIFY(second.listen());
}

void TestSingleInstance::lockOfEndedEditor_data() {
    QTest::addColumn<bool>("processEnded");
    QTest::addColumn<bool>("claimed");
    QTest::newRow("its process ended") << true << true;
    QTest::newRow("its process runs") << false << false;
}

// A lock file is left behind when the editor crashes: only a running
// process's lock keeps a start out.
void TestSingleInstance::lockOfEndedEditor() {
    QFETCH(bool, processEnded);
    QFETCH(bool, claimed);
    QTemporaryDir folder;
    const QString lockName = folder.filePath(QStringLiteral("dishpoint.lock"));
    QByteArray contents;
    {
        // Qt's own lock file, then left as a crash leaves it.
        QLockFile lock(lockName);
        QVERIFY(lock.tryLock(0));
        QFile file(lockName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
        lock.unlock();
    }
    if (processEnded) {
        const qint64 pid = endedProcess();
        QVERIFY(pid > 0);
        contents = QByteArray::number(pid) + contents.mid(contents.indexOf('\n'));
    }
    QFile file(lockName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
    file.close();
    SingleInstance instance(folder.path());
    QCOMPARE(instance.claim(), claimed);
}

void TestSingleInstance::laterStartHandsOver_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("opened"); // in the later start's folder; empty: to the front
    QTest::newRow("a file") << QStringList{"mine.db5"} << "mine.db5";
    QTest::newRow("a file in a folder") << QStringList{"sub/../sub/mine.db5"} << "sub/mine.db5";
    QTest::newRow("two files") << QStringList{"first.db5", "second.db5"} << "first.db5";
    QTest::newRow("no file") << QStringList{} << QString();
}

// The real program as the later start: it ends at once, and the running
// editor has the file, named from where the later start was made.
void TestSingleInstance::laterStartHandsOver() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    QTemporaryDir program;
    QTemporaryDir current;
    QVERIFY(copyProgram(program));
    SingleInstance running(program.path());
    QVERIFY(running.claim());
    QVERIFY(running.listen());
    QSignalSpy opens(&running, &SingleInstance::openRequested);
    QSignalSpy raises(&running, &SingleInstance::raiseRequested);

    QProcess later;
    QSignalSpy finished(&later, &QProcess::finished);
    startEditor(later, program, arguments, current.path());
    QVERIFY(later.waitForStarted(ProcessMilliseconds));
    // It waits for this editor's answer, given in the event loop.
    if (finished.isEmpty())
        QVERIFY(finished.wait(ProcessMilliseconds));
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);
    if (opened.isEmpty()) {
        QCOMPARE(opens.size(), 0);
        QCOMPARE(raises.size(), 1);
    } else {
        QCOMPARE(raises.size(), 0);
        QCOMPARE(opens.size(), 1);
        QCOMPARE(opens.first().first().toString(), current.filePath(opened));
    }
}

// A Latin-1 name on the command line reaches the running editor with its
// bytes.
void TestSingleInstance::nameNotUtf8HandedOver() {
    QTemporaryDir program;
    QTemporaryDir current;
    QVERIFY(copyProgram(program));
    SingleInstance running(program.path());
    QVERIFY(running.claim());
    QVERIFY(running.listen());
    QSignalSpy opens(&running, &SingleInstance::openRequested);

    QProcess later;
    QSignalSpy finished(&later, &QProcess::finished);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    later.setProcessEnvironment(env);
    later.setWorkingDirectory(current.path());
    // The shell makes the byte: QProcess passes text only.
    later.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'caf\\351.db5')\""),
                 program.filePath(QStringLiteral("dishpoint"))});
    QVERIFY(later.waitForStarted(ProcessMilliseconds));
    if (finished.isEmpty())
        QVERIFY(finished.wait(ProcessMilliseconds));
    QCOMPARE(later.exitCode(), 0);
    QCOMPARE(opens.size(), 1);
    QCOMPARE(FileNames::toLocal(opens.first().first().toString()),
             QFile::encodeName(current.path()) + "/caf\xE9.db5");
}

// An editor killed leaves its lock file and socket behind; the next start
// is the folder's editor all the same.
void TestSingleInstance::crashedEditorDoesNotBlock() {
    QTemporaryDir program;
    QVERIFY(copyProgram(program));
    for (int start = 0; start < 2; ++start) {
        QProcess editor;
        startEditor(editor, program, QStringList(), program.path());
        QVERIFY(editor.waitForStarted(ProcessMilliseconds));
        // Answered by the editor only, and it keeps running.
        QVERIFY(SingleInstance(program.path()).handOver(QString()));
        QCOMPARE(editor.state(), QProcess::Running);
        editor.kill();
        QVERIFY(editor.waitForFinished(ProcessMilliseconds));
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("dishpoint.lock"))));
    }
    // The killed editor's socket, which the next start would remove.
    QFile::remove(QDir::temp().filePath(SingleInstance(program.path()).serverName()));
}

void TestSingleInstance::handedFileOpensAsLoad_data() {
    QTest::addColumn<Prompts::Answer>("answer"); // to the save question
    QTest::addColumn<bool>("loaded");
    QTest::newRow("No: loaded") << Prompts::Answer::No << true;
    QTest::newRow("Cancel: kept") << Prompts::Answer::Cancel << false;
}

void TestSingleInstance::handedFileOpensAsLoad() {
    QFETCH(Prompts::Answer, answer);
    QFETCH(bool, loaded);
    ProgramFixture f;
    f.writeFile(QStringLiteral("other.db5"), SerializeDB5(NamedSatellites(3)));
    f.start();
    MarkModified(f.app().document());
    const QString caption = f.main().windowTitle();
    SingleInstance running(f.folder());
    QVERIFY(running.claim());
    QVERIFY(f.app().serve(running));
    f.prompts.choices.enqueue(answer);

    QVERIFY(handOverFromAnotherStart(f.folder(), f.path(QStringLiteral("other.db5"))));
    // Opened while the request was read, before the later start ended.
    QCOMPARE(f.prompts.kinds(), QStringList{"question"});
    QVERIFY(f.prompts.asked.first().withCancel);
    QCOMPARE(f.app().document().isModified(), !loaded);
    QCOMPARE(int(f.app().db().SatCount), loaded ? 3 : 0);
    QCOMPARE(f.main().windowTitle(),
             loaded ? ConstText("Caption") + u' ' + f.path(QStringLiteral("other.db5")) : caption);
}

// Without a file, the later start brings the running editor back from the
// task bar.
void TestSingleInstance::laterStartShowsEditor() {
    ProgramFixture f;
    f.start();
    SingleInstance running(f.folder());
    QVERIFY(running.claim());
    QVERIFY(f.app().serve(running));
    f.main().showMinimized();
    QVERIFY(f.main().isMinimized());
    QVERIFY(handOverFromAnotherStart(f.folder(), QString()));
    QVERIFY(!f.main().isMinimized());
    QVERIFY(f.main().isVisible());
    QCOMPARE(f.prompts.kinds(), QStringList());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
