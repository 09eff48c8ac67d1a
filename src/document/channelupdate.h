#pragma once

// A satellite's channels updated from a channel list, outside any
// document: the command line makes the editor's own change, without a
// history.

#include "database/model.h"
#include "tplists/chdiff.h"

// The plan is valid for db (TpLists::CheckChannelPlan); as the document's
// applyChannelUpdate changes the tables. False when nothing changes.
bool ApplyChannelUpdate(Database& db, int satIndex, const TpLists::ChUpdatePlan& plan);
