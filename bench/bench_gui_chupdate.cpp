// The channel update of a satellite of a full-capacity database from a
// list of 3000 services through the update dialog, in the running program
// with its grids shown: the list taken in (read beside it in the table
// figures), the difference shown, OK and the grids' refills. Beside it the
// dialog's part without OK and the refills alone. The timed part ends
// after the event loop has run, so layout and painting count.

#include "benchsupport.h"
#include "chupdatecase.h"
#include "editors/channelupdatedialog.h"
#include "mainwindow/viewrefresher.h"

#include <QPushButton>

namespace {

struct Program : BenchProgram {
    explicit Program(ChannelCase c) : BenchProgram(*c.db, 0), list(std::move(c.list)) {
        dialog = app->channelUpdateDialog();
        // The list as read; reading is measured in the table figures.
        dialog->setListReader(
            [this](const QString&, TpLists::ChListFile& out, TpLists::ReadProgress*) {
                out = list;
                out.format = TpLists::ChFormat::Lamedb5;
                return Result::success();
            });
    }
    static void settle() { SettleEvents(3); }

    void showDifference() {
        dialog->LoadSatellite(0);
        dialog->show();
        if (!dialog->OpenList(folder.filePath(QStringLiteral("lamedb5"))))
            std::abort();
    }

    TpLists::ChListFile list;
    ChannelUpdateDialog* dialog = nullptr;
};

void BM_UpdateThroughDialog(benchmark::State& state) {
    Program program(MakeChannelCase());
    auto* ok = part<QPushButton>(program.dialog, "cxButton_OK");
    for (auto _ : state) {
        state.PauseTiming();
        program.revert();
        Program::settle();
        state.ResumeTiming();
        program.showDifference();
        ok->click();
        Program::settle();
        if (program.dialog->isVisible() || !program.main().isModified())
            std::abort();
    }
    state.counters["channels"] = program.main().db().ChannelCount;
    state.SetLabel("difference, OK, refills and paint");
}

void BM_DialogWithoutOk(benchmark::State& state) {
    Program program(MakeChannelCase());
    for (auto _ : state) {
        program.showDifference();
        Program::settle();
        program.dialog->hide();
    }
    state.SetLabel("reference: difference shown, no OK");
}

void BM_RefillsAlone(benchmark::State& state) {
    Program program(MakeChannelCase());
    MainWindow& w = program.main();
    for (auto _ : state) {
        w.views().RefillTpGrid();
        w.views().RefillChannelGrid();
        Program::settle();
    }
    state.SetLabel("reference: transponder and channel grids refilled");
}

} // namespace

BENCHMARK(BM_UpdateThroughDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogWithoutOk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillsAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv);
}
