#pragma once

// The list views: a row store holding copies of the table values, a
// sort and filter proxy above it, and a read-only table view that works in
// record indexes, whatever the display order.

#include "widgets/grid/gridproxy.h"
#include "widgets/grid/rowstore.h"

#include <QItemSelection>
#include <QMimeData>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <vector>

class ColumnFilters;
class FilterPopup;
class Prompts;

// The styles a column header can be drawn in: the normal one, or bold for
// a column with a filter condition (the orange background kept).
enum class HeaderStyle { cxS_NormalHeader, cxS_FilteredHeader };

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
    // Selects exactly these records and focuses focus (one of them).
    void selectRecords(const std::vector<int>& records, int focus);
    // Record indexes of the rows shown, in display order.
    std::vector<int> shownRecordIndexes() const;

    // A sort column is set: the rows are not in record order, so moves and
    // dragging are off.
    bool isSorted() const;
    // Back to record order.
    void clearSort();
    // Rows dragged and dropped within the view (off by default) report
    // recordsDropped; only while no sort column is set.
    void setRowsMovable(bool movable);
    // Shown as the rows' hint while a sort column keeps dragging off.
    void setSortedDragHint(const QString& hint);
    QString sortedDragHint() const { return m_sortedDragHint; }
    // The data a drag of these records carries; only this view takes it.
    QMimeData* dragMimeData(const std::vector<int>& records) const;

    // Best fit of every column to its content, caption and widest value:
    // each column gets that width, and the rest of the view's width is
    // shared out in proportion to it. Where the contents do not all fit, the
    // view scrolls sideways. A cell cut anyway (a later longer value, a
    // column the user narrowed) shows its text as its tooltip.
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
    // A drop of records (ascending) before the record target, or at the end
    // for target == recordCount().
    void recordsDropped(const std::vector<int>& records, int target);
    // The sort column was set or cleared.
    void sortChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setUpHeader(QHeaderView* header);
    void applyFilters();
    void refreshHeaderStyles();
    void updateMinimumWidths();
    void stretchColumns();
    // Per column the narrowest the automatic layout gives: the caption's
    // minimum, and the widest value of the last best fit.
    std::vector<int> floorWidths() const;
    void onSectionResized(int section, int oldSize, int newSize);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    int recordAt(int displayRow) const;
    void updateDragState();
    bool takesDrops() const;
    void onSortChanged();
    // The records of a drag from this view; empty for any other data.
    std::vector<int> draggedRecords(const QMimeData* mime) const;
    // The drop target for a point in the viewport, and the indicator's y.
    int dropTarget(const QPoint& pos, int* lineY) const;

    RowStore* m_store;
    GridProxy* m_proxy;
    std::vector<int> m_fitWidths;
    // Per column: caption, sort arrow and filter button uncut.
    std::vector<int> m_minimumWidths;
    // Per column: the widest value of the last best fit, with its margins;
    // 0 before one.
    std::vector<int> m_valueWidths;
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
    QString m_sortedDragHint;
    bool m_rowsMovable = false;
    int m_dropLineY = -1; // the drop indicator, -1 while none
};
