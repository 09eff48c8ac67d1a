// The grids' column headers as the user meets them: captions never cut by
// the sort arrow or the filter button, in any shipped language and at the
// smallest window; the header colours; and clicks and hovering around a
// filter drop-down.

#include "database/names.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "sampledata/sampledata.h"
#include "support/gui/channelgrid.h"
#include "support/gui/mainwindowparts.h"
#include "support/gui/programfixture.h"
#include "support/randomdb.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/filterheader.h"
#include "widgets/grid/filterpopup.h"
#include "widgets/grid/griddelegate.h"
#include "widgets/grid/gridview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

namespace {

const QColor kHeaderColour(255, 128, 0);
const QColor kHeaderTextColour(0, 64, 128);
const QColor kButtonHover(255, 196, 128);

// The program at its smallest usual size, with the shipped translations.
struct SmallWindow {
    ProgramFixture f;
    MainWindow* w = nullptr;

    SmallWindow() {
        const QDir shipped(QStringLiteral(DISHPOINT_SOURCE_DIR "/resources/translations"));
        for (const QString& name : shipped.entryList({QStringLiteral("*.lng")}, QDir::Files))
            QFile::copy(shipped.filePath(name), f.path(name));
        w = &f.startWith(*MakeDemoDatabase());
        w->resize(800, 600);
    }
    ~SmallWindow() { button(*w, "dxBLB_Save")->setEnabled(false); }

    QList<GridView*> grids() const {
        return {grid(*w, "cxGTV_Channel"), grid(*w, "cxGTV_TP"), grid(*w, "cxGTV_SAT"),
                grid(*w, "cxGTV_LNB")};
    }
    // Puts the grid's page in front, laid out at the window's size.
    void show(int page) {
        pages(*w)->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
};

int countPixels(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

QImage headerImage(QHeaderView* header) {
    return header->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Three channels in a channel grid of their own.
std::unique_ptr<Database> threeChannels() {
    auto db = NewDatabase();
    db->SatCount = 1;
    PackName(QStringLiteral("Astra"), db->SatList[0].Name);
    db->TpCount = 1;
    db->ChannelCount = 3;
    const char* names[] = {"Das Erste", "ZDF", "Arte"};
    for (int i = 0; i < 3; ++i) {
        PackName(QString::fromLatin1(names[i]), db->ChannelList[size_t(i)].Name);
        db->ChannelList[size_t(i)].VideoPid = uint16_t(300 - 100 * i);
    }
    return db;
}

struct FilterGrid : ChannelGrid {
    FilterGrid() : ChannelGrid(*threeChannels()) {}
    QPoint captionPoint(int column) { return header()->captionRect(column).center(); }
    // The first half of a click on a filter button: the drop-down opens on
    // the press and takes the release, as it does under a real mouse.
    FilterPopup* pressButton(int column) {
        const QPoint at = header()->filterButtonRect(column).center();
        QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, at);
        FilterPopup* popup = view.filterPopup();
        if (popup) {
            QTest::mouseRelease(popup, Qt::LeftButton, {},
                                popup->mapFromGlobal(header()->viewport()->mapToGlobal(at)));
        }
        return popup;
    }
};

class EatLeave : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Leave; }
};

} // namespace

class TestGridHeader : public QObject {
    Q_OBJECT

private slots:
    void captionsNeverCut_data();
    void captionsNeverCut();
    void cellsUncutAtTheSmallestWindow_data();
    void cellsUncutAtTheSmallestWindow();
    void cutCellShowsItsTextAsTooltip();
    void draggedColumnKeepsItsCaption();
    void headerColours();
    void firstClickAfterDropDownSorts_data();
    void firstClickAfterDropDownSorts();
    void hoverFrameGoesWithDropDown();
};

void TestGridHeader::captionsNeverCut_data() {
    QTest::addColumn<QString>("language");
    for (const char* l : {"English", "Deutsch",
                          "fran\xc3\xa7"
                          "ais",
                          "T\xc3\xbcrk\xc3\xa7"
                          "e"})
        QTest::newRow(l) << QString::fromUtf8(l);
}

void TestGridHeader::captionsNeverCut() {
    QFETCH(QString, language);
    SmallWindow s;
    const int position = languageBox(*s.w)->findText(language, Qt::MatchFixedString);
    QVERIFY2(position >= 0, qPrintable(language));
    languageBox(*s.w)->setCurrentIndex(position);
    bool scrolledSomewhere = false;
    for (int page = 0; page < 4; ++page) {
        GridView* grid = s.grids().at(page);
        s.show(page);
        auto* header = qobject_cast<GridHeader*>(grid->horizontalHeader());
        QVERIFY(header);
        auto* filterHeader = qobject_cast<FilterHeader*>(header);
        // A filtered column's caption is bold, the widest it gets.
        if (grid->filters())
            grid->filters()->setCondition(1, ColumnCondition::nonBlanks());
        grid->sortByColumn(1, Qt::AscendingOrder);
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            const QString caption = grid->store()->column(c).caption;
            const QString where = grid->objectName() + QLatin1Char(' ') + caption;
            QFont font = grid->store()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>();
            font.setBold(grid->filters() != nullptr);
            const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c),
                                header->height());
            const QRect text = header->captionRect(c);
            const QRect arrow = header->sortArrowRect(c);
            QVERIFY2(text.width() >= QFontMetrics(font).horizontalAdvance(caption),
                     qPrintable(where));
            QVERIFY2(section.contains(text) && section.contains(arrow), qPrintable(where));
            QVERIFY2(!text.intersects(arrow), qPrintable(where));
            if (filterHeader) {
                const QRect button = filterHeader->filterButtonRect(c);
                QVERIFY2(section.contains(button), qPrintable(where));
                QVERIFY2(!button.intersects(text) && !button.intersects(arrow), qPrintable(where));
            }
            total += header->sectionSize(c);
        }
        // What does not fit is reached by scrolling, not squeezed away.
        const int room = grid->viewport()->width();
        QVERIFY2(total >= room - 1, qPrintable(grid->objectName()));
        if (total > room) {
            scrolledSomewhere = true;
            QCOMPARE(grid->horizontalScrollBar()->maximum(), total - room);
        }
    }
    // The channel grid has more columns than 800 pixels hold.
    QVERIFY(scrolledSomewhere);
}

void TestGridHeader::cellsUncutAtTheSmallestWindow_data() {
    captionsNeverCut_data();
}

void TestGridHeader::cellsUncutAtTheSmallestWindow() {
    QFETCH(QString, language);
    SmallWindow s;
    const int position = languageBox(*s.w)->findText(language, Qt::MatchFixedString);
    QVERIFY2(position >= 0, qPrintable(language));
    languageBox(*s.w)->setCurrentIndex(position);
    QStringList cut;
    for (int page = 0; page < 4; ++page) {
        GridView* grid = s.grids().at(page);
        s.show(page);
        const RowStore& store = *grid->store();
        QVERIFY(store.recordCount() > 0);
        const QFontMetrics metrics(grid->font());
        for (int c = 0; c < store.columnCountTotal(); ++c) {
            const QRect cell(0, 0, grid->columnWidth(c), grid->rowHeight(0));
            for (int r = 0; r < store.recordCount(); ++r) {
                const QString text = store.displayText(r, c);
                if (GridDelegate::isCut(metrics, text, cell))
                    cut << QStringLiteral("%1 %2 \"%3\" in %4 px")
                               .arg(grid->objectName(), store.column(c).caption, text)
                               .arg(cell.width());
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 5).join(QLatin1String("; "))));
}

void TestGridHeader::cutCellShowsItsTextAsTooltip() {
    SmallWindow s;
    s.show(0);
    GridView* grid = s.grids().at(0);
    const int name = 3, number = 0;
    auto* header = qobject_cast<GridHeader*>(grid->horizontalHeader());
    // The user narrows the name column as far as its caption lets it.
    header->resizeSection(name, header->captionMinimum(name));
    QCoreApplication::processEvents();
    const QFontMetrics metrics(grid->font());
    const QRect cell(0, 0, grid->columnWidth(name), grid->rowHeight(0));
    int row = -1;
    for (int r = 0; r < grid->proxy()->rowCount() && row < 0; ++r) {
        const QModelIndex index = grid->proxy()->index(r, name);
        if (GridDelegate::isCut(metrics, index.data().toString(), cell))
            row = r;
    }
    QVERIFY(row >= 0);
    auto tooltipAt = [grid](int r, int c) {
        const QModelIndex index = grid->proxy()->index(r, c);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // A cell shown whole has none; the cut one shows its whole text.
    QCOMPARE(tooltipAt(row, number), QString());
    const QString text = grid->proxy()->index(row, name).data().toString();
    QCOMPARE(tooltipAt(row, name), text);
}

void TestGridHeader::draggedColumnKeepsItsCaption() {
    FilterGrid g;
    const int channel = 3;
    const QString caption = g.view.store()->column(channel).caption;
    QFont bold = g.view.store()->headerData(channel, Qt::Horizontal, Qt::FontRole).value<QFont>();
    bold.setBold(true);
    g.header()->resizeSection(channel, 10);
    QVERIFY(g.header()->captionRect(channel).width() >=
            QFontMetrics(bold).horizontalAdvance(caption));
    QVERIFY(!g.header()->captionRect(channel).intersects(g.header()->filterButtonRect(channel)));
}

void TestGridHeader::headerColours() {
    SmallWindow s;
    for (int page = 0; page < 4; ++page) {
        GridView* grid = s.grids().at(page);
        s.show(page);
        auto* header = qobject_cast<GridHeader*>(grid->horizontalHeader());
        const QImage image = headerImage(header);
        int textPixels = 0;
        for (int c = 0; c < header->count(); ++c) {
            const int left = header->sectionViewportPosition(c);
            if (left < 0 || left >= image.width())
                continue;
            // Flat: the same colour at the top and the bottom of a section,
            // away from the caption and the edges.
            const int x = left + 2;
            for (int y : {2, image.height() - 3}) {
                QCOMPARE(image.pixelColor(x, y), kHeaderColour);
            }
            textPixels += countPixels(image, header->captionRect(c), kHeaderTextColour);
        }
        QVERIFY2(textPixels > 0, qPrintable(grid->objectName()));
    }
}

void TestGridHeader::firstClickAfterDropDownSorts_data() {
    QTest::addColumn<bool>("byEntry");
    QTest::newRow("closed by an entry") << true;
    QTest::newRow("closed by Escape") << false;
}

void TestGridHeader::firstClickAfterDropDownSorts() {
    QFETCH(bool, byEntry);
    FilterGrid g;
    const int pid = 5, name = 3;
    FilterPopup* popup = g.pressButton(pid);
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(g.header()->sortIndicatorSection(), -1);
    QListView* list = part<QListView>(popup, "filterList");
    if (byEntry) {
        const QRect all = list->visualRect(list->model()->index(FilterPopup::AllRow, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, all.center());
    } else {
        QTest::keyClick(list, Qt::Key_Escape);
    }
    QVERIFY(!popup->isVisible());
    QTest::mouseClick(g.header()->viewport(), Qt::LeftButton, {}, g.captionPoint(name));
    QCOMPARE(g.header()->sortIndicatorSection(), name);
    QCOMPARE(g.view.store()->displayText(
                 g.view.proxy()->mapToSource(g.view.proxy()->index(0, name)).row(), name),
             QStringLiteral("Arte"));
}

void TestGridHeader::hoverFrameGoesWithDropDown() {
    FilterGrid g;
    const int pid = 5;
    const QRect button = g.header()->filterButtonRect(pid);
    QTest::mouseMove(g.header()->viewport(), button.center());
    QTRY_VERIFY(countPixels(headerImage(g.header()), button, kButtonHover) > 0);

    // While the drop-down has the mouse, the header is told nothing of the
    // pointer, not even that it left (so it goes under a real mouse grab).
    EatLeave eatLeave;
    g.header()->installEventFilter(&eatLeave);
    FilterPopup* popup = g.pressButton(pid);
    QVERIFY(popup && popup->isVisible());
    QListView* list = part<QListView>(popup, "filterList");
    const QRect entry = list->visualRect(list->model()->index(FilterPopup::FirstValueRow, 0));
    QTest::mouseMove(list->viewport(), entry.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QVERIFY(!popup->isVisible());
    g.header()->removeEventFilter(&eatLeave);
    QVERIFY(g.view.filters()->hasCondition(pid));
    // The pointer is down in the grid: no frame around the button.
    QCOMPARE(countPixels(headerImage(g.header()), button, kButtonHover), 0);
    // Back over the button, the frame shows again.
    QTest::mouseMove(g.header()->viewport(), button.center() + QPoint(1, 0));
    QTRY_VERIFY(countPixels(headerImage(g.header()), button, kButtonHover) > 0);
}

QTEST_MAIN(TestGridHeader)
#include "tst_gridheader.moc"
