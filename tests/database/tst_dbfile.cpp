#include "database/dbfile.h"
#include "platform/filefaults.h"
#include "platform/fileio.h"
#include "support/bytebuilder.h"
#include "support/randomdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace {

enum Format { Db5, Lgd };
enum SectionId { LnbSec, SatSec, TpSec, ChannelSec, SpectrumSec, EncryptSec, SettingsSec };

const char* const SectionNames[] = {"LNB",      "satellite", "transponder", "channel",
                                    "spectrum", "encrypt",   "settings"};
const char* const SectionMessages[] = {DbMessages::Section1,         DbMessages::Section2,
                                       DbMessages::Section3,         DbMessages::Section4,
                                       DbMessages::Section5Spectrum, DbMessages::Section5Encrypt,
                                       DbMessages::Section6};
const uint8_t Db5Tags[] = {0x45, 0x46, 0x47, 0x48, 0x61, 0x4A, 0x62};
const uint8_t LgdTags[] = {0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B};

QString text(const char* s) {
    return QString::fromLatin1(s);
}

Result parse(Format format, const QByteArray& bytes, Database& db) {
    return format == Db5 ? ParseDB5(bytes, db) : ParseLGD(bytes, db);
}

// Every record of every table, used or not: a failed read must leave the
// whole of the tables alone.
bool SameEverything(const Database& a, const Database& b) {
    return a.LnbCount == b.LnbCount && a.SatCount == b.SatCount && a.TpCount == b.TpCount &&
           a.ChannelCount == b.ChannelCount && a.EncryptCount == b.EncryptCount &&
           a.LnbList == b.LnbList && a.SatList == b.SatList && a.TpList == b.TpList &&
           a.ChannelList == b.ChannelList && a.SpectrumList == b.SpectrumList &&
           a.EncryptList == b.EncryptList && a.DeviceSettings == b.DeviceSettings;
}

// A database with non-zero junk in every record, used and unused, so that
// any write by a reader shows.
std::unique_ptr<Database> JunkDatabase(unsigned seed) {
    std::mt19937 rng(seed);
    RandomDbOptions options;
    options.maxSatellites = SatCapacity;
    options.maxTransponders = TpCapacity;
    options.maxChannels = ChannelCapacity;
    std::unique_ptr<Database> db;
    do {
        db = RandomDatabase(rng, options);
    } while (db->LnbCount == 0 || db->SatCount == 0 || db->TpCount == 0 || db->ChannelCount == 0 ||
             db->EncryptCount == 0);
    const auto spread = [](auto& table, int count) {
        for (std::size_t i = count; i < table.size(); ++i)
            table[i] = table[i % count];
    };
    spread(db->LnbList, db->LnbCount);
    spread(db->SatList, db->SatCount);
    spread(db->TpList, db->TpCount);
    spread(db->ChannelList, db->ChannelCount);
    spread(db->EncryptList, db->EncryptCount);
    return db;
}

// Writes fixture bytes and the values a reader must find side by side.
// Field values count up 1..255 and wrap, never 0, so a field read from the
// wrong offset, with the wrong width or in the wrong byte order shows.
class FixtureWriter {
public:
    ByteBuilder out;

    uint8_t byte() {
        const int v = next_;
        next_ = next_ % 255 + 1;
        out.u8(v);
        return static_cast<uint8_t>(v);
    }
    uint16_t word() {
        const uint8_t lo = byte();
        const uint8_t hi = byte();
        return static_cast<uint16_t>(lo | hi << 8);
    }
    void name(NameField& field, const char* s) {
        out.name16(s);
        field.fill(0);
        std::memcpy(field.data(), s, std::strlen(s));
    }
    template <std::size_t N> void bytes(std::array<uint8_t, N>& a) {
        for (auto& x : a)
            x = byte();
    }
    template <std::size_t N> void words(std::array<uint16_t, N>& a) {
        for (auto& x : a)
            x = word();
    }

private:
    int next_ = 1;
};

struct Fixture {
    QByteArray bytes;
    std::unique_ptr<Database> expected = NewDatabase();
    int tagAt[7] = {};
};

// A small file in either format with two records in every list and a
// distinct value in every field.
Fixture MakeFixture(Format format) {
    Fixture f;
    Database& d = *f.expected;
    FixtureWriter w;
    if (format == Db5)
        w.out.u8(0xA0).u8(0x23);
    const uint8_t* tags = format == Db5 ? Db5Tags : LgdTags;
    const auto tag = [&](SectionId s) {
        f.tagAt[s] = w.out.size();
        w.out.u8(tags[s]);
    };

    const char* lnbNames[] = {"Universal", "\xC4hnlich LNB 16c"};
    tag(LnbSec);
    w.out.u8(2);
    d.LnbCount = 2;
    for (int i = 0; i < 2; ++i) {
        TLnbRecord& r = d.LnbList[i];
        w.name(r.Name, lnbNames[i]);
        r.LnbType = w.byte();
        r.SwitchFreq = w.word();
        r.Lo1Freq = w.word();
        r.Lo2Freq = w.word();
        r.Lo3Freq = w.word();
        r.Lo4Freq = w.word();
        r.Circular = w.byte();
        r.Power = w.byte();
        r.Editable = w.byte();
    }

    const char* satNames[] = {"Astra 19.2E East", ""};
    tag(SatSec);
    w.out.u8(2);
    d.SatCount = 2;
    for (int i = 0; i < 2; ++i) {
        TSatRecord& r = d.SatList[i];
        w.name(r.Name, satNames[i]);
        r.LnbIndex = w.byte();
        r.DiseqcType = w.byte();
        r.DiseqcPort = w.byte();
        r.LnbPower = w.byte();
        if (format == Lgd)
            w.out.u8(0xEE - i).u8(0xDD - i); // unused in the old record
        r.Orbit = w.word();
    }

    const char* networks[] = {"SES", "Eutelsat Network"};
    tag(TpSec);
    w.out.u16le(2);
    d.TpCount = 2;
    for (int i = 0; i < 2; ++i) {
        TTpRecord& r = d.TpList[i];
        r.SatIndex = w.byte();
        w.name(r.Network, networks[i]);
        r.Frequency = w.word();
        r.SymbolRate = w.word();
        r.Polarity = w.byte();
    }

    const char* channels[] = {"Das Erste HD", "x"};
    tag(ChannelSec);
    w.out.u16le(2);
    d.ChannelCount = 2;
    for (int i = 0; i < 2; ++i) {
        TChannelRecord& r = d.ChannelList[i];
        r.TpIndex = w.word();
        r.Sid = w.word();
        w.name(r.Name, channels[i]);
        r.VideoPid = w.word();
        r.AudioPid = w.word();
        r.PcrPid = w.word();
        r.Scrambled = w.word();
        r.Radio = w.byte();
        r.VideoCodec = w.byte();
        r.AudioCodec = w.byte();
    }

    tag(SpectrumSec);
    for (TSpectrumRecord& r : d.SpectrumList) {
        w.bytes(r.Header);
        r.Flag = w.byte();
        w.bytes(r.Data);
    }

    tag(EncryptSec);
    w.out.u8(2);
    d.EncryptCount = 2;
    for (int i = 0; i < 2; ++i) {
        TEncryptRecord& r = d.EncryptList[i];
        r.Word1 = w.word();
        r.Word2 = w.word();
        r.Byte1 = w.byte();
        r.Word3 = w.word();
        w.bytes(r.Data);
    }

    tag(SettingsSec);
    TDeviceSettings& s = d.DeviceSettings;
    s.AutoPowerOff = w.byte();
    s.Backlit = w.byte();
    s.PowerDisplay = w.byte();
    s.Language = w.byte();
    s.OsdDelay = w.byte();
    s.Transparency = w.byte();
    w.words(s.Words8);
    if (format == Db5) {
        w.words(s.Words32);
        w.bytes(s.Bytes32);
    }
    s.WordA = w.word();
    s.WordB = w.word();
    s.Contrast = w.byte();
    s.Color = w.byte();
    s.Brightness = w.byte();
    s.Volume = w.byte();
    s.SoundEffects = w.byte();
    s.AutoLoopCount = w.byte();
    s.RfLevelAdj = w.byte();
    s.LnbBoost = w.byte();
    s.Aspect = w.byte();
    s.Dolby = w.byte();
    if (format == Db5) {
        s.WordC = w.word();
        s.WordD = w.word();
        s.ByteA = w.byte();
        s.ByteB = w.byte();
    }
    f.bytes = w.out;
    return f;
}

// A file with the given counts whose records are filler bytes; counts
// beyond what the count field can hold are not needed.
QByteArray FileWithCounts(Format format, const int (&counts)[7]) {
    const int recordSizes[] = {30, format == Db5 ? 22 : 24, 22, 31, 4817,
                               15, format == Db5 ? 138 : 36};
    const int countWidths[] = {1, 1, 2, 2, 0, 1, 0};
    const uint8_t* tags = format == Db5 ? Db5Tags : LgdTags;
    ByteBuilder b;
    if (format == Db5)
        b.u8(0xA0).u8(0x23);
    for (int s = 0; s < 7; ++s) {
        b.u8(tags[s]);
        if (countWidths[s] == 1)
            b.u8(counts[s]);
        else if (countWidths[s] == 2)
            b.u16le(counts[s]);
        b.repeat(counts[s] * recordSizes[s], 0x11 + s);
    }
    return b;
}

// Offset of the first difference, or -1.
int FirstDifference(const QByteArray& a, const QByteArray& b) {
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    return a.size() == b.size() ? -1 : n;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Format)

class TestDbFile : public QObject {
    Q_OBJECT

private slots:
    void emptyDatabaseLayout();
    void emptyOldFile();
    void orbitIsLittleEndian();
    void fieldOffsets_data();
    void fieldOffsets();
    void writerMatchesHandBuiltBytes();
    void roundTrip_data();
    void roundTrip();
    void recordsPastCountsKept_data();
    void recordsPastCountsKept();
    void trailingBytesIgnored_data();
    void trailingBytesIgnored();
    void truncatedFile_data();
    void truncatedFile();
    void wrongTag_data();
    void wrongTag();
    void countLimits_data();
    void countLimits();
    void oldSatelliteRecords();
    void oldSettingsLackSixFields();
    void loadFile_data();
    void loadFile();
    void loadFailures_data();
    void loadFailures();
    void loadUnreadableFile_data();
    void loadUnreadableFile();
    void saveWritesFile();
    void saveFailures_data();
    void saveFailures();
    void saveFailsAtStep_data();
    void saveFailsAtStep();
    void lgdFileName_data();
    void lgdFileName();
};

void TestDbFile::emptyDatabaseLayout() {
    const auto db = NewDatabase();
    const QByteArray expected = ByteBuilder()
                                    .u8(0xA0)
                                    .u8(0x23)
                                    .u8(0x45)
                                    .u8(0)
                                    .u8(0x46)
                                    .u8(0)
                                    .u8(0x47)
                                    .u16le(0)
                                    .u8(0x48)
                                    .u16le(0)
                                    .u8(0x61)
                                    .repeat(8 * 4817, 0)
                                    .u8(0x4A)
                                    .u8(0)
                                    .u8(0x62)
                                    .repeat(138, 0);
    const QByteArray bytes = SerializeDB5(*db);
    QCOMPARE(bytes.size(), Db5EmptySize);
    QCOMPARE(FirstDifference(bytes, expected), -1);
}

void TestDbFile::emptyOldFile() {
    const QByteArray bytes = ByteBuilder()
                                 .u8(0x45)
                                 .u8(0)
                                 .u8(0x46)
                                 .u8(0)
                                 .u8(0x47)
                                 .u16le(0)
                                 .u8(0x48)
                                 .u16le(0)
                                 .u8(0x49)
                                 .repeat(8 * 4817, 0)
                                 .u8(0x4A)
                                 .u8(0)
                                 .u8(0x4B)
                                 .repeat(36, 0);
    QCOMPARE(bytes.size(), LgdEmptySize);
    auto db = JunkDatabase(7);
    const Result r = ParseLGD(bytes, *db);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(SameContents(*db, *NewDatabase()));
    QCOMPARE(SerializeDB5(*db).size(), Db5EmptySize);
}

void TestDbFile::orbitIsLittleEndian() {
    auto db = NewDatabase();
    db->SatCount = 1;
    db->SatList[0].Orbit = 0x80C0;
    const QByteArray bytes = SerializeDB5(*db);
    const int record = 2 + 2 + 2; // signature, empty LNB section, satellite tag and count
    QCOMPARE(static_cast<uint8_t>(bytes[record + 20]), uint8_t(0xC0));
    QCOMPARE(static_cast<uint8_t>(bytes[record + 21]), uint8_t(0x80));
}

void TestDbFile::fieldOffsets_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("section");
    for (Format format : {Db5, Lgd}) {
        for (int s = LnbSec; s <= SettingsSec; ++s)
            QTest::addRow("%s %s", format == Db5 ? "db5" : "lgd", SectionNames[s]) << format << s;
    }
}

// Each section read from hand-built bytes into tables full of junk.
void TestDbFile::fieldOffsets() {
    QFETCH(Format, format);
    QFETCH(int, section);
    const Fixture f = MakeFixture(format);
    auto db = JunkDatabase(11);
    const Result r = parse(format, f.bytes, *db);
    QVERIFY2(r.ok, qPrintable(r.error));
    const Database& e = *f.expected;
    switch (section) {
    case LnbSec:
        QCOMPARE(db->LnbCount, e.LnbCount);
        QVERIFY(db->LnbList[0] == e.LnbList[0]);
        QVERIFY(db->LnbList[1] == e.LnbList[1]);
        break;
    case SatSec:
        QCOMPARE(db->SatCount, e.SatCount);
        QVERIFY(db->SatList[0] == e.SatList[0]);
        QVERIFY(db->SatList[1] == e.SatList[1]);
        break;
    case TpSec:
        QCOMPARE(db->TpCount, e.TpCount);
        QVERIFY(db->TpList[0] == e.TpList[0]);
        QVERIFY(db->TpList[1] == e.TpList[1]);
        break;
    case ChannelSec:
        QCOMPARE(db->ChannelCount, e.ChannelCount);
        QVERIFY(db->ChannelList[0] == e.ChannelList[0]);
        QVERIFY(db->ChannelList[1] == e.ChannelList[1]);
        break;
    case SpectrumSec:
        for (int i = 0; i < SpectrumSlots; ++i)
            QVERIFY2(db->SpectrumList[i] == e.SpectrumList[i], qPrintable(QString::number(i)));
        break;
    case EncryptSec:
        QCOMPARE(db->EncryptCount, e.EncryptCount);
        QVERIFY(db->EncryptList[0] == e.EncryptList[0]);
        QVERIFY(db->EncryptList[1] == e.EncryptList[1]);
        break;
    case SettingsSec:
        QVERIFY(db->DeviceSettings == e.DeviceSettings);
        break;
    }
}

// The writer gives the hand-built file, and an old file saves as the .db5
// file with the same contents.
void TestDbFile::writerMatchesHandBuiltBytes() {
    const Fixture db5 = MakeFixture(Db5);
    QCOMPARE(FirstDifference(SerializeDB5(*db5.expected), db5.bytes), -1);

    const Fixture lgd = MakeFixture(Lgd);
    auto imported = JunkDatabase(3);
    QVERIFY(ParseLGD(lgd.bytes, *imported).ok);
    auto reread = NewDatabase();
    QVERIFY(ParseDB5(SerializeDB5(*imported), *reread).ok);
    QVERIFY(SameContents(*reread, *lgd.expected));
}

void TestDbFile::roundTrip_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("full");
    for (unsigned seed = 1; seed <= 12; ++seed)
        QTest::addRow("small %u", seed) << seed << false;
    for (unsigned seed = 100; seed <= 103; ++seed)
        QTest::addRow("up to capacity %u", seed) << seed << true;
}

void TestDbFile::roundTrip() {
    QFETCH(unsigned, seed);
    QFETCH(bool, full);
    std::mt19937 rng(seed);
    RandomDbOptions options;
    if (full) {
        options.maxSatellites = SatCapacity;
        options.maxTransponders = TpCapacity;
        options.maxChannels = ChannelCapacity;
    }
    const auto original = RandomDatabase(rng, options);
    const QByteArray bytes = SerializeDB5(*original);

    auto loaded = JunkDatabase(seed + 1000);
    const Result r = ParseDB5(bytes, *loaded);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(SameContents(*loaded, *original));
    QCOMPARE(FirstDifference(SerializeDB5(*loaded), bytes), -1);
}

void TestDbFile::recordsPastCountsKept_data() {
    QTest::addColumn<Format>("format");
    QTest::newRow("db5") << Db5;
    QTest::newRow("lgd") << Lgd;
}

// Loading overwrites the counts and the records below them, nothing else.
void TestDbFile::recordsPastCountsKept() {
    QFETCH(Format, format);
    const Fixture f = MakeFixture(format);
    auto db = JunkDatabase(21);
    const auto before = std::make_unique<Database>(*db);
    QVERIFY(parse(format, f.bytes, *db).ok);
    for (int i = 2; i < LnbCapacity; ++i)
        QVERIFY(db->LnbList[i] == before->LnbList[i]);
    for (int i = 2; i < SatCapacity; ++i)
        QVERIFY(db->SatList[i] == before->SatList[i]);
    for (int i = 2; i < TpCapacity; ++i)
        QVERIFY(db->TpList[i] == before->TpList[i]);
    for (int i = 2; i < ChannelCapacity; ++i)
        QVERIFY(db->ChannelList[i] == before->ChannelList[i]);
    for (int i = 2; i < EncryptCapacity; ++i)
        QVERIFY(db->EncryptList[i] == before->EncryptList[i]);
}

void TestDbFile::trailingBytesIgnored_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("trailer");
    for (Format format : {Db5, Lgd}) {
        const char* name = format == Db5 ? "db5" : "lgd";
        QTest::addRow("%s one zero byte", name) << format << QByteArray(1, '\0');
        QTest::addRow("%s one 0xFF byte", name) << format << QByteArray(1, '\xFF');
        QTest::addRow("%s a tag", name) << format << QByteArray(1, '\x45');
        QTest::addRow("%s 100 KB", name) << format << QByteArray(100000, '\x5A');
        QTest::addRow("%s the file again", name) << format << MakeFixture(format).bytes;
    }
}

void TestDbFile::trailingBytesIgnored() {
    QFETCH(Format, format);
    QFETCH(QByteArray, trailer);
    const Fixture f = MakeFixture(format);
    auto db = JunkDatabase(5);
    const Result r = parse(format, f.bytes + trailer, *db);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(SameContents(*db, *f.expected));
    if (format == Db5)
        QCOMPARE(FirstDifference(SerializeDB5(*db), f.bytes), -1);
}

void TestDbFile::truncatedFile_data() {
    QTest::addColumn<Format>("format");
    QTest::newRow("db5") << Db5;
    QTest::newRow("lgd") << Lgd;
}

// Every prefix of the file, the empty one included, is a short read and
// changes nothing.
void TestDbFile::truncatedFile() {
    QFETCH(Format, format);
    const Fixture f = MakeFixture(format);
    auto live = JunkDatabase(9);
    const auto before = std::make_unique<Database>(*live);
    // Some 38 000 lengths: compare the raw memory, which an untouched
    // database keeps bit for bit, instead of field by field.
    const QByteArray memory(reinterpret_cast<const char*>(live.get()), sizeof(Database));
    const QString beyond = text(DbMessages::ReadBeyondEnd);
    for (int length = 0; length < f.bytes.size(); ++length) {
        const Result r = parse(format, QByteArray::fromRawData(f.bytes.constData(), length), *live);
        if (r.ok || r.error != beyond)
            QFAIL(
                qPrintable(QString("length %1: ok %2, \"%3\"").arg(length).arg(r.ok).arg(r.error)));
        // Padding included, on purpose: see above.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(live.get(), memory.constData(), sizeof(Database)) != 0)
            QFAIL(qPrintable(QString("length %1 changed the tables").arg(length)));
    }
    QVERIFY(SameEverything(*live, *before));
    QVERIFY(parse(format, f.bytes, *live).ok);
}

void TestDbFile::wrongTag_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    const Fixture db5 = MakeFixture(Db5);
    QTest::newRow("db5 signature A0 24") << Db5 << 1 << 0x24 << text(DbMessages::WrongFileType);
    QTest::newRow("db5 signature A1 23") << Db5 << 0 << 0xA1 << text(DbMessages::WrongFileType);
    QTest::newRow("db5 signature 00 23") << Db5 << 0 << 0x00 << text(DbMessages::WrongFileType);
    QTest::newRow("db5 old file start") << Db5 << 0 << 0x45 << text(DbMessages::WrongFileType);
    QTest::newRow("lgd starting with A0") << Lgd << 0 << 0xA0 << text(DbMessages::Section1);

    for (Format format : {Db5, Lgd}) {
        const Fixture f = MakeFixture(format);
        const uint8_t* tags = format == Db5 ? Db5Tags : LgdTags;
        const uint8_t* otherTags = format == Db5 ? LgdTags : Db5Tags;
        for (int s = LnbSec; s <= SettingsSec; ++s) {
            QList<int> wrong = {0x00, 0xFF, tags[s] + 1, tags[s] - 1};
            if (otherTags[s] != tags[s])
                wrong << otherTags[s]; // the other format's tag
            for (int value : wrong) {
                QTest::addRow("%s %s tag 0x%02x", format == Db5 ? "db5" : "lgd", SectionNames[s],
                              value)
                    << format << f.tagAt[s] << value << text(SectionMessages[s]);
            }
        }
    }
}

void TestDbFile::wrongTag() {
    QFETCH(Format, format);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, message);
    QByteArray bytes = MakeFixture(format).bytes;
    bytes[offset] = static_cast<char>(value);
    auto db = JunkDatabase(13);
    const auto before = std::make_unique<Database>(*db);
    const Result r = parse(format, bytes, *db);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, message);
    QVERIFY(SameEverything(*db, *before));
}

void TestDbFile::countLimits_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    struct Limit {
        SectionId section;
        int capacity;
        int largest;
    };
    const Limit limits[] = {{LnbSec, LnbCapacity, 255},
                            {SatSec, SatCapacity, 255},
                            {TpSec, TpCapacity, 65535},
                            {ChannelSec, ChannelCapacity, 65535},
                            {EncryptSec, EncryptCapacity, 255}};
    for (Format format : {Db5, Lgd}) {
        const char* name = format == Db5 ? "db5" : "lgd";
        for (const Limit& l : limits) {
            const char* sec = SectionNames[l.section];
            QTest::addRow("%s %s %d", name, sec, l.capacity)
                << format << int(l.section) << l.capacity << true;
            QTest::addRow("%s %s %d", name, sec, l.capacity + 1)
                << format << int(l.section) << l.capacity + 1 << false;
            QTest::addRow("%s %s %d", name, sec, l.largest)
                << format << int(l.section) << l.largest << false;
        }
    }
}

// A count the table cannot hold is refused even when the records follow.
void TestDbFile::countLimits() {
    QFETCH(Format, format);
    QFETCH(int, section);
    QFETCH(int, count);
    QFETCH(bool, accepted);
    int counts[7] = {1, 1, 1, 1, SpectrumSlots, 1, 1};
    counts[section] = count;
    const QByteArray bytes = FileWithCounts(format, counts);
    auto db = JunkDatabase(17);
    const auto before = std::make_unique<Database>(*db);
    const Result r = parse(format, bytes, *db);
    if (accepted) {
        QVERIFY2(r.ok, qPrintable(r.error));
        const int counted[] = {db->LnbCount,    db->SatCount, db->TpCount, db->ChannelCount, 0,
                               db->EncryptCount};
        QCOMPARE(counted[section], count);
    } else {
        QVERIFY(!r.ok);
        QCOMPARE(r.error, text(SectionMessages[section]));
        QVERIFY(SameEverything(*db, *before));
    }
}

// Two old satellites with junk in the unused bytes come out with their
// orbits and are saved as 22-byte records.
void TestDbFile::oldSatelliteRecords() {
    ByteBuilder b;
    b.u8(0x45).u8(0);
    b.u8(0x46).u8(2);
    b.name16("Astra").u8(1).u8(2).u8(3).u8(4).u8(0xDE).u8(0xAD).u16le(0x80C0);
    b.name16("Hispasat").u8(5).u8(6).u8(7).u8(8).u8(0xFF).u8(0x01).u16le(0x012C);
    b.u8(0x47).u16le(0).u8(0x48).u16le(0).u8(0x49).repeat(8 * 4817, 0);
    b.u8(0x4A).u8(0).u8(0x4B).repeat(36, 0);
    auto db = JunkDatabase(19);
    const Result r = ParseLGD(b, *db);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(int(db->SatCount), 2);
    QCOMPARE(db->SatList[0].Orbit, uint16_t(0x80C0));
    QCOMPARE(db->SatList[1].Orbit, uint16_t(0x012C));
    QCOMPARE(int(db->SatList[1].LnbIndex), 5);
    QCOMPARE(int(db->SatList[1].LnbPower), 8);

    const QByteArray saved = SerializeDB5(*db);
    QCOMPARE(saved.size(), Db5EmptySize + 2 * 22);
    const QByteArray expected = ByteBuilder()
                                    .u8(0x46)
                                    .u8(2)
                                    .name16("Astra")
                                    .u8(1)
                                    .u8(2)
                                    .u8(3)
                                    .u8(4)
                                    .u8(0xC0)
                                    .u8(0x80)
                                    .name16("Hispasat")
                                    .u8(5)
                                    .u8(6)
                                    .u8(7)
                                    .u8(8)
                                    .u8(0x2C)
                                    .u8(0x01)
                                    .u8(0x47);
    QCOMPARE(saved.mid(4, expected.size()).toHex(' '), expected.toHex(' '));
}

// The fields the old block lacks are cleared, not kept from before.
void TestDbFile::oldSettingsLackSixFields() {
    const Fixture f = MakeFixture(Lgd);
    auto db = JunkDatabase(23);
    TDeviceSettings& s = db->DeviceSettings;
    s.Words32.fill(0x1234);
    s.Bytes32.fill(0x56);
    s.WordC = 0x789A;
    s.WordD = 0xBCDE;
    s.ByteA = 0xF1;
    s.ByteB = 0xF2;
    QVERIFY(ParseLGD(f.bytes, *db).ok);
    const TDeviceSettings& e = f.expected->DeviceSettings;
    QVERIFY(s.Words32 == decltype(s.Words32){});
    QVERIFY(s.Bytes32 == decltype(s.Bytes32){});
    QCOMPARE(s.WordC, uint16_t(0));
    QCOMPARE(s.WordD, uint16_t(0));
    QCOMPARE(s.ByteA, uint8_t(0));
    QCOMPARE(s.ByteB, uint8_t(0));
    QVERIFY(s.Words8 == e.Words8);
    QVERIFY(s.Words8[0] != 0);
    QCOMPARE(s.WordA, e.WordA);
    QCOMPARE(s.WordB, e.WordB);
    QVERIFY(s == e);
}

void TestDbFile::loadFile_data() {
    QTest::addColumn<Format>("fileFormat");
    QTest::addColumn<bool>("import");
    QTest::addColumn<QString>("message");
    QTest::newRow("db5 loaded") << Db5 << false << QString();
    QTest::newRow("lgd imported") << Lgd << true << QString();
    QTest::newRow("lgd loaded") << Lgd << false << text(DbMessages::WrongFileType);
    QTest::newRow("db5 imported") << Db5 << true << text(DbMessages::Section1);
}

void TestDbFile::loadFile() {
    QFETCH(Format, fileFormat);
    QFETCH(bool, import);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Fixture f = MakeFixture(fileFormat);
    const QString path = dir.filePath(fileFormat == Db5 ? "test.db5" : "test.lgd");
    // Trailing bytes past the largest possible file are not read at all.
    QVERIFY(WriteFile(path, f.bytes + QByteArray(600000, '\x77')));

    auto db = JunkDatabase(29);
    const auto before = std::make_unique<Database>(*db);
    const Result r = import ? ImportLGD(*db, path) : LoadDB5(*db, path);
    if (message.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(SameContents(*db, *f.expected));
    } else {
        QVERIFY(!r.ok);
        QCOMPARE(r.error, message);
        QVERIFY(SameEverything(*db, *before));
    }
}

void TestDbFile::loadFailures_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "nothing.db5" << text(FileIo::FileNotFound);
    QTest::newRow("missing folder") << "nowhere/nothing.db5" << text(FileIo::FileNotFound);
    QTest::newRow("directory") << "folder.db5" << text(FileIo::IsAFolder);
    QTest::newRow("empty file") << "empty.db5" << text(DbMessages::ReadBeyondEnd);
}

void TestDbFile::loadFailures() {
    QFETCH(QString, relativePath);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder.db5"));
    QVERIFY(WriteFile(dir.filePath("empty.db5"), QByteArray()));
    const QString path = dir.filePath(relativePath);
    for (bool import : {false, true}) {
        auto db = JunkDatabase(31);
        const auto before = std::make_unique<Database>(*db);
        const Result r = import ? ImportLGD(*db, path) : LoadDB5(*db, path);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, message);
        QVERIFY(SameEverything(*db, *before));
    }
}

void TestDbFile::loadUnreadableFile_data() {
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    // As a file without read permission fails for any user but root.
    QTest::newRow("open denied") << FileFaults::Step::OpenToRead << EACCES
                                 << text(FileIo::AccessDenied);
    QTest::newRow("read fails") << FileFaults::Step::Read << EIO
                                << QString::fromLocal8Bit(std::strerror(EIO));
}

void TestDbFile::loadUnreadableFile() {
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (bool import : {false, true}) {
        const QString path = dir.filePath(import ? "locked.lgd" : "locked.db5");
        QVERIFY(WriteFile(path, MakeFixture(import ? Lgd : Db5).bytes));
        const FileFaults::Fault fault(path, step, error);
        auto db = JunkDatabase(37);
        const auto before = std::make_unique<Database>(*db);
        const Result r = import ? ImportLGD(*db, path) : LoadDB5(*db, path);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, message);
        QVERIFY(SameEverything(*db, *before));
    }
}

void TestDbFile::saveWritesFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("dishpoint.db5");
    QVERIFY(WriteFile(path, QByteArray(1000000, 'x'))); // longer than what replaces it
    const Fixture f = MakeFixture(Db5);
    const Result r = SaveDB5(*f.expected, path);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(FirstDifference(ReadFile(path), f.bytes), -1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"dishpoint.db5"});
}

void TestDbFile::saveFailures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: any message
    QTest::newRow("missing folder") << "missing folder" << text(FileIo::PathNotFound);
    QTest::newRow("target is a folder") << "folder" << text(FileIo::IsAFolder);
    // The temporary file's name is longer than the target's; with a name at
    // the limit the write fails however privileged the user.
    QTest::newRow("no room for the temporary name") << "long name" << QString();
    // A device is written in place, never replaced by a renamed file.
    QTest::newRow("full device") << "full device" << text(FileIo::DiskFull);
}

void TestDbFile::saveFailures() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray previous = "the previous file";
    QString path;
    bool existing = true;
    if (kind == "missing folder") {
        path = dir.filePath("nowhere/dishpoint.db5");
        existing = false;
    } else if (kind == "folder") {
        path = dir.filePath("dishpoint.db5");
        QVERIFY(QDir(dir.path()).mkdir("dishpoint.db5"));
        existing = false;
    } else if (kind == "long name") {
        path = dir.filePath(QString(250, 'n') + ".db5");
        QVERIFY(WriteFile(path, previous));
    } else if (kind == "full device") {
#ifdef Q_OS_LINUX
        path = dir.filePath("full");
        if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("cannot create a device node here");
#else
        QSKIP("needs a full device");
#endif
    }

    const Result r = SaveDB5(*MakeFixture(Db5).expected, path);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(r.error, message);
    if (kind == "full device") {
#ifdef Q_OS_LINUX
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode));
#endif
    } else if (existing) {
        QCOMPARE(ReadFile(path), previous);
    } else {
        QVERIFY(!QFileInfo(path).isFile());
    }
}

void TestDbFile::saveFailsAtStep_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("wholeFolder");
    QTest::addColumn<FileFaults::Step>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    using Step = FileFaults::Step;
    const QString ioError = QString::fromLocal8Bit(std::strerror(EIO));
    const QString busy = QString::fromLocal8Bit(std::strerror(EBUSY));
    // What a folder or file without write permission, a full disk, a
    // read-only mount or a failing device does, for root as for anyone. A
    // folder that refuses the temporary file is named (%1).
    const struct {
        const char* name;
        bool wholeFolder;
        Step step;
        int error;
        QString message;
    } cases[] = {
        {"read-only folder", true, Step::Open, EACCES, text(FileIo::FolderNotWritable)},
        {"read-only file", false, Step::Open, EACCES, text(FileIo::AccessDenied)},
        {"read-only file system", true, Step::Open, EROFS, text(FileIo::FolderNotWritable)},
        {"disk full while writing", false, Step::Write, ENOSPC, text(FileIo::DiskFull)},
        {"over quota while writing", false, Step::Write, EDQUOT, text(FileIo::DiskFull)},
        {"disk full at flush", false, Step::Flush, ENOSPC, text(FileIo::DiskFull)},
        {"device error at flush", false, Step::Flush, EIO, ioError},
        {"rename denied", true, Step::Rename, EACCES, text(FileIo::AccessDenied)},
        {"rename of a busy file", false, Step::Rename, EBUSY, busy},
    };
    for (const auto& c : cases) {
        for (bool existing : {true, false}) {
            if (!existing && !c.wholeFolder && c.step == Step::Open)
                continue; // a file not there cannot be read-only
            QTest::addRow("%s, %s", c.name, existing ? "existing file" : "new file")
                << existing << c.wholeFolder << c.step << c.error << c.message;
        }
    }
}

void TestDbFile::saveFailsAtStep() {
    QFETCH(bool, existing);
    QFETCH(bool, wholeFolder);
    QFETCH(FileFaults::Step, step);
    QFETCH(int, error);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (message.contains(QLatin1String("%1")))
        message = message.arg(QDir::toNativeSeparators(dir.path()));
    const QByteArray previous = "the previous file";
    const QString path = dir.filePath("dishpoint.db5");
    if (existing)
        QVERIFY(WriteFile(path, previous));
    Result r;
    {
        const FileFaults::Fault fault(wholeFolder ? dir.path() : path, step, error);
        r = SaveDB5(*MakeFixture(Db5).expected, path);
    }
    QVERIFY(!r.ok);
    QCOMPARE(r.error, message);
    // The target as it was, and no temporary file left beside it.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (existing) {
        QCOMPARE(ReadFile(path), previous);
        QCOMPARE(left, QStringList{"dishpoint.db5"});
    } else {
        QCOMPARE(left, QStringList());
    }
    // The fault gone, the same save works.
    QVERIFY(SaveDB5(*MakeFixture(Db5).expected, path).ok);
    QCOMPARE(FirstDifference(ReadFile(path), MakeFixture(Db5).bytes), -1);
}

void TestDbFile::lgdFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lgd");
    QTest::newRow("lower") << "old.lgd" << true;
    QTest::newRow("upper") << "OLD.LGD" << true;
    QTest::newRow("mixed") << "Old.Lgd" << true;
    QTest::newRow("extension only") << ".lgd" << true;
    QTest::newRow("in a folder") << "/data/x.db5/base.lGd" << true;
    QTest::newRow("db5 after lgd") << "x.lgd.db5" << false;
    QTest::newRow("db5") << "dishpoint.db5" << false;
    QTest::newRow("no dot") << "xlgd" << false;
    QTest::newRow("longer extension") << "x.lgdx" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDbFile::lgdFileName() {
    QFETCH(QString, name);
    QFETCH(bool, lgd);
    QCOMPARE(IsLgdFileName(name), lgd);
}

QTEST_GUILESS_MAIN(TestDbFile)
#include "tst_dbfile.moc"
