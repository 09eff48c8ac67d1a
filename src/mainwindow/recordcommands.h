#pragma once

// The record commands of the list views: insert, edit, delete, the moves
// and Keep This Order of the satellite, transponder and channel lists, one
// piece of code for the three; the LNB list opens its dialog. They only ask
// the document; what the grids show afterwards is the view refresher's
// business.

#include "document/databasedocument.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ApplicationEventFilter;
class ChannelDialog;
class GridView;
class LanguageController;
class LnbDialog;
class Prompts;
class QAction;
class QKeyEvent;
class QMenu;
class QWidget;
class SatelliteDialog;
class TransponderDialog;
class TransponderUpdateDialog;
class ChannelUpdateDialog;

class RecordCommands : public QObject {
public:
    // grids in tab order (channels, transponders, satellites, LNBs); window
    // parents the popup menus and the questions.
    RecordCommands(DatabaseDocument& document, Prompts& prompts,
                   const std::array<GridView*, 4>& grids, QWidget& window);
    ~RecordCommands() override;

    // The dialogs are made after the window (start-up order); not owned.
    void setDialogs(LnbDialog* lnb, SatelliteDialog* sat, TransponderDialog* tp,
                    ChannelDialog* channels);
    void setTpUpdateDialog(TransponderUpdateDialog* dialog) { m_tpUpdateDialog = dialog; }
    void setChUpdateDialog(ChannelUpdateDialog* dialog) { m_chUpdateDialog = dialog; }

    // The menus' texts, under their language keys.
    void registerTexts(LanguageController& language);
    // The transponder list commands under the ribbon's Tools button too.
    void addTransponderListTools(QMenu& tools);
    // The grids' keys of the commands, seen before any widget's own.
    void followGridKeys();

private:
    using Table = DatabaseDocument::Table;

    // The record commands of one list, the same for the three lists.
    struct RecordList {
        GridView* grid = nullptr;
        QMenu* menu = nullptr; // pmSatellites, pmTPs, pmChannels
        QAction* insert = nullptr;
        QAction* edit = nullptr;
        QAction* remove = nullptr;
        QAction* moveUp = nullptr;    // MoveUpSat, MoveUpTP, MoveUp1
        QAction* moveDown = nullptr;  // MoveDownSat, MoveDownTP, MoveDown1
        QAction* keepOrder = nullptr; // KeepOrderSat, KeepOrderTP, KeepOrderChannel
        // The delete question's message constants (a second one after "\n\r").
        const char* question = nullptr;
        const char* questionDetail = nullptr;
        // The dialog's LoadRecord and modal showing.
        std::function<void(int)> open;
    };

    const Database& db() const { return m_document.database(); }
    void buildMenus();
    RecordList& recordList(Table table);
    void popupRecordMenu(Table table);
    // Outside the popup menu the keys work whatever is focused; the
    // commands check it themselves.
    void enableRecordKeys(Table table);
    void moveRecords(Table table, int delta);
    void dropRecords(Table table, const std::vector<int>& records, int target);
    void keepShownOrder(Table table);
    // A key pressed in a grid: its record command, if it has one.
    bool gridKeyPressed(QObject* receiver, const QKeyEvent* event);
    bool gridKeyEvent(QObject* watched, QEvent* event);
    void insertRecord(Table table);
    void editRecord(Table table);
    void deleteRecords(Table table);
    void openLnb();
    // Transponders from a public list: for the focused satellite, or as a
    // new satellite.
    void updateTranspondersClicked();
    void newSatelliteFromListClicked();
    // Channels from a public list for the focused satellite.
    void updateChannelsClicked();

    DatabaseDocument& m_document;
    Prompts& m_prompts;
    QWidget& m_window;
    GridView* m_satelliteGrid;
    GridView* m_lnbGrid;

    RecordList m_satelliteList;
    RecordList m_transponderList;
    RecordList m_channelList;
    QAction* m_updateTpAction = nullptr;       // aUpdateTransponders
    QAction* m_newSatFromListAction = nullptr; // aNewSatelliteFromList
    QAction* m_updateChAction = nullptr;       // aUpdateChannels

    LnbDialog* m_lnbDialog = nullptr;
    SatelliteDialog* m_satDialog = nullptr;
    TransponderDialog* m_tpDialog = nullptr;
    ChannelDialog* m_channelDialog = nullptr;
    TransponderUpdateDialog* m_tpUpdateDialog = nullptr;
    ChannelUpdateDialog* m_chUpdateDialog = nullptr;

    std::unique_ptr<ApplicationEventFilter> m_gridKeyFilter;
};
