#pragma once

// The check of the document's database, kept current through the
// document's signals: each change re-evaluates only the records it can
// affect, so a panel can show the problems after every edit.

#include "check/checkrules.h"
#include "document/databasedocument.h"

#include <QObject>

#include <vector>

class DatabaseChecker : public QObject {
    Q_OBJECT
public:
    // Checks the document's database now and follows it from here on.
    explicit DatabaseChecker(const DatabaseDocument& document, QObject* parent = nullptr);

    // In list order, as CheckDatabase gives them (plus the notes).
    const std::vector<CheckProblem>& problems() const;
    int problemCount() const;

    // A copied satellite got another LNB than it had (lnb: the one used);
    // listed until the satellite list next changes.
    void noteLnbReplaced(int satellite, int lnb);

signals:
    // After any change of the problems or their records.
    void problemsChanged();

private:
    void documentChanged(const StepEffect& effect);
    void rowsChanged(DatabaseDocument::Table table, int first, int last);

    const DatabaseDocument& m_document;
    CheckEngine m_engine;
    mutable std::vector<CheckProblem> m_problems;
    mutable bool m_problemsValid = false;
};
