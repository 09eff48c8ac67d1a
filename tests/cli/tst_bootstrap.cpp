// scripts/bootstrap run with stand-ins for the package tools on PATH: a
// machine that lacks one package, as root, through sudo, and as a user
// without sudo. scripts/run with a stand-in cmake: what it builds, the
// database it starts with, and a machine without a display.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Script = QStringLiteral(DISHPOINT_SOURCE_DIR "/scripts/bootstrap");

// The package the stand-in dpkg-query reports as not installed.
const QString Missing = QStringLiteral("xauth");

bool writeTool(const QString& path, const QByteArray& body) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body) < 0)
        return false;
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestBootstrap : public QObject {
    Q_OBJECT
private slots:
    void missingPackage_data();
    void missingPackage();
    void runBuildsTheEditorOnly_data();
    void runBuildsTheEditorOnly();
};

void TestBootstrap::missingPackage_data() {
    QTest::addColumn<int>("uid");
    QTest::addColumn<bool>("haveSudo");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("aptCalls"); // as the stand-in apt-get logs them
    QTest::addColumn<QString>("sudoCalls");

    const QString install =
        QStringLiteral("install -y -qq --no-install-recommends %1\n").arg(Missing);
    QTest::newRow("root") << 0 << false << 0 << QString() << "update -qq\n" + install << QString();
    QTest::newRow("user with sudo")
        << 1000 << true << 0 << QString() << QString() << "apt-get update -qq\napt-get " + install;
    QTest::newRow("user without sudo")
        << 1000 << false << 1
        << QStringLiteral("Missing Debian packages: %1\n"
                          "Not root, and no sudo to install them. As root, run:\n"
                          "  apt-get update && apt-get install -y --no-install-recommends %1\n")
               .arg(Missing)
        << QString() << QString();
}

void TestBootstrap::missingPackage() {
    QFETCH(int, uid);
    QFETCH(bool, haveSudo);
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty())
        QSKIP("no grep here");
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString aptLog = bin.filePath(QStringLiteral("apt-get.log"));
    const QString sudoLog = bin.filePath(QStringLiteral("sudo.log"));
    QVERIFY(QFile::link(grep, bin.filePath(QStringLiteral("grep"))));
    QVERIFY(writeTool(bin.filePath(QStringLiteral("id")), "echo " + QByteArray::number(uid)));
    // Every package installed but one.
    QVERIFY(writeTool(bin.filePath(QStringLiteral("dpkg-query")),
                      "for a; do p=$a; done\n[ \"$p\" = " + Missing.toUtf8() +
                          " ] && exit 1\nprintf 'install ok installed'\n"));
    QVERIFY(writeTool(bin.filePath(QStringLiteral("apt-get")),
                      "echo \"$*\" >>'" + aptLog.toUtf8() + "'\n"));
    if (haveSudo)
        QVERIFY(writeTool(bin.filePath(QStringLiteral("sudo")),
                          "echo \"$*\" >>'" + sudoLog.toUtf8() + "'\n"));

    QProcess p;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), bin.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {Script});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QTEST(p.exitCode(), "code");
    QFETCH(QString, message);
    if (!message.isEmpty())
        QCOMPARE(err, message);
    QTEST(QString::fromUtf8(readFile(aptLog)), "aptCalls");
    QTEST(QString::fromUtf8(readFile(sudoLog)), "sudoCalls");
}

void TestBootstrap::runBuildsTheEditorOnly_data() {
    QTest::addColumn<QByteArray>("workingDatabase"); // beside the built program, if any
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("startsWith"); // dishpoint.db5 when the editor starts
    QTest::addColumn<QString>("message");

    const QString noDisplay = QStringLiteral(
        "No display: set DISPLAY (for example run under xvfb-run) to start the editor.\n");
    QTest::newRow("first run") << QByteArray() << ":1" << 0 << QByteArray("the sample")
                               << QString();
    QTest::newRow("the user's working database")
        << QByteArray("edited") << ":1" << 0 << QByteArray("edited") << QString();
    QTest::newRow("no display") << QByteArray() << QString() << 1 << QByteArray("the sample")
                                << noDisplay;
}

void TestBootstrap::runBuildsTheEditorOnly() {
    QFETCH(QByteArray, workingDatabase);
    QFETCH(QString, display);
    // The scripts in a tree of their own, so the stand-in build lands there.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir tree(root.path());
    QVERIFY(tree.mkpath(QStringLiteral("scripts")) && tree.mkpath(QStringLiteral("bin")));
    for (const char* script : {"bootstrap", "build", "run"}) {
        const QString to = tree.filePath(QStringLiteral("scripts/") + QLatin1String(script));
        QVERIFY(QFile::copy(
            QStringLiteral(DISHPOINT_SOURCE_DIR "/scripts/") + QLatin1String(script), to));
    }
    const QString build = tree.filePath(QStringLiteral("build"));
    if (!workingDatabase.isNull()) {
        QVERIFY(tree.mkpath(QStringLiteral("build/src")));
        QVERIFY(writeFile(build + QStringLiteral("/src/dishpoint.db5"), workingDatabase));
    }
    const QString bin = tree.filePath(QStringLiteral("bin"));
    const QString cmakeLog = tree.filePath(QStringLiteral("cmake.log"));
    QVERIFY(writeTool(bin + QStringLiteral("/dpkg-query"), "printf 'install ok installed'\n"));
    // The stand-in build makes what the script uses afterwards: the sample
    // and an editor that says which database it finds.
    QVERIFY(writeTool(
        bin + QStringLiteral("/cmake"),
        "echo \"$*\" >>'" + cmakeLog.toUtf8() +
            "'\n"
            "[ \"$1\" = --build ] || exit 0\n"
            "mkdir -p \"$2/tools\" \"$2/src\"\n"
            "printf 'the sample' >\"$2/tools/sample.db5\"\n"
            "printf '#!/bin/sh\\necho editor with; cat \"$(dirname \"$0\")/dishpoint.db5\"\\n' "
            ">\"$2/src/dishpoint\"\n"
            "chmod +x \"$2/src/dishpoint\"\n"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {tree.filePath(QStringLiteral("scripts/run"))});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QTEST(p.exitCode(), "code");
    QTEST(err, "message");
    // The program, its translations and its manual, and the sample it
    // starts with: not the tests and benchmarks.
    QCOMPARE(QString::fromUtf8(readFile(cmakeLog)),
             QStringLiteral("-S %1 -B %2 -G Ninja\n"
                            "--build %2 --target dishpoint dishpoint-help dishpoint-sample\n")
                 .arg(tree.path(), build));
    QFETCH(QByteArray, startsWith);
    QCOMPARE(readFile(build + QStringLiteral("/src/dishpoint.db5")), startsWith);
    QFETCH(int, code);
    if (code == 0)
        QCOMPARE(p.readAllStandardOutput(), "editor with\n" + startsWith);
}

QTEST_GUILESS_MAIN(TestBootstrap)
#include "tst_bootstrap.moc"
