#pragma once

// What a transponder list would change on one satellite, and the plan of
// the changes the user keeps. A list entry matches the satellite's
// transponder of the same polarity whose frequency lies within the
// tolerance; the nearest pairs are matched first, each transponder and
// each entry at most once.

#include "database/model.h"
#include "tplists/tplist.h"

#include <vector>

namespace TpLists {

constexpr int DefaultTolerance = 3; // MHz

enum class TpChange { New, Changed, Unchanged, Missing };

// Why a new or changed row is not checked by default.
enum TpDoubt : unsigned {
    DoubtNone = 0,
    DoubtAdjusted = 1,   // the reader raised or cut a value to the meter's limits
    DoubtRate = 2,       // the symbol rate differs from the match's by more than half
    DoubtOutsideLnb = 4, // the satellite's LNB cannot receive the frequency
    DoubtRepeats = 8,    // it would repeat another transponder of the satellite
};

struct TpDiffRow {
    TpChange kind = TpChange::New;
    int transponder = -1; // TpList position; -1 for a new one
    int entry = -1;       // list entry; -1 for a missing one
    uint8_t polarity = 0;
    uint16_t oldFrequency = 0, oldSymbolRate = 0; // the transponder's
    uint16_t newFrequency = 0, newSymbolRate = 0; // the list's
    int channels = 0;                             // channels on the transponder
    // New and changed ones are, by default, unless there is a doubt.
    bool checked = false;
    unsigned doubts = DoubtNone;
    // For DoubtRepeats: the frequency and symbol rate of what it repeats.
    uint16_t repeatsFrequency = 0, repeatsSymbolRate = 0;
};

struct TpDiff {
    int satellite = -1;
    // By frequency, then polarity.
    std::vector<TpDiffRow> rows;
    int count(TpChange kind) const;
    // New and changed rows left unchecked for a doubt.
    int doubtful() const;
    // Channels on the transponders that the checked rows remove.
    int channelsRemoved() const;
    // The satellite's own transponders: every row but the new ones.
    int transponders() const;
    // The checked rows remove every transponder the satellite has.
    bool removesEveryTransponder() const;
    bool anyChecked() const;
};

// A new or changed row is doubtful when the reader adjusted its entry, a
// changed symbol rate moves by more than half of the old one, the
// satellite's LNB cannot receive the frequency, or it repeats one of the
// satellite's transponders (each stays unless a checked row removes it; a
// changed one counts at its old values too) or the entry of a new or
// changed row earlier in the list, of which the nearest is named.
// removeMissing checks the rows of the transponders the list does not hold
// from the start, so that nothing counts as repeating them.
TpDiff DiffTransponders(const Database& db, int satIndex, const TpSatellite& list,
                        int toleranceMHz = DefaultTolerance, bool removeMissing = false);

// The list's entries as transponders of a new satellite on the LNB of
// templateSatIndex: every row New, with the doubts of an update; no LNB
// doubt when it names no satellite or its LNB does not exist.
TpDiff NewSatelliteRows(const Database& db, int templateSatIndex, const TpSatellite& list);

// Two transponders of one satellite and polarisation are one carrier when
// the centre of one lies inside the other's occupied band (the widest
// DVB roll-off, 1.35): the database check's rule, database/tprules.h.
bool RepeatsTransponder(int frequency1, int symbolRate1, int frequency2, int symbolRate2);

// The row's doubts in the current language, "; " between them; empty for
// none. The entry's own reader note is the list's (TpEntry::note).
QString DoubtText(const TpDiffRow& row);

struct TpUpdatePlan {
    struct Change {
        int transponder; // TpList position
        uint16_t frequency;
        uint16_t symbolRate;
    };
    struct Addition {
        uint16_t frequency;
        uint16_t symbolRate;
        uint8_t polarity;
    };
    std::vector<Change> changes;
    std::vector<Addition> additions; // put in frequency order when applied
    std::vector<int> removals;       // TpList positions
    bool isEmpty() const { return changes.empty() && additions.empty() && removals.empty(); }
};

// Whether the plan can be applied to satIndex: its positions name the
// satellite's own transponders, none twice, and the list keeps within
// 6000 transponders (else the message says how many new ones fit).
Result CheckUpdatePlan(const Database& db, int satIndex, const TpUpdatePlan& plan);

// The checked rows; unchanged ones have nothing to do.
TpUpdatePlan PlanFromDiff(const TpDiff& diff);

// "12 new, 3 changed, 140 unchanged, 2 not in the list (7 channels)", in
// the current language, then "; 4 left unchecked (see the notes)" when
// some rows are doubtful.
QString DiffSummary(const TpDiff& diff);

} // namespace TpLists
