#pragma once

// Channel lists: a satellite's channels updated from a list, with the
// transponders it lacks.

#include "database/model.h"
#include "tplists/chdiff.h"

#include <memory>

class UndoStep;

namespace UndoSteps {

// The plan is valid for db (TpLists::CheckChannelPlan); nullptr when it
// changes nothing.
std::unique_ptr<UndoStep> updateChannels(const Database& db, int satIndex,
                                         const TpLists::ChUpdatePlan& plan);

} // namespace UndoSteps
