#pragma once

// The difference between two databases, as the Compare window and
// `dishpoint-cli diff` show it. Satellites are matched by orbit and name,
// transponders of matched satellites by polarisation and frequency within
// 2 MHz (equal frequencies first, then 1 MHz, then 2 MHz apart), channels
// of matched transponders by SID. Records equal in every compared field
// pair first, then the rest that share a key, in list order, so the same
// records pair again after a copy.

#include "database/model.h"

#include <QString>

#include <vector>

enum class Presence : uint8_t { Both, OnlyHere, OnlyThere };

struct FieldDifference {
    const char* field; // the record field's name; "LnbIndex.LnbType": of the LNB named
    QString here;
    QString there;
    bool text; // a name, not a number
    // A number's values, for showing a code as its text.
    unsigned hereValue = 0;
    unsigned thereValue = 0;
};

struct ChannelComparison {
    Presence presence = Presence::Both;
    int here = -1; // record positions, -1 on the side that lacks it
    int there = -1;
    std::vector<FieldDifference> fields;
};

struct TransponderComparison {
    Presence presence = Presence::Both;
    int here = -1;
    int there = -1;
    std::vector<FieldDifference> fields;
    // A one-sided transponder lists all its channels, one-sided too.
    std::vector<ChannelComparison> channels;
};

struct SatelliteComparison {
    Presence presence = Presence::Both;
    int here = -1;
    int there = -1;
    std::vector<FieldDifference> fields;
    std::vector<TransponderComparison> transponders;
};

// Only what differs: a matched record is listed when a field or something
// under it differs. Satellites here first in list order (with those only
// here), then those only there; the same within each satellite and
// transponder. Transponders and channels whose references name no record
// belong to no satellite and are not compared.
struct DatabaseComparison {
    std::vector<SatelliteComparison> satellites;
    bool same() const { return satellites.empty(); }
};

DatabaseComparison CompareDatabases(const Database& here, const Database& there);

// The LNB as compared and matched: every field.
bool SameLnb(const TLnbRecord& a, const TLnbRecord& b);

// Record positions of each side grouped under their parents, and the
// pairing of two groups: what the comparison and the copy both build on.
namespace Matching {
// Transponders per satellite and channels per transponder, in list order;
// records whose reference names no record are left out.
struct Children {
    std::vector<std::vector<int>> tpsOfSat;
    std::vector<std::vector<int>> channelsOfTp;
};
Children ChildrenOf(const Database& db);

// Pairs (here, there), -1 for none, in the order the comparison lists them.
using Pairs = std::vector<std::pair<int, int>>;
Pairs Satellites(const Database& here, const Database& there);
Pairs Transponders(const Database& here, const std::vector<int>& hereTps, const Database& there,
                   const std::vector<int>& thereTps);
Pairs Channels(const Database& here, const std::vector<int>& hereChannels, const Database& there,
               const std::vector<int>& thereChannels);
} // namespace Matching
