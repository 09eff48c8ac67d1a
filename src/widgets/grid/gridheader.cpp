#include "widgets/grid/gridheader.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;

template <typename T> T headerValue(const QHeaderView& header, int section, int role, T fallback) {
    const QVariant v = header.model()
                           ? header.model()->headerData(section, header.orientation(), role)
                           : QVariant();
    return v.canConvert<T>() ? v.value<T>() : fallback;
}
} // namespace

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
}

QRect GridHeader::sectionRect(int section) const {
    if (section < 0 || section >= count() || isSectionHidden(section))
        return {};
    return {sectionViewportPosition(section), 0, sectionSize(section), viewport()->height()};
}

QRect GridHeader::arrowRectIn(const QRect& s) const {
    const int right = s.right() - rightSpace() - (ArrowSpace - kArrowWidth) / 2;
    return {right - kArrowWidth + 1, s.top(), kArrowWidth, s.height()};
}

QRect GridHeader::captionRectIn(const QRect& s) const {
    const int left = s.left() + TextMargin;
    const int right = s.right() - rightSpace() - ArrowSpace - TextMargin;
    return {left, s.top(), std::max(0, right - left + 1), s.height()};
}

QRect GridHeader::captionRect(int section) const {
    const QRect s = sectionRect(section);
    return s.isNull() ? QRect() : captionRectIn(s);
}

QRect GridHeader::sortArrowRect(int section) const {
    const QRect s = sectionRect(section);
    return s.isNull() ? QRect() : arrowRectIn(s);
}

int GridHeader::captionMinimum(int section) const {
    QFont font = headerValue<QFont>(*this, section, Qt::FontRole, this->font());
    if (boldCaptions())
        font.setBold(true);
    const QString caption = headerValue<QString>(*this, section, Qt::DisplayRole, QString());
    // One pixel more: the caption is drawn at fractional positions.
    return TextMargin + QFontMetrics(font).horizontalAdvance(caption) + 1 + TextMargin +
           ArrowSpace + rightSpace();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    // Flat, in the colour the header style gives: the style's own section
    // drawing shades it into a gradient.
    const QBrush background = headerValue<QBrush>(*this, logicalIndex, Qt::BackgroundRole,
                                                  palette().brush(QPalette::Button));
    painter->save();
    painter->fillRect(rect, background);
    painter->setPen(background.color().darker(130));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QBrush text = headerValue<QBrush>(*this, logicalIndex, Qt::ForegroundRole,
                                            palette().brush(QPalette::ButtonText));
    const QFont font = headerValue<QFont>(*this, logicalIndex, Qt::FontRole, this->font());
    const QRect caption = captionRectIn(rect);
    const QFontMetrics fm(font);
    const QString label = headerValue<QString>(*this, logicalIndex, Qt::DisplayRole, QString());
    painter->setFont(font);
    painter->setPen(text.color());
    painter->drawText(caption, int(defaultAlignment()) | Qt::TextSingleLine,
                      fm.elidedText(label, Qt::ElideRight, caption.width()));

    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        // Points up for ascending, down for descending.
        const QRectF a = arrowRectIn(rect);
        const double top = a.center().y() - kArrowHeight / 2.0;
        const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
        QPainterPath arrow;
        arrow.moveTo(a.left(), up ? top + kArrowHeight : top);
        arrow.lineTo(a.right() + 1, up ? top + kArrowHeight : top);
        arrow.lineTo(a.left() + kArrowWidth / 2.0, up ? top : top + kArrowHeight);
        arrow.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(arrow, text);
    }
    painter->restore();
    paintSectionExtras(painter, rect, logicalIndex);
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setWidth(captionMinimum(logicalIndex));
    return size;
}
