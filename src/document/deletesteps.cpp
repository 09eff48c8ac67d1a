#include "document/deletesteps.h"

#include "database/codetables.h"
#include "database/tableops.h"
#include "document/stepparts.h"

using namespace StepParts;

namespace {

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

} // namespace

namespace UndoSteps {

std::unique_ptr<UndoStep> deleteSatellite(const Database& db, int index) {
    auto step = std::make_unique<DeleteSatelliteStep>(db, index);
    // Named with its orbit, as the other windows name a satellite.
    const TSatRecord& sat = db.SatList[size_t(index)];
    const QStringList arguments = {
        label(sat, index) + QStringLiteral(" (") + OrbitText(sat.Orbit) + QLatin1Char(')'),
        QString::number(step->transponders()), QString::number(step->channels())};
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

} // namespace UndoSteps
