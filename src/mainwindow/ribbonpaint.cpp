#include "mainwindow/ribbonpaint.h"

#include <QIcon>
#include <QStylePainter>
#include <QToolButton>

void RibbonPaint::panelAndIcon(QStylePainter& p, QStyleOptionToolButton opt,
                               const QToolButton& button, const QRect& iconRect) {
    opt.text.clear();
    opt.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const QIcon::Mode mode = !button.isEnabled()
                                 ? QIcon::Disabled
                                 : (button.underMouse() ? QIcon::Active : QIcon::Normal);
    button.icon().paint(&p, iconRect, Qt::AlignCenter, mode);
    p.setPen(button.palette().color(button.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                    QPalette::ButtonText));
}
