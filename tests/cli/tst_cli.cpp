// The command-line tool and the sample-data generator, run as real
// processes on files written here or by the generator.

#include "database/dbfile.h"
#include "database/names.h"
#include "platform/ansicodepage.h"
#include "platform/fileio.h"
#include "support/randomdb.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CliPath = QStringLiteral(DISHPOINT_BINARY_DIR "/src/dishpoint-cli");
const QString GeneratorPath = QStringLiteral(DISHPOINT_BINARY_DIR "/tools/dishpoint-sampledata");
const QString EditorPath = QStringLiteral(DISHPOINT_BINARY_DIR "/src/dishpoint");
const QString TemplateToolPath =
    QStringLiteral(DISHPOINT_BINARY_DIR "/tools/dishpoint-lngtemplate");

struct Run {
    int code = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Standard input is `input`, then its end.
Run runProgram(const QString& program, const QStringList& args,
               const QString& locale = QStringLiteral("C.UTF-8"), const QByteArray& input = {},
               const QString& workingDirectory = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    // No display: what must work without one shows it.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(display));
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(program, args);
    Run r;
    const bool started = p.waitForStarted(10000);
    if (started) {
        p.write(input);
        p.closeWriteChannel();
    }
    if (!started || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.crashed = true;
        return r;
    }
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

Run cli(const QStringList& args) {
    return runProgram(CliPath, args);
}

// Builds .db5 and .lgd bytes field by field, independently of the core's
// writer, so a conversion can be compared with what the format says.
class Bytes {
public:
    Bytes& u8(unsigned v) {
        data.append(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
    template <typename A> Bytes& raw(const A& bytes) {
        for (auto b : bytes)
            u8(b);
        return *this;
    }
    template <typename A> Bytes& words(const A& values) {
        for (auto w : values)
            u16(w);
        return *this;
    }
    QByteArray data;
};

QByteArray buildFile(const Database& db, bool lgd, uint16_t satFiller = 0) {
    Bytes b;
    if (!lgd)
        b.u8(0xA0).u8(0x23);
    b.u8(0x45).u8(db.LnbCount);
    for (int i = 0; i < db.LnbCount; ++i) {
        const TLnbRecord& r = db.LnbList[i];
        b.raw(r.Name).u8(r.LnbType).u16(r.SwitchFreq).u16(r.Lo1Freq).u16(r.Lo2Freq);
        b.u16(r.Lo3Freq).u16(r.Lo4Freq).u8(r.Circular).u8(r.Power).u8(r.Editable);
    }
    b.u8(0x46).u8(db.SatCount);
    for (int i = 0; i < db.SatCount; ++i) {
        const TSatRecord& r = db.SatList[i];
        b.raw(r.Name).u8(r.LnbIndex).u8(r.DiseqcType).u8(r.DiseqcPort).u8(r.LnbPower);
        if (lgd)
            b.u16(satFiller);
        b.u16(r.Orbit);
    }
    b.u8(0x47).u16(db.TpCount);
    for (int i = 0; i < db.TpCount; ++i) {
        const TTpRecord& r = db.TpList[i];
        b.u8(r.SatIndex).raw(r.Network).u16(r.Frequency).u16(r.SymbolRate).u8(r.Polarity);
    }
    b.u8(0x48).u16(db.ChannelCount);
    for (int i = 0; i < db.ChannelCount; ++i) {
        const TChannelRecord& r = db.ChannelList[i];
        b.u16(r.TpIndex).u16(r.Sid).raw(r.Name).u16(r.VideoPid).u16(r.AudioPid).u16(r.PcrPid);
        b.u16(r.Scrambled).u8(r.Radio).u8(r.VideoCodec).u8(r.AudioCodec);
    }
    b.u8(lgd ? 0x49 : 0x61);
    for (const TSpectrumRecord& r : db.SpectrumList)
        b.raw(r.Header).u8(r.Flag).raw(r.Data);
    b.u8(0x4A).u8(db.EncryptCount);
    for (int i = 0; i < db.EncryptCount; ++i) {
        const TEncryptRecord& r = db.EncryptList[i];
        b.u16(r.Word1).u16(r.Word2).u8(r.Byte1).u16(r.Word3).raw(r.Data);
    }
    const TDeviceSettings& s = db.DeviceSettings;
    b.u8(lgd ? 0x4B : 0x62);
    b.u8(s.AutoPowerOff).u8(s.Backlit).u8(s.PowerDisplay).u8(s.Language).u8(s.OsdDelay);
    b.u8(s.Transparency).words(s.Words8);
    if (!lgd)
        b.words(s.Words32).raw(s.Bytes32);
    b.u16(s.WordA).u16(s.WordB).u8(s.Contrast).u8(s.Color).u8(s.Brightness).u8(s.Volume);
    b.u8(s.SoundEffects).u8(s.AutoLoopCount).u8(s.RfLevelAdj).u8(s.LnbBoost).u8(s.Aspect);
    b.u8(s.Dolby);
    if (!lgd)
        b.u16(s.WordC).u16(s.WordD).u8(s.ByteA).u8(s.ByteB);
    return b.data;
}

NameField rawName(const QByteArray& bytes) {
    NameField f{};
    for (int i = 0; i < bytes.size() && i < 16; ++i)
        f[static_cast<size_t>(i)] = static_cast<uint8_t>(bytes[i]);
    return f;
}

NameField name(const char* text) {
    NameField f{};
    PackName(QString::fromUtf8(text), f);
    return f;
}

// A small database in which every field holds a value of its own, so a
// field written under the wrong key or from the wrong record shows.
void distinctValues(Database& db) {
    db.LnbCount = 2;
    db.LnbList[0] = {name("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db.LnbList[1] = {name("USER LNB"), 1, 11701, 9751, 10601, 10751, 11251, 1, 5, 1};
    db.SatCount = 2;
    db.SatList[0] = {name("Astra 1KR/1L"), 1, 2, 3, 4, 0x80C0};
    db.SatList[1] = {name("Hispasat"), 0, 5, 6, 1, 300};
    db.TpCount = 1;
    db.TpList[0] = {1, name("SES"), 11778, 27500, 3};
    db.ChannelCount = 1;
    db.ChannelList[0] = {0, 28106, name("Das Erste HD"), 5101, 5102, 5103, 256, 7, 1, 6};
    for (int s = 0; s < SpectrumSlots; ++s) {
        TSpectrumRecord& r = db.SpectrumList[s];
        for (size_t i = 0; i < r.Header.size(); ++i)
            r.Header[i] = static_cast<uint8_t>(s * 16 + i);
        r.Flag = static_cast<uint8_t>(s + 1);
        for (size_t i = 0; i < r.Data.size(); ++i)
            r.Data[i] = static_cast<uint8_t>((i * 7 + s) & 0xFF);
    }
    db.EncryptCount = 1;
    db.EncryptList[0] = {
        0x0100, 0xFFFF, 9, 0x1234, {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01, 0xAB, 0xCD}};
    TDeviceSettings& st = db.DeviceSettings;
    st.AutoPowerOff = 1;
    st.Backlit = 2;
    st.PowerDisplay = 3;
    st.Language = 4;
    st.OsdDelay = 5;
    st.Transparency = 6;
    for (size_t i = 0; i < st.Words8.size(); ++i)
        st.Words8[i] = static_cast<uint16_t>(1000 + i);
    for (size_t i = 0; i < st.Words32.size(); ++i)
        st.Words32[i] = static_cast<uint16_t>(2000 + i);
    for (size_t i = 0; i < st.Bytes32.size(); ++i)
        st.Bytes32[i] = static_cast<uint8_t>(100 + i);
    st.WordA = 60001;
    st.WordB = 60002;
    st.Contrast = 12;
    st.Color = 13;
    st.Brightness = 14;
    st.Volume = 15;
    st.SoundEffects = 16;
    st.AutoLoopCount = 17;
    st.RfLevelAdj = 18;
    st.LnbBoost = 19;
    st.Aspect = 20;
    st.Dolby = 21;
    st.WordC = 60003;
    st.WordD = 60004;
    st.ByteA = 22;
    st.ByteB = 23;
    // Past the counts: must not be dumped.
    db.LnbList[2].Lo1Freq = 1;
    db.SatList[2].Orbit = 1;
    db.TpList[1].Frequency = 1;
    db.ChannelList[1].Sid = 1;
    db.EncryptList[1].Word1 = 1;
}

// Three satellites, two transponders, three channels, every reference valid.
// Nothing for check to find: LNBs that receive their satellites'
// transponders, every satellite with a transponder, every channel named.
void consistent(Database& db) {
    db.LnbCount = 2;
    db.LnbList[0] = {name("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db.LnbList[1] = {name("SINGLE"), 2, 0, 9750, 0, 0, 0, 0, 6, 0};
    db.SatCount = 3;
    db.SatList[0] = {name("Hot Bird"), 0, 0, 0, 0, 0x8082};
    db.SatList[1] = {name("Thor"), 1, 0, 0, 0, 8};
    db.SatList[2] = {name("Astra"), 1, 0, 0, 0, 0x80C0};
    db.TpCount = 3;
    db.TpList[0] = {2, name("SES"), 11778, 27500, 0};
    db.TpList[1] = {0, name("RAI"), 11766, 29900, 1};
    db.TpList[2] = {1, name("Telenor"), 10872, 25000, 1};
    db.ChannelCount = 3;
    db.ChannelList[0] = {0, 1, name("Das Erste"), 0, 0, 0, 0, 0, 0, 1};
    db.ChannelList[1] = {1, 2, name("RAI 1"), 0, 0, 0, 0, 0, 0, 1};
    db.ChannelList[2] = {1, 3, name("RAI 2"), 0, 0, 0, 0, 0, 0, 1};
}

// Consistent lists of the given sizes: transponders spread over the
// satellites 20 MHz apart, past a 27500 kS/s carrier's band, channels over
// the transponders.
void filled(Database& db, int sats, int tps, int channels) {
    db.LnbCount = 1;
    db.LnbList[0] = {name("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db.SatCount = uint8_t(sats);
    for (int i = 0; i < sats; ++i)
        db.SatList[size_t(i)] = {name("Sat"), 0, 0, 0, 0, uint16_t(i)};
    db.TpCount = uint16_t(tps);
    for (int j = 0; j < tps; ++j)
        db.TpList[size_t(j)] = {uint8_t(j % sats), name("Net"), uint16_t(10700 + j / sats * 20),
                                27500, 0};
    db.ChannelCount = uint16_t(channels);
    for (int k = 0; k < channels; ++k)
        db.ChannelList[size_t(k)] = {
            uint16_t(k % tps), uint16_t(k), name("Ch"), 0, 0, 0, 0, 0, 0, 1};
}

using Fixture = void (*)(Database&);

QStringList keysInOrder(const QString& line) {
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("\"(\\w+)\": "));
    auto it = key.globalMatch(line);
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

// "Label:   value" lines of info, up to the satellite table.
QMap<QString, QString> infoFields(const QString& text) {
    QMap<QString, QString> fields;
    static const QRegularExpression field(QStringLiteral("^([A-Za-z ]+):\\s+(.*)$"));
    for (const QString& line : text.split(u'\n')) {
        if (line.isEmpty())
            break;
        const auto m = field.match(line);
        if (m.hasMatch())
            fields.insert(m.captured(1), m.captured(2));
    }
    return fields;
}

// Files under names given as the system's bytes, which QFile cannot take
// when they are not UTF-8.
bool writeLocal(const QByteArray& name, const QByteArray& bytes) {
    FILE* f = std::fopen(name.constData(), "wb");
    if (!f)
        return false;
    const bool written =
        std::fwrite(bytes.constData(), 1, bytes.size(), f) == static_cast<size_t>(bytes.size());
    return std::fclose(f) == 0 && written;
}

QByteArray readLocal(const QByteArray& name) {
    QByteArray bytes;
    FILE* f = std::fopen(name.constData(), "rb");
    if (!f)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(n));
    std::fclose(f);
    return bytes;
}

QByteArray shellQuoted(QByteArray word) {
    return '\'' + word.replace('\'', "'\\''") + '\'';
}

QStringList lines(const QByteArray& out) {
    QStringList l = QString::fromUtf8(out).split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

Q_DECLARE_METATYPE(Fixture)

class TestCli : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_demo;
    QString m_full;

    QString path(const QString& fileName) const { return m_dir.filePath(fileName); }

    QString writeDb(const QString& fileName, const Database& db) {
        const QString p = path(fileName);
        return SaveDB5(db, p) ? p : QString();
    }
    QString writeBytes(const QString& fileName, const QByteArray& bytes) {
        QFile f(path(fileName));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return f.fileName();
    }
    QString writeFixture(const QString& fileName, Fixture fixture) {
        auto db = NewDatabase();
        fixture(*db);
        return writeDb(fileName, *db);
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(CliPath), qPrintable(CliPath));
        QVERIFY2(QFile::exists(GeneratorPath), qPrintable(GeneratorPath));
        QVERIFY(m_dir.isValid());
        AnsiCodePage::setActive(1252);
        m_demo = path(QStringLiteral("demo.db5"));
        m_full = path(QStringLiteral("full.db5"));
        for (const auto& [kind, file] : {std::pair{QStringLiteral("demo"), m_demo},
                                         std::pair{QStringLiteral("full"), m_full}}) {
            const Run r = runProgram(GeneratorPath, {kind, file});
            QCOMPARE(r.code, 0);
            QVERIFY(r.err.isEmpty());
        }
    }

    // ---- help and usage --------------------------------------------------

    void help_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("usage");
        const QString tool = QStringLiteral("Usage: dishpoint-cli COMMAND");
        QTest::newRow("--help") << QStringList{"--help"} << tool;
        QTest::newRow("-h") << QStringList{"-h"} << tool;
        QTest::newRow("help") << QStringList{"help"} << tool;
        for (const char* c : {"info", "dump", "convert", "check", "diff", "tp-list", "tp-update",
                              "ch-list", "ch-update", "pointing"}) {
            const QString usage = QStringLiteral("Usage: dishpoint-cli %1 ").arg(QLatin1String(c));
            QTest::addRow("%s --help", c) << QStringList{c, "--help"} << usage;
            QTest::addRow("%s -h", c) << QStringList{c, "-h"} << usage;
            QTest::addRow("help %s", c) << QStringList{"help", c} << usage;
            // Help wins over missing or unreadable file arguments.
            QTest::addRow("%s FILE --help", c) << QStringList{c, "/no/such.db5", "--help"} << usage;
        }
        const QString help = QStringLiteral("Usage: dishpoint-cli help [COMMAND]");
        QTest::newRow("help help") << QStringList{"help", "help"} << help;
        QTest::newRow("help --help") << QStringList{"help", "--help"} << help;
    }
    void help() {
        QFETCH(QStringList, args);
        QFETCH(QString, usage);
        const Run r = cli(args);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.outText().startsWith(usage), qPrintable(r.outText()));
        QVERIFY(r.err.isEmpty());
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString demo = m_demo;
        QTest::newRow("no arguments") << QStringList{} << "Usage: dishpoint-cli";
        QTest::newRow("unknown command") << QStringList{"show", demo} << "unknown command 'show'";
        QTest::newRow("option before command")
            << QStringList{"--codepage", "1251", "info", demo} << "unknown command '--codepage'";
        QTest::newRow("unknown option")
            << QStringList{"info", "--verbose", demo} << "unknown option '--verbose'";
        QTest::newRow("info without file") << QStringList{"info"} << "'info' needs one file name";
        QTest::newRow("dump with two files")
            << QStringList{"dump", demo, demo} << "'dump' needs one file name";
        QTest::newRow("convert with one file")
            << QStringList{"convert", demo} << "'convert' needs two file names";
        QTest::newRow("code page not supported")
            << QStringList{"info", "--codepage", "437", demo} << "code page '437' is not supported";
        QTest::newRow("code page not a number") << QStringList{"dump", "--codepage=cyrillic", demo}
                                                << "code page 'cyrillic' is not supported";
        QTest::newRow("code page missing")
            << QStringList{"check", demo, "--codepage"} << "--codepage needs a number";
        QTest::newRow("code page on convert")
            << QStringList{"convert", "--codepage", "1251", demo, path("x.db5")}
            << "'convert' does not take --codepage";
        QTest::newRow("diff with one file")
            << QStringList{"diff", demo} << "'diff' needs two file names";
        QTest::newRow("diff of standard input with itself")
            << QStringList{"diff", "-", "-"} << "only one of A and B can be standard input";
        QTest::newRow("--json on check")
            << QStringList{"check", "--json", demo} << "'check' does not take --json";
        QTest::newRow("help of unknown command")
            << QStringList{"help", "show"} << "unknown command 'show'";
        QTest::newRow("help of two commands")
            << QStringList{"help", "convert", "extra"} << "'help' takes one command name";
    }
    void usageErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = cli(args);
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        QVERIFY(!QFile::exists(path("x.db5")));
    }

    // ---- unreadable and broken files -------------------------------------

    void readErrors_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");

        QFile demoFile(m_demo);
        QVERIFY(demoFile.open(QIODevice::ReadOnly));
        const QByteArray demo = demoFile.readAll();
        QByteArray wrongSatTag = demo;
        wrongSatTag[4 + 30 * static_cast<uint8_t>(demo[3])] = 0x47;
        QByteArray wrongType = demo;
        wrongType[1] = 0x24;

        struct Case {
            const char* tag;
            QString file;
            QString message;
        };
        const Case cases[] = {
            {"missing file", path("missing.db5"), FileIo::FileNotFound},
            {"empty file", writeBytes("empty.db5", {}), DbMessages::ReadBeyondEnd},
            {"one byte", writeBytes("one.db5", QByteArray(1, '\xA0')), DbMessages::ReadBeyondEnd},
            {"truncated in the channels", writeBytes("cut.db5", demo.left(12000)),
             DbMessages::ReadBeyondEnd},
            {"truncated in the settings", writeBytes("cut2.db5", demo.left(demo.size() - 1)),
             DbMessages::ReadBeyondEnd},
            {"wrong signature", writeBytes("type.db5", wrongType), DbMessages::WrongFileType},
            {"wrong satellite tag", writeBytes("sattag.db5", wrongSatTag), DbMessages::Section2},
            {".db5 bytes under an .lgd name", writeBytes("really-db5.LGD", demo),
             DbMessages::Section1},
            {".lgd bytes under a .db5 name",
             writeBytes("really-lgd.db5", buildFile(*NewDatabase(), true)),
             DbMessages::WrongFileType},
        };
        for (const char* command : {"info", "dump", "check", "convert"}) {
            for (const Case& c : cases) {
                // Joined here: g++ -O3 takes addRow's "%s" arguments for null.
                const QByteArray tag = QByteArray(command) + ": " + c.tag;
                QTest::newRow(tag.constData()) << command << c.file << c.message;
            }
        }
    }
    void readErrors() {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QVERIFY(!file.isEmpty());
        const QString out = path("converted.db5");
        QFile::remove(out);

        QStringList args{command, file};
        if (command == QLatin1String("convert"))
            args << out;
        const Run r = cli(args);
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.errText(), QStringLiteral("dishpoint-cli: %1: %2\n").arg(file, message));
        QVERIFY(!QFile::exists(out));
    }

    // Random damage to a real file: every command ends normally, with a
    // result or with a message.
    void damagedFilesNeverCrash() {
        QFile demoFile(m_demo);
        QVERIFY(demoFile.open(QIODevice::ReadOnly));
        const QByteArray demo = demoFile.readAll();
        std::mt19937 rng(20240611);
        for (int round = 0; round < 12; ++round) {
            QByteArray bytes = demo;
            if (round % 3 == 0)
                bytes.truncate(static_cast<int>(rng() % static_cast<unsigned>(demo.size())));
            const int flips = 1 + static_cast<int>(rng() % 8);
            for (int k = 0; k < flips && !bytes.isEmpty(); ++k) {
                // Counts sit in the first bytes of each section: hit them often.
                const unsigned limit = k % 2 ? 16 : static_cast<unsigned>(bytes.size());
                const int at = static_cast<int>(rng() % std::min<unsigned>(limit, bytes.size()));
                bytes[at] = static_cast<char>(rng());
            }
            const QString file = writeBytes(QStringLiteral("damaged%1.db5").arg(round), bytes);
            QVERIFY(!file.isEmpty());
            for (const char* command : {"info", "dump", "check"}) {
                const Run r = cli({command, file});
                QVERIFY2(!r.crashed, command);
                QVERIFY2(r.code >= 0 && r.code <= 2, command);
                if (r.code == 2)
                    QVERIFY(
                        r.errText().startsWith(QStringLiteral("dishpoint-cli: ") + file + ": "));
                if (r.code != 2 && QLatin1String(command) == QLatin1String("dump"))
                    QVERIFY(QJsonDocument::fromJson(r.out).isObject());
            }
        }
    }

    // Output that cannot be written (full disk) is an error, not a dump,
    // nor a help text read by a script.
    void outputWriteError_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("info") << QStringList{"info", m_demo};
        QTest::newRow("dump") << QStringList{"dump", m_demo};
        QTest::newRow("convert to standard output") << QStringList{"convert", m_demo, "-"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("help") << QStringList{"help"};
        QTest::newRow("help of a command") << QStringList{"help", "check"};
        QTest::newRow("command --help") << QStringList{"dump", "--help"};
        QTest::newRow("--version") << QStringList{"--version"};
    }
    void outputWriteError() {
        QFETCH(QStringList, args);
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(CliPath, args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("dishpoint-cli: cannot write the output\n"));
    }

    // Both programs name themselves and the build's version, and the
    // editor does so without a display and without a window.
    void version_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("dishpoint-cli") << CliPath << "dishpoint-cli";
        QTest::newRow("dishpoint") << EditorPath << "dishpoint";
    }
    void version() {
        QFETCH(QString, program);
        QFETCH(QString, name);
        const Run r = runProgram(program, {"--version"});
        QVERIFY(!r.crashed);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.outText(),
                 QStringLiteral("%1 (Dishpoint PC Software) %2\n").arg(name, DISHPOINT_VERSION));
    }

    // ---- standard input and output ---------------------------------------

    // "-" reads standard input as a .db5 file and writes to standard output,
    // with the same result as through a file.
    void standardStreams_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("sameAs");
        QTest::addColumn<QString>("input");
        const QString broken = path("broken.db5");
        const QString out = path("stream-out.db5");
        QTest::newRow("info") << QStringList{"info", "-"} << QStringList{"info", m_demo} << m_demo;
        QTest::newRow("dump") << QStringList{"dump", "--codepage", "1251", "-"}
                              << QStringList{"dump", "--codepage", "1251", m_demo} << m_demo;
        QTest::newRow("check with problems")
            << QStringList{"check", "-"} << QStringList{"check", broken} << broken;
        QTest::newRow("diff of standard input")
            << QStringList{"diff", "-", m_demo} << QStringList{"diff", broken, m_demo} << broken;
        QTest::newRow("diff with standard input")
            << QStringList{"diff", "--json", m_demo, "-"}
            << QStringList{"diff", "--json", m_demo, broken} << broken;
        QTest::newRow("convert from standard input")
            << QStringList{"convert", "-", out} << QStringList{"convert", m_full, out} << m_full;
        QTest::newRow("convert to standard output")
            << QStringList{"convert", m_demo, "-"} << QStringList{"convert", m_demo, "-"}
            << QString();
        QTest::newRow("convert between the streams")
            << QStringList{"convert", "-", "-"} << QStringList{"convert", m_demo, "-"} << m_demo;
        QTest::newRow("after --") << QStringList{"info", "--", "-"} << QStringList{"info", m_demo}
                                  << m_demo;
    }
    void standardStreams() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, sameAs);
        QFETCH(QString, input);
        auto db = NewDatabase();
        consistent(*db);
        db->ChannelList[1].TpIndex = 7;
        QVERIFY(!writeDb(QStringLiteral("broken.db5"), *db).isEmpty());
        QByteArray inputBytes;
        if (!input.isEmpty()) {
            QFile f(input);
            QVERIFY(f.open(QIODevice::ReadOnly));
            inputBytes = f.readAll();
        }
        const QString out = path("stream-out.db5");
        const auto written = [&out] {
            QFile f(out);
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            QFile::remove(out);
            return bytes;
        };

        QFile::remove(out);
        const Run expected = cli(sameAs);
        const QByteArray expectedFile = written();
        // In the test's folder, where a file named "-" would show.
        const Run r =
            runProgram(CliPath, args, QStringLiteral("C.UTF-8"), inputBytes, m_dir.path());
        QVERIFY(!r.crashed);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.code, expected.code);
        QVERIFY(r.out == expected.out);
        QVERIFY(written() == expectedFile);
        QVERIFY(!QFile::exists(path("-")));
        // The demo is written as the generator wrote it.
        if (args.first() == QLatin1String("convert") && args.last() == QLatin1String("-")) {
            QFile demo(m_demo);
            QVERIFY(demo.open(QIODevice::ReadOnly));
            QVERIFY(r.out == demo.readAll());
        }
    }

    void standardInputErrors_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << DbMessages::ReadBeyondEnd;
        QTest::newRow("not a database")
            << QByteArray("PK\x03\x04 certainly not a meter file") << DbMessages::WrongFileType;
        // Read as .db5 whatever it holds: there is no name to say .lgd.
        QTest::newRow("old format") << buildFile(*NewDatabase(), true) << DbMessages::WrongFileType;
    }
    void standardInputErrors() {
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        for (const QStringList& args :
             {QStringList{"info", "-"}, QStringList{"convert", "-", "-"}}) {
            const Run r = runProgram(CliPath, args, QStringLiteral("C.UTF-8"), input);
            QVERIFY(!r.crashed);
            QCOMPARE(r.code, 2);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.errText(),
                     QStringLiteral("dishpoint-cli: standard input: %1\n").arg(message));
        }
    }

    // ---- file names that are not UTF-8 -----------------------------------

    // Names are the system's bytes: one with a Latin-1 "é" (0xE9, no UTF-8)
    // is read, written and reported as it stands. QProcess cannot pass such
    // an argument, so a shell script written byte by byte runs the tool.
    void nonUtf8Names_data() {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QByteArray>("written"); // name of the file convert writes
        const QByteArray dir = QFile::encodeName(m_dir.path()) + '/';
        const QByteArray cafe = dir + "caf\xE9.db5";
        const QByteArray out = dir + "out\xE9.db5";
        const QByteArray missing = dir + "caf\xE9-missing.db5";
        const QByteArray noFolder = dir + "no-\xE9/out.db5";
        QTest::newRow("info") << QByteArrayList{"info", cafe} << 0 << QByteArray() << QByteArray();
        QTest::newRow("check") << QByteArrayList{"check", cafe} << 0 << QByteArray()
                               << QByteArray();
        QTest::newRow("convert to a new file")
            << QByteArrayList{"convert", cafe, out} << 0 << QByteArray() << out;
        QTest::newRow("convert over an older file")
            << QByteArrayList{"convert", cafe, cafe} << 0 << QByteArray() << cafe;
        QTest::newRow("missing file") << QByteArrayList{"info", missing} << 2
                                      << "dishpoint-cli: " + missing + ": File not found\n"
                                      << QByteArray();
        QTest::newRow("folder missing") << QByteArrayList{"convert", cafe, noFolder} << 2
                                        << "dishpoint-cli: " + noFolder + ": Path not found\n"
                                        << QByteArray();
    }
    void nonUtf8Names() {
        QFETCH(QByteArrayList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, err);
        QFETCH(QByteArray, written);
        QFile demoFile(m_demo);
        QVERIFY(demoFile.open(QIODevice::ReadOnly));
        const QByteArray demo = demoFile.readAll();
        const QByteArray cafe = QFile::encodeName(m_dir.path()) + "/caf\xE9.db5";
        QVERIFY(writeLocal(cafe, demo));
        if (!written.isEmpty() && written != cafe)
            QVERIFY(writeLocal(written, "previous"));
        QByteArray script = "exec " + shellQuoted(QFile::encodeName(CliPath));
        for (const QByteArray& a : args)
            script += ' ' + shellQuoted(a);
        QVERIFY(writeLocal(QFile::encodeName(path("run.sh")), script + '\n'));
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);

        const Run r = runProgram(QStringLiteral("/bin/sh"), {path("run.sh")});
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, code);
        QCOMPARE(r.err, err);
        if (code == 0 && args.first() == "info")
            QVERIFY(r.out.startsWith("Format:"));
        // The very name given, and no other file beside it.
        if (!written.isEmpty())
            QVERIFY(readLocal(written) == demo);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
        for (const QByteArray& name : {cafe, written})
            ::unlink(name.constData());
    }

    // ---- the translation template tool -----------------------------------

    void templateTool_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");          // start of standard output
        QTest::addColumn<QString>("err");          // part of standard error
        QTest::addColumn<QString>("templateFile"); // holds the template after
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: dishpoint-lngtemplate"
                                << QString() << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: dishpoint-lngtemplate" << QString()
                            << QString();
        QTest::newRow("help after a file")
            << QStringList{"New.lng", "--help"} << 0 << "Usage: dishpoint-lngtemplate" << QString()
            << QString();
        QTest::newRow("unknown option") << QStringList{"--german", "New.lng"} << 2 << QString()
                                        << "unknown option '--german'" << QString();
        QTest::newRow("no file") << QStringList{} << 2 << QString() << "Try" << QString();
        QTest::newRow("two files") << QStringList{"New.lng", "Other.lng"} << 2 << QString()
                                   << "give one OUTFILE" << QString();
        QTest::newRow("new file") << QStringList{"New.lng"} << 0 << QString() << QString()
                                  << "New.lng";
        QTest::newRow("existing translation")
            << QStringList{"German.lng"} << 1 << QString() << "give --force" << QString();
        QTest::newRow("existing translation, --force")
            << QStringList{"--force", "German.lng"} << 0 << QString() << QString() << "German.lng";
        QTest::newRow("file named like an option after --")
            << QStringList{"--", "--help"} << 0 << QString() << QString() << "--help";
    }
    void templateTool() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, templateFile);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QByteArray german = "LANGID=1031\n[$CONSTANTS]\nDelSat1=Satellit l\xC3\xB6schen?\n";
        QVERIFY(writeLocal(QFile::encodeName(work.filePath("German.lng")), german));

        const Run r =
            runProgram(TemplateToolPath, args, QStringLiteral("C.UTF-8"), {}, work.path());
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, code);
        QVERIFY2(r.outText().startsWith(out), qPrintable(r.outText()));
        QVERIFY2(r.errText().contains(err), qPrintable(r.errText()));
        QStringList expected{"German.lng"};
        if (!templateFile.isEmpty() && !expected.contains(templateFile))
            expected << templateFile;
        expected.sort();
        QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        if (templateFile != QLatin1String("German.lng"))
            QCOMPARE(readLocal(QFile::encodeName(work.filePath("German.lng"))), german);
        if (!templateFile.isEmpty()) {
            const QByteArray bytes = readLocal(QFile::encodeName(work.filePath(templateFile)));
            QVERIFY(bytes.startsWith("; Translation of Dishpoint PC Software."));
            QVERIFY(bytes.contains("[$CONSTANTS]"));
        }
    }

    // ---- info -------------------------------------------------------------

    void info_data() {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QString>("lnbs");
        QTest::addColumn<QString>("sats");
        QTest::addColumn<QString>("tps");
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QString>("encrypt");

        QTest::newRow("empty") << Fixture([](Database&) {}) << "0"
                               << "0 (0%)"
                               << "0 (0%)"
                               << "0 (0%)"
                               << "0";
        QTest::newRow("one each") << Fixture([](Database& db) {
            db.LnbCount = db.SatCount = db.EncryptCount = 1;
            db.TpCount = db.ChannelCount = 1;
        }) << "1"
                                  << "1 (0%)"
                                  << "1 (0%)"
                                  << "1 (0%)"
                                  << "1";
        QTest::newRow("usage bar examples") << Fixture([](Database& db) {
            db.SatCount = 124;
            db.TpCount = 59;
            db.ChannelCount = 10000;
        }) << "0"
                                            << "124 (50%)"
                                            << "59 (0%)"
                                            << "10000 (100%)"
                                            << "0";
        QTest::newRow("just below full") << Fixture([](Database& db) {
            db.SatCount = 247;
            db.TpCount = 5999;
            db.ChannelCount = 9999;
        }) << "0"
                                         << "247 (99%)"
                                         << "5999 (99%)"
                                         << "9999 (99%)"
                                         << "0";
        QTest::newRow("past the limits") << Fixture([](Database& db) {
            db.LnbCount = LnbCapacity;
            db.SatCount = SatCapacity;
            db.TpCount = TpCapacity;
            db.ChannelCount = ChannelCapacity;
            db.EncryptCount = EncryptCapacity;
        }) << "35"
                                         << "249 (100%)"
                                         << "6001 (100%)"
                                         << "10001 (100%)"
                                         << "101";
    }
    void info() {
        QFETCH(Fixture, fixture);
        const QString file = writeFixture(QStringLiteral("info.db5"), fixture);
        QVERIFY(!file.isEmpty());
        const Run r = cli({"info", "--codepage", "1252", file});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        const auto fields = infoFields(r.outText());
        QCOMPARE(fields.value("Format"), QStringLiteral(".db5"));
        QTEST(fields.value("LNBs"), "lnbs");
        QTEST(fields.value("Satellites"), "sats");
        QTEST(fields.value("Transponders"), "tps");
        QTEST(fields.value("Channels"), "channels");
        QTEST(fields.value("Encrypt list"), "encrypt");
        QCOMPARE(fields.value("Code page"), QStringLiteral("1252"));
    }

    void infoOfGeneratedFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sats");
        QTest::addColumn<QString>("tps");
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QString>("lnbs");
        QTest::newRow("demo") << m_demo << "12 (4%)"
                              << "300 (5%)"
                              << "(10%)"
                              << "10";
        QTest::newRow("full") << m_full << "248 (100%)"
                              << "6000 (100%)"
                              << "10000 (100%)"
                              << "35";
    }
    void infoOfGeneratedFiles() {
        QFETCH(QString, file);
        const Run r = cli({"info", file});
        QCOMPARE(r.code, 0);
        const auto fields = infoFields(r.outText());
        QTEST(fields.value("Satellites"), "sats");
        QTEST(fields.value("Transponders"), "tps");
        QFETCH(QString, channels);
        QVERIFY2(fields.value("Channels").endsWith(channels), qPrintable(fields.value("Channels")));
        QTEST(fields.value("LNBs"), "lnbs");
    }

    // The satellite lines count transponders and channels through the
    // references; dangling ones count for no satellite.
    void infoSatelliteLines() {
        auto db = NewDatabase();
        db->LnbCount = 1;
        db->SatCount = 3;
        db->SatList[0] = {name("Astra"), 0, 0, 0, 0, 0x80C0};
        db->SatList[1] = {name("Hispasat"), 0, 0, 0, 0, 300};
        db->SatList[2] = {name("Empty"), 0, 0, 0, 0, 0};
        db->TpCount = 4;
        db->TpList[0].SatIndex = 1;
        db->TpList[1].SatIndex = 0;
        db->TpList[2].SatIndex = 1;
        db->TpList[3].SatIndex = NoSatellite;
        db->ChannelCount = 6;
        const uint16_t tps[] = {0, 2, 2, 1, 3, 40};
        for (int i = 0; i < 6; ++i)
            db->ChannelList[i].TpIndex = tps[i];
        const QString file = writeDb(QStringLiteral("sats.db5"), *db);
        QVERIFY(!file.isEmpty());

        const Run r = cli({"info", file});
        QCOMPARE(r.code, 0);
        const QStringList all = lines(r.out);
        const int header =
            all.indexOf(QRegularExpression(QStringLiteral("^\\s*No\\s+Satellite.*$")));
        QVERIFY2(header > 0, qPrintable(r.outText()));
        const QStringList rows = all.mid(header + 1);
        QCOMPARE(rows.size(), 3);
        const auto cells = [](const QString& row) { return row.split(u' ', Qt::SkipEmptyParts); };
        QCOMPARE(cells(rows[0]), (QStringList{"1", "Astra", "19.2°", "E", "1", "1"}));
        QCOMPARE(cells(rows[1]), (QStringList{"2", "Hispasat", "30.0°", "W", "2", "3"}));
        QCOMPARE(cells(rows[2]), (QStringList{"3", "Empty", "0.0°", "W", "0", "0"}));
    }

    void infoOfOldFormat() {
        const QString file = writeBytes(QStringLiteral("old.Lgd"), buildFile(*NewDatabase(), true));
        const Run r = cli({"info", file});
        QCOMPARE(r.code, 0);
        QCOMPARE(infoFields(r.outText()).value("Format"), QStringLiteral(".lgd"));
    }

    // ---- dump -------------------------------------------------------------

    void dumpKnownDatabase() {
        auto db = NewDatabase();
        distinctValues(*db);
        const QString file = writeDb(QStringLiteral("known.db5"), *db);
        QVERIFY(!file.isEmpty());
        const Run r = cli({"dump", "--codepage", "1252", file});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());

        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonObject o = doc.object();
        QCOMPARE(o.keys().size(), 7);

        const QJsonArray lnbs = o["LnbList"].toArray();
        QCOMPARE(lnbs.size(), 2);
        const QJsonObject lnb = lnbs[1].toObject();
        QCOMPARE(lnb["Name"].toString(), QStringLiteral("USER LNB"));
        QCOMPARE(lnb["LnbType"].toInt(), 1);
        QCOMPARE(lnb["SwitchFreq"].toInt(), 11701);
        QCOMPARE(lnb["Lo1Freq"].toInt(), 9751);
        QCOMPARE(lnb["Lo2Freq"].toInt(), 10601);
        QCOMPARE(lnb["Lo3Freq"].toInt(), 10751);
        QCOMPARE(lnb["Lo4Freq"].toInt(), 11251);
        QCOMPARE(lnb["Circular"].toInt(), 1);
        QCOMPARE(lnb["Power"].toInt(), 5);
        QCOMPARE(lnb["Editable"].toInt(), 1);

        const QJsonArray sats = o["SatList"].toArray();
        QCOMPARE(sats.size(), 2);
        const QJsonObject sat = sats[0].toObject();
        QCOMPARE(sat["Name"].toString(), QStringLiteral("Astra 1KR/1L"));
        QCOMPARE(sat["LnbIndex"].toInt(), 1);
        QCOMPARE(sat["DiseqcType"].toInt(), 2);
        QCOMPARE(sat["DiseqcPort"].toInt(), 3);
        QCOMPARE(sat["LnbPower"].toInt(), 4);
        QCOMPARE(sat["Orbit"].toInt(), 0x80C0);
        QCOMPARE(sats[1].toObject()["Orbit"].toInt(), 300);

        const QJsonArray tps = o["TpList"].toArray();
        QCOMPARE(tps.size(), 1);
        const QJsonObject tp = tps[0].toObject();
        QCOMPARE(tp["SatIndex"].toInt(), 1);
        QCOMPARE(tp["Network"].toString(), QStringLiteral("SES"));
        QCOMPARE(tp["Frequency"].toInt(), 11778);
        QCOMPARE(tp["SymbolRate"].toInt(), 27500);
        QCOMPARE(tp["Polarity"].toInt(), 3);

        const QJsonArray channels = o["ChannelList"].toArray();
        QCOMPARE(channels.size(), 1);
        const QJsonObject ch = channels[0].toObject();
        QCOMPARE(ch["TpIndex"].toInt(), 0);
        QCOMPARE(ch["Sid"].toInt(), 28106);
        QCOMPARE(ch["Name"].toString(), QStringLiteral("Das Erste HD"));
        QCOMPARE(ch["VideoPid"].toInt(), 5101);
        QCOMPARE(ch["AudioPid"].toInt(), 5102);
        QCOMPARE(ch["PcrPid"].toInt(), 5103);
        QCOMPARE(ch["Scrambled"].toInt(), 256);
        QCOMPARE(ch["Radio"].toInt(), 7);
        QCOMPARE(ch["VideoCodec"].toInt(), 1);
        QCOMPARE(ch["AudioCodec"].toInt(), 6);

        const QJsonArray spectrum = o["SpectrumList"].toArray();
        QCOMPARE(spectrum.size(), 8);
        for (int s = 0; s < 8; ++s) {
            const QJsonObject slot = spectrum[s].toObject();
            const TSpectrumRecord& expected = db->SpectrumList[s];
            QCOMPARE(
                slot["Header"].toString(),
                QString::fromLatin1(
                    QByteArray(reinterpret_cast<const char*>(expected.Header.data()), 16).toHex()));
            QCOMPARE(slot["Flag"].toInt(), s + 1);
            const QString data = slot["Data"].toString();
            QCOMPARE(data.size(), 9600);
            QCOMPARE(data, data.toLower());
            QCOMPARE(QByteArray::fromHex(data.toLatin1()),
                     QByteArray(reinterpret_cast<const char*>(expected.Data.data()), 4800));
        }
        QCOMPARE(spectrum[1].toObject()["Header"].toString(),
                 QStringLiteral("101112131415161718191a1b1c1d1e1f"));

        const QJsonArray encrypt = o["EncryptList"].toArray();
        QCOMPARE(encrypt.size(), 1);
        const QJsonObject e = encrypt[0].toObject();
        QCOMPARE(e["Word1"].toInt(), 0x0100);
        QCOMPARE(e["Word2"].toInt(), 0xFFFF);
        QCOMPARE(e["Byte1"].toInt(), 9);
        QCOMPARE(e["Word3"].toInt(), 0x1234);
        QCOMPARE(e["Data"].toString(), QStringLiteral("deadbeef0001abcd"));

        const QJsonObject st = o["DeviceSettings"].toObject();
        const QStringList byteFields{"AutoPowerOff", "Backlit",  "PowerDisplay",
                                     "Language",     "OsdDelay", "Transparency"};
        for (int i = 0; i < byteFields.size(); ++i)
            QCOMPARE(st[byteFields[i]].toInt(), i + 1);
        const QStringList laterBytes{"Contrast",     "Color",         "Brightness", "Volume",
                                     "SoundEffects", "AutoLoopCount", "RfLevelAdj", "LnbBoost",
                                     "Aspect",       "Dolby"};
        for (int i = 0; i < laterBytes.size(); ++i)
            QCOMPARE(st[laterBytes[i]].toInt(), 12 + i);
        QCOMPARE(st["WordA"].toInt(), 60001);
        QCOMPARE(st["WordB"].toInt(), 60002);
        QCOMPARE(st["WordC"].toInt(), 60003);
        QCOMPARE(st["WordD"].toInt(), 60004);
        QCOMPARE(st["ByteA"].toInt(), 22);
        QCOMPARE(st["ByteB"].toInt(), 23);
        const auto checkArray = [&](const char* key, int size, int first) {
            const QJsonArray a = st[key].toArray();
            QCOMPARE(a.size(), size);
            for (int i = 0; i < size; ++i)
                QCOMPARE(a[i].toInt(), first + i);
        };
        checkArray("Words8", 8, 1000);
        checkArray("Words32", 32, 2000);
        checkArray("Bytes32", 32, 100);
    }

    // Keys in the order of the record tables, top-level keys included.
    void dumpKeyOrder() {
        auto db = NewDatabase();
        distinctValues(*db);
        const QString file = writeDb(QStringLiteral("order.db5"), *db);
        const Run r = cli({"dump", file});
        QCOMPARE(r.code, 0);
        const QStringList all = lines(r.out);
        QStringList topLevel;
        QMap<QString, QString> firstRecord;
        QString current;
        for (const QString& line : all) {
            static const QRegularExpression top(QStringLiteral("^  \"(\\w+)\": "));
            const auto m = top.match(line);
            if (m.hasMatch()) {
                current = m.captured(1);
                topLevel << current;
                if (line.contains(u'{'))
                    firstRecord.insert(current, line.mid(line.indexOf(u'{')));
            } else if (line.startsWith(QLatin1String("    {")) && !firstRecord.contains(current)) {
                firstRecord.insert(current, line);
            }
        }
        QCOMPARE(topLevel, (QStringList{"LnbList", "SatList", "TpList", "ChannelList",
                                        "SpectrumList", "EncryptList", "DeviceSettings"}));
        QCOMPARE(keysInOrder(firstRecord["LnbList"]),
                 (QStringList{"Name", "LnbType", "SwitchFreq", "Lo1Freq", "Lo2Freq", "Lo3Freq",
                              "Lo4Freq", "Circular", "Power", "Editable"}));
        QCOMPARE(
            keysInOrder(firstRecord["SatList"]),
            (QStringList{"Name", "LnbIndex", "DiseqcType", "DiseqcPort", "LnbPower", "Orbit"}));
        QCOMPARE(keysInOrder(firstRecord["TpList"]),
                 (QStringList{"SatIndex", "Network", "Frequency", "SymbolRate", "Polarity"}));
        QCOMPARE(keysInOrder(firstRecord["ChannelList"]),
                 (QStringList{"TpIndex", "Sid", "Name", "VideoPid", "AudioPid", "PcrPid",
                              "Scrambled", "Radio", "VideoCodec", "AudioCodec"}));
        QCOMPARE(keysInOrder(firstRecord["SpectrumList"]), (QStringList{"Header", "Flag", "Data"}));
        QCOMPARE(keysInOrder(firstRecord["EncryptList"]),
                 (QStringList{"Word1", "Word2", "Byte1", "Word3", "Data"}));
        QCOMPARE(
            keysInOrder(firstRecord["DeviceSettings"]),
            (QStringList{"AutoPowerOff", "Backlit",       "PowerDisplay", "Language",   "OsdDelay",
                         "Transparency", "Words8",        "Words32",      "Bytes32",    "WordA",
                         "WordB",        "Contrast",      "Color",        "Brightness", "Volume",
                         "SoundEffects", "AutoLoopCount", "RfLevelAdj",   "LnbBoost",   "Aspect",
                         "Dolby",        "WordC",         "WordD",        "ByteA",      "ByteB"}));
    }

    void dumpEmptyDatabase() {
        const QString file = writeDb(QStringLiteral("nothing.db5"), *NewDatabase());
        const Run r = cli({"dump", file});
        QCOMPARE(r.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        for (const char* key : {"LnbList", "SatList", "TpList", "ChannelList", "EncryptList"}) {
            QVERIFY2(o[key].isArray(), key);
            QCOMPARE(o[key].toArray().size(), 0);
        }
        QCOMPARE(o["SpectrumList"].toArray().size(), 8);
        QCOMPARE(o["SpectrumList"].toArray()[0].toObject()["Data"].toString(), QString(9600, u'0'));
        QVERIFY(o["DeviceSettings"].isObject());
    }

    // Name bytes that JSON must escape come back as the same text.
    void dumpEscaping_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QByteArray("say \"hi\"") << QStringLiteral("say \"hi\"");
        QTest::newRow("backslash") << QByteArray("C:\\TV\\") << QStringLiteral("C:\\TV\\");
        QTest::newRow("tab and newline") << QByteArray("a\tb\nc\r") << QStringLiteral("a\tb\nc\r");
        QTest::newRow("control bytes")
            << QByteArray("\x01\x02\x1f\x7f") << QStringLiteral("\x01\x02\x1f\x7f");
        QTest::newRow("slash and braces") << QByteArray("{a}/[b]") << QStringLiteral("{a}/[b]");
        QTest::newRow("Latin letters")
            << QByteArray("T\xfcrksat \xe9") << QStringLiteral("Türksat é");
        QTest::newRow("euro and quotes") << QByteArray("\x80 \x93x\x94") << QStringLiteral("€ “x”");
        QTest::newRow("undefined in 1252")
            << QByteArray("\x81\x8d\x9d") << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x9D);
        QTest::newRow("all 16 bytes")
            << QByteArray("0123456789abcdef") << QStringLiteral("0123456789abcdef");
    }
    void dumpEscaping() {
        QFETCH(QByteArray, bytes);
        auto db = NewDatabase();
        db->ChannelCount = 1;
        db->ChannelList[0].Name = rawName(bytes);
        const QString file = writeDb(QStringLiteral("escape.db5"), *db);
        const Run r = cli({"dump", "--codepage", "1252", file});
        QCOMPARE(r.code, 0);
        for (const char c : r.out)
            QVERIFY2(static_cast<uint8_t>(c) >= 0x20 || c == '\n', "raw control byte in output");
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QTEST(doc.object()["ChannelList"].toArray()[0].toObject()["Name"].toString(), "text");
    }

    void dumpFullDatabase() {
        const Run r = cli({"dump", m_full});
        QCOMPARE(r.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["LnbList"].toArray().size(), 35);
        QCOMPARE(o["SatList"].toArray().size(), 248);
        QCOMPARE(o["TpList"].toArray().size(), 6000);
        QCOMPARE(o["ChannelList"].toArray().size(), 10000);
        QCOMPARE(o["SpectrumList"].toArray().size(), 8);
        QCOMPARE(o["EncryptList"].toArray().size(), 101);
    }

    // ---- code pages -------------------------------------------------------

    void codePage_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        const QString c = QStringLiteral("C.UTF-8");
        // The name bytes 41 D0 E0 on each page.
        const struct {
            const char* page;
            const char* text;
        } pages[] = {{"1250", "AĐŕ"}, {"1251", "AРа"}, {"1252", "AÐà"},
                     {"1253", "AΠΰ"}, {"1254", "AĞà"}, {"1257", "AŠą"}};
        for (const auto& p : pages) {
            for (const char* command : {"dump", "info", "check"})
                QTest::addRow("%s --codepage %s", command, p.page)
                    << command << QStringList{"--codepage", p.page} << c
                    << QString::fromUtf8(p.text);
        }
        QTest::newRow("--codepage=1251")
            << "check" << QStringList{"--codepage=1251"} << c << QStringLiteral("AРа");
        QTest::newRow("default follows the locale: C")
            << "dump" << QStringList{} << c << QStringLiteral("AÐà");
        QTest::newRow("default follows the locale: Russian")
            << "dump" << QStringList{} << QStringLiteral("ru_RU.UTF-8") << QStringLiteral("AРа");
        QTest::newRow("option beats the locale")
            << "info" << QStringList{"--codepage", "1252"} << QStringLiteral("ru_RU.UTF-8")
            << QStringLiteral("AÐà");
    }
    void codePage() {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        auto db = NewDatabase();
        db->SatCount = 1;
        db->SatList[0].Name = rawName("A\xD0\xE0");
        db->SatList[0].LnbIndex = 7; // dangling, so check names the satellite
        const QString file = writeDb(QStringLiteral("codepage.db5"), *db);
        const Run r =
            runProgram(CliPath, QStringList{command} + options + QStringList{file}, locale);
        QVERIFY(!r.crashed);
        QVERIFY(r.err.isEmpty());
        if (command == QLatin1String("dump")) {
            const QJsonObject o = QJsonDocument::fromJson(r.out).object();
            QCOMPARE(o["SatList"].toArray()[0].toObject()["Name"].toString(), text);
        } else if (command == QLatin1String("check")) {
            QCOMPARE(r.code, 1);
            QCOMPARE(
                lines(r.out),
                (QStringList{QStringLiteral("Satellite 1 (%1): LNB 8 does not exist").arg(text),
                             QStringLiteral("Satellite 1 (%1): has no transponders").arg(text)}));
        } else {
            QCOMPARE(r.code, 0);
            QVERIFY2(r.outText().contains(QStringLiteral("  ") + text + u' '),
                     qPrintable(r.outText()));
        }
    }

    // ---- check ------------------------------------------------------------

    void check_data() {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<QStringList>("problems");

        QTest::newRow("consistent") << Fixture(consistent) << QStringList{};
        QTest::newRow("empty") << Fixture([](Database&) {}) << QStringList{};
        QTest::newRow("references on the last records") << Fixture([](Database& db) {
            consistent(db);
            db.SatList[0].LnbIndex = 1;
            db.TpList[0].SatIndex = 2;
            db.ChannelList[0].TpIndex = 2;
        }) << QStringList{};
        QTest::newRow("LNB past the list") << Fixture([](Database& db) {
            consistent(db);
            db.SatList[2].LnbIndex = 39;
        }) << QStringList{"Satellite 3 (Astra): LNB 40 does not exist"};
        QTest::newRow("LNB just past the count") << Fixture([](Database& db) {
            consistent(db);
            db.SatList[0].LnbIndex = 2;
        }) << QStringList{"Satellite 1 (Hot Bird): LNB 3 does not exist"};
        QTest::newRow("satellite just past the count")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpList[1].SatIndex = 3;
               })
            << QStringList{"Satellite 1 (Hot Bird): has no transponders",
                           "Transponder 2 (11766-H-29900): satellite 4 does not exist"};
        QTest::newRow("satellite marker")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpList[0].SatIndex = NoSatellite;
               })
            << QStringList{"Satellite 3 (Astra): has no transponders",
                           "Transponder 1 (11778-V-27500): satellite 256 does not exist"};
        QTest::newRow("transponder just past the count") << Fixture([](Database& db) {
            consistent(db);
            db.ChannelList[2].TpIndex = 3;
        }) << QStringList{"Channel 3 (RAI 2): transponder 4 does not exist"};
        QTest::newRow("transponder marker") << Fixture([](Database& db) {
            consistent(db);
            db.ChannelList[0].TpIndex = NoTransponder;
        }) << QStringList{"Channel 1 (Das Erste): transponder 65536 does not exist"};
        QTest::newRow("no LNBs at all")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.LnbCount = 0;
               })
            << QStringList{"Satellite 1 (Hot Bird): LNB 1 does not exist",
                           "Satellite 2 (Thor): LNB 2 does not exist",
                           "Satellite 3 (Astra): LNB 2 does not exist"};
        QTest::newRow("placeholders in names stay") << Fixture([](Database& db) {
            consistent(db);
            db.SatList[0].Name = name("50%3 off %1");
            db.SatList[0].LnbIndex = 9;
        }) << QStringList{"Satellite 1 (50%3 off %1): LNB 10 does not exist"};
        QTest::newRow("control characters in names") << Fixture([](Database& db) {
            consistent(db);
            db.ChannelList[0].Name = rawName("two\nlines\x01\x9d");
            db.ChannelList[0].TpIndex = 4;
        }) << QStringList{"Channel 1 (two\\x0Alines\\x01\\x9D): transponder 5 does not exist"};
        QTest::newRow("one of each, list order")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.ChannelList[1].TpIndex = 5;
                   db.TpList[1].SatIndex = 200;
                   db.SatList[1].LnbIndex = 30;
               })
            << QStringList{"Satellite 1 (Hot Bird): has no transponders",
                           "Satellite 2 (Thor): LNB 31 does not exist",
                           "Transponder 2 (11766-H-29900): satellite 201 does not exist",
                           "Channel 2 (RAI 1): transponder 6 does not exist"};
        // The rules beyond the references: each fault and the cases just
        // inside it.
        QTest::newRow("transponder in another's band") << Fixture([](Database& db) {
            consistent(db);
            db.TpCount = 4;
            db.TpList[3] = {2, name("SES"), 11796, 22000, 0}; // inside the wider one's band
        }) << QStringList{"Transponder 4 (11796-V-22000): repeats transponder 1 (11778-V-27500)"};
        QTest::newRow("transponder past the band, other polarisation or satellite")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpCount = 6;
                   db.TpList[3] = {2, name("SES"), 11797, 22000, 0}; // 27500 reaches 18 MHz
                   db.TpList[4] = {2, name("SES"), 11778, 22000, 1};
                   db.TpList[5] = {0, name("SES"), 11778, 22000, 0};
               })
            << QStringList{};
        QTest::newRow("three on one frequency name the first")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpCount = 5;
                   db.TpList[3] = {2, name("SES"), 11776, 22000, 0};
                   db.TpList[4] = {2, name("SES"), 11776, 22000, 7}; // shown as V
               })
            << QStringList{"Transponder 4 (11776-V-22000): repeats transponder 1 (11778-V-27500)",
                           "Transponder 5 (11776-V-22000): repeats transponder 1 (11778-V-27500)"};
        QTest::newRow("SID twice on a transponder") << Fixture([](Database& db) {
            consistent(db);
            db.ChannelList[2].Sid = 2;
        }) << QStringList{"Channel 3 (RAI 2): SID 2 repeats channel 2 (RAI 1)"};
        QTest::newRow("SID again on another transponder") << Fixture([](Database& db) {
            consistent(db);
            db.ChannelList[0].Sid = 2;
        }) << QStringList{};
        QTest::newRow("universal, low band below its range")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpList[1].Frequency = 10699;
               })
            << QStringList{"Transponder 2 (10699-H-29900): LNB 1 (UNIVERSAL) cannot receive it: "
                           "IF 949 MHz from LO 9750 MHz"};
        QTest::newRow("universal, high band above its range")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpList[1].Frequency = 12751;
               })
            << QStringList{"Transponder 2 (12751-H-29900): LNB 1 (UNIVERSAL) cannot receive it: "
                           "IF 2151 MHz from LO 10600 MHz"};
        QTest::newRow("universal, the edges of both bands") << Fixture([](Database& db) {
            consistent(db);
            db.TpCount = 6;
            db.TpList[1].Frequency = 10700;
            db.TpList[3] = {0, name("RAI"), 11699, 27500, 1};
            db.TpList[4] = {0, name("RAI"), 11702, 27500, 0}; // 11699 H's band
            db.TpList[5] = {0, name("RAI"), 12750, 27500, 1};
        }) << QStringList{};
        QTest::newRow("C-band single LNB")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.LnbList[1] = {name("C-BAND"), 2, 0, 5150, 0, 0, 0, 0, 6, 0};
                   db.TpList[0].Frequency = 3000;
                   db.TpList[2].Frequency = 4201;
               })
            << QStringList{"Transponder 3 (4201-H-25000): LNB 2 (C-BAND) cannot receive it: "
                           "IF 949 MHz from LO 5150 MHz"};
        QTest::newRow("MDU: any of its oscillators")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.LnbList[1] = {name("MDU"), 1, 11700, 9750, 10250, 10750, 11250, 0, 6, 0};
                   db.TpList[0].Frequency = 13400;
                   db.TpList[2].Frequency = 13401;
               })
            << QStringList{"Transponder 3 (13401-H-25000): LNB 2 (MDU) cannot receive it: "
                           "IF 2151 MHz from LO 11250 MHz"};
        QTest::newRow("symbol rates outside 1000-45000")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpCount = 5;
                   db.TpList[0].SymbolRate = 999;
                   db.TpList[1].SymbolRate = 1000;
                   db.TpList[2].SymbolRate = 45000;
                   db.TpList[3] = {2, name("SES"), 11900, 45001, 0};
                   db.TpList[4] = {2, name("SES"), 11850, 0, 0};
               })
            << QStringList{"Transponder 1 (11778-V-999): symbol rate 999 is outside 1000-45000",
                           "Transponder 4 (11900-V-45001): symbol rate 45001 is outside 1000-45000",
                           "Transponder 5 (11850-V-0): symbol rate 0 is outside 1000-45000"};
        QTest::newRow("satellite without transponders") << Fixture([](Database& db) {
            consistent(db);
            db.TpList[2].SatIndex = 2;
        }) << QStringList{"Satellite 2 (Thor): has no transponders"};
        QTest::newRow("two satellites on one switch port")
            << Fixture([](Database& db) {
                   consistent(db);
                   for (int i : {0, 2}) {
                       db.SatList[size_t(i)].DiseqcType = 2;
                       db.SatList[size_t(i)].DiseqcPort = 3;
                   }
                   db.SatList[1].DiseqcType = 4; // a motor's port is no switch port
                   db.SatList[1].DiseqcPort = 3;
               })
            << QStringList{"Satellite 3 (Astra): shares DISEQC 1.0 PORT D with satellite 1 "
                           "(Hot Bird)"};
        QTest::newRow("channel without a name") << Fixture([](Database& db) {
            consistent(db);
            db.ChannelList[1].Name = NameField{};
        }) << QStringList{"Channel 2 (): has no name"};
        QTest::newRow("lists past the limits")
            << Fixture([](Database& db) { filled(db, SatCapacity, TpCapacity, ChannelCapacity); })
            << QStringList{"Satellites: 249 is above the limit of 248",
                           "Transponders: 6001 is above the limit of 6000",
                           "Channels: 10001 is above the limit of 10000"};
        QTest::newRow("lists at the limits") << Fixture([](Database& db) {
            filled(db, MaxSatellites, MaxTransponders, MaxChannels);
        }) << QStringList{};
    }
    void check() {
        QFETCH(Fixture, fixture);
        QFETCH(QStringList, problems);
        const QString file = writeFixture(QStringLiteral("check.db5"), fixture);
        QVERIFY(!file.isEmpty());
        const Run r = cli({"check", "--codepage", "1252", file});
        QVERIFY(!r.crashed);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(lines(r.out), problems);
        QCOMPARE(r.code, problems.isEmpty() ? 0 : 1);
    }

    void checkGeneratedFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("demo") << m_demo;
    }
    void checkGeneratedFiles() {
        QFETCH(QString, file);
        const Run r = cli({"check", file});
        QCOMPARE(r.outText(), QString());
        QCOMPARE(r.code, 0);
    }

    // The full database names existing records everywhere, but its LNBs
    // are dealt out without regard to the frequencies and its frequencies
    // are random, and its 248 satellites share the few switch ports: only
    // the reception, repeat and port rules find something.
    void checkFullDatabase() {
        const Run r = cli({"check", m_full});
        QCOMPARE(r.code, 1);
        const QStringList found = lines(r.out);
        QVERIFY(!found.isEmpty());
        for (const QString& line : found)
            QVERIFY2(line.contains(QLatin1String(" cannot receive it: ")) ||
                         line.contains(QLatin1String(": repeats transponder ")) ||
                         line.contains(QLatin1String(": shares ")),
                     qPrintable(line));
    }

    // ---- diff -------------------------------------------------------------

    void diff_data() {
        QTest::addColumn<Fixture>("b");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the same") << Fixture(consistent) << QStringList{};
        QTest::newRow("the same in another order") << Fixture([](Database& db) {
            consistent(db);
            std::swap(db.ChannelList[1], db.ChannelList[2]);
            db.TpList[0].Frequency = 11778;
        }) << QStringList{};
        QTest::newRow("fields and one-sided records")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpList[0].SymbolRate = 22000;
                   db.ChannelList[2].Name = name("RAI Due");
                   db.SatList[1].Name = name("Thor 5");
                   db.TpCount = 4;
                   db.TpList[3] = {0, name("RAI"), 12000, 27500, 0};
               })
            << QStringList{
                   // One line of output over two literals, not a missing comma.
                   // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                   "Satellite Hot Bird (13.0° E), transponder 11766-H-29900, channel 3 (RAI 2): "
                   "Name \"RAI 2\" -> \"RAI Due\"",
                   "Satellite Hot Bird (13.0° E), transponder 12000-V-27500: only in B (0 "
                   "channels)",
                   "Satellite Thor (0.8° W): only in A (1 transponder, 0 channels)",
                   "Satellite Astra (19.2° E), transponder 11778-V-27500: SymbolRate 27500 -> "
                   "22000",
                   "Satellite Thor 5 (0.8° W): only in B (1 transponder, 0 channels)"};
        QTest::newRow("a channel only in B, within 2 MHz")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.TpList[1].Frequency = 11764;
                   db.ChannelCount = 4;
                   db.ChannelList[3] = {1, 9, name("RAI 3"), 0, 0, 0, 0, 0, 0, 1};
               })
            << QStringList{
                   "Satellite Hot Bird (13.0° E), transponder 11766-H-29900: Frequency 11766 -> "
                   "11764",
                   "Satellite Hot Bird (13.0° E), transponder 11766-H-29900, channel 9 (RAI 3): "
                   "only "
                   "in B"};
        QTest::newRow("every field of the LNB")
            << Fixture([](Database& db) {
                   consistent(db);
                   db.LnbList[0].Lo2Freq = 0;
                   db.LnbList[0].Lo3Freq = 10600;
                   db.LnbList[1].LnbType = 0;
                   db.LnbList[1].SwitchFreq = 11700;
               })
            << QStringList{// One line of output over two literals, not a missing comma.
                           // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                           "Satellite Hot Bird (13.0° E): LnbIndex \"UNIVERSAL (9750/10600)\" -> "
                           "\"UNIVERSAL (9750/0/10600)\"",
                           "Satellite Thor (0.8° W): LnbIndex.LnbType 2 -> 0",
                           "Satellite Thor (0.8° W): LnbIndex.SwitchFreq 0 -> 11700",
                           "Satellite Astra (19.2° E): LnbIndex.LnbType 2 -> 0",
                           "Satellite Astra (19.2° E): LnbIndex.SwitchFreq 0 -> 11700"};
        QTest::newRow("a polarisation code past 3") << Fixture([](Database& db) {
            consistent(db);
            db.TpList[0].Polarity = 4;
        }) << QStringList{"Satellite Astra (19.2° E), transponder 11778-V-27500: Polarity 0 -> 4"};
    }
    void diff() {
        QFETCH(Fixture, b);
        QFETCH(QStringList, expected);
        const QString fileA = writeFixture(QStringLiteral("diff-a.db5"), consistent);
        const QString fileB = writeFixture(QStringLiteral("diff-b.db5"), b);
        const Run r = cli({"diff", fileA, fileB});
        QVERIFY(!r.crashed);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(lines(r.out), expected);
        QCOMPARE(r.code, expected.isEmpty() ? 0 : 1);

        const Run json = cli({"diff", "--json", fileA, fileB});
        QCOMPARE(json.code, r.code);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(json.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o["same"].toBool(), expected.isEmpty());
        QCOMPARE(o["satellites"].toArray().isEmpty(), expected.isEmpty());
    }

    void diffJson() {
        const QString fileA = writeFixture(QStringLiteral("json-a.db5"), consistent);
        const QString fileB = writeFixture(QStringLiteral("json-b.db5"), [](Database& db) {
            consistent(db);
            db.TpList[0].SymbolRate = 22000;
            db.SatList[1].Name = name("Thor 5");
            db.ChannelList[2].Name = name("RAI \"Due\"");
        });
        const Run r = cli({"diff", "--json", "--codepage", "1252", fileA, fileB});
        QCOMPARE(r.code, 1);
        const QJsonArray sats = QJsonDocument::fromJson(r.out).object()["satellites"].toArray();
        QCOMPARE(sats.size(), 4);
        const QJsonObject hotBird = sats[0].toObject();
        QCOMPARE(hotBird["in"].toString(), QStringLiteral("both"));
        QCOMPARE(hotBird["a"].toInt(), 1);
        QCOMPARE(hotBird["b"].toInt(), 1);
        const QJsonObject channel =
            hotBird["transponders"].toArray()[0].toObject()["channels"].toArray()[0].toObject();
        QCOMPARE(channel["Sid"].toInt(), 3);
        const QJsonObject nameField = channel["fields"].toArray()[0].toObject();
        QCOMPARE(nameField["field"].toString(), QStringLiteral("Name"));
        QCOMPARE(nameField["b"].toString(), QStringLiteral("RAI \"Due\""));
        // One-sided: the whole satellite with its transponders.
        const QJsonObject thor = sats[1].toObject();
        QCOMPARE(thor["in"].toString(), QStringLiteral("a"));
        QVERIFY(thor["b"].isNull());
        QCOMPARE(thor["transponders"].toArray()[0].toObject()["Frequency"].toInt(), 10872);
        const QJsonObject astraTp = sats[2].toObject()["transponders"].toArray()[0].toObject();
        const QJsonObject rate = astraTp["fields"].toArray()[0].toObject();
        QCOMPARE(rate["field"].toString(), QStringLiteral("SymbolRate"));
        QCOMPARE(rate["a"].toInt(), 27500);
        QCOMPARE(rate["b"].toInt(), 22000);
        QCOMPARE(sats[3].toObject()["in"].toString(), QStringLiteral("b"));
        QCOMPARE(sats[3].toObject()["Name"].toString(), QStringLiteral("Thor 5"));
    }

    void diffErrors() {
        const QString missing = path("no-such.db5");
        const Run r = cli({"diff", m_demo, missing});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.errText(), QStringLiteral("dishpoint-cli: %1: File not found\n").arg(missing));
        const Run first = cli({"diff", missing, m_demo});
        QCOMPARE(first.code, 2);
        QCOMPARE(first.errText(),
                 QStringLiteral("dishpoint-cli: %1: File not found\n").arg(missing));
    }

    // Random databases with dangling references and markers: check lists
    // exactly the references a plain scan finds, dump gives every record.
    void randomDatabases() {
        std::mt19937 rng(7);
        RandomDbOptions options;
        options.danglingPercent = 10;
        for (int round = 0; round < 10; ++round) {
            const auto db = RandomDatabase(rng, options);
            const QString file = writeDb(QStringLiteral("random%1.db5").arg(round), *db);
            QVERIFY(!file.isEmpty());
            int dangling = 0;
            for (int i = 0; i < db->SatCount; ++i)
                dangling += db->SatList[i].LnbIndex >= db->LnbCount;
            for (int i = 0; i < db->TpCount; ++i)
                dangling += db->TpList[i].SatIndex >= db->SatCount;
            for (int i = 0; i < db->ChannelCount; ++i)
                dangling += db->ChannelList[i].TpIndex >= db->TpCount;

            const Run checked = cli({"check", file});
            QVERIFY(!checked.crashed);
            const QStringList found = lines(checked.out);
            QCOMPARE(found.filter(QStringLiteral(" does not exist")).size(), dangling);
            QCOMPARE(checked.code, found.isEmpty() ? 0 : 1);

            const Run dumped = cli({"dump", file});
            QCOMPARE(dumped.code, 0);
            const QJsonObject o = QJsonDocument::fromJson(dumped.out).object();
            QCOMPARE(o["SatList"].toArray().size(), int(db->SatCount));
            QCOMPARE(o["ChannelList"].toArray().size(), int(db->ChannelCount));

            const Run info = cli({"info", file});
            QCOMPARE(info.code, 0);
        }
    }

    // ---- convert ----------------------------------------------------------

    void convertOldFormat_data() {
        QTest::addColumn<QString>("inName");
        QTest::addColumn<int>("satFiller");
        QTest::newRow(".lgd") << "old.lgd" << 0x0000;
        QTest::newRow(".LGD, bytes in the unused satellite field") << "OLD.LGD" << 0xBEEF;
        QTest::newRow(".Lgd") << "old2.Lgd" << 0xFFFF;
    }
    void convertOldFormat() {
        QFETCH(QString, inName);
        QFETCH(int, satFiller);
        auto db = NewDatabase();
        distinctValues(*db);
        const QString in =
            writeBytes(inName, buildFile(*db, true, static_cast<uint16_t>(satFiller)));
        QVERIFY(!in.isEmpty());
        const QString out = path(QStringLiteral("converted.db5"));
        QFile::remove(out);

        const Run r = cli({"convert", in, out});
        QCOMPARE(r.errText(), QString());
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty());

        // The settings the old format lacks come out as 0.
        auto expected = std::make_unique<Database>(*db);
        TDeviceSettings& s = expected->DeviceSettings;
        s.Words32.fill(0);
        s.Bytes32.fill(0);
        s.WordC = s.WordD = 0;
        s.ByteA = s.ByteB = 0;
        QFile converted(out);
        QVERIFY(converted.open(QIODevice::ReadOnly));
        QCOMPARE(converted.readAll().toHex(), buildFile(*expected, false).toHex());
    }

    void convertDb5_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("trailing");
        QTest::newRow("demo") << m_demo << QByteArray();
        QTest::newRow("full") << m_full << QByteArray();
        QTest::newRow("bytes after the settings are dropped") << m_demo << QByteArray("junk");
    }
    void convertDb5() {
        QFETCH(QString, source);
        QFETCH(QByteArray, trailing);
        QFile f(source);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        const QString in = writeBytes(QStringLiteral("in.db5"), original + trailing);
        const QString out = path(QStringLiteral("out.db5"));
        const Run r = cli({"convert", in, out});
        QCOMPARE(r.code, 0);
        QFile converted(out);
        QVERIFY(converted.open(QIODevice::ReadOnly));
        QVERIFY(converted.readAll() == original);
    }

    void convertWriteErrors_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        QTest::newRow("old-format name")
            << path("target.lgd") << "the old .lgd format cannot be written";
        QTest::newRow("old-format name, upper case")
            << path("TARGET.LGD") << "the old .lgd format cannot be written";
        QTest::newRow("folder missing") << path("no/such/folder/out.db5") << QString();
    }
    void convertWriteErrors() {
        QFETCH(QString, out);
        QFETCH(QString, message);
        const QString previous = writeBytes(QFileInfo(out).fileName(), "previous");
        const Run r = cli({"convert", m_demo, out});
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, 2);
        const QString prefix = QStringLiteral("dishpoint-cli: %1: ").arg(out);
        QVERIFY2(r.errText().startsWith(prefix), qPrintable(r.errText()));
        QVERIFY(r.errText().size() > prefix.size() + 1);
        QVERIFY(r.errText().contains(message));
        // Nothing written over a file of that name.
        QFile f(previous);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous"));
    }

    // ---- the generator ----------------------------------------------------

    void generatorIsDeterministic_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<qint64>("size");
        QTest::newRow("demo") << "demo" << m_demo << qint64(-1);
        QTest::newRow("full") << "full" << m_full
                              << qint64(Db5EmptySize + 30 * 35 + 22 * 248 + 22 * 6000 + 31 * 10000 +
                                        15 * 101);
    }
    void generatorIsDeterministic() {
        QFETCH(QString, kind);
        QFETCH(QString, existing);
        QFETCH(qint64, size);
        // Another locale must not change the bytes (names go through 1252).
        const QString again = path(kind + QStringLiteral("-again.db5"));
        const Run r = runProgram(GeneratorPath, {kind, again}, QStringLiteral("ru_RU.UTF-8"));
        QCOMPARE(r.code, 0);
        QFile a(existing), b(again);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray first = a.readAll();
        QVERIFY(first == b.readAll());
        if (size >= 0)
            QCOMPARE(qint64(first.size()), size);
    }

    // Names fit the editor (15 characters of code page 1252) and the demo
    // holds what it promises.
    void demoContents() {
        const Run r = cli({"dump", "--codepage", "1252", m_demo});
        QCOMPARE(r.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        for (const char* list : {"LnbList", "SatList", "TpList", "ChannelList"}) {
            for (const QJsonValue v : o[list].toArray()) {
                const QJsonObject rec = v.toObject();
                const QString text =
                    rec.contains("Name") ? rec["Name"].toString() : rec["Network"].toString();
                QVERIFY2(!text.isEmpty() && text.size() <= 15 && !text.contains(u'?'),
                         qPrintable(text));
            }
        }
        const QJsonArray sats = o["SatList"].toArray();
        QCOMPARE(sats.size(), 12);
        QCOMPARE(sats[0].toObject()["Name"].toString(), QStringLiteral("Astra 1KR/1L"));
        QCOMPARE(sats[0].toObject()["Orbit"].toInt(), 0x80C0);
        QCOMPARE(sats[5].toObject()["Name"].toString(), QStringLiteral("Türksat 4A"));
        QCOMPARE(sats[5].toObject()["Orbit"].toInt(), 0x8000 | 420);
        // DiSEqC 1.0 ports A to D on the first four satellites.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sats[i].toObject()["DiseqcType"].toInt(), 2);
            QCOMPARE(sats[i].toObject()["DiseqcPort"].toInt(), i);
        }
        int editable = 0;
        for (const QJsonValue v : o["LnbList"].toArray())
            editable += v.toObject()["Editable"].toInt() == 1;
        QCOMPARE(editable, 1);

        const QJsonArray channels = o["ChannelList"].toArray();
        QVERIFY(channels.size() >= 900 && channels.size() <= 1200);
        int radio = 0, scrambled = 0;
        for (const QJsonValue v : channels) {
            radio += v.toObject()["Radio"].toInt() != 0;
            scrambled += v.toObject()["Scrambled"].toInt() != 0;
        }
        QVERIFY(radio > 0 && radio < channels.size() / 2);
        QVERIFY(scrambled > 0 && scrambled < channels.size() / 2);
        for (const QJsonValue v : o["TpList"].toArray()) {
            const int f = v.toObject()["Frequency"].toInt();
            QVERIFY2(f >= 10700 && f <= 12750, qPrintable(QString::number(f)));
        }
        const QJsonObject st = o["DeviceSettings"].toObject();
        for (const char* level : {"Transparency", "Contrast", "Color", "Brightness", "Volume"})
            QVERIFY(st[level].toInt() <= 20);
    }

    void generatorErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        QTest::newRow("no arguments") << QStringList{} << 2;
        QTest::newRow("unknown kind") << QStringList{"huge", path("x.db5")} << 2;
        QTest::newRow("folder missing") << QStringList{"demo", path("no/such/x.db5")} << 2;
    }
    void generatorErrors() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run r = runProgram(GeneratorPath, args);
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, code);
        if (code == 0)
            QVERIFY(r.outText().startsWith(QStringLiteral("Usage: dishpoint-sampledata")));
        else
            QVERIFY(!r.err.isEmpty());
        QVERIFY(!QFile::exists(path("x.db5")));
    }

    // ---- transponder lists -------------------------------------------------

    QString listFile(const char* name) const {
        return QStringLiteral(DISHPOINT_TEST_DATA "/tplists/") + QLatin1String(name);
    }

    void tpListText() {
        const Run r = cli({"tp-list", listFile("west.ini")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.outText(), QStringLiteral("Format: ini\n\nSatellite 1: Hispasat 30W "
                                             "(30.0\u00B0 W), 3 transponders\n"
                                             "11731-H-27500\n12015-L-30000\n12092-R-27500\n"));
        QVERIFY(r.err.isEmpty());
    }

    void tpListJson() {
        const Run r = cli({"tp-list", "--json", listFile("satellites.xml")});
        QCOMPARE(r.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["format"].toString(), QStringLiteral("enigma2"));
        const QJsonArray sats = o["satellites"].toArray();
        QCOMPARE(sats.size(), 3);
        QCOMPARE(sats[0].toObject()["orbit"].toInt(), 192);
        QCOMPARE(sats[0].toObject()["merged"].toInt(), 1);
        QCOMPARE(sats[1].toObject()["orbit"].toInt(), -300);
        const QJsonObject tp = sats[1].toObject()["transponders"].toArray()[1].toObject();
        QCOMPARE(tp["frequency"].toInt(), 12015);
        QCOMPARE(tp["polarization"].toString(), QStringLiteral("L"));
        QCOMPARE(tp["symbolRate"].toInt(), 30000);
        QVERIFY(sats[2].toObject()["orbit"].isDouble());
    }

    void tpListFromStandardInput() {
        const Run r = runProgram(CliPath, {"tp-list", "-"}, QStringLiteral("C.UTF-8"),
                                 "S 11778000 V 27500000 3/4\nS 10714000 H 128000 3/4\n");
        QCOMPARE(r.code, 0);
        QVERIFY2(r.outText().endsWith("11778-V-27500\n10714-H-1000\n"), qPrintable(r.outText()));
        // The raised symbol rate is named.
        QVERIFY2(r.errText().contains("line 2: symbol rate"), qPrintable(r.errText()));
    }

    // Counts read "1 transponder", "2 transponders".
    void tpListCounts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("heading");
        // A list without any transponder is refused; one satellite of
        // several may have none.
        QTest::newRow("none") << QByteArray("<satellites><sat name=\"a\" position=\"192\"/>"
                                            "<sat name=\"b\" position=\"130\"><transponder "
                                            "frequency=\"10714000\" symbol_rate=\"22000000\" "
                                            "polarization=\"0\"/></sat></satellites>\n")
                              << ", 0 transponders\n";
        QTest::newRow("one") << QByteArray("S 11778000 V 27500000 3/4\n") << ", 1 transponder\n";
        QTest::newRow("two, one merged")
            << QByteArray("S 11778000 V 27500000 3/4\nS 11778000 V 27500000 3/4\n"
                          "S 10714000 H 22000000 5/6\n")
            << ", 2 transponders (1 duplicate merged)\n";
        QTest::newRow("one, two merged")
            << QByteArray("S 11778000 V 27500000 3/4\nS 11778000 V 27500000 3/4\n"
                          "S 11778000 V 27500000 3/4\n")
            << ", 1 transponder (2 duplicates merged)\n";
    }
    void tpListCounts() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, heading);
        const Run r = runProgram(CliPath, {"tp-list", "-"}, QStringLiteral("C.UTF-8"), bytes);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.outText().contains(heading), qPrintable(r.outText()));
    }

    void tpListErrors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed block")
            << QByteArray("[CHANNEL]\nFREQUENCY = 10714000\n\n[CHANNEL]\nFREQUENCY = 10729000\n")
            << "list.txt, line 1: ";
        QTest::newRow("no transponders")
            << QByteArray("# nothing yet\n") << "list.txt: holds no transponders";
        QTest::newRow("not a list") << QByteArray("hello\n") << "list.txt: not a transponder list";
    }
    void tpListErrors() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("list.txt"));
        WriteWholeFile(file, bytes);
        const Run r = cli({"tp-list", file});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.errText().startsWith("dishpoint-cli: " + path(message)),
                 qPrintable(r.errText()));
    }

    // A line that cannot be read is skipped: named on standard error and
    // counted in the output.
    void tpListSkipped() {
        const Run r = runProgram(CliPath, {"tp-list", "-"}, QStringLiteral("C.UTF-8"),
                                 "S 11778000 V 27500000 3/4\nS 10714000 H\nS 1 X 2\n");
        QCOMPARE(r.code, 0);
        QVERIFY2(r.outText().contains(", 1 transponder (2 lines skipped)\n"),
                 qPrintable(r.outText()));
        QVERIFY2(r.errText().contains("line 2: expected 'S freq pol sr fec'"),
                 qPrintable(r.errText()));
        const Run json = runProgram(CliPath, {"tp-list", "--json", "-"}, QStringLiteral("C.UTF-8"),
                                    "S 11778000 V 27500000 3/4\nS 10714000 H\n");
        QCOMPARE(json.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(o["skipped"].toInt(), 0);
        QCOMPARE(o["satellites"].toArray()[0].toObject()["skipped"].toInt(), 1);
        QCOMPARE(o["notes"].toArray().size(), 1);
    }

    // A name from a list is shown with its control characters escaped, so
    // a line feed in it cannot start a line of its own.
    void tpListEscapesNames() {
        const Run r =
            runProgram(CliPath, {"tp-list", "-"}, QStringLiteral("C.UTF-8"),
                       "<satellites><sat name=\"Astra&#10;11778-V-27500\" "
                       "position=\"192\"><transponder frequency=\"10714000\" "
                       "symbol_rate=\"22000000\" polarization=\"0\"/></sat></satellites>\n");
        QCOMPARE(r.code, 0);
        QCOMPARE(r.outText(),
                 QStringLiteral("Format: enigma2\n\nSatellite 1: Astra\\x0A11778-V-27500 "
                                "(19.2\u00B0 E), 1 transponder\n10714-H-22000\n"));
    }

    // Satellite 2 of three, its transponders between those of the others,
    // with channels on all of them.
    QByteArray updateFixture() {
        Database db;
        db.LnbCount = 1;
        db.LnbList[0] = {name("UNIVERSAL"), 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
        db.SatCount = 3;
        PackName(QStringLiteral("Hispasat"), db.SatList[1].Name);
        db.SatList[1].Orbit = 300;
        const int tps[][4] = {{1, 11733, 27500, 0},
                              {0, 11731, 27500, 1},
                              {1, 12015, 27500, 2},
                              {2, 12092, 27500, 3},
                              {1, 12500, 27500, 1}};
        db.TpCount = 5;
        for (int t = 0; t < 5; ++t) {
            db.TpList[t].SatIndex = uint8_t(tps[t][0]);
            db.TpList[t].Frequency = uint16_t(tps[t][1]);
            db.TpList[t].SymbolRate = uint16_t(tps[t][2]);
            db.TpList[t].Polarity = uint8_t(tps[t][3]);
            PackName(QStringLiteral("n%1").arg(t), db.TpList[t].Network);
        }
        const int channels[] = {3, 0, 2, 4, 1, 0};
        db.ChannelCount = 6;
        for (int c = 0; c < 6; ++c)
            db.ChannelList[c].TpIndex = uint16_t(channels[c]);
        return SerializeDB5(db);
    }

    void tpUpdate_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("networks"); // per channel afterwards; empty: not written
        QTest::addColumn<QStringList>("missing");  // lines of the transponders not in the list
        const QString oneMissing = QStringLiteral("missing    12500-H-27500, 1 channel, kept");
        QTest::newRow("dry run") << QStringList{"--dry-run"}
                                 << "1 new, 2 changed, 0 unchanged, 1 not in the list (1 channel)"
                                 << QStringList{} << QStringList{oneMissing};
        QTest::newRow("update") << QStringList{}
                                << "1 new, 2 changed, 0 unchanged, 1 not in the list (1 channel)"
                                << QStringList{"n3", "n0", "n2", "n4", "n1", "n0"}
                                << QStringList{oneMissing};
        QTest::newRow("remove missing, wider tolerance")
            << QStringList{"--remove-missing", "--tolerance=5"}
            << "1 new, 2 changed, 0 unchanged, 1 not in the list (1 channel)"
            << QStringList{"n3", "n0", "n2", "n1", "n0"}
            << QStringList{"missing    12500-H-27500, 1 channel, removed"};
        QTest::newRow("tolerance 0")
            << QStringList{"--tolerance", "0", "--dry-run"}
            // 11731 V, new now, lies in the band of 11733 V, which stays.
            << "2 new, 1 changed, 0 unchanged, 2 not in the list (3 channels); 1 left unchecked "
               "(see the notes)"
            << QStringList{}
            << QStringList{"missing    11733-V-27500, 2 channels, kept", oneMissing};
    }
    void tpUpdate() {
        QFETCH(QStringList, options);
        QFETCH(QString, summary);
        QFETCH(QStringList, networks);
        QFETCH(QStringList, missing);
        const QString db = path(QStringLiteral("update.db5"));
        const QByteArray before = updateFixture();
        WriteWholeFile(db, before);
        // The list's satellite at the database satellite's orbit: 30.0 W.
        const Run r = cli(
            QStringList{"tp-update", db, "--satellite", "2", listFile("satellites.xml")} + options);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY2(
            r.outText().startsWith("Satellite 2 (Hispasat), list 30.0W Hispasat (30.0\u00B0 W)\n"),
            qPrintable(r.outText()));
        QVERIFY2(r.outText().endsWith(summary + u'\n'), qPrintable(r.outText()));
        QStringList missingLines;
        for (const QString& line : r.outText().split(u'\n')) {
            if (line.startsWith(QLatin1String("missing")))
                missingLines << line;
        }
        QCOMPARE(missingLines, missing);
        Database after;
        QVERIFY(LoadDB5(after, db));
        if (networks.isEmpty()) {
            QCOMPARE(ReadWholeFile(db), before);
            return;
        }
        QStringList named;
        for (int c = 0; c < after.ChannelCount; ++c)
            named << UnpackName(after.TpList[after.ChannelList[c].TpIndex].Network);
        QCOMPARE(named, networks);
    }

    void tpUpdateErrors_data() {
        QTest::addColumn<QStringList>("args"); // DB and LIST stand for the files
        QTest::addColumn<QString>("message");
        QTest::newRow("no satellite")
            << QStringList{"tp-update", "DB", "LIST"} << "'tp-update' needs --satellite N";
        QTest::newRow("satellite not a number")
            << QStringList{"tp-update", "DB", "--satellite", "x", "LIST"}
            << "--satellite 'x' is not a whole number";
        QTest::newRow("satellite twice")
            << QStringList{"tp-update", "DB", "--satellite", "7", "--satellite", "8", "LIST"}
            << "--satellite is given twice";
        QTest::newRow("tolerance twice, second with =")
            << QStringList{"tp-update",   "DB", "--satellite",   "1",
                           "--tolerance", "3",  "--tolerance=5", "LIST"}
            << "--tolerance is given twice";
        QTest::newRow("code page twice")
            << QStringList{"tp-update",  "DB",   "--satellite",     "1",
                           "--codepage", "1252", "--codepage=1251", "LIST"}
            << "--codepage is given twice";
        QTest::newRow("tolerance with tenths")
            << QStringList{"tp-update", "DB", "--satellite", "1", "--tolerance", "2.5", "LIST"}
            << "--tolerance '2.5' is not a whole number from 0 to 45000";
        QTest::newRow("no such satellite")
            << QStringList{"tp-update", "DB", "--satellite", "4", "LIST"}
            << "there is no satellite 4 (the file holds 3)";
        QTest::newRow("no satellite at the orbit")
            << QStringList{"tp-update", "DB", "--satellite", "1", "LIST"}
            << "3 satellites, none at 0.0\u00B0 W; choose one with --list-satellite K";
        QTest::newRow("no such list satellite")
            << QStringList{"tp-update", "DB", "--satellite", "1", "--list-satellite", "4", "LIST"}
            << "there is no satellite 4 (the file holds 3)";
        QTest::newRow("database from standard input")
            << QStringList{"tp-update", "-", "--satellite", "1", "LIST"} << "not standard input";
        QTest::newRow("list satellite at another orbit")
            << QStringList{"tp-update", "DB", "--satellite", "2", "--list-satellite", "1", "LIST"}
            << "19.2E Astra 1KR/1L/1M/1N is at 19.2\u00B0 E, satellite 2 at 30.0\u00B0 W: a list "
               "for another satellite (give --any-orbit";
        QTest::newRow("json is tp-list's")
            << QStringList{"tp-update", "DB", "--satellite", "1", "--json", "LIST"}
            << "'tp-update' does not take --json";
    }
    void tpUpdateErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString db = path(QStringLiteral("errors.db5"));
        const QByteArray before = updateFixture();
        WriteWholeFile(db, before);
        args.replaceInStrings(QRegularExpression("^DB$"), db);
        args.replaceInStrings(QRegularExpression("^LIST$"), listFile("satellites.xml"));
        const Run r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        QCOMPARE(ReadWholeFile(db), before);
    }

    // Lists that would empty or misplace satellite 2 (Hispasat, 30.0 W,
    // three transponders with four channels).
    void tpUpdateRefusals_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QByteArray elsewhere = "[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=1\n1=10714,H,22000,56\n";
        const QByteArray replacing = "[SATTYPE]\n1=3300\n2=Hispasat\n[DVB]\n0=1\n"
                                     "1=10900,H,22000,56\n";
        const QByteArray emptyEntry = "<satellites><sat name=\"Hispasat\" position=\"-300\"/>"
                                      "<sat name=\"Astra\" position=\"192\"><transponder "
                                      "frequency=\"10714000\" symbol_rate=\"22000000\" "
                                      "polarization=\"0\"/></sat></satellites>";
        QTest::newRow("ini of another orbit") << elsewhere << QStringList{}
                                              << "Astra is at 19.2\u00B0 E, satellite 2 at "
                                                 "30.0\u00B0 W: a list for another satellite";
        QTest::newRow("another orbit, asked for")
            << elsewhere << QStringList{"--any-orbit", "--dry-run"} << QString();
        QTest::newRow("within a degree") << QByteArray(replacing).replace("3300", "3295")
                                         << QStringList{"--dry-run"} << QString();
        QTest::newRow("removing every transponder")
            << replacing << QStringList{"--remove-missing"}
            << "the update would remove all 3 transponders of satellite 2, with 4 channels; give "
               "--allow-empty to do so";
        QTest::newRow("removing every transponder, dry run")
            << replacing << QStringList{"--remove-missing", "--dry-run"}
            << "would remove all 3 transponders";
        QTest::newRow("removing every transponder, asked for")
            << replacing << QStringList{"--remove-missing", "--allow-empty"} << QString();
        QTest::newRow("satellite entry without transponders")
            << emptyEntry << QStringList{} << "Hispasat holds no transponders";
    }
    void tpUpdateRefusals() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const QString db = path(QStringLiteral("refusals.db5"));
        const QByteArray before = updateFixture();
        WriteWholeFile(db, before);
        const QString file =
            path(list.startsWith('<') ? QStringLiteral("list.xml") : QStringLiteral("list.ini"));
        WriteWholeFile(file, list);
        const Run r = cli(QStringList{"tp-update", db, "--satellite", "2", file} + options);
        if (!message.isEmpty()) {
            QCOMPARE(r.code, 2);
            QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
            QCOMPARE(ReadWholeFile(db), before);
            return;
        }
        QCOMPARE(r.code, 0);
        if (options.contains(QStringLiteral("--dry-run")))
            QCOMPARE(ReadWholeFile(db), before);
        if (!options.contains(QStringLiteral("--allow-empty")))
            return;
        // The new transponder takes the old ones' place, between the other
        // satellites' transponders; their channels went with them.
        Database after;
        QVERIFY(LoadDB5(after, db));
        QCOMPARE(int(after.TpCount), 3);
        QCOMPARE(int(after.TpList[0].SatIndex), 1);
        QCOMPARE(int(after.TpList[0].Frequency), 10900);
        QCOMPARE(int(after.ChannelCount), 2);
    }

    // Rows in doubt are left out, with the reason, unless --all is given;
    // the list's own notes follow in the same brackets.
    void tpUpdateDoubts_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("written"); // transponders afterwards; 0: file unchanged
        QTest::newRow("left out") << QStringList{} << 0;
        QTest::newRow("all") << QStringList{"--all"} << 6;
    }
    void tpUpdateDoubts() {
        QFETCH(QStringList, options);
        QFETCH(int, written);
        const QString db = path(QStringLiteral("doubts.db5"));
        const QByteArray before = updateFixture();
        WriteWholeFile(db, before);
        const QString list = path(QStringLiteral("doubts.ini"));
        WriteWholeFile(list, "[SATTYPE]\n1=3300\n2=Hispasat\n[DVB]\n0=5\n"
                             "1=11733,V,27500,34\n2=12015,L,285,34\n3=18507,V,27500,34\n"
                             "4=12500,H,22000,34\n5=12500,H,27500,34,S2,8PSK\n6=bad\n");
        const Run r = cli(QStringList{"tp-update", db, "--satellite", "2", list} + options);
        QCOMPARE(r.code, 0);
        const QString all = options.isEmpty() ? QStringLiteral("left out: ") : QString();
        const QString summary = QStringLiteral(
            "1 new, 1 changed, 2 unchanged, 0 not in the list (0 channels); 2 left unchecked (see "
            "the notes); 1 unreadable line of the list skipped");
        const QStringList expected{
            "Satellite 2 (Hispasat), list Hispasat (30.0\u00B0 W)",
            "unchanged  11733-V-27500",
            "changed    12015-L-27500 -> 12015-L-1000  (" + all +
                "Values changed to fit the meter; Symbol rate 27500 -> 1000 kS/s, maybe another "
                "carrier; symbol rate 285 kS/s set to 1000)",
            "unchanged  12500-H-27500  (also listed with 22000 kS/s (line 9))",
            "new        18507-V-27500  (" + all + "The LNB cannot receive 18507 MHz)",
            summary};
        QCOMPARE(r.outText().split(u'\n', Qt::SkipEmptyParts), expected);
        // Notes on standard error: the duplicate, the limit, the bad line.
        QCOMPARE(r.errText().count(QStringLiteral("dishpoint-cli: ")), 3);
        if (written == 0) {
            QCOMPARE(ReadWholeFile(db), before);
            return;
        }
        Database after;
        QVERIFY(LoadDB5(after, db));
        QCOMPARE(int(after.TpCount), written);
    }

    // The new ones would pass 6000: the message says how many fit, and the
    // file stays as it was.
    void tpUpdateFullList() {
        std::unique_ptr<Database> db = NewDatabase();
        db->SatCount = 1;
        db->TpCount = 5999;
        const QString file = path(QStringLiteral("full.db5"));
        const QByteArray before = SerializeDB5(*db);
        WriteWholeFile(file, before);
        const Run r = cli({"tp-update", file, "--satellite", "1", "--list-satellite", "2",
                           "--any-orbit", listFile("satellites.xml")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.errText().contains("Only 1 of the 3 new transponders fit"),
                 qPrintable(r.errText()));
        QCOMPARE(ReadWholeFile(file), before);
    }
    // ---- folders, and the rights of a replaced file ------------------------

    // Every command given a folder where a file belongs says so, naming it.
    void folderForAFile_data() {
        QTest::addColumn<QStringList>("args"); // FOLDER, DB, LIST and OUT stand for files
        QTest::newRow("info") << QStringList{"info", "FOLDER"};
        QTest::newRow("dump") << QStringList{"dump", "FOLDER"};
        QTest::newRow("check") << QStringList{"check", "FOLDER"};
        QTest::newRow("diff, A") << QStringList{"diff", "FOLDER", "DB"};
        QTest::newRow("diff, B") << QStringList{"diff", "DB", "FOLDER"};
        QTest::newRow("convert, IN") << QStringList{"convert", "FOLDER", "OUT"};
        QTest::newRow("convert, OUT") << QStringList{"convert", "DB", "FOLDER"};
        QTest::newRow("tp-list") << QStringList{"tp-list", "FOLDER"};
        QTest::newRow("tp-update, DB5")
            << QStringList{"tp-update", "FOLDER", "--satellite", "2", "LIST"};
        QTest::newRow("tp-update, list")
            << QStringList{"tp-update", "DB", "--satellite", "2", "FOLDER"};
    }
    void folderForAFile() {
        QFETCH(QStringList, args);
        const QString folder = path(QStringLiteral("folder.db5"));
        QVERIFY(QDir().mkpath(folder));
        const QString db = path(QStringLiteral("beside-folder.db5"));
        const QByteArray before = updateFixture();
        WriteWholeFile(db, before);
        const QString out = path(QStringLiteral("never-written.db5"));
        args.replaceInStrings(QRegularExpression("^FOLDER$"), folder);
        args.replaceInStrings(QRegularExpression("^DB$"), db);
        args.replaceInStrings(QRegularExpression("^LIST$"), listFile("satellites.xml"));
        args.replaceInStrings(QRegularExpression("^OUT$"), out);
        const Run r = cli(args);
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.errText(), QStringLiteral("dishpoint-cli: %1: %2\n")
                                  .arg(folder, QLatin1String(FileIo::IsAFolder)));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!QFile::exists(out));
        QCOMPARE(ReadWholeFile(db), before);
    }

    // A writable file in a folder that is not: the temporary file beside it
    // cannot be made, and the message names the folder, not the file.
    void lockedFolder_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("existing");
        QTest::newRow("convert over a file") << "convert" << true;
        QTest::newRow("convert to a new file") << "convert" << false;
        QTest::newRow("tp-update") << "tp-update" << true;
    }
    void lockedFolder() {
        QFETCH(QString, command);
        QFETCH(bool, existing);
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/meter.db5");
        QFile::remove(target);
        const QByteArray before = updateFixture();
        if (existing)
            WriteWholeFile(target, before);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const QStringList args =
            command == QLatin1String("convert")
                ? QStringList{"convert", m_demo, target}
                : QStringList{"tp-update", target, "--satellite", "2", listFile("satellites.xml")};
        // Root writes anywhere; without the right to pass over permissions
        // it meets the folder's as its owner does.
        const bool root = ::geteuid() == 0;
        const Run r = root ? runProgram(QStringLiteral("setpriv"),
                                        QStringList{"--bounding-set=-dac_override,-dac_read_search",
                                                    "--", CliPath} +
                                            args)
                           : cli(args);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (root && r.errText().startsWith(QLatin1String("setpriv")))
            QSKIP("setpriv cannot drop the right to pass over permissions here");
        QVERIFY(!r.crashed);
        QCOMPARE(r.code, 2);
        const QString message = QString::fromLatin1(FileIo::FolderNotWritable).arg(folder);
        QVERIFY2(
            r.errText().endsWith(QStringLiteral("dishpoint-cli: %1: %2\n").arg(target, message)),
            qPrintable(r.errText()));
        if (existing)
            QCOMPARE(ReadWholeFile(target), before);
        else
            QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
    }

    // The file that replaces another takes its permission bits; root, who
    // may replace a read-only file, leaves it read-only.
    void replacedFileKeepsMode_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("mode");
        for (const char* command : {"convert", "tp-update"}) {
            for (int mode : {0444, 0400, 0640, 0600})
                QTest::addRow("%s, %o", command, mode) << command << mode;
        }
    }
    void replacedFileKeepsMode() {
        QFETCH(QString, command);
        QFETCH(int, mode);
        if (!(mode & 0200) && ::geteuid() != 0)
            QSKIP("only root may replace a read-only file");
        const QString target = path(QStringLiteral("mode.db5"));
        QFile::remove(target);
        const QByteArray before = updateFixture();
        WriteWholeFile(target, before);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
        const Run r =
            command == QLatin1String("convert")
                ? cli({"convert", m_demo, target})
                : cli({"tp-update", target, "--satellite", "2", listFile("satellites.xml")});
        QCOMPARE(r.code, 0);
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        const int after = int(st.st_mode & 07777);
        ::chmod(QFile::encodeName(target).constData(), 0600);
        QCOMPARE(QString::number(after, 8), QString::number(mode, 8));
        QVERIFY(ReadWholeFile(target) != before);
    }

    // dump writes JSON anyway; --json, which diff and tp-list take, is
    // taken here too and changes nothing.
    void dumpTakesJson_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("--json") << QStringList{"--json"};
        QTest::newRow("--json after the file") << QStringList{"FILE", "--json"};
        QTest::newRow("with a code page") << QStringList{"--codepage", "1251", "--json"};
    }
    void dumpTakesJson() {
        QFETCH(QStringList, options);
        QStringList args{"dump"};
        if (!options.contains(QStringLiteral("FILE")))
            args << m_demo;
        args += options;
        args.replaceInStrings(QRegularExpression("^FILE$"), m_demo);
        QStringList plain = args;
        plain.removeAll(QStringLiteral("--json"));
        const Run r = cli(args);
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(r.out, cli(plain).out);
    }

    // The synopsis of docs/cli.md names each command with the options its
    // help names, and README's summary names every command.
    void synopsisMatchesHelp_data() {
        QTest::addColumn<QString>("command");
        for (const char* c : {"info", "dump", "convert", "check", "diff", "tp-list", "tp-update",
                              "ch-list", "ch-update", "pointing", "help"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void synopsisMatchesHelp() {
        QFETCH(QString, command);
        const QString docs =
            QString::fromUtf8(ReadWholeFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/docs/cli.md")));
        const qsizetype start = docs.indexOf(QLatin1String("```\n"));
        QVERIFY(start >= 0);
        const qsizetype end = docs.indexOf(QLatin1String("```"), start + 4);
        // An entry goes on over the indented lines below it.
        QString entry;
        bool inEntry = false;
        for (const QString& line : docs.mid(start + 4, end - start - 4).split(u'\n')) {
            if (!line.startsWith(u' '))
                inEntry = line.startsWith(QStringLiteral("dishpoint-cli %1 ").arg(command));
            if (inEntry)
                entry += line + u'\n';
        }
        QVERIFY2(!entry.isEmpty(), qPrintable(command));

        const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
        auto options = [&](const QString& text) {
            QSet<QString> found;
            for (const auto& m : option.globalMatch(text))
                found.insert(m.captured());
            found.remove(QStringLiteral("--help"));
            return found;
        };
        const Run help = cli({"help", command});
        QCOMPARE(help.code, 0);
        QCOMPARE(options(entry), options(help.outText()));

        const QString readme =
            QString::fromUtf8(ReadWholeFile(QStringLiteral(DISHPOINT_SOURCE_DIR "/README.md")));
        QVERIFY2(readme.contains(QStringLiteral("    dishpoint-cli %1 ").arg(command)),
                 qPrintable(command));
    }

    // ---- pointing --------------------------------------------------------

    // The demonstration database's satellites from two sites; the figures
    // are those of tools/pointing_reference.py, written apart from the
    // program, rounded to a tenth.
    void pointingText_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Berlin, 35 m, declination 4.5 E")
            << QStringList{"--site", "52°30'N,13 24 0 E,35", "--declination", "4.5E"}
            << QString::fromUtf8(
                   "Site: 52.5000° N, 13.4000° E (52°30'00.0\" N, 13°24'00.0\" E), height 35 m, "
                   "magnetic declination 4.5° E\n"
                   "Elevation is geometric (no refraction). Skew: positive is clockwise seen "
                   "from behind the dish. Motor: from due South, USALS.\n"
                   "\n"
                   "No.  Satellite       Orbit  Azimuth  Magnetic  Elevation    Skew    Motor  "
                   "Distance\n"
                   "  1  Astra 1KR/1L  19.2° E   172.7°    168.2°      29.8°   -4.5°   6.4° E  "
                   "38625 km\n"
                   "  2  Hot Bird 13   13.0° E   180.5°    176.0°      30.0°    0.3°   0.4° W  "
                   "38603 km\n"
                   "  3  Eutelsat 7B    7.0° E   188.1°    183.6°      29.7°    4.9°   7.0° W  "
                   "38630 km\n"
                   "  4  Astra 2E/2F   28.2° E   161.6°    157.1°      28.4°  -11.2°  16.3° E  "
                   "38744 km\n"
                   "  5  Astra 3B      23.5° E   167.3°    162.8°      29.3°   -7.7°  11.1° E  "
                   "38669 km\n"
                   "  6  Türksat 4A    42.0° E   145.5°    141.0°      24.4°  -20.4°  31.4° E  "
                   "39118 km\n"
                   "  7  Hispasat 30W  30.0° W   230.0°    225.5°      18.0°   28.1°  47.3° W  "
                   "39748 km\n"
                   "  8  Thor 5/6/7     0.8° W   197.7°    193.2°      28.6°   10.8°  15.6° W  "
                   "38733 km\n"
                   "  9  Eutelsat 16A  16.0° E   176.7°    172.2°      30.0°   -2.0°   2.9° E  "
                   "38608 km\n"
                   " 10  Amos 3/7       4.0° W   201.6°    197.1°      27.9°   13.0°  19.1° W  "
                   "38797 km\n"
                   " 11  Badr 4/5/6/7  26.0° E   164.3°    159.8°      28.9°   -9.6°  13.9° E  "
                   "38705 km\n"
                   " 12  Hellas Sat 3  39.0° E   148.9°    144.4°      25.5°  -18.5°  28.1° E  "
                   "39018 km\n");
        QTest::newRow("equator at 60 W, half below the horizon")
            << QStringList{"--site=0,-60"}
            << QString::fromUtf8(
                   "Site: 0.0000° N, 60.0000° W (0°00'00.0\" N, 60°00'00.0\" W)\n"
                   "Elevation is geometric (no refraction). Skew: positive is clockwise seen "
                   "from behind the dish. Motor: from due South, USALS.\n"
                   "\n"
                   "No.  Satellite       Orbit  Azimuth  Elevation    Skew     Motor  Distance\n"
                   "  1  Astra 1KR/1L  19.2° E    90.0°       2.1°  -90.0°   87.9° E  41445 km\n"
                   "  2  Hot Bird 13   13.0° E    90.0°       8.4°  -90.0°   81.6° E  40758 km\n"
                   "  3  Eutelsat 7B    7.0° E    90.0°      14.6°  -90.0°   75.4° E  40104 km\n"
                   "  4  Astra 2E/2F   28.2° E    90.0°      -6.8°  -90.0°   96.8° E  42445 km  "
                   "below the horizon\n"
                   "  5  Astra 3B      23.5° E    90.0°      -2.2°  -90.0°   92.2° E  41924 km  "
                   "below the horizon\n"
                   "  6  Türksat 4A    42.0° E    90.0°     -20.2°  -90.0°  110.2° E  43935 km  "
                   "below the horizon\n"
                   "  7  Hispasat 30W  30.0° W    90.0°      55.0°  -90.0°   35.0° E  36779 km\n"
                   "  8  Thor 5/6/7     0.8° W    90.0°      22.8°  -90.0°   67.2° E  39282 km\n"
                   "  9  Eutelsat 16A  16.0° E    90.0°       5.3°  -90.0°   84.7° E  41090 km\n"
                   " 10  Amos 3/7       4.0° W    90.0°      26.2°  -90.0°   63.8° E  38958 km\n"
                   " 11  Badr 4/5/6/7  26.0° E    90.0°      -4.7°  -90.0°   94.7° E  42202 km  "
                   "below the horizon\n"
                   " 12  Hellas Sat 3  39.0° E    90.0°     -17.3°  -90.0°  107.3° E  43619 km  "
                   "below the horizon\n");
    }
    void pointingText() {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        const Run r = cli(QStringList{"pointing", m_demo, "--codepage", "1252"} + options);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.errText()));
        QCOMPARE(r.outText(), expected);
    }

    // The same figures as JSON, signed, for the rows the text shows.
    void pointingJson() {
        const Run r = cli({"pointing", "--json", m_demo, "--site", "0,60W", "--declination", "-2.5",
                           "--codepage", "1252"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(root.value("elevation").toString(), QStringLiteral("geometric, no refraction"));
        const QJsonObject site = root.value("site").toObject();
        QCOMPARE(site.value("latitude").toDouble(), 0.0);
        QCOMPARE(site.value("longitude").toDouble(), -60.0);
        QVERIFY(site.value("height").isNull());
        QCOMPARE(site.value("declination").toDouble(), -2.5);
        const QJsonArray satellites = root.value("satellites").toArray();
        QCOMPARE(satellites.size(), 12);
        for (qsizetype i = 0; i < satellites.size(); ++i)
            QCOMPARE(satellites[i].toObject().value("number").toInt(), int(i) + 1);
        const QJsonObject first = satellites[0].toObject();
        QCOMPARE(first.value("name").toString(), QStringLiteral("Astra 1KR/1L"));
        QCOMPARE(first.value("orbit").toDouble(), 19.2);
        QCOMPARE(first.value("azimuth").toDouble(), 90.0);
        QCOMPARE(first.value("magneticAzimuth").toDouble(), 92.5);
        QCOMPARE(first.value("elevation").toDouble(), 2.1);
        QCOMPARE(first.value("skew").toDouble(), -90.0);
        QCOMPARE(first.value("motorAngle").toDouble(), 87.9);
        QCOMPARE(first.value("distanceKm").toDouble(), 41445.0);
        QCOMPARE(first.value("aboveHorizon").toBool(), true);
        const QJsonObject hispasat = satellites[6].toObject();
        QCOMPARE(hispasat.value("orbit").toDouble(), -30.0);
        QCOMPARE(hispasat.value("motorAngle").toDouble(), 35.0);
        QCOMPARE(hispasat.value("elevation").toDouble(), 55.0);
        QList<int> below;
        for (qsizetype i = 0; i < satellites.size(); ++i) {
            if (!satellites[i].toObject().value("aboveHorizon").toBool())
                below << int(i) + 1;
        }
        QCOMPARE(below, (QList<int>{4, 5, 6, 11, 12}));
    }

    void pointingErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no site") << QStringList{"pointing", "DB"}
                                 << "'pointing' needs --site LAT,LON";
        QTest::newRow("site without value")
            << QStringList{"pointing", "DB", "--site"} << "--site needs LAT,LON";
        QTest::newRow("site twice") << QStringList{"pointing", "DB", "--site", "1,2", "--site=3,4"}
                                    << "--site is given twice";
        QTest::newRow("declination twice")
            << QStringList{"pointing",      "DB", "--site",        "1,2",
                           "--declination", "1",  "--declination", "1"}
            << "--declination is given twice";
        QTest::newRow("json twice")
            << QStringList{"pointing", "DB", "--site", "1,2", "--json", "--json"}
            << "--json is given twice";
        QTest::newRow("one number") << QStringList{"pointing", "DB", "--site", "52.5"}
                                    << "--site '52.5' is not LAT,LON or LAT,LON,HEIGHT";
        QTest::newRow("four numbers") << QStringList{"pointing", "DB", "--site", "1,2,3,4"}
                                      << "--site '1,2,3,4' is not LAT,LON or LAT,LON,HEIGHT";
        QTest::newRow("latitude out of range")
            << QStringList{"pointing", "DB", "--site", "91N,13E"}
            << QString::fromUtf8("--site: The latitude '91N' is out of range: it lies from 90° S "
                                 "to 90° N.");
        QTest::newRow("longitude letter")
            << QStringList{"pointing", "DB", "--site", "52N,13N"}
            << "--site: The letter N does not belong to a longitude; use E or W.";
        QTest::newRow("height out of range")
            << QStringList{"pointing", "DB", "--site", "52N,13E,9500"}
            << "--site: The height '9500' is out of range: it lies from -500 to 9000 metres.";
        QTest::newRow("declination out of range")
            << QStringList{"pointing", "DB", "--site", "52N,13E", "--declination", "95W"}
            << QString::fromUtf8("--declination: The declination '95W' is out of range: it lies "
                                 "from 90° W to 90° E.");
        QTest::newRow("two files") << QStringList{"pointing", "DB", "DB", "--site", "1,2"}
                                   << "'pointing' needs one file name";
        QTest::newRow("unknown option")
            << QStringList{"pointing", "DB", "--site", "1,2", "--satellite", "1"}
            << "unknown option '--satellite'";
    }
    void pointingErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        args.replaceInStrings(QRegularExpression("^DB$"), m_demo);
        const Run r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        QVERIFY(r.errText().contains(QStringLiteral("Try 'dishpoint-cli pointing --help'.")));
    }

    // ---- channel lists ---------------------------------------------------

    // A channels.conf for Hispasat (30.0 W) with one service elsewhere.
    static QByteArray channelsConf() {
        return ":Hispasat\n"
               "Uno;Hisp:11733:VC34M2O0S0:S30.0W:27500:101=2:102=spa@3:0:0:101:0:0:0\n"
               "Nuevo;Hisp:11733:VC34M2O0S1:S30.0W:27500:201+202=27:203=spa@3:0:0:300:0:0:0\n"
               "Radio;Hisp:12015:LC34M2O0S0:S30.0W:27500:0:301=spa@3:0:0:301:0:0:0\n"
               "Cifrado;Hisp:12500:HC34M2O0S0:S30.0W:27500:401=2:402=spa@3:0:1801:400:0:0:0\n"
               "Lejos;Hisp:10800:VC34M2O0S0:S30.0W:27500:501=2:502=spa@3:0:0:500:0:0:0\n"
               "Astra;ASTRA:11494:HC56M2O35S1:S19.2E:22000:601=2:602=deu@3:0:0:600:1:1:0\n";
    }

    // The update fixture's channels with SID 100 + position, named c<pos>;
    // fill more channels on satellite 1's transponder 2.
    QByteArray channelFixture(int fill = 0) {
        Database db;
        if (!ParseDB5(updateFixture(), db))
            qFatal("the update fixture does not read back");
        for (int c = 0; c < 6 + fill; ++c) {
            TChannelRecord& r = db.ChannelList[size_t(c)];
            if (c >= 6)
                r.TpIndex = 1;
            r.Sid = uint16_t(100 + c);
            PackName(QStringLiteral("c%1").arg(c), r.Name);
        }
        db.ChannelCount = uint16_t(6 + fill);
        return SerializeDB5(db);
    }

    void chList_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("out");
        const QString uno = QStringLiteral(
            "11733-V-27500 SID 101 'Uno' tv free, video 101 MPEG-2, audio 102 MPEG, pcr 101");
        QTest::newRow("all") << QStringList{}
                             << QStringList{"Format: vdr", "Orbit 30.0\u00B0 W: 5 services",
                                            "Orbit 19.2\u00B0 E: 1 service", "",
                                            uno + " (30.0\u00B0 W)"};
        QTest::newRow("one orbit")
            << QStringList{"--satellite", "19.2E"}
            << QStringList{"Format: vdr", "Orbit 19.2\u00B0 E: 1 service", "",
                           "11494-H-22000 SID 600 'Astra' tv free, video 601 MPEG-2, audio 602 "
                           "MPEG, pcr 601"};
        QTest::newRow("West as negative degrees")
            << QStringList{"--satellite=-30"}
            << QStringList{"Format: vdr", "Orbit 30.0\u00B0 W: 5 services", "", uno};
    }
    void chList() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, out);
        const QString file = writeBytes(QStringLiteral("channels.conf"), channelsConf());
        const Run r = cli(QStringList{"ch-list", file} + options);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(lines(r.out).mid(0, out.size()), out);
    }

    void chListJson() {
        const QString file = writeBytes(QStringLiteral("channels.conf"), channelsConf());
        const Run r = cli({"ch-list", "--json", "--satellite", "30.0W", file});
        QCOMPARE(r.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(root.value("format").toString(), QStringLiteral("vdr"));
        const QJsonArray services = root.value("services").toArray();
        QCOMPARE(services.size(), 5);
        const QJsonObject nuevo = services.at(1).toObject();
        QCOMPARE(nuevo.value("sid").toInt(), 300);
        QCOMPARE(nuevo.value("orbit").toInt(), -300);
        QCOMPARE(nuevo.value("videoCodec").toString(), QStringLiteral("H.264"));
        QCOMPARE(nuevo.value("pcrPid").toInt(), 202);
        QCOMPARE(nuevo.value("line").toInt(), 3);
        QCOMPARE(root.value("orbits").toArray().size(), 1);
    }

    void chUpdate_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("channels"); // names afterwards; empty: not written
        QTest::addColumn<QString>("note");         // on standard error; empty: none
        QTest::newRow("dry run")
            << QStringList{"--dry-run"}
            << "3 new, 1 changed, 0 unchanged, 0 removed, 0 new transponders; afterwards 9 of "
               "10000 channels, 5 of 6000 transponders"
            << QStringList{} << "1 service on a transponder the satellite lacks, left out";
        QTest::newRow("update")
            << QStringList{}
            << "3 new, 1 changed, 0 unchanged, 0 removed, 0 new transponders; afterwards 9 of "
               "10000 channels, 5 of 6000 transponders"
            << QStringList{"c0", "Uno", "c2", "Radio", "c3", "Cifrado", "c4", "c5", "Nuevo"}
            << "1 service on a transponder the satellite lacks, left out";
        QTest::newRow("free tv, lacking transponders, removals")
            << QStringList{"--tv", "--free", "--add-transponders", "--remove-missing"}
            << "2 new, 1 changed, 0 unchanged, 3 removed, 1 new transponder; afterwards 5 of "
               "10000 channels, 6 of 6000 transponders"
            << QStringList{"c0", "Uno", "Nuevo", "Lejos", "c4"}
            << "2 services left out by the choices";
        QTest::newRow("one per transponder")
            << QStringList{"--per-transponder", "1", "--with-pids"}
            << "2 new, 1 changed, 0 unchanged, 0 removed, 0 new transponders; afterwards 8 of "
               "10000 channels, 5 of 6000 transponders"
            << QStringList{"c0", "Uno", "c2", "Radio", "c3", "Cifrado", "c4", "c5"}
            << "1 service left out by the choices";
    }
    void chUpdate() {
        QFETCH(QStringList, options);
        QFETCH(QString, summary);
        QFETCH(QStringList, channels);
        QFETCH(QString, note);
        const QString db = path(QStringLiteral("channels.db5"));
        const QByteArray before = channelFixture();
        WriteWholeFile(db, before);
        const QString file = writeBytes(QStringLiteral("channels.conf"), channelsConf());
        const Run r = cli(QStringList{"ch-update", db, "--satellite", "2", file} + options);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.outText().startsWith(
                     QStringLiteral("Satellite 2 (Hispasat), list %1 (30.0\u00B0 W)\n").arg(file)),
                 qPrintable(r.outText()));
        QVERIFY2(r.outText().endsWith(summary + u'\n'), qPrintable(r.outText()));
        if (note.isEmpty())
            QVERIFY2(!r.errText().contains(QLatin1String("left out")), qPrintable(r.errText()));
        else
            QVERIFY2(r.errText().contains(note), qPrintable(r.errText()));
        // Notes name only the satellite's services, never the other orbit's.
        QVERIFY(!r.errText().contains(QLatin1String("Astra")));
        if (channels.isEmpty()) {
            QCOMPARE(ReadWholeFile(db), before);
            return;
        }
        Database after;
        QVERIFY(LoadDB5(after, db));
        QStringList names;
        for (int c = 0; c < after.ChannelCount; ++c)
            names << UnpackName(after.ChannelList[c].Name);
        QCOMPARE(names, channels);
        // Every channel that was there names the transponder it named.
        Database old;
        QVERIFY(ParseDB5(before, old));
        for (int c = 0; c < after.ChannelCount; ++c) {
            const TChannelRecord& ch = after.ChannelList[c];
            if (ch.Sid < 100 || ch.Sid > 105)
                continue;
            QCOMPARE(UnpackName(after.TpList[ch.TpIndex].Network),
                     UnpackName(old.TpList[old.ChannelList[ch.Sid - 100].TpIndex].Network));
        }
    }

    void chUpdateErrors_data() {
        QTest::addColumn<QStringList>("args"); // DB and LIST stand for the files
        QTest::addColumn<int>("fill");         // channels added to the fixture
        QTest::addColumn<QString>("message");
        QTest::newRow("no satellite")
            << QStringList{"ch-update", "DB", "LIST"} << 0 << "'ch-update' needs --satellite N";
        QTest::newRow("a flag twice")
            << QStringList{"ch-update", "DB", "--satellite", "2", "--tv", "--tv", "LIST"} << 0
            << "--tv is given twice";
        QTest::newRow("per transponder twice")
            << QStringList{"ch-update",         "DB", "--satellite",         "2",
                           "--per-transponder", "2",  "--per-transponder=3", "LIST"}
            << 0 << "--per-transponder is given twice";
        QTest::newRow("per transponder 0")
            << QStringList{"ch-update", "DB", "--satellite", "2", "--per-transponder", "0", "LIST"}
            << 0 << "--per-transponder '0' is not a whole number from 1 to 10000";
        QTest::newRow("json is ch-list's")
            << QStringList{"ch-update", "DB", "--satellite", "2", "--json", "LIST"} << 0
            << "'ch-update' does not take --json";
        QTest::newRow("another orbit")
            << QStringList{"ch-update", "DB", "--satellite", "1", "LIST"} << 0
            << "no services at 0.0\u00B0 W, the position of satellite 1; the nearest are at "
               "19.2\u00B0 E (give --any-orbit";
        QTest::newRow("database from standard input")
            << QStringList{"ch-update", "-", "--satellite", "2", "LIST"} << 0
            << "not standard input";
        QTest::newRow("past 10000 channels")
            << QStringList{"ch-update", "DB", "--satellite", "2", "LIST"} << 9992
            << "Only 2 of the 3 new channels fit in the list (10000 at most). Nothing was changed.";
        QTest::newRow("ch-list orbit with hundredths")
            << QStringList{"ch-list", "--satellite", "19.25E", "LIST"} << 0
            << "--satellite '19.25E' is not an orbital position";
        QTest::newRow("ch-list json twice")
            << QStringList{"ch-list", "--json", "--json", "LIST"} << 0 << "--json is given twice";
    }
    void chUpdateErrors() {
        QFETCH(QStringList, args);
        QFETCH(int, fill);
        QFETCH(QString, message);
        const QString db = path(QStringLiteral("cherrors.db5"));
        const QByteArray before = channelFixture(fill);
        WriteWholeFile(db, before);
        args.replaceInStrings(QRegularExpression("^DB$"), db);
        args.replaceInStrings(QRegularExpression("^LIST$"),
                              writeBytes(QStringLiteral("channels.conf"), channelsConf()));
        const Run r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        QCOMPARE(ReadWholeFile(db), before);
    }

    // A lamedb of two orbits, the satellite's West of Greenwich (-300), one
    // service without PIDs; nothing on the satellite's 12015 L.
    void chUpdateFromLamedb_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("channels"); // names afterwards
        QTest::newRow("update")
            << QStringList{}
            << "0 new, 3 changed, 0 unchanged, 0 removed, 0 new transponders; afterwards 6 of "
               "10000 channels, 5 of 6000 transponders"
            << QStringList{"c0", "Uno", "c2", "Tres", "c4", "Seis HD"};
        QTest::newRow("remove missing")
            << QStringList{"--remove-missing"}
            << "0 new, 3 changed, 0 unchanged, 1 removed, 0 new transponders; afterwards 5 of "
               "10000 channels, 5 of 6000 transponders"
            << QStringList{"c0", "Uno", "Tres", "c4", "Seis HD"};
    }
    void chUpdateFromLamedb() {
        QFETCH(QStringList, options);
        QFETCH(QString, summary);
        QFETCH(QStringList, channels);
        const QString db = path(QStringLiteral("lamedb.db5"));
        WriteWholeFile(db, channelFixture());
        const QString file =
            writeBytes(QStringLiteral("lamedb"),
                       "eDVB services /4/\ntransponders\n"
                       "0ce40000:0001:0001\n\ts 11733000:27500000:1:3:-300:2:0\n/\n"
                       "0ce40000:0002:0001\n\ts 12500000:27500000:0:3:-300:2:0:1:2:0:2\n/\n"
                       "00c00000:0003:0001\n\ts 11733000:27500000:1:3:192:2:0\n/\nend\nservices\n"
                       "0065:0ce40000:0001:0001:1:0\nUno\np:Hisp,c:000065,c:010066,c:030065\n"
                       "0069:0ce40000:0001:0001:25:0\nSeis HD\np:Hisp\n"
                       "0067:0ce40000:0002:0001:2:0\nTres\np:Hisp,c:010070,C:0000\n"
                       "0258:00c00000:0003:0001:1:0\nAstra\np:ASTRA,c:000100\nend\n");
        const Run r = cli(QStringList{"ch-update", db, "--satellite", "2", file} + options);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.outText().endsWith(summary + u'\n'), qPrintable(r.outText()));
        QVERIFY2(r.outText().contains(QLatin1String("changed    SID 101 'c1': Name 'c1' -> 'Uno', "
                                                    "VideoPid 0 -> 101, AudioPid 0 -> 102, "
                                                    "PcrPid 0 -> 101, AudioCodec 0 -> 1")),
                 qPrintable(r.outText()));
        QVERIFY2(r.errText().contains(QLatin1String("1 service without PIDs in the list")),
                 qPrintable(r.errText()));
        Database after;
        QVERIFY(LoadDB5(after, db));
        QStringList names;
        for (int c = 0; c < after.ChannelCount; ++c)
            names << UnpackName(after.ChannelList[c].Name);
        QCOMPARE(names, channels);
        // The radio service made its channel a radio channel.
        QCOMPARE(after.ChannelList[channels.indexOf(QStringLiteral("Tres"))].Radio, uint8_t(1));
    }

    void chUpdateAnyOrbit() {
        const QString db = path(QStringLiteral("anyorbit.db5"));
        WriteWholeFile(db, channelFixture());
        const QString file = writeBytes(QStringLiteral("channels.conf"), channelsConf());
        const Run r = cli({"ch-update", db, "--satellite", "1", "--any-orbit", "--dry-run", file});
        QCOMPARE(r.code, 0);
        QVERIFY2(
            r.outText().contains(QLatin1String("list ") + file + QStringLiteral(" (19.2\u00B0 E)")),
            qPrintable(r.outText()));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
