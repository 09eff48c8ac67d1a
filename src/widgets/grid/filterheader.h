#pragma once

// Column headers of the grids. GridHeader draws every section flat in the
// header style's colours, the caption on the left and the sort arrow at its
// right, each in room of its own, and tells the view how narrow a section
// may become before the caption would be cut.
//
// FilterHeader adds a filter button at the right of every section. The
// button shows a filled funnel while its column has a condition and an
// outlined one otherwise; pressing it asks for the column's drop-down. A
// press anywhere else in the header sorts and resizes as usual.

#include <QHeaderView>

class ColumnFilters;

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    // Space between the caption and the section's left edge, and between
    // the caption and the sort arrow.
    static constexpr int TextMargin = 4;
    // Room the sort arrow takes, with the gap at its right.
    static constexpr int ArrowSpace = 12;

    explicit GridHeader(QWidget* parent = nullptr);

    // The narrowest the section can be with its caption uncut: caption, sort
    // arrow and what stands at the right. Measured in bold where the caption
    // can turn bold, so a new filter condition never cuts it.
    int captionMinimum(int section) const;
    // Where the caption and the sort arrow are drawn, in viewport coordinates.
    QRect captionRect(int section) const;
    QRect sortArrowRect(int section) const;

protected:
    // Room kept free at the right of every section.
    virtual int rightSpace() const { return 0; }
    // Captions drawn bold for a filter condition.
    virtual bool boldCaptions() const { return false; }
    // Drawn over a section once its caption and arrow are in place.
    virtual void paintSectionExtras(QPainter*, const QRect&, int) const {}

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QRect sectionRect(int section) const;
    QRect captionRectIn(const QRect& sectionRect) const;
    QRect arrowRectIn(const QRect& sectionRect) const;
};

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
