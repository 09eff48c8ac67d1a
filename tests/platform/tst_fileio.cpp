// Every reader of outside files refuses what is not a regular file before
// opening it: a named pipe would block in open() and a device never ends.

#include "database/dbfile.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "platform/fileio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <future>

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
    const Result r = FileIo::readAll(QStringLiteral("/dev/null"), bytes, QStringLiteral("keine Datei"));
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("keine Datei"));
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
