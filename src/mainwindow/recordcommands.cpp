// The record commands of the grids: insert, edit and delete, one piece of
// code for the three lists. They only ask the document; what the grids show
// afterwards is the observer's business (refreshrules.cpp).
#include "check/cascade.h"
#include "editors/lnbdialog.h"
#include "editors/transponderupdatedialog.h"
#include "localisation/messages.h"
#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <numeric>

MainWindow::RecordList& MainWindow::recordList(Table table) {
    switch (table) {
    case Table::Transponders:
        return m_transponderList;
    case Table::Channels:
        return m_channelList;
    default:
        return m_satelliteList;
    }
}

void MainWindow::popupRecordMenu(Table table) {
    const RecordList& list = recordList(table);
    const bool focused = list.grid->focusedRecordIndex() >= 0;
    const bool sorted = list.grid->isSorted();
    list.insert->setEnabled(true);
    list.edit->setEnabled(focused);
    list.remove->setEnabled(focused);
    list.moveUp->setEnabled(focused && !sorted);
    list.moveDown->setEnabled(focused && !sorted);
    list.keepOrder->setEnabled(sorted);
    if (table == Table::Satellites)
        m_updateTpAction->setEnabled(focused);
}

void MainWindow::enableRecordKeys(Table table) {
    const RecordList& list = recordList(table);
    const bool sorted = list.grid->isSorted();
    list.insert->setEnabled(true);
    list.edit->setEnabled(true);
    list.remove->setEnabled(true);
    // The moves act on record order, which a sorted grid does not show.
    list.moveUp->setEnabled(!sorted);
    list.moveDown->setEnabled(!sorted);
    list.keepOrder->setEnabled(sorted);
}

void MainWindow::moveRecords(Table table, int delta) {
    GridView* grid = recordList(table).grid;
    if (grid->isSorted())
        return;
    const int focus = grid->focusedRecordIndex();
    std::vector<int> moved;
    if (table == Table::Channels) {
        moved = m_document.moveChannels(grid->selectedRecordIndexes(), delta, focus);
    } else if (focus >= 0) {
        const int to = table == Table::Satellites ? m_document.moveSatellite(focus, delta)
                                                  : m_document.moveTransponder(focus, delta);
        if (to >= 0)
            moved.push_back(to);
    }
    // The observer has focused the moved focus; the rest of the selection
    // goes with it.
    if (!moved.empty())
        grid->selectRecords(moved, grid->focusedRecordIndex());
}

void MainWindow::dropRecords(Table table, const std::vector<int>& records, int target) {
    GridView* grid = recordList(table).grid;
    const int focused = grid->focusedRecordIndex();
    const bool focusMoves = std::find(records.begin(), records.end(), focused) != records.end();
    const std::vector<int> moved =
        m_document.moveBefore(table, records, target, focusMoves ? focused : -1);
    if (!moved.empty())
        grid->selectRecords(moved, grid->focusedRecordIndex());
}

void MainWindow::keepShownOrder(Table table) {
    GridView* grid = recordList(table).grid;
    if (!grid->isSorted())
        return;
    // The shown records take the places the shown records had, in the order
    // shown; records a filter hides stay where they are.
    const std::vector<int> shown = grid->shownRecordIndexes();
    std::vector<int> places = shown;
    std::sort(places.begin(), places.end());
    std::vector<int> order(size_t(grid->store()->recordCount()));
    std::iota(order.begin(), order.end(), 0);
    for (size_t k = 0; k < shown.size(); ++k)
        order[size_t(places[k])] = shown[k];
    std::vector<int> newIndex(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        newIndex[size_t(order[k])] = int(k);

    const int focused = grid->focusedRecordIndex();
    std::vector<int> selected = grid->selectedRecordIndexes();
    for (int& record : selected)
        record = newIndex[size_t(record)];
    // Record order is now the order shown: the grid shows it unsorted, and
    // the moves and dragging work again.
    grid->clearSort();
    if (m_document.reorder(table, order, focused) && focused >= 0)
        grid->selectRecords(selected, newIndex[size_t(focused)]);
}

void MainWindow::insertRecord(Table table) {
    // Appended at the end whatever row is focused; nothing when the list is
    // full (the usage bar already shows it).
    int index = -1;
    if (table == Table::Satellites)
        index = m_document.insertSatellite();
    else if (table == Table::Transponders)
        index = m_document.insertTransponder();
    else
        index = m_document.insertChannel();
    if (index >= 0)
        recordList(table).open(index);
}

void MainWindow::editRecord(Table table) {
    const RecordList& list = recordList(table);
    const int index = list.grid->focusedRecordIndex();
    if (index < 0 || index >= list.grid->store()->recordCount())
        return;
    list.open(index);
}

void MainWindow::deleteRecords(Table table) {
    const RecordList& list = recordList(table);
    GridView* grid = list.grid;
    // The channel grid deletes its selection, the others their focused row.
    std::vector<int> records;
    if (table == Table::Channels)
        records = grid->selectedRecordIndexes();
    else if (grid->focusedRecordIndex() >= 0)
        records.push_back(grid->focusedRecordIndex());
    if (records.empty())
        return;
    QString question = ConstText(list.question);
    // Line feed before carriage return, as the question always had it.
    if (list.questionDetail)
        question += QStringLiteral("\n\r") + ConstText(list.questionDetail);
    // What goes with it, below the documented text.
    if (table == Table::Satellites)
        question +=
            QStringLiteral("\n\n") + SatelliteCascadeText(SatelliteCascade(db(), records.front()));
    else if (table == Table::Transponders)
        question += QStringLiteral("\n\n") +
                    TransponderCascadeText(TransponderCascade(db(), records.front()));
    if (!m_prompts.askYesNo(this, question))
        return;

    const int position = grid->focusedDisplayRow();
    if (table == Table::Satellites)
        m_document.deleteSatellite(records.front());
    else if (table == Table::Transponders)
        m_document.deleteTransponder(records.front());
    else
        m_document.deleteChannels(records);
    // The row that took the deleted one's place has the focus; past the new
    // end of the list the last row has it.
    grid->clearRecordSelection();
    if (position >= 0)
        grid->focusDisplayRow(position);
}

// The only way into the LNB dialog; it opens for fixed entries too.
void MainWindow::openLnb() {
    const int index = m_lnbGrid->focusedRecordIndex();
    if (index < 0 || index >= db().LnbCount || !m_lnbDialog)
        return;
    m_lnbDialog->LoadRecord(index);
    m_lnbDialog->exec();
}

void MainWindow::addTransponderListTools() {
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_updateTpAction);
    m_toolsMenu->addAction(m_newSatFromListAction);
    // The focused satellite is that of the satellite list, whichever page
    // is in front.
    connect(m_toolsMenu, &QMenu::aboutToShow, this,
            [this] { m_updateTpAction->setEnabled(m_satelliteGrid->focusedRecordIndex() >= 0); });
}

void MainWindow::updateTranspondersClicked() {
    const int index = m_satelliteGrid->focusedRecordIndex();
    if (index < 0 || index >= db().SatCount || !m_tpUpdateDialog)
        return;
    m_tpUpdateDialog->LoadSatellite(index);
    m_tpUpdateDialog->exec();
}

void MainWindow::newSatelliteFromListClicked() {
    if (!m_tpUpdateDialog)
        return;
    // Refused before a list is chosen: nothing could be added.
    if (db().SatCount >= MaxSatellites) {
        m_prompts.showMessage(this, ConstText("SatListFull"));
        return;
    }
    const int focused = m_satelliteGrid->focusedRecordIndex();
    m_tpUpdateDialog->LoadNewSatellite(focused >= 0 && focused < db().SatCount ? focused : 0);
    m_tpUpdateDialog->exec();
}
