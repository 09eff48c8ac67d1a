#pragma once

// The main window: ribbon, the four list views, status bar, the database
// commands and the record commands of the grids. It changes nothing itself:
// every change goes through the document, and one observer of the
// document's signals brings the grids, the usage bars, the focus and the
// Save, Undo and Redo buttons up to date.

#include "database/model.h"
#include "document/databasedocument.h"
#include "platform/programfiles.h"
#include "widgets/grid/gridview.h"
#include "widgets/prompts.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>

#include <functional>
#include <map>
#include <memory>

class CheckController;
struct CheckProblem;
struct StepEffect;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class RecordCommands;
class ExcelExportCommand;
class FileCommands;
class KeyboardIndicator;
class LanguageBox;
class LanguageController;
class LargeButton;
class SmallButton;
class Ribbon;
class UsageBar;
class ViewRefresher;
class WindowPlacement;
class SplashScreen;
class LnbDialog;
class SatelliteDialog;
class TransponderDialog;
class ChannelDialog;
class DeviceSettingsDialog;
class TransponderUpdateDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // files: dishpoint.ini and dishpoint.db5 in its working folder, help.pdf
    // in the program folder, *.lng in its language folders.
    MainWindow(DatabaseDocument& document, const ProgramFiles& files, Prompts& prompts,
            QWidget* parent = nullptr);
    ~MainWindow() override;

    DatabaseDocument& document() { return m_document; }
    const Database& db() const { return m_document.database(); }
    // The document's: Save is enabled exactly while it is modified.
    bool isModified() const { return m_document.isModified(); }

    // Windows created after this one (start-up order); not owned.
    void setSplash(SplashScreen* splash) { m_splash = splash; }
    void setDialogs(LnbDialog* lnb, SatelliteDialog* sat, TransponderDialog* tp, ChannelDialog* channels,
                    DeviceSettingsDialog* settings);
    void setTpUpdateDialog(TransponderUpdateDialog* dialog);

    // The list views' row writers and refills, which follow the document.
    ViewRefresher& views() { return *m_views; }

    // Reads the file as Load Database does once its file is chosen (an
    // .lgd as the old format): the save question first, errors reported.
    void openDatabase(const QString& path);

    // The file dialogs' settings as translated now.
    FileDialogSpec fileDialog(const QString& name) const;

    // Opens a document with the desktop's viewer (replaced by tests).
    std::function<void(const QString&)> openDocument;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    using Table = DatabaseDocument::Table;

    QString defaultDatabasePath() const;
    QString iniPath() const;

    // Header-style events of the channel and TP views: a column with a
    // filter condition is drawn in cxS_FilteredHeader.
    HeaderStyle channelHeaderStyle(int column) const;
    HeaderStyle transponderHeaderStyle(int column) const;

    void FormShow();
    void FormCloseQuery(bool& canClose);
    void databaseRead(const QString& path);
    void settingsClicked();
    void helpClicked();
    void aboutClicked();
    void exitClicked();

    // Controls; each one's objectName is the documents' name.
    Ribbon* m_ribbon = nullptr;              // dxRibbon1
    LargeButton* m_loadButton = nullptr;     // dxBarLargeButton1
    LargeButton* m_saveButton = nullptr;     // dxBLB_Save
    LargeButton* m_importButton = nullptr;   // dxBarLargeButton6
    UsageBar* m_satelliteUsage = nullptr;    // cxBarEditItem1
    UsageBar* m_transponderUsage = nullptr;  // cxBarEditItem2
    UsageBar* m_channelUsage = nullptr;      // cxBarEditItem3
    LargeButton* m_exportButton = nullptr;   // dxBarLargeButton5
    LargeButton* m_settingsButton = nullptr; // dxBLB_Settings
    LargeButton* m_helpButton = nullptr;     // dxBarLargeButton2
    LargeButton* m_aboutButton = nullptr;    // dxBarLargeButton3
    LargeButton* m_exitButton = nullptr;     // dxBarLargeButton4
    SmallButton* m_undoButton = nullptr;     // dxBLB_Undo
    SmallButton* m_redoButton = nullptr;     // dxBLB_Redo
    LargeButton* m_toolsButton = nullptr;    // dxBLB_Tools
    QMenu* m_toolsMenu = nullptr;            // pmTools
    QAction* m_loadAction = nullptr;         // aLoadDatabase
    QAction* m_importAction = nullptr;       // aImportLGD
    QAction* m_exportAction = nullptr;       // aExportExcel
    QMenu* m_recentMenu = nullptr;           // pmRecent
    QAction* m_undoAction = nullptr;         // aUndo
    QAction* m_redoAction = nullptr;         // aRedo

    QTabWidget* m_pages = nullptr;         // cxPageControl1
    GridView* m_channelGrid = nullptr;     // cxGTV_Channel
    GridView* m_transponderGrid = nullptr; // cxGTV_TP
    GridView* m_satelliteGrid = nullptr;   // cxGTV_SAT
    GridView* m_lnbGrid = nullptr;         // cxGTV_LNB

    QAction* m_saveAction = nullptr;           // aSaveDatabase
    QAction* m_helpAction = nullptr;           // aHelp

    QComboBox* m_languageBox = nullptr;      // cxCB_Lang
    LanguageBox* m_languageSwitch = nullptr;
    ExcelExportCommand* m_excelExport = nullptr;
    QToolButton* m_problemsButton = nullptr; // sbProblems
    KeyboardIndicator* m_keyboardPanel = nullptr;
    QLabel* m_readyPanel = nullptr;
    LanguageController* m_languageController = nullptr; // dkLC

    SplashScreen* m_splash = nullptr;
    DeviceSettingsDialog* m_settingsDialog = nullptr;

    // The undo buttons and Save follow the document.
    void connectDocument();
    void updateUndoRedo();

    // The check: the panel, the count in the status bar, a problem's record.
    void buildCheck();
    void checkClicked();
    void compareClicked();
    void undoClicked();
    void redoClicked();

    void FormCreate();
    void buildRibbon();
    // An item of the Tools menu, its caption registered under name.
    QAction* addToolsAction(const char* name, const QString& caption, void (MainWindow::*command)());
    void buildPages();
    void buildStatusBar();
    void buildKeys();
    // "Save Database (Ctrl+S)": a hint with the command's key.
    static QString withKey(const QString& hint, const QAction* key);
    void registerTexts();

    // One application-wide filter for each concern.
    void installEventFilters();

    DatabaseDocument& m_document;
    ProgramFiles m_files;
    QString m_workingFilesText;
    FileCommands* m_fileCommands = nullptr;
    RecordCommands* m_records = nullptr;
    ViewRefresher* m_views = nullptr;
    CheckController* m_check = nullptr;
    QAction* m_checkAction = nullptr;      // aCheck
    QAction* m_compareAction = nullptr;    // aCompare
    Prompts& m_prompts;
    bool m_shownOnce = false;
    std::map<QString, FileDialogSpec> m_fileDialogs; // stable references

    WindowPlacement* m_placement = nullptr;
};
