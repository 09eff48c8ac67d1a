#pragma once

// The deletes with their cascades. Each step keeps the removed records
// with their positions; its undo puts them back and renumbers the
// references that name records.

#include "database/model.h"

#include <memory>
#include <vector>

class UndoStep;

namespace UndoSteps {

// These read what the delete will remove from db, before it is applied.
std::unique_ptr<UndoStep> deleteSatellite(const Database& db, int index);
std::unique_ptr<UndoStep> deleteTransponder(const Database& db, int index);
std::unique_ptr<UndoStep> deleteChannels(const Database& db, const std::vector<int>& indexes);

} // namespace UndoSteps
