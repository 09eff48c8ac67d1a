#include "mainwindow/ribbon.h"

#include "mainwindow/ribbonpaint.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

Ribbon::Ribbon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dxRibbon1"));
    setFixedHeight(Height);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 3, 4, 3);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
}

void Ribbon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, RibbonPaint::BandTop);
    g.setColorAt(1, RibbonPaint::BandBottom);
    p.fillRect(rect(), g);
    p.setPen(RibbonPaint::GroupBorder);
    p.drawLine(0, height() - 1, width(), height() - 1);
}
