#include "widgets/grid/griddelegate.h"

#include "widgets/style.h"

#include <QPainter>

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->fillRect(opt.rect, opt.backgroundBrush);
    if (opt.text.isEmpty())
        return;
    const bool selected = opt.state & QStyle::State_Selected;
    const QRect area = opt.rect.adjusted(CellMargin, 0, -CellMargin, 0);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    const QString text = opt.fontMetrics.horizontalAdvance(opt.text) > area.width()
                             ? opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, area.width())
                             : opt.text;
    painter->drawText(area, int(opt.displayAlignment) | Qt::TextSingleLine, text);
    painter->restore();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    if (option->state & QStyle::State_Selected)
        option->backgroundBrush = Style::SelectedRowColour;
    else
        option->backgroundBrush = index.row() % 2 == 0 ? Style::EvenRowColour : Style::OddRowColour;
}
