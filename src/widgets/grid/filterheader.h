#pragma once

// The grids' column header with a filter button at the right of every
// section. The button shows a filled funnel while its column has a
// condition and an outlined one otherwise; pressing it asks for the
// column's drop-down. A press anywhere else in the header sorts and resizes
// as usual.

#include "widgets/grid/gridheader.h"

class ColumnFilters;

class FilterHeader : public GridHeader {
    Q_OBJECT
public:
    // Room the button takes at the right of a section.
    static constexpr int ButtonSpace = 17;

    explicit FilterHeader(QWidget* parent = nullptr);

    void setFilters(const ColumnFilters* filters);
    // The button of a section, in the header's viewport coordinates.
    QRect filterButtonRect(int section) const;
    // The section whose drop-down is open: its button is drawn pressed.
    void setOpenSection(int section);
    int openSection() const { return m_openSection; }

signals:
    void filterButtonClicked(int section);

protected:
    int rightSpace() const override { return ButtonSpace; }
    bool boldCaptions() const override { return true; }
    void paintSectionExtras(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect buttonRectIn(const QRect& sectionRect) const;
    int buttonAt(const QPoint& pos) const; // section, -1 when no button is there
    void setHovered(int section);

    const ColumnFilters* m_filters = nullptr;
    int m_hovered = -1;
    int m_openSection = -1;
    bool m_eatRelease = false;
};
