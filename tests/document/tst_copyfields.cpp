// The copy from another database, field by field: every declared field of a
// satellite, transponder and channel arrives (the references mapped to the
// records here), and a satellite's LNB is found here by its name and every
// oscillator, whatever its other fields say.

#include "compare/copyplan.h"
#include "database/dbfile.h"
#include "database/fields.h"
#include "database/names.h"
#include "document/databasedocument.h"
#include "localisation/messages.h"
#include "support/randomdb.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

bool isReference(const char* field) {
    return !std::strcmp(field, "LnbIndex") || !std::strcmp(field, "SatIndex") ||
           !std::strcmp(field, "TpIndex");
}

// Every field but the references a value of its own, none the default:
// numbers from base on, one apart per field; names "<field> <number>".
template <typename List, typename Record> void fillFields(const List& list, Record& r, int base) {
    int n = 0;
    Fields::forEach(list, [&](const auto& f) {
        using T = typename std::decay_t<decltype(f)>::Type;
        const int value = base + n++;
        if (isReference(f.name))
            return;
        if constexpr (std::is_same_v<T, NameField>)
            PackName(QStringLiteral("%1 %2").arg(QLatin1String(f.name)).arg(value), r.*f.member);
        else
            r.*f.member = T(value);
    });
}

// Changes the one field of that name.
template <typename List, typename Record>
void changeField(const List& list, Record& r, const QString& field) {
    Fields::forEach(list, [&](const auto& f) {
        using T = typename std::decay_t<decltype(f)>::Type;
        if (field != QLatin1String(f.name))
            return;
        if constexpr (std::is_same_v<T, NameField>)
            PackName(UnpackName(r.*f.member) + QStringLiteral("x"), r.*f.member);
        else
            r.*f.member = T(r.*f.member + 1);
    });
}

template <typename List> QStringList fieldNames(const List& list) {
    QStringList names;
    Fields::forEach(list, [&](const auto& f) { names << QLatin1String(f.name); });
    return names;
}

// The fields that differ; the references compared by what they name (the
// LNB's every field, the satellite's and transponder's positions here).
template <typename List, typename Record, typename Reference>
QStringList differingFields(const List& list, const Record& copied, const Record& source,
                            Reference referenceMatches) {
    QStringList differing;
    Fields::forEach(list, [&](const auto& f) {
        using T = typename std::decay_t<decltype(f)>::Type;
        bool same = copied.*f.member == source.*f.member;
        if constexpr (std::is_integral_v<T>) {
            if (isReference(f.name))
                same = referenceMatches(int(copied.*f.member));
        }
        if (!same)
            differing << QLatin1String(f.name);
    });
    return differing;
}

struct Loaded {
    QTemporaryDir dir;
    DatabaseDocument doc;
    bool load(const Database& db) {
        const QString path = dir.filePath(QStringLiteral("here.db5"));
        return SaveDB5(db, path) && doc.load(path);
    }
};

// The other database: one LNB before the copied satellite's, and the
// copied satellite second, after one with three transponders of some
// channels; it owns the last transponder, which owns the last channel.
std::unique_ptr<Database> otherDatabase() {
    auto db = NewDatabase();
    db->LnbCount = 2;
    PackName(QStringLiteral("Before"), db->LnbList[0].Name);
    db->LnbList[0].Lo1Freq = 5150;
    fillFields(Fields::Lnb, db->LnbList[1], 10);
    db->SatCount = 2;
    PackName(QStringLiteral("Before"), db->SatList[0].Name);
    db->SatList[0].Orbit = 0x8000 | 70;
    fillFields(Fields::SatDb5, db->SatList[1], 30);
    db->SatList[1].LnbIndex = 1;
    db->TpCount = 4;
    for (int j = 0; j < 3; ++j) {
        TTpRecord& tp = db->TpList[size_t(j)];
        tp.Frequency = uint16_t(10700 + 100 * j);
        tp.SymbolRate = 27500;
    }
    fillFields(Fields::Tp, db->TpList[3], 50);
    db->TpList[3].Polarity = 1;
    db->TpList[3].Frequency = 12345;
    db->TpList[3].SatIndex = 1;
    db->ChannelCount = 8;
    for (int k = 0; k < 7; ++k) {
        TChannelRecord& ch = db->ChannelList[size_t(k)];
        ch.TpIndex = uint16_t(k / 3);
        ch.Sid = uint16_t(500 + k);
        PackName(QStringLiteral("Other %1").arg(k), ch.Name);
    }
    fillFields(Fields::Channel, db->ChannelList[7], 70);
    db->ChannelList[7].TpIndex = 3;
    return db;
}

} // namespace

class TestCopyFields : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MessageConstants::resetToDefaults(); }
    void everyFieldArrives_data();
    void everyFieldArrives();
    void lnbMatchedOnEveryField_data();
    void lnbMatchedOnEveryField();
};

void TestCopyFields::everyFieldArrives_data() {
    QTest::addColumn<bool>("matched");
    QTest::newRow("new records, appended") << false;
    QTest::newRow("matched records, overwritten") << true;
}

// Copying the other's second satellite brings it with its transponder and
// channel. Here the LNB is third, and either nothing matches (the records
// are appended after here's own) or a satellite, transponder and channel
// of the same keys but other values everywhere else are overwritten.
void TestCopyFields::everyFieldArrives() {
    QFETCH(bool, matched);
    const auto other = otherDatabase();
    const TSatRecord& sat = other->SatList[1];
    const TTpRecord& tp = other->TpList[3];
    const TChannelRecord& channel = other->ChannelList[7];

    auto here = NewDatabase();
    here->LnbCount = 3;
    PackName(QStringLiteral("First"), here->LnbList[0].Name);
    PackName(QStringLiteral("Second"), here->LnbList[1].Name);
    here->LnbList[2] = other->LnbList[1];
    here->SatCount = 2;
    here->TpCount = 3;
    here->ChannelCount = 3;
    for (int i = 0; i < 3; ++i) {
        PackName(QStringLiteral("Here %1").arg(i), here->ChannelList[size_t(i)].Name);
        here->ChannelList[size_t(i)].Sid = uint16_t(900 + i);
        here->ChannelList[size_t(i)].TpIndex = uint16_t(i);
        here->TpList[size_t(i)].SatIndex = uint8_t(i / 2);
        here->TpList[size_t(i)].Frequency = uint16_t(11000 + i);
    }
    PackName(QStringLiteral("Here"), here->SatList[0].Name);
    PackName(QStringLiteral("Here too"), here->SatList[1].Name);
    int satAt = 2, tpAt = 3, channelAt = 3;
    if (matched) {
        // The keys (name and orbit; polarisation and a frequency 2 MHz
        // off; SID) as there, every other field not.
        TSatRecord& s = here->SatList[1];
        fillFields(Fields::SatDb5, s, 130);
        s.Name = sat.Name;
        s.Orbit = sat.Orbit;
        s.LnbIndex = 0;
        TTpRecord& t = here->TpList[2];
        fillFields(Fields::Tp, t, 150);
        t.SatIndex = 1;
        t.Polarity = tp.Polarity;
        t.Frequency = uint16_t(tp.Frequency - 2);
        TChannelRecord& c = here->ChannelList[2];
        fillFields(Fields::Channel, c, 170);
        c.TpIndex = 2;
        c.Sid = channel.Sid;
        satAt = 1;
        tpAt = 2;
        channelAt = 2;
    }

    Loaded l;
    QVERIFY(l.load(*here));
    const QByteArray before = SerializeDB5(l.doc.database());
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*other, {{1}, {}, {}});
    QVERIFY(outcome.ok);
    QVERIFY(outcome.lnbReplaced.empty());
    QCOMPARE(l.doc.undoCount(), 1);

    const auto check = [&] {
        const Database& db = l.doc.database();
        QCOMPARE(int(db.SatCount), matched ? 2 : 3);
        QCOMPARE(int(db.TpCount), matched ? 3 : 4);
        QCOMPARE(int(db.ChannelCount), matched ? 3 : 4);
        const QStringList satellite =
            differingFields(Fields::SatDb5, db.SatList[size_t(satAt)], sat, [&](int lnb) {
                return lnb == 2 && Fields::equal(Fields::Lnb, db.LnbList[2], other->LnbList[1]);
            });
        const QStringList transponder =
            differingFields(Fields::Tp, db.TpList[size_t(tpAt)], tp,
                            [&](int satIndex) { return satIndex == satAt; });
        const QStringList copiedChannel =
            differingFields(Fields::Channel, db.ChannelList[size_t(channelAt)], channel,
                            [&](int tpIndex) { return tpIndex == tpAt; });
        QVERIFY2(satellite.isEmpty() && transponder.isEmpty() && copiedChannel.isEmpty(),
                 qPrintable(QStringLiteral("differ: satellite %1; transponder %2; channel %3")
                                .arg(satellite.join(u','), transponder.join(u','),
                                     copiedChannel.join(u','))));
    };
    check();
    if (QTest::currentTestFailed())
        return;
    const QByteArray copied = SerializeDB5(l.doc.database());
    l.doc.undo();
    QCOMPARE(SerializeDB5(l.doc.database()), before);
    l.doc.redo();
    check();
    QCOMPARE(SerializeDB5(l.doc.database()), copied);
}

void TestCopyFields::lnbMatchedOnEveryField_data() {
    QTest::addColumn<QString>("field"); // of here's LNB, changed; empty: none
    QTest::addColumn<bool>("matched");  // the satellite is here already, on that LNB
    QTest::addColumn<bool>("found");
    for (bool matched : {false, true}) {
        const char* how = matched ? "matched satellite" : "new satellite";
        QTest::addRow("%s, the same LNB", how) << QString() << matched << true;
        for (const QString& field : fieldNames(Fields::Lnb))
            QTest::addRow("%s, another %s", how, qPrintable(field)) << field << matched << false;
    }
}

// Here's LNBs: two others, then the other's LNB with one field changed.
// Found, the satellite takes it; else the first, and the copy says so.
void TestCopyFields::lnbMatchedOnEveryField() {
    QFETCH(QString, field);
    QFETCH(bool, matched);
    QFETCH(bool, found);
    const auto other = otherDatabase();
    auto here = NewDatabase();
    here->LnbCount = 3;
    PackName(QStringLiteral("First"), here->LnbList[0].Name);
    here->LnbList[1] = other->LnbList[1];
    PackName(QStringLiteral("Second"), here->LnbList[1].Name);
    here->LnbList[2] = other->LnbList[1];
    changeField(Fields::Lnb, here->LnbList[2], field);
    QCOMPARE(Fields::equal(Fields::Lnb, here->LnbList[2], other->LnbList[1]), field.isEmpty());
    here->SatCount = 1;
    PackName(QStringLiteral("Here"), here->SatList[0].Name);
    if (matched) {
        here->SatCount = 2;
        here->SatList[1] = other->SatList[1];
        here->SatList[1].LnbIndex = 2;
        here->SatList[1].DiseqcPort = 0; // something to copy
    }

    Loaded l;
    QVERIFY(l.load(*here));
    const DatabaseDocument::CopyOutcome outcome = l.doc.copyFrom(*other, {{1}, {}, {}});
    QVERIFY(outcome.ok);
    const int at = 1;
    QCOMPARE(int(l.doc.database().SatCount), 2);
    QCOMPARE(int(l.doc.database().SatList[at].LnbIndex), found ? 2 : 0);
    using Replaced = std::vector<std::pair<int, int>>;
    QCOMPARE(outcome.lnbReplaced, found ? Replaced() : Replaced(1, {at, 0}));
}

QTEST_GUILESS_MAIN(TestCopyFields)
#include "tst_copyfields.moc"
