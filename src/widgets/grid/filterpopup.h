#pragma once

// The filter drop-down of one column: "(All)", "(Custom...)", "(Blanks)",
// "(NonBlanks)", then the distinct values of the column in the rows that
// pass the other columns' conditions. A click or Enter on an entry applies
// it and closes the drop-down; Escape closes it unchanged; typing jumps to
// the first entry that begins with the typed text.

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class FilterHeader;
class GridView;
class QListView;
class QStringListModel;

class FilterPopup : public QFrame {
    Q_OBJECT
public:
    // The rows before the values.
    enum Row { AllRow, CustomRow, BlanksRow, NonBlanksRow, FirstValueRow };

    // Texts and values are read now, in the current language.
    FilterPopup(GridView& grid, int column);

    int column() const { return m_column; }
    // Every entry's text, in the drop-down's order.
    QStringList entries() const;
    int currentRow() const;
    void setCurrentRow(int row);

    // Shows the drop-down under the column's header, the entry of the
    // column's condition focused.
    void popUp();
    // What a click on row does.
    void choose(int row);

signals:
    // "(Custom...)" was chosen; the drop-down has closed.
    void customRequested(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int rowOfCondition() const;

    GridView& m_grid;
    QPointer<FilterHeader> m_header; // none when the grid has a plain header
    int m_column;
    QStringList m_values;
    QStringListModel* m_model;
    QListView* m_list;    // filterList
    QPoint m_lastPointer; // global, where the last real move left it
};
