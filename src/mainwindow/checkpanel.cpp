#include "mainwindow/checkpanel.h"

#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"
#include "mainwindow/checkproblemmodel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

CheckPanel::CheckPanel(const DatabaseDocument& document, const DatabaseChecker& checker,
                       LanguageController& language, QWidget* parent)
    : QDockWidget(parent) {
    setObjectName(QStringLiteral("dpCheck"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    m_model = new CheckProblemModel(document, checker, this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("cxGTV_Check"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
    m_view->header()->setStretchLastSection(true);
    m_view->header()->resizeSection(0, 190);
    m_view->header()->resizeSection(1, 220);
    // An empty list says that the check found nothing, rather than
    // looking like one that failed to fill.
    m_noProblems = new QLabel(m_view->viewport());
    m_noProblems->setObjectName(QStringLiteral("lNoProblems"));
    m_noProblems->setAlignment(Qt::AlignCenter);
    auto* over = new QVBoxLayout(m_view->viewport());
    over->addWidget(m_noProblems);
    setWidget(m_view);
    language.registerText(QStringLiteral("lNoProblems.Caption"),
                          QStringLiteral("No problems found."),
                          [this](const QString& t) { m_noProblems->setText(t); });

    language.registerText(QStringLiteral("dpCheck.Caption"), QStringLiteral("Check"),
                          [this](const QString& t) { setWindowTitle(t); });
    const char* const captions[] = {"Kind", "Record", "Problem"};
    const char* const keys[] = {"cxGTV_CheckKind", "cxGTV_CheckRecord", "cxGTV_CheckProblem"};
    for (int column = 0; column < 3; ++column) {
        language.registerText(QLatin1String(keys[column]) + QStringLiteral(".Caption"),
                              QLatin1String(captions[column]),
                              [this, column](const QString& t) { m_model->setCaption(column, t); });
    }
    // The problem texts are the current language's message constants.
    connect(&language, &LanguageController::languageChanged, m_model, &CheckProblemModel::refresh);
    connect(&checker, &DatabaseChecker::problemsChanged, this, &CheckPanel::problemsChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const CheckProblem* problem = m_model->problemAt(index.row()))
            emit problemActivated(*problem);
    });
    m_noProblems->setVisible(m_model->rowCount() == 0);
}

void CheckPanel::problemsChanged() {
    // The row the user was on stays current when it still exists.
    const int row = m_view->currentIndex().row();
    m_model->refresh();
    m_noProblems->setVisible(m_model->rowCount() == 0);
    if (row >= 0 && row < m_model->rowCount())
        m_view->setCurrentIndex(m_model->index(row, 0));
}
