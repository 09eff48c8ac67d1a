// The order commands of the list views: Move Up / Move Down, drag and drop
// and Keep This Order. What counts is the records' new order, that every
// reference still names the record it named before, and what the grid
// selects and focuses afterwards.

#include "database/names.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/smalldatabase.h"
#include "widgets/grid/columnfilters.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// Out of name order on purpose, so that a sort by name shows something
// else than record order.
const char* const ChannelNames[] = {"Kilo",  "Alpha", "Juliet", "Bravo", "India",   "Charlie",
                                    "Hotel", "Delta", "Golf",   "Echo",  "Foxtrot", "Lima"};
constexpr int kChannelSatelliteColumn = ChannelColumn::Satellite;
constexpr int kChannelNameColumn = ChannelColumn::Name;

std::unique_ptr<Database> orderDatabase() {
    QStringList names;
    for (const char* name : ChannelNames)
        names << QLatin1String(name);
    return ThreeSatellites(names, false);
}

// Every record of a table with what it names, in record order: a channel
// with its transponder and satellite, a transponder with its satellite.
QStringList recordsOf(const Database& db, const QString& table) {
    QStringList out;
    auto tp = [&db](int t) {
        const TTpRecord& r = db.TpList[size_t(t)];
        return QStringLiteral("%1/%2")
            .arg(r.Frequency)
            .arg(UnpackName(db.SatList[r.SatIndex].Name));
    };
    if (table == QLatin1String("channels")) {
        for (unsigned i = 0; i < db.ChannelCount; ++i)
            out << UnpackName(db.ChannelList[i].Name) + QLatin1Char('@') +
                       tp(db.ChannelList[i].TpIndex);
    } else if (table == QLatin1String("transponders")) {
        for (unsigned i = 0; i < db.TpCount; ++i)
            out << tp(int(i));
    } else {
        for (unsigned i = 0; i < db.SatCount; ++i)
            out << UnpackName(db.SatList[i].Name);
    }
    return out;
}

// The tables besides table against the start: the first one that differs,
// or empty.
QString othersUnchanged(const Database& db, const QString& table) {
    const auto start = orderDatabase();
    for (const char* other : {"channels", "transponders", "satellites"}) {
        if (QLatin1String(other) != table && recordsOf(db, other) != recordsOf(*start, other))
            return QStringLiteral("the %1 changed").arg(QLatin1String(other));
    }
    return {};
}

QStringList reordered(const QStringList& before, const QList<int>& order) {
    QStringList out;
    for (int i : order)
        out << before.at(i);
    return out;
}

const char* gridName(const QString& table) {
    if (table == QLatin1String("channels"))
        return "cxGTV_Channel";
    if (table == QLatin1String("transponders"))
        return "cxGTV_TP";
    return "cxGTV_SAT";
}

int pageOf(const QString& table) {
    return table == QLatin1String("channels") ? 0 : table == QLatin1String("transponders") ? 1 : 2;
}

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct Program {
    ProgramFixture f;
    MainWindow* w = nullptr;

    Program() { w = &f.startWith(*orderDatabase()); }
    ~Program() {
        f.prompts.answers.clear();
        f.close();
    }
    GridView* show(const QString& table) {
        pages(*w)->setCurrentIndex(pageOf(table));
        GridView* g = grid(*w, gridName(table));
        g->setFocus();
        QApplication::processEvents();
        return g;
    }
};

// A click on the caption of a column header, as the user sorts.
void clickHeader(GridView* g, int column) {
    g->scrollTo(g->proxy()->index(0, column));
    QHeaderView* header = g->horizontalHeader();
    const QPoint onCaption(header->sectionViewportPosition(column) + 8, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onCaption);
}

// A drag of data into the view and its drop at a point of its rows, as the
// window system delivers them. False when the view refused the drag.
bool dragAndDrop(GridView* g, QMimeData* data, const QPoint& pos) {
    QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g->viewport(), &enter);
    const bool entered = enter.isAccepted();
    if (entered) {
        QDragMoveEvent move(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g->viewport(), &move);
        QDropEvent drop(QPointF(pos), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g->viewport(), &drop);
    }
    delete data;
    QApplication::processEvents();
    return entered;
}

// The point in the upper or lower half of the row showing record.
QPoint pointOf(GridView* g, int record, bool lowerHalf) {
    const QModelIndex row = g->proxy()->mapFromSource(g->store()->index(record, 0));
    const QRect r = g->visualRect(row);
    return QPoint(r.center().x(), lowerHalf ? r.bottom() - 2 : r.top() + 2);
}

} // namespace

class TestOrder : public QObject {
    Q_OBJECT
private slots:
    void moves_data();
    void moves();
    void movesOffWhileSorted();
    void drops_data();
    void drops();
    void dropsRefused();
    void keepThisOrder_data();
    void keepThisOrder();
    void keepThisOrderWithAFilter();
    void keepThisOrderOfOrbits_data();
    void keepThisOrderOfOrbits();
    void thirdClickGivesListOrder_data();
    void thirdClickGivesListOrder();
};

void TestOrder::moves_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QList<int>>("order");      // empty: nothing moves
    QTest::addColumn<QList<int>>("afterwards"); // selected afterwards

    const QList<int> none;
    QTest::newRow("satellite up in the middle")
        << "satellites" << QList<int>{1} << 1 << -1 << true << QList<int>{1, 0, 2} << QList<int>{0};
    QTest::newRow("satellite down by menu")
        << "satellites" << QList<int>{0} << 0 << 1 << false << QList<int>{1, 0, 2} << QList<int>{1};
    QTest::newRow("first satellite up")
        << "satellites" << QList<int>{0} << 0 << -1 << true << none << QList<int>{0};
    QTest::newRow("last satellite down")
        << "satellites" << QList<int>{2} << 2 << 1 << true << none << QList<int>{2};
    QTest::newRow("transponder down") << "transponders" << QList<int>{2} << 2 << 1 << true
                                      << QList<int>{0, 1, 3, 2, 4, 5} << QList<int>{3};
    QTest::newRow("transponder up by menu") << "transponders" << QList<int>{5} << 5 << -1 << false
                                            << QList<int>{0, 1, 2, 3, 5, 4} << QList<int>{4};
    QTest::newRow("last transponder down")
        << "transponders" << QList<int>{5} << 5 << 1 << true << none << QList<int>{5};
    QTest::newRow("one channel up")
        << "channels" << QList<int>{4} << 4 << -1 << true
        << QList<int>{0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11} << QList<int>{3};
    QTest::newRow("a block of channels down by menu")
        << "channels" << QList<int>{3, 4, 5} << 5 << 1 << false
        << QList<int>{0, 1, 2, 6, 3, 4, 5, 7, 8, 9, 10, 11} << QList<int>{4, 5, 6};
    QTest::newRow("scattered channels up")
        << "channels" << QList<int>{1, 4, 5, 9} << 4 << -1 << true
        << QList<int>{1, 0, 2, 4, 5, 3, 6, 7, 9, 8, 10, 11} << QList<int>{0, 3, 4, 8};
    QTest::newRow("scattered channels down")
        << "channels" << QList<int>{0, 6, 10} << 10 << 1 << true
        << QList<int>{1, 0, 2, 3, 4, 5, 7, 6, 8, 9, 11, 10} << QList<int>{1, 7, 11};
    QTest::newRow("scattered channels with the first up")
        << "channels" << QList<int>{0, 5, 8} << 5 << -1 << true << none << QList<int>{0, 5, 8};
    QTest::newRow("scattered channels with the last down")
        << "channels" << QList<int>{2, 11} << 2 << 1 << false << none << QList<int>{2, 11};
}

void TestOrder::moves() {
    QFETCH(QString, table);
    QFETCH(QList<int>, selected);
    QFETCH(int, focus);
    QFETCH(int, delta);
    QFETCH(bool, byKey);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, afterwards);
    Program p;
    GridView* g = p.show(table);
    g->selectRecords(std::vector<int>(selected.begin(), selected.end()), focus);
    const QStringList before = recordsOf(p.w->db(), table);

    if (byKey) {
        QTest::keyClick(g, delta < 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
    } else {
        const char* names[][2] = {
            {"MoveUpSat", "MoveDownSat"}, {"MoveUpTP", "MoveDownTP"}, {"MoveUp1", "MoveDown1"}};
        const int list = table == "satellites" ? 0 : table == "transponders" ? 1 : 2;
        menuCommand(*p.w, names[list][delta < 0 ? 0 : 1]);
    }
    QApplication::processEvents();

    if (order.isEmpty()) {
        QCOMPARE(recordsOf(p.w->db(), table), before);
        QVERIFY(!p.w->isModified());
        return;
    }
    QCOMPARE(recordsOf(p.w->db(), table), reordered(before, order));
    // The other tables still name the same records.
    QVERIFY2(othersUnchanged(p.w->db(), table).isEmpty(),
             qPrintable(othersUnchanged(p.w->db(), table)));
    QCOMPARE(p.w->document().undoCount(), 1);
    // The grid shows the new order; the moved records stay selected, the
    // focused one focused.
    const QStringList now = recordsOf(p.w->db(), table);
    QCOMPARE(sorted(g->selectedRecordIndexes()),
             std::vector<int>(afterwards.begin(), afterwards.end()));
    QCOMPARE(g->focusedRecordIndex(), int(order.indexOf(focus)));
    if (table == "channels")
        QCOMPARE(g->store()->displayText(afterwards.front(), kChannelNameColumn),
                 now.at(afterwards.front()).section(QLatin1Char('@'), 0, 0));
}

void TestOrder::movesOffWhileSorted() {
    Program p;
    GridView* g = p.show(QStringLiteral("channels"));
    g->selectRecords({3}, 3);
    g->sortByColumn(kChannelNameColumn, Qt::AscendingOrder);
    emit popupMenu(*p.w, "pmChannels")->aboutToShow();
    QVERIFY(!action(*p.w, "MoveUp1")->isEnabled());
    QVERIFY(!action(*p.w, "MoveDown1")->isEnabled());
    QVERIFY(action(*p.w, "KeepOrderChannel")->isEnabled());
    emit popupMenu(*p.w, "pmChannels")->aboutToHide();
    QTest::keyClick(g, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(!p.w->isModified());
    QVERIFY(!g->dragEnabled());
    QVERIFY(!g->viewport()->toolTip().isEmpty());
    // Back in record order, they work again.
    g->clearSort();
    QVERIFY(g->dragEnabled());
    QVERIFY(g->viewport()->toolTip().isEmpty());
    QVERIFY(action(*p.w, "MoveUp1")->isEnabled());
    QTest::keyClick(g, Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(p.w->isModified());
}

void TestOrder::drops_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("dragged");
    QTest::addColumn<int>("onto");       // record dropped on, -1: below the rows
    QTest::addColumn<bool>("lowerHalf"); // of the row dropped on
    QTest::addColumn<QString>("filter"); // a satellite the channels are filtered to
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("channels before a row") << "channels" << QList<int>{0, 1} << 5 << false << ""
                                           << QList<int>{2, 3, 4, 0, 1, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("channels after a row") << "channels" << QList<int>{0, 1} << 5 << true << ""
                                          << QList<int>{2, 3, 4, 5, 0, 1, 6, 7, 8, 9, 10, 11};
    QTest::newRow("scattered channels up") << "channels" << QList<int>{3, 7, 10} << 1 << false << ""
                                           << QList<int>{0, 3, 7, 10, 1, 2, 4, 5, 6, 8, 9, 11};
    QTest::newRow("channels to the end") << "channels" << QList<int>{2, 4} << -1 << false << ""
                                         << QList<int>{0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 2, 4};
    QTest::newRow("after the last shown of a filter")
        << "channels" << QList<int>{4} << 7 << true << "Sat 2"
        << QList<int>{0, 1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11};
    QTest::newRow("before the first shown of a filter")
        << "channels" << QList<int>{7} << 4 << false << "Sat 2"
        << QList<int>{0, 1, 2, 3, 7, 4, 5, 6, 8, 9, 10, 11};
    QTest::newRow("a satellite to the top")
        << "satellites" << QList<int>{2} << 0 << false << "" << QList<int>{2, 0, 1};
    QTest::newRow("a transponder after another")
        << "transponders" << QList<int>{0} << 3 << true << "" << QList<int>{1, 2, 3, 0, 4, 5};
}

void TestOrder::drops() {
    QFETCH(QString, table);
    QFETCH(QList<int>, dragged);
    QFETCH(int, onto);
    QFETCH(bool, lowerHalf);
    QFETCH(QString, filter);
    QFETCH(QList<int>, order);
    Program p;
    GridView* g = p.show(table);
    if (!filter.isEmpty()) {
        QVERIFY(
            g->filters()->setCondition(kChannelSatelliteColumn, ColumnCondition::ofValue(filter)));
        QApplication::processEvents();
        QCOMPARE(g->proxy()->rowCount(), 4);
    }
    const QStringList before = recordsOf(p.w->db(), table);
    const std::vector<int> records(dragged.begin(), dragged.end());
    const QPoint pos =
        onto >= 0 ? pointOf(g, onto, lowerHalf) : QPoint(10, g->viewport()->height() - 2);
    QVERIFY(dragAndDrop(g, g->dragMimeData(records), pos));

    QCOMPARE(recordsOf(p.w->db(), table), reordered(before, order));
    QVERIFY2(othersUnchanged(p.w->db(), table).isEmpty(),
             qPrintable(othersUnchanged(p.w->db(), table)));
    QCOMPARE(p.w->document().undoCount(), 1);
    std::vector<int> moved;
    for (int r : dragged)
        moved.push_back(int(order.indexOf(r)));
    QCOMPARE(sorted(g->selectedRecordIndexes()), sorted(moved));
}

void TestOrder::dropsRefused() {
    Program p;
    GridView* channels = p.show(QStringLiteral("channels"));
    GridView* satellites = grid(*p.w, "cxGTV_SAT");
    // Another view's records, and foreign data, are not taken.
    QVERIFY(!dragAndDrop(channels, satellites->dragMimeData({1}), pointOf(channels, 0, false)));
    auto* foreign = new QMimeData;
    foreign->setText(QStringLiteral("0"));
    QVERIFY(!dragAndDrop(channels, foreign, pointOf(channels, 5, false)));
    // The LNB list's rows do not move.
    GridView* lnbs = grid(*p.w, "cxGTV_LNB");
    QVERIFY(!lnbs->dragEnabled());
    QVERIFY(!dragAndDrop(lnbs, lnbs->dragMimeData({0}), pointOf(lnbs, 0, true)));
    // Nor a drag while sorted.
    channels->sortByColumn(kChannelNameColumn, Qt::AscendingOrder);
    QVERIFY(!dragAndDrop(channels, channels->dragMimeData({0}), pointOf(channels, 5, false)));
    QVERIFY(!p.w->isModified());
}

void TestOrder::keepThisOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("columns"); // sorted by each in turn
    QTest::addColumn<bool>("descending");    // the last sort
    QTest::addColumn<QList<int>>("order");

    // Names: Kilo Alpha Juliet Bravo India Charlie Hotel Delta Golf Echo
    // Foxtrot Lima.
    QTest::newRow("channels by name") << "channels" << QList<int>{kChannelNameColumn} << false
                                      << QList<int>{1, 3, 5, 7, 9, 10, 8, 6, 4, 2, 0, 11};
    // Satellite-major, each satellite's channels by name.
    QTest::newRow("channels by name, then by satellite")
        << "channels" << QList<int>{kChannelNameColumn, kChannelSatelliteColumn} << false
        << QList<int>{1, 3, 2, 0, 5, 7, 6, 4, 9, 10, 8, 11};
    QTest::newRow("channels by name, then by satellite descending")
        << "channels" << QList<int>{kChannelNameColumn, kChannelSatelliteColumn} << true
        << QList<int>{9, 10, 8, 11, 5, 7, 6, 4, 1, 3, 2, 0};
    QTest::newRow("satellites by name descending")
        << "satellites" << QList<int>{1} << true << QList<int>{2, 1, 0};
}

void TestOrder::keepThisOrder() {
    QFETCH(QString, table);
    QFETCH(QList<int>, columns);
    QFETCH(bool, descending);
    QFETCH(QList<int>, order);
    Program p;
    GridView* g = p.show(table);
    for (int i = 0; i < columns.size(); ++i) {
        const bool last = i + 1 == columns.size();
        g->sortByColumn(columns.at(i),
                        last && descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    g->selectRecords({order.at(1)}, order.at(1));
    const QStringList before = recordsOf(p.w->db(), table);
    QVERIFY(!p.w->isModified());
    const char* name = table == "channels" ? "KeepOrderChannel" : "KeepOrderSat";
    menuCommand(*p.w, name);
    QApplication::processEvents();

    QCOMPARE(recordsOf(p.w->db(), table), reordered(before, order));
    QVERIFY2(othersUnchanged(p.w->db(), table).isEmpty(),
             qPrintable(othersUnchanged(p.w->db(), table)));
    QCOMPARE(p.w->document().undoCount(), 1);
    // The grid shows the same rows, now in record order, and keeps the
    // focused record.
    QVERIFY(!g->isSorted());
    std::vector<int> identity(order.size());
    std::iota(identity.begin(), identity.end(), 0);
    QCOMPARE(g->shownRecordIndexes(), identity);
    QCOMPARE(g->focusedRecordIndex(), 1);
    QVERIFY(!action(*p.w, name)->isEnabled());
}

void TestOrder::keepThisOrderWithAFilter() {
    Program p;
    GridView* g = p.show(QStringLiteral("channels"));
    // Sat 2: channels 4..7 (India Charlie Hotel Delta).
    QVERIFY(g->filters()->setCondition(kChannelSatelliteColumn,
                                       ColumnCondition::ofValue(QStringLiteral("Sat 2"))));
    g->sortByColumn(kChannelNameColumn, Qt::AscendingOrder);
    const QStringList before = recordsOf(p.w->db(), QStringLiteral("channels"));
    menuCommand(*p.w, "KeepOrderChannel");
    // The hidden records keep their places; the shown ones take theirs.
    QCOMPARE(recordsOf(p.w->db(), QStringLiteral("channels")),
             reordered(before, {0, 1, 2, 3, 5, 7, 6, 4, 8, 9, 10, 11}));
    QCOMPARE(g->shownRecordIndexes(), (std::vector<int>{4, 5, 6, 7}));
}

void TestOrder::keepThisOrderOfOrbits_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("order");
    // As texts these would come 0.8 W, 13.0 E, 30.0 W, 4.0 W, 4.8 E, 42.0 E.
    QTest::newRow("West to East") << 1 << QStringList{"Hispasat", "Amos",    "Thor",
                                                      "Astra 4A", "Hotbird", "Turksat"};
    QTest::newRow("East to West") << 2 << QStringList{"Turksat", "Hotbird", "Astra 4A",
                                                      "Thor",    "Amos",    "Hispasat"};
}

void TestOrder::keepThisOrderOfOrbits() {
    QFETCH(int, clicks);
    QFETCH(QStringList, order);
    auto db = orderDatabase();
    const struct {
        const char* name;
        uint16_t orbit; // tenths, 0x8000 for East
    } satellites[] = {{"Thor", 8},  {"Hotbird", 0x8000 | 130}, {"Hispasat", 300},
                      {"Amos", 40}, {"Astra 4A", 0x8000 | 48}, {"Turksat", 0x8000 | 420}};
    db->SatCount = 6;
    for (size_t i = 0; i < 6; ++i) {
        PackName(QLatin1String(satellites[i].name), db->SatList[i].Name);
        db->SatList[i].Orbit = satellites[i].orbit;
    }
    ProgramFixture f;
    MainWindow& w = f.startWith(*db);
    pages(w)->setCurrentIndex(2);
    GridView* g = grid(w, "cxGTV_SAT");
    QApplication::processEvents();
    for (int k = 0; k < clicks; ++k)
        clickHeader(g, SatColumn::Orbit);
    g->focusRecord(0);
    menuCommand(w, "KeepOrderSat");
    QApplication::processEvents();
    QCOMPARE(recordsOf(w.db(), QStringLiteral("satellites")), order);
    QVERIFY(!g->isSorted());
    f.close();
}

void TestOrder::thirdClickGivesListOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("moveUp");
    QTest::newRow("channels by name") << "channels" << kChannelNameColumn << "MoveUp1";
    QTest::newRow("transponders by frequency")
        << "transponders" << int(TpColumn::Frequency) << "MoveUpTP";
    QTest::newRow("satellites by orbit") << "satellites" << int(SatColumn::Orbit) << "MoveUpSat";
}

void TestOrder::thirdClickGivesListOrder() {
    QFETCH(QString, table);
    QFETCH(int, column);
    QFETCH(QString, moveUp);
    Program p;
    GridView* g = p.show(table);
    const std::vector<int> listOrder = g->shownRecordIndexes();
    // Ascending, descending: sorted, so the moves and dragging are off.
    for (int k = 0; k < 2; ++k) {
        clickHeader(g, column);
        QVERIFY(g->isSorted());
        QVERIFY(!g->dragEnabled());
    }
    QVERIFY(g->shownRecordIndexes() != listOrder);
    clickHeader(g, column);
    QVERIFY(!g->isSorted());
    QCOMPARE(g->horizontalHeader()->sortIndicatorSection(), -1);
    QCOMPARE(g->shownRecordIndexes(), listOrder);
    QVERIFY(g->dragEnabled());
    QVERIFY(g->viewport()->toolTip().isEmpty());
    // The moves work again, from the keys too.
    g->focusRecord(1);
    const QByteArray name = moveUp.toLatin1();
    emit popupMenu(*p.w, name == "MoveUp1"    ? "pmChannels"
                         : name == "MoveUpTP" ? "pmTPs"
                                              : "pmSatellites")
        ->aboutToShow();
    QVERIFY(action(*p.w, name.constData())->isEnabled());
    QVERIFY(!p.w->isModified());
    menuCommand(*p.w, name.constData());
    QVERIFY(p.w->isModified());
    QCOMPARE(g->focusedRecordIndex(), 0);
}

QTEST_MAIN(TestOrder)
#include "tst_order.moc"
