#include "mainwindow/ribbon.h"

#include "widgets/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {
const QColor kBandTop(0xEA, 0xF2, 0xFC);
const QColor kBandBottom(0xC5, 0xDA, 0xF2);
const QColor kGroupBorder(0x8D, 0xB2, 0xE3);
const QColor kCaptionBand(0xC2, 0xD8, 0xF1);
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
    pal.setColor(QPalette::WindowText, kGroupBorder);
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
    p.setPen(kGroupBorder);
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    const QRectF band(r.left(), height() - 18, r.width(), 17.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kCaptionBand);
    p.drawRoundedRect(band, 3, 3);
}

namespace {
constexpr int kIconSize = 32;
constexpr int kIconTop = 3;
constexpr int kCaptionTop = kIconTop + kIconSize + 3;
constexpr int kButtonPadding = 4; // left and right of the caption
// The picture and its padding: the buttons, the small column and the usage
// bars fit at 800 pixels in every shipped language.
constexpr int kButtonMinimumWidth = kIconSize + 2 * kButtonPadding;
constexpr int kBarWidth = 100;
constexpr int kCaptionGap = 4; // between a usage bar's caption and its bar
} // namespace

namespace {
constexpr int kSmallIconSize = 16;
constexpr int kSmallButtonHeight = 22;
constexpr int kSmallIconLeft = 2;
constexpr int kSmallCaptionLeft = kSmallIconLeft + kSmallIconSize + 3;
constexpr int kSmallPadding = 3; // right of the caption

// The style draws the raised panel; picture and caption are placed by the
// button. Leaves the pen set for the caption.
void paintPanelAndIcon(QStylePainter& p, QStyleOptionToolButton opt, const QToolButton& button,
                       const QRect& iconRect) {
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
} // namespace

SmallButton::SmallButton(const QString& objectName, const QString& iconPath, QWidget* parent)
    : QToolButton(parent) {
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
    paintPanelAndIcon(
        p, opt, *this,
        QRect(kSmallIconLeft, (height() - kSmallIconSize) / 2, kSmallIconSize, kSmallIconSize));
    p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

LargeButton::LargeButton(const QString& objectName, const QString& iconPath, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(objectName);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setIcon(QIcon(iconPath));
    setIconSize(QSize(kIconSize, kIconSize));
    setFont(Style::textFont());
    setFixedHeight(Ribbon::Height - 30);
    setFocusPolicy(Qt::NoFocus);
}

void LargeButton::setCaption(const QString& caption) {
    setText(caption);
    if (m_hintFollowsCaption)
        setToolTip(caption);
    updateGeometry();
}

QStringList LargeButton::captionLines() const {
    const QString caption = text();
    const QFontMetrics fm = fontMetrics();
    QStringList best{caption};
    int bestWidth = fm.horizontalAdvance(caption);
    // Breaking only pays where it makes the button narrower.
    if (bestWidth <= kButtonMinimumWidth - 2 * kButtonPadding)
        return best;
    for (int i = caption.indexOf(QLatin1Char(' ')); i >= 0;
         i = caption.indexOf(QLatin1Char(' '), i + 1)) {
        const QString first = caption.left(i).trimmed();
        const QString second = caption.mid(i + 1).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const int w = qMax(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
        if (w < bestWidth) {
            best = QStringList{first, second};
            bestWidth = w;
        }
    }
    return best;
}

QRect LargeButton::captionRect() const {
    return {kButtonPadding, kCaptionTop, width() - 2 * kButtonPadding, height() - kCaptionTop};
}

QSize LargeButton::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    int widest = kIconSize;
    for (const QString& line : captionLines())
        widest = qMax(widest, fm.horizontalAdvance(line));
    return {qMax(kButtonMinimumWidth, widest + 2 * kButtonPadding), Ribbon::Height - 30};
}

void LargeButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    paintPanelAndIcon(p, opt, *this,
                      QRect((width() - kIconSize) / 2, kIconTop, kIconSize, kIconSize));
    const QRect area = captionRect();
    const int lineHeight = fontMetrics().height();
    int top = area.top();
    for (const QString& line : captionLines()) {
        p.drawText(QRect(area.left(), top, area.width(), lineHeight),
                   Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight;
    }
}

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
    p.setPen(kGroupBorder);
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
