#include "support/gui/contrast.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <cmath>

double Luminance(QRgb rgb) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TextContrast(const QImage& image, const QRect& area) {
    const QRect r = area.intersected(image.rect());
    QVector<QRgb> background;
    QRgb text = 0;
    double strongest = 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
        QRgb commonest = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                commonest = it.key();
            }
        }
        background << commonest;
        for (int x = r.left(); x <= r.right(); ++x) {
            const double c = ContrastRatio(image.pixel(x, y), commonest);
            if (c > strongest) {
                strongest = c;
                text = image.pixel(x, y);
            }
        }
    }
    if (strongest == 1)
        return 1;
    // Rows the text is on: a pixel of them close to the text's colour.
    double weakest = strongest;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool holdsText = false;
        for (int x = r.left(); x <= r.right() && !holdsText; ++x)
            holdsText = ContrastRatio(image.pixel(x, y), text) < 1.1;
        if (holdsText)
            weakest = std::min(weakest, ContrastRatio(text, background.at(y - r.top())));
    }
    return weakest;
}
