// The satellite and transponder commands at full capacity (248 satellites,
// 6000 transponders, 10000 channels), in the running program with its grids
// shown, each beside the bare table operation it is built on:
// - OK of the transponder dialog with the number changed from 1 to 6000 (and
//   back): the move, the refill of the transponder grid, the focus; in table
//   order and with the grid sorted;
// - Delete of a satellite that holds every transponder and channel, and of
//   one that holds its share: the cascade and the refills of three grids.
// The timed part ends after the event loop has run, so the grids' layout
// and painting of the new contents count.

#include "benchsupport.h"
#include "database/tableops.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "mainwindow/listviews.h"
#include "sampledata/sampledata.h"

#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

// The program started on a full database, its window shown on one page.
struct Program : BenchProgram {
    using BenchProgram::BenchProgram;
    static void settle() { SettleEvents(3); }
};

void moveTransponderWholeList(benchmark::State& state, bool sorted) {
    Program program(FullDatabase(), 1);
    MainWindow& w = program.main();
    if (sorted) {
        grid(w, "cxGTV_TP")->sortByColumn(TpColumn::Network, Qt::AscendingOrder);
        Program::settle();
    }
    TransponderDialog* dialog = tpDialog(program.main());
    QSpinBox* number = part<QSpinBox>(dialog, "cxSE_No");
    QPushButton* ok = part<QPushButton>(dialog, "cxButton1");
    const GridView* tps = grid(w, "cxGTV_TP");
    const int last = w.db().TpCount - 1;
    bool down = true;
    for (auto _ : state) {
        state.PauseTiming();
        const int from = down ? 0 : last;
        dialog->LoadRecord(from);
        number->setValue((down ? last : 0) + 1);
        state.ResumeTiming();
        ok->click();
        Program::settle();
        benchmark::DoNotOptimize(tps->focusedRecordIndex());
        down = !down;
    }
}

void BM_MoveTransponderWholeList(benchmark::State& state) {
    moveTransponderWholeList(state, false);
    state.SetLabel("OK with No 1 -> 6000 and back, grid refill and paint");
}

void BM_MoveTransponderWholeListSorted(benchmark::State& state) {
    moveTransponderWholeList(state, true);
    state.SetLabel("the same, grid sorted by network");
}

void BM_MoveTransponderTableOnly(benchmark::State& state) {
    auto db = std::make_unique<Database>(FullDatabase());
    const int last = db->TpCount - 1;
    bool down = true;
    for (auto _ : state) {
        MoveTransponder(*db, down ? 0 : last, down ? last : 0);
        benchmark::DoNotOptimize(db->ChannelList[0].TpIndex);
        down = !down;
    }
    state.SetLabel("reference: MoveTransponder alone");
}

void BM_EditTransponderOneRow(benchmark::State& state) {
    Program program(FullDatabase(), 1);
    TransponderDialog* dialog = tpDialog(program.main());
    QPushButton* ok = part<QPushButton>(dialog, "cxButton1");
    for (auto _ : state) {
        state.PauseTiming();
        dialog->LoadRecord(3000);
        state.ResumeTiming();
        ok->click();
        Program::settle();
    }
    state.SetLabel("reference: OK without a move (one row)");
}

void deleteSatellite(benchmark::State& state, const Database& source) {
    Program program(source, 2);
    MainWindow& w = program.main();
    GridView* satellites = grid(w, "cxGTV_SAT");
    QAction* remove = action(w, "DeleteSatelitte1");
    for (auto _ : state) {
        state.PauseTiming();
        program.revert();
        satellites->focusRecord(0);
        Program::settle();
        state.ResumeTiming();
        menuCommand(remove);
        Program::settle();
        benchmark::DoNotOptimize(w.db().TpCount);
    }
}

void BM_DeleteSatelliteWithEverything(benchmark::State& state) {
    deleteSatellite(state, OneSatelliteHoldsAll());
    state.SetLabel("6000 transponders, 10000 channels go; three grids refilled");
}

void BM_DeleteSatelliteItsShare(benchmark::State& state) {
    deleteSatellite(state, FullDatabase());
    state.SetLabel("satellite 1 of 248; nearly full grids refilled");
}

void BM_DeleteSatelliteTableOnly(benchmark::State& state) {
    auto db = std::make_unique<Database>();
    for (auto _ : state) {
        state.PauseTiming();
        *db = OneSatelliteHoldsAll();
        state.ResumeTiming();
        DeleteSatellite(*db, 0);
        benchmark::DoNotOptimize(db->ChannelCount);
    }
    state.SetLabel("reference: DeleteSatellite alone, everything goes");
}

} // namespace

BENCHMARK(BM_MoveTransponderWholeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveTransponderWholeListSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveTransponderTableOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditTransponderOneRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSatelliteWithEverything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSatelliteItsShare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSatelliteTableOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv);
}
