#include "mainwindow/ribbongroup.h"

#include "mainwindow/ribbon.h"
#include "mainwindow/ribbonpaint.h"
#include "widgets/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

RibbonGroup::RibbonGroup(const QString& objectName, Ribbon* ribbon) : QWidget(ribbon) {
    setObjectName(objectName);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 2, 3, 0);
    outer->setSpacing(0);
    m_items = new QHBoxLayout;
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(2);
    outer->addLayout(m_items, 1);
    m_caption = new QLabel(this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(Style::calibri(12));
    m_caption->setFixedHeight(17);
    QPalette pal = m_caption->palette();
    pal.setColor(QPalette::WindowText, Style::CaptionColour);
    m_caption->setPalette(pal);
    outer->addWidget(m_caption);
    auto* layout = ribbon->m_layout;
    layout->insertWidget(layout->count() - 1, this);
}

void RibbonGroup::addWidget(QWidget* item) {
    m_items->addWidget(item, 0, Qt::AlignTop);
}

void RibbonGroup::addSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(4);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, RibbonPaint::GroupBorder);
    line->setPalette(pal);
    line->setFrameShadow(QFrame::Plain);
    m_items->addWidget(line);
}

void RibbonGroup::addColumn(const QList<QWidget*>& items) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(3);
    for (QWidget* w : items)
        column->addWidget(w);
    column->addStretch(1);
    m_items->addLayout(column);
}

void RibbonGroup::setCaption(const QString& caption) {
    m_caption->setText(caption);
}
QString RibbonGroup::caption() const {
    return m_caption->text();
}

void RibbonGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xF5, 0xF9, 0xFE));
    g.setColorAt(1, QColor(0xDC, 0xE8, 0xF7));
    p.setPen(RibbonPaint::GroupBorder);
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    const QRectF band(r.left(), height() - 18, r.width(), 17.5);
    p.setPen(Qt::NoPen);
    p.setBrush(RibbonPaint::CaptionBand);
    p.drawRoundedRect(band, 3, 3);
}
