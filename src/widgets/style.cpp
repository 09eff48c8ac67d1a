#include "widgets/style.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {
// The platform's style, but for the scroll bars' handles: the usual ones
// are nearly white on a light grey groove, and the palette cannot part
// them (both follow the button colour).
class ScrollBarLookStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider) ||
            bar->minimum == bar->maximum)
            return;
        const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (handle.isEmpty())
            return;
        const bool active = (bar->activeSubControls & SC_ScrollBarSlider) &&
                            (bar->state & (State_MouseOver | State_Sunken));
        painter->save();
        painter->fillRect(handle, Style::ScrollBarHandleBorderColour);
        painter->fillRect(handle.adjusted(1, 1, -1, -1), active ? Style::ScrollBarHandleBorderColour
                                                                : Style::ScrollBarHandleColour);
        painter->restore();
    }
};
} // namespace

namespace Style {

QFont calibri(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setLabelPanelLook(QLabel* label) {
    label->setFont(textFont(true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fa,"
        " stop:1 #d3e0f1); border: 1px solid #a9c0de; border-radius: 2px;"
        " padding-left: 6px; padding-right: 6px; color: #15428b; }"));
}

void applyScrollBarLook() {
    if (dynamic_cast<ScrollBarLookStyle*>(QApplication::style()))
        return; // a second program in the same process (the tests)
    const QPalette palette = QApplication::palette(); // a new style brings its own
    QApplication::setStyle(new ScrollBarLookStyle);
    QApplication::setPalette(palette);
}

} // namespace Style
