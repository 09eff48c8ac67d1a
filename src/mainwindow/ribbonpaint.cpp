#include "mainwindow/ribbonpaint.h"

#include <QIcon>
#include <QStylePainter>
#include <QToolButton>

void RibbonPaint::panelAndIcon(QStylePainter& p, QStyleOptionToolButton opt,
                               const QToolButton& button, const QRect& iconRect) {
    opt.text.clear();
    opt.icon = QIcon();
    // The button the keys have reached looks as under the mouse.
    const bool highlighted = button.underMouse() || button.hasFocus();
    if (button.hasFocus() && button.isEnabled())
        opt.state |= QStyle::State_MouseOver | QStyle::State_Raised;
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const QIcon::Mode mode =
        !button.isEnabled() ? QIcon::Disabled : (highlighted ? QIcon::Active : QIcon::Normal);
    button.icon().paint(&p, iconRect, Qt::AlignCenter, mode);
    p.setPen(button.palette().color(button.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                    QPalette::ButtonText));
}
