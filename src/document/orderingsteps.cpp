#include "document/orderingsteps.h"

#include "document/stepparts.h"

#include <algorithm>
#include <climits>

using namespace StepParts;

namespace {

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
