// The grid's models as Qt's model tester sees them: the row store and the
// sort and filter proxy above it, through refills that grow, shrink and
// empty the list, single rows changed with and without an update bracket,
// display formats, sorting by either column type and column filters; alone,
// and as a grid view owns and drives them. The tester checks every signal
// against the rows the models report; after each step the proxy shows
// exactly the records that pass, in the sorted order.

#include "support/gui/scriptedprompts.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/gridproxy.h"
#include "widgets/grid/gridview.h"
#include "widgets/grid/rowstore.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>
#include <set>

namespace {

QVector<GridColumn> columns() {
    return {{QStringLiteral("name"), QStringLiteral("Name"), ColumnType::Text, Qt::AlignLeft, 64,
             QString()},
            {QStringLiteral("frequency"), QStringLiteral("Frequency"), ColumnType::Number,
             Qt::AlignRight, 64, QString()}};
}

const QStringList Names{"Astra",    "hot bird", "Thor",    "astra",
                        "Eutelsat", "",         "Türksat", "HOT BIRD"};

// A refill as the list views make it: one bracket, every cell written.
// Record i is named after the seed and holds a number that repeats.
void refill(RowStore& store, int count, int seed) {
    store.beginUpdate();
    store.setRecordCount(count);
    for (int i = 0; i < count; ++i) {
        const QString& name = Names.at((i * 3 + seed) % Names.size());
        // Some cells never written: empty ones sort first.
        if (!(seed % 2 && i % 5 == 4))
            store.setValue(i, 0, name);
        store.setValue(i, 1, 10000 + (i * 7 + seed) % 13);
    }
    store.endUpdate();
}

// The models alone, or the ones a grid view makes for itself, which then
// sorts and applies the filters as the user's clicks do.
struct Models {
    ScriptedPrompts prompts;
    std::unique_ptr<GridView> view;
    std::unique_ptr<RowStore> ownStore;
    std::unique_ptr<GridProxy> ownProxy;
    std::unique_ptr<ColumnFilters> ownFilters;
    RowStore* store = nullptr;
    GridProxy* proxy = nullptr;
    ColumnFilters* filters = nullptr;
    std::unique_ptr<QAbstractItemModelTester> storeTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;

    explicit Models(bool inView) {
        if (inView) {
            view = std::make_unique<GridView>(QStringLiteral("grid"), columns(), true);
            view->enableColumnFilters(prompts);
            store = view->store();
            proxy = view->proxy();
            filters = view->filters();
        } else {
            ownStore = std::make_unique<RowStore>(columns());
            ownProxy = std::make_unique<GridProxy>();
            ownFilters = std::make_unique<ColumnFilters>(*ownStore);
            store = ownStore.get();
            proxy = ownProxy.get();
            filters = ownFilters.get();
            proxy->setSourceModel(store);
            proxy->setFilters(filters);
        }
        const auto mode = QAbstractItemModelTester::FailureReportingMode::QtTest;
        storeTester = std::make_unique<QAbstractItemModelTester>(store, mode);
        proxyTester = std::make_unique<QAbstractItemModelTester>(proxy, mode);
    }
};

// Whether a comes before b in the sort: empty cells first, numbers as
// numbers, texts without regard to case.
bool before(const RowStore& store, int column, int a, int b) {
    const QVariant x = store.value(a, column);
    const QVariant y = store.value(b, column);
    if (!x.isValid() || !y.isValid())
        return !x.isValid() && y.isValid();
    if (store.column(column).type == ColumnType::Number)
        return x.toLongLong() < y.toLongLong();
    return QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive) < 0;
}

// One step of a script: "fill N SEED", "count N", "set RECORD TEXT" (no
// bracket), "bracket RECORD TEXT", "format FORMAT", "sort COLUMN asc|desc",
// "unsort", "filter COLUMN OP VALUE" (OP: = > like), "nofilter".
void run(Models& m, const QString& step) {
    const QStringList w = step.split(QLatin1Char(' '));
    const QString& op = w.at(0);
    if (op == QLatin1String("fill")) {
        refill(*m.store, w.at(1).toInt(), w.at(2).toInt());
    } else if (op == QLatin1String("count")) {
        m.store->setRecordCount(w.at(1).toInt());
    } else if (op == QLatin1String("set")) {
        m.store->setValue(w.at(1).toInt(), 0, w.at(2));
    } else if (op == QLatin1String("bracket")) {
        m.store->beginUpdate();
        m.store->setValue(w.at(1).toInt(), 0, w.at(2));
        m.store->setValue(w.at(1).toInt(), 1, 10005);
        m.store->endUpdate();
    } else if (op == QLatin1String("format")) {
        m.store->setDisplayFormat(1, w.mid(1).join(QLatin1Char(' ')));
    } else if (op == QLatin1String("sort")) {
        m.sortColumn = w.at(1).toInt();
        m.order = w.at(2) == QLatin1String("asc") ? Qt::AscendingOrder : Qt::DescendingOrder;
        if (m.view)
            m.view->sortByColumn(m.sortColumn, m.order);
        else
            m.proxy->sort(m.sortColumn, m.order);
    } else if (op == QLatin1String("unsort")) {
        m.sortColumn = -1;
        if (m.view)
            m.view->clearSort();
        else
            m.proxy->sort(-1);
    } else if (op == QLatin1String("filter")) {
        const int column = w.at(1).toInt();
        const QString& value = w.at(3);
        ColumnCondition c = ColumnCondition::ofValue(value);
        if (w.at(2) == QLatin1String(">"))
            c = ColumnCondition::custom({FilterOperator::Greater, value});
        else if (w.at(2) == QLatin1String("like"))
            c = ColumnCondition::custom({FilterOperator::Like, value});
        QVERIFY(m.filters->setCondition(column, c));
        // A view applies a changed condition itself.
        if (!m.view)
            m.proxy->invalidate();
    } else if (op == QLatin1String("nofilter")) {
        m.filters->clearAll();
        if (!m.view)
            m.proxy->invalidate();
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// The proxy shows each passing record once, in the sort's order (record
// order when unsorted).
void compareShown(const Models& m, const QString& step) {
    const RowStore& store = *m.store;
    const GridProxy& proxy = *m.proxy;
    // Outside an update the views know every record.
    QCOMPARE(store.rowCount(), store.recordCount());
    std::vector<int> expected;
    for (int r = 0; r < store.rowCount(); ++r) {
        if (m.filters->accepts(r))
            expected.push_back(r);
    }
    std::vector<int> shown;
    for (int row = 0; row < proxy.rowCount(); ++row)
        shown.push_back(proxy.mapToSource(proxy.index(row, 0)).row());
    QVERIFY2(std::set<int>(shown.begin(), shown.end()) ==
                 std::set<int>(expected.begin(), expected.end()),
             qPrintable(step));
    QCOMPARE(shown.size(), expected.size());
    for (size_t i = 1; i < shown.size(); ++i) {
        const int a = shown[i - 1], b = shown[i];
        const bool inOrder = m.sortColumn < 0                ? a < b
                             : m.order == Qt::AscendingOrder ? !before(store, m.sortColumn, b, a)
                                                             : !before(store, m.sortColumn, a, b);
        QVERIFY2(inOrder,
                 qPrintable(QStringLiteral("%1: rows %2 and %3").arg(step).arg(i).arg(i + 1)));
    }
}

} // namespace

class TestGridModels : public QObject {
    Q_OBJECT

private slots:
    void throughRefillsSortsAndFilters_data();
    void throughRefillsSortsAndFilters();
};

void TestGridModels::throughRefillsSortsAndFilters_data() {
    QTest::addColumn<QString>("script"); // steps separated by "; "
    QTest::addColumn<bool>("inView");
    const struct {
        const char* name;
        const char* script;
    } scripts[] = {
        {"refills, unsorted",
         "fill 12 1; fill 12 2; fill 30 3; fill 4 4; fill 0 5; fill 9 6; count 14; count 3; "
         "set 1 Zenit; bracket 2 Alpha"},
        {"sorted by text",
         "fill 20 1; sort 0 asc; set 3 aaa; bracket 0 zzz; fill 25 2; fill 6 3; sort 0 desc; "
         "set 5 Mmm; fill 40 4; count 50; fill 0 1; fill 8 7"},
        {"sorted by number, with a format",
         "fill 20 2; sort 1 desc; format 0 MHz; bracket 4 x; fill 11 3; sort 1 asc; "
         "format 0 kHz; fill 30 1; unsort; fill 3 2"},
        {"filtered", "fill 24 1; filter 1 > 10006; fill 30 2; set 0 Astra; bracket 1 Thor; "
                     "filter 0 like %a%; fill 5 3; fill 0 1; fill 18 4; nofilter; fill 7 5"},
        {"filtered and sorted",
         "fill 30 1; sort 0 asc; filter 0 = astra; fill 40 2; set 2 ASTRA; set 2 Thor; "
         "bracket 7 astra; sort 1 desc; filter 1 > 10003; fill 12 3; count 20; count 2; "
         "unsort; nofilter; fill 16 4"},
    };
    for (bool inView : {false, true}) {
        for (const auto& c : scripts)
            QTest::addRow("%s%s", c.name, inView ? ", in a grid view" : "")
                << QString::fromLatin1(c.script) << inView;
    }
}

void TestGridModels::throughRefillsSortsAndFilters() {
    QFETCH(QString, script);
    QFETCH(bool, inView);
    Models m(inView);
    for (const QString& step : script.split(QStringLiteral("; "))) {
        run(m, step);
        if (QTest::currentTestFailed())
            return;
        compareShown(m, step);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestGridModels)
#include "tst_gridmodels.moc"
