#include "widgets/grid/griddelegate.h"

#include "widgets/style.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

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
    const QString text = isCut(opt.fontMetrics, opt.text, opt.rect)
                             ? opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, area.width())
                             : opt.text;
    painter->drawText(area, int(opt.displayAlignment) | Qt::TextSingleLine, text);
    painter->restore();
}

bool GridDelegate::isCut(const QFontMetrics& metrics, const QString& text, const QRect& cell) {
    return metrics.horizontalAdvance(text) > cell.width() - 2 * CellMargin;
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && view && index.isValid() && event->type() == QEvent::ToolTip) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (!opt.text.isEmpty() && isCut(opt.fontMetrics, opt.text, opt.rect)) {
            const QRect cell = view->visualRect(index);
            QToolTip::showText(event->globalPos(), opt.text, view->viewport(), cell);
            return true;
        }
    }
    // Otherwise the view's own tooltip, if it has one.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    if (option->state & QStyle::State_Selected)
        option->backgroundBrush = Style::SelectedRowColour;
    else
        option->backgroundBrush = index.row() % 2 == 0 ? Style::EvenRowColour : Style::OddRowColour;
}
