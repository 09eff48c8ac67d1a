#pragma once

// The update case of the channel-list benchmarks, the same for the table
// figures and the window's.

#include "database/model.h"
#include "tplists/chlist.h"
#include "tpupdatecase.h"

#include <memory>
#include <vector>

inline constexpr int ListServices = 3000;
// The channel list holds 7000 channels, so that the new ones fit.
inline constexpr int ChannelsBefore = 7000;

struct ChannelCase {
    std::unique_ptr<Database> db;
    TpLists::ChListFile list;
};

// The transponder update's case: satellite 0 owns every 40th transponder
// (150, between the other satellites' ones). Every 25th channel is moved
// to one of them; the list gives 20 services per transponder, a third of
// the satellite's channels again with new names and PIDs, the rest new.
inline ChannelCase MakeChannelCase() {
    ChannelCase c;
    c.db = MakeUpdateCase().db;
    Database& db = *c.db;
    db.ChannelCount = ChannelsBefore;
    std::vector<int> own;
    for (int t = 0; t < db.TpCount; ++t) {
        if (db.TpList[size_t(t)].SatIndex == 0)
            own.push_back(t);
    }
    for (int ch = 0; ch < db.ChannelCount; ch += 25) {
        TChannelRecord& r = db.ChannelList[size_t(ch)];
        r.TpIndex = uint16_t(own[size_t(ch / 25) % own.size()]);
        r.Sid = uint16_t(ch);
    }
    const int perTransponder = ListServices / int(own.size());
    for (size_t k = 0; k < own.size(); ++k) {
        const TTpRecord& tp = db.TpList[size_t(own[k])];
        for (int i = 0; i < perTransponder; ++i) {
            TpLists::ChService s;
            s.hasOrbit = true;
            s.orbit = db.SatList[0].Orbit;
            s.frequency = tp.Frequency;
            s.polarity = tp.Polarity;
            s.symbolRate = tp.SymbolRate;
            // The satellite's channels on this transponder have SIDs
            // 25 * (k + 150 j); some of them come again.
            s.sid = uint16_t(i % 3 == 0 ? 25 * (int(k) + 150 * (i / 3)) : 20000 + int(k) * 20 + i);
            s.name = QStringLiteral("Service %1 HD").arg(s.sid);
            s.hasPids = i % 4 != 3;
            s.videoPid = uint16_t(100 + i);
            s.audioPid = uint16_t(200 + i);
            s.pcrPid = s.videoPid;
            s.videoCodec = TpLists::VideoH264;
            s.kind = i % 5 == 4 ? TpLists::ChKind::Radio : TpLists::ChKind::Tv;
            s.radio = s.kind == TpLists::ChKind::Radio;
            s.scrambled = i % 3 == 1;
            c.list.services.push_back(s);
        }
    }
    return c;
}
