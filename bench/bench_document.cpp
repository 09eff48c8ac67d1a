// The document's undo and redo at full capacity (248 satellites, 6000
// transponders, 10000 channels), each beside the same edit done forward
// in the same run, and the memory the history holds.
//
// Every timed call works on one document: the opposite call that brings
// it back to the starting state runs with the timer paused. Grid refills
// and painting belong to the window and are not part of these figures.

#include "benchsupport.h"
#include "database/dbfile.h"
#include "database/tableops.h"
#include "document/databasedocument.h"
#include "sampledata/sampledata.h"
#include "support/randomdb.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

// The full sample database with satellite 0 owning every transponder, so
// its delete takes every channel too.
std::shared_ptr<const Database> ownerOfAll() {
    std::shared_ptr<Database> db = MakeFullDatabase();
    for (int t = 0; t < db->TpCount; ++t)
        db->TpList[size_t(t)].SatIndex = 0;
    return db;
}

// 200 satellites owning 30 transponders and 50 channels each: 200 deletes
// of satellite 0 take out everything, the most any 200 steps can hold
// between them, as each record can only be removed once.
std::shared_ptr<const Database> twoHundredOwners() {
    std::shared_ptr<Database> db = MakeFullDatabase();
    for (int t = 0; t < db->TpCount; ++t)
        db->TpList[size_t(t)].SatIndex = uint8_t(t / 30);
    for (int c = 0; c < db->ChannelCount; ++c)
        db->ChannelList[size_t(c)].TpIndex = uint16_t((c / 50) * 30 + c % 30);
    return db;
}

using Edit = std::function<void(DatabaseDocument&)>;

// Times `timed` on a document that `start` prepared and `paused` brings
// back to the same state before each call.
void registerLoop(const std::string& name, const std::shared_ptr<const Database>& prepared,
                  const Edit& start, const Edit& paused, const Edit& timed) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        auto doc = LoadedDocument(*prepared);
        start(*doc);
        for (auto _ : state) {
            state.PauseTiming();
            paused(*doc);
            state.ResumeTiming();
            timed(*doc);
        }
    })->Unit(benchmark::kMillisecond);
}

// "<name>/forward": the edit as a new step (its undo paused before each
// call); "/undo" and "/redo": the step taken back and done again.
void registerEdit(const std::string& name, const std::shared_ptr<const Database>& prepared,
                  const Edit& edit) {
    const Edit nothing = [](DatabaseDocument&) {};
    const Edit undo = [](DatabaseDocument& doc) { doc.undo(); };
    const Edit redo = [](DatabaseDocument& doc) { doc.redo(); };
    registerLoop(name + "/forward", prepared, nothing, undo, edit);
    registerLoop(name + "/undo", prepared, edit, redo, undo);
    registerLoop(name + "/redo", prepared, edit, undo, redo);
}

// The history after n steps of an edit: its bytes as counters.
void registerMemory(const std::string& name, const std::shared_ptr<const Database>& prepared,
                    int steps, const Edit& edit) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=](benchmark::State& state) {
                                     std::size_t bytes = 0;
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         auto doc = LoadedDocument(*prepared);
                                         state.ResumeTiming();
                                         for (int i = 0; i < steps; ++i)
                                             edit(*doc);
                                         bytes = doc->historyBytes();
                                         state.PauseTiming();
                                         doc.reset();
                                         state.ResumeTiming();
                                     }
                                     state.counters["steps"] = steps;
                                     state.counters["history_MB"] = double(bytes) / (1 << 20);
                                     state.counters["bytes_per_step"] = double(bytes) / steps;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

void registerAll() {
    const auto owner = ownerOfAll();
    registerEdit("DeleteSatellite/owner-of-all", owner,
                 [](DatabaseDocument& doc) { doc.deleteSatellite(0); });
    // The table operation alone, on a copy made with the timer paused.
    benchmark::RegisterBenchmark("DeleteSatellite/owner-of-all/table-operation",
                                 [owner](benchmark::State& state) {
                                     auto work = NewDatabase();
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         *work = *owner;
                                         state.ResumeTiming();
                                         DeleteSatellite(*work, 0);
                                         benchmark::DoNotOptimize(work.get());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond);

    const std::shared_ptr<const Database> full = MakeFullDatabase();
    // A dialog's OK moving transponder 0 to the end renumbers every channel.
    registerEdit("StoreTransponder/move-0-to-5999", full, [](DatabaseDocument& doc) {
        TTpRecord r = doc.database().TpList[0];
        r.Frequency ^= 1;
        doc.storeTransponder(0, r, MaxTransponders - 1);
    });
    std::vector<int> half;
    for (int c = 0; c < MaxChannels; c += 2)
        half.push_back(c);
    registerEdit("DeleteChannels/every-second", full,
                 [half](DatabaseDocument& doc) { doc.deleteChannels(half); });

    registerMemory("Memory/200-satellite-deletes-removing-everything", twoHundredOwners(), 200,
                   [](DatabaseDocument& doc) { doc.deleteSatellite(0); });
    registerMemory("Memory/1-delete-of-the-owner-of-all", owner, 1,
                   [](DatabaseDocument& doc) { doc.deleteSatellite(0); });
    registerMemory("Memory/200-moves-renumbering-every-channel", full, 200,
                   [](DatabaseDocument& doc) {
                       doc.storeTransponder(0, doc.database().TpList[0], MaxTransponders - 1);
                   });
}

// The table, then each edit's undo and redo against its forward time.
class UndoReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-36s %10s %10s %10s   (ms per call)\n", "edit", "forward", "undo", "redo");
        for (const auto& [name, forward] : times()) {
            const std::string suffix = "/forward";
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto undo = times().find(base + "/undo");
            const auto redo = times().find(base + "/redo");
            if (undo == times().end() || redo == times().end())
                continue;
            std::printf("%-36s %10.3f %10.3f %10.3f\n", base.c_str(), forward, undo->second,
                        redo->second);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    UndoReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerAll);
}
