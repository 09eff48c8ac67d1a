// The table operations at full capacity (248 satellites, 6000 transponders,
// 10000 channels), each beside the step-by-step version in the same run.
//
// Every iteration works on a fresh copy of the prepared database; the copy
// (about 0.7 MB) is made with the timer paused, so the figures are the
// operation alone plus the pause/resume overhead, which "PauseResumeFloor"
// shows. A summary of the speed-ups follows the table.

#include "benchsupport.h"
#include "database/tableops.h"
#include "support/randomdb.h"
#include "support/referenceops.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Layout = std::function<int(int)>;
using Operation = std::function<void(Database&)>;

// A database of the given sizes with every record distinct; transponder t
// belongs to satellite satOf(t), channel c to transponder tpOf(c).
std::shared_ptr<const Database> buildDatabase(int sats, int tps, int channels, const Layout& satOf,
                                              const Layout& tpOf) {
    std::shared_ptr<Database> db = NewDatabase();
    db->SatCount = static_cast<uint8_t>(sats);
    db->TpCount = static_cast<uint16_t>(tps);
    db->ChannelCount = static_cast<uint16_t>(channels);
    for (int s = 0; s < sats; ++s) {
        db->SatList[s].Name[0] = static_cast<uint8_t>('A' + s % 26);
        db->SatList[s].Orbit = static_cast<uint16_t>(s * 7);
    }
    for (int t = 0; t < tps; ++t) {
        db->TpList[t].SatIndex = static_cast<uint8_t>(satOf(t));
        db->TpList[t].Frequency = static_cast<uint16_t>(10700 + t % 2000);
        db->TpList[t].SymbolRate = static_cast<uint16_t>(t);
    }
    for (int c = 0; c < channels; ++c) {
        db->ChannelList[c].TpIndex = static_cast<uint16_t>(tpOf(c));
        db->ChannelList[c].Sid = static_cast<uint16_t>(c);
        db->ChannelList[c].Name[0] = static_cast<uint8_t>('a' + c % 26);
    }
    return db;
}

std::shared_ptr<const Database> fullDatabase(const Layout& satOf, const Layout& tpOf) {
    return buildDatabase(MaxSatellites, MaxTransponders, MaxChannels, satOf, tpOf);
}

// Transponders spread over the satellites, channels over the transponders.
int spreadSat(int t) {
    return t % MaxSatellites;
}
int spreadTp(int c) {
    return c % MaxTransponders;
}

// Registers "<name>/fast" and "<name>/reference" on the same prepared data.
void registerPair(const std::string& name, const std::shared_ptr<const Database>& prepared,
                  const Operation& fast, const Operation& reference) {
    benchmark::RegisterBenchmark((name + "/fast").c_str(), [=](benchmark::State& state) {
        RunOnCopies(state, *prepared, fast);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/reference").c_str(), [=](benchmark::State& state) {
        RunOnCopies(state, *prepared, reference);
    })->Unit(benchmark::kMicrosecond);
}

// The fast operation at 1/8, 1/4, 1/2 and all of the capacity: the fitted
// complexity shows it grows linearly with the tables.
void registerScaling(const std::string& name, const std::function<Operation(int)>& makeOp,
                     const Layout& satOf) {
    benchmark::RegisterBenchmark((name + "/fast-scaling").c_str(),
                                 [=](benchmark::State& state) {
                                     const int eighths = static_cast<int>(state.range(0));
                                     const int tps = MaxTransponders * eighths / 8;
                                     const int channels = MaxChannels * eighths / 8;
                                     auto prepared =
                                         buildDatabase(MaxSatellites, tps, channels, satOf,
                                                       [tps](int c) { return c % tps; });
                                     RunOnCopies(state, *prepared, makeOp(channels));
                                     state.SetComplexityN(tps + channels);
                                 })
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->Arg(8)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMicrosecond);
}

std::vector<int> randomSelection(int count, int n) {
    std::vector<int> all(count);
    for (int i = 0; i < count; ++i)
        all[i] = i;
    std::mt19937 rng(20240501u);
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(n);
    return all;
}

void registerAll() {
    benchmark::RegisterBenchmark("PauseResumeFloor", [](benchmark::State& state) {
        RunOnCopies(state, *NewDatabase(), [](Database&) {});
    })->Unit(benchmark::kMicrosecond);

    const auto spread = fullDatabase(spreadSat, spreadTp);

    // Satellite 0 owns every transponder, so every channel goes too.
    registerPair(
        "DeleteSatellite/owner-of-all", fullDatabase([](int) { return 0; }, spreadTp),
        [](Database& db) { DeleteSatellite(db, 0); },
        [](Database& db) { Reference::DeleteSatellite(db, 0); });

    // Transponder 0 carries every second channel (5000).
    registerPair(
        "DeleteTransponder/owner-of-5000",
        fullDatabase(spreadSat, [](int c) { return c % 2 == 0 ? 0 : spreadTp(c); }),
        [](Database& db) { DeleteTransponder(db, 0); },
        [](Database& db) { Reference::DeleteTransponder(db, 0); });
    registerPair(
        "DeleteTransponder/middle", spread, [](Database& db) { DeleteTransponder(db, 3000); },
        [](Database& db) { Reference::DeleteTransponder(db, 3000); });

    const std::vector<int> selection = randomSelection(MaxChannels, 5000);
    registerPair(
        "DeleteChannels/5000-random-order", spread,
        [selection](Database& db) { DeleteChannels(db, selection); },
        [selection](Database& db) { Reference::DeleteChannels(db, selection); });

    registerPair(
        "MoveSatellite/0-to-247", spread, [](Database& db) { MoveSatellite(db, 0, 247); },
        [](Database& db) { Reference::MoveSatellite(db, 0, 247); });
    registerPair(
        "MoveTransponder/0-to-5999", spread, [](Database& db) { MoveTransponder(db, 0, 5999); },
        [](Database& db) { Reference::MoveTransponder(db, 0, 5999); });
    registerPair(
        "MoveTransponder/5999-to-0", spread, [](Database& db) { MoveTransponder(db, 5999, 0); },
        [](Database& db) { Reference::MoveTransponder(db, 5999, 0); });
    registerPair(
        "MoveChannel/0-to-9999", spread, [](Database& db) { MoveChannel(db, 0, 9999); },
        [](Database& db) { Reference::MoveChannel(db, 0, 9999); });

    registerScaling(
        "DeleteSatellite/owner-of-all",
        [](int) { return Operation([](Database& db) { DeleteSatellite(db, 0); }); },
        [](int) { return 0; });
    registerScaling(
        "DeleteChannels/half-random-order",
        [](int channels) {
            const std::vector<int> half = randomSelection(channels, channels / 2);
            return Operation([half](Database& db) { DeleteChannels(db, half); });
        },
        spreadSat);
    registerScaling(
        "MoveTransponder/first-to-last",
        [](int channels) {
            const int tps = channels * MaxTransponders / MaxChannels;
            return Operation([tps](Database& db) { MoveTransponder(db, 0, tps - 1); });
        },
        spreadSat);
}

// The console table, then one line per pair: reference time / fast time.
class RatioReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-36s %14s %14s %10s\n", "operation (us per call)", "fast", "reference",
                    "speed-up");
        for (const auto& [name, fast] : times()) {
            const std::string suffix = "/fast";
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto ref = times().find(base + "/reference");
            if (ref == times().end())
                continue;
            std::printf("%-36s %14.1f %14.1f %9.1fx\n", base.c_str(), fast, ref->second,
                        ref->second / fast);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerAll);
}
