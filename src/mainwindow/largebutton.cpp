#include "mainwindow/largebutton.h"

#include "mainwindow/ribbon.h"
#include "mainwindow/ribbonpaint.h"
#include "widgets/style.h"

#include <QIcon>
#include <QRegularExpression>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int kIconSize = 32;
constexpr int kIconTop = 3;
constexpr int kCaptionTop = kIconTop + kIconSize + 3;
constexpr int kButtonPadding = 4; // left and right of the caption
// The picture and its padding: the buttons, the small column and the usage
// bars fit at 800 pixels in every shipped language.
constexpr int kButtonMinimumWidth = kIconSize + 2 * kButtonPadding;
} // namespace

LargeButton::LargeButton(const QString& objectName, const QString& iconPath, QWidget* parent)
    : RibbonButton(parent) {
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
    // A caption hyphenated for its two lines ("Geräte- einstellungen") is
    // one word in the hint.
    static const QRegularExpression hyphenation(QStringLiteral("(\\p{L})- (\\p{Ll})"));
    if (m_hintFollowsCaption)
        setToolTip(QString(caption).replace(hyphenation, QStringLiteral("\\1\\2")));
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
    RibbonPaint::panelAndIcon(p, opt, *this,
                              QRect((width() - kIconSize) / 2, kIconTop, kIconSize, kIconSize));
    const QRect area = captionRect();
    const int lineHeight = fontMetrics().height();
    const QString caption = text();
    int top = area.top();
    int start = 0;
    for (const QString& line : captionLines()) {
        start = caption.indexOf(line, start);
        drawCaptionLine(p, QRect(area.left(), top, area.width(), lineHeight),
                        Qt::AlignHCenter | Qt::AlignTop, line, start);
        start += int(line.size());
        top += lineHeight;
    }
}
