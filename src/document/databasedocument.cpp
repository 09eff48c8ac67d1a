#include "document/databasedocument.h"

#include "database/diseqc.h"

#include "compare/copyplan.h"
#include "database/dbfile.h"
#include "database/names.h"
#include "database/tableops.h"
#include "document/channelliststeps.h"
#include "document/copysteps.h"
#include "document/deletesteps.h"
#include "document/orderingsteps.h"
#include "document/recordsteps.h"
#include "document/stepeffect.h"
#include "document/transponderliststeps.h"
#include "document/undosteps.h"
#include "localisation/messages.h"
#include "localisation/pluralforms.h"
#include "platform/fileio.h"

#include <QFileInfo>

#include <algorithm>

namespace {
bool validIndex(int index, int count) {
    return index >= 0 && index < count;
}
// Where an insert puts its record: position when it is one, else the end.
int insertPosition(int position, int count) {
    return position >= 0 && position <= count ? position : count;
}
// A move target other than a valid position keeps the record in place.
int moveTarget(int index, int to, int count) {
    return validIndex(to, count) ? to : index;
}
} // namespace

DatabaseDocument::DatabaseDocument(QObject* parent)
    : QObject(parent), m_db(std::make_unique<Database>()) {}

DatabaseDocument::~DatabaseDocument() = default;

bool DatabaseDocument::isModified() const {
    return m_index != m_cleanIndex;
}

Result DatabaseDocument::load(const QString& fileName) {
    return afterRead(IsLgdFileName(fileName) ? ImportLGD(*m_db, fileName)
                                             : LoadDB5(*m_db, fileName));
}

Result DatabaseDocument::importLgd(const QString& fileName) {
    return afterRead(ImportLGD(*m_db, fileName));
}

Result DatabaseDocument::afterRead(const Result& read) {
    // The readers leave the tables as they were on any failure.
    if (!read)
        return read;
    const bool wasModified = isModified();
    m_steps.clear();
    m_historyBytes = 0;
    m_index = 0;
    m_cleanIndex = 0;
    StepEffect effect;
    effect.origin = StepEffect::Origin::Read;
    for (Table t : {Table::Lnbs, Table::Satellites, Table::Transponders, Table::Channels,
                    Table::DeviceSettings})
        effect.resetTable(t);
    effect.counts = true;
    emit changed(effect);
    if (wasModified)
        emit modifiedChanged(false);
    emit undoStateChanged();
    return read;
}

Result DatabaseDocument::save(const QString& fileName, const QString& copyTo, QString* failedFile) {
    const QByteArray bytes = SerializeDB5(*m_db);
    QString failed = fileName;
    Result r = FileIo::writeAtomically(fileName, bytes);
    if (r && !copyTo.isEmpty() &&
        QFileInfo(copyTo).absoluteFilePath() != QFileInfo(fileName).absoluteFilePath()) {
        failed = copyTo;
        r = FileIo::writeAtomically(copyTo, bytes);
    }
    if (!r) {
        if (failedFile)
            *failedFile = failed;
        return r;
    }
    const bool wasModified = isModified();
    m_cleanIndex = m_index;
    if (wasModified)
        emit modifiedChanged(false);
    return r;
}

namespace {

// The step of an insert at position, or none when the list is at its
// limit; position becomes where the record goes (-1 for none).
template <typename Record, typename Make>
std::unique_ptr<UndoStep> insertStep(int count, int limit, int& position, const Record& record,
                                     Make make) {
    if (count >= limit) {
        position = -1;
        return nullptr;
    }
    position = insertPosition(position, count);
    return make(record, position);
}

// The step of a dialog's OK, or none when nothing changes; to becomes the
// record's index afterwards (-1 for an index outside the list).
template <typename List, typename Record, typename Make>
std::unique_ptr<UndoStep> storeStep(const List& list, int count, int index, const Record& record,
                                    int& to, Make make) {
    if (!validIndex(index, count)) {
        to = -1;
        return nullptr;
    }
    to = moveTarget(index, to, count);
    const Record& before = list[size_t(index)];
    if (to == index && before == record)
        return nullptr;
    return make(index, before, record, to);
}

} // namespace

int DatabaseDocument::insertSatellite(int position) {
    pushIfAny(insertStep(m_db->SatCount, MaxSatellites, position, TSatRecord{},
                         &UndoSteps::insertSatellite));
    return position;
}

int DatabaseDocument::insertTransponder(int position) {
    pushIfAny(insertStep(m_db->TpCount, MaxTransponders, position, TTpRecord{},
                         &UndoSteps::insertTransponder));
    return position;
}

int DatabaseDocument::insertChannel(int position) {
    TChannelRecord record;
    record.AudioCodec = 1; // MPEG
    pushIfAny(
        insertStep(m_db->ChannelCount, MaxChannels, position, record, &UndoSteps::insertChannel));
    return position;
}

int DatabaseDocument::storeSatellite(int index, const TSatRecord& record, int to) {
    pushIfAny(
        storeStep(m_db->SatList, m_db->SatCount, index, record, to, &UndoSteps::storeSatellite));
    return to;
}

int DatabaseDocument::storeTransponder(int index, const TTpRecord& record, int to) {
    pushIfAny(
        storeStep(m_db->TpList, m_db->TpCount, index, record, to, &UndoSteps::storeTransponder));
    return to;
}

int DatabaseDocument::storeChannel(int index, const TChannelRecord& record, int to) {
    pushIfAny(storeStep(m_db->ChannelList, m_db->ChannelCount, index, record, to,
                        &UndoSteps::storeChannel));
    return to;
}

bool DatabaseDocument::storeLnb(int index, const TLnbRecord& record) {
    if (!validIndex(index, m_db->LnbCount) || m_db->LnbList[size_t(index)].Editable != 1)
        return false;
    const TLnbRecord& before = m_db->LnbList[size_t(index)];
    if (!(before == record))
        push(UndoSteps::storeLnb(index, before, record));
    return true;
}

bool DatabaseDocument::storeDeviceSettings(const TDeviceSettings& settings) {
    if (m_db->DeviceSettings == settings)
        return false;
    push(UndoSteps::storeDeviceSettings(m_db->DeviceSettings, settings));
    return true;
}

bool DatabaseDocument::deleteSatellite(int index) {
    if (!validIndex(index, m_db->SatCount))
        return false;
    push(UndoSteps::deleteSatellite(*m_db, index));
    return true;
}

bool DatabaseDocument::deleteTransponder(int index) {
    if (!validIndex(index, m_db->TpCount))
        return false;
    push(UndoSteps::deleteTransponder(*m_db, index));
    return true;
}

bool DatabaseDocument::deleteChannels(const std::vector<int>& indexes) {
    return pushIfAny(UndoSteps::deleteChannels(*m_db, indexes));
}

std::vector<int> DatabaseDocument::pushPlacement(Table table, const Placement& placement,
                                                 int focus) {
    if (!pushIfAny(UndoSteps::place(*m_db, table, placement, focus)))
        return {};
    return placement.to;
}

int DatabaseDocument::moveSatellite(int index, int delta) {
    const std::vector<int> moved = pushPlacement(
        Table::Satellites, PlanMoveBy(*m_db, OrderedList::Satellites, {index}, delta), index);
    return moved.empty() ? -1 : moved.front();
}

int DatabaseDocument::moveTransponder(int index, int delta) {
    const std::vector<int> moved = pushPlacement(
        Table::Transponders, PlanMoveBy(*m_db, OrderedList::Transponders, {index}, delta), index);
    return moved.empty() ? -1 : moved.front();
}

std::vector<int> DatabaseDocument::moveChannels(const std::vector<int>& indexes, int delta,
                                                int focus) {
    return pushPlacement(Table::Channels, PlanMoveBy(*m_db, OrderedList::Channels, indexes, delta),
                         focus);
}

std::vector<int> DatabaseDocument::moveBefore(Table table, const std::vector<int>& indexes,
                                              int target, int focus) {
    const auto list = UndoSteps::orderedList(table);
    if (!list)
        return {};
    return pushPlacement(table, PlanMoveBefore(*m_db, *list, indexes, target), focus);
}

bool DatabaseDocument::reorder(Table table, const std::vector<int>& order, int focus) {
    return pushIfAny(UndoSteps::reorder(*m_db, table, order, focus));
}

// ---- Copy from another database

DatabaseDocument::CopyOutcome DatabaseDocument::copyFrom(const Database& other,
                                                         const CopySelection& selection) {
    const CopyPlan plan = PlanCopy(*m_db, other, selection);
    CopyOutcome outcome;
    if (!plan.refusal.isEmpty()) {
        outcome.ok = false;
        outcome.error = plan.refusal;
        return outcome;
    }
    outcome.lnbReplaced = plan.lnbReplaced;
    pushIfAny(UndoSteps::copyRecords(*m_db, plan));
    return outcome;
}

bool DatabaseDocument::canUndo() const {
    return m_index > 0;
}

bool DatabaseDocument::canRedo() const {
    return m_index < int(m_steps.size());
}

QString DatabaseDocument::undoText() const {
    return canUndo() ? m_steps[size_t(m_index - 1)]->text() : QString();
}

QString DatabaseDocument::redoText() const {
    return canRedo() ? m_steps[size_t(m_index)]->text() : QString();
}

int DatabaseDocument::undoCount() const {
    return m_index;
}

int DatabaseDocument::redoCount() const {
    return int(m_steps.size()) - m_index;
}

void DatabaseDocument::undo() {
    if (!canUndo())
        return;
    StepEffect effect;
    effect.origin = StepEffect::Origin::Undo;
    m_steps[size_t(m_index - 1)]->undo(*m_db, effect);
    setIndex(m_index - 1);
    emit changed(effect);
}

void DatabaseDocument::redo() {
    if (!canRedo())
        return;
    StepEffect effect;
    effect.origin = StepEffect::Origin::Redo;
    m_steps[size_t(m_index)]->redo(*m_db, effect);
    setIndex(m_index + 1);
    emit changed(effect);
}

void DatabaseDocument::setHistoryLimits(int steps, std::size_t bytes) {
    m_stepLimit = steps;
    m_byteLimit = bytes;
    const bool wasModified = isModified();
    trimHistory();
    if (isModified() != wasModified)
        emit modifiedChanged(isModified());
    emit undoStateChanged();
}

bool DatabaseDocument::pushIfAny(std::unique_ptr<UndoStep> step) {
    if (!step)
        return false;
    push(std::move(step));
    return true;
}

void DatabaseDocument::push(std::unique_ptr<UndoStep> step) {
    const bool wasModified = isModified();
    // A new change ends the redo steps; a clean state among them is gone.
    while (int(m_steps.size()) > m_index) {
        m_historyBytes -= m_steps.back()->bytes();
        m_steps.pop_back();
    }
    if (m_cleanIndex > m_index)
        m_cleanIndex = -1;

    StepEffect effect;
    step->redo(*m_db, effect);
    m_historyBytes += step->bytes();
    m_steps.push_back(std::move(step));
    ++m_index;
    trimHistory();
    if (isModified() != wasModified)
        emit modifiedChanged(isModified());
    emit undoStateChanged();
    emit changed(effect);
}

void DatabaseDocument::trimHistory() {
    // Only applied steps go, the oldest first: a redo step needs the steps
    // before it. The newest step always stays, whatever it holds.
    while (m_index > 0 && m_steps.size() > 1 &&
           (int(m_steps.size()) > m_stepLimit || m_historyBytes > m_byteLimit)) {
        m_historyBytes -= m_steps.front()->bytes();
        m_steps.pop_front();
        --m_index;
        // The state before the dropped step can no longer be reached.
        m_cleanIndex = m_cleanIndex > 0 ? m_cleanIndex - 1 : -1;
    }
}

void DatabaseDocument::setIndex(int index) {
    const bool wasModified = isModified();
    m_index = index;
    if (isModified() != wasModified)
        emit modifiedChanged(isModified());
    emit undoStateChanged();
}

// ---- Transponder lists -------------------------------------------------

Result DatabaseDocument::applyTransponderUpdate(int satIndex, const TpLists::TpUpdatePlan& plan) {
    if (const Result r = TpLists::CheckUpdatePlan(*m_db, satIndex, plan); !r)
        return r;
    pushIfAny(UndoSteps::updateTransponders(*m_db, satIndex, plan));
    return Result::success();
}

Result DatabaseDocument::applyChannelUpdate(int satIndex, const TpLists::ChUpdatePlan& plan) {
    if (const Result r = TpLists::CheckChannelPlan(*m_db, satIndex, plan); !r)
        return r;
    pushIfAny(UndoSteps::updateChannels(*m_db, satIndex, plan));
    return Result::success();
}

Result DatabaseDocument::newSatelliteFromList(const TpLists::TpSatellite& list,
                                              int templateSatIndex) {
    const Database& db = *m_db;
    if (db.SatCount >= MaxSatellites)
        return Result::failure(ConstText("SatListFull"));
    const int added = int(list.entries.size());
    if (db.TpCount + added > MaxTransponders)
        return Result::failure(CountedConstText(
            "TpListFull",
            {QString::number(std::max(0, MaxTransponders - db.TpCount)), QString::number(added)}));

    TSatRecord sat;
    const int from = validIndex(templateSatIndex, db.SatCount) ? templateSatIndex
                     : db.SatCount > 0                         ? 0
                                                               : -1;
    if (from >= 0) {
        const TSatRecord& t = db.SatList[size_t(from)];
        sat.LnbIndex = t.LnbIndex;
        sat.DiseqcType = t.DiseqcType;
        sat.DiseqcPort = t.DiseqcPort;
        sat.LnbPower = t.LnbPower;
        // A switch port of its own: on the template's it would reach the
        // template's dish.
        if (const int port = FirstFreeSwitchPort(db, t.DiseqcType); port >= 0)
            sat.DiseqcPort = uint8_t(port);
    }
    PackName(TpLists::NewSatelliteName(list.name), sat.Name);
    if (list.hasOrbit)
        sat.Orbit = list.orbit;

    std::vector<TTpRecord> tps;
    tps.reserve(size_t(added));
    for (const TpLists::TpEntry& e : list.entries) {
        TTpRecord r;
        r.Frequency = e.frequency;
        r.SymbolRate = e.symbolRate;
        r.Polarity = e.polarity;
        tps.push_back(r);
    }
    push(UndoSteps::newSatelliteFromList(db.SatCount, sat, std::move(tps)));
    return Result::success();
}
