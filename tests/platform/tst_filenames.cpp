// File names whose bytes are not UTF-8 reach their files through the
// readers, the writers and the recent files.

#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/profilefile.h"
#include "platform/recentfiles.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <dirent.h>

namespace {

// The entries of a folder as the system names them.
QList<QByteArray> entriesIn(const QString& folder) {
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void reachTheirFiles_data();
    void reachTheirFiles();
    void fromShown_data();
    void fromShown();
    void absolutePath_data();
    void absolutePath();
};

void TestFileNames::reachTheirFiles_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("plain.db5") << false << "plain.db5";
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.db5") << false << u"café.db5"_qs;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x93\xA1.db5") << false
                                << QString::fromUtf8("\xF0\x9F\x93\xA1.db5");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.db5") << true << u"caf\uFFFD.db5"_qs;
    QTest::newRow("two in a row") << QByteArray("\xFF\xFE.db5") << true << u"\uFFFD\uFFFD.db5"_qs;
    QTest::newRow("cut short") << QByteArray("x\xC3.db5") << true << u"x\uFFFD.db5"_qs;
    QTest::newRow("cut short at the end") << QByteArray("x\xE2\x82") << true << u"x\uFFFD\uFFFD"_qs;
    QTest::newRow("overlong") << QByteArray("\xC0\xAF.db5") << true << u"\uFFFD\uFFFD.db5"_qs;
    QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80.db5") << true
                                 << u"\uFFFD\uFFFD\uFFFD.db5"_qs;
    QTest::newRow("beside UTF-8") << QByteArray("\xC3\xA9\xE9\xC3\xA9") << true << u"é\uFFFDé"_qs;
}

void TestFileNames::reachTheirFiles() {
    QFETCH(QByteArray, name);
    QFETCH(bool, raw);
    QFETCH(QString, shown);
    const QString held = FileNames::fromLocal(name);
    QCOMPARE(FileNames::toLocal(held), name);
    QCOMPARE(FileNames::holdsRawBytes(held), raw);
    QCOMPARE(FileNames::shown(held), shown);

    // Written, found and read under its own bytes, and no other name.
    const RawNamesFolder dir;
    const QString path = dir.path() + u'/' + held;
    QVERIFY(FileIo::writeAtomically(path, "contents").ok);
    QCOMPARE(entriesIn(dir.path()), QList<QByteArray>{name});
    QCOMPARE(dir.read(name), QByteArray("contents"));
    QVERIFY(FileIo::isRegularFile(path));
    QByteArray bytes;
    QVERIFY(FileIo::readAtMost(path, 100, bytes, QStringLiteral("not a file")).ok);
    QCOMPARE(bytes, QByteArray("contents"));

    // Through dishpoint.ini, as the recent files keep it.
    RecentFiles recent;
    recent.add(path);
    const QString ini = dir.path() + QStringLiteral("/dishpoint.ini");
    QVERIFY(recent.save(ini).ok);
    const RecentFiles read = RecentFiles::load(ini);
    QCOMPARE(read.files(), QStringList{path});
    QVERIFY(RecentFiles::isAvailable(read.files().constFirst()));
}

void TestFileNames::fromShown_data() {
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QByteArray>("found"); // empty: the name as given
    QTest::newRow("one shown so") << QList<QByteArray>{"caf\xE9.db5", "cafe.db5"}
                                  << u"caf\uFFFD.db5"_qs << QByteArray("caf\xE9.db5");
    QTest::newRow("two shown alike")
        << QList<QByteArray>{"caf\xE9.db5", "caf\xE8.db5"} << u"caf\uFFFD.db5"_qs << QByteArray();
    QTest::newRow("none") << QList<QByteArray>{"cafe.db5"} << u"caf\uFFFD.db5"_qs << QByteArray();
    QTest::newRow("the replacement character itself")
        << QList<QByteArray>{"caf\xEF\xBF\xBD.db5", "caf\xE9.db5"} << u"caf\uFFFD.db5"_qs
        << QByteArray();
    QTest::newRow("no replacement character")
        << QList<QByteArray>{"caf\xE9.db5"} << u"cafe.db5"_qs << QByteArray();
}

void TestFileNames::fromShown() {
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, given);
    QFETCH(QByteArray, found);
    const RawNamesFolder dir;
    const QByteArray folder = dir.localPath();
    for (const QByteArray& file : files)
        dir.write(file, "x");
    const QString path = dir.path() + u'/' + given;
    const QString result = FileNames::fromShown(path);
    QCOMPARE(FileNames::toLocal(result),
             found.isEmpty() ? FileNames::toLocal(path) : folder + found);
}

void TestFileNames::absolutePath_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("expected"); // after the current folder and a slash
    QTest::newRow("relative") << QByteArray("caf\xE9.db5") << QByteArray("caf\xE9.db5");
    QTest::newRow("in a folder") << QByteArray("a/./b/../caf\xE9.db5")
                                 << QByteArray("a/caf\xE9.db5");
    QTest::newRow("plain") << QByteArray("a/../cafe.db5") << QByteArray("cafe.db5");
}

void TestFileNames::absolutePath() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, expected);
    const QByteArray current = QFile::encodeName(QDir::currentPath()) + '/';
    QCOMPARE(FileNames::toLocal(FileNames::absolutePath(FileNames::fromLocal(name))),
             current + expected);
    // An absolute name stays, cleaned.
    QCOMPARE(FileNames::toLocal(FileNames::absolutePath(FileNames::fromLocal(current + name))),
             current + expected);
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
