#include "mainwindow/uMain.h"

#include "editors/uChannel.h"
#include "editors/uLNB.h"
#include "editors/uSAT.h"
#include "editors/uTP.h"
#include "localisation/messages.h"
#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/gridfilter.h"
#include "mainwindow/listviews.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/uSplash.h"
#include "platform/gui/keyboardstate.h"
#include "platform/profilefile.h"
#include "settings/uSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {
QFont calibri(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

const char* const DesignCaption = "DVB-S2 HD PC Software";

} // namespace

Tf_main::Tf_main(DatabaseDocument& document, const QString& programFolder, Prompts& prompts,
                 QWidget* parent)
    : QMainWindow(parent), m_document(document), m_programFolder(programFolder),
      m_prompts(prompts) {
    InitDishpointResources();
    setObjectName(QStringLiteral("f_main"));
    setFont(calibri(13));
    setMinimumSize(800, 400);
    setWindowIcon(QIcon(QStringLiteral(":/icons/dishpoint.svg")));
    dkLC = new LanguageController(objectName(), this);
    connect(dkLC, &LanguageController::languageChanged, this, &Tf_main::dkLCLanguageChanged);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    buildRibbon();
    layout->addWidget(dxRibbon1);
    buildPages();
    layout->addWidget(cxPageControl1, 1);
    buildMenus();
    buildStatusBar();
    registerTexts();
    connectDocument();

    openDocument = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    qApp->installEventFilter(this);
    FormCreate();
}

Tf_main::~Tf_main() {
    qApp->removeEventFilter(this);
}

QString Tf_main::defaultDatabasePath() const {
    return QDir(m_programFolder).filePath(QStringLiteral("dishpoint.db5"));
}

QString Tf_main::iniPath() const {
    return QDir(m_programFolder).filePath(QStringLiteral("dishpoint.ini"));
}

void Tf_main::setDialogs(TF_LNB* lnb, TF_SAT* sat, TF_TP* tp, TF_Channels* channels,
                         TF_Settings* settings) {
    F_LNB = lnb;
    F_SAT = sat;
    F_TP = tp;
    F_Channels = channels;
    F_Settings = settings;
}

void Tf_main::buildRibbon() {
    dxRibbon1 = new Ribbon(this);
    auto* database = new RibbonGroup(QStringLiteral("dxBarManager1Bar1"), dxRibbon1);
    auto* device = new RibbonGroup(QStringLiteral("dxBarManager1Bar3"), dxRibbon1);

    aLoadDatabase = new QAction(this);
    aLoadDatabase->setObjectName(QStringLiteral("aLoadDatabase"));
    connect(aLoadDatabase, &QAction::triggered, this, &Tf_main::aLoadDatabaseExecute);
    aImportLGD = new QAction(this);
    aImportLGD->setObjectName(QStringLiteral("aImportLGD"));
    connect(aImportLGD, &QAction::triggered, this, &Tf_main::aImportLGDExecute);
    aExportExcel = new QAction(this);
    aExportExcel->setObjectName(QStringLiteral("aExportExcel"));
    connect(aExportExcel, &QAction::triggered, this, &Tf_main::aExportExcelExecute);

    auto actionButton = [this](const QString& name, const QString& icon, QAction* action) {
        auto* b = new LargeButton(name, icon, this);
        b->setHintFollowsCaption(false); // action-bound buttons have no hint
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        return b;
    };
    auto plainButton = [this](const QString& name, const QString& icon, void (Tf_main::*slot)()) {
        auto* b = new LargeButton(name, icon, this);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };

    dxBarLargeButton1 = actionButton(QStringLiteral("dxBarLargeButton1"),
                                     QStringLiteral(":/icons/load.svg"), aLoadDatabase);
    dxBLB_Save =
        new LargeButton(QStringLiteral("dxBLB_Save"), QStringLiteral(":/icons/save.svg"), this);
    connect(dxBLB_Save, &QToolButton::clicked, this, [this] { dxBLB_SaveClick(); });
    dxBLB_Save->setEnabled(m_document.isModified());

    // Undo and redo: the buttons' hints name the step, the keys work
    // wherever the focus is in this window.
    m_undoAction = new QAction(this);
    m_undoAction->setObjectName(QStringLiteral("aUndo"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(m_undoAction, &QAction::triggered, this, &Tf_main::undoClicked);
    m_redoAction = new QAction(this);
    m_redoAction->setObjectName(QStringLiteral("aRedo"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_redoAction, &QAction::triggered, this, &Tf_main::redoClicked);
    addAction(m_undoAction);
    addAction(m_redoAction);
    m_undoButton = actionButton(QStringLiteral("dxBLB_Undo"), QStringLiteral(":/icons/undo.svg"),
                                m_undoAction);
    m_redoButton = actionButton(QStringLiteral("dxBLB_Redo"), QStringLiteral(":/icons/redo.svg"),
                                m_redoAction);
    dxBarLargeButton6 = actionButton(QStringLiteral("dxBarLargeButton6"),
                                     QStringLiteral(":/icons/import.svg"), aImportLGD);
    cxBarEditItem1 =
        new UsageBar(QStringLiteral("cxBarEditItem1"), QColor(40, 211, 0), MaxSatellites, this);
    cxBarEditItem2 =
        new UsageBar(QStringLiteral("cxBarEditItem2"), QColor(255, 0, 0), MaxTransponders, this);
    cxBarEditItem3 =
        new UsageBar(QStringLiteral("cxBarEditItem3"), QColor(0, 0, 128), MaxChannels, this);
    dxBarLargeButton5 = actionButton(QStringLiteral("dxBarLargeButton5"),
                                     QStringLiteral(":/icons/export.svg"), aExportExcel);

    database->addWidget(dxBarLargeButton1);
    database->addWidget(dxBLB_Save);
    database->addWidget(m_undoButton);
    database->addWidget(m_redoButton);
    database->addSeparator();
    database->addWidget(dxBarLargeButton6);
    database->addSeparator();
    database->addColumn({cxBarEditItem1, cxBarEditItem2, cxBarEditItem3});
    database->addSeparator();
    database->addWidget(dxBarLargeButton5);

    dxBLB_Settings =
        plainButton(QStringLiteral("dxBLB_Settings"), QStringLiteral(":/icons/settings.svg"),
                    &Tf_main::dxBLB_SettingsClick);
    dxBLB_Settings->setEnabled(false);
    dxBarLargeButton2 =
        plainButton(QStringLiteral("dxBarLargeButton2"), QStringLiteral(":/icons/help.svg"),
                    &Tf_main::dxBarLargeButton2Click);
    dxBarLargeButton3 =
        plainButton(QStringLiteral("dxBarLargeButton3"), QStringLiteral(":/icons/about.svg"),
                    &Tf_main::dxBarLargeButton3Click);
    dxBarLargeButton4 =
        plainButton(QStringLiteral("dxBarLargeButton4"), QStringLiteral(":/icons/exit.svg"),
                    &Tf_main::dxBarLargeButton4Click);
    device->addWidget(dxBLB_Settings);
    device->addSeparator();
    device->addWidget(dxBarLargeButton2);
    device->addWidget(dxBarLargeButton3);
    device->addWidget(dxBarLargeButton4);
}

void Tf_main::buildPages() {
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setDocumentMode(true);
    cxPageControl1->tabBar()->setFont(calibri(15));
    cxPageControl1->tabBar()->setExpanding(false);
    cxPageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 100px; max-width: 100px; height: 30px; padding: 0px;"
        " margin-right: 2px; border: 1px solid #8db2e3; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f5f9fe, stop:1 #d7e5f7);"
        " color: #15428b; }"
        "QTabBar::tab:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #fff7e0, stop:1 #ffd98a); }"
        "QTabBar::tab:selected { background: #ffffff; font-weight: bold; }"
        "QTabWidget::pane { border-top: 1px solid #8db2e3; }"));

    auto addPage = [this](const QString& sheet, GridView* grid) {
        auto* page = new QWidget(cxPageControl1);
        page->setObjectName(sheet);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grid);
        cxPageControl1->addTab(page, QString());
    };
    cxGTV_Channel =
        new GridView(QStringLiteral("cxGTV_Channel"), ListViews::channelColumns(), true, this);
    cxGTV_Channel->setIncrementalSearchColumn(3);
    cxGTV_Channel->setEmptyText(QStringLiteral("  "));
    cxGTV_TP = new GridView(QStringLiteral("cxGTV_TP"), ListViews::tpColumns(), false, this);
    cxGTV_TP->setIncrementalSearchColumn(1);
    cxGTV_SAT = new GridView(QStringLiteral("cxGTV_SAT"), ListViews::satColumns(), false, this);
    cxGTV_LNB = new GridView(QStringLiteral("cxGTV_LNB"), ListViews::lnbColumns(), false, this);
    // Column filters in the channel and TP views only; the TP view's is on
    // from the start, with no condition.
    cxGTV_Channel->enableColumnFilters(m_prompts);
    cxGTV_Channel->setHeaderStyleEvent(
        [this](int column) { return cxGTV_ChannelStylesGetHeaderStyle(column); });
    cxGTV_TP->enableColumnFilters(m_prompts);
    cxGTV_TP->setHeaderStyleEvent(
        [this](int column) { return cxGTV_TPStylesGetHeaderStyle(column); });
    addPage(QStringLiteral("cxTabSheet1"), cxGTV_Channel);
    addPage(QStringLiteral("cxTabSheet2"), cxGTV_TP);
    addPage(QStringLiteral("cxTabSheet3"), cxGTV_SAT);
    addPage(QStringLiteral("cxTabSheet4"), cxGTV_LNB);
    cxPageControl1->setCurrentIndex(0);

    connect(cxGTV_Channel, &GridView::cellDoubleClicked, this,
            [this](int) { cxGTV_ChannelCellDblClick(); });
    connect(cxGTV_TP, &GridView::cellDoubleClicked, this, [this](int) { cxGTV_TPCellDblClick(); });
    connect(cxGTV_SAT, &GridView::cellDoubleClicked, this,
            [this](int) { cxGTV_SATCellDblClick(); });
    connect(cxGTV_LNB, &GridView::cellDoubleClicked, this,
            [this](int) { cxGTV_LNBCellDblClick(); });
}

void Tf_main::buildMenus() {
    auto menu = [this](const QString& name, GridView* grid, void (Tf_main::*popup)()) {
        auto* m = new QMenu(this);
        m->setObjectName(name);
        connect(m, &QMenu::aboutToShow, this, popup);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, m](const QPoint& pos) { m->popup(grid->viewport()->mapToGlobal(pos)); });
        return m;
    };
    auto item = [this](QMenu* m, const QString& name, void (Tf_main::*slot)()) {
        auto* a = m->addAction(QString());
        a->setObjectName(name);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    pmSatellites = menu(QStringLiteral("pmSatellites"), cxGTV_SAT, &Tf_main::pmSatellitesPopup);
    Insert1 = item(pmSatellites, QStringLiteral("Insert1"), &Tf_main::Insert1Click);
    DeleteSatelitte1 =
        item(pmSatellites, QStringLiteral("DeleteSatelitte1"), &Tf_main::DeleteSatelitte1Click);
    Edit1 = item(pmSatellites, QStringLiteral("Edit1"), &Tf_main::Edit1Click);

    pmTPs = menu(QStringLiteral("pmTPs"), cxGTV_TP, &Tf_main::pmTPsPopup);
    Insert2 = item(pmTPs, QStringLiteral("Insert2"), &Tf_main::Insert2Click);
    Delete1 = item(pmTPs, QStringLiteral("Delete1"), &Tf_main::Delete1Click);
    Edit2 = item(pmTPs, QStringLiteral("Edit2"), &Tf_main::Edit2Click);

    pmChannels = menu(QStringLiteral("pmChannels"), cxGTV_Channel, &Tf_main::pmChannelsPopup);
    Insert3 = item(pmChannels, QStringLiteral("Insert3"), &Tf_main::Insert3Click);
    Delete2 = item(pmChannels, QStringLiteral("Delete2"), &Tf_main::Delete2Click);
    Edit3 = item(pmChannels, QStringLiteral("Edit3"), &Tf_main::Edit3Click);
    pmChannels->addSeparator();
    // Present but hidden and without a command: moving is done through "No".
    MoveUp1 = item(pmChannels, QStringLiteral("MoveUp1"), nullptr);
    MoveDown1 = item(pmChannels, QStringLiteral("MoveDown1"), nullptr);
    MoveUp1->setVisible(false);
    MoveDown1->setVisible(false);

    m_satelliteList = {Table::Satellites, cxGTV_SAT,  Insert1, Edit1, DeleteSatelitte1,
                       "DelSat1",         "DelSat2", [this](int i) {
                           if (F_SAT) {
                               F_SAT->LoadRecord(i);
                               F_SAT->exec();
                           }
                       }};
    m_transponderList = {Table::Transponders, cxGTV_TP, Insert2, Edit2, Delete1,
                         "DelTP1",            "DelTP2", [this](int i) {
                             if (F_TP) {
                                 F_TP->LoadRecord(i);
                                 F_TP->exec();
                             }
                         }};
    m_channelList = {Table::Channels, cxGTV_Channel, Insert3, Edit3, Delete2,
                     "DelChan1",      nullptr,       [this](int i) {
                         if (F_Channels) {
                             F_Channels->LoadRecord(i);
                             F_Channels->exec();
                         }
                     }};
}

void Tf_main::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("dxStatusBar1"));
    bar->setFixedHeight(25);
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);

    auto* langPanel = new QWidget(bar);
    langPanel->setFixedWidth(120);
    auto* l = new QHBoxLayout(langPanel);
    l->setContentsMargins(0, 0, 0, 0);
    cxCB_Lang = new QComboBox(langPanel);
    cxCB_Lang->setObjectName(QStringLiteral("cxCB_Lang"));
    cxCB_Lang->setEditable(false);
    cxCB_Lang->setFixedWidth(120);
    cxCB_Lang->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    l->addWidget(cxCB_Lang);
    connect(cxCB_Lang, &QComboBox::currentIndexChanged, this,
            [this](int) { cxCB_LangPropertiesChange(); });
    bar->addWidget(langPanel);

    keyboardPanel = new QLabel(bar);
    keyboardPanel->setObjectName(QStringLiteral("keyboardPanel"));
    keyboardPanel->setTextFormat(Qt::RichText);
    bar->addWidget(keyboardPanel);

    readyPanel = new QLabel(bar);
    readyPanel->setObjectName(QStringLiteral("readyPanel"));
    readyPanel->setFixedWidth(200);
    bar->addWidget(readyPanel);
    bar->addWidget(new QWidget(bar), 1);
    updateKeyboardPanel();
}

void Tf_main::registerTexts() {
    auto* c = dkLC;
    c->registerText(QStringLiteral("f_main.Caption"), QString::fromLatin1(DesignCaption),
                    [this](const QString& t) { setWindowTitle(t); });
    auto group = [c, this](const QString& name, const QString& text) {
        auto* g = findChild<RibbonGroup*>(name);
        c->registerText(name + QStringLiteral(".Caption"), text,
                        [g](const QString& t) { g->setCaption(t); });
    };
    group(QStringLiteral("dxBarManager1Bar1"), QStringLiteral("Database"));
    group(QStringLiteral("dxBarManager1Bar3"), QStringLiteral("DVB-S2 HD"));
    auto button = [c](LargeButton* b, const QString& text) {
        c->registerText(b->objectName() + QStringLiteral(".Caption"), text,
                        [b](const QString& t) { b->setCaption(t); });
    };
    button(dxBarLargeButton1, QStringLiteral("Load Database"));
    button(dxBLB_Save, QStringLiteral("Save Database"));
    button(m_undoButton, QStringLiteral("Undo"));
    button(m_redoButton, QStringLiteral("Redo"));
    button(dxBarLargeButton6, QStringLiteral("Import (LGD)"));
    button(dxBarLargeButton5, QStringLiteral("Export to Excel"));
    button(dxBLB_Settings, QStringLiteral("Device Settings"));
    button(dxBarLargeButton2, QStringLiteral("Help"));
    button(dxBarLargeButton3, QStringLiteral("About"));
    button(dxBarLargeButton4, QStringLiteral("Exit"));
    auto bar = [c](UsageBar* b, const QString& text) {
        c->registerText(b->objectName() + QStringLiteral(".Caption"), text,
                        [b](const QString& t) { b->setCaption(t); });
    };
    bar(cxBarEditItem1, QStringLiteral("Satellites"));
    bar(cxBarEditItem2, QStringLiteral("Transponders"));
    bar(cxBarEditItem3, QStringLiteral("Channels"));

    const QStringList tabs = {QStringLiteral("Channel List"), QStringLiteral("TP List"),
                              QStringLiteral("Satellite List"), QStringLiteral("LNB List")};
    for (int i = 0; i < tabs.size(); ++i) {
        c->registerText(QStringLiteral("cxTabSheet%1.Caption").arg(i + 1), tabs.at(i),
                        [this, i](const QString& t) { cxPageControl1->setTabText(i, t); });
    }
    for (GridView* grid : {cxGTV_Channel, cxGTV_TP, cxGTV_SAT, cxGTV_LNB}) {
        RowStore* store = grid->store();
        for (int col = 0; col < store->columnCountTotal(); ++col) {
            const GridColumn& gc = store->column(col);
            c->registerText(gc.name + QStringLiteral(".Caption"), gc.caption,
                            [store, col](const QString& t) { store->setColumnCaption(col, t); });
            if (!gc.displayFormat.isEmpty()) {
                c->registerText(
                    gc.name + QStringLiteral(".Properties.DisplayFormat"), gc.displayFormat,
                    [store, col](const QString& t) { store->setDisplayFormat(col, t); });
            }
        }
    }
    auto action = [c](QAction* a, const QString& text) {
        c->registerText(a->objectName() + QStringLiteral(".Caption"), text,
                        [a](const QString& t) { a->setText(t); });
    };
    action(Insert1, QStringLiteral("Insert"));
    action(DeleteSatelitte1, QStringLiteral("Delete"));
    action(Edit1, QStringLiteral("Edit"));
    action(Insert2, QStringLiteral("Insert"));
    action(Delete1, QStringLiteral("Delete"));
    action(Edit2, QStringLiteral("Edit"));
    action(Insert3, QStringLiteral("Insert"));
    action(Delete2, QStringLiteral("Delete"));
    action(Edit3, QStringLiteral("Edit"));
    action(MoveUp1, QStringLiteral("Move Up"));
    action(MoveDown1, QStringLiteral("Move Down"));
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
        {"sdDatabase", "Save Database", "DVB-S2 HD Database Files", "*.db5", "db5", true},
        {"sdExcel", "Export to Excel", "Excel Files", "*.xls", "xls", true},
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
                    [this](const QString& t) { readyPanel->setText(t); });
}

FileDialogSpec Tf_main::fileDialog(const QString& name) const {
    const auto it = m_fileDialogs.find(name);
    return it == m_fileDialogs.end() ? FileDialogSpec{} : it->second;
}

void Tf_main::FormCreate() {
    fillLanguageBox();
    cxCB_Lang->setCurrentIndex(0);

    const FormSettings form = ReadFormSettings(iniPath());
    move(form.left, form.top);
    // The stored size is the outer one; the frame is known only once the
    // window exists, so placeCentred() fits it. Clamping here already keeps a
    // damaged size from ever reaching the window system.
    m_restoredSize = QSize(form.width, form.height);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_restoredSize = m_restoredSize.boundedTo(screen->availableGeometry().size());
    resize(m_restoredSize.expandedTo(minimumSize()));
    if (form.lang >= 0 && form.lang < cxCB_Lang->count())
        cxCB_Lang->setCurrentIndex(form.lang);
    else
        cxCB_Lang->setCurrentIndex(0);
}

void Tf_main::showEvent(QShowEvent* event) {
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
        placeCentred();
        m_awaitingFrame = true;
    }
    QMainWindow::showEvent(event);
}

QMargins Tf_main::frameMargins() const {
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

void Tf_main::placeCentred() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer window, title bar included, is centred in the area the
    // desktop leaves free, and never larger than it unless the minimum size
    // says so; then its top-left corner stays on the screen.
    const QRect area = screen->availableGeometry();
    m_placedMargins = frameMargins();
    const QSize frameExtra(m_placedMargins.left() + m_placedMargins.right(),
                           m_placedMargins.top() + m_placedMargins.bottom());
    const QSize outer = m_restoredSize.boundedTo(area.size());
    const QSize client = (outer - frameExtra).expandedTo(minimumSize());
    resize(client);
    const QSize placed = client + frameExtra;
    move(area.x() + qMax(0, (area.width() - placed.width()) / 2),
         area.y() + qMax(0, (area.height() - placed.height()) / 2));
}

void Tf_main::placeAgainWithRealFrame() {
    // Some window managers add the frame only once the window is mapped:
    // place it again, once, with the frame it really has.
    if (m_awaitingFrame && windowState() == Qt::WindowNoState &&
        frameMargins() != m_placedMargins) {
        m_awaitingFrame = false;
        placeCentred();
    }
}

void Tf_main::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    placeAgainWithRealFrame();
}

void Tf_main::FormShow() {
    const QString path = defaultDatabasePath();
    if (!QFileInfo::exists(path))
        return;
    const Result r = m_document.load(path);
    if (!r) {
        // A damaged default database: its message, and empty lists. The
        // message waits until the window stands placed behind it, and the
        // splash, always on top, goes first so that it cannot cover it.
        QTimer::singleShot(0, this, [this, error = r.error] {
            if (F_Splash)
                F_Splash->Image1Click();
            m_prompts.showError(this, error);
        });
        return;
    }
    dxBLB_Settings->setEnabled(true);
}

void Tf_main::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void Tf_main::FormCloseQuery(bool& canClose) {
    if (isModified() && m_prompts.askYesNoDefaultYes(this, ConstText("SaveChanges"))) {
        if (!dxBLB_SaveClick()) {
            // The changes are not saved yet: keep the window open.
            canClose = false;
            return;
        }
    }
    FormSettings form;
    const QRect g = frameGeometry(); // the outer bounds, as placeCentred() reads them
    form.left = g.left();
    form.top = g.top();
    form.width = g.width();
    form.height = g.height();
    form.lang = cxCB_Lang->currentIndex();
    const Result r = WriteFormSettings(iniPath(), form);
    if (!r)
        m_prompts.showError(this, r.error); // reported once; closing goes on
}

bool Tf_main::saveQuestion() {
    if (!isModified())
        return true;
    if (!m_prompts.askYesNoDefaultYes(this, ConstText("SaveChanges")))
        return true;
    return dxBLB_SaveClick();
}

void Tf_main::aLoadDatabaseExecute() {
    if (!saveQuestion())
        return;
    const QString path =
        m_prompts.openFileName(this, fileDialog(QStringLiteral("odDatabase")), odDatabaseFileName);
    if (path.isEmpty())
        return;
    const Result r = m_document.load(path);
    if (!r) {
        m_prompts.showError(this, r.error);
        return;
    }
    afterDatabaseRead(path);
}

void Tf_main::aImportLGDExecute() {
    if (!saveQuestion())
        return;
    const QString path =
        m_prompts.openFileName(this, fileDialog(QStringLiteral("odLGD")), odLGDFileName);
    if (path.isEmpty())
        return;
    const Result r = m_document.importLgd(path);
    if (!r) {
        m_prompts.showError(this, r.error);
        return;
    }
    afterDatabaseRead(path);
}

// The document has refilled the grids and the usage bars already.
void Tf_main::afterDatabaseRead(const QString& path) {
    setWindowTitle(ConstText("Caption") + QLatin1Char(' ') + QDir::toNativeSeparators(path));
    dxBLB_Settings->setEnabled(true);
}

bool Tf_main::dxBLB_SaveClick() {
    const QString target =
        m_prompts.saveFileName(this, fileDialog(QStringLiteral("sdDatabase")), sdDatabaseFileName);
    if (target.isEmpty())
        return true;
    const QString defaultPath = defaultDatabasePath();
    // The same text stands for a failed default database and a failed copy:
    // the path says which one. Either way the changes stay marked.
    QString failedFile;
    const Result r = m_document.save(defaultPath, target, &failedFile);
    if (!r) {
        m_prompts.showError(this, r.error + QStringLiteral("\n\n") +
                                      QDir::toNativeSeparators(failedFile));
        return false;
    }
    return true;
}

void Tf_main::dxBLB_SettingsClick() {
    if (F_Settings)
        F_Settings->exec();
}

void Tf_main::dxBarLargeButton2Click() {
    const QString path = QDir(m_programFolder).filePath(QStringLiteral("help.pdf"));
    if (QFileInfo::exists(path) && openDocument)
        openDocument(path);
}

void Tf_main::dxBarLargeButton3Click() {
    if (F_Splash)
        F_Splash->exec();
}

void Tf_main::dxBarLargeButton4Click() {
    close();
}

void Tf_main::FillLnbRow(int i) {
    ::FillLnbRow(*cxGTV_LNB->store(), db(), i);
}
void Tf_main::FillSatRow(int i) {
    ::FillSatRow(*cxGTV_SAT->store(), db(), i);
}
void Tf_main::FillTpRow(int i) {
    ::FillTpRow(*cxGTV_TP->store(), db(), i);
}
void Tf_main::FillChannelRow(int i) {
    ::FillChannelRow(*cxGTV_Channel->store(), db(), i);
}

HeaderStyle Tf_main::cxGTV_ChannelStylesGetHeaderStyle(int column) const {
    const ColumnFilters* filters = cxGTV_Channel->filters();
    return filters && filters->hasCondition(column) ? HeaderStyle::cxS_FilteredHeader
                                                    : HeaderStyle::cxS_NormalHeader;
}

HeaderStyle Tf_main::cxGTV_TPStylesGetHeaderStyle(int column) const {
    const ColumnFilters* filters = cxGTV_TP->filters();
    return filters && filters->hasCondition(column) ? HeaderStyle::cxS_FilteredHeader
                                                    : HeaderStyle::cxS_NormalHeader;
}

void Tf_main::RefillLnbGrid() {
    RefillLnbStore(*cxGTV_LNB->store(), db());
}
void Tf_main::RefillSatGrid() {
    RefillSatStore(*cxGTV_SAT->store(), db());
}
void Tf_main::RefillTpGrid() {
    RefillTpStore(*cxGTV_TP->store(), db());
}
void Tf_main::RefillChannelGrid() {
    RefillChannelStore(*cxGTV_Channel->store(), db());
}

void Tf_main::RefillGrids() {
    RefillLnbGrid();
    cxGTV_LNB->bestFitColumns();
    RefillSatGrid();
    cxGTV_SAT->bestFitColumns();
    RefillTpGrid();
    cxGTV_TP->bestFitColumns();
    RefillChannelGrid();
    cxGTV_Channel->bestFitColumns();
}

void Tf_main::UpdateUsageBars() {
    const struct {
        UsageBar* bar;
        unsigned count;
    } bars[] = {{cxBarEditItem1, db().SatCount},
                {cxBarEditItem2, db().TpCount},
                {cxBarEditItem3, db().ChannelCount}};
    for (const auto& b : bars) {
        b.bar->setPosition(int(b.count));
        b.bar->setText(UsageBarText(b.count, unsigned(b.bar->maximum())));
    }
}

void Tf_main::updateKeyboardPanel() {
    const KeyboardState k = ReadKeyboardState();
    auto indicator = [](const QString& text, bool on) {
        return on ? QStringLiteral("<b>%1</b>").arg(text)
                  : QStringLiteral("<span style=\"color:#a0a0a0\">%1</span>").arg(text);
    };
    keyboardPanel->setText(
        indicator(QStringLiteral("CAPS"), k.capsLock) + QStringLiteral("&nbsp;&nbsp;") +
        indicator(QStringLiteral("NUM"), k.numLock) + QStringLiteral("&nbsp;&nbsp;") +
        indicator(QStringLiteral("SCRL"), k.scrollLock) + QStringLiteral("&nbsp;&nbsp;") +
        QStringLiteral("<b>%1</b>")
            .arg(m_overwriteMode ? QStringLiteral("OVR") : QStringLiteral("INS")));
}

bool Tf_main::eventFilter(QObject* watched, QEvent* event) {
    if (m_awaitingFrame) {
        if (event->type() == QEvent::Expose && watched == windowHandle())
            placeAgainWithRealFrame();
        // Once the user acts, the window stays where it is.
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            m_awaitingFrame = false;
    }
    // Key events reach the window first; handling them there sees each once.
    if (watched->isWindowType()) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Insert && !key->isAutoRepeat())
                m_overwriteMode = !m_overwriteMode;
            updateKeyboardPanel();
        } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusIn) {
            updateKeyboardPanel();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
