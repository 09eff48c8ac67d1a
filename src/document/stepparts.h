#pragma once

// What the steps share: how a step reaches one list, the records a delete
// takes out, and a step's name.

#include "database/tableops.h"
#include "document/undosteps.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace StepParts {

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
int focusAfterRemoval(int index, int count);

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

template <typename List, typename Record>
void insertAt(List& list, int count, int index, const Record& record) {
    std::copy_backward(list.begin() + index, list.begin() + count, list.begin() + count + 1);
    list[size_t(index)] = record;
}

// Before the removed transponders are put back: each channel naming a kept
// one names it at its position before the removal.
void channelsToOldPositions(Database& db, const Removed<TTpRecord>& removed);

// A record in a step's name: its name, or its number when it has none.
QString label(const NameField& name, int index);
QString label(const TSatRecord& r, int index);
QString label(const TChannelRecord& r, int index);
QString label(const TLnbRecord& r, int index);
QString label(const TTpRecord& r, int);

template <typename Step>
std::unique_ptr<UndoStep> named(std::unique_ptr<Step> step, const char* constant,
                                const QStringList& arguments) {
    step->setText(constant, arguments);
    return step;
}

} // namespace StepParts
