#pragma once

#include <QSortFilterProxyModel>

class ColumnFilters;
class RowStore;

// Sorting by the column type: numbers as numbers, texts as texts (without
// regard to case); filtering by the column conditions, when there are any.
class GridProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridProxy(QObject* parent = nullptr);
    RowStore* store() const;
    void setFilters(const ColumnFilters* filters) { m_filters = filters; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const ColumnFilters* m_filters = nullptr;
};
