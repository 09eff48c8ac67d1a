#include "platform/profilefile.h"

#include "platform/filefaults.h"
#include "platform/fileio.h"
#include "support/hostilefiles.h"
#include "support/utf16text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <limits>
#include <optional>

Q_DECLARE_METATYPE(FormSettings)

namespace {

QByteArray platformEol() {
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void parseInteger_data();
    void parseInteger();
    void readKey_data();
    void readKey();
    void missingFileGivesDefaults();
    void partialFormSection();
    void writeKeepsOtherContent_data();
    void writeKeepsOtherContent();
    void formSettingsRoundTrip_data();
    void formSettingsRoundTrip();
    void formSettingsIntoNewFile();
    void writeFailure_data();
    void writeFailure();
    void hostileFileKept_data();
    void hostileFileKept();

private:
    QTemporaryDir m_dir;
};

void TestProfileFile::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const int def = 77;
    const int intMin = std::numeric_limits<int>::min();
    const int intMax = std::numeric_limits<int>::max();

    QTest::newRow("decimal") << "1024" << 1024;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("blanks around") << " 12 " << 12;
    QTest::newRow("tab before") << "\t12" << 12;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("0x lower") << "0x1F" << 31;
    QTest::newRow("0X upper, mixed digits") << "0X1f" << 31;
    QTest::newRow("dollar") << "$1F" << 31;
    QTest::newRow("width as hex") << "0x400" << 1024;
    QTest::newRow("int max") << "2147483647" << intMax;
    QTest::newRow("int min") << "-2147483648" << intMin;
    QTest::newRow("hex all ones wraps") << "0xFFFFFFFF" << -1;
    QTest::newRow("hex sign bit wraps") << "$80000000" << intMin;
    QTest::newRow("hex with leading zeros") << "0x000000000010" << 16;

    QTest::newRow("trailing letters") << "12abc" << def;
    QTest::newRow("empty") << "" << def;
    QTest::newRow("blanks only") << "   " << def;
    QTest::newRow("0x alone") << "0x" << def;
    QTest::newRow("dollar alone") << "$" << def;
    QTest::newRow("sign alone") << "-" << def;
    QTest::newRow("two signs") << "--5" << def;
    QTest::newRow("inner blank") << "1 2" << def;
    QTest::newRow("fraction") << "1.5" << def;
    QTest::newRow("bad hex digit") << "0x1G" << def;
    QTest::newRow("signed hex") << "-0x5" << def;
    QTest::newRow("above int max") << "2147483648" << def;
    QTest::newRow("below int min") << "-2147483649" << def;
    QTest::newRow("far too long") << "99999999999999999999999" << def;
    QTest::newRow("hex above 32 bits") << "0x100000000" << def;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\xd9\xa3") << def;
}

void TestProfileFile::parseInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ParseProfileInteger(text, 77), expected);
}

// What the file holds around the key, and what a read of FORM/LEFT gives.
void TestProfileFile::readKey_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expectedString"); // null: the key is absent
    QTest::addColumn<int>("expectedInt");
    const int def = -99;

    QTest::newRow("plain") << QByteArray("[FORM]\nLEFT=5\n") << "5" << 5;
    QTest::newRow("blanks around name and value")
        << QByteArray("  [ FORM ]  \n  LEFT  =  12  \n") << "12" << 12;
    QTest::newRow("names in other case") << QByteArray("[form]\nLeft=6\n") << "6" << 6;
    QTest::newRow("CRLF") << QByteArray("[X]\r\nA=1\r\n[FORM]\r\nLEFT=0x10\r\n") << "0x10" << 16;
    QTest::newRow("no final line ending") << QByteArray("[FORM]\nLEFT=8") << "8" << 8;
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xef\xbb\xbf[FORM]\nLEFT=9\n") << "9" << 9;
    QTest::newRow("quoted value") << QByteArray("[FORM]\nLEFT=\"42\"\n") << "42" << 42;
    QTest::newRow("first of two keys") << QByteArray("[FORM]\nLEFT=1\nLEFT=2\n") << "1" << 1;
    QTest::newRow("empty value") << QByteArray("[FORM]\nLEFT=\n") << "" << def;
    QTest::newRow("not a number") << QByteArray("[FORM]\nLEFT=12abc\n") << "12abc" << def;
    QTest::newRow("value with equals sign") << QByteArray("[FORM]\nLEFT=a=b\n") << "a=b" << def;

    QTest::newRow("empty file") << QByteArray() << QString() << def;
    QTest::newRow("key in another section")
        << QByteArray("[OTHER]\nLEFT=5\n[FORM]\nTOP=1\n") << QString() << def;
    QTest::newRow("key before any section") << QByteArray("LEFT=5\n[OTHER]\n") << QString() << def;
    QTest::newRow("section missing") << QByteArray("[FORMS]\nLEFT=5\n") << QString() << def;
    QTest::newRow("commented out") << QByteArray("[FORM]\n;LEFT=5\n") << QString() << def;
    QTest::newRow("key name is a prefix") << QByteArray("[FORM]\nLEFTX=5\n") << QString() << def;
    QTest::newRow("UTF-16 LE") << Utf16Bytes("[X]\r\nA=\u00e9\r\n[FORM]\r\nLEFT=10\r\n") << "10"
                               << 10;
    QTest::newRow("UTF-16 BE") << Utf16Bytes("[FORM]\nLEFT=-3", true) << "-3" << -3;
}

void TestProfileFile::readKey() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, expectedString);
    QFETCH(int, expectedInt);

    const QString path = m_dir.filePath("read.ini");
    writeBytes(path, contents);
    const ProfileFile file(path);
    QCOMPARE(file.readString("FORM", "LEFT", QString()), expectedString);
    QCOMPARE(file.readString("FORM", "LEFT", "dflt"),
             expectedString.isNull() ? QString("dflt") : expectedString);
    QCOMPARE(file.readInteger("FORM", "LEFT", -99), expectedInt);
}

void TestProfileFile::missingFileGivesDefaults() {
    const QString path = m_dir.filePath("never-written.ini");
    QCOMPARE(ProfileFile(path).readInteger("FORM", "WIDTH", 800), 800);
    QCOMPARE(ProfileFile(path).readString("FORM", "WIDTH", "x"), QString("x"));

    const FormSettings settings = ReadFormSettings(path);
    QCOMPARE(settings.left, 0);
    QCOMPARE(settings.top, 0);
    QCOMPARE(settings.width, 800);
    QCOMPARE(settings.height, 600);
    QCOMPARE(settings.lang, 0);
    QVERIFY(!QFile::exists(path));
}

// Each key falls back on its own default.
void TestProfileFile::partialFormSection() {
    const QString path = m_dir.filePath("partial.ini");
    writeBytes(path, "[FORM]\nWIDTH=0x400\nTOP=junk\nLANG=2\n");
    const FormSettings settings = ReadFormSettings(path);
    QCOMPARE(settings.left, 0);
    QCOMPARE(settings.top, 0);
    QCOMPARE(settings.width, 1024);
    QCOMPARE(settings.height, 600);
    QCOMPARE(settings.lang, 2);
}

void TestProfileFile::writeKeepsOtherContent_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("replace in the middle")
        << QByteArray("; settings\n[A]\nx=1\n\n[FORM]\nLEFT=5\nTOP=6\n[B]\ny=2\n") << "LEFT" << 7
        << QByteArray("; settings\n[A]\nx=1\n\n[FORM]\nLEFT=7\nTOP=6\n[B]\ny=2\n");
    QTest::newRow("replace key written in other case")
        << QByteArray("[form]\n  left = 5 \nTOP=6\n") << "LEFT" << -7
        << QByteArray("[form]\nLEFT=-7\nTOP=6\n");
    QTest::newRow("add key after the section's last key")
        << QByteArray("[FORM]\nLEFT=5\n; keep\n\n[B]\ny=2\n") << "TOP" << 3
        << QByteArray("[FORM]\nLEFT=5\nTOP=3\n; keep\n\n[B]\ny=2\n");
    QTest::newRow("add key to an empty section")
        << QByteArray("[FORM]\n[B]\n") << "LEFT" << 1 << QByteArray("[FORM]\nLEFT=1\n[B]\n");
    QTest::newRow("add key to the last section, unended")
        << QByteArray("[FORM]\nLEFT=5") << "TOP" << 3 << QByteArray("[FORM]\nLEFT=5\nTOP=3\n");
    QTest::newRow("add section after an unended line")
        << QByteArray("[A]\nx=1") << "LEFT" << 7 << QByteArray("[A]\nx=1\n[FORM]\nLEFT=7\n");
    QTest::newRow("CRLF file stays CRLF") << QByteArray("[FORM]\r\nLEFT=5\r\n") << "TOP" << 3
                                          << QByteArray("[FORM]\r\nLEFT=5\r\nTOP=3\r\n");
    QTest::newRow("byte order mark kept") << QByteArray("\xef\xbb\xbf[FORM]\nLEFT=5\n") << "LEFT"
                                          << 6 << QByteArray("\xef\xbb\xbf[FORM]\nLEFT=6\n");
    QTest::newRow("other bytes kept as they are")
        << QByteArray("[A]\nname=\xff\xfe bad\n[FORM]\nLEFT=1\n") << "LEFT" << 2
        << QByteArray("[A]\nname=\xff\xfe bad\n[FORM]\nLEFT=2\n");
    QTest::newRow("empty file") << QByteArray() << "LEFT" << 7
                                << "[FORM]" + platformEol() + "LEFT=7" + platformEol();
    // UTF-16 stays UTF-16, added lines too; other lines keep their units,
    // a broken pair included.
    const QString other = u"[A]\r\nname=caf\u00e9 \xD800\r\n"_qs;
    QTest::newRow("UTF-16 LE, section added")
        << Utf16Bytes(other) << "LEFT" << 7 << Utf16Bytes(other + "[FORM]\r\nLEFT=7\r\n");
    QTest::newRow("UTF-16 BE, key replaced")
        << Utf16Bytes(other + "[FORM]\r\nLEFT=5\r\nTOP=6", true) << "LEFT" << -8
        << Utf16Bytes(other + "[FORM]\r\nLEFT=-8\r\nTOP=6", true);
    QTest::newRow("UTF-16 LE, odd last byte kept last")
        << Utf16Bytes("[FORM]\nLEFT=5").append('x') << "TOP" << 3
        << Utf16Bytes("[FORM]\nLEFT=5\nTOP=3\n").append('x');
}

void TestProfileFile::writeKeepsOtherContent() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QByteArray, after);

    const QString path = m_dir.filePath("write.ini");
    writeBytes(path, before);
    ProfileFile file(path);
    const Result result = file.writeInteger("FORM", key, value);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(readBytes(path), after);
    QCOMPARE(file.readInteger("FORM", key, 12345), value);
}

void TestProfileFile::formSettingsRoundTrip_data() {
    QTest::addColumn<FormSettings>("settings");
    QTest::newRow("defaults") << FormSettings{};
    QTest::newRow("ordinary") << FormSettings{120, 80, 1024, 700, 2};
    QTest::newRow("off screen and no language") << FormSettings{-2000, 5000, 300, 200, -1};
    QTest::newRow("extremes") << FormSettings{std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max(), 0, 1, 65535};
}

void TestProfileFile::formSettingsRoundTrip() {
    QFETCH(FormSettings, settings);
    const QString path = m_dir.filePath("roundtrip.ini");
    // Rewriting a file that already holds other values must replace them all.
    writeBytes(path, "[FORM]\nLEFT=1\nTOP=2\nWIDTH=3\nHEIGHT=4\nLANG=5\n");

    const Result result = WriteFormSettings(path, settings);
    QVERIFY2(result.ok, qPrintable(result.error));
    const FormSettings read = ReadFormSettings(path);
    QCOMPARE(read.left, settings.left);
    QCOMPARE(read.top, settings.top);
    QCOMPARE(read.width, settings.width);
    QCOMPARE(read.height, settings.height);
    QCOMPARE(read.lang, settings.lang);
}

void TestProfileFile::formSettingsIntoNewFile() {
    const QString path = m_dir.filePath("first-close.ini");
    QVERIFY(WriteFormSettings(path, {-3, 40, 800, 600, -1}).ok);
    const QByteArray eol = platformEol();
    QCOMPARE(readBytes(path), "[FORM]" + eol + "LEFT=-3" + eol + "TOP=40" + eol + "WIDTH=800" +
                                  eol + "HEIGHT=600" + eol + "LANG=-1" + eol);
}

void TestProfileFile::writeFailure_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("existing"); // a file that must keep its bytes
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QString>("faultAt"); // where a step is made to fail
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error");
    using Step = FileFaults::Step;

    const QString blocker = m_dir.filePath("plain-file");
    writeBytes(blocker, "not a folder");
    QTest::newRow("parent is a regular file")
        << blocker + "/dishpoint.ini" << blocker << QByteArray("not a folder") << QString()
        << Step::Open << 0;
    QTest::newRow("parent folder missing")
        << m_dir.filePath("no-such-folder/dishpoint.ini") << QString() << QByteArray() << QString()
        << Step::Open << 0;

    // Failures a full disk or the permissions would give, for root too.
    const QByteArray form = "[FORM]\nLEFT=5\n";
    const struct {
        const char* name;
        const char* folder;
        bool wholeFolder;
        Step step;
        int error;
    } faults[] = {
        {"read-only folder", "read-only", true, Step::Open, EACCES},
        {"disk full while writing", "full-write", false, Step::Write, ENOSPC},
        {"disk full at flush", "full-flush", false, Step::Flush, ENOSPC},
        {"rename denied", "no-rename", true, Step::Rename, EACCES},
    };
    for (const auto& f : faults) {
        const QString folder = m_dir.filePath(f.folder);
        QVERIFY(QDir().mkpath(folder));
        const QString ini = folder + "/dishpoint.ini";
        writeBytes(ini, form);
        QTest::newRow(f.name) << ini << ini << form << (f.wholeFolder ? folder : ini) << f.step
                              << f.error;
    }

    // Replacing a file we cannot read would lose what it holds.
    const QString unreadable = m_dir.filePath("unreadable/dishpoint.ini");
    QVERIFY(QDir().mkpath(QFileInfo(unreadable).absolutePath()));
    writeBytes(unreadable, "[OTHER]\nKEEP=1\n");
    QTest::newRow("unreadable file") << unreadable << unreadable << QByteArray("[OTHER]\nKEEP=1\n")
                                     << unreadable << Step::OpenToRead << EACCES;
    const QString failingRead = m_dir.filePath("failing-read/dishpoint.ini");
    QVERIFY(QDir().mkpath(QFileInfo(failingRead).absolutePath()));
    writeBytes(failingRead, "[OTHER]\nKEEP=2\n");
    QTest::newRow("read fails") << failingRead << failingRead << QByteArray("[OTHER]\nKEEP=2\n")
                                << failingRead << Step::Read << EIO;
}

void TestProfileFile::writeFailure() {
    QFETCH(QString, path);
    QFETCH(QString, existing);
    QFETCH(QByteArray, kept);
    QFETCH(QString, faultAt);
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);

    const QString message = "Unable to write to " + QDir::toNativeSeparators(path);
    std::optional<FileFaults::Fault> fault;
    if (!faultAt.isEmpty())
        fault.emplace(faultAt, step, error);
    ProfileFile file(path);
    Result result = file.writeInteger("FORM", "LEFT", 1);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, message);

    result = WriteFormSettings(path, {1, 2, 3, 4, 5});
    QVERIFY(!result.ok);
    QCOMPARE(result.error, message);
    fault.reset();

    if (!existing.isEmpty()) {
        QCOMPARE(readBytes(existing), kept);
    }
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(),
             existing == path ? 1 : 0);
}

void TestProfileFile::hostileFileKept_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("one byte over the limit") << int(HostileFile::Sparse);
    QTest::newRow("named pipe") << int(HostileFile::Pipe);
    QTest::newRow("link to /dev/zero") << int(HostileFile::Device);
}

// Read as if absent, so the start neither blocks nor loads it; at close the
// write fails with the usual message and leaves the file as it is.
void TestProfileFile::hostileFileKept() {
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dishpoint.ini"));
    const QByteArray start = "[FORM]\nWIDTH=1024\nLANG=2\n";
    QVERIFY(MakeHostileFile(path, HostileFile(kind), start, FileIo::MaxTextFileSize + 1));
    const QFileInfo before(path);

    const FormSettings read = ReadFormSettings(path);
    QCOMPARE(read.width, 800);
    QCOMPARE(read.lang, 0);
    const Result result = WriteFormSettings(path, {1, 2, 900, 700, 1});
    QVERIFY(!result.ok);
    QCOMPARE(result.error, "Unable to write to " + QDir::toNativeSeparators(path));

    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    if (HostileFile(kind) == HostileFile::Sparse) {
        QCOMPARE(after.size(), FileIo::MaxTextFileSize + 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(start.size()), start);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 1);
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
