#pragma once

// The rules of the database check, shared by the editor's check panel and
// the command-line check: one engine that finds every problem, a full
// check built on it, and the short texts of each problem.

#include "database/diseqc.h"
#include "database/model.h"
#include "database/tprules.h"

#include <QString>

#include <cstdint>
#include <vector>

enum class CheckKind : uint8_t {
    OverLimit,           // a list holds more records than the editors allow
    MissingLnb,          // a satellite's LNB names no record
    NoTransponders,      // a satellite without transponders
    SharedPort,          // the DiSEqC switch port of an earlier satellite
    LnbReplaced,         // a copied satellite got another LNB (a note, not a rule)
    MissingSatellite,    // a transponder's satellite names no record
    RepeatedTransponder, // same satellite and polarisation, one centre in the other's band
    OutsideLnb,          // the satellite's LNB cannot receive the frequency
    SymbolRate,          // symbol rate outside 1000-45000
    MissingTransponder,  // a channel's transponder names no record
    RepeatedSid,         // the SID of an earlier channel on the same transponder
    EmptyName,           // a channel without a name
};

enum class CheckList : uint8_t { Lnbs, Satellites, Transponders, Channels, Encrypt };

struct CheckProblem {
    CheckKind kind;
    CheckList list;
    // The record (-1 for a whole list).
    int index;
    // The earlier record a repeat repeats, the LNB used for a replaced
    // one; -1 where the kind has none. Everything else is read from the
    // database when the text is made.
    int other = -1;

    bool operator==(const CheckProblem& o) const {
        return kind == o.kind && list == o.list && index == o.index && other == o.other;
    }
    bool operator!=(const CheckProblem& o) const { return !(*this == o); }
};

// A satellite's place on a DiSEqC switch (TONE BURST, DISEQC 1.0, 1.1), the
// type and the port as that type reads it; -1 for the motor and Unicable
// types and for none, where satellites may share a port.
int SwitchPlaceOf(const TSatRecord& sat);

// Frequencies this close (MHz) on one satellite and polarisation are the
// same transponder to the comparison, which matches transponders by it.
constexpr int SameTransponderMHz = 2;

// Every problem of the database, in list order: the lists over their
// limits, then per satellite, transponder and channel by position.
std::vector<CheckProblem> CheckDatabase(const Database& db);

// Texts in the current language: the kind's name, the record ("Satellite 3
// (Astra)", "Transponder list") and the short description.
QString CheckKindText(CheckKind kind);
QString CheckRecordText(const Database& db, const CheckProblem& problem);
QString CheckProblemText(const Database& db, const CheckProblem& problem);

// The incremental engine behind CheckDatabase and the check panel. It
// keeps a copy of the fields the rules read and, per satellite and
// polarisation and per transponder, the records that share them, so a
// change re-evaluates only the records it can affect.
class CheckEngine {
public:
    CheckEngine();
    // A full check.
    void rebuild(const Database& db);
    // After records first..last of list changed (any of them may also have
    // appeared or gone with a new count); -1, -1 for the whole list, which
    // includes references renumbered by a move.
    void update(const Database& db, CheckList list, int first = -1, int last = -1);

    // Notes on satellites (copied with another LNB), kept until the
    // satellite list next changes.
    void noteLnbReplaced(const Database& db, int satellite, int lnb);

    std::vector<CheckProblem> problems(const Database& db) const;
    int problemCount(const Database& db) const;

private:
    enum : uint8_t { SatMissingLnb = 1, SatNoTransponders = 2 };
    enum : uint8_t { TpMissingSat = 1, TpOutsideLnb = 2, TpSymbolRate = 4 };
    enum : uint8_t { ChMissingTp = 1, ChEmptyName = 2 };
    static constexpr uint16_t None = 0xFFFF;
    static constexpr int TpBuckets = 256 * 4;

    static int tpBucket(const TTpRecord& tp) { return tp.SatIndex * 4 + PolarisationOf(tp); }

    void updateLnbs(const Database& db);
    void updateSatellites(const Database& db, int first, int last);
    void updateTransponders(const Database& db, int first, int last);
    void updateChannels(const Database& db, int first, int last);
    void rebuildTransponderIndex(const Database& db);
    void rebuildChannelIndex(const Database& db);

    void evalSatellite(const Database& db, int i);
    void evalTransponder(const Database& db, int j);
    void evalChannel(const Database& db, int k);
    void evalTpBucket(const Database& db, int bucket);
    void evalChannelBucket(const Database& db, int tp);
    void evalSatelliteTransponders(const Database& db, int sat);
    void evalSwitchPorts();

    void setFlags(std::vector<uint8_t>& flags, int index, uint8_t value);
    void setRepeat(std::vector<uint16_t>& repeats, int index, uint16_t value);

    // The fields as last seen; sizes are the used counts.
    std::vector<TLnbRecord> m_lnbs;
    std::vector<TSatRecord> m_sats;
    std::vector<TTpRecord> m_tps;
    std::vector<TChannelRecord> m_channels;

    std::vector<uint8_t> m_satFlags, m_tpFlags, m_channelFlags;
    // The earlier record repeated, None for none.
    std::vector<uint16_t> m_satRepeats, m_tpRepeats, m_channelRepeats;
    // Transponders per satellite (any SatIndex value).
    std::vector<int> m_tpsOfSat;
    // Transponders by satellite and polarisation, channels by transponder.
    std::vector<std::vector<uint16_t>> m_tpBuckets, m_channelBuckets;
    std::vector<std::pair<int, int>> m_notes; // satellite, LNB used
    int m_count = 0;
};
