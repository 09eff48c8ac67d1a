#include "database/dbfile.h"
#include "database/fields.h"

#include <QtTest>

#include <memory>

namespace {

enum TableId { Lnbs, Satellites, Transponders, Channels, Spectra, Encrypts, Settings };

// Runs f(list, record in db) for the table's list and its first record.
template <typename F> void withTable(TableId table, Database& db, F f) {
    switch (table) {
    case Lnbs:
        f(Fields::Lnb, db.LnbList[0]);
        break;
    case Satellites:
        f(Fields::SatDb5, db.SatList[0]);
        break;
    case Transponders:
        f(Fields::Tp, db.TpList[0]);
        break;
    case Channels:
        f(Fields::Channel, db.ChannelList[0]);
        break;
    case Spectra:
        f(Fields::Spectrum, db.SpectrumList[0]);
        break;
    case Encrypts:
        f(Fields::Encrypt, db.EncryptList[0]);
        break;
    case Settings:
        f(Fields::SettingsDb5, db.DeviceSettings);
        break;
    }
}

// Elements of a field: 1 for a number, the array's size otherwise.
template <typename T> int elements(const T&) {
    if constexpr (std::is_integral_v<T>)
        return 1;
    else
        return int(std::tuple_size_v<T>);
}

// Flips the lowest bit of one element of the named field.
template <typename List, typename Record>
void change(const List& list, Record& r, const QString& name, int element) {
    Fields::forEach(list, [&](const auto& f) {
        if (name != QLatin1String(f.name))
            return;
        auto& value = r.*f.member;
        using Type = std::decay_t<decltype(value)>;
        if constexpr (std::is_integral_v<Type>)
            value = Type(value ^ 1);
        else
            value[size_t(element)] ^= 1;
    });
}

std::unique_ptr<Database> oneOfEach() {
    auto db = std::make_unique<Database>();
    db->LnbCount = 1;
    db->SatCount = 1;
    db->TpCount = 1;
    db->ChannelCount = 1;
    db->EncryptCount = 1;
    return db;
}

} // namespace

class TestFields : public QObject {
    Q_OBJECT

private slots:
    void everyFieldCounts_data();
    void everyFieldCounts();
};

void TestFields::everyFieldCounts_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("element");
    const char* const tables[] = {"TLnbRecord",     "TSatRecord",      "TTpRecord",
                                  "TChannelRecord", "TSpectrumRecord", "TEncryptRecord",
                                  "TDeviceSettings"};
    auto db = oneOfEach();
    for (int t = Lnbs; t <= Settings; ++t) {
        withTable(TableId(t), *db, [&](const auto& list, auto& r) {
            Fields::forEach(list, [&](const auto& f) {
                // A number once; an array at its first and its last element.
                const int n = elements(r.*f.member);
                for (int e : {0, n - 1}) {
                    QTest::addRow("%s.%s[%d]", tables[t], f.name, e)
                        << t << QString::fromLatin1(f.name) << e;
                    if (n == 1)
                        break;
                }
            });
        });
    }
}

// Changing any one field makes the records unequal and the file differ,
// and the file read back holds the change.
void TestFields::everyFieldCounts() {
    QFETCH(int, table);
    QFETCH(QString, field);
    QFETCH(int, element);
    const auto before = oneOfEach();
    auto after = oneOfEach();
    withTable(TableId(table), *after,
              [&](const auto& list, auto& r) { change(list, r, field, element); });

    bool recordsEqual = true;
    withTable(TableId(table), *after, [&](const auto&, const auto& changed) {
        withTable(TableId(table), *before, [&](const auto&, const auto& original) {
            if constexpr (std::is_same_v<decltype(changed), decltype(original)>)
                recordsEqual = changed == original;
        });
    });
    QVERIFY(!recordsEqual);
    QVERIFY(!SameContents(*before, *after));
    const QByteArray bytes = SerializeDB5(*after);
    QVERIFY(bytes != SerializeDB5(*before));

    auto back = std::make_unique<Database>();
    QVERIFY(ParseDB5(bytes, *back));
    QVERIFY(SameContents(*back, *after));
}

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
