#pragma once

// The steps of the document's history. Each keeps only what its change
// touched: inserts and edits the records before and after and their
// positions, deletes the removed records with their positions. A delete
// is undone by putting the records back and renumbering the references
// that name records, which is exact because the table operations leave
// references naming no record (dangling ones, 255, 65535) as they are.

#include "compare/copyplan.h"
#include "database/tableops.h"
#include "document/databasedocument.h"
#include "document/stepeffect.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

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

namespace UndoSteps {

std::unique_ptr<UndoStep> insertSatellite(const TSatRecord& record, int position);
std::unique_ptr<UndoStep> insertTransponder(const TTpRecord& record, int position);
std::unique_ptr<UndoStep> insertChannel(const TChannelRecord& record, int position);

std::unique_ptr<UndoStep> storeSatellite(int index, const TSatRecord& before,
                                         const TSatRecord& after, int to);
std::unique_ptr<UndoStep> storeTransponder(int index, const TTpRecord& before,
                                           const TTpRecord& after, int to);
std::unique_ptr<UndoStep> storeChannel(int index, const TChannelRecord& before,
                                       const TChannelRecord& after, int to);
std::unique_ptr<UndoStep> storeLnb(int index, const TLnbRecord& before, const TLnbRecord& after);
std::unique_ptr<UndoStep> storeDeviceSettings(const TDeviceSettings& before,
                                              const TDeviceSettings& after);

// These read what the delete will remove from db, before it is applied.
std::unique_ptr<UndoStep> deleteSatellite(const Database& db, int index);
std::unique_ptr<UndoStep> deleteTransponder(const Database& db, int index);
std::unique_ptr<UndoStep> deleteChannels(const Database& db, const std::vector<int>& indexes);

// Reordering. A placement step keeps the moved records' positions and the
// shift or block they went to; a reorder step keeps the order. focus: the
// record (by its position before) to focus afterwards; when it is none, a
// placement focuses its first moved record and a reorder nothing. No step
// when nothing would move; both read db before the change.
// The list a table's reorderings work on; nothing for the LNBs and the
// settings.
std::optional<OrderedList> orderedList(DatabaseDocument::Table table);
std::unique_ptr<UndoStep> place(const Database& db, DatabaseDocument::Table table,
                                const Placement& placement, int focus);
std::unique_ptr<UndoStep> reorder(const Database& db, DatabaseDocument::Table table,
                                  const std::vector<int>& order, int focus);

// ---- Copy from another database
// The plan's records stored and appended; reads the records it overwrites
// from db, before it is applied.
std::unique_ptr<UndoStep> copyRecords(const Database& db, const CopyPlan& plan);

} // namespace UndoSteps

// Transponder lists. The plan is valid for db: its positions name
// transponders of satIndex, none twice.
namespace UndoSteps {
std::unique_ptr<UndoStep> updateTransponders(const Database& db, int satIndex,
                                             const TpLists::TpUpdatePlan& plan);
// The satellite appended at index (the count) with its transponders,
// whose SatIndex the step sets.
std::unique_ptr<UndoStep> newSatelliteFromList(int index, const TSatRecord& satellite,
                                               std::vector<TTpRecord> transponders);
} // namespace UndoSteps
