// The list views at full capacity: the refill of the four grids against
// formatting the same cell values into a plain array, sorting the channel
// grid, one row refresh on a sorted grid and a typed search.

#include "benchsupport.h"
#include "database/codetables.h"
#include "database/names.h"
#include "mainwindow/listviews.h"
#include "support/randomdb.h"
#include "widgets/grid/gridview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVariant>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Database> fullDatabase() {
    auto db = NewDatabase();
    db->LnbCount = LnbCapacity;
    for (int i = 0; i < LnbCapacity; ++i) {
        TLnbRecord& r = db->LnbList[size_t(i)];
        PackName(QStringLiteral("LNB type %1").arg(i + 1), r.Name);
        r.LnbType = uint8_t(i % 3);
        r.SwitchFreq = 11700;
        r.Lo1Freq = 9750;
        r.Lo2Freq = 10600;
        r.Circular = uint8_t(i % 5 == 0);
        r.Power = uint8_t(i % 7);
        r.Editable = uint8_t(i >= 30);
    }
    db->SatCount = MaxSatellites;
    for (int i = 0; i < MaxSatellites; ++i) {
        TSatRecord& r = db->SatList[size_t(i)];
        PackName(QStringLiteral("Satellite %1%2").arg(i * 7 % 180).arg(i % 2 ? 'E' : 'W'), r.Name);
        r.LnbIndex = uint8_t(i % LnbCapacity);
        r.DiseqcType = uint8_t(i % 8);
        r.DiseqcPort = uint8_t(i % 16);
        r.LnbPower = uint8_t(i % 7);
        r.Orbit = uint16_t((i * 73 % 1800) | (i % 2 ? 0x8000 : 0));
    }
    db->TpCount = MaxTransponders;
    for (int i = 0; i < MaxTransponders; ++i) {
        TTpRecord& r = db->TpList[size_t(i)];
        r.SatIndex = uint8_t(i % MaxSatellites);
        PackName(QStringLiteral("Network %1").arg(i % 97), r.Network);
        r.Frequency = uint16_t(10700 + (i * 37) % 2050);
        r.SymbolRate = uint16_t(22000 + (i % 4) * 2500);
        r.Polarity = uint8_t(i % 4);
    }
    db->ChannelCount = MaxChannels;
    for (int i = 0; i < MaxChannels; ++i) {
        TChannelRecord& r = db->ChannelList[size_t(i)];
        r.TpIndex = uint16_t(i % MaxTransponders);
        r.Sid = uint16_t(1 + (i * 7919) % 65000);
        PackName(QStringLiteral("Channel %1 HD").arg((i * 4231) % 10007), r.Name);
        r.VideoPid = uint16_t(100 + (i * 13) % 8000);
        r.AudioPid = uint16_t(r.VideoPid + 1);
        r.PcrPid = r.VideoPid;
        r.Scrambled = uint16_t(i % 3 == 0 ? 0 : 0x100);
        r.Radio = uint8_t(i % 10 == 0);
        r.VideoCodec = uint8_t(i % 2);
        r.AudioCodec = uint8_t(i % 8);
    }
    return db;
}

const Database& database() {
    static const std::unique_ptr<Database> db = fullDatabase();
    return *db;
}

// The four views as the main window holds them: pages of a tab widget, the
// channel page in front. With separateWindows every view is a shown window
// of its own, so all four lay out and paint.
struct Grids {
    QTabWidget pages;
    GridView* channel;
    GridView* tp;
    GridView* sat;
    GridView* lnb;

    explicit Grids(bool separateWindows) {
        channel = new GridView(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true);
        tp = new GridView(QStringLiteral("cxGTV_TP"), ListViews::tpColumns(), false);
        sat = new GridView(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), false);
        lnb = new GridView(QStringLiteral("cxGTV_LNB"), ListViews::lnbColumns(), false);
        channel->setIncrementalSearchColumn(ChannelColumn::Name);
        channel->setEmptyText(QStringLiteral("  "));
        tp->setIncrementalSearchColumn(TpColumn::Satellite);
        pages.addTab(channel, QStringLiteral("Channel List"));
        pages.addTab(tp, QStringLiteral("TP List"));
        pages.addTab(sat, QStringLiteral("Satellite List"));
        pages.addTab(lnb, QStringLiteral("LNB List"));
        pages.resize(1100, 600);
        pages.show();
        if (separateWindows) {
            for (GridView* v : {channel, tp, sat, lnb}) {
                v->setParent(nullptr);
                v->resize(1100, 560);
                v->show();
            }
        }
        QApplication::processEvents();
    }
    ~Grids() {
        for (GridView* v : {channel, tp, sat, lnb}) {
            if (v->parent() == nullptr)
                delete v;
        }
    }

    // What the main window's refill does after a load.
    void refill(const Database& db) {
        RefillLnbStore(*lnb->store(), db);
        lnb->bestFitColumns();
        RefillSatStore(*sat->store(), db);
        sat->bestFitColumns();
        RefillTpStore(*tp->store(), db);
        tp->bestFitColumns();
        RefillChannelStore(*channel->store(), db);
        channel->bestFitColumns();
    }
};

// Widgets must go before the application object: main() resets these.
std::unique_ptr<Grids> g_grids, g_windows;

Grids& grids() {
    if (!g_grids)
        g_grids = std::make_unique<Grids>(false);
    return *g_grids;
}

Grids& windows() {
    if (!g_windows)
        g_windows = std::make_unique<Grids>(true);
    return *g_windows;
}

// The user's wait ends when the views have laid out and painted.
void settle() {
    QApplication::processEvents();
}

void BM_RefillAllGrids(benchmark::State& state) {
    Grids& g = grids();
    const Database& db = database();
    for (auto _ : state) {
        g.refill(db);
        settle();
    }
    state.SetLabel("four grids, best fit, the front page painted");
}
BENCHMARK(BM_RefillAllGrids)->Unit(benchmark::kMillisecond);

void BM_RefillAllGridsSorted(benchmark::State& state) {
    Grids& g = grids();
    const Database& db = database();
    g.channel->sortByColumn(ChannelColumn::Name, Qt::AscendingOrder);
    g.tp->sortByColumn(TpColumn::Satellite, Qt::AscendingOrder);
    for (auto _ : state) {
        g.refill(db);
        settle();
    }
    g.channel->sortByColumn(-1, Qt::AscendingOrder);
    g.tp->sortByColumn(-1, Qt::AscendingOrder);
    state.SetLabel("as above, channel and TP grids sorted by a text column");
}
BENCHMARK(BM_RefillAllGridsSorted)->Unit(benchmark::kMillisecond);

void BM_RefillAllGridsAllShown(benchmark::State& state) {
    Grids& g = windows();
    const Database& db = database();
    for (auto _ : state) {
        g.refill(db);
        settle();
    }
    state.SetLabel("four grids in four shown windows, all painted");
}
BENCHMARK(BM_RefillAllGridsAllShown)->Unit(benchmark::kMillisecond);

// Reference: the same cell values formatted into plain arrays.
void BM_RefillReference(benchmark::State& state) {
    const Database& db = database();
    std::vector<QVariant> lnb, sat, tp, channel;
    for (auto _ : state) {
        lnb.assign(size_t(db.LnbCount) * 11, QVariant());
        for (int i = 0; i < db.LnbCount; ++i) {
            const TLnbRecord& r = db.LnbList[size_t(i)];
            QVariant* row = &lnb[size_t(i) * 11];
            row[0] = i + 1;
            row[1] = UnpackName(r.Name);
            row[2] = LnbTypeText(r.LnbType);
            row[3] = int(r.SwitchFreq);
            row[4] = int(r.Lo1Freq);
            row[5] = int(r.Lo2Freq);
            row[6] = int(r.Lo3Freq);
            row[7] = int(r.Lo4Freq);
            row[8] = FlagText(r.Circular);
            row[9] = LnbPowerText(r.Power);
            row[10] = FlagText(r.Editable);
        }
        sat.assign(size_t(db.SatCount) * 7, QVariant());
        for (int i = 0; i < db.SatCount; ++i) {
            const TSatRecord& r = db.SatList[size_t(i)];
            QVariant* row = &sat[size_t(i) * 7];
            row[0] = i + 1;
            row[1] = UnpackName(r.Name);
            row[2] = r.LnbIndex < LnbCapacity ? UnpackName(db.LnbList[r.LnbIndex].Name) : QString();
            row[3] = DiseqcTypeText(r.DiseqcType);
            row[4] = DiseqcPortText(r.DiseqcType, r.DiseqcPort);
            row[5] = LnbPowerText(r.LnbPower);
            row[6] = OrbitText(r.Orbit);
        }
        tp.assign(size_t(db.TpCount) * 6, QVariant());
        for (int i = 0; i < db.TpCount; ++i) {
            const TTpRecord& r = db.TpList[size_t(i)];
            QVariant* row = &tp[size_t(i) * 6];
            row[0] = i + 1;
            row[1] = r.SatIndex < SatCapacity ? UnpackName(db.SatList[r.SatIndex].Name) : QString();
            row[2] = UnpackName(r.Network);
            row[3] = int(r.Frequency);
            row[4] = int(r.SymbolRate);
            row[5] = PolarityText(r.Polarity);
        }
        channel.assign(size_t(db.ChannelCount) * 12, QVariant());
        for (int i = 0; i < db.ChannelCount; ++i) {
            const TChannelRecord& r = db.ChannelList[size_t(i)];
            QVariant* row = &channel[size_t(i) * 12];
            const bool inTable = r.TpIndex < TpCapacity;
            const int s = inTable ? db.TpList[r.TpIndex].SatIndex : SatCapacity;
            row[0] = i + 1;
            row[1] = s < SatCapacity ? UnpackName(db.SatList[size_t(s)].Name) : QString();
            row[2] = inTable ? TpLabel(db, r.TpIndex) : QString();
            row[3] = UnpackName(r.Name);
            row[4] = QString::number(r.Sid);
            row[5] = int(r.VideoPid);
            row[6] = int(r.AudioPid);
            row[7] = int(r.PcrPid);
            row[8] = RadioText(r.Radio);
            row[9] = VideoCodecText(r.VideoCodec);
            row[10] = AudioCodecText(r.AudioCodec);
            row[11] = ScrambledText(r.Scrambled);
        }
        benchmark::DoNotOptimize(channel.data());
    }
    state.SetLabel("reference: same cells into std::vector<QVariant>");
}
BENCHMARK(BM_RefillReference)->Unit(benchmark::kMillisecond);

void BM_BestFitChannels(benchmark::State& state) {
    Grids& g = grids();
    RefillChannelStore(*g.channel->store(), database());
    for (auto _ : state)
        g.channel->bestFitColumns();
}
BENCHMARK(BM_BestFitChannels)->Unit(benchmark::kMillisecond);

// A header click: each iteration flips the order, so every one sorts.
void sortChannels(benchmark::State& state, int column) {
    Grids& g = grids();
    RefillChannelStore(*g.channel->store(), database());
    settle();
    bool ascending = true;
    for (auto _ : state) {
        g.channel->sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        settle();
        ascending = !ascending;
    }
    g.channel->sortByColumn(-1, Qt::AscendingOrder);
}

void BM_SortChannelsByText(benchmark::State& state) {
    sortChannels(state, 3); // "Channel"
    state.SetLabel("10000 rows by name");
}
BENCHMARK(BM_SortChannelsByText)->Unit(benchmark::kMillisecond);

void BM_SortChannelsBySid(benchmark::State& state) {
    sortChannels(state, 4); // "SID", a text column sorted by its number
    state.SetLabel("10000 rows by SID, as numbers");
}
BENCHMARK(BM_SortChannelsBySid)->Unit(benchmark::kMillisecond);

void BM_SortChannelsByNumber(benchmark::State& state) {
    sortChannels(state, 5); // "Video PID"
    state.SetLabel("10000 rows by Video PID");
}
BENCHMARK(BM_SortChannelsByNumber)->Unit(benchmark::kMillisecond);

// What an edit dialog's OK does to its grid: one row rewritten in a bracket,
// here on a sorted grid, so the row also moves to its new place.
void BM_RowRefreshSorted(benchmark::State& state) {
    Grids& g = grids();
    auto db = std::make_unique<Database>(database());
    RefillChannelStore(*g.channel->store(), *db);
    g.channel->sortByColumn(ChannelColumn::Name, Qt::AscendingOrder);
    g.channel->focusRecord(5000);
    settle();
    int round = 0;
    for (auto _ : state) {
        const int i = (round * 7919) % db->ChannelCount;
        PackName(QStringLiteral("Edited %1").arg(round++), db->ChannelList[size_t(i)].Name);
        g.channel->store()->beginUpdate();
        FillChannelRow(*g.channel->store(), *db, i);
        g.channel->store()->endUpdate();
        settle();
    }
    g.channel->sortByColumn(-1, Qt::AscendingOrder);
    state.SetLabel("one channel renamed, grid sorted by name");
}
BENCHMARK(BM_RowRefreshSorted)->Unit(benchmark::kMillisecond);

// A typed key that matches only near the end of the grid.
void BM_IncrementalSearch(benchmark::State& state) {
    Grids& g = grids();
    auto db = std::make_unique<Database>(database());
    PackName(QStringLiteral("Zulu"), db->ChannelList[9990].Name);
    RefillChannelStore(*g.channel->store(), *db);
    settle();
    for (auto _ : state) {
        g.channel->focusDisplayRow(0);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(g.channel, &key);
        settle();
        if (g.channel->focusedRecordIndex() != 9990)
            state.SkipWithError("search missed");
    }
    state.SetLabel("10000 rows scanned");
}
BENCHMARK(BM_IncrementalSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] {
        g_grids.reset();
        g_windows.reset();
    });
}
