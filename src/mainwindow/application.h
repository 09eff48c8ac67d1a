#pragma once

// The program's windows and its one document, created in start-up order.

#include "database/model.h"
#include "document/databasedocument.h"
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

class DishpointApplication {
public:
    // prompts: null for the real message boxes and file dialogs.
    explicit DishpointApplication(const QString& programFolder, Prompts* prompts = nullptr);
    ~DishpointApplication();

    // Splash, title, main window, dialogs; then the main window is shown.
    void start(bool showSplash = true);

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
    QString m_programFolder;
    DatabaseDocument m_document;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
};
