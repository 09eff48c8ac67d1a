// Transponder lists: reading every installed current-format scan table
// beside reading the same files' bytes, and the update of a satellite of a
// full-capacity database (248 satellites, 6000 transponders, 10000
// channels) with a 150-transponder list beside the same changes done with
// the editors' single table operations and beside a copy of the whole
// database. The window's grid refills after the update are not part of
// these figures.

#include "benchsupport.h"
#include "database/dbfile.h"
#include "database/tableops.h"
#include "document/databasedocument.h"
#include "localisation/messages.h"
#include "platform/fileio.h"
#include "sampledata/sampledata.h"
#include "tplists/scantables.h"
#include "tplists/tpdiff.h"
#include "tplists/tplist.h"
#include "tpupdatecase.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QStringList currentTables() {
    QStringList files;
    for (const QString& folder : TpLists::ScanTableFolders()) {
        if (folder.contains(QLatin1String("dvb-legacy")))
            continue;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            files << f.filePath();
        break;
    }
    return files;
}

void ReadAllTables(benchmark::State& state) {
    const QStringList files = currentTables();
    if (files.isEmpty()) {
        state.SkipWithError("dtv-scan-tables is not installed");
        return;
    }
    int transponders = 0;
    for (auto _ : state) {
        transponders = 0;
        for (const QString& f : files) {
            TpLists::TpListFile list;
            if (!TpLists::ReadTpList(f, list))
                std::abort();
            transponders += list.satellites[0].read;
        }
    }
    state.counters["files"] = double(files.size());
    state.counters["transponders"] = transponders;
}

void ReadAllBytes(benchmark::State& state) {
    const QStringList files = currentTables();
    if (files.isEmpty()) {
        state.SkipWithError("dtv-scan-tables is not installed");
        return;
    }
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& f : files) {
            QByteArray bytes;
            if (!FileIo::readAtMost(f, TpLists::MaxFileSize + 1, bytes, ConstText("NotAFile")))
                std::abort();
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
    }
}

std::unique_ptr<DatabaseDocument> loaded(const Database& db) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.db5"));
    auto doc = std::make_unique<DatabaseDocument>();
    if (!SaveDB5(db, path) || !doc->load(path))
        std::abort();
    return doc;
}

void UpdateSatellite(benchmark::State& state) {
    const UpdateCase c = MakeUpdateCase();
    auto doc = loaded(*c.db);
    TpLists::TpDiff diff;
    for (auto _ : state) {
        diff = TpLists::DiffTransponders(doc->database(), 0, c.list);
        for (TpLists::TpDiffRow& r : diff.rows)
            r.checked = r.checked || r.kind == TpLists::TpChange::Missing;
        if (!doc->applyTransponderUpdate(0, TpLists::PlanFromDiff(diff)))
            std::abort();
        state.PauseTiming();
        doc->undo();
        state.ResumeTiming();
    }
    state.counters["new"] = diff.count(TpLists::TpChange::New);
    state.counters["changed"] = diff.count(TpLists::TpChange::Changed);
    state.counters["missing"] = diff.count(TpLists::TpChange::Missing);
}

void UndoUpdate(benchmark::State& state) {
    const UpdateCase c = MakeUpdateCase();
    auto doc = loaded(*c.db);
    TpLists::TpDiff diff = TpLists::DiffTransponders(doc->database(), 0, c.list);
    for (TpLists::TpDiffRow& r : diff.rows)
        r.checked = r.checked || r.kind == TpLists::TpChange::Missing;
    if (!doc->applyTransponderUpdate(0, TpLists::PlanFromDiff(diff)))
        std::abort();
    for (auto _ : state) {
        doc->undo();
        state.PauseTiming();
        doc->redo();
        state.ResumeTiming();
    }
}

// The same plan done with the editors' single operations on the tables:
// a delete per removed transponder, an append and a move per new one.
void StepByStep(benchmark::State& state) {
    const UpdateCase c = MakeUpdateCase();
    TpLists::TpDiff diff = TpLists::DiffTransponders(*c.db, 0, c.list);
    for (TpLists::TpDiffRow& r : diff.rows)
        r.checked = r.checked || r.kind == TpLists::TpChange::Missing;
    TpLists::TpUpdatePlan plan = TpLists::PlanFromDiff(diff);
    std::sort(plan.removals.begin(), plan.removals.end());
    auto db = std::make_unique<Database>();
    for (auto _ : state) {
        state.PauseTiming();
        *db = *c.db;
        state.ResumeTiming();
        for (const auto& ch : plan.changes) {
            db->TpList[size_t(ch.transponder)].Frequency = ch.frequency;
            db->TpList[size_t(ch.transponder)].SymbolRate = ch.symbolRate;
        }
        for (auto it = plan.removals.rbegin(); it != plan.removals.rend(); ++it)
            DeleteTransponder(*db, *it);
        int at = db->TpCount;
        for (int t = db->TpCount - 1; t >= 0; --t) {
            if (db->TpList[size_t(t)].SatIndex == 0) {
                at = t + 1;
                break;
            }
        }
        for (const auto& a : plan.additions) {
            const int end = db->TpCount;
            db->TpList[size_t(end)] = TTpRecord{0, {}, a.frequency, a.symbolRate, a.polarity};
            db->TpCount = uint16_t(end + 1);
            MoveTransponder(*db, end, at++);
        }
        benchmark::DoNotOptimize(db->TpCount);
    }
}

void CopyDatabase(benchmark::State& state) {
    const auto db = MakeFullDatabase();
    auto copy = std::make_unique<Database>();
    for (auto _ : state) {
        *copy = *db;
        benchmark::DoNotOptimize(copy->TpCount);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(ReadAllTables)->Name("Read/all scan tables")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAllBytes)->Name("Read/plain bytes")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateSatellite)->Name("Update/diff+apply")->Unit(benchmark::kMillisecond);
BENCHMARK(UndoUpdate)->Name("Update/undo")->Unit(benchmark::kMillisecond);
BENCHMARK(StepByStep)->Name("Update/step by step")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyDatabase)->Name("Update/copy database")->Unit(benchmark::kMillisecond);

class RatioReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-24s %10s %22s %8s   (ms)\n", "operation", "time", "reference", "ratio");
        const std::pair<const char*, const char*> pairs[] = {
            {"Read/all scan tables", "Read/plain bytes"},
            {"Update/diff+apply", "Update/step by step"},
            {"Update/diff+apply", "Update/copy database"},
            {"Update/undo", "Update/copy database"}};
        for (const auto& [name, reference] : pairs) {
            const auto t = times().find(name);
            const auto r = times().find(reference);
            if (t == times().end() || r == times().end())
                continue;
            std::printf("%-24s %10.3f %22.3f %7.2fx\n", name, t->second, r->second,
                        t->second / r->second);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return RunBenchmarks(argc, argv, reporter);
}
