#pragma once

#include <QToolButton>

class QPainter;

// What the ribbon's large and small buttons share: the letter that starts
// the button's command with Alt, underlined while the mnemonics are shown,
// and the look of the button that has the keyboard's focus.
class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

    // The position in text() of the button's letter, -1 for none. The
    // caption itself stays as translated: hints and sizes follow it.
    void setMnemonic(int position);
    int mnemonic() const { return m_mnemonic; }
    // The letter, in lower case; null for none.
    QChar mnemonicLetter() const;
    void setMnemonicShown(bool shown);
    bool mnemonicShown() const { return m_mnemonicShown; }

protected:
    // Draws line, which starts at position start of text(), with its
    // letter underlined while the mnemonics are shown.
    void drawCaptionLine(QPainter& p, const QRect& rect, int flags, const QString& line,
                         int start) const;

private:
    int m_mnemonic = -1;
    bool m_mnemonicShown = false;
};
