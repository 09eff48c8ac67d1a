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
    // A cell whose text is cut shows it whole as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Whether the text does not fit the cell and is drawn cut.
    static bool isCut(const QFontMetrics& metrics, const QString& text, const QRect& cell);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
