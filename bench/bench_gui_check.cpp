// The check panel at full capacity (248 satellites, 6000 transponders,
// 10000 channels) in the running program: one edit through the document
// with the panel open, beside the same edit with the panel closed (the
// checker follows both; the difference is the panel's own update) and
// beside the full check alone. Each timed part ends after the event loop
// has run, so the panel's repaint is in it.

#include "benchsupport.h"
#include "check/checkrules.h"
#include "sampledata/sampledata.h"

#include <QAction>
#include <QDockWidget>

#include <memory>

namespace {

struct Program : BenchProgram {
    Program() : BenchProgram(FullDatabase(), 0) {
        panel = MainWindowParts::part<QDockWidget>(main(), "dpCheck");
        check = action(main(), "aCheck");
    }
    static void settle() { SettleEvents(3); }
    void showPanel(bool shown) {
        if (shown)
            check->trigger();
        else
            panel->hide();
        settle();
    }
    // A channel takes its neighbour's SID: one problem more.
    void edit() {
        DatabaseDocument& doc = app->document();
        TChannelRecord r = doc.database().ChannelList[5000];
        r.Sid = doc.database().ChannelList[5001].Sid;
        doc.storeChannel(5000, r);
        settle();
    }
    void undo() {
        app->document().undo();
        settle();
    }

    QDockWidget* panel = nullptr;
    QAction* check = nullptr;
};

std::unique_ptr<Program> g_program;

Program& program() {
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

void editWithPanel(benchmark::State& state, bool shown) {
    Program& p = program();
    p.revert();
    p.showPanel(shown);
    for (auto _ : state) {
        p.edit();
        state.PauseTiming();
        p.undo();
        state.ResumeTiming();
    }
    state.counters["problems"] = double(CheckDatabase(p.main().db()).size());
}

void BM_EditPanelOpen(benchmark::State& state) {
    editWithPanel(state, true);
    state.SetLabel("a channel stored, the check panel open");
}

void BM_EditPanelClosed(benchmark::State& state) {
    editWithPanel(state, false);
    state.SetLabel("reference: the same edit, the panel closed");
}

void BM_FullCheck(benchmark::State& state) {
    const Database& db = FullDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckDatabase(db).size());
    state.SetLabel("reference: a full check of the database");
}

} // namespace

BENCHMARK(BM_EditPanelOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditPanelClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCheck)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] { g_program.reset(); });
}
