// The focus after undoing and redoing an edit that keeps the record's
// number: the grid's current row is the edited record again, showing it as
// the undo or redo left it, wherever the user had moved the focus since.

#include "database/names.h"
#include "mainwindow/mainwindow.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/smalldatabase.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

void settle() {
    QApplication::processEvents();
}

// The texts the grid shows in its current row.
QStringList currentRow(const GridView& g) {
    QStringList cells;
    const QModelIndex current = g.currentIndex();
    if (!current.isValid())
        return cells;
    const QAbstractItemModel* shown = g.model();
    for (int c = 0; c < shown->columnCount(); ++c)
        cells << shown->index(current.row(), c).data().toString();
    return cells;
}

// The record's row double-clicked, as the user opens its dialog; the dialog
// gets the new name and its OK.
void editByDoubleClick(GridView& g, int record, const char* nameEdit, const char* okButton,
                       const QString& name) {
    bool edited = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        MainWindowParts::part<QLineEdit>(*dialog, nameEdit)->setText(name);
        MainWindowParts::part<QPushButton>(*dialog, okButton)->click();
        edited = true;
    });
    g.focusRecord(record);
    const QModelIndex cell = g.currentIndex();
    QVERIFY(cell.isValid());
    const QPoint at = g.visualRect(cell).center();
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    QVERIFY2(edited, "no dialog opened");
}

struct Program {
    ProgramFixture f;
    MainWindow* w = nullptr;

    Program() {
        QStringList channels;
        for (int i = 1; i <= 12; ++i)
            channels << QStringLiteral("Channel %1").arg(i);
        w = &f.startWith(*ThreeSatellites(channels, true));
    }
    ~Program() {
        f.prompts.answers.clear(); // the close question answers No
        f.close();
    }
};

} // namespace

class TestUndoFocus : public QObject {
    Q_OBJECT
private slots:
    void focusReturnsToTheEditedRecord_data();
    void focusReturnsToTheEditedRecord();
};

void TestUndoFocus::focusReturnsToTheEditedRecord_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QString>("nameEdit");
    QTest::addColumn<QString>("okButton");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("elsewhere"); // where the user moves the focus meanwhile
    QTest::addColumn<bool>("sorted");   // by the first column, descending
    QTest::addColumn<QString>("name");  // before the edit
    QTest::newRow("channel") << 0 << "cxGTV_Channel"
                             << "cxTE_Channel"
                             << "cxButton1" << 5 << 9 << false << "Channel 6";
    QTest::newRow("channel, sorted") << 0 << "cxGTV_Channel"
                                     << "cxTE_Channel"
                                     << "cxButton1" << 2 << 0 << true << "Channel 3";
    QTest::newRow("transponder") << 1 << "cxGTV_TP"
                                 << "cxTE_Network"
                                 << "cxButton1" << 3 << 0 << false << ""; // no network name
    QTest::newRow("satellite") << 2 << "cxGTV_SAT"
                               << "cxTE_SAT_Descr"
                               << "cxButton1" << 1 << 2 << false << "Sat 2";
    QTest::newRow("satellite, sorted") << 2 << "cxGTV_SAT"
                                       << "cxTE_SAT_Descr"
                                       << "cxButton1" << 0 << 2 << true << "Sat 1";
    QTest::newRow("user LNB") << 3 << "cxGTV_LNB"
                              << "cxTE_LNB_Descr"
                              << "cxB_Update" << 1 << 0 << false << "Mine";
}

void TestUndoFocus::focusReturnsToTheEditedRecord() {
    QFETCH(int, page);
    QFETCH(QString, gridName);
    QFETCH(QString, nameEdit);
    QFETCH(QString, okButton);
    QFETCH(int, record);
    QFETCH(int, elsewhere);
    QFETCH(bool, sorted);
    QFETCH(QString, name);
    Program p;
    MainWindow& w = *p.w;
    pages(w)->setCurrentIndex(page);
    settle();
    GridView* g = grid(w, gridName.toLatin1().constData());
    if (sorted) {
        g->sortByColumn(0, Qt::DescendingOrder);
        settle();
        QCOMPARE(g->shownRecordIndexes().back(), 0);
    }
    const QString renamed = QStringLiteral("Renamed");
    editByDoubleClick(*g, record, nameEdit.toLatin1().constData(), okButton.toLatin1().constData(),
                      renamed);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.document().undoCount(), 1);
    QVERIFY(currentRow(*g).contains(renamed));

    // The record focused, in the grid's current row, as the step left it.
    const auto focusedOn = [&](bool edited) {
        QCOMPARE(g->focusedRecordIndex(), record);
        QVERIFY(g->currentIndex().isValid());
        QCOMPARE(g->shownRecordIndexes().at(size_t(g->currentIndex().row())), record);
        const QStringList cells = currentRow(*g);
        const QString shown = cells.join(QLatin1Char('|'));
        QVERIFY2(cells.contains(renamed) == edited, qPrintable(shown));
        if (!name.isEmpty())
            QVERIFY2(cells.contains(name) == !edited, qPrintable(shown));
    };

    g->focusRecord(elsewhere);
    QCOMPARE(g->focusedRecordIndex(), elsewhere);
    smallButton(w, "dxBLB_Undo")->click();
    settle();
    QCOMPARE(w.document().undoCount(), 0);
    focusedOn(false);
    if (QTest::currentTestFailed())
        return;

    g->focusRecord(elsewhere);
    QCOMPARE(g->focusedRecordIndex(), elsewhere);
    smallButton(w, "dxBLB_Redo")->click();
    settle();
    QCOMPARE(w.document().undoCount(), 1);
    focusedOn(true);
}

QTEST_MAIN(TestUndoFocus)
#include "tst_undofocus.moc"
