#include "database/tableops.h"

#include <algorithm>
#include <limits>

// The editors' deletes are defined as record-by-record removals (each one
// shifting the rest of the table). Done literally, a satellite delete is
// quadratic; here each table is compacted in one pass instead, and the
// result is made identical, record for record, to the step-by-step one:
//  - references are renumbered exactly as the repeated single deletes would
//    renumber them; those that name no record (dangling ones, the 255 /
//    65535 markers) stay as they are, so a delete can be undone from the
//    removed records and their positions alone;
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

    // before[t]: removed transponders below position t, for t < tpCount;
    // before[tpCount] is what a reference naming no transponder loses:
    // nothing.
    std::vector<int> before(tpCount + 1);
    for (int t = 1; t < tpCount; ++t)
        before[t] = before[t - 1] + removed[t - 1];
    const int calls = tpCount > 0 ? before[tpCount - 1] + removed[tpCount - 1] : 0;
    if (calls == 0)
        return;
    auto removedBelow = [&](int tp) { return before[std::min(tp, tpCount)]; };

    // Compaction, counting the channels each call removes. It writes only
    // below the final count, so the records at and above it stay as they
    // were; the stale copies below are taken from there.
    auto& ch = db.ChannelList;
    std::vector<int> removedBy(calls, 0);
    int out = 0;
    for (int i = 0; i < chCount; ++i) {
        const int tp = ch[i].TpIndex;
        if (tp < tpCount && removed[tp]) {
            ++removedBy[before[tp]];
            continue;
        }
        if (out != i)
            ch[out] = ch[i];
        ch[out].TpIndex = static_cast<uint16_t>(tp - removedBelow(tp));
        ++out;
    }

    // Stale copies. During call k each removal leaves, at the end of the
    // shrinking table, a copy of the table's last record as it was when the
    // call started: the highest-placed channel not removed by an earlier
    // call, renumbered by those earlier calls. Call k's copies fill the
    // stretch [end - removedBy[k], end), end being the count before it.
    auto removingCall = [&](int i) {
        const int tp = ch[i].TpIndex;
        return tp < tpCount && removed[tp] ? before[tp] : NotRemoved;
    };
    std::vector<int> source(calls, -1);
    std::vector<int> stretchEnd(calls);
    for (int k = 0, end = chCount, last = chCount - 1; k < calls; ++k) {
        stretchEnd[k] = end;
        end -= removedBy[k];
        if (removedBy[k] == 0)
            continue;
        while (removingCall(last) < k)
            --last;
        source[k] = last;
    }
    // source[k] lies at or above stretchEnd[k] - 1, above every later
    // call's stretch: filling from the last call backwards reads each
    // source before anything overwrites it.
    for (int k = calls - 1; k >= 0; --k) {
        if (source[k] < 0)
            continue;
        const TChannelRecord& src = ch[source[k]];
        const auto tp = static_cast<uint16_t>(src.TpIndex - std::min(k, removedBelow(src.TpIndex)));
        // Copy whole, then set the field: patching a copy on the stack and
        // copying that stalls on store forwarding.
        for (int j = stretchEnd[k] - 1; j >= stretchEnd[k] - removedBy[k]; --j) {
            if (j != source[k])
                ch[j] = src;
        }
        for (int j = stretchEnd[k] - removedBy[k]; j < stretchEnd[k]; ++j)
            ch[j].TpIndex = tp;
    }
    db.ChannelCount = static_cast<uint16_t>(out);

    // Transponders: every removal shifts the rest down, so the freed
    // positions all end up holding the original last transponder.
    auto& tps = db.TpList;
    const TTpRecord lastTp = tps[tpCount - 1];
    int kept = 0;
    for (int t = 0; t < tpCount; ++t) {
        if (removed[t])
            continue;
        if (kept != t)
            tps[kept] = tps[t];
        ++kept;
    }
    std::fill(tps.begin() + kept, tps.begin() + tpCount, lastTp);
    db.TpCount = static_cast<uint16_t>(kept);
}

// Moves the record at `from` to `to`, shifting the ones between by one.
template <typename Table> void moveRecord(Table& table, int from, int to) {
    const auto copy = table[from];
    if (to < from)
        std::copy_backward(table.begin() + to, table.begin() + from, table.begin() + from + 1);
    else
        std::copy(table.begin() + from + 1, table.begin() + to + 1, table.begin() + from);
    table[to] = copy;
}

// Renumbers references to a table in which the record at `from` moved to
// `to`. Values outside the moved range (dangling ones, the markers) stay.
template <typename Value> void renumberMoved(Value& v, int from, int to) {
    const int lo = std::min(from, to);
    const unsigned span = static_cast<unsigned>(std::max(from, to) - lo);
    if (v == from)
        v = static_cast<Value>(to);
    else if (static_cast<unsigned>(v - lo) <= span)
        v = static_cast<Value>(to < from ? v + 1 : v - 1);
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
    const int tpCount = db.TpCount;
    if (!validIndex(index, tpCount))
        return;
    // One call of the general case: the stale copies are all the original
    // last channel.
    auto& ch = db.ChannelList;
    const int chCount = db.ChannelCount;
    const TChannelRecord lastChannel = chCount > 0 ? ch[chCount - 1] : TChannelRecord{};
    int out = 0;
    for (int i = 0; i < chCount; ++i) {
        const int tp = ch[i].TpIndex;
        if (tp == index)
            continue;
        if (out != i)
            ch[out] = ch[i];
        if (tp > index && tp < tpCount)
            ch[out].TpIndex = static_cast<uint16_t>(tp - 1);
        ++out;
    }
    std::fill(ch.begin() + out, ch.begin() + chCount, lastChannel);
    db.ChannelCount = static_cast<uint16_t>(out);

    auto& tps = db.TpList;
    std::copy(tps.begin() + index + 1, tps.begin() + tpCount, tps.begin() + index);
    db.TpCount = static_cast<uint16_t>(tpCount - 1);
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
    // values and 255 name no satellite and stay.
    for (int t = 0; t < db.TpCount; ++t) {
        if (tps[t].SatIndex > index && tps[t].SatIndex < satCount)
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
    for (int t = 0; t < db.TpCount; ++t)
        renumberMoved(db.TpList[t].SatIndex, from, to);
}

void MoveTransponder(Database& db, int from, int to) {
    const int count = db.TpCount;
    if (from == to || !validIndex(from, count) || !validIndex(to, count))
        return;
    moveRecord(db.TpList, from, to);
    // Likewise 65535 for a channel.
    for (int i = 0; i < db.ChannelCount; ++i)
        renumberMoved(db.ChannelList[i].TpIndex, from, to);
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
        if (step[i] != NotRemoved)
            continue;
        if (out != i)
            ch[out] = ch[i];
        ++out;
    }
    // Sources lie at or above their target and the compaction wrote only
    // below count - removals; filling the highest-numbered removal first
    // never overwrites a source still needed.
    for (int s = removals - 1; s >= 0; --s)
        ch[count - 1 - s] = ch[source[s]];
    db.ChannelCount = static_cast<uint16_t>(out);
}
