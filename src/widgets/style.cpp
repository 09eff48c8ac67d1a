#include "widgets/style.h"

#include <QLabel>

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

} // namespace Style
