#include "database/tableops.h"

#include <algorithm>
#include <limits>

// The editors' deletes are defined as record-by-record removals (each one
// shifting the rest of the table). Done literally, a satellite delete is
// quadratic; here each table is compacted in one pass instead, and the
// result is made identical, byte for byte, to the record-by-record one:
//  - references are renumbered exactly as the repeated single deletes would
//    renumber them, dangling ones and the 255 / 65535 markers included;
//  - the entries between the new and the old count hold the stale copies
//    the repeated shifting leaves there, so nothing differs even past the
//    counts.

namespace {

constexpr int NotRemoved = std::numeric_limits<int>::max();

bool validIndex(int index, int count) {
    return index >= 0 && index < count;
}

// Removes the transponders flagged in `removed` (one flag per used
// transponder) with their channels, as repeated DeleteTransponder calls in
// ascending position would. The k-th removed transponder (k from 0) is
// deleted by call k, at position t - k.
void removeTransponders(Database& db, const std::vector<char>& removed) {
    const int tpCount = db.TpCount;
    const int chCount = db.ChannelCount;

    // before[t]: removed transponders below position t; before[tpCount] is
    // the total, which is also what every dangling TpIndex loses.
    std::vector<int> before(tpCount + 1);
    for (int t = 0; t < tpCount; ++t)
        before[t + 1] = before[t] + (removed[t] ? 1 : 0);
    const int calls = before[tpCount];
    if (calls == 0)
        return;

    auto& ch = db.ChannelList;
    auto removedBefore = [&](uint16_t tp) { return before[std::min<int>(tp, tpCount)]; };
    // The call that removes a channel, or NotRemoved.
    auto removingCall = [&](int i) {
        const int tp = ch[i].TpIndex;
        return tp < tpCount && removed[tp] ? before[tp] : NotRemoved;
    };

    // Stale copies. During call k each removal leaves, at the end of the
    // shrinking table, a copy of the table's last record as it was when the
    // call started: the highest-placed channel not removed by an earlier
    // call, renumbered by those earlier calls. Work out those sources before
    // the compaction below changes the table.
    std::vector<int> removedBy(calls, 0);
    for (int i = 0; i < chCount; ++i) {
        const int k = removingCall(i);
        if (k != NotRemoved)
            ++removedBy[k];
    }
    std::vector<int> source(calls, -1);
    int last = chCount - 1;
    for (int k = 0; k < calls; ++k) {
        if (removedBy[k] == 0)
            continue;
        while (removingCall(last) < k)
            --last;
        source[k] = last;
    }

    // Compaction: only positions below the final count are written, and
    // every source above lies at or past it.
    int out = 0;
    for (int i = 0; i < chCount; ++i) {
        const uint16_t tp = ch[i].TpIndex;
        if (tp < tpCount && removed[tp])
            continue;
        ch[out] = ch[i];
        ch[out].TpIndex = static_cast<uint16_t>(tp - removedBefore(tp));
        ++out;
    }

    // Later calls fill lower stretches; filling from the last call backwards
    // never overwrites a source still to be read (source[k] lies at or above
    // the start of the stretch of call k).
    std::vector<int> stretchEnd(calls);
    for (int k = 0, end = chCount; k < calls; ++k) {
        stretchEnd[k] = end;
        end -= removedBy[k];
    }
    for (int k = calls - 1; k >= 0; --k) {
        if (source[k] < 0)
            continue;
        TChannelRecord copy = ch[source[k]];
        copy.TpIndex =
            static_cast<uint16_t>(copy.TpIndex - std::min(k, removedBefore(copy.TpIndex)));
        std::fill(ch.begin() + (stretchEnd[k] - removedBy[k]), ch.begin() + stretchEnd[k], copy);
    }
    db.ChannelCount = static_cast<uint16_t>(out);

    // Transponders: every removal shifts the rest down, so the freed
    // positions all end up holding the original last transponder.
    auto& tps = db.TpList;
    const TTpRecord lastTp = tps[tpCount - 1];
    int kept = 0;
    for (int t = 0; t < tpCount; ++t) {
        if (!removed[t])
            tps[kept++] = tps[t];
    }
    std::fill(tps.begin() + kept, tps.begin() + tpCount, lastTp);
    db.TpCount = static_cast<uint16_t>(kept);
}

// The new position of a record at position v of a table in which the
// record at `from` moves to `to`; positions outside the moved range stay.
int movedPosition(int v, int from, int to) {
    if (v == from)
        return to;
    if (to < from && v >= to && v < from)
        return v + 1;
    if (from < to && v > from && v <= to)
        return v - 1;
    return v;
}

template <typename Table> void moveRecord(Table& table, int from, int to) {
    if (to < from)
        std::rotate(table.begin() + to, table.begin() + from, table.begin() + from + 1);
    else
        std::rotate(table.begin() + from, table.begin() + from + 1, table.begin() + to + 1);
}

} // namespace

void DeleteChannel(Database& db, int index) {
    const int count = db.ChannelCount;
    if (!validIndex(index, count))
        return;
    auto& ch = db.ChannelList;
    std::copy(ch.begin() + index + 1, ch.begin() + count, ch.begin() + index);
    db.ChannelCount = static_cast<uint16_t>(count - 1);
}

void DeleteTransponder(Database& db, int index) {
    if (!validIndex(index, db.TpCount))
        return;
    std::vector<char> removed(db.TpCount, 0);
    removed[index] = 1;
    removeTransponders(db, removed);
}

void DeleteSatellite(Database& db, int index) {
    const int satCount = db.SatCount;
    if (!validIndex(index, satCount))
        return;
    const int tpCount = db.TpCount;
    auto& tps = db.TpList;

    std::vector<char> removed(tpCount, 0);
    for (int t = 0; t < tpCount; ++t)
        removed[t] = tps[t].SatIndex == index ? 1 : 0;
    removeTransponders(db, removed);
    // Renumber only the kept transponders: the stale copies past the new
    // count are the original last one, as the shifting leaves it. Dangling
    // values and 255 go down too, as with the single deletes.
    for (int t = 0; t < db.TpCount; ++t) {
        if (tps[t].SatIndex > index)
            --tps[t].SatIndex;
    }

    auto& sats = db.SatList;
    std::copy(sats.begin() + index + 1, sats.begin() + satCount, sats.begin() + index);
    db.SatCount = static_cast<uint8_t>(satCount - 1);
}

void MoveSatellite(Database& db, int from, int to) {
    const int count = db.SatCount;
    if (from == to || !validIndex(from, count) || !validIndex(to, count))
        return;
    moveRecord(db.SatList, from, to);
    // 255 lies beyond every position, so a transponder holding it keeps it.
    for (int t = 0; t < db.TpCount; ++t) {
        auto& sat = db.TpList[t].SatIndex;
        sat = static_cast<uint8_t>(movedPosition(sat, from, to));
    }
}

void MoveTransponder(Database& db, int from, int to) {
    const int count = db.TpCount;
    if (from == to || !validIndex(from, count) || !validIndex(to, count))
        return;
    moveRecord(db.TpList, from, to);
    // Likewise 65535 for a channel.
    for (int i = 0; i < db.ChannelCount; ++i) {
        auto& tp = db.ChannelList[i].TpIndex;
        tp = static_cast<uint16_t>(movedPosition(tp, from, to));
    }
}

void MoveChannel(Database& db, int from, int to) {
    const int count = db.ChannelCount;
    if (from == to || !validIndex(from, count) || !validIndex(to, count))
        return;
    moveRecord(db.ChannelList, from, to);
}

void DeleteChannels(Database& db, const std::vector<int>& indexes) {
    const int count = db.ChannelCount;
    // step[i]: the removal (in list order, first occurrences of valid
    // entries only) that deletes channel i.
    std::vector<int> step(count, NotRemoved);
    int removals = 0;
    for (int i : indexes) {
        if (validIndex(i, count) && step[i] == NotRemoved)
            step[i] = removals++;
    }
    if (removals == 0)
        return;

    // Removal s leaves at position count - 1 - s a copy of the last channel
    // still in the table at that moment.
    std::vector<int> source(removals);
    for (int s = 0, last = count - 1; s < removals; ++s) {
        while (step[last] < s)
            --last;
        source[s] = last;
    }

    auto& ch = db.ChannelList;
    int out = 0;
    for (int i = 0; i < count; ++i) {
        if (step[i] == NotRemoved)
            ch[out++] = ch[i];
    }
    // Sources lie at or above their target and the compaction wrote only
    // below count - removals; filling the highest-numbered removal first
    // never overwrites a source still needed.
    for (int s = removals - 1; s >= 0; --s)
        ch[count - 1 - s] = ch[source[s]];
    db.ChannelCount = static_cast<uint16_t>(out);
}
