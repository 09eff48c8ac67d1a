#include "check/cascade.h"
#include "check/checkrules.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "database/tableops.h"
#include "localisation/languagefile.h"
#include "localisation/messages.h"
#include "sampledata/sampledata.h"
#include "support/checkfixtures.h"
#include "support/randomdb.h"
#include "support/twodatabases.h"

#include <QtTest>

#include <memory>
#include <random>

namespace {

// Every rule broken once.
void oneOfEach(Database& db) {
    FillConsistent(db);
    db.SatCount = 4;
    db.SatList[2] = {TestName("Empty"), 0, 2, 1, 0, 0x8010};
    db.SatList[3] = {TestName("No LNB"), 7, 2, 1, 0, 0x8020}; // the port of 2
    db.TpCount = 8;
    db.TpList[3] = {0, TestName("SES"), 11780, 27500, 0}; // repeats 0
    db.TpList[4] = {0, TestName("SES"), 10600, 27500, 1}; // low band: 850 MHz
    db.TpList[5] = {1, TestName("IS"), 3900, 500, 0};     // symbol rate
    db.TpList[6] = {9, TestName("Lost"), 3900, 27500, 0}; // no satellite
    db.TpList[7] = {3, TestName("Any"), 1, 27500, 0};     // no LNB to judge by
    db.ChannelCount = 6;
    db.ChannelList[3] = {2, 1, TestName("ZDF 2"), 0, 0, 0, 0, 0, 0, 1}; // SID of 1
    db.ChannelList[4] = {2, 5, NameField{}, 0, 0, 0, 0, 0, 0, 1};
    db.ChannelList[5] = {8, 5, TestName("Lost"), 0, 0, 0, 0, 0, 0, 1};
}

using Fixture = void (*)(Database&);

} // namespace

class TestCheck : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MessageConstants::resetToDefaults(); }

    void reception_data();
    void reception();
    void rules_data();
    void rules();
    void sharedPortRule_data();
    void sharedPortRule();
    void repeatRule_data();
    void repeatRule();
    void repeatsEqualAPlainSearch();
    void demoHasNoProblems();
    void textsFollowTheLanguage();
    void everyProblemHasItsTexts_data();
    void everyProblemHasItsTexts();

    void cascadeCounts();
    void cascadeTexts();
};

void TestCheck::reception_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("switchFreq");
    QTest::addColumn<QList<int>>("lo");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("oscillator");
    QTest::addColumn<bool>("receives");
    const QList<int> universal = {9750, 10600, 0, 0};
    QTest::newRow("universal low band") << 0 << 11700 << universal << 10700 << 9750 << true;
    QTest::newRow("universal below low band") << 0 << 11700 << universal << 10699 << 9750 << false;
    QTest::newRow("universal just below switch")
        << 0 << 11700 << universal << 11699 << 9750 << true;
    QTest::newRow("universal at switch") << 0 << 11700 << universal << 11700 << 10600 << true;
    QTest::newRow("universal top") << 0 << 11700 << universal << 12750 << 10600 << true;
    QTest::newRow("universal above") << 0 << 11700 << universal << 12751 << 10600 << false;
    QTest::newRow("universal without switch") << 0 << 0 << universal << 12500 << 9750 << false;
    const QList<int> cband = {5150, 0, 0, 0};
    QTest::newRow("C-band 3000") << 2 << 0 << cband << 3000 << 5150 << true;
    QTest::newRow("C-band 4200") << 2 << 0 << cband << 4200 << 5150 << true;
    QTest::newRow("C-band 4201") << 2 << 0 << cband << 4201 << 5150 << false;
    QTest::newRow("C-band 2999") << 2 << 0 << cband << 2999 << 5150 << false;
    QTest::newRow("C-band LNB, Ku frequency") << 2 << 0 << cband << 11778 << 5150 << false;
    QTest::newRow("unknown type is single") << 9 << 11700 << universal << 12500 << 9750 << false;
    const QList<int> mdu = {9750, 10250, 10750, 11250};
    QTest::newRow("MDU first") << 1 << 11700 << mdu << 10700 << 9750 << true;
    QTest::newRow("MDU last") << 1 << 11700 << mdu << 13400 << 11250 << true;
    QTest::newRow("MDU above all") << 1 << 11700 << mdu << 13401 << 11250 << false;
    QTest::newRow("MDU below all") << 1 << 11700 << mdu << 10699 << 9750 << false;
    QTest::newRow("MDU without oscillators")
        << 1 << 0 << QList<int>{0, 0, 0, 0} << 1200 << 0 << true;
}

void TestCheck::reception() {
    QFETCH(int, type);
    QFETCH(int, switchFreq);
    QFETCH(QList<int>, lo);
    QFETCH(int, frequency);
    QFETCH(int, oscillator);
    QFETCH(bool, receives);
    TLnbRecord lnb;
    lnb.LnbType = uint8_t(type);
    lnb.SwitchFreq = uint16_t(switchFreq);
    lnb.Lo1Freq = uint16_t(lo[0]);
    lnb.Lo2Freq = uint16_t(lo[1]);
    lnb.Lo3Freq = uint16_t(lo[2]);
    lnb.Lo4Freq = uint16_t(lo[3]);
    const LnbReception r = ReceptionOf(lnb, uint16_t(frequency));
    QCOMPARE(int(r.oscillator), oscillator);
    QCOMPARE(r.intermediate, std::abs(frequency - oscillator));
    QCOMPARE(r.receives, receives);
}

// The engine's own result (the command-line lines are tested with the
// tool): kinds, records, the record they repeat, list order.
void TestCheck::rules_data() {
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("consistent") << Fixture(FillConsistent) << QStringList{};
    QTest::newRow("empty") << Fixture([](Database&) {}) << QStringList{};
    QTest::newRow("one of each in list order")
        << Fixture(oneOfEach)
        << QStringList{"NoTransponders 1:2", "MissingLnb 1:3",    "SharedPort 1:3>2",
                       "RepeatedTP 2:3>0",   "OutsideLnb 2:4",    "SymbolRate 2:5",
                       "MissingSat 2:6",     "RepeatedSid 3:3>1", "EmptyName 3:4",
                       "MissingTP 3:5"};
    // 27500 kS/s carriers repeat within 18 MHz.
    QTest::newRow("a chain names its first") << Fixture([](Database& db) {
        FillConsistent(db);
        db.TpCount = 6;
        db.TpList[3] = {0, TestName("SES"), 11790, 27500, 0};
        db.TpList[4] = {0, TestName("SES"), 11805, 27500, 0}; // 27 from the first
        db.TpList[5] = {0, TestName("SES"), 11766, 27500, 0};
    }) << QStringList{"RepeatedTP 2:3>0", "RepeatedTP 2:4>3", "RepeatedTP 2:5>0"};
    // 25 MHz: inside a 45000 kS/s band, outside a 2000 kS/s one.
    QTest::newRow("the widest on a frequency reaches farthest") << Fixture([](Database& db) {
        FillConsistent(db);
        db.TpCount = 6;
        db.TpList[3] = {0, TestName("SES"), 12400, 2000, 0};
        db.TpList[4] = {0, TestName("SES"), 12400, 45000, 0};
        db.TpList[5] = {0, TestName("SES"), 12425, 2000, 0};
    }) << QStringList{"RepeatedTP 2:4>3", "RepeatedTP 2:5>4"};
    QTest::newRow("an earlier-numbered one after it in frequency") << Fixture([](Database& db) {
        FillConsistent(db);
        db.TpList[0].Frequency = 12013;
        db.TpList[0].Polarity = 1;
    }) << QStringList{"RepeatedTP 2:2>0"};
    QTest::newRow("marker satellites do not repeat each other") << Fixture([](Database& db) {
        FillConsistent(db);
        db.TpList[1].SatIndex = NoSatellite;
        db.TpList[2] = db.TpList[1];
    }) << QStringList{"NoTransponders 1:1", "MissingSat 2:1", "MissingSat 2:2"};
    QTest::newRow("a shared port names the first satellite on it") << Fixture([](Database& db) {
        FillConsistent(db);
        db.SatCount = 4;
        db.SatList[2] = db.SatList[0];
        db.SatList[3] = db.SatList[0];
        for (int i : {1, 2, 3}) {
            db.SatList[size_t(i)].DiseqcType = 3;
            db.SatList[size_t(i)].DiseqcPort = 6;
        }
        db.TpCount = 5;
        db.TpList[3] = {2, TestName("A"), 10714, 22000, 0};
        db.TpList[4] = {3, TestName("B"), 10714, 22000, 0};
    }) << QStringList{"SharedPort 1:2>1", "SharedPort 1:3>1"};
    QTest::newRow("lists over the limits") << Fixture([](Database& db) {
        FillConsistent(db);
        db.EncryptCount = EncryptCapacity + 1;
        db.LnbCount = 36;
    }) << QStringList{"OverLimit 0:-1", "OverLimit 4:-1"};
}

void TestCheck::rules() {
    QFETCH(Fixture, fixture);
    QFETCH(QStringList, problems);
    auto db = NewDatabase();
    fixture(*db);
    QCOMPARE(DescribedProblems(CheckDatabase(*db)), problems);
}

void TestCheck::sharedPortRule_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("otherType");
    QTest::addColumn<int>("otherPort");
    QTest::addColumn<QString>("text");
    const QString none;
    QTest::newRow("tone burst A") << 1 << 0 << 1 << 0
                                  << "TONE BURST TONE A is also used by satellite 1 (Astra)";
    QTest::newRow("tone burst A and B") << 1 << 0 << 1 << 1 << none;
    QTest::newRow("DiSEqC 1.0 port B")
        << 2 << 1 << 2 << 1 << "DISEQC 1.0 PORT B is also used by satellite 1 (Astra)";
    QTest::newRow("DiSEqC 1.0 ports as the type reads them")
        << 2 << 5 << 2 << 1 << "DISEQC 1.0 PORT B is also used by satellite 1 (Astra)";
    QTest::newRow("DiSEqC 1.0 ports A and D") << 2 << 0 << 2 << 3 << none;
    QTest::newRow("DiSEqC 1.1 port 12")
        << 3 << 11 << 3 << 11 << "DISEQC 1.1 PORT 12 is also used by satellite 1 (Astra)";
    QTest::newRow("DiSEqC 1.1 ports 12 and 13") << 3 << 11 << 3 << 12 << none;
    QTest::newRow("another type, same position") << 2 << 0 << 3 << 0 << none;
    QTest::newRow("tone burst and DiSEqC 1.0") << 1 << 0 << 2 << 0 << none;
    QTest::newRow("no switch") << 0 << 0 << 0 << 0 << none;
    QTest::newRow("DiSEqC 1.2 motor") << 4 << 2 << 4 << 2 << none;
    QTest::newRow("USALS motor") << 5 << 0 << 5 << 0 << none;
    QTest::newRow("Unicable") << 6 << 3 << 6 << 3 << none;
    QTest::newRow("Unicable II") << 7 << 9 << 7 << 9 << none;
}

// Two satellites of the consistent database on switch ports: the second
// shares the first's port or not, and the text names it and the first.
void TestCheck::sharedPortRule() {
    QFETCH(int, type);
    QFETCH(int, port);
    QFETCH(int, otherType);
    QFETCH(int, otherPort);
    QFETCH(QString, text);
    auto db = NewDatabase();
    FillConsistent(*db);
    db->SatList[0].DiseqcType = uint8_t(otherType);
    db->SatList[0].DiseqcPort = uint8_t(otherPort);
    db->SatList[1].DiseqcType = uint8_t(type);
    db->SatList[1].DiseqcPort = uint8_t(port);
    const std::vector<CheckProblem> problems = CheckDatabase(*db);
    QStringList texts;
    for (const CheckProblem& p : problems)
        texts << CheckRecordText(*db, p) + QStringLiteral(": ") + CheckProblemText(*db, p);
    QCOMPARE(texts,
             text.isEmpty() ? QStringList{} : QStringList{"Satellite 2 (Intelsat): " + text});
    if (!text.isEmpty())
        QCOMPARE(CheckKindText(problems.front().kind), QStringLiteral("Shared DiSEqC port"));
}

// Two transponders of satellite 0 beside the consistent ones: whether the
// second repeats the first, by the rule and by the check.
void TestCheck::repeatRule_data() {
    QTest::addColumn<int>("frequency1");
    QTest::addColumn<int>("symbolRate1");
    QTest::addColumn<int>("polarity1");
    QTest::addColumn<int>("frequency2");
    QTest::addColumn<int>("symbolRate2");
    QTest::addColumn<int>("polarity2");
    QTest::addColumn<bool>("repeats");
    // |f1 - f2| < max(SR) x 1.35 / 2000: 18.56 MHz at 27500 kS/s.
    QTest::newRow("27500, 19 MHz apart") << 12400 << 27500 << 0 << 12419 << 27500 << 0 << false;
    QTest::newRow("27500, 18 MHz apart") << 12400 << 27500 << 0 << 12418 << 27500 << 0 << true;
    QTest::newRow("940, 1 MHz apart") << 12400 << 940 << 0 << 12401 << 940 << 0 << false;
    QTest::newRow("22000, 1 MHz apart") << 12400 << 22000 << 0 << 12401 << 22000 << 0 << true;
    QTest::newRow("22000, 14 MHz apart") << 12400 << 22000 << 0 << 12414 << 22000 << 0 << true;
    QTest::newRow("22000, 15 MHz apart") << 12400 << 22000 << 0 << 12415 << 22000 << 0 << false;
    QTest::newRow("the wider one's band counts")
        << 12400 << 2000 << 0 << 12418 << 27500 << 0 << true;
    QTest::newRow("equal frequency, narrow") << 12400 << 1000 << 1 << 12400 << 1000 << 1 << true;
    QTest::newRow("equal frequency, symbol rate 0") << 12400 << 0 << 0 << 12400 << 0 << 0 << true;
    QTest::newRow("other polarisation, equal frequency")
        << 12400 << 27500 << 0 << 12400 << 27500 << 1 << false;
    QTest::newRow("left and right circular") << 12400 << 27500 << 2 << 12401 << 27500 << 3 << false;
    QTest::newRow("a code past RIGHT is vertical")
        << 12400 << 27500 << 0 << 12405 << 27500 << 7 << true;
    // 45000 kS/s reaches 30.375 MHz; a larger rate counts as 45000.
    QTest::newRow("45000, 30 MHz apart") << 12400 << 45000 << 0 << 12430 << 1000 << 0 << true;
    QTest::newRow("65535, 31 MHz apart") << 12400 << 65535 << 0 << 12431 << 1000 << 0 << false;
}

void TestCheck::repeatRule() {
    QFETCH(int, frequency1);
    QFETCH(int, symbolRate1);
    QFETCH(int, polarity1);
    QFETCH(int, frequency2);
    QFETCH(int, symbolRate2);
    QFETCH(int, polarity2);
    QFETCH(bool, repeats);
    if (PolarisationOf(TTpRecord{0, {}, 0, 0, uint8_t(polarity1)}) ==
        PolarisationOf(TTpRecord{0, {}, 0, 0, uint8_t(polarity2)})) {
        QCOMPARE(RepeatsTransponder(frequency1, symbolRate1, frequency2, symbolRate2), repeats);
        QCOMPARE(RepeatsTransponder(frequency2, symbolRate2, frequency1, symbolRate1), repeats);
    }
    auto db = NewDatabase();
    FillConsistent(*db);
    db->TpCount = 5;
    db->TpList[3] = {0, TestName("A"), uint16_t(frequency1), uint16_t(symbolRate1),
                     uint8_t(polarity1)};
    db->TpList[4] = {0, TestName("B"), uint16_t(frequency2), uint16_t(symbolRate2),
                     uint8_t(polarity2)};
    QStringList found;
    for (const CheckProblem& p : CheckDatabase(*db)) {
        if (p.kind == CheckKind::RepeatedTransponder)
            found << DescribedProblems({p});
    }
    QCOMPARE(found, repeats ? QStringList{"RepeatedTP 2:4>3"} : QStringList{});
}

// The engine's sweep against every pair: crowded bands, many on one
// frequency, symbol rates inside and outside the limits, codes past RIGHT,
// missing satellites.
void TestCheck::repeatsEqualAPlainSearch() {
    std::mt19937 rng(21);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
    for (int round = 0; round < 40; ++round) {
        auto db = NewDatabase();
        FillConsistent(*db);
        db->TpCount = uint16_t(pick(2, 400));
        const int span = pick(1, 200);
        for (int j = 0; j < db->TpCount; ++j) {
            static const int rates[] = {0, 940, 1000, 2000, 7200, 22000, 27500, 45000, 50000};
            TTpRecord& tp = db->TpList[size_t(j)];
            tp = {uint8_t(pick(0, 2)), TestName("T"), uint16_t(11000 + pick(0, span)),
                  uint16_t(pick(0, 3) ? rates[pick(0, 8)] : pick(0, 65535)), uint8_t(pick(0, 5))};
        }
        QStringList plain;
        for (int j = 0; j < db->TpCount; ++j) {
            const TTpRecord& b = db->TpList[size_t(j)];
            if (b.SatIndex >= db->SatCount)
                continue;
            for (int i = 0; i < j; ++i) {
                const TTpRecord& a = db->TpList[size_t(i)];
                if (a.SatIndex == b.SatIndex && PolarisationOf(a) == PolarisationOf(b) &&
                    RepeatsTransponder(a.Frequency, a.SymbolRate, b.Frequency, b.SymbolRate)) {
                    plain << QStringLiteral("RepeatedTP 2:%1>%2").arg(j).arg(i);
                    break;
                }
            }
        }
        QStringList engine;
        for (const CheckProblem& p : CheckDatabase(*db)) {
            if (p.kind == CheckKind::RepeatedTransponder)
                engine << DescribedProblems({p});
        }
        QCOMPARE(engine, plain);
    }
}

void TestCheck::demoHasNoProblems() {
    const auto demo = MakeDemoDatabase();
    QCOMPARE(DescribedProblems(CheckDatabase(*demo)), QStringList{});
}

void TestCheck::textsFollowTheLanguage() {
    auto db = NewDatabase();
    FillConsistent(*db);
    db->TpCount = 4;
    db->TpList[3] = {0, TestName("SES"), 11779, 27500, 0};
    const std::vector<CheckProblem> problems = CheckDatabase(*db);
    QCOMPARE(problems.size(), size_t(1));
    const CheckProblem& p = problems.front();
    QCOMPARE(CheckKindText(p.kind), QStringLiteral("Repeated transponder"));
    QCOMPARE(CheckRecordText(*db, p), QStringLiteral("Transponder 4 (11779-V-27500)"));
    QCOMPARE(CheckProblemText(*db, p), QStringLiteral("Repeats transponder 1 (11778-V-27500)"));

    LanguageFile german;
    const Result r = ReadLanguageFile(
        QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/German.lng"), german);
    QVERIFY2(r.ok, qPrintable(r.error));
    MessageConstants::apply(*german.constants());
    QCOMPARE(CheckKindText(p.kind), QStringLiteral("Doppelter Transponder"));
    QCOMPARE(CheckProblemText(*db, p), QStringLiteral("Wiederholt Transponder 1 (11778-V-27500)"));
    // Every kind has both texts in the file.
    for (const QString& n : MessageConstants::checkNames())
        QVERIFY2(german.constants()->contains(n), qPrintable(n));
}

void TestCheck::everyProblemHasItsTexts_data() {
    QTest::addColumn<QString>("language");
    for (const char* l : {"", "German", "French", "Turkish"})
        QTest::newRow(*l ? l : "English") << QString::fromLatin1(l);
}

// Each kind, the lists over their limits and a note: a kind's name, the
// record and the text with every argument put in.
void TestCheck::everyProblemHasItsTexts() {
    QFETCH(QString, language);
    if (!language.isEmpty()) {
        LanguageFile file;
        const Result r = ReadLanguageFile(
            QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations/%1.lng").arg(language),
            file);
        QVERIFY2(r.ok, qPrintable(r.error));
        MessageConstants::apply(*file.constants());
    }
    auto db = NewDatabase();
    oneOfEach(*db);
    db->EncryptCount = EncryptCapacity + 1;
    CheckEngine engine;
    engine.rebuild(*db);
    engine.noteLnbReplaced(*db, 0, 0);
    QSet<int> kinds;
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const auto complete = [&](const QString& t) {
        return !t.isEmpty() && !t.contains(placeholder);
    };
    for (const CheckProblem& p : engine.problems(*db)) {
        kinds.insert(int(p.kind));
        QVERIFY2(complete(CheckKindText(p.kind)), qPrintable(CheckKindText(p.kind)));
        QVERIFY2(complete(CheckRecordText(*db, p)), qPrintable(CheckRecordText(*db, p)));
        QVERIFY2(complete(CheckProblemText(*db, p)), qPrintable(CheckProblemText(*db, p)));
    }
    QCOMPARE(kinds.size(), int(CheckKind::EmptyName) + 1);
    QVERIFY(complete(SatelliteCascadeText({40, 140})));
    QVERIFY(complete(TransponderCascadeText({0, 3})));
}

// The counts against what the cascading deletes remove.
void TestCheck::cascadeCounts() {
    std::mt19937 rng(5);
    RandomDbOptions options;
    options.danglingPercent = 10;
    for (int round = 0; round < 5; ++round) {
        const auto db = round == 0 ? MakeDemoDatabase() : RandomDatabase(rng, options);
        for (int i = -1; i <= db->SatCount; ++i) {
            Database after = *db;
            DeleteSatellite(after, i);
            const DeleteCascade c = SatelliteCascade(*db, i);
            QCOMPARE(c.transponders, db->TpCount - after.TpCount);
            QCOMPARE(c.channels, db->ChannelCount - after.ChannelCount);
        }
        for (int j = -1; j <= db->TpCount; ++j) {
            Database after = *db;
            DeleteTransponder(after, j);
            const DeleteCascade c = TransponderCascade(*db, j);
            QCOMPARE(c.transponders, 0);
            QCOMPARE(c.channels, db->ChannelCount - after.ChannelCount);
        }
    }
    const auto demo = MakeDemoDatabase();
    QCOMPARE(SatelliteCascade(*demo, 0).transponders, 40);
}

void TestCheck::cascadeTexts() {
    QCOMPARE(SatelliteCascadeText({40, 140}),
             QStringLiteral("With it go 40 transponders and 140 channels."));
    QCOMPARE(TransponderCascadeText({0, 3}), QStringLiteral("With it go 3 channels."));
    // The documented questions stay as they are.
    QCOMPARE(ConstText("DelSat1"), QStringLiteral("Do you want to delete the Satelitte?"));
    QCOMPARE(ConstText("DelTP2"), QStringLiteral("All Channels will be deleted."));
}

QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
