#include "document/recordsteps.h"

#include "document/stepparts.h"

using namespace StepParts;

namespace {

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

} // namespace UndoSteps
