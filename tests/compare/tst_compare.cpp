#include "compare/comparison.h"
#include "database/names.h"
#include "sampledata/sampledata.h"
#include "support/randomdb.h"
#include "support/twodatabases.h"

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

} // namespace

class TestCompare : public QObject {
    Q_OBJECT

private slots:
    void sameDatabases();
    void interleavedTransponders();
    void matching_data();
    void matching();
    void oneSidedRecordsCarryTheirContents();
    void swappedSidesMirror();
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

QTEST_GUILESS_MAIN(TestCompare)
#include "tst_compare.moc"
