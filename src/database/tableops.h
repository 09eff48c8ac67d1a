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
// Removes the transponders at the given positions (any order) with their
// channels, as DeleteTransponder called for each from the lowest up would
// (a satellite delete's cascade). Out-of-range and repeated entries are
// ignored.
void DeleteTransponders(Database& db, const std::vector<int>& indexes);

// Reordering. Every one of these gives exactly what a sequence of the
// single moves above would: the records of one list take new positions,
// the references of the level below that name a record follow it, those
// naming none stay, and nothing past the count changes. Each returns false,
// changing nothing, when its input is unusable or the order stays the same.
enum class OrderedList { Satellites, Transponders, Channels };

// A placement: the records at the ascending positions `from` go to the
// ascending positions `to` (as many), the k-th to the k-th; the others fill
// the remaining positions in their order. Empty when nothing would move.
struct Placement {
    std::vector<int> from;
    std::vector<int> to;
    bool empty() const { return from.empty(); }
};

// The records at `indexes` (any order; out-of-range and repeated entries
// ignored) moved `delta` places, together and keeping their order; the
// others close up around them in theirs. Nothing moves when one of them
// would leave the list.
Placement PlanMoveBy(const Database& db, OrderedList list, const std::vector<int>& indexes,
                     int delta);
// The records at `indexes` (as above), in their order, put just before the
// record at `target`, or at the end for target == count. A target that is
// itself among them stands for the first record after it that is not.
Placement PlanMoveBefore(const Database& db, OrderedList list, const std::vector<int>& indexes,
                         int target);

// Carries a placement out; the placement back (to -> from) undoes it.
// False for an empty or unusable one.
bool PlaceRecords(Database& db, OrderedList list, const Placement& placement);
bool MoveRecordsBy(Database& db, OrderedList list, const std::vector<int>& indexes, int delta);
bool MoveRecordsBefore(Database& db, OrderedList list, const std::vector<int>& indexes, int target);

// Makes order[k] (old positions, each of 0 .. count-1 once) the record at
// position k: an order shown after a sort becomes the list's own.
bool ReorderRecords(Database& db, OrderedList list, const std::vector<int>& order);
// Whether ReorderRecords would take the order and change something.
bool IsNewOrder(const Database& db, OrderedList list, const std::vector<int>& order);
