#include "mainwindow/checkproblemmodel.h"

#include "document/databasechecker.h"
#include "document/databasedocument.h"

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
