#pragma once

// Contrast ratios as the accessibility guidelines reckon them, read off
// rendered pixels: text wants 4.5 : 1, a control's parts 3 : 1.

#include <QImage>
#include <QRect>
#include <QRgb>

double Luminance(QRgb rgb);
double ContrastRatio(QRgb a, QRgb b);

// Text in an area of one background colour a row (plain or a vertical
// gradient): the text colour is the pixel that stands out most from its
// row, and the answer is its contrast with the background of the row
// where that is weakest. 1 when the area holds no text.
double TextContrast(const QImage& image, const QRect& area);
