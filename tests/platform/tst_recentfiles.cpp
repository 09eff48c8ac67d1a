#include "platform/profilefile.h"
#include "platform/recentfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void roundTripThroughTheIni_data();
    void roundTripThroughTheIni();
    void shorterListLeavesNothingBehind();
    void handEditedSectionIsCleanedUp();
    void keepsTheOtherKeys();
    void missingFiles();

private:
    QTemporaryDir m_dir;
};

// "/a" stands for a temporary folder, the working one while they are added.
void TestRecentFiles::add_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("newest first") << QStringList{"/a/1.db5", "/a/2.lgd", "/a/3.db5"}
                                  << QStringList{"/a/3.db5", "/a/2.lgd", "/a/1.db5"};
    QTest::newRow("again moves to the front")
        << QStringList{"/a/1.db5", "/a/2.db5", "/a/1.db5"} << QStringList{"/a/1.db5", "/a/2.db5"};
    QTest::newRow("the same file by another path")
        << QStringList{"/a/1.db5", "/a/2.db5", "/a/x/../1.db5", "/a//2.db5"}
        << QStringList{"/a/2.db5", "/a/1.db5"};
    QTest::newRow("relative names made absolute")
        << QStringList{"1.db5", "x/2.db5"} << QStringList{"/a/x/2.db5", "/a/1.db5"};
    QStringList nine;
    for (int i = 1; i <= 9; ++i)
        nine << QStringLiteral("/a/%1.db5").arg(i);
    QTest::newRow("eight at most, the oldest goes")
        << nine << QStringList{"/a/9.db5", "/a/8.db5", "/a/7.db5", "/a/6.db5",
                               "/a/5.db5", "/a/4.db5", "/a/3.db5", "/a/2.db5"};
    QTest::newRow("names the ini cannot hold")
        << QStringList{"/a/1.db5", "", "/a/x\n.db5", "/a/y\r.db5"} << QStringList{"/a/1.db5"};
#ifndef Q_OS_WIN
    QTest::newRow("case counts") << QStringList{"/a/A.db5", "/a/a.db5"}
                                 << QStringList{"/a/a.db5", "/a/A.db5"};
#endif
}

void TestRecentFiles::add() {
#ifdef Q_OS_WIN
    QSKIP("Unix paths");
#endif
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    QTemporaryDir a;
    const QString root = a.path();
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root));
    RecentFiles recent;
    for (QString name : added) {
        if (name.startsWith(QLatin1String("/a/")))
            name = root + name.mid(2);
        recent.add(name);
    }
    QVERIFY(QDir::setCurrent(cwd));
    QStringList got;
    for (const QString& f : recent.files())
        got << (f.startsWith(root) ? QStringLiteral("/a") + f.mid(root.size()) : f);
    QCOMPARE(got, expected);
}

void TestRecentFiles::roundTripThroughTheIni_data() {
    QTest::addColumn<QStringList>("files");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("one") << QStringList{"/home/u/dishpoint.db5"};
    QTest::newRow("spaces, quotes, = and ;")
        << QStringList{"/home/u/ leading and trailing .db5 ", "/home/u/\"quoted\".db5",
                       "/home/u/'single'", "/home/u/a=b;c.lgd", "/home/u/[x].db5"};
    QTest::newRow("not ASCII") << QStringList{"/home/ü/Kanäle şimdi.db5", "/home/u/日本.lgd"};
    QStringList eight;
    for (int i = 8; i >= 1; --i)
        eight << QStringLiteral("/data/%1.db5").arg(i);
    QTest::newRow("eight") << eight;
}

// What one run saves, the next run reads.
void TestRecentFiles::roundTripThroughTheIni() {
    QFETCH(QStringList, files);
    const QString ini = m_dir.filePath(QStringLiteral("roundtrip.ini"));
    QFile::remove(ini);
    QVERIFY(RecentFiles(files).save(ini));
    QCOMPARE(RecentFiles::load(ini).files(), files);
}

void TestRecentFiles::shorterListLeavesNothingBehind() {
    const QString ini = m_dir.filePath(QStringLiteral("shorter.ini"));
    RecentFiles recent({"/d/1.db5", "/d/2.db5", "/d/3.db5"});
    QVERIFY(recent.save(ini));
    recent.remove(QStringLiteral("/d/2.db5"));
    recent.remove(QStringLiteral("/d/3.db5"));
    QVERIFY(recent.save(ini));
    QCOMPARE(RecentFiles::load(ini).files(), QStringList{"/d/1.db5"});
    QVERIFY(!readBytes(ini).contains("3.db5"));
}

void TestRecentFiles::handEditedSectionIsCleanedUp() {
    // Gaps, repeats, different case in names and a key past the eighth.
    const ProfileText text = ProfileText::parse("[recent]\n"
                                                "file1=/d/1.db5\n"
                                                "FILE2=\n"
                                                "FILE3=/d/1.db5\n"
                                                "File4=\"/d/4.db5\"\n"
                                                "FILE9=/d/9.db5\n");
    QCOMPARE(RecentFiles::read(text).files(), (QStringList{"/d/1.db5", "/d/4.db5"}));
}

// Written in the same rewrite as the window's keys, and beside whatever
// else the file holds.
void TestRecentFiles::keepsTheOtherKeys() {
    const QString ini = m_dir.filePath(QStringLiteral("others.ini"));
    QVERIFY(writeBytes(ini, "; mine\r\n[FORM]\r\nLEFT=10\r\n[OTHER]\r\nX=1\r\n"));
    const RecentFiles recent({"/d/1.db5"});
    QVERIFY(ProfileFile(ini).update([&](ProfileText& text) {
        text.setValue(QStringLiteral("FORM"), QStringLiteral("WIDTH"), QStringLiteral("900"));
        recent.write(text);
    }));
    const QByteArray bytes = readBytes(ini);
    QVERIFY(bytes.startsWith("; mine\r\n[FORM]\r\nLEFT=10\r\nWIDTH=900\r\n[OTHER]\r\nX=1\r\n"));
    QVERIFY(bytes.contains("\r\n[RECENT]\r\nFILE1=\"/d/1.db5\"\r\nFILE2=\r\n"));
    QCOMPARE(ReadFormSettings(ini).width, 900);
    QCOMPARE(RecentFiles::load(ini).files(), recent.files());
}

void TestRecentFiles::missingFiles() {
    const QString kept = m_dir.filePath(QStringLiteral("kept.db5"));
    const QString gone = m_dir.filePath(QStringLiteral("gone.db5"));
    QVERIFY(writeBytes(kept, "x"));
    QVERIFY(writeBytes(gone, "x"));
    RecentFiles recent({kept, gone, m_dir.path()});
    QVERIFY(QFile::remove(gone));
    QVERIFY(RecentFiles::isAvailable(kept));
    QVERIFY(!RecentFiles::isAvailable(gone));
    // A folder is no database either.
    QVERIFY(!RecentFiles::isAvailable(m_dir.path()));
    QVERIFY(recent.removeMissing());
    QCOMPARE(recent.files(), QStringList{kept});
    QVERIFY(!recent.removeMissing());
}

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
