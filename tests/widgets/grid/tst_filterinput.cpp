// What the user types into the filter windows is what gets applied: the
// drop-down's type-ahead is not undone by the entry under a still mouse
// pointer, and the custom filter's value box never completes a typed value
// by itself.

#include "database/names.h"
#include "support/gui/channelgrid.h"
#include "support/gui/parts.h"
#include "support/randomdb.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/customfilterdialog.h"
#include "widgets/grid/filterheader.h"
#include "widgets/grid/filterpopup.h"
#include "widgets/grid/gridview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>

Q_DECLARE_METATYPE(FilterOperator)

namespace {

// Many channels, so that the drop-down of names scrolls. The names that
// begin "SWR BW HD " fill more than the drop-down's height before
// "SWR BW HD 2": its last letter scrolls the list.
std::unique_ptr<Database> manyChannels() {
    auto db = NewDatabase();
    db->SatCount = 1;
    db->TpCount = 1;
    db->ChannelCount = 120;
    for (int i = 0; i < 120; ++i) {
        TChannelRecord& c = db->ChannelList[size_t(i)];
        const QString name = i < 60    ? QStringLiteral("ARD Channel %1").arg(i)
                             : i < 80  ? QStringLiteral("SWR BW HD 1 %1").arg(i)
                             : i == 80 ? QStringLiteral("SWR BW HD 2")
                                       : QStringLiteral("ZDF %1").arg(i);
        PackName(name, c.Name);
        c.VideoPid = uint16_t(50 * i);
    }
    return db;
}

struct Grid : ChannelGrid {
    static constexpr int Name = 3, VideoPid = 5;

    Grid() : ChannelGrid(*manyChannels()) {}

    FilterPopup* openDropDown(int column) {
        const QPoint at = header()->filterButtonRect(column).center();
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, at);
        return view.filterPopup();
    }
};

QString entryAt(QListView* list, int row) {
    return list->model()->index(row, 0).data().toString();
}

} // namespace

class TestFilterInput : public QObject {
    Q_OBJECT

private slots:
    void typeAheadBeatsStillPointer();
    void typedValueIsTheValue_data();
    void typedValueIsTheValue();
};

void TestFilterInput::typeAheadBeatsStillPointer() {
    Grid g;
    FilterPopup* popup = g.openDropDown(Grid::Name);
    QVERIFY(popup && popup->isVisible());
    QListView* list = part<QListView>(popup, "filterList");
    QTRY_VERIFY(list->hasFocus());
    QVERIFY(list->verticalScrollBar()->maximum() > 0);

    // The pointer comes to rest over an entry and takes it.
    const int rested = FilterPopup::FirstValueRow + 5;
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(rested, 0)).center());
    QCOMPARE(popup->currentRow(), rested);
    // Typing jumps far down: the list scrolls under the still pointer.
    const int scrollBefore = list->verticalScrollBar()->value();
    QTest::keyClicks(list, QStringLiteral("SWR BW HD 2"));
    QVERIFY(list->verticalScrollBar()->value() != scrollBefore);
    QCOMPARE(entryAt(list, popup->currentRow()), QStringLiteral("SWR BW HD 2"));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(g.view.filters()->condition(Grid::Name),
             ColumnCondition::ofValue(QStringLiteral("SWR BW HD 2")));

    // A real move still picks the entry under the pointer.
    popup = g.openDropDown(Grid::Name);
    list = part<QListView>(popup, "filterList");
    const QModelIndex top = list->indexAt(QPoint(10, 2));
    QVERIFY(top.isValid() && top.row() != popup->currentRow());
    QTest::mouseMove(list->viewport(), list->visualRect(top).center());
    QCOMPARE(popup->currentRow(), top.row());
    QTest::keyClick(list, Qt::Key_Escape);
}

void TestFilterInput::typedValueIsTheValue_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<FilterOperator>("op");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("offered"); // a value the list shows
    QTest::addColumn<int>("rowsLeft");
    // Values 0, 50, 100, ... 5950: none is 45 or 59, several begin so.
    QTest::newRow("less than 45") << int(Grid::VideoPid) << FilterOperator::Less << "45"
                                  << "4500" << 1;
    QTest::newRow("greater than 59") << int(Grid::VideoPid) << FilterOperator::Greater << "59"
                                     << "5900" << 118;
    QTest::newRow("equals a name's beginning")
        << int(Grid::Name) << FilterOperator::Equal << "swr bw"
        << "SWR BW HD 2" << 0;
}

void TestFilterInput::typedValueIsTheValue() {
    QFETCH(int, column);
    QFETCH(FilterOperator, op);
    QFETCH(QString, typed);
    QFETCH(QString, offered);
    QFETCH(int, rowsLeft);
    Grid g;
    ColumnFilters& filters = *g.view.filters();
    CustomFilterDialog dialog(g.view.store()->column(column), filters.distinctValues(column), {},
                              g.prompts, &g.view);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* op1 = part<QComboBox>(dialog, "operator1");
    op1->setCurrentIndex(op1->findData(int(op)));
    QComboBox* value = part<QComboBox>(dialog, "value1");
    QLineEdit* edit = value->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QVERIFY(!edit->hasSelectedText());
    // The values that begin so are there to pick from.
    QAbstractItemView* offer = value->completer()->popup();
    QVERIFY(offer);
    QTRY_VERIFY(offer->isVisible());
    QVERIFY(
        !offer->model()
             ->match(offer->model()->index(0, 0), Qt::DisplayRole, offered, 1, Qt::MatchFixedString)
             .isEmpty());
    // Enter without picking closes the list and leaves the text; the next
    // Enter is OK.
    QTest::keyClick(offer, Qt::Key_Return);
    QVERIFY(!offer->isVisible());
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ColumnCondition condition = dialog.condition();
    QCOMPARE(condition.first.op, op);
    QCOMPARE(condition.first.value, typed);
    QVERIFY(filters.setCondition(column, condition));
    QCOMPARE(g.view.proxy()->rowCount(), rowsLeft);
}

QTEST_MAIN(TestFilterInput)
#include "tst_filterinput.moc"
