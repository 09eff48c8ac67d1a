#include "compare/comparison.h"
#include "compare/copyplan.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "sampledata/sampledata.h"
#include "support/randomdb.h"
#include "support/twodatabases.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <random>

namespace {

const char* presence(Presence p) {
    return p == Presence::Both ? "=" : p == Presence::OnlyHere ? "<" : ">";
}

QString fields(const std::vector<FieldDifference>& f) {
    QStringList out;
    for (const FieldDifference& d : f)
        out << QStringLiteral("%1 %2->%3").arg(QLatin1String(d.field), d.here, d.there);
    return out.isEmpty() ? QString() : u' ' + out.join(QLatin1String(", "));
}

// One line per entry: "sat = 0/1 LnbPower 6->2", "tp < 2/-", "ch > -/4".
QStringList described(const DatabaseComparison& c) {
    QStringList out;
    const auto pos = [](int here, int there) {
        return QStringLiteral("%1/%2").arg(here < 0 ? QStringLiteral("-") : QString::number(here),
                                           there < 0 ? QStringLiteral("-")
                                                     : QString::number(there));
    };
    for (const SatelliteComparison& s : c.satellites) {
        out << QStringLiteral("sat %1 %2%3")
                   .arg(QLatin1String(presence(s.presence)), pos(s.here, s.there),
                        fields(s.fields));
        for (const TransponderComparison& t : s.transponders) {
            out << QStringLiteral(" tp %1 %2%3")
                       .arg(QLatin1String(presence(t.presence)), pos(t.here, t.there),
                            fields(t.fields));
            for (const ChannelComparison& ch : t.channels)
                out << QStringLiteral("  ch %1 %2%3")
                           .arg(QLatin1String(presence(ch.presence)), pos(ch.here, ch.there),
                                fields(ch.fields));
        }
    }
    return out;
}

std::unique_ptr<Database> make(void (*fill)(Database&)) {
    auto db = NewDatabase();
    fill(*db);
    return db;
}

using Edit = void (*)(Database&, Database&);

// Everything the other database has: each of its satellites.
CopySelection allSatellites(const Database& other) {
    CopySelection s;
    for (int i = 0; i < other.SatCount; ++i)
        s.satellites.push_back(i);
    return s;
}

// What the comparison still finds in the other database: records only
// there and fields that differ; empty once everything was copied here.
QStringList notHere(const DatabaseComparison& c) {
    QStringList out;
    for (const QString& line : described(c)) {
        if (line.contains(u'>') || line.contains(QLatin1String("->")))
            out << line;
    }
    return out;
}

struct Document {
    QTemporaryDir dir;
    DatabaseDocument doc;
    explicit Document(const Database& db) {
        const QString path = dir.filePath(QStringLiteral("here.db5"));
        if (!SaveDB5(db, path) || !doc.load(path))
            qFatal("cannot load %s", qPrintable(path));
    }
    QByteArray bytes() const {
        const QString path = dir.filePath(QStringLiteral("bytes.db5"));
        if (!SaveDB5(doc.database(), path))
            qFatal("cannot save %s", qPrintable(path));
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

Q_DECLARE_METATYPE(CopySelection)

class TestCompare : public QObject {
    Q_OBJECT

private slots:
    void sameDatabases();
    void interleavedTransponders();
    void matching_data();
    void matching();
    void oneSidedRecordsCarryTheirContents();
    void swappedSidesMirror();
    void copyingTwiceChangesNothing_data();
    void copyingTwiceChangesNothing();
    void randomCopiesAreStable();
    void lnbsMatchOnEveryField_data();
    void lnbsMatchOnEveryField();
    void limitHoldsOnlyListsThatGrow_data();
    void limitHoldsOnlyListsThatGrow();
};

void TestCompare::sameDatabases() {
    const auto demo = MakeDemoDatabase();
    QVERIFY(CompareDatabases(*demo, *demo).same());
    const auto full = MakeFullDatabase();
    QVERIFY(CompareDatabases(*full, *full).same());
    // Positions do not matter: the same records in another order.
    auto a = make(FillHere);
    auto b = make(FillHere);
    std::swap(b->SatList[0], b->SatList[1]);
    for (int j = 0; j < b->TpCount; ++j)
        b->TpList[size_t(j)].SatIndex ^= 1;
    std::swap(b->ChannelList[0], b->ChannelList[2]);
    QVERIFY(CompareDatabases(*a, *b).same());
}

void TestCompare::interleavedTransponders() {
    const auto a = make(FillHere);
    const auto b = make(FillThere);
    QCOMPARE(described(CompareDatabases(*a, *b)),
             (QStringList{
                 "sat = 0/2",
                 " tp = 0/0 Frequency 11778->11779",
                 "  ch < 0/-",
                 "  ch = 2/1 Name ZDF->ZDF HD, VideoCodec 0->1",
                 " tp < 2/-",
                 "  ch < 3/-",
                 " tp > -/3",
                 "  ch > -/7",
                 "sat = 1/0 LnbPower 6->2",
                 " tp = 1/4 SymbolRate 29900->27500",
                 " tp = 3/1",
                 "  ch > -/5",
                 " tp > -/6",
                 "  ch > -/6",
                 "sat > -/1",
                 " tp > -/2",
                 "  ch > -/3",
                 "  ch > -/8",
                 " tp > -/5",
                 "  ch > -/2",
             }));
}

void TestCompare::matching_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("2 MHz away is the same transponder")
        << Edit([](Database&, Database& b) { b.TpList[0].Frequency = 11780; })
        << QStringList{"sat = 0/0", " tp = 0/0 Frequency 11778->11780"};
    QTest::newRow("3 MHz away is another")
        << Edit([](Database&, Database& b) { b.TpList[0].Frequency = 11781; })
        << QStringList{"sat = 0/0", " tp < 0/-",  "  ch < 0/-", "  ch < 2/-",
                       " tp > -/0", "  ch > -/0", "  ch > -/2"};
    QTest::newRow("an equal frequency before a near one") << Edit([](Database& a, Database& b) {
        a.TpCount = 5;
        a.TpList[4] = {0, TestName("SES"), 11780, 27500, 0};
        b.TpCount = 5;
        b.TpList[4] = {0, TestName("SES"), 11780, 27500, 0};
        b.TpList[0].Frequency = 11776; // 2 from 11778, 4 from 11780
    }) << QStringList{"sat = 0/0", " tp = 0/0 Frequency 11778->11776"};
    QTest::newRow("another name is another satellite")
        << Edit([](Database&, Database& b) { b.SatList[1].Name = TestName("Hotbird"); })
        << QStringList{"sat < 1/-", " tp < 1/-", "  ch < 1/-", " tp < 3/-", "  ch < 4/-",
                       "sat > -/1", " tp > -/1", "  ch > -/1", " tp > -/3", "  ch > -/4"};
    QTest::newRow("another orbit is another satellite")
        << Edit([](Database&, Database& b) { b.SatList[0].Orbit = 0x80C1; })
        << QStringList{"sat < 0/-",  " tp < 0/-",  "  ch < 0/-", "  ch < 2/-",
                       " tp < 2/-",  "  ch < 3/-", "sat > -/0",  " tp > -/0",
                       "  ch > -/0", "  ch > -/2", " tp > -/2",  "  ch > -/3"};
    QTest::newRow("repeated SIDs pair in order") << Edit([](Database& a, Database& b) {
        a.ChannelList[2].Sid = 28106;
        b.ChannelList[2].Sid = 28106;
        b.ChannelCount = 6;
        b.ChannelList[5] = {0, 28106, TestName("Third"), 0, 0, 0, 0, 0, 0, 1};
    }) << QStringList{"sat = 0/0", " tp = 0/0", "  ch > -/5"};
    QTest::newRow("the LNB by name and oscillators")
        << Edit([](Database&, Database& b) { b.LnbList[0].Lo2Freq = 10700; })
        << QStringList{"sat = 0/0 LnbIndex UNIVERSAL (9750/10600)->UNIVERSAL (9750/10700)",
                       "sat = 1/1 LnbIndex UNIVERSAL (9750/10600)->UNIVERSAL (9750/10700)"};
    QTest::newRow("zero oscillators keep their places")
        << Edit([](Database&, Database& b) {
               b.LnbList[0].Lo2Freq = 0;
               b.LnbList[0].Lo3Freq = 10600;
           })
        << QStringList{"sat = 0/0 LnbIndex UNIVERSAL (9750/10600)->UNIVERSAL (9750/0/10600)",
                       "sat = 1/1 LnbIndex UNIVERSAL (9750/10600)->UNIVERSAL (9750/0/10600)"};
    QTest::newRow("the LNB's type and switch frequency")
        << Edit([](Database&, Database& b) {
               b.LnbList[0].LnbType = 1;
               b.LnbList[0].SwitchFreq = 11750;
           })
        << QStringList{"sat = 0/0 LnbIndex.LnbType 0->1, LnbIndex.SwitchFreq 11700->11750",
                       "sat = 1/1 LnbIndex.LnbType 0->1, LnbIndex.SwitchFreq 11700->11750"};
    QTest::newRow("the LNB's remaining fields")
        << Edit([](Database& a, Database& b) {
               a.SatList[1].LnbIndex = 1;
               b.SatList[1].LnbIndex = 1;
               b.LnbList[0].Circular = 1;
               b.LnbList[0].Power = 2;
               b.LnbList[0].Editable = 1;
           })
        << QStringList{"sat = 0/0 LnbIndex.Circular 0->1, LnbIndex.Power 6->2, "
                       "LnbIndex.Editable 0->1"};
    QTest::newRow("polarisation codes past 3")
        << Edit([](Database&, Database& b) { b.TpList[0].Polarity = 5; })
        << QStringList{"sat = 0/0", " tp = 0/0 Polarity 0->5"};
    QTest::newRow("equal records pair before list order") << Edit([](Database& a, Database& b) {
        // Two on one frequency, two channels of one SID: there in the
        // other order.
        a.TpCount = 5;
        a.TpList[4] = {0, TestName("Other"), 11778, 22000, 0};
        a.ChannelList[2].Sid = 28106;
        b = a;
        std::swap(b.TpList[0], b.TpList[4]);
        std::swap(b.ChannelList[0], b.ChannelList[2]);
        for (int k = 0; k < b.ChannelCount; ++k) {
            if (b.ChannelList[size_t(k)].TpIndex == 0)
                b.ChannelList[size_t(k)].TpIndex = 4;
        }
    }) << QStringList{};
    QTest::newRow("records naming nothing take no part") << Edit([](Database& a, Database& b) {
        a.TpList[3].SatIndex = 9;
        b.TpList[3].SatIndex = NoSatellite;
        a.ChannelList[1].TpIndex = 77;
        b.ChannelList[1].TpIndex = NoTransponder;
    }) << QStringList{};
}

void TestCompare::matching() {
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);
    auto a = make(FillHere);
    auto b = make(FillHere);
    edit(*a, *b);
    QCOMPARE(described(CompareDatabases(*a, *b)), expected);
}

void TestCompare::oneSidedRecordsCarryTheirContents() {
    const auto demo = MakeDemoDatabase();
    const auto empty = NewDatabase();
    const DatabaseComparison c = CompareDatabases(*demo, *empty);
    QCOMPARE(int(c.satellites.size()), int(demo->SatCount));
    int tps = 0, channels = 0;
    for (const SatelliteComparison& s : c.satellites) {
        QCOMPARE(s.presence, Presence::OnlyHere);
        for (const TransponderComparison& t : s.transponders) {
            QCOMPARE(demo->TpList[size_t(t.here)].SatIndex, uint8_t(s.here));
            ++tps;
            for (const ChannelComparison& ch : t.channels) {
                QCOMPARE(int(demo->ChannelList[size_t(ch.here)].TpIndex), t.here);
                ++channels;
            }
        }
    }
    QCOMPARE(tps, int(demo->TpCount));
    QCOMPARE(channels, int(demo->ChannelCount));
}

// A against B is B against A with the sides exchanged, on random pairs.
void TestCompare::swappedSidesMirror() {
    std::mt19937 rng(11);
    RandomDbOptions options;
    options.maxSatellites = 4;
    for (int round = 0; round < 20; ++round) {
        const auto a = RandomDatabase(rng, options);
        auto b = std::make_unique<Database>(*a);
        // Some records changed, so both sides have something of their own.
        for (int j = 0; j < b->TpCount; j += 3)
            b->TpList[size_t(j)].Frequency = uint16_t(b->TpList[size_t(j)].Frequency + j % 5);
        for (int k = 0; k < b->ChannelCount; k += 4)
            b->ChannelList[size_t(k)].Sid ^= 1;
        int ab = 0, ba = 0;
        for (const auto& s : CompareDatabases(*a, *b).satellites)
            for (const auto& t : s.transponders)
                ab += int(t.channels.size()) * (t.presence == Presence::Both ? 1 : 100);
        for (const auto& s : CompareDatabases(*b, *a).satellites)
            for (const auto& t : s.transponders)
                ba += int(t.channels.size()) * (t.presence == Presence::Both ? 1 : 100);
        QCOMPARE(ab, ba);
        QVERIFY(CompareDatabases(*a, *a).same());
    }
}

// Copying the other's satellites brings everything it has, and copying
// them again finds the same pairs: no change, no step.
void TestCompare::copyingTwiceChangesNothing_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("changes"); // the first copy
    QTest::newRow("as the fixtures are") << Edit([](Database&, Database&) {}) << true;
    QTest::newRow("two transponders on one frequency") << Edit([](Database& a, Database& b) {
        a.TpCount = 5;
        a.TpList[4] = {0, TestName("Other"), 11778, 22000, 0};
        b = a;
        std::swap(b.TpList[0], b.TpList[4]);
        for (int k = 0; k < b.ChannelCount; ++k) {
            uint16_t& tp = b.ChannelList[size_t(k)].TpIndex;
            tp = tp == 0 ? 4 : tp;
        }
    }) << false;
    QTest::newRow("two near one") << Edit([](Database& a, Database& b) {
        a.TpCount = 5;
        a.TpList[4] = {0, TestName("Near"), 11780, 22000, 0};
        b.TpList[0].Network = TestName("Near");
        b.TpList[0].SymbolRate = 22000;
    }) << true;
    QTest::newRow("repeated SIDs") << Edit([](Database& a, Database& b) {
        a.ChannelList[2].Sid = 28106;
        b = a;
        std::swap(b.ChannelList[0], b.ChannelList[2]);
    }) << false;
    QTest::newRow("two satellites of one name and orbit") << Edit([](Database& a, Database& b) {
        a.SatList[1].Name = a.SatList[0].Name;
        a.SatList[1].Orbit = a.SatList[0].Orbit;
        b = a;
        std::swap(b.SatList[0], b.SatList[1]);
        for (int j = 0; j < b.TpCount; ++j)
            b.TpList[size_t(j)].SatIndex ^= 1;
    }) << false;
}

void TestCompare::copyingTwiceChangesNothing() {
    QFETCH(Edit, edit);
    QFETCH(bool, changes);
    auto a = make(FillHere);
    auto b = make(FillThere);
    a->LnbCount = 3;
    a->LnbList[2] = b->LnbList[2]; // Thor's, so it keeps it
    edit(*a, *b);
    Document here(*a);
    const CopySelection all = allSatellites(*b);
    QVERIFY(here.doc.copyFrom(*b, all).ok);
    QCOMPARE(here.doc.undoCount(), changes ? 1 : 0);
    QCOMPARE(notHere(CompareDatabases(here.doc.database(), *b)), QStringList{});
    const QByteArray bytes = here.bytes();
    QVERIFY(here.doc.copyFrom(*b, all).ok);
    QCOMPARE(here.doc.undoCount(), changes ? 1 : 0);
    QVERIFY(here.bytes() == bytes);
}

// The same on random pairs: the other file changed at random, its LNBs
// kept so every satellite keeps its LNB.
void TestCompare::randomCopiesAreStable() {
    std::mt19937 rng(23);
    RandomDbOptions options;
    options.maxSatellites = 5;
    options.danglingPercent = 0;
    options.markerPercent = 0;
    for (int round = 0; round < 40; ++round) {
        const auto a = RandomDatabase(rng, options);
        auto b = std::make_unique<Database>(*a);
        std::uniform_int_distribution<int> pick(0, 3);
        for (int j = 0; j < b->TpCount; ++j) {
            TTpRecord& tp = b->TpList[size_t(j)];
            tp.Frequency = uint16_t(tp.Frequency + pick(rng) - 1);
            if (pick(rng) == 0)
                tp.SymbolRate = uint16_t(tp.SymbolRate + 1);
            if (j > 0 && pick(rng) == 0)
                tp.SatIndex = b->TpList[size_t(j - 1)].SatIndex;
        }
        for (int k = 0; k < b->ChannelCount; ++k) {
            TChannelRecord& ch = b->ChannelList[size_t(k)];
            if (pick(rng) == 0)
                ch.Sid = uint16_t(pick(rng));
            if (pick(rng) == 0)
                ch.Name = b->ChannelList[size_t(pick(rng)) % size_t(b->ChannelCount)].Name;
        }
        Document here(*a);
        const CopySelection all = allSatellites(*b);
        QVERIFY(here.doc.copyFrom(*b, all).ok);
        QCOMPARE(notHere(CompareDatabases(here.doc.database(), *b)), QStringList{});
        const int steps = here.doc.undoCount();
        QVERIFY(here.doc.copyFrom(*b, all).ok);
        QCOMPARE(here.doc.undoCount(), steps);
    }
}

// A copied satellite keeps its LNB only where this file has one equal in
// every field.
void TestCompare::lnbsMatchOnEveryField_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("equal") << Edit([](Database&, Database&) {}) << false;
    QTest::newRow("oscillators in other places") << Edit([](Database&, Database& b) {
        b.LnbList[1].Lo2Freq = 0;
        b.LnbList[1].Lo3Freq = 10600;
    }) << true;
    QTest::newRow("type") << Edit([](Database&, Database& b) { b.LnbList[1].LnbType = 1; }) << true;
    QTest::newRow("switch frequency")
        << Edit([](Database&, Database& b) { b.LnbList[1].SwitchFreq = 11750; }) << true;
    QTest::newRow("power") << Edit([](Database&, Database& b) { b.LnbList[1].Power = 0; }) << true;
}

void TestCompare::lnbsMatchOnEveryField() {
    QFETCH(Edit, edit);
    QFETCH(bool, replaced);
    auto a = make(FillHere);
    auto b = make(FillThere);
    edit(*a, *b);
    b->SatList[2].DiseqcPort = 3; // Astra, on UNIVERSAL in both files
    const CopyPlan plan = PlanCopy(*a, *b, CopySelection{{2}, {}, {}});
    QCOMPARE(int(plan.satellites.stored.size()), 1);
    QCOMPARE(!plan.lnbReplaced.empty(), replaced);
}

// A file the meter left past a limit takes copies that lengthen no list
// past it.
void TestCompare::limitHoldsOnlyListsThatGrow_data() {
    QTest::addColumn<CopySelection>("selection");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a matched satellite") << CopySelection{{0}, {}, {}} << QString();
    QTest::newRow("a transponder's new channel") << CopySelection{{}, {1}, {}} << QString();
    QTest::newRow("a new satellite")
        << CopySelection{{1}, {}, {}}
        << QStringLiteral("Nothing was copied. Satellite list: 250 records would pass the "
                          "limit of 248.");
}

void TestCompare::limitHoldsOnlyListsThatGrow() {
    QFETCH(CopySelection, selection);
    QFETCH(QString, refusal);
    auto a = make(FillHere);
    a->SatCount = MaxSatellites + 1;
    for (int i = 2; i < a->SatCount; ++i) {
        a->SatList[size_t(i)] = a->SatList[0];
        PackName(QStringLiteral("Sat %1").arg(i), a->SatList[size_t(i)].Name);
    }
    const auto b = make(FillThere);
    const CopyPlan plan = PlanCopy(*a, *b, selection);
    QCOMPARE(plan.refusal, refusal);
    QVERIFY(plan.empty() == false);
}

QTEST_GUILESS_MAIN(TestCompare)
#include "tst_compare.moc"
