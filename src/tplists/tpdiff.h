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

struct TpDiffRow {
    TpChange kind = TpChange::New;
    int transponder = -1; // TpList position; -1 for a new one
    int entry = -1;       // list entry; -1 for a missing one
    uint8_t polarity = 0;
    uint16_t oldFrequency = 0, oldSymbolRate = 0; // the transponder's
    uint16_t newFrequency = 0, newSymbolRate = 0; // the list's
    int channels = 0;                             // channels on the transponder
    bool checked = false;                         // new and changed ones are, by default
};

struct TpDiff {
    int satellite = -1;
    // By frequency, then polarity.
    std::vector<TpDiffRow> rows;
    int count(TpChange kind) const;
    // Channels on the transponders that the checked rows remove.
    int channelsRemoved() const;
};

TpDiff DiffTransponders(const Database& db, int satIndex, const TpSatellite& list,
                        int toleranceMHz = DefaultTolerance);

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
// the current language.
QString DiffSummary(const TpDiff& diff);

} // namespace TpLists
