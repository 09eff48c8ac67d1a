// The pointing figures of every satellite of a full database (248) from
// one site, beside a pass that reads the same orbits and takes one sine
// each: what any computation of them must at least do.

#include "benchsupport.h"
#include "pointing/pointing.h"
#include "sampledata/sampledata.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

Site berlin() {
    Site site;
    site.latitude = 52.5;
    site.longitude = 13.4;
    site.height = 35;
    site.declination = 4.5;
    return site;
}

void registerAll() {
    const std::shared_ptr<const Database> full = MakeFullDatabase();

    benchmark::RegisterBenchmark("Pointing/all-satellites", [full](benchmark::State& state) {
        const Site site = berlin();
        int above = 0;
        for (auto _ : state) {
            above = 0;
            for (int i = 0; i < full->SatCount; ++i) {
                const PointingFigures f = ComputePointing(site, full->SatList[size_t(i)].Orbit);
                above += f.aboveHorizon;
                benchmark::DoNotOptimize(f);
            }
        }
        state.counters["satellites"] = full->SatCount;
        state.counters["above"] = above;
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pointing/reference-one-sine", [full](benchmark::State& state) {
        for (auto _ : state) {
            double sum = 0;
            for (int i = 0; i < full->SatCount; ++i)
                sum += std::sin(OrbitDegrees(full->SatList[size_t(i)].Orbit));
            benchmark::DoNotOptimize(sum);
        }
    })->Unit(benchmark::kMillisecond);
}

class PointingReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        const auto t = [this](const std::string& name) {
            const auto it = times().find(name);
            return it == times().end() ? -1.0 : it->second;
        };
        std::printf("\n%-38s %10s %12s %8s   (ms)\n", "", "figure", "reference", "target");
        std::printf("%-38s %10.4f %12.4f %8s\n", "figures of 248 satellites",
                    t("Pointing/all-satellites"), t("Pointing/reference-one-sine"), "< 1");
    }
};

} // namespace

int main(int argc, char** argv) {
    PointingReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerAll);
}
