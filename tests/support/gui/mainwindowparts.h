#pragma once

// The main window's controls found by objectName (see parts.h), as tests,
// benchmarks and tools reach them. The record commands run as the user runs
// them, from the popup menu.

#include "editors/channeldialog.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "localisation/languagecontroller.h"
#include "mainwindow/largebutton.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/smallbutton.h"
#include "mainwindow/usagebar.h"
#include "settings/devicesettingsdialog.h"
#include "support/gui/parts.h"
#include "widgets/grid/gridview.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace MainWindowParts {

// The shared lookup, under the name the main window's tests know.
using ::part;

} // namespace MainWindowParts

// cxGTV_Channel, cxGTV_TP, cxGTV_SAT, cxGTV_LNB.
inline GridView* grid(const MainWindow& w, const char* name) {
    return MainWindowParts::part<GridView>(w, name);
}
// aLoadDatabase, aImportLGD, aExportExcel and the popup menus' items.
inline QAction* action(const MainWindow& w, const char* name) {
    return MainWindowParts::part<QAction>(w, name);
}
// pmSatellites, pmTPs, pmChannels, pmTools.
inline QMenu* popupMenu(const MainWindow& w, const char* name) {
    return MainWindowParts::part<QMenu>(w, name);
}
// dxBLB_Save, dxBLB_Settings, dxBLB_Tools, dxBarLargeButton1..6.
inline LargeButton* button(const MainWindow& w, const char* name) {
    return MainWindowParts::part<LargeButton>(w, name);
}
// dxBLB_Undo, dxBLB_Redo.
inline SmallButton* smallButton(const MainWindow& w, const char* name) {
    return MainWindowParts::part<SmallButton>(w, name);
}
// cxBarEditItem1..3.
inline UsageBar* usageBar(const MainWindow& w, const char* name) {
    return MainWindowParts::part<UsageBar>(w, name);
}
// keyboardPanel, readyPanel.
inline QLabel* statusPanel(const MainWindow& w, const char* name) {
    return MainWindowParts::part<QLabel>(w, name);
}
inline Ribbon* ribbon(const MainWindow& w) {
    return MainWindowParts::part<Ribbon>(w, "dxRibbon1");
}
inline QTabWidget* pages(const MainWindow& w) {
    return MainWindowParts::part<QTabWidget>(w, "cxPageControl1");
}
inline QComboBox* languageBox(const MainWindow& w) {
    return MainWindowParts::part<QComboBox>(w, "cxCB_Lang");
}

// The record dialogs, children of the main window.
inline LnbDialog* lnbDialog(const MainWindow& w) {
    return MainWindowParts::part<LnbDialog>(w, "F_LNB", Qt::FindDirectChildrenOnly);
}
inline SatelliteDialog* satDialog(const MainWindow& w) {
    return MainWindowParts::part<SatelliteDialog>(w, "F_SAT", Qt::FindDirectChildrenOnly);
}
inline TransponderDialog* tpDialog(const MainWindow& w) {
    return MainWindowParts::part<TransponderDialog>(w, "F_TP", Qt::FindDirectChildrenOnly);
}
inline ChannelDialog* channelDialog(const MainWindow& w) {
    return MainWindowParts::part<ChannelDialog>(w, "F_Channels", Qt::FindDirectChildrenOnly);
}
inline DeviceSettingsDialog* settingsDialog(const MainWindow& w) {
    return MainWindowParts::part<DeviceSettingsDialog>(w, "F_Settings", Qt::FindDirectChildrenOnly);
}

// A popup menu's item chosen as the user does: the menu opens (which sets
// the items' enabled states from the focused row), then the item is
// triggered; a disabled item does nothing.
inline void menuCommand(QAction* item) {
    QMenu* menu = nullptr;
    for (QObject* shownIn : item->associatedObjects()) {
        if ((menu = qobject_cast<QMenu*>(shownIn)))
            break;
    }
    if (!menu)
        qFatal("%s is not an item of a popup menu", qPrintable(item->objectName()));
    emit menu->aboutToShow();
    item->trigger();
}
inline void menuCommand(const MainWindow& w, const char* name) {
    menuCommand(action(w, name));
}
