#include "mainwindow/filterheader.h"

#include "mainwindow/gridfilter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

namespace {
const QColor kFunnelColour(0, 64, 128);
const QColor kButtonHover(255, 196, 128);
const QColor kButtonPressed(255, 170, 90);
const QColor kButtonBorder(176, 88, 0);
// Keeps the button off the section's edge, where dragging resizes.
constexpr int kEdgeGap = 4;
constexpr int kButtonWidth = 13;
} // namespace

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setMouseTracking(true);
}

void FilterHeader::setFilters(const ColumnFilters* filters) {
    m_filters = filters;
    viewport()->update();
}

QRect FilterHeader::buttonRectIn(const QRect& s) const {
    const int height = std::min(s.height() - 6, 16);
    if (s.width() < ButtonSpace + 4 || height <= 0)
        return {};
    return {s.right() - kEdgeGap - kButtonWidth + 1, s.top() + (s.height() - height) / 2,
            kButtonWidth, height};
}

QRect FilterHeader::filterButtonRect(int section) const {
    if (section < 0 || section >= count() || isSectionHidden(section))
        return {};
    const QRect s(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height());
    return buttonRectIn(s);
}

int FilterHeader::buttonAt(const QPoint& pos) const {
    const int section = logicalIndexAt(pos);
    return section >= 0 && filterButtonRect(section).contains(pos) ? section : -1;
}

void FilterHeader::setOpenSection(int section) {
    if (m_openSection == section)
        return;
    m_openSection = section;
    viewport()->update();
}

void FilterHeader::setHovered(int section) {
    if (m_hovered == section)
        return;
    m_hovered = section;
    viewport()->update();
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    // What the style's header drawing does, with the label and the sort
    // arrow kept clear of the button.
    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    const QPointF oldOrigin = painter->brushOrigin();
    painter->setBrushOrigin(rect.topLeft());
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    painter->setBrushOrigin(oldOrigin);

    QStyleOptionHeaderV2 inner = opt;
    inner.rect = rect.adjusted(0, 0, -ButtonSpace, 0);
    QStyleOptionHeaderV2 label = inner;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &inner, this);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeaderV2 arrow = inner;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &inner, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }

    const QRect button = buttonRectIn(rect);
    if (button.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool open = m_openSection == logicalIndex;
    if (open || m_hovered == logicalIndex) {
        painter->setPen(kButtonBorder);
        painter->setBrush(open ? kButtonPressed : kButtonHover);
        painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
    // A funnel: the wide rim on top, the spout below.
    const QPointF c = QRectF(button).center();
    QPainterPath funnel;
    funnel.moveTo(c.x() - 4.5, c.y() - 4.0);
    funnel.lineTo(c.x() + 4.5, c.y() - 4.0);
    funnel.lineTo(c.x() + 1.2, c.y() + 0.2);
    funnel.lineTo(c.x() + 1.2, c.y() + 4.5);
    funnel.lineTo(c.x() - 1.2, c.y() + 3.3);
    funnel.lineTo(c.x() - 1.2, c.y() + 0.2);
    funnel.closeSubpath();
    const bool filtered = m_filters && m_filters->hasCondition(logicalIndex);
    painter->setPen(QPen(kFunnelColour, 1.0));
    painter->setBrush(filtered ? QBrush(kFunnelColour) : QBrush(QColor(255, 255, 255, 160)));
    painter->drawPath(funnel);
    painter->restore();
}

QSize FilterHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.rwidth() += ButtonSpace;
    return size;
}

void FilterHeader::mousePressEvent(QMouseEvent* event) {
    const int section =
        event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    if (section < 0) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    // The drop-down opens on the press; the release must not sort.
    m_eatRelease = true;
    event->accept();
    emit filterButtonClicked(section);
}

void FilterHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (m_eatRelease) {
        m_eatRelease = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void FilterHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    if (buttonAt(event->position().toPoint()) >= 0) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void FilterHeader::mouseMoveEvent(QMouseEvent* event) {
    setHovered(buttonAt(event->position().toPoint()));
    QHeaderView::mouseMoveEvent(event);
}

void FilterHeader::leaveEvent(QEvent* event) {
    setHovered(-1);
    QHeaderView::leaveEvent(event);
}
