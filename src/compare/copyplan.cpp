#include "compare/copyplan.h"

#include "compare/comparison.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"

#include <algorithm>
#include <map>

namespace {

int usedCount(int count, int capacity) {
    return std::min(count, capacity);
}

// Chosen records of the other database: explicit ones take part with
// their fields, needed ones only as parents.
enum Choice : uint8_t { NotChosen = 0, Needed = 1, Explicit = 2 };

void choose(std::vector<uint8_t>& choice, int index, Choice c) {
    if (index >= 0 && index < int(choice.size()))
        choice[size_t(index)] = std::max<uint8_t>(choice[size_t(index)], c);
}

// A pairing as a map from the other's positions to here's.
void mapPairs(const Matching::Pairs& pairs, std::vector<int>& hereOf) {
    for (const auto& [h, t] : pairs) {
        if (h >= 0 && t >= 0)
            hereOf[size_t(t)] = h;
    }
}

} // namespace

CopyPlan PlanCopy(const Database& here, const Database& other, const CopySelection& selection) {
    CopyPlan plan;
    const int otherSats = usedCount(other.SatCount, SatCapacity);
    const int otherTps = usedCount(other.TpCount, TpCapacity);
    const int otherChannels = usedCount(other.ChannelCount, ChannelCapacity);
    const Matching::Children otherChildren = Matching::ChildrenOf(other);

    // What the selection brings, down and up.
    std::vector<uint8_t> sat(size_t(otherSats), NotChosen);
    std::vector<uint8_t> tp(size_t(otherTps), NotChosen);
    std::vector<uint8_t> channel(size_t(otherChannels), NotChosen);
    for (int s : selection.satellites) {
        if (s < 0 || s >= otherSats)
            continue;
        choose(sat, s, Explicit);
        for (int j : otherChildren.tpsOfSat[size_t(s)]) {
            choose(tp, j, Explicit);
            for (int k : otherChildren.channelsOfTp[size_t(j)])
                choose(channel, k, Explicit);
        }
    }
    for (int j : selection.transponders) {
        if (j < 0 || j >= otherTps || other.TpList[size_t(j)].SatIndex >= otherSats)
            continue;
        choose(tp, j, Explicit);
        for (int k : otherChildren.channelsOfTp[size_t(j)])
            choose(channel, k, Explicit);
    }
    for (int k : selection.channels) {
        if (k < 0 || k >= otherChannels)
            continue;
        const int j = other.ChannelList[size_t(k)].TpIndex;
        if (j >= otherTps || other.TpList[size_t(j)].SatIndex >= otherSats)
            continue;
        choose(channel, k, Explicit);
    }
    for (int k = 0; k < otherChannels; ++k) {
        if (channel[size_t(k)])
            choose(tp, other.ChannelList[size_t(k)].TpIndex, Needed);
    }
    for (int j = 0; j < otherTps; ++j) {
        if (tp[size_t(j)])
            choose(sat, other.TpList[size_t(j)].SatIndex, Needed);
    }

    // Satellites: matched ones here, the rest appended.
    const int hereLnbs = usedCount(here.LnbCount, LnbCapacity);
    const auto lnbFor = [&](const TSatRecord& s, bool& replaced) {
        replaced = false;
        if (s.LnbIndex < usedCount(other.LnbCount, LnbCapacity)) {
            for (int l = 0; l < hereLnbs; ++l) {
                if (SameLnb(here.LnbList[size_t(l)], other.LnbList[s.LnbIndex]))
                    return l;
            }
        }
        replaced = true;
        return 0;
    };
    const auto copiedSatellite = [&](const TSatRecord& from, TSatRecord into, bool& replaced) {
        into.Name = from.Name;
        into.Orbit = from.Orbit;
        into.DiseqcType = from.DiseqcType;
        into.DiseqcPort = from.DiseqcPort;
        into.LnbPower = from.LnbPower;
        replaced = false;
        const bool keepsLnb = into.LnbIndex < hereLnbs && from.LnbIndex < other.LnbCount &&
                              from.LnbIndex < LnbCapacity &&
                              SameLnb(here.LnbList[into.LnbIndex], other.LnbList[from.LnbIndex]);
        if (!keepsLnb)
            into.LnbIndex = uint8_t(lnbFor(from, replaced));
        return into;
    };

    const int hereSats = usedCount(here.SatCount, SatCapacity);
    std::vector<int> satHere(size_t(otherSats), -1);
    mapPairs(Matching::Satellites(here, other), satHere);
    for (int s = 0; s < otherSats; ++s) {
        if (!sat[size_t(s)])
            continue;
        const TSatRecord& from = other.SatList[size_t(s)];
        bool replaced = false;
        if (satHere[size_t(s)] >= 0) {
            const int h = satHere[size_t(s)];
            if (sat[size_t(s)] == Explicit) {
                const TSatRecord r = copiedSatellite(from, here.SatList[size_t(h)], replaced);
                if (!(r == here.SatList[size_t(h)]))
                    plan.satellites.stored.emplace_back(h, r);
                if (replaced)
                    plan.lnbReplaced.emplace_back(h, r.LnbIndex);
            }
        } else {
            satHere[size_t(s)] = hereSats + int(plan.satellites.appended.size());
            const TSatRecord r = copiedSatellite(from, TSatRecord{}, replaced);
            plan.satellites.appended.push_back(r);
            if (replaced)
                plan.lnbReplaced.emplace_back(satHere[size_t(s)], r.LnbIndex);
        }
    }

    // Transponders: matched within their matched satellites.
    const Matching::Children hereChildren = Matching::ChildrenOf(here);
    const int hereTps = usedCount(here.TpCount, TpCapacity);
    std::vector<int> tpHere(size_t(otherTps), -1);
    for (int s = 0; s < otherSats; ++s) {
        const int h = satHere[size_t(s)];
        if (sat[size_t(s)] && h >= 0 && h < hereSats)
            mapPairs(Matching::Transponders(here, hereChildren.tpsOfSat[size_t(h)], other,
                                            otherChildren.tpsOfSat[size_t(s)]),
                     tpHere);
    }
    for (int j = 0; j < otherTps; ++j) {
        if (!tp[size_t(j)])
            continue;
        TTpRecord r = other.TpList[size_t(j)];
        if (tpHere[size_t(j)] >= 0) {
            const int h = tpHere[size_t(j)];
            r.SatIndex = here.TpList[size_t(h)].SatIndex;
            if (tp[size_t(j)] == Explicit && !(r == here.TpList[size_t(h)]))
                plan.transponders.stored.emplace_back(h, r);
        } else {
            r.SatIndex = uint8_t(satHere[r.SatIndex]);
            tpHere[size_t(j)] = hereTps + int(plan.transponders.appended.size());
            plan.transponders.appended.push_back(r);
        }
    }

    // Channels: matched by SID on their matched transponders.
    std::vector<int> channelHere(size_t(otherChannels), -1);
    for (int j = 0; j < otherTps; ++j) {
        const int h = tpHere[size_t(j)];
        if (tp[size_t(j)] && h >= 0 && h < hereTps)
            mapPairs(Matching::Channels(here, hereChildren.channelsOfTp[size_t(h)], other,
                                        otherChildren.channelsOfTp[size_t(j)]),
                     channelHere);
    }
    for (int k = 0; k < otherChannels; ++k) {
        if (!channel[size_t(k)])
            continue;
        TChannelRecord r = other.ChannelList[size_t(k)];
        r.TpIndex = uint16_t(tpHere[r.TpIndex]);
        if (channelHere[size_t(k)] >= 0) {
            const int h = channelHere[size_t(k)];
            if (!(r == here.ChannelList[size_t(h)]))
                plan.channels.stored.emplace_back(h, r);
        } else {
            plan.channels.appended.push_back(r);
        }
    }

    // The limits, for the whole copy: only a list the copy lengthens is
    // held to its limit, so a file already past one takes stored records.
    const struct {
        const char* list;
        int count;
        int appended;
        int limit;
    } limits[] = {
        {"CheckListSats", here.SatCount, int(plan.satellites.appended.size()), MaxSatellites},
        {"CheckListTPs", here.TpCount, int(plan.transponders.appended.size()), MaxTransponders},
        {"CheckListChannels", here.ChannelCount, int(plan.channels.appended.size()), MaxChannels},
    };
    for (const auto& l : limits) {
        const int count = l.count + l.appended;
        if (l.appended > 0 && count > l.limit) {
            plan.refusal =
                CountedConstText("CopyOverLimit", {ConstText(l.list), QString::number(count),
                                                   QString::number(l.limit)});
            break;
        }
    }
    return plan;
}
