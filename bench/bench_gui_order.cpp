// The order commands in the running program at full capacity (10000
// channels), beside a refill of the channel grid alone: Move Up of 5000
// scattered selected channels, and Keep This Order of all 10000 after a
// sort by name. Each includes the refills, the selection and focus
// afterwards and the painting of the channel page; the timed part ends
// after the event loop has run.

#include "benchsupport.h"
#include "mainwindow/listviews.h"
#include "mainwindow/viewrefresher.h"
#include "sampledata/sampledata.h"

#include <memory>

namespace {

constexpr int kChannelNameColumn = ChannelColumn::Name;

struct Program : BenchProgram {
    Program() : BenchProgram(FullDatabase(), 0) {
        channels = grid(main(), "cxGTV_Channel");
        moveUp = action(main(), "MoveUp1");
        keepOrder = action(main(), "KeepOrderChannel");
        for (int i = 1; i < MaxChannels; i += 2)
            everyOther.push_back(i);
    }
    static void settle() { SettleEvents(3); }
    void reset() {
        revert();
        channels->clearSort();
        channels->focusRecord(0);
        settle();
    }
    void undo() {
        main().document().undo();
        settle();
    }

    GridView* channels = nullptr;
    QAction* moveUp = nullptr;
    QAction* keepOrder = nullptr;
    std::vector<int> everyOther; // 5000 channels, none next to another
};

std::unique_ptr<Program> g_program;

Program& program() {
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

void BM_RefillChannelGrid(benchmark::State& state) {
    Program& p = program();
    p.reset();
    for (auto _ : state) {
        p.main().views().RefillChannelGrid();
        Program::settle();
    }
    state.SetLabel("reference: the refill of the 10000 channels alone");
}

void BM_MoveUpScatteredChannels(benchmark::State& state) {
    Program& p = program();
    p.reset();
    for (auto _ : state) {
        state.PauseTiming();
        p.channels->selectRecords(p.everyOther, p.everyOther.front());
        Program::settle();
        const int steps = p.main().document().undoCount();
        state.ResumeTiming();
        p.moveUp->trigger();
        Program::settle();
        state.PauseTiming();
        if (p.main().document().undoCount() != steps + 1 ||
            p.channels->selectedRecordIndexes().size() != p.everyOther.size())
            state.SkipWithError("the channels did not move");
        p.undo();
        state.ResumeTiming();
    }
    state.SetLabel("Move Up of 5000 scattered selected channels, refill and selection");
}

void BM_KeepOrderAfterSort(benchmark::State& state) {
    Program& p = program();
    p.reset();
    for (auto _ : state) {
        state.PauseTiming();
        p.channels->sortByColumn(kChannelNameColumn, Qt::DescendingOrder);
        p.channels->focusRecord(0);
        Program::settle();
        const int steps = p.main().document().undoCount();
        state.ResumeTiming();
        p.keepOrder->trigger();
        Program::settle();
        state.PauseTiming();
        if (p.main().document().undoCount() != steps + 1 || p.channels->isSorted())
            state.SkipWithError("the order was not kept");
        p.undo();
        state.ResumeTiming();
    }
    state.SetLabel("Keep This Order of 10000 channels sorted by name, refill and focus");
}

} // namespace

BENCHMARK(BM_RefillChannelGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveUpScatteredChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepOrderAfterSort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] { g_program.reset(); });
}
