// The one observer of the document: it turns each announced change into the
// refreshes the equivalent edit has always made.
#include "document/stepeffect.h"
#include "localisation/languagecontroller.h"
#include "mainwindow/largebutton.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/smallbutton.h"

#include <QAction>

void MainWindow::connectDocument() {
    DatabaseDocument* d = &m_document;
    connect(d, &DatabaseDocument::changed, this, &MainWindow::documentChanged);
    connect(d, &DatabaseDocument::modifiedChanged, m_saveButton, &QWidget::setEnabled);
    connect(d, &DatabaseDocument::undoStateChanged, this, &MainWindow::updateUndoRedo);
    // The steps' names are composed in the current language.
    connect(m_languageController, &LanguageController::languageChanged, this,
            &MainWindow::updateUndoRedo);
    updateUndoRedo();
}

GridView* MainWindow::gridOf(Table table) const {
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

void MainWindow::fillRow(Table table, int index) {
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

void MainWindow::refillGrid(Table table) {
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
void MainWindow::documentChanged(const StepEffect& effect) {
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
void MainWindow::refillGrids(const StepEffect& effect) {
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
        if (effect.isReset(t))
            refillGrid(t);
    }
}

// Rows changed in place, or appended at the end of the table.
void MainWindow::writeRows(Table table, int first, int last, bool appended) {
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
void MainWindow::focusChangedRecord(const StepEffect& effect) {
    if (effect.focus < 0)
        return;
    if (effect.origin == StepEffect::Origin::Edit && effect.deleted)
        return;
    if (effect.changedInPlace() && gridOf(effect.rowsTable) && !effect.fromHistory())
        return;
    if (GridView* grid = gridOf(effect.focusTable))
        grid->focusRecord(effect.focus);
}

void MainWindow::updateUndoRedo() {
    const bool canUndo = m_document.canUndo();
    const bool canRedo = m_document.canRedo();
    m_undoAction->setEnabled(canUndo);
    m_redoAction->setEnabled(canRedo);
    m_undoButton->setEnabled(canUndo);
    m_redoButton->setEnabled(canRedo);
    m_undoButton->setToolTip(withKey(m_document.undoText(), m_undoAction));
    m_redoButton->setToolTip(withKey(m_document.redoText(), m_redoAction));
}

void MainWindow::undoClicked() {
    m_document.undo();
}

void MainWindow::redoClicked() {
    m_document.redo();
}
