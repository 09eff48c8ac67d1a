#pragma once

// The look every window shares: Calibri text (the start-up puts Carlito in
// where it is missing), the caption and grid colours and the shaded label
// panel beside a control.

#include <QColor>
#include <QFont>

class QLabel;

namespace Style {
// Dialogs, grids and the main window write at this size, in pixels.
constexpr int TextPixelSize = 13;

QFont calibri(int pixelSize, bool bold = false);
inline QFont textFont(bool bold = false) {
    return calibri(TextPixelSize, bold);
}

// The dark blue of captions on the light blue panels.
inline const QColor CaptionColour(0x15, 0x42, 0x8B);

// Grid rows by display position, the selected rows, the column lines and
// the orange header.
inline const QColor EvenRowColour(233, 241, 254);
inline const QColor OddRowColour(255, 255, 255);
inline const QColor SelectedRowColour(255, 128, 64);
// Dark on the orange: white there reads at 2.5 : 1 only.
inline const QColor SelectedTextColour(0, 0, 0);
inline const QColor GridLineColour(218, 218, 218);
inline const QColor HeaderColour(255, 128, 0);
inline const QColor HeaderTextColour(0, 64, 128);

// The field of a value shown read-only.
inline const QColor ReadOnlyFieldColour(240, 240, 240);

// The shaded panel with the bold caption left of a control.
void setLabelPanelLook(QLabel* label);

// A scroll bar's handle, and its border (also the handle under the mouse).
inline const QColor ScrollBarHandleColour(112, 112, 112);
inline const QColor ScrollBarHandleBorderColour(80, 80, 80);
// Every scroll bar of the program: a handle that stands out from its
// groove (3 : 1), where the usual look has white on light grey.
void applyScrollBarLook();
} // namespace Style
