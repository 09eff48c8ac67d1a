#include "document/undosteps.h"

#include "localisation/messages.h"

QString UndoStep::text() const {
    if (!m_constant)
        return QString();
    QString text = ConstText(m_constant);
    // One pass, so a "%1" inside a name stays as it is.
    switch (m_arguments.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(m_arguments[0]);
    case 2:
        return text.arg(m_arguments[0], m_arguments[1]);
    default:
        return text.arg(m_arguments[0], m_arguments[1], m_arguments[2]);
    }
}

std::size_t UndoStep::textBytes() const {
    std::size_t total = 0;
    for (const QString& a : m_arguments)
        total += sizeof(QString) + std::size_t(a.capacity()) * sizeof(QChar);
    return total;
}
