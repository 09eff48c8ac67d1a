// The update of a satellite of a full-capacity database (248 satellites,
// 6000 transponders, 10000 channels) from a 150-transponder list through
// the update dialog, in the running program with its grids shown: the
// list read from its file, the difference shown, the removals checked, OK
// and the grids' refills. Beside it the refills alone (transponder and
// channel grids) and the dialog's part without OK. The timed part ends
// after the event loop has run, so layout and painting count.

#include "benchsupport.h"
#include "editors/transponderupdatedialog.h"
#include "mainwindow/viewrefresher.h"
#include "tpupdatecase.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

#include <cstdio>

namespace {

struct Program : BenchProgram {
    Program() : BenchProgram(*MakeUpdateCase().db, 1) {
        listPath = folder.filePath(QStringLiteral("list.ini"));
        QFile file(listPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(iniText()) < 0)
            std::abort();
        dialog = app->transponderUpdateDialog();
        // The file alone: the scan tables' list is not what is measured.
        dialog->setScanTables({});
    }
    static void settle() { SettleEvents(3); }

    // The case's list as a transponder .ini file.
    static QByteArray iniText() {
        const UpdateCase c = MakeUpdateCase();
        QByteArray text = "[SATTYPE]\n1=0000\n2=Bench\n[DVB]\n0=" +
                          QByteArray::number(qsizetype(c.list.entries.size())) + '\n';
        int n = 0;
        for (const TpLists::TpEntry& e : c.list.entries)
            text += QByteArray::number(++n) + '=' + QByteArray::number(e.frequency) + ',' +
                    "VHLR"[e.polarity & 3] + ',' + QByteArray::number(e.symbolRate) + ",34\n";
        return text;
    }

    // Up to the difference on the screen, every removal checked as well.
    void showDifference() {
        dialog->LoadSatellite(0);
        dialog->show();
        if (!dialog->OpenList(listPath))
            std::abort();
        auto* table = part<QTableWidget>(dialog, "cxGTV_TpDiff");
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            if (item->checkState() == Qt::Unchecked)
                item->setCheckState(Qt::Checked);
        }
    }

    QString listPath;
    TransponderUpdateDialog* dialog = nullptr;
};

void BM_UpdateThroughDialog(benchmark::State& state) {
    Program program;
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
    state.counters["transponders"] = program.main().db().TpCount;
    state.SetLabel("read, difference, OK, refills and paint");
}

void BM_DialogWithoutOk(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        program.showDifference();
        Program::settle();
        program.dialog->hide();
    }
    state.SetLabel("reference: read and difference shown, no OK");
}

void BM_RefillsAlone(benchmark::State& state) {
    Program program;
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
