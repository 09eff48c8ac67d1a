#pragma once

// What every channel list reader must give for any bytes: a list or a
// message, never a crash; a failed read leaves the list as it was; a
// message and a note are printable; a list read holds a service; every
// service lies within the channel record's values, none is given twice,
// the counts agree with the services and the notes stay capped.

#include "tplists/chlist.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>

namespace FuzzChList {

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

inline int run(const QByteArray& bytes, TpLists::ChFormat format) {
    using namespace TpLists;
    const QString name = QStringLiteral("list");
    ChListFile list;
    list.notes.add(QStringLiteral("before"));
    const Result r = ParseChList(bytes, name, format, list);
    if (!r) {
        check(!r.error.isEmpty());
        check(printable(r.error));
        check(list.services.empty() && list.notes.count() == 1);
        return 0;
    }
    check(list.format == format);
    check(!list.services.empty() && int(list.services.size()) <= MaxChServices);
    check(list.notes.lines.size() <= MaxNotes && list.skipped >= 0);
    for (const QString& note : list.notes.shown())
        check(printable(note));
    std::set<std::tuple<bool, int, int, int, int>> seen;
    int withoutPids = 0, replaced = 0;
    for (const ChService& s : list.services) {
        check(s.frequency <= MaxFrequency && s.symbolRate <= MaxSymbolRate);
        check(s.polarity <= 3);
        check(!s.hasOrbit || (SignedOrbit(s.orbit) >= -1800 && SignedOrbit(s.orbit) <= 1800));
        check(s.videoPid <= 0x1FFF && s.audioPid <= 0x1FFF && s.pcrPid <= 0x1FFF);
        check(s.videoCodec == VideoMpeg2 || s.videoCodec == VideoH264);
        check(s.audioCodec == AudioMpeg || s.audioCodec == AudioAc3 || s.audioCodec == AudioAac ||
              s.audioCodec == AudioAc3Plus);
        check(s.radio == (s.kind == ChKind::Radio));
        check(s.hasPids == (s.videoPid != 0 || s.audioPid != 0));
        check(!s.codecReplaced || s.videoCodec == VideoH264);
        check(s.name.size() <= MaxNameLength && printable(s.name) && s.name == s.name.trimmed());
        check(s.line >= 1);
        check(seen.insert({s.hasOrbit, s.orbit, s.frequency, s.polarity, s.sid}).second);
        withoutPids += s.hasPids ? 0 : 1;
        replaced += s.codecReplaced ? 1 : 0;
    }
    check(withoutPids == list.withoutPids && replaced == list.codecsReplaced);
    return 0;
}

inline int run(const uint8_t* data, size_t size, TpLists::ChFormat format) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TpLists::DetectChFormat(bytes);
    return run(bytes, format);
}

} // namespace FuzzChList
