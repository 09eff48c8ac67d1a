#include "tplists/listreading.h"

#include "localisation/pluralforms.h"

#include <cmath>
#include <limits>

namespace TpLists::Reading {

namespace {

QChar polarityLetter(uint8_t code) {
    return QLatin1Char("VHLR"[code & 3]);
}

void appendNote(QString& note, const QString& text) {
    if (!note.isEmpty())
        note += QLatin1String("; ");
    note += text;
}

} // namespace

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

bool equalsNoCase(QByteArrayView text, const char* word) {
    return qstrnicmp(text.data(), text.size(), word, qsizetype(std::strlen(word))) == 0;
}

bool startsWithNoCase(QByteArrayView text, const char* prefix) {
    const qsizetype n = qsizetype(std::strlen(prefix));
    return text.size() >= n && equalsNoCase(text.first(n), prefix);
}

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

// A transponder as the file gives it, before the limits.
struct Given {
    double mhz = 0, ksps = 0;
    uint8_t polarity = 0;
    bool dvbS2 = false;
    bool khzAsMhz = false; // the file gave MHz where kHz belong
    double given = 0;      // that frequency as given
    int line = 0;
};

void Collector::addMHz(double mhz, double ksps, uint8_t polarity, bool dvbS2, int line) {
    Given g;
    g.mhz = mhz;
    g.ksps = ksps;
    g.polarity = polarity;
    g.dvbS2 = dvbS2;
    g.line = line;
    add(g);
}

void Collector::addKHz(double khz, double sps, uint8_t polarity, bool dvbS2, int line) {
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

void Collector::finish() {
    for (auto& [index, others] : m_others) {
        TpEntry& e = m_sat.entries[size_t(index)];
        for (const QString& o : others.listed)
            appendNote(e.note, o);
        if (others.more > 0)
            appendNote(e.note, QStringLiteral("and ") +
                                   EnglishCount(others.more, "more listing", "more listings"));
    }
    m_others.clear();
}

Collector::Limited Collector::limited(double value, int lo, int hi) {
    const double rounded = std::floor(value + 0.5);
    if (rounded < lo)
        return {uint16_t(lo), true};
    if (rounded > hi)
        return {uint16_t(hi), true};
    return {uint16_t(rounded), false};
}

QString Collector::adjustments(const Given& g, const Limited& f, const Limited& sr) {
    QString text;
    if (g.khzAsMhz)
        appendNote(text, QStringLiteral("frequency %1 taken as MHz").arg(g.given));
    if (f.changed)
        appendNote(text, QStringLiteral("frequency %1 MHz set to %2").arg(g.mhz).arg(f.value));
    if (sr.changed)
        appendNote(text, QStringLiteral("symbol rate %1 kS/s set to %2").arg(g.ksps).arg(sr.value));
    return text;
}

QString Collector::rate(uint16_t symbolRate, bool dvbS2) {
    return dvbS2 ? QStringLiteral("%1 kS/s DVB-S2").arg(symbolRate)
                 : QStringLiteral("%1 kS/s").arg(symbolRate);
}

void Collector::add(const Given& g) {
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
                return QStringLiteral("symbol rate %1 kS/s set to %2").arg(g.ksps).arg(sr.value);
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

bool sectionName(QByteArrayView line, QByteArrayView& name) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    name = line.sliced(1, line.size() - 2).trimmed();
    return true;
}

bool readName(const QString& text, QString& name) {
    if (text.contains(QChar(0)) || text.contains(QChar(0xFFFD)))
        return false;
    name = text.trimmed().left(MaxNameLength);
    return true;
}

} // namespace TpLists::Reading
