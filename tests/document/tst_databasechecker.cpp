#include "check/checkrules.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "localisation/messages.h"
#include "sampledata/sampledata.h"
#include "support/checkfixtures.h"
#include "support/randomdb.h"
#include "support/twodatabases.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <random>

namespace {

QString writeDb(const QTemporaryDir& dir, const QString& fileName, const Database& db) {
    const QString path = dir.filePath(fileName);
    return SaveDB5(db, path) ? path : QString();
}

int pick(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

} // namespace

class TestDatabaseChecker : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MessageConstants::resetToDefaults(); }

    void followsAnEditAndItsUndo();
    void equalsAFullCheck_data();
    void equalsAFullCheck();
    void keepsNotesUntilTheSatellitesChange();
};

void TestDatabaseChecker::followsAnEditAndItsUndo() {
    QTemporaryDir dir;
    auto db = NewDatabase();
    FillConsistent(*db);
    DatabaseDocument doc;
    QVERIFY(doc.load(writeDb(dir, QStringLiteral("c.db5"), *db)).ok);
    DatabaseChecker checker(doc);
    QSignalSpy changed(&checker, &DatabaseChecker::problemsChanged);
    QCOMPARE(checker.problemCount(), 0);

    TTpRecord tp = doc.database().TpList[2];
    tp.Frequency = 11779;
    tp.Polarity = 0;
    doc.storeTransponder(2, tp);
    QVERIFY(changed.count() > 0);
    QCOMPARE(DescribedProblems(checker.problems()), QStringList{"RepeatedTP 2:2>0"});
    QCOMPARE(checker.problemCount(), 1);

    changed.clear();
    doc.undo();
    QVERIFY(changed.count() > 0);
    QCOMPARE(DescribedProblems(checker.problems()), QStringList{});
    doc.redo();
    QCOMPARE(DescribedProblems(checker.problems()), QStringList{"RepeatedTP 2:2>0"});
    // Deleting the satellite takes the problem with it, and leaves one.
    doc.deleteSatellite(0);
    QCOMPARE(DescribedProblems(checker.problems()), QStringList{});
    doc.deleteTransponder(0);
    QCOMPARE(DescribedProblems(checker.problems()), QStringList{"NoTransponders 1:0"});
}

void TestDatabaseChecker::equalsAFullCheck_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("large");
    QTest::newRow("demo database") << 1 << true << false;
    QTest::newRow("random database") << 2 << false << false;
    QTest::newRow("another random database") << 3 << false << false;
    // Thousands of channels: deletes, moves, reorders and loads that change
    // hundreds of records at once.
    QTest::newRow("large random database") << 4 << false << true;
    QTest::newRow("another large random database") << 5 << false << true;
}

// Random edits, deletes, moves, reorders, undos, redos and loads through
// the document: after each, the followed check equals a full one.
void TestDatabaseChecker::equalsAFullCheck() {
    QFETCH(int, seed);
    QFETCH(bool, demo);
    QFETCH(bool, large);
    std::mt19937 rng{uint32_t(seed)};
    RandomDbOptions options;
    options.danglingPercent = 10;
    if (large) {
        options.maxSatellites = 8;
        options.maxTransponders = 400;
        options.maxChannels = 3000;
        options.markerPercent = 10;
    }
    const auto randomStart = [&] {
        auto db = RandomDatabase(rng, options);
        for (int l = 0; l < 3; ++l)
            db->LnbList[size_t(l)].Editable = 1; // so the LNB edits below reach some
        return db;
    };
    const auto start = demo ? MakeDemoDatabase() : randomStart();
    QTemporaryDir dir;
    // Files to load over the edits: the start again, and others.
    QStringList files{writeDb(dir, QStringLiteral("r.db5"), *start)};
    for (int f = 1; f < 3; ++f)
        files << writeDb(dir, QStringLiteral("r%1.db5").arg(f), *randomStart());
    DatabaseDocument doc;
    QVERIFY(doc.load(files.front()).ok);
    DatabaseChecker checker(doc);
    // A random new order of count records.
    const auto shuffled = [&](int count) {
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        return order;
    };
    // Many records: every n-th from a random start.
    const auto everyNth = [&](int count) {
        std::vector<int> picked;
        const int n = pick(rng, 1, 4);
        for (int i = pick(rng, 0, n - 1); i < count; i += n)
            picked.push_back(i);
        return picked;
    };

    for (int step = 0; step < 600; ++step) {
        const Database& db = doc.database();
        const int sats = db.SatCount, tps = db.TpCount, channels = db.ChannelCount;
        switch (pick(rng, 0, large ? 20 : 15)) {
        case 0:
            doc.insertSatellite(pick(rng, -1, sats));
            break;
        case 1:
            doc.insertTransponder(pick(rng, -1, tps));
            break;
        case 2:
            doc.insertChannel(pick(rng, -1, channels));
            break;
        case 3:
            if (sats > 0) {
                const int i = pick(rng, 0, sats - 1);
                TSatRecord r = db.SatList[size_t(i)];
                r.LnbIndex = uint8_t(pick(rng, 0, db.LnbCount));
                doc.storeSatellite(i, r, pick(rng, 0, 5) == 0 ? pick(rng, 0, sats - 1) : -1);
            }
            break;
        case 4:
        case 5:
            if (tps > 0) {
                const int j = pick(rng, 0, tps - 1);
                TTpRecord r = db.TpList[size_t(j)];
                // Near others often, so repeats come and go.
                r.Frequency = pick(rng, 0, 1) ? db.TpList[size_t(pick(rng, 0, tps - 1))].Frequency +
                                                    pick(rng, -3, 3)
                                              : uint16_t(pick(rng, 2900, 13000));
                r.Polarity = uint8_t(pick(rng, 0, 4));
                r.SatIndex = uint8_t(pick(rng, 0, sats));
                r.SymbolRate = uint16_t(pick(rng, 0, 46000));
                doc.storeTransponder(j, r, pick(rng, 0, 5) == 0 ? pick(rng, 0, tps - 1) : -1);
            }
            break;
        case 6:
            if (channels > 0) {
                const int k = pick(rng, 0, channels - 1);
                TChannelRecord r = db.ChannelList[size_t(k)];
                r.Sid = uint16_t(pick(rng, 0, 8));
                // Now and then no transponder at all.
                r.TpIndex = pick(rng, 0, 9) ? uint16_t(pick(rng, 0, tps)) : uint16_t(0xFFFF);
                r.Name = pick(rng, 0, 3) ? TestName("Ch") : NameField{};
                doc.storeChannel(k, r, pick(rng, 0, 5) == 0 ? pick(rng, 0, channels - 1) : -1);
            }
            break;
        case 7:
            if (sats > 0 && pick(rng, 0, 3) == 0)
                doc.deleteSatellite(pick(rng, 0, sats - 1));
            break;
        case 8:
            if (tps > 0)
                doc.deleteTransponder(pick(rng, 0, tps - 1));
            break;
        case 9:
            if (channels > 0)
                doc.deleteChannels({pick(rng, 0, channels - 1), pick(rng, 0, channels - 1)});
            break;
        case 10:
            doc.undo();
            break;
        case 11:
            doc.redo();
            break;
        case 12:
            // A user LNB's type and oscillators: the reception of every
            // transponder of its satellites.
            for (int l = 0; l < db.LnbCount; ++l) {
                if (db.LnbList[size_t(l)].Editable != 1)
                    continue;
                TLnbRecord r = db.LnbList[size_t(l)];
                r.LnbType = uint8_t(pick(rng, 0, 2));
                r.Lo1Freq = uint16_t(pick(rng, 0, 1) ? 9750 : 5150);
                doc.storeLnb(l, r);
                break;
            }
            break;
        case 13:
            if (sats > 0)
                doc.moveSatellite(pick(rng, 0, sats - 1), pick(rng, -2, 2));
            break;
        case 14:
            if (tps > 0)
                doc.moveTransponder(pick(rng, 0, tps - 1), pick(rng, -2, 2));
            break;
        case 15:
            if (channels > 1)
                doc.moveChannels({pick(rng, 0, channels - 1), pick(rng, 0, channels - 1)},
                                 pick(rng, -1, 1));
            break;
        case 16:
            doc.reorder(DatabaseDocument::Table::Channels, shuffled(channels));
            break;
        case 17:
            if (pick(rng, 0, 1))
                doc.reorder(DatabaseDocument::Table::Transponders, shuffled(tps));
            else
                doc.reorder(DatabaseDocument::Table::Satellites, shuffled(sats));
            break;
        case 18:
            if (channels > 0)
                doc.moveBefore(DatabaseDocument::Table::Channels, everyNth(channels),
                               pick(rng, 0, channels));
            break;
        case 19:
            if (channels > 1)
                doc.moveChannels(everyNth(channels - 1), 1);
            break;
        case 20:
            QVERIFY(doc.load(files[pick(rng, 0, int(files.size()) - 1)]).ok);
            break;
        }
        const std::vector<CheckProblem> full = CheckDatabase(doc.database());
        if (checker.problems() != full) {
            QCOMPARE(DescribedProblems(checker.problems()), DescribedProblems(full));
            QFAIL(qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QCOMPARE(checker.problemCount(), int(full.size()));
    }
}

void TestDatabaseChecker::keepsNotesUntilTheSatellitesChange() {
    QTemporaryDir dir;
    auto db = NewDatabase();
    FillConsistent(*db);
    DatabaseDocument doc;
    QVERIFY(doc.load(writeDb(dir, QStringLiteral("n.db5"), *db)).ok);
    DatabaseChecker checker(doc);
    checker.noteLnbReplaced(1, 0);
    QCOMPARE(DescribedProblems(checker.problems()), QStringList{"LnbReplaced 1:1>0"});
    QCOMPARE(CheckProblemText(doc.database(), checker.problems().front()),
             QStringLiteral("Its LNB is not in this database; UNIVERSAL is used"));
    // A channel edit keeps it; a satellite edit ends it.
    TChannelRecord ch = doc.database().ChannelList[0];
    ch.Sid = 9;
    doc.storeChannel(0, ch);
    QCOMPARE(checker.problemCount(), 1);
    TSatRecord sat = doc.database().SatList[0];
    sat.DiseqcType = 2;
    doc.storeSatellite(0, sat);
    QCOMPARE(checker.problemCount(), 0);
}

QTEST_GUILESS_MAIN(TestDatabaseChecker)
#include "tst_databasechecker.moc"
