// The check panel at full capacity (248 satellites, 6000 transponders,
// 10000 channels) in the running program: one edit through the document
// with the panel open, beside the same edit with the panel closed (the
// checker follows both; the difference is the panel's own update) and
// beside the full check alone. The same with every channel nameless (10000
// problems), the panel in the check's order or sorted by a column. Each
// timed part ends after the event loop has run, so the panel's repaint is
// in it.

#include "benchsupport.h"
#include "check/checkrules.h"
#include "sampledata/sampledata.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QTreeView>

#include <memory>

namespace {

// Every channel without a name: one problem each.
const Database& NamelessDatabase() {
    static const std::unique_ptr<Database> db = [] {
        auto d = std::make_unique<Database>(FullDatabase());
        for (int k = 0; k < d->ChannelCount; ++k)
            d->ChannelList[size_t(k)].Name = {};
        return d;
    }();
    return *db;
}

struct Program : BenchProgram {
    explicit Program(const Database& db = FullDatabase()) : BenchProgram(db, 0) {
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
    // A click on a column's header; -1 for the check's order.
    void sortBy(int column) {
        MainWindowParts::part<QTreeView>(main(), "cxGTV_Check")
            ->header()
            ->setSortIndicator(column, Qt::AscendingOrder);
        settle();
    }

    QDockWidget* panel = nullptr;
    QAction* check = nullptr;
};

std::unique_ptr<Program> g_program;
std::unique_ptr<Program> g_nameless;

Program& program() {
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

Program& nameless() {
    if (!g_nameless)
        g_nameless = std::make_unique<Program>(NamelessDatabase());
    return *g_nameless;
}

void editWithPanel(benchmark::State& state, bool shown, Program& p = program(),
                   int sortColumn = -1) {
    p.revert();
    p.showPanel(shown);
    p.sortBy(sortColumn);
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

void BM_EditPanelSortedByRecord(benchmark::State& state) {
    editWithPanel(state, true, program(), 1);
    state.SetLabel("a channel stored, the check panel sorted by record");
}

void BM_EditManyProblems(benchmark::State& state) {
    editWithPanel(state, true, nameless());
    state.SetLabel("10000 problems, the panel open in the check's order");
}

void BM_EditManyProblemsSortedByRecord(benchmark::State& state) {
    editWithPanel(state, true, nameless(), 1);
    state.SetLabel("10000 problems, the panel sorted by record");
}

void BM_EditManyProblemsSortedByProblem(benchmark::State& state) {
    editWithPanel(state, true, nameless(), 2);
    state.SetLabel("10000 problems, the panel sorted by problem");
}

void BM_EditManyProblemsSortedClosed(benchmark::State& state) {
    editWithPanel(state, false, nameless(), 1);
    state.SetLabel("10000 problems, the panel sorted by record and closed");
}

void BM_EditManyProblemsClosed(benchmark::State& state) {
    editWithPanel(state, false, nameless());
    state.SetLabel("reference: 10000 problems, the panel closed");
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
BENCHMARK(BM_EditPanelSortedByRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditManyProblems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditManyProblemsSortedByRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditManyProblemsSortedByProblem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditManyProblemsSortedClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditManyProblemsClosed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCheck)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] {
        g_program.reset();
        g_nameless.reset();
    });
}
