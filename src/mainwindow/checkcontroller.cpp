#include "mainwindow/checkcontroller.h"

#include "document/databasechecker.h"
#include "editors/comparewindow.h"
#include "localisation/languagecontroller.h"
#include "localisation/messages.h"
#include "mainwindow/checkpanel.h"
#include "widgets/grid/columnfilters.h"
#include "widgets/grid/gridview.h"
#include "widgets/prompts.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <iterator>
#include <utility>

CheckController::CheckController(QMainWindow& window, DatabaseDocument& document, Prompts& prompts,
                                 LanguageController& language, QToolButton& problemsButton,
                                 QTabWidget& pages, const std::array<GridView*, 4>& grids,
                                 std::function<FileDialogSpec()> compareDialog,
                                 std::function<FileDialogSpec()> saveTextDialog)
    : QObject(&window), m_window(window), m_prompts(prompts), m_problemsButton(problemsButton),
      m_pages(pages), m_grids(grids), m_compareDialog(std::move(compareDialog)) {
    m_checker = new DatabaseChecker(document, this);
    m_panel =
        new CheckPanel(document, *m_checker, language, prompts, std::move(saveTextDialog), &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, m_panel);
    m_panel->hide();
    connect(m_panel, &CheckPanel::problemActivated, this, &CheckController::showProblem);

    m_compareWindow = new CompareWindow(document, *m_checker, prompts, &window);

    connect(&problemsButton, &QToolButton::clicked, this, &CheckController::showPanel);
    connect(m_checker, &DatabaseChecker::problemsChanged, this,
            &CheckController::updateProblemCount);
    connect(&language, &LanguageController::languageChanged, this,
            &CheckController::updateProblemCount);
    updateProblemCount();
}

void CheckController::showPanel() {
    // The first time a few rows high, the lists keeping most of the window.
    if (m_panel->isHidden() && !m_panel->isFloating())
        m_window.resizeDocks({m_panel}, {150}, Qt::Vertical);
    m_panel->show();
    m_panel->raise();
    m_panel->view()->setFocus();
}

void CheckController::updateProblemCount() {
    const int count = m_checker->problemCount();
    m_problemsButton.setText(ConstText("CheckCount").arg(count));
    m_problemsButton.setVisible(count > 0);
}

void CheckController::showProblem(const CheckProblem& problem) {
    // The pages in tab order; the encryption list has none.
    const CheckList lists[] = {CheckList::Channels, CheckList::Transponders, CheckList::Satellites,
                               CheckList::Lnbs};
    const int page =
        int(std::find(std::begin(lists), std::end(lists), problem.list) - std::begin(lists));
    if (page == 4)
        return;
    GridView* grid = m_grids[size_t(page)];
    m_pages.setCurrentIndex(page);
    if (problem.index < 0 || problem.index >= grid->store()->recordCount())
        return;
    // A filter that hides the record goes: the user asked to see it.
    if (ColumnFilters* filters = grid->filters(); filters && !filters->accepts(problem.index))
        filters->clearAll();
    grid->focusRecord(problem.index);
    grid->setFocus();
}

void CheckController::compare() {
    const QString path = m_prompts.openFileName(&m_window, m_compareDialog(), m_openCompareName);
    if (path.isEmpty())
        return;
    if (m_compareWindow->LoadOther(path))
        m_compareWindow->exec();
}
