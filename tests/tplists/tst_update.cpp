// The difference between a satellite's transponders and a list, and the
// document's two list operations: the update and the new satellite.

#include "database/dbfile.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "document/stepeffect.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "tplists/tpdiff.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace TpLists;

namespace {

struct Tp {
    int sat, frequency, symbolRate, polarity;
};

TpSatellite listOf(const std::vector<Tp>& entries) {
    TpSatellite list;
    for (const Tp& t : entries) {
        TpEntry e;
        e.frequency = uint16_t(t.frequency);
        e.symbolRate = uint16_t(t.symbolRate);
        e.polarity = uint8_t(t.polarity);
        list.entries.push_back(e);
    }
    return list;
}

// Transponders in table order; each gets a unique network name ("n<pos>")
// that says which one a channel named.
std::unique_ptr<Database> databaseOf(const std::vector<Tp>& tps, int satellites = 3) {
    auto db = std::make_unique<Database>();
    // Two universal LNBs: every Ku-band frequency is received.
    db->LnbCount = 2;
    for (int l = 0; l < 2; ++l)
        db->LnbList[size_t(l)] = {NameField{}, 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    db->SatCount = uint8_t(satellites);
    for (int s = 0; s < satellites; ++s) {
        PackName(QStringLiteral("Sat %1").arg(s), db->SatList[size_t(s)].Name);
        db->SatList[size_t(s)].LnbIndex = uint8_t(s % 2);
        db->SatList[size_t(s)].DiseqcType = 2;
        db->SatList[size_t(s)].DiseqcPort = uint8_t(s);
        db->SatList[size_t(s)].LnbPower = 6;
    }
    db->TpCount = uint16_t(tps.size());
    for (size_t i = 0; i < tps.size(); ++i) {
        TTpRecord& r = db->TpList[i];
        r.SatIndex = uint8_t(tps[i].sat);
        r.Frequency = uint16_t(tps[i].frequency);
        r.SymbolRate = uint16_t(tps[i].symbolRate);
        r.Polarity = uint8_t(tps[i].polarity);
        PackName(QStringLiteral("n%1").arg(i), r.Network);
    }
    return db;
}

void addChannels(Database& db, const std::vector<int>& tpIndexes) {
    for (int t : tpIndexes) {
        TChannelRecord& c = db.ChannelList[db.ChannelCount];
        c.TpIndex = uint16_t(t);
        c.Sid = db.ChannelCount;
        PackName(QStringLiteral("c%1").arg(db.ChannelCount), c.Name);
        ++db.ChannelCount;
    }
}

QString kindText(TpChange k) {
    switch (k) {
    case TpChange::New:
        return QStringLiteral("new");
    case TpChange::Changed:
        return QStringLiteral("changed");
    case TpChange::Unchanged:
        return QStringLiteral("unchanged");
    default:
        return QStringLiteral("missing");
    }
}

// "kind:old->new" per row, old and new as frequency/symbol rate.
QStringList rowsText(const TpDiff& diff) {
    QStringList out;
    for (const TpDiffRow& r : diff.rows) {
        QString s = kindText(r.kind) + u':';
        if (r.kind != TpChange::New)
            s += QStringLiteral("%1/%2").arg(r.oldFrequency).arg(r.oldSymbolRate);
        if (r.kind == TpChange::Changed)
            s += QStringLiteral("->");
        if (r.kind == TpChange::New || r.kind == TpChange::Changed)
            s += QStringLiteral("%1/%2").arg(r.newFrequency).arg(r.newSymbolRate);
        out << s;
    }
    return out;
}

// What each channel names: the transponder's network tag, or "-" for a
// reference that names none.
QStringList channelTargets(const Database& db) {
    QStringList out;
    for (int c = 0; c < db.ChannelCount; ++c) {
        const int t = db.ChannelList[size_t(c)].TpIndex;
        out << (t < db.TpCount ? UnpackName(db.TpList[size_t(t)].Network) : QStringLiteral("-"));
    }
    return out;
}

// "11654 V 5632", with " adjusted" for an entry the reader adjusted.
TpEntry entryOf(const QString& text) {
    const QStringList f = text.split(u' ');
    TpEntry e;
    e.frequency = uint16_t(f[0].toInt());
    e.polarity = uint8_t(QStringLiteral("VHLR").indexOf(f[1]));
    e.symbolRate = uint16_t(f[2].toInt());
    e.adjusted = f.size() > 3 && f[3] == QLatin1String("adjusted");
    return e;
}

TpSatellite listOfTexts(const QStringList& entries) {
    TpSatellite list;
    for (const QString& t : entries)
        list.entries.push_back(entryOf(t));
    return list;
}

QString carrierText(int frequency, int polarity, int symbolRate) {
    return QStringLiteral("%1 %2 %3")
        .arg(frequency)
        .arg(QStringLiteral("VHLR")[polarity])
        .arg(symbolRate);
}

// "changed 11657 V 30000 -> 11654 V 5632: rate" per row: the kind, the
// values, then "+" for a checked row or its doubts.
QStringList judgedRows(const TpDiff& diff) {
    QStringList out;
    for (const TpDiffRow& r : diff.rows) {
        QString s = kindText(r.kind);
        if (r.kind != TpChange::New)
            s += u' ' + carrierText(r.oldFrequency, r.polarity, r.oldSymbolRate);
        if (r.kind == TpChange::Changed)
            s += QStringLiteral(" ->");
        if (r.kind == TpChange::New || r.kind == TpChange::Changed)
            s += u' ' + carrierText(r.newFrequency, r.polarity, r.newSymbolRate);
        QStringList marks;
        if (r.checked)
            marks << QStringLiteral("+");
        if (r.doubts & DoubtAdjusted)
            marks << QStringLiteral("adjusted");
        if (r.doubts & DoubtRate)
            marks << QStringLiteral("rate");
        if (r.doubts & DoubtOutsideLnb)
            marks << QStringLiteral("lnb");
        if (r.doubts & DoubtRepeats)
            marks << QStringLiteral("repeats ") +
                         carrierText(r.repeatsFrequency, r.polarity, r.repeatsSymbolRate);
        if (!marks.isEmpty())
            s += QStringLiteral(": ") + marks.join(QStringLiteral(", "));
        out << s;
    }
    return out;
}

// Satellite 1 (a universal LNB) with the given transponders, and
// transponders of satellites 0 and 2 beside them that never count.
std::unique_ptr<Database> satelliteOf(const QStringList& transponders) {
    std::vector<Tp> tps = {{0, 12621, 27500, 0}, {2, 11005, 27500, 0}};
    for (const QString& t : transponders) {
        const TpEntry e = entryOf(t);
        tps.push_back({1, e.frequency, e.symbolRate, e.polarity});
    }
    return databaseOf(tps);
}

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

private slots:
    void init() { MessageConstants::resetToDefaults(); }
    void matching_data();
    void matching();
    void diffRows();
    void doubts_data();
    void doubts();
    void removedOnesAreNotRepeated();
    void doubtTexts();
    void newSatelliteRows_data();
    void newSatelliteRows();
    void applyKeepsEveryChannel();
    void danglingReferencesStayDangling();
    void replacedTranspondersKeepTheirPlace_data();
    void replacedTranspondersKeepTheirPlace();
    void fullListRefused_data();
    void fullListRefused();
    void invalidPlansRefused();
    void newSatelliteFromList();
    void newSatellitePortAndName_data();
    void newSatellitePortAndName();
    void newSatelliteRefused();

private:
    QByteArray load(DatabaseDocument& doc, const Database& db);
    QTemporaryDir m_dir;
    int m_files = 0;
};

QByteArray TestUpdate::load(DatabaseDocument& doc, const Database& db) {
    const QString path = m_dir.filePath(QStringLiteral("db%1.db5").arg(m_files++));
    if (!SaveDB5(db, path) || !doc.load(path))
        qFatal("cannot load %s", qPrintable(path));
    return SerializeDB5(doc.database());
}

void TestUpdate::matching_data() {
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QStringList>("listed"); // "frequency/polarity"
    QTest::addColumn<QStringList>("rows");
    // The satellite (1) holds 11000 V, 11004 V, 11010 H; satellite 0 holds
    // 11001 V, which never matches.
    QTest::newRow("exact") << 3 << QStringList{"11000/0", "11004/0", "11010/1"}
                           << QStringList{"unchanged:11000/27500", "unchanged:11004/27500",
                                          "unchanged:11010/27500"};
    QTest::newRow("within the tolerance, polarity must agree")
        << 3 << QStringList{"11003/0", "11010/0"}
        << QStringList{"missing:11000/27500", "changed:11004/27500->11003/27500", "new:11010/27500",
                       "missing:11010/27500"};
    QTest::newRow("nearest wins, each once")
        << 3 << QStringList{"11001/0", "11003/0"}
        << QStringList{"changed:11000/27500->11001/27500", "changed:11004/27500->11003/27500",
                       "missing:11010/27500"};
    QTest::newRow("a closer entry takes it first")
        << 5 << QStringList{"11001/0", "11005/0", "11004/0"}
        << QStringList{"changed:11000/27500->11001/27500", "unchanged:11004/27500",
                       "new:11005/27500", "missing:11010/27500"};
    QTest::newRow("a tie goes to the earlier transponder")
        << 3 << QStringList{"11002/0"}
        << QStringList{"changed:11000/27500->11002/27500", "missing:11004/27500",
                       "missing:11010/27500"};
    QTest::newRow("tolerance 0") << 0 << QStringList{"11001/0"}
                                 << QStringList{"missing:11000/27500", "new:11001/27500",
                                                "missing:11004/27500", "missing:11010/27500"};
}

void TestUpdate::matching() {
    QFETCH(int, tolerance);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, rows);
    const auto db = databaseOf(
        {{1, 11000, 27500, 0}, {0, 11001, 27500, 0}, {1, 11004, 27500, 0}, {1, 11010, 27500, 1}});
    std::vector<Tp> entries;
    for (const QString& l : listed)
        entries.push_back({1, l.section('/', 0, 0).toInt(), 27500, l.section('/', 1).toInt()});
    const TpDiff diff = DiffTransponders(*db, 1, listOf(entries), tolerance);
    QCOMPARE(rowsText(diff), rows);
}

void TestUpdate::diffRows() {
    const auto db = databaseOf(
        {{0, 10714, 22000, 1}, {1, 10714, 22000, 1}, {0, 10729, 22000, 0}, {0, 12000, 27500, 0}});
    addChannels(*db, {0, 3, 3, 1, 2, 3});
    const TpDiff diff = DiffTransponders(
        *db, 0, listOf({{0, 10729, 27500, 0}, {0, 10714, 22000, 1}, {0, 11000, 27500, 1}}));
    QCOMPARE(rowsText(diff),
             (QStringList{"unchanged:10714/22000", "changed:10729/22000->10729/27500",
                          "new:11000/27500", "missing:12000/27500"}));
    QCOMPARE(diff.rows[0].channels, 1);
    QCOMPARE(diff.rows[1].channels, 1);
    QCOMPARE(diff.rows[3].channels, 3);
    QCOMPARE(diff.rows[3].transponder, 3);
    // New and changed are checked, the others not.
    QVERIFY(!diff.rows[0].checked && diff.rows[1].checked && diff.rows[2].checked &&
            !diff.rows[3].checked);
    QCOMPARE(DiffSummary(diff),
             QStringLiteral("1 new, 1 changed, 1 unchanged, 1 not in the list (3 channels)"));
    QCOMPARE(diff.channelsRemoved(), 0);
    TpDiff removing = diff;
    removing.rows[3].checked = true;
    QCOMPARE(removing.channelsRemoved(), 3);
    const TpUpdatePlan plan = PlanFromDiff(removing);
    QCOMPARE(int(plan.changes.size()), 1);
    QCOMPARE(plan.changes[0].transponder, 2);
    QCOMPARE(int(plan.additions.size()), 1);
    QCOMPARE(plan.removals, std::vector<int>{3});
}

void TestUpdate::doubts_data() {
    QTest::addColumn<QStringList>("transponders"); // satellite 1's
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("rows");
    // The symbol rate of what is matched.
    QTest::newRow("rate far off: another carrier")
        << QStringList{"11657 V 30000"} << QStringList{"11654 V 5632"}
        << QStringList{"changed 11657 V 30000 -> 11654 V 5632: rate"};
    QTest::newRow("rate kept") << QStringList{"11657 V 27500"} << QStringList{"11657 V 27500"}
                               << QStringList{"unchanged 11657 V 27500"};
    QTest::newRow("rate within half")
        << QStringList{"11657 V 27500"} << QStringList{"11657 V 22000"}
        << QStringList{"changed 11657 V 27500 -> 11657 V 22000: +"};
    QTest::newRow("rate exactly half apart")
        << QStringList{"11657 V 20000"} << QStringList{"11657 V 30000"}
        << QStringList{"changed 11657 V 20000 -> 11657 V 30000: +"};
    QTest::newRow("rate doubled") << QStringList{"11657 V 20000"} << QStringList{"11657 V 40001"}
                                  << QStringList{"changed 11657 V 20000 -> 11657 V 40001: rate"};
    // The LNB: universal, 10700-12750 MHz.
    QTest::newRow("Ka band on a universal LNB")
        << QStringList{"11000 V 27500"}
        << QStringList{"18507 V 27500", "11000 V 27500", "18774 H 27500", "12750 H 27500",
                       "10699 H 27500"}
        << QStringList{"new 10699 H 27500: lnb", "unchanged 11000 V 27500", "new 12750 H 27500: +",
                       "new 18507 V 27500: lnb", "new 18774 H 27500: lnb"};
    // Repeats: of a transponder that stays, of an earlier entry.
    QTest::newRow("beside a transponder matched exactly")
        << QStringList{"12620 V 27500"} << QStringList{"12621 V 27500", "12620 V 27500"}
        << QStringList{"unchanged 12620 V 27500", "new 12621 V 27500: repeats 12620 V 27500"};
    QTest::newRow("beside one not in the list, which stays")
        << QStringList{"11000 V 27500", "11100 V 27500"} << QStringList{"11010 V 27500"}
        << QStringList{"missing 11000 V 27500", "new 11010 V 27500: repeats 11000 V 27500",
                       "missing 11100 V 27500"};
    QTest::newRow("beside a changed one's old place")
        << QStringList{"11000 V 27500"} << QStringList{"11003 V 27500", "10990 V 27500"}
        << QStringList{"new 10990 V 27500: repeats 11000 V 27500",
                       "changed 11000 V 27500 -> 11003 V 27500: +"};
    QTest::newRow("a changed one does not repeat itself")
        << QStringList{"11000 V 27500"} << QStringList{"11002 V 22000"}
        << QStringList{"changed 11000 V 27500 -> 11002 V 22000: +"};
    QTest::newRow("the later of two entries")
        << QStringList{} << QStringList{"11010 V 27500", "11000 V 27500", "11040 V 27500"}
        << QStringList{"new 11000 V 27500: repeats 11010 V 27500", "new 11010 V 27500: +",
                       "new 11040 V 27500: +"};
    QTest::newRow("the nearest one is named")
        << QStringList{"11000 V 27500"}
        << QStringList{"11000 V 27500", "11020 V 27500", "11012 V 27500"}
        << QStringList{"unchanged 11000 V 27500", "new 11012 V 27500: repeats 11020 V 27500",
                       "new 11020 V 27500: +"};
    QTest::newRow("narrow carriers, other polarisation, other satellites")
        << QStringList{}
        << QStringList{"11000 V 1000", "11001 V 1000", "11005 H 27500", "12621 H 27500"}
        << QStringList{"new 11000 V 1000: +", "new 11001 V 1000: +", "new 11005 H 27500: +",
                       "new 12621 H 27500: +"};
    QTest::newRow("wide carriers 19 MHz apart")
        << QStringList{"11000 V 27500"} << QStringList{"11000 V 27500", "11019 V 27500"}
        << QStringList{"unchanged 11000 V 27500", "new 11019 V 27500: +"};
    // What the reader did.
    QTest::newRow("adjusted by the reader")
        << QStringList{"11000 V 40000"}
        << QStringList{"11000 V 45000 adjusted", "11500 H 1000 adjusted"}
        << QStringList{"changed 11000 V 40000 -> 11000 V 45000: adjusted",
                       "new 11500 H 1000: adjusted"};
    QTest::newRow("every doubt at once")
        << QStringList{"18000 V 30000", "18010 V 27500"} << QStringList{"18001 V 5000 adjusted"}
        << QStringList{"changed 18000 V 30000 -> 18001 V 5000: adjusted, rate, lnb, repeats "
                       "18010 V 27500",
                       "missing 18010 V 27500"};
}

void TestUpdate::doubts() {
    QFETCH(QStringList, transponders);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, rows);
    const auto db = satelliteOf(transponders);
    const TpDiff diff = DiffTransponders(*db, 1, listOfTexts(listed));
    QCOMPARE(judgedRows(diff), rows);
    const int doubtful = int(rows.filter(QRegularExpression(QStringLiteral(": [a-z]"))).size());
    QCOMPARE(diff.doubtful(), doubtful);
    // The plan takes the checked rows only.
    const TpUpdatePlan plan = PlanFromDiff(diff);
    QCOMPARE(int(plan.additions.size() + plan.changes.size()), int(rows.filter(u": +"_qs).size()));
}

// When the missing transponders go, a list entry beside one of them is no
// repeat: 12635 V replaces 12644 V.
void TestUpdate::removedOnesAreNotRepeated() {
    const auto db = satelliteOf({"12644 V 29900", "12700 H 27500"});
    const TpSatellite list = listOfTexts({"12635 V 27500", "12700 H 27500"});
    const TpDiff kept = DiffTransponders(*db, 1, list);
    QCOMPARE(judgedRows(kept), (QStringList{"new 12635 V 27500: repeats 12644 V 29900",
                                            "missing 12644 V 29900", "unchanged 12700 H 27500"}));
    const TpDiff removed = DiffTransponders(*db, 1, list, DefaultTolerance, true);
    QCOMPARE(judgedRows(removed), (QStringList{"new 12635 V 27500: +", "missing 12644 V 29900: +",
                                               "unchanged 12700 H 27500"}));
    const TpUpdatePlan plan = PlanFromDiff(removed);
    QCOMPARE(int(plan.additions.size()), 1);
    QCOMPARE(int(plan.removals.size()), 1);
}

// The reasons in the current language; the summary counts the rows left
// unchecked and says nothing of them when there are none.
void TestUpdate::doubtTexts() {
    auto db = satelliteOf({"18000 V 30000", "18010 V 27500", "11000 V 27500"});
    // Satellite 0 has no LNB to judge by.
    db->SatList[0].LnbIndex = 2;
    const TpSatellite list = listOfTexts({"18001 V 5000 adjusted", "11000 V 27500"});
    const TpDiff diff = DiffTransponders(*db, 1, list);
    QCOMPARE(diff.rows[1].kind, TpChange::Changed);
    QCOMPARE(DoubtText(diff.rows[0]), QString());
    QCOMPARE(
        DoubtText(diff.rows[1]),
        QStringLiteral("Values changed to fit the meter; Symbol rate 30000 -> 5000 kS/s, maybe "
                       "another carrier; The LNB cannot receive 18001 MHz; Repeats "
                       "18010-V-27500"));
    QCOMPARE(DiffSummary(diff), QStringLiteral("0 new, 1 changed, 1 unchanged, 1 not in the list "
                                               "(0 channels); 1 left unchecked (see the notes)"));
    const TpDiff onOther = DiffTransponders(*db, 0, list);
    QCOMPARE(onOther.doubtful(), 1); // adjusted, but no LNB to judge by
    QCOMPARE(DoubtText(onOther.rows.back()), QStringLiteral("Values changed to fit the meter"));

    LanguageFile german;
    const Result r = ReadLanguageFile(
        QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"), german);
    QVERIFY2(r.ok, qPrintable(r.error));
    MessageConstants::apply(*german.constants());
    QCOMPARE(DoubtText(diff.rows[1]),
             QStringLiteral(u"Werte an das Gerät angepasst; Symbolrate 30000 -> 5000 kS/s, "
                            u"vielleicht ein anderer Träger; Das LNB kann 18001 MHz nicht "
                            u"empfangen; Wiederholt 18010-V-27500"));
    QVERIFY(DiffSummary(diff).endsWith(QStringLiteral("; 1 nicht angehakt (siehe die Hinweise)")));
}

void TestUpdate::newSatelliteRows_data() {
    QTest::addColumn<int>("templateSat");
    QTest::addColumn<QStringList>("rows");
    // Satellite 1 is on a universal LNB, satellite 2 on one that does not
    // exist.
    QTest::newRow("the template's LNB")
        << 1
        << QStringList{"new 10700 V 27500: adjusted", "new 11000 V 27500: +",
                       "new 11005 V 27500: repeats 11000 V 27500", "new 12000 H 27500: +",
                       "new 18507 V 27500: lnb"};
    QTest::newRow("no template") << 17
                                 << QStringList{"new 10700 V 27500: adjusted",
                                                "new 11000 V 27500: +",
                                                "new 11005 V 27500: repeats 11000 V 27500",
                                                "new 12000 H 27500: +", "new 18507 V 27500: +"};
    QTest::newRow("a template without its LNB")
        << 2
        << QStringList{"new 10700 V 27500: adjusted", "new 11000 V 27500: +",
                       "new 11005 V 27500: repeats 11000 V 27500", "new 12000 H 27500: +",
                       "new 18507 V 27500: +"};
}

// The entries as a new satellite's: none of the database's transponders
// count, earlier entries do.
void TestUpdate::newSatelliteRows() {
    QFETCH(int, templateSat);
    QFETCH(QStringList, rows);
    auto db = satelliteOf({"11010 V 27500", "12001 H 27500"});
    db->SatList[2].LnbIndex = 5;
    const TpSatellite list = listOfTexts({"12000 H 27500", "18507 V 27500", "11000 V 27500",
                                          "11005 V 27500", "10700 V 27500 adjusted"});
    const TpDiff diff = NewSatelliteRows(*db, templateSat, list);
    QCOMPARE(judgedRows(diff), rows);
    QCOMPARE(diff.rows[0].entry, 4);
    const TpUpdatePlan plan = PlanFromDiff(diff);
    QCOMPARE(int(plan.additions.size()), int(rows.filter(u": +"_qs).size()));
    QVERIFY(plan.changes.empty() && plan.removals.empty());
}

// Satellite 1's transponders interleaved with those of 0 and 2, channels
// on all of them: after the update every channel still names the
// transponder it named, the new ones sit after the satellite's last one
// in frequency order, and undo gives back the bytes.
void TestUpdate::applyKeepsEveryChannel() {
    const auto db = databaseOf({{1, 12000, 27500, 0},
                                {0, 11000, 27500, 0},
                                {1, 10700, 22000, 1},
                                {2, 10700, 22000, 1},
                                {1, 11500, 27500, 0},
                                {1, 11800, 27500, 1},
                                {0, 11900, 27500, 1},
                                {2, 12500, 27500, 0}});
    addChannels(*db, {7, 0, 4, 5, 5, 1, 2, 6, 3, 4, 0});
    DatabaseDocument doc;
    const QByteArray original = load(doc, *db);
    const QStringList targetsBefore = channelTargets(doc.database());

    TpDiff diff = DiffTransponders(doc.database(), 1,
                                   listOf({{1, 12001, 30000, 0},
                                           {1, 10700, 22000, 1},
                                           {1, 12600, 27500, 1},
                                           {1, 10800, 27500, 0},
                                           {1, 11800, 27500, 1}}));
    // 11500 V is not in the list; remove it with its two channels.
    for (TpDiffRow& r : diff.rows)
        r.checked = r.checked || r.kind == TpChange::Missing;
    QCOMPARE(diff.channelsRemoved(), 2);
    QSignalSpy changes(&doc, &DatabaseDocument::changed);
    const Result r = doc.applyTransponderUpdate(1, PlanFromDiff(diff));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(doc.undoText(), QStringLiteral("Update the transponders of satellite Sat 1"));
    QCOMPARE(doc.undoCount(), 1);
    QCOMPARE(changes.count(), 1);
    const StepEffect effect = changes.first().at(0).value<StepEffect>();
    QVERIFY(effect.isReset(DatabaseDocument::Table::Transponders));
    QVERIFY(effect.isReset(DatabaseDocument::Table::Channels));

    const Database& after = doc.database();
    QStringList order;
    for (int t = 0; t < after.TpCount; ++t) {
        const TTpRecord& tp = after.TpList[size_t(t)];
        order << QStringLiteral("%1:%2:%3")
                     .arg(tp.SatIndex)
                     .arg(tp.Frequency)
                     .arg(UnpackName(tp.Network));
    }
    QCOMPARE(order,
             (QStringList{"1:12001:n0", "0:11000:n1", "1:10700:n2", "2:10700:n3", "1:11800:n5",
                          "1:10800:", "1:12600:", "0:11900:n6", "2:12500:n7"}));
    QCOMPARE(int(after.TpList[0].SymbolRate), 30000);
    QStringList expected = targetsBefore;
    expected.removeAll(QStringLiteral("n4"));
    QCOMPARE(channelTargets(after), expected);
    QCOMPARE(int(after.ChannelCount), 9);

    const QByteArray applied = SerializeDB5(after);
    doc.undo();
    QCOMPARE(SerializeDB5(doc.database()), original);
    QVERIFY(!doc.isModified());
    doc.redo();
    QCOMPARE(SerializeDB5(doc.database()), applied);
}

void TestUpdate::danglingReferencesStayDangling() {
    const auto db = databaseOf({{0, 11000, 27500, 0}, {1, 11100, 27500, 0}});
    // Past the count, at the count, the marker, and one naming a record.
    addChannels(*db, {3, 2, 65535, 1});
    DatabaseDocument doc;
    const QByteArray original = load(doc, *db);
    TpUpdatePlan plan;
    plan.additions = {{12000, 27500, 0}, {12100, 27500, 0}};
    QVERIFY(doc.applyTransponderUpdate(0, plan).ok);
    QCOMPARE(channelTargets(doc.database()), (QStringList{"-", "-", "-", "n1"}));
    doc.undo();
    QCOMPARE(SerializeDB5(doc.database()), original);
}

void TestUpdate::replacedTranspondersKeepTheirPlace_data() {
    QTest::addColumn<std::vector<Tp>>("tps");
    QTest::addColumn<QString>("order");
    // Satellite 1's transponders all go; the list's new ones take their
    // place, not the end of the table.
    QTest::newRow("between others") << std::vector<Tp>{{0, 11000, 27500, 0},
                                                       {1, 11500, 27500, 0},
                                                       {1, 11600, 27500, 0},
                                                       {2, 10700, 22000, 1}}
                                    << "0:11000 1:12000 1:12100 2:10700";
    QTest::newRow("scattered") << std::vector<Tp>{{1, 11500, 27500, 0},
                                                  {0, 11000, 27500, 0},
                                                  {1, 11600, 27500, 0}}
                               << "1:12000 1:12100 0:11000";
    QTest::newRow("none before") << std::vector<Tp>{{0, 11000, 27500, 0}, {2, 10700, 22000, 1}}
                                 << "0:11000 2:10700 1:12000 1:12100";
}

void TestUpdate::replacedTranspondersKeepTheirPlace() {
    QFETCH(std::vector<Tp>, tps);
    QFETCH(QString, order);
    const auto db = databaseOf(tps);
    DatabaseDocument doc;
    const QByteArray original = load(doc, *db);
    TpDiff diff =
        DiffTransponders(doc.database(), 1, listOf({{1, 12000, 27500, 0}, {1, 12100, 27500, 0}}));
    for (TpDiffRow& r : diff.rows)
        r.checked = true;
    QVERIFY(doc.applyTransponderUpdate(1, PlanFromDiff(diff)).ok);
    QStringList got;
    for (int t = 0; t < doc.database().TpCount; ++t) {
        const TTpRecord& tp = doc.database().TpList[size_t(t)];
        got << QStringLiteral("%1:%2").arg(tp.SatIndex).arg(tp.Frequency);
    }
    QCOMPARE(got.join(u' '), order);
    doc.undo();
    QCOMPARE(SerializeDB5(doc.database()), original);
}

void TestUpdate::fullListRefused_data() {
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("additions");
    QTest::addColumn<QString>("error"); // empty: applied
    // 5990 transponders, 10 of them on satellite 0.
    QTest::newRow("fits exactly") << 0 << 10 << QString();
    QTest::newRow("one too many") << 0 << 11
                                  << "Only 10 of the 11 new transponders fit in the list (6000 at "
                                     "most). Nothing was changed.";
    QTest::newRow("removals make room") << 3 << 13 << QString();
    QTest::newRow("removals not enough") << 3 << 20
                                         << "Only 13 of the 20 new transponders fit in the list "
                                            "(6000 at most). Nothing was changed.";
}

void TestUpdate::fullListRefused() {
    QFETCH(int, removals);
    QFETCH(int, additions);
    QFETCH(QString, error);
    std::vector<Tp> tps;
    tps.reserve(5990);
    for (int t = 0; t < 5990; ++t)
        tps.push_back({t < 10 ? 0 : 1, 10000 + t, 27500, 0});
    const auto db = databaseOf(tps);
    DatabaseDocument doc;
    const QByteArray original = load(doc, *db);
    TpUpdatePlan plan;
    for (int i = 0; i < removals; ++i)
        plan.removals.push_back(i);
    for (int i = 0; i < additions; ++i)
        plan.additions.push_back({uint16_t(20000 + i), 27500, 1});
    const Result r = doc.applyTransponderUpdate(0, plan);
    QCOMPARE(r.error, error);
    if (error.isEmpty()) {
        QCOMPARE(int(doc.database().TpCount), 5990 - removals + additions);
        return;
    }
    QVERIFY(!doc.canUndo());
    QCOMPARE(SerializeDB5(doc.database()), original);
}

void TestUpdate::invalidPlansRefused() {
    const auto db = databaseOf({{0, 11000, 27500, 0}, {1, 11100, 27500, 0}});
    DatabaseDocument doc;
    const QByteArray original = load(doc, *db);
    TpUpdatePlan otherSatellite;
    otherSatellite.removals = {1};
    TpUpdatePlan twice;
    twice.changes = {{0, 11001, 27500}};
    twice.removals = {0};
    TpUpdatePlan outside;
    outside.changes = {{2, 11001, 27500}};
    for (const TpUpdatePlan& p : {otherSatellite, twice, outside})
        QVERIFY(!doc.applyTransponderUpdate(0, p).ok);
    QVERIFY(!doc.applyTransponderUpdate(3, TpUpdatePlan{}).ok);
    // Nothing to do: no step.
    TpUpdatePlan same;
    same.changes = {{0, 11000, 27500}};
    QVERIFY(doc.applyTransponderUpdate(0, same).ok);
    QVERIFY(!doc.canUndo());
    QCOMPARE(SerializeDB5(doc.database()), original);
}

void TestUpdate::newSatelliteFromList() {
    const auto db = databaseOf({{0, 11000, 27500, 0}, {1, 11100, 27500, 0}});
    addChannels(*db, {1, 0, 2});
    DatabaseDocument doc;
    const QByteArray original = load(doc, *db);
    TpSatellite list = listOf({{0, 12000, 27500, 1}, {0, 10700, 22000, 0}, {0, 11000, 27500, 3}});
    list.name = QStringLiteral("Hispasat-30.0W");
    list.hasOrbit = true;
    list.orbit = 300;
    QSignalSpy current(&doc, &DatabaseDocument::changed);
    QVERIFY(doc.newSatelliteFromList(list, 1).ok);
    const Database& after = doc.database();
    QCOMPARE(int(after.SatCount), 4);
    const TSatRecord& sat = after.SatList[3];
    QCOMPARE(UnpackName(sat.Name), QStringLiteral("Hispasat-30.0W"));
    QCOMPARE(int(sat.Orbit), 300);
    QCOMPARE(int(sat.LnbIndex), 1);
    // Ports 0, 1 and 2 of DISEQC 1.0 are taken: the first free one.
    QCOMPARE(int(sat.DiseqcType), 2);
    QCOMPARE(int(sat.DiseqcPort), 3);
    QCOMPARE(int(sat.LnbPower), 6);
    QCOMPARE(int(after.TpCount), 5);
    QCOMPARE(int(after.TpList[2].Frequency), 10700);
    QCOMPARE(int(after.TpList[3].Frequency), 11000);
    QCOMPARE(int(after.TpList[4].Frequency), 12000);
    for (int t = 2; t < 5; ++t)
        QCOMPARE(int(after.TpList[size_t(t)].SatIndex), 3);
    QCOMPARE(doc.undoText(), QStringLiteral("New satellite Hispasat-30.0W with 3 transponders"));
    QCOMPARE(current.last().at(0).value<StepEffect>().focus, 3);
    // A template that does not exist: the first satellite's settings.
    doc.undo();
    QCOMPARE(SerializeDB5(doc.database()), original);
    QVERIFY(doc.newSatelliteFromList(list, 17).ok);
    QCOMPARE(int(doc.database().SatList[3].LnbIndex), 0);
    QCOMPARE(int(doc.database().SatList[3].DiseqcPort), 3);
}

void TestUpdate::newSatellitePortAndName_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("ports"); // of the satellites there, all of the type
    QTest::addColumn<int>("port");         // the new one's
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("name");
    QTest::newRow("tone burst, A taken") << 1 << QList<int>{0} << 1 << "Astra-19.2E"
                                         << "Astra-19.2E";
    QTest::newRow("tone burst, both taken: the template's")
        << 1 << QList<int>{0, 1} << 0 << "Astra-19.2E"
        << "Astra-19.2E";
    QTest::newRow("1.0, a gap") << 2 << QList<int>{0, 2} << 1 << "x"
                                << "x";
    QTest::newRow("1.0, ports read through its bits") << 2 << QList<int>{4, 1} << 2 << "x"
                                                      << "x";
    QTest::newRow("1.1, sixteen ports")
        << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14} << 15 << "x"
        << "x";
    QTest::newRow("motor: the template's port") << 4 << QList<int>{0, 0} << 0 << "x"
                                                << "x";
    QTest::newRow("none: the template's port") << 0 << QList<int>{0} << 0 << "x"
                                               << "x";
    // Names past 15 characters lose the orbit before their end.
    QTest::newRow("long name with an orbit") << 0 << QList<int>{0} << 0 << "Eutelsat-9B-9.0E"
                                             << "Eutelsat-9B";
    QTest::newRow("long name, orbit in front")
        << 0 << QList<int>{0} << 0 << "19.2E Astra 1KR/1L/1M/1N"
        << "19.2E Astra 1KR";
    QTest::newRow("long name, still long without the orbit")
        << 0 << QList<int>{0} << 0 << "EutelsatHotbird13B_13.0E"
        << "EutelsatHotbird";
}

// The new satellite takes the template's switch type on the first port no
// satellite of that type uses, so it does not share the template's dish.
void TestUpdate::newSatellitePortAndName() {
    QFETCH(int, type);
    QFETCH(QList<int>, ports);
    QFETCH(int, port);
    QFETCH(QString, listName);
    QFETCH(QString, name);
    const auto db = databaseOf({}, int(ports.size()));
    for (int i = 0; i < ports.size(); ++i) {
        db->SatList[size_t(i)].DiseqcType = uint8_t(type);
        db->SatList[size_t(i)].DiseqcPort = uint8_t(ports[i]);
    }
    DatabaseDocument doc;
    load(doc, *db);
    TpSatellite list = listOf({{0, 12000, 27500, 1}});
    list.name = listName;
    QVERIFY(doc.newSatelliteFromList(list, 0).ok);
    const TSatRecord& sat = doc.database().SatList[size_t(ports.size())];
    QCOMPARE(int(sat.DiseqcType), type);
    QCOMPARE(int(sat.DiseqcPort), port);
    QCOMPARE(UnpackName(sat.Name), name);
}

void TestUpdate::newSatelliteRefused() {
    const TpSatellite list = listOf({{0, 12000, 27500, 1}, {0, 12100, 27500, 1}});
    {
        std::vector<Tp> tps(5999, {0, 11000, 27500, 0});
        const auto db = databaseOf(tps);
        DatabaseDocument doc;
        load(doc, *db);
        QCOMPARE(doc.newSatelliteFromList(list, 0).error,
                 QStringLiteral("Only 1 of the 2 new transponders fits in the list (6000 at most). "
                                "Nothing was changed."));
        QVERIFY(!doc.canUndo());
    }
    const auto db = databaseOf({}, MaxSatellites);
    DatabaseDocument doc;
    load(doc, *db);
    QCOMPARE(doc.newSatelliteFromList(list, 0).error, ConstText("SatListFull"));
    QVERIFY(!doc.canUndo());
}

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
