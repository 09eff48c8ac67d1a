#include "compare/comparison.h"

#include "check/checkrules.h"
#include "database/fields.h"
#include "database/names.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <type_traits>

namespace {

int usedCount(int count, int capacity) {
    return std::min(count, capacity);
}

// The name's bytes up to the first zero: the text a name field holds.
QByteArray nameKey(const NameField& n) {
    int length = 0;
    while (length < int(n.size()) && n[size_t(length)] != 0)
        ++length;
    return QByteArray(reinterpret_cast<const char*>(n.data()), length);
}

// Pairs the records of two groups that share a key, in list order; the
// rest are one-sided. Here's records in order (paired or not), then
// there's unpaired ones.
template <typename Key, typename KeyOf>
Matching::Pairs pairByKey(const std::vector<int>& here, const std::vector<int>& there,
                          KeyOf keyOf) {
    std::map<Key, std::vector<int>> waiting; // there's records by key, in order
    for (int t : there)
        waiting[keyOf(false, t)].push_back(t);
    std::map<Key, size_t> used;
    Matching::Pairs pairs;
    pairs.reserve(here.size() + there.size());
    std::vector<int> thereTaken;
    for (int h : here) {
        const Key k = keyOf(true, h);
        const auto it = waiting.find(k);
        size_t& n = used[k];
        if (it != waiting.end() && n < it->second.size()) {
            pairs.emplace_back(h, it->second[n]);
            thereTaken.push_back(it->second[n]);
            ++n;
        } else {
            pairs.emplace_back(h, -1);
        }
    }
    std::sort(thereTaken.begin(), thereTaken.end());
    for (int t : there) {
        if (!std::binary_search(thereTaken.begin(), thereTaken.end(), t))
            pairs.emplace_back(-1, t);
    }
    return pairs;
}

QString lnbText(const Database& db, int lnb) {
    if (lnb >= usedCount(db.LnbCount, LnbCapacity))
        return QStringLiteral("#%1").arg(lnb + 1);
    const TLnbRecord& l = db.LnbList[size_t(lnb)];
    QString text = UnpackName(l.Name) + QLatin1String(" (");
    bool first = true;
    for (uint16_t lo : {l.Lo1Freq, l.Lo2Freq, l.Lo3Freq, l.Lo4Freq}) {
        if (lo == 0)
            continue;
        if (!first)
            text += u'/';
        text += QString::number(lo);
        first = false;
    }
    return text + u')';
}

struct FieldList {
    std::vector<FieldDifference> out;
    void number(const char* field, unsigned a, unsigned b) {
        if (a != b)
            out.push_back({field, QString::number(a), QString::number(b), false});
    }
    void text(const char* field, const QString& a, const QString& b) {
        if (a != b)
            out.push_back({field, a, b, true});
    }
    void name(const char* field, const NameField& a, const NameField& b) {
        if (nameKey(a) != nameKey(b))
            out.push_back({field, UnpackName(a), UnpackName(b), true});
    }
};

// The fields of a record's list that differ, but the skipped ones: the keys
// the records were matched by and references, which name records of
// another file.
template <typename List, typename Record>
void addDifferences(FieldList& f, const List& list, const Record& x, const Record& y,
                    std::initializer_list<const char*> skipped) {
    Fields::forEach(list, [&](const auto& field) {
        for (const char* s : skipped) {
            if (std::strcmp(s, field.name) == 0)
                return;
        }
        using Type = typename std::decay_t<decltype(field)>::Type;
        if constexpr (std::is_same_v<Type, NameField>)
            f.name(field.name, x.*field.member, y.*field.member);
        else
            f.number(field.name, x.*field.member, y.*field.member);
    });
}

std::vector<FieldDifference> satelliteFields(const Database& a, int i, const Database& b, int j) {
    const TSatRecord& x = a.SatList[size_t(i)];
    const TSatRecord& y = b.SatList[size_t(j)];
    FieldList f;
    // The LNB by what it is, not by its position in either file.
    f.text("LnbIndex", lnbText(a, x.LnbIndex), lnbText(b, y.LnbIndex));
    addDifferences(f, Fields::SatDb5, x, y, {"Name", "Orbit", "LnbIndex"});
    return std::move(f.out);
}

std::vector<FieldDifference> transponderFields(const TTpRecord& x, const TTpRecord& y) {
    FieldList f;
    addDifferences(f, Fields::Tp, x, y, {"SatIndex", "Polarity"});
    return std::move(f.out);
}

std::vector<FieldDifference> channelFields(const TChannelRecord& x, const TChannelRecord& y) {
    FieldList f;
    addDifferences(f, Fields::Channel, x, y, {"TpIndex", "Sid"});
    return std::move(f.out);
}

Presence presenceOf(int here, int there) {
    return here < 0 ? Presence::OnlyThere : there < 0 ? Presence::OnlyHere : Presence::Both;
}

const std::vector<int> NoRecords;

const std::vector<int>& childrenAt(const std::vector<std::vector<int>>& lists, int index) {
    return index >= 0 && index < int(lists.size()) ? lists[size_t(index)] : NoRecords;
}

} // namespace

bool SameLnb(const TLnbRecord& a, const TLnbRecord& b) {
    return nameKey(a.Name) == nameKey(b.Name) && a.Lo1Freq == b.Lo1Freq && a.Lo2Freq == b.Lo2Freq &&
           a.Lo3Freq == b.Lo3Freq && a.Lo4Freq == b.Lo4Freq;
}

namespace Matching {

Children ChildrenOf(const Database& db) {
    Children c;
    const int sats = usedCount(db.SatCount, SatCapacity);
    const int tps = usedCount(db.TpCount, TpCapacity);
    c.tpsOfSat.resize(size_t(sats));
    c.channelsOfTp.resize(size_t(tps));
    for (int j = 0; j < tps; ++j) {
        const int s = db.TpList[size_t(j)].SatIndex;
        if (s < sats)
            c.tpsOfSat[size_t(s)].push_back(j);
    }
    for (int k = 0; k < usedCount(db.ChannelCount, ChannelCapacity); ++k) {
        const int t = db.ChannelList[size_t(k)].TpIndex;
        if (t < tps)
            c.channelsOfTp[size_t(t)].push_back(k);
    }
    return c;
}

Pairs Satellites(const Database& here, const Database& there) {
    std::vector<int> h(size_t(usedCount(here.SatCount, SatCapacity)));
    std::vector<int> t(size_t(usedCount(there.SatCount, SatCapacity)));
    for (int i = 0; i < int(h.size()); ++i)
        h[size_t(i)] = i;
    for (int i = 0; i < int(t.size()); ++i)
        t[size_t(i)] = i;
    using Key = std::pair<uint16_t, QByteArray>;
    return pairByKey<Key>(h, t, [&](bool isHere, int i) {
        const TSatRecord& s = (isHere ? here : there).SatList[size_t(i)];
        return Key(s.Orbit, nameKey(s.Name));
    });
}

Pairs Transponders(const Database& here, const std::vector<int>& hereTps, const Database& there,
                   const std::vector<int>& thereTps) {
    // Equal frequencies first, in list order; then the rest 1 MHz apart,
    // then 2 MHz, the lower frequency first.
    const auto key = [](const TTpRecord& tp) { return PolarisationOf(tp) << 16 | tp.Frequency; };
    std::map<int, std::vector<int>> waiting;
    for (int t : thereTps)
        waiting[key(there.TpList[size_t(t)])].push_back(t);
    std::vector<int> partner(hereTps.size(), -1);
    for (int distance = 0; distance <= SameTransponderMHz; ++distance) {
        for (size_t n = 0; n < hereTps.size(); ++n) {
            if (partner[n] >= 0)
                continue;
            const int k = key(here.TpList[size_t(hereTps[n])]);
            for (int candidate : {k - distance, k + distance}) {
                if ((candidate & 0xFFFF0000) != (k & 0xFFFF0000))
                    continue; // past the frequency range: another polarisation
                const auto it = waiting.find(candidate);
                if (it == waiting.end() || it->second.empty())
                    continue;
                partner[n] = it->second.front();
                it->second.erase(it->second.begin());
                break;
            }
        }
    }
    Pairs pairs;
    pairs.reserve(hereTps.size() + thereTps.size());
    std::vector<int> taken;
    for (size_t n = 0; n < hereTps.size(); ++n) {
        pairs.emplace_back(hereTps[n], partner[n]);
        if (partner[n] >= 0)
            taken.push_back(partner[n]);
    }
    std::sort(taken.begin(), taken.end());
    for (int t : thereTps) {
        if (!std::binary_search(taken.begin(), taken.end(), t))
            pairs.emplace_back(-1, t);
    }
    return pairs;
}

Pairs Channels(const Database& here, const std::vector<int>& hereChannels, const Database& there,
               const std::vector<int>& thereChannels) {
    return pairByKey<uint16_t>(hereChannels, thereChannels, [&](bool isHere, int k) {
        return (isHere ? here : there).ChannelList[size_t(k)].Sid;
    });
}

} // namespace Matching

namespace {

std::vector<ChannelComparison> oneSidedChannels(const std::vector<int>& channels, bool here) {
    std::vector<ChannelComparison> out;
    out.reserve(channels.size());
    for (int k : channels) {
        ChannelComparison c;
        c.presence = here ? Presence::OnlyHere : Presence::OnlyThere;
        (here ? c.here : c.there) = k;
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<TransponderComparison> oneSidedTransponders(const Matching::Children& children,
                                                        const std::vector<int>& tps, bool here) {
    std::vector<TransponderComparison> out;
    out.reserve(tps.size());
    for (int j : tps) {
        TransponderComparison t;
        t.presence = here ? Presence::OnlyHere : Presence::OnlyThere;
        (here ? t.here : t.there) = j;
        t.channels = oneSidedChannels(childrenAt(children.channelsOfTp, j), here);
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace

DatabaseComparison CompareDatabases(const Database& here, const Database& there) {
    const Matching::Children hereChildren = Matching::ChildrenOf(here);
    const Matching::Children thereChildren = Matching::ChildrenOf(there);
    DatabaseComparison result;
    for (const auto& [h, t] : Matching::Satellites(here, there)) {
        SatelliteComparison s;
        s.presence = presenceOf(h, t);
        s.here = h;
        s.there = t;
        if (s.presence == Presence::OnlyHere) {
            s.transponders =
                oneSidedTransponders(hereChildren, childrenAt(hereChildren.tpsOfSat, h), true);
        } else if (s.presence == Presence::OnlyThere) {
            s.transponders =
                oneSidedTransponders(thereChildren, childrenAt(thereChildren.tpsOfSat, t), false);
        } else {
            s.fields = satelliteFields(here, h, there, t);
            for (const auto& [hj, tj] :
                 Matching::Transponders(here, childrenAt(hereChildren.tpsOfSat, h), there,
                                        childrenAt(thereChildren.tpsOfSat, t))) {
                TransponderComparison tp;
                tp.presence = presenceOf(hj, tj);
                tp.here = hj;
                tp.there = tj;
                if (tp.presence == Presence::OnlyHere) {
                    tp.channels = oneSidedChannels(childrenAt(hereChildren.channelsOfTp, hj), true);
                } else if (tp.presence == Presence::OnlyThere) {
                    tp.channels =
                        oneSidedChannels(childrenAt(thereChildren.channelsOfTp, tj), false);
                } else {
                    tp.fields =
                        transponderFields(here.TpList[size_t(hj)], there.TpList[size_t(tj)]);
                    for (const auto& [hk, tk] :
                         Matching::Channels(here, childrenAt(hereChildren.channelsOfTp, hj), there,
                                            childrenAt(thereChildren.channelsOfTp, tj))) {
                        ChannelComparison ch;
                        ch.presence = presenceOf(hk, tk);
                        ch.here = hk;
                        ch.there = tk;
                        if (ch.presence == Presence::Both) {
                            ch.fields = channelFields(here.ChannelList[size_t(hk)],
                                                      there.ChannelList[size_t(tk)]);
                            if (ch.fields.empty())
                                continue;
                        }
                        tp.channels.push_back(std::move(ch));
                    }
                    if (tp.fields.empty() && tp.channels.empty())
                        continue;
                }
                s.transponders.push_back(std::move(tp));
            }
            if (s.fields.empty() && s.transponders.empty())
                continue;
        }
        result.satellites.push_back(std::move(s));
    }
    return result;
}
