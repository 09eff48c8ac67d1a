#pragma once

// Operations that keep the tables consistent when records are removed or
// moved. All run in time linear in the table sizes and give exactly the
// results of the step-by-step algorithms, dangling references included.
// A reference that names no record (at or past its table's count: dangling
// ones, 255, 65535) keeps its value through every delete and move, so each
// of them can be undone from the removed records and their positions.

#include "database/model.h"

#include <vector>

// Each ignores an index outside 0 .. count-1.
void DeleteChannel(Database& db, int index);
// Removes the transponder and its channels; later TpIndex values shift down.
void DeleteTransponder(Database& db, int index);
// Removes the satellite, its transponders and their channels.
void DeleteSatellite(Database& db, int index);

// Move a record to another position, renumbering the references of the
// level below; from != to, both below the count, else nothing happens.
void MoveSatellite(Database& db, int from, int to);
void MoveTransponder(Database& db, int from, int to);
void MoveChannel(Database& db, int from, int to);

// Removes the channels at the given record indexes (any order, as the grid
// selection gives them). Out-of-range and repeated entries are ignored.
void DeleteChannels(Database& db, const std::vector<int>& indexes);
