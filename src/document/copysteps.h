#pragma once

// Copy from another database.

#include "compare/copyplan.h"
#include "database/model.h"

#include <memory>

class UndoStep;

namespace UndoSteps {

// The plan's records stored and appended; reads the records it overwrites
// from db, before it is applied.
std::unique_ptr<UndoStep> copyRecords(const Database& db, const CopyPlan& plan);

} // namespace UndoSteps
