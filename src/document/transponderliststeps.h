#pragma once

// Transponder lists: a satellite's transponders updated from a list, and
// a new satellite with the list's transponders.

#include "database/model.h"
#include "tplists/tpdiff.h"

#include <memory>
#include <vector>

class UndoStep;

namespace UndoSteps {

// The plan is valid for db: its positions name transponders of satIndex,
// none twice.
std::unique_ptr<UndoStep> updateTransponders(const Database& db, int satIndex,
                                             const TpLists::TpUpdatePlan& plan);
// The satellite appended at index (the count) with its transponders in
// frequency order, whose SatIndex the step sets.
std::unique_ptr<UndoStep> newSatelliteFromList(int index, const TSatRecord& satellite,
                                               std::vector<TTpRecord> transponders);

} // namespace UndoSteps
