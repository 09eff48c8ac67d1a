// The check and the comparison at full capacity (248 satellites, 6000
// transponders, 10000 channels), each beside a plain pass over the same
// records in the same run: the full check, the followed check's update
// after one edit (or one that renumbers every channel), the comparison of
// two full databases.

#include "benchsupport.h"
#include "check/checkrules.h"
#include "compare/comparison.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "sampledata/sampledata.h"

#include <QString>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads every field the rules read, once: what any check must at least do.
unsigned plainPass(const Database& db) {
    unsigned sum = 0;
    for (int i = 0; i < db.SatCount; ++i)
        sum += db.SatList[size_t(i)].LnbIndex;
    for (int j = 0; j < db.TpCount; ++j) {
        const TTpRecord& t = db.TpList[size_t(j)];
        sum += t.SatIndex + t.Frequency + t.SymbolRate + t.Polarity;
    }
    for (int k = 0; k < db.ChannelCount; ++k) {
        const TChannelRecord& c = db.ChannelList[size_t(k)];
        sum += c.TpIndex + c.Sid + c.Name[0];
    }
    return sum;
}

// The full database with changes all over: a frequency 1 MHz off on every
// tenth transponder, every seventh channel renamed, every fiftieth
// satellite renamed (so its records are only on one side).
std::unique_ptr<Database> changedFull() {
    auto db = MakeFullDatabase();
    for (int j = 0; j < db->TpCount; j += 10)
        ++db->TpList[size_t(j)].Frequency;
    for (int k = 0; k < db->ChannelCount; k += 7)
        PackName(QStringLiteral("Renamed %1").arg(k), db->ChannelList[size_t(k)].Name);
    for (int i = 0; i < db->SatCount; i += 50)
        PackName(QStringLiteral("Other %1").arg(i), db->SatList[size_t(i)].Name);
    return db;
}

void registerAll() {
    const std::shared_ptr<const Database> full = MakeFullDatabase();

    benchmark::RegisterBenchmark("Check/full", [full](benchmark::State& state) {
        std::size_t problems = 0;
        for (auto _ : state) {
            problems = CheckDatabase(*full).size();
            benchmark::DoNotOptimize(problems);
        }
        state.counters["problems"] = double(problems);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Check/full/reference-plain-pass", [full](
                                                                        benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(full.get());
            benchmark::ClobberMemory();
            benchmark::DoNotOptimize(plainPass(*full));
        }
    })->Unit(benchmark::kMillisecond);

    // One edit through the document with the check following it, against
    // the same edit without; the undo that brings the state back is paused.
    struct Edit {
        const char* name;
        void (*edit)(DatabaseDocument&);
    };
    const Edit edits[] = {
        {"store-transponder",
         [](DatabaseDocument& doc) {
             TTpRecord r = doc.database().TpList[3000];
             r.Frequency = doc.database().TpList[3001].Frequency;
             r.Polarity = doc.database().TpList[3001].Polarity;
             doc.storeTransponder(3000, r);
         }},
        {"store-channel",
         [](DatabaseDocument& doc) {
             TChannelRecord r = doc.database().ChannelList[5000];
             r.Sid = doc.database().ChannelList[5001].Sid;
             doc.storeChannel(5000, r);
         }},
        {"store-satellite",
         [](DatabaseDocument& doc) {
             TSatRecord r = doc.database().SatList[100];
             r.LnbIndex = uint8_t((r.LnbIndex + 1) % doc.database().LnbCount);
             doc.storeSatellite(100, r);
         }},
        {"insert-channel", [](DatabaseDocument& doc) { doc.insertChannel(); }},
        {"delete-transponder", [](DatabaseDocument& doc) { doc.deleteTransponder(3000); }},
        // Every channel renumbered: the channel index is built again.
        {"reverse-channels",
         [](DatabaseDocument& doc) {
             std::vector<int> order(size_t(doc.database().ChannelCount));
             for (size_t k = 0; k < order.size(); ++k)
                 order[k] = int(order.size() - 1 - k);
             doc.reorder(DatabaseDocument::Table::Channels, order);
         }},
    };
    for (const Edit& e : edits) {
        for (bool followed : {true, false}) {
            const std::string name = std::string("Edit/") + e.name +
                                     (followed ? "/followed-by-check" : "/reference-no-check");
            benchmark::RegisterBenchmark(name.c_str(), [full, e,
                                                        followed](benchmark::State& state) {
                auto doc = LoadedDocument(*full);
                std::unique_ptr<DatabaseChecker> checker;
                if (followed)
                    checker = std::make_unique<DatabaseChecker>(*doc);
                int problems = 0;
                for (auto _ : state) {
                    e.edit(*doc);
                    if (checker)
                        problems = checker->problemCount();
                    state.PauseTiming();
                    doc->undo();
                    state.ResumeTiming();
                }
                if (checker)
                    state.counters["problems"] = problems;
            })->Unit(benchmark::kMillisecond);
        }
    }

    const std::shared_ptr<const Database> changed = changedFull();
    benchmark::RegisterBenchmark("Compare/full-with-changed", [full,
                                                               changed](benchmark::State& state) {
        std::size_t entries = 0;
        for (auto _ : state) {
            entries = CompareDatabases(*full, *changed).satellites.size();
            benchmark::DoNotOptimize(entries);
        }
        state.counters["satellites"] = double(entries);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Compare/full-with-itself", [full](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(CompareDatabases(*full, *full).same());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Compare/reference-plain-pass", [full, changed](
                                                                     benchmark::State& state) {
        // Both sides read once, as any comparison must.
        for (auto _ : state) {
            benchmark::DoNotOptimize(full.get());
            benchmark::DoNotOptimize(changed.get());
            benchmark::ClobberMemory();
            benchmark::DoNotOptimize(plainPass(*full) + plainPass(*changed));
        }
    })->Unit(benchmark::kMillisecond);
}

class CheckReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        const auto t = [this](const std::string& name) {
            const auto it = times().find(name);
            return it == times().end() ? -1.0 : it->second;
        };
        std::printf("\n%-38s %10s %12s %8s   (ms)\n", "", "figure", "reference", "target");
        std::printf("%-38s %10.4f %12.4f %8s\n", "full check", t("Check/full"),
                    t("Check/full/reference-plain-pass"), "< 50");
        for (const char* e : {"store-transponder", "store-channel", "store-satellite",
                              "insert-channel", "delete-transponder"}) {
            const std::string base = std::string("Edit/") + e;
            const double with = t(base + "/followed-by-check");
            const double without = t(base + "/reference-no-check");
            std::printf("%-38s %10.4f %12.4f %8s\n", (base + " (check part)").c_str(),
                        with - without, without, "< 5");
        }
        std::printf("%-38s %10.4f %12.4f %8s\n", "compare full with changed",
                    t("Compare/full-with-changed"), t("Compare/reference-plain-pass"), "< 200");
        std::printf("%-38s %10.4f %12.4f %8s\n", "compare full with itself",
                    t("Compare/full-with-itself"), t("Compare/reference-plain-pass"), "< 200");
    }
};

} // namespace

int main(int argc, char** argv) {
    CheckReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerAll);
}
