#pragma once

// Column filter conditions of a list view. Each column holds at most one
// condition; the conditions of several columns combine with AND. Values
// compare by the column's type: numbers as numbers, texts as texts without
// regard to case (the order the grid sorts them in). A cell is blank when
// it holds no value or an empty text.

#include "widgets/grid/rowstore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

enum class FilterOperator {
    None, // the term is not used
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Like, // _ stands for any single character, % for any series
    NotLike,
    IsNull, // blank
    IsNotNull,
};

// The operators the custom filter dialog offers, in its order.
const std::vector<FilterOperator>& CustomFilterOperators();
// Current-language text of an operator; empty for None.
QString FilterOperatorText(FilterOperator op);

struct FilterTerm {
    FilterOperator op = FilterOperator::None;
    QString value; // as shown or typed; a pattern for Like / NotLike
};

struct ColumnCondition {
    enum class Kind { None, Value, Blanks, NonBlanks, Custom };
    Kind kind = Kind::None;
    QString value;            // Kind::Value: the display text chosen
    FilterTerm first, second; // Kind::Custom; a term with op None is left out
    bool orJoin = false;      // Kind::Custom: the terms joined by OR, else AND

    static ColumnCondition ofValue(const QString& text);
    static ColumnCondition blanks();
    static ColumnCondition nonBlanks();
    static ColumnCondition custom(FilterTerm first, FilterTerm second = {}, bool orJoin = false);
    // A custom condition without a used term counts as none.
    bool isNone() const;
    bool operator==(const ColumnCondition& other) const;
};

// Case-insensitive match of the whole text against a pattern with _ (any
// one character) and % (any series, the empty one too).
bool LikeMatch(const QString& text, const QString& pattern);

// A number in the column's display ("120", or "9750 MHz" under "0 MHz").
bool ParseColumnNumber(const GridColumn& column, const QString& text, qlonglong& number);
// Whether every value of the condition fits the column: comparisons on a
// number column need a whole number; patterns and texts always fit.
bool TermFits(const GridColumn& column, const FilterTerm& term);
bool ConditionFits(const GridColumn& column, const ColumnCondition& condition);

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
