#pragma once

#include <QSortFilterProxyModel>

#include <vector>

class ColumnFilters;
class RowStore;

// Sorting by the column type: numbers as numbers, texts as texts (without
// regard to case), a text column with sort keys by its keys; filtering by the column conditions,
// when there are any.
class GridProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridProxy(QObject* parent = nullptr);
    RowStore* store() const { return m_store; }
    void setFilters(const ColumnFilters* filters) { m_filters = filters; }
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // A sort compares every record some 14 times (10000 records): each
    // record's key is made once, so a comparison neither folds case nor
    // converts a variant.
    struct SortKey {
        bool valid = false; // an empty cell sorts first
        qlonglong number = 0;
        QString folded;
    };
    void buildKeys(int column) const;
    void updateKeys(int firstRow, int lastRow) const;
    // In place: a refill folds into the buffers of the keys before.
    void makeKey(int record, int column, SortKey& key) const;

    RowStore* m_store = nullptr;
    const ColumnFilters* m_filters = nullptr;
    mutable std::vector<SortKey> m_keys; // by record, of m_keyColumn when that is set
    mutable int m_keyColumn = -1;        // -1: no keys made
    mutable bool m_numberKeys = false;
};
