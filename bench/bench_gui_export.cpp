// Export to Excel of the full channel list (10000 rows): the whole command
// (grid -> sheet -> bytes -> file) and its two halves, beside LibreOffice
// converting the same rows from a CSV file to .xls (the whole process, as
// a user would script it). The LibreOffice run is skipped without soffice.

#include "benchsupport.h"
#include "database/dbfile.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/exportexcel.h"
#include "mainwindow/mainwindow.h"
#include "platform/xlswriter.h"
#include "sampledata/sampledata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// Every save dialog answers with the same file; nothing else is asked.
class FixedPrompts : public Prompts {
public:
    QString fileName;
    int errors = 0;
    bool askYesNo(QWidget*, const QString&) override { return false; }
    void showMessage(QWidget*, const QString&) override {}
    void showError(QWidget*, const QString&) override { ++errors; }
    QString openFileName(QWidget*, const FileDialogSpec&, QString&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&, QString&) override { return fileName; }
};

// The program started on a full-capacity database, on the channel page.
struct Program {
    QTemporaryDir folder;
    FixedPrompts prompts;
    std::unique_ptr<DishpointApplication> app;

    Program() {
        SaveDB5(*MakeFullDatabase(), folder.filePath(QStringLiteral("dishpoint.db5")));
        prompts.fileName = folder.filePath(QStringLiteral("channels.xls"));
        app = std::make_unique<DishpointApplication>(folder.path(), &prompts);
        app->start(false);
        QApplication::processEvents();
        pages(*app->mainWindow())->setCurrentIndex(0);
    }
    GridView& channels() { return *grid(*app->mainWindow(), "cxGTV_Channel"); }
};

// Ends before the QApplication does: its windows need it.
std::unique_ptr<Program> theProgram;

Program& program() {
    if (!theProgram)
        theProgram = std::make_unique<Program>();
    return *theProgram;
}

void BM_ExportChannelList(benchmark::State& state) {
    Program& p = program();
    QAction* exportExcel = action(*p.app->mainWindow(), "aExportExcel");
    for (auto _ : state)
        exportExcel->trigger();
    if (p.prompts.errors != 0 || p.channels().store()->recordCount() != 10000)
        state.SkipWithError("export failed");
    state.counters["bytes"] = double(QFileInfo(p.prompts.fileName).size());
}

void BM_SheetFromGrid(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        XlsSheet sheet = SheetFromGrid(p.channels(), QStringLiteral("Channel List"));
        benchmark::DoNotOptimize(sheet.rows.data());
    }
}

void BM_BuildXls(benchmark::State& state) {
    const XlsSheet sheet = SheetFromGrid(program().channels(), QStringLiteral("Channel List"));
    for (auto _ : state) {
        QByteArray bytes = BuildXls(sheet);
        benchmark::DoNotOptimize(bytes.data());
    }
}

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void BM_LibreOfficeCsvToXls(benchmark::State& state) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice not installed");
        return;
    }
    // The same header and rows as the export writes.
    const XlsSheet sheet = SheetFromGrid(program().channels(), QStringLiteral("Channel List"));
    QTemporaryDir work;
    const QString csvPath = work.filePath(QStringLiteral("channels.csv"));
    {
        QFile csv(csvPath);
        if (!csv.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the CSV file");
            return;
        }
        auto writeRow = [&csv](const QStringList& row) {
            QStringList fields;
            for (const QString& text : row)
                fields.append(csvField(text));
            csv.write(fields.join(u',').toUtf8() + '\n');
        };
        writeRow(sheet.header);
        for (const QStringList& row : sheet.rows)
            writeRow(row);
    }
    const QString outDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    // One profile for all runs, made before timing starts: a first start
    // that builds the profile would flatter the export.
    const QString profile =
        QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
    const QStringList args = {QStringLiteral("-env:UserInstallation=") + profile,
                              QStringLiteral("--headless"),
                              QStringLiteral("--infilter=Text - txt - csv (StarCalc):44,34,76"),
                              QStringLiteral("--convert-to"),
                              QStringLiteral("xls"),
                              QStringLiteral("--outdir"),
                              outDir,
                              csvPath};
    auto convert = [&] {
        QProcess process;
        process.start(soffice, args);
        if (!process.waitForFinished(300000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    const QString xlsPath = QDir(outDir).filePath(QStringLiteral("channels.xls"));
    if (!convert() || !QFileInfo::exists(xlsPath)) {
        state.SkipWithError("LibreOffice did not convert the file");
        return;
    }
    for (auto _ : state) {
        if (!convert()) {
            state.SkipWithError("LibreOffice failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(xlsPath).size());
}

} // namespace

// Wall-clock times: LibreOffice's work is done in another process.
BENCHMARK(BM_ExportChannelList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SheetFromGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_BuildXls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LibreOfficeCsvToXls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
    return RunGuiBenchmarks(argc, argv, [] { theProgram.reset(); });
}
