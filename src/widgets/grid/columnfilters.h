#pragma once

// The column filter conditions of a list view together: at most one a
// column, the columns' conditions combined with AND.

#include "widgets/grid/columncondition.h"
#include "widgets/grid/rowstore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

// The conditions of one grid, over its row store.
class ColumnFilters : public QObject {
    Q_OBJECT
public:
    explicit ColumnFilters(const RowStore& store, QObject* parent = nullptr);

    // False, changing nothing, when a value does not fit the column. A
    // condition that is none removes the column's condition.
    bool setCondition(int column, const ColumnCondition& condition);
    void clearCondition(int column);
    void clearAll();

    const ColumnCondition& condition(int column) const;
    bool hasCondition(int column) const;
    bool isEmpty() const { return m_active.empty(); }

    // Whether record passes every condition, the one of skipColumn aside.
    bool accepts(int record, int skipColumn = -1) const;
    // The distinct display texts of a column, blanks left out, in the rows
    // that pass the other columns' conditions; sorted by the column's type.
    // Texts that differ only in case are one value, shown as the first
    // record has it.
    QStringList distinctValues(int column) const;

signals:
    // Some column's condition was set or removed.
    void changed();

private:
    struct Compiled {
        FilterOperator op = FilterOperator::None;
        qlonglong number = 0;
        QString text; // the value, or the pattern
    };
    struct Active {
        int column = -1;
        bool number = false;
        bool orJoin = false;
        std::vector<Compiled> terms; // a value, blanks and non-blanks as one term
    };

    Active compile(int column, const ColumnCondition& condition) const;
    bool passes(const Active& a, int record) const;
    bool termPasses(const Active& a, const Compiled& t, int record) const;

    const RowStore& m_store;
    std::vector<ColumnCondition> m_conditions; // one per column
    std::vector<Active> m_active;              // the columns with a condition
};
