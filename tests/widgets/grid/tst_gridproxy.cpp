#include "widgets/grid/gridproxy.h"
#include "widgets/grid/rowstore.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

// The proxy sorts texts by keys it folds itself: the order must be the one
// a case-insensitive QString::compare gives, equal texts in record order.
class TestGridProxy : public QObject {
    Q_OBJECT

private slots:
    void textOrder_data();
    void textOrder();
    void changedRowMoves();
};

namespace {

QVector<GridColumn> columns() {
    return {{QStringLiteral("text"), QStringLiteral("Text"), ColumnType::Text, Qt::AlignLeft, 64,
             QString()},
            {QStringLiteral("number"), QStringLiteral("Number"), ColumnType::Number, Qt::AlignRight,
             64, QString()}};
}

void fill(RowStore& store, const QStringList& texts) {
    store.beginUpdate();
    store.setRecordCount(int(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        if (!texts.at(i).isNull())
            store.setValue(i, 0, texts.at(i));
        store.setValue(i, 1, i);
    }
    store.endUpdate();
}

std::vector<int> shownOrder(const GridProxy& proxy) {
    std::vector<int> records;
    for (int row = 0; row < proxy.rowCount(); ++row)
        records.push_back(proxy.mapToSource(proxy.index(row, 0)).row());
    return records;
}

} // namespace

void TestGridProxy::textOrder_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("ascii case") << QStringList{"b", "B", "a", "A", "ab", "aB", "Aa"};
    QTest::newRow("latin-1 letters")
        << QStringList{"Ärger", "ärger", "Zebra", "apfel", "Éclair", "eclair", "Øre", "ore"};
    QTest::newRow("sharp s stays one letter")
        << QStringList{"STRASSE", "straße", "Strasse", "STRAßE", "strasse"};
    QTest::newRow("greek and cyrillic")
        << QStringList{"Σίγμα", "σίγμα", "ς", "ςb", "σa", "Мир", "мир", "МИР"};
    // The micro sign folds to mu, which lowering leaves apart.
    QTest::newRow("micro sign") << QStringList{"µb", "μa", "Μc"};
    QTest::newRow("empty cells first") << QStringList{"b", QString(), "", "A", QString()};
    QTest::newRow("outside the plane")
        << QStringList{QString::fromUcs4(U"\U00010400x"), QString::fromUcs4(U"\U00010428x"),
                       QString::fromUcs4(U"\U00010401"), "z"};
    QTest::newRow("digits and signs") << QStringList{"10", "9", "-1", "a-b", "a_b", "A b"};
}

void TestGridProxy::textOrder() {
    QFETCH(QStringList, texts);
    RowStore store(columns());
    GridProxy proxy;
    proxy.setSourceModel(&store);
    fill(store, texts);
    proxy.sort(0, Qt::AscendingOrder);

    std::vector<int> expected(size_t(texts.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const QString& x = texts.at(a);
        const QString& y = texts.at(b);
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        return QString::compare(x, y, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(shownOrder(proxy), expected);
}

void TestGridProxy::changedRowMoves() {
    // A rename after the sort: the row takes its new place at once.
    RowStore store(columns());
    GridProxy proxy;
    proxy.setSourceModel(&store);
    fill(store, {"delta", "alpha", "charlie", "bravo"});
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(shownOrder(proxy), (std::vector<int>{1, 3, 2, 0}));

    store.setValue(1, 0, QStringLiteral("Echo"));
    QCOMPARE(shownOrder(proxy), (std::vector<int>{3, 2, 0, 1}));

    store.beginUpdate();
    store.setValue(0, 0, QStringLiteral("ALPHA"));
    store.endUpdate();
    QCOMPARE(shownOrder(proxy), (std::vector<int>{0, 3, 2, 1}));

    // By the number column, then by the text column again after a refill.
    proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(shownOrder(proxy), (std::vector<int>{3, 2, 1, 0}));
    fill(store, {"c", "a", "b"});
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(shownOrder(proxy), (std::vector<int>{1, 2, 0}));
}

QTEST_MAIN(TestGridProxy)
#include "tst_gridproxy.moc"
