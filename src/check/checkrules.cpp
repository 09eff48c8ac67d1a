#include "check/checkrules.h"

#include "database/codetables.h"
#include "database/names.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

int usedCount(int count, int capacity) {
    return std::min(count, capacity);
}

int popCount(uint8_t v) {
    int n = 0;
    for (; v; v &= uint8_t(v - 1))
        ++n;
    return n;
}

template <typename V> void removeValue(V& v, uint16_t value) {
    const auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}

} // namespace

int SwitchPlaceOf(const TSatRecord& sat) {
    return IsSwitchType(sat.DiseqcType)
               ? sat.DiseqcType << 4 | SwitchPortOf(sat.DiseqcType, sat.DiseqcPort)
               : -1;
}

CheckEngine::CheckEngine()
    : m_satFlags(SatCapacity, 0), m_tpFlags(TpCapacity, 0), m_channelFlags(ChannelCapacity, 0),
      m_satRepeats(SatCapacity, None), m_tpRepeats(TpCapacity, None),
      m_channelRepeats(ChannelCapacity, None), m_tpsOfSat(256, 0), m_tpBuckets(TpBuckets),
      m_channelBuckets(TpCapacity) {}

void CheckEngine::setFlags(std::vector<uint8_t>& flags, int index, uint8_t value) {
    uint8_t& f = flags[size_t(index)];
    m_count += popCount(value) - popCount(f);
    f = value;
}

void CheckEngine::setRepeat(std::vector<uint16_t>& repeats, int index, uint16_t value) {
    uint16_t& r = repeats[size_t(index)];
    m_count += int(value != None) - int(r != None);
    r = value;
}

void CheckEngine::rebuild(const Database& db) {
    m_lnbs.assign(db.LnbList.begin(), db.LnbList.begin() + usedCount(db.LnbCount, LnbCapacity));
    m_sats.assign(db.SatList.begin(), db.SatList.begin() + usedCount(db.SatCount, SatCapacity));
    std::fill(m_satFlags.begin(), m_satFlags.end(), 0);
    std::fill(m_satRepeats.begin(), m_satRepeats.end(), None);
    std::fill(m_tpFlags.begin(), m_tpFlags.end(), 0);
    std::fill(m_channelFlags.begin(), m_channelFlags.end(), 0);
    std::fill(m_tpRepeats.begin(), m_tpRepeats.end(), None);
    std::fill(m_channelRepeats.begin(), m_channelRepeats.end(), None);
    m_notes.clear();
    m_count = 0;
    rebuildTransponderIndex(db);
    rebuildChannelIndex(db);
    for (int i = 0; i < int(m_sats.size()); ++i)
        evalSatellite(db, i);
    evalSwitchPorts();
}

void CheckEngine::rebuildTransponderIndex(const Database& db) {
    m_tps.assign(db.TpList.begin(), db.TpList.begin() + usedCount(db.TpCount, TpCapacity));
    for (auto& b : m_tpBuckets)
        b.clear();
    std::fill(m_tpsOfSat.begin(), m_tpsOfSat.end(), 0);
    for (int j = 0; j < int(m_tps.size()); ++j) {
        const TTpRecord& tp = m_tps[size_t(j)];
        m_tpBuckets[size_t(tpBucket(tp))].push_back(uint16_t(j));
        ++m_tpsOfSat[tp.SatIndex];
    }
    for (int j = int(m_tps.size()); j < TpCapacity; ++j) {
        setFlags(m_tpFlags, j, 0);
        setRepeat(m_tpRepeats, j, None);
    }
    for (int j = 0; j < int(m_tps.size()); ++j)
        evalTransponder(db, j);
    for (int b = 0; b < TpBuckets; ++b)
        evalTpBucket(db, b);
}

void CheckEngine::rebuildChannelIndex(const Database& db) {
    m_channels.assign(db.ChannelList.begin(),
                      db.ChannelList.begin() + usedCount(db.ChannelCount, ChannelCapacity));
    for (auto& b : m_channelBuckets)
        b.clear();
    for (int k = 0; k < int(m_channels.size()); ++k) {
        const uint16_t tp = m_channels[size_t(k)].TpIndex;
        if (tp < TpCapacity)
            m_channelBuckets[tp].push_back(uint16_t(k));
    }
    for (int k = int(m_channels.size()); k < ChannelCapacity; ++k) {
        setFlags(m_channelFlags, k, 0);
        setRepeat(m_channelRepeats, k, None);
    }
    // A channel naming no transponder is in no bucket: no bucket clears
    // what it repeated before.
    for (int k = 0; k < int(m_channels.size()); ++k) {
        if (m_channels[size_t(k)].TpIndex >= TpCapacity)
            setRepeat(m_channelRepeats, k, None);
        evalChannel(db, k);
    }
    for (int t = 0; t < TpCapacity; ++t)
        evalChannelBucket(db, t);
}

void CheckEngine::evalSatellite(const Database& db, int i) {
    uint8_t f = 0;
    if (i < int(m_sats.size())) {
        if (db.SatList[size_t(i)].LnbIndex >= int(m_lnbs.size()))
            f |= SatMissingLnb;
        if (m_tpsOfSat[size_t(i)] == 0)
            f |= SatNoTransponders;
    }
    setFlags(m_satFlags, i, f);
}

void CheckEngine::evalTransponder(const Database& db, int j) {
    uint8_t f = 0;
    if (j < int(m_tps.size())) {
        const TTpRecord& tp = db.TpList[size_t(j)];
        if (tp.SatIndex >= int(m_sats.size())) {
            f |= TpMissingSat;
        } else {
            const int lnb = db.SatList[tp.SatIndex].LnbIndex;
            if (lnb < int(m_lnbs.size()) &&
                !ReceptionOf(db.LnbList[size_t(lnb)], tp.Frequency).receives)
                f |= TpOutsideLnb;
        }
        if (tp.SymbolRate < MinSymbolRate || tp.SymbolRate > MaxSymbolRate)
            f |= TpSymbolRate;
    }
    setFlags(m_tpFlags, j, f);
}

void CheckEngine::evalChannel(const Database& db, int k) {
    uint8_t f = 0;
    if (k < int(m_channels.size())) {
        const TChannelRecord& ch = db.ChannelList[size_t(k)];
        if (ch.TpIndex >= int(m_tps.size()))
            f |= ChMissingTp;
        if (ch.Name[0] == 0)
            f |= ChEmptyName;
    }
    setFlags(m_channelFlags, k, f);
}

// The earliest satellite on each switch port; a few hundred at most, so
// all of them after any change of the list.
void CheckEngine::evalSwitchPorts() {
    std::array<uint16_t, 4 << 4> first;
    first.fill(None);
    for (int i = 0; i < SatCapacity; ++i) {
        uint16_t repeated = None;
        const int port = i < int(m_sats.size()) ? SwitchPlaceOf(m_sats[size_t(i)]) : -1;
        if (port >= 0) {
            uint16_t& earliest = first[size_t(port)];
            if (earliest == None)
                earliest = uint16_t(i);
            else
                repeated = earliest;
        }
        setRepeat(m_satRepeats, i, repeated);
    }
}

void CheckEngine::evalSatelliteTransponders(const Database& db, int sat) {
    for (int p = 0; p < 4; ++p) {
        const int b = sat * 4 + p;
        for (uint16_t j : m_tpBuckets[size_t(b)])
            evalTransponder(db, j);
        evalTpBucket(db, b);
    }
}

// The earliest transponder each member repeats. Sorted by frequency, the
// members a frequency apart form groups; a group repeats a member d MHz
// away when the member's own band reaches d (then its earliest one does)
// or, failing that, through its members whose band reaches d: within a
// group sorted by symbol rate, widest first, the earliest among a prefix.
// Frequencies are whole MHz, so at most 2 x RepeatWindowMHz + 1 groups
// lie in reach: linear after the sort, however many share a frequency.
void CheckEngine::evalTpBucket(const Database& db, int bucket) {
    const std::vector<uint16_t>& members = m_tpBuckets[size_t(bucket)];
    if (members.empty())
        return;
    if (bucket / 4 >= int(m_sats.size()) || members.size() == 1) {
        for (uint16_t j : members)
            setRepeat(m_tpRepeats, j, None);
        return;
    }
    // (frequency, clamped symbol rate descending, index), sorted.
    std::vector<uint64_t> keys;
    keys.reserve(members.size());
    for (uint16_t j : members) {
        const TTpRecord& tp = db.TpList[j];
        const uint32_t narrowness = uint32_t(MaxSymbolRate - ClampedSymbolRate(tp.SymbolRate));
        keys.push_back(uint64_t(tp.Frequency) << 32 | uint64_t(narrowness) << 16 | j);
    }
    std::sort(keys.begin(), keys.end());
    const auto frequencyOf = [&](size_t k) { return int(keys[k] >> 32); };
    const auto rateOf = [&](size_t k) { return MaxSymbolRate - int((keys[k] >> 16) & 0xFFFF); };
    const auto indexOf = [&](size_t k) { return uint16_t(keys[k] & 0xFFFF); };
    // Per key, the earliest index from its group's start up to it.
    std::vector<uint16_t> earliest(keys.size());
    struct Group {
        int frequency;
        size_t begin, end;
    };
    std::vector<Group> groups;
    for (size_t k = 0; k < keys.size(); ++k) {
        if (groups.empty() || groups.back().frequency != frequencyOf(k)) {
            groups.push_back({frequencyOf(k), k, k});
            earliest[k] = indexOf(k);
        } else {
            earliest[k] = std::min(earliest[k - 1], indexOf(k));
        }
        groups.back().end = k + 1;
    }
    size_t lo = 0;
    size_t hi = 0;
    for (const Group& g : groups) {
        while (groups[lo].frequency < g.frequency - RepeatWindowMHz)
            ++lo;
        while (hi < groups.size() && groups[hi].frequency <= g.frequency + RepeatWindowMHz)
            ++hi;
        for (size_t k = g.begin; k < g.end; ++k) {
            const uint16_t j = indexOf(k);
            const int rate = rateOf(k);
            uint16_t first = j;
            for (size_t w = lo; w < hi; ++w) {
                const Group& other = groups[w];
                const int distance = std::abs(other.frequency - g.frequency);
                if (CoversDistance(rate, distance)) {
                    first = std::min(first, earliest[other.end - 1]);
                    continue;
                }
                // The members whose band reaches the distance.
                const auto reach = std::partition_point(
                    keys.begin() + std::ptrdiff_t(other.begin),
                    keys.begin() + std::ptrdiff_t(other.end), [&](uint64_t key) {
                        return CoversDistance(MaxSymbolRate - int((key >> 16) & 0xFFFF), distance);
                    });
                if (reach != keys.begin() + std::ptrdiff_t(other.begin))
                    first = std::min(first, earliest[size_t(reach - keys.begin()) - 1]);
            }
            setRepeat(m_tpRepeats, j, first < j ? first : None);
        }
    }
}

void CheckEngine::evalChannelBucket(const Database& db, int tp) {
    const std::vector<uint16_t>& members = m_channelBuckets[size_t(tp)];
    if (members.empty())
        return;
    if (tp >= int(m_tps.size()) || members.size() == 1) {
        for (uint16_t k : members)
            setRepeat(m_channelRepeats, k, None);
        return;
    }
    std::vector<uint32_t> keys;
    keys.reserve(members.size());
    for (uint16_t k : members)
        keys.push_back(uint32_t(db.ChannelList[k].Sid) << 16 | k);
    std::sort(keys.begin(), keys.end());
    uint32_t firstOfSid = keys.front();
    for (uint32_t key : keys) {
        if ((key >> 16) != (firstOfSid >> 16))
            firstOfSid = key;
        const uint16_t k = uint16_t(key & 0xFFFF);
        const uint16_t first = uint16_t(firstOfSid & 0xFFFF);
        setRepeat(m_channelRepeats, k, first < k ? first : None);
    }
}

void CheckEngine::update(const Database& db, CheckList list, int first, int last) {
    switch (list) {
    case CheckList::Lnbs:
        updateLnbs(db);
        break;
    // A whole list may have moved a record, which renumbers the
    // references to it in the list below.
    case CheckList::Satellites:
        updateSatellites(db, first, last);
        if (first < 0)
            updateTransponders(db, -1, -1);
        break;
    case CheckList::Transponders:
        updateTransponders(db, first, last);
        if (first < 0)
            updateChannels(db, -1, -1);
        break;
    case CheckList::Channels:
        updateChannels(db, first, last);
        break;
    case CheckList::Encrypt:
        break;
    }
}

namespace {

// The positions to compare with the copy: the rows named, and those that
// came or went with a changed count.
template <typename Shadow>
std::pair<int, int> rangeToCompare(const Shadow& shadow, int count, int first, int last) {
    const int before = int(shadow.size());
    const int end = std::max(before, count);
    if (first < 0)
        return {0, end};
    int from = std::max(0, std::min(first, end));
    int to = std::min(end, last + 1);
    if (before != count) {
        from = std::min(from, std::min(before, count));
        to = end;
    }
    return {from, to};
}

template <typename Shadow, typename List>
std::vector<int> changedRecords(const Shadow& shadow, const List& list, int count, int from,
                                int to) {
    std::vector<int> changed;
    const int before = int(shadow.size());
    for (int i = from; i < to; ++i) {
        const bool wasThere = i < before;
        const bool isThere = i < count;
        if (wasThere != isThere || (isThere && !(shadow[size_t(i)] == list[size_t(i)])))
            changed.push_back(i);
    }
    return changed;
}

// Past this many changed records a list's index is built again.
constexpr int BulkChange = 256;

} // namespace

void CheckEngine::updateLnbs(const Database& db) {
    m_lnbs.assign(db.LnbList.begin(), db.LnbList.begin() + usedCount(db.LnbCount, LnbCapacity));
    for (int i = 0; i < int(m_sats.size()); ++i)
        evalSatellite(db, i);
    for (int j = 0; j < int(m_tps.size()); ++j)
        evalTransponder(db, j);
}

void CheckEngine::updateSatellites(const Database& db, int first, int last) {
    const int count = usedCount(db.SatCount, SatCapacity);
    const auto [from, to] = rangeToCompare(m_sats, count, first, last);
    const std::vector<int> changed = changedRecords(m_sats, db.SatList, count, from, to);
    if (changed.empty())
        return;
    m_notes.clear();
    m_sats.resize(size_t(count));
    for (int i : changed) {
        if (i < count)
            m_sats[size_t(i)] = db.SatList[size_t(i)];
    }
    for (int i : changed) {
        if (i < SatCapacity)
            evalSatellite(db, i);
        evalSatelliteTransponders(db, i);
    }
    evalSwitchPorts();
}

void CheckEngine::updateTransponders(const Database& db, int first, int last) {
    const int count = usedCount(db.TpCount, TpCapacity);
    const int before = int(m_tps.size());
    const auto [from, to] = rangeToCompare(m_tps, count, first, last);
    const std::vector<int> changed = changedRecords(m_tps, db.TpList, count, from, to);
    if (changed.empty())
        return;

    if (int(changed.size()) > BulkChange) {
        rebuildTransponderIndex(db);
        for (int i = 0; i < int(m_sats.size()); ++i)
            evalSatellite(db, i);
    } else {
        std::vector<int> dirtyBuckets;
        std::vector<int> dirtySats;
        for (int j : changed) {
            if (j < before) {
                const TTpRecord& old = m_tps[size_t(j)];
                removeValue(m_tpBuckets[size_t(tpBucket(old))], uint16_t(j));
                --m_tpsOfSat[old.SatIndex];
                dirtyBuckets.push_back(tpBucket(old));
                dirtySats.push_back(old.SatIndex);
            }
        }
        m_tps.resize(size_t(count));
        for (int j : changed) {
            if (j < count) {
                const TTpRecord& now = db.TpList[size_t(j)];
                m_tps[size_t(j)] = now;
                m_tpBuckets[size_t(tpBucket(now))].push_back(uint16_t(j));
                ++m_tpsOfSat[now.SatIndex];
                dirtyBuckets.push_back(tpBucket(now));
                dirtySats.push_back(now.SatIndex);
            } else {
                setRepeat(m_tpRepeats, j, None);
            }
            evalTransponder(db, j);
        }
        std::sort(dirtyBuckets.begin(), dirtyBuckets.end());
        dirtyBuckets.erase(std::unique(dirtyBuckets.begin(), dirtyBuckets.end()),
                           dirtyBuckets.end());
        for (int b : dirtyBuckets)
            evalTpBucket(db, b);
        for (int s : dirtySats) {
            if (s < SatCapacity)
                evalSatellite(db, s);
        }
    }
    // A channel's transponder exists or not by the count.
    if (before != count) {
        for (int t = std::min(before, count); t < std::max(before, count); ++t) {
            for (uint16_t k : m_channelBuckets[size_t(t)])
                evalChannel(db, k);
            evalChannelBucket(db, t);
        }
    }
}

void CheckEngine::updateChannels(const Database& db, int first, int last) {
    const int count = usedCount(db.ChannelCount, ChannelCapacity);
    const int before = int(m_channels.size());
    const auto [from, to] = rangeToCompare(m_channels, count, first, last);
    const std::vector<int> changed = changedRecords(m_channels, db.ChannelList, count, from, to);
    if (changed.empty())
        return;
    if (int(changed.size()) > BulkChange) {
        rebuildChannelIndex(db);
        return;
    }
    std::vector<int> dirtyBuckets;
    for (int k : changed) {
        if (k < before) {
            const uint16_t tp = m_channels[size_t(k)].TpIndex;
            if (tp < TpCapacity) {
                removeValue(m_channelBuckets[tp], uint16_t(k));
                dirtyBuckets.push_back(tp);
            }
        }
    }
    m_channels.resize(size_t(count));
    for (int k : changed) {
        if (k < count) {
            const TChannelRecord& now = db.ChannelList[size_t(k)];
            m_channels[size_t(k)] = now;
            if (now.TpIndex < TpCapacity) {
                m_channelBuckets[now.TpIndex].push_back(uint16_t(k));
                dirtyBuckets.push_back(now.TpIndex);
            }
        }
        setRepeat(m_channelRepeats, k, None);
        evalChannel(db, k);
    }
    std::sort(dirtyBuckets.begin(), dirtyBuckets.end());
    dirtyBuckets.erase(std::unique(dirtyBuckets.begin(), dirtyBuckets.end()), dirtyBuckets.end());
    for (int t : dirtyBuckets)
        evalChannelBucket(db, t);
}

void CheckEngine::noteLnbReplaced(const Database& db, int satellite, int lnb) {
    if (satellite < 0 || satellite >= usedCount(db.SatCount, SatCapacity))
        return;
    m_notes.emplace_back(satellite, lnb);
    std::sort(m_notes.begin(), m_notes.end());
    m_notes.erase(std::unique(m_notes.begin(), m_notes.end()), m_notes.end());
}

namespace {

struct Limit {
    CheckList list;
    int count;
    int limit;
};

std::vector<Limit> limitsOf(const Database& db) {
    return {{CheckList::Lnbs, db.LnbCount, LnbCapacity},
            {CheckList::Satellites, db.SatCount, MaxSatellites},
            {CheckList::Transponders, db.TpCount, MaxTransponders},
            {CheckList::Channels, db.ChannelCount, MaxChannels},
            {CheckList::Encrypt, db.EncryptCount, EncryptCapacity}};
}

} // namespace

int CheckEngine::problemCount(const Database& db) const {
    int n = m_count + int(m_notes.size());
    for (const Limit& l : limitsOf(db))
        n += l.count > l.limit ? 1 : 0;
    return n;
}

std::vector<CheckProblem> CheckEngine::problems(const Database& db) const {
    std::vector<CheckProblem> out;
    out.reserve(size_t(problemCount(db)));
    for (const Limit& l : limitsOf(db)) {
        if (l.count > l.limit)
            out.push_back({CheckKind::OverLimit, l.list, -1, -1});
    }
    size_t note = 0;
    for (int i = 0; i < int(m_sats.size()); ++i) {
        const uint8_t f = m_satFlags[size_t(i)];
        if (f & SatMissingLnb)
            out.push_back({CheckKind::MissingLnb, CheckList::Satellites, i, -1});
        if (f & SatNoTransponders)
            out.push_back({CheckKind::NoTransponders, CheckList::Satellites, i, -1});
        if (m_satRepeats[size_t(i)] != None)
            out.push_back(
                {CheckKind::SharedPort, CheckList::Satellites, i, m_satRepeats[size_t(i)]});
        for (; note < m_notes.size() && m_notes[note].first == i; ++note)
            out.push_back({CheckKind::LnbReplaced, CheckList::Satellites, i, m_notes[note].second});
    }
    for (int j = 0; j < int(m_tps.size()); ++j) {
        const uint8_t f = m_tpFlags[size_t(j)];
        const uint16_t r = m_tpRepeats[size_t(j)];
        if (f == 0 && r == None)
            continue;
        if (f & TpMissingSat)
            out.push_back({CheckKind::MissingSatellite, CheckList::Transponders, j, -1});
        if (r != None)
            out.push_back({CheckKind::RepeatedTransponder, CheckList::Transponders, j, r});
        if (f & TpOutsideLnb)
            out.push_back({CheckKind::OutsideLnb, CheckList::Transponders, j, -1});
        if (f & TpSymbolRate)
            out.push_back({CheckKind::SymbolRate, CheckList::Transponders, j, -1});
    }
    for (int k = 0; k < int(m_channels.size()); ++k) {
        const uint8_t f = m_channelFlags[size_t(k)];
        const uint16_t r = m_channelRepeats[size_t(k)];
        if (f == 0 && r == None)
            continue;
        if (f & ChMissingTp)
            out.push_back({CheckKind::MissingTransponder, CheckList::Channels, k, -1});
        if (r != None)
            out.push_back({CheckKind::RepeatedSid, CheckList::Channels, k, r});
        if (f & ChEmptyName)
            out.push_back({CheckKind::EmptyName, CheckList::Channels, k, -1});
    }
    return out;
}

std::vector<CheckProblem> CheckDatabase(const Database& db) {
    CheckEngine engine;
    engine.rebuild(db);
    return engine.problems(db);
}

// ---- texts -----------------------------------------------------------------

namespace {

const char* kindConstant(CheckKind kind) {
    switch (kind) {
    case CheckKind::OverLimit:
        return "CheckOverLimit";
    case CheckKind::MissingLnb:
        return "CheckMissingLnb";
    case CheckKind::NoTransponders:
        return "CheckNoTransponders";
    case CheckKind::SharedPort:
        return "CheckSharedPort";
    case CheckKind::LnbReplaced:
        return "CheckLnbReplaced";
    case CheckKind::MissingSatellite:
        return "CheckMissingSat";
    case CheckKind::RepeatedTransponder:
        return "CheckRepeatedTP";
    case CheckKind::OutsideLnb:
        return "CheckOutsideLnb";
    case CheckKind::SymbolRate:
        return "CheckSymbolRate";
    case CheckKind::MissingTransponder:
        return "CheckMissingTP";
    case CheckKind::RepeatedSid:
        return "CheckRepeatedSid";
    case CheckKind::EmptyName:
        return "CheckEmptyName";
    }
    return "CheckOverLimit";
}

QString listName(CheckList list) {
    switch (list) {
    case CheckList::Lnbs:
        return ConstText("CheckListLnbs");
    case CheckList::Satellites:
        return ConstText("CheckListSats");
    case CheckList::Transponders:
        return ConstText("CheckListTPs");
    case CheckList::Channels:
        return ConstText("CheckListChannels");
    case CheckList::Encrypt:
        return ConstText("CheckListEncrypt");
    }
    return QString();
}

QString number(int index) {
    return QString::number(index + 1);
}

QString lnbName(const Database& db, int lnb) {
    return lnb >= 0 && lnb < usedCount(db.LnbCount, LnbCapacity)
               ? UnpackName(db.LnbList[size_t(lnb)].Name)
               : QString();
}

} // namespace

QString CheckKindText(CheckKind kind) {
    return ConstText(kindConstant(kind));
}

QString CheckRecordText(const Database& db, const CheckProblem& p) {
    if (p.index < 0)
        return listName(p.list);
    // "Satellite 13 (no name)" rather than empty brackets.
    const auto named = [](const NameField& field) {
        const QString name = UnpackName(field);
        return name.isEmpty() ? ConstText("CheckNoName") : name;
    };
    switch (p.list) {
    case CheckList::Satellites:
        return ConstText("CheckRecordSat")
            .arg(number(p.index), named(db.SatList[size_t(p.index)].Name));
    case CheckList::Transponders:
        return ConstText("CheckRecordTP").arg(number(p.index), TpLabel(db, p.index));
    case CheckList::Channels:
        return ConstText("CheckRecordChannel")
            .arg(number(p.index), named(db.ChannelList[size_t(p.index)].Name));
    default:
        return listName(p.list);
    }
}

QString CheckProblemText(const Database& db, const CheckProblem& p) {
    const QString constant = QLatin1String(kindConstant(p.kind)) + QLatin1String("Text");
    const QString text = ConstText(constant);
    switch (p.kind) {
    case CheckKind::OverLimit: {
        for (const Limit& l : limitsOf(db)) {
            if (l.list == p.list)
                return CountedText(text, {QString::number(l.count), QString::number(l.limit)});
        }
        return text;
    }
    case CheckKind::MissingLnb:
        return text.arg(number(db.SatList[size_t(p.index)].LnbIndex));
    case CheckKind::SharedPort: {
        const TSatRecord& sat = db.SatList[size_t(p.index)];
        return text.arg(DiseqcTypeText(sat.DiseqcType),
                        DiseqcPortText(sat.DiseqcType, sat.DiseqcPort), number(p.other),
                        UnpackName(db.SatList[size_t(p.other)].Name));
    }
    case CheckKind::LnbReplaced:
        return text.arg(lnbName(db, p.other));
    case CheckKind::MissingSatellite:
        return text.arg(number(db.TpList[size_t(p.index)].SatIndex));
    case CheckKind::RepeatedTransponder:
        return text.arg(number(p.other), TpLabel(db, p.other));
    case CheckKind::OutsideLnb: {
        const TTpRecord& tp = db.TpList[size_t(p.index)];
        const int lnb = db.SatList[tp.SatIndex].LnbIndex;
        const LnbReception r = ReceptionOf(db.LnbList[size_t(lnb)], tp.Frequency);
        return text.arg(lnbName(db, lnb), QString::number(r.oscillator),
                        QString::number(r.intermediate));
    }
    case CheckKind::SymbolRate:
        return text.arg(QString::number(db.TpList[size_t(p.index)].SymbolRate));
    case CheckKind::MissingTransponder:
        return text.arg(number(db.ChannelList[size_t(p.index)].TpIndex));
    case CheckKind::RepeatedSid:
        return text.arg(QString::number(db.ChannelList[size_t(p.index)].Sid), number(p.other),
                        UnpackName(db.ChannelList[size_t(p.other)].Name));
    case CheckKind::NoTransponders:
    case CheckKind::EmptyName:
        return text;
    }
    return text;
}
