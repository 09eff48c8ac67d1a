#include "widgets/grid/gridproxy.h"

#include "widgets/grid/columnfilters.h"
#include "widgets/grid/rowstore.h"

namespace {

// Folded unit by unit, as a case-insensitive QString::compare folds: a
// plain comparison of two keys then orders as that comparison does.
void foldInto(const QString& text, QString& key) {
    const qsizetype n = text.size();
    key.resize(n); // keeps the buffer when it is large enough
    QChar* out = key.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        if (c < 0x80) {
            out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
            continue;
        }
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate();
        if (!pair) {
            out[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(c))));
            continue;
        }
        const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1].unicode()));
        out[i] = QChar(QChar::highSurrogate(folded));
        out[i + 1] = QChar(QChar::lowSurrogate(folded));
        ++i;
    }
}

} // namespace

GridProxy::GridProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void GridProxy::setSourceModel(QAbstractItemModel* source) {
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    m_store = qobject_cast<RowStore*>(source);
    m_keyColumn = -1;
    m_keys.clear();
    // Connected before the base class: its re-sort of changed rows already
    // compares the new keys.
    if (source) {
        const auto forget = [this] { m_keyColumn = -1; };
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    if (m_keyColumn >= topLeft.column() && m_keyColumn <= bottomRight.column())
                        updateKeys(topLeft.row(), bottomRight.row());
                });
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void GridProxy::makeKey(int record, int column, SortKey& key) const {
    const QVariant& v = m_store->cell(record, column);
    key.valid = v.isValid();
    if (!key.valid)
        return;
    const GridColumn& c = m_store->column(column);
    if (c.sortsByKey)
        key.number = m_store->sortKey(record, column);
    else if (c.type == ColumnType::Number)
        key.number = v.toLongLong();
    else if (v.userType() == QMetaType::QString)
        foldInto(*static_cast<const QString*>(v.constData()), key.folded);
    else
        foldInto(v.toString(), key.folded);
}

void GridProxy::buildKeys(int column) const {
    const int rows = m_store->rowCount();
    m_keys.resize(size_t(rows));
    for (int r = 0; r < rows; ++r)
        makeKey(r, column, m_keys[size_t(r)]);
    m_keyColumn = column;
    const GridColumn& c = m_store->column(column);
    m_numberKeys = c.type == ColumnType::Number || c.sortsByKey;
}

void GridProxy::updateKeys(int firstRow, int lastRow) const {
    // A change of many rows makes the keys afresh at the next comparison.
    if (lastRow - firstRow > 64 || lastRow >= int(m_keys.size())) {
        m_keyColumn = -1;
        return;
    }
    for (int r = std::max(firstRow, 0); r <= lastRow; ++r)
        makeKey(r, m_keyColumn, m_keys[size_t(r)]);
}

bool GridProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (!m_store)
        return QSortFilterProxyModel::lessThan(left, right);
    const int column = left.column();
    if (column != m_keyColumn || int(m_keys.size()) != m_store->rowCount())
        buildKeys(column);
    const size_t l = size_t(left.row()), r = size_t(right.row());
    if (l >= m_keys.size() || r >= m_keys.size())
        return false;
    const SortKey& a = m_keys[l];
    const SortKey& b = m_keys[r];
    // Empty cells first; equal values keep the record order (stable sort).
    if (!a.valid || !b.valid)
        return !a.valid && b.valid;
    if (m_numberKeys)
        return a.number < b.number;
    return QString::compare(a.folded, b.folded, Qt::CaseSensitive) < 0;
}

bool GridProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // The proxy's own filter (a pattern on one column) still applies.
    return (!m_filters || m_filters->accepts(sourceRow)) &&
           QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
