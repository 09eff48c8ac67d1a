#pragma once

// Pieces the benchmarks share: a console reporter that keeps every
// benchmark's time for a summary after the table, and for the GUI
// benchmarks (built with Qt Widgets) prompts that answer Yes, the program
// started on a database, and main() on the offscreen platform.

#include "database/dbfile.h"
#include "database/model.h"
#include "document/databasedocument.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The console table; each benchmark's fastest real time (in its unit) is
// kept, so Finalize can print figures against each other.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            const double t = run.GetAdjustedRealTime();
            const auto it = times_.find(name);
            if (it == times_.end() || t < it->second)
                times_[name] = t;
        }
    }

protected:
    const std::map<std::string, double>& times() const { return times_; }

private:
    std::map<std::string, double> times_;
};

// main() of a benchmark with its own reporter: refuses unknown arguments,
// then registers (after the check, as that may build large databases) and
// runs.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter,
                         const std::function<void()>& registerBenchmarks = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The core's benchmarks: the operation on a fresh copy of `prepared` in
// every iteration, the copy (about 0.7 MB) made with the timer paused.
inline void RunOnCopies(benchmark::State& state, const Database& prepared,
                        const std::function<void(Database&)>& op) {
    auto work = std::make_unique<Database>();
    for (auto _ : state) {
        state.PauseTiming();
        *work = prepared;
        state.ResumeTiming();
        op(*work);
        benchmark::DoNotOptimize(work.get());
        benchmark::ClobberMemory();
    }
}

// A document loaded from db through a file, as the program gets one.
inline std::unique_ptr<DatabaseDocument> LoadedDocument(const Database& db) {
    static QTemporaryDir dir;
    static int files = 0;
    const QString path = dir.filePath(QStringLiteral("bench%1.db5").arg(files++));
    auto doc = std::make_unique<DatabaseDocument>();
    if (!SaveDB5(db, path) || !doc->load(path))
        std::abort();
    return doc;
}

#ifdef QT_WIDGETS_LIB

#include "database/dbfile.h"
#include "mainwindow/dishpointapplication.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "sampledata/sampledata.h"
#include "support/gui/mainwindowparts.h"
#include "widgets/prompts.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

// Every question answered Yes; nothing else is asked in these benchmarks.
class YesPrompts : public Prompts {
public:
    bool askYesNo(QWidget*, const QString&) override { return true; }
    void showMessage(QWidget*, const QString&) override {}
    void showError(QWidget*, const QString&) override {}
    QString openFileName(QWidget*, const FileDialogSpec&, QString&) override { return {}; }
    QString saveFileName(QWidget*, const FileDialogSpec&, QString&) override { return {}; }
};

// The full-capacity sample database, made once.
inline const Database& FullDatabase() {
    static const std::unique_ptr<Database> db = MakeFullDatabase();
    return *db;
}

// The full database with every transponder on satellite 0: deleting it
// takes everything.
inline const Database& OneSatelliteHoldsAll() {
    static const std::unique_ptr<Database> db = [] {
        auto d = MakeFullDatabase();
        for (int i = 0; i < d->TpCount; ++i)
            d->TpList[size_t(i)].SatIndex = 0;
        return d;
    }();
    return *db;
}

// Lets the event loop run, so that the windows lay out and paint what
// changed; the timed part of a GUI benchmark ends after it.
inline void SettleEvents(int rounds = 1) {
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents();
}

// The program started on a database, its window at a usual size with one
// page in front; it closes at the end without the save question.
struct BenchProgram {
    BenchProgram(const Database& db, int page) {
        SaveDB5(db, folder.filePath(QStringLiteral("dishpoint.db5")));
        app = std::make_unique<DishpointApplication>(folder.path(), &prompts);
        app->start(false);
        main().resize(1100, 680);
        pages(main())->setCurrentIndex(page);
        SettleEvents(3);
    }
    ~BenchProgram() {
        revert(); // no close question
        main().close();
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    MainWindow& main() { return *app->mainWindow(); }
    // The database the program started on, unmodified, with no history.
    void revert() { app->document().load(folder.filePath(QStringLiteral("dishpoint.db5"))); }

    QTemporaryDir folder;
    YesPrompts prompts;
    std::unique_ptr<DishpointApplication> app;
};

// main() of a GUI benchmark: the offscreen platform, the application
// object, the benchmarks; beforeQuit then lets the windows a benchmark
// kept go while the application object still exists.
inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

#endif
