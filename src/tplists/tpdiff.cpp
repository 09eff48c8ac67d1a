#include "tplists/tpdiff.h"

#include "database/codetables.h"
#include "database/tprules.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace TpLists {

int TpDiff::count(TpChange kind) const {
    return int(std::count_if(rows.begin(), rows.end(),
                             [kind](const TpDiffRow& r) { return r.kind == kind; }));
}

int TpDiff::doubtful() const {
    return int(std::count_if(rows.begin(), rows.end(), [](const TpDiffRow& r) {
        return r.doubts != DoubtNone && (r.kind == TpChange::New || r.kind == TpChange::Changed);
    }));
}

namespace {

// The LNB that receives a satellite's transponders; none when the
// satellite or its LNB does not exist.
const TLnbRecord* lnbOf(const Database& db, int satIndex) {
    if (satIndex < 0 || satIndex >= std::min(int(db.SatCount), SatCapacity))
        return nullptr;
    const int lnb = db.SatList[size_t(satIndex)].LnbIndex;
    if (lnb >= std::min(int(db.LnbCount), LnbCapacity))
        return nullptr;
    return &db.LnbList[size_t(lnb)];
}

// A carrier a row may repeat: a transponder the satellite keeps, or a
// list entry that a new or changed row brings.
struct Carrier {
    int polarity;
    int frequency;
    int symbolRate;
    int transponder; // TpList position; -1 for a list entry
    int entry;       // list entry; -1 for a transponder
};

// The doubts of the new and changed rows, rows[e] being entry e's, and
// their check marks. carriers holds the satellite's transponders; a row
// repeats one of them other than its own, or the entry of a new or
// changed row earlier in the list.
void judgeRows(std::vector<TpDiffRow>& rows, const TpSatellite& list, const TLnbRecord* lnb,
               std::vector<Carrier> carriers) {
    for (size_t e = 0; e < list.entries.size(); ++e) {
        const TpEntry& entry = list.entries[e];
        TpDiffRow& row = rows[e];
        if (row.kind != TpChange::New && row.kind != TpChange::Changed)
            continue;
        carriers.push_back({entry.polarity, entry.frequency, entry.symbolRate, -1, int(e)});
        if (entry.adjusted)
            row.doubts |= DoubtAdjusted;
        // Far from the rate it had: more likely another carrier near it.
        if (row.kind == TpChange::Changed &&
            2 * std::abs(int(row.newSymbolRate) - int(row.oldSymbolRate)) > row.oldSymbolRate)
            row.doubts |= DoubtRate;
        if (lnb && !ReceptionOf(*lnb, entry.frequency).receives)
            row.doubts |= DoubtOutsideLnb;
    }
    const auto key = [](const Carrier& c) {
        return std::make_tuple(c.polarity, c.frequency, c.entry, c.transponder);
    };
    std::sort(carriers.begin(), carriers.end(),
              [&](const Carrier& a, const Carrier& b) { return key(a) < key(b); });
    for (size_t e = 0; e < list.entries.size(); ++e) {
        TpDiffRow& row = rows[e];
        if (row.kind != TpChange::New && row.kind != TpChange::Changed)
            continue;
        const int f = row.newFrequency;
        auto it = std::lower_bound(carriers.begin(), carriers.end(),
                                   std::make_pair(int(row.polarity), f - RepeatWindowMHz),
                                   [](const Carrier& c, const std::pair<int, int>& v) {
                                       return std::make_pair(c.polarity, c.frequency) < v;
                                   });
        const Carrier* nearest = nullptr;
        for (; it != carriers.end() && it->polarity == row.polarity &&
               it->frequency <= f + RepeatWindowMHz;
             ++it) {
            const bool itself =
                it->entry >= 0 ? it->entry >= int(e) : it->transponder == row.transponder;
            if (itself || !RepeatsTransponder(f, row.newSymbolRate, it->frequency, it->symbolRate))
                continue;
            if (!nearest || std::abs(it->frequency - f) < std::abs(nearest->frequency - f))
                nearest = &*it;
        }
        if (nearest) {
            row.doubts |= DoubtRepeats;
            row.repeatsFrequency = uint16_t(nearest->frequency);
            row.repeatsSymbolRate = uint16_t(nearest->symbolRate);
        }
        row.checked = row.doubts == DoubtNone;
    }
}

// A row of the list's entry e, New until it is matched.
TpDiffRow entryRow(const TpSatellite& list, size_t e) {
    const TpEntry& entry = list.entries[e];
    TpDiffRow row;
    row.entry = int(e);
    row.polarity = entry.polarity;
    row.newFrequency = entry.frequency;
    row.newSymbolRate = entry.symbolRate;
    return row;
}

void sortRows(std::vector<TpDiffRow>& rows) {
    auto frequency = [](const TpDiffRow& r) {
        return r.kind == TpChange::Missing ? r.oldFrequency : r.newFrequency;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const TpDiffRow& a, const TpDiffRow& b) {
        return std::make_tuple(frequency(a), a.polarity) <
               std::make_tuple(frequency(b), b.polarity);
    });
}

} // namespace

TpDiff NewSatelliteRows(const Database& db, int templateSatIndex, const TpSatellite& list) {
    TpDiff diff;
    for (size_t e = 0; e < list.entries.size(); ++e)
        diff.rows.push_back(entryRow(list, e));
    judgeRows(diff.rows, list, lnbOf(db, templateSatIndex), {});
    sortRows(diff.rows);
    return diff;
}

bool RepeatsTransponder(int frequency1, int symbolRate1, int frequency2, int symbolRate2) {
    return ::RepeatsTransponder(frequency1, symbolRate1, frequency2, symbolRate2);
}

QString DoubtText(const TpDiffRow& row) {
    QStringList reasons;
    if (row.doubts & DoubtAdjusted)
        reasons << ConstText("TpDoubtAdjusted");
    if (row.doubts & DoubtRate)
        reasons << ConstText("TpDoubtRate").arg(row.oldSymbolRate).arg(row.newSymbolRate);
    if (row.doubts & DoubtOutsideLnb)
        reasons << ConstText("TpDoubtOutsideLnb").arg(row.newFrequency);
    if (row.doubts & DoubtRepeats) {
        TTpRecord repeated;
        repeated.Frequency = row.repeatsFrequency;
        repeated.SymbolRate = row.repeatsSymbolRate;
        repeated.Polarity = row.polarity;
        reasons << ConstText("TpDoubtRepeats").arg(TpLabel(repeated));
    }
    return reasons.join(QLatin1String("; "));
}

int TpDiff::transponders() const {
    return int(rows.size()) - count(TpChange::New);
}

bool TpDiff::removesEveryTransponder() const {
    const int removed = int(std::count_if(rows.begin(), rows.end(), [](const TpDiffRow& r) {
        return r.kind == TpChange::Missing && r.checked;
    }));
    return removed > 0 && removed == transponders();
}

bool TpDiff::anyChecked() const {
    return std::any_of(rows.begin(), rows.end(), [](const TpDiffRow& r) { return r.checked; });
}

int TpDiff::channelsRemoved() const {
    int total = 0;
    for (const TpDiffRow& r : rows)
        total += r.kind == TpChange::Missing && r.checked ? r.channels : 0;
    return total;
}

TpDiff DiffTransponders(const Database& db, int satIndex, const TpSatellite& list, int toleranceMHz,
                        bool removeMissing) {
    TpDiff diff;
    diff.satellite = satIndex;
    const int tpCount = db.TpCount;
    std::vector<int> own;
    for (int t = 0; t < tpCount; ++t) {
        if (db.TpList[size_t(t)].SatIndex == satIndex)
            own.push_back(t);
    }
    std::vector<int> channels(size_t(tpCount), 0);
    for (int c = 0; c < db.ChannelCount; ++c) {
        const int tp = db.ChannelList[size_t(c)].TpIndex;
        if (tp < tpCount)
            ++channels[size_t(tp)];
    }

    // Every pair within the tolerance, nearest first; ties go to the
    // earlier entry, then the earlier transponder.
    struct Pair {
        int distance, entry, tp;
    };
    std::vector<Pair> pairs;
    for (size_t t = 0; t < own.size(); ++t) {
        const TTpRecord& r = db.TpList[size_t(own[t])];
        for (size_t e = 0; e < list.entries.size(); ++e) {
            const TpEntry& entry = list.entries[e];
            if (entry.polarity != r.Polarity)
                continue;
            const int d = std::abs(int(entry.frequency) - int(r.Frequency));
            if (d <= toleranceMHz)
                pairs.push_back({d, int(e), int(t)});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return std::tie(a.distance, a.entry, a.tp) < std::tie(b.distance, b.entry, b.tp);
    });
    std::vector<int> matchOfEntry(list.entries.size(), -1);
    std::vector<char> tpMatched(own.size(), 0);
    for (const Pair& p : pairs) {
        if (matchOfEntry[size_t(p.entry)] >= 0 || tpMatched[size_t(p.tp)])
            continue;
        matchOfEntry[size_t(p.entry)] = p.tp;
        tpMatched[size_t(p.tp)] = 1;
    }

    for (size_t e = 0; e < list.entries.size(); ++e) {
        const TpEntry& entry = list.entries[e];
        TpDiffRow row = entryRow(list, e);
        const int m = matchOfEntry[e];
        if (m < 0) {
            row.kind = TpChange::New;
        } else {
            const int tp = own[size_t(m)];
            const TTpRecord& r = db.TpList[size_t(tp)];
            row.transponder = tp;
            row.oldFrequency = r.Frequency;
            row.oldSymbolRate = r.SymbolRate;
            row.channels = channels[size_t(tp)];
            row.kind = r.Frequency == entry.frequency && r.SymbolRate == entry.symbolRate
                           ? TpChange::Unchanged
                           : TpChange::Changed;
        }
        diff.rows.push_back(row);
    }
    // Each of the satellite's transponders stays as it is unless the user
    // removes it or keeps its change: a changed one counts at both values.
    std::vector<Carrier> kept;
    kept.reserve(own.size());
    for (size_t t = 0; t < own.size(); ++t) {
        if (removeMissing && !tpMatched[t])
            continue;
        const TTpRecord& r = db.TpList[size_t(own[t])];
        kept.push_back({PolarisationOf(r), r.Frequency, r.SymbolRate, own[t], -1});
    }
    judgeRows(diff.rows, list, lnbOf(db, satIndex), std::move(kept));
    for (size_t t = 0; t < own.size(); ++t) {
        if (tpMatched[t])
            continue;
        const TTpRecord& r = db.TpList[size_t(own[t])];
        TpDiffRow row;
        row.kind = TpChange::Missing;
        row.transponder = own[t];
        row.polarity = r.Polarity;
        row.oldFrequency = r.Frequency;
        row.oldSymbolRate = r.SymbolRate;
        row.channels = channels[size_t(own[t])];
        row.checked = removeMissing;
        diff.rows.push_back(row);
    }
    sortRows(diff.rows);
    return diff;
}

Result CheckUpdatePlan(const Database& db, int satIndex, const TpUpdatePlan& plan) {
    if (satIndex < 0 || satIndex >= db.SatCount)
        return Result::failure(QStringLiteral("No satellite %1").arg(satIndex + 1));
    std::vector<char> named(db.TpCount, 0);
    auto claim = [&](int t) {
        if (t < 0 || t >= db.TpCount || db.TpList[size_t(t)].SatIndex != satIndex ||
            named[size_t(t)])
            return false;
        named[size_t(t)] = 1;
        return true;
    };
    for (const TpUpdatePlan::Change& c : plan.changes) {
        if (!claim(c.transponder))
            return Result::failure(QStringLiteral("Transponder %1 cannot be changed by this update")
                                       .arg(c.transponder + 1));
    }
    for (int t : plan.removals) {
        if (!claim(t))
            return Result::failure(
                QStringLiteral("Transponder %1 cannot be removed by this update").arg(t + 1));
    }
    const int kept = db.TpCount - int(plan.removals.size());
    const int added = int(plan.additions.size());
    if (kept + added > MaxTransponders)
        return Result::failure(
            CountedConstText("TpListFull", {QString::number(std::max(0, MaxTransponders - kept)),
                                            QString::number(added)}));
    return Result::success();
}

TpUpdatePlan PlanFromDiff(const TpDiff& diff) {
    TpUpdatePlan plan;
    for (const TpDiffRow& r : diff.rows) {
        if (!r.checked)
            continue;
        switch (r.kind) {
        case TpChange::New:
            plan.additions.push_back({r.newFrequency, r.newSymbolRate, r.polarity});
            break;
        case TpChange::Changed:
            plan.changes.push_back({r.transponder, r.newFrequency, r.newSymbolRate});
            break;
        case TpChange::Missing:
            plan.removals.push_back(r.transponder);
            break;
        case TpChange::Unchanged:
            break;
        }
    }
    return plan;
}

QString DiffSummary(const TpDiff& diff) {
    int missingChannels = 0;
    for (const TpDiffRow& r : diff.rows)
        missingChannels += r.kind == TpChange::Missing ? r.channels : 0;
    QString text = CountedConstText(
        "TpDiffSummary",
        {QString::number(diff.count(TpChange::New)), QString::number(diff.count(TpChange::Changed)),
         QString::number(diff.count(TpChange::Unchanged)),
         QString::number(diff.count(TpChange::Missing)), QString::number(missingChannels)});
    if (const int doubtful = diff.doubtful())
        text +=
            QLatin1String("; ") + CountedConstText("TpDiffDoubtful", {QString::number(doubtful)});
    return text;
}

} // namespace TpLists
