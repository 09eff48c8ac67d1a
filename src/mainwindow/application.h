#pragma once

// The program's windows and its one document, created in start-up order.

#include "database/model.h"
#include "document/databasedocument.h"
#include "platform/programfiles.h"
#include "widgets/prompts.h"

#include <QString>

#include <memory>

class Tf_main;
class TF_Splash;
class TF_LNB;
class TF_SAT;
class TF_TP;
class TF_Channels;
class TF_Settings;
class TF_TpUpdate;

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

    TF_Splash* F_Splash = nullptr;
    Tf_main* f_main = nullptr;
    TF_LNB* F_LNB = nullptr;
    TF_SAT* F_SAT = nullptr;
    TF_TP* F_TP = nullptr;
    TF_Channels* F_Channels = nullptr;
    TF_Settings* F_Settings = nullptr;
    TF_TpUpdate* F_TpUpdate = nullptr;

private:
    ProgramFiles m_files;
    DatabaseDocument m_document;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
};
