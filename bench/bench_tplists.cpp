// Transponder lists: reading every installed current-format scan table
// beside reading the same files' bytes, and the update of a satellite of a
// full-capacity database (248 satellites, 6000 transponders, 10000
// channels) with a 150-transponder list beside the same changes done with
// the editors' single table operations and beside a copy of the whole
// database. The window's grid refills after the update are not part of
// these figures.
//
// The worst shapes a list may take under the caps, each beside a plain
// list of the same size: a satellites.xml of elements with the most
// attributes allowed and one nested as deep as allowed, 4 MiB of lines
// that cannot be read (each a note, capped), and an .ini of one 16 MiB
// line of commas. For their peak memory, write one with --write-worst
// DIR and read it with dishpoint-cli tp-list under /usr/bin/time -v.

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
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// ---- worst shapes under the caps ------------------------------------------

// Transponder elements, each with extra attributes, in one satellite, to
// about size bytes.
QByteArray xmlList(qsizetype size, int extraAttributes) {
    QByteArray extra;
    for (int i = 0; i < extraAttributes; ++i)
        extra += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    QByteArray out = "<?xml version=\"1.0\"?>\n<satellites>\n<sat name=\"x\" position=\"192\">\n";
    const QByteArray tail = "</sat>\n</satellites>\n";
    for (int i = 0; out.size() + tail.size() + 200 + extra.size() < size; ++i) {
        out += "<transponder frequency=\"" + QByteArray::number(10700000 + (i % 2000) * 1000) +
               "\" symbol_rate=\"27500000\" polarization=\"" + QByteArray::number(i % 4) + "\"" +
               extra + "/>\n";
    }
    return out + tail;
}

// Satellites at the depth cap: each wrapped in elements down to it.
QByteArray deepXml(qsizetype size) {
    const int wrappers = TpLists::MaxXmlDepth - 2;
    const QByteArray open = QByteArray("<g>").repeated(wrappers);
    const QByteArray close = QByteArray("</g>").repeated(wrappers);
    QByteArray out = "<satellites>\n";
    for (int i = 0; out.size() + 300 < size; ++i)
        out += open + "<sat name=\"x\"><transponder frequency=\"" +
               QByteArray::number(10700000 + i % 1000 * 1000) +
               "\" symbol_rate=\"27500000\" polarization=\"0\"/></sat>" + close + "\n";
    return out + "</satellites>\n";
}

QByteArray legacyLines(qsizetype size, bool bad) {
    QByteArray out = "S 10714000 H 22000000 5/6\n";
    for (int i = 0; out.size() < size; ++i) {
        if (bad)
            out += "S 1 X 2\n";
        else
            out += "S " + QByteArray::number(10700000 + i % 2000 * 1000) + " V 27500000 3/4\n";
    }
    return out;
}

QByteArray iniList(qsizetype size, bool oneLine) {
    QByteArray out = "[SATTYPE]\n1=0192\n2=Astra\n[DVB]\n0=1\n1=10714,H,22000,56\n";
    if (oneLine)
        return out + "2=10729,V,22000," + QByteArray(size - out.size() - 17, ',') + '\n';
    for (int i = 2; out.size() + 32 < size; ++i)
        out += QByteArray::number(i) + '=' + QByteArray::number(10700 + i % 2000) + ",V,27500,34\n";
    return out;
}

constexpr qsizetype XmlSize = TpLists::MaxXmlFileSize - 1024;
constexpr qsizetype LinesSize = qsizetype(4) << 20;

// Each shape, by the name its benchmark and its file take.
const std::vector<std::pair<const char*, std::function<QByteArray()>>>& shapes() {
    static const std::vector<std::pair<const char*, std::function<QByteArray()>>> all = {
        {"xml-64-attributes.xml", [] { return xmlList(XmlSize, TpLists::MaxXmlAttributes - 3); }},
        {"xml-32-deep.xml", [] { return deepXml(XmlSize); }},
        {"xml-plain.xml", [] { return xmlList(XmlSize, 3); }},
        {"bad-lines", [] { return legacyLines(LinesSize, true); }},
        {"good-lines", [] { return legacyLines(LinesSize, false); }},
        {"ini-one-line.ini", [] { return iniList(TpLists::MaxFileSize, true); }},
        {"ini-plain.ini", [] { return iniList(TpLists::MaxFileSize, false); }}};
    return all;
}

void ReadShape(benchmark::State& state, const QByteArray& bytes, const char* fileName) {
    const QString name = QString::fromLatin1(fileName);
    int transponders = 0, notes = 0;
    for (auto _ : state) {
        TpLists::TpListFile list;
        const Result r = TpLists::ParseTpList(bytes, name, list);
        if (!r) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        transponders = 0;
        notes = list.notes.count();
        for (const TpLists::TpSatellite& s : list.satellites) {
            transponders += int(s.entries.size());
            notes += s.notes.count();
        }
    }
    state.counters["MB"] = double(bytes.size()) / (1 << 20);
    state.counters["transponders"] = transponders;
    state.counters["notes"] = notes;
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
    state.counters["doubtful"] = diff.doubtful();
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

void registerShapes() {
    for (const auto& [name, make] : shapes()) {
        const std::string fileName = name;
        const auto build = make;
        benchmark::RegisterBenchmark(("Worst/" + fileName).c_str(), [fileName, build](
                                                                        benchmark::State& state) {
            ReadShape(state, build(), fileName.c_str());
        })->Unit(benchmark::kMillisecond);
    }
}

class RatioReporter : public TimesReporter {
public:
    void Finalize() override {
        TimesReporter::Finalize();
        std::printf("\n%-28s %10s %22s %8s   (ms)\n", "operation", "time", "reference", "ratio");
        const std::pair<const char*, const char*> pairs[] = {
            {"Read/all scan tables", "Read/plain bytes"},
            {"Update/diff+apply", "Update/step by step"},
            {"Update/diff+apply", "Update/copy database"},
            {"Update/undo", "Update/copy database"},
            {"Worst/xml-64-attributes.xml", "Worst/xml-plain.xml"},
            {"Worst/xml-32-deep.xml", "Worst/xml-plain.xml"},
            {"Worst/bad-lines", "Worst/good-lines"},
            {"Worst/ini-one-line.ini", "Worst/ini-plain.ini"}};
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

// --write-worst DIR: the worst shapes as files, for a peak-memory reading.
int writeShapes(const QString& dir) {
    for (const auto& [name, make] : shapes()) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(make()) < 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-worst") == 0)
        return writeShapes(QString::fromLocal8Bit(argv[2]));
    RatioReporter reporter;
    return RunBenchmarks(argc, argv, reporter, registerShapes);
}
