#include "widgets/grid/columnfilters.h"

#include <algorithm>

namespace {

bool isBlank(const QVariant& v) {
    if (!v.isValid())
        return true;
    if (v.userType() == QMetaType::QString)
        return static_cast<const QString*>(v.constData())->isEmpty();
    return false;
}

bool holds(FilterOperator op, int cmp) {
    switch (op) {
    case FilterOperator::Equal:
        return cmp == 0;
    case FilterOperator::NotEqual:
        return cmp != 0;
    case FilterOperator::Less:
        return cmp < 0;
    case FilterOperator::LessEqual:
        return cmp <= 0;
    case FilterOperator::Greater:
        return cmp > 0;
    case FilterOperator::GreaterEqual:
        return cmp >= 0;
    default:
        return false;
    }
}

// The number of a number cell; false for blanks and texts.
bool cellNumber(const QVariant& v, qlonglong& n) {
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::UChar:
        n = v.toLongLong();
        return true;
    default:
        return false;
    }
}

} // namespace

ColumnFilters::ColumnFilters(const RowStore& store, QObject* parent)
    : QObject(parent), m_store(store), m_conditions(size_t(store.columnCountTotal())) {}

ColumnFilters::Active ColumnFilters::compile(int column, const ColumnCondition& condition) const {
    const GridColumn& col = m_store.column(column);
    Active a;
    a.column = column;
    a.number = col.type == ColumnType::Number;
    a.orJoin = condition.kind == ColumnCondition::Kind::Custom && condition.orJoin;
    auto add = [&](const FilterTerm& term) {
        if (term.op == FilterOperator::None)
            return;
        Compiled t;
        t.op = term.op;
        if (term.op == FilterOperator::Like || term.op == FilterOperator::NotLike)
            t.text = term.value.toCaseFolded();
        else if (a.number && IsComparison(term.op))
            ParseColumnNumber(col, term.value, t.number);
        else
            t.text = term.value;
        a.terms.push_back(std::move(t));
    };
    switch (condition.kind) {
    case ColumnCondition::Kind::Value:
        add({FilterOperator::Equal, condition.value});
        break;
    case ColumnCondition::Kind::Blanks:
        add({FilterOperator::IsNull, {}});
        break;
    case ColumnCondition::Kind::NonBlanks:
        add({FilterOperator::IsNotNull, {}});
        break;
    case ColumnCondition::Kind::Custom:
        add(condition.first);
        add(condition.second);
        break;
    case ColumnCondition::Kind::None:
        break;
    }
    return a;
}

bool ColumnFilters::setCondition(int column, const ColumnCondition& condition) {
    if (column < 0 || size_t(column) >= m_conditions.size())
        return false;
    if (condition.isNone()) {
        clearCondition(column);
        return true;
    }
    if (!ConditionFits(m_store.column(column), condition))
        return false;
    if (m_conditions[size_t(column)] == condition)
        return true;
    m_conditions[size_t(column)] = condition;
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [column](const Active& a) { return a.column == column; });
    if (it != m_active.end())
        *it = compile(column, condition);
    else
        m_active.push_back(compile(column, condition));
    emit changed();
    return true;
}

void ColumnFilters::clearCondition(int column) {
    if (!hasCondition(column))
        return;
    m_conditions[size_t(column)] = ColumnCondition();
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                  [column](const Active& a) { return a.column == column; }),
                   m_active.end());
    emit changed();
}

void ColumnFilters::clearAll() {
    if (m_active.empty())
        return;
    std::fill(m_conditions.begin(), m_conditions.end(), ColumnCondition());
    m_active.clear();
    emit changed();
}

const ColumnCondition& ColumnFilters::condition(int column) const {
    static const ColumnCondition none;
    if (column < 0 || size_t(column) >= m_conditions.size())
        return none;
    return m_conditions[size_t(column)];
}

bool ColumnFilters::hasCondition(int column) const {
    return !condition(column).isNone();
}

bool ColumnFilters::termPasses(const Active& a, const Compiled& t, int record) const {
    const QVariant& v = m_store.cell(record, a.column);
    switch (t.op) {
    case FilterOperator::IsNull:
        return isBlank(v);
    case FilterOperator::IsNotNull:
        return !isBlank(v);
    case FilterOperator::Like:
    case FilterOperator::NotLike: {
        const bool match =
            v.userType() == QMetaType::QString
                ? LikeMatchFolded(*static_cast<const QString*>(v.constData()), t.text)
                : LikeMatchFolded(m_store.displayText(record, a.column), t.text);
        return match == (t.op == FilterOperator::Like);
    }
    case FilterOperator::None:
        return true;
    default:
        break;
    }
    if (a.number) {
        qlonglong n = 0;
        if (!cellNumber(v, n))
            return t.op == FilterOperator::NotEqual;
        return holds(t.op, n < t.number ? -1 : (n > t.number ? 1 : 0));
    }
    const int cmp = v.userType() == QMetaType::QString
                        ? QString::compare(*static_cast<const QString*>(v.constData()), t.text,
                                           Qt::CaseInsensitive)
                        : QString::compare(v.toString(), t.text, Qt::CaseInsensitive);
    return holds(t.op, cmp);
}

bool ColumnFilters::passes(const Active& a, int record) const {
    if (a.terms.size() == 1)
        return termPasses(a, a.terms.front(), record);
    const bool first = termPasses(a, a.terms[0], record);
    if (a.orJoin)
        return first || termPasses(a, a.terms[1], record);
    return first && termPasses(a, a.terms[1], record);
}

bool ColumnFilters::accepts(int record, int skipColumn) const {
    for (const Active& a : m_active) {
        if (a.column != skipColumn && !passes(a, record))
            return false;
    }
    return true;
}

QStringList ColumnFilters::distinctValues(int column) const {
    QStringList out;
    if (column < 0 || column >= m_store.columnCountTotal())
        return out;
    const GridColumn& col = m_store.column(column);
    const int records = m_store.recordCount();
    const bool others = std::any_of(m_active.begin(), m_active.end(),
                                    [column](const Active& a) { return a.column != column; });

    if (col.type == ColumnType::Number) {
        std::vector<qlonglong> numbers;
        numbers.reserve(size_t(records));
        for (int r = 0; r < records; ++r) {
            qlonglong n = 0;
            if ((!others || accepts(r, column)) && cellNumber(m_store.cell(r, column), n))
                numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        out.reserve(qsizetype(numbers.size()));
        for (qlonglong n : numbers)
            out.push_back(col.displayFormat.isEmpty() ? QString::number(n)
                                                      : ApplyDisplayFormat(col.displayFormat, n));
        return out;
    }

    // Sorting the folded texts gives the grid's case-insensitive order and
    // puts the spellings of one value side by side, the first record first.
    struct Entry {
        QString folded;
        int record;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(records));
    for (int r = 0; r < records; ++r) {
        const QVariant& v = m_store.cell(r, column);
        if (isBlank(v) || (others && !accepts(r, column)))
            continue;
        entries.push_back({m_store.displayText(r, column).toCaseFolded(), r});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int cmp = QString::compare(a.folded, b.folded, Qt::CaseSensitive);
        return cmp < 0 || (cmp == 0 && a.record < b.record);
    });
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k > 0 && entries[k].folded == entries[k - 1].folded)
            continue;
        out.push_back(m_store.displayText(entries[k].record, column));
    }
    return out;
}
