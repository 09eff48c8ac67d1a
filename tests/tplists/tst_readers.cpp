// The four transponder list readers, the format detection, the scan table
// locator and the real scan tables of Debian's dtv-scan-tables.

#include "localisation/messages.h"
#include "tplists/scantables.h"
#include "tplists/tplist.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace TpLists;

namespace {

const QString Fixtures = QStringLiteral(DISHPOINT_TEST_DATA "/tplists/");

struct Tp {
    int frequency, symbolRate, polarity;
};

void compareEntries(const TpSatellite& sat, const std::vector<Tp>& expected) {
    QCOMPARE(int(sat.entries.size()), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(int(sat.entries[i].frequency), expected[i].frequency);
        QCOMPARE(int(sat.entries[i].symbolRate), expected[i].symbolRate);
        QCOMPARE(int(sat.entries[i].polarity), expected[i].polarity);
    }
}

// The installed tables' folder of one format, empty when absent.
QString installedFolder(bool legacy) {
    for (const QString& f : ScanTableFolders()) {
        if (f.contains(QLatin1String("dvb-legacy")) == legacy)
            return f;
    }
    return QString();
}

// Transponders a table holds, counted without the reader: blocks of the
// current format, S and S2 lines of the legacy one.
int countTransponders(const QByteArray& bytes, bool legacy) {
    int n = 0;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (legacy ? line.startsWith("S ") || line.startsWith("S2 ") : line.startsWith('['))
            ++n;
    }
    return n;
}

// The files a line-end form is tried on: the fixtures, or one format's
// installed tables (none when absent).
QFileInfoList sampleFiles(const QString& source) {
    if (source == QLatin1String("fixtures"))
        return QDir(Fixtures).entryInfoList(QDir::Files, QDir::Name);
    const QString folder = installedFolder(source == QLatin1String("legacy tables"));
    return folder.isEmpty() ? QFileInfoList() : QDir(folder).entryInfoList(QDir::Files, QDir::Name);
}

// What a read gives, line numbers included, as one text to compare.
QString readOutcome(const QByteArray& bytes, const QString& fileName) {
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    if (!r.ok)
        return QStringLiteral("refused: ") + r.error;
    QStringList out{FormatName(list.format)};
    for (const TpSatellite& sat : list.satellites) {
        out << QStringLiteral("sat %1 %2 %3 read %4 merged %5")
                   .arg(sat.name)
                   .arg(sat.hasOrbit)
                   .arg(sat.orbit)
                   .arg(sat.read)
                   .arg(sat.merged);
        for (const TpEntry& e : sat.entries)
            out << QStringLiteral("%1 %2 %3 line %4")
                       .arg(e.frequency)
                       .arg(e.symbolRate)
                       .arg(e.polarity)
                       .arg(e.line);
    }
    out << AllNotes(list);
    return out.join(u'\n');
}

// One entry as the duplicate tests compare it.
QString entryText(const TpEntry& e) {
    QString text = QStringLiteral("%1 %2 %3%4 line %5")
                       .arg(e.frequency)
                       .arg(QLatin1Char("VHLR"[e.polarity & 3]))
                       .arg(e.symbolRate)
                       .arg(e.dvbS2 ? QStringLiteral(" S2") : QString())
                       .arg(e.line);
    if (!e.note.isEmpty())
        text += QStringLiteral(" | ") + e.note;
    return text;
}

QStringList entryTexts(const TpSatellite& sat) {
    QStringList out;
    for (const TpEntry& e : sat.entries)
        out << entryText(e);
    return out;
}

// The text in UTF-16, with or without its byte-order mark.
QByteArray utf16(const QByteArray& utf8, bool bigEndian, bool bom) {
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           bom ? QStringConverter::Flag::WriteBom
                               : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromUtf8(utf8));
}

bool printable(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Tp>)

class TestReaders : public QObject {
    Q_OBJECT

private slots:
    void realScanTables_data();
    void realScanTables();
    void currentFormat();
    void legacyFormat();
    void enigma2();
    void enigma2Positions_data();
    void enigma2Positions();
    void iniFiles_data();
    void iniFiles();
    void iniOtherSystems_data();
    void iniOtherSystems();
    void malformedLines_data();
    void malformedLines();
    void skippedLines_data();
    void skippedLines();
    void notesCapped_data();
    void notesCapped();
    void emptyLists_data();
    void emptyLists();
    void duplicates_data();
    void duplicates();
    void dvbS2Flag_data();
    void dvbS2Flag();
    void xmlLimits_data();
    void xmlLimits();
    void xmlSize();
    void progress();
    void encodings_data();
    void encodings();
    void controlCharacters_data();
    void controlCharacters();
    void unitsAndLimits_data();
    void unitsAndLimits();
    void detection_data();
    void detection();
    void orbitFromFileName_data();
    void orbitFromFileName();
    void refusedFiles();
    void locatorPrefersCurrentFormat();
    void lineEnds_data();
    void lineEnds();
};

void TestReaders::realScanTables_data() {
    QTest::addColumn<bool>("legacy");
    QTest::newRow("current format") << false;
    QTest::newRow("legacy format") << true;
}

// Every file of the package reads, and every transponder in it is read.
void TestReaders::realScanTables() {
    QFETCH(bool, legacy);
    const QString folder = installedFolder(legacy);
    if (folder.isEmpty())
        QSKIP("dtv-scan-tables is not installed (apt-get install dtv-scan-tables)");
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 300);
    int total = 0;
    for (const QFileInfo& f : files) {
        QFile file(f.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const int held = countTransponders(file.readAll(), legacy);
        TpListFile list;
        const Result r = ReadTpList(f.filePath(), list);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(list.format, legacy ? Format::DvbLegacy : Format::DvbScan);
        QCOMPARE(int(list.satellites.size()), 1);
        const TpSatellite& sat = list.satellites[0];
        QVERIFY2(sat.read == held, qPrintable(f.fileName()));
        QCOMPARE(int(sat.entries.size()) + sat.merged, sat.read);
        QVERIFY2(sat.hasOrbit, qPrintable(f.fileName()));
        QCOMPARE(sat.name, f.fileName());
        total += held;
    }
    QVERIFY(total > 9000);
}

void TestReaders::currentFormat() {
    // Tabs, blanks, comments, other keys, any block name, a duplicate.
    const QByteArray bytes = "# Channel table for a satellite at 19.2\xC2\xB0"
                             "E\n"
                             "[CHANNEL]\n"
                             "\tDELIVERY_SYSTEM = DVBS2\n"
                             "\tFREQUENCY = 11361750\n"
                             "  POLARIZATION = HORIZONTAL\n"
                             "\tSYMBOL_RATE = 22000000\n"
                             "\tMODULATION = PSK/8\n"
                             "\n"
                             "[Sky UK]\r\n"
                             "DELIVERY_SYSTEM=DVBS\r\n"
                             "FREQUENCY=10714000\r\n"
                             "POLARIZATION=LEFT\r\n"
                             "SYMBOL_RATE=27499500\r\n"
                             "  # a comment inside a block\n"
                             "[CHANNEL]\n"
                             "\tFREQUENCY = 11362400\n"
                             "\tPOLARIZATION = HORIZONTAL\n"
                             "\tSYMBOL_RATE = 27500000\n"
                             "[CHANNEL]\n"
                             "\tDELIVERY_SYSTEM = DVBT\n"
                             "\tFREQUENCY = 474000000\n"
                             "[CHANNEL]\n"
                             "\tFREQUENCY = 12207\n"
                             "\tPOLARIZATION = RIGHT\n"
                             "\tSYMBOL_RATE = 128000\n";
    TpListFile list;
    QVERIFY(ParseTpList(bytes, QStringLiteral("Astra-19.2E"), list).ok);
    QCOMPARE(list.format, Format::DvbScan);
    const TpSatellite& sat = list.satellites[0];
    // 11362400 rounds to the first one's 11362 MHz: merged, the DVB-S2
    // one kept. 12207 is MHz.
    compareEntries(sat, {{11362, 22000, 1}, {10714, 27500, 2}, {12207, 1000, 3}});
    QCOMPARE(sat.read, 4);
    QCOMPARE(sat.merged, 1);
    QCOMPARE(sat.name, QStringLiteral("Astra-19.2E"));
    QVERIFY(sat.hasOrbit);
    QCOMPARE(sat.orbit, uint16_t(0x8000 | 192));
    QCOMPARE(AllNotes(list),
             (QStringList{QStringLiteral("line 15: 11362 H given twice; kept 22000 kS/s DVB-S2 of "
                                         "line 2, dropped 27500 kS/s of line 15"),
                          QStringLiteral("line 22: frequency 12207 taken as MHz"),
                          QStringLiteral("line 22: symbol rate 128 kS/s set to 1000")}));
    QVERIFY(sat.entries[0].dvbS2);
    QVERIFY(!sat.entries[1].dvbS2);
}

void TestReaders::legacyFormat() {
    const QByteArray bytes = "# freq pol sr fec\n"
                             "S 10890000 V 27500000 AUTO\n"
                             "S2 10730000 h 30000000 3/4 AUTO 8PSK 1\n"
                             "\n"
                             "S\t12015000\tL\t27500000\t3/4\n"
                             "S2 12092000 R 27500000 3/4 AUTO QPSK\n";
    TpListFile list;
    QVERIFY(ParseTpList(bytes, QStringLiteral("Hispasat-30.0W"), list).ok);
    QCOMPARE(list.format, Format::DvbLegacy);
    compareEntries(list.satellites[0],
                   {{10890, 27500, 0}, {10730, 30000, 1}, {12015, 27500, 2}, {12092, 27500, 3}});
    QCOMPARE(list.satellites[0].orbit, uint16_t(300));
}

void TestReaders::enigma2() {
    TpListFile list;
    const Result r = ReadTpList(Fixtures + QStringLiteral("satellites.xml"), list);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(list.format, Format::Enigma2);
    QCOMPARE(int(list.satellites.size()), 3);
    const TpSatellite& astra = list.satellites[0];
    QCOMPARE(astra.name, QStringLiteral("19.2E Astra 1KR/1L/1M/1N"));
    QCOMPARE(astra.orbit, uint16_t(0x8000 | 192));
    // 0 is horizontal in the file, 1 vertical; the meter's codes are the
    // other way round. 10743750 kHz rounds up; 10714250 repeats the first.
    compareEntries(astra, {{10714, 22000, 1}, {10729, 22000, 0}, {10744, 22000, 1}});
    QCOMPARE(astra.merged, 1);
    const TpSatellite& west = list.satellites[1];
    QCOMPARE(west.orbit, uint16_t(300));
    compareEntries(west, {{11731, 27500, 0}, {12015, 30000, 2}, {12092, 27500, 3}});
    QCOMPARE(SatelliteAtOrbit(list, 300), 1);
    QCOMPARE(SatelliteAtOrbit(list, 0x8000 | 130), 2);
    QCOMPARE(SatelliteAtOrbit(list, 0x8000 | 300), -1);
}

void TestReaders::enigma2Positions_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("orbit"); // as TSatRecord::Orbit; -1: none, with a note
    const int east = 0x8000;
    QTest::newRow("0") << "0" << (east | 0);
    QTest::newRow("19.2E") << "192" << (east | 192);
    QTest::newRow("180.0E") << "1800" << (east | 1800);
    // Past 180.0 the position goes on round the globe: West.
    QTest::newRow("1801 is 179.9W") << "1801" << 1799;
    QTest::newRow("3300 is 30.0W") << "3300" << 300;
    QTest::newRow("3550 is 5.0W") << "3550" << 50;
    QTest::newRow("3599 is 0.1W") << "3599" << 1;
    QTest::newRow("3600 is 0") << "3600" << (east | 0);
    // Negative: West.
    QTest::newRow("-1 is 0.1W") << "-1" << 1;
    QTest::newRow("-50 is 5.0W") << "-50" << 50;
    QTest::newRow("-1800 is 180.0W") << "-1800" << 1800;
    QTest::newRow("3601") << "3601" << -1;
    QTest::newRow("-1801") << "-1801" << -1;
}

void TestReaders::enigma2Positions() {
    QFETCH(QString, position);
    QFETCH(int, orbit);
    const QByteArray bytes = "<satellites>\n<sat name=\"x\" position=\"" + position.toLatin1() +
                             "\">\n<transponder frequency=\"11000000\" symbol_rate=\"27500000\" "
                             "polarization=\"0\"/>\n</sat>\n</satellites>\n";
    TpListFile list;
    const Result r = ParseTpList(bytes, QStringLiteral("satellites.xml"), list);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(list.format, Format::Enigma2);
    QCOMPARE(int(list.satellites.size()), 1);
    if (orbit < 0) {
        // The satellite reads without an orbit; its transponder is kept.
        QVERIFY(!list.satellites[0].hasOrbit);
        QCOMPARE(list.satellites[0].skipped, 1);
        QCOMPARE(AllNotes(list),
                 QStringList{QStringLiteral("line 2: bad position '%1'").arg(position)});
        QCOMPARE(int(list.satellites[0].entries.size()), 1);
        return;
    }
    QVERIFY(list.satellites[0].hasOrbit);
    QCOMPARE(int(list.satellites[0].orbit), orbit);
    QCOMPARE(SatelliteAtOrbit(list, uint16_t(orbit)), 0);
}

void TestReaders::iniFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orbit");
    QTest::addColumn<int>("merged");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("lastPolarity");
    QTest::newRow("east, duplicate") << "astra.ini"
                                     << "Astra 1KR/1L/1M/1N" << (0x8000 | 192) << 1 << 10744 << 1;
    QTest::newRow("west above 1800, circular") << "west.ini"
                                               << "Hispasat 30W" << 300 << 0 << 12092 << 3;
}

void TestReaders::iniFiles() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(int, orbit);
    QFETCH(int, merged);
    QFETCH(int, last);
    QFETCH(int, lastPolarity);
    TpListFile list;
    const Result r = ReadTpList(Fixtures + file, list);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(list.format, Format::Ini);
    const TpSatellite& sat = list.satellites[0];
    QCOMPARE(sat.name, name);
    QCOMPARE(int(sat.orbit), orbit);
    QCOMPARE(sat.merged, merged);
    QCOMPARE(int(sat.entries.size()), 3);
    QCOMPARE(int(sat.entries.back().frequency), last);
    QCOMPARE(int(sat.entries.back().polarity), lastPolarity);
    QCOMPARE(int(sat.entries.back().symbolRate), file == "west.ini" ? 27500 : 22000);
}

// Lines of a system the meter cannot tune are skipped with a note naming
// their line; the DVB lines around them read as before.
void TestReaders::iniOtherSystems_data() {
    QTest::addColumn<QByteArray>("dvb");
    QTest::addColumn<std::vector<Tp>>("expected");
    QTest::addColumn<QStringList>("notes");
    const std::vector<Tp> both = {{3880, 27500, 1}, {4120, 27500, 0}};
    QTest::newRow("DigiCipher II")
        << QByteArray("0=3\n1=3880,H,27500,34\n2=4040,V,29270,34;DCII,QPSK\n3=4120,V,27500,34\n")
        << both
        << QStringList{
               QStringLiteral("line 7: DigiCipher II transponder skipped, not DVB-S or DVB-S2")};
    QTest::newRow("DSS, lower case")
        << QByteArray("0=3\n1=3880,H,27500,34\n2=12224,R,20000,23;dss,QPSK\n3=4120,V,27500,34\n")
        << both
        << QStringList{QStringLiteral("line 7: DSS transponder skipped, not DVB-S or DVB-S2")};
    QTest::newRow("ISDB-S after a comma")
        << QByteArray("0=3\n1=3880,H,27500,34\n2=11727,R,28860,23,ISDB-S,8PSK\n3=4120,V,27500,34\n")
        << both
        << QStringList{QStringLiteral("line 7: ISDB-S transponder skipped, not DVB-S or DVB-S2")};
    QTest::newRow("DVB-S2 named, read")
        << QByteArray("0=2\n1=3880,H,27500,34;DVB-S2,8PSK\n2=4120,V,27500,34,S2,QPSK\n") << both
        << QStringList{};
}

void TestReaders::iniOtherSystems() {
    QFETCH(QByteArray, dvb);
    QFETCH(std::vector<Tp>, expected);
    QFETCH(QStringList, notes);
    TpListFile list;
    const Result r =
        ParseTpList("[SATTYPE]\n1=3400\n2=Galaxy\n[DVB]\n" + dvb, QStringLiteral("g.ini"), list);
    QVERIFY2(r.ok, qPrintable(r.error));
    compareEntries(list.satellites[0], expected);
    QCOMPARE(list.satellites[0].read, int(expected.size()));
    QCOMPARE(AllNotes(list), notes);
    QCOMPARE(list.satellites[0].skipped, int(notes.size()));
}

// A structure that is broken refuses the file, naming the line.
void TestReaders::malformedLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("line");
    QTest::newRow("scan: missing symbol rate")
        << QByteArray("[CHANNEL]\nFREQUENCY = 10714000\nPOLARIZATION = VERTICAL\n"
                      "[CHANNEL]\nFREQUENCY = 10729000\n")
        << "a" << 1;
    QTest::newRow("scan: block of another program")
        << QByteArray("[CHANNEL]\nFREQUENCY = 10714000\nPOLARIZATION = VERTICAL\n"
                      "SYMBOL_RATE = 22000000\n[Settings]\nhello\n")
        << "a" << 5;
    QTest::newRow("xml: not well-formed")
        << QByteArray("<satellites>\n<sat name=\"x\" position=\"192\">\n</satellites>\n") << "a.xml"
        << 3;
    QTest::newRow("xml: unclosed")
        << QByteArray("<satellites>\n<sat name=\"x\" position=\"192\">\n"
                      "<transponder frequency=\"10714000\" symbol_rate=\"22000000\" "
                      "polarization=\"0\"/>\n")
        << "a.xml" << 4;
    QTest::newRow("xml: control byte in an element name")
        << QByteArray("<satellites>\n<sat\x01 name=\"x\"/>\n</satellites>\n") << "a.xml" << 2;
}

void TestReaders::malformedLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(int, line);
    TpListFile list;
    list.notes.add(QStringLiteral("untouched"));
    const Result r = ParseTpList(bytes, fileName, list);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(QStringLiteral("%1, line %2: ").arg(fileName).arg(line)),
             qPrintable(r.error));
    QCOMPARE(AllNotes(list), QStringList{QStringLiteral("untouched")});
    QVERIFY(list.satellites.empty());
}

// A line or element that cannot be read is skipped with a note in its
// satellite's notes; the rest of the file reads.
void TestReaders::skippedLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("entries"); // of the last satellite
    QTest::addColumn<QStringList>("notes");
    const QByteArray goodBlock("[CHANNEL]\nFREQUENCY = 10729000\nPOLARIZATION = VERTICAL\n"
                               "SYMBOL_RATE = 22000000\n");
    QTest::newRow("scan: bad frequency")
        << QByteArray("[CHANNEL]\nFREQUENCY = 10714 kHz\nPOLARIZATION = HORIZONTAL\n"
                      "SYMBOL_RATE = 22000000\n") +
               goodBlock
        << "a" << 1 << QStringList{QStringLiteral("line 2: bad FREQUENCY '10714 kHz'")};
    QTest::newRow("scan: unknown polarisation")
        << QByteArray("[CHANNEL]\nFREQUENCY = 10714000\nPOLARIZATION = H\n") + goodBlock << "a" << 1
        << QStringList{QStringLiteral("line 3: bad POLARIZATION 'H'")};
    QTest::newRow("scan: no key")
        << QByteArray("[CHANNEL]\nFREQUENCY 10714000\nFREQUENCY = 10714000\n"
                      "POLARIZATION = VERTICAL\nSYMBOL_RATE = 22000000\n")
        << "a" << 1
        << QStringList{QStringLiteral("line 2: expected KEY = VALUE, found 'FREQUENCY 10714000'")};
    const QString legacyExpected = QStringLiteral("expected 'S freq pol sr fec' or 'S2 freq pol sr "
                                                  "fec rolloff modulation', found '%1'");
    QTest::newRow("legacy: short line")
        << QByteArray("S 10714000 H 22000000 5/6\nS 10729000 V\n") << "a" << 1
        << QStringList{QStringLiteral("line 2: ") + legacyExpected.arg("S 10729000 V")};
    QTest::newRow("legacy: terrestrial line")
        << QByteArray("S 10714000 H 22000000 5/6\n\nT 474000000 8MHz 2/3\n") << "a" << 1
        << QStringList{QStringLiteral("line 3: ") + legacyExpected.arg("T 474000000 8MHz 2/3")};
    QTest::newRow("legacy: bad polarisation")
        << QByteArray("S2 10714000 X 22000000 5/6 AUTO 8PSK\nS 10729000 V 22000000 5/6\n") << "a"
        << 1
        << QStringList{QStringLiteral("line 1: ") +
                       legacyExpected.arg("S2 10714000 X 22000000 5/6 AUTO 8PSK")};
    const QByteArray good("<transponder frequency=\"10729000\" symbol_rate=\"22000000\" "
                          "polarization=\"1\"/>\n");
    QTest::newRow("xml: bad frequency")
        << QByteArray("<satellites>\n<sat name=\"x\" position=\"192\">\n"
                      "<transponder frequency=\"1O714000\" symbol_rate=\"22000000\" "
                      "polarization=\"0\"/>\n") +
               good + "</sat></satellites>\n"
        << "a.xml" << 1 << QStringList{QStringLiteral("line 3: bad frequency '1O714000'")};
    QTest::newRow("xml: polarisation 4")
        << QByteArray("<satellites>\n<sat name=\"x\" position=\"192\">\n"
                      "<transponder frequency=\"10714000\" symbol_rate=\"22000000\" "
                      "polarization=\"4\"/>\n") +
               good + "</sat></satellites>\n"
        << "a.xml" << 1 << QStringList{QStringLiteral("line 3: bad polarization '4'")};
    QTest::newRow("xml: missing symbol rate")
        << QByteArray("<satellites>\n<sat name=\"x\" position=\"192\">\n") + good +
               "<transponder frequency=\"10714000\" polarization=\"0\"/>\n</sat></satellites>\n"
        << "a.xml" << 1 << QStringList{QStringLiteral("line 4: bad symbol_rate ''")};
    // One letter of another satellite's transponder costs that transponder.
    QTest::newRow("xml: polarisation R in another satellite")
        << QByteArray("<satellites>\n<sat name=\"x\" position=\"192\">\n") + good +
               "</sat>\n<sat name=\"y\" position=\"130\">\n" + good +
               "<transponder frequency=\"10714000\" symbol_rate=\"22000000\" "
               "polarization=\"R\"/>\n" +
               QByteArray(good).replace("10729", "10758") + "</sat>\n</satellites>\n"
        << "a.xml" << 2 << QStringList{QStringLiteral("line 7: bad polarization 'R'")};
    QTest::newRow("xml: bad position")
        << QByteArray("<satellites>\n\n<sat name=\"x\" position=\"19.2E\">\n") + good +
               "</sat></satellites>\n"
        << "a.xml" << 1 << QStringList{QStringLiteral("line 3: bad position '19.2E'")};
    QTest::newRow("ini: bad transponder")
        << QByteArray("[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=2\n1=10714,H,22000,56\n"
                      "2=10729;V;22000;23\n")
        << "a.ini" << 1
        << QStringList{
               QStringLiteral("line 7: expected N=freq,pol,sr,fec, found '2=10729;V;22000;23'")};
    QTest::newRow("ini: polarisation W")
        << QByteArray("[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=2\n1=10714,H,22000,56\n"
                      "12=11604,W,3200,34\n")
        << "a.ini" << 1
        << QStringList{
               QStringLiteral("line 7: expected N=freq,pol,sr,fec, found '12=11604,W,3200,34'")};
    QTest::newRow("ini: bad position")
        << QByteArray("[SATTYPE]\n1=19.2E\n2=Astra\n[DVB]\n1=10714,H,22000,56\n") << "a.ini" << 1
        << QStringList{QStringLiteral("line 2: bad position '19.2E'")};
    QTest::newRow("ini: line without =")
        << QByteArray("[SATTYPE]\n1=0192\n[DVB]\n0=1\n10714,H,22000,56\n1=10729,V,22000,23\n")
        << "a.ini" << 1
        << QStringList{QStringLiteral("line 5: expected KEY=VALUE, found '10714,H,22000,56'")};
    QTest::newRow("ini: bad count") << QByteArray("[DVB]\n0=two\n1=10729,V,22000,23\n") << "a.ini"
                                    << 1 << QStringList{QStringLiteral("line 2: bad count 'two'")};
}

void TestReaders::skippedLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(int, entries);
    QFETCH(QStringList, notes);
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    QVERIFY2(r.ok, qPrintable(r.error));
    const TpSatellite& sat = list.satellites.back();
    QCOMPARE(int(sat.entries.size()), entries);
    QCOMPARE(sat.notes.shown(), notes);
    QCOMPARE(sat.skipped, int(notes.size()));
    QCOMPARE(AllNotes(list), notes);
    QCOMPARE(list.skipped, 0);
}

// Millions of bad lines keep no more than MaxNotes notes; all are counted.
void TestReaders::notesCapped_data() {
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("legacy") << QByteArray("S 1 X 2\n") << QByteArray("S 10714000 H 22000000 5/6\n")
                            << "a";
    QTest::newRow("ini") << QByteArray("7=x\n") << QByteArray("[DVB]\n1=10714,H,22000,56\n")
                         << "a.ini";
    QTest::newRow("xml") << QByteArray("<transponder frequency=\"x\"/>\n")
                         << QByteArray("<satellites><sat name=\"x\">\n<transponder "
                                       "frequency=\"10714000\" symbol_rate=\"22000000\" "
                                       "polarization=\"0\"/>\n")
                         << "a.xml";
}

void TestReaders::notesCapped() {
    QFETCH(QByteArray, bad);
    QFETCH(QByteArray, good);
    QFETCH(QString, fileName);
    const int count = 5000;
    QByteArray bytes = good + bad.repeated(count);
    if (fileName.endsWith(QLatin1String(".xml")))
        bytes += "</sat></satellites>\n";
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    QVERIFY2(r.ok, qPrintable(r.error));
    const TpSatellite& sat = list.satellites[0];
    QCOMPARE(sat.skipped, count);
    QCOMPARE(int(sat.notes.lines.size()), MaxNotes);
    QCOMPARE(sat.notes.count(), count);
    QCOMPARE(sat.notes.shown().size(), MaxNotes + 1);
    QCOMPARE(sat.notes.shown().back(), QStringLiteral("and %1 more notes").arg(count - MaxNotes));
    const int firstBad = int(good.count('\n')) + 1;
    QVERIFY2(sat.notes.lines[0].startsWith(QStringLiteral("line %1: ").arg(firstBad)),
             qPrintable(sat.notes.lines[0]));
}

// A file that holds no transponder at all updates nothing: refused.
void TestReaders::emptyLists_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error"); // empty: reads
    const QString none = QStringLiteral("%1: holds no transponders");
    QTest::newRow("0 bytes") << QByteArray() << "Astra-19.2E" << none.arg("Astra-19.2E");
    QTest::newRow("0 bytes, .ini") << QByteArray() << "list.ini" << none.arg("list.ini");
    QTest::newRow("0 bytes, .xml")
        << QByteArray() << "satellites.xml" << none.arg("satellites.xml");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") << "x" << none.arg("x");
    QTest::newRow("UTF-16 byte-order mark") << QByteArray("\xFF\xFE") << "x" << none.arg("x");
    QTest::newRow("comments and blank lines")
        << QByteArray("\xEF\xBB\xBF# a table\r\n\r\n  ; and more\n\t\n") << "x" << none.arg("x");
    QTest::newRow("ini: count 0") << QByteArray("[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=0\n")
                                  << "a.ini" << none.arg("a.ini");
    QTest::newRow("ini: only other systems")
        << QByteArray("[SATTYPE]\n1=3400\n2=Galaxy\n[DVB]\n0=2\n1=4040,V,29270,34;DCII,QPSK\n"
                      "2=12224,R,20000,23;DSS,QPSK\n")
        << "g.ini"
        << QStringLiteral("g.ini: holds no transponders (2 lines skipped; line 6: DigiCipher II "
                          "transponder skipped, not DVB-S or DVB-S2)");
    QTest::newRow("legacy: every line bad")
        << QByteArray("S 10714000 X 22000000\nS 1 H\n") << "a"
        << QStringLiteral("a: holds no transponders (2 lines skipped; line 1: expected 'S freq "
                          "pol sr fec' or 'S2 freq pol sr fec rolloff modulation', found "
                          "'S 10714000 X 22000000')");
    QTest::newRow("scan: only terrestrial")
        << QByteArray("[CHANNEL]\nDELIVERY_SYSTEM = DVBT\nFREQUENCY = 506000000\n") << "a"
        << none.arg("a");
    QTest::newRow("xml: no satellites")
        << QByteArray("<?xml version=\"1.0\"?>\n<satellites/>\n") << "a.xml" << none.arg("a.xml");
    QTest::newRow("xml: declaration and comments only")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- nothing yet -->\n") << "a.xml"
        << none.arg("a.xml");
    QTest::newRow("xml: satellites without transponders")
        << QByteArray("<satellites>\n<sat name=\"a\" position=\"192\"/>\n"
                      "<sat name=\"b\" position=\"130\"></sat>\n</satellites>\n")
        << "a.xml" << none.arg("a.xml");
    QTest::newRow("xml: some satellites without transponders")
        << QByteArray("<satellites>\n<sat name=\"a\" position=\"192\"/>\n"
                      "<sat name=\"b\" position=\"130\"><transponder frequency=\"10714000\" "
                      "symbol_rate=\"22000000\" polarization=\"0\"/></sat>\n</satellites>\n")
        << "a.xml" << QString();
}

void TestReaders::emptyLists() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, error);
    TpListFile list;
    list.notes.add(QStringLiteral("untouched"));
    const Result r = ParseTpList(bytes, fileName, list);
    QCOMPARE(r.error, error);
    QCOMPARE(r.ok, error.isEmpty());
    if (!r.ok)
        QVERIFY(list.satellites.empty());
    else
        QCOMPARE(int(list.satellites.size()), 2);
}

// The same frequency and polarisation twice with other values: the DVB-S2
// entry is kept, else the later one, in the place of the first; the note
// says what was dropped.
void TestReaders::duplicates_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("stale DVB-S before DVB-S2")
        << QByteArray("S 11023000 H 22000000 3/4\nS 10714000 V 22000000 3/4\n"
                      "S2 11023000 H 23500000 3/4 AUTO 8PSK\n")
        << "a"
        << QStringList{"11023 H 23500 S2 line 3 | also listed with 22000 kS/s (line 1)",
                       "10714 V 22000 line 2"}
        << QStringList{"line 3: 11023 H given twice; kept 23500 kS/s DVB-S2 of line 3, dropped "
                       "22000 kS/s of line 1"};
    QTest::newRow("DVB-S2 before stale DVB-S")
        << QByteArray("S2 11023000 H 23500000 3/4 AUTO 8PSK\nS 11023000 H 22000000 3/4\n") << "a"
        << QStringList{"11023 H 23500 S2 line 1 | also listed with 22000 kS/s (line 2)"}
        << QStringList{"line 2: 11023 H given twice; kept 23500 kS/s DVB-S2 of line 1, dropped "
                       "22000 kS/s of line 2"};
    QTest::newRow("both DVB-S: the later")
        << QByteArray("S 11023000 H 22000000 3/4\nS 11023000 H 27500000 3/4\n") << "a"
        << QStringList{"11023 H 27500 line 2 | also listed with 22000 kS/s (line 1)"}
        << QStringList{"line 2: 11023 H given twice; kept 27500 kS/s of line 2, dropped 22000 "
                       "kS/s of line 1"};
    QTest::newRow("equal: merged silently")
        << QByteArray("S 11023000 H 22000000 3/4\nS 11023200 H 22000400 5/6\n") << "a"
        << QStringList{"11023 H 22000 line 1"} << QStringList{};
    QTest::newRow("equal, the second DVB-S2")
        << QByteArray("S 11023000 H 22000000 3/4\nS2 11023000 H 22000000 3/4 AUTO 8PSK\n") << "a"
        << QStringList{"11023 H 22000 S2 line 1"} << QStringList{};
    QTest::newRow("ini")
        << QByteArray("[DVB]\n1=11023,H,22000,34\n2=11023,H,23500,34,DVB-S2,8PSK\n") << "a.ini"
        << QStringList{"11023 H 23500 S2 line 3 | also listed with 22000 kS/s (line 2)"}
        << QStringList{"line 3: 11023 H given twice; kept 23500 kS/s DVB-S2 of line 3, dropped "
                       "22000 kS/s of line 2"};
    QTest::newRow("satellites.xml")
        << QByteArray("<satellites><sat name=\"x\">\n<transponder frequency=\"11023000\" "
                      "symbol_rate=\"23500000\" polarization=\"0\" system=\"1\"/>\n<transponder "
                      "frequency=\"11023000\" symbol_rate=\"22000000\" polarization=\"0\" "
                      "system=\"0\"/>\n</sat></satellites>\n")
        << "a.xml" << QStringList{"11023 H 23500 S2 line 2 | also listed with 22000 kS/s (line 3)"}
        << QStringList{"line 3: 11023 H given twice; kept 23500 kS/s DVB-S2 of line 2, dropped "
                       "22000 kS/s of line 3"};
    QTest::newRow("scan table")
        << QByteArray("[CHANNEL]\nDELIVERY_SYSTEM = DVBS\nFREQUENCY = 11023000\n"
                      "POLARIZATION = HORIZONTAL\nSYMBOL_RATE = 22000000\n[CHANNEL]\n"
                      "DELIVERY_SYSTEM = DVBS2\nFREQUENCY = 11023000\nPOLARIZATION = HORIZONTAL\n"
                      "SYMBOL_RATE = 23500000\n")
        << "a" << QStringList{"11023 H 23500 S2 line 6 | also listed with 22000 kS/s (line 1)"}
        << QStringList{"line 6: 11023 H given twice; kept 23500 kS/s DVB-S2 of line 6, dropped "
                       "22000 kS/s of line 1"};
    // The kept entry names a few of the others and counts the rest.
    const struct {
        const char* name;
        int times;
        const char* entry;
    } repeated[] = {
        {"six times", 6,
         "11023 H 20005 line 6 | also listed with 20000 kS/s (line 1); also listed with 20001 "
         "kS/s (line 2); also listed with 20002 kS/s (line 3); also listed with 20003 kS/s (line "
         "4); and 1 more listing"},
        {"seven times", 7,
         "11023 H 20006 line 7 | also listed with 20000 kS/s (line 1); also listed with 20001 "
         "kS/s (line 2); also listed with 20002 kS/s (line 3); also listed with 20003 kS/s (line "
         "4); and 2 more listings"},
    };
    for (const auto& r : repeated) {
        QByteArray many;
        QStringList manyNotes;
        for (int i = 0; i < r.times; ++i) {
            many += QByteArray("S 11023000 H ") + QByteArray::number(20000 + i) + "000 3/4\n";
            if (i > 0)
                manyNotes << QStringLiteral("line %1: 11023 H given twice; kept %2 kS/s of line "
                                            "%1, dropped %3 kS/s of line %4")
                                 .arg(i + 1)
                                 .arg(20000 + i)
                                 .arg(20000 + i - 1)
                                 .arg(i);
        }
        QTest::newRow(r.name) << many << "a" << QStringList{QString::fromLatin1(r.entry)}
                              << manyNotes;
    }
    // An adjusted value keeps its own note beside the duplicate's.
    QTest::newRow("adjusted and listed twice")
        << QByteArray("S 11023000 H 22000000 3/4\nS2 11023000 H 50000000 3/4 AUTO 8PSK\n") << "a"
        << QStringList{"11023 H 45000 S2 line 2 | symbol rate 50000 kS/s set to 45000; also "
                       "listed with 22000 kS/s (line 1)"}
        << QStringList{"line 2: symbol rate 50000 kS/s set to 45000",
                       "line 2: 11023 H given twice; kept 45000 kS/s DVB-S2 of line 2, dropped "
                       "22000 kS/s of line 1"};
}

void TestReaders::duplicates() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, notes);
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    QVERIFY2(r.ok, qPrintable(r.error));
    const TpSatellite& sat = list.satellites[0];
    QCOMPARE(entryTexts(sat), entries);
    QCOMPARE(AllNotes(list), notes);
    QCOMPARE(int(sat.entries.size()) + sat.merged, sat.read);
}

// Each reader says which transponders are DVB-S2.
void TestReaders::dvbS2Flag_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("flags"); // one digit per entry
    QTest::newRow("scan table")
        << QByteArray("[CHANNEL]\nDELIVERY_SYSTEM = DVBS2\nFREQUENCY = 11023000\n"
                      "POLARIZATION = HORIZONTAL\nSYMBOL_RATE = 22000000\n[CHANNEL]\n"
                      "DELIVERY_SYSTEM = DVBS\nFREQUENCY = 11038000\nPOLARIZATION = HORIZONTAL\n"
                      "SYMBOL_RATE = 22000000\n[CHANNEL]\nFREQUENCY = 11053000\n"
                      "POLARIZATION = HORIZONTAL\nSYMBOL_RATE = 22000000\n")
        << "a"
        << "100";
    QTest::newRow("legacy")
        << QByteArray("S 11023000 H 22000000 3/4\nS2 11038000 H 22000000 3/4 AUTO 8PSK\n") << "a"
        << "01";
    QTest::newRow("satellites.xml")
        << QByteArray("<satellites><sat name=\"x\">\n"
                      "<transponder frequency=\"11023000\" symbol_rate=\"22000000\" "
                      "polarization=\"0\" system=\"1\"/>\n"
                      "<transponder frequency=\"11038000\" symbol_rate=\"22000000\" "
                      "polarization=\"0\" system=\"0\"/>\n"
                      "<transponder frequency=\"11053000\" symbol_rate=\"22000000\" "
                      "polarization=\"0\"/>\n</sat></satellites>\n")
        << "a.xml"
        << "100";
    QTest::newRow("ini") << QByteArray(
                                "[DVB]\n1=11023,H,22000,34,S2,8PSK\n2=11038,H,22000,34;dvb-s2\n"
                                "3=11053,H,22000,34,DVBS2\n4=11068,H,22000,23\n5=11083,H,22000,S2\n"
                                "6=11098,H,22000,34,DVB-S,QPSK\n")
                         << "a.ini"
                         << "111000";
}

void TestReaders::dvbS2Flag() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, flags);
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    QVERIFY2(r.ok, qPrintable(r.error));
    QString got;
    for (const TpEntry& e : list.satellites[0].entries)
        got += e.dvbS2 ? u'1' : u'0';
    QCOMPARE(got, flags);
}

// What QXmlStreamReader would spend too long or too much memory on is
// refused before it starts; what a real file holds is not.
void TestReaders::xmlLimits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: reads
    auto list = [](const QByteArray& attributes, int wrappers) {
        return QByteArray("<satellites>\n") + QByteArray("<group>").repeated(wrappers) +
               "\n<sat name=\"x\" position=\"192\">\n<transponder frequency=\"10714000\" "
               "symbol_rate=\"22000000\" polarization=\"0\"" +
               attributes + "/>\n</sat>" + QByteArray("</group>").repeated(wrappers) +
               "\n</satellites>\n";
    };
    QByteArray extra;
    for (int i = 3; i < MaxXmlAttributes; ++i)
        extra += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + "'";
    QTest::newRow("64 attributes") << list(extra, 0) << QString();
    QTest::newRow("65 attributes")
        << list(extra + " last=\"1\"", 0)
        << QStringLiteral("a.xml, line 4: an element with more than 64 attributes");
    // satellites, 30 groups, sat: 32 deep; the transponder is empty.
    QTest::newRow("32 deep") << list({}, 30) << QString();
    QTest::newRow("33 deep") << list({}, 31)
                             << QStringLiteral("a.xml, line 3: elements nested deeper than 32");
    QTest::newRow("quotes hold > and =")
        << list(" note=\"a > b = c /> d\" other='x=\"y\"'", 0) << QString();
    QTest::newRow("unclosed elements, deep")
        << QByteArray("<satellites>") + QByteArray("<a>\n").repeated(100000)
        << QStringLiteral("a.xml, line 32: elements nested deeper than 32");
    QFile messy(Fixtures + QStringLiteral("messy.xml"));
    QVERIFY(messy.open(QIODevice::ReadOnly));
    QTest::newRow("messy.xml") << messy.readAll() << QString();
}

void TestReaders::xmlLimits() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    TpListFile list;
    const Result r = ParseTpList(bytes, QStringLiteral("a.xml"), list);
    QCOMPARE(r.error, error);
    if (!error.isEmpty())
        return;
    QVERIFY(!list.satellites.empty());
    QVERIFY(AllNotes(list).isEmpty());
    QCOMPARE(list.satellites[0].read, list.satellites.size() == 1 ? 1 : 4);
}

void TestReaders::xmlSize() {
    QFile file(Fixtures + QStringLiteral("satellites.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // A comment pads it to the cap: read; one byte more: refused.
    const QByteArray head("<!--"), tail("-->\n");
    QByteArray padded = xml;
    padded.insert(
        int(xml.indexOf("<satellites>")),
        head + QByteArray(int(MaxXmlFileSize - xml.size() - head.size() - tail.size()), 'x') +
            tail);
    QCOMPARE(padded.size(), MaxXmlFileSize);
    TpListFile list;
    QCOMPARE(ParseTpList(padded, QStringLiteral("satellites.xml"), list).error, QString());
    QCOMPARE(int(list.satellites.size()), 3);
    padded.insert(int(xml.indexOf("<satellites>")) + 4, 'x');
    for (const Format format : {Format::Enigma2, Format::Unknown}) {
        TpListFile refused;
        const Result r =
            format == Format::Unknown
                ? ParseTpList(padded, QStringLiteral("satellites.xml"), refused)
                : ParseTpList(padded, QStringLiteral("satellites.xml"), format, refused);
        QCOMPARE(r.error, QStringLiteral("satellites.xml: File too large for a satellites.xml "
                                         "(at most 4 MiB)"));
        QVERIFY(refused.satellites.empty());
    }
    // Other formats may be larger.
    const QByteArray legacy = QByteArray("S 10714000 H 22000000 5/6\n").repeated(200000);
    QVERIFY(legacy.size() > MaxXmlFileSize);
    QVERIFY(ParseTpList(legacy, QStringLiteral("a"), list).ok);
}

// The read reports its progress and stops when asked to.
void TestReaders::progress() {
    const QString fixture = Fixtures + QStringLiteral("satellites.xml");
    TpListFile list;
    ReadProgress done;
    QVERIFY(ReadTpList(fixture, list, &done));
    QCOMPARE(done.permille.load(), 1000);

    ReadProgress cancelled;
    cancelled.cancel = true;
    TpListFile untouched;
    untouched.notes.add(QStringLiteral("untouched"));
    const Result r = ReadTpList(fixture, untouched, &cancelled);
    QCOMPARE(r.error, fixture + QStringLiteral(": reading cancelled"));
    QCOMPARE(AllNotes(untouched), QStringList{QStringLiteral("untouched")});
    QVERIFY(untouched.satellites.empty());
}

void TestReaders::encodings_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<bool>("bom");
    for (const QFileInfo& f : sampleFiles(QStringLiteral("fixtures"))) {
        const QByteArray name = f.fileName().toUtf8();
        for (const bool big : {false, true}) {
            const char* order = big ? "BE" : "LE";
            QTest::addRow("%s, UTF-16%s", name.constData(), order) << f.fileName() << big << true;
            if (f.suffix() == QLatin1String("xml"))
                QTest::addRow("%s, UTF-16%s without mark", name.constData(), order)
                    << f.fileName() << big << false;
        }
    }
}

// UTF-16 reads as its UTF-8 does, at the same lines; a satellites.xml is
// known by its first '<' even without a mark or its extension.
void TestReaders::encodings() {
    QFETCH(QString, file);
    QFETCH(bool, bigEndian);
    QFETCH(bool, bom);
    QFile f(Fixtures + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray utf8 = f.readAll();
    const QByteArray other = utf16(utf8, bigEndian, bom);
    const QString expected = readOutcome(utf8, file);
    QVERIFY2(!expected.startsWith(QLatin1String("refused")), qPrintable(expected));
    QCOMPARE(readOutcome(other, file), expected);
    if (!bom) {
        const QString unnamed = QStringLiteral("list");
        QCOMPARE(DetectFormat(other, unnamed), Format::Enigma2);
        QCOMPARE(readOutcome(other, unnamed), readOutcome(utf8, unnamed));
    }
}

// No message holds a raw control character, whatever the file holds; a
// NUL in a name makes that line unreadable like one in a value.
void TestReaders::controlCharacters_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");      // the first satellite's; empty: refused
    QTest::addColumn<QStringList>("texts"); // the notes, or the message
    const QByteArray goodIni("[DVB]\n1=10714,H,22000,56\n");
    QTest::newRow("ini: NUL in the name")
        << QByteArray("[SATTYPE]\n1=0192\n2=As@tra\n").replace('@', '\0') + goodIni << "a.ini"
        << "a.ini" << QStringList{"line 3: bad name 'As\\x00tra'"};
    QTest::newRow("ini: other controls in the name are kept")
        << QByteArray("[SATTYPE]\n1=0192\n2=As\x01tra\x7F\n") + goodIni << "a.ini"
        << "As\x01tra\x7F" << QStringList{};
    QTest::newRow("ini: NUL in a value")
        << goodIni + QByteArray("2=10729,V@,22000,56\n").replace('@', '\0') << "a.ini"
        << "a.ini"
        << QStringList{"line 3: expected N=freq,pol,sr,fec, found '2=10729,V\\x00,22000,56'"};
    QTest::newRow("legacy: controls")
        << QByteArray("S 10714000 H 22000000 5/6\nS\t10729000\x1B V\n") << "a"
        << "a"
        << QStringList{"line 2: expected 'S freq pol sr fec' or 'S2 freq pol sr fec rolloff "
                       "modulation', found 'S\\x0910729000\\x1B V'"};
    const QByteArray tp("<transponder frequency=\"10714000\" symbol_rate=\"22000000\" "
                        "polarization=\"0\"/>\n");
    QTest::newRow("xml: NUL in the name")
        << QByteArray("<satellites>\n<sat name=\"As@tra\" position=\"192\">\n").replace('@', '\0') +
               tp + "</sat></satellites>\n"
        << "a.xml"
        << "a.xml" << QStringList{QString::fromUtf8("line 2: bad name 'As\uFFFDtra'")};
    QTest::newRow("xml: controls in a value")
        << QByteArray("<satellites>\n<sat name=\"Astra\" position=\"192\">\n") + tp +
               QByteArray("<transponder frequency=\"10729@\x01\" symbol_rate=\"22000000\" "
                          "polarization=\"0\"/>\n</sat></satellites>\n")
                   .replace('@', '\0')
        << "a.xml"
        << "Astra" << QStringList{QString::fromUtf8("line 4: bad frequency '10729\uFFFD'")};
    QTest::newRow("xml: NUL between elements")
        << QByteArray("<satellites>\n<sat name=\"x\"/>@\n</satellites>\n").replace('@', '\0')
        << "a.xml"
        << "" << QStringList{"a.xml, line 2: Unexpected ''."};
    QTest::newRow("UTF-16 .ini without a mark")
        << utf16("[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n1=10714,H,22000,56\n", false, false) << "a.ini"
        << ""
        << QStringList{"a.ini: holds no transponders (6 lines skipped; line 1: expected KEY = "
                       "VALUE, found '[\\x00S\\x00A\\x00T\\x00T\\x00Y\\x00P\\x00E\\x00]\\x00')"};
}

void TestReaders::controlCharacters() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    const QStringList got = r.ok ? AllNotes(list) : QStringList{r.error};
    QCOMPARE(got, texts);
    for (const QString& t : got)
        QVERIFY2(printable(t), qPrintable(t));
    QCOMPARE(r.ok, !name.isEmpty());
    if (r.ok)
        QCOMPARE(list.satellites[0].name, name);
}

// Units become MHz and kS/s, rounded to the nearest and kept within the
// transponder dialog's limits.
void TestReaders::unitsAndLimits_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("symbolRate");
    QTest::addColumn<int>("notes");
    QTest::addColumn<QString>("entryNote"); // empty: not adjusted
    QTest::newRow("plain") << QByteArray("S 11778000 V 27500000 3/4") << 11778 << 27500 << 0
                           << QString();
    QTest::newRow("rounded down") << QByteArray("S 11778499 V 27500499 3/4") << 11778 << 27500 << 0
                                  << QString();
    QTest::newRow("rounded up") << QByteArray("S 11778500 V 27499500 3/4") << 11779 << 27500 << 0
                                << QString();
    QTest::newRow("low symbol rate") << QByteArray("S 11778000 V 128000 3/4") << 11778 << 1000 << 1
                                     << "symbol rate 128 kS/s set to 1000";
    QTest::newRow("high symbol rate") << QByteArray("S 11778000 V 201500000 3/4") << 11778 << 45000
                                      << 1 << "symbol rate 201500 kS/s set to 45000";
    QTest::newRow("high frequency") << QByteArray("S 45000600 V 27500000 3/4") << 45000 << 27500
                                    << 1 << "frequency 45000.6 MHz set to 45000";
    QTest::newRow("frequency given in MHz") << QByteArray("S 4090 V 14029000 3/4") << 4090 << 14029
                                            << 1 << "frequency 4090 taken as MHz";
    QTest::newRow("MHz, and a low symbol rate")
        << QByteArray("S 4090 V 500 3/4") << 4090 << 1000 << 2
        << "frequency 4090 taken as MHz; symbol rate 0.5 kS/s set to 1000";
}

void TestReaders::unitsAndLimits() {
    QFETCH(QByteArray, line);
    QFETCH(int, frequency);
    QFETCH(int, symbolRate);
    QFETCH(int, notes);
    QFETCH(QString, entryNote);
    TpListFile list;
    QVERIFY(ParseTpList(line + '\n', QStringLiteral("x"), list).ok);
    compareEntries(list.satellites[0], {{frequency, symbolRate, 0}});
    QCOMPARE(AllNotes(list).size(), notes);
    const TpEntry& e = list.satellites[0].entries[0];
    QCOMPARE(e.adjusted, !entryNote.isEmpty());
    QCOMPARE(e.note, entryNote);
    // The satellite's notes say the same, with the line.
    for (const QString& part : entryNote.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        QVERIFY(AllNotes(list).contains(QStringLiteral("line 1: ") + part));
}

void TestReaders::detection_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("format");
    QTest::newRow("scan") << QByteArray("# x\n\n[CHANNEL]\nFREQUENCY = 1\n") << "a.ini"
                          << int(Format::DvbScan);
    QTest::newRow("legacy") << QByteArray("S2 1 H 2 3/4 AUTO 8PSK\n") << "a.xml"
                            << int(Format::DvbLegacy);
    QTest::newRow("xml") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<satellites/>")
                         << "Astra-19.2E" << int(Format::Enigma2);
    QTest::newRow("ini, sections in any order")
        << QByteArray("; x\n[DVB]\n0=0\n[SATTYPE]\n1=0192\n") << "x.txt" << int(Format::Ini);
    QTest::newRow("empty .ini") << QByteArray() << "list.INI" << int(Format::Ini);
    QTest::newRow("empty .xml") << QByteArray("\n") << "satellites.xml" << int(Format::Enigma2);
    QTest::newRow("unknown content, by extension")
        << QByteArray("hello\n") << "a.ini" << int(Format::Ini);
    QTest::newRow("nothing known") << QByteArray("hello\n") << "a.txt" << int(Format::Unknown);
    QTest::newRow("empty, no extension") << QByteArray() << "Astra-19.2E" << int(Format::Unknown);
}

void TestReaders::detection() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(int, format);
    QCOMPARE(int(DetectFormat(bytes, fileName)), format);
    TpListFile list;
    const Result r = ParseTpList(bytes, fileName, list);
    if (format == int(Format::Unknown))
        QVERIFY(!r.ok && r.error.startsWith(fileName + QStringLiteral(": ")));
}

void TestReaders::orbitFromFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orbit"); // -1: none
    QTest::newRow("east") << "Astra-19.2E" << (0x8000 | 192);
    QTest::newRow("west") << "Hispasat-30.0W" << 300;
    QTest::newRow("no tenths") << "EutelsatW2-16E" << (0x8000 | 160);
    QTest::newRow("underscore") << "Eutelsat5_5.0W" << 50;
    QTest::newRow("in a folder") << "/usr/share/dvb/dvb-s/Intelsat-34-55.5W" << 555;
    QTest::newRow("name only") << "Hotbird" << -1;
    QTest::newRow("digits inside a name") << "Astra2E" << -1;
    QTest::newRow("past 180") << "Odd-190.0E" << -1;
}

void TestReaders::orbitFromFileName() {
    QFETCH(QString, name);
    QFETCH(int, orbit);
    uint16_t got = 1;
    QCOMPARE(OrbitFromFileName(name, got), orbit >= 0);
    if (orbit >= 0)
        QCOMPARE(int(got), orbit);
}

void TestReaders::refusedFiles() {
    QTemporaryDir dir;
    TpListFile list;
    Result r = ReadTpList(dir.path(), list);
    QVERIFY(!r.ok);
#ifdef Q_OS_UNIX
    r = ReadTpList(QStringLiteral("/dev/zero"), list);
    QCOMPARE(r.error, ConstText("NotAFile"));
#endif
    // One byte over the cap: refused before parsing.
    QFile big(dir.filePath(QStringLiteral("big.ini")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(MaxFileSize + 1));
    big.close();
    r = ReadTpList(big.fileName(), list);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QLatin1String("too large")), qPrintable(r.error));
    QVERIFY(list.satellites.empty());
}

void TestReaders::locatorPrefersCurrentFormat() {
    QTemporaryDir dir;
    const QString current = dir.filePath(QStringLiteral("a/dvb/dvb-s"));
    const QString legacy = dir.filePath(QStringLiteral("a/dvb/dvb-legacy/dvb-s"));
    const QString second = dir.filePath(QStringLiteral("b/dvb/dvb-s"));
    for (const QString& f : {current, legacy, second})
        QVERIFY(QDir().mkpath(f));
    auto touch = [](const QString& path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch(current + QStringLiteral("/Astra-19.2E"));
    touch(legacy + QStringLiteral("/Astra-19.2E"));
    touch(legacy + QStringLiteral("/Old-5.0W"));
    touch(second + QStringLiteral("/astra-28.2E"));
    touch(second + QStringLiteral("/Astra-19.2E"));
    const std::vector<ScanTable> tables = ScanTablesIn({current, second}, {legacy});
    QCOMPARE(int(tables.size()), 3);
    QCOMPARE(tables[0].name, QStringLiteral("Astra-19.2E"));
    QCOMPARE(tables[0].path, current + QStringLiteral("/Astra-19.2E"));
    QVERIFY(!tables[0].legacy);
    QCOMPARE(tables[1].name, QStringLiteral("astra-28.2E"));
    QCOMPARE(tables[2].name, QStringLiteral("Old-5.0W"));
    QVERIFY(tables[2].legacy);
    QCOMPARE(TableAtOrbit(tables, 50), 2);
    QCOMPARE(TableAtOrbit(tables, 0x8000 | 282), 1);
    QCOMPARE(TableAtOrbit(tables, 0x8000 | 50), -1);
}

void TestReaders::lineEnds_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("lineEnd");
    for (const char* source : {"fixtures", "current tables", "legacy tables"}) {
        QTest::addRow("%s, CRLF", source) << QString::fromLatin1(source) << QByteArray("\r\n");
        QTest::addRow("%s, CR", source) << QString::fromLatin1(source) << QByteArray("\r");
    }
}

// Old Mac editors and some downloads end lines with CR alone, Windows ones
// with CRLF: every reader gives what it gives for LF, at the same lines.
void TestReaders::lineEnds() {
    QFETCH(QString, source);
    QFETCH(QByteArray, lineEnd);
    const QFileInfoList files = sampleFiles(source);
    if (files.isEmpty())
        QSKIP("dtv-scan-tables is not installed (apt-get install dtv-scan-tables)");
    int transponders = 0;
    for (const QFileInfo& f : files) {
        QFile file(f.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray lf = file.readAll();
        lf.replace("\r\n", "\n");
        QByteArray other = lf;
        other.replace("\n", lineEnd);
        const QString expected = readOutcome(lf, f.fileName());
        QVERIFY2(!expected.startsWith(QLatin1String("refused")), qPrintable(expected));
        QCOMPARE(readOutcome(other, f.fileName()), expected);
        transponders += int(expected.count(QLatin1String(" line ")));
    }
    QVERIFY(transponders > 3 * files.size());
}

QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
