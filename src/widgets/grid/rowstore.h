#pragma once

// The rows a grid shows: copies of the table values, by record index.
// Qt Core only, so the filter logic needs no view.

#include <QAbstractTableModel>
#include <QVariant>
#include <QVector>

#include <vector>

enum class ColumnType { Number, Text };

struct GridColumn {
    QString name;    // component name, e.g. "cxGridColumn9"
    QString caption; // header text (translatable)
    ColumnType type = ColumnType::Text;
    Qt::Alignment alignment = Qt::AlignLeft;
    int designWidth = 64;
    // Display format of a number column: "0" stands for the number, as in
    // "0 MHz" (translatable). Empty shows the plain number.
    QString displayFormat;
    // A text column that sorts by a number the row writer gives with each
    // value (an orbit West to East, a SID as a number).
    bool sortsByKey = false;
};

// Text a number shows under a display format ("0 MHz" -> "9750 MHz").
QString ApplyDisplayFormat(const QString& format, const QVariant& value);

// Grid record i always holds table entry i. Cells are QVariants: an int for
// number columns, a QString for text columns. Writes between beginUpdate()
// and endUpdate() are announced to the views once, at the closing
// endUpdate(): one changed row as dataChanged, anything more as a reset.
class RowStore : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowStore(QVector<GridColumn> columns, QObject* parent = nullptr);

    void beginUpdate();
    void endUpdate();
    bool inUpdate() const { return m_updateDepth > 0; }

    // A negative count counts as 0; the current count changes nothing.
    void setRecordCount(int count);
    int recordCount() const { return m_count; }

    void setValue(int record, int column, const QVariant& value);
    // A refill's new values move into the store.
    void setValue(int record, int column, QVariant&& value);
    // The value of a column that sorts by key, with its key.
    void setValue(int record, int column, QVariant&& value, qlonglong sortKey);
    // 0 outside the store and in columns that do not sort by key.
    qlonglong sortKey(int record, int column) const;
    QVariant value(int record, int column) const;
    // The stored cell without a copy; a null variant outside the store.
    const QVariant& cell(int record, int column) const;
    // The text the grid displays for a cell (display format applied).
    QString displayText(int record, int column) const;

    int columnCountTotal() const { return m_columns.size(); }
    const GridColumn& column(int c) const { return m_columns.at(c); }
    int columnIndex(const QString& name) const; // -1 when unknown
    void setColumnCaption(int c, const QString& caption);
    void setDisplayFormat(int c, const QString& format);

    // Column whose header is drawn bold (a filter condition is set).
    void setColumnHighlighted(int c, bool on);
    bool isColumnHighlighted(int c) const;

    // Without the base class's virtual calls: a sort makes two indexes per
    // comparison.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void announce();
    QVariant* writableCell(int record, int column);
    void markWritten(int record, int column);

    QVector<GridColumn> m_columns;
    std::vector<QVariant> m_cells; // row-major, m_count rows
    std::vector<int> m_keySlot;    // by column: its place among the keyed columns, or -1
    int m_keyedColumns = 0;
    std::vector<qlonglong> m_keys; // row-major over the keyed columns
    std::vector<bool> m_highlighted;
    int m_count = 0;      // records the store holds
    int m_shownCount = 0; // records the views have been told about
    int m_updateDepth = 0;
    int m_firstDirty = -1, m_lastDirty = -1;
    bool m_countChanged = false;
};
