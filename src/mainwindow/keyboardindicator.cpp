#include "mainwindow/keyboardindicator.h"

#include "mainwindow/applicationeventfilter.h"
#include "widgets/keyboardstate.h"

#include <QEvent>
#include <QKeyEvent>

KeyboardIndicator::KeyboardIndicator(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("keyboardPanel"));
    setTextFormat(Qt::RichText);
}

KeyboardIndicator::~KeyboardIndicator() = default;

void KeyboardIndicator::followKeys() {
    m_filter = std::make_unique<ApplicationEventFilter>([this](QObject* watched, QEvent* event) {
        keyEvent(watched, event);
        return false;
    });
}

void KeyboardIndicator::refresh() {
    const KeyboardState k = ReadKeyboardState();
    auto indicator = [](const QString& text, bool on) {
        return on ? QStringLiteral("<b>%1</b>").arg(text)
                  : QStringLiteral("<span style=\"color:#a0a0a0\">%1</span>").arg(text);
    };
    setText(indicator(QStringLiteral("CAPS"), k.capsLock) + QStringLiteral("&nbsp;&nbsp;") +
            indicator(QStringLiteral("NUM"), k.numLock) + QStringLiteral("&nbsp;&nbsp;") +
            indicator(QStringLiteral("SCRL"), k.scrollLock) + QStringLiteral("&nbsp;&nbsp;") +
            QStringLiteral("<b>%1</b>")
                .arg(m_overwriteMode ? QStringLiteral("OVR") : QStringLiteral("INS")));
}

// Key events reach the window first; handling them there sees each once.
void KeyboardIndicator::keyEvent(QObject* watched, QEvent* event) {
    if (!watched->isWindowType())
        return;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && !key->isAutoRepeat())
            m_overwriteMode = !m_overwriteMode;
        refresh();
    } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusIn) {
        refresh();
    }
}
