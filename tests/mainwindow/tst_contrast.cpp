// What the lists show on their colours, read off the rendered pixels: the
// selected rows' text and the filter drop-down's current entry on their
// orange, and the scroll bars' handles on their grooves.

#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "sampledata/sampledata.h"
#include "settings/devicesettingsdialog.h"
#include "support/gui/contrast.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "widgets/grid/filterpopup.h"
#include "widgets/grid/gridview.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>

namespace {
constexpr double TextRatio = 4.5;
constexpr double ControlRatio = 3.0;

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The handle's middle against the groove beside it, in the bar's picture.
double handleContrast(QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    const QImage image = bar->grab().toImage();
    QStyle* style = bar->style();
    const QRect handle =
        style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove =
        style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
    if (handle.isEmpty() || groove.isEmpty())
        return 0;
    return ContrastRatio(image.pixel(handle.center()), image.pixel(groove.center()));
}
} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void selectedRowsReadable_data();
    void selectedRowsReadable();
    void filterDropDownCurrentEntryReadable();
    void scrollBarHandlesStandOut_data();
    void scrollBarHandlesStandOut();
};

void TestContrast::selectedRowsReadable_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<bool>("focused");
    const char* grids[] = {"cxGTV_Channel", "cxGTV_TP", "cxGTV_SAT", "cxGTV_LNB"};
    for (int page = 0; page < 4; ++page) {
        for (const bool focused : {true, false}) {
            QTest::addRow("%s %s", grids[page], focused ? "focused" : "not focused")
                << page << QString::fromLatin1(grids[page]) << focused;
        }
    }
}

void TestContrast::selectedRowsReadable() {
    QFETCH(int, page);
    QFETCH(QString, gridName);
    QFETCH(bool, focused);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    pages(w)->setCurrentIndex(page);
    GridView* g = grid(w, qPrintable(gridName));
    settle();
    const QModelIndex cell = g->model()->index(1, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
    QVERIFY(g->selectionModel()->isRowSelected(1, {}));
    if (!focused)
        languageBox(w)->setFocus();
    settle();
    const QImage image = g->viewport()->grab().toImage();
    const QRect row(0, g->visualRect(cell).top(), g->viewport()->width(),
                    g->visualRect(cell).height());
    const double ratio = TextContrast(image, row);
    QVERIFY2(ratio >= TextRatio, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
}

void TestContrast::filterDropDownCurrentEntryReadable() {
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    GridView* g = grid(w, "cxGTV_Channel");
    FilterPopup* popup = g->openFilterPopup(ChannelColumn::Satellite);
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto* list = part<QListView>(*popup, "filterList");
    QCOMPARE(popup->currentRow(), int(FilterPopup::AllRow));
    const QImage image = list->viewport()->grab().toImage();
    const double ratio =
        TextContrast(image, list->visualRect(list->model()->index(FilterPopup::AllRow, 0)));
    popup->close();
    QVERIFY2(ratio >= TextRatio, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
}

void TestContrast::scrollBarHandlesStandOut_data() {
    QTest::addColumn<QString>("barName"); // empty: the channel list's own
    QTest::newRow("channel list") << QString();
    for (const char* name :
         {"sb_Volume", "sb_Brightness", "sb_Color", "sb_contrast", "sb_transparency"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestContrast::scrollBarHandlesStandOut() {
    QFETCH(QString, barName);
    ProgramFixture f;
    MainWindow& w = f.startWith(*MakeDemoDatabase());
    QScrollBar* bar = nullptr;
    if (barName.isEmpty()) {
        bar = grid(w, "cxGTV_Channel")->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
    } else {
        DeviceSettingsDialog* d = settingsDialog(w);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        bar = part<QScrollBar>(*d, barName);
        bar->setValue(10);
    }
    settle();
    const double ratio = handleContrast(bar);
    if (!barName.isEmpty())
        settingsDialog(w)->hide();
    QVERIFY2(ratio >= ControlRatio, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    TestContrast test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contrast.moc"
