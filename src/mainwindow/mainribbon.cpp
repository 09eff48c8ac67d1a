#include "mainwindow/mainribbon.h"

#include "database/model.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "mainwindow/largebutton.h"
#include "mainwindow/ribbon.h"
#include "mainwindow/ribbongroup.h"
#include "mainwindow/ribbonkeys.h"
#include "mainwindow/smallbutton.h"
#include "mainwindow/usagebar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

// "Save Database (Ctrl+S)": a hint with the command's key.
QString withKey(const QString& hint, const QAction* key) {
    const QKeySequence sequence = key->shortcut();
    if (hint.isEmpty() || sequence.isEmpty())
        return hint;
    return QStringLiteral("%1 (%2)").arg(hint, sequence.toString(QKeySequence::NativeText));
}

} // namespace

MainRibbon::MainRibbon(DatabaseDocument& document, LanguageController& texts, QWidget& window)
    : QObject(&window), m_document(document), m_texts(texts), m_window(window) {
    build();
}

void MainRibbon::build() {
    QWidget* w = &m_window;
    m_ribbon = new Ribbon(w);
    m_databaseGroup = new RibbonGroup(QStringLiteral("dxBarManager1Bar1"), m_ribbon);
    m_deviceGroup = new RibbonGroup(QStringLiteral("dxBarManager1Bar3"), m_ribbon);

    m_loadAction = new QAction(w);
    m_loadAction->setObjectName(QStringLiteral("aLoadDatabase"));
    m_importAction = new QAction(w);
    m_importAction->setObjectName(QStringLiteral("aImportLGD"));
    m_exportAction = new QAction(w);
    m_exportAction->setObjectName(QStringLiteral("aExportExcel"));

    auto actionButton = [w](const QString& name, const QString& icon, QAction* action) {
        auto* b = new LargeButton(name, icon, w);
        b->setHintFollowsCaption(false); // action-bound buttons have no hint
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        return b;
    };
    auto plainButton = [this, w](const QString& name, const QString& icon,
                                 void (MainRibbon::*clicked)()) {
        auto* b = new LargeButton(name, icon, w);
        connect(b, &QToolButton::clicked, this, clicked);
        return b;
    };

    m_loadButton = actionButton(QStringLiteral("dxBarLargeButton1"),
                                QStringLiteral(":/icons/load.svg"), m_loadAction);
    // The recent databases on the button's arrow; the button itself loads.
    m_recentMenu = new QMenu(w);
    m_recentMenu->setObjectName(QStringLiteral("pmRecent"));
    m_recentMenu->setToolTipsVisible(true);
    m_loadButton->setMenu(m_recentMenu);
    m_loadButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_saveButton =
        new LargeButton(QStringLiteral("dxBLB_Save"), QStringLiteral(":/icons/save.svg"), w);
    m_saveButton->setEnabled(m_document.isModified());
    connect(m_saveButton, &QToolButton::clicked, this, &MainRibbon::saveClicked);

    // Undo and redo: the buttons' hints name the step, the keys work
    // wherever the focus is in the window.
    m_undoAction = new QAction(w);
    m_undoAction->setObjectName(QStringLiteral("aUndo"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(m_undoAction, &QAction::triggered, this, [this] { m_document.undo(); });
    m_redoAction = new QAction(w);
    m_redoAction->setObjectName(QStringLiteral("aRedo"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_redoAction, &QAction::triggered, this, [this] { m_document.redo(); });
    m_window.addAction(m_undoAction);
    m_window.addAction(m_redoAction);
    // Small, stacked in one column, to leave room for the Tools button.
    auto smallButton = [w](const QString& name, const QString& icon, QAction* action) {
        auto* b = new SmallButton(name, icon, w);
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        return b;
    };
    m_undoButton =
        smallButton(QStringLiteral("dxBLB_Undo"), QStringLiteral(":/icons/undo.svg"), m_undoAction);
    m_redoButton =
        smallButton(QStringLiteral("dxBLB_Redo"), QStringLiteral(":/icons/redo.svg"), m_redoAction);
    m_importButton = actionButton(QStringLiteral("dxBarLargeButton6"),
                                  QStringLiteral(":/icons/import.svg"), m_importAction);
    m_satelliteUsage =
        new UsageBar(QStringLiteral("cxBarEditItem1"), QColor(40, 211, 0), MaxSatellites, w);
    m_transponderUsage =
        new UsageBar(QStringLiteral("cxBarEditItem2"), QColor(255, 0, 0), MaxTransponders, w);
    m_channelUsage =
        new UsageBar(QStringLiteral("cxBarEditItem3"), QColor(0, 0, 128), MaxChannels, w);
    m_exportButton = actionButton(QStringLiteral("dxBarLargeButton5"),
                                  QStringLiteral(":/icons/export.svg"), m_exportAction);

    RibbonGroup* database = m_databaseGroup;
    database->addWidget(m_loadButton);
    database->addWidget(m_saveButton);
    database->addColumn({m_undoButton, m_redoButton});
    database->addSeparator();
    database->addWidget(m_importButton);
    database->addSeparator();
    database->addColumn({m_satelliteUsage, m_transponderUsage, m_channelUsage});
    database->addSeparator();
    database->addWidget(m_exportButton);

    // Tools: commands on the whole database, one menu under one button.
    m_toolsMenu = new QMenu(w);
    m_toolsMenu->setObjectName(QStringLiteral("pmTools"));
    m_toolsButton =
        new LargeButton(QStringLiteral("dxBLB_Tools"), QStringLiteral(":/icons/tools.svg"), w);
    m_toolsButton->setMenu(m_toolsMenu);
    m_toolsButton->setPopupMode(QToolButton::InstantPopup);
    // The menu holds the mouse while it is open, so the button never sees
    // the pointer leave: without this it keeps its hover frame after an
    // item is chosen elsewhere.
    connect(m_toolsMenu, &QMenu::aboutToHide, m_toolsButton, [button = m_toolsButton] {
        QTimer::singleShot(0, button, [button] {
            if (!button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
                button->setAttribute(Qt::WA_UnderMouse, false);
                button->update();
            }
        });
    });
    database->addWidget(m_toolsButton);

    m_settingsButton =
        plainButton(QStringLiteral("dxBLB_Settings"), QStringLiteral(":/icons/settings.svg"),
                    &MainRibbon::settingsClicked);
    m_settingsButton->setEnabled(false);
    m_helpButton = plainButton(QStringLiteral("dxBarLargeButton2"),
                               QStringLiteral(":/icons/help.svg"), &MainRibbon::helpClicked);
    m_aboutButton = plainButton(QStringLiteral("dxBarLargeButton3"),
                                QStringLiteral(":/icons/about.svg"), &MainRibbon::aboutClicked);
    m_exitButton = plainButton(QStringLiteral("dxBarLargeButton4"),
                               QStringLiteral(":/icons/exit.svg"), &MainRibbon::exitClicked);
    m_deviceGroup->addWidget(m_settingsButton);
    m_deviceGroup->addSeparator();
    m_deviceGroup->addWidget(m_helpButton);
    m_deviceGroup->addWidget(m_aboutButton);
    m_deviceGroup->addWidget(m_exitButton);

    // Every command by keyboard too, in the ribbon's order.
    m_keys =
        new RibbonKeys(m_window, {m_loadButton, m_saveButton, m_undoButton, m_redoButton,
                                  m_importButton, m_exportButton, m_toolsButton, m_settingsButton,
                                  m_helpButton, m_aboutButton, m_exitButton});
    m_keys->setColumn(m_undoButton, m_redoButton);
}

void MainRibbon::followKeys() {
    m_keys->followKeys();
}

QWidget* MainRibbon::widget() const {
    return m_ribbon;
}

std::array<UsageBar*, 3> MainRibbon::usageBars() const {
    return {m_satelliteUsage, m_transponderUsage, m_channelUsage};
}

void MainRibbon::setSettingsEnabled(bool enabled) {
    m_settingsButton->setEnabled(enabled);
}

QAction* MainRibbon::addToolsAction(const char* name, const QString& caption) {
    auto* a = new QAction(&m_window);
    a->setObjectName(QLatin1String(name));
    m_toolsMenu->addAction(a);
    m_texts.registerText(QLatin1String(name) + QStringLiteral(".Caption"), caption,
                         [a](const QString& t) { a->setText(t); });
    return a;
}

void MainRibbon::registerTexts(const QAction& saveKey, const QAction& helpKey) {
    LanguageController* c = &m_texts;
    auto group = [c](RibbonGroup* g, const QString& text) {
        c->registerText(g->objectName() + QStringLiteral(".Caption"), text,
                        [g](const QString& t) { g->setCaption(t); });
    };
    group(m_databaseGroup, QStringLiteral("Database"));
    group(m_deviceGroup, QStringLiteral("DVB-S2 HD"));
    // A button with a key names it in its hint: "Save Database (Ctrl+S)".
    auto button = [c](LargeButton* b, const QString& text, const QAction* key = nullptr) {
        c->registerText(b->objectName() + QStringLiteral(".Caption"), text,
                        [b, key](const QString& t) {
                            b->setCaption(t);
                            if (key)
                                b->setToolTip(withKey(t, key));
                        });
    };
    button(m_loadButton, QStringLiteral("Load Database"), m_loadAction);
    button(m_saveButton, QStringLiteral("Save Database"), &saveKey);
    c->registerText(QStringLiteral("dxBLB_Undo.Caption"), QStringLiteral("Undo"),
                    [this](const QString& t) { m_undoButton->setCaption(t); });
    c->registerText(QStringLiteral("dxBLB_Redo.Caption"), QStringLiteral("Redo"),
                    [this](const QString& t) { m_redoButton->setCaption(t); });
    button(m_toolsButton, QStringLiteral("Tools"));
    button(m_importButton, QStringLiteral("Import (LGD)"));
    button(m_exportButton, QStringLiteral("Export to Excel"), m_exportAction);
    button(m_settingsButton, QStringLiteral("Device Settings"));
    button(m_helpButton, QStringLiteral("Help"), &helpKey);
    button(m_aboutButton, QStringLiteral("About"));
    button(m_exitButton, QStringLiteral("Exit"));
    auto bar = [c](UsageBar* b, const QString& text) {
        c->registerText(b->objectName() + QStringLiteral(".Caption"), text,
                        [b](const QString& t) { b->setCaption(t); });
    };
    bar(m_satelliteUsage, QStringLiteral("Satellites"));
    bar(m_transponderUsage, QStringLiteral("Transponders"));
    bar(m_channelUsage, QStringLiteral("Channels"));
    // The letters follow the captions of each language.
    m_keys->chooseMnemonics();
    connect(c, &LanguageController::languageChanged, m_keys,
            [keys = m_keys] { keys->chooseMnemonics(); });
}

void MainRibbon::followDocument() {
    DatabaseDocument* d = &m_document;
    connect(d, &DatabaseDocument::modifiedChanged, m_saveButton, &QWidget::setEnabled);
    connect(d, &DatabaseDocument::undoStateChanged, this, &MainRibbon::updateUndoRedo);
    // The steps' names are composed in the current language.
    connect(&m_texts, &LanguageController::languageChanged, this, &MainRibbon::updateUndoRedo);
    updateUndoRedo();
}

void MainRibbon::updateUndoRedo() {
    const bool canUndo = m_document.canUndo();
    const bool canRedo = m_document.canRedo();
    m_undoAction->setEnabled(canUndo);
    m_redoAction->setEnabled(canRedo);
    m_undoButton->setEnabled(canUndo);
    m_redoButton->setEnabled(canRedo);
    m_undoButton->setToolTip(withKey(m_document.undoText(), m_undoAction));
    m_redoButton->setToolTip(withKey(m_document.redoText(), m_redoAction));
}
