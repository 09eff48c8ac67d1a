#include "mainwindow/ribbonbutton.h"

#include <QPainter>

void RibbonButton::setMnemonic(int position) {
    if (position == m_mnemonic)
        return;
    m_mnemonic = position;
    update();
}

QChar RibbonButton::mnemonicLetter() const {
    const QString caption = text();
    if (m_mnemonic < 0 || m_mnemonic >= caption.size())
        return {};
    // Lower case as the keys give it: the Turkish İ is the key of i.
    return QString(caption.at(m_mnemonic)).toLower().at(0);
}

void RibbonButton::setMnemonicShown(bool shown) {
    if (shown == m_mnemonicShown)
        return;
    m_mnemonicShown = shown;
    update();
}

void RibbonButton::drawCaptionLine(QPainter& p, const QRect& rect, int flags, const QString& line,
                                   int start) const {
    const int at = m_mnemonic - start;
    if (!m_mnemonicShown || at < 0 || at >= line.size()) {
        p.drawText(rect, flags, line);
        return;
    }
    // The style's mnemonic marker: the other ampersands doubled, one
    // before the letter.
    QString marked = line.left(at);
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString rest = line.mid(at);
    rest.replace(QLatin1Char('&'), QStringLiteral("&&"));
    p.drawText(rect, flags | Qt::TextShowMnemonic, marked + QLatin1Char('&') + rest);
}
