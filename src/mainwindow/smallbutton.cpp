#include "mainwindow/smallbutton.h"

#include "mainwindow/ribbonpaint.h"
#include "widgets/style.h"

#include <QIcon>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int kSmallIconSize = 16;
constexpr int kSmallButtonHeight = 22;
constexpr int kSmallIconLeft = 2;
constexpr int kSmallCaptionLeft = kSmallIconLeft + kSmallIconSize + 3;
constexpr int kSmallPadding = 3; // right of the caption
} // namespace

SmallButton::SmallButton(const QString& objectName, const QString& iconPath, QWidget* parent)
    : RibbonButton(parent) {
    setObjectName(objectName);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setIcon(QIcon(iconPath));
    setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    setFont(Style::textFont());
    setFixedHeight(kSmallButtonHeight);
    setFocusPolicy(Qt::NoFocus);
}

void SmallButton::setCaption(const QString& caption) {
    setText(caption);
    updateGeometry();
}

QRect SmallButton::captionRect() const {
    return {kSmallCaptionLeft, 0, width() - kSmallCaptionLeft - kSmallPadding, height()};
}

QSize SmallButton::sizeHint() const {
    return {kSmallCaptionLeft + fontMetrics().horizontalAdvance(text()) + kSmallPadding,
            kSmallButtonHeight};
}

void SmallButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    RibbonPaint::panelAndIcon(
        p, opt, *this,
        QRect(kSmallIconLeft, (height() - kSmallIconSize) / 2, kSmallIconSize, kSmallIconSize));
    drawCaptionLine(p, captionRect(), Qt::AlignLeft | Qt::AlignVCenter, text(), 0);
}
