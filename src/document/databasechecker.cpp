#include "document/databasechecker.h"

#include "document/stepeffect.h"

namespace {

// The device settings take no part in the check.
bool listOf(DatabaseDocument::Table table, CheckList& list) {
    switch (table) {
    case DatabaseDocument::Table::Lnbs:
        list = CheckList::Lnbs;
        return true;
    case DatabaseDocument::Table::Satellites:
        list = CheckList::Satellites;
        return true;
    case DatabaseDocument::Table::Transponders:
        list = CheckList::Transponders;
        return true;
    case DatabaseDocument::Table::Channels:
        list = CheckList::Channels;
        return true;
    case DatabaseDocument::Table::DeviceSettings:
        return false;
    }
    return false;
}

} // namespace

DatabaseChecker::DatabaseChecker(const DatabaseDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
    m_engine.rebuild(document.database());
    connect(&document, &DatabaseDocument::changed, this, &DatabaseChecker::documentChanged);
}

const std::vector<CheckProblem>& DatabaseChecker::problems() const {
    if (!m_problemsValid) {
        m_problems = m_engine.problems(m_document.database());
        m_problemsValid = true;
    }
    return m_problems;
}

int DatabaseChecker::problemCount() const {
    return m_engine.problemCount(m_document.database());
}

void DatabaseChecker::noteLnbReplaced(int satellite, int lnb) {
    m_engine.noteLnbReplaced(m_document.database(), satellite, lnb);
    m_problemsValid = false;
    emit problemsChanged();
}

// The tables reset first, then the rows; the lists over their limits are
// read from the counts.
void DatabaseChecker::documentChanged(const StepEffect& effect) {
    for (int t = 0; t < StepEffect::TableCount; ++t) {
        if (effect.reset[t])
            rowsChanged(DatabaseDocument::Table(t), -1, -1);
    }
    if (effect.hasRows())
        rowsChanged(effect.rowsTable, effect.firstRow, effect.lastRow);
    if (effect.counts) {
        m_problemsValid = false;
        emit problemsChanged();
    }
}

void DatabaseChecker::rowsChanged(DatabaseDocument::Table table, int first, int last) {
    CheckList list;
    if (!listOf(table, list))
        return;
    m_engine.update(m_document.database(), list, first, last);
    m_problemsValid = false;
    emit problemsChanged();
}
