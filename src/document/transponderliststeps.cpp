#include "document/transponderliststeps.h"
#include "document/transponderupdate.h"

#include "database/tableops.h"
#include "document/stepparts.h"

#include <algorithm>

using namespace StepParts;

namespace {

// A list's transponders go in by frequency, then polarity.
bool frequencyOrder(const TTpRecord& a, const TTpRecord& b) {
    return a.Frequency != b.Frequency ? a.Frequency < b.Frequency : a.Polarity < b.Polarity;
}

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
        // position once the removed ones are gone; where its first one was
        // when none stays; at the end when it had none.
        int gone = 0;
        int at = -1;
        int firstRemoved = -1;
        for (int t = 0; t < tpCount; ++t) {
            if (removed[size_t(t)]) {
                if (firstRemoved < 0)
                    firstRemoved = t - gone;
                ++gone;
            } else if (db.TpList[size_t(t)].SatIndex == satIndex) {
                at = t - gone + 1;
            }
        }
        m_insertAt = at >= 0 ? at : firstRemoved >= 0 ? firstRemoved : tpCount - gone;

        m_added.reserve(plan.additions.size());
        for (const TpLists::TpUpdatePlan::Addition& a : plan.additions) {
            TTpRecord r;
            r.SatIndex = uint8_t(satIndex);
            r.Frequency = a.frequency;
            r.SymbolRate = a.symbolRate;
            r.Polarity = a.polarity;
            m_added.push_back(r);
        }
        std::stable_sort(m_added.begin(), m_added.end(), frequencyOrder);
    }
    bool isEmpty() const {
        return m_changes.empty() && m_transponders.size() == 0 && m_added.empty();
    }

    void redo(Database& db, StepEffect& effect) override {
        for (const Change& c : m_changes)
            db.TpList[c.position] = c.after;
        DeleteTransponders(
            db, std::vector<int>(m_transponders.positions.begin(), m_transponders.positions.end()));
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
    std::stable_sort(transponders.begin(), transponders.end(), frequencyOrder);
    auto step = std::make_unique<NewSatelliteStep>(satellite, std::move(transponders));
    return named(std::move(step), "StepNewSatFromList", {label(satellite, index), count});
}

} // namespace UndoSteps

bool ApplyTransponderUpdate(Database& db, int satIndex, const TpLists::TpUpdatePlan& plan) {
    UpdateTranspondersStep step(db, satIndex, plan);
    if (step.isEmpty())
        return false;
    StepEffect effect;
    step.redo(db, effect);
    return true;
}
