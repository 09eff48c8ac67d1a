#pragma once

#include <QStyledItemDelegate>

// Row colours by display position, and no focus frame around the current
// cell: the row indicator shows the focused row.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Space between a cell's text and its edges.
    static constexpr int CellMargin = 3;

    // Plain text on the row colour. The style's item painting lays every
    // cell out as rich text, which makes a grid page cost several times more.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
