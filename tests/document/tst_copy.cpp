#include "check/checkrules.h"
#include "compare/comparison.h"
#include "compare/copyplan.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "document/stepeffect.h"
#include "localisation/messages.h"
#include "sampledata/sampledata.h"
#include "support/randomdb.h"
#include "support/twodatabases.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using Table = DatabaseDocument::Table;

std::unique_ptr<Database> make(void (*fill)(Database&)) {
    auto db = NewDatabase();
    fill(*db);
    return db;
}

struct Loaded {
    QTemporaryDir dir;
    DatabaseDocument doc;
    bool load(const Database& db) {
        const QString path = dir.filePath(QStringLiteral("here.db5"));
        return SaveDB5(db, path) && doc.load(path);
    }
};

// The channels a selection brings: a satellite's, a transponder's, the
// channels themselves.
std::vector<int> broughtChannels(const Database& other, const CopySelection& s) {
    std::vector<int> out;
    for (int k = 0; k < other.ChannelCount; ++k) {
        const TChannelRecord& ch = other.ChannelList[size_t(k)];
        const int tp = ch.TpIndex;
        const int sat = other.TpList[size_t(tp)].SatIndex;
        const auto has = [](const std::vector<int>& v, int x) {
            return std::find(v.begin(), v.end(), x) != v.end();
        };
        if (has(s.channels, k) || has(s.transponders, tp) || has(s.satellites, sat))
            out.push_back(k);
    }
    return out;
}

} // namespace

class TestCopy : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MessageConstants::resetToDefaults(); }

    void copiedChannelsKeepTheirTransponders_data();
    void copiedChannelsKeepTheirTransponders();
    void copyAllMakesTheOtherASubset();
    void aMatchedParentIsUsedAsItIs();
    void lnbsByNameAndOscillators();
    void refusedAtALimit_data();
    void refusedAtALimit();
    void nothingToCopyIsNoStep();
    void checkerFollowsACopy();
};

void TestCopy::copiedChannelsKeepTheirTransponders_data() {
    QTest::addColumn<CopySelection>("selection");
    QTest::newRow("every satellite") << CopySelection{{0, 1, 2}, {}, {}};
    QTest::newRow("the new satellite") << CopySelection{{1}, {}, {}};
    QTest::newRow("transponders") << CopySelection{{}, {3, 5, 6, 0}, {}};
    QTest::newRow("channels, interleaved") << CopySelection{{}, {}, {8, 2, 6, 3, 7, 5}};
    QTest::newRow("a mix, with repeats and positions outside")
        << CopySelection{{1, 1, 7, -1}, {6, 6, 40}, {6, 7, 99, -3}};
}

// Each channel brought names a transponder of the same frequency and
// polarisation, on a satellite of the same orbit and name, as in the
// other database; one step; undo gives the original bytes, redo the copy.
void TestCopy::copiedChannelsKeepTheirTransponders() {
    QFETCH(CopySelection, selection);
    const auto other = make(FillThere);
    Loaded l;
    QVERIFY(l.load(*make(FillHere)));
    DatabaseDocument& doc = l.doc;
    const QByteArray before = SerializeDB5(doc.database());
    QSignalSpy changes(&doc, &DatabaseDocument::changed);

    const DatabaseDocument::CopyOutcome outcome = doc.copyFrom(*other, selection);
    QVERIFY(outcome.ok);
    QCOMPARE(doc.undoCount(), 1);
    QCOMPARE(changes.count(), 1);
    const StepEffect effect = changes.first().at(0).value<StepEffect>();
    QVERIFY(effect.counts);
    QVERIFY(std::any_of(std::begin(effect.reset), std::end(effect.reset),
                        [](bool reset) { return reset; }));
    const Database& db = doc.database();
    for (int k : broughtChannels(*other, selection)) {
        const TChannelRecord& source = other->ChannelList[size_t(k)];
        const TTpRecord& sourceTp = other->TpList[source.TpIndex];
        const TSatRecord& sourceSat = other->SatList[sourceTp.SatIndex];
        int found = 0;
        for (int c = 0; c < db.ChannelCount; ++c) {
            const TChannelRecord& ch = db.ChannelList[size_t(c)];
            if (ch.Sid != source.Sid)
                continue;
            QVERIFY(ch.TpIndex < db.TpCount);
            const TTpRecord& tp = db.TpList[ch.TpIndex];
            QVERIFY(tp.SatIndex < db.SatCount);
            const TSatRecord& sat = db.SatList[tp.SatIndex];
            if (tp.Frequency == sourceTp.Frequency && tp.Polarity == sourceTp.Polarity &&
                sat.Orbit == sourceSat.Orbit && sat.Name == sourceSat.Name &&
                ch.Name == source.Name)
                ++found;
        }
        QVERIFY2(found == 1, qPrintable(QStringLiteral("channel %1").arg(k + 1)));
    }
    QCOMPARE(CheckDatabase(db).size(), size_t(0));

    const QByteArray copied = SerializeDB5(db);
    doc.undo();
    QCOMPARE(SerializeDB5(doc.database()), before);
    doc.redo();
    QCOMPARE(SerializeDB5(doc.database()), copied);
}

// After copying every satellite the comparison finds nothing only there
// and nothing different: the copied records took the other's fields.
void TestCopy::copyAllMakesTheOtherASubset() {
    const auto other = make(FillThere);
    Loaded l;
    QVERIFY(l.load(*make(FillHere)));
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*other, {{0, 1, 2}, {}, {}});
    QVERIFY(outcome.ok);
    for (const SatelliteComparison& s : CompareDatabases(l.doc.database(), *other).satellites) {
        QVERIFY(s.presence != Presence::OnlyThere);
        // Only the LNB this database lacks: Thor's, replaced by the first.
        if (!s.fields.empty()) {
            for (const FieldDifference& f : s.fields)
                QVERIFY(QByteArray(f.field).startsWith("LnbIndex"));
            QCOMPARE(outcome.lnbReplaced, (std::vector<std::pair<int, int>>{{s.here, 0}}));
        }
        for (const TransponderComparison& t : s.transponders) {
            QVERIFY(t.presence != Presence::OnlyThere);
            QVERIFY(t.fields.empty());
            for (const ChannelComparison& c : t.channels)
                QCOMPARE(c.presence, Presence::OnlyHere);
        }
    }
    // Here's own records stay where they were.
    const auto original = make(FillHere);
    for (int j = 0; j < original->TpCount; ++j) {
        if (j != 0 && j != 1) // the two matched ones took the other's fields
            QVERIFY(l.doc.database().TpList[size_t(j)] == original->TpList[size_t(j)]);
    }
    QCOMPARE(int(l.doc.database().SatCount), 3);
}

// A channel alone goes onto the transponder here that matches its own,
// 1 MHz off, which stays as it was.
void TestCopy::aMatchedParentIsUsedAsItIs() {
    const auto other = make(FillThere);
    Loaded l;
    QVERIFY(l.load(*make(FillHere)));
    auto otherPlus = std::make_unique<Database>(*other);
    otherPlus->ChannelCount = 10;
    otherPlus->ChannelList[9] = {0, 28110, TestName("One"), 1, 2, 1, 0, 0, 0, 1};
    QVERIFY(l.doc.copyFrom(*otherPlus, {{}, {}, {9}}).ok);
    const Database& db = l.doc.database();
    QCOMPARE(int(db.TpCount), 4);
    QCOMPARE(int(db.ChannelCount), 6);
    QCOMPARE(int(db.ChannelList[5].TpIndex), 0);
    QCOMPARE(int(db.TpList[0].Frequency), 11778);
}

void TestCopy::lnbsByNameAndOscillators() {
    auto other = make(FillThere);
    Loaded l;
    QVERIFY(l.load(*make(FillHere)));
    // Thor's NORDIC is not here: the first LNB, and a note; Astra's
    // UNIVERSAL (1 there) is 0 here.
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*other, {{1, 2}, {}, {}});
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.lnbReplaced, (std::vector<std::pair<int, int>>{{2, 0}}));
    QCOMPARE(int(l.doc.database().SatList[2].LnbIndex), 0);
    QCOMPARE(int(l.doc.database().SatList[0].LnbIndex), 0);
    l.doc.undo();

    // Hot Bird there on SINGLE (0 there, 1 here); the same name with other
    // oscillators is another LNB.
    other->SatList[0].LnbIndex = 0;
    other->SatList[2].LnbIndex = 0;
    other->LnbList[1].Lo2Freq = 10700;
    other->SatList[1].LnbIndex = 1;
    const DatabaseDocument::CopyOutcome second = l.doc.copyFrom(*other, {{0, 1}, {}, {}});
    QCOMPARE(second.lnbReplaced, (std::vector<std::pair<int, int>>{{2, 0}}));
    QCOMPARE(int(l.doc.database().SatList[1].LnbIndex), 1);
}

void TestCopy::refusedAtALimit_data() {
    QTest::addColumn<int>("sats");
    QTest::addColumn<int>("tps");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("error");
    // The copy brings Thor: one satellite, two transponders, three channels.
    QTest::newRow("satellites at the limit") << MaxSatellites - 1 << 0 << 0 << QString();
    QTest::newRow("satellites past the limit")
        << MaxSatellites << 0 << 0
        << "Nothing was copied. Satellite list: 249 records would pass the limit of 248.";
    QTest::newRow("transponders past the limit")
        << 0 << MaxTransponders - 1 << 0
        << "Nothing was copied. Transponder list: 6001 records would pass the limit of 6000.";
    QTest::newRow("channels past the limit")
        << 0 << 0 << MaxChannels - 2
        << "Nothing was copied. Channel list: 10001 records would pass the limit of 10000.";
    QTest::newRow("channels at the limit") << 0 << 0 << MaxChannels - 3 << QString();
}

void TestCopy::refusedAtALimit() {
    QFETCH(int, sats);
    QFETCH(int, tps);
    QFETCH(int, channels);
    QFETCH(QString, error);
    auto start = NewDatabase();
    start->SatCount = uint8_t(sats);
    start->TpCount = uint16_t(tps);
    start->ChannelCount = uint16_t(channels);
    Loaded l;
    QVERIFY(l.load(*start));
    const QByteArray before = SerializeDB5(l.doc.database());
    QSignalSpy changes(&l.doc, &DatabaseDocument::changed);
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*make(FillThere), {{1}, {}, {}});
    QCOMPARE(outcome.error, error);
    QCOMPARE(outcome.ok, error.isEmpty());
    QCOMPARE(l.doc.undoCount(), error.isEmpty() ? 1 : 0);
    if (error.isEmpty())
        QCOMPARE(l.doc.undoText(),
                 QStringLiteral("Copy 1 satellite, 2 transponders and 3 channels"));
    if (!error.isEmpty()) {
        QCOMPARE(SerializeDB5(l.doc.database()), before);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!l.doc.isModified());
    }
}

void TestCopy::nothingToCopyIsNoStep() {
    const auto db = make(FillHere);
    Loaded l;
    QVERIFY(l.load(*db));
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*db, {{0, 1}, {}, {}});
    QVERIFY(outcome.ok);
    QCOMPARE(l.doc.undoCount(), 0);
    QVERIFY(!l.doc.isModified());
}

void TestCopy::checkerFollowsACopy() {
    const auto other = MakeDemoDatabase();
    Loaded l;
    QVERIFY(l.load(*make(FillHere)));
    DatabaseChecker checker(l.doc);
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*other, {{0, 3, 5}, {}, {7}});
    QVERIFY(outcome.ok);
    QVERIFY(checker.problems() == CheckDatabase(l.doc.database()));
    l.doc.undo();
    QVERIFY(checker.problems() == CheckDatabase(l.doc.database()));
    QCOMPARE(checker.problemCount(), 0);
}

QTEST_GUILESS_MAIN(TestCopy)
#include "tst_copy.moc"
