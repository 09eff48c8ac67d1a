#pragma once

// The program's windows and its one document, created in start-up order.

#include "database/model.h"
#include "document/databasedocument.h"
#include "platform/programfiles.h"
#include "widgets/prompts.h"

#include <QString>

#include <memory>

class MainWindow;
class SplashScreen;
class LnbDialog;
class SatelliteDialog;
class TransponderDialog;
class ChannelDialog;
class DeviceSettingsDialog;
class TransponderUpdateDialog;
class ChannelUpdateDialog;
class SingleInstance;

// The file named on the command line (the program's name first): the first
// argument that is not an option, or none. Other options are ignored.
QString FileToOpen(const QStringList& arguments);

class DishpointApplication {
public:
    // prompts: null for the real message boxes and file dialogs.
    // The working files go where LocateProgramFiles puts them.
    explicit DishpointApplication(const QString& programFolder, Prompts* prompts = nullptr);
    DishpointApplication(const ProgramFiles& files, Prompts* prompts);
    ~DishpointApplication();

    // Splash, title, main window, dialogs; then the main window is shown.
    // A fileToOpen is opened once the window stands, as Load Database
    // opens a file (an .lgd as the old format).
    void start(bool showSplash = true, const QString& fileToOpen = QString());

    // After start(): the later starts of this working folder hand their
    // files here, each opened as Load Database opens it (the save question
    // first); a start without a file brings the window to the front.
    bool serve(SingleInstance& instance);

    const ProgramFiles& files() const { return m_files; }

    DatabaseDocument& document() { return m_document; }
    const Database& db() const { return m_document.database(); }
    Prompts& prompts() { return *m_prompts; }

    // Null until start().
    MainWindow* mainWindow() const { return m_mainWindow; }
    SplashScreen* splashScreen() const { return m_splash; }
    TransponderUpdateDialog* transponderUpdateDialog() const { return m_tpUpdateDialog; }
    ChannelUpdateDialog* channelUpdateDialog() const { return m_chUpdateDialog; }

private:
    void bringToFront();
    void openHanded(const QString& file);

    SplashScreen* m_splash = nullptr;                    // F_Splash
    MainWindow* m_mainWindow = nullptr;                  // f_main
    LnbDialog* m_lnbDialog = nullptr;                    // F_LNB
    SatelliteDialog* m_satelliteDialog = nullptr;        // F_SAT
    TransponderDialog* m_transponderDialog = nullptr;    // F_TP
    ChannelDialog* m_channelDialog = nullptr;            // F_Channels
    DeviceSettingsDialog* m_settingsDialog = nullptr;    // F_Settings
    TransponderUpdateDialog* m_tpUpdateDialog = nullptr; // F_TpUpdate
    ChannelUpdateDialog* m_chUpdateDialog = nullptr;     // F_ChUpdate

    ProgramFiles m_files;
    DatabaseDocument m_document;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
};
