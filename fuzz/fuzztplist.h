#pragma once

// What every transponder list reader must give for any bytes: a list or
// a message, never a crash; a failed read leaves the list as it was; a
// message and a note are printable; a list read holds a transponder; what
// is read lies within the transponder dialog's limits, no two entries of a
// satellite share frequency and polarity, and the notes stay capped.

#include "tplists/tplist.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace FuzzTpList {

inline void check(bool condition) {
    if (!condition)
        std::abort();
}

inline bool printable(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20)
            return false;
    }
    return true;
}

inline int run(const uint8_t* data, size_t size, TpLists::Format format, const char* fileName) {
    using namespace TpLists;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QString::fromLatin1(fileName);
    DetectFormat(bytes, name);
    TpListFile list;
    list.notes.add(QStringLiteral("before"));
    const Result r = ParseTpList(bytes, name, format, list);
    if (!r) {
        check(!r.error.isEmpty());
        check(printable(r.error));
        check(list.satellites.empty() && list.notes.count() == 1);
        return 0;
    }
    check(list.format == format);
    check(list.notes.lines.size() <= MaxNotes && list.skipped >= 0);
    for (const QString& note : AllNotes(list))
        check(printable(note));
    int transponders = 0;
    for (const TpSatellite& sat : list.satellites) {
        check(int(sat.entries.size()) + sat.merged == sat.read);
        check(sat.notes.lines.size() <= MaxNotes && sat.skipped >= 0);
        transponders += int(sat.entries.size());
        std::set<std::pair<int, int>> seen;
        for (const TpEntry& e : sat.entries) {
            check(e.frequency <= MaxFrequency);
            check(e.symbolRate >= MinSymbolRate && e.symbolRate <= MaxSymbolRate);
            check(e.polarity <= 3);
            check(seen.insert({e.frequency, e.polarity}).second);
            check(e.adjusted == !e.note.isEmpty() || e.note.contains(QLatin1String("also")));
        }
    }
    check(transponders > 0);
    return 0;
}

} // namespace FuzzTpList
