#pragma once

// Columns of the four list views and the row writers that copy one table
// entry into its grid row.

#include "database/model.h"
#include "widgets/grid/gridview.h"

// Column ids of the list views; each is its column's position in the grid.
namespace LnbColumn {
enum Id : int {
    No,
    Name,
    LnbType,
    SwitchFreq,
    Lo1Freq,
    Lo2Freq,
    Lo3Freq,
    Lo4Freq,
    Circular,
    Power,
    Editable,
    Count
};
} // namespace LnbColumn

namespace SatColumn {
enum Id : int { No, Name, Lnb, DiseqcType, DiseqcPort, LnbPower, Orbit, Count };
} // namespace SatColumn

namespace TpColumn {
enum Id : int { No, Satellite, Network, Frequency, SymbolRate, Polarity, Count };
} // namespace TpColumn

namespace ChannelColumn {
enum Id : int {
    No,
    Satellite,
    Tp,
    Name,
    Sid,
    VideoPid,
    AudioPid,
    PcrPid,
    Radio,
    VideoCodec,
    AudioCodec,
    Scrambled,
    Count
};
} // namespace ChannelColumn

namespace ListViews {
QVector<GridColumn> channelColumns();
QVector<GridColumn> tpColumns();
QVector<GridColumn> satColumns();
QVector<GridColumn> lnbColumns();
} // namespace ListViews

// Each writes every column of record i from table entry i; i below the
// table's count and the store's record count. No update bracket, no focus.
// A reference that names no used record shows the slot's name when the slot
// lies inside the table, and an empty cell past the table's capacity.
void FillLnbRow(RowStore& store, const Database& db, int i);
void FillSatRow(RowStore& store, const Database& db, int i);
void FillTpRow(RowStore& store, const Database& db, int i);
void FillChannelRow(RowStore& store, const Database& db, int i);

// Within one update bracket: record count := table count, every row written.
void RefillSatStore(RowStore& store, const Database& db);
void RefillTpStore(RowStore& store, const Database& db);
void RefillChannelStore(RowStore& store, const Database& db);
void RefillLnbStore(RowStore& store, const Database& db);
