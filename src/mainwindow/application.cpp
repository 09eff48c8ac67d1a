#include "mainwindow/application.h"

#include "editors/uChannel.h"
#include "editors/uLNB.h"
#include "editors/uSAT.h"
#include "editors/uTP.h"
#include "editors/uTpUpdate.h"
#include "localisation/languagecontroller.h"
#include "localisation/languagemanager.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uSplash.h"
#include "settings/uSettings.h"

#include <QApplication>

DishpointApplication::DishpointApplication(const QString& programFolder, Prompts* prompts)
    : m_programFolder(programFolder), m_prompts(prompts) {
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<QtPrompts>();
        m_prompts = m_ownPrompts.get();
    }
}

DishpointApplication::~DishpointApplication() {
    delete f_main; // owns the dialogs
    delete F_Splash;
}

void DishpointApplication::start(bool showSplash) {
    F_Splash = new TF_Splash(nullptr);
    if (showSplash) {
        F_Splash->show();
        QApplication::processEvents(); // painted before anything else runs
    }
    QApplication::setApplicationName(QStringLiteral("Dishpoint PC Software"));
    QApplication::setApplicationDisplayName(QString());

    f_main = new Tf_main(m_document, m_programFolder, *m_prompts);
    F_LNB = new TF_LNB(m_document, f_main);
    F_SAT = new TF_SAT(m_document, f_main);
    F_TP = new TF_TP(m_document, f_main);
    F_Channels = new TF_Channels(m_document, *m_prompts, f_main);
    F_Settings = new TF_Settings(m_document, f_main);
    F_TpUpdate = new TF_TpUpdate(m_document, *m_prompts, f_main);
    // The main window may have switched to the remembered language already.
    for (LanguageController* c : {F_LNB->dkLC, F_SAT->dkLC, F_TP->dkLC, F_Channels->dkLC,
                                  F_Settings->dkLC, F_TpUpdate->dkLC})
        LanguageManager::instance().attach(c);
    f_main->setSplash(F_Splash);
    f_main->setDialogs(F_LNB, F_SAT, F_TP, F_Channels, F_Settings);
    f_main->setTpUpdateDialog(F_TpUpdate);
    f_main->show();
}
