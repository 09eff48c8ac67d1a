#pragma once

// A satellite's transponders updated from a list, outside any document:
// the command line makes the editor's own change, without a history.

#include "database/model.h"
#include "tplists/tpdiff.h"

// The plan is valid for db (TpLists::CheckUpdatePlan); as the document's
// applyTransponderUpdate changes the tables. False when nothing changes.
bool ApplyTransponderUpdate(Database& db, int satIndex, const TpLists::TpUpdatePlan& plan);
