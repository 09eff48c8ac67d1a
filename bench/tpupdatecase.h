#pragma once

// The update case of the transponder-list benchmarks, the same for the
// table figures and the window's.

#include "database/model.h"
#include "sampledata/sampledata.h"
#include "tplists/tplist.h"

#include <memory>

// Satellite 0 of the full database owns every 40th transponder (150 of
// them, between the other satellites' ones). The list keeps 110 of them,
// changes 30, leaves out 10 (removed with their channels) and adds 10.
// Its LNB receives them all and no two of them share a band, so no row
// is left unchecked for a doubt.
struct UpdateCase {
    std::unique_ptr<Database> db;
    TpLists::TpSatellite list;
};

inline UpdateCase MakeUpdateCase() {
    UpdateCase c;
    c.db = MakeFullDatabase();
    Database& db = *c.db;
    int own = 0;
    for (int t = 0; t < db.TpCount; ++t) {
        TTpRecord& r = db.TpList[size_t(t)];
        if (t % 40 == 0) {
            r.SatIndex = 0;
            r.Polarity = uint8_t(own % 4);
            r.SymbolRate = 27500;
            r.Frequency = uint16_t(10700 + 10 * own++);
        } else if (r.SatIndex == 0) {
            r.SatIndex = 1;
        }
    }
    TLnbRecord& lnb = db.LnbList[db.SatList[0].LnbIndex];
    lnb.LnbType = 0;
    lnb.SwitchFreq = 11700;
    lnb.Lo1Freq = 9750;
    lnb.Lo2Freq = 10600;
    own = 0;
    for (int t = 0; t < db.TpCount; t += 40, ++own) {
        const TTpRecord& r = db.TpList[size_t(t)];
        if (own % 15 == 1)
            continue;
        TpLists::TpEntry e;
        e.frequency = r.Frequency;
        e.symbolRate = uint16_t(own % 5 == 0 ? 30000 : r.SymbolRate);
        e.polarity = r.Polarity;
        c.list.entries.push_back(e);
    }
    for (int i = 0; i < 10; ++i) {
        TpLists::TpEntry e;
        e.frequency = uint16_t(12300 + 10 * i);
        e.symbolRate = 27500;
        e.polarity = uint8_t(i % 4);
        c.list.entries.push_back(e);
    }
    return c;
}
