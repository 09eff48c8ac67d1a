// Channel lists: the update of a satellite of a full-capacity database
// (248 satellites, 6000 transponders) from a list of 3000 services, the
// difference and the apply through the document, beside the difference
// alone, the undo, the same insertions done one at a time with the
// editors' append and move, and a copy of the whole database. The
// window's grid refills after the update are not part of these figures.

#include "benchsupport.h"
#include "chupdatecase.h"
#include "database/names.h"
#include "database/tableops.h"
#include "document/databasedocument.h"
#include "sampledata/sampledata.h"
#include "tplists/chdiff.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

TpLists::ChDiffOptions options(const Database& db) {
    TpLists::ChDiffOptions o;
    o.hasOrbit = true;
    o.orbit = db.SatList[0].Orbit;
    o.removeMissing = true;
    return o;
}

void DiffAndApply(benchmark::State& state) {
    const ChannelCase c = MakeChannelCase();
    auto doc = LoadedDocument(*c.db);
    TpLists::ChDiff diff;
    for (auto _ : state) {
        diff = TpLists::DiffChannels(doc->database(), 0, c.list, options(*c.db));
        if (!doc->applyChannelUpdate(0, TpLists::PlanFromDiff(diff)))
            std::abort();
        state.PauseTiming();
        doc->undo();
        state.ResumeTiming();
    }
    state.counters["new"] = diff.checkedCount(TpLists::ChChange::New);
    state.counters["changed"] = diff.checkedCount(TpLists::ChChange::Changed);
    state.counters["removed"] = diff.checkedCount(TpLists::ChChange::Missing);
    state.counters["after"] = diff.channelsAfter();
}

void DiffOnly(benchmark::State& state) {
    const ChannelCase c = MakeChannelCase();
    for (auto _ : state) {
        const TpLists::ChDiff diff = TpLists::DiffChannels(*c.db, 0, c.list, options(*c.db));
        benchmark::DoNotOptimize(diff.transponders.data());
    }
}

void UndoApply(benchmark::State& state) {
    const ChannelCase c = MakeChannelCase();
    auto doc = LoadedDocument(*c.db);
    const TpLists::ChDiff diff = TpLists::DiffChannels(doc->database(), 0, c.list, options(*c.db));
    if (!doc->applyChannelUpdate(0, TpLists::PlanFromDiff(diff)))
        std::abort();
    for (auto _ : state) {
        doc->undo();
        state.PauseTiming();
        doc->redo();
        state.ResumeTiming();
    }
}

// The same plan with the editors' single operations: the changes, a
// delete of the removed ones, an append and a move per new channel.
void OneAtATime(benchmark::State& state) {
    const ChannelCase c = MakeChannelCase();
    const TpLists::ChDiff diff = TpLists::DiffChannels(*c.db, 0, c.list, options(*c.db));
    const TpLists::ChUpdatePlan plan = TpLists::PlanFromDiff(diff);
    RunOnCopies(state, *c.db, [&](Database& db) {
        for (const auto& ch : plan.changes)
            db.ChannelList[size_t(ch.channel)] = ch.record;
        DeleteChannels(db, plan.removals);
        for (const auto& a : plan.additions) {
            int to = db.ChannelCount;
            for (int i = db.ChannelCount - 1; i >= 0; --i) {
                if (db.ChannelList[size_t(i)].TpIndex == a.transponder) {
                    to = i + 1;
                    break;
                }
            }
            const int end = db.ChannelCount;
            db.ChannelList[size_t(end)] = a.record;
            db.ChannelCount = uint16_t(end + 1);
            MoveChannel(db, end, to);
        }
    });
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

BENCHMARK(DiffAndApply)->Name("Channels/diff+apply")->Unit(benchmark::kMillisecond);
BENCHMARK(DiffOnly)->Name("Channels/diff")->Unit(benchmark::kMillisecond);
BENCHMARK(UndoApply)->Name("Channels/undo")->Unit(benchmark::kMillisecond);
BENCHMARK(OneAtATime)->Name("Channels/one at a time")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyDatabase)->Name("Channels/copy database")->Unit(benchmark::kMillisecond);

class RatioReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-28s %10s %22s %8s   (ms)\n", "operation", "time", "reference", "ratio");
        const std::pair<const char*, const char*> pairs[] = {
            {"Channels/diff+apply", "Channels/one at a time"},
            {"Channels/diff+apply", "Channels/copy database"},
            {"Channels/diff", "Channels/copy database"},
            {"Channels/undo", "Channels/copy database"}};
        for (const auto& [name, reference] : pairs) {
            const auto t = times().find(name);
            const auto r = times().find(reference);
            if (t == times().end() || r == times().end())
                continue;
            std::printf("%-28s %10.3f %22.3f %7.2fx\n", name, t->second, r->second,
                        t->second / r->second);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return RunBenchmarks(argc, argv, reporter);
}
