// Start-up to the main window shown, with a full-capacity dishpoint.db5,
// beside the same start-up without a database.

#include "benchsupport.h"
#include "database/dbfile.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "sampledata/sampledata.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {
void startUp(benchmark::State& state, bool withDatabase) {
    QTemporaryDir folder;
    if (withDatabase)
        SaveDB5(*MakeFullDatabase(), folder.filePath(QStringLiteral("dishpoint.db5")));
    for (auto _ : state) {
        DishpointApplication program(folder.path());
        program.start(false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(program.mainWindow()->isVisible());
        state.PauseTiming();
        button(*program.mainWindow(), "dxBLB_Save")->setEnabled(false);
        program.mainWindow()->close();
        state.ResumeTiming();
    }
}

void BM_StartUpEmpty(benchmark::State& state) {
    startUp(state, false);
}
void BM_StartUpFullDatabase(benchmark::State& state) {
    startUp(state, true);
}
} // namespace

BENCHMARK(BM_StartUpEmpty)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StartUpFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv);
}
