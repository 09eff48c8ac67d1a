#pragma once

// The main window: it composes the ribbon, the four list views and the
// status bar with the parts that act on them (file commands, record
// commands, Export to Excel, the check, the language box, the placement).
// It changes nothing itself: every change goes through the document, and
// the view refresher brings the grids, the usage bars and the focus up to
// date; the ribbon keeps Save, Undo and Redo in step.

#include "database/model.h"
#include "document/databasedocument.h"
#include "platform/programfiles.h"
#include "widgets/grid/gridview.h"
#include "widgets/prompts.h"

#include <QMainWindow>

#include <functional>
#include <map>

class ChannelDialog;
class CheckController;
class DeviceSettingsDialog;
class ExcelExportCommand;
class FileCommands;
class KeyboardIndicator;
class LanguageBox;
class LanguageController;
class ListPages;
class MainRibbon;
class LnbDialog;
class QAction;
class QComboBox;
class QLabel;
class QToolButton;
class RecordCommands;
class SatelliteDialog;
class SplashScreen;
class TransponderDialog;
class TransponderUpdateDialog;
class ChannelUpdateDialog;
class ViewRefresher;
class WindowPlacement;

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
    // The splash and About picture; its tagline follows the language.
    void setSplash(SplashScreen* splash);
    void setDialogs(LnbDialog* lnb, SatelliteDialog* sat, TransponderDialog* tp,
                    ChannelDialog* channels, DeviceSettingsDialog* settings);
    void setTpUpdateDialog(TransponderUpdateDialog* dialog);
    void setChUpdateDialog(ChannelUpdateDialog* dialog);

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
    QString defaultDatabasePath() const;
    QString iniPath() const;

    // The build steps, in the constructor's order.
    void buildKeys();
    void buildStatusBar();
    void registerTexts();
    void buildCheck();
    void installEventFilters();
    void restoreFormSettings();

    void loadDefaultDatabase();
    void queryClose(bool& canClose);
    // A file read: its name in the title, the device settings enabled.
    void databaseRead(const QString& path);
    void checkClicked();
    void compareClicked();
    void settingsClicked();
    void helpClicked();
    void aboutClicked();
    void exitClicked();

    DatabaseDocument& m_document;
    ProgramFiles m_files;
    Prompts& m_prompts;

    // Controls; each one's objectName is the documents' name.
    QAction* m_saveAction = nullptr;    // aSaveDatabase
    QAction* m_helpAction = nullptr;    // aHelp
    QAction* m_checkAction = nullptr;   // aCheck
    QAction* m_compareAction = nullptr; // aCompare

    ListPages* m_pages = nullptr; // cxPageControl1, the four grids

    QComboBox* m_languageBox = nullptr;      // cxCB_Lang
    QToolButton* m_problemsButton = nullptr; // sbProblems
    KeyboardIndicator* m_keyboardPanel = nullptr;
    QLabel* m_readyPanel = nullptr;

    // The parts, in the order the constructor makes them.
    LanguageController* m_languageController = nullptr; // dkLC
    MainRibbon* m_ribbon = nullptr;                     // dxRibbon1
    FileCommands* m_fileCommands = nullptr;
    ExcelExportCommand* m_excelExport = nullptr;
    RecordCommands* m_records = nullptr;
    ViewRefresher* m_views = nullptr;
    CheckController* m_check = nullptr;
    WindowPlacement* m_placement = nullptr;
    LanguageBox* m_languageSwitch = nullptr;

    SplashScreen* m_splash = nullptr;
    DeviceSettingsDialog* m_settingsDialog = nullptr;

    QString m_workingFilesText;
    QString m_taglineText;
    bool m_shownOnce = false;
    std::map<QString, FileDialogSpec> m_fileDialogs; // stable references
};
