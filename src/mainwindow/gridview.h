#pragma once

// The list views: a row store holding copies of the table values, a
// sort and filter proxy above it, and a read-only table view that works in
// record indexes, whatever the display order.

#include <QAbstractTableModel>
#include <QItemSelection>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

class ColumnFilters;
class FilterPopup;
class Prompts;

enum class ColumnType { Number, Text };

// The styles a column header can be drawn in: the normal one, or bold for
// a column with a filter condition (the orange background kept).
enum class HeaderStyle { cxS_NormalHeader, cxS_FilteredHeader };

struct GridColumn {
    QString name;    // component name, e.g. "cxGridColumn9"
    QString caption; // header text (translatable)
    ColumnType type = ColumnType::Text;
    Qt::Alignment alignment = Qt::AlignLeft;
    int designWidth = 64;
    // Display format of a number column: "0" stands for the number, as in
    // "0 MHz" (translatable). Empty shows the plain number.
    QString displayFormat;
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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void announce();

    QVector<GridColumn> m_columns;
    std::vector<QVariant> m_cells; // row-major, m_count rows
    std::vector<bool> m_highlighted;
    int m_count = 0;      // records the store holds
    int m_shownCount = 0; // records the views have been told about
    int m_updateDepth = 0;
    int m_firstDirty = -1, m_lastDirty = -1;
    bool m_countChanged = false;
};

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

class GridView : public QTableView {
    Q_OBJECT
public:
    // The view owns its store and proxy.
    GridView(const QString& objectName, QVector<GridColumn> columns, bool multiSelect,
             QWidget* parent = nullptr);

    RowStore* store() const { return m_store; }
    GridProxy* proxy() const { return m_proxy; }

    // Record index of the focused row, -1 when none.
    int focusedRecordIndex() const;
    // Record indexes of the selected rows, in the order they were selected.
    std::vector<int> selectedRecordIndexes() const;
    // Focuses (and selects) the row showing record i.
    void focusRecord(int record);
    // Focuses the row at display position p (clamped to the last row).
    void focusDisplayRow(int position);
    int focusedDisplayRow() const;
    void clearRecordSelection();

    // Best fit of every column to its content; the widths become the
    // proportions in which the columns fill the view's width. No column gets
    // narrower than its caption needs; where they do not all fit, the view
    // scrolls sideways.
    void bestFitColumns();

    // Column filters: a filter button in every column header, conditions
    // that combine with AND. prompts reports an invalid value typed into
    // the custom filter dialog.
    void enableColumnFilters(Prompts& prompts);
    ColumnFilters* filters() const { return m_filters; }
    // The header-style event: asked for every column after a condition
    // changed; cxS_FilteredHeader draws that column's header bold. Without
    // one every header is normal.
    void setHeaderStyleEvent(std::function<HeaderStyle(int column)> event);
    // The drop-down of a column under its header (also Alt+Down on the
    // focused column); nullptr without filters.
    FilterPopup* openFilterPopup(int column);
    FilterPopup* filterPopup() const; // the open one
    // The custom filter dialog of a column, modal; true when OK set the
    // column's condition.
    bool openCustomFilterDialog(int column);

    // Column searched by typing (-1: the focused column).
    void setIncrementalSearchColumn(int column) { m_searchColumn = column; }
    void setEmptyText(const QString& text) {
        m_emptyText = text;
        viewport()->update();
    }
    QString emptyText() const { return m_emptyText; }

signals:
    void cellDoubleClicked(int record);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setUpHeader(QHeaderView* header);
    void applyFilters();
    void refreshHeaderStyles();
    void updateMinimumWidths();
    void stretchColumns();
    void onSectionResized(int section, int oldSize, int newSize);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    int recordAt(int displayRow) const;

    RowStore* m_store;
    GridProxy* m_proxy;
    std::vector<int> m_fitWidths;
    // Per column: caption, sort arrow and filter button uncut.
    std::vector<int> m_minimumWidths;
    int m_searchColumn = -1;
    QString m_emptyText;
    QString m_searchText;
    qint64 m_lastSearchMs = 0;
    int m_rememberedDisplayRow = -1;
    bool m_stretching = false;
    bool m_searching = false;
    // Selected records in the order they were selected.
    std::vector<int> m_selectionOrder;
    std::vector<bool> m_inSelectionOrder;
    ColumnFilters* m_filters = nullptr; // child object
    Prompts* m_prompts = nullptr;
    std::function<HeaderStyle(int)> m_headerStyleEvent;
    QPointer<FilterPopup> m_popup;
};
