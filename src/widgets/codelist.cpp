#include "widgets/codelist.h"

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
