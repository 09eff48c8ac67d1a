// Reordering at full capacity (248 satellites, 6000 transponders, 10000
// channels, the sample database): moving 5000 scattered channels one
// place and keeping the order of 10000 channels after a two-column sort,
// beside a plain copy of the channel table and the same change made of
// single moves, in the same run.
//
// These time the core alone: the table operation, and the document's step
// (made, applied, undone). Refilling the grids afterwards belongs to the
// window and is measured there.

#include "benchsupport.h"
#include "database/dbfile.h"
#include "database/tableops.h"
#include "document/databasedocument.h"
#include "sampledata/sampledata.h"
#include "support/randomdb.h"
#include "support/referenceops.h"

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Operation = std::function<void(Database&)>;
using Edit = std::function<void(DatabaseDocument&)>;
using Table = DatabaseDocument::Table;

void registerOnCopies(const std::string& name, const std::shared_ptr<const Database>& prepared,
                      const Operation& op) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        RunOnCopies(state, *prepared, op);
    })->Unit(benchmark::kMicrosecond);
}

// "/document": the edit as a new step, undone with the timer paused;
// "/undo": the step taken back, redone with the timer paused.
void registerEdit(const std::string& name, const std::shared_ptr<const Database>& prepared,
                  const Edit& edit) {
    benchmark::RegisterBenchmark((name + "/document").c_str(), [=](benchmark::State& state) {
        auto doc = LoadedDocument(*prepared);
        for (auto _ : state) {
            edit(*doc);
            state.PauseTiming();
            doc->undo();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/undo").c_str(), [=](benchmark::State& state) {
        auto doc = LoadedDocument(*prepared);
        edit(*doc);
        for (auto _ : state) {
            doc->undo();
            state.PauseTiming();
            doc->redo();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMicrosecond);
}

// The grid's order after sorting by name and then by the transponder's
// frequency, each sort keeping ties in the order before it (the sample's
// names are in record order already; its frequencies are random).
std::vector<int> sortedByNameThenFrequency(const Database& db) {
    std::vector<int> order(db.ChannelCount);
    for (int c = 0; c < db.ChannelCount; ++c)
        order[size_t(c)] = c;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return db.ChannelList[size_t(a)].Name < db.ChannelList[size_t(b)].Name;
    });
    const auto frequency = [&](int c) {
        return db.TpList[db.ChannelList[size_t(c)].TpIndex].Frequency;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return frequency(a) < frequency(b); });
    return order;
}

std::vector<int> everyOther(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; i += 2)
        out.push_back(i);
    return out;
}

void registerAll() {
    const std::shared_ptr<const Database> full = MakeFullDatabase();

    // References: a plain copy of the channel table, and of the database.
    benchmark::RegisterBenchmark("Reference/copy-channel-table", [full](benchmark::State& state) {
        auto work = NewDatabase();
        for (auto _ : state) {
            std::copy(full->ChannelList.begin(), full->ChannelList.begin() + full->ChannelCount,
                      work->ChannelList.begin());
            benchmark::DoNotOptimize(work.get());
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    registerOnCopies("Reference/copy-floor", full, [](Database&) {});

    // Move Down of every second channel: 5000 scattered records.
    const std::vector<int> channels = everyOther(full->ChannelCount - 1);
    registerOnCopies("MoveChannels/5000-scattered/core", full, [channels](Database& db) {
        MoveRecordsBy(db, OrderedList::Channels, channels, 1);
    });
    registerOnCopies("MoveChannels/5000-scattered/single-moves", full, [channels](Database& db) {
        for (auto it = channels.rbegin(); it != channels.rend(); ++it)
            Reference::MoveChannel(db, *it, *it + 1);
    });
    registerEdit("MoveChannels/5000-scattered", full,
                 [channels](DatabaseDocument& doc) { doc.moveChannels(channels, 1); });

    // Transponders renumber every channel: 3000 scattered ones.
    const std::vector<int> tps = everyOther(full->TpCount - 1);
    registerOnCopies("MoveTransponders/3000-scattered/core", full,
                     [tps](Database& db) { MoveRecordsBy(db, OrderedList::Transponders, tps, 1); });
    registerOnCopies("MoveTransponders/3000-scattered/single-moves", full, [tps](Database& db) {
        for (auto it = tps.rbegin(); it != tps.rend(); ++it)
            Reference::MoveTransponder(db, *it, *it + 1);
    });

    // Drag and drop of the 5000 to the top.
    registerOnCopies("MoveBefore/5000-scattered-to-top/core", full, [channels](Database& db) {
        MoveRecordsBefore(db, OrderedList::Channels, channels, 0);
    });

    // Keep This Order after sorting by name and then by frequency.
    const std::vector<int> order = sortedByNameThenFrequency(*full);
    if (!IsNewOrder(*full, OrderedList::Channels, order))
        std::abort(); // nothing would be timed
    registerOnCopies("KeepThisOrder/10000-channels/core", full,
                     [order](Database& db) { ReorderRecords(db, OrderedList::Channels, order); });
    registerEdit("KeepThisOrder/10000-channels", full,
                 [order](DatabaseDocument& doc) { doc.reorder(Table::Channels, order); });
    // The two sorts themselves, which the grid does before the command.
    benchmark::RegisterBenchmark("KeepThisOrder/10000-channels/the-sorts",
                                 [full](benchmark::State& state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(sortedByNameThenFrequency(*full));
                                 })
        ->Unit(benchmark::kMicrosecond);

    std::vector<int> reversed(full->TpCount);
    for (int t = 0; t < full->TpCount; ++t)
        reversed[size_t(t)] = full->TpCount - 1 - t;
    registerOnCopies("KeepThisOrder/6000-transponders/core", full, [reversed](Database& db) {
        ReorderRecords(db, OrderedList::Transponders, reversed);
    });
}

// The table, then every figure against the channel table's copy.
class OrderReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        const auto copy = times().find("Reference/copy-channel-table");
        if (copy == times().end())
            return;
        std::printf("\n%-50s %12s %14s\n", "operation", "us per call", "x table copy");
        for (const auto& [name, t] : times())
            std::printf("%-50s %12.1f %14.1f\n", name.c_str(), t, t / copy->second);
    }
};

} // namespace

int main(int argc, char** argv) {
    OrderReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerAll);
}
