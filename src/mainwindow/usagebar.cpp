#include "mainwindow/usagebar.h"

#include "mainwindow/ribbonpaint.h"
#include "widgets/style.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int kBarWidth = 100;
constexpr int kCaptionGap = 4; // between a usage bar's caption and its bar
} // namespace

UsageBar::UsageBar(const QString& objectName, const QColor& startColor, int maximum,
                   QWidget* parent)
    : QWidget(parent), m_start(startColor), m_maximum(maximum), m_text(QStringLiteral("0 (0%)")) {
    setObjectName(objectName);
    setFont(Style::calibri(12));
    setFixedHeight(19);
}

void UsageBar::setCaption(const QString& caption) {
    m_caption = caption;
    updateGeometry();
    update();
}

void UsageBar::setPosition(int position) {
    m_position = position;
    update();
}

void UsageBar::setText(const QString& text) {
    m_text = text;
    update();
}

QRect UsageBar::captionRect() const {
    return {0, 0, width() - kBarWidth - kCaptionGap, height()};
}

QRect UsageBar::barRect() const {
    return {width() - kBarWidth, 1, kBarWidth - 1, height() - 3};
}

QSize UsageBar::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_caption) + kCaptionGap + kBarWidth, 19};
}

void UsageBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect bar = barRect();
    p.setPen(Style::CaptionColour);
    p.drawText(captionRect(), Qt::AlignRight | Qt::AlignVCenter, m_caption);
    p.fillRect(bar, Qt::white);
    if (m_maximum > 0 && m_position > 0) {
        const int filled = int(qMin<qint64>(m_position, m_maximum) * bar.width() / m_maximum);
        const QRect fill(bar.left(), bar.top(), filled, bar.height());
        // The gradient spans the whole bar, so the fill's end shows how full it is.
        QLinearGradient g(bar.topLeft(), bar.topRight());
        g.setColorAt(0, m_start);
        g.setColorAt(1, Qt::white);
        p.fillRect(fill, g);
    }
    p.setPen(RibbonPaint::GroupBorder);
    p.drawRect(bar);
    if (m_text.isEmpty())
        return;
    // One text colour on every fill: a light backing keeps it readable on
    // the dark start colours.
    const QFontMetrics fm = fontMetrics();
    const int backingWidth = qMin(fm.horizontalAdvance(m_text) + 8, bar.width() - 1);
    const QRect backing(bar.center().x() - backingWidth / 2 + 1, bar.top() + 2, backingWidth,
                        bar.height() - 3);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(QRectF(backing), 3, 3);
    p.setPen(Qt::black);
    p.drawText(bar, Qt::AlignCenter, m_text);
}
