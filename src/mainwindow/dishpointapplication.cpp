#include "mainwindow/dishpointapplication.h"

#include "editors/channeldialog.h"
#include "editors/channelupdatedialog.h"
#include "editors/lnbdialog.h"
#include "editors/satellitedialog.h"
#include "editors/transponderdialog.h"
#include "editors/transponderupdatedialog.h"
#include "localisation/languagecontroller.h"
#include "localisation/languagemanager.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/singleinstance.h"
#include "mainwindow/splashscreen.h"
#include "settings/devicesettingsdialog.h"
#include "widgets/qtprompts.h"
#include "widgets/style.h"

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
    delete m_mainWindow; // owns the dialogs
    delete m_splash;
}

void DishpointApplication::start(bool showSplash, const QString& fileToOpen) {
    Style::applyScrollBarLook();
    m_splash = new SplashScreen(nullptr);
    if (showSplash) {
        m_splash->show();
        QApplication::processEvents(); // painted before anything else runs
    }
    QApplication::setApplicationName(QStringLiteral("Dishpoint PC Software"));
    QApplication::setApplicationDisplayName(QString());

    m_mainWindow = new MainWindow(m_document, m_files, *m_prompts);
    m_lnbDialog = new LnbDialog(m_document, m_mainWindow);
    m_satelliteDialog = new SatelliteDialog(m_document, m_mainWindow);
    m_transponderDialog = new TransponderDialog(m_document, m_mainWindow);
    m_channelDialog = new ChannelDialog(m_document, *m_prompts, m_mainWindow);
    m_settingsDialog = new DeviceSettingsDialog(m_document, m_mainWindow);
    m_tpUpdateDialog = new TransponderUpdateDialog(m_document, *m_prompts, m_mainWindow);
    m_chUpdateDialog = new ChannelUpdateDialog(m_document, *m_prompts, m_mainWindow);
    // The main window may have switched to the remembered language already.
    for (LanguageController* c :
         {m_lnbDialog->languageController(), m_satelliteDialog->languageController(),
          m_transponderDialog->languageController(), m_channelDialog->languageController(),
          m_settingsDialog->languageController(), m_tpUpdateDialog->languageController(),
          m_chUpdateDialog->languageController()})
        LanguageManager::instance().attach(c);
    m_mainWindow->setSplash(m_splash);
    m_mainWindow->setDialogs(m_lnbDialog, m_satelliteDialog, m_transponderDialog, m_channelDialog,
                             m_settingsDialog);
    m_mainWindow->setTpUpdateDialog(m_tpUpdateDialog);
    m_mainWindow->setChUpdateDialog(m_chUpdateDialog);
    m_mainWindow->show();
    // Queued behind the message of a damaged dishpoint.db5, if any.
    if (!fileToOpen.isEmpty()) {
        QTimer::singleShot(0, m_mainWindow,
                           [main = m_mainWindow, fileToOpen] { main->openDatabase(fileToOpen); });
    }
}

bool DishpointApplication::serve(SingleInstance& instance) {
    QObject::connect(&instance, &SingleInstance::raiseRequested, m_mainWindow,
                     [this] { bringToFront(); });
    QObject::connect(&instance, &SingleInstance::openRequested, m_mainWindow,
                     [this](const QString& file) {
                         bringToFront();
                         openHanded(file);
                     });
    return instance.listen();
}

void DishpointApplication::bringToFront() {
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
    // A dialog or question open in the editor stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void DishpointApplication::openHanded(const QString& file) {
    // Not under an open dialog or question, whose work the load would
    // replace: the file waits until the user has closed it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(250, m_mainWindow, [this, file] { openHanded(file); });
        return;
    }
    m_mainWindow->openDatabase(file);
}
