#pragma once

// The main window: ribbon, the four list views, status bar, the database
// commands and the record commands of the grids. It changes nothing itself:
// every change goes through the document, and one observer of the
// document's signals brings the grids, the usage bars, the focus and the
// Save, Undo and Redo buttons up to date.

#include "database/model.h"
#include "document/databasedocument.h"
#include "mainwindow/gridview.h"
#include "mainwindow/prompts.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class LanguageController;
class LargeButton;
class Ribbon;
class UsageBar;
class TF_Splash;
class TF_LNB;
class TF_SAT;
class TF_TP;
class TF_Channels;
class TF_Settings;

class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    // programFolder holds dishpoint.ini, dishpoint.db5, help.pdf and *.lng.
    Tf_main(DatabaseDocument& document, const QString& programFolder, Prompts& prompts,
            QWidget* parent = nullptr);
    ~Tf_main() override;

    DatabaseDocument& document() { return m_document; }
    const Database& db() const { return m_document.database(); }
    Prompts& prompts() { return m_prompts; }
    QString programFolder() const { return m_programFolder; }
    QString defaultDatabasePath() const;
    QString iniPath() const;

    // Windows created after this one (start-up order); not owned.
    void setSplash(TF_Splash* splash) { F_Splash = splash; }
    void setDialogs(TF_LNB* lnb, TF_SAT* sat, TF_TP* tp, TF_Channels* channels,
                    TF_Settings* settings);

    // List views.
    void FillLnbRow(int i);
    void FillSatRow(int i);
    void FillTpRow(int i);
    void FillChannelRow(int i);
    void RefillGrids();
    void RefillLnbGrid();
    void RefillSatGrid();
    void RefillTpGrid();
    void RefillChannelGrid();
    void UpdateUsageBars();
    // Header-style events of the channel and TP views: a column with a
    // filter condition is drawn in cxS_FilteredHeader.
    HeaderStyle cxGTV_ChannelStylesGetHeaderStyle(int column) const;
    HeaderStyle cxGTV_TPStylesGetHeaderStyle(int column) const;

    // The document's: Save is enabled exactly while it is modified.
    bool isModified() const { return m_document.isModified(); }

    // Handlers, named after their components.
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void aLoadDatabaseExecute();
    void aImportLGDExecute();
    // Returns false when the save failed with an error (the caller stops).
    bool dxBLB_SaveClick();
    void aExportExcelExecute();
    void dxBLB_SettingsClick();
    void dxBarLargeButton2Click(); // Help
    void dxBarLargeButton3Click(); // About
    void dxBarLargeButton4Click(); // Exit

    // Record commands of the grids.
    void pmSatellitesPopup();
    void Insert1Click();
    void Edit1Click();
    void DeleteSatelitte1Click();
    void cxGTV_SATCellDblClick();
    void pmTPsPopup();
    void Insert2Click();
    void Edit2Click();
    void Delete1Click();
    void cxGTV_TPCellDblClick();
    void pmChannelsPopup();
    void Insert3Click();
    void Edit3Click();
    void Delete2Click();
    void cxGTV_ChannelCellDblClick();
    void cxGTV_LNBCellDblClick();

    void cxCB_LangPropertiesChange();
    void dkLCLanguageChanged();

    // Components.
    Ribbon* dxRibbon1 = nullptr;
    LargeButton* dxBarLargeButton1 = nullptr; // Load Database
    LargeButton* dxBLB_Save = nullptr;
    LargeButton* dxBarLargeButton6 = nullptr; // Import (LGD)
    UsageBar* cxBarEditItem1 = nullptr;       // Satellites
    UsageBar* cxBarEditItem2 = nullptr;       // Transponders
    UsageBar* cxBarEditItem3 = nullptr;       // Channels
    LargeButton* dxBarLargeButton5 = nullptr; // Export to Excel
    LargeButton* dxBLB_Settings = nullptr;
    LargeButton* dxBarLargeButton2 = nullptr; // Help
    LargeButton* dxBarLargeButton3 = nullptr; // About
    LargeButton* dxBarLargeButton4 = nullptr; // Exit
    QAction* aLoadDatabase = nullptr;
    QAction* aImportLGD = nullptr;
    QAction* aExportExcel = nullptr;

    QTabWidget* cxPageControl1 = nullptr;
    GridView* cxGTV_Channel = nullptr;
    GridView* cxGTV_TP = nullptr;
    GridView* cxGTV_SAT = nullptr;
    GridView* cxGTV_LNB = nullptr;

    QMenu* pmSatellites = nullptr;
    QAction* Insert1 = nullptr;
    QAction* DeleteSatelitte1 = nullptr;
    QAction* Edit1 = nullptr;
    QMenu* pmTPs = nullptr;
    QAction* Insert2 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Edit2 = nullptr;
    QMenu* pmChannels = nullptr;
    QAction* Insert3 = nullptr;
    QAction* Delete2 = nullptr;
    QAction* Edit3 = nullptr;
    QAction* MoveUp1 = nullptr;
    QAction* MoveDown1 = nullptr;

    QComboBox* cxCB_Lang = nullptr;
    QLabel* keyboardPanel = nullptr;
    QLabel* readyPanel = nullptr;
    LanguageController* dkLC = nullptr;

    TF_Splash* F_Splash = nullptr;
    TF_LNB* F_LNB = nullptr;
    TF_SAT* F_SAT = nullptr;
    TF_TP* F_TP = nullptr;
    TF_Channels* F_Channels = nullptr;
    TF_Settings* F_Settings = nullptr;

    // File dialogs' last names.
    QString odDatabaseFileName;
    QString odLGDFileName;
    QString sdDatabaseFileName;
    QString sdExcelFileName;
    // The file dialogs' settings as translated now.
    FileDialogSpec fileDialog(const QString& name) const;

    // Opens a document with the desktop's viewer (replaced by tests).
    std::function<void(const QString&)> openDocument;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Table = DatabaseDocument::Table;

    // The record commands of one list, the same for the three lists.
    struct RecordList {
        Table table = Table::Satellites;
        GridView* grid = nullptr;
        QAction* insert = nullptr;
        QAction* edit = nullptr;
        QAction* remove = nullptr;
        // The delete question's message constants (a second one after "\n\r").
        const char* question = nullptr;
        const char* questionDetail = nullptr;
        // The dialog's LoadRecord and modal showing.
        std::function<void(int)> open;
    };
    RecordList& recordList(Table table);
    void popupRecordMenu(Table table);
    void insertRecord(Table table);
    void editRecord(Table table);
    void deleteRecords(Table table);
    void openLnb();

    // The observer of the document.
    void connectDocument();
    GridView* gridOf(Table table) const;
    void fillRow(Table table, int index);
    void refillGrid(Table table);
    void applyPendingRefills();
    void documentTableReset(Table table);
    void documentRowsInserted(Table table, int first, int last);
    void documentRowsChanged(Table table, int first, int last);
    void documentCountsChanged();
    void documentCurrentRecordChanged(Table table, int index);
    void updateUndoRedo();
    void undoClicked();
    void redoClicked();

    void FormCreate();
    // The language list: the built-in language and the translation files.
    void fillLanguageBox();
    void buildRibbon();
    void buildPages();
    void buildStatusBar();
    void buildMenus();
    void registerTexts();
    void updateKeyboardPanel();
    bool saveQuestion(); // false: an error ended the command
    void afterDatabaseRead(const QString& path);
    void placeCentred();
    QMargins frameMargins() const;
    void placeAgainWithRealFrame();

    DatabaseDocument& m_document;
    QString m_programFolder;
    Prompts& m_prompts;
    bool m_shownOnce = false;
    QSize m_restoredSize;     // outer size from the ini, clamped to the screen
    QMargins m_placedMargins; // the frame placeCentred() reckoned with
    bool m_awaitingFrame = false;
    bool m_overwriteMode = false;
    std::map<QString, FileDialogSpec> m_fileDialogs; // stable references

    LargeButton* m_undoButton = nullptr;
    LargeButton* m_redoButton = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    RecordList m_satelliteList;
    RecordList m_transponderList;
    RecordList m_channelList;
    // Grids whose table was reset and that are not refilled yet, by Table.
    bool m_pendingRefill[4] = {};
    // Set while an undo or redo runs: its focus is applied even for a
    // change in place.
    bool m_undoing = false;
    // Set while a command puts the focus itself.
    bool m_commandKeepsFocus = false;
    // The last change wrote rows in place (an OK that kept the number).
    bool m_changedInPlace = false;
};
