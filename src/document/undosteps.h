#pragma once

// The steps of the document's history. Each keeps only what its change
// touched: inserts and edits the records before and after and their
// positions, deletes the removed records with their positions. A delete
// is undone by putting the records back and renumbering the references
// that name records, which is exact because the table operations leave
// references naming no record (dangling ones, 255, 65535) as they are.
// Here the base of every step; the steps, by kind, in the *steps.h headers
// beside it. All are the document's own.

#include "document/databasedocument.h"
#include "document/stepeffect.h"

#include <QString>
#include <QStringList>

#include <cstddef>

class UndoStep {
public:
    virtual ~UndoStep() = default;
    virtual void redo(Database& db, StepEffect& effect) = 0;
    virtual void undo(Database& db, StepEffect& effect) = 0;
    // Memory the step holds, itself included.
    virtual std::size_t bytes() const = 0;

    // The message constant with its arguments, composed when asked so the
    // name follows the current language.
    void setText(const char* constant, const QStringList& arguments) {
        m_constant = constant;
        m_arguments = arguments;
    }
    QString text() const;

protected:
    std::size_t textBytes() const;

private:
    const char* m_constant = nullptr;
    QStringList m_arguments;
};
