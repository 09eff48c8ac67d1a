#pragma once

// What a copy from another database changes here: the records it appends
// and the matched records it overwrites. Computed before anything changes,
// so a copy that would lengthen a list past its limit is refused as a
// whole.

#include "database/model.h"

#include <QString>

#include <utility>
#include <vector>

// Record positions in the other database. A satellite brings its
// transponders and their channels, a transponder its channels; a channel
// brings its transponder when this database lacks it, a transponder its
// satellite. Positions outside the lists, and records whose references
// name nothing there, are left out.
struct CopySelection {
    std::vector<int> satellites;
    std::vector<int> transponders;
    std::vector<int> channels;
};

template <typename Record> struct CopiedRecords {
    // Matched records here that take the other's fields: position, record.
    std::vector<std::pair<int, Record>> stored;
    // New records, appended in the other's list order.
    std::vector<Record> appended;
    int changes() const { return int(stored.size() + appended.size()); }
};

struct CopyPlan {
    CopiedRecords<TSatRecord> satellites;
    CopiedRecords<TTpRecord> transponders;
    CopiedRecords<TChannelRecord> channels;
    // Satellites here (positions after the copy) whose LNB was not found
    // here by name and oscillators, with the LNB used instead (the first).
    std::vector<std::pair<int, int>> lnbReplaced;
    // Empty, or why the copy is refused (a list it lengthens would pass
    // its limit).
    QString refusal;

    bool empty() const {
        return satellites.changes() == 0 && transponders.changes() == 0 && channels.changes() == 0;
    }
};

// Selected records that exist here (matched as the comparison matches
// them) take the other's fields, their references kept; needed parents
// that exist here are used as they are. A copied satellite keeps its LNB
// when this database has one of the same name and oscillators, else it
// gets the first LNB.
CopyPlan PlanCopy(const Database& here, const Database& other, const CopySelection& selection);
