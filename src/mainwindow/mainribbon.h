#pragma once

// The main window's ribbon: the Database and DVB-S2 HD groups with their
// buttons, the load, import and export actions, the recent files and Tools
// menus, the usage bars, and Undo and Redo, which follow the document's
// history. The window connects the commands the buttons and actions start.

#include <QObject>

#include <array>

class DatabaseDocument;
class LanguageController;
class LargeButton;
class QAction;
class QMenu;
class QString;
class QWidget;
class Ribbon;
class RibbonGroup;
class RibbonKeys;
class SmallButton;
class UsageBar;

class MainRibbon : public QObject {
    Q_OBJECT
public:
    // window parents the ribbon's widgets and actions and takes the undo
    // and redo keys; texts: the window's translations.
    MainRibbon(DatabaseDocument& document, LanguageController& texts, QWidget& window);

    // The band to lay out in the window.
    QWidget* widget() const;

    QAction& loadAction() const { return *m_loadAction; }
    QAction& importAction() const { return *m_importAction; }
    QAction& exportAction() const { return *m_exportAction; }
    // The Load button's drop-down.
    QMenu& recentMenu() const { return *m_recentMenu; }
    QMenu& toolsMenu() const { return *m_toolsMenu; }
    // Satellites, transponders, channels.
    std::array<UsageBar*, 3> usageBars() const;

    // Device Settings needs a database read.
    void setSettingsEnabled(bool enabled);

    // An item of the Tools menu, its caption registered under name.
    QAction* addToolsAction(const char* name, const QString& caption);

    // The groups', buttons' and usage bars' texts, in this order; the Save
    // and Help buttons' hints name the window's keys for them.
    void registerTexts(const QAction& saveKey, const QAction& helpKey);
    // From here on Save follows the document's modified state, and Undo and
    // Redo its history.
    void followDocument();
    // From here on Alt, F10 and the keys in the ribbon reach its commands
    // before any widget sees them.
    void followKeys();

signals:
    void saveClicked();
    void settingsClicked();
    void helpClicked();
    void aboutClicked();
    void exitClicked();

private:
    void build();
    void updateUndoRedo();

    DatabaseDocument& m_document;
    LanguageController& m_texts;
    QWidget& m_window;

    // Each one's objectName is the documents' name.
    Ribbon* m_ribbon = nullptr;              // dxRibbon1
    RibbonGroup* m_databaseGroup = nullptr;  // dxBarManager1Bar1
    RibbonGroup* m_deviceGroup = nullptr;    // dxBarManager1Bar3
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
    RibbonKeys* m_keys = nullptr;
};
