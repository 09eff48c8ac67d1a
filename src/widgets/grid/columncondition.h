#pragma once

// Column filter conditions of a list view. Each column holds at most one
// condition; the conditions of several columns combine with AND. Values
// compare by the column's type: numbers as numbers, texts as texts without
// regard to case (the order the grid sorts them in). A cell is blank when
// it holds no value or an empty text.

#include "widgets/grid/rowstore.h"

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
// The same with the pattern case-folded already, for one pattern over many
// texts.
bool LikeMatchFolded(const QString& text, const QString& foldedPattern);
// Equal, NotEqual and the four orderings: a number column reads their value
// as a number.
bool IsComparison(FilterOperator op);

// A number in the column's display ("120", or "9750 MHz" under "0 MHz").
bool ParseColumnNumber(const GridColumn& column, const QString& text, qlonglong& number);
// Whether every value of the condition fits the column: comparisons on a
// number column need a whole number; patterns and texts always fit.
bool TermFits(const GridColumn& column, const FilterTerm& term);
bool ConditionFits(const GridColumn& column, const ColumnCondition& condition);
