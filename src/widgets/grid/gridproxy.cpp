#include "widgets/grid/gridproxy.h"

#include "widgets/grid/gridfilter.h"
#include "widgets/grid/rowstore.h"

namespace {
const QString& textOf(const QVariant& v, QString& scratch) {
    if (v.userType() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    scratch = v.toString();
    return scratch;
}
} // namespace

GridProxy::GridProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

RowStore* GridProxy::store() const {
    return qobject_cast<RowStore*>(sourceModel());
}

bool GridProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const RowStore* s = store();
    if (!s)
        return QSortFilterProxyModel::lessThan(left, right);
    const int column = left.column();
    const QVariant& a = s->cell(left.row(), column);
    const QVariant& b = s->cell(right.row(), column);
    // Empty cells first; equal values keep the record order (stable sort).
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    if (s->column(column).type == ColumnType::Number)
        return a.toLongLong() < b.toLongLong();
    QString sa, sb;
    return QString::compare(textOf(a, sa), textOf(b, sb), Qt::CaseInsensitive) < 0;
}

bool GridProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // The proxy's own filter (a pattern on one column) still applies.
    return (!m_filters || m_filters->accepts(sourceRow)) &&
           QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
