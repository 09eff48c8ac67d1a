// The channel commands on a full database (10000 channels): deleting 5000
// selected channels and moving channel 10000 to position 1, each with the
// grid refill and the repaint, beside the table operations alone and a
// plain refill of the channel grid.

#include "benchsupport.h"
#include "database/tableops.h"
#include "editors/channeldialog.h"
#include "mainwindow/viewrefresher.h"
#include "sampledata/sampledata.h"

#include <QItemSelection>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

struct Program : BenchProgram {
    Program() : BenchProgram(FullDatabase(), 0) {}
    GridView& grid() { return *::grid(main(), "cxGTV_Channel"); }
    static void settle() { SettleEvents(); }

    // The full channel list back, shown in the grid.
    void restore() {
        revert();
        settle();
    }
};

std::unique_ptr<Program> g_program;

Program& program() {
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

// Every other record selected, the focus on the last selected one.
void selectEveryOther(GridView& grid) {
    QItemSelection selection;
    const int rows = grid.proxy()->rowCount();
    for (int row = 0; row < rows; row += 2)
        selection.select(grid.proxy()->index(row, 0), grid.proxy()->index(row, 0));
    grid.selectionModel()->select(selection,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid.selectionModel()->setCurrentIndex(grid.proxy()->index(rows - 2, 0),
                                           QItemSelectionModel::NoUpdate);
}

void deleteHalf(benchmark::State& state, bool sorted) {
    Program& p = program();
    p.grid().sortByColumn(sorted ? 3 : -1, Qt::AscendingOrder);
    QAction* remove = action(p.main(), "Delete2");
    for (auto _ : state) {
        state.PauseTiming();
        p.restore();
        selectEveryOther(p.grid());
        if (p.grid().selectionModel()->selection().size() != 5000)
            state.SkipWithError("selection is not 5000 rows");
        state.ResumeTiming();

        menuCommand(remove);
        Program::settle();

        if (p.app->db().ChannelCount != 5000)
            state.SkipWithError("not 5000 channels left");
    }
    p.grid().sortByColumn(-1, Qt::AscendingOrder);
    p.restore();
}

void BM_DeleteHalfOfFullChannelList(benchmark::State& state) {
    deleteHalf(state, false);
    state.SetLabel("Delete of 5000 selected of 10000: list delete, refill, bars, focus, paint");
}
BENCHMARK(BM_DeleteHalfOfFullChannelList)->Unit(benchmark::kMillisecond);

void BM_DeleteHalfOfFullChannelListSorted(benchmark::State& state) {
    deleteHalf(state, true);
    state.SetLabel("as above, grid sorted by name");
}
BENCHMARK(BM_DeleteHalfOfFullChannelListSorted)->Unit(benchmark::kMillisecond);

void moveLastToFirst(benchmark::State& state, bool sorted) {
    Program& p = program();
    p.restore();
    p.grid().sortByColumn(sorted ? 3 : -1, Qt::AscendingOrder);
    Program::settle();
    ChannelDialog& dialog = *channelDialog(*p.app->mainWindow());
    QSpinBox* number = part<QSpinBox>(dialog, "cxSE_No");
    QPushButton* ok = part<QPushButton>(dialog, "cxButton1");
    for (auto _ : state) {
        state.PauseTiming();
        dialog.LoadRecord(MaxChannels - 1);
        number->setValue(1);
        state.ResumeTiming();

        ok->click();
        Program::settle();
    }
    if (p.grid().focusedRecordIndex() != 0)
        state.SkipWithError("focus not on the moved channel");
    p.grid().sortByColumn(-1, Qt::AscendingOrder);
    p.restore();
}

// Each round moves the channel then at 10000; the cost is the same every time.
void BM_MoveChannel10000To1(benchmark::State& state) {
    moveLastToFirst(state, false);
    state.SetLabel("OK with No 10000 -> 1: move, refill, focus, paint");
}
BENCHMARK(BM_MoveChannel10000To1)->Unit(benchmark::kMillisecond);

void BM_MoveChannel10000To1Sorted(benchmark::State& state) {
    moveLastToFirst(state, true);
    state.SetLabel("as above, grid sorted by name");
}
BENCHMARK(BM_MoveChannel10000To1Sorted)->Unit(benchmark::kMillisecond);

// References: the parts alone.
void BM_RefChannelGridRefill(benchmark::State& state) {
    Program& p = program();
    p.restore();
    for (auto _ : state) {
        p.main().views().RefillChannelGrid();
        Program::settle();
    }
    state.SetLabel("reference: refill of 10000 channel rows and paint");
}
BENCHMARK(BM_RefChannelGridRefill)->Unit(benchmark::kMillisecond);

void BM_RefDeleteChannelsTableOnly(benchmark::State& state) {
    const std::unique_ptr<Database> full = MakeFullDatabase();
    auto db = std::make_unique<Database>();
    std::vector<int> every;
    for (int i = 0; i < MaxChannels; i += 2)
        every.push_back(i);
    for (auto _ : state) {
        state.PauseTiming();
        *db = *full;
        state.ResumeTiming();
        DeleteChannels(*db, every);
        benchmark::DoNotOptimize(db->ChannelCount);
    }
    state.SetLabel("reference: DeleteChannels of 5000 alone");
}
BENCHMARK(BM_RefDeleteChannelsTableOnly)->Unit(benchmark::kMicrosecond);

void BM_RefMoveChannelTableOnly(benchmark::State& state) {
    auto db = MakeFullDatabase();
    for (auto _ : state) {
        MoveChannel(*db, MaxChannels - 1, 0);
        benchmark::DoNotOptimize(db->ChannelList[0]);
    }
    state.SetLabel("reference: MoveChannel 9999 -> 0 alone");
}
BENCHMARK(BM_RefMoveChannelTableOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The windows go before the application object.
    return RunGuiBenchmarks(argc, argv, [] { g_program.reset(); });
}
