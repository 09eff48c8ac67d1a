// The check of the database in the window: the checker follows the
// document from the start (loads included), the panel lists its problems,
// the status bar counts them. Nothing is refused on their account.
#include "document/databasechecker.h"
#include "editors/comparewindow.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/checkpanel.h"
#include "mainwindow/mainwindow.h"
#include "widgets/grid/gridfilter.h"

#include <QAction>

#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <iterator>

void MainWindow::buildCheck() {
    m_checker = new DatabaseChecker(m_document, this);
    m_checkPanel = new CheckPanel(m_document, *m_checker, *m_languageController, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_checkPanel);
    m_checkPanel->hide();
    connect(m_checkPanel, &CheckPanel::problemActivated, this, &MainWindow::showCheckProblem);

    m_checkAction = addToolsAction("aCheck", QStringLiteral("Check"), &MainWindow::checkClicked);
    m_compareAction =
        addToolsAction("aCompare", QStringLiteral("Compare..."), &MainWindow::compareClicked);

    // Its texts join the language list with the window's (fillLanguageBox).
    m_compareDialog = new CompareWindow(m_document, *m_checker, m_prompts, this);

    connect(m_problemsButton, &QToolButton::clicked, this, &MainWindow::checkClicked);
    connect(m_checker, &DatabaseChecker::problemsChanged, this, &MainWindow::updateProblemCount);
    connect(m_languageController, &LanguageController::languageChanged, this,
            &MainWindow::updateProblemCount);
    updateProblemCount();
}

void MainWindow::checkClicked() {
    // The first time a few rows high, the lists keeping most of the window.
    if (m_checkPanel->isHidden() && !m_checkPanel->isFloating())
        resizeDocks({m_checkPanel}, {150}, Qt::Vertical);
    m_checkPanel->show();
    m_checkPanel->raise();
    m_checkPanel->view()->setFocus();
}

void MainWindow::updateProblemCount() {
    const int count = m_checker->problemCount();
    m_problemsButton->setText(ConstText("CheckCount").arg(count));
    m_problemsButton->setVisible(count > 0);
}

void MainWindow::showCheckProblem(const CheckProblem& problem) {
    // The pages in tab order; the encryption list has none.
    const CheckList lists[] = {CheckList::Channels, CheckList::Transponders, CheckList::Satellites,
                               CheckList::Lnbs};
    GridView* const grids[] = {m_channelGrid, m_transponderGrid, m_satelliteGrid, m_lnbGrid};
    const int page =
        int(std::find(std::begin(lists), std::end(lists), problem.list) - std::begin(lists));
    if (page == 4)
        return;
    GridView* grid = grids[page];
    m_pages->setCurrentIndex(page);
    if (problem.index < 0 || problem.index >= grid->store()->recordCount())
        return;
    // A filter that hides the record goes: the user asked to see it.
    if (ColumnFilters* filters = grid->filters(); filters && !filters->accepts(problem.index))
        filters->clearAll();
    grid->focusRecord(problem.index);
    grid->setFocus();
}

void MainWindow::compareClicked() {
    const QString path =
        m_prompts.openFileName(this, fileDialog(QStringLiteral("odCompare")), m_openCompareName);
    if (path.isEmpty())
        return;
    if (m_compareDialog->LoadOther(path))
        m_compareDialog->exec();
}
