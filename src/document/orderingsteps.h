#pragma once

// Reordering. A placement step keeps the moved records' positions and the
// shift or block they went to; a reorder step keeps the order. focus: the
// record (by its position before) to focus afterwards; when it is none, a
// placement focuses its first moved record and a reorder nothing. No step
// when nothing would move; both read db before the change.

#include "database/tableops.h"
#include "document/databasedocument.h"

#include <memory>
#include <optional>
#include <vector>

class UndoStep;

namespace UndoSteps {

// The list a table's reorderings work on; nothing for the LNBs and the
// settings.
std::optional<OrderedList> orderedList(DatabaseDocument::Table table);
std::unique_ptr<UndoStep> place(const Database& db, DatabaseDocument::Table table,
                                const Placement& placement, int focus);
std::unique_ptr<UndoStep> reorder(const Database& db, DatabaseDocument::Table table,
                                  const std::vector<int>& order, int focus);

} // namespace UndoSteps
