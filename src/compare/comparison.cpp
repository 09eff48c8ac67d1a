#include "compare/comparison.h"

#include "check/checkrules.h"
#include "database/fields.h"
#include "database/names.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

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

// A record's compared fields as bytes: equal signatures, no difference.
// Names count up to their first zero, as they read.
struct Signature {
    Signature() { bytes.reserve(64); }
    QByteArray bytes;
    void name(const NameField& n) {
        bytes += nameKey(n);
        bytes += '\0';
    }
    void number(unsigned v) {
        bytes += char(v & 0xFF);
        bytes += char(v >> 8 & 0xFF);
    }
};

template <typename List, typename Record>
void addSignature(Signature& s, const List& list, const Record& r,
                  std::initializer_list<const char*> skipped) {
    Fields::forEach(list, [&](const auto& field) {
        for (const char* skip : skipped) {
            if (std::strcmp(skip, field.name) == 0)
                return;
        }
        using Type = typename std::decay_t<decltype(field)>::Type;
        if constexpr (std::is_same_v<Type, NameField>)
            s.name(r.*field.member);
        else
            s.number(r.*field.member);
    });
}

const TLnbRecord* lnbAt(const Database& db, int lnb) {
    return lnb < usedCount(db.LnbCount, LnbCapacity) ? &db.LnbList[size_t(lnb)] : nullptr;
}

QByteArray satelliteSignature(const Database& db, int i) {
    const TSatRecord& sat = db.SatList[size_t(i)];
    Signature s;
    addSignature(s, Fields::SatDb5, sat, {"LnbIndex"});
    // The LNB by what it is, not by its position in either file.
    if (const TLnbRecord* lnb = lnbAt(db, sat.LnbIndex)) {
        s.bytes += '\1';
        addSignature(s, Fields::Lnb, *lnb, {});
    } else {
        s.bytes += '\2';
        s.number(sat.LnbIndex);
    }
    return std::move(s.bytes);
}

QByteArray transponderSignature(const TTpRecord& tp) {
    Signature s;
    addSignature(s, Fields::Tp, tp, {"SatIndex"});
    return std::move(s.bytes);
}

QByteArray channelSignature(const TChannelRecord& ch) {
    Signature s;
    addSignature(s, Fields::Channel, ch, {"TpIndex"});
    return std::move(s.bytes);
}

// Pairs the records of two groups that share a key: within a key, records
// equal in every compared field first, so a copied record finds the record
// it was copied to again, then the rest in list order. partner[n] is
// there's record for here[n], taken[m] whether there[m] has a partner.
template <typename Key, typename KeyOf, typename SignatureOf>
void pairByKey(const std::vector<int>& here, const std::vector<int>& there, KeyOf keyOf,
               SignatureOf signatureOf, std::vector<int>& partner, std::vector<bool>& taken) {
    std::map<Key, std::vector<size_t>> hereByKey; // positions in here and there, in order
    std::map<Key, std::vector<size_t>> thereByKey;
    for (size_t n = 0; n < here.size(); ++n)
        hereByKey[keyOf(true, here[n])].push_back(n);
    for (size_t m = 0; m < there.size(); ++m)
        thereByKey[keyOf(false, there[m])].push_back(m);
    const auto pair = [&](size_t n, size_t m) {
        partner[n] = there[m];
        taken[m] = true;
    };
    for (const auto& [key, hs] : hereByKey) {
        const auto found = thereByKey.find(key);
        if (found == thereByKey.end())
            continue;
        const std::vector<size_t>& ts = found->second;
        if (hs.size() == 1 && ts.size() == 1) {
            pair(hs[0], ts[0]); // the usual case: nothing to choose
            continue;
        }
        struct Waiting {
            std::vector<size_t> records;
            size_t next = 0;
        };
        QHash<QByteArray, Waiting> equal;
        for (size_t m : ts)
            equal[signatureOf(false, there[m])].records.push_back(m);
        for (size_t n : hs) {
            const auto it = equal.find(signatureOf(true, here[n]));
            if (it != equal.end() && it->next < it->records.size())
                pair(n, it->records[it->next++]);
        }
        size_t next = 0;
        for (size_t n : hs) {
            if (partner[n] >= 0)
                continue;
            while (next < ts.size() && taken[ts[next]])
                ++next;
            if (next == ts.size())
                break;
            pair(n, ts[next++]);
        }
    }
}

// Here's records in order (paired or not), then there's unpaired ones.
Matching::Pairs listPairs(const std::vector<int>& here, const std::vector<int>& there,
                          const std::vector<int>& partner, const std::vector<bool>& taken) {
    Matching::Pairs pairs;
    pairs.reserve(here.size() + there.size());
    for (size_t n = 0; n < here.size(); ++n)
        pairs.emplace_back(here[n], partner[n]);
    for (size_t m = 0; m < there.size(); ++m) {
        if (!taken[m])
            pairs.emplace_back(-1, there[m]);
    }
    return pairs;
}

template <typename Key, typename KeyOf, typename SignatureOf>
Matching::Pairs pairByKey(const std::vector<int>& here, const std::vector<int>& there, KeyOf keyOf,
                          SignatureOf signatureOf) {
    std::vector<int> partner(here.size(), -1);
    std::vector<bool> taken(there.size(), false);
    pairByKey<Key>(here, there, keyOf, signatureOf, partner, taken);
    return listPairs(here, there, partner, taken);
}

// The LNB's name and oscillators; zeros after the last set oscillator
// are left out, those before it kept, so 9750/0/10600 is not 9750/10600.
QString lnbText(const Database& db, int lnb) {
    const TLnbRecord* l = lnbAt(db, lnb);
    if (!l)
        return QStringLiteral("#%1").arg(lnb + 1);
    const uint16_t lo[] = {l->Lo1Freq, l->Lo2Freq, l->Lo3Freq, l->Lo4Freq};
    int shown = 4;
    while (shown > 0 && lo[shown - 1] == 0)
        --shown;
    QStringList frequencies;
    for (int n = 0; n < shown; ++n)
        frequencies << QString::number(lo[n]);
    return UnpackName(l->Name) + QLatin1String(" (") + frequencies.join(u'/') + u')';
}

// "LnbIndex.LnbType" and so on: the fields of a satellite's LNB that its
// text does not show, named as fields of the LNB the satellite names.
const char* lnbFieldName(const char* field) {
    static const std::map<QByteArray, QByteArray> names = [] {
        std::map<QByteArray, QByteArray> m;
        Fields::forEach(Fields::Lnb, [&](const auto& f) {
            m[QByteArray(f.name)] = QByteArray("LnbIndex.") + f.name;
        });
        return m;
    }();
    return names.at(QByteArray(field)).constData();
}

struct FieldList {
    std::vector<FieldDifference> out;
    void number(const char* field, unsigned a, unsigned b) {
        if (a != b)
            out.push_back({field, QString::number(a), QString::number(b), false, a, b});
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
    // The LNB by what it is, not by its position in either file: its text,
    // then each other field of it that differs.
    f.text("LnbIndex", lnbText(a, x.LnbIndex), lnbText(b, y.LnbIndex));
    const TLnbRecord* lx = lnbAt(a, x.LnbIndex);
    const TLnbRecord* ly = lnbAt(b, y.LnbIndex);
    if (lx && ly) {
        FieldList lnb;
        addDifferences(lnb, Fields::Lnb, *lx, *ly,
                       {"Name", "Lo1Freq", "Lo2Freq", "Lo3Freq", "Lo4Freq"});
        for (FieldDifference& d : lnb.out) {
            d.field = lnbFieldName(d.field);
            f.out.push_back(std::move(d));
        }
    }
    addDifferences(f, Fields::SatDb5, x, y, {"Name", "Orbit", "LnbIndex"});
    return std::move(f.out);
}

std::vector<FieldDifference> transponderFields(const TTpRecord& x, const TTpRecord& y) {
    FieldList f;
    // Polarity too: codes past 3 match as vertical but are not the same.
    addDifferences(f, Fields::Tp, x, y, {"SatIndex"});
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
    Signature x, y;
    addSignature(x, Fields::Lnb, a, {});
    addSignature(y, Fields::Lnb, b, {});
    return x.bytes == y.bytes;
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
    return pairByKey<Key>(
        h, t,
        [&](bool isHere, int i) {
            const TSatRecord& s = (isHere ? here : there).SatList[size_t(i)];
            return Key(s.Orbit, nameKey(s.Name));
        },
        [&](bool isHere, int i) { return satelliteSignature(isHere ? here : there, i); });
}

Pairs Transponders(const Database& here, const std::vector<int>& hereTps, const Database& there,
                   const std::vector<int>& thereTps) {
    // Equal frequencies first (equal records before the rest, then in list
    // order); then the rest 1 MHz apart, then 2 MHz, the lower frequency
    // first.
    const auto key = [](const TTpRecord& tp) { return PolarisationOf(tp) << 16 | tp.Frequency; };
    std::vector<int> partner(hereTps.size(), -1);
    std::vector<bool> taken(thereTps.size(), false);
    pairByKey<int>(
        hereTps, thereTps,
        [&](bool isHere, int j) { return key((isHere ? here : there).TpList[size_t(j)]); },
        [&](bool isHere, int j) {
            return transponderSignature((isHere ? here : there).TpList[size_t(j)]);
        },
        partner, taken);
    std::map<int, std::vector<size_t>> waiting; // there's free records by key, in order
    for (size_t m = 0; m < thereTps.size(); ++m) {
        if (!taken[m])
            waiting[key(there.TpList[size_t(thereTps[m])])].push_back(m);
    }
    for (int distance = 1; distance <= SameTransponderMHz; ++distance) {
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
                const size_t m = it->second.front();
                it->second.erase(it->second.begin());
                partner[n] = thereTps[m];
                taken[m] = true;
                break;
            }
        }
    }
    return listPairs(hereTps, thereTps, partner, taken);
}

Pairs Channels(const Database& here, const std::vector<int>& hereChannels, const Database& there,
               const std::vector<int>& thereChannels) {
    return pairByKey<uint16_t>(
        hereChannels, thereChannels,
        [&](bool isHere, int k) { return (isHere ? here : there).ChannelList[size_t(k)].Sid; },
        [&](bool isHere, int k) {
            return channelSignature((isHere ? here : there).ChannelList[size_t(k)]);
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
