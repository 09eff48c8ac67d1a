#include "document/undosteps.h"

#include "localisation/pluralforms.h"

QString UndoStep::text() const {
    if (!m_constant)
        return QString();
    // One pass, so a "%1" inside a name stays as it is; the counts choose
    // their forms in the language in force.
    return CountedConstText(m_constant, m_arguments);
}

std::size_t UndoStep::textBytes() const {
    std::size_t total = 0;
    for (const QString& a : m_arguments)
        total += sizeof(QString) + std::size_t(a.capacity()) * sizeof(QChar);
    return total;
}
