#pragma once

// What a channel list would change on one satellite's channels, and the
// plan of the changes the user keeps. The list's services are grouped by
// their transponder (polarisation and frequency); each group is matched to
// the satellite's transponders as a transponder list is (tpdiff.h), and on
// a matched transponder a service matches the channel of the same SID.

#include "database/model.h"
#include "tplists/chlist.h"
#include "tplists/tpdiff.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace TpLists {

enum class ChChange { New, Changed, Unchanged, Missing };

// The channel fields a changed row changes.
enum ChField : unsigned {
    FieldName = 1,
    FieldVideoPid = 2,
    FieldAudioPid = 4,
    FieldPcrPid = 8,
    FieldScrambled = 16,
    FieldRadio = 32,
    FieldVideoCodec = 64,
    FieldAudioCodec = 128,
};

// Which services of the list take part. A service left out by these is
// neither new nor changed, and the channel of its SID is not missing.
struct ChFilter {
    bool tv = true, radio = true, data = true;
    bool free = true, scrambled = true;
    bool withPidsOnly = false;
    // Services per transponder, 0 for any number: those whose SID the
    // transponder has come first, then the rest in file order.
    int perTransponder = 0;
};

struct ChDiffOptions {
    // The services at this orbit; all of them when the file names none.
    bool hasOrbit = false;
    uint16_t orbit = 0;
    int toleranceMHz = DefaultTolerance;
    ChFilter filter;
    // Check the groups whose transponder the satellite lacks (those
    // without a doubt and with a symbol rate) and their services.
    bool addTransponders = false;
    // Check the missing rows.
    bool removeMissing = false;
};

struct ChDiffRow {
    ChChange kind = ChChange::New;
    int service = -1; // ChListFile::services position; -1 for a missing one
    int channel = -1; // ChannelList position; -1 for a new one
    // The channel as it is and as the row would make it; for a new row
    // before is blank, for a missing or unchanged one both are the channel.
    // TpIndex of a new row on a transponder the satellite lacks is
    // NoTransponder until it is applied.
    TChannelRecord before, after;
    unsigned fields = 0; // ChField bits of a changed row
    // New and changed rows are, missing ones only with removeMissing.
    bool checked = false;
};

// One transponder's rows: a transponder of the satellite, or a group of
// the list whose transponder the satellite lacks.
struct ChDiffTransponder {
    int transponder = -1;                   // TpList position; -1 for one the satellite lacks
    uint16_t frequency = 0, symbolRate = 0; // the satellite's, else the list's
    uint8_t polarity = 0;
    // Why a lacking one is not checked by default (TpDoubt bits), as a
    // new row of a transponder update.
    unsigned doubts = DoubtNone;
    uint16_t repeatsFrequency = 0, repeatsSymbolRate = 0; // for DoubtRepeats
    // A lacking one is added with its checked rows only when checked.
    bool checked = false;
    // New, changed and unchanged in the list's order, then missing ones in
    // channel order.
    std::vector<ChDiffRow> rows;
};

struct ChDiff {
    int satellite = -1;
    // The satellite's transponders that the list has services on or that
    // hold channels, by frequency then polarity; then, apart, the lacking.
    std::vector<ChDiffTransponder> transponders;
    std::vector<ChDiffTransponder> lacking;
    // Of the services at the orbit: left out by the filter, repeats of an
    // earlier service's SID on their transponder, without PIDs (taking
    // part), with a name that lost characters to the code page.
    int services = 0;
    int filteredOut = 0;
    int duplicates = 0;
    int withoutPids = 0;
    int namesReplaced = 0;
    // The database's counts before.
    int channelsBefore = 0;
    int transpondersBefore = 0;

    int count(ChChange kind) const;
    int checkedCount(ChChange kind) const;
    // Checked lacking transponders.
    int transpondersAdded() const;
    // What the lists would hold after the checked rows are applied.
    int channelsAfter() const;
    int transpondersAfter() const;
    bool anyChecked() const;
};

// The list's services on one satellite. Names are cut to the record's 15
// characters and converted to the active code page; a character it cannot
// hold becomes '?'.
ChDiff DiffChannels(const Database& db, int satIndex, const ChListFile& file,
                    const ChDiffOptions& options = {});

// The name as the record stores it; true when a character became '?'.
bool PackListName(const QString& name, NameField& field);

// What a changed row changes, "Name 'A' -> 'B', VideoPid 0 -> 511", in
// English as the readers' notes are.
QString ChangedFieldsText(const ChDiffRow& row);

struct ChUpdatePlan {
    struct Change {
        int channel; // ChannelList position; keeps its transponder
        TChannelRecord record;
    };
    struct NewTransponder {
        uint16_t frequency;
        uint16_t symbolRate;
        uint8_t polarity;
    };
    struct Addition {
        // A TpList position, or -1 - k for transponders[k].
        int transponder;
        TChannelRecord record; // TpIndex is set when applied
    };
    std::vector<Change> changes;
    std::vector<NewTransponder> transponders; // put in frequency order when applied
    std::vector<Addition> additions;          // in list order
    std::vector<int> removals;                // ChannelList positions
    bool isEmpty() const {
        return changes.empty() && transponders.empty() && additions.empty() && removals.empty();
    }
};

// The checked rows (and lacking transponders); unchanged ones have nothing
// to do.
ChUpdatePlan PlanFromDiff(const ChDiff& diff);

// Whether the plan can be applied to satIndex: its positions name channels
// of the satellite's transponders, none twice, additions name its
// transponders or the plan's, and the lists keep within 10000 channels and
// 6000 transponders (else the message says how many fit).
Result CheckChannelPlan(const Database& db, int satIndex, const ChUpdatePlan& plan);

// "12 new, 3 changed, 140 unchanged, 2 removed, 1 new transponder;
// afterwards 9873 of 10000 channels, 5120 of 6000 transponders" in the
// current language, the checked rows counted.
QString ChDiffSummary(const ChDiff& diff);

// What the difference left out or changed, in English as the readers'
// notes: its counts, one line each.
QStringList ChDiffNotes(const ChDiff& diff);

} // namespace TpLists
