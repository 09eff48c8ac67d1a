#include "mainwindow/checkpanel.h"

#include "document/databasechecker.h"
#include "document/databasedocument.h"
#include "localisation/languagecontroller.h"

#include <QHeaderView>
#include <QTreeView>

CheckProblemModel::CheckProblemModel(const DatabaseDocument& document,
                                     const DatabaseChecker& checker, QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_checker(checker) {}

int CheckProblemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_checker.problems().size());
}

int CheckProblemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

const CheckProblem* CheckProblemModel::problemAt(int row) const {
    const auto& problems = m_checker.problems();
    return row >= 0 && row < int(problems.size()) ? &problems[size_t(row)] : nullptr;
}

QVariant CheckProblemModel::data(const QModelIndex& index, int role) const {
    const CheckProblem* problem = problemAt(index.row());
    if (!problem || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Database& db = m_document.database();
    switch (index.column()) {
    case 0:
        return CheckKindText(problem->kind);
    case 1:
        return CheckRecordText(db, *problem);
    default:
        return CheckProblemText(db, *problem);
    }
}

QVariant CheckProblemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
        return m_captions[section];
    return {};
}

void CheckProblemModel::setCaption(int column, const QString& caption) {
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CheckProblemModel::refresh() {
    beginResetModel();
    endResetModel();
}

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
    setWidget(m_view);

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
}

void CheckPanel::problemsChanged() {
    // The row the user was on stays current when it still exists.
    const int row = m_view->currentIndex().row();
    m_model->refresh();
    if (row >= 0 && row < m_model->rowCount())
        m_view->setCurrentIndex(m_model->index(row, 0));
}
