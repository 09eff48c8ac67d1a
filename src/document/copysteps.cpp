#include "document/copysteps.h"

#include "document/stepparts.h"

#include <algorithm>

using namespace StepParts;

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

std::unique_ptr<UndoStep> copyRecords(const Database& db, const CopyPlan& plan) {
    if (plan.empty())
        return nullptr;
    auto step = std::make_unique<CopyStep>(db, plan);
    const QStringList arguments = step->counts();
    return named(std::move(step), "StepCopy", arguments);
}

} // namespace UndoSteps
