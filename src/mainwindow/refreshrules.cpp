// The one observer of the document: it turns each announced change into the
// refreshes the equivalent edit has always made.
#include "localisation/languagecontroller.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/mainwindow.h"

#include <QAction>

void MainWindow::connectDocument() {
    DatabaseDocument* d = &m_document;
    connect(d, &DatabaseDocument::tableReset, this, &MainWindow::documentTableReset);
    connect(d, &DatabaseDocument::rowsInserted, this, &MainWindow::documentRowsInserted);
    connect(d, &DatabaseDocument::rowsChanged, this, &MainWindow::documentRowsChanged);
    connect(d, &DatabaseDocument::countsChanged, this, &MainWindow::documentCountsChanged);
    connect(d, &DatabaseDocument::currentRecordChanged, this,
            &MainWindow::documentCurrentRecordChanged);
    connect(d, &DatabaseDocument::modifiedChanged, m_saveButton, &QWidget::setEnabled);
    connect(d, &DatabaseDocument::undoStateChanged, this, [this] {
        applyPendingRefills();
        updateUndoRedo();
    });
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

// A table reset waits until the change is announced whole: the grids then
// refill in the order the commands always used. Every table reset at once
// is a database read: RefillGrids with its column fit. Otherwise the
// referring lists go first (channels, transponders, satellites), as the
// deletes have always refilled them.
void MainWindow::applyPendingRefills() {
    bool all = true;
    bool any = false;
    for (bool pending : m_pendingRefill) {
        all = all && pending;
        any = any || pending;
    }
    if (!any)
        return;
    if (all) {
        std::fill(std::begin(m_pendingRefill), std::end(m_pendingRefill), false);
        RefillGrids();
        return;
    }
    for (Table t : {Table::Channels, Table::Transponders, Table::Satellites, Table::Lnbs}) {
        if (m_pendingRefill[int(t)]) {
            m_pendingRefill[int(t)] = false;
            refillGrid(t);
        }
    }
}

void MainWindow::documentTableReset(Table table) {
    m_changedInPlace = false;
    if (gridOf(table))
        m_pendingRefill[int(table)] = true;
}

void MainWindow::documentRowsInserted(Table table, int first, int last) {
    applyPendingRefills();
    m_changedInPlace = false;
    GridView* grid = gridOf(table);
    if (!grid)
        return;
    RowStore* store = grid->store();
    store->beginUpdate();
    store->setRecordCount(last + 1);
    for (int i = first; i <= last; ++i)
        fillRow(table, i);
    store->endUpdate();
}

void MainWindow::documentRowsChanged(Table table, int first, int last) {
    applyPendingRefills();
    GridView* grid = gridOf(table);
    if (!grid)
        return;
    m_changedInPlace = true;
    RowStore* store = grid->store();
    store->beginUpdate();
    for (int i = first; i <= last; ++i)
        fillRow(table, i);
    store->endUpdate();
}

void MainWindow::documentCountsChanged() {
    applyPendingRefills();
    UpdateUsageBars();
}

// The focus the edit leaves: on the inserted or moved record, and for an
// undo or redo on the record it concerns. An OK that keeps the number
// leaves the focus alone, and a delete command puts it itself.
void MainWindow::documentCurrentRecordChanged(Table table, int index) {
    applyPendingRefills();
    const bool inPlace = m_changedInPlace;
    m_changedInPlace = false;
    if (m_commandKeepsFocus || index < 0 || (inPlace && !m_undoing))
        return;
    if (GridView* grid = gridOf(table))
        grid->focusRecord(index);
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
    m_undoing = true;
    m_document.undo();
    m_undoing = false;
}

void MainWindow::redoClicked() {
    m_undoing = true;
    m_document.redo();
    m_undoing = false;
}
