#include "document/undosteps.h"

#include "database/codetables.h"
#include "database/names.h"
#include "database/tableops.h"
#include "localisation/messages.h"

#include <algorithm>
#include <climits>

namespace {

using Table = DatabaseDocument::Table;

// How a step reaches one list. Lnbs have no moves.
struct Satellites {
    using Record = TSatRecord;
    static constexpr Table table = Table::Satellites;
    static auto& list(Database& db) { return db.SatList; }
    static const auto& list(const Database& db) { return db.SatList; }
    static int count(const Database& db) { return db.SatCount; }
    static void setCount(Database& db, int n) { db.SatCount = uint8_t(n); }
    static void move(Database& db, int from, int to) { MoveSatellite(db, from, to); }
};
struct Transponders {
    using Record = TTpRecord;
    static constexpr Table table = Table::Transponders;
    static auto& list(Database& db) { return db.TpList; }
    static const auto& list(const Database& db) { return db.TpList; }
    static int count(const Database& db) { return db.TpCount; }
    static void setCount(Database& db, int n) { db.TpCount = uint16_t(n); }
    static void move(Database& db, int from, int to) { MoveTransponder(db, from, to); }
};
struct Channels {
    using Record = TChannelRecord;
    static constexpr Table table = Table::Channels;
    static auto& list(Database& db) { return db.ChannelList; }
    static const auto& list(const Database& db) { return db.ChannelList; }
    static int count(const Database& db) { return db.ChannelCount; }
    static void setCount(Database& db, int n) { db.ChannelCount = uint16_t(n); }
    static void move(Database& db, int from, int to) { MoveChannel(db, from, to); }
};
struct Lnbs {
    using Record = TLnbRecord;
    static constexpr Table table = Table::Lnbs;
    static auto& list(Database& db) { return db.LnbList; }
    static int count(const Database& db) { return db.LnbCount; }
    static void move(Database&, int, int) {}
};

// After a record left position index: the row that takes the focus.
int focusAfterRemoval(int index, int count) {
    return count == 0 ? -1 : std::min(index, count - 1);
}

// Records taken out of a list, ascending by their position before the
// delete. Positions fit 16 bits in every list.
template <typename Record> struct Removed {
    std::vector<uint16_t> positions;
    std::vector<Record> records;

    // Counted first, so the step holds no spare capacity.
    template <typename List, typename Pred>
    void collect(const List& list, int count, Pred removed) {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += removed(i, list[size_t(i)]) ? 1 : 0;
        positions.reserve(size_t(n));
        records.reserve(size_t(n));
        for (int i = 0; i < count; ++i) {
            if (removed(i, list[size_t(i)])) {
                positions.push_back(uint16_t(i));
                records.push_back(list[size_t(i)]);
            }
        }
    }

    int size() const { return int(positions.size()); }
    std::size_t bytes() const {
        return positions.capacity() * sizeof(uint16_t) + records.capacity() * sizeof(Record);
    }

    // Puts the records back among the count kept ones, which move up to
    // their old positions; returns the new count. From the top down, so
    // nothing is overwritten before it has moved.
    template <typename List> int reinsert(List& list, int count) const {
        const int total = count + size();
        int kept = count - 1;
        int r = size() - 1;
        for (int pos = total - 1; r >= 0; --pos) {
            if (positions[size_t(r)] == pos)
                list[size_t(pos)] = records[size_t(r--)];
            else
                list[size_t(pos)] = list[size_t(kept--)];
        }
        return total;
    }

    // Old position of each kept record, by its position after the delete.
    std::vector<int> keptPositions(int countBefore) const {
        std::vector<int> kept;
        kept.reserve(size_t(countBefore - size()));
        size_t r = 0;
        for (int i = 0; i < countBefore; ++i) {
            if (r < positions.size() && positions[r] == i)
                ++r;
            else
                kept.push_back(i);
        }
        return kept;
    }
};

// A blank record appended, then moved to its position.
template <typename L> class InsertStep : public UndoStep {
public:
    InsertStep(const typename L::Record& record, int position)
        : m_record(record), m_position(position) {}

    void redo(Database& db, StepEffect& effect) override {
        const int end = L::count(db);
        L::list(db)[size_t(end)] = m_record;
        L::setCount(db, end + 1);
        if (m_position != end) {
            L::move(db, end, m_position);
            effect.resetTable(L::table);
        } else {
            effect.changedRow(L::table, end, true);
        }
        effect.counts = true;
        effect.focusOn(L::table, m_position);
    }
    void undo(Database& db, StepEffect& effect) override {
        const int last = L::count(db) - 1;
        if (m_position != last)
            L::move(db, m_position, last);
        L::setCount(db, last);
        effect.resetTable(L::table);
        effect.counts = true;
        effect.focusOn(L::table, focusAfterRemoval(m_position, last));
    }
    std::size_t bytes() const override { return sizeof(*this) + textBytes(); }

private:
    typename L::Record m_record;
    int m_position;
};

// A dialog's OK: the record stored, then moved when its number changed.
template <typename L> class StoreStep : public UndoStep {
public:
    StoreStep(int index, const typename L::Record& before, const typename L::Record& after, int to)
        : m_before(before), m_after(after), m_index(index), m_to(to) {}

    void redo(Database& db, StepEffect& effect) override {
        L::list(db)[size_t(m_index)] = m_after;
        if (m_to != m_index) {
            L::move(db, m_index, m_to);
            effect.resetTable(L::table);
        } else {
            effect.changedRow(L::table, m_index, false);
        }
        effect.focusOn(L::table, m_to);
    }
    void undo(Database& db, StepEffect& effect) override {
        if (m_to != m_index) {
            L::move(db, m_to, m_index);
            effect.resetTable(L::table);
        } else {
            effect.changedRow(L::table, m_index, false);
        }
        L::list(db)[size_t(m_index)] = m_before;
        effect.focusOn(L::table, m_index);
    }
    std::size_t bytes() const override { return sizeof(*this) + textBytes(); }

private:
    typename L::Record m_before;
    typename L::Record m_after;
    int m_index;
    int m_to;
};

class SettingsStep : public UndoStep {
public:
    SettingsStep(const TDeviceSettings& before, const TDeviceSettings& after)
        : m_before(before), m_after(after) {}

    void redo(Database& db, StepEffect& effect) override { apply(db, m_after, effect); }
    void undo(Database& db, StepEffect& effect) override { apply(db, m_before, effect); }
    std::size_t bytes() const override { return sizeof(*this) + textBytes(); }

private:
    static void apply(Database& db, const TDeviceSettings& s, StepEffect& effect) {
        db.DeviceSettings = s;
        effect.resetTable(Table::DeviceSettings);
        effect.focusOn(Table::DeviceSettings, -1);
    }
    TDeviceSettings m_before;
    TDeviceSettings m_after;
};

class DeleteChannelsStep : public UndoStep {
public:
    DeleteChannelsStep(const Database& db, const std::vector<int>& indexes) {
        std::vector<char> chosen(db.ChannelCount, 0);
        for (int i : indexes) {
            if (i >= 0 && i < db.ChannelCount)
                chosen[size_t(i)] = 1;
        }
        m_channels.collect(db.ChannelList, db.ChannelCount,
                           [&](int i, const TChannelRecord&) { return chosen[size_t(i)] != 0; });
    }
    int size() const { return m_channels.size(); }
    int firstPosition() const { return m_channels.positions.front(); }

    void redo(Database& db, StepEffect& effect) override {
        DeleteChannels(db,
                       std::vector<int>(m_channels.positions.begin(), m_channels.positions.end()));
        effect.resetTable(Table::Channels);
        effect.counts = true;
        effect.deleted = true;
        effect.focusOn(Table::Channels,
                       focusAfterRemoval(m_channels.positions.front(), db.ChannelCount));
    }
    void undo(Database& db, StepEffect& effect) override {
        db.ChannelCount = uint16_t(m_channels.reinsert(db.ChannelList, db.ChannelCount));
        effect.resetTable(Table::Channels);
        effect.counts = true;
        effect.focusOn(Table::Channels, m_channels.positions.front());
    }
    std::size_t bytes() const override { return sizeof(*this) + textBytes() + m_channels.bytes(); }

private:
    Removed<TChannelRecord> m_channels;
};

// Channels naming a transponder at or above from (and below the count,
// i.e. naming one) move up by one: the inverse of removing transponder
// from.
void shiftChannelsUp(Database& db, int from) {
    for (int i = 0; i < db.ChannelCount; ++i) {
        uint16_t& tp = db.ChannelList[size_t(i)].TpIndex;
        if (tp >= from && tp < db.TpCount)
            ++tp;
    }
}

template <typename List, typename Record>
void insertAt(List& list, int count, int index, const Record& record) {
    std::copy_backward(list.begin() + index, list.begin() + count, list.begin() + count + 1);
    list[size_t(index)] = record;
}

class DeleteTransponderStep : public UndoStep {
public:
    DeleteTransponderStep(const Database& db, int index)
        : m_transponder(db.TpList[size_t(index)]), m_index(index) {
        m_channels.collect(db.ChannelList, db.ChannelCount,
                           [index](int, const TChannelRecord& c) { return c.TpIndex == index; });
    }
    int channels() const { return m_channels.size(); }

    void redo(Database& db, StepEffect& effect) override {
        DeleteTransponder(db, m_index);
        effect.resetTable(Table::Channels);
        effect.resetTable(Table::Transponders);
        effect.counts = true;
        effect.deleted = true;
        effect.focusOn(Table::Transponders, focusAfterRemoval(m_index, db.TpCount));
    }
    void undo(Database& db, StepEffect& effect) override {
        shiftChannelsUp(db, m_index);
        db.ChannelCount = uint16_t(m_channels.reinsert(db.ChannelList, db.ChannelCount));
        insertAt(db.TpList, db.TpCount, m_index, m_transponder);
        ++db.TpCount;
        effect.resetTable(Table::Channels);
        effect.resetTable(Table::Transponders);
        effect.counts = true;
        effect.focusOn(Table::Transponders, m_index);
    }
    std::size_t bytes() const override { return sizeof(*this) + textBytes() + m_channels.bytes(); }

private:
    TTpRecord m_transponder;
    int m_index;
    Removed<TChannelRecord> m_channels;
};

// Before the removed transponders are put back: each channel naming a kept
// one names it at its position before the removal.
void channelsToOldPositions(Database& db, const Removed<TTpRecord>& removed) {
    const std::vector<int> oldTp = removed.keptPositions(db.TpCount + removed.size());
    for (int i = 0; i < db.ChannelCount; ++i) {
        uint16_t& tp = db.ChannelList[size_t(i)].TpIndex;
        if (tp < db.TpCount)
            tp = uint16_t(oldTp[tp]);
    }
}

class DeleteSatelliteStep : public UndoStep {
public:
    DeleteSatelliteStep(const Database& db, int index)
        : m_satellite(db.SatList[size_t(index)]), m_index(index) {
        m_transponders.collect(db.TpList, db.TpCount,
                               [index](int, const TTpRecord& t) { return t.SatIndex == index; });
        std::vector<char> removedTp(db.TpCount, 0);
        for (uint16_t t : m_transponders.positions)
            removedTp[t] = 1;
        const int tpCount = db.TpCount;
        m_channels.collect(db.ChannelList, db.ChannelCount, [&](int, const TChannelRecord& c) {
            return c.TpIndex < tpCount && removedTp[c.TpIndex];
        });
    }
    int transponders() const { return m_transponders.size(); }
    int channels() const { return m_channels.size(); }

    void redo(Database& db, StepEffect& effect) override {
        DeleteSatellite(db, m_index);
        resetAll(effect);
        effect.deleted = true;
        effect.focusOn(Table::Satellites, focusAfterRemoval(m_index, db.SatCount));
    }
    void undo(Database& db, StepEffect& effect) override {
        // Kept channels back to their transponders' old positions; then the
        // kept transponders to their satellites' old positions.
        channelsToOldPositions(db, m_transponders);
        for (int t = 0; t < db.TpCount; ++t) {
            uint8_t& sat = db.TpList[size_t(t)].SatIndex;
            if (sat >= m_index && sat < db.SatCount)
                ++sat;
        }
        db.ChannelCount = uint16_t(m_channels.reinsert(db.ChannelList, db.ChannelCount));
        db.TpCount = uint16_t(m_transponders.reinsert(db.TpList, db.TpCount));
        insertAt(db.SatList, db.SatCount, m_index, m_satellite);
        ++db.SatCount;
        resetAll(effect);
        effect.focusOn(Table::Satellites, m_index);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() + m_transponders.bytes() + m_channels.bytes();
    }

private:
    static void resetAll(StepEffect& effect) {
        effect.resetTable(Table::Channels);
        effect.resetTable(Table::Transponders);
        effect.resetTable(Table::Satellites);
        effect.counts = true;
    }
    TSatRecord m_satellite;
    int m_index;
    Removed<TTpRecord> m_transponders;
    Removed<TChannelRecord> m_channels;
};

// Reordering steps. Both keep positions only: the records stay in the
// table, and placing or ordering them back is exact (see tableops.h).

// The moved list and the one whose references follow it.
void resetReordered(StepEffect& effect, Table table) {
    effect.resetTable(table);
    if (table == Table::Satellites)
        effect.resetTable(Table::Transponders);
    else if (table == Table::Transponders)
        effect.resetTable(Table::Channels);
}

std::vector<uint16_t> positions16(const std::vector<int>& positions) {
    return std::vector<uint16_t>(positions.begin(), positions.end());
}

// Where the record at index (below the count) goes in a placement.
int placedPosition(const Placement& p, int index) {
    const auto it = std::lower_bound(p.from.begin(), p.from.end(), index);
    if (it != p.from.end() && *it == index)
        return p.to[size_t(it - p.from.begin())];
    // The rank-th record that stays takes the rank-th position left free.
    int rank = index - int(it - p.from.begin());
    int position = 0;
    for (size_t k = 0; k <= p.to.size(); ++k) {
        const int free = (k < p.to.size() ? p.to[k] : INT_MAX) - position;
        if (rank < free)
            return position + rank;
        rank -= free;
        position = p.to[k] + 1;
    }
    return -1;
}

class PlaceStep : public UndoStep {
public:
    PlaceStep(Table table, const Placement& p, int focusBefore, int focusAfter)
        : m_table(table), m_from(positions16(p.from)), m_focusBefore(focusBefore),
          m_focusAfter(focusAfter) {
        // A move by some places or into one block, which say where the
        // records went in one number; anything else keeps every position.
        const int delta = p.to.front() - p.from.front();
        bool shift = true;
        bool block = true;
        for (size_t k = 0; k < p.from.size(); ++k) {
            shift = shift && p.to[k] - p.from[k] == delta;
            block = block && p.to[k] == p.to.front() + int(k);
        }
        if (shift) {
            m_kind = Shift;
            m_offset = delta;
        } else if (block) {
            m_kind = Block;
            m_offset = p.to.front();
        } else {
            m_kind = Any;
            m_to = positions16(p.to);
        }
    }

    void redo(Database& db, StepEffect& effect) override {
        const Placement p = placement();
        PlaceRecords(db, *UndoSteps::orderedList(m_table), p);
        resetReordered(effect, m_table);
        effect.focusOn(m_table, m_focusAfter);
    }
    void undo(Database& db, StepEffect& effect) override {
        Placement p = placement();
        std::swap(p.from, p.to);
        PlaceRecords(db, *UndoSteps::orderedList(m_table), p);
        resetReordered(effect, m_table);
        effect.focusOn(m_table, m_focusBefore);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() +
               (m_from.capacity() + m_to.capacity()) * sizeof(uint16_t);
    }

private:
    Placement placement() const {
        Placement p;
        p.from.assign(m_from.begin(), m_from.end());
        if (m_kind == Any) {
            p.to.assign(m_to.begin(), m_to.end());
            return p;
        }
        p.to.resize(p.from.size());
        for (size_t k = 0; k < p.to.size(); ++k)
            p.to[k] = m_kind == Shift ? p.from[k] + m_offset : m_offset + int(k);
        return p;
    }

    enum Kind { Shift, Block, Any };
    Table m_table;
    std::vector<uint16_t> m_from;
    Kind m_kind = Any;
    int m_offset = 0;
    std::vector<uint16_t> m_to;
    int m_focusBefore;
    int m_focusAfter;
};

class ReorderStep : public UndoStep {
public:
    ReorderStep(Table table, const std::vector<int>& order, int focusBefore, int focusAfter)
        : m_table(table), m_order(positions16(order)), m_focusBefore(focusBefore),
          m_focusAfter(focusAfter) {}

    void redo(Database& db, StepEffect& effect) override {
        ReorderRecords(db, *UndoSteps::orderedList(m_table),
                       std::vector<int>(m_order.begin(), m_order.end()));
        resetReordered(effect, m_table);
        effect.focusOn(m_table, m_focusAfter);
    }
    void undo(Database& db, StepEffect& effect) override {
        std::vector<int> back(m_order.size());
        for (size_t k = 0; k < m_order.size(); ++k)
            back[m_order[k]] = int(k);
        ReorderRecords(db, *UndoSteps::orderedList(m_table), back);
        resetReordered(effect, m_table);
        effect.focusOn(m_table, m_focusBefore);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() + m_order.capacity() * sizeof(uint16_t);
    }

private:
    Table m_table;
    std::vector<uint16_t> m_order;
    int m_focusBefore;
    int m_focusAfter;
};

} // namespace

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

namespace {

// A record in a step's name: its name, or its number when it has none.
QString label(const NameField& name, int index) {
    const QString text = UnpackName(name);
    return text.isEmpty() ? QString::number(index + 1) : text;
}
QString label(const TSatRecord& r, int index) {
    return label(r.Name, index);
}
QString label(const TChannelRecord& r, int index) {
    return label(r.Name, index);
}
QString label(const TLnbRecord& r, int index) {
    return label(r.Name, index);
}
QString label(const TTpRecord& r, int) {
    return TpLabel(r);
}

template <typename Step>
std::unique_ptr<UndoStep> named(std::unique_ptr<Step> step, const char* constant,
                                const QStringList& arguments) {
    step->setText(constant, arguments);
    return step;
}

template <typename L>
std::unique_ptr<UndoStep> insert(const typename L::Record& record, int position,
                                 const char* constant) {
    return named(std::make_unique<InsertStep<L>>(record, position), constant,
                 {QString::number(position + 1)});
}

template <typename L>
std::unique_ptr<UndoStep> store(int index, const typename L::Record& before,
                                const typename L::Record& after, int to, const char* constant) {
    return named(std::make_unique<StoreStep<L>>(index, before, after, to), constant,
                 {label(after, to)});
}

} // namespace

namespace UndoSteps {

std::optional<OrderedList> orderedList(Table table) {
    switch (table) {
    case Table::Satellites:
        return OrderedList::Satellites;
    case Table::Transponders:
        return OrderedList::Transponders;
    case Table::Channels:
        return OrderedList::Channels;
    default:
        return std::nullopt;
    }
}

std::unique_ptr<UndoStep> insertSatellite(const TSatRecord& record, int position) {
    return insert<Satellites>(record, position, "StepInsertSat");
}
std::unique_ptr<UndoStep> insertTransponder(const TTpRecord& record, int position) {
    return insert<Transponders>(record, position, "StepInsertTP");
}
std::unique_ptr<UndoStep> insertChannel(const TChannelRecord& record, int position) {
    return insert<Channels>(record, position, "StepInsertChannel");
}

std::unique_ptr<UndoStep> storeSatellite(int index, const TSatRecord& before,
                                         const TSatRecord& after, int to) {
    return store<Satellites>(index, before, after, to, "StepEditSat");
}
std::unique_ptr<UndoStep> storeTransponder(int index, const TTpRecord& before,
                                           const TTpRecord& after, int to) {
    return store<Transponders>(index, before, after, to, "StepEditTP");
}
std::unique_ptr<UndoStep> storeChannel(int index, const TChannelRecord& before,
                                       const TChannelRecord& after, int to) {
    return store<Channels>(index, before, after, to, "StepEditChannel");
}
std::unique_ptr<UndoStep> storeLnb(int index, const TLnbRecord& before, const TLnbRecord& after) {
    return store<Lnbs>(index, before, after, index, "StepEditLNB");
}
std::unique_ptr<UndoStep> storeDeviceSettings(const TDeviceSettings& before,
                                              const TDeviceSettings& after) {
    return named(std::make_unique<SettingsStep>(before, after), "StepDeviceSettings", {});
}

std::unique_ptr<UndoStep> deleteSatellite(const Database& db, int index) {
    auto step = std::make_unique<DeleteSatelliteStep>(db, index);
    const QStringList arguments = {label(db.SatList[size_t(index)], index),
                                   QString::number(step->transponders()),
                                   QString::number(step->channels())};
    return named(std::move(step), "StepDeleteSat", arguments);
}
std::unique_ptr<UndoStep> deleteTransponder(const Database& db, int index) {
    auto step = std::make_unique<DeleteTransponderStep>(db, index);
    const QStringList arguments = {label(db.TpList[size_t(index)], index),
                                   QString::number(step->channels())};
    return named(std::move(step), "StepDeleteTP", arguments);
}
std::unique_ptr<UndoStep> deleteChannels(const Database& db, const std::vector<int>& indexes) {
    auto step = std::make_unique<DeleteChannelsStep>(db, indexes);
    const int removed = step->size();
    if (removed == 0)
        return nullptr;
    if (removed == 1) {
        const int index = step->firstPosition();
        return named(std::move(step), "StepDeleteChannel",
                     {label(db.ChannelList[size_t(index)], index)});
    }
    return named(std::move(step), "StepDeleteChannels", {QString::number(removed)});
}

std::unique_ptr<UndoStep> place(const Database& db, Table table, const Placement& placement,
                                int focus) {
    if (!orderedList(table) || placement.empty() || placement.from.size() != placement.to.size())
        return nullptr;
    const int count = table == Table::Satellites     ? db.SatCount
                      : table == Table::Transponders ? db.TpCount
                                                     : db.ChannelCount;
    if (focus < 0 || focus >= count)
        focus = placement.from.front();
    auto step =
        std::make_unique<PlaceStep>(table, placement, focus, placedPosition(placement, focus));
    const int n = int(placement.from.size());
    const int at = placement.from.front();
    const int to = placement.to.front();
    const char* one = "StepMoveChannel";
    const char* many = "StepMoveChannels";
    QString name;
    if (table == Table::Satellites) {
        one = "StepMoveSat";
        many = "StepMoveSats";
        name = label(db.SatList[size_t(at)], to);
    } else if (table == Table::Transponders) {
        one = "StepMoveTP";
        many = "StepMoveTPs";
        name = label(db.TpList[size_t(at)], to);
    } else {
        name = label(db.ChannelList[size_t(at)], to);
    }
    if (n == 1)
        return named(std::move(step), one, {name});
    return named(std::move(step), many, {QString::number(n)});
}

std::unique_ptr<UndoStep> reorder(const Database& db, Table table, const std::vector<int>& order,
                                  int focus) {
    const auto list = orderedList(table);
    if (!list || !IsNewOrder(db, *list, order))
        return nullptr;
    const int count = int(order.size());
    const bool focused = focus >= 0 && focus < count;
    int after = -1;
    for (int k = 0; focused && k < count; ++k) {
        if (order[size_t(k)] == focus)
            after = k;
    }
    const char* constant = table == Table::Satellites     ? "StepReorderSats"
                           : table == Table::Transponders ? "StepReorderTPs"
                                                          : "StepReorderChannels";
    return named(std::make_unique<ReorderStep>(table, order, focused ? focus : -1, after), constant,
                 {});
}

} // namespace UndoSteps

// ---- Transponder lists -------------------------------------------------

namespace {

// Updates one satellite's transponders: changes in place, then removals
// with their channels, then a block of new ones inserted at one position.
class UpdateTranspondersStep : public UndoStep {
public:
    UpdateTranspondersStep(const Database& db, int satIndex, const TpLists::TpUpdatePlan& plan)
        : m_satellite(satIndex) {
        m_changes.reserve(plan.changes.size());
        for (const TpLists::TpUpdatePlan::Change& c : plan.changes) {
            const TTpRecord& before = db.TpList[size_t(c.transponder)];
            TTpRecord after = before;
            after.Frequency = c.frequency;
            after.SymbolRate = c.symbolRate;
            if (!(after == before))
                m_changes.push_back({uint16_t(c.transponder), before, after});
        }
        m_changes.shrink_to_fit();

        const int tpCount = db.TpCount;
        std::vector<char> removed(size_t(tpCount), 0);
        for (int t : plan.removals)
            removed[size_t(t)] = 1;
        m_transponders.collect(db.TpList, tpCount,
                               [&](int t, const TTpRecord&) { return removed[size_t(t)] != 0; });
        m_channels.collect(db.ChannelList, db.ChannelCount, [&](int, const TChannelRecord& c) {
            return c.TpIndex < tpCount && removed[c.TpIndex];
        });

        // Right after the satellite's last transponder that stays, at its
        // position once the removed ones are gone; at the end when none
        // stays.
        int gone = 0;
        int at = -1;
        for (int t = 0; t < tpCount; ++t) {
            if (removed[size_t(t)])
                ++gone;
            else if (db.TpList[size_t(t)].SatIndex == satIndex)
                at = t - gone + 1;
        }
        m_insertAt = at >= 0 ? at : tpCount - gone;

        m_added.reserve(plan.additions.size());
        for (const TpLists::TpUpdatePlan::Addition& a : plan.additions) {
            TTpRecord r;
            r.SatIndex = uint8_t(satIndex);
            r.Frequency = a.frequency;
            r.SymbolRate = a.symbolRate;
            r.Polarity = a.polarity;
            m_added.push_back(r);
        }
        std::stable_sort(m_added.begin(), m_added.end(),
                         [](const TTpRecord& a, const TTpRecord& b) {
                             return a.Frequency != b.Frequency ? a.Frequency < b.Frequency
                                                               : a.Polarity < b.Polarity;
                         });
    }
    bool isEmpty() const {
        return m_changes.empty() && m_transponders.size() == 0 && m_added.empty();
    }

    void redo(Database& db, StepEffect& effect) override {
        for (const Change& c : m_changes)
            db.TpList[c.position] = c.after;
        removeTransponders(db);
        insertBlock(db);
        announce(effect);
    }
    void undo(Database& db, StepEffect& effect) override {
        removeBlock(db);
        // As the satellite delete's undo: channels back to their
        // transponders' old positions, then the removed records back.
        channelsToOldPositions(db, m_transponders);
        db.ChannelCount = uint16_t(m_channels.reinsert(db.ChannelList, db.ChannelCount));
        db.TpCount = uint16_t(m_transponders.reinsert(db.TpList, db.TpCount));
        for (const Change& c : m_changes)
            db.TpList[c.position] = c.before;
        announce(effect);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() + m_changes.capacity() * sizeof(Change) +
               m_transponders.bytes() + m_channels.bytes() +
               m_added.capacity() * sizeof(TTpRecord) + m_bumped.capacity() * sizeof(uint16_t);
    }

private:
    struct Change {
        uint16_t position;
        TTpRecord before;
        TTpRecord after;
    };

    void announce(StepEffect& effect) const {
        effect.resetTable(Table::Transponders);
        effect.resetTable(Table::Channels);
        effect.counts = true;
        effect.focusOn(Table::Satellites, m_satellite);
    }

    // Removes the collected transponders and their channels in one pass
    // each; references naming no transponder stay as they are.
    void removeTransponders(Database& db) const {
        if (m_transponders.size() == 0)
            return;
        const int tpCount = db.TpCount;
        std::vector<int> below(size_t(tpCount) + 1, 0);
        for (int t = 0, r = 0; t < tpCount; ++t) {
            const bool gone = r < m_transponders.size() && m_transponders.positions[size_t(r)] == t;
            r += gone ? 1 : 0;
            below[size_t(t) + 1] = r;
        }
        auto isRemoved = [&](int t) { return below[size_t(t) + 1] != below[size_t(t)]; };
        int out = 0;
        for (int i = 0; i < db.ChannelCount; ++i) {
            TChannelRecord c = db.ChannelList[size_t(i)];
            if (c.TpIndex < tpCount) {
                if (isRemoved(c.TpIndex))
                    continue;
                c.TpIndex = uint16_t(c.TpIndex - below[c.TpIndex]);
            }
            db.ChannelList[size_t(out++)] = c;
        }
        db.ChannelCount = uint16_t(out);
        int kept = 0;
        for (int t = 0; t < tpCount; ++t) {
            if (!isRemoved(t))
                db.TpList[size_t(kept++)] = db.TpList[size_t(t)];
        }
        db.TpCount = uint16_t(kept);
    }

    // The new ones at m_insertAt; the references to the transponders after
    // them follow. A dangling reference that the grown list would make name
    // a new transponder moves up as far, so it still names none.
    void insertBlock(Database& db) {
        const int k = int(m_added.size());
        if (k == 0)
            return;
        const int count = db.TpCount;
        std::copy_backward(db.TpList.begin() + m_insertAt, db.TpList.begin() + count,
                           db.TpList.begin() + count + k);
        std::copy(m_added.begin(), m_added.end(), db.TpList.begin() + m_insertAt);
        db.TpCount = uint16_t(count + k);
        m_bumped.clear();
        for (int i = 0; i < db.ChannelCount; ++i) {
            uint16_t& tp = db.ChannelList[size_t(i)].TpIndex;
            if (tp >= count && tp < count + k)
                m_bumped.push_back(uint16_t(i));
            if (tp >= m_insertAt && tp < count + k)
                tp = uint16_t(tp + k);
        }
        m_bumped.shrink_to_fit();
    }

    void removeBlock(Database& db) const {
        const int k = int(m_added.size());
        if (k == 0)
            return;
        const int count = db.TpCount;
        for (int i = 0; i < db.ChannelCount; ++i) {
            uint16_t& tp = db.ChannelList[size_t(i)].TpIndex;
            if (tp >= m_insertAt + k && tp < count)
                tp = uint16_t(tp - k);
        }
        for (uint16_t i : m_bumped)
            db.ChannelList[i].TpIndex = uint16_t(db.ChannelList[i].TpIndex - k);
        std::copy(db.TpList.begin() + m_insertAt + k, db.TpList.begin() + count,
                  db.TpList.begin() + m_insertAt);
        db.TpCount = uint16_t(count - k);
    }

    int m_satellite;
    std::vector<Change> m_changes;
    Removed<TTpRecord> m_transponders;
    Removed<TChannelRecord> m_channels;
    int m_insertAt = 0;
    std::vector<TTpRecord> m_added;
    // Channels whose dangling reference insertBlock moved up.
    std::vector<uint16_t> m_bumped;
};

class NewSatelliteStep : public UndoStep {
public:
    NewSatelliteStep(const TSatRecord& satellite, std::vector<TTpRecord> transponders)
        : m_satellite(satellite), m_transponders(std::move(transponders)) {}

    void redo(Database& db, StepEffect& effect) override {
        const int sat = db.SatCount;
        db.SatList[size_t(sat)] = m_satellite;
        db.SatCount = uint8_t(sat + 1);
        int t = db.TpCount;
        for (TTpRecord r : m_transponders) {
            r.SatIndex = uint8_t(sat);
            db.TpList[size_t(t++)] = r;
        }
        db.TpCount = uint16_t(t);
        announce(effect, sat);
    }
    void undo(Database& db, StepEffect& effect) override {
        db.TpCount = uint16_t(db.TpCount - int(m_transponders.size()));
        db.SatCount = uint8_t(db.SatCount - 1);
        announce(effect, focusAfterRemoval(db.SatCount, db.SatCount));
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() + m_transponders.capacity() * sizeof(TTpRecord);
    }

private:
    static void announce(StepEffect& effect, int focus) {
        effect.resetTable(Table::Satellites);
        effect.resetTable(Table::Transponders);
        effect.counts = true;
        effect.focusOn(Table::Satellites, focus);
    }
    TSatRecord m_satellite;
    std::vector<TTpRecord> m_transponders;
};

} // namespace

// ---- Copy from another database -------------------------------------------

namespace {

// One list's part of a copy: records overwritten (before and after) and
// records appended after the count it found.
template <typename L> struct CopiedPart {
    using Record = typename L::Record;
    std::vector<std::pair<int, Record>> before;
    std::vector<std::pair<int, Record>> after;
    std::vector<Record> appended;
    int countBefore = 0;

    CopiedPart(const Database& db, const CopiedRecords<Record>& plan) : appended(plan.appended) {
        countBefore = L::count(db);
        before.reserve(plan.stored.size());
        for (const auto& [i, r] : plan.stored)
            before.emplace_back(i, L::list(db)[size_t(i)]);
        after = plan.stored;
    }
    bool any() const { return !after.empty() || !appended.empty(); }
    int changes() const { return int(after.size() + appended.size()); }
    std::size_t bytes() const {
        return (before.capacity() + after.capacity()) * sizeof(std::pair<int, Record>) +
               appended.capacity() * sizeof(Record);
    }
    void redo(Database& db, StepEffect& effect) const {
        for (const auto& [i, r] : after)
            L::list(db)[size_t(i)] = r;
        for (size_t n = 0; n < appended.size(); ++n)
            L::list(db)[size_t(countBefore) + n] = appended[n];
        L::setCount(db, countBefore + int(appended.size()));
        mark(effect);
    }
    void undo(Database& db, StepEffect& effect) const {
        L::setCount(db, countBefore);
        for (const auto& [i, r] : before)
            L::list(db)[size_t(i)] = r;
        mark(effect);
    }
    // The first record the copy touched, -1 for none.
    int first() const {
        int f = appended.empty() ? -1 : countBefore;
        for (const auto& entry : after)
            f = f < 0 ? entry.first : std::min(f, entry.first);
        return f;
    }

private:
    void mark(StepEffect& effect) const {
        if (!any())
            return;
        effect.resetTable(L::table);
        if (!appended.empty())
            effect.counts = true;
    }
};

class CopyStep : public UndoStep {
public:
    CopyStep(const Database& db, const CopyPlan& plan)
        : m_satellites(db, plan.satellites), m_transponders(db, plan.transponders),
          m_channels(db, plan.channels) {}

    void redo(Database& db, StepEffect& effect) override {
        m_satellites.redo(db, effect);
        m_transponders.redo(db, effect);
        m_channels.redo(db, effect);
        focus(effect);
    }
    void undo(Database& db, StepEffect& effect) override {
        // Appended channels name appended transponders: the lower lists go
        // first, in the reverse order of the redo.
        m_channels.undo(db, effect);
        m_transponders.undo(db, effect);
        m_satellites.undo(db, effect);
        focus(effect);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() + m_satellites.bytes() + m_transponders.bytes() +
               m_channels.bytes();
    }
    QStringList counts() const {
        return {QString::number(m_satellites.changes()), QString::number(m_transponders.changes()),
                QString::number(m_channels.changes())};
    }

private:
    // The highest list the copy reached, at its first touched record.
    void focus(StepEffect& effect) const {
        if (m_satellites.any())
            effect.focusOn(Table::Satellites, m_satellites.first());
        else if (m_transponders.any())
            effect.focusOn(Table::Transponders, m_transponders.first());
        else
            effect.focusOn(Table::Channels, m_channels.first());
    }

    CopiedPart<Satellites> m_satellites;
    CopiedPart<Transponders> m_transponders;
    CopiedPart<Channels> m_channels;
};

} // namespace

namespace UndoSteps {

std::unique_ptr<UndoStep> updateTransponders(const Database& db, int satIndex,
                                             const TpLists::TpUpdatePlan& plan) {
    auto step = std::make_unique<UpdateTranspondersStep>(db, satIndex, plan);
    if (step->isEmpty())
        return nullptr;
    return named(std::move(step), "StepUpdateTPs", {label(db.SatList[size_t(satIndex)], satIndex)});
}

std::unique_ptr<UndoStep> newSatelliteFromList(int index, const TSatRecord& satellite,
                                               std::vector<TTpRecord> transponders) {
    const QString count = QString::number(transponders.size());
    auto step = std::make_unique<NewSatelliteStep>(satellite, std::move(transponders));
    return named(std::move(step), "StepNewSatFromList", {label(satellite, index), count});
}

std::unique_ptr<UndoStep> copyRecords(const Database& db, const CopyPlan& plan) {
    if (plan.empty())
        return nullptr;
    auto step = std::make_unique<CopyStep>(db, plan);
    const QStringList arguments = step->counts();
    return named(std::move(step), "StepCopy", arguments);
}

} // namespace UndoSteps
