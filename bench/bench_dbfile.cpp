// Loading and saving a .db5 file at the tables' full capacity (35 LNBs,
// 248 satellites, 6000 transponders, 10000 channels, 101 encrypt entries),
// each beside a plain QFile read or write of the same bytes in the same
// folder. The in-memory parse and serialisation are measured alone too.
// A summary of the ratios follows the table.

#include "benchsupport.h"
#include "database/dbfile.h"
#include "support/randomdb.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void setName(NameField& field, const QByteArray& text) {
    field.fill(0);
    std::memcpy(field.data(), text.constData(), std::min<std::size_t>(text.size(), 15));
}

// Values of the kind a meter holds: real-looking names, frequencies,
// symbol rates and PIDs, references spread over the tables.
std::unique_ptr<Database> fullDatabase() {
    auto db = NewDatabase();
    db->LnbCount = LnbCapacity;
    for (int i = 0; i < LnbCapacity; ++i) {
        TLnbRecord& r = db->LnbList[i];
        setName(r.Name, "LNB " + QByteArray::number(i + 1));
        r.LnbType = static_cast<uint8_t>(i % 3);
        r.SwitchFreq = 11700;
        r.Lo1Freq = 9750;
        r.Lo2Freq = 10600;
        r.Lo3Freq = static_cast<uint16_t>(i % 3 == 1 ? 10750 : 0);
        r.Lo4Freq = static_cast<uint16_t>(i % 3 == 1 ? 11300 : 0);
        r.Circular = static_cast<uint8_t>(i % 7 == 0);
        r.Power = static_cast<uint8_t>(i % 4);
        r.Editable = static_cast<uint8_t>(i >= 30);
    }
    db->SatCount = MaxSatellites;
    for (int i = 0; i < MaxSatellites; ++i) {
        TSatRecord& r = db->SatList[i];
        const int tenths = (i * 73) % 1801;
        setName(r.Name, "Sat " + QByteArray::number(tenths / 10.0, 'f', 1) + (i % 2 ? "E" : "W"));
        r.LnbIndex = static_cast<uint8_t>(i % LnbCapacity);
        r.DiseqcType = static_cast<uint8_t>(i % 8);
        r.DiseqcPort = static_cast<uint8_t>(i % 4);
        r.LnbPower = static_cast<uint8_t>(i % 3);
        r.Orbit = static_cast<uint16_t>(tenths | (i % 2 ? 0x8000 : 0));
    }
    db->TpCount = MaxTransponders;
    for (int i = 0; i < MaxTransponders; ++i) {
        TTpRecord& r = db->TpList[i];
        r.SatIndex = static_cast<uint8_t>(i % MaxSatellites);
        setName(r.Network, "Network " + QByteArray::number(i % 500));
        r.Frequency = static_cast<uint16_t>(10700 + (i * 7) % 2050);
        r.SymbolRate = static_cast<uint16_t>(i % 3 == 0 ? 27500 : i % 3 == 1 ? 22000 : 29700);
        r.Polarity = static_cast<uint8_t>(i % 2);
    }
    db->ChannelCount = MaxChannels;
    for (int i = 0; i < MaxChannels; ++i) {
        TChannelRecord& r = db->ChannelList[i];
        r.TpIndex = static_cast<uint16_t>(i % MaxTransponders);
        r.Sid = static_cast<uint16_t>(1000 + i);
        setName(r.Name, "Channel " + QByteArray::number(i + 1));
        r.VideoPid = static_cast<uint16_t>(100 + i % 7000);
        r.AudioPid = static_cast<uint16_t>(r.VideoPid + 1);
        r.PcrPid = r.VideoPid;
        r.Scrambled = static_cast<uint16_t>(i % 5 == 0);
        r.Radio = static_cast<uint8_t>(i % 9 == 0);
        r.VideoCodec = static_cast<uint8_t>(i % 3);
        r.AudioCodec = static_cast<uint8_t>(1 + i % 4);
    }
    for (int s = 0; s < SpectrumSlots; ++s) {
        TSpectrumRecord& r = db->SpectrumList[s];
        setName(r.Header, "Spectrum " + QByteArray::number(s));
        r.Flag = static_cast<uint8_t>(s % 2);
        for (std::size_t i = 0; i < r.Data.size(); ++i)
            r.Data[i] = static_cast<uint8_t>((i * 31 + s) % 200);
    }
    db->EncryptCount = EncryptCapacity;
    for (int i = 0; i < EncryptCapacity; ++i) {
        TEncryptRecord& r = db->EncryptList[i];
        r.Word1 = static_cast<uint16_t>(0x0100 + i);
        r.Word2 = static_cast<uint16_t>(0x0500 + i);
        r.Byte1 = static_cast<uint8_t>(i);
        r.Word3 = static_cast<uint16_t>(i * 257);
        for (int k = 0; k < 8; ++k)
            r.Data[k] = static_cast<uint8_t>(i + k);
    }
    TDeviceSettings& d = db->DeviceSettings;
    d.AutoPowerOff = 2;
    d.Backlit = 1;
    d.Language = 3;
    d.Transparency = 10;
    d.Contrast = 12;
    d.Color = 10;
    d.Brightness = 14;
    d.Volume = 15;
    return db;
}

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<Database> db = fullDatabase();
    QByteArray bytes = SerializeDB5(*db);
    QString source = dir.filePath("full.db5");

    Setup() {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void ReadPlain(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        QFile file(s.source);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

void ReadLoadDB5(benchmark::State& state) {
    Setup& s = setup();
    auto db = NewDatabase();
    for (auto _ : state) {
        if (!LoadDB5(*db, s.source))
            state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

void WritePlain(benchmark::State& state) {
    Setup& s = setup();
    const QString target = s.dir.filePath("plain.db5");
    for (auto _ : state) {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(s.bytes) != s.bytes.size())
            state.SkipWithError("write failed");
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

void WriteSaveDB5(benchmark::State& state) {
    Setup& s = setup();
    const QString target = s.dir.filePath("saved.db5");
    for (auto _ : state) {
        if (!SaveDB5(*s.db, target))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

void MemoryParseDB5(benchmark::State& state) {
    Setup& s = setup();
    auto db = NewDatabase();
    for (auto _ : state) {
        if (!ParseDB5(s.bytes, *db))
            state.SkipWithError("parse failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

void MemorySerializeDB5(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(SerializeDB5(*s.db));
    state.SetBytesProcessed(state.iterations() * s.bytes.size());
}

BENCHMARK(ReadPlain)->Name("Read/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLoadDB5)->Name("Read/LoadDB5")->Unit(benchmark::kMicrosecond);
BENCHMARK(WritePlain)->Name("Write/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSaveDB5)->Name("Write/SaveDB5")->Unit(benchmark::kMicrosecond);
BENCHMARK(MemoryParseDB5)->Name("Memory/ParseDB5")->Unit(benchmark::kMicrosecond);
BENCHMARK(MemorySerializeDB5)->Name("Memory/SerializeDB5")->Unit(benchmark::kMicrosecond);

// The console table, then each operation as a multiple of the plain file
// operation of its kind (target: at most 4).
class RatioReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-22s %12s %14s %8s\n", "operation (us)", "time", "plain read/write",
                    "ratio");
        const std::pair<const char*, const char*> pairs[] = {
            {"Read/LoadDB5", "Read/plain"},
            {"Memory/ParseDB5", "Read/plain"},
            {"Write/SaveDB5", "Write/plain"},
            {"Memory/SerializeDB5", "Write/plain"}};
        for (const auto& [name, reference] : pairs) {
            const auto t = times().find(name);
            const auto r = times().find(reference);
            if (t == times().end() || r == times().end())
                continue;
            std::printf("%-22s %12.1f %14.1f %7.2fx\n", name, t->second, r->second,
                        t->second / r->second);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return RunBenchmarks(argc, argv, reporter);
}
