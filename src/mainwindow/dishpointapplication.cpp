#include "mainwindow/dishpointapplication.h"

#include "editors/channeldialog.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "editors/transponderupdatedialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/languagemanager.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/splashscreen.h"
#include "settings/devicesettingsdialog.h"
#include "widgets/qtprompts.h"

#include <QApplication>
#include <QTimer>

QString FileToOpen(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments.at(i).isEmpty() && !arguments.at(i).startsWith(QLatin1Char('-')))
            return arguments.at(i);
    }
    return QString();
}

DishpointApplication::DishpointApplication(const QString& programFolder, Prompts* prompts)
    // Located before start() names the application, so the data folder is
    // named after the program file: ~/.local/share/dishpoint, as documented.
    : DishpointApplication(LocateProgramFiles(programFolder), prompts) {}

DishpointApplication::DishpointApplication(const ProgramFiles& files, Prompts* prompts)
    : m_files(files), m_prompts(prompts) {
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<QtPrompts>();
        m_prompts = m_ownPrompts.get();
    }
}

DishpointApplication::~DishpointApplication() {
    delete f_main; // owns the dialogs
    delete F_Splash;
}

void DishpointApplication::start(bool showSplash, const QString& fileToOpen) {
    F_Splash = new SplashScreen(nullptr);
    if (showSplash) {
        F_Splash->show();
        QApplication::processEvents(); // painted before anything else runs
    }
    QApplication::setApplicationName(QStringLiteral("Dishpoint PC Software"));
    QApplication::setApplicationDisplayName(QString());

    f_main = new MainWindow(m_document, m_files, *m_prompts);
    F_LNB = new LnbDialog(m_document, f_main);
    F_SAT = new SatelliteDialog(m_document, f_main);
    F_TP = new TransponderDialog(m_document, f_main);
    F_Channels = new ChannelDialog(m_document, *m_prompts, f_main);
    F_Settings = new DeviceSettingsDialog(m_document, f_main);
    F_TpUpdate = new TransponderUpdateDialog(m_document, *m_prompts, f_main);
    // The main window may have switched to the remembered language already.
    for (LanguageController* c :
         {F_LNB->languageController(), F_SAT->languageController(), F_TP->languageController(),
          F_Channels->languageController(), F_Settings->languageController(),
          F_TpUpdate->languageController()})
        LanguageManager::instance().attach(c);
    f_main->setSplash(F_Splash);
    f_main->setDialogs(F_LNB, F_SAT, F_TP, F_Channels, F_Settings);
    f_main->setTpUpdateDialog(F_TpUpdate);
    f_main->show();
    // Queued behind the message of a damaged dishpoint.db5, if any.
    if (!fileToOpen.isEmpty()) {
        QTimer::singleShot(0, f_main,
                           [main = f_main, fileToOpen] { main->openDatabase(fileToOpen); });
    }
}
