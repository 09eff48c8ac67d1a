#include "tplists/tplist.h"

#include "localisation/messages.h"
#include "platform/fileio.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace TpLists {

namespace {

// Fixed texts of the format checks, like those of the database readers.
const char* const NotAList = "not a transponder list (DVB scan table, satellites.xml or .ini)";
const char* const TooLarge = "File too large for a transponder list";

Result lineError(const QString& fileName, int line, const QString& what) {
    return Result::failure(QStringLiteral("%1, line %2: %3").arg(fileName).arg(line).arg(what));
}

QString shown(QByteArrayView text) {
    return QString::fromUtf8(text.first(std::min<qsizetype>(text.size(), 60)));
}

// Lines of the file without their ends, which may be LF, CRLF or CR alone
// (old Mac editors); a UTF-8 byte-order mark is skipped.
class Lines {
public:
    explicit Lines(const QByteArray& bytes) : m_bytes(bytes) {
        if (m_bytes.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }
    bool next(QByteArrayView& line) {
        if (m_pos >= m_bytes.size())
            return false;
        const char* const begin = m_bytes.constData();
        const char* const last = begin + m_bytes.size();
        const char* const start = begin + m_pos;
        const char* const stop =
            std::find_if(start, last, [](char c) { return c == '\n' || c == '\r'; });
        line = QByteArrayView(start, stop - start);
        m_pos = stop - begin + 1;
        if (stop != last && *stop == '\r' && stop + 1 != last && stop[1] == '\n')
            ++m_pos;
        ++m_number;
        return true;
    }
    // The next line that is neither blank nor a comment (starting with
    // one of the markers), trimmed.
    bool nextContent(QByteArrayView& line, const char* comments) {
        QByteArrayView raw;
        while (next(raw)) {
            line = raw.trimmed();
            if (!line.isEmpty() && (line.front() == '\0' || !std::strchr(comments, line.front())))
                return true;
        }
        return false;
    }
    int number() const { return m_number; }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    int m_number = 0;
};

// A plain decimal: digits with an optional fraction, nothing else.
bool parseNumber(QByteArrayView text, double& value) {
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 30)
        return false;
    double v = 0;
    qsizetype i = 0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        v = v * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
            v += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    if (i != text.size() || digits == 0)
        return false;
    value = v;
    return true;
}

bool parseInteger(QByteArrayView text, int& value) {
    bool ok = false;
    const int v = text.trimmed().toByteArray().toInt(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

// V, H, L, R (any case) as the meter's codes.
bool polarityFromLetter(QByteArrayView text, uint8_t& code) {
    text = text.trimmed();
    if (text.size() != 1)
        return false;
    switch (text[0]) {
    case 'V':
    case 'v':
        code = 0;
        return true;
    case 'H':
    case 'h':
        code = 1;
        return true;
    case 'L':
    case 'l':
        code = 2;
        return true;
    case 'R':
    case 'r':
        code = 3;
        return true;
    default:
        return false;
    }
}

// Collects one satellite's entries: rounding, limits, duplicates.
class Collector {
public:
    Collector(TpSatellite& sat, TpNotes& notes) : m_sat(sat), m_notes(notes) {}

    void addMHz(double mhz, double ksps, uint8_t polarity, int line) {
        ++m_sat.read;
        TpEntry e;
        e.frequency = limited(mhz, MinFrequency, MaxFrequency, line, "frequency", "MHz");
        e.symbolRate = limited(ksps, MinSymbolRate, MaxSymbolRate, line, "symbol rate", "kS/s");
        e.polarity = polarity;
        e.line = line;
        if (!m_seen.insert(uint32_t(e.frequency) << 2 | polarity).second) {
            ++m_sat.merged;
            return;
        }
        m_sat.entries.push_back(e);
    }

    // The scan tables and satellites.xml give kHz and symbols/s. A few
    // scan tables give a frequency in MHz instead; no satellite band lies
    // below 100 MHz, so such a value can only be meant as MHz.
    void addKHz(double khz, double sps, uint8_t polarity, int line) {
        const double mhz = khz < 100000 ? khz : khz / 1000;
        if (khz < 100000 && khz > 0)
            m_notes.add(QStringLiteral("line %1: frequency %2 taken as MHz").arg(line).arg(khz));
        addMHz(mhz, sps / 1000, polarity, line);
    }

private:
    uint16_t limited(double value, int lo, int hi, int line, const char* what, const char* unit) {
        const double rounded = std::floor(value + 0.5);
        if (rounded < lo || rounded > hi) {
            const int to = rounded < lo ? lo : hi;
            m_notes.add(QStringLiteral("line %1: %2 %3 %4 set to %5")
                            .arg(line)
                            .arg(QLatin1String(what))
                            .arg(value)
                            .arg(QLatin1String(unit))
                            .arg(to));
            return uint16_t(to);
        }
        return uint16_t(rounded);
    }

    TpSatellite& m_sat;
    TpNotes& m_notes;
    std::unordered_set<uint32_t> m_seen;
};

// A section line "[...]"; name gets what lies between the brackets.
bool sectionName(QByteArrayView line, QByteArrayView& name) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    name = line.sliced(1, line.size() - 2).trimmed();
    return true;
}

// ---- Linux DVB scan tables, current format ---------------------------------

Result parseDvbScan(const QByteArray& bytes, const QString& fileName, TpListFile& file) {
    file.satellites.resize(1);
    Collector out(file.satellites[0], file.satellites[0].notes);

    struct Block {
        int line = 0;
        bool frequency = false, symbolRate = false, polarity = false, satellite = true;
        double khz = 0, sps = 0;
        uint8_t pol = 0;
    };
    bool inBlock = false;
    Block b;
    auto finish = [&]() -> Result {
        if (!inBlock)
            return Result::success();
        const char* missing = !b.frequency    ? "FREQUENCY"
                              : !b.symbolRate ? "SYMBOL_RATE"
                              : !b.polarity   ? "POLARIZATION"
                                              : nullptr;
        if (missing && b.satellite)
            return lineError(fileName, b.line,
                             QStringLiteral("the block has no %1").arg(QLatin1String(missing)));
        // Another delivery system (a cable or terrestrial entry) is no
        // satellite transponder and is left out.
        if (b.satellite)
            out.addKHz(b.khz, b.sps, b.pol, b.line);
        return Result::success();
    };

    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        QByteArrayView name;
        if (sectionName(line, name)) {
            if (const Result r = finish(); !r)
                return r;
            inBlock = true;
            b = Block();
            b.line = lines.number();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            return lineError(fileName, lines.number(),
                             QStringLiteral("expected KEY = VALUE, found '%1'").arg(shown(line)));
        if (!inBlock)
            return lineError(fileName, lines.number(),
                             QStringLiteral("KEY = VALUE before the first [CHANNEL]"));
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        auto bad = [&]() {
            return lineError(
                fileName, lines.number(),
                QStringLiteral("bad %1 '%2'").arg(QString::fromLatin1(key), shown(value)));
        };
        if (key == "FREQUENCY") {
            if (!parseNumber(value, b.khz))
                return bad();
            b.frequency = true;
        } else if (key == "SYMBOL_RATE") {
            if (!parseNumber(value, b.sps))
                return bad();
            b.symbolRate = true;
        } else if (key == "POLARIZATION") {
            if (value == "VERTICAL")
                b.pol = 0;
            else if (value == "HORIZONTAL")
                b.pol = 1;
            else if (value == "LEFT")
                b.pol = 2;
            else if (value == "RIGHT")
                b.pol = 3;
            else
                return bad();
            b.polarity = true;
        } else if (key == "DELIVERY_SYSTEM") {
            b.satellite = value == "DVBS" || value == "DVBS2";
        }
    }
    return finish();
}

// ---- Linux DVB scan tables, legacy format ----------------------------------

Result parseDvbLegacy(const QByteArray& bytes, const QString& fileName, TpListFile& file) {
    file.satellites.resize(1);
    Collector out(file.satellites[0], file.satellites[0].notes);
    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        const QList<QByteArray> f = line.toByteArray().simplified().split(' ');
        // S freq pol sr fec; S2 freq pol sr fec rolloff modulation [stream]
        const bool s = f[0] == "S", s2 = f[0] == "S2";
        double khz = 0, sps = 0;
        uint8_t pol = 0;
        if (!(s || s2) || f.size() < 4 || !parseNumber(f[1], khz) ||
            !polarityFromLetter(f[2], pol) || !parseNumber(f[3], sps))
            return lineError(fileName, lines.number(),
                             QStringLiteral("expected 'S freq pol sr fec' or 'S2 freq pol sr fec "
                                            "rolloff modulation', found '%1'")
                                 .arg(shown(line)));
        out.addKHz(khz, sps, pol, lines.number());
    }
    return Result::success();
}

// ---- Enigma2 satellites.xml ------------------------------------------------

Result parseEnigma2(const QByteArray& bytes, const QString& fileName, TpListFile& file) {
    QXmlStreamReader xml(bytes);
    int depth = 0;
    int satDepth = -1;
    std::vector<TpSatellite>& sats = file.satellites;
    auto attribute = [&](const char* name, double& value, bool required) -> Result {
        const QStringView text = xml.attributes().value(QLatin1String(name));
        if (text.isEmpty() && !required)
            return Result::success();
        bool ok = false;
        const QByteArray latin = text.toLatin1();
        ok = parseNumber(latin, value);
        if (!ok)
            return lineError(
                fileName, int(xml.lineNumber()),
                QStringLiteral("bad %1 '%2'").arg(QLatin1String(name), text.left(60).toString()));
        return Result::success();
    };
    // Only ever points at the last satellite, which no push_back moves
    // while it is current: satellites do not nest.
    std::unique_ptr<Collector> current;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            if (name == QLatin1String("sat") && satDepth < 0) {
                satDepth = depth;
                TpSatellite sat;
                sat.name = xml.attributes().value(QLatin1String("name")).toString().trimmed();
                const QStringView position = xml.attributes().value(QLatin1String("position"));
                if (!position.isEmpty()) {
                    bool ok = false;
                    const int p = position.toInt(&ok);
                    if (!ok || p < -1800 || p > 3600)
                        return lineError(
                            fileName, int(xml.lineNumber()),
                            QStringLiteral("bad position '%1'").arg(position.left(60).toString()));
                    sat.hasOrbit = true;
                    sat.orbit = OrbitWord(p > 1800 ? p - 3600 : p);
                }
                sats.push_back(std::move(sat));
                current = std::make_unique<Collector>(sats.back(), sats.back().notes);
            } else if (name == QLatin1String("transponder") && satDepth >= 0 &&
                       depth == satDepth + 1) {
                double khz = 0, sps = 0, pol = 0;
                Result r = attribute("frequency", khz, true);
                if (r)
                    r = attribute("symbol_rate", sps, true);
                if (r)
                    r = attribute("polarization", pol, true);
                if (!r)
                    return r;
                // 0 H, 1 V, 2 L, 3 R
                static const uint8_t codes[4] = {1, 0, 2, 3};
                if (pol != std::floor(pol) || pol > 3)
                    return lineError(fileName, int(xml.lineNumber()),
                                     QStringLiteral("bad polarization '%1'").arg(pol));
                current->addKHz(khz, sps, codes[int(pol)], int(xml.lineNumber()));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == satDepth) {
                satDepth = -1;
                current.reset();
            }
            --depth;
        }
    }
    if (xml.hasError())
        return lineError(fileName, int(xml.lineNumber()), xml.errorString());
    return Result::success();
}

// ---- .ini transponder files ------------------------------------------------

// Some lists name a transponder's delivery system after its FEC
// ("34;DCII,QPSK", "23,S2,8PSK"). The meter tunes DVB-S and DVB-S2 only;
// the name of another system, nullptr for a DVB one or none.
const char* otherSystem(const QList<QByteArray>& fields) {
    static const struct {
        const char* code;
        const char* name;
    } systems[] = {
        {"DCII", "DigiCipher II"}, {"DSS", "DSS"}, {"ISDB-S", "ISDB-S"}, {"ISDBS", "ISDB-S"}};
    for (qsizetype i = 3; i < fields.size(); ++i) {
        for (const QByteArray& token : fields[i].split(';')) {
            for (const auto& s : systems) {
                if (token.trimmed().compare(s.code, Qt::CaseInsensitive) == 0)
                    return s.name;
            }
        }
    }
    return nullptr;
}

Result parseIni(const QByteArray& bytes, const QString& fileName, TpListFile& file) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat, sat.notes);
    enum class Section { Other, SatType, Dvb } section = Section::Other;
    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, ";#")) {
        QByteArrayView name;
        if (sectionName(line, name)) {
            const QByteArray upper = name.toByteArray().toUpper();
            section = upper == "SATTYPE" ? Section::SatType
                      : upper == "DVB"   ? Section::Dvb
                                         : Section::Other;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            return lineError(fileName, lines.number(),
                             QStringLiteral("expected KEY=VALUE, found '%1'").arg(shown(line)));
        if (section == Section::Other)
            continue;
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        int number = 0;
        if (!parseInteger(key, number)) {
            if (section == Section::SatType)
                continue;
            return lineError(
                fileName, lines.number(),
                QStringLiteral("expected N=freq,pol,sr,fec, found '%1'").arg(shown(line)));
        }
        if (section == Section::SatType) {
            if (number == 1) {
                int p = 0;
                if (!parseInteger(value, p) || p < 0 || p > 3600)
                    return lineError(fileName, lines.number(),
                                     QStringLiteral("bad position '%1'").arg(shown(value)));
                sat.hasOrbit = true;
                sat.orbit = OrbitWord(p > 1800 ? p - 3600 : p);
            } else if (number == 2) {
                // UTF-8 where it is valid, else the Windows-1252 of the sites.
                QStringDecoder utf8(QStringDecoder::Utf8);
                QString text = utf8.decode(value);
                if (utf8.hasError()) {
                    QStringDecoder ansi("windows-1252");
                    text =
                        ansi.isValid() ? QString(ansi.decode(value)) : QString::fromLatin1(value);
                }
                sat.name = text.trimmed();
            }
            continue;
        }
        if (number == 0) {
            int count = 0;
            if (!parseInteger(value, count) || count < 0)
                return lineError(fileName, lines.number(),
                                 QStringLiteral("bad count '%1'").arg(shown(value)));
            continue;
        }
        const QList<QByteArray> f = value.toByteArray().split(',');
        if (const char* system = otherSystem(f)) {
            sat.notes.add(QStringLiteral("line %1: %2 transponder skipped, not DVB-S or DVB-S2")
                              .arg(lines.number())
                              .arg(QLatin1String(system)));
            continue;
        }
        double mhz = 0, ksps = 0;
        uint8_t pol = 0;
        if (number < 0 || f.size() < 3 || !parseNumber(f[0], mhz) ||
            !polarityFromLetter(f[1], pol) || !parseNumber(f[2], ksps))
            return lineError(
                fileName, lines.number(),
                QStringLiteral("expected N=freq,pol,sr,fec, found '%1'").arg(shown(line)));
        out.addMHz(mhz, ksps, pol, lines.number());
    }
    return Result::success();
}

bool hasLine(const QByteArray& bytes, const char* upperPrefix, int maxLines) {
    Lines lines(bytes);
    QByteArrayView raw;
    while (maxLines-- > 0 && lines.next(raw)) {
        if (raw.trimmed().toByteArray().toUpper().startsWith(upperPrefix))
            return true;
    }
    return false;
}

} // namespace

QString FormatName(Format format) {
    switch (format) {
    case Format::DvbScan:
        return QStringLiteral("dvb-scan");
    case Format::DvbLegacy:
        return QStringLiteral("dvb-legacy");
    case Format::Enigma2:
        return QStringLiteral("enigma2");
    case Format::Ini:
        return QStringLiteral("ini");
    default:
        return QStringLiteral("unknown");
    }
}

Format DetectFormat(const QByteArray& bytes, const QString& fileName) {
    // The first meaningful line says it for every format but the .ini,
    // whose sections may come in any order.
    Lines lines(bytes);
    QByteArrayView line;
    if (lines.nextContent(line, "#;")) {
        if (line.startsWith('<'))
            return Format::Enigma2;
        if (line.startsWith("S ") || line.startsWith("S\t") || line.startsWith("S2 ") ||
            line.startsWith("S2\t"))
            return Format::DvbLegacy;
        if (line.startsWith('[')) {
            if (hasLine(bytes, "[SATTYPE]", 1000) || hasLine(bytes, "[DVB]", 1000))
                return Format::Ini;
            return Format::DvbScan;
        }
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xml"))
        return Format::Enigma2;
    if (suffix == QLatin1String("ini"))
        return Format::Ini;
    return Format::Unknown;
}

void TpNotes::add(const QString& note) {
    if (lines.size() < MaxNotes)
        lines << note;
    else
        ++dropped;
}

QStringList TpNotes::shown() const {
    QStringList out = lines;
    if (dropped > 0)
        out << (dropped == 1 ? QStringLiteral("and 1 more note")
                             : QStringLiteral("and %1 more notes").arg(dropped));
    return out;
}

QStringList NotesFor(const TpListFile& file, int satellite) {
    QStringList out = file.notes.shown();
    if (satellite >= 0 && size_t(satellite) < file.satellites.size())
        out << file.satellites[size_t(satellite)].notes.shown();
    return out;
}

QStringList AllNotes(const TpListFile& file) {
    QStringList out = file.notes.shown();
    for (const TpSatellite& s : file.satellites)
        out << s.notes.shown();
    return out;
}

int SkippedFor(const TpListFile& file, int satellite) {
    int n = file.skipped;
    if (satellite >= 0 && size_t(satellite) < file.satellites.size())
        n += file.satellites[size_t(satellite)].skipped;
    return n;
}

int OrbitDistance(uint16_t a, uint16_t b) {
    const int d = std::abs(SignedOrbit(a) - SignedOrbit(b)) % 3600;
    return std::min(d, 3600 - d);
}

QString NoTranspondersText(const QString& name) {
    return QStringLiteral("%1 holds no transponders").arg(name);
}

Result ParseTpList(const QByteArray& bytes, const QString& fileName, TpListFile& out,
                   ReadProgress* progress) {
    return ParseTpList(bytes, fileName, DetectFormat(bytes, fileName), out, progress);
}

Result ParseTpList(const QByteArray& bytes, const QString& fileName, Format format, TpListFile& out,
                   ReadProgress* /*progress*/) {
    TpListFile file;
    file.format = format;
    Result r;
    switch (format) {
    case Format::DvbScan:
        r = parseDvbScan(bytes, fileName, file);
        break;
    case Format::DvbLegacy:
        r = parseDvbLegacy(bytes, fileName, file);
        break;
    case Format::Enigma2:
        r = parseEnigma2(bytes, fileName, file);
        break;
    case Format::Ini:
        r = parseIni(bytes, fileName, file);
        break;
    default:
        return Result::failure(QStringLiteral("%1: %2").arg(fileName, QLatin1String(NotAList)));
    }
    if (!r)
        return r;
    // Where the file holds no name and orbit, the scan tables' file name
    // does ("Astra-19.2E").
    if (file.satellites.size() == 1) {
        TpSatellite& sat = file.satellites[0];
        const QString base = QFileInfo(fileName).fileName();
        if (sat.name.isEmpty())
            sat.name = base;
        if (!sat.hasOrbit)
            sat.hasOrbit = OrbitFromFileName(base, sat.orbit);
    }
    out = std::move(file);
    return r;
}

Result ReadTpList(const QString& fileName, TpListFile& out, ReadProgress* progress) {
    QByteArray bytes;
    const Result read = FileIo::readAtMost(fileName, MaxFileSize + 1, bytes, ConstText("NotAFile"));
    if (!read)
        return read;
    if (bytes.size() > MaxFileSize)
        return Result::failure(QStringLiteral("%1: %2").arg(fileName, QLatin1String(TooLarge)));
    return ParseTpList(bytes, fileName, out, progress);
}

bool OrbitFromFileName(const QString& fileName, uint16_t& orbit) {
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|[-_ ])(\\d{1,3})(?:\\.(\\d))?([EW])$"));
    const QRegularExpressionMatch m = pattern.match(QFileInfo(fileName).fileName());
    if (!m.hasMatch())
        return false;
    const int tenths =
        m.captured(1).toInt() * 10 + (m.capturedLength(2) ? m.captured(2).toInt() : 0);
    if (tenths > 1800)
        return false;
    orbit = OrbitWord(m.captured(3) == QLatin1String("E") ? tenths : -tenths);
    return true;
}

int SignedOrbit(uint16_t orbit) {
    const int tenths = orbit & 0x7FFF;
    return (orbit & 0x8000) ? tenths : -tenths;
}

uint16_t OrbitWord(int signedTenths) {
    return signedTenths >= 0 ? uint16_t(0x8000 | signedTenths) : uint16_t(-signedTenths);
}

int SatelliteAtOrbit(const TpListFile& file, uint16_t orbit) {
    for (size_t i = 0; i < file.satellites.size(); ++i) {
        const TpSatellite& s = file.satellites[i];
        if (s.hasOrbit && SignedOrbit(s.orbit) == SignedOrbit(orbit))
            return int(i);
    }
    return -1;
}

} // namespace TpLists
