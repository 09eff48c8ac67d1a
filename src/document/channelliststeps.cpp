#include "document/channelliststeps.h"
#include "document/channelupdate.h"

#include "document/stepparts.h"
#include "document/transponderliststeps.h"

#include <algorithm>
#include <numeric>
#include <tuple>

using namespace StepParts;

namespace {

// Removes the records at the ascending positions; returns the new count.
template <typename List>
int removePositions(List& list, int count, const std::vector<uint16_t>& at) {
    if (at.empty())
        return count;
    int w = at.front();
    size_t r = 0;
    for (int i = w; i < count; ++i) {
        if (r < at.size() && at[r] == i) {
            ++r;
            continue;
        }
        list[size_t(w++)] = list[size_t(i)];
    }
    return w;
}

// Updates one satellite's channels: the transponders it lacks first, as a
// transponder update adds them; then changes in place, removals, and new
// channels after the last channel of their transponder. Everything past
// the transponders works on the lists as they are once those are in.
class UpdateChannelsStep : public UndoStep {
public:
    UpdateChannelsStep(const Database& db, int satIndex, const TpLists::ChUpdatePlan& plan)
        : m_satellite(satIndex) {
        const int tpCount = db.TpCount;
        const int k = int(plan.transponders.size());
        TpLists::TpUpdatePlan tps;
        for (const TpLists::ChUpdatePlan::NewTransponder& t : plan.transponders)
            tps.additions.push_back({t.frequency, t.symbolRate, t.polarity});
        m_transponders = UndoSteps::updateTransponders(db, satIndex, tps);

        // Where the transponder update puts them: after the satellite's last
        // transponder, in frequency order.
        int at = tpCount;
        for (int t = tpCount - 1; t >= 0; --t) {
            if (db.TpList[size_t(t)].SatIndex == satIndex) {
                at = t + 1;
                break;
            }
        }
        std::vector<int> order(static_cast<size_t>(k));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& x = plan.transponders[size_t(a)];
            const auto& y = plan.transponders[size_t(b)];
            return std::tie(x.frequency, x.polarity) < std::tie(y.frequency, y.polarity);
        });
        std::vector<int> newPosition(static_cast<size_t>(k));
        for (int r = 0; r < k; ++r)
            newPosition[size_t(order[size_t(r)])] = at + r;
        const auto moved = [&](int t) { return uint16_t(t >= at ? t + k : t); };
        const auto positionOf = [&](int planTp) {
            return planTp >= 0 ? int(moved(planTp)) : newPosition[size_t(-1 - planTp)];
        };

        for (const TpLists::ChUpdatePlan::Change& c : plan.changes) {
            TChannelRecord before = db.ChannelList[size_t(c.channel)];
            before.TpIndex = moved(before.TpIndex);
            TChannelRecord after = c.record;
            after.TpIndex = before.TpIndex;
            if (!(after == before))
                m_changes.push_back({uint16_t(c.channel), before, after});
        }
        m_changes.shrink_to_fit();

        const int channelCount = db.ChannelCount;
        std::vector<char> removed(size_t(channelCount), 0);
        for (int c : plan.removals)
            removed[size_t(c)] = 1;
        m_removed.collect(db.ChannelList, channelCount,
                          [&](int c, const TChannelRecord&) { return removed[size_t(c)] != 0; });
        for (TChannelRecord& r : m_removed.records)
            r.TpIndex = moved(r.TpIndex);

        // The last kept channel of each of the satellite's transponders, by
        // its position among the kept ones.
        const int tpsAfter = tpCount + k;
        std::vector<int> lastOn(size_t(tpsAfter), -1);
        int kept = 0;
        int firstOfSatellite = -1;
        for (int c = 0; c < channelCount; ++c) {
            if (removed[size_t(c)])
                continue;
            const int tp = db.ChannelList[size_t(c)].TpIndex;
            if (tp < tpCount && db.TpList[size_t(tp)].SatIndex == satIndex) {
                lastOn[moved(tp)] = kept;
                if (firstOfSatellite < 0)
                    firstOfSatellite = kept;
            }
            ++kept;
        }
        // The last one on an earlier transponder of the satellite.
        std::vector<int> lastBefore(size_t(tpsAfter) + 1, -1);
        for (int t = 0; t < tpsAfter; ++t)
            lastBefore[size_t(t) + 1] = std::max(lastBefore[size_t(t)], lastOn[size_t(t)]);

        // A transponder without channels takes its new ones after the
        // satellite's channels on earlier transponders, else before its
        // first channel, else at the end.
        struct Insert {
            int gap; // kept channels before it
            int tp;
            TChannelRecord record;
        };
        std::vector<Insert> inserts;
        inserts.reserve(plan.additions.size());
        for (const TpLists::ChUpdatePlan::Addition& a : plan.additions) {
            const int t = positionOf(a.transponder);
            const int gap = lastOn[size_t(t)] >= 0       ? lastOn[size_t(t)] + 1
                            : lastBefore[size_t(t)] >= 0 ? lastBefore[size_t(t)] + 1
                            : firstOfSatellite >= 0      ? firstOfSatellite
                                                         : kept;
            TChannelRecord r = a.record;
            r.TpIndex = uint16_t(t);
            inserts.push_back({gap, t, r});
        }
        std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& x, const Insert& y) {
            return std::tie(x.gap, x.tp) < std::tie(y.gap, y.tp);
        });
        m_inserted.positions.reserve(inserts.size());
        m_inserted.records.reserve(inserts.size());
        for (size_t i = 0; i < inserts.size(); ++i) {
            m_inserted.positions.push_back(uint16_t(inserts[i].gap + int(i)));
            m_inserted.records.push_back(inserts[i].record);
        }
    }
    bool isEmpty() const {
        return !m_transponders && m_changes.empty() && m_removed.size() == 0 &&
               m_inserted.size() == 0;
    }

    void redo(Database& db, StepEffect& effect) override {
        if (m_transponders)
            m_transponders->redo(db, effect);
        for (const Change& c : m_changes)
            db.ChannelList[c.position] = c.after;
        int count = removePositions(db.ChannelList, db.ChannelCount, m_removed.positions);
        count = m_inserted.reinsert(db.ChannelList, count);
        db.ChannelCount = uint16_t(count);
        announce(effect);
    }
    void undo(Database& db, StepEffect& effect) override {
        int count = removePositions(db.ChannelList, db.ChannelCount, m_inserted.positions);
        count = m_removed.reinsert(db.ChannelList, count);
        db.ChannelCount = uint16_t(count);
        for (const Change& c : m_changes)
            db.ChannelList[c.position] = c.before;
        if (m_transponders)
            m_transponders->undo(db, effect);
        announce(effect);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + textBytes() + (m_transponders ? m_transponders->bytes() : 0) +
               m_changes.capacity() * sizeof(Change) + m_removed.bytes() + m_inserted.bytes();
    }

private:
    struct Change {
        uint16_t position;
        TChannelRecord before;
        TChannelRecord after;
    };

    void announce(StepEffect& effect) const {
        effect.resetTable(Table::Transponders);
        effect.resetTable(Table::Channels);
        effect.counts = true;
        effect.focusOn(Table::Satellites, m_satellite);
    }

    int m_satellite;
    // The transponders the satellite lacked; none when there were none.
    std::unique_ptr<UndoStep> m_transponders;
    std::vector<Change> m_changes;
    Removed<TChannelRecord> m_removed;
    // The new channels at their positions afterwards.
    Removed<TChannelRecord> m_inserted;
};

} // namespace

namespace UndoSteps {

std::unique_ptr<UndoStep> updateChannels(const Database& db, int satIndex,
                                         const TpLists::ChUpdatePlan& plan) {
    auto step = std::make_unique<UpdateChannelsStep>(db, satIndex, plan);
    if (step->isEmpty())
        return nullptr;
    return named(std::move(step), "StepUpdateChannels",
                 {label(db.SatList[size_t(satIndex)], satIndex)});
}

} // namespace UndoSteps

bool ApplyChannelUpdate(Database& db, int satIndex, const TpLists::ChUpdatePlan& plan) {
    UpdateChannelsStep step(db, satIndex, plan);
    if (step.isEmpty())
        return false;
    StepEffect effect;
    step.redo(db, effect);
    return true;
}
