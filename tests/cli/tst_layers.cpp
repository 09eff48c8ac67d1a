// scripts/layers run on a small tree with the project's own list of layers
// and one planted file: which includes it lets through and what it names
// for the others.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Script = QStringLiteral(DISHPOINT_SOURCE_DIR "/scripts/layers");
const QString Contributing = QStringLiteral(DISHPOINT_SOURCE_DIR "/CONTRIBUTING.md");

bool writeFile(const QString& path, const QByteArray& body) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(body) == body.size();
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void plantedInclude_data();
    void plantedInclude();
};

void TestLayers::plantedInclude_data() {
    QTest::addColumn<QString>("file"); // below src/
    QTest::addColumn<QByteArray>("include");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason"); // after "file:3: includes ...: "

    QTest::newRow("own folder") << "database/planted.cpp" << QByteArray("\"database/model.h\"") << 0
                                << QString();
    QTest::newRow("lower layer") << "widgets/planted.h" << QByteArray("\"database/model.h\"") << 0
                                 << QString();
    QTest::newRow("system header")
        << "base/planted.cpp" << QByteArray("<sys/stat.h>") << 0 << QString();
    QTest::newRow("higher layer") << "platform/planted.cpp"
                                  << QByteArray("\"localisation/messages.h\"") << 1
                                  << "localisation is a higher layer than platform";
    QTest::newRow("higher layer, angle brackets")
        << "database/planted.h" << QByteArray("<widgets/style.h>") << 1
        << "widgets is a higher layer than database";
    QTest::newRow("same level") << "check/planted.h" << QByteArray("\"tplists/tplist.h\"") << 1
                                << "check and tplists are on one level";
    QTest::newRow("grid uses the style")
        << "widgets/grid/planted.cpp" << QByteArray("\"widgets/style.h\"") << 0 << QString();
    QTest::newRow("widgets use the grid")
        << "widgets/planted.cpp" << QByteArray("\"widgets/grid/gridview.h\"") << 1
        << "widgets/grid is a higher layer than widgets";
    QTest::newRow("command line uses the document")
        << "cli/planted.cpp" << QByteArray("\"document/databasedocument.h\"") << 0 << QString();
    QTest::newRow("command line uses a window")
        << "cli/planted.cpp" << QByteArray("\"widgets/prompts.h\"") << 1
        << "cli may use document and below only";
    QTest::newRow("window uses the command line")
        << "mainwindow/planted.cpp" << QByteArray("\"cli/dbreport.h\"") << 1
        << "nothing may include cli";
    QTest::newRow("folder not in the list")
        << "extras/planted.cpp" << QByteArray("\"base/result.h\"") << 1
        << "folder extras is not among the layers";
}

void TestLayers::plantedInclude() {
    QFETCH(QString, file);
    QFETCH(QByteArray, include);
    QFETCH(int, code);
    QFETCH(QString, reason);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("no python3 here");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QFile::copy(Contributing, root.filePath(QStringLiteral("CONTRIBUTING.md"))));
    const QString path = root.filePath(QStringLiteral("src/") + file);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // Another folder's header that is fine, so the fault is on line 3.
    QVERIFY(writeFile(path, "#include \"base/result.h\"\n\n#include " + include + "\n"));
    // Folders in the list that hold nothing are fine too.
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("src/base"))));

    QProcess run;
    run.start(python, {Script, root.path()});
    QVERIFY(run.waitForFinished(30000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    QCOMPARE(QString::fromUtf8(run.readAllStandardError()), QString());
    QCOMPARE(run.exitCode(), code);
    if (code == 0) {
        QCOMPARE(out, QString());
    } else if (file.startsWith(QLatin1String("extras/"))) {
        QVERIFY2(out.startsWith(QStringLiteral("src/%1: %2\n").arg(file, reason)), qPrintable(out));
    } else {
        const QString line =
            QStringLiteral("src/%1:3: includes \"%2\": %3\n")
                .arg(file, QString::fromUtf8(include.mid(1, include.size() - 2)), reason);
        QVERIFY2(out.startsWith(line), qPrintable(out));
    }
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
