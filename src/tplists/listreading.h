#pragma once

// Internal to src/tplists, not part of tplist.h: the machinery the
// transponder list readers share. Messages that show the file's bytes
// safely, notes, progress, lines and fields, numbers and polarities, and
// the collection of one satellite's entries within the meter's limits.

#include "tplists/tplist.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace TpLists::Reading {

// The fixed text of a read the user cancelled, like the format checks' texts.
const char* const Cancelled = "reading cancelled";

// Control characters as \xNN, so that a message stays one printable line
// whatever bytes the file holds.
QString escaped(QStringView text);

// A piece of the file as a message shows it: its start, escaped.
QString shown(QByteArrayView text);
QString shown(QStringView text);

Result fileError(const QString& fileName, const char* what);
Result lineError(const QString& fileName, int line, const QString& what);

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

bool equalsNoCase(QByteArrayView text, const char* word);
bool startsWithNoCase(QByteArrayView text, const char* prefix);

// A plain decimal: digits with an optional fraction, nothing else.
bool parseNumber(QByteArrayView text, double& value);

// An optionally signed whole number that fits an int.
bool parseInteger(QByteArrayView text, int& value);

// V, H, L, R (any case) as the meter's codes.
bool polarityFromLetter(QByteArrayView text, uint8_t& code);

struct Given;

// Collects one satellite's entries: rounding, limits, duplicates.
class Collector {
public:
    explicit Collector(TpSatellite& sat) : m_sat(sat) {}

    void addMHz(double mhz, double ksps, uint8_t polarity, bool dvbS2, int line);

    // The scan tables and satellites.xml give kHz and symbols/s. A few
    // scan tables give a frequency in MHz instead; no satellite band lies
    // below 100 MHz, so such a value can only be meant as MHz.
    void addKHz(double khz, double sps, uint8_t polarity, bool dvbS2, int line);

    // Gives the kept entries the other values their duplicates had.
    void finish();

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

    static Limited limited(double value, int lo, int hi);

    // What the limits did to a value, as the notes say it.
    static QString adjustments(const Given& g, const Limited& f, const Limited& sr);

    static QString rate(uint16_t symbolRate, bool dvbS2);

    void add(const Given& g);

    TpSatellite& m_sat;
    std::unordered_map<uint32_t, int> m_index;
    std::unordered_map<int, Others> m_others;
};

// A section line "[...]"; name gets what lies between the brackets.
bool sectionName(QByteArrayView line, QByteArrayView& name);

// A name as the file gives it, cut to MaxNameLength; false when it holds
// a character no name may (NUL, or what stood for a control byte).
bool readName(const QString& text, QString& name);

} // namespace TpLists::Reading
