#pragma once

// The table operations done literally, record by record, as the editors
// describe them: slow (a satellite delete is quadratic) but obviously
// right. The fast versions in database/tableops.h are checked against
// these, field by field and also past the counts.

#include "database/model.h"

#include <vector>

namespace Reference {

void DeleteChannel(Database& db, int index);
void DeleteTransponder(Database& db, int index);
void DeleteSatellite(Database& db, int index);

void MoveSatellite(Database& db, int from, int to);
void MoveTransponder(Database& db, int from, int to);
void MoveChannel(Database& db, int from, int to);

// Takes the list as the grid selection gives it: distinct record indexes
// below ChannelCount, in any order. Other entries are not filtered out
// (removal b = entry r, then every later entry above b goes down by one).
void DeleteChannels(Database& db, const std::vector<int>& indexes);

} // namespace Reference
