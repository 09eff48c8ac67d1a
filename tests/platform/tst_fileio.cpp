// Every reader of outside files refuses what is not a regular file before
// opening it: a named pipe would block in open() and a device never ends.
// Failing steps of reading and writing, planted, give the user's texts and
// leave the target as it was, also for names QString cannot hold.

#include "database/dbfile.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "platform/filefaults.h"
#include "platform/fileio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Reader = std::function<Result(const QString&)>;

Reader readerNamed(const QString& name) {
    if (name == QLatin1String("readAll"))
        return [](const QString& path) {
            QByteArray bytes;
            return FileIo::readAll(path, bytes, ConstText("NotAFile"));
        };
    if (name == QLatin1String("LoadDB5"))
        return [](const QString& path) {
            auto db = std::make_unique<Database>();
            return LoadDB5(*db, path);
        };
    if (name == QLatin1String("ImportLGD"))
        return [](const QString& path) {
            auto db = std::make_unique<Database>();
            return ImportLGD(*db, path);
        };
    return [](const QString& path) {
        LanguageFile file;
        return ReadLanguageFile(path, file);
    };
}

// A reader blocked in open() on a pipe goes on once a writer comes and
// goes; the test then fails instead of hanging.
void releasePipe(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}
} // namespace

class TestFileIo : public QObject {
    Q_OBJECT

private slots:
    void refusesNonRegularFiles_data();
    void refusesNonRegularFiles();
    void readsRegularFileBehindLink();
    void refusalInTheCallersWords();
    void writeFailsAtStep_data();
    void writeFailsAtStep();
    void readFailsAtStep_data();
    void readFailsAtStep();
    void folderGivenAsFile_data();
    void folderGivenAsFile();
    void targetAloneRefuses_data();
    void targetAloneRefuses();
    void replacedFileKeepsPermissions_data();
    void replacedFileKeepsPermissions();
    void folderTextsFollowLanguage();
};

void TestFileIo::refusesNonRegularFiles_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("target");
    for (const char* reader : {"readAll", "LoadDB5", "ImportLGD", "ReadLanguageFile"}) {
        for (const char* target : {"pipe", "link to pipe", "device"})
            QTest::addRow("%s, %s", reader, target) << reader << target;
    }
}

void TestFileIo::refusesNonRegularFiles() {
    QFETCH(QString, reader);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pipe = dir.filePath("pipe.db5");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString path = pipe;
    if (target == QLatin1String("link to pipe")) {
        path = dir.filePath("link.db5");
        QVERIFY(QFile::link(pipe, path));
    } else if (target == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    }
    auto reading = std::async(std::launch::async, readerNamed(reader), path);
    if (reading.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        releasePipe(pipe);
        reading.wait();
        QFAIL("the reader blocked");
    }
    const Result r = reading.get();
    QVERIFY(!r.ok);
    // The language file reader puts the file's name before the reason.
    QVERIFY2(r.error.endsWith(ConstText("NotAFile")), qPrintable(r.error));
}

void TestFileIo::readsRegularFileBehindLink() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("real.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    QVERIFY(QFile::link(file.fileName(), dir.filePath("link.bin")));
    QByteArray bytes;
    const Result r = FileIo::readAll(dir.filePath("link.bin"), bytes, ConstText("NotAFile"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(bytes, QByteArray("abc"));
}

void TestFileIo::refusalInTheCallersWords() {
    QByteArray bytes;
    const Result r =
        FileIo::readAll(QStringLiteral("/dev/null"), bytes, QStringLiteral("keine Datei"));
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("keine Datei"));
}

namespace {
// A name valid for the system but not in UTF-8 takes the system calls
// instead of Qt's file classes.
const QByteArray LocalOnlyName = "dish\xff\xfepoint.db5";

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Every entry, also those QDir cannot name.
int entriesIn(const QString& folder) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            ++count;
    }
    ::closedir(dir);
    return count;
}
} // namespace

void TestFileIo::writeFailsAtStep_data() {
    QTest::addColumn<bool>("localName");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    using Step = FileFaults::Step;
    const struct {
        const char* name;
        Step step;
        int error;
        QString message;
    } cases[] = {
        // The folder refuses the temporary file; %1 is the folder.
        {"open denied", Step::Open, EACCES, QLatin1String(FileIo::FolderNotWritable)},
        {"open, folder gone", Step::Open, ENOENT, QLatin1String(FileIo::PathNotFound)},
        {"write, disk full", Step::Write, ENOSPC, QLatin1String(FileIo::DiskFull)},
        {"write, device error", Step::Write, EIO, systemText(EIO)},
        {"flush, disk full", Step::Flush, ENOSPC, QLatin1String(FileIo::DiskFull)},
        {"flush, device error", Step::Flush, EIO, systemText(EIO)},
        {"rename denied", Step::Rename, EACCES, QLatin1String(FileIo::AccessDenied)},
        {"rename, busy", Step::Rename, EBUSY, systemText(EBUSY)},
    };
    for (const auto& c : cases) {
        for (bool local : {false, true}) {
            for (bool existing : {true, false}) {
                QTest::addRow("%s, %s, %s", c.name, local ? "local name" : "Qt name",
                              existing ? "existing file" : "new file")
                    << local << existing << c.step << c.error << c.message;
            }
        }
    }
}

void TestFileIo::writeFailsAtStep() {
    QFETCH(bool, localName);
    QFETCH(bool, existing);
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (message.contains(QLatin1String("%1")))
        message = message.arg(dir.path());
    const QByteArray name = QFile::encodeName(dir.path()) + '/' +
                            (localName ? LocalOnlyName : QByteArray("dishpoint.db5"));
    const QByteArray previous = "the previous file";
    if (existing)
        QVERIFY(FileIo::writeAtomicallyLocal(name, previous).ok);
    Result r;
    {
        const FileFaults::Fault fault(dir.path(), step, error);
        r = localName ? FileIo::writeAtomicallyLocal(name, "new contents")
                      : FileIo::writeAtomically(QFile::decodeName(name), "new contents");
    }
    QVERIFY(!r.ok);
    QCOMPARE(r.error, message);
    // Nothing but the earlier file, as it was.
    QCOMPARE(entriesIn(dir.path()), existing ? 1 : 0);
    if (existing) {
        QByteArray bytes;
        QVERIFY(FileIo::readAtMostLocal(name, 1000, bytes, ConstText("NotAFile")).ok);
        QCOMPARE(bytes, previous);
    }
}

void TestFileIo::readFailsAtStep_data() {
    QTest::addColumn<bool>("localName");
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    using Step = FileFaults::Step;
    for (bool local : {false, true}) {
        const char* kind = local ? "local name" : "Qt name";
        QTest::addRow("open denied, %s", kind)
            << local << Step::OpenToRead << EACCES << QString::fromLatin1(FileIo::AccessDenied);
        QTest::addRow("open, gone, %s", kind)
            << local << Step::OpenToRead << ENOENT << QString::fromLatin1(FileIo::FileNotFound);
        QTest::addRow("read, device error, %s", kind)
            << local << Step::Read << EIO << systemText(EIO);
    }
}

void TestFileIo::readFailsAtStep() {
    QFETCH(bool, localName);
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + '/' +
                            (localName ? LocalOnlyName : QByteArray("dishpoint.db5"));
    QVERIFY(FileIo::writeAtomicallyLocal(name, "contents").ok);
    QByteArray bytes = "kept";
    Result r;
    {
        const FileFaults::Fault fault(dir.path(), step, error);
        r = localName ? FileIo::readAtMostLocal(name, 1000, bytes, ConstText("NotAFile"))
                      : FileIo::readAll(QFile::decodeName(name), bytes, ConstText("NotAFile"));
    }
    QVERIFY(!r.ok);
    QCOMPARE(r.error, message);
    QCOMPARE(bytes, QByteArray("kept"));
    // Without the fault the same file reads.
    QVERIFY(FileIo::readAtMostLocal(name, 1000, bytes, ConstText("NotAFile")).ok);
    QCOMPARE(bytes, QByteArray("contents"));
}

namespace {
// Reads or writes `name` with the function of that name.
Result runFileFunction(const QString& function, const QByteArray& name) {
    QByteArray bytes;
    if (function == QLatin1String("readAll"))
        return FileIo::readAll(QFile::decodeName(name), bytes, ConstText("NotAFile"));
    if (function == QLatin1String("readAtMostLocal"))
        return FileIo::readAtMostLocal(name, 1000, bytes, ConstText("NotAFile"));
    if (function == QLatin1String("writeAtomically"))
        return FileIo::writeAtomically(QFile::decodeName(name), "new contents");
    return FileIo::writeAtomicallyLocal(name, "new contents");
}

mode_t modeOf(const QByteArray& name) {
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 ? st.st_mode : 0;
}
} // namespace

void TestFileIo::folderGivenAsFile_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("localName");
    for (const char* function :
         {"readAll", "readAtMostLocal", "writeAtomically", "writeAtomicallyLocal"}) {
        QTest::addRow("%s", function) << function << false;
        if (QByteArray(function).endsWith("Local"))
            QTest::addRow("%s, local name", function) << function << true;
    }
}

// Every reader and writer says a folder is one, and leaves it as it was.
void TestFileIo::folderGivenAsFile() {
    QFETCH(QString, function);
    QFETCH(bool, localName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + '/' +
                            (localName ? LocalOnlyName : QByteArray("folder.db5"));
    QCOMPARE(::mkdir(name.constData(), 0700), 0);
    const Result r = runFileFunction(function, name);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString::fromLatin1(FileIo::IsAFolder));
    QVERIFY(S_ISDIR(modeOf(name)));
    QCOMPARE(entriesIn(dir.path()), 1);
}

void TestFileIo::targetAloneRefuses_data() {
    QTest::addColumn<bool>("localName");
    QTest::newRow("Qt name") << false;
    QTest::newRow("local name") << true;
}

// A fault on the file alone, as a read-only file in a writable folder: the
// file is the problem, not its folder.
void TestFileIo::targetAloneRefuses() {
    QFETCH(bool, localName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + '/' +
                            (localName ? LocalOnlyName : QByteArray("dishpoint.db5"));
    QVERIFY(FileIo::writeAtomicallyLocal(name, "the previous file").ok);
    Result r;
    {
        const FileFaults::Fault fault(QFile::decodeName(name), FileFaults::Step::Open, EACCES);
        r = runFileFunction(localName ? "writeAtomicallyLocal" : "writeAtomically", name);
    }
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString::fromLatin1(FileIo::AccessDenied));
    QByteArray bytes;
    QVERIFY(FileIo::readAtMostLocal(name, 1000, bytes, ConstText("NotAFile")).ok);
    QCOMPARE(bytes, QByteArray("the previous file"));
    QCOMPARE(entriesIn(dir.path()), 1);
}

void TestFileIo::replacedFileKeepsPermissions_data() {
    QTest::addColumn<bool>("localName");
    QTest::addColumn<int>("mode");
    for (bool local : {false, true}) {
        for (int mode : {0444, 0400, 0640, 0600, 0755})
            QTest::addRow("%s, %o", local ? "local name" : "Qt name", mode) << local << mode;
    }
}

// The file that replaces another has its permission bits: a read-only file
// root replaces stays read-only.
void TestFileIo::replacedFileKeepsPermissions() {
    QFETCH(bool, localName);
    QFETCH(int, mode);
    if (!(mode & 0200) && ::geteuid() != 0)
        QSKIP("only root may replace a read-only file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + '/' +
                            (localName ? LocalOnlyName : QByteArray("dishpoint.db5"));
    QVERIFY(FileIo::writeAtomicallyLocal(name, "the previous file").ok);
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
    const Result r = runFileFunction(localName ? "writeAtomicallyLocal" : "writeAtomically", name);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(QString::number(modeOf(name) & 07777, 8), QString::number(mode, 8));
    QByteArray bytes;
    QVERIFY(FileIo::readAtMostLocal(name, 1000, bytes, ConstText("NotAFile")).ok);
    QCOMPARE(bytes, QByteArray("new contents"));
}

// The two texts that name folders follow the interface language.
void TestFileIo::folderTextsFollowLanguage() {
    LanguageFile german;
    const Result read = ReadLanguageFile(
        QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"), german);
    QVERIFY2(read.ok, qPrintable(read.error));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder.db5"));
    const QByteArray folder = QFile::encodeName(dir.filePath("folder.db5"));
    const QByteArray file = QFile::encodeName(dir.filePath("dishpoint.db5"));
    auto failures = [&] {
        const FileFaults::Fault fault(dir.path(), FileFaults::Step::Open, EACCES);
        return QStringList{runFileFunction("readAll", folder).error,
                           runFileFunction("writeAtomically", file).error};
    };
    const QStringList english{QString::fromLatin1(FileIo::IsAFolder),
                              QString::fromLatin1(FileIo::FolderNotWritable).arg(dir.path())};

    MessageConstants::apply(*german.constants());
    const QStringList inGerman = failures();
    MessageConstants::resetToDefaults();
    QCOMPARE(inGerman,
             (QStringList{german.constants()->value("IsAFolder"),
                          german.constants()->value("FolderNotWritable").arg(dir.path())}));
    QVERIFY(inGerman != english);
    QCOMPARE(failures(), english);
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
