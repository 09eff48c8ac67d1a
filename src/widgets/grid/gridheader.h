#pragma once

// Column headers of the grids. GridHeader draws every section flat in the
// header style's colours, the caption on the left and the sort arrow at its
// right, each in room of its own, and tells the view how narrow a section
// may become before the caption would be cut.

#include <QHeaderView>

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
