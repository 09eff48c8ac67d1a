#include "widgets/grid/columncondition.h"

#include "base/displayformat.h"
#include "localisation/messages.h"

#include <utility>

namespace {

char16_t fold(QChar c) {
    return QChar::toCaseFolded(c.unicode());
}

} // namespace

const std::vector<FilterOperator>& CustomFilterOperators() {
    static const std::vector<FilterOperator> ops = {
        FilterOperator::Equal,     FilterOperator::NotEqual, FilterOperator::Less,
        FilterOperator::LessEqual, FilterOperator::Greater,  FilterOperator::GreaterEqual,
        FilterOperator::Like,      FilterOperator::NotLike,  FilterOperator::IsNull,
        FilterOperator::IsNotNull,
    };
    return ops;
}

QString FilterOperatorText(FilterOperator op) {
    switch (op) {
    case FilterOperator::None:
        return QString();
    case FilterOperator::Equal:
        return ConstText("SFilterOperatorEqual");
    case FilterOperator::NotEqual:
        return ConstText("SFilterOperatorNotEqual");
    case FilterOperator::Less:
        return ConstText("SFilterOperatorLess");
    case FilterOperator::LessEqual:
        return ConstText("SFilterOperatorLessEqual");
    case FilterOperator::Greater:
        return ConstText("SFilterOperatorGreater");
    case FilterOperator::GreaterEqual:
        return ConstText("SFilterOperatorGreaterEqual");
    case FilterOperator::Like:
        return ConstText("SFilterOperatorLike");
    case FilterOperator::NotLike:
        return ConstText("SFilterOperatorNotLike");
    case FilterOperator::IsNull:
        return ConstText("SFilterOperatorIsNull");
    case FilterOperator::IsNotNull:
        return ConstText("SFilterOperatorIsNotNull");
    }
    return QString();
}

// ---------------------------------------------------------- ColumnCondition

ColumnCondition ColumnCondition::ofValue(const QString& text) {
    ColumnCondition c;
    c.kind = Kind::Value;
    c.value = text;
    return c;
}

ColumnCondition ColumnCondition::blanks() {
    ColumnCondition c;
    c.kind = Kind::Blanks;
    return c;
}

ColumnCondition ColumnCondition::nonBlanks() {
    ColumnCondition c;
    c.kind = Kind::NonBlanks;
    return c;
}

ColumnCondition ColumnCondition::custom(FilterTerm first, FilterTerm second, bool orJoin) {
    ColumnCondition c;
    c.kind = Kind::Custom;
    c.first = std::move(first);
    c.second = std::move(second);
    c.orJoin = orJoin;
    return c;
}

bool ColumnCondition::isNone() const {
    return kind == Kind::None || (kind == Kind::Custom && first.op == FilterOperator::None &&
                                  second.op == FilterOperator::None);
}

bool ColumnCondition::operator==(const ColumnCondition& o) const {
    return kind == o.kind && value == o.value && first.op == o.first.op &&
           first.value == o.first.value && second.op == o.second.op &&
           second.value == o.second.value && orJoin == o.orJoin;
}

bool LikeMatch(const QString& text, const QString& pattern) {
    return LikeMatchFolded(text, pattern.toCaseFolded());
}

bool ParseColumnNumber(const GridColumn& column, const QString& text, qlonglong& number) {
    return DisplayFormat::parse(column.displayFormat).readInteger(text, number);
}

bool TermFits(const GridColumn& column, const FilterTerm& term) {
    if (column.type != ColumnType::Number || !IsComparison(term.op))
        return true;
    qlonglong n = 0;
    return ParseColumnNumber(column, term.value, n);
}

bool ConditionFits(const GridColumn& column, const ColumnCondition& condition) {
    switch (condition.kind) {
    case ColumnCondition::Kind::Value:
        return TermFits(column, {FilterOperator::Equal, condition.value});
    case ColumnCondition::Kind::Custom:
        return TermFits(column, condition.first) && TermFits(column, condition.second);
    default:
        return true;
    }
}

bool LikeMatchFolded(const QString& text, const QString& pattern) {
    const qsizetype n = text.size(), m = pattern.size();
    const QChar* t = text.constData();
    const QChar* p = pattern.constData();
    qsizetype i = 0, j = 0, star = -1, mark = 0;
    // Greedy with one step back to the last %: linear in practice.
    while (i < n) {
        if (j < m && p[j] != u'%' && (p[j] == u'_' || p[j].unicode() == fold(t[i]))) {
            ++i;
            ++j;
        } else if (j < m && p[j] == u'%') {
            star = j++;
            mark = i;
        } else if (star >= 0) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < m && p[j] == u'%')
        ++j;
    return j == m;
}

bool IsComparison(FilterOperator op) {
    switch (op) {
    case FilterOperator::Equal:
    case FilterOperator::NotEqual:
    case FilterOperator::Less:
    case FilterOperator::LessEqual:
    case FilterOperator::Greater:
    case FilterOperator::GreaterEqual:
        return true;
    default:
        return false;
    }
}
