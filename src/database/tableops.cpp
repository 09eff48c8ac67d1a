#include "database/tableops.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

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

void DeleteTransponders(Database& db, const std::vector<int>& indexes) {
    const int tpCount = db.TpCount;
    std::vector<char> removed(tpCount, 0);
    for (int t : indexes) {
        if (validIndex(t, tpCount))
            removed[t] = 1;
    }
    removeTransponders(db, removed);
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

// Any sequence of single moves permutes the used records and maps each
// reference naming one of them through the same permutation; everything
// else stays. So every reordering below builds its final order and applies
// it once, in linear time.

namespace {

int listCount(const Database& db, OrderedList list) {
    switch (list) {
    case OrderedList::Satellites:
        return db.SatCount;
    case OrderedList::Transponders:
        return db.TpCount;
    case OrderedList::Channels:
        break;
    }
    return db.ChannelCount;
}

template <typename Table> void permuteTable(Table& table, const std::vector<int>& order) {
    using Record = typename Table::value_type;
    const std::vector<Record> old(table.begin(), table.begin() + order.size());
    for (size_t k = 0; k < order.size(); ++k)
        table[k] = old[size_t(order[k])];
}

// References below the count are positions in the old order; newPos maps
// them to the new one.
template <typename Table, typename Field>
void renumberReferences(Table& table, int count, Field field, const std::vector<int>& order) {
    std::vector<int> newPos(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        newPos[size_t(order[k])] = int(k);
    const unsigned limit = unsigned(order.size());
    for (int i = 0; i < count; ++i) {
        auto& v = table[size_t(i)].*field;
        if (unsigned(v) < limit)
            v = static_cast<std::remove_reference_t<decltype(v)>>(newPos[v]);
    }
}

// order: a permutation of 0 .. count-1, not the identity.
void applyOrder(Database& db, OrderedList list, const std::vector<int>& order) {
    switch (list) {
    case OrderedList::Satellites:
        permuteTable(db.SatList, order);
        renumberReferences(db.TpList, db.TpCount, &TTpRecord::SatIndex, order);
        break;
    case OrderedList::Transponders:
        permuteTable(db.TpList, order);
        renumberReferences(db.ChannelList, db.ChannelCount, &TChannelRecord::TpIndex, order);
        break;
    case OrderedList::Channels:
        permuteTable(db.ChannelList, order);
        break;
    }
}

bool isIdentity(const std::vector<int>& order) {
    for (size_t k = 0; k < order.size(); ++k) {
        if (order[k] != int(k))
            return false;
    }
    return true;
}

// The valid entries of indexes, ascending and each once.
std::vector<int> selection(const std::vector<int>& indexes, int count) {
    std::vector<char> chosen(size_t(count), 0);
    for (int i : indexes) {
        if (validIndex(i, count))
            chosen[size_t(i)] = 1;
    }
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        if (chosen[size_t(i)])
            out.push_back(i);
    }
    return out;
}

bool ascendingWithin(const std::vector<int>& positions, int count) {
    for (size_t k = 0; k < positions.size(); ++k) {
        if (!validIndex(positions[k], count) || (k > 0 && positions[k] <= positions[k - 1]))
            return false;
    }
    return true;
}

} // namespace

bool PlaceRecords(Database& db, OrderedList list, const Placement& placement) {
    const std::vector<int>& from = placement.from;
    const std::vector<int>& to = placement.to;
    const int count = listCount(db, list);
    if (from.size() != to.size() || !ascendingWithin(from, count) || !ascendingWithin(to, count))
        return false;
    std::vector<char> placed(size_t(count), 0);
    for (int i : from)
        placed[size_t(i)] = 1;
    std::vector<int> order(static_cast<size_t>(count));
    size_t next = 0; // the next entry of to
    int rest = 0;    // the next old position not among from
    for (int k = 0; k < count; ++k) {
        if (next < to.size() && to[next] == k) {
            order[size_t(k)] = from[next++];
            continue;
        }
        while (placed[size_t(rest)])
            ++rest;
        order[size_t(k)] = rest++;
    }
    if (isIdentity(order))
        return false;
    applyOrder(db, list, order);
    return true;
}

Placement PlanMoveBy(const Database& db, OrderedList list, const std::vector<int>& indexes,
                     int delta) {
    const int count = listCount(db, list);
    Placement p;
    p.from = selection(indexes, count);
    // Compared in 64 bits: delta may be anything.
    if (p.from.empty() || delta == 0 || int64_t(p.from.front()) + delta < 0 ||
        int64_t(p.from.back()) + delta >= count)
        return {};
    p.to = p.from;
    for (int& i : p.to)
        i += delta;
    return p;
}

Placement PlanMoveBefore(const Database& db, OrderedList list, const std::vector<int>& indexes,
                         int target) {
    const int count = listCount(db, list);
    if (target < 0 || target > count)
        return {};
    Placement p;
    p.from = selection(indexes, count);
    // They form one block after the records that stay and lie before the
    // anchor; those are the ones below target (any from target up to the
    // anchor are moved ones).
    const int first =
        target - int(std::lower_bound(p.from.begin(), p.from.end(), target) - p.from.begin());
    p.to.resize(p.from.size());
    for (size_t k = 0; k < p.to.size(); ++k)
        p.to[k] = first + int(k);
    if (p.to == p.from)
        return {};
    return p;
}

bool MoveRecordsBy(Database& db, OrderedList list, const std::vector<int>& indexes, int delta) {
    return PlaceRecords(db, list, PlanMoveBy(db, list, indexes, delta));
}

bool MoveRecordsBefore(Database& db, OrderedList list, const std::vector<int>& indexes,
                       int target) {
    return PlaceRecords(db, list, PlanMoveBefore(db, list, indexes, target));
}

bool IsNewOrder(const Database& db, OrderedList list, const std::vector<int>& order) {
    const int count = listCount(db, list);
    if (int(order.size()) != count)
        return false;
    std::vector<char> seen(size_t(count), 0);
    for (int i : order) {
        if (!validIndex(i, count) || seen[size_t(i)])
            return false;
        seen[size_t(i)] = 1;
    }
    return !isIdentity(order);
}

bool ReorderRecords(Database& db, OrderedList list, const std::vector<int>& order) {
    if (!IsNewOrder(db, list, order))
        return false;
    applyOrder(db, list, order);
    return true;
}
