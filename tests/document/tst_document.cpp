#include "database/dbfile.h"
#include "database/names.h"
#include "database/tableops.h"
#include "document/databasedocument.h"
#include "document/stepeffect.h"
#include "localisation/messages.h"
#include "platform/fileio.h"
#include "sampledata/sampledata.h"
#include "support/randomdb.h"
#include "support/smalldatabase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using Table = DatabaseDocument::Table;

int pick(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// One edit of each kind the document offers, chosen at random, done both
// through the document and, on a whole copy, through the free table
// operations; the two must agree.
class RandomEditor {
public:
    RandomEditor(std::mt19937& rng, const Database& donor) : m_rng(rng), m_donor(donor) {}

    // Returns false when the drawn edit changes nothing (no step).
    bool edit(DatabaseDocument& doc, Database& model) {
        const Database& db = doc.database();
        switch (pick(m_rng, 0, 18)) {
        case 0:
            return insert(doc.insertSatellite(position(db.SatCount)), MaxSatellites, model.SatCount,
                          model.SatList, TSatRecord{},
                          [&](int f, int t) { MoveSatellite(model, f, t); });
        case 1:
            return insert(doc.insertTransponder(position(db.TpCount)), MaxTransponders,
                          model.TpCount, model.TpList, TTpRecord{},
                          [&](int f, int t) { MoveTransponder(model, f, t); });
        case 2: {
            TChannelRecord blank;
            blank.AudioCodec = 1;
            return insert(doc.insertChannel(position(db.ChannelCount)), MaxChannels,
                          model.ChannelCount, model.ChannelList, blank,
                          [&](int f, int t) { MoveChannel(model, f, t); });
        }
        case 3:
            return store(
                db.SatCount, m_donor.SatList, model.SatList,
                [&](int i, const TSatRecord& r, int to) { return doc.storeSatellite(i, r, to); },
                [&](int f, int t) { MoveSatellite(model, f, t); });
        case 4:
            return store(
                db.TpCount, m_donor.TpList, model.TpList,
                [&](int i, const TTpRecord& r, int to) { return doc.storeTransponder(i, r, to); },
                [&](int f, int t) { MoveTransponder(model, f, t); });
        case 5:
            return store(
                db.ChannelCount, m_donor.ChannelList, model.ChannelList,
                [&](int i, const TChannelRecord& r, int to) { return doc.storeChannel(i, r, to); },
                [&](int f, int t) { MoveChannel(model, f, t); });
        case 6: {
            if (db.LnbCount == 0)
                return false;
            const int i = pick(m_rng, 0, db.LnbCount - 1);
            TLnbRecord r = m_donor.LnbList[size_t(pick(m_rng, 0, LnbCapacity - 1))];
            const bool user = db.LnbList[size_t(i)].Editable == 1;
            const bool changes = user && !(r == db.LnbList[size_t(i)]);
            if (!doc.storeLnb(i, r))
                return false;
            model.LnbList[size_t(i)] = r;
            return changes;
        }
        case 7: {
            TDeviceSettings s = db.DeviceSettings;
            s.Volume = uint8_t(pick(m_rng, 0, 20));
            s.Words32[size_t(pick(m_rng, 0, 31))] = uint16_t(pick(m_rng, 0, 0xFFFF));
            if (!doc.storeDeviceSettings(s))
                return false;
            model.DeviceSettings = s;
            return true;
        }
        case 8:
        case 9: {
            if (db.SatCount == 0)
                return false;
            const int i = pick(m_rng, 0, db.SatCount - 1);
            DeleteSatellite(model, i);
            return doc.deleteSatellite(i);
        }
        case 10: {
            if (db.TpCount == 0)
                return false;
            const int i = pick(m_rng, 0, db.TpCount - 1);
            DeleteTransponder(model, i);
            return doc.deleteTransponder(i);
        }
        case 12: {
            // Move Up / Move Down of the focused satellite or transponder.
            const bool sats = pick(m_rng, 0, 1) == 0;
            const int count = sats ? db.SatCount : db.TpCount;
            const int i = pick(m_rng, -1, count);
            const int delta = pick(m_rng, 0, 1) == 0 ? -1 : 1;
            const bool moves = MoveRecordsBy(
                model, sats ? OrderedList::Satellites : OrderedList::Transponders, {i}, delta);
            const int now = sats ? doc.moveSatellite(i, delta) : doc.moveTransponder(i, delta);
            return now == (moves ? i + delta : -1) && moves;
        }
        case 13: {
            const std::vector<int> chosen = selection(db.ChannelCount);
            const int delta = std::array<int, 4>{-1, 1, -1, 2}[size_t(pick(m_rng, 0, 3))];
            const Placement plan = PlanMoveBy(model, OrderedList::Channels, chosen, delta);
            PlaceRecords(model, OrderedList::Channels, plan);
            return doc.moveChannels(chosen, delta) == plan.to && !plan.empty();
        }
        case 14: {
            const auto [table, list, count] = anyList(db);
            const std::vector<int> chosen = selection(count);
            const int target = pick(m_rng, 0, 9) == 0 ? count + 1 : pick(m_rng, 0, count);
            const Placement plan = PlanMoveBefore(model, list, chosen, target);
            PlaceRecords(model, list, plan);
            return doc.moveBefore(table, chosen, target) == plan.to && !plan.empty();
        }
        case 15: {
            // The rows as a grid sorted on a column shows them, ties in record order.
            // Plain names: C++17 lambdas cannot capture structured bindings.
            const ListChoice choice = anyList(db);
            const Table table = choice.table;
            const OrderedList list = choice.list;
            const int count = choice.count;
            std::vector<int> order(static_cast<size_t>(count));
            for (int k = 0; k < count; ++k)
                order[size_t(k)] = k;
            const int salt = pick(m_rng, 0, 0xFFFF);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return sortKey(db, list, a, salt) < sortKey(db, list, b, salt);
            });
            const bool changes = ReorderRecords(model, list, order);
            return doc.reorder(table, order, pick(m_rng, -1, count)) == changes && changes;
        }
        case 16:
            return updateTransponders(doc, model);
        case 17:
            return newSatelliteFromList(doc, model);
        case 18:
            return updateChannels(doc, model);
        default: {
            // Any order, repeats and entries outside the list included.
            std::vector<int> chosen;
            const int n = pick(m_rng, 1, 6);
            chosen.reserve(size_t(n));
            for (int k = 0; k < n; ++k)
                chosen.push_back(pick(m_rng, -1, db.ChannelCount));
            const int before = model.ChannelCount;
            DeleteChannels(model, chosen);
            const bool removed = model.ChannelCount != before;
            return doc.deleteChannels(chosen) == removed && removed;
        }
        }
    }

private:
    struct ListChoice {
        Table table;
        OrderedList list;
        int count;
    };
    ListChoice anyList(const Database& db) {
        switch (pick(m_rng, 0, 2)) {
        case 0:
            return {Table::Satellites, OrderedList::Satellites, db.SatCount};
        case 1:
            return {Table::Transponders, OrderedList::Transponders, db.TpCount};
        default:
            return {Table::Channels, OrderedList::Channels, db.ChannelCount};
        }
    }
    // A grid selection, sometimes with entries outside the list.
    std::vector<int> selection(int count) {
        std::vector<int> chosen;
        const int n = pick(m_rng, 1, 8);
        chosen.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            chosen.push_back(pick(m_rng, pick(m_rng, 0, 5) == 0 ? -1 : 0, count));
        return chosen;
    }
    // A column with many ties: a field folded to a few values.
    static int sortKey(const Database& db, OrderedList list, int i, int salt) {
        switch (list) {
        case OrderedList::Satellites:
            return (db.SatList[size_t(i)].Orbit ^ salt) % 7;
        case OrderedList::Transponders:
            return (db.TpList[size_t(i)].Frequency ^ salt) % 7;
        case OrderedList::Channels:
            break;
        }
        return (db.ChannelList[size_t(i)].Sid ^ salt) % 7;
    }
    // A random plan for one satellite; the model follows it with single
    // deletes, appends and moves.
    bool updateTransponders(DatabaseDocument& doc, Database& model) {
        const Database& db = doc.database();
        if (db.SatCount == 0)
            return false;
        const int sat = pick(m_rng, 0, db.SatCount - 1);
        TpLists::TpUpdatePlan plan;
        bool changes = false;
        for (int t = 0; t < db.TpCount; ++t) {
            const TTpRecord& r = db.TpList[size_t(t)];
            if (r.SatIndex != sat)
                continue;
            const int roll = pick(m_rng, 0, 3);
            if (roll == 0) {
                const auto f =
                    uint16_t(pick(m_rng, 0, 3) == 0 ? r.Frequency : pick(m_rng, 0, 45000));
                const auto s = uint16_t(pick(m_rng, 1000, 45000));
                plan.changes.push_back({t, f, s});
                changes = changes || f != r.Frequency || s != r.SymbolRate;
            } else if (roll == 1) {
                plan.removals.push_back(t);
            }
        }
        for (int n = pick(m_rng, 0, 5); n > 0; --n)
            plan.additions.push_back({uint16_t(pick(m_rng, 10700, 10720)),
                                      uint16_t(pick(m_rng, 1000, 45000)),
                                      uint8_t(pick(m_rng, 0, 3))});
        const int kept = db.TpCount - int(plan.removals.size());
        const bool fits = kept + int(plan.additions.size()) <= MaxTransponders;
        if (doc.applyTransponderUpdate(sat, plan).ok != fits || !fits)
            return false;

        for (const auto& c : plan.changes) {
            model.TpList[size_t(c.transponder)].Frequency = c.frequency;
            model.TpList[size_t(c.transponder)].SymbolRate = c.symbolRate;
        }
        // When none of the satellite's transponders stays, the new ones
        // take the place of its first one.
        int at = model.TpCount;
        if (!plan.removals.empty())
            at = *std::min_element(plan.removals.begin(), plan.removals.end());
        for (auto it = plan.removals.rbegin(); it != plan.removals.rend(); ++it)
            DeleteTransponder(model, *it);
        if (plan.removals.empty())
            at = model.TpCount;
        for (int t = model.TpCount - 1; t >= 0; --t) {
            if (model.TpList[size_t(t)].SatIndex == sat) {
                at = t + 1;
                break;
            }
        }
        const int k = int(plan.additions.size());
        insertTransponders(model, sat, at, plan.additions);
        return changes || !plan.removals.empty() || k > 0;
    }

    // The additions in frequency order from position at; a dangling
    // reference the new records would make name one moves up. Returns the
    // additions' positions.
    static std::vector<int> insertTransponders(Database& model, int sat, int at,
                                               std::vector<TpLists::TpUpdatePlan::Addition> add) {
        std::vector<int> order(add.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& x = add[size_t(a)];
            const auto& y = add[size_t(b)];
            return x.frequency != y.frequency ? x.frequency < y.frequency : x.polarity < y.polarity;
        });
        const int n = model.TpCount, k = int(add.size());
        for (int c = 0; c < model.ChannelCount; ++c) {
            uint16_t& tp = model.ChannelList[size_t(c)].TpIndex;
            if (tp >= n && tp < n + k)
                tp = uint16_t(tp + k);
        }
        std::vector<int> positions(add.size());
        for (int i = 0; i < k; ++i) {
            const auto& a = add[size_t(order[size_t(i)])];
            TTpRecord r;
            r.SatIndex = uint8_t(sat);
            r.Frequency = a.frequency;
            r.SymbolRate = a.symbolRate;
            r.Polarity = a.polarity;
            const int end = model.TpCount;
            model.TpList[size_t(end)] = r;
            model.TpCount = uint16_t(end + 1);
            MoveTransponder(model, end, at + i);
            positions[size_t(order[size_t(i)])] = at + i;
        }
        return positions;
    }

    // A random channel plan; the model adds the transponders as the
    // transponder update does, then deletes, and inserts each new channel
    // on its own after the last channel of its transponder (else after the
    // satellite's channels on earlier transponders, else before its first,
    // else at the end).
    bool updateChannels(DatabaseDocument& doc, Database& model) {
        const Database& db = doc.database();
        if (db.SatCount == 0)
            return false;
        const int sat = pick(m_rng, 0, db.SatCount - 1);
        auto own = [&](const Database& d, int t) {
            return t < d.TpCount && d.TpList[size_t(t)].SatIndex == sat;
        };
        TpLists::ChUpdatePlan plan;
        for (int n = pick(m_rng, -2, 2); n > 0; --n)
            plan.transponders.push_back({uint16_t(pick(m_rng, 10700, 10720)),
                                         uint16_t(pick(m_rng, 1000, 45000)),
                                         uint8_t(pick(m_rng, 0, 3))});
        bool changes = !plan.transponders.empty();
        for (int c = 0; c < db.ChannelCount; ++c) {
            if (!own(db, db.ChannelList[size_t(c)].TpIndex))
                continue;
            const int roll = pick(m_rng, 0, 5);
            if (roll == 0) {
                TChannelRecord r = m_donor.ChannelList[size_t(pick(m_rng, 0, ChannelCapacity - 1))];
                if (pick(m_rng, 0, 2) == 0)
                    r = db.ChannelList[size_t(c)];
                r.TpIndex = uint16_t(pick(m_rng, 0, 0xFFFF));
                plan.changes.push_back({c, r});
                r.TpIndex = db.ChannelList[size_t(c)].TpIndex;
                changes = changes || !(r == db.ChannelList[size_t(c)]);
            } else if (roll == 1) {
                plan.removals.push_back(c);
                changes = true;
            }
        }
        std::vector<int> targets;
        for (int t = 0; t < db.TpCount; ++t)
            if (own(db, t))
                targets.push_back(t);
        for (int k = 0; k < int(plan.transponders.size()); ++k)
            targets.push_back(-1 - k);
        for (int n = targets.empty() ? 0 : pick(m_rng, 0, 6); n > 0; --n) {
            const int t = targets[size_t(pick(m_rng, 0, int(targets.size()) - 1))];
            plan.additions.push_back(
                {t, m_donor.ChannelList[size_t(pick(m_rng, 0, ChannelCapacity - 1))]});
            changes = true;
        }
        const int kept = db.ChannelCount - int(plan.removals.size());
        const bool fits = kept + int(plan.additions.size()) <= MaxChannels &&
                          db.TpCount + int(plan.transponders.size()) <= MaxTransponders;
        if (doc.applyChannelUpdate(sat, plan).ok != fits || !fits)
            return false;

        int at = model.TpCount;
        for (int t = model.TpCount - 1; t >= 0; --t) {
            if (model.TpList[size_t(t)].SatIndex == sat) {
                at = t + 1;
                break;
            }
        }
        std::vector<TpLists::TpUpdatePlan::Addition> tps;
        for (const auto& t : plan.transponders)
            tps.push_back({t.frequency, t.symbolRate, t.polarity});
        const std::vector<int> added = insertTransponders(model, sat, at, tps);
        const int k = int(tps.size());
        for (const auto& c : plan.changes) {
            TChannelRecord r = c.record;
            r.TpIndex = model.ChannelList[size_t(c.channel)].TpIndex;
            model.ChannelList[size_t(c.channel)] = r;
        }
        DeleteChannels(model, plan.removals);
        for (const auto& a : plan.additions) {
            const int t = a.transponder >= 0
                              ? (a.transponder >= at ? a.transponder + k : a.transponder)
                              : added[size_t(-1 - a.transponder)];
            int on = -1, before = -1, first = -1;
            for (int c = 0; c < model.ChannelCount; ++c) {
                const int tp = model.ChannelList[size_t(c)].TpIndex;
                if (!own(model, tp))
                    continue;
                first = first < 0 ? c : first;
                on = tp == t ? c : on;
                before = tp < t ? c : before;
            }
            const int to = on >= 0       ? on + 1
                           : before >= 0 ? before + 1
                           : first >= 0  ? first
                                         : model.ChannelCount;
            TChannelRecord r = a.record;
            r.TpIndex = uint16_t(t);
            const int end = model.ChannelCount;
            model.ChannelList[size_t(end)] = r;
            model.ChannelCount = uint16_t(end + 1);
            MoveChannel(model, end, to);
        }
        return changes;
    }

    bool newSatelliteFromList(DatabaseDocument& doc, Database& model) {
        TpLists::TpSatellite list;
        list.name = QStringLiteral("List %1").arg(pick(m_rng, 0, 99));
        list.hasOrbit = pick(m_rng, 0, 1) == 1;
        list.orbit = uint16_t(pick(m_rng, 0, 0xFFFF));
        for (int n = pick(m_rng, 0, 6); n > 0; --n) {
            TpLists::TpEntry e;
            e.frequency = uint16_t(pick(m_rng, 10700, 10710));
            e.symbolRate = uint16_t(pick(m_rng, 1000, 45000));
            e.polarity = uint8_t(pick(m_rng, 0, 3));
            list.entries.push_back(e);
        }
        const int from = pick(m_rng, -1, model.SatCount);
        const bool fits = model.SatCount < MaxSatellites &&
                          model.TpCount + int(list.entries.size()) <= MaxTransponders;
        if (doc.newSatelliteFromList(list, from).ok != fits || !fits)
            return false;
        const int sat = model.SatCount;
        TSatRecord s;
        const int t = from >= 0 && from < sat ? from : sat > 0 ? 0 : -1;
        if (t >= 0) {
            s = model.SatList[size_t(t)];
            s.Name = {};
            s.Orbit = 0;
            // A switch type gets the first port no satellite of its type
            // uses (TONE BURST 2, DISEQC 1.0 4, DISEQC 1.1 16 ports).
            const int ports = s.DiseqcType == 1   ? 2
                              : s.DiseqcType == 2 ? 4
                              : s.DiseqcType == 3 ? 16
                                                  : 0;
            for (int p = 0; p < ports; ++p) {
                bool used = false;
                for (int i = 0; i < sat; ++i)
                    used = used || (model.SatList[size_t(i)].DiseqcType == s.DiseqcType &&
                                    (model.SatList[size_t(i)].DiseqcPort & (ports - 1)) == p);
                if (!used) {
                    s.DiseqcPort = uint8_t(p);
                    break;
                }
            }
        }
        PackName(list.name, s.Name);
        if (list.hasOrbit)
            s.Orbit = list.orbit;
        model.SatList[size_t(sat)] = s;
        model.SatCount = uint8_t(sat + 1);
        std::stable_sort(list.entries.begin(), list.entries.end(), [](auto& a, auto& b) {
            return a.frequency != b.frequency ? a.frequency < b.frequency : a.polarity < b.polarity;
        });
        for (const TpLists::TpEntry& e : list.entries) {
            TTpRecord& r = model.TpList[model.TpCount++];
            r = TTpRecord{};
            r.SatIndex = uint8_t(sat);
            r.Frequency = e.frequency;
            r.SymbolRate = e.symbolRate;
            r.Polarity = e.polarity;
        }
        return true;
    }

    // The end, a valid position or nonsense (which means the end).
    int position(int count) {
        const int roll = pick(m_rng, 0, 3);
        return roll == 0 ? -1 : roll == 1 ? count + 5 : pick(m_rng, 0, count);
    }

    // at: what the document returned (-1 when the list was full).
    template <typename Count, typename List, typename Record, typename Move>
    bool insert(int at, int limit, Count& modelCount, List& list, const Record& blank, Move move) {
        const int end = modelCount;
        if (end >= limit)
            return false;
        list[size_t(end)] = blank;
        modelCount = Count(end + 1);
        move(end, at);
        return at >= 0;
    }

    template <typename DonorList, typename List, typename Store, typename Move>
    bool store(int count, const DonorList& donor, List& list, Store storeInDoc, Move move) {
        if (count == 0)
            return false;
        const int i = pick(m_rng, 0, count - 1);
        // Sometimes the same record, sometimes only a move.
        auto r = list[size_t(i)];
        if (pick(m_rng, 0, 3) > 0)
            r = donor[size_t(pick(m_rng, 0, int(donor.size()) - 1))];
        const int to = pick(m_rng, 0, 2) == 0 ? i : pick(m_rng, -1, count);
        const bool changes = !(r == list[size_t(i)]) || (to >= 0 && to < count && to != i);
        const int now = storeInDoc(i, r, to);
        list[size_t(i)] = r;
        if (to >= 0 && to < count)
            move(i, to);
        return changes && now >= 0;
    }

    std::mt19937& m_rng;
    const Database& m_donor;
};

QByteArray bytesOf(const DatabaseDocument& doc) {
    return SerializeDB5(doc.database());
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void init();
    void undoAllRedoAllGiveTheFileAndTheEdits_data();
    void undoAllRedoAllGiveTheFileAndTheEdits();
    void interleavingsAgreeWithWholeCopies();
    void modifiedFollowsTheCleanPoint();
    void loadAndImportClearTheHistory();
    void failedLoadChangesNothing();
    void failedSaveKeepsTheChangesMarked();
    void plainOkIsNoStep();
    void fixedLnbIsNotStored();
    void stepNames_data();
    void stepNames();
    void stepNamesFollowTheLanguage();
    void signalsOfUndoAndRedo_data();
    void signalsOfUndoAndRedo();
    void focusFollowsTheFocusedRecord();
    void stepsKeepOnlyWhatChanged();
    void historyDropsTheOldestSteps();
    void loweredLimitsKeepTheRedoSteps_data();
    void loweredLimitsKeepTheRedoSteps();
    void defaultLimitIs500Steps();
    void limitsDropTheOldestOfDifferentSteps_data();
    void limitsDropTheOldestOfDifferentSteps();
    void updateRemovesAsDeleteTransponders_data();
    void updateRemovesAsDeleteTransponders();

private:
    // Writes db as a .db5 file and loads it into doc; returns the bytes.
    QByteArray loadInto(DatabaseDocument& doc, const Database& db);

    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestDocument::init() {
    MessageConstants::resetToDefaults();
}

QByteArray TestDocument::loadInto(DatabaseDocument& doc, const Database& db) {
    const QString path = m_dir.filePath(QStringLiteral("db%1.db5").arg(m_files++));
    const QByteArray bytes = SerializeDB5(db);
    if (!FileIo::writeAtomically(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    const Result r = doc.load(path);
    if (!r)
        qFatal("cannot load %s: %s", qPrintable(path), qPrintable(r.error));
    return bytes;
}

void TestDocument::undoAllRedoAllGiveTheFileAndTheEdits_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("maxRecords");
    QTest::addColumn<int>("danglingPercent");
    for (unsigned seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u", seed)
            << seed << int(seed % 3 == 0 ? 4 : 60) << int(seed % 2 ? 10 : 30);
}

void TestDocument::undoAllRedoAllGiveTheFileAndTheEdits() {
    QFETCH(unsigned, seed);
    QFETCH(int, maxRecords);
    QFETCH(int, danglingPercent);
    std::mt19937 rng(seed);
    RandomDbOptions o;
    o.maxSatellites = maxRecords / 4 + 1;
    o.maxTransponders = maxRecords;
    o.maxChannels = maxRecords * 3;
    o.danglingPercent = danglingPercent;
    o.markerPercent = 10;
    auto start = RandomDatabase(rng, o);
    // Some user LNBs, which the LNB dialog may store.
    for (int i = 0; i < start->LnbCount; i += 2)
        start->LnbList[size_t(i)].Editable = 1;
    const auto donor = RandomDatabase(rng, {SatCapacity, TpCapacity, ChannelCapacity, 10, 10});

    DatabaseDocument doc;
    const QByteArray loaded = loadInto(doc, *start);
    Database model = *start;
    RandomEditor editor(rng, *donor);
    int steps = 0;
    for (int n = 0; n < 150; ++n) {
        if (editor.edit(doc, model))
            ++steps;
        QCOMPARE(doc.undoCount(), steps);
        QVERIFY2(SameContents(doc.database(), model), qPrintable(QString::number(n)));
    }
    const QByteArray edited = bytesOf(doc);
    while (doc.canUndo())
        doc.undo();
    QCOMPARE(bytesOf(doc), loaded);
    QVERIFY(!doc.isModified());
    while (doc.canRedo())
        doc.redo();
    QCOMPARE(bytesOf(doc), edited);
    QCOMPARE(doc.isModified(), steps > 0);
}

void TestDocument::interleavingsAgreeWithWholeCopies() {
    for (unsigned seed = 100; seed < 108; ++seed) {
        std::mt19937 rng(seed);
        RandomDbOptions o;
        o.danglingPercent = 20;
        o.markerPercent = 10;
        auto start = RandomDatabase(rng, o);
        for (int i = 0; i < start->LnbCount; i += 2)
            start->LnbList[size_t(i)].Editable = 1;
        const auto donor = RandomDatabase(rng, {SatCapacity, TpCapacity, ChannelCapacity, 10, 10});
        DatabaseDocument doc;
        // The model: the file bytes of every state, where we are, and the
        // state last loaded or saved (-1 once the history lost it).
        std::vector<QByteArray> states{loadInto(doc, *start)};
        std::size_t at = 0;
        long clean = 0;
        const QString savePath = m_dir.filePath(QStringLiteral("saved.db5"));
        Database scratch = *start;
        RandomEditor editor(rng, *donor);
        for (int n = 0; n < 400; ++n) {
            const int roll = pick(rng, 0, 20);
            if (roll < 6 && at > 0) {
                doc.undo();
                --at;
            } else if (roll < 12 && at + 1 < states.size()) {
                doc.redo();
                ++at;
            } else if (roll == 20) {
                QVERIFY(doc.save(savePath));
                clean = long(at);
            } else {
                scratch = doc.database();
                if (editor.edit(doc, scratch)) {
                    states.resize(at + 1);
                    if (clean > long(at))
                        clean = -1;
                    states.push_back(bytesOf(doc));
                    ++at;
                }
            }
            const QString where = QStringLiteral("seed %1 action %2").arg(seed).arg(n);
            QCOMPARE(doc.undoCount(), int(at));
            QCOMPARE(doc.redoCount(), int(states.size() - 1 - at));
            QVERIFY2(bytesOf(doc) == states[at], qPrintable(where));
            QVERIFY2(doc.isModified() == (long(at) != clean), qPrintable(where));
        }
    }
}

void TestDocument::modifiedFollowsTheCleanPoint() {
    std::mt19937 rng(5);
    const auto start = RandomDatabase(rng);
    DatabaseDocument doc;
    loadInto(doc, *start);
    QSignalSpy modified(&doc, &DatabaseDocument::modifiedChanged);
    QVERIFY(!doc.isModified());

    doc.insertSatellite();
    doc.insertTransponder();
    doc.insertChannel();
    QVERIFY(doc.isModified());
    QCOMPARE(modified.count(), 1);
    doc.undo();
    doc.undo();
    doc.undo();
    QVERIFY(!doc.isModified());
    QCOMPARE(modified.count(), 2);
    QCOMPARE(modified.last().at(0).toBool(), false);
    doc.redo();
    doc.redo();
    QVERIFY(doc.isModified());

    // Saved in the middle of the history: that point is the clean one now.
    const QString path = m_dir.filePath(QStringLiteral("middle.db5"));
    QVERIFY(doc.save(path));
    QVERIFY(!doc.isModified());
    QCOMPARE(modified.last().at(0).toBool(), false);
    doc.undo();
    QVERIFY(doc.isModified());
    doc.redo();
    QVERIFY(!doc.isModified());
    doc.redo();
    QVERIFY(doc.isModified());
    doc.undo();
    QVERIFY(!doc.isModified());
    QByteArray saved;
    QVERIFY(FileIo::readAll(path, saved, ConstText("NotAFile")));
    QCOMPARE(bytesOf(doc), saved);

    // A new change after an undo past the clean point: that state is gone.
    doc.undo();
    doc.insertChannel();
    QCOMPARE(doc.redoCount(), 0);
    QVERIFY(doc.isModified());
    while (doc.canUndo()) {
        doc.undo();
        QVERIFY(doc.isModified());
    }
}

void TestDocument::loadAndImportClearTheHistory() {
    std::mt19937 rng(6);
    const auto db = RandomDatabase(rng);
    DatabaseDocument doc;
    loadInto(doc, *db);
    doc.insertSatellite();
    doc.insertSatellite();
    doc.undo();
    QVERIFY(doc.canUndo() && doc.canRedo());
    QSignalSpy undoState(&doc, &DatabaseDocument::undoStateChanged);
    QSignalSpy modified(&doc, &DatabaseDocument::modifiedChanged);
    int resets = 0;
    connect(&doc, &DatabaseDocument::changed, this, [&resets](const StepEffect& e) {
        for (bool reset : e.reset)
            resets += reset ? 1 : 0;
        if (e.origin == StepEffect::Origin::Read)
            QVERIFY(e.resetsAll() && e.counts && e.focus < 0);
    });

    // An .lgd name through Load reads the old format, as Import does.
    QByteArray lgd;
    lgd += char(0x45) + QByteArray(1, 0);
    lgd += char(0x46) + QByteArray(1, 0);
    lgd += char(0x47) + QByteArray(2, 0);
    lgd += char(0x48) + QByteArray(2, 0);
    lgd += char(0x49) + QByteArray(SpectrumSlots * 4817, 0);
    lgd += char(0x4A) + QByteArray(1, 0);
    lgd += char(0x4B) + QByteArray(36, 0);
    const QString lgdPath = m_dir.filePath(QStringLiteral("old.LGD"));
    QVERIFY(FileIo::writeAtomically(lgdPath, lgd));
    for (int kind = 0; kind < 2; ++kind) {
        QVERIFY(kind == 0 ? doc.load(lgdPath) : doc.importLgd(lgdPath));
        QVERIFY(!doc.canUndo());
        QVERIFY(!doc.canRedo());
        QVERIFY(!doc.isModified());
        QCOMPARE(doc.database().SatCount, uint8_t(0));
        doc.insertChannel();
    }
    // Each load clears the insert's mark: false, true, false, true.
    QCOMPARE(modified.count(), 4);
    QCOMPARE(resets, 5 * 2);
    QVERIFY(undoState.count() >= 2);
}

void TestDocument::failedLoadChangesNothing() {
    std::mt19937 rng(7);
    const auto db = RandomDatabase(rng);
    DatabaseDocument doc;
    loadInto(doc, *db);
    doc.insertSatellite();
    const QByteArray before = bytesOf(doc);
    QSignalSpy anything(&doc, &DatabaseDocument::changed);

    const QString damaged = m_dir.filePath(QStringLiteral("damaged.db5"));
    QVERIFY(FileIo::writeAtomically(damaged, QByteArray("\xA0\x23\x45\x02", 4)));
    for (const QString& path : {damaged, m_dir.filePath(QStringLiteral("missing.db5"))}) {
        QVERIFY(!doc.load(path));
        QVERIFY(!doc.importLgd(path));
    }
    QCOMPARE(bytesOf(doc), before);
    QVERIFY(doc.isModified());
    QCOMPARE(doc.undoCount(), 1);
    QCOMPARE(anything.count(), 0);
}

void TestDocument::failedSaveKeepsTheChangesMarked() {
    DatabaseDocument doc;
    doc.insertSatellite();
    const QString good = m_dir.filePath(QStringLiteral("good.db5"));
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/x.db5"));
    QString failed;
    QVERIFY(!doc.save(nowhere, QString(), &failed));
    QVERIFY(doc.isModified());
    QCOMPARE(failed, nowhere);
    // The default file written, the copy failed: still unsaved, and the
    // copy is the file that failed.
    failed.clear();
    QVERIFY(!doc.save(good, nowhere, &failed));
    QVERIFY(doc.isModified());
    QCOMPARE(failed, nowhere);
    QVERIFY(!doc.save(nowhere, good, &failed));
    QCOMPARE(failed, nowhere);
    const QString copy = m_dir.filePath(QStringLiteral("copy.db5"));
    QVERIFY(doc.save(good, copy));
    QVERIFY(!doc.isModified());
    QByteArray a, b;
    QVERIFY(FileIo::readAll(good, a, ConstText("NotAFile")) &&
            FileIo::readAll(copy, b, ConstText("NotAFile")));
    QCOMPARE(a, b);
    QCOMPARE(a, bytesOf(doc));
}

void TestDocument::plainOkIsNoStep() {
    std::mt19937 rng(8);
    RandomDbOptions o;
    o.danglingPercent = 0;
    o.markerPercent = 0;
    auto db = RandomDatabase(rng, o);
    db->SatCount = 3;
    db->TpCount = 3;
    db->ChannelCount = 3;
    DatabaseDocument doc;
    loadInto(doc, *db);
    const Database& d = doc.database();
    QCOMPARE(doc.storeSatellite(1, d.SatList[1], 1), 1);
    QCOMPARE(doc.storeTransponder(1, d.TpList[1], -1), 1);
    QCOMPARE(doc.storeChannel(1, d.ChannelList[1], 3), 1); // past the end: stays
    QVERIFY(!doc.storeDeviceSettings(d.DeviceSettings));
    QVERIFY(!doc.canUndo());
    QVERIFY(!doc.isModified());
    // Only a move is a step.
    QCOMPARE(doc.storeChannel(1, d.ChannelList[1], 0), 0);
    QCOMPARE(doc.undoCount(), 1);
    QCOMPARE(doc.storeSatellite(3, TSatRecord{}), -1);
}

void TestDocument::fixedLnbIsNotStored() {
    Database db;
    db.LnbCount = 2;
    db.LnbList[0].Editable = 0;
    db.LnbList[1].Editable = 1;
    DatabaseDocument doc;
    loadInto(doc, db);
    TLnbRecord r;
    r.Lo1Freq = 9750;
    QVERIFY(!doc.storeLnb(0, r));
    QVERIFY(!doc.storeLnb(2, r));
    QVERIFY(!doc.canUndo());
    r.Editable = 1;
    QVERIFY(doc.storeLnb(1, r));
    QCOMPARE(doc.database().LnbList[1].Lo1Freq, uint16_t(9750));
    doc.undo();
    QCOMPARE(doc.database().LnbList[1].Lo1Freq, uint16_t(0));
}

void TestDocument::stepNames_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("insert satellite") << 0 << "Insert satellite 3";
    QTest::newRow("insert transponder at 1") << 1 << "Insert transponder 2";
    QTest::newRow("insert channel") << 2 << "Insert channel 7";
    QTest::newRow("edit satellite, moved") << 3 << "Edit satellite Hot Bird 13E";
    QTest::newRow("edit satellite without name") << 4 << "Edit satellite 2";
    QTest::newRow("edit transponder") << 5 << "Edit transponder 11034-H-27500";
    QTest::newRow("edit channel, %1 in the name") << 6 << "Edit channel 100%1";
    QTest::newRow("edit LNB") << 7 << "Edit LNB My LNB";
    QTest::newRow("device settings") << 8 << "Change device settings";
    QTest::newRow("delete satellite")
        << 9 << "Delete satellite Astra 19.2E (19.2° E) with 4 transponders and 5 channels";
    QTest::newRow("delete transponder") << 10 << "Delete transponder 10000-V-0 with 2 channels";
    QTest::newRow("delete one channel") << 11 << "Delete channel Das Erste";
    QTest::newRow("delete channels") << 12 << "Delete 3 channels";
    QTest::newRow("move satellite") << 13 << "Move satellite Astra 19.2E";
    QTest::newRow("move satellite without name") << 14 << "Move satellite 1";
    QTest::newRow("move transponder") << 15 << "Move transponder 10002-V-0";
    QTest::newRow("move one channel") << 16 << "Move channel Das Erste";
    QTest::newRow("move channels") << 17 << "Move 2 channels";
    QTest::newRow("drag transponders") << 18 << "Move 2 transponders";
    QTest::newRow("drag one satellite") << 19 << "Move satellite Astra 19.2E";
    QTest::newRow("reorder satellites") << 20 << "Reorder satellites";
    QTest::newRow("reorder transponders") << 21 << "Reorder transponders";
    QTest::newRow("reorder channels") << 22 << "Reorder channels";
}

void TestDocument::stepNames() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    // Two satellites; satellite 0 owns transponders 0..3, each with channels.
    Database db;
    db.LnbCount = 1;
    db.LnbList[0].Editable = 1;
    db.SatCount = 2;
    PackName(QStringLiteral("Astra 19.2E"), db.SatList[0].Name);
    db.SatList[0].Orbit = 0x8000 | 192;
    db.TpCount = 5;
    for (int t = 0; t < 5; ++t) {
        db.TpList[t].SatIndex = t < 4 ? 0 : 1;
        db.TpList[t].Frequency = uint16_t(10000 + t);
    }
    db.ChannelCount = 6;
    const int tps[] = {0, 0, 1, 2, 3, 4};
    for (int c = 0; c < 6; ++c)
        db.ChannelList[c].TpIndex = uint16_t(tps[c]);
    PackName(QStringLiteral("Das Erste"), db.ChannelList[2].Name);
    DatabaseDocument doc;
    loadInto(doc, db);

    TSatRecord sat;
    PackName(QStringLiteral("Hot Bird 13E"), sat.Name);
    TTpRecord tp;
    tp.Frequency = 11034;
    tp.Polarity = 1;
    tp.SymbolRate = 27500;
    TChannelRecord channel;
    PackName(QStringLiteral("100%1"), channel.Name);
    TLnbRecord lnb;
    lnb.Editable = 1;
    PackName(QStringLiteral("My LNB"), lnb.Name);
    TDeviceSettings settings;
    settings.Volume = 9;
    switch (kind) {
    case 0:
        doc.insertSatellite();
        break;
    case 1:
        doc.insertTransponder(1);
        break;
    case 2:
        doc.insertChannel();
        break;
    case 3:
        doc.storeSatellite(1, sat, 0);
        break;
    case 4:
        sat.Orbit = 130;
        doc.storeSatellite(1, TSatRecord{{}, 0, 0, 0, 0, 130});
        break;
    case 5:
        doc.storeTransponder(4, tp);
        break;
    case 6:
        doc.storeChannel(0, channel);
        break;
    case 7:
        doc.storeLnb(0, lnb);
        break;
    case 8:
        doc.storeDeviceSettings(settings);
        break;
    case 9:
        doc.deleteSatellite(0);
        break;
    case 10:
        doc.deleteTransponder(0);
        break;
    case 11:
        doc.deleteChannels({2});
        break;
    case 12:
        doc.deleteChannels({5, 1, 3, 1});
        break;
    case 13:
        doc.moveSatellite(0, 1);
        break;
    case 14:
        doc.moveSatellite(1, -1);
        break;
    case 15:
        doc.moveTransponder(2, -1);
        break;
    case 16:
        doc.moveChannels({2}, 1);
        break;
    case 17:
        doc.moveChannels({4, 1}, -1);
        break;
    case 18:
        doc.moveBefore(Table::Transponders, {0, 3}, 5);
        break;
    case 19:
        doc.moveBefore(Table::Satellites, {0}, 2);
        break;
    case 20:
        doc.reorder(Table::Satellites, {1, 0});
        break;
    case 21:
        doc.reorder(Table::Transponders, {4, 3, 2, 1, 0});
        break;
    default:
        doc.reorder(Table::Channels, {5, 4, 3, 2, 1, 0});
        break;
    }
    QCOMPARE(doc.undoText(), text);
    QCOMPARE(doc.redoText(), QString());
    doc.undo();
    QCOMPARE(doc.redoText(), text);
    QCOMPARE(doc.undoText(), QString());
}

void TestDocument::stepNamesFollowTheLanguage() {
    DatabaseDocument doc;
    doc.insertChannel();
    doc.insertChannel();
    doc.undo();
    MessageConstants::apply(
        {{QStringLiteral("StepInsertChannel"), QStringLiteral("Kanal %1 einfügen")}});
    QCOMPARE(doc.undoText(), QStringLiteral("Kanal 1 einfügen"));
    QCOMPARE(doc.redoText(), QStringLiteral("Kanal 2 einfügen"));
}

// What the window hears: the refills, single rows, counts and the record to
// focus, after the edit and after its undo and redo.
void TestDocument::signalsOfUndoAndRedo_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("backward");
    // reset tables (L S T C D), rows "+" inserted / "~" changed, "#" counts,
    // "@table:index" focus.
    QTest::newRow("insert at the end") << 0 << "+C5 # @C:5"
                                       << "C # @C:4";
    QTest::newRow("insert at a position") << 1 << "C # @C:2"
                                          << "C # @C:2";
    QTest::newRow("store") << 2 << "~T1 @T:1"
                           << "~T1 @T:1";
    QTest::newRow("store and move") << 3 << "S @S:0"
                                    << "S @S:2";
    QTest::newRow("delete satellite") << 4 << "S T C # @S:1"
                                      << "S T C # @S:1";
    QTest::newRow("delete last transponder") << 5 << "T C # @T:2"
                                             << "T C # @T:3";
    QTest::newRow("delete channels") << 6 << "C # @C:1"
                                     << "C # @C:1";
    QTest::newRow("device settings") << 7 << "D @D:-1"
                                     << "D @D:-1";
    // A move refills its list and the one whose references follow it.
    QTest::newRow("move satellite up") << 8 << "S T @S:1"
                                       << "S T @S:2";
    QTest::newRow("move channels, focus on one") << 9 << "C @C:2"
                                                 << "C @C:3";
    QTest::newRow("move channels, no focus given") << 10 << "C @C:2"
                                                   << "C @C:1";
    QTest::newRow("drag transponders to the end") << 11 << "T C @T:3"
                                                  << "T C @T:2";
    QTest::newRow("keep the order, focus on one") << 12 << "C @C:3"
                                                  << "C @C:1";
    QTest::newRow("keep the order, no focus given") << 13 << "S T @S:-1"
                                                    << "S T @S:-1";
    QTest::newRow("move channels, focus on one that stays") << 14 << "C @C:1"
                                                            << "C @C:2";
    QTest::newRow("update transponders") << 15 << "T C # @S:1"
                                         << "T C # @S:1";
    QTest::newRow("new satellite from a list") << 16 << "S T # @S:3"
                                               << "S T # @S:2";
}

void TestDocument::signalsOfUndoAndRedo() {
    QFETCH(int, kind);
    QFETCH(QString, forward);
    QFETCH(QString, backward);
    Database db;
    db.SatCount = 3;
    db.TpCount = 4;
    db.ChannelCount = 5;
    for (int t = 0; t < 4; ++t)
        db.TpList[t].SatIndex = uint8_t(t % 3);
    for (int c = 0; c < 5; ++c)
        db.ChannelList[c].TpIndex = uint16_t(c % 4);
    DatabaseDocument doc;
    loadInto(doc, db);

    QString heard;
    const char letters[] = "LSTCD";
    const auto add = [&heard](const QString& s) {
        if (!heard.isEmpty())
            heard += QLatin1Char(' ');
        heard += s;
    };
    StepEffect::Origin origin = StepEffect::Origin::Read;
    bool deleted = false;
    int announcements = 0;
    connect(&doc, &DatabaseDocument::changed, this, [&](const StepEffect& e) {
        ++announcements;
        origin = e.origin;
        deleted = e.deleted;
        for (int t = 0; t < StepEffect::TableCount; ++t) {
            if (e.reset[t])
                add(QString(QLatin1Char(letters[t])));
        }
        if (e.hasRows()) {
            QCOMPARE(e.firstRow, e.lastRow);
            add(QStringLiteral("%1%2%3")
                    .arg(QLatin1Char(e.appended ? '+' : '~'))
                    .arg(QLatin1Char(letters[int(e.rowsTable)]))
                    .arg(e.firstRow));
        }
        if (e.counts)
            add(QStringLiteral("#"));
        add(QStringLiteral("@%1:%2").arg(QLatin1Char(letters[int(e.focusTable)])).arg(e.focus));
    });
    // Only the deletes say they deleted, and not when undone.
    const bool isDelete = kind >= 4 && kind <= 6;

    TTpRecord tp;
    tp.Frequency = 12000;
    TSatRecord sat;
    sat.Orbit = 192;
    TDeviceSettings settings;
    settings.Contrast = 3;
    switch (kind) {
    case 0:
        doc.insertChannel();
        break;
    case 1:
        doc.insertChannel(2);
        break;
    case 2:
        doc.storeTransponder(1, tp);
        break;
    case 3:
        doc.storeSatellite(2, sat, 0);
        break;
    case 4:
        doc.deleteSatellite(1);
        break;
    case 5:
        doc.deleteTransponder(3);
        break;
    case 6:
        doc.deleteChannels({3, 1});
        break;
    case 7:
        doc.storeDeviceSettings(settings);
        break;
    case 8:
        QCOMPARE(doc.moveSatellite(2, -1), 1);
        break;
    case 9:
        QCOMPARE(doc.moveChannels({3, 1}, -1, 3), (std::vector<int>{0, 2}));
        break;
    case 10:
        QCOMPARE(doc.moveChannels({1, 3}, 1), (std::vector<int>{2, 4}));
        break;
    case 11:
        QCOMPARE(doc.moveBefore(Table::Transponders, {0, 2}, 4, 2), (std::vector<int>{2, 3}));
        break;
    case 12:
        QVERIFY(doc.reorder(Table::Channels, {4, 3, 2, 1, 0}, 1));
        break;
    case 13:
        QVERIFY(doc.reorder(Table::Satellites, {2, 0, 1}));
        break;
    case 14:
        QCOMPARE(doc.moveChannels({1, 3}, 1, 2), (std::vector<int>{2, 4}));
        break;
    case 15: {
        TpLists::TpUpdatePlan plan;
        plan.removals = {1};
        plan.additions = {{11000, 27500, 0}};
        QVERIFY(doc.applyTransponderUpdate(1, plan).ok);
        break;
    }
    default: {
        TpLists::TpSatellite list;
        list.entries.resize(2);
        QVERIFY(doc.newSatelliteFromList(list, 0).ok);
        break;
    }
    }
    QCOMPARE(heard, forward);
    QCOMPARE(origin, StepEffect::Origin::Edit);
    QCOMPARE(deleted, isDelete);
    heard.clear();
    doc.undo();
    QCOMPARE(heard, backward);
    QCOMPARE(origin, StepEffect::Origin::Undo);
    QCOMPARE(deleted, false);
    heard.clear();
    doc.redo();
    QCOMPARE(heard, forward);
    QCOMPARE(origin, StepEffect::Origin::Redo);
    QCOMPARE(deleted, isDelete);
    // One announcement for each.
    QCOMPARE(announcements, 3);
}

// Whichever record the grid had focused, moved or not, keeps the focus
// where it goes, and gets it back where it was on undo.
void TestDocument::focusFollowsTheFocusedRecord() {
    Database db;
    db.ChannelCount = 40;
    for (int c = 0; c < db.ChannelCount; ++c)
        db.ChannelList[size_t(c)].Sid = uint16_t(c);
    DatabaseDocument doc;
    loadInto(doc, db);
    int focused = -2;
    connect(&doc, &DatabaseDocument::changed, this,
            [&](const StepEffect& e) { focused = e.focus; });
    std::mt19937 rng(31);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> chosen;
        for (int n = pick(rng, 1, 12); n > 0; --n)
            chosen.push_back(pick(rng, 0, db.ChannelCount - 1));
        const int focus = pick(rng, 0, db.ChannelCount - 1);
        const int sid = doc.database().ChannelList[size_t(focus)].Sid;
        const bool drop = pick(rng, 0, 1) == 0;
        const std::vector<int> moved =
            drop ? doc.moveBefore(Table::Channels, chosen, pick(rng, 0, db.ChannelCount), focus)
                 : doc.moveChannels(chosen, pick(rng, 0, 1) == 0 ? -1 : 1, focus);
        if (moved.empty())
            continue;
        const QString where = QStringLiteral("round %1").arg(round);
        QVERIFY2(focused >= 0 && focused < db.ChannelCount, qPrintable(where));
        QVERIFY2(doc.database().ChannelList[size_t(focused)].Sid == sid, qPrintable(where));
        doc.undo();
        QVERIFY2(focused == focus, qPrintable(where));
        doc.redo();
    }
}

void TestDocument::stepsKeepOnlyWhatChanged() {
    // A full database: a step holds its records, not a table's worth.
    const auto full = MakeFullDatabase();
    DatabaseDocument doc;
    loadInto(doc, *full);
    const Database& db = doc.database();
    const auto added = [&doc](auto change) {
        const std::size_t before = doc.historyBytes();
        change();
        return doc.historyBytes() - before;
    };
    // Moves renumber every reference below; the step holds two positions.
    QVERIFY(added([&] { doc.storeTransponder(0, db.TpList[0], MaxTransponders - 1); }) < 256);
    QVERIFY(added([&] { doc.insertSatellite(); }) < 256);
    QVERIFY(added([&] { doc.storeDeviceSettings(TDeviceSettings{}); }) < 512);

    int tps = 0;
    int channels = 0;
    for (int t = 0; t < db.TpCount; ++t) {
        if (db.TpList[t].SatIndex != 5)
            continue;
        ++tps;
        for (int c = 0; c < db.ChannelCount; ++c)
            channels += db.ChannelList[c].TpIndex == t ? 1 : 0;
    }
    QVERIFY(tps > 0 && channels > 0);
    // Each removed record with its position, and a little for the step.
    const std::size_t perTp = sizeof(TTpRecord) + 2;
    const std::size_t perChannel = sizeof(TChannelRecord) + 2;
    const std::size_t del = added([&] { doc.deleteSatellite(5); });
    QVERIFY2(del <= tps * perTp + channels * perChannel + 512, qPrintable(QString::number(del)));
    QVERIFY(added([&] { doc.deleteChannels({1, 2, 3}); }) <= 3 * perChannel + 512);

    // Reorderings keep positions: two bytes a moved record, at most.
    std::vector<int> everyOther;
    for (int c = 0; c < db.ChannelCount; c += 2)
        everyOther.push_back(c);
    const std::size_t perPosition = 2;
    const std::size_t moved = added([&] { doc.moveChannels(everyOther, 1); });
    QVERIFY2(moved <= everyOther.size() * perPosition + 512, qPrintable(QString::number(moved)));
    QVERIFY(added([&] { doc.moveBefore(Table::Channels, everyOther, 0); }) <=
            everyOther.size() * perPosition + 512);
    std::vector<int> reversed;
    for (int t = db.TpCount - 1; t >= 0; --t)
        reversed.push_back(t);
    QVERIFY(added([&] { doc.reorder(Table::Transponders, reversed); }) <=
            reversed.size() * perPosition + 512);

    // A channel update: its changed, removed and new channels with their
    // positions, not the channel table it renumbers.
    const int tp = db.ChannelList[0].TpIndex;
    const int sat = db.TpList[tp].SatIndex;
    std::vector<int> own;
    for (int c = 0; c < db.ChannelCount && own.size() < 5; ++c) {
        const int t = db.ChannelList[c].TpIndex;
        if (t < db.TpCount && db.TpList[t].SatIndex == sat)
            own.push_back(c);
    }
    QCOMPARE(own.size(), std::size_t(5));
    TChannelRecord changed = db.ChannelList[own[0]];
    changed.Sid = uint16_t(changed.Sid ^ 1);
    TpLists::ChUpdatePlan plan;
    plan.changes = {{own[0], changed}, {own[1], changed}};
    plan.removals = {own[2], own[3], own[4]};
    plan.additions = {{tp, changed}, {tp, changed}};
    Result applied;
    const std::size_t update = added([&] { applied = doc.applyChannelUpdate(sat, plan); });
    QVERIFY(applied);
    QVERIFY2(update <= 4 * sizeof(TChannelRecord) + 5 * perChannel + 512,
             qPrintable(QString::number(update)));
}

void TestDocument::historyDropsTheOldestSteps() {
    DatabaseDocument doc;
    doc.setHistoryLimits(5, DatabaseDocument::DefaultByteLimit);
    for (int i = 0; i < 8; ++i)
        doc.insertChannel();
    QCOMPARE(doc.undoCount(), 5);
    while (doc.canUndo())
        doc.undo();
    // The three oldest inserts can no longer be undone, so the state the
    // document started from is out of reach: it stays modified.
    QCOMPARE(doc.database().ChannelCount, uint16_t(3));
    QVERIFY(doc.isModified());

    // By bytes: room for about three deletes of four channels.
    DatabaseDocument bytes;
    Database db;
    db.ChannelCount = 40;
    loadInto(bytes, db);
    bytes.deleteChannels({0, 1, 2, 3});
    const std::size_t one = bytes.historyBytes();
    bytes.setHistoryLimits(DatabaseDocument::DefaultStepLimit, 3 * one + one / 2);
    for (int i = 0; i < 6; ++i)
        bytes.deleteChannels({0, 1, 2, 3});
    QCOMPARE(bytes.undoCount(), 3);
    QVERIFY(bytes.historyBytes() <= 3 * one + one / 2);
    // The newest step stays even when it alone is over the limit.
    bytes.setHistoryLimits(DatabaseDocument::DefaultStepLimit, 1);
    QCOMPARE(bytes.undoCount(), 1);
    bytes.undo();
    QCOMPARE(bytes.database().ChannelCount, uint16_t(40 - 6 * 4));
}

void TestDocument::loweredLimitsKeepTheRedoSteps_data() {
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("redos");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("undosKept");
    QTest::newRow("more redo steps than the limit") << 2 << 8 << 3 << 0;
    QTest::newRow("only redo steps") << 0 << 4 << 2 << 0;
    QTest::newRow("both, some undo steps kept") << 5 << 2 << 4 << 2;
    QTest::newRow("only undo steps") << 4 << 0 << 2 << 2;
}

// A lower limit drops the oldest applied steps only: every redo step still
// leads to the state it led to, and undo stops where the dropped ones were.
void TestDocument::loweredLimitsKeepTheRedoSteps() {
    QFETCH(int, undos);
    QFETCH(int, redos);
    QFETCH(int, limit);
    QFETCH(int, undosKept);
    DatabaseDocument doc;
    Database db;
    loadInto(doc, db);
    for (int i = 0; i < undos + redos; ++i)
        doc.insertChannel();
    for (int i = 0; i < redos; ++i)
        doc.undo();
    doc.setHistoryLimits(limit, DatabaseDocument::DefaultByteLimit);
    QCOMPARE(doc.undoCount(), undosKept);
    QCOMPARE(doc.redoCount(), redos);
    QCOMPARE(doc.canUndo(), undosKept > 0);
    while (doc.canRedo())
        doc.redo();
    QCOMPARE(int(doc.database().ChannelCount), undos + redos);
    while (doc.canUndo())
        doc.undo();
    QCOMPARE(int(doc.database().ChannelCount), undos - undosKept);
    QCOMPARE(doc.isModified(), undosKept < undos);
}

void TestDocument::defaultLimitIs500Steps() {
    DatabaseDocument doc;
    for (int i = 0; i < 520; ++i)
        doc.insertChannel();
    QCOMPARE(doc.undoCount(), 500);
    QVERIFY(doc.historyBytes() < DatabaseDocument::DefaultByteLimit);
}

void TestDocument::limitsDropTheOldestOfDifferentSteps_data() {
    QTest::addColumn<bool>("byBytes");
    QTest::newRow("by steps") << false;
    QTest::newRow("by bytes") << true;
}

// Eight steps of different kinds on different records, under a limit that
// keeps five: undoing walks back through the states after steps 7 to 3, in
// order, and redoing forward again. Keeping the wrong five (the oldest, or
// one of the middle dropped) shows as a state or a step name out of place.
void TestDocument::limitsDropTheOldestOfDifferentSteps() {
    QFETCH(bool, byBytes);
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("Channel %1").arg(i);
    const auto start = ThreeSatellites(names, true);
    const auto steps = [](DatabaseDocument* doc) {
        std::vector<std::function<void()>> edits;
        edits.push_back([doc] {
            TSatRecord r = doc->database().SatList[0];
            PackName(QStringLiteral("First"), r.Name);
            doc->storeSatellite(0, r);
        });
        edits.push_back([doc] { doc->insertChannel(); });
        edits.push_back([doc] { doc->deleteTransponder(1); });
        edits.push_back([doc] { doc->moveSatellite(0, 1); });
        edits.push_back([doc] {
            TChannelRecord r = doc->database().ChannelList[2];
            r.Sid = 4242;
            doc->storeChannel(2, r);
        });
        edits.push_back([doc] { doc->insertSatellite(0); });
        edits.push_back([doc] { doc->deleteChannels({0, 3}); });
        edits.push_back([doc] {
            TLnbRecord r = doc->database().LnbList[1];
            r.Lo1Freq = 9999;
            doc->storeLnb(1, r);
        });
        return edits;
    };

    // Without limits: each state's bytes, each step's name and size.
    DatabaseDocument whole;
    loadInto(whole, *start);
    std::vector<QByteArray> states{bytesOf(whole)};
    QStringList stepNames;
    std::vector<std::size_t> stepBytes;
    for (const auto& edit : steps(&whole)) {
        const std::size_t before = whole.historyBytes();
        edit();
        states.push_back(bytesOf(whole));
        stepNames << whole.undoText();
        stepBytes.push_back(whole.historyBytes() - before);
    }
    QCOMPARE(whole.undoCount(), 8);
    QCOMPARE(int(QSet<QString>(stepNames.begin(), stepNames.end()).size()), 8);
    for (std::size_t k = 1; k < states.size(); ++k)
        QVERIFY(states[k] != states[k - 1]);

    // The limit keeps steps 4 to 8 exactly.
    DatabaseDocument doc;
    loadInto(doc, *start);
    if (byBytes) {
        std::size_t lastFive = 0;
        for (std::size_t k = 3; k < 8; ++k)
            lastFive += stepBytes[k];
        doc.setHistoryLimits(DatabaseDocument::DefaultStepLimit, lastFive);
    } else {
        doc.setHistoryLimits(5, DatabaseDocument::DefaultByteLimit);
    }
    for (const auto& edit : steps(&doc))
        edit();
    QCOMPARE(bytesOf(doc), states[8]);
    QCOMPARE(doc.undoCount(), 5);
    for (int k = 8; k > 3; --k) {
        QCOMPARE(doc.undoText(), stepNames[k - 1]);
        doc.undo();
        QVERIFY2(bytesOf(doc) == states[size_t(k - 1)],
                 qPrintable(QStringLiteral("undo of step %1").arg(k)));
    }
    QVERIFY(!doc.canUndo());
    QVERIFY(doc.isModified());
    for (int k = 4; k <= 8; ++k) {
        QCOMPARE(doc.redoText(), stepNames[k - 1]);
        doc.redo();
        QVERIFY2(bytesOf(doc) == states[size_t(k)],
                 qPrintable(QStringLiteral("redo of step %1").arg(k)));
    }
    QVERIFY(!doc.canRedo());
}

void TestDocument::updateRemovesAsDeleteTransponders_data() {
    QTest::addColumn<QList<int>>("removals");
    QTest::newRow("first") << QList<int>{0};
    QTest::newRow("two apart") << QList<int>{4, 1};
    QTest::newRow("all of the satellite") << QList<int>{0, 1, 2, 4};
}

// A transponder update's removals leave the tables, past the counts too,
// as the table operation does: the freed places hold the copies its
// shifting leaves, not the records that stood there.
void TestDocument::updateRemovesAsDeleteTransponders() {
    QFETCH(QList<int>, removals);
    // Satellite 0 owns transponders 0, 1, 2 and 4; channels name each
    // transponder, none (65535) and one past the count (9).
    auto db = std::make_unique<Database>();
    db->SatCount = 2;
    const int tpSats[] = {0, 0, 0, 1, 0, 1};
    db->TpCount = 6;
    for (int t = 0; t < 6; ++t) {
        db->TpList[size_t(t)].SatIndex = uint8_t(tpSats[t]);
        db->TpList[size_t(t)].Frequency = uint16_t(11000 + t);
    }
    const int chTps[] = {0, 1, 2, 3, 4, 5, 5, 4, 65535, 9, 2};
    db->ChannelCount = 11;
    for (int c = 0; c < 11; ++c) {
        db->ChannelList[size_t(c)].TpIndex = uint16_t(chTps[c]);
        db->ChannelList[size_t(c)].Sid = uint16_t(c);
    }
    DatabaseDocument doc;
    const QByteArray loaded = loadInto(doc, *db);
    auto expected = std::make_unique<Database>(doc.database());
    DeleteTransponders(*expected, std::vector<int>(removals.begin(), removals.end()));

    TpLists::TpUpdatePlan plan;
    plan.removals.assign(removals.begin(), removals.end());
    QVERIFY(doc.applyTransponderUpdate(0, plan).ok);
    QCOMPARE(doc.database().TpCount, expected->TpCount);
    QCOMPARE(doc.database().ChannelCount, expected->ChannelCount);
    QVERIFY(doc.database().TpList == expected->TpList);
    QVERIFY(doc.database().ChannelList == expected->ChannelList);
    doc.undo();
    QCOMPARE(bytesOf(doc), loaded);
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
