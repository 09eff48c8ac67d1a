// cmake --install of this build into a fresh folder: the folder holds every
// file the program needs, keeps a user's own database, and the installed
// programs start from there. The same build installed into each layout the
// README describes: which of them put the programs on the PATH.

#include "database/dbfile.h"
#include "database/model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

#include <unistd.h>

namespace {
const QString BuildDir = QStringLiteral(DISHPOINT_BINARY_DIR);
const QString ProgramDir = BuildDir + QStringLiteral("/src");

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A setting of this build, as its cache holds it.
QString cacheValue(const QString& key, const QString& fallback) {
    const QString cache = QString::fromUtf8(readFile(BuildDir + QStringLiteral("/CMakeCache.txt")));
    const auto m =
        QRegularExpression(QStringLiteral("^%1:[A-Z]+=(.*)$").arg(QRegularExpression::escape(key)),
                           QRegularExpression::MultilineOption)
            .match(cache);
    return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

// The value of a key of the desktop entry.
QString desktopValue(const QByteArray& entry, const char* key) {
    const auto m = QRegularExpression(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)),
                                      QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(entry));
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void folderHoldsEverythingTheProgramNeeds();
    void keepsTheUsersOwnFiles();
    void desktopEntryStartsTheInstalledProgram();
    void fileTypesOfTheDesktopEntry();
    void installedToolReadsTheSample();
    void installedTemplateToolWritesTheTemplate();
    void installedEditorStartsFromItsFolder();
    void programsOnThePath_data();
    void programsOnThePath();
    void templateToolInAFolderItCannotWrite();

private:
    QTemporaryDir m_prefix;
    QString m_folder; // the program folder below the prefix
    QByteArray m_userDatabase = QByteArrayLiteral("the user's own working database");
    QByteArray m_userIni = QByteArrayLiteral("[FORM]\nWIDTH=1000\n");
};

void TestInstall::initTestCase() {
    QVERIFY(m_prefix.isValid());
    m_folder =
        QDir::cleanPath(m_prefix.path() + QLatin1Char('/') +
                        cacheValue(QStringLiteral("DISHPOINT_PROGRAM_DIR"), QStringLiteral(".")));
    QVERIFY(QDir().mkpath(m_folder));
    // A user's files from an earlier version must survive the install.
    QVERIFY(writeFile(m_folder + QStringLiteral("/dishpoint.db5"), m_userDatabase));
    QVERIFY(writeFile(m_folder + QStringLiteral("/dishpoint.ini"), m_userIni));

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cacheValue(QStringLiteral("CMAKE_COMMAND"), QStringLiteral("cmake")),
            {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(p.waitForFinished(120000), "cmake --install did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(out));
}

void TestInstall::folderHoldsEverythingTheProgramNeeds() {
    const QDir folder(m_folder);
    for (const char* program : {"dishpoint", "dishpoint-cli", "dishpoint-lngtemplate"}) {
        const QFileInfo installed(folder.filePath(QLatin1String(program)));
        QVERIFY2(installed.isFile() && installed.isExecutable(), program);
    }
    // help.pdf and the sample are the build's own.
    QCOMPARE(readFile(folder.filePath(QStringLiteral("help.pdf"))),
             readFile(ProgramDir + QStringLiteral("/help.pdf")));
    const QByteArray sample = readFile(folder.filePath(QStringLiteral("sample.db5")));
    QVERIFY(sample.size() > 38690);
    QCOMPARE(sample, readFile(BuildDir + QStringLiteral("/tools/sample.db5")));
    // Every translation beside the built program.
    const QStringList translations =
        QDir(ProgramDir).entryList({QStringLiteral("*.lng")}, QDir::Files);
    for (const QString& name : translations)
        QCOMPARE(readFile(folder.filePath(name)), readFile(QDir(ProgramDir).filePath(name)));
    QVERIFY(QFileInfo(m_prefix.path() +
                      QStringLiteral("/share/icons/hicolor/scalable/apps/dishpoint.svg"))
                .isFile());
}

void TestInstall::keepsTheUsersOwnFiles() {
    QCOMPARE(readFile(m_folder + QStringLiteral("/dishpoint.db5")), m_userDatabase);
    QCOMPARE(readFile(m_folder + QStringLiteral("/dishpoint.ini")), m_userIni);
}

void TestInstall::desktopEntryStartsTheInstalledProgram() {
    const QByteArray entry =
        readFile(m_prefix.path() + QStringLiteral("/share/applications/dishpoint.desktop"));
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QCOMPARE(desktopValue(entry, "Type"), QStringLiteral("Application"));
    QCOMPARE(desktopValue(entry, "Name"), QStringLiteral("Dishpoint PC Software"));
    // Exec is the quoted absolute path of the installed editor, given the
    // file the user opens with it.
    QString exec = desktopValue(entry, "Exec");
    QVERIFY2(exec.endsWith(QLatin1String(" %f")), qPrintable(exec));
    exec.chop(3);
    QVERIFY2(exec.startsWith(QLatin1Char('"')) && exec.endsWith(QLatin1Char('"')),
             qPrintable(exec));
    const QFileInfo program(exec.mid(1, exec.size() - 2));
    QVERIFY(program.isAbsolute());
    QCOMPARE(program.canonicalFilePath(),
             QFileInfo(m_folder + QStringLiteral("/dishpoint")).canonicalFilePath());
    QVERIFY(QFileInfo(desktopValue(entry, "Icon")).isFile());
}

// The types the entry opens, as the installed shared-mime-info package
// defines them: by name, and a .db5 file by its first bytes too.
void TestInstall::fileTypesOfTheDesktopEntry() {
    const QByteArray entry =
        readFile(m_prefix.path() + QStringLiteral("/share/applications/dishpoint.desktop"));
    QCOMPARE(desktopValue(entry, "MimeType"),
             QStringLiteral("application/x-dishpoint-db5;application/x-dishpoint-lgd;"));
    const QString package = m_prefix.path() + QStringLiteral("/share/mime/packages/dishpoint.xml");
    const QByteArray xml = readFile(package);
    QCOMPARE(xml, readFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/dishpoint-mime.xml")));

    // type -> its globs, and the bytes each magic match of it asks for.
    QMap<QString, QStringList> globs;
    QMap<QString, QList<std::pair<int, QByteArray>>> magic;
    QXmlStreamReader reader(xml);
    QString type;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attr = [&](const char* name) {
            return reader.attributes().value(QLatin1String(name)).toString();
        };
        if (reader.name() == QLatin1String("mime-type")) {
            type = attr("type");
        } else if (reader.name() == QLatin1String("glob")) {
            globs[type] << attr("pattern");
        } else if (reader.name() == QLatin1String("match")) {
            const uint value = attr("value").toUInt(nullptr, 0);
            QByteArray bytes;
            if (attr("type") == QLatin1String("big16"))
                bytes.append(char(value >> 8));
            if (attr("type") == QLatin1String("byte") || attr("type") == QLatin1String("big16"))
                bytes.append(char(value & 0xFF));
            else
                QFAIL(qPrintable(QStringLiteral("match type %1").arg(attr("type"))));
            magic[type] << std::make_pair(attr("offset").toInt(), bytes);
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(globs.value(QStringLiteral("application/x-dishpoint-db5")),
             QStringList{QStringLiteral("*.db5")});
    QCOMPARE(globs.value(QStringLiteral("application/x-dishpoint-lgd")),
             QStringList{QStringLiteral("*.lgd")});
    // Every match (they are nested: all must hold) against a written file.
    const auto empty = std::make_unique<Database>();
    const QByteArray db5 = SerializeDB5(*empty);
    const auto matches = magic.value(QStringLiteral("application/x-dishpoint-db5"));
    QVERIFY(!matches.isEmpty());
    for (const auto& [offset, bytes] : matches) {
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(db5.mid(offset, bytes.size()).toHex(), bytes.toHex());
    }

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(xmllint, {QStringLiteral("--noout"), package});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAll().constData());
    }
    // With the tool at hand the install built the type database from the
    // package: what file managers read.
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        QSKIP("update-mime-database is not installed");
    const QByteArray globs2 = readFile(m_prefix.path() + QStringLiteral("/share/mime/globs2"));
    QVERIFY2(globs2.contains(":application/x-dishpoint-db5:*.db5\n"), globs2.constData());
    QVERIFY2(globs2.contains(":application/x-dishpoint-lgd:*.lgd\n"), globs2.constData());
    QVERIFY(readFile(m_prefix.path() + QStringLiteral("/share/mime/magic"))
                .contains("[50:application/x-dishpoint-db5]"));
}

void TestInstall::installedToolReadsTheSample() {
    QProcess p;
    p.setWorkingDirectory(QDir::tempPath());
    p.start(m_folder + QStringLiteral("/dishpoint-cli"),
            {QStringLiteral("info"), m_folder + QStringLiteral("/sample.db5")});
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    QVERIFY2(out.contains(QLatin1String("Satellites:")), qPrintable(out));
}

void TestInstall::installedTemplateToolWritesTheTemplate() {
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString file = work.filePath(QStringLiteral("MyLanguage.lng"));
    QProcess p;
    p.setWorkingDirectory(QDir::tempPath());
    p.start(m_folder + QStringLiteral("/dishpoint-lngtemplate"), {file});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    const QString written = QString::fromUtf8(readFile(file));
    QVERIFY(written.contains(QLatin1String("[$CONSTANTS]")));
    // The translators' README names every section the template holds.
    const QString readme = QString::fromUtf8(
        readFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/README.md")));
    QStringList unnamed;
    auto it =
        QRegularExpression(QStringLiteral("^\\[([^\\]]+)\\]$"), QRegularExpression::MultilineOption)
            .globalMatch(written);
    while (it.hasNext()) {
        const QString section = it.next().captured(1);
        if (!readme.contains(QLatin1Char('`') + section + QLatin1Char('`')) &&
            !readme.contains(QStringLiteral("`[%1]`").arg(section)))
            unnamed << section;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestInstall::installedEditorStartsFromItsFolder() {
    // The sample as the working database, so the editor opens it at start.
    QVERIFY(QFile::remove(m_folder + QStringLiteral("/dishpoint.db5")));
    QVERIFY(QFile::copy(m_folder + QStringLiteral("/sample.db5"),
                        m_folder + QStringLiteral("/dishpoint.db5")));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QDir::tempPath()); // the program must not need it
    p.start(m_folder + QStringLiteral("/dishpoint"), {});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    // A program that cannot find its libraries or platform ends at once;
    // a working one shows its window and waits for the user.
    const bool ended = p.waitForFinished(3000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(!ended, qPrintable(QStringLiteral("exit code %1: %2").arg(p.exitCode()).arg(err)));
    p.kill();
    QVERIFY(p.waitForFinished(10000));
    QVERIFY2(!err.contains(QLatin1String("error while loading shared libraries")), qPrintable(err));
}

// The layout is read again at install time, so this one build is installed
// as the README's commands would install it.
void TestInstall::programsOnThePath_data() {
    QTest::addColumn<QString>("programDir"); // DISHPOINT_PROGRAM_DIR
    QTest::addColumn<bool>("staged");        // into DESTDIR, as a package is made
    QTest::addColumn<bool>("linked");        // bin/ has the programs

    QTest::newRow("a folder of its own") << "." << false << false;
    QTest::newRow("lib/dishpoint below the prefix") << "lib/dishpoint" << false << true;
    QTest::newRow("lib/dishpoint, staged") << "lib/dishpoint" << true << true;
}

void TestInstall::programsOnThePath() {
    QFETCH(QString, programDir);
    QFETCH(bool, staged);
    QFETCH(bool, linked);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Staged: the prefix the package names, below the staging folder.
    const QString prefix = staged ? QStringLiteral("/usr/local") : root.path();
    const QString top = staged ? root.path() + prefix : prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    if (staged) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), root.path());
        install.setProcessEnvironment(env);
    }
    install.start(cacheValue(QStringLiteral("CMAKE_COMMAND"), QStringLiteral("cmake")),
                  {QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix,
                   QStringLiteral("-DDISHPOINT_PROGRAM_DIR=") + programDir, QStringLiteral("-P"),
                   BuildDir + QStringLiteral("/cmake_install.cmake")});
    QVERIFY2(install.waitForFinished(120000), "the install did not finish");
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
    const QString folder = QDir::cleanPath(top + QLatin1Char('/') + programDir);
    QVERIFY(QFileInfo(folder + QStringLiteral("/help.pdf")).isFile());

    const QString bin = top + QStringLiteral("/bin");
    for (const char* program : {"dishpoint", "dishpoint-cli", "dishpoint-lngtemplate"}) {
        const QFileInfo link(bin + QLatin1Char('/') + QLatin1String(program));
        if (!linked) {
            QVERIFY2(!link.exists(), program);
            continue;
        }
        // Relative, so the staged links still lead to the programs.
        QVERIFY2(link.isSymLink(), program);
        QCOMPARE(link.canonicalFilePath(),
                 QFileInfo(folder + QLatin1Char('/') + QLatin1String(program)).canonicalFilePath());
    }
    if (!linked)
        return;

    // The tools by name, as the examples of the README and the manual run them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    QVERIFY(!sh.isEmpty());
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setWorkingDirectory(QDir::tempPath());
    tool.start(
        sh,
        {QStringLiteral("-c"),
         QStringLiteral("dishpoint --version && dishpoint-cli info '%1/sample.db5'").arg(folder)});
    QVERIFY(tool.waitForFinished(30000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    QVERIFY2(tool.exitCode() == 0, qPrintable(QString::fromUtf8(tool.readAllStandardError())));
    QVERIFY2(out.startsWith(QLatin1String("dishpoint (Dishpoint PC Software) ")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("Satellites:")), qPrintable(out));

    // The editor started through its link finds its libraries and waits
    // for the user.
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(QDir::tempPath());
    editor.start(bin + QStringLiteral("/dishpoint"), {});
    QVERIFY2(editor.waitForStarted(10000), qPrintable(editor.errorString()));
    const bool ended = editor.waitForFinished(3000);
    QVERIFY2(!ended, editor.readAllStandardError().constData());
    editor.kill();
    QVERIFY(editor.waitForFinished(10000));
}

// A translator runs the template tool where it is installed, in a program
// folder that belongs to root: the message says why and where to write.
void TestInstall::templateToolInAFolderItCannotWrite() {
    QStringList command{m_folder + QStringLiteral("/dishpoint-lngtemplate"),
                        QStringLiteral("MyLanguage.lng")};
    if (geteuid() == 0) {
        // Permission bits do not stop root: the tool runs as nobody.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("run as root, and no setpriv to run the tool as another user");
        command =
            QStringList{setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QStringLiteral("--")} +
            command;
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QFile prefix(m_prefix.path());
    const auto prefixPermissions = prefix.permissions();
    QFile folder(m_folder);
    const auto folderPermissions = folder.permissions();
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(prefix.setPermissions(prefixPermissions | readOnly));
    QVERIFY(QFile(home.path()).setPermissions(readOnly));
    QVERIFY(folder.setPermissions(readOnly));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_folder);
    p.start(command.takeFirst(), command);
    const bool finished = p.waitForFinished(30000);
    QVERIFY(folder.setPermissions(folderPermissions));
    QVERIFY(prefix.setPermissions(prefixPermissions));
    QVERIFY(finished);
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/MyLanguage.lng")));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QLatin1String("dishpoint-lngtemplate: cannot write "
                                        "MyLanguage.lng: Permission denied\n")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("The folder %1 cannot be written.").arg(m_folder)),
             qPrintable(err));
    QVERIFY2(err.contains(home.path() + QStringLiteral("/.local/share/dishpoint/MyLanguage.lng")),
             qPrintable(err));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
