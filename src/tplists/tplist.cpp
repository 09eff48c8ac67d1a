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
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

namespace TpLists {

namespace {

// Fixed texts of the format checks, like those of the database readers.
const char* const NotAList = "not a transponder list (DVB scan table, satellites.xml or .ini)";
const char* const TooLarge = "File too large for a transponder list";
const char* const XmlTooLarge = "File too large for a satellites.xml (at most 4 MiB)";
const char* const NoTransponders = "holds no transponders";
const char* const Cancelled = "reading cancelled";

// Control characters as \xNN, so that a message stays one printable line
// whatever bytes the file holds.
QString escaped(QStringView text) {
    static const char hexDigits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            out += QLatin1String("\\x");
            out += QLatin1Char(hexDigits[u >> 4]);
            out += QLatin1Char(hexDigits[u & 0xF]);
        } else {
            out += c;
        }
    }
    return out;
}

// A piece of the file as a message shows it: its start, escaped.
QString shown(QByteArrayView text) {
    return escaped(QString::fromUtf8(text.first(std::min<qsizetype>(text.size(), 60))));
}
QString shown(QStringView text) {
    return escaped(text.first(std::min<qsizetype>(text.size(), 60)));
}

Result fileError(const QString& fileName, const char* what) {
    return Result::failure(QStringLiteral("%1: %2").arg(fileName, QLatin1String(what)));
}

Result lineError(const QString& fileName, int line, const QString& what) {
    return Result::failure(QStringLiteral("%1, line %2: %3").arg(fileName).arg(line).arg(what));
}

// Past the cap a note is only counted, so it is not even formatted: a file
// of millions of bad lines costs no more than a counter.
template <typename Make> void addNote(TpNotes& notes, int line, const Make& make) {
    if (notes.lines.size() < MaxNotes)
        notes.add(QStringLiteral("line %1: %2").arg(line).arg(make()));
    else
        ++notes.dropped;
}

// A line or element that cannot be read: counted and noted.
template <typename Make> void skip(TpNotes& notes, int& skipped, int line, const Make& make) {
    ++skipped;
    addNote(notes, line, make);
}

// Reports how far a read got and asks whether to go on; it looks at the
// shared counters only every few thousand steps.
class Progress {
public:
    Progress(ReadProgress* progress, qsizetype total) : m_progress(progress), m_total(total) {}
    bool goOn(qsizetype position) {
        if (!m_progress || (++m_steps & 4095) != 0)
            return true;
        return check(position);
    }
    bool check(qsizetype position) {
        if (!m_progress)
            return true;
        if (m_progress->cancel.load(std::memory_order_relaxed))
            return false;
        const qint64 permille = m_total > 0 ? qint64(position) * 1000 / m_total : 0;
        m_progress->permille.store(int(std::clamp<qint64>(permille, 0, 999)),
                                   std::memory_order_relaxed);
        return true;
    }

private:
    ReadProgress* m_progress;
    qsizetype m_total;
    unsigned m_steps = 0;
};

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
    qsizetype position() const { return m_pos; }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    int m_number = 0;
};

// The fields of a line one at a time: a line of millions of fields costs
// no list of them.
class Fields {
public:
    // Fields end at any of the separators; with collapse, runs of them
    // count as one and leading ones are skipped (blank-separated fields).
    Fields(QByteArrayView text, const char* separators, bool collapse)
        : m_text(text), m_separators(separators), m_collapse(collapse) {}
    bool next(QByteArrayView& field) {
        if (m_collapse) {
            while (m_pos < m_text.size() && isSeparator(m_text[m_pos]))
                ++m_pos;
            if (m_pos >= m_text.size())
                return false;
        } else if (m_pos > m_text.size()) {
            return false;
        }
        qsizetype end = m_pos;
        while (end < m_text.size() && !isSeparator(m_text[end]))
            ++end;
        field = m_text.sliced(m_pos, end - m_pos);
        m_pos = end + 1;
        return true;
    }

private:
    bool isSeparator(char c) const { return c != '\0' && std::strchr(m_separators, c); }

    QByteArrayView m_text;
    const char* m_separators;
    bool m_collapse;
    qsizetype m_pos = 0;
};

bool equalsNoCase(QByteArrayView text, const char* word) {
    return qstrnicmp(text.data(), text.size(), word, qsizetype(std::strlen(word))) == 0;
}

bool startsWithNoCase(QByteArrayView text, const char* prefix) {
    const qsizetype n = qsizetype(std::strlen(prefix));
    return text.size() >= n && equalsNoCase(text.first(n), prefix);
}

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

// An optionally signed whole number that fits an int.
bool parseInteger(QByteArrayView text, int& value) {
    text = text.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text = text.sliced(1);
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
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

QChar polarityLetter(uint8_t code) {
    return QLatin1Char("VHLR"[code & 3]);
}

void appendNote(QString& note, const QString& text) {
    if (!note.isEmpty())
        note += QLatin1String("; ");
    note += text;
}

// A transponder as the file gives it, before the limits.
struct Given {
    double mhz = 0, ksps = 0;
    uint8_t polarity = 0;
    bool dvbS2 = false;
    bool khzAsMhz = false; // the file gave MHz where kHz belong
    double given = 0;      // that frequency as given
    int line = 0;
};

// Collects one satellite's entries: rounding, limits, duplicates.
class Collector {
public:
    explicit Collector(TpSatellite& sat) : m_sat(sat) {}

    void addMHz(double mhz, double ksps, uint8_t polarity, bool dvbS2, int line) {
        Given g;
        g.mhz = mhz;
        g.ksps = ksps;
        g.polarity = polarity;
        g.dvbS2 = dvbS2;
        g.line = line;
        add(g);
    }

    // The scan tables and satellites.xml give kHz and symbols/s. A few
    // scan tables give a frequency in MHz instead; no satellite band lies
    // below 100 MHz, so such a value can only be meant as MHz.
    void addKHz(double khz, double sps, uint8_t polarity, bool dvbS2, int line) {
        Given g;
        g.khzAsMhz = khz < 100000 && khz > 0;
        g.given = khz;
        g.mhz = khz < 100000 ? khz : khz / 1000;
        g.ksps = sps / 1000;
        g.polarity = polarity;
        g.dvbS2 = dvbS2;
        g.line = line;
        add(g);
    }

    // Gives the kept entries the other values their duplicates had.
    void finish() {
        for (auto& [index, others] : m_others) {
            TpEntry& e = m_sat.entries[size_t(index)];
            for (const QString& o : others.listed)
                appendNote(e.note, o);
            if (others.more > 0)
                appendNote(e.note, QStringLiteral("and %1 more listings").arg(others.more));
        }
        m_others.clear();
    }

private:
    // The other values of an entry's differing duplicates, a few of them.
    struct Others {
        QStringList listed;
        int more = 0;
    };
    static constexpr int ListedOthers = 4;

    struct Limited {
        uint16_t value = 0;
        bool changed = false;
    };

    static Limited limited(double value, int lo, int hi) {
        const double rounded = std::floor(value + 0.5);
        if (rounded < lo)
            return {uint16_t(lo), true};
        if (rounded > hi)
            return {uint16_t(hi), true};
        return {uint16_t(rounded), false};
    }

    // What the limits did to a value, as the notes say it.
    static QString adjustments(const Given& g, const Limited& f, const Limited& sr) {
        QString text;
        if (g.khzAsMhz)
            appendNote(text, QStringLiteral("frequency %1 taken as MHz").arg(g.given));
        if (f.changed)
            appendNote(text, QStringLiteral("frequency %1 MHz set to %2").arg(g.mhz).arg(f.value));
        if (sr.changed)
            appendNote(text,
                       QStringLiteral("symbol rate %1 kS/s set to %2").arg(g.ksps).arg(sr.value));
        return text;
    }

    static QString rate(uint16_t symbolRate, bool dvbS2) {
        return dvbS2 ? QStringLiteral("%1 kS/s DVB-S2").arg(symbolRate)
                     : QStringLiteral("%1 kS/s").arg(symbolRate);
    }

    void add(const Given& g) {
        ++m_sat.read;
        const Limited f = limited(g.mhz, MinFrequency, MaxFrequency);
        const Limited sr = limited(g.ksps, MinSymbolRate, MaxSymbolRate);
        const bool adjusted = g.khzAsMhz || f.changed || sr.changed;
        // Formatted once, and only when someone keeps it.
        QString adjustText;
        auto adjustment = [&]() -> const QString& {
            if (adjustText.isEmpty())
                adjustText = adjustments(g, f, sr);
            return adjustText;
        };
        if (adjusted) {
            // One note per adjusted value, as before.
            if (g.khzAsMhz)
                addNote(m_sat.notes, g.line,
                        [&] { return QStringLiteral("frequency %1 taken as MHz").arg(g.given); });
            if (f.changed)
                addNote(m_sat.notes, g.line, [&] {
                    return QStringLiteral("frequency %1 MHz set to %2").arg(g.mhz).arg(f.value);
                });
            if (sr.changed)
                addNote(m_sat.notes, g.line, [&] {
                    return QStringLiteral("symbol rate %1 kS/s set to %2")
                        .arg(g.ksps)
                        .arg(sr.value);
                });
        }
        const uint32_t key = uint32_t(f.value) << 2 | g.polarity;
        const auto [at, fresh] = m_index.try_emplace(key, int(m_sat.entries.size()));
        if (fresh) {
            TpEntry e;
            e.frequency = f.value;
            e.symbolRate = sr.value;
            e.polarity = g.polarity;
            e.dvbS2 = g.dvbS2;
            e.adjusted = adjusted;
            e.line = g.line;
            if (adjusted)
                e.note = adjustment();
            m_sat.entries.push_back(std::move(e));
            return;
        }
        ++m_sat.merged;
        TpEntry& kept = m_sat.entries[size_t(at->second)];
        if (kept.symbolRate == sr.value) {
            kept.dvbS2 = kept.dvbS2 || g.dvbS2;
            return;
        }
        // A stale DVB-S entry beside the current DVB-S2 one, or two
        // versions of a transponder: the DVB-S2 one wins, else the later
        // one, in the place of the first.
        const bool replace = g.dvbS2 || !kept.dvbS2;
        const uint16_t keptRate = replace ? sr.value : kept.symbolRate;
        const bool keptS2 = replace ? g.dvbS2 : kept.dvbS2;
        const int keptLine = replace ? g.line : kept.line;
        const uint16_t droppedRate = replace ? kept.symbolRate : sr.value;
        const bool droppedS2 = replace ? kept.dvbS2 : g.dvbS2;
        const int droppedLine = replace ? kept.line : g.line;
        addNote(m_sat.notes, g.line, [&] {
            return QStringLiteral("%1 %2 given twice; kept %3 of line %4, dropped %5 of line %6")
                .arg(f.value)
                .arg(polarityLetter(g.polarity))
                .arg(rate(keptRate, keptS2))
                .arg(keptLine)
                .arg(rate(droppedRate, droppedS2))
                .arg(droppedLine);
        });
        if (replace) {
            kept.symbolRate = sr.value;
            kept.dvbS2 = g.dvbS2;
            kept.adjusted = adjusted;
            kept.line = g.line;
            kept.note = adjusted ? adjustment() : QString();
        }
        Others& others = m_others[at->second];
        if (others.listed.size() < ListedOthers)
            others.listed << QStringLiteral("also listed with %1 (line %2)")
                                 .arg(rate(droppedRate, droppedS2))
                                 .arg(droppedLine);
        else
            ++others.more;
    }

    TpSatellite& m_sat;
    std::unordered_map<uint32_t, int> m_index;
    std::unordered_map<int, Others> m_others;
};

// A section line "[...]"; name gets what lies between the brackets.
bool sectionName(QByteArrayView line, QByteArrayView& name) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    name = line.sliced(1, line.size() - 2).trimmed();
    return true;
}

// ---- Linux DVB scan tables, current format ---------------------------------

Result parseDvbScan(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                    Progress& progress) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat);

    struct Block {
        int line = 0;
        bool frequency = false, symbolRate = false, polarity = false, satellite = true;
        bool dvbS2 = false;
        double khz = 0, sps = 0;
        uint8_t pol = 0;
        // The first value of the block that could not be read.
        int badLine = 0;
        QString bad;
    };
    bool inBlock = false;
    Block b;
    auto finish = [&]() -> Result {
        if (!inBlock)
            return Result::success();
        // Another delivery system (a cable or terrestrial entry) is no
        // satellite transponder and is left out.
        if (!b.satellite)
            return Result::success();
        // A value that cannot be read costs this transponder only.
        if (b.badLine > 0) {
            skip(sat.notes, sat.skipped, b.badLine, [&] { return b.bad; });
            return Result::success();
        }
        const char* missing = !b.frequency    ? "FREQUENCY"
                              : !b.symbolRate ? "SYMBOL_RATE"
                              : !b.polarity   ? "POLARIZATION"
                                              : nullptr;
        if (missing)
            return lineError(fileName, b.line,
                             QStringLiteral("the block has no %1").arg(QLatin1String(missing)));
        out.addKHz(b.khz, b.sps, b.pol, b.dvbS2, b.line);
        return Result::success();
    };

    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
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
        if (eq <= 0) {
            skip(sat.notes, sat.skipped, lines.number(), [&] {
                return QStringLiteral("expected KEY = VALUE, found '%1'").arg(shown(line));
            });
            continue;
        }
        if (!inBlock) {
            skip(sat.notes, sat.skipped, lines.number(),
                 [] { return QStringLiteral("KEY = VALUE before the first [CHANNEL]"); });
            continue;
        }
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        auto bad = [&]() {
            if (b.badLine == 0) {
                b.badLine = lines.number();
                b.bad = QStringLiteral("bad %1 '%2'").arg(shown(key), shown(value));
            }
        };
        if (key == "FREQUENCY") {
            if (parseNumber(value, b.khz))
                b.frequency = true;
            else
                bad();
        } else if (key == "SYMBOL_RATE") {
            if (parseNumber(value, b.sps))
                b.symbolRate = true;
            else
                bad();
        } else if (key == "POLARIZATION") {
            b.polarity = true;
            if (value == "VERTICAL")
                b.pol = 0;
            else if (value == "HORIZONTAL")
                b.pol = 1;
            else if (value == "LEFT")
                b.pol = 2;
            else if (value == "RIGHT")
                b.pol = 3;
            else
                bad();
        } else if (key == "DELIVERY_SYSTEM") {
            b.satellite = value == "DVBS" || value == "DVBS2";
            b.dvbS2 = value == "DVBS2";
        }
    }
    if (const Result r = finish(); !r)
        return r;
    out.finish();
    return Result::success();
}

// ---- Linux DVB scan tables, legacy format ----------------------------------

Result parseDvbLegacy(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                      Progress& progress) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat);
    Lines lines(bytes);
    QByteArrayView line;
    while (lines.nextContent(line, "#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
        // S freq pol sr fec; S2 freq pol sr fec rolloff modulation [stream]
        Fields fields(line, " \t\v\f", true);
        QByteArrayView f[4];
        int n = 0;
        while (n < 4 && fields.next(f[n]))
            ++n;
        const bool s = n > 0 && f[0] == "S", s2 = n > 0 && f[0] == "S2";
        double khz = 0, sps = 0;
        uint8_t pol = 0;
        if (!(s || s2) || n < 4 || !parseNumber(f[1], khz) || !polarityFromLetter(f[2], pol) ||
            !parseNumber(f[3], sps)) {
            skip(sat.notes, sat.skipped, lines.number(), [&] {
                return QStringLiteral("expected 'S freq pol sr fec' or 'S2 freq pol sr fec "
                                      "rolloff modulation', found '%1'")
                    .arg(shown(line));
            });
            continue;
        }
        out.addKHz(khz, sps, pol, s2, lines.number());
    }
    out.finish();
    return Result::success();
}

// ---- Enigma2 satellites.xml ------------------------------------------------

bool isXmlControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
}

// Counts lines as QXmlStreamReader does (LF, CRLF and CR alone end one).
int lineAt(const QByteArray& bytes, qsizetype pos) {
    int line = 1;
    for (qsizetype i = 0; i < pos && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// One linear pass before QXmlStreamReader sees the bytes: it takes time
// quadratic in an element's attributes and memory growing with the depth,
// so both are bounded here. Control bytes in an attribute value, which XML
// forbids and which would refuse the whole file, become one U+FFFD each
// value, so that only that element is unreadable. fixed gets the bytes
// with those replaced, and stays empty when none were.
Result prescanXml(const QByteArray& bytes, const QString& fileName, QByteArray& fixed) {
    const char* const d = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype copied = 0;
    auto startsWith = [&](qsizetype i, const char* text) {
        const qsizetype len = qsizetype(std::strlen(text));
        return n - i >= len && std::memcmp(d + i, text, size_t(len)) == 0;
    };
    // Past the end of the first text at or after i, n when there is none.
    auto after = [&](qsizetype i, QByteArrayView text) {
        const qsizetype at = QByteArrayView(d + i, n - i).indexOf(text);
        return at < 0 ? n : i + at + text.size();
    };
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const void* const lt = std::memchr(d + i, '<', size_t(n - i));
        if (!lt)
            break;
        i = static_cast<const char*>(lt) - d;
        if (startsWith(i, "<!--")) {
            i = after(i + 4, "-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i = after(i + 9, "]]>");
        } else if (startsWith(i, "<?")) {
            i = after(i + 2, "?>");
        } else if (startsWith(i, "<!")) {
            // DOCTYPE: quoted literals, and an internal subset in brackets
            // with its own declarations, comments and instructions.
            int brackets = 0;
            char quote = 0;
            qsizetype j = i + 2;
            for (; j < n; ++j) {
                const char c = d[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (startsWith(j, "<!--")) {
                    j = after(j + 4, "-->") - 1;
                } else if (startsWith(j, "<?")) {
                    j = after(j + 2, "?>") - 1;
                } else if (c == '>' && brackets <= 0) {
                    break;
                }
            }
            i = j + 1;
        } else if (startsWith(i, "</")) {
            depth = std::max(0, depth - 1);
            i = after(i + 2, ">");
        } else {
            int attributes = 0;
            char quote = 0;
            bool marked = false; // this value already holds its U+FFFD
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const char c = d[j];
                if (quote) {
                    if (c == quote) {
                        quote = 0;
                    } else if (isXmlControl(c)) {
                        fixed.append(d + copied, j - copied);
                        if (!marked)
                            fixed.append("&#xFFFD;");
                        marked = true;
                        copied = j + 1;
                    }
                } else if (c == '"' || c == '\'') {
                    quote = c;
                    marked = false;
                } else if (c == '=') {
                    if (++attributes > MaxXmlAttributes)
                        return lineError(fileName, lineAt(bytes, i),
                                         QStringLiteral("an element with more than %1 attributes")
                                             .arg(MaxXmlAttributes));
                } else if (c == '>') {
                    break;
                }
            }
            if (j < n && d[j - 1] != '/' && ++depth > MaxXmlDepth)
                return lineError(fileName, lineAt(bytes, i),
                                 QStringLiteral("elements nested deeper than %1").arg(MaxXmlDepth));
            i = j + 1;
        }
    }
    if (copied > 0)
        fixed.append(d + copied, n - copied);
    return Result::success();
}

// A name as the file gives it, cut to MaxNameLength; false when it holds
// a character no name may (NUL, or what stood for a control byte).
bool readName(const QString& text, QString& name) {
    if (text.contains(QChar(0)) || text.contains(QChar(0xFFFD)))
        return false;
    name = text.trimmed().left(MaxNameLength);
    return true;
}

Result parseEnigma2(const QByteArray& bytes, bool wasUtf16, const QString& fileName,
                    TpListFile& file, Progress& progress) {
    QByteArray fixed;
    if (const Result r = prescanXml(bytes, fileName, fixed); !r)
        return r;
    const QByteArray& text = fixed.isEmpty() ? bytes : fixed;
    // Text that was UTF-16 is handed over as a string, so that its
    // declaration's encoding="UTF-16" is not applied to the UTF-8 bytes.
    QXmlStreamReader xml;
    if (wasUtf16)
        xml.addData(QString::fromUtf8(text));
    else
        xml.addData(text);
    const qsizetype total = text.size();
    int depth = 0;
    int satDepth = -1;
    bool element = false;
    std::vector<TpSatellite>& sats = file.satellites;
    TpSatellite* sat = nullptr;
    std::unique_ptr<Collector> current;
    auto attribute = [&](const char* name, double& value, QString& bad) {
        const QStringView v = xml.attributes().value(QLatin1String(name));
        if (parseNumber(v.toLatin1(), value))
            return true;
        if (bad.isEmpty())
            bad = QStringLiteral("bad %1 '%2'").arg(QLatin1String(name), shown(v));
        return false;
    };
    while (!xml.atEnd()) {
        if (!progress.goOn(qsizetype(xml.characterOffset())))
            return fileError(fileName, Cancelled);
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = true;
            ++depth;
            const QStringView name = xml.name();
            const int line = int(xml.lineNumber());
            if (name == QLatin1String("sat") && satDepth < 0) {
                satDepth = depth;
                if (int(sats.size()) >= MaxListSatellites) {
                    skip(file.notes, file.skipped, line, [] {
                        return QStringLiteral("satellite skipped, a list holds at most %1")
                            .arg(MaxListSatellites);
                    });
                    continue;
                }
                sats.emplace_back();
                sat = &sats.back();
                current = std::make_unique<Collector>(*sat);
                const QStringView satName = xml.attributes().value(QLatin1String("name"));
                if (!readName(satName.toString(), sat->name))
                    skip(sat->notes, sat->skipped, line,
                         [&] { return QStringLiteral("bad name '%1'").arg(shown(satName)); });
                const QStringView position = xml.attributes().value(QLatin1String("position"));
                if (!position.isEmpty()) {
                    bool ok = false;
                    const int p = position.toInt(&ok);
                    if (!ok || p < -1800 || p > 3600) {
                        skip(sat->notes, sat->skipped, line, [&] {
                            return QStringLiteral("bad position '%1'").arg(shown(position));
                        });
                    } else {
                        sat->hasOrbit = true;
                        sat->orbit = OrbitWord(p > 1800 ? p - 3600 : p);
                    }
                }
            } else if (name == QLatin1String("transponder") && current && depth == satDepth + 1) {
                double khz = 0, sps = 0, pol = 0;
                QString bad;
                const bool read = attribute("frequency", khz, bad) &&
                                  attribute("symbol_rate", sps, bad) &&
                                  attribute("polarization", pol, bad);
                if (read && (pol != std::floor(pol) || pol > 3))
                    bad = QStringLiteral("bad polarization '%1'").arg(pol);
                if (!bad.isEmpty()) {
                    skip(sat->notes, sat->skipped, line, [&] { return bad; });
                    continue;
                }
                // 0 H, 1 V, 2 L, 3 R
                static const uint8_t codes[4] = {1, 0, 2, 3};
                const bool dvbS2 = xml.attributes().value(QLatin1String("system")) == u'1';
                current->addKHz(khz, sps, codes[int(pol)], dvbS2, line);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == satDepth) {
                satDepth = -1;
                if (current)
                    current->finish();
                current.reset();
                sat = nullptr;
            }
            --depth;
        }
    }
    progress.check(total);
    if (xml.hasError()) {
        // Only a declaration and comments: no list, rather than broken XML.
        if (!element && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return Result::success();
        return lineError(fileName, int(xml.lineNumber()), escaped(xml.errorString()));
    }
    return Result::success();
}

// ---- .ini transponder files ------------------------------------------------

// Some lists name a transponder's delivery system after its FEC
// ("34;DCII,QPSK", "23,S2,8PSK"). The meter tunes DVB-S and DVB-S2 only;
// the name of another system, nullptr for a DVB one or none. dvbS2 tells
// whether the list names DVB-S2.
const char* otherSystem(QByteArrayView afterRate, bool& dvbS2) {
    static const struct {
        const char* code;
        const char* name;
    } systems[] = {
        {"DCII", "DigiCipher II"}, {"DSS", "DSS"}, {"ISDB-S", "ISDB-S"}, {"ISDBS", "ISDB-S"}};
    Fields tokens(afterRate, ",;", false);
    QByteArrayView token;
    bool fec = true;
    while (tokens.next(token)) {
        token = token.trimmed();
        // No name is shorter or longer: a line of millions of empty
        // fields costs a length test each.
        if (token.size() < 2 || token.size() > 6) {
            fec = false;
            continue;
        }
        // The FEC comes first; S2 after it names the system.
        if (!fec && (equalsNoCase(token, "S2") || equalsNoCase(token, "DVB-S2") ||
                     equalsNoCase(token, "DVBS2")))
            dvbS2 = true;
        fec = false;
        for (const auto& s : systems) {
            if (equalsNoCase(token, s.code))
                return s.name;
        }
    }
    return nullptr;
}

// UTF-8 where it is valid, else the Windows-1252 of the sites.
QString iniText(QByteArrayView value) {
    // A name never needs more; a line of megabytes costs no string of them.
    value = value.first(std::min<qsizetype>(value.size(), 4 * MaxNameLength));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(value);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? QString(ansi.decode(value)) : QString::fromLatin1(value);
    }
    return text;
}

Result parseIni(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                Progress& progress) {
    file.satellites.resize(1);
    TpSatellite& sat = file.satellites[0];
    Collector out(sat);
    enum class Section { Other, SatType, Dvb } section = Section::Other;
    Lines lines(bytes);
    QByteArrayView line;
    auto skipLine = [&](const auto& make) { skip(sat.notes, sat.skipped, lines.number(), make); };
    auto expected = [&] {
        return QStringLiteral("expected N=freq,pol,sr,fec, found '%1'").arg(shown(line));
    };
    while (lines.nextContent(line, ";#")) {
        if (!progress.goOn(lines.position()))
            return fileError(fileName, Cancelled);
        QByteArrayView name;
        if (sectionName(line, name)) {
            section = equalsNoCase(name, "SATTYPE") ? Section::SatType
                      : equalsNoCase(name, "DVB")   ? Section::Dvb
                                                    : Section::Other;
            continue;
        }
        // Sections of other programs are none of our business, whatever
        // their lines look like.
        if (section == Section::Other)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) {
            skipLine(
                [&] { return QStringLiteral("expected KEY=VALUE, found '%1'").arg(shown(line)); });
            continue;
        }
        const QByteArrayView key = line.first(eq).trimmed();
        const QByteArrayView value = line.sliced(eq + 1).trimmed();
        int number = 0;
        if (!parseInteger(key, number)) {
            if (section == Section::Dvb)
                skipLine(expected);
            continue;
        }
        if (section == Section::SatType) {
            if (number == 1) {
                int p = 0;
                if (!parseInteger(value, p) || p < 0 || p > 3600) {
                    skipLine([&] { return QStringLiteral("bad position '%1'").arg(shown(value)); });
                    continue;
                }
                sat.hasOrbit = true;
                sat.orbit = OrbitWord(p > 1800 ? p - 3600 : p);
            } else if (number == 2) {
                if (!readName(iniText(value), sat.name))
                    skipLine([&] { return QStringLiteral("bad name '%1'").arg(shown(value)); });
            }
            continue;
        }
        if (number == 0) {
            int count = 0;
            if (!parseInteger(value, count) || count < 0)
                skipLine([&] { return QStringLiteral("bad count '%1'").arg(shown(value)); });
            continue;
        }
        // freq,pol,sr and what follows: only these are split off.
        Fields fields(value, ",", false);
        QByteArrayView f[3];
        int n = 0;
        while (n < 3 && fields.next(f[n]))
            ++n;
        const qsizetype restAt = n == 3 ? (f[2].data() + f[2].size() + 1 - value.data()) : 0;
        const QByteArrayView rest =
            n == 3 && restAt <= value.size() ? value.sliced(restAt) : QByteArrayView();
        bool dvbS2 = false;
        if (const char* system = otherSystem(rest, dvbS2)) {
            skipLine([&] {
                return QStringLiteral("%1 transponder skipped, not DVB-S or DVB-S2")
                    .arg(QLatin1String(system));
            });
            continue;
        }
        double mhz = 0, ksps = 0;
        uint8_t pol = 0;
        if (number < 0 || n < 3 || !parseNumber(f[0], mhz) || !polarityFromLetter(f[1], pol) ||
            !parseNumber(f[2], ksps)) {
            skipLine(expected);
            continue;
        }
        out.addMHz(mhz, ksps, pol, dvbS2, lines.number());
    }
    out.finish();
    return Result::success();
}

bool hasLine(const QByteArray& bytes, const char* prefix, int maxLines) {
    Lines lines(bytes);
    QByteArrayView raw;
    while (maxLines-- > 0 && lines.next(raw)) {
        if (startsWithNoCase(raw.trimmed(), prefix))
            return true;
    }
    return false;
}

// UTF-16 by its byte-order mark, or a satellites.xml by its first '<'.
std::optional<QStringConverter::Encoding> utf16Encoding(const QByteArray& bytes) {
    const auto b = [&](qsizetype i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0xFFu; };
    if (b(0) == 0xFF && b(1) == 0xFE)
        return QStringConverter::Utf16LE;
    if (b(0) == 0xFE && b(1) == 0xFF)
        return QStringConverter::Utf16BE;
    if (bytes.size() >= 4 && b(0) == '<' && b(1) == 0 && b(2) != 0 && b(3) == 0)
        return QStringConverter::Utf16LE;
    if (bytes.size() >= 4 && b(0) == 0 && b(1) == '<' && b(2) == 0 && b(3) != 0)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Every reader reads bytes: UTF-16 text becomes UTF-8, a piece at a time
// so that no string of the whole file is held beside it. Line ends stay
// line ends, so line numbers do not change.
QByteArray asUtf8(const QByteArray& bytes, bool& wasUtf16) {
    const auto encoding = utf16Encoding(bytes);
    wasUtf16 = encoding.has_value();
    if (!wasUtf16)
        return bytes;
    QStringDecoder decoder(*encoding);
    QByteArray out;
    out.reserve(bytes.size() / 2);
    constexpr qsizetype Piece = 1 << 16;
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        const QString text =
            decoder.decode(QByteArrayView(bytes).sliced(at, std::min(Piece, bytes.size() - at)));
        out += text.toUtf8();
    }
    return out;
}

Format detect(const QByteArray& bytes, const QString& fileName) {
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

// Nothing but blank lines and comments (a byte-order mark at most).
bool isBlank(const QByteArray& bytes) {
    Lines lines(bytes);
    QByteArrayView line;
    return !lines.nextContent(line, "#;");
}

// A file that gives nothing to update with. When lines were skipped the
// first of them says why.
Result noTransponders(const QString& fileName, const TpListFile& file) {
    QString text = QStringLiteral("%1: %2").arg(fileName, QLatin1String(NoTransponders));
    int skipped = file.skipped;
    QString first = file.notes.lines.value(0);
    for (const TpSatellite& s : file.satellites) {
        skipped += s.skipped;
        if (first.isEmpty())
            first = s.notes.lines.value(0);
    }
    if (skipped > 0 && !first.isEmpty())
        text += QStringLiteral(" (%1 skipped; %2)")
                    .arg(skipped == 1 ? QStringLiteral("1 line")
                                      : QStringLiteral("%1 lines").arg(skipped),
                         first);
    return Result::failure(text);
}

int transponders(const TpListFile& file) {
    int n = 0;
    for (const TpSatellite& s : file.satellites)
        n += int(s.entries.size());
    return n;
}

Result parse(const QByteArray& bytes, bool wasUtf16, const QString& fileName, Format format,
             TpListFile& out, ReadProgress* progress) {
    Progress steps(progress, bytes.size());
    if (!steps.check(0))
        return fileError(fileName, Cancelled);
    TpListFile file;
    file.format = format;
    Result r;
    switch (format) {
    case Format::DvbScan:
        r = parseDvbScan(bytes, fileName, file, steps);
        break;
    case Format::DvbLegacy:
        r = parseDvbLegacy(bytes, fileName, file, steps);
        break;
    case Format::Enigma2:
        r = parseEnigma2(bytes, wasUtf16, fileName, file, steps);
        break;
    case Format::Ini:
        r = parseIni(bytes, fileName, file, steps);
        break;
    default:
        return fileError(fileName, isBlank(bytes) ? NoTransponders : NotAList);
    }
    if (!r)
        return r;
    if (transponders(file) == 0)
        return noTransponders(fileName, file);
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
    if (progress)
        progress->permille.store(1000, std::memory_order_relaxed);
    out = std::move(file);
    return r;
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
    bool wasUtf16 = false;
    return detect(asUtf8(bytes, wasUtf16), fileName);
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
    bool wasUtf16 = false;
    const QByteArray text = asUtf8(bytes, wasUtf16);
    const Format format = detect(text, fileName);
    if (format == Format::Enigma2 && bytes.size() > MaxXmlFileSize)
        return fileError(fileName, XmlTooLarge);
    return parse(text, wasUtf16, fileName, format, out, progress);
}

Result ParseTpList(const QByteArray& bytes, const QString& fileName, Format format, TpListFile& out,
                   ReadProgress* progress) {
    if (format == Format::Enigma2 && bytes.size() > MaxXmlFileSize)
        return fileError(fileName, XmlTooLarge);
    bool wasUtf16 = false;
    const QByteArray text = asUtf8(bytes, wasUtf16);
    return parse(text, wasUtf16, fileName, format, out, progress);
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
