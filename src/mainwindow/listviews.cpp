#include "mainwindow/listviews.h"

#include "database/codetables.h"
#include "database/names.h"

#include <algorithm>

namespace {

constexpr int kDefaultWidth = 64;
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr const char* kMHz = "0 MHz";

// What a cell is made of: the database, the record's index and the record.
template <typename Record> struct Row {
    const Database& db;
    int i;
    const Record& r;
};

// One column of a list view, declared once: the grid's column and the row
// writer's value for it. An int for number columns, a QString for text.
template <typename Record> struct ColumnSpec {
    int id;
    const char* name;    // component name; "<name>.Caption" is the .lng key
    const char* caption; // English caption
    ColumnType type;
    Qt::Alignment alignment;
    int width;
    const char* format; // display format of a number column, or nullptr
    QVariant (*value)(const Row<Record>& row);
    // A text column sorted by this number instead of its text; or nullptr.
    qlonglong (*key)(const Row<Record>& row) = nullptr;
};

template <typename Record>
constexpr ColumnSpec<Record> number(int id, const char* name, const char* caption, int width,
                                    const char* format, QVariant (*value)(const Row<Record>&)) {
    return {id, name, caption, ColumnType::Number, kRight, width, format, value};
}

template <typename Record>
constexpr ColumnSpec<Record> text(int id, const char* name, const char* caption,
                                  Qt::Alignment align, int width,
                                  QVariant (*value)(const Row<Record>&)) {
    return {id, name, caption, ColumnType::Text, align, width, nullptr, value};
}

template <typename Record>
constexpr ColumnSpec<Record> sortedBy(ColumnSpec<Record> spec,
                                      qlonglong (*key)(const Row<Record>&)) {
    spec.key = key;
    return spec;
}

// Every id is its position, and every column of the id list is declared.
template <typename Record, size_t N>
constexpr bool declaredInOrder(const ColumnSpec<Record> (&specs)[N], int count) {
    if (int(N) != count)
        return false;
    for (size_t c = 0; c < N; ++c) {
        if (specs[c].id != int(c))
            return false;
    }
    return true;
}

// Names referenced by index: the slot's name whenever the slot exists in
// the table, used or not; nothing past the table's end.
QString satelliteName(const Database& db, unsigned sat) {
    return sat < unsigned(SatCapacity) ? UnpackName(db.SatList[sat].Name) : QString();
}

QString lnbName(const Database& db, unsigned lnb) {
    return lnb < unsigned(LnbCapacity) ? UnpackName(db.LnbList[lnb].Name) : QString();
}

using LnbRow = Row<TLnbRecord>;
using SatRow = Row<TSatRecord>;
using TpRow = Row<TTpRecord>;
using ChannelRow = Row<TChannelRecord>;

// Orbits West to East: tenths of a degree, West below 0.
qlonglong orbitKey(const SatRow& x) {
    const qlonglong tenths = x.r.Orbit & 0x7FFF;
    return (x.r.Orbit & 0x8000) ? tenths : -tenths;
}

// Ports by type, then in their list's order: PORT 2 before PORT 10.
qlonglong portKey(const SatRow& x) {
    return (qlonglong(x.r.DiseqcType) << 16) + DiseqcPortPosition(x.r.DiseqcType, x.r.DiseqcPort);
}

qlonglong sidKey(const ChannelRow& x) {
    return x.r.Sid;
}

// A transponder label in the order of its numbers: frequency, then
// polarisation, then symbol rate; a channel without one first.
qlonglong transponderKey(const ChannelRow& x) {
    if (x.r.TpIndex >= TpCapacity)
        return -1;
    const TTpRecord& tp = x.db.TpList[x.r.TpIndex];
    return (qlonglong(tp.Frequency) << 40) | (qlonglong(tp.Polarity) << 32) | tp.SymbolRate;
}

// The "No" column: the record's position, counted from 1.
template <typename Record> QVariant recordNumber(const Row<Record>& x) {
    return x.i + 1;
}

constexpr ColumnSpec<TLnbRecord> kLnbColumns[] = {
    number<TLnbRecord>(LnbColumn::No, "cxGTV_LNB_No", "No", kDefaultWidth, nullptr, recordNumber),
    text<TLnbRecord>(LnbColumn::Name, "cxGTV_LNB_Descr", "LNB Name", kLeft, kDefaultWidth,
                     [](const LnbRow& x) -> QVariant { return UnpackName(x.r.Name); }),
    text<TLnbRecord>(LnbColumn::LnbType, "cxGTV_LNB_LNBType", "LNB Type", kCentre, kDefaultWidth,
                     [](const LnbRow& x) -> QVariant { return LnbTypeText(x.r.LnbType); }),
    number<TLnbRecord>(LnbColumn::SwitchFreq, "cxGTV_LNBColumn1", "Switch Freq", kDefaultWidth,
                       kMHz, [](const LnbRow& x) -> QVariant { return int(x.r.SwitchFreq); }),
    number<TLnbRecord>(LnbColumn::Lo1Freq, "cxGTV_LNBColumn2", "LO1 Freq", kDefaultWidth, kMHz,
                       [](const LnbRow& x) -> QVariant { return int(x.r.Lo1Freq); }),
    number<TLnbRecord>(LnbColumn::Lo2Freq, "cxGTV_LNBColumn3", "LO2 Freq", kDefaultWidth, kMHz,
                       [](const LnbRow& x) -> QVariant { return int(x.r.Lo2Freq); }),
    number<TLnbRecord>(LnbColumn::Lo3Freq, "cxGTV_LNBColumn4", "LO3 Freq", kDefaultWidth, kMHz,
                       [](const LnbRow& x) -> QVariant { return int(x.r.Lo3Freq); }),
    number<TLnbRecord>(LnbColumn::Lo4Freq, "cxGTV_LNBColumn5", "LO4 Freq", kDefaultWidth, kMHz,
                       [](const LnbRow& x) -> QVariant { return int(x.r.Lo4Freq); }),
    text<TLnbRecord>(LnbColumn::Circular, "cxGTV_LNBColumn6", "Circular", kCentre, kDefaultWidth,
                     [](const LnbRow& x) -> QVariant { return FlagText(x.r.Circular); }),
    text<TLnbRecord>(LnbColumn::Power, "cxGTV_LNBColumn7", "Power", kCentre, kDefaultWidth,
                     [](const LnbRow& x) -> QVariant { return LnbPowerText(x.r.Power); }),
    text<TLnbRecord>(LnbColumn::Editable, "cxGTV_LNB_Editable", "User LNB", kCentre, kDefaultWidth,
                     [](const LnbRow& x) -> QVariant { return FlagText(x.r.Editable); }),
};
static_assert(declaredInOrder(kLnbColumns, LnbColumn::Count), "LNB columns out of order");

constexpr ColumnSpec<TSatRecord> kSatColumns[] = {
    number<TSatRecord>(SatColumn::No, "cxGridColumn1", "No", 42, nullptr, recordNumber),
    text<TSatRecord>(SatColumn::Name, "cxGridColumn2", "SAT Name", kLeft, 133,
                     [](const SatRow& x) -> QVariant { return UnpackName(x.r.Name); }),
    text<TSatRecord>(SatColumn::Lnb, "cxGridColumn3", "LNB", kCentre, 132,
                     [](const SatRow& x) -> QVariant { return lnbName(x.db, x.r.LnbIndex); }),
    text<TSatRecord>(SatColumn::DiseqcType, "cxGridColumn4", "DiseqC Type", kCentre, 133,
                     [](const SatRow& x) -> QVariant { return DiseqcTypeText(x.r.DiseqcType); }),
    sortedBy(text<TSatRecord>(SatColumn::DiseqcPort, "cxGTV_SATColumn1", "DiseqC Port", kCentre,
                              131,
                              [](const SatRow& x) -> QVariant {
                                  return DiseqcPortText(x.r.DiseqcType, x.r.DiseqcPort);
                              }),
             portKey),
    text<TSatRecord>(SatColumn::LnbPower, "cxGTV_SATColumn2", "Power", kCentre, 133,
                     [](const SatRow& x) -> QVariant { return LnbPowerText(x.r.LnbPower); }),
    sortedBy(text<TSatRecord>(SatColumn::Orbit, "cxGTV_SATColumn3", "Orbit", kRight, 132,
                              [](const SatRow& x) -> QVariant { return OrbitText(x.r.Orbit); }),
             orbitKey),
};
static_assert(declaredInOrder(kSatColumns, SatColumn::Count), "satellite columns out of order");

constexpr ColumnSpec<TTpRecord> kTpColumns[] = {
    number<TTpRecord>(TpColumn::No, "cxGridColumn5", "No", kDefaultWidth, nullptr, recordNumber),
    text<TTpRecord>(TpColumn::Satellite, "cxGridColumn7", "Satellite", kLeft, kDefaultWidth,
                    [](const TpRow& x) -> QVariant { return satelliteName(x.db, x.r.SatIndex); }),
    text<TTpRecord>(TpColumn::Network, "cxGridColumn6", "Network", kLeft, kDefaultWidth,
                    [](const TpRow& x) -> QVariant { return UnpackName(x.r.Network); }),
    number<TTpRecord>(TpColumn::Frequency, "cxGridColumn8", "Frequency", kDefaultWidth, nullptr,
                      [](const TpRow& x) -> QVariant { return int(x.r.Frequency); }),
    number<TTpRecord>(TpColumn::SymbolRate, "cxGTV_TPColumn1", "Symbol Rate", kDefaultWidth,
                      nullptr, [](const TpRow& x) -> QVariant { return int(x.r.SymbolRate); }),
    text<TTpRecord>(TpColumn::Polarity, "cxGTV_TPColumn2", "Polarity", kCentre, kDefaultWidth,
                    [](const TpRow& x) -> QVariant { return PolarityText(x.r.Polarity); }),
};
static_assert(declaredInOrder(kTpColumns, TpColumn::Count), "transponder columns out of order");

constexpr ColumnSpec<TChannelRecord> kChannelColumns[] = {
    number<TChannelRecord>(ChannelColumn::No, "cxGridColumn9", "No", 51, nullptr, recordNumber),
    text<TChannelRecord>(ChannelColumn::Satellite, "cxGTV_ChannelColumn4", "Satellite", kLeft, 109,
                         [](const ChannelRow& x) -> QVariant {
                             return x.r.TpIndex < TpCapacity
                                        ? satelliteName(x.db, x.db.TpList[x.r.TpIndex].SatIndex)
                                        : QString();
                         }),
    sortedBy(text<TChannelRecord>(ChannelColumn::Tp, "cxGridColumn10", "TP", kCentre, 98,
                                  [](const ChannelRow& x) -> QVariant {
                                      return x.r.TpIndex < TpCapacity ? TpLabel(x.db, x.r.TpIndex)
                                                                      : QString();
                                  }),
             transponderKey),
    text<TChannelRecord>(ChannelColumn::Name, "cxGridColumn11", "Channel", kLeft, 179,
                         [](const ChannelRow& x) -> QVariant { return UnpackName(x.r.Name); }),
    sortedBy(text<TChannelRecord>(
                 ChannelColumn::Sid, "cxGTV_ChannelColumn5", "SID", kRight, kDefaultWidth,
                 [](const ChannelRow& x) -> QVariant { return QString::number(x.r.Sid); }),
             sidKey),
    number<TChannelRecord>(ChannelColumn::VideoPid, "cxGridColumn12", "Video PID", 65, nullptr,
                           [](const ChannelRow& x) -> QVariant { return int(x.r.VideoPid); }),
    number<TChannelRecord>(ChannelColumn::AudioPid, "cxGridColumn13", "Audio PID", 69, nullptr,
                           [](const ChannelRow& x) -> QVariant { return int(x.r.AudioPid); }),
    number<TChannelRecord>(ChannelColumn::PcrPid, "cxGridColumn14", "PCR PID", 63, nullptr,
                           [](const ChannelRow& x) -> QVariant { return int(x.r.PcrPid); }),
    text<TChannelRecord>(ChannelColumn::Radio, "cxGTV_ChannelColumn1", "TV / Radio", kCentre, 100,
                         [](const ChannelRow& x) -> QVariant { return RadioText(x.r.Radio); }),
    text<TChannelRecord>(
        ChannelColumn::VideoCodec, "cxGTV_ChannelColumn2", "Video Codec", kCentre, 101,
        [](const ChannelRow& x) -> QVariant { return VideoCodecText(x.r.VideoCodec); }),
    text<TChannelRecord>(
        ChannelColumn::AudioCodec, "cxGTV_ChannelColumn3", "Audio Codec", kCentre, 101,
        [](const ChannelRow& x) -> QVariant { return AudioCodecText(x.r.AudioCodec); }),
    text<TChannelRecord>(
        ChannelColumn::Scrambled, "cxGTV_ChannelColumn6", "$", kLeft, kDefaultWidth,
        [](const ChannelRow& x) -> QVariant { return ScrambledText(x.r.Scrambled); }),
};
static_assert(declaredInOrder(kChannelColumns, ChannelColumn::Count),
              "channel columns out of order");

template <typename Record, size_t N>
QVector<GridColumn> gridColumns(const ColumnSpec<Record> (&specs)[N]) {
    QVector<GridColumn> columns;
    columns.reserve(int(N));
    for (const ColumnSpec<Record>& c : specs) {
        columns.push_back({QString::fromLatin1(c.name), QString::fromLatin1(c.caption), c.type,
                           c.alignment, c.width,
                           c.format ? QString::fromLatin1(c.format) : QString(), c.key != nullptr});
    }
    return columns;
}

template <typename Record, size_t N>
void writeRow(RowStore& store, const ColumnSpec<Record> (&specs)[N], const Row<Record>& row) {
    for (const ColumnSpec<Record>& c : specs) {
        if (c.key)
            store.setValue(row.i, c.id, c.value(row), c.key(row));
        else
            store.setValue(row.i, c.id, c.value(row));
    }
}

} // namespace

namespace ListViews {

QVector<GridColumn> channelColumns() {
    return gridColumns(kChannelColumns);
}

QVector<GridColumn> tpColumns() {
    return gridColumns(kTpColumns);
}

QVector<GridColumn> satColumns() {
    return gridColumns(kSatColumns);
}

QVector<GridColumn> lnbColumns() {
    return gridColumns(kLnbColumns);
}

} // namespace ListViews

void FillLnbRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= LnbCapacity)
        return;
    writeRow(store, kLnbColumns, LnbRow{db, i, db.LnbList[size_t(i)]});
}

void FillSatRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= SatCapacity)
        return;
    writeRow(store, kSatColumns, SatRow{db, i, db.SatList[size_t(i)]});
}

void FillTpRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= TpCapacity)
        return;
    writeRow(store, kTpColumns, TpRow{db, i, db.TpList[size_t(i)]});
}

void FillChannelRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= ChannelCapacity)
        return;
    writeRow(store, kChannelColumns, ChannelRow{db, i, db.ChannelList[size_t(i)]});
}

namespace {
template <typename Fill> void refill(RowStore& store, int count, int capacity, Fill fill) {
    count = std::min(count, capacity);
    store.beginUpdate();
    store.setRecordCount(count);
    for (int i = 0; i < count; ++i)
        fill(i);
    store.endUpdate();
}
} // namespace

void RefillLnbStore(RowStore& store, const Database& db) {
    refill(store, db.LnbCount, LnbCapacity, [&](int i) { FillLnbRow(store, db, i); });
}

void RefillSatStore(RowStore& store, const Database& db) {
    refill(store, db.SatCount, SatCapacity, [&](int i) { FillSatRow(store, db, i); });
}

void RefillTpStore(RowStore& store, const Database& db) {
    refill(store, db.TpCount, TpCapacity, [&](int i) { FillTpRow(store, db, i); });
}

void RefillChannelStore(RowStore& store, const Database& db) {
    refill(store, db.ChannelCount, ChannelCapacity, [&](int i) { FillChannelRow(store, db, i); });
}
