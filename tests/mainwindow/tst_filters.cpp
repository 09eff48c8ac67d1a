// Column filters of the channel and transponder lists: the conditions and
// how they compare by column type, the values a drop-down offers, the
// drop-down and the custom filter dialog as a user works them (mouse and
// keyboard), the bold header, and the record indexes of a filtered grid.

#include "database/dbfile.h"
#include "database/names.h"
#include "database/tableops.h"
#include "localisation/messages.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/viewrefresher.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/gui/scriptedprompts.h"
#include "support/randomdb.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/customfilterdialog.h"
#include "widgets/grid/filterheader.h"
#include "widgets/grid/filterpopup.h"
#include "widgets/grid/gridview.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(ColumnCondition)

namespace {

// Two satellites with a transponder each, seven channels. Names and numbers
// are picked so that text and number order differ ("SID" 100 < 20 as text)
// and two names differ only in case.
std::unique_ptr<Database> fixtureDatabase() {
    auto db = NewDatabase();
    db->SatCount = 2;
    PackName(QStringLiteral("Astra"), db->SatList[0].Name);
    PackName(QStringLiteral("Hotbird"), db->SatList[1].Name);
    db->TpCount = 2;
    db->TpList[0] = {0, {}, 11778, 27500, 0};
    db->TpList[1] = {1, {}, 10971, 29700, 1};
    struct Row {
        const char* name;
        uint16_t sid, videoPid, tp;
        uint8_t radio;
    };
    const Row rows[] = {
        {"BBC One", 100, 100, 0, 0}, {"bbc two", 20, 20, 0, 0}, {"Arte", 3, 3, 1, 0},
        {"", 1000, 0, 1, 1},         {"B_Radio", 25, 0, 0, 1},  {"BBC ONE", 200, 2000, 1, 0},
        {"Beta", 100, 100, 1, 0},
    };
    db->ChannelCount = uint16_t(std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        TChannelRecord& c = db->ChannelList[i];
        PackName(QString::fromLatin1(rows[i].name), c.Name);
        c.Sid = rows[i].sid;
        c.VideoPid = rows[i].videoPid;
        c.AudioPid = uint16_t(rows[i].videoPid + 1);
        c.TpIndex = rows[i].tp;
        c.Radio = rows[i].radio;
    }
    return db;
}

int columnOf(const RowStore& store, const QString& caption) {
    for (int c = 0; c < store.columnCountTotal(); ++c) {
        if (store.column(c).caption == caption)
            return c;
    }
    qFatal("no column %s", qPrintable(caption));
    return -1;
}

QList<int> passing(const ColumnFilters& filters, int records) {
    QList<int> out;
    for (int r = 0; r < records; ++r) {
        if (filters.accepts(r))
            out.push_back(r);
    }
    return out;
}

// Records in the order the view shows them.
QList<int> shown(const GridView& view) {
    QList<int> order;
    for (int row = 0; row < view.proxy()->rowCount(); ++row)
        order.push_back(view.proxy()->mapToSource(view.proxy()->index(row, 0)).row());
    return order;
}

FilterTerm term(FilterOperator op, const QString& value = QString()) {
    return {op, value};
}

// A channel grid over the fixture, filters on, shown.
struct Grid {
    std::unique_ptr<Database> db = fixtureDatabase();
    ScriptedPrompts prompts;
    GridView view{QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true};

    Grid() {
        view.enableColumnFilters(prompts);
        RefillChannelStore(*view.store(), *db);
        view.resize(900, 400);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("grid not exposed");
    }
    int col(const char* caption) const {
        return columnOf(*view.store(), QString::fromLatin1(caption));
    }
    ColumnFilters& filters() { return *view.filters(); }
    FilterHeader* header() { return qobject_cast<FilterHeader*>(view.horizontalHeader()); }

    FilterPopup* pressButton(int column) {
        const QRect button = header()->filterButtonRect(column);
        QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, button.center());
        QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, button.center());
        return view.filterPopup();
    }
};

void clickRow(FilterPopup* popup, int row) {
    QListView* list = part<QListView>(popup, "filterList");
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(w, k, m);
}

// Acts on the custom filter dialog once its modal loop runs and it is the
// active window (on a busy machine the timer can come first, and focus
// checks would fail).
void whenDialogUp(QObject* context, const std::function<void(CustomFilterDialog*)>& act) {
    auto* poll = new QTimer(context);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, context, [poll, act] {
        auto* d = qobject_cast<CustomFilterDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        act(d);
        // A failed check returns early from act; closing the dialog then lets
        // the test report the failure instead of waiting in exec() forever.
        if (d->isVisible())
            d->reject();
    });
    poll->start();
}

} // namespace

class TestFilters : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MessageConstants::resetToDefaults(); }

    void likeMatch_data();
    void likeMatch();
    void conditions_data();
    void conditions();
    void valuesFitTheColumn_data();
    void valuesFitTheColumn();
    void invalidConditionChangesNothing();
    void conditionsOfSeveralColumnsCombine();
    void distinctValues_data();
    void distinctValues();
    void distinctValuesComeFromTheOtherColumnsRows();

    void filterButtonsOnlyInChannelAndTpViews();
    void buttonOpensDropDownWithoutSorting();
    void dropDownEntriesAndMouseChoice();
    void dropDownSpecialEntries();
    void dropDownKeyboard();
    void dropDownTypeAhead();
    void longDropDownScrolls();
    void funnelShowsCondition();

    void customDialogTexts();
    void customDialogShowsTheCondition_data();
    void customDialogShowsTheCondition();
    void customThroughTheDropDown();
    void customInvalidNumberKeepsDialogOpen();
    void filterTextsFollowTheLanguage();

    void sortedFilteredGrid();
    void focusAndSelectionOnFilteredRows();
    void conditionsStayAfterRefill();
    void headerBoldExactlyWhileCondition();
    void editAndDeleteActOnFilteredRecords();
};

// ------------------------------------------------------------ conditions

void TestFilters::likeMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("match");
    QTest::newRow("% matches nothing too") << ""
                                           << "%" << true;
    QTest::newRow("_ needs one character") << ""
                                           << "_" << false;
    QTest::newRow("_ in the middle") << "abc"
                                     << "a_c" << true;
    QTest::newRow("_ is exactly one") << "abbc"
                                      << "a_c" << false;
    QTest::newRow("% at the end") << "abc"
                                  << "a%" << true;
    QTest::newRow("% at the start") << "abc"
                                    << "%c" << true;
    QTest::newRow("% both sides") << "abc"
                                  << "%b%" << true;
    QTest::newRow("% both sides, absent") << "abc"
                                          << "%d%" << false;
    QTest::newRow("case does not count") << "ABC"
                                         << "abc" << true;
    QTest::newRow("case, beyond ASCII") << "ÄÖÜ"
                                        << "äö_" << true;
    QTest::newRow("whole text, not a prefix") << "abc"
                                              << "ab" << false;
    QTest::newRow("pattern longer") << "ab"
                                    << "abc" << false;
    QTest::newRow("% must step back") << "abcbc"
                                      << "%bc" << true;
    QTest::newRow("several %") << "mississippi"
                               << "m%iss%ppi" << true;
    QTest::newRow("several %, wrong end") << "mississippi"
                                          << "m%iss%pi_" << false;
    QTest::newRow("%% is one %") << "ab"
                                 << "a%%b" << true;
    QTest::newRow("literal text") << "B_Radio"
                                  << "b_radio" << true;
}

void TestFilters::likeMatch() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, match);
    QCOMPARE(LikeMatch(text, pattern), match);
}

void TestFilters::conditions_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<ColumnCondition>("condition");
    QTest::addColumn<QList<int>>("records");
    using Op = FilterOperator;
    using C = ColumnCondition;
    const QList<int> all = {0, 1, 2, 3, 4, 5, 6};

    QTest::newRow("value, text in any case")
        << "Channel" << C::ofValue("bbc one") << QList<int>{0, 5};
    QTest::newRow("value, number") << "Video PID" << C::ofValue("100") << QList<int>{0, 6};
    QTest::newRow("value, SID text") << "SID" << C::ofValue("100") << QList<int>{0, 6};
    QTest::newRow("blanks") << "Channel" << C::blanks() << QList<int>{3};
    QTest::newRow("non-blanks") << "Channel" << C::nonBlanks() << QList<int>{0, 1, 2, 4, 5, 6};
    QTest::newRow("no blank numbers") << "Video PID" << C::blanks() << QList<int>{};
    QTest::newRow("custom AND") << "Video PID"
                                << C::custom(term(Op::GreaterEqual, "20"),
                                             term(Op::LessEqual, "100"))
                                << QList<int>{0, 1, 6};
    QTest::newRow("custom OR") << "Video PID"
                               << C::custom(term(Op::Less, "5"), term(Op::Greater, "1000"), true)
                               << QList<int>{2, 3, 4, 5};
    QTest::newRow("AND of two that exclude each other")
        << "Video PID" << C::custom(term(Op::Less, "5"), term(Op::Greater, "1000")) << QList<int>{};
    // "100" and "1000" sort before "20" as texts; 3 and 20 are below 20 as numbers.
    QTest::newRow("SID is less than 20, as text")
        << "SID" << C::custom(term(Op::Less, "20")) << QList<int>{0, 3, 6};
    QTest::newRow("SID is greater or equal 3, as text")
        << "SID" << C::custom(term(Op::GreaterEqual, "3")) << QList<int>{2};
    QTest::newRow("Video PID is less than 20, as number")
        << "Video PID" << C::custom(term(Op::Less, "20")) << QList<int>{2, 3, 4};
    QTest::newRow("Video PID is greater than 100, as number")
        << "Video PID" << C::custom(term(Op::Greater, "100")) << QList<int>{5};
    QTest::newRow("Video PID equals, blanks around the number")
        << "Video PID" << C::custom(term(Op::Equal, " 20 ")) << QList<int>{1};
    QTest::newRow("text equals ignores case")
        << "Channel" << C::custom(term(Op::Equal, "ARTE")) << QList<int>{2};
    QTest::newRow("text does not equal")
        << "Channel" << C::custom(term(Op::NotEqual, "bbc one")) << QList<int>{1, 2, 3, 4, 6};
    QTest::newRow("text equals the empty text")
        << "Channel" << C::custom(term(Op::Equal, "")) << QList<int>{3};
    QTest::newRow("text is less than, blanks first")
        << "Channel" << C::custom(term(Op::Less, "B")) << QList<int>{2, 3};
    QTest::newRow("like b%") << "Channel" << C::custom(term(Op::Like, "b%"))
                             << QList<int>{0, 1, 4, 5, 6};
    QTest::newRow("like b_c%") << "Channel" << C::custom(term(Op::Like, "b_c%"))
                               << QList<int>{0, 1, 5};
    QTest::newRow("like %e") << "Channel" << C::custom(term(Op::Like, "%e")) << QList<int>{0, 2, 5};
    QTest::newRow("like four characters")
        << "Channel" << C::custom(term(Op::Like, "____")) << QList<int>{2, 6};
    QTest::newRow("not like %b%") << "Channel" << C::custom(term(Op::NotLike, "%b%"))
                                  << QList<int>{2, 3};
    QTest::newRow("like % takes blanks too") << "Channel" << C::custom(term(Op::Like, "%")) << all;
    QTest::newRow("like on a number column")
        << "Video PID" << C::custom(term(Op::Like, "2%")) << QList<int>{1, 5};
    QTest::newRow("like on SID") << "SID" << C::custom(term(Op::Like, "10%"))
                                 << QList<int>{0, 3, 6};
    QTest::newRow("is blank") << "Channel" << C::custom(term(Op::IsNull)) << QList<int>{3};
    QTest::newRow("is not blank, value ignored")
        << "Channel" << C::custom(term(Op::IsNotNull, "zzz")) << QList<int>{0, 1, 2, 4, 5, 6};
    QTest::newRow("only the second term used")
        << "Channel" << C::custom(term(Op::None), term(Op::Like, "a%")) << QList<int>{2};
    QTest::newRow("OR with a blank test")
        << "Channel" << C::custom(term(Op::IsNull), term(Op::Equal, "beta"), true)
        << QList<int>{3, 6};
    QTest::newRow("no term used is no condition")
        << "Channel" << C::custom(term(Op::None), term(Op::None)) << all;
    QTest::newRow("TV / Radio value") << "TV / Radio" << C::ofValue("RADIO") << QList<int>{3, 4};
}

void TestFilters::conditions() {
    QFETCH(QString, column);
    QFETCH(ColumnCondition, condition);
    QFETCH(QList<int>, records);
    auto db = fixtureDatabase();
    RowStore store(ListViews::channelColumns());
    RefillChannelStore(store, *db);
    ColumnFilters filters(store);
    const int c = columnOf(store, column);
    QVERIFY(filters.setCondition(c, condition));
    QCOMPARE(filters.hasCondition(c), !condition.isNone());
    QCOMPARE(passing(filters, store.recordCount()), records);
    filters.clearCondition(c);
    QCOMPARE(passing(filters, store.recordCount()).size(), store.recordCount());
}

void TestFilters::valuesFitTheColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fits");
    const int eq = int(FilterOperator::Equal), less = int(FilterOperator::Less),
              like = int(FilterOperator::Like), null = int(FilterOperator::IsNull);
    QTest::newRow("number") << "Video PID" << eq << "12" << true;
    QTest::newRow("number with blanks") << "Video PID" << less << " 12 " << true;
    QTest::newRow("word on a number") << "Video PID" << eq << "abc" << false;
    QTest::newRow("number and more") << "Video PID" << less << "12x" << false;
    QTest::newRow("fraction") << "Video PID" << eq << "1.5" << false;
    QTest::newRow("nothing typed") << "Video PID" << eq << "" << false;
    QTest::newRow("pattern on a number") << "Video PID" << like << "1_%" << true;
    QTest::newRow("blank test needs no value") << "Video PID" << null << "" << true;
    QTest::newRow("word on SID, a text column") << "SID" << eq << "abc" << true;
    QTest::newRow("word on a text") << "Channel" << less << "" << true;
    QTest::newRow("display format, shown text") << "Switch Freq" << eq << "9750 MHz" << true;
    QTest::newRow("display format, plain number") << "Switch Freq" << eq << "9750" << true;
    QTest::newRow("display format, words only") << "Switch Freq" << eq << "MHz" << false;
}

void TestFilters::valuesFitTheColumn() {
    QFETCH(QString, column);
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(bool, fits);
    QVector<GridColumn> columns = ListViews::channelColumns();
    columns += ListViews::lnbColumns();
    const auto it = std::find_if(columns.begin(), columns.end(),
                                 [&](const GridColumn& c) { return c.caption == column; });
    QVERIFY(it != columns.end());
    const FilterTerm t{FilterOperator(op), value};
    QCOMPARE(TermFits(*it, t), fits);
    QCOMPARE(ConditionFits(*it, ColumnCondition::custom(t)), fits);
    QCOMPARE(ConditionFits(*it, ColumnCondition::custom({}, t, true)), fits);
}

void TestFilters::invalidConditionChangesNothing() {
    auto db = fixtureDatabase();
    RowStore store(ListViews::channelColumns());
    RefillChannelStore(store, *db);
    ColumnFilters filters(store);
    const int pid = columnOf(store, QStringLiteral("Video PID"));
    QVERIFY(filters.setCondition(pid, ColumnCondition::ofValue(QStringLiteral("100"))));
    int changes = 0;
    connect(&filters, &ColumnFilters::changed, this, [&] { ++changes; });
    QVERIFY(!filters.setCondition(
        pid, ColumnCondition::custom(term(FilterOperator::Equal, QStringLiteral("x1")))));
    QVERIFY(!filters.setCondition(pid, ColumnCondition::ofValue(QStringLiteral("TV"))));
    QCOMPARE(changes, 0);
    QCOMPARE(filters.condition(pid), ColumnCondition::ofValue(QStringLiteral("100")));
    QCOMPARE(passing(filters, store.recordCount()), (QList<int>{0, 6}));
}

void TestFilters::conditionsOfSeveralColumnsCombine() {
    auto db = fixtureDatabase();
    RowStore store(ListViews::channelColumns());
    RefillChannelStore(store, *db);
    ColumnFilters filters(store);
    const int sat = columnOf(store, QStringLiteral("Satellite"));
    const int radio = columnOf(store, QStringLiteral("TV / Radio"));
    QVERIFY(filters.setCondition(sat, ColumnCondition::ofValue(QStringLiteral("Astra"))));
    QCOMPARE(passing(filters, 7), (QList<int>{0, 1, 4}));
    QVERIFY(filters.setCondition(radio, ColumnCondition::ofValue(QStringLiteral("RADIO"))));
    QCOMPARE(passing(filters, 7), (QList<int>{4}));
    // A new condition on a column replaces its old one.
    QVERIFY(filters.setCondition(sat, ColumnCondition::ofValue(QStringLiteral("hotbird"))));
    QCOMPARE(passing(filters, 7), (QList<int>{3}));
    // The record passes all but one: skipping that column lets it through.
    QVERIFY(filters.accepts(4, sat));
    QVERIFY(!filters.accepts(4, radio));
    filters.clearAll();
    QVERIFY(filters.isEmpty());
    QCOMPARE(passing(filters, 7).size(), 7);
}

void TestFilters::distinctValues_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("SID sorted as texts, 100 once")
        << "SID" << QStringList{"100", "1000", "20", "200", "25", "3"};
    QTest::newRow("Video PID sorted as numbers")
        << "Video PID" << QStringList{"0", "3", "20", "100", "2000"};
    // "_" sorts before letters; the first record's spelling of "bbc one"
    // stands for both; the blank name is not a value.
    QTest::newRow("names without case, no blank")
        << "Channel" << QStringList{"Arte", "B_Radio", "BBC One", "bbc two", "Beta"};
    QTest::newRow("TP labels") << "TP" << QStringList{"10971-H-29700", "11778-V-27500"};
}

void TestFilters::distinctValues() {
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    auto db = fixtureDatabase();
    RowStore store(ListViews::channelColumns());
    RefillChannelStore(store, *db);
    ColumnFilters filters(store);
    QCOMPARE(filters.distinctValues(columnOf(store, column)), values);
}

void TestFilters::distinctValuesComeFromTheOtherColumnsRows() {
    auto db = fixtureDatabase();
    RowStore store(ListViews::channelColumns());
    RefillChannelStore(store, *db);
    ColumnFilters filters(store);
    const int sat = columnOf(store, QStringLiteral("Satellite"));
    const int name = columnOf(store, QStringLiteral("Channel"));
    QVERIFY(filters.setCondition(sat, ColumnCondition::ofValue(QStringLiteral("Hotbird"))));
    // Record 5 is now the first to show "bbc one".
    QCOMPARE(filters.distinctValues(name), (QStringList{"Arte", "BBC ONE", "Beta"}));
    // A column's own condition does not narrow its own list.
    QVERIFY(filters.setCondition(name, ColumnCondition::ofValue(QStringLiteral("Arte"))));
    QCOMPARE(filters.distinctValues(name), (QStringList{"Arte", "BBC ONE", "Beta"}));
    QCOMPARE(filters.distinctValues(sat), (QStringList{"Hotbird"}));
    QVERIFY(filters.setCondition(
        name, ColumnCondition::custom(term(FilterOperator::Like, QStringLiteral("b%")))));
    QCOMPARE(filters.distinctValues(sat), (QStringList{"Astra", "Hotbird"}));
}

// ---------------------------------------------------- header and drop-down

void TestFilters::filterButtonsOnlyInChannelAndTpViews() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*fixtureDatabase()));
    f.start();
    MainWindow& w = *f.app().mainWindow();
    for (GridView* v : {grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP")}) {
        QVERIFY2(qobject_cast<FilterHeader*>(v->horizontalHeader()), qPrintable(v->objectName()));
        QVERIFY(v->filters());
        // On from the start, with no condition: every record is shown.
        QVERIFY(v->filters()->isEmpty());
        QCOMPARE(v->proxy()->rowCount(), v->store()->recordCount());
        QCOMPARE(v->horizontalHeader()->sortIndicatorSection(), -1);
    }
    QCOMPARE(grid(w, "cxGTV_Channel")->proxy()->rowCount(), 7);
    for (GridView* v : {grid(w, "cxGTV_SAT"), grid(w, "cxGTV_LNB")}) {
        QVERIFY2(!qobject_cast<FilterHeader*>(v->horizontalHeader()), qPrintable(v->objectName()));
        QVERIFY(!v->filters());
        QVERIFY(!v->openFilterPopup(0));
    }
    button(*f.app().mainWindow(), "dxBLB_Save")->setEnabled(false);
}

void TestFilters::buttonOpensDropDownWithoutSorting() {
    Grid g;
    const int sid = g.col("SID");
    FilterPopup* popup = g.pressButton(sid);
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), QStringLiteral("filterPopup"));
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->column(), sid);
    QCOMPARE(g.header()->openSection(), sid);
    QCOMPARE(g.view.horizontalHeader()->sortIndicatorSection(), -1);
    // Below the column's header.
    const QPoint headerBottom = g.header()->mapToGlobal(
        QPoint(g.header()->sectionViewportPosition(sid), g.header()->height()));
    QCOMPARE(popup->geometry().topLeft(), headerBottom);
    QVERIFY(popup->width() >= g.header()->sectionSize(sid));
    popup->close();
    QCOMPARE(g.header()->openSection(), -1);
    // A click on the caption still sorts.
    const QRect section(g.header()->sectionViewportPosition(sid), 0, 20, g.header()->height());
    QTest::mouseClick(g.header()->viewport(), Qt::LeftButton, {}, section.center());
    QCOMPARE(g.view.horizontalHeader()->sortIndicatorSection(), sid);
}

void TestFilters::dropDownEntriesAndMouseChoice() {
    Grid g;
    const int pid = g.col("Video PID");
    FilterPopup* popup = g.pressButton(pid);
    QVERIFY(popup);
    QCOMPARE(popup->entries(), (QStringList{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "0",
                                            "3", "20", "100", "2000"}));
    QCOMPARE(popup->currentRow(), int(FilterPopup::AllRow));
    QPointer<FilterPopup> guard(popup);
    clickRow(popup, FilterPopup::FirstValueRow + 3); // "100"
    QVERIFY(!popup->isVisible());
    QCOMPARE(g.filters().condition(pid), ColumnCondition::ofValue(QStringLiteral("100")));
    QCOMPARE(shown(g.view), (QList<int>{0, 6}));
    QTRY_VERIFY(!guard); // the drop-down is gone

    // Opened again, it points at the chosen value.
    popup = g.pressButton(pid);
    QCOMPARE(popup->currentRow(), int(FilterPopup::FirstValueRow + 3));
    clickRow(popup, FilterPopup::AllRow);
    QVERIFY(!g.filters().hasCondition(pid));
    QCOMPARE(shown(g.view).size(), 7);
}

void TestFilters::dropDownSpecialEntries() {
    Grid g;
    const int name = g.col("Channel");
    clickRow(g.pressButton(name), FilterPopup::BlanksRow);
    QCOMPARE(shown(g.view), (QList<int>{3}));
    QCOMPARE(g.pressButton(name)->currentRow(), int(FilterPopup::BlanksRow));
    clickRow(g.view.filterPopup(), FilterPopup::NonBlanksRow);
    QCOMPARE(shown(g.view), (QList<int>{0, 1, 2, 4, 5, 6}));
    QCOMPARE(g.pressButton(name)->currentRow(), int(FilterPopup::NonBlanksRow));
    clickRow(g.view.filterPopup(), FilterPopup::AllRow);
    QCOMPARE(shown(g.view).size(), 7);
}

void TestFilters::dropDownKeyboard() {
    Grid g;
    const int name = g.col("Channel");
    g.view.setFocus();
    g.view.focusDisplayRow(0);
    g.view.setCurrentIndex(g.view.proxy()->index(0, name));
    // Alt+Down opens the drop-down of the focused column.
    key(&g.view, Qt::Key_Down, Qt::AltModifier);
    FilterPopup* popup = g.view.filterPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->column(), name);
    QListView* list = part<QListView>(popup, "filterList");
    QTRY_VERIFY(list->hasFocus());
    // Down four times from "(All)": the first value, "Arte".
    for (int i = 0; i < 4; ++i)
        key(list, Qt::Key_Down);
    QCOMPARE(popup->currentRow(), int(FilterPopup::FirstValueRow));
    key(list, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(g.filters().condition(name), ColumnCondition::ofValue(QStringLiteral("Arte")));
    QCOMPARE(shown(g.view), (QList<int>{2}));

    // Escape leaves the condition as it was. The focus moved to the one row
    // left, in the same column.
    QCOMPARE(g.view.currentIndex().column(), name);
    key(&g.view, Qt::Key_Down, Qt::AltModifier);
    popup = g.view.filterPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->column(), name);
    QCOMPARE(popup->currentRow(), int(FilterPopup::FirstValueRow));
    key(part<QListView>(popup, "filterList"), Qt::Key_Up);
    key(part<QListView>(popup, "filterList"), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(g.filters().condition(name), ColumnCondition::ofValue(QStringLiteral("Arte")));

    // Home and Enter: "(All)".
    key(&g.view, Qt::Key_Down, Qt::AltModifier);
    popup = g.view.filterPopup();
    key(part<QListView>(popup, "filterList"), Qt::Key_End);
    key(part<QListView>(popup, "filterList"), Qt::Key_Home);
    key(part<QListView>(popup, "filterList"), Qt::Key_Enter);
    QVERIFY(!g.filters().hasCondition(name));
    QCOMPARE(shown(g.view).size(), 7);
}

void TestFilters::dropDownTypeAhead() {
    Grid g;
    const int name = g.col("Channel");
    FilterPopup* popup = g.pressButton(name);
    QListView* list = part<QListView>(popup, "filterList");
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClicks(list, QStringLiteral("be"));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("Beta"));
    key(list, Qt::Key_Return);
    QCOMPARE(shown(g.view), (QList<int>{6}));
}

void TestFilters::longDropDownScrolls() {
    Grid g;
    auto db = NewDatabase();
    *db = *g.db;
    db->ChannelCount = 300;
    for (int i = 0; i < 300; ++i)
        PackName(QStringLiteral("Channel %1").arg(i, 3, 10, QLatin1Char('0')),
                 db->ChannelList[size_t(i)].Name);
    RefillChannelStore(*g.view.store(), *db);
    FilterPopup* popup = g.pressButton(g.col("Channel"));
    QCOMPARE(popup->entries().size(), 304);
    QScrollBar* bar = part<QListView>(popup, "filterList")->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    // No taller than some sixteen rows, whatever the number of values.
    QVERIFY(popup->height() <= 17 * part<QListView>(popup, "filterList")->sizeHintForRow(0) + 4);
    key(part<QListView>(popup, "filterList"), Qt::Key_End);
    QCOMPARE(part<QListView>(popup, "filterList")->currentIndex().data().toString(),
             QStringLiteral("Channel 299"));
    QVERIFY(bar->value() == bar->maximum());
    key(part<QListView>(popup, "filterList"), Qt::Key_Return);
    QCOMPARE(shown(g.view), (QList<int>{299}));
}

void TestFilters::funnelShowsCondition() {
    Grid g;
    const int a = g.col("Satellite"), b = g.col("Channel");
    auto inkIn = [&](int column) {
        const QImage image = g.header()->viewport()->grab().toImage();
        const QRect r = g.header()->filterButtonRect(column);
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 90)
                    ++ink;
            }
        }
        return ink;
    };
    QVERIFY(inkIn(a) > 0);
    QCOMPARE(inkIn(a), inkIn(b));
    QVERIFY(g.filters().setCondition(b, ColumnCondition::nonBlanks()));
    QVERIFY2(inkIn(b) > inkIn(a) + 10, "a column with a condition shows a filled funnel");
}

// ------------------------------------------------------- custom dialog

void TestFilters::customDialogTexts() {
    Grid g;
    const int name = g.col("Channel");
    CustomFilterDialog d(g.view.store()->column(name), g.filters().distinctValues(name), {},
                         g.prompts, &g.view);
    QCOMPARE(d.objectName(), QStringLiteral("customFilterDialog"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Custom Filter"));
    QCOMPARE(part<QLabel>(d, "rowsLabel")->text(), QStringLiteral("Show rows where:"));
    QCOMPARE(part<QLabel>(d, "columnLabel")->text(), QStringLiteral("Channel"));
    QCOMPARE(part<QLabel>(d, "singleCharacterHint")->text(),
             QStringLiteral("Use _ to represent any single character"));
    QCOMPARE(part<QLabel>(d, "charactersSeriesHint")->text(),
             QStringLiteral("Use % to represent any series of characters"));
    QCOMPARE(part<QRadioButton>(d, "andButton")->text(), QStringLiteral("AND"));
    QCOMPARE(part<QRadioButton>(d, "orButton")->text(), QStringLiteral("OR"));
    QVERIFY(part<QRadioButton>(d, "andButton")->isChecked());
    QCOMPARE(part<QPushButton>(d, "okButton")->text(), QStringLiteral("OK"));
    QCOMPARE(part<QPushButton>(d, "cancelButton")->text(), QStringLiteral("Cancel"));
    const QStringList ops = {"",
                             "equals",
                             "does not equal",
                             "is less than",
                             "is less than or equal to",
                             "is greater than",
                             "is greater than or equal to",
                             "like",
                             "not like",
                             QString::fromUtf8("boş"),
                             QString::fromUtf8("boş değil")};
    for (int t = 0; t < 2; ++t) {
        QComboBox* operators = part<QComboBox>(d, QStringLiteral("operator%1").arg(t + 1));
        QComboBox* values = part<QComboBox>(d, QStringLiteral("value%1").arg(t + 1));
        QStringList items;
        for (int i = 0; i < operators->count(); ++i)
            items << operators->itemText(i);
        QCOMPARE(items, ops);
        // The value box offers the column's values and takes typed text.
        QVERIFY(values->isEditable());
        QCOMPARE(values->count(), 5);
        QCOMPARE(values->itemText(0), QStringLiteral("Arte"));
    }
    // No condition yet: "equals" and nothing, the second term unused.
    QCOMPARE(part<QComboBox>(d, "operator1")->currentText(), QStringLiteral("equals"));
    QCOMPARE(part<QComboBox>(d, "value1")->currentText(), QString());
    QCOMPARE(part<QComboBox>(d, "operator2")->currentText(), QString());
    QCOMPARE(part<QComboBox>(d, "value2")->currentText(), QString());
    QVERIFY(!part<QComboBox>(d, "value2")->isEnabled());
    // A blank test takes no value.
    part<QComboBox>(d, "operator1")
        ->setCurrentIndex(part<QComboBox>(d, "operator1")->findText(QString::fromUtf8("boş")));
    QVERIFY(!part<QComboBox>(d, "value1")->isEnabled());
}

void TestFilters::customDialogShowsTheCondition_data() {
    QTest::addColumn<ColumnCondition>("condition");
    QTest::addColumn<QString>("op1");
    QTest::addColumn<QString>("value1");
    QTest::addColumn<QString>("op2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<bool>("orJoin");
    using Op = FilterOperator;
    QTest::newRow("value") << ColumnCondition::ofValue("Beta") << "equals"
                           << "Beta"
                           << ""
                           << "" << false;
    QTest::newRow("blanks") << ColumnCondition::blanks() << QString::fromUtf8("boş") << ""
                            << ""
                            << "" << false;
    QTest::newRow("non-blanks") << ColumnCondition::nonBlanks() << QString::fromUtf8("boş değil")
                                << ""
                                << ""
                                << "" << false;
    QTest::newRow("custom OR") << ColumnCondition::custom(term(Op::Like, "b%"),
                                                          term(Op::NotEqual, "beta"), true)
                               << "like"
                               << "b%"
                               << "does not equal"
                               << "beta" << true;
}

void TestFilters::customDialogShowsTheCondition() {
    QFETCH(ColumnCondition, condition);
    QFETCH(QString, op1);
    QFETCH(QString, value1);
    QFETCH(QString, op2);
    QFETCH(QString, value2);
    QFETCH(bool, orJoin);
    Grid g;
    const int name = g.col("Channel");
    CustomFilterDialog d(g.view.store()->column(name), {}, condition, g.prompts, &g.view);
    QCOMPARE(part<QComboBox>(d, "operator1")->currentText(), op1);
    QCOMPARE(part<QComboBox>(d, "value1")->currentText(), value1);
    QCOMPARE(part<QComboBox>(d, "operator2")->currentText(), op2);
    QCOMPARE(part<QComboBox>(d, "value2")->currentText(), value2);
    QCOMPARE(part<QRadioButton>(d, "orButton")->isChecked(), orJoin);
    // OK without a change gives a condition that selects the same rows.
    part<QPushButton>(d, "okButton")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    ColumnFilters a(*g.view.store()), b(*g.view.store());
    QVERIFY(a.setCondition(name, condition));
    QVERIFY(b.setCondition(name, d.condition()));
    QCOMPARE(passing(b, 7), passing(a, 7));
}

void TestFilters::customThroughTheDropDown() {
    Grid g;
    const int name = g.col("Channel");
    bool seen = false;
    whenDialogUp(this, [&](CustomFilterDialog* d) {
        seen = true;
        QCOMPARE(part<QLabel>(d, "columnLabel")->text(), QStringLiteral("Channel"));
        part<QComboBox>(d, "operator1")
            ->setCurrentIndex(part<QComboBox>(d, "operator1")->findText("like"));
        QTest::keyClicks(part<QComboBox>(d, "value1")->lineEdit(), QStringLiteral("b%"));
        part<QComboBox>(d, "operator2")
            ->setCurrentIndex(part<QComboBox>(d, "operator2")->findText("like"));
        QTest::keyClicks(part<QComboBox>(d, "value2")->lineEdit(), QStringLiteral("%o"));
        QTest::mouseClick(part<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    clickRow(g.pressButton(name), FilterPopup::CustomRow);
    QTRY_VERIFY(seen);
    // Begins with b and ends with o: "bbc two", "B_Radio".
    QTRY_COMPARE(shown(g.view), (QList<int>{1, 4}));
    QCOMPARE(g.filters().condition(name).kind, ColumnCondition::Kind::Custom);
    QCOMPARE(g.pressButton(name)->currentRow(), int(FilterPopup::CustomRow));
    g.view.filterPopup()->close();

    // Cancel leaves the condition alone.
    whenDialogUp(this, [&](CustomFilterDialog* d) {
        part<QRadioButton>(d, "orButton")->setChecked(true);
        QTest::mouseClick(part<QPushButton>(d, "cancelButton"), Qt::LeftButton);
    });
    QVERIFY(!g.view.openCustomFilterDialog(name));
    QCOMPARE(shown(g.view), (QList<int>{1, 4}));

    // OR this time.
    whenDialogUp(this, [&](CustomFilterDialog* d) {
        QCOMPARE(part<QComboBox>(d, "value2")->currentText(), QStringLiteral("%o"));
        part<QRadioButton>(d, "orButton")->setChecked(true);
        part<QPushButton>(d, "okButton")->click();
    });
    QVERIFY(g.view.openCustomFilterDialog(name));
    QCOMPARE(shown(g.view), (QList<int>{0, 1, 4, 5, 6}));
}

void TestFilters::customInvalidNumberKeepsDialogOpen() {
    Grid g;
    const int pid = g.col("Video PID");
    int rounds = 0;
    whenDialogUp(this, [&](CustomFilterDialog* d) {
        ++rounds;
        part<QComboBox>(d, "operator1")
            ->setCurrentIndex(part<QComboBox>(d, "operator1")->findText("is less than"));
        part<QComboBox>(d, "value1")->setEditText(QStringLiteral("12a"));
        part<QPushButton>(d, "okButton")->click();
        QCOMPARE(g.prompts.texts("error"), QStringList{"Invalid value"});
        QVERIFY(d->isVisible());
        QTRY_VERIFY(part<QComboBox>(d, "value1")->hasFocus());
        QCOMPARE(part<QComboBox>(d, "value1")->lineEdit()->selectedText(), QStringLiteral("12a"));
        // The second term is checked as well.
        part<QComboBox>(d, "value1")->setEditText(QStringLiteral("20"));
        part<QComboBox>(d, "operator2")
            ->setCurrentIndex(part<QComboBox>(d, "operator2")->findText("equals"));
        part<QComboBox>(d, "value2")->setEditText(QString());
        part<QPushButton>(d, "okButton")->click();
        QCOMPARE(g.prompts.texts("error").size(), 2);
        QVERIFY(d->isVisible());
        QTRY_VERIFY(part<QComboBox>(d, "value2")->hasFocus());
        part<QComboBox>(d, "operator2")->setCurrentIndex(0);
        part<QPushButton>(d, "okButton")->click();
    });
    QVERIFY(g.view.openCustomFilterDialog(pid));
    QCOMPARE(rounds, 1);
    QCOMPARE(shown(g.view), (QList<int>{2, 3, 4}));
    // Nothing in the grid changed while the value was wrong.
    QCOMPARE(g.filters().condition(pid),
             ColumnCondition::custom(term(FilterOperator::Less, QStringLiteral("20"))));
}

void TestFilters::filterTextsFollowTheLanguage() {
    Grid g;
    const int name = g.col("Channel");
    MessageConstants::apply({{"SFilterBoxAllCaption", "(Tümü)"},
                             {"SFilterBoxBlanksCaption", "(Boşlar)"},
                             {"SFilterDialogCaption", "Özel süzgeç"},
                             {"SFilterOperatorEqual", "eşittir"},
                             {"SFilterDialogUse", "Kullan"}});
    FilterPopup* popup = g.pressButton(name);
    QCOMPARE(popup->entries().mid(0, 4),
             (QStringList{"(Tümü)", "(Custom...)", "(Boşlar)", "(NonBlanks)"}));
    popup->close();
    CustomFilterDialog d(g.view.store()->column(name), {}, {}, g.prompts, &g.view);
    QCOMPARE(d.windowTitle(), QStringLiteral("Özel süzgeç"));
    QCOMPARE(part<QComboBox>(d, "operator1")->currentText(), QStringLiteral("eşittir"));
    QCOMPARE(part<QLabel>(d, "singleCharacterHint")->text(),
             QStringLiteral("Kullan _ to represent any single character"));
    // Back to the defaults: the next drop-down speaks English again.
    MessageConstants::resetToDefaults();
    QCOMPARE(g.pressButton(name)->entries().first(), QStringLiteral("(All)"));
}

// ------------------------------------------------- the grid, filtered

void TestFilters::sortedFilteredGrid() {
    Grid g;
    const int sid = g.col("SID"), pid = g.col("Video PID");
    QVERIFY(g.filters().setCondition(
        g.col("Channel"),
        ColumnCondition::custom(term(FilterOperator::Like, QStringLiteral("b%")))));
    g.view.sortByColumn(sid, Qt::AscendingOrder);
    // SIDs 20, 25, 100, 100, 200: number order, ties in record order.
    QCOMPARE(shown(g.view), (QList<int>{1, 4, 0, 6, 5}));
    g.view.sortByColumn(pid, Qt::AscendingOrder);
    QCOMPARE(shown(g.view), (QList<int>{4, 1, 0, 6, 5}));
    // A condition set while sorted: the rows it lets in take their places.
    QVERIFY(g.filters().setCondition(g.col("Channel"), ColumnCondition::nonBlanks()));
    QCOMPARE(shown(g.view), (QList<int>{4, 2, 1, 0, 6, 5}));
    g.filters().clearAll();
    QCOMPARE(shown(g.view), (QList<int>{3, 4, 2, 1, 0, 6, 5}));
}

void TestFilters::focusAndSelectionOnFilteredRows() {
    Grid g;
    const int sat = g.col("Satellite");
    g.view.focusRecord(5);
    QVERIFY(g.filters().setCondition(sat, ColumnCondition::ofValue(QStringLiteral("Hotbird"))));
    QCOMPARE(shown(g.view), (QList<int>{2, 3, 5, 6}));
    // The focused record is still shown: it keeps the focus.
    QCOMPARE(g.view.focusedRecordIndex(), 5);
    QCOMPARE(g.view.focusedDisplayRow(), 2);
    g.view.focusDisplayRow(0);
    QCOMPARE(g.view.focusedRecordIndex(), 2);
    g.view.selectAll();
    std::vector<int> selected = g.view.selectedRecordIndexes();
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (std::vector<int>{2, 3, 5, 6}));
    // Hidden records leave the selection.
    QVERIFY(g.filters().setCondition(g.col("Channel"), ColumnCondition::nonBlanks()));
    QCOMPARE(shown(g.view), (QList<int>{2, 5, 6}));
    QCOMPARE(g.view.focusedRecordIndex(), 2);
    selected = g.view.selectedRecordIndexes();
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (std::vector<int>{2, 5, 6}));
    // The focused record filtered out: the first row takes the focus.
    g.view.focusRecord(6);
    QVERIFY(g.filters().setCondition(g.col("Channel"),
                                     ColumnCondition::ofValue(QStringLiteral("arte"))));
    QCOMPARE(g.view.focusedRecordIndex(), 2);
    QCOMPARE(g.view.selectedRecordIndexes(), std::vector<int>{2});
    // Nothing left to show: no focus.
    QVERIFY(g.filters().setCondition(sat, ColumnCondition::blanks()));
    QCOMPARE(g.view.proxy()->rowCount(), 0);
    QCOMPARE(g.view.focusedRecordIndex(), -1);
    QVERIFY(g.view.selectedRecordIndexes().empty());
}

void TestFilters::conditionsStayAfterRefill() {
    Grid g;
    const int sat = g.col("Satellite");
    QVERIFY(g.filters().setCondition(sat, ColumnCondition::ofValue(QStringLiteral("Astra"))));
    QCOMPARE(shown(g.view), (QList<int>{0, 1, 4}));
    // Delete records 0 and 2: the rest move up and are filtered anew.
    DeleteChannels(*g.db, {0, 2});
    RefillChannelStore(*g.view.store(), *g.db);
    QCOMPARE(g.filters().condition(sat), ColumnCondition::ofValue(QStringLiteral("Astra")));
    QCOMPARE(shown(g.view), (QList<int>{0, 2}));
    QCOMPARE(g.view.store()->displayText(0, g.col("Channel")), QStringLiteral("bbc two"));
    // A row rewritten in place is filtered anew too.
    g.db->ChannelList[3].TpIndex = 0;
    g.view.store()->beginUpdate();
    FillChannelRow(*g.view.store(), *g.db, 3);
    g.view.store()->endUpdate();
    QCOMPARE(shown(g.view), (QList<int>{0, 2, 3}));
}

void TestFilters::headerBoldExactlyWhileCondition() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*fixtureDatabase()));
    f.start();
    MainWindow& w = *f.app().mainWindow();
    auto boldColumns = [](GridView* v) {
        QList<int> out;
        for (int c = 0; c < v->store()->columnCountTotal(); ++c) {
            const QFont font =
                v->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
            if (font.bold())
                out << c;
        }
        return out;
    };
    for (GridView* v : {grid(w, "cxGTV_Channel"), grid(w, "cxGTV_TP"), grid(w, "cxGTV_SAT"),
                        grid(w, "cxGTV_LNB")})
        QCOMPARE(boldColumns(v), QList<int>{});

    GridView* ch = grid(w, "cxGTV_Channel");
    pages(w)->setCurrentIndex(0);
    QTest::qWait(0);
    const int name = columnOf(*ch->store(), QStringLiteral("Channel"));
    const int sid = columnOf(*ch->store(), QStringLiteral("SID"));
    clickRow(ch->openFilterPopup(name), FilterPopup::BlanksRow);
    QCOMPARE(boldColumns(ch), QList<int>{name});
    // The filtered header keeps the orange background of the normal one.
    QCOMPARE(ch->model()->headerData(name, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>(),
             ch->model()->headerData(sid, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>());
    QVERIFY(ch->filters()->setCondition(sid, ColumnCondition::nonBlanks()));
    QCOMPARE(boldColumns(ch), (QList<int>{name, sid}));
    // A value that does not fit changes nothing, the header included.
    QVERIFY(!ch->filters()->setCondition(
        columnOf(*ch->store(), QStringLiteral("Video PID")),
        ColumnCondition::custom(term(FilterOperator::Equal, QStringLiteral("x")))));
    QCOMPARE(boldColumns(ch), (QList<int>{name, sid}));
    clickRow(ch->openFilterPopup(name), FilterPopup::AllRow);
    QCOMPARE(boldColumns(ch), QList<int>{sid});
    // A refill keeps the condition, and so the bold header.
    w.views().RefillGrids();
    QCOMPARE(boldColumns(ch), QList<int>{sid});
    ch->filters()->clearAll();
    QCOMPARE(boldColumns(ch), QList<int>{});

    GridView* tp = grid(w, "cxGTV_TP");
    const int polarity = columnOf(*tp->store(), QStringLiteral("Polarity"));
    QVERIFY(tp->filters()->setCondition(polarity, ColumnCondition::ofValue(QStringLiteral("VER"))));
    QCOMPARE(tp->proxy()->rowCount(), 1);
    QCOMPARE(boldColumns(tp), QList<int>{polarity});
    QCOMPARE(boldColumns(ch), QList<int>{});
    tp->filters()->clearCondition(polarity);
    QCOMPARE(boldColumns(tp), QList<int>{});
    button(w, "dxBLB_Save")->setEnabled(false);
}

void TestFilters::editAndDeleteActOnFilteredRecords() {
    ProgramFixture f;
    f.writeFile(QStringLiteral("dishpoint.db5"), SerializeDB5(*fixtureDatabase()));
    f.start();
    MainWindow& w = *f.app().mainWindow();
    GridView* ch = grid(w, "cxGTV_Channel");
    const int sat = columnOf(*ch->store(), QStringLiteral("Satellite"));
    QVERIFY(ch->filters()->setCondition(sat, ColumnCondition::ofValue(QStringLiteral("Hotbird"))));
    ch->sortByColumn(columnOf(*ch->store(), QStringLiteral("Channel")), Qt::AscendingOrder);
    // Shown: "" (3), Arte (2), BBC ONE (5), Beta (6).
    QCOMPARE(shown(*ch), (QList<int>{3, 2, 5, 6}));
    ch->focusDisplayRow(2);
    QCOMPARE(ch->focusedRecordIndex(), 5);

    // Edit opens the channel dialog on the focused record.
    QString title;
    QTimer::singleShot(0, this, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            title = d->windowTitle();
            d->close();
        }
    });
    menuCommand(w, "Edit3");
    QCOMPARE(title, QStringLiteral("Channel Details (6)"));

    // Delete takes the selected records, shown ones only.
    ch->selectAll();
    f.prompts.answers.enqueue(true);
    menuCommand(w, "Delete2");
    QCOMPARE(int(w.db().ChannelCount), 3);
    QStringList left;
    for (int i = 0; i < w.db().ChannelCount; ++i)
        left << UnpackName(w.db().ChannelList[size_t(i)].Name);
    QCOMPARE(left, (QStringList{"BBC One", "bbc two", "B_Radio"}));
    // The condition stays: nothing on Hotbird is left.
    QVERIFY(ch->filters()->hasCondition(sat));
    QCOMPARE(ch->proxy()->rowCount(), 0);
    button(w, "dxBLB_Save")->setEnabled(false);
}

QTEST_MAIN(TestFilters)
#include "tst_filters.moc"
