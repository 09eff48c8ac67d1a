#pragma once

// The database being edited. Every change goes through here: the tables,
// whether they differ from the file last loaded or saved, and the undo
// history, in which each change is one step that keeps only the records
// and positions it touched.

#include "base/result.h"
#include "database/model.h"
#include "tplists/chdiff.h"
#include "tplists/tpdiff.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class UndoStep;
struct Placement;
struct StepEffect;
struct CopySelection;

class DatabaseDocument : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("document/stepeffect.h")
public:
    enum class Table { Lnbs, Satellites, Transponders, Channels, DeviceSettings };
    Q_ENUM(Table)

    static constexpr int DefaultStepLimit = 500;
    static constexpr std::size_t DefaultByteLimit = std::size_t(64) << 20;

    explicit DatabaseDocument(QObject* parent = nullptr);
    ~DatabaseDocument() override;

    const Database& database() const { return *m_db; }
    // True when the tables differ from the state last loaded or saved, as
    // far as the history can tell: undoing back to that state clears it.
    bool isModified() const;

    // Files. A failed read changes nothing; a successful Load or Import
    // clears the history and makes the new state the clean one. A name
    // ending in ".lgd" (any case) is loaded as the old format.
    Result load(const QString& fileName);
    Result importLgd(const QString& fileName);
    // Writes the tables to fileName and, when copyTo names another file,
    // copies the written bytes there; the state is clean only when both
    // succeed. On failure, failedFile (when given) names the file that
    // could not be written.
    Result save(const QString& fileName, const QString& copyTo = QString(),
                QString* failedFile = nullptr);

    // Blank records (a channel's audio codec is MPEG) at the end, or at
    // position (0 .. count) as if appended and then moved there. Returns
    // the new record's index, -1 when the list is at its limit.
    int insertSatellite(int position = -1);
    int insertTransponder(int position = -1);
    int insertChannel(int position = -1);

    // A dialog's OK: stores the record at index, then moves it to position
    // to (another valid position; anything else keeps it in place). No step
    // when nothing changes. Returns the record's index afterwards, -1 for
    // an index outside the list.
    int storeSatellite(int index, const TSatRecord& record, int to = -1);
    int storeTransponder(int index, const TTpRecord& record, int to = -1);
    int storeChannel(int index, const TChannelRecord& record, int to = -1);
    // Only a user LNB (Editable 1) is stored; false for any other.
    bool storeLnb(int index, const TLnbRecord& record);
    bool storeDeviceSettings(const TDeviceSettings& settings);

    // The deletes with their cascades; false when nothing was removed.
    bool deleteSatellite(int index);
    bool deleteTransponder(int index);
    // Record indexes in any order; invalid and repeated ones are ignored.
    bool deleteChannels(const std::vector<int>& indexes);

    // Reordering: Move Up / Move Down, drag and drop, Keep This Order, for
    // the satellites, transponders and channels. focus is the record (by
    // its index before) the grid has focused; it keeps the focus where it
    // goes, and by default the first record moved takes it. Indexes are
    // taken in any order, invalid and repeated ones ignored.
    // The record's index afterwards; -1 when nothing moved (at the top or
    // bottom, or an index outside the list).
    int moveSatellite(int index, int delta);
    int moveTransponder(int index, int delta);
    // The moved records' indexes afterwards, ascending; empty when nothing
    // moved. A selection moves together and keeps its order; when one of
    // its records would leave the list, nothing moves.
    std::vector<int> moveChannels(const std::vector<int>& indexes, int delta, int focus = -1);
    // Before the record at target, or to the end for target == count.
    std::vector<int> moveBefore(Table table, const std::vector<int>& indexes, int target,
                                int focus = -1);
    // order[k]: the index of the record to put at k, each index once (the
    // rows as a sorted grid shows them). False when that is not a new order
    // of the whole table; without a focus, none is given.
    bool reorder(Table table, const std::vector<int>& order, int focus = -1);
    // Transponder lists. Each is one step; when a limit would be passed
    // nothing changes and the message says how many fit.
    // The plan's changes in place (network names kept), its additions in
    // frequency order right after the satellite's last transponder, its
    // removals with their channels. Every channel keeps its transponder.
    Result applyTransponderUpdate(int satIndex, const TpLists::TpUpdatePlan& plan);
    // A satellite at the end named and placed as the list says, its LNB,
    // DiSEqC and power taken from templateSatIndex (else the first
    // satellite), with the list's transponders in frequency order.
    Result newSatelliteFromList(const TpLists::TpSatellite& list, int templateSatIndex);
    // A channel list's plan: the transponders the satellite lacks as the
    // transponder update adds them, changed channels in place, new ones
    // after the last channel of their transponder, removed ones only as
    // the plan names them. Every channel keeps its transponder.
    Result applyChannelUpdate(int satIndex, const TpLists::ChUpdatePlan& plan);

    // ---- Copy from another database
    struct CopyOutcome {
        bool ok = true;
        // Why nothing was copied, in the current language.
        QString error;
        // Satellite positions here whose LNB was replaced, with the LNB used.
        std::vector<std::pair<int, int>> lnbReplaced;
    };
    // Brings the selected records of other, with what they need, in one
    // step (see PlanCopy); refused as a whole, changing nothing, when a
    // list would pass its limit. No step when everything is here already.
    CopyOutcome copyFrom(const Database& other, const CopySelection& selection);

    bool canUndo() const;
    bool canRedo() const;
    // The step's name in the current language; empty when there is none.
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();
    int undoCount() const;
    int redoCount() const;

    // Bytes the steps hold, and the limits past which the oldest steps go.
    std::size_t historyBytes() const { return m_historyBytes; }
    void setHistoryLimits(int steps, std::size_t bytes);

signals:
    // Each change, undo, redo and read, as a whole (see StepEffect).
    void changed(const StepEffect& effect);
    void modifiedChanged(bool modified);
    void undoStateChanged();

private:
    Result afterRead(const Result& read);
    // Applies a new step, records it and drops what the limits say.
    void push(std::unique_ptr<UndoStep> step);
    bool pushIfAny(std::unique_ptr<UndoStep> step);
    std::vector<int> pushPlacement(Table table, const Placement& placement, int focus);
    void setIndex(int index);
    void trimHistory();

    std::unique_ptr<Database> m_db;
    std::deque<std::unique_ptr<UndoStep>> m_steps;
    // Steps applied; the redo steps follow them.
    int m_index = 0;
    // The m_index whose state the file holds; -1 when no longer reachable.
    int m_cleanIndex = 0;
    std::size_t m_historyBytes = 0;
    int m_stepLimit = DefaultStepLimit;
    std::size_t m_byteLimit = DefaultByteLimit;
};
