#include "mainwindow/checkproblemmodel.h"

#include "document/databasechecker.h"
#include "document/databasedocument.h"

#include <algorithm>
#include <numeric>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Wider than any number the texts hold (a name has at most 16 digits).
constexpr qsizetype NumberWidth = 20;

// A key whose plain comparison sorts the texts: accents and case left out,
// so that "Überlauf" sorts beside "Uber" and not after "Z" whatever the
// language, and each run of digits padded to one width, so that "Channel
// 9" comes before "Channel 10".
QString sortKey(const QString& text) {
    QString folded;
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        folded = text.toLower();
    } else {
        const QString decomposed = text.normalized(QString::NormalizationForm_KD);
        folded.reserve(decomposed.size());
        for (const QChar c : decomposed) {
            if (c.category() != QChar::Mark_NonSpacing)
                folded += c.toCaseFolded();
        }
    }
    QString key;
    key.reserve(folded.size() + NumberWidth);
    for (qsizetype i = 0; i < folded.size();) {
        if (!isDigit(folded[i])) {
            key += folded[i++];
            continue;
        }
        while (i < folded.size() && folded[i] == u'0')
            ++i;
        qsizetype end = i;
        while (end < folded.size() && isDigit(folded[end]))
            ++end;
        if (end - i < NumberWidth)
            key.append(QString(NumberWidth - (end - i), QLatin1Char('0')));
        key.append(QStringView(folded).mid(i, end - i));
        i = end;
    }
    return key;
}

} // namespace

CheckProblemModel::CheckProblemModel(const DatabaseDocument& document,
                                     const DatabaseChecker& checker, QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_checker(checker) {}

int CheckProblemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    arrange();
    return int(m_rows.size());
}

int CheckProblemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const CheckProblem* CheckProblemModel::problemAt(int row) const {
    arrange();
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

int CheckProblemModel::rowOf(const CheckProblem& problem) const {
    arrange();
    const auto it = std::find(m_rows.begin(), m_rows.end(), problem);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

QString CheckProblemModel::text(const CheckProblem& problem, int column) const {
    const Database& db = m_document.database();
    switch (column) {
    case KindColumn:
        return CheckKindText(problem.kind);
    case RecordColumn:
        return CheckRecordText(db, problem);
    default:
        return CheckProblemText(db, problem);
    }
}

QVariant CheckProblemModel::data(const QModelIndex& index, int role) const {
    const CheckProblem* problem = problemAt(index.row());
    if (!problem || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return text(*problem, index.column());
}

QVariant CheckProblemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount)
        return m_captions[section];
    return {};
}

void CheckProblemModel::setCaption(int column, const QString& caption) {
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void CheckProblemModel::refresh() {
    beginResetModel();
    m_stale = true;
    endResetModel();
}

void CheckProblemModel::sort(int column, Qt::SortOrder order) {
    if (column >= ColumnCount)
        column = -1;
    if (column == m_sortColumn && (column < 0 || order == m_sortOrder))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    refresh();
}

void CheckProblemModel::setKindFilter(std::optional<CheckKind> kind) {
    if (kind == m_kindFilter)
        return;
    m_kindFilter = kind;
    refresh();
}

const std::array<int, CheckKindCount>& CheckProblemModel::kindCounts() const {
    arrange();
    return m_kindCounts;
}

int CheckProblemModel::problemCount() const {
    arrange();
    return m_problemCount;
}

std::vector<QStringList> CheckProblemModel::shownTexts(bool withCaptions) const {
    arrange();
    std::vector<QStringList> rows;
    rows.reserve(m_rows.size() + 1);
    if (withCaptions)
        rows.push_back(QStringList(std::begin(m_captions), std::end(m_captions)));
    for (const CheckProblem& problem : m_rows) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << text(problem, column);
        rows.push_back(cells);
    }
    return rows;
}

// One pass to filter and count; a sort makes each row's text once, and
// equal texts keep the check's order.
void CheckProblemModel::arrange() const {
    if (!m_stale)
        return;
    m_stale = false;
    const std::vector<CheckProblem>& problems = m_checker.problems();
    m_problemCount = int(problems.size());
    m_kindCounts.fill(0);
    m_rows.clear();
    for (const CheckProblem& problem : problems) {
        ++m_kindCounts[size_t(problem.kind)];
        if (!m_kindFilter || problem.kind == *m_kindFilter)
            m_rows.push_back(problem);
    }
    if (m_sortColumn < 0 || m_rows.size() < 2)
        return;
    std::vector<QString> keys(m_rows.size());
    if (m_sortColumn == KindColumn) {
        std::array<QString, CheckKindCount> kindKeys;
        for (int kind = 0; kind < CheckKindCount; ++kind) {
            if (m_kindCounts[size_t(kind)] > 0)
                kindKeys[size_t(kind)] = sortKey(CheckKindText(CheckKind(kind)));
        }
        for (size_t i = 0; i < m_rows.size(); ++i)
            keys[i] = kindKeys[size_t(m_rows[i].kind)];
    } else {
        for (size_t i = 0; i < m_rows.size(); ++i)
            keys[i] = sortKey(text(m_rows[i], m_sortColumn));
    }
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    });
    std::vector<CheckProblem> sorted;
    sorted.reserve(m_rows.size());
    for (const size_t i : order)
        sorted.push_back(m_rows[i]);
    m_rows.swap(sorted);
}
