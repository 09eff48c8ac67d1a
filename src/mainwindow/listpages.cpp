#include "mainwindow/listpages.h"

#include "localisation/languagecontroller.h"
#include "mainwindow/listviews.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/gridview.h"
#include "widgets/style.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace {
HeaderStyle filteredHeaderStyle(const GridView& grid, int column) {
    const ColumnFilters* filters = grid.filters();
    return filters && filters->hasCondition(column) ? HeaderStyle::cxS_FilteredHeader
                                                    : HeaderStyle::cxS_NormalHeader;
}
} // namespace

ListPages::ListPages(Prompts& prompts, QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("cxPageControl1"));
    setDocumentMode(true);
    tabBar()->setFont(Style::calibri(15));
    tabBar()->setExpanding(false);
    setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 100px; max-width: 100px; height: 30px; padding: 0px;"
        " margin-right: 2px; border: 1px solid #8db2e3; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f5f9fe, stop:1 #d7e5f7);"
        " color: #15428b; }"
        "QTabBar::tab:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #fff7e0, stop:1 #ffd98a); }"
        "QTabBar::tab:selected { background: #ffffff; font-weight: bold; }"
        "QTabWidget::pane { border-top: 1px solid #8db2e3; }"));

    auto addPage = [this](const QString& sheet, GridView* grid) {
        auto* page = new QWidget(this);
        page->setObjectName(sheet);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        addTab(page, QString());
    };
    auto* channelGrid =
        new GridView(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true, this);
    channelGrid->setIncrementalSearchColumn(ChannelColumn::Name);
    channelGrid->setEmptyText(QStringLiteral("  "));
    auto* transponderGrid =
        new GridView(QStringLiteral("cxGTV_TP"), ListViews::tpColumns(), false, this);
    transponderGrid->setIncrementalSearchColumn(TpColumn::Satellite);
    auto* satelliteGrid =
        new GridView(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), false, this);
    auto* lnbGrid = new GridView(QStringLiteral("cxGTV_LNB"), ListViews::lnbColumns(), false, this);
    // Column filters in the channel and TP views only; the TP view's is on
    // from the start, with no condition.
    channelGrid->enableColumnFilters(prompts);
    channelGrid->setHeaderStyleEvent(
        [grid = channelGrid](int column) { return filteredHeaderStyle(*grid, column); });
    transponderGrid->enableColumnFilters(prompts);
    transponderGrid->setHeaderStyleEvent(
        [grid = transponderGrid](int column) { return filteredHeaderStyle(*grid, column); });
    addPage(QStringLiteral("cxTabSheet1"), channelGrid);
    addPage(QStringLiteral("cxTabSheet2"), transponderGrid);
    addPage(QStringLiteral("cxTabSheet3"), satelliteGrid);
    addPage(QStringLiteral("cxTabSheet4"), lnbGrid);
    setCurrentIndex(0);
    m_grids = {channelGrid, transponderGrid, satelliteGrid, lnbGrid};
}

void ListPages::focusCurrentGrid() {
    if (currentIndex() >= 0)
        m_grids[size_t(currentIndex())]->setFocus(Qt::OtherFocusReason);
}

void ListPages::registerTexts(LanguageController& language) {
    auto* c = &language;
    const QStringList tabs = {QStringLiteral("Channel List"), QStringLiteral("TP List"),
                              QStringLiteral("Satellite List"), QStringLiteral("LNB List")};
    for (int i = 0; i < tabs.size(); ++i) {
        c->registerText(QStringLiteral("cxTabSheet%1.Caption").arg(i + 1), tabs.at(i),
                        [this, i](const QString& t) { setTabText(i, t); });
    }
    // What an empty list shows; the channel list keeps its blank.
    c->registerText(QStringLiteral("GridEmptyText"), QStringLiteral("<No data to display>"),
                    [this](const QString& t) {
                        for (size_t i = 1; i < m_grids.size(); ++i)
                            m_grids[i]->setEmptyText(t);
                    });
    for (GridView* grid : m_grids) {
        RowStore* store = grid->store();
        for (int col = 0; col < store->columnCountTotal(); ++col) {
            const GridColumn& gc = store->column(col);
            c->registerText(gc.name + QStringLiteral(".Caption"), gc.caption,
                            [store, col](const QString& t) { store->setColumnCaption(col, t); });
            if (!gc.displayFormat.isEmpty()) {
                c->registerText(
                    gc.name + QStringLiteral(".Properties.DisplayFormat"), gc.displayFormat,
                    [store, col](const QString& t) { store->setDisplayFormat(col, t); });
            }
        }
    }
}
