// Channel lists: reading a lamedb of 8000 services (400 transponders of
// 20 services, PIDs cached for most of them) in format 4 and 5, and a
// channels.conf of as many, each beside a plain split of the same bytes
// into lines.

#include "benchsupport.h"
#include "tplists/chlist.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int Transponders = 400;
constexpr int PerTransponder = 20;

QByteArray hex(int value, int width) {
    return QByteArray::number(value, 16).rightJustified(width, '0');
}

QByteArray lamedb4() {
    QByteArray out = "eDVB services /4/\ntransponders\n";
    for (int t = 0; t < Transponders; ++t)
        out += "00c00000:" + hex(t + 1, 4) + ":0001\n\ts " +
               QByteArray::number(10700000 + t * 5000) + ":27500000:" + QByteArray::number(t % 2) +
               ":3:192:2:0:1:2:0:2\n/\n";
    out += "end\nservices\n";
    for (int t = 0; t < Transponders; ++t) {
        for (int i = 0; i < PerTransponder; ++i) {
            const int sid = t * PerTransponder + i + 1;
            out += hex(sid, 4) + ":00c00000:" + hex(t + 1, 4) +
                   ":0001:" + (i % 5 == 4 ? "2" : "25") + ":0:0\n";
            out += "Service \xC2\x86" + QByteArray::number(sid) + "\xC2\x87 HD\n";
            out += "p:Provider " + QByteArray::number(t);
            if (i % 4 != 3)
                out += ",c:00" + hex(sid % 8000 + 32, 4) + ",c:01" + hex(sid % 8000 + 33, 4) +
                       ",c:03" + hex(sid % 8000 + 32, 4) + ",c:050001";
            out += i % 3 == 0 ? ",C:0500,f:40\n" : ",f:40\n";
        }
    }
    return out + "end\nHave a lot of bugs!\n";
}

QByteArray lamedb5() {
    QByteArray out = "eDVB services /5/\n";
    for (int t = 0; t < Transponders; ++t)
        out += "t:00c00000:" + hex(t + 1, 4) +
               ":0001,s:" + QByteArray::number(10700000 + t * 5000) +
               ":27500000:" + QByteArray::number(t % 2) + ":3:192:2:0:1:2:0:2\n";
    for (int t = 0; t < Transponders; ++t) {
        for (int i = 0; i < PerTransponder; ++i) {
            const int sid = t * PerTransponder + i + 1;
            out += "s:" + QByteArray::number(sid, 16) +
                   ":00c00000:" + QByteArray::number(t + 1, 16) +
                   ":1:" + (i % 5 == 4 ? "2" : "25") + ":0:0,\"Service, " +
                   QByteArray::number(sid) + " HD\",p:Provider " + QByteArray::number(t);
            if (i % 4 != 3)
                out += ",c:00" + QByteArray::number(sid % 8000 + 32, 16) + ",c:01" +
                       QByteArray::number(sid % 8000 + 33, 16) + ",c:051";
            out += i % 3 == 0 ? ",C:500\n" : "\n";
        }
    }
    return out;
}

QByteArray channelsConf() {
    QByteArray out = ":Group\n";
    for (int t = 0; t < Transponders; ++t) {
        for (int i = 0; i < PerTransponder; ++i) {
            const int sid = t * PerTransponder + i + 1;
            const QByteArray pid = QByteArray::number(sid % 8000 + 32);
            out += "Service " + QByteArray::number(sid) + " HD,S" + QByteArray::number(sid) +
                   ";Provider " + QByteArray::number(t) + ":" + QByteArray::number(10700 + t * 5) +
                   (t % 2 ? ":VC23M5O35S1" : ":HC23M5O35S1") + ":S19.2E:27500:" + pid + "+" + pid +
                   "=27:" + pid + "=deu@3;" + pid + "=deu@106:0:" + (i % 3 == 0 ? "1702" : "0") +
                   ":" + QByteArray::number(sid) + ":1:" + QByteArray::number(t + 1) + ":0\n";
        }
    }
    return out;
}

void Read(benchmark::State& state, const QByteArray& bytes) {
    int services = 0;
    for (auto _ : state) {
        TpLists::ChListFile list;
        const Result r = TpLists::ParseChList(bytes, QStringLiteral("lamedb"), list);
        if (!r) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        services = int(list.services.size());
    }
    state.counters["services"] = services;
    state.counters["KB"] = double(bytes.size()) / 1024;
}

void Split(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        const QList<QByteArray> lines = bytes.split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}

const std::pair<const char*, QByteArray (*)()> Lists[] = {
    {"lamedb", lamedb4}, {"lamedb5", lamedb5}, {"channels.conf", channelsConf}};

void registerLists() {
    for (const auto& [name, make] : Lists) {
        const QByteArray bytes = make();
        const std::string n = name;
        benchmark::RegisterBenchmark(("Read/" + n).c_str(), [bytes](benchmark::State& state) {
            Read(state, bytes);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Split/" + n).c_str(), [bytes](benchmark::State& state) {
            Split(state, bytes);
        })->Unit(benchmark::kMillisecond);
    }
}

class RatioReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-22s %10s %22s %8s   (ms)\n", "read", "time", "plain split of lines",
                    "ratio");
        for (const auto& [name, make] : Lists) {
            const std::string n = name;
            const auto t = times().find("Read/" + n);
            const auto r = times().find("Split/" + n);
            if (t == times().end() || r == times().end())
                continue;
            std::printf("%-22s %10.3f %22.3f %7.2fx\n", name, t->second, r->second,
                        t->second / r->second);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerLists);
}
