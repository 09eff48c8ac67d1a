#include "widgets/codelist.h"

#include <QKeyEvent>
#include <QWheelEvent>

void CodeList::loadCode(int code) {
    m_loadedCode = code;
    m_loadedPosition = code >= 0 && code < count() ? code : -1;
    setCurrentIndex(m_loadedPosition);
}

uint8_t CodeList::storedCode() const {
    if (currentIndex() == m_loadedPosition)
        return uint8_t(m_loadedCode);
    return currentIndex() >= 0 ? uint8_t(currentIndex()) : uint8_t(255);
}

void CodeList::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
}

void CodeList::showPopup() {
    if (!m_readOnly)
        QComboBox::showPopup();
}

void CodeList::keyPressEvent(QKeyEvent* event) {
    // Tab and the dialog's keys (Enter, Esc) still reach the dialog.
    if (m_readOnly)
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

void CodeList::wheelEvent(QWheelEvent* event) {
    if (m_readOnly)
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}
