// The ribbon at the main window's smallest width, in every shipped language:
// every caption shows whole, and the usage bars' texts stay readable on
// every fill.

#include "base/usage.h"
#include "mainwindow/largebutton.h"
#include "mainwindow/listviews.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/ribbongroup.h"
#include "mainwindow/smallbutton.h"
#include "mainwindow/usagebar.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {
const QString ShippedFolder =
    QStringLiteral(DISHPOINT_SOURCE_DIR) + QStringLiteral("/resources/translations");

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QString where(const QWidget* w) {
    return w->objectName() + QStringLiteral(": ");
}

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(QRgb rgb) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}
} // namespace

class TestRibbon : public QObject {
    Q_OBJECT
private slots:
    void captionsShowWholeAtTheSmallestWidth_data();
    void captionsShowWholeAtTheSmallestWidth();
    void longCaptionsBreakUnderThePicture_data();
    void longCaptionsBreakUnderThePicture();
    void usageTextReadableOnEveryFill_data();
    void usageTextReadableOnEveryFill();
    void toolsButtonLosesItsHoverAfterAChoice();
};

// The menu holds the mouse while it is open: when an item is chosen away
// from the button, the button must not keep its hover frame.
void TestRibbon::toolsButtonLosesItsHoverAfterAChoice() {
    ProgramFixture f;
    MainWindow& w = *f.start().mainWindow();
    QToolButton* tools = button(w, "dxBLB_Tools");
    tools->setAttribute(Qt::WA_UnderMouse, true); // the pointer came onto it
    QCursor::setPos(w.mapToGlobal(QPoint(w.width() / 2, w.height() - 10)));
    QMenu* menu = popupMenu(w, "pmTools");
    menu->popup(tools->mapToGlobal(QPoint(0, tools->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->hide();
    QTRY_VERIFY(!tools->underMouse());
    // Still over the button after the menu: the frame stays.
    tools->setAttribute(Qt::WA_UnderMouse, true);
    QCursor::setPos(tools->mapToGlobal(tools->rect().center()));
    menu->popup(tools->mapToGlobal(QPoint(0, tools->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->hide();
    QTest::qWait(20);
    QVERIFY(tools->underMouse());
}

void TestRibbon::captionsShowWholeAtTheSmallestWidth_data() {
    QTest::addColumn<QString>("file"); // empty: the built-in English
    QTest::newRow("English") << QString();
    const QStringList files =
        QDir(ShippedFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 3);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TestRibbon::captionsShowWholeAtTheSmallestWidth() {
    QFETCH(QString, file);
    ProgramFixture f;
    if (!file.isEmpty())
        QVERIFY(QFile::copy(QDir(ShippedFolder).filePath(file), f.path(file)));
    f.start();
    MainWindow& w = f.main();
    languageBox(w)->setCurrentIndex(languageBox(w)->count() - 1);
    w.resize(w.minimumSize().width(), 600);
    settle();
    QCOMPARE(w.width(), 800);
    Ribbon* ribbon = ::ribbon(w);
    const QRect band = ribbon->rect();

    const QList<LargeButton*> buttons = ribbon->findChildren<LargeButton*>();
    QCOMPARE(buttons.size(), 9);
    for (const LargeButton* b : buttons) {
        QVERIFY2(band.contains(QRect(b->mapTo(ribbon, QPoint(0, 0)), b->size())),
                 qPrintable(where(b) + QStringLiteral("outside the ribbon")));
        const QStringList lines = b->captionLines();
        QVERIFY2(lines.size() <= 2, qPrintable(where(b) + lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.join(QLatin1Char(' ')), b->text());
        const QRect room = b->captionRect();
        QVERIFY2(lines.size() * b->fontMetrics().height() <= room.height(),
                 qPrintable(where(b) + QStringLiteral("lines too high")));
        for (const QString& line : lines)
            QVERIFY2(b->fontMetrics().horizontalAdvance(line) <= room.width(),
                     qPrintable(where(b) + line));
    }

    // Undo and Redo stacked in one column, their captions whole beside the
    // picture.
    const QList<SmallButton*> small = ribbon->findChildren<SmallButton*>();
    QCOMPARE(small.size(), 2);
    for (const SmallButton* b : small) {
        QVERIFY2(band.contains(QRect(b->mapTo(ribbon, QPoint(0, 0)), b->size())),
                 qPrintable(where(b) + QStringLiteral("outside the ribbon")));
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->captionRect().width(),
                 qPrintable(where(b) + b->text()));
    }
    QCOMPARE(small.at(0)->x(), small.at(1)->x());
    QVERIFY(small.at(0)->geometry().bottom() < small.at(1)->y());

    // The Tools menu's items are captioned in the language too.
    QMenu* tools = popupMenu(w, "pmTools");
    QCOMPARE(button(w, "dxBLB_Tools")->menu(), tools);
    for (const char* name : {"aCheck", "aCompare"}) {
        QAction* item = action(w, name);
        QVERIFY(tools->actions().contains(item));
        QVERIFY2(!item->text().isEmpty(), name);
    }

    const QList<UsageBar*> bars = ribbon->findChildren<UsageBar*>();
    QCOMPARE(bars.size(), 3);
    for (const UsageBar* bar : bars) {
        QVERIFY2(band.contains(QRect(bar->mapTo(ribbon, QPoint(0, 0)), bar->size())),
                 qPrintable(where(bar) + QStringLiteral("outside the ribbon")));
        QVERIFY2(bar->fontMetrics().horizontalAdvance(bar->caption()) <= bar->captionRect().width(),
                 qPrintable(where(bar) + bar->caption()));
        QCOMPARE(bar->barRect().width(), 99); // the bar itself, 100 pixels with its border
    }

    for (const RibbonGroup* group : ribbon->findChildren<RibbonGroup*>()) {
        QVERIFY2(band.contains(group->geometry()),
                 qPrintable(where(group) + QStringLiteral("outside the ribbon")));
        QVERIFY2(group->fontMetrics().horizontalAdvance(group->caption()) <= group->width(),
                 qPrintable(where(group) + group->caption()));
    }
}

void TestRibbon::longCaptionsBreakUnderThePicture_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one word") << "Exit" << QStringList{"Exit"};
    QTest::newRow("short, two words") << "À la" << QStringList{"À la"};
    QTest::newRow("two words") << "Device Settings" << QStringList{"Device", "Settings"};
    QTest::newRow("balanced break") << "Export to Excel" << QStringList{"Export", "to Excel"};
    QTest::newRow("long single word")
        << "Geräteeinstellungen" << QStringList{"Geräteeinstellungen"};
}

void TestRibbon::longCaptionsBreakUnderThePicture() {
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);
    LargeButton b(QStringLiteral("b"), QStringLiteral(":/icons/exit.svg"));
    b.setCaption(caption);
    QCOMPARE(b.captionLines(), lines);
    // The button is as wide as its widest line needs, and never narrower.
    b.resize(b.sizeHint());
    for (const QString& line : lines)
        QVERIFY(b.fontMetrics().horizontalAdvance(line) <= b.captionRect().width());
    QCOMPARE(b.minimumSizeHint(), b.sizeHint());
}

void TestRibbon::usageTextReadableOnEveryFill_data() {
    QTest::addColumn<QColor>("start");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    const struct {
        const char* name;
        QColor start;
        int maximum;
    } bars[] = {{"satellites", QColor(40, 211, 0), 248},
                {"transponders", QColor(255, 0, 0), 6000},
                {"channels", QColor(0, 0, 128), 10000}};
    for (const auto& b : bars) {
        for (const int percent : {0, 50, 100}) {
            QTest::addRow("%s %d%%", b.name, percent)
                << b.start << b.maximum << b.maximum * percent / 100;
        }
    }
}

void TestRibbon::usageTextReadableOnEveryFill() {
    QFETCH(QColor, start);
    QFETCH(int, maximum);
    QFETCH(int, position);
    UsageBar bar(QStringLiteral("bar"), start, maximum);
    bar.setCaption(QStringLiteral("Channels"));
    bar.setPosition(position);
    bar.setText(UsageText(unsigned(position), unsigned(maximum)));
    bar.resize(bar.sizeHint());
    const QImage image = bar.grab().toImage();
    const QRect barRect = bar.barRect();
    const int textWidth = bar.fontMetrics().horizontalAdvance(bar.text());
    const int textLeft = barRect.left() + (barRect.width() - textWidth) / 2;
    // Beside the text's ends, on its middle rows, lies what the text is read
    // against: it must give black text a contrast of at least 4.5 : 1.
    for (const int x : {textLeft - 2, textLeft + textWidth + 1}) {
        for (int y = barRect.center().y() - 3; y <= barRect.center().y() + 3; ++y) {
            const double l = luminance(image.pixel(x, y));
            QVERIFY2((l + 0.05) / 0.05 >= 4.5,
                     qPrintable(QStringLiteral("%1,%2: luminance %3").arg(x).arg(y).arg(l)));
        }
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    TestRibbon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ribbon.moc"
