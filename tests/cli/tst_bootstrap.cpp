// scripts/bootstrap run with stand-ins for the package tools on PATH: a
// machine that lacks one package, as root, through sudo, and as a user
// without sudo.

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

} // namespace

class TestBootstrap : public QObject {
    Q_OBJECT
private slots:
    void missingPackage_data();
    void missingPackage();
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

QTEST_GUILESS_MAIN(TestBootstrap)
#include "tst_bootstrap.moc"
