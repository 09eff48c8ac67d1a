#pragma once

// What one change of the document did, announced as a whole: the tables
// to show anew, the rows changed in place or appended, whether a count
// changed, the record the change concerns, and what made it.

#include "document/databasedocument.h"

struct StepEffect {
    using Table = DatabaseDocument::Table;
    static constexpr int TableCount = 5;

    enum class Origin {
        Read, // a file loaded or imported: every table anew
        Edit, // a change applied for the first time
        Undo,
        Redo,
    };

    Origin origin = Origin::Edit;
    // Every record of the table may have changed.
    bool reset[TableCount] = {};
    // Rows firstRow..lastRow of rowsTable, changed in place or (appended)
    // added at the end; none when firstRow is -1.
    Table rowsTable = Table::Lnbs;
    int firstRow = -1;
    int lastRow = -1;
    bool appended = false;
    // A count changed (the usage bars, the lists over their limits).
    bool counts = false;
    // Records were deleted by a delete (not by another change that removes
    // some, as a transponder update).
    bool deleted = false;
    // The record the change concerns where it now is, for the focus the
    // equivalent edit leaves; -1 when the list is empty or there is none.
    Table focusTable = Table::Lnbs;
    int focus = -1;

    void resetTable(Table t) { reset[int(t)] = true; }
    void changedRow(Table t, int row, bool isAppended) {
        rowsTable = t;
        firstRow = lastRow = row;
        appended = isAppended;
    }
    void focusOn(Table t, int index) {
        focusTable = t;
        focus = index;
    }

    bool isReset(Table t) const { return reset[int(t)]; }
    bool resetsAll() const {
        for (bool r : reset)
            if (!r)
                return false;
        return true;
    }
    // Rows changed or appended in a table not reset as a whole.
    bool hasRows() const { return firstRow >= 0 && !isReset(rowsTable); }
    bool changedInPlace() const { return hasRows() && !appended; }
    bool fromHistory() const { return origin == Origin::Undo || origin == Origin::Redo; }
};
