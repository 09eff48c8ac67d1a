#include "mainwindow/recordcommands.h"

#include "check/cascade.h"
#include "editors/channeldialog.h"
#include "editors/channelupdatedialog.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "editors/transponderupdatedialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/applicationeventfilter.h"
#include "widgets/grid/gridview.h"
#include "widgets/prompts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <numeric>

RecordCommands::RecordCommands(DatabaseDocument& document, Prompts& prompts,
                               const std::array<GridView*, 4>& grids, QWidget& window)
    : QObject(&window), m_document(document), m_prompts(prompts), m_window(window),
      m_satelliteGrid(grids[2]), m_lnbGrid(grids[3]) {
    m_channelList.grid = grids[0];
    m_transponderList.grid = grids[1];
    m_satelliteList.grid = grids[2];
    buildMenus();
    // The only way into the LNB dialog; the other grids' double click edits.
    connect(m_lnbGrid, &GridView::cellDoubleClicked, this, [this](int) { openLnb(); });
}

RecordCommands::~RecordCommands() = default;

void RecordCommands::setDialogs(LnbDialog* lnb, SatelliteDialog* sat, TransponderDialog* tp,
                                ChannelDialog* channels) {
    m_lnbDialog = lnb;
    m_satDialog = sat;
    m_tpDialog = tp;
    m_channelDialog = channels;
}

void RecordCommands::buildMenus() {
    auto item = [](QMenu* m, const char* name) {
        auto* a = m->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // The popup menu of one list: "Insert", "Delete", "Edit" in this order,
    // and the double click on a cell, all on the same commands.
    auto commands = [this, item](RecordList& list, Table table, const char* menuName,
                                 const char* insertName, const char* deleteName,
                                 const char* editName, auto* dialog) {
        GridView* grid = list.grid;
        list.menu = new QMenu(&m_window);
        list.menu->setObjectName(QLatin1String(menuName));
        list.insert = item(list.menu, insertName);
        list.remove = item(list.menu, deleteName);
        list.edit = item(list.menu, editName);
        list.open = [dialog](int index) {
            if (*dialog) {
                (*dialog)->LoadRecord(index);
                (*dialog)->exec();
            }
        };
        QMenu* menu = list.menu;
        connect(menu, &QMenu::aboutToShow, this, [this, table] { popupRecordMenu(table); });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](const QPoint& pos) {
            menu->popup(grid->viewport()->mapToGlobal(pos));
        });
        connect(list.insert, &QAction::triggered, this, [this, table] { insertRecord(table); });
        connect(list.remove, &QAction::triggered, this, [this, table] { deleteRecords(table); });
        connect(list.edit, &QAction::triggered, this, [this, table] { editRecord(table); });
        connect(grid, &GridView::cellDoubleClicked, this,
                [this, table](int) { editRecord(table); });
    };
    commands(m_satelliteList, Table::Satellites, "pmSatellites", "Insert1", "DeleteSatelitte1",
             "Edit1", &m_satDialog);
    m_satelliteList.question = "DelSat1";
    m_satelliteList.questionDetail = "DelSat2";
    commands(m_transponderList, Table::Transponders, "pmTPs", "Insert2", "Delete1", "Edit2",
             &m_tpDialog);
    m_transponderList.question = "DelTP1";
    m_transponderList.questionDetail = "DelTP2";
    commands(m_channelList, Table::Channels, "pmChannels", "Insert3", "Delete2", "Edit3",
             &m_channelDialog);
    m_channelList.question = "DelChan1";

    // Then the order commands, on the keys while the grid has the focus.
    const struct {
        RecordList* list;
        Table table;
        const char* up;
        const char* down;
        const char* keep;
    } orders[] = {
        {&m_satelliteList, Table::Satellites, "MoveUpSat", "MoveDownSat", "KeepOrderSat"},
        {&m_transponderList, Table::Transponders, "MoveUpTP", "MoveDownTP", "KeepOrderTP"},
        {&m_channelList, Table::Channels, "MoveUp1", "MoveDown1", "KeepOrderChannel"},
    };
    for (const auto& o : orders) {
        RecordList& list = *o.list;
        const Table table = o.table;
        list.menu->addSeparator();
        list.moveUp = item(list.menu, o.up);
        list.moveDown = item(list.menu, o.down);
        list.menu->addSeparator();
        list.keepOrder = item(list.menu, o.keep);
        // The menu shows the keys; the grid's own key presses trigger them
        // (gridKeyPressed), so that a key meant for a dialog above never
        // reaches a grid below.
        auto gridKey = [](QAction* a, const QList<QKeySequence>& keys) {
            a->setShortcuts(keys);
            a->setShortcutContext(Qt::WidgetShortcut);
        };
        gridKey(list.insert, {QKeySequence(Qt::Key_Insert)});
        gridKey(list.remove, {QKeySequence(Qt::Key_Delete)});
        gridKey(list.edit, {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
        gridKey(list.moveUp, {QKeySequence(Qt::CTRL | Qt::Key_Up)});
        gridKey(list.moveDown, {QKeySequence(Qt::CTRL | Qt::Key_Down)});
        connect(list.moveUp, &QAction::triggered, this, [this, table] { moveRecords(table, -1); });
        connect(list.moveDown, &QAction::triggered, this, [this, table] { moveRecords(table, 1); });
        connect(list.keepOrder, &QAction::triggered, this,
                [this, table] { keepShownOrder(table); });
        list.grid->setRowsMovable(true);
        connect(list.grid, &GridView::recordsDropped, this,
                [this, table](const std::vector<int>& records, int target) {
                    dropRecords(table, records, target);
                });
        connect(list.grid, &GridView::sortChanged, this,
                [this, table] { enableRecordKeys(table); });
        connect(list.menu, &QMenu::aboutToHide, this, [this, table] { enableRecordKeys(table); });
        enableRecordKeys(table);
    }

    m_satelliteList.menu->addSeparator();
    m_updateTpAction = item(m_satelliteList.menu, "aUpdateTransponders");
    m_updateChAction = item(m_satelliteList.menu, "aUpdateChannels");
    m_newSatFromListAction = item(m_satelliteList.menu, "aNewSatelliteFromList");
    connect(m_updateTpAction, &QAction::triggered, this,
            &RecordCommands::updateTranspondersClicked);
    connect(m_newSatFromListAction, &QAction::triggered, this,
            &RecordCommands::newSatelliteFromListClicked);
    connect(m_updateChAction, &QAction::triggered, this, &RecordCommands::updateChannelsClicked);
}

void RecordCommands::registerTexts(LanguageController& language) {
    auto* c = &language;
    auto action = [c](QAction* a, const QString& text) {
        c->registerText(a->objectName() + QStringLiteral(".Caption"), text,
                        [a](const QString& t) { a->setText(t); });
    };
    for (const RecordList* list : {&m_satelliteList, &m_transponderList, &m_channelList}) {
        action(list->insert, QStringLiteral("Insert"));
        action(list->remove, QStringLiteral("Delete"));
        action(list->edit, QStringLiteral("Edit"));
        action(list->moveUp, QStringLiteral("Move Up"));
        action(list->moveDown, QStringLiteral("Move Down"));
        action(list->keepOrder, QStringLiteral("Keep This Order"));
    }
    c->registerText(
        QStringLiteral("SortedDragHint.Caption"),
        QStringLiteral("Rows can be dragged only while no column is sorted."),
        [this](const QString& t) {
            for (const RecordList* list : {&m_satelliteList, &m_transponderList, &m_channelList})
                list->grid->setSortedDragHint(t);
        });
    action(m_updateTpAction, QStringLiteral("Update Transponders..."));
    action(m_newSatFromListAction, QStringLiteral("New Satellite from List..."));
    action(m_updateChAction, QStringLiteral("Update Channels..."));
}

void RecordCommands::followGridKeys() {
    m_gridKeyFilter = std::make_unique<ApplicationEventFilter>(
        [this](QObject* watched, QEvent* event) { return gridKeyEvent(watched, event); });
}

bool RecordCommands::gridKeyEvent(QObject* watched, QEvent* event) {
    return event->type() == QEvent::KeyPress && watched->isWidgetType() &&
           gridKeyPressed(watched, static_cast<QKeyEvent*>(event));
}

bool RecordCommands::gridKeyPressed(QObject* receiver, const QKeyEvent* event) {
    const QKeySequence key(event->keyCombination().toCombined() & ~Qt::KeypadModifier);
    // The LNB grid's Enter opens its dialog, as the double click does.
    if (receiver == m_lnbGrid) {
        if (key != QKeySequence(Qt::Key_Return) && key != QKeySequence(Qt::Key_Enter))
            return false;
        openLnb();
        return true;
    }
    for (const RecordList* list : {&m_satelliteList, &m_transponderList, &m_channelList}) {
        if (receiver != list->grid)
            continue;
        // Shift+F10 is the Menu key: the popup menu at the focused row.
        if (key == QKeySequence(Qt::SHIFT | Qt::Key_F10)) {
            GridView* grid = list->grid;
            const QPoint at = grid->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, grid->mapToGlobal(at),
                                      event->modifiers());
            QCoreApplication::sendEvent(grid, &menuKey);
            return true;
        }
        for (QAction* a : {list->insert, list->remove, list->edit, list->moveUp, list->moveDown}) {
            if (a->shortcuts().contains(key)) {
                if (a->isEnabled())
                    a->trigger();
                return true;
            }
        }
    }
    return false;
}

RecordCommands::RecordList& RecordCommands::recordList(Table table) {
    switch (table) {
    case Table::Transponders:
        return m_transponderList;
    case Table::Channels:
        return m_channelList;
    default:
        return m_satelliteList;
    }
}

void RecordCommands::popupRecordMenu(Table table) {
    const RecordList& list = recordList(table);
    const bool focused = list.grid->focusedRecordIndex() >= 0;
    const bool sorted = list.grid->isSorted();
    list.insert->setEnabled(true);
    list.edit->setEnabled(focused);
    list.remove->setEnabled(focused);
    list.moveUp->setEnabled(focused && !sorted);
    list.moveDown->setEnabled(focused && !sorted);
    list.keepOrder->setEnabled(sorted);
    if (table == Table::Satellites) {
        m_updateTpAction->setEnabled(focused);
        m_updateChAction->setEnabled(focused);
    }
}

void RecordCommands::enableRecordKeys(Table table) {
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

void RecordCommands::moveRecords(Table table, int delta) {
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

void RecordCommands::dropRecords(Table table, const std::vector<int>& records, int target) {
    GridView* grid = recordList(table).grid;
    const int focused = grid->focusedRecordIndex();
    const bool focusMoves = std::find(records.begin(), records.end(), focused) != records.end();
    const std::vector<int> moved =
        m_document.moveBefore(table, records, target, focusMoves ? focused : -1);
    if (!moved.empty())
        grid->selectRecords(moved, grid->focusedRecordIndex());
}

void RecordCommands::keepShownOrder(Table table) {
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

void RecordCommands::insertRecord(Table table) {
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

void RecordCommands::editRecord(Table table) {
    const RecordList& list = recordList(table);
    const int index = list.grid->focusedRecordIndex();
    if (index < 0 || index >= list.grid->store()->recordCount())
        return;
    list.open(index);
}

void RecordCommands::deleteRecords(Table table) {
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
    if (!m_prompts.askYesNo(&m_window, question))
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
void RecordCommands::openLnb() {
    const int index = m_lnbGrid->focusedRecordIndex();
    if (index < 0 || index >= db().LnbCount || !m_lnbDialog)
        return;
    m_lnbDialog->LoadRecord(index);
    m_lnbDialog->exec();
}

void RecordCommands::addTransponderListTools(QMenu& tools) {
    tools.addSeparator();
    tools.addAction(m_updateTpAction);
    tools.addAction(m_updateChAction);
    tools.addAction(m_newSatFromListAction);
    // The focused satellite is that of the satellite list, whichever page
    // is in front.
    connect(&tools, &QMenu::aboutToShow, this, [this] {
        const bool focused = m_satelliteGrid->focusedRecordIndex() >= 0;
        m_updateTpAction->setEnabled(focused);
        m_updateChAction->setEnabled(focused);
    });
}

void RecordCommands::updateTranspondersClicked() {
    const int index = m_satelliteGrid->focusedRecordIndex();
    if (index < 0 || index >= db().SatCount || !m_tpUpdateDialog)
        return;
    m_tpUpdateDialog->LoadSatellite(index);
    m_tpUpdateDialog->exec();
}

void RecordCommands::newSatelliteFromListClicked() {
    if (!m_tpUpdateDialog)
        return;
    // Refused before a list is chosen: nothing could be added.
    if (db().SatCount >= MaxSatellites) {
        m_prompts.showMessage(&m_window, ConstText("SatListFull"));
        return;
    }
    const int focused = m_satelliteGrid->focusedRecordIndex();
    m_tpUpdateDialog->LoadNewSatellite(focused >= 0 && focused < db().SatCount ? focused : 0);
    m_tpUpdateDialog->exec();
}

void RecordCommands::updateChannelsClicked() {
    const int index = m_satelliteGrid->focusedRecordIndex();
    if (index < 0 || index >= db().SatCount || !m_chUpdateDialog)
        return;
    m_chUpdateDialog->LoadSatellite(index);
    m_chUpdateDialog->exec();
}
