#include "mainwindow/mainwindow.h"

#include "editors/comparewindow.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/checkcontroller.h"
#include "mainwindow/dishpointresources.h"
#include "mainwindow/excelexportcommand.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/keyboardindicator.h"
#include "mainwindow/languagebox.h"
#include "mainwindow/listpages.h"
#include "mainwindow/mainribbon.h"
#include "mainwindow/recordcommands.h"
#include "mainwindow/splashscreen.h"
#include "mainwindow/viewrefresher.h"
#include "mainwindow/windowplacement.h"
#include "platform/filenames.h"
#include "platform/profilefile.h"
#include "settings/devicesettingsdialog.h"
#include "widgets/style.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <array>

namespace {
const char* const DesignCaption = "DVB-S2 HD PC Software";

} // namespace

MainWindow::MainWindow(DatabaseDocument& document, const ProgramFiles& files, Prompts& prompts,
                       QWidget* parent)
    : QMainWindow(parent), m_document(document), m_files(files), m_prompts(prompts) {
    InitDishpointResources();
    setObjectName(QStringLiteral("f_main"));
    setFont(Style::textFont());
    setMinimumSize(800, 400);
    setWindowIcon(QIcon(QStringLiteral(":/icons/dishpoint.svg")));
    // The window's texts, under its section of the translations: needs
    // nothing; every part below registers its texts in it.
    m_languageController = new LanguageController(objectName(), this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // The parts in the order of what each takes from the ones before it.
    // The ribbon: its actions, the Tools menu and the usage bars, from the
    // document and the window's texts; Save enabled as the document is
    // modified. Its plain buttons start the window's own commands.
    m_ribbon = new MainRibbon(m_document, *m_languageController, *this);
    layout->addWidget(m_ribbon->widget());
    connect(m_ribbon, &MainRibbon::settingsClicked, this, &MainWindow::settingsClicked);
    connect(m_ribbon, &MainRibbon::helpClicked, this, &MainWindow::helpClicked);
    connect(m_ribbon, &MainRibbon::aboutClicked, this, &MainWindow::aboutClicked);
    connect(m_ribbon, &MainRibbon::exitClicked, this, &MainWindow::exitClicked);
    // Load, import, save and the recent files: the ribbon's actions and its
    // recent menu; the file dialogs' settings, which registerTexts() fills,
    // are asked for only when a command runs.
    m_fileCommands = new FileCommands(
        m_document, m_prompts, defaultDatabasePath(),
        [this](const QString& name) { return fileDialog(name); }, m_ribbon->recentMenu(),
        [this](const QString& path) { databaseRead(path); }, *this);
    connect(&m_ribbon->loadAction(), &QAction::triggered, m_fileCommands, &FileCommands::load);
    connect(&m_ribbon->importAction(), &QAction::triggered, m_fileCommands,
            &FileCommands::importLgd);
    connect(m_ribbon, &MainRibbon::saveClicked, m_fileCommands, &FileCommands::save);
    // The pages with the four grids: the prompts for the column filters.
    m_pages = new ListPages(m_prompts, this);
    layout->addWidget(m_pages, 1);
    // A recent file chosen (from the ribbon), the keys are back in the list.
    connect(&m_ribbon->recentMenu(), &QMenu::triggered, this,
            [this] { m_pages->focusCurrentGrid(); });
    const std::array<GridView*, 4>& grids = m_pages->grids();
    // Export to Excel: the pages, their grids and the ribbon's action.
    m_excelExport = new ExcelExportCommand(
        *m_pages, grids, m_prompts, [this] { return fileDialog(QStringLiteral("sdExcel")); },
        *this);
    connect(&m_ribbon->exportAction(), &QAction::triggered, m_excelExport,
            &ExcelExportCommand::run);
    // The lists' popup menus and their record commands: the document and
    // the grids; the record dialogs come later (setDialogs()).
    m_records = new RecordCommands(m_document, m_prompts, grids, *this);
    // The window-wide keys: the ribbon's actions, Save of the file
    // commands, the pages.
    buildKeys();
    // The language box, keyboard indicator and problem count: nothing.
    buildStatusBar();
    // Every text so far, under its language key: all the parts above.
    registerTexts();
    // The grids, usage bars and focus follow the document from here on:
    // the grids and the ribbon's usage bars. Before the check, so that the
    // check hears of a change after the grids show it.
    m_views = new ViewRefresher(m_document, grids, m_ribbon->usageBars(), this);
    // Save and the undo buttons follow it too: the ribbon, the keys.
    m_ribbon->followDocument();
    // Checker, check panel and compare window: the status bar's problem
    // count, the pages and grids, the Tools menu.
    buildCheck();
    // The transponder list commands under Tools, after the check's.
    m_records->addTransponderListTools(m_ribbon->toolsMenu());

    openDocument = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    // Where the window stands: the ini's size, centred when first shown.
    m_placement = new WindowPlacement(*this);
    // The application-wide filters: the keyboard indicator, the record
    // commands' grid keys, the placement.
    installEventFilters();
    // The languages: the status bar's box, the window's and the compare
    // window's texts (from buildCheck()).
    m_languageSwitch = new LanguageBox(
        *m_languageBox, m_files.languageFolders,
        {m_languageController, m_check->compareWindow().languageController()}, m_prompts, *this);
    // Placement, size, recent files and language from the ini file: the
    // placement, the file commands and the language box.
    restoreFormSettings();
}

// The application-wide filters go first, before the widgets they look at.
MainWindow::~MainWindow() {
    delete m_placement;
    m_placement = nullptr;
    delete m_records;
    m_records = nullptr;
}

QString MainWindow::defaultDatabasePath() const {
    return m_files.databasePath();
}

QString MainWindow::iniPath() const {
    return m_files.iniPath();
}

void MainWindow::setDialogs(LnbDialog* lnb, SatelliteDialog* sat, TransponderDialog* tp,
                            ChannelDialog* channels, DeviceSettingsDialog* settings) {
    m_records->setDialogs(lnb, sat, tp, channels);
    m_settingsDialog = settings;
}

void MainWindow::setTpUpdateDialog(TransponderUpdateDialog* dialog) {
    m_records->setTpUpdateDialog(dialog);
}

void MainWindow::setChUpdateDialog(ChannelUpdateDialog* dialog) {
    m_records->setChUpdateDialog(dialog);
}

void MainWindow::buildCheck() {
    m_check = new CheckController(
        *this, m_document, m_prompts, *m_languageController, *m_problemsButton, *m_pages,
        m_pages->grids(), [this] { return fileDialog(QStringLiteral("odCompare")); },
        [this] { return fileDialog(QStringLiteral("sdCheck")); });
    m_checkAction = m_ribbon->addToolsAction("aCheck", QStringLiteral("Check"));
    connect(m_checkAction, &QAction::triggered, this, &MainWindow::checkClicked);
    m_compareAction = m_ribbon->addToolsAction("aCompare", QStringLiteral("Compare..."));
    connect(m_compareAction, &QAction::triggered, this, &MainWindow::compareClicked);
}

void MainWindow::checkClicked() {
    m_check->showPanel();
}

void MainWindow::compareClicked() {
    m_check->compare();
}

void MainWindow::buildKeys() {
    // Window-wide keys of the ribbon's commands and the tabs.
    QAction* load = &m_ribbon->loadAction();
    QAction* exportExcel = &m_ribbon->exportAction();
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    exportExcel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_saveAction = new QAction(this);
    m_saveAction->setObjectName(QStringLiteral("aSaveDatabase"));
    m_saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveAction->setEnabled(m_document.isModified());
    connect(m_saveAction, &QAction::triggered, m_fileCommands, &FileCommands::save);
    connect(&m_document, &DatabaseDocument::modifiedChanged, m_saveAction, &QAction::setEnabled);
    m_helpAction = new QAction(this);
    m_helpAction->setObjectName(QStringLiteral("aHelp"));
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::helpClicked);
    addActions({load, m_saveAction, exportExcel, m_helpAction});
    for (int page = 0; page < m_pages->count(); ++page) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("aPage%1").arg(page + 1));
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)));
        connect(a, &QAction::triggered, this, [this, page] {
            m_pages->setCurrentIndex(page);
            if (QWidget* w = m_pages->currentWidget()->findChild<GridView*>())
                w->setFocus(Qt::ShortcutFocusReason);
        });
        addAction(a);
    }
}

void MainWindow::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("dxStatusBar1"));
    bar->setFixedHeight(25);
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);

    auto* langPanel = new QWidget(bar);
    langPanel->setFixedWidth(120);
    auto* l = new QHBoxLayout(langPanel);
    l->setContentsMargins(0, 0, 0, 0);
    m_languageBox = new QComboBox(langPanel);
    m_languageBox->setObjectName(QStringLiteral("cxCB_Lang"));
    m_languageBox->setEditable(false);
    m_languageBox->setFixedWidth(120);
    m_languageBox->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    l->addWidget(m_languageBox);
    bar->addWidget(langPanel);

    m_keyboardPanel = new KeyboardIndicator(bar);
    bar->addWidget(m_keyboardPanel);

    m_readyPanel = new QLabel(bar);
    m_readyPanel->setObjectName(QStringLiteral("readyPanel"));
    m_readyPanel->setFixedWidth(200);
    bar->addWidget(m_readyPanel);
    bar->addWidget(new QWidget(bar), 1);

    // The number of problems, shown while there are any; a click opens the
    // check panel.
    m_problemsButton = new QToolButton(bar);
    m_problemsButton->setObjectName(QStringLiteral("sbProblems"));
    m_problemsButton->setAutoRaise(true);
    m_problemsButton->setCursor(Qt::PointingHandCursor);
    m_problemsButton->setFocusPolicy(Qt::NoFocus);
    m_problemsButton->setStyleSheet(
        QStringLiteral("QToolButton { color: #b00000; text-decoration: underline; }"));
    m_problemsButton->hide();
    bar->addPermanentWidget(m_problemsButton);
    m_keyboardPanel->refresh();
}

void MainWindow::registerTexts() {
    auto* c = m_languageController;
    c->registerText(QStringLiteral("f_main.Caption"), QString::fromLatin1(DesignCaption),
                    [this](const QString& t) { setWindowTitle(t); });
    m_ribbon->registerTexts(*m_saveAction, *m_helpAction);
    m_pages->registerTexts(*c);

    m_records->registerTexts(*c);
    m_fileCommands->registerTexts(*c);
    c->registerText(QStringLiteral("WorkingFiles.Caption"), QStringLiteral("Working files: %1"),
                    [this](const QString& t) { m_workingFilesText = t; });
    c->registerText(QStringLiteral("Tagline.Caption"),
                    QStringLiteral("Satellite finder database editor"), [this](const QString& t) {
                        m_taglineText = t;
                        if (m_splash)
                            m_splash->setTagline(t);
                    });
    // File dialogs: title, filter description and default extension.
    const struct {
        const char* name;
        const char* title;
        const char* filter;
        const char* pattern;
        const char* ext;
        bool save;
    } dialogs[] = {
        {"odDatabase", "Open Database", "DVB-S2 HD Database Files", "*.db5", "db5", false},
        {"odLGD", "Open Database", "Old Database Files", "*.lgd", "lgd", false},
        {"odCompare", "Compare with Database", "Database Files", "*.db5 *.lgd", "db5", false},
        {"sdDatabase", "Save Database", "DVB-S2 HD Database Files", "*.db5", "db5", true},
        {"sdExcel", "Export to Excel", "Excel Files", "*.xls", "xls", true},
        {"sdCheck", "Save Problems as Text", "CSV Files", "*.csv", "csv", true},
    };
    for (const auto& d : dialogs) {
        const QString name = QLatin1String(d.name);
        FileDialogSpec& dialogSpec = m_fileDialogs[name];
        dialogSpec.pattern = QLatin1String(d.pattern);
        dialogSpec.confirmOverwrite = d.save;
        c->registerText(name + QStringLiteral(".Title"), QLatin1String(d.title),
                        [&dialogSpec](const QString& t) { dialogSpec.title = t; });
        c->registerText(name + QStringLiteral(".Filter"), QLatin1String(d.filter),
                        [&dialogSpec](const QString& t) { dialogSpec.filterDescription = t; });
        c->registerText(name + QStringLiteral(".DefaultExt"), QLatin1String(d.ext),
                        [&dialogSpec](const QString& t) { dialogSpec.defaultSuffix = t; });
    }
    c->registerText(QStringLiteral("dxStatusBar1.Panels[2].Text"),
                    QStringLiteral("DVB-S2 HD Ready ..."),
                    [this](const QString& t) { m_readyPanel->setText(t); });
}

FileDialogSpec MainWindow::fileDialog(const QString& name) const {
    const auto it = m_fileDialogs.find(name);
    return it == m_fileDialogs.end() ? FileDialogSpec{} : it->second;
}

void MainWindow::restoreFormSettings() {
    m_languageBox->setCurrentIndex(0);

    const ProfileText ini = ProfileFile(iniPath()).contents();
    const FormSettings form = ReadFormSettings(ini);
    m_fileCommands->readRecent(ini);
    m_placement->restore(QPoint(form.left, form.top), QSize(form.width, form.height));
    if (form.lang >= 0 && form.lang < m_languageBox->count())
        m_languageBox->setCurrentIndex(form.lang);
    else
        m_languageBox->setCurrentIndex(0);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!m_shownOnce) {
        m_shownOnce = true;
        loadDefaultDatabase();
        m_placement->firstShown();
        // The keys start in the list: typing searches, Enter edits.
        m_pages->focusCurrentGrid();
    }
    QMainWindow::showEvent(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (m_placement) // moves before the placement exists are the layout's
        m_placement->windowMoved();
}

void MainWindow::loadDefaultDatabase() {
    const QString path = defaultDatabasePath();
    if (!QFileInfo::exists(path))
        return;
    const Result r = m_document.load(path);
    if (!r) {
        // A damaged default database: its message, and empty lists. The
        // message waits until the window stands placed behind it, and the
        // splash, always on top, goes first so that it cannot cover it.
        QTimer::singleShot(0, this, [this, error = r.error] {
            if (m_splash)
                m_splash->close();
            m_prompts.showError(this, error);
        });
        return;
    }
    m_ribbon->setSettingsEnabled(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    queryClose(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void MainWindow::queryClose(bool& canClose) {
    if (!m_fileCommands->saveQuestion()) {
        // The changes are not saved yet: keep the window open.
        canClose = false;
        return;
    }
    FormSettings form;
    const QRect g = frameGeometry(); // the outer bounds, as the placement reads them
    form.left = g.left();
    form.top = g.top();
    form.width = g.width();
    form.height = g.height();
    form.lang = m_languageBox->currentIndex();
    const Result r = ProfileFile(iniPath()).update([&](ProfileText& text) {
        WriteFormSettings(text, form);
        m_fileCommands->writeRecent(text);
    });
    if (!r)
        m_prompts.showError(this, r.error); // reported once; closing goes on
}

void MainWindow::openDatabase(const QString& path) {
    m_fileCommands->openDatabase(path);
}

// A file read: its name in the title, and the device settings, which need
// a database.
void MainWindow::databaseRead(const QString& path) {
    setWindowTitle(ConstText("Caption") + QLatin1Char(' ') +
                   QDir::toNativeSeparators(FileNames::shown(path)));
    m_ribbon->setSettingsEnabled(true);
}

void MainWindow::settingsClicked() {
    if (m_settingsDialog)
        m_settingsDialog->exec();
}

void MainWindow::helpClicked() {
    const QString path = QDir(m_files.programFolder).filePath(QStringLiteral("help.pdf"));
    if (QFileInfo::exists(path) && openDocument)
        openDocument(path);
}

void MainWindow::setSplash(SplashScreen* splash) {
    m_splash = splash;
    if (m_splash)
        m_splash->setTagline(m_taglineText);
}

void MainWindow::aboutClicked() {
    if (!m_splash)
        return;
    m_splash->setWorkingFilesText(
        m_workingFilesText.arg(QDir::toNativeSeparators(m_files.workingFolder)));
    m_splash->exec();
    m_splash->setWorkingFilesText(QString());
}

void MainWindow::exitClicked() {
    close();
}

void MainWindow::installEventFilters() {
    // The last filter made sees an event first: the placement, then the
    // grids' keys (which may take the key), then the keyboard indicator,
    // then the ribbon's keys.
    m_ribbon->followKeys();
    m_keyboardPanel->followKeys();
    m_records->followGridKeys();
    m_placement->followEvents();
}
