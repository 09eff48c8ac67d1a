// Undo and redo in the running program at full capacity, beside the same
// edit done forward: the delete of a satellite that holds every one of the
// 6000 transponders and 10000 channels (Delete in the popup menu), its undo
// and its redo (the ribbon's buttons). Each includes the refills of the
// channel, transponder and satellite grids, the usage bars, the focus and
// the painting of the front page; the timed part ends after the event loop
// has run.

#include "benchsupport.h"
#include "sampledata/sampledata.h"

#include <memory>

namespace {

struct Program : BenchProgram {
    Program() : BenchProgram(OneSatelliteHoldsAll(), 2) {
        satellites = grid(main(), "cxGTV_SAT");
        remove = action(main(), "DeleteSatelitte1");
        undoButton = smallButton(main(), "dxBLB_Undo");
        redoButton = smallButton(main(), "dxBLB_Redo");
    }
    static void settle() { SettleEvents(3); }

    // Forward, as the user deletes: the focused first satellite, Yes.
    void deleteFirst() {
        menuCommand(remove);
        settle();
    }
    void undo() {
        undoButton->click();
        settle();
    }
    void redo() {
        redoButton->click();
        settle();
    }
    // The start state: everything present, satellite 1 focused, no history.
    void reset() {
        revert();
        satellites->focusRecord(0);
        settle();
    }
    // After the delete, the database is empty but for the LNBs.
    void check(benchmark::State& state, bool deleted) {
        const Database& db = main().db();
        const bool empty =
            db.SatCount == MaxSatellites - 1 && db.TpCount == 0 && db.ChannelCount == 0;
        const bool full = db.TpCount == MaxTransponders && db.ChannelCount == MaxChannels;
        if (deleted ? !empty : !full)
            state.SkipWithError("the tables are not as expected");
    }

    GridView* satellites = nullptr;
    QAction* remove = nullptr;
    SmallButton* undoButton = nullptr;
    SmallButton* redoButton = nullptr;
};

std::unique_ptr<Program> g_program;

Program& program() {
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

void BM_DeleteSatelliteForward(benchmark::State& state) {
    Program& p = program();
    p.reset();
    for (auto _ : state) {
        p.deleteFirst();
        state.PauseTiming();
        p.check(state, true);
        p.undo();
        state.ResumeTiming();
    }
    state.SetLabel("reference: Delete of the satellite with all 6000 TPs and 10000 channels");
}

void BM_UndoDeleteSatellite(benchmark::State& state) {
    Program& p = program();
    p.reset();
    for (auto _ : state) {
        state.PauseTiming();
        p.deleteFirst();
        state.ResumeTiming();
        p.undo();
        state.PauseTiming();
        p.check(state, false);
        state.ResumeTiming();
    }
    state.SetLabel("Undo of that delete: everything back, three grids refilled, focus, paint");
}

void BM_RedoDeleteSatellite(benchmark::State& state) {
    Program& p = program();
    p.reset();
    p.deleteFirst();
    for (auto _ : state) {
        state.PauseTiming();
        p.undo();
        state.ResumeTiming();
        p.redo();
        state.PauseTiming();
        p.check(state, true);
        state.ResumeTiming();
    }
    state.SetLabel("Redo of that delete");
}

} // namespace

BENCHMARK(BM_DeleteSatelliteForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDeleteSatellite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDeleteSatellite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] { g_program.reset(); });
}
