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

    const ProgramFiles& files() const { return m_files; }

    DatabaseDocument& document() { return m_document; }
    const Database& db() const { return m_document.database(); }
    Prompts& prompts() { return *m_prompts; }

    SplashScreen* F_Splash = nullptr;
    MainWindow* f_main = nullptr;
    LnbDialog* F_LNB = nullptr;
    SatelliteDialog* F_SAT = nullptr;
    TransponderDialog* F_TP = nullptr;
    ChannelDialog* F_Channels = nullptr;
    DeviceSettingsDialog* F_Settings = nullptr;
    TransponderUpdateDialog* F_TpUpdate = nullptr;

private:
    ProgramFiles m_files;
    DatabaseDocument m_document;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
};
