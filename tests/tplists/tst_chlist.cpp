// The channel list readers: lamedb (format 4 and 5), VDR's channels.conf
// and dvbv5-scan's channel files, on small lists written for each case.

#include "localisation/messages.h"
#include "tplists/chlist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace TpLists;

namespace {

QString orbitText(const ChService& s) {
    if (!s.hasOrbit)
        return QStringLiteral("-");
    const int tenths = SignedOrbit(s.orbit);
    return QStringLiteral("%1.%2%3")
        .arg(std::abs(tenths) / 10)
        .arg(std::abs(tenths) % 10)
        .arg(QLatin1Char(tenths < 0 ? 'W' : 'E'));
}

QString audioText(uint8_t codec) {
    switch (codec) {
    case AudioMpeg:
        return QStringLiteral("mpeg");
    case AudioAc3:
        return QStringLiteral("ac3");
    case AudioAac:
        return QStringLiteral("aac");
    case AudioAc3Plus:
        return QStringLiteral("ac3+");
    default:
        return QStringLiteral("audio%1").arg(codec);
    }
}

// A service in one line: transponder, SID and name, kind and PIDs, codecs,
// the flags, the line.
QString serviceText(const ChService& s) {
    static const char* const kinds[] = {"tv", "radio", "data"};
    QString text = QStringLiteral("%1 %2%3 %4%5 sid %6 '%7' %8 v%9")
                       .arg(orbitText(s))
                       .arg(s.frequency)
                       .arg(QLatin1Char("VHLR"[s.polarity & 3]))
                       .arg(s.symbolRate)
                       .arg(s.dvbS2 ? QStringLiteral(" S2") : QString())
                       .arg(s.sid)
                       .arg(s.name)
                       .arg(QLatin1String(kinds[int(s.kind)]))
                       .arg(s.videoPid);
    text += QStringLiteral(" a%1 %2 pcr%3 %4")
                .arg(s.audioPid)
                .arg(audioText(s.audioCodec))
                .arg(s.pcrPid)
                .arg(s.videoCodec == VideoH264 ? QStringLiteral("h264") : QStringLiteral("mpeg2"));
    if (s.codecReplaced)
        text += QStringLiteral(" replaced");
    if (s.scrambled)
        text += QStringLiteral(" scrambled");
    if (!s.hasPids)
        text += QStringLiteral(" nopids");
    return text + QStringLiteral(" line %1").arg(s.line);
}

struct Outcome {
    Result result;
    ChListFile file;
    QStringList services;
};

Outcome read(const QByteArray& bytes) {
    Outcome o;
    o.result = ParseChList(bytes, QStringLiteral("list"), o.file);
    for (const ChService& s : o.file.services) {
        o.services << serviceText(s);
        // The record's flag follows the kind.
        if (s.radio != (s.kind == ChKind::Radio))
            o.services << QStringLiteral("radio flag differs from the kind");
    }
    return o;
}

QByteArray withLineEnds(QByteArray bytes, const QByteArray& end) {
    return bytes.replace("\n", end);
}

// Format 4: transponders of 7, 10 and 11 fields, West orbits in both ways
// of writing them, cable and terrestrial ones in their own and in a
// satellite's namespace; services with and without cached PIDs, emphasis
// marks, every kind and codec rule.
const QByteArray Lamedb4 = "eDVB services /4/\n"                                    // 1
                           "transponders\n"                                         // 2
                           "00c00000:0437:0001\n"                                   // 3
                           "\ts 11778000:27500000:1:3:192:2:0\n"                    // 4
                           "/\n"                                                    // 5
                           "00c00000:03f2:0001\n"                                   // 6
                           "\ts 10773250:22000000:0:4:192:2:0:1:2:0\n"              // 7
                           "/\n"                                                    // 8
                           "00c00000:0401:0001\n"                                   // 9
                           "\ts 12187500:27499600:2:3:192:2:0:0:1:0:2\n"            // 10
                           "/\n"                                                    // 11
                           "0dac0000:0010:0002\n"                                   // 12
                           "\ts 11495000:29950000:3:3:-100:2:0\n"                   // 13
                           "/\n"                                                    // 14
                           "0bb80000:0011:0002\n"                                   // 15
                           "\ts 11592000:30000000:1:3:3000:2:0\n"                   // 16
                           "/\n"                                                    // 17
                           "eeee0000:0001:0001\n"                                   // 18
                           "\tc 346000:6900000:0:3:0:0\n"                           // 19
                           "/\n"                                                    // 20
                           "ffff0000:0002:0001\n"                                   // 21
                           "\tt 474000000:0:0:0:0:0:0:0:0:0:0\n"                    // 22
                           "/\n"                                                    // 23
                           "00c00000:0500:0001\n"                                   // 24
                           "\tc 346000:6900000:0:3:0:0\n"                           // 25
                           "/\n"                                                    // 26
                           "end\n"                                                  // 27
                           "services\n"                                             // 28
                           "0065:00c00000:0437:0001:1:0\n"                          // 29
                           "Alpha\n"                                                // 30
                           "p:Alpha Media,c:000065,c:010066,c:030067,C:0000,f:01\n" // 31
                           "0066:00c00000:03f2:0001:25:0\n"                         // 32
                           "\xC2\x86"
                           "Beta\xC2\x87 HD\n"                 // 33
                           "p:Beta,c:0000c9,c:0400ca,C:0500\n" // 34
                           "0067:00c00000:0401:0001:31:0\n"    // 35
                           "Gamma UHD\n"                       // 36
                           "p:Gamma\n"                         // 37
                           "0068:0dac0000:0010:0002:2:0\n"     // 38
                           "Delta Radio\n"                     // 39
                           "p:Delta,c:01012d\n"                // 40
                           "0069:0bb80000:0011:0002:17:0:0\n"  // 41
                           "Epsilon\n"                         // 42
                           "p:,c:00012e,c:050001,f:40\n"       // 43
                           "0001:eeee0000:0001:0001:1:0\n"     // 44
                           "Cable One\n"                       // 45
                           "p:Cable,c:000100\n"                // 46
                           "0002:ffff0000:0002:0001:1:0\n"     // 47
                           "Terra One\n"                       // 48
                           "p:Terra\n"                         // 49
                           "0003:00c00000:0500:0001:1:0\n"     // 50
                           "Cable Two\n"                       // 51
                           "p:Cable\n"                         // 52
                           "end\n"                             // 53
                           "Have a lot of bugs!\n";            // 54

const QStringList Lamedb4Services = {
    "19.2E 11778V 27500 sid 101 'Alpha' tv v101 a102 mpeg pcr103 mpeg2 line 29",
    "19.2E 10773H 22000 S2 sid 102 'Beta HD' tv v201 a202 ac3 pcr201 h264 scrambled line 32",
    "19.2E 12188L 27500 sid 103 'Gamma UHD' tv v0 a0 mpeg pcr0 h264 replaced nopids line 35",
    "10.0W 11495R 29950 sid 104 'Delta Radio' radio v0 a301 mpeg pcr0 mpeg2 line 38",
    "60.0W 11592V 30000 sid 105 'Epsilon' tv v302 a0 mpeg pcr302 h264 line 41"};

const QStringList Lamedb4Notes = {
    "3 services on cable or terrestrial transponders skipped",
    "1 service without PIDs, read with PIDs 0",
    "1 service with video the meter cannot name (HEVC), stored as H.264"};

// Format 5: unpadded cache entries and CA ids, quoted names with commas
// and quotes, a comment.
const QByteArray Lamedb5 =
    "eDVB services /5/\n"                                                                  // 1
    "# Transponders: t:dvb_namespace:transport_stream_id:original_network_id,FEPARMS\n"    // 2
    "t:00c00000:0437:0001,s:11778000:27500000:1:3:192:2:0\n"                               // 3
    "t:00c00000:03f2:0001,s:10773250:22000000:0:4:192:2:0:1:2:0:2\n"                       // 4
    "t:eeee0000:0001:0001,c:346000:6900000:0:3:0\n"                                        // 5
    "s:65:00c00000:437:1:1:0,\"Alpha, the first\",p:Alpha,c:0065,c:01066,c:0367,C:0\n"     // 6
    "s:66:00c00000:3f2:1:22:0,\"Beta, say \"hi\", HD\",p:Beta,c:005ff,c:04600,C:500,f:4\n" // 7
    "s:1:eeee0000:1:1:1:0,\"Cable One\",p:Cable\n"                                         // 8
    "s:67:00c00000:437:1:2:0,\"Gamma Radio\",p:Gamma,c:01c8\n";                            // 9

const QStringList Lamedb5Services = {
    "19.2E 11778V 27500 sid 101 'Alpha, the first' tv v101 a102 mpeg pcr103 mpeg2 line 6",
    "19.2E 10773H 22000 S2 sid 102 'Beta, say \"hi\", HD' tv v1535 a1536 ac3 pcr1535 h264 "
    "scrambled line 7",
    "19.2E 11778V 27500 sid 103 'Gamma Radio' radio v0 a200 mpeg pcr0 mpeg2 line 9"};

// Group lines, short names, providers, '.' for no name, '|' for ':', PCR
// 8191, AAC and E-AC-3, kHz, cable and terrestrial sources, a line that
// cannot be read and a service given twice.
const QByteArray Vdr =
    ":Group One\n" // 1
    "Alpha,ALP;Alpha Media:11778:VC34M2S0:S19.2E:27500:101=2:102=deu@3;106=deu@106:104:0:"
    "28106:1:1079:0\n" // 2
    "Beta HD;Beta:10773:HC23M5O35S1:S19.2E:22000:201+8191=27:0;203=eng@122:0:1702,1722:28107:1:"
    "1011:0\n"                                                                  // 3
    "Gamma, Extra, GX:12188:LC34:S19.2E:27500:301+300=36:302:0:0:28108:1:1:0\n" // 4
    ".:11495:RC34:S10.0W:29950:0:401=fra@17:0:0:28109:1:2:0\n"                  // 5
    "Epsilon|Two:11592000:VC34:S60W:30000:0:0:0:0:28110:1:3:0\n"                // 6
    "Cable One:346:C0M64:C:6900:501:502:0:0:1:1:1:0\n"                          // 7
    "Terra One:474000:B8C23D12M64T8G32Y0:T:27500:601:602:0:0:2:1:1:0\n"         // 8
    ":Broken\n"                                                                 // 9
    "Broken:xx:V:S19.2E:27500:1:2:0:0:3:1:1:0\n"                                // 10
    "Alpha,ALP;Alpha Media:11778:VC34M2S0:S19.2E:27500:101=2:102=deu@3;106=deu@106:104:0:"
    "28106:1:1079:0\n"                                           // 11
    "Zeta:11778:VC34M2S0:S19.2E:27500:0:0:0:0:28111:1:1079:0\n"; // 12

const QStringList VdrServices = {
    "19.2E 11778V 27500 sid 28106 'Alpha' tv v101 a102 mpeg pcr101 mpeg2 line 2",
    "19.2E 10773H 22000 S2 sid 28107 'Beta HD' tv v201 a203 ac3+ pcr201 h264 scrambled line 3",
    "19.2E 12188L 27500 sid 28108 'Gamma, Extra' tv v301 a302 mpeg pcr300 h264 replaced line 4",
    "10.0W 11495R 29950 sid 28109 '' radio v0 a401 aac pcr0 mpeg2 line 5",
    "60.0W 11592V 30000 sid 28110 'Epsilon:Two' data v0 a0 mpeg pcr0 mpeg2 nopids line 6",
    "19.2E 11778V 27500 sid 28111 'Zeta' data v0 a0 mpeg pcr0 mpeg2 nopids line 12"};

const QStringList VdrNotes = {
    "2 services on cable or terrestrial transponders skipped",
    "2 services without PIDs, read with PIDs 0",
    "1 service with video the meter cannot name (HEVC), stored as H.264", "line 10: bad FREQ 'xx'",
    "line 11: SID 28106 on 11778 MHz given again (first on line 2), skipped"};

const QByteArray DvbV5 = "[Alpha]\n"                          // 1
                         "\tSERVICE_ID = 28106\n"             // 2
                         "\tVIDEO_PID = 101\n"                // 3
                         "\tAUDIO_PID = 102 103\n"            // 4
                         "\tFREQUENCY = 11778000\n"           // 5
                         "\tPOLARIZATION = VERTICAL\n"        // 6
                         "\tSYMBOL_RATE = 27500000\n"         // 7
                         "\tPCR_PID = 8191\n"                 // 8
                         "\n"                                 // 9
                         "[Beta Radio]\n"                     // 10
                         "\tSERVICE_ID = 28107\n"             // 11
                         "\tAUDIO_PID = 202\n"                // 12
                         "\tFREQUENCY = 10773250\n"           // 13
                         "\tPOLARIZATION = HORIZONTAL\n"      // 14
                         "\tSYMBOL_RATE = 22000000\n"         // 15
                         "\tDELIVERY_SYSTEM = DVBS2\n"        // 16
                         "[Cable One]\n"                      // 17
                         "\tSERVICE_ID = 1\n"                 // 18
                         "\tVIDEO_PID = 501\n"                // 19
                         "\tFREQUENCY = 346000000\n"          // 20
                         "\tSYMBOL_RATE = 6900000\n"          // 21
                         "\tDELIVERY_SYSTEM = DVBC/ANNEX_A\n" // 22
                         "[Broken]\n"                         // 23
                         "\tSERVICE_ID = x\n"                 // 24
                         "\tFREQUENCY = 11778000\n"           // 25
                         "[Gamma]\n"                          // 26
                         "\tSERVICE_ID = 28108\n"             // 27
                         "\tVIDEO_PID = 301\n"                // 28
                         "\tPCR_PID = 300\n"                  // 29
                         "\tAUDIO_PID = 302\n"                // 30
                         "\tFREQUENCY = 12187500\n"           // 31
                         "\tPOLARIZATION = LEFT\n"            // 32
                         "\tSYMBOL_RATE = 27500000\n"         // 33
                         "\tCA_ID = 0x1702\n"                 // 34
                         "[No Frequency]\n"                   // 35
                         "\tSERVICE_ID = 5\n"                 // 36
                         "\tPOLARIZATION = VERTICAL\n"        // 37
                         "\tSYMBOL_RATE = 27500000\n"         // 38
                         "[Delta]\n"                          // 39
                         "\tSERVICE_ID = 28109\n"             // 40
                         "\tFREQUENCY = 11495000\n"           // 41
                         "\tPOLARIZATION = RIGHT\n"           // 42
                         "\tINNER_FEC = 3/4\n";               // 43

const QStringList DvbV5Services = {
    "- 11778V 27500 sid 28106 'Alpha' tv v101 a102 mpeg pcr101 mpeg2 line 1",
    "- 10773H 22000 S2 sid 28107 'Beta Radio' radio v0 a202 mpeg pcr0 mpeg2 line 10",
    "- 12188L 27500 sid 28108 'Gamma' tv v301 a302 mpeg pcr300 mpeg2 scrambled line 26",
    "- 11495R 0 sid 28109 'Delta' data v0 a0 mpeg pcr0 mpeg2 nopids line 39"};

const QStringList DvbV5Notes = {"1 service on cable or terrestrial transponders skipped",
                                "1 service without PIDs, read with PIDs 0",
                                "line 24: bad SERVICE_ID 'x'",
                                "line 35: the block has no FREQUENCY"};

// Format 4 with lines that cannot be read among good ones: a head line
// and a value of a transponder, a service's head line, a cached PID.
const QByteArray Lamedb4Broken = "eDVB services /4/\n"                 // 1
                                 "transponders\n"                      // 2
                                 "00c00000:0437:0001\n"                // 3
                                 "\ts 11778000:27500000:1:3:192:2:0\n" // 4
                                 "/\n"                                 // 5
                                 "00c00000:zz:0001\n"                  // 6
                                 "\ts 11000000:27500000:1:3:192:2:0\n" // 7
                                 "/\n"                                 // 8
                                 "00c00000:0438:0001\n"                // 9
                                 "\ts 11000000:27500000:1:3:19x:2:0\n" // 10
                                 "/\n"                                 // 11
                                 "end\n"                               // 12
                                 "services\n"                          // 13
                                 "0065:00c00000:0437:0001:1:0\n"       // 14
                                 "Alpha\n"                             // 15
                                 "p:Alpha,c:000065\n"                  // 16
                                 "00zz:00c00000:0437:0001:1:0\n"       // 17
                                 "Broken\n"                            // 18
                                 "p:Broken,c:000066\n"                 // 19
                                 "0067:00c00000:0437:0001:1:0\n"       // 20
                                 "Gamma\n"                             // 21
                                 "p:Gamma,c:000067,c:01xyz\n"          // 22
                                 "0068:00c00000:0438:0001:1:0\n"       // 23
                                 "Delta\n"                             // 24
                                 "p:Delta,c:000068\n"                  // 25
                                 "0069:00c00000:0437:0001:x:0\n"       // 26
                                 "Eta\n"                               // 27
                                 "p:Eta\n"                             // 28
                                 "zz\n"                                // 29
                                 "Theta\n"                             // 30
                                 "p:Theta,c:000069\n"                  // 31
                                 "end\n";                              // 32

const QStringList Lamedb4BrokenServices = {
    "19.2E 11778V 27500 sid 101 'Alpha' tv v101 a0 mpeg pcr101 mpeg2 line 14",
    "19.2E 11778V 27500 sid 103 'Gamma' tv v103 a0 mpeg pcr103 mpeg2 line 20"};

const QStringList Lamedb4BrokenNotes = {
    "1 service on transponders the file does not give or that could not be read skipped",
    "line 6: expected NAMESPACE:TSID:ONID, found '00c00000:zz:0001'",
    "line 10: bad transponder value '19x'",
    "line 17: expected SID:NAMESPACE:TSID:ONID:TYPE:NUMBER, found '00zz:00c00000:0437:0001:1:0'",
    "line 22: bad cached PID 'c:01xyz'",
    "line 26: expected SID:NAMESPACE:TSID:ONID:TYPE:NUMBER, found '0069:00c00000:0437:0001:x:0'",
    "line 29: expected SID:NAMESPACE:TSID:ONID:TYPE:NUMBER, found 'zz'"};

} // namespace

Q_DECLARE_METATYPE(TpLists::ChFormat)

class TestChList : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void lineEnds_data();
    void lineEnds();
    void refused_data();
    void refused();
    void detection_data();
    void detection();
    void readsFiles();
    void orbits();
    void serviceCap();
    void progress();
};

void TestChList::formats_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ChFormat>("format");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<int>("skipped");
    QTest::newRow("lamedb 4") << Lamedb4 << ChFormat::Lamedb4 << Lamedb4Services << Lamedb4Notes
                              << 0;
    QTest::newRow("lamedb 4, unreadable lines")
        << Lamedb4Broken << ChFormat::Lamedb4 << Lamedb4BrokenServices << Lamedb4BrokenNotes << 5;
    QTest::newRow("lamedb 5") << Lamedb5 << ChFormat::Lamedb5 << Lamedb5Services
                              << QStringList{"1 service on cable or terrestrial transponders "
                                             "skipped"}
                              << 0;
    QTest::newRow("channels.conf") << Vdr << ChFormat::Vdr << VdrServices << VdrNotes << 1;
    QTest::newRow("dvbv5") << DvbV5 << ChFormat::DvbV5 << DvbV5Services << DvbV5Notes << 2;
}

void TestChList::formats() {
    QFETCH(QByteArray, bytes);
    QFETCH(ChFormat, format);
    QFETCH(QStringList, services);
    QFETCH(QStringList, notes);
    QFETCH(int, skipped);
    const Outcome o = read(bytes);
    QVERIFY2(o.result.ok, qPrintable(o.result.error));
    QCOMPARE(o.file.format, format);
    QCOMPARE(o.services, services);
    QCOMPARE(o.file.notes.shown(), notes);
    QCOMPARE(o.file.skipped, skipped);
}

void TestChList::lineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("end");
    const std::pair<const char*, QByteArray> files[] = {{"lamedb 4", Lamedb4},
                                                        {"lamedb 4 broken", Lamedb4Broken},
                                                        {"lamedb 5", Lamedb5},
                                                        {"channels.conf", Vdr},
                                                        {"dvbv5", DvbV5}};
    for (const auto& [name, bytes] : files) {
        QTest::addRow("%s, CRLF", name) << bytes << QByteArray("\r\n");
        QTest::addRow("%s, CR", name) << bytes << QByteArray("\r");
        QTest::addRow("%s, BOM", name) << QByteArray("\xEF\xBB\xBF") + bytes << QByteArray("\n");
    }
}

// The same services, notes and line numbers whatever ends the lines.
void TestChList::lineEnds() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, end);
    const Outcome lf = read(bytes);
    const Outcome other = read(withLineEnds(bytes, end));
    QVERIFY2(other.result.ok, qPrintable(other.result.error));
    QCOMPARE(other.services, lf.services);
    QCOMPARE(other.file.notes.shown(), lf.file.notes.shown());
}

void TestChList::refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "list: holds no services";
    QTest::newRow("blank lines") << QByteArray("\n\r\n  \n") << "list: holds no services";
    QTest::newRow("not a list") << QByteArray("hello\nworld\n")
                                << "list: not a channel list (lamedb, channels.conf or "
                                   "dvbv5-scan channel file)";
    QTest::newRow("scan table") << QByteArray("[CHANNEL]\nFREQUENCY = 11778000\n")
                                << "list: not a channel list (lamedb, channels.conf or "
                                   "dvbv5-scan channel file)";
    QTest::newRow("lamedb without services")
        << QByteArray("eDVB services /4/\ntransponders\n00c00000:0437:0001\n"
                      "\ts 11778000:27500000:1:3:192:2:0\n/\nend\nservices\nend\n")
        << "list: holds no services";
    QTest::newRow("lamedb, only cable")
        << QByteArray("eDVB services /5/\nt:eeee0000:0001:0001,c:346000:6900000:0:3:0\n"
                      "s:1:eeee0000:1:1:1:0,\"Cable One\",p:Cable\n")
        << "list: holds no services (1 service on cable or terrestrial transponders skipped)";
    QTest::newRow("lamedb 5, nothing readable")
        << QByteArray("eDVB services /5/\nt:00c00000:0437\ns:65:00c00000\n")
        << "list: holds no services (2 lines skipped; line 2: expected "
           "t:NAMESPACE:TSID:ONID,s:..., found 't:00c00000:0437')";
    QTest::newRow("channels.conf, nothing readable")
        << QByteArray(":Group\nAlpha:11778:V:S19.2E:27500:101:102:0:0:x:1:1:0\n")
        << "list: holds no services (1 line skipped; line 2: bad SID 'x')";
}

// Refused with a message naming the file, and the list handed in is left
// as it was.
void TestChList::refused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    ChListFile list;
    list.services.emplace_back();
    list.notes.add(QStringLiteral("before"));
    const Result r = ParseChList(bytes, QStringLiteral("list"), list);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, error);
    QCOMPARE(int(list.services.size()), 1);
    QCOMPARE(list.notes.shown(), QStringList{"before"});
}

void TestChList::detection_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ChFormat>("format");
    QTest::newRow("lamedb 4") << Lamedb4 << ChFormat::Lamedb4;
    QTest::newRow("lamedb 5") << Lamedb5 << ChFormat::Lamedb5;
    QTest::newRow("lamedb 3") << QByteArray("eDVB services /3/\n") << ChFormat::Unknown;
    QTest::newRow("channels.conf after group lines") << Vdr << ChFormat::Vdr;
    QTest::newRow("dvbv5") << DvbV5 << ChFormat::DvbV5;
    QTest::newRow("scan table") << QByteArray("[CHANNEL]\n\tFREQUENCY = 11778000\n")
                                << ChFormat::Unknown;
    QTest::newRow("satellites.xml")
        << QByteArray("<?xml version=\"1.0\"?>\n<satellites>\n") << ChFormat::Unknown;
    QTest::newRow("empty") << QByteArray() << ChFormat::Unknown;
}

void TestChList::detection() {
    QFETCH(QByteArray, bytes);
    QFETCH(ChFormat, format);
    QCOMPARE(DetectChFormat(bytes), format);
}

// A regular file is read; a folder is refused as the transponder lists
// refuse it, a file past the cap before it is read, naming it.
void TestChList::readsFiles() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lamedb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Lamedb4);
    f.close();
    ChListFile list;
    const Result r = ReadChList(path, list);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(int(list.services.size()), int(Lamedb4Services.size()));
    ChListFile other;
    QVERIFY(!ReadChList(dir.path(), other).ok);
#ifdef Q_OS_UNIX
    QCOMPARE(ReadChList(QStringLiteral("/dev/zero"), other).error, ConstText("NotAFile"));
#endif
    QFile big(dir.filePath(QStringLiteral("big")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(MaxChFileSize + 1));
    big.close();
    const Result tooLarge = ReadChList(big.fileName(), other);
    QCOMPARE(tooLarge.error,
             big.fileName() + QStringLiteral(": File too large for a channel list"));
    QVERIFY(other.services.empty());
}

// West to East, each with its services.
void TestChList::orbits() {
    const Outcome o = read(Lamedb4);
    QStringList out;
    for (const ChOrbit& orbit : ChOrbits(o.file))
        out << QStringLiteral("%1 %2").arg(SignedOrbit(orbit.orbit)).arg(orbit.services);
    QCOMPARE(out, (QStringList{"-600 1", "-100 1", "192 3"}));
}

// Past the cap the services are counted in one note, which comes first;
// the line after them is still read.
void TestChList::serviceCap() {
    QByteArray bytes;
    const int lines = MaxChServices + 3;
    bytes.reserve(qsizetype(lines) * 64);
    for (int i = 0; i < lines; ++i)
        bytes += "S" + QByteArray::number(i) + ":" + QByteArray::number(10700 + i / 65536) +
                 ":V:S19.2E:27500:101:102:0:0:" + QByteArray::number(i % 65536) + ":1:1:0\n";
    bytes += "bad line\n";
    const Outcome o = read(bytes);
    QVERIFY2(o.result.ok, qPrintable(o.result.error));
    QCOMPARE(int(o.file.services.size()), MaxChServices);
    QCOMPARE(o.file.notes.shown(),
             (QStringList{QStringLiteral("3 services past the first %1 skipped").arg(MaxChServices),
                          QStringLiteral("line %1: expected NAME:FREQ:PARAMS:SOURCE:SR:VPID:"
                                         "APIDS:TPID:CAID:SID:..., found 'bad line'")
                              .arg(lines + 1)}));
}

// A cancelled read fails and changes nothing; a finished one says so.
void TestChList::progress() {
    ChListFile list;
    ReadProgress cancelled;
    cancelled.cancel = true;
    const Result r = ParseChList(Vdr, QStringLiteral("list"), list, &cancelled);
    QCOMPARE(r.error, QStringLiteral("list: reading cancelled"));
    QVERIFY(list.services.empty());
    ReadProgress finished;
    QVERIFY(ParseChList(Vdr, QStringLiteral("list"), list, &finished).ok);
    QCOMPARE(finished.permille.load(), 1000);
}

QTEST_GUILESS_MAIN(TestChList)
#include "tst_chlist.moc"
