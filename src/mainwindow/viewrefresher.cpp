#include "mainwindow/viewrefresher.h"

#include "base/usage.h"
#include "document/stepeffect.h"
#include "mainwindow/listviews.h"
#include "mainwindow/usagebar.h"
#include "widgets/grid/gridview.h"

ViewRefresher::ViewRefresher(DatabaseDocument& document, const std::array<GridView*, 4>& grids,
                             const std::array<UsageBar*, 3>& bars, QObject* parent)
    : QObject(parent), m_document(document), m_channelGrid(grids[0]), m_transponderGrid(grids[1]),
      m_satelliteGrid(grids[2]), m_lnbGrid(grids[3]), m_bars(bars) {
    connect(&m_document, &DatabaseDocument::changed, this, &ViewRefresher::documentChanged);
}

void ViewRefresher::FillLnbRow(int i) {
    ::FillLnbRow(*m_lnbGrid->store(), db(), i);
}
void ViewRefresher::FillSatRow(int i) {
    ::FillSatRow(*m_satelliteGrid->store(), db(), i);
}
void ViewRefresher::FillTpRow(int i) {
    ::FillTpRow(*m_transponderGrid->store(), db(), i);
}
void ViewRefresher::FillChannelRow(int i) {
    ::FillChannelRow(*m_channelGrid->store(), db(), i);
}

void ViewRefresher::RefillLnbGrid() {
    RefillLnbStore(*m_lnbGrid->store(), db());
}
void ViewRefresher::RefillSatGrid() {
    RefillSatStore(*m_satelliteGrid->store(), db());
}
void ViewRefresher::RefillTpGrid() {
    RefillTpStore(*m_transponderGrid->store(), db());
}
void ViewRefresher::RefillChannelGrid() {
    RefillChannelStore(*m_channelGrid->store(), db());
}

void ViewRefresher::RefillGrids() {
    RefillLnbGrid();
    m_lnbGrid->bestFitColumns();
    RefillSatGrid();
    m_satelliteGrid->bestFitColumns();
    RefillTpGrid();
    m_transponderGrid->bestFitColumns();
    RefillChannelGrid();
    m_channelGrid->bestFitColumns();
}

void ViewRefresher::UpdateUsageBars() {
    const struct {
        UsageBar* bar;
        unsigned count;
    } bars[] = {
        {m_bars[0], db().SatCount}, {m_bars[1], db().TpCount}, {m_bars[2], db().ChannelCount}};
    for (const auto& b : bars) {
        b.bar->setPosition(int(b.count));
        b.bar->setText(UsageText(b.count, unsigned(b.bar->maximum())));
    }
}

GridView* ViewRefresher::gridOf(Table table) const {
    switch (table) {
    case Table::Lnbs:
        return m_lnbGrid;
    case Table::Satellites:
        return m_satelliteGrid;
    case Table::Transponders:
        return m_transponderGrid;
    case Table::Channels:
        return m_channelGrid;
    default:
        return nullptr;
    }
}

void ViewRefresher::fillRow(Table table, int index) {
    switch (table) {
    case Table::Lnbs:
        FillLnbRow(index);
        break;
    case Table::Satellites:
        FillSatRow(index);
        break;
    case Table::Transponders:
        FillTpRow(index);
        break;
    case Table::Channels:
        FillChannelRow(index);
        break;
    default:
        break;
    }
}

void ViewRefresher::refillGrid(Table table) {
    switch (table) {
    case Table::Lnbs:
        RefillLnbGrid();
        break;
    case Table::Satellites:
        RefillSatGrid();
        break;
    case Table::Transponders:
        RefillTpGrid();
        break;
    case Table::Channels:
        RefillChannelGrid();
        break;
    default:
        break;
    }
}

// The refreshes in the order the commands always made them: the grids of
// the tables reset, then the rows written, the usage bars, the focus.
void ViewRefresher::documentChanged(const StepEffect& effect) {
    refillGrids(effect);
    if (effect.hasRows())
        writeRows(effect.rowsTable, effect.firstRow, effect.lastRow, effect.appended);
    if (effect.counts)
        UpdateUsageBars();
    focusChangedRecord(effect);
}

// Every table reset at once is a database read: RefillGrids with its
// column fit. Otherwise the referring lists go first (channels,
// transponders, satellites), as the deletes have always refilled them.
void ViewRefresher::refillGrids(const StepEffect& effect) {
    bool all = true;
    bool any = false;
    for (Table t : {Table::Lnbs, Table::Satellites, Table::Transponders, Table::Channels}) {
        all = all && effect.isReset(t);
        any = any || effect.isReset(t);
    }
    if (!any)
        return;
    if (all) {
        RefillGrids();
        return;
    }
    for (Table t : {Table::Channels, Table::Transponders, Table::Satellites, Table::Lnbs}) {
        if (!effect.isReset(t))
            continue;
        // A list that had a focused row keeps one at its number, so that
        // an undo finds the list as it was.
        GridView* grid = gridOf(t);
        const int focused = grid ? grid->focusedRecordIndex() : -1;
        refillGrid(t);
        if (focused >= 0 && focused < grid->store()->recordCount())
            grid->focusRecord(focused);
    }
}

// Rows changed in place, or appended at the end of the table.
void ViewRefresher::writeRows(Table table, int first, int last, bool appended) {
    GridView* grid = gridOf(table);
    if (!grid)
        return;
    RowStore* store = grid->store();
    store->beginUpdate();
    if (appended)
        store->setRecordCount(last + 1);
    for (int i = first; i <= last; ++i)
        fillRow(table, i);
    store->endUpdate();
}

// The focus the edit leaves: on the inserted or moved record, and for an
// undo or redo on the record it concerns. An OK that keeps the number
// leaves the focus alone, and a delete command puts it itself.
void ViewRefresher::focusChangedRecord(const StepEffect& effect) {
    if (effect.focus < 0)
        return;
    if (effect.origin == StepEffect::Origin::Edit && effect.deleted)
        return;
    if (effect.changedInPlace() && gridOf(effect.rowsTable) && !effect.fromHistory())
        return;
    if (GridView* grid = gridOf(effect.focusTable))
        grid->focusRecord(effect.focus);
}
