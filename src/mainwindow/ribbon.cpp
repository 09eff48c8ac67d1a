#include "mainwindow/ribbon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor kBandTop(0xEA, 0xF2, 0xFC);
const QColor kBandBottom(0xC5, 0xDA, 0xF2);
const QColor kGroupBorder(0x8D, 0xB2, 0xE3);
const QColor kCaptionBand(0xC2, 0xD8, 0xF1);
const QColor kCaptionText(0x15, 0x42, 0x8B);

QFont ribbonFont(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
} // namespace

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
    g.setColorAt(0, kBandTop);
    g.setColorAt(1, kBandBottom);
    p.fillRect(rect(), g);
    p.setPen(kGroupBorder);
    p.drawLine(0, height() - 1, width(), height() - 1);
}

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
    m_caption->setFont(ribbonFont(12));
    m_caption->setFixedHeight(17);
    QPalette pal = m_caption->palette();
    pal.setColor(QPalette::WindowText, kCaptionText);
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
    line->setFixedWidth(6);
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, kGroupBorder);
    line->setPalette(pal);
    line->setFrameShadow(QFrame::Plain);
    m_items->addWidget(line);
}

void RibbonGroup::addColumn(const QList<QWidget*>& items) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(2, 2, 2, 2);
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
    p.setPen(kGroupBorder);
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    const QRectF band(r.left(), height() - 18, r.width(), 17.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kCaptionBand);
    p.drawRoundedRect(band, 3, 3);
}

LargeButton::LargeButton(const QString& objectName, const QString& iconPath, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(objectName);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setIcon(QIcon(iconPath));
    setIconSize(QSize(32, 32));
    setFont(ribbonFont(13));
    setMinimumWidth(64);
    setFixedHeight(Ribbon::Height - 30);
    setFocusPolicy(Qt::NoFocus);
}

void LargeButton::setCaption(const QString& caption) {
    setText(caption);
    if (m_hintFollowsCaption)
        setToolTip(caption);
}

UsageBar::UsageBar(const QString& objectName, const QColor& startColor, int maximum,
                   QWidget* parent)
    : QWidget(parent), m_start(startColor), m_maximum(maximum), m_text(QStringLiteral("0 (0%)")) {
    setObjectName(objectName);
    setFont(ribbonFont(12));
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

QSize UsageBar::sizeHint() const {
    // Caption column wide enough for the longest caption of the three bars.
    const int captionWidth = qMax(fontMetrics().horizontalAdvance(m_caption), 70) + 6;
    return {captionWidth + 100, 19};
}

void UsageBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int barWidth = 100;
    const QRect bar(width() - barWidth, 1, barWidth - 1, height() - 3);
    p.setPen(QColor(0x15, 0x42, 0x8B));
    p.drawText(QRect(0, 0, bar.left() - 4, height()), Qt::AlignRight | Qt::AlignVCenter, m_caption);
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
    p.setPen(kGroupBorder);
    p.drawRect(bar);
    p.setPen(Qt::black);
    p.drawText(bar, Qt::AlignCenter, m_text);
}

static void initResourcesOnce() {
    Q_INIT_RESOURCE(dishpoint);
}

void InitDishpointResources() {
    static bool done = false;
    if (!done) {
        done = true;
        initResourcesOnce();
    }
}
