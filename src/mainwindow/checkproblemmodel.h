#pragma once

// The check's problems as rows of kind, record and short text, in the
// current language, sorted by a column and filtered by kind on request.

#include "check/checkrules.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class DatabaseChecker;
class DatabaseDocument;

// How many kinds CheckKind has.
inline constexpr int CheckKindCount = int(CheckKind::EmptyName) + 1;

// The problems as rows. A change costs a reset and, when the rows are next
// read, one pass over the problems; texts are made only for a sorted
// column and for the rows shown.
class CheckProblemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, RecordColumn, ProblemColumn, ColumnCount };

    CheckProblemModel(const DatabaseDocument& document, const DatabaseChecker& checker,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A negative column: the check's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setCaption(int column, const QString& caption);
    // After the problems or the language changed.
    void refresh();
    const CheckProblem* problemAt(int row) const;
    // The row that shows problem, -1 when none does.
    int rowOf(const CheckProblem& problem) const;

    // Only the problems of one kind; none for all.
    void setKindFilter(std::optional<CheckKind> kind);
    std::optional<CheckKind> kindFilter() const { return m_kindFilter; }
    // Problems of each kind, shown or not.
    const std::array<int, CheckKindCount>& kindCounts() const;
    int problemCount() const;

    // The shown rows' texts in their order, the captions first when asked.
    std::vector<QStringList> shownTexts(bool withCaptions) const;

private:
    QString text(const CheckProblem& problem, int column) const;
    // Fills m_rows from the checker when a change left them stale.
    void arrange() const;

    const DatabaseDocument& m_document;
    const DatabaseChecker& m_checker;
    QString m_captions[ColumnCount];
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::optional<CheckKind> m_kindFilter;
    // The shown problems, copied so that the rows stay as they were until
    // the reset that follows a change of the checker.
    mutable std::vector<CheckProblem> m_rows;
    mutable std::array<int, CheckKindCount> m_kindCounts{};
    mutable int m_problemCount = 0;
    mutable bool m_stale = true;
};
