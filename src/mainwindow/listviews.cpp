#include "mainwindow/listviews.h"

#include "database/codetables.h"
#include "database/names.h"

#include <algorithm>

namespace {

constexpr int kDefaultWidth = 64;
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

GridColumn number(const char* name, const char* caption, int width = kDefaultWidth,
                  const QString& format = QString()) {
    return {QString::fromLatin1(name),
            QString::fromLatin1(caption),
            ColumnType::Number,
            kRight,
            width,
            format};
}

GridColumn text(const char* name, const char* caption, Qt::Alignment align,
                int width = kDefaultWidth) {
    return {QString::fromLatin1(name),
            QString::fromLatin1(caption),
            ColumnType::Text,
            align,
            width,
            QString()};
}

const QString kMHz = QStringLiteral("0 MHz");

// Names referenced by index: the slot's name whenever the slot exists in
// the table, used or not; nothing past the table's end.
QString satelliteName(const Database& db, unsigned sat) {
    return sat < unsigned(SatCapacity) ? UnpackName(db.SatList[sat].Name) : QString();
}

QString lnbName(const Database& db, unsigned lnb) {
    return lnb < unsigned(LnbCapacity) ? UnpackName(db.LnbList[lnb].Name) : QString();
}

} // namespace

namespace ListViews {

QVector<GridColumn> channelColumns() {
    return {
        number("cxGridColumn9", "No", 51),
        text("cxGTV_ChannelColumn4", "Satellite", kLeft, 109),
        text("cxGridColumn10", "TP", kCentre, 98),
        text("cxGridColumn11", "Channel", kLeft, 179),
        text("cxGTV_ChannelColumn5", "SID", kRight),
        number("cxGridColumn12", "Video PID", 65),
        number("cxGridColumn13", "Audio PID", 69),
        number("cxGridColumn14", "PCR PID", 63),
        text("cxGTV_ChannelColumn1", "TV / Radio", kCentre, 100),
        text("cxGTV_ChannelColumn2", "Video Codec", kCentre, 101),
        text("cxGTV_ChannelColumn3", "Audio Codec", kCentre, 101),
        text("cxGTV_ChannelColumn6", "$", kLeft),
    };
}

QVector<GridColumn> tpColumns() {
    return {
        number("cxGridColumn5", "No"),
        text("cxGridColumn7", "Satellite", kLeft),
        text("cxGridColumn6", "Network", kLeft),
        number("cxGridColumn8", "Frequency"),
        number("cxGTV_TPColumn1", "Symbol Rate"),
        text("cxGTV_TPColumn2", "Polarity", kCentre),
    };
}

QVector<GridColumn> satColumns() {
    return {
        number("cxGridColumn1", "No", 42),
        text("cxGridColumn2", "SAT Name", kLeft, 133),
        text("cxGridColumn3", "LNB", kCentre, 132),
        text("cxGridColumn4", "DiseqC Type", kCentre, 133),
        text("cxGTV_SATColumn1", "DiseqC Port", kCentre, 131),
        text("cxGTV_SATColumn2", "Power", kCentre, 133),
        text("cxGTV_SATColumn3", "Orbit", kRight, 132),
    };
}

QVector<GridColumn> lnbColumns() {
    return {
        number("cxGTV_LNB_No", "No"),
        text("cxGTV_LNB_Descr", "LNB Name", kLeft),
        text("cxGTV_LNB_LNBType", "LNB Type", kCentre),
        number("cxGTV_LNBColumn1", "Switch Freq", kDefaultWidth, kMHz),
        number("cxGTV_LNBColumn2", "LO1 Freq", kDefaultWidth, kMHz),
        number("cxGTV_LNBColumn3", "LO2 Freq", kDefaultWidth, kMHz),
        number("cxGTV_LNBColumn4", "LO3 Freq", kDefaultWidth, kMHz),
        number("cxGTV_LNBColumn5", "LO4 Freq", kDefaultWidth, kMHz),
        text("cxGTV_LNBColumn6", "Circular", kCentre),
        text("cxGTV_LNBColumn7", "Power", kCentre),
        text("cxGTV_LNB_Editable", "User LNB", kCentre),
    };
}

} // namespace ListViews

void FillLnbRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= LnbCapacity)
        return;
    const TLnbRecord& r = db.LnbList[size_t(i)];
    store.setValue(i, 0, i + 1);
    store.setValue(i, 1, UnpackName(r.Name));
    store.setValue(i, 2, LnbTypeText(r.LnbType));
    store.setValue(i, 3, int(r.SwitchFreq));
    store.setValue(i, 4, int(r.Lo1Freq));
    store.setValue(i, 5, int(r.Lo2Freq));
    store.setValue(i, 6, int(r.Lo3Freq));
    store.setValue(i, 7, int(r.Lo4Freq));
    store.setValue(i, 8, FlagText(r.Circular));
    store.setValue(i, 9, LnbPowerText(r.Power));
    store.setValue(i, 10, FlagText(r.Editable));
}

void FillSatRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= SatCapacity)
        return;
    const TSatRecord& r = db.SatList[size_t(i)];
    store.setValue(i, 0, i + 1);
    store.setValue(i, 1, UnpackName(r.Name));
    store.setValue(i, 2, lnbName(db, r.LnbIndex));
    store.setValue(i, 3, DiseqcTypeText(r.DiseqcType));
    store.setValue(i, 4, DiseqcPortText(r.DiseqcType, r.DiseqcPort));
    store.setValue(i, 5, LnbPowerText(r.LnbPower));
    store.setValue(i, 6, OrbitText(r.Orbit));
}

void FillTpRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= TpCapacity)
        return;
    const TTpRecord& r = db.TpList[size_t(i)];
    store.setValue(i, 0, i + 1);
    store.setValue(i, 1, satelliteName(db, r.SatIndex));
    store.setValue(i, 2, UnpackName(r.Network));
    store.setValue(i, 3, int(r.Frequency));
    store.setValue(i, 4, int(r.SymbolRate));
    store.setValue(i, 5, PolarityText(r.Polarity));
}

void FillChannelRow(RowStore& store, const Database& db, int i) {
    if (i < 0 || i >= ChannelCapacity)
        return;
    const TChannelRecord& r = db.ChannelList[size_t(i)];
    const bool tpInTable = r.TpIndex < TpCapacity;
    store.setValue(i, 0, i + 1);
    store.setValue(i, 1, tpInTable ? satelliteName(db, db.TpList[r.TpIndex].SatIndex) : QString());
    store.setValue(i, 2, tpInTable ? TpLabel(db, r.TpIndex) : QString());
    store.setValue(i, 3, UnpackName(r.Name));
    store.setValue(i, 4, QString::number(r.Sid));
    store.setValue(i, 5, int(r.VideoPid));
    store.setValue(i, 6, int(r.AudioPid));
    store.setValue(i, 7, int(r.PcrPid));
    store.setValue(i, 8, RadioText(r.Radio));
    store.setValue(i, 9, VideoCodecText(r.VideoCodec));
    store.setValue(i, 10, AudioCodecText(r.AudioCodec));
    store.setValue(i, 11, ScrambledText(r.Scrambled));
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

QString UsageBarText(unsigned count, unsigned maximum) {
    // 32-bit unsigned arithmetic, truncating, as the bars always showed it.
    const uint32_t n = count;
    const uint32_t percent = maximum == 0 ? 0 : uint32_t(n * 100u) / uint32_t(maximum);
    return QStringLiteral("%1 (%2%)").arg(n).arg(percent);
}
