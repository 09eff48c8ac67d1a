#include "widgets/grid/rowstore.h"

#include "base/displayformat.h"
#include "widgets/style.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include <algorithm>

QString ApplyDisplayFormat(const QString& format, const QVariant& value) {
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok)
        return value.toString();
    return DisplayFormat::parse(format).showInteger(n);
}

RowStore::RowStore(QVector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)),
      m_highlighted(size_t(m_columns.size()), false) {
    for (const GridColumn& c : m_columns)
        m_keySlot.push_back(c.sortsByKey ? m_keyedColumns++ : -1);
}

void RowStore::beginUpdate() {
    ++m_updateDepth;
}

void RowStore::endUpdate() {
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0)
        announce();
}

void RowStore::announce() {
    const bool reset = m_countChanged || m_firstDirty != m_lastDirty;
    const int row = m_firstDirty;
    m_countChanged = false;
    m_firstDirty = m_lastDirty = -1;
    if (reset) {
        // The data has already changed; until now rowCount() kept reporting
        // what the views knew, so they never saw a row they were not told of.
        beginResetModel();
        m_shownCount = m_count;
        endResetModel();
    } else if (row >= 0 && row < m_shownCount && !m_columns.isEmpty()) {
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    }
}

void RowStore::setRecordCount(int count) {
    count = std::max(count, 0);
    if (count == m_count)
        return;
    m_cells.resize(size_t(count) * size_t(m_columns.size()));
    m_keys.resize(size_t(count) * size_t(m_keyedColumns));
    m_count = count;
    m_countChanged = true;
    if (m_updateDepth == 0)
        announce();
}

QVariant* RowStore::writableCell(int record, int column) {
    if (record < 0 || record >= m_count || column < 0 || column >= m_columns.size())
        return nullptr;
    return &m_cells[size_t(record) * size_t(m_columns.size()) + size_t(column)];
}

void RowStore::setValue(int record, int column, const QVariant& value) {
    if (QVariant* cell = writableCell(record, column)) {
        *cell = value;
        markWritten(record, column);
    }
}

void RowStore::setValue(int record, int column, QVariant&& value) {
    if (QVariant* cell = writableCell(record, column)) {
        *cell = std::move(value);
        markWritten(record, column);
    }
}

void RowStore::setValue(int record, int column, QVariant&& value, qlonglong sortKey) {
    QVariant* cell = writableCell(record, column);
    if (!cell)
        return;
    // The key first: an announced change re-sorts by it.
    if (const int slot = m_keySlot[size_t(column)]; slot >= 0)
        m_keys[size_t(record) * size_t(m_keyedColumns) + size_t(slot)] = sortKey;
    *cell = std::move(value);
    markWritten(record, column);
}

qlonglong RowStore::sortKey(int record, int column) const {
    if (record < 0 || record >= m_count || column < 0 || column >= m_columns.size())
        return 0;
    const int slot = m_keySlot[size_t(column)];
    return slot < 0 ? 0 : m_keys[size_t(record) * size_t(m_keyedColumns) + size_t(slot)];
}

void RowStore::markWritten(int record, int column) {
    if (m_updateDepth > 0) {
        if (m_firstDirty < 0) {
            m_firstDirty = m_lastDirty = record;
        } else {
            m_firstDirty = std::min(m_firstDirty, record);
            m_lastDirty = std::max(m_lastDirty, record);
        }
    } else if (record < m_shownCount) {
        const QModelIndex cell = index(record, column);
        emit dataChanged(cell, cell);
    }
}

const QVariant& RowStore::cell(int record, int column) const {
    static const QVariant none;
    if (record < 0 || record >= m_count || column < 0 || column >= m_columns.size())
        return none;
    return m_cells[size_t(record) * size_t(m_columns.size()) + size_t(column)];
}

QVariant RowStore::value(int record, int column) const {
    return cell(record, column);
}

QString RowStore::displayText(int record, int column) const {
    const QVariant& v = cell(record, column);
    if (!v.isValid())
        return QString();
    const GridColumn& col = m_columns.at(column);
    if (col.type == ColumnType::Number && !col.displayFormat.isEmpty())
        return ApplyDisplayFormat(col.displayFormat, v);
    return v.toString();
}

int RowStore::columnIndex(const QString& name) const {
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).name == name)
            return c;
    }
    return -1;
}

void RowStore::setColumnCaption(int c, const QString& caption) {
    if (c < 0 || c >= m_columns.size() || m_columns[c].caption == caption)
        return;
    m_columns[c].caption = caption;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void RowStore::setDisplayFormat(int c, const QString& format) {
    if (c < 0 || c >= m_columns.size() || m_columns[c].displayFormat == format)
        return;
    m_columns[c].displayFormat = format;
    if (m_count == 0)
        return;
    if (m_updateDepth > 0) {
        // Every row shows the column: announce it with the bracket.
        m_firstDirty = 0;
        m_lastDirty = std::max(m_lastDirty, m_count - 1);
    } else {
        emit dataChanged(index(0, c), index(m_shownCount - 1, c), {Qt::DisplayRole});
    }
}

void RowStore::setColumnHighlighted(int c, bool on) {
    if (c < 0 || c >= m_columns.size() || m_highlighted[size_t(c)] == on)
        return;
    m_highlighted[size_t(c)] = on;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

bool RowStore::isColumnHighlighted(int c) const {
    return c >= 0 && c < m_columns.size() && m_highlighted[size_t(c)];
}

QModelIndex RowStore::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= m_shownCount || column < 0 ||
        column >= m_columns.size())
        return {};
    return createIndex(row, column);
}

int RowStore::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownCount;
}

int RowStore::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowStore::data(const QModelIndex& index, int role) const {
    // Rows a shrinking bracket dropped stay counted until it ends, empty.
    if (!index.isValid() || index.row() >= m_shownCount || index.row() >= m_count)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
    case Qt::UserRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(m_columns.at(index.column()).alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RowStore::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const bool filtered = m_highlighted[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).caption;
    case Qt::FontRole:
        return Style::textFont(filtered);
    case Qt::BackgroundRole:
        // A filtered header defines no colour of its own: the normal one shows.
        return QBrush(Style::HeaderColour);
    case Qt::ForegroundRole:
        if (filtered)
            return QBrush(QApplication::palette().color(QPalette::WindowText));
        return QBrush(Style::HeaderTextColour);
    case Qt::InitialSortOrderRole:
        return int(Qt::AscendingOrder);
    default:
        return {};
    }
}

Qt::ItemFlags RowStore::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Draggable only where the view allows dragging.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}
