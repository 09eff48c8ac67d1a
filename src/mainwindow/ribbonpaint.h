#pragma once

// What the ribbon's parts paint alike: the band's colours and the panel
// and picture of its buttons.

#include <QColor>
#include <QStyleOptionToolButton>

class QRect;
class QStylePainter;
class QToolButton;

namespace RibbonPaint {
inline const QColor BandTop(0xEA, 0xF2, 0xFC);
inline const QColor BandBottom(0xC5, 0xDA, 0xF2);
inline const QColor GroupBorder(0x8D, 0xB2, 0xE3);
inline const QColor CaptionBand(0xC2, 0xD8, 0xF1);

// The style draws the raised panel; picture and caption are placed by the
// button. Leaves the pen set for the caption.
void panelAndIcon(QStylePainter& p, QStyleOptionToolButton opt, const QToolButton& button,
                  const QRect& iconRect);
} // namespace RibbonPaint
