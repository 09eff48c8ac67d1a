#include "database/tableops.h"
#include "support/randomdb.h"
#include "support/referenceops.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

Q_DECLARE_METATYPE(OrderedList)

namespace {

using Ids = QList<int>;

// Every record carries its original position in a field no operation
// changes, so an expected order is a list of those positions:
// satellite Orbit = 100 + i, transponder Frequency = 1000 + i, channel Sid = i.
std::unique_ptr<Database> makeDb(int satCount, const Ids& tpSats, const Ids& chTps) {
    auto db = NewDatabase();
    db->SatCount = static_cast<uint8_t>(satCount);
    for (int i = 0; i < satCount; ++i)
        db->SatList[i].Orbit = static_cast<uint16_t>(100 + i);
    db->TpCount = static_cast<uint16_t>(tpSats.size());
    for (int i = 0; i < tpSats.size(); ++i) {
        db->TpList[i].SatIndex = static_cast<uint8_t>(tpSats[i]);
        db->TpList[i].Frequency = static_cast<uint16_t>(1000 + i);
    }
    db->ChannelCount = static_cast<uint16_t>(chTps.size());
    for (int i = 0; i < chTps.size(); ++i) {
        db->ChannelList[i].TpIndex = static_cast<uint16_t>(chTps[i]);
        db->ChannelList[i].Sid = static_cast<uint16_t>(i);
    }
    return db;
}

Ids ids(int n, int base = 0) {
    Ids out;
    for (int i = 0; i < n; ++i)
        out << base + i;
    return out;
}

Ids orbits(const Database& db) {
    Ids out;
    for (int i = 0; i < db.SatCount; ++i)
        out << db.SatList[i].Orbit;
    return out;
}
Ids tpSats(const Database& db) {
    Ids out;
    for (int i = 0; i < db.TpCount; ++i)
        out << db.TpList[i].SatIndex;
    return out;
}
Ids freqs(const Database& db) {
    Ids out;
    for (int i = 0; i < db.TpCount; ++i)
        out << db.TpList[i].Frequency;
    return out;
}
Ids chTps(const Database& db) {
    Ids out;
    for (int i = 0; i < db.ChannelCount; ++i)
        out << db.ChannelList[i].TpIndex;
    return out;
}
Ids sids(const Database& db) {
    Ids out;
    for (int i = 0; i < db.ChannelCount; ++i)
        out << db.ChannelList[i].Sid;
    return out;
}

// The first entry in which two databases differ, over the whole capacity
// of every table (stale records past the counts included); empty if none.
template <typename Table>
QString tableDifference(const char* name, const Table& a, const Table& b, int count) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) {
            return QStringLiteral("%1[%2]%3")
                .arg(QLatin1String(name))
                .arg(i)
                .arg(int(i) >= count ? QStringLiteral(" (past the count)") : QString());
        }
    }
    return {};
}

QString difference(const Database& a, const Database& b) {
    if (a.LnbCount != b.LnbCount || a.SatCount != b.SatCount || a.TpCount != b.TpCount ||
        a.ChannelCount != b.ChannelCount || a.EncryptCount != b.EncryptCount) {
        return QStringLiteral("counts %1/%2/%3 vs %4/%5/%6")
            .arg(a.SatCount)
            .arg(a.TpCount)
            .arg(a.ChannelCount)
            .arg(b.SatCount)
            .arg(b.TpCount)
            .arg(b.ChannelCount);
    }
    for (const QString& d :
         {tableDifference("LnbList", a.LnbList, b.LnbList, a.LnbCount),
          tableDifference("SatList", a.SatList, b.SatList, a.SatCount),
          tableDifference("TpList", a.TpList, b.TpList, a.TpCount),
          tableDifference("ChannelList", a.ChannelList, b.ChannelList, a.ChannelCount),
          tableDifference("SpectrumList", a.SpectrumList, b.SpectrumList, SpectrumSlots),
          tableDifference("EncryptList", a.EncryptList, b.EncryptList, a.EncryptCount)}) {
        if (!d.isEmpty())
            return d;
    }
    if (!(a.DeviceSettings == b.DeviceSettings))
        return QStringLiteral("DeviceSettings");
    return {};
}

enum Op {
    OpDeleteChannel,
    OpDeleteTransponder,
    OpDeleteSatellite,
    OpMoveSatellite,
    OpMoveTransponder,
    OpMoveChannel,
    OpDeleteChannels,
    OpDeleteTransponders,
    OpCount
};

const char* opName(int op) {
    static const char* names[] = {"DeleteChannel",  "DeleteTransponder", "DeleteSatellite",
                                  "MoveSatellite",  "MoveTransponder",   "MoveChannel",
                                  "DeleteChannels", "DeleteTransponders"};
    return names[op];
}

int pick(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Mostly a used position; sometimes one the operations must ignore.
int pickIndex(std::mt19937& rng, int count) {
    const int roll = pick(rng, 0, 99);
    if (count > 0 && roll < 85)
        return pick(rng, 0, count - 1);
    const int bad[] = {-1, count, count + 1, INT_MIN, INT_MAX, -count - 1};
    return bad[pick(rng, 0, 5)];
}

// A grid selection: distinct used positions in a random order.
std::vector<int> pickSelection(std::mt19937& rng, int count) {
    std::vector<int> all(count);
    for (int i = 0; i < count; ++i)
        all[i] = i;
    std::shuffle(all.begin(), all.end(), rng);
    const int roll = pick(rng, 0, 9);
    const int n = roll == 0 ? count : roll == 1 ? 0 : pick(rng, 0, count);
    all.resize(n);
    return all;
}

// Entries DeleteChannels and DeleteTransponders must ignore: repeats and
// positions outside the table.
std::vector<int> withNoise(std::mt19937& rng, const std::vector<int>& clean, int count) {
    std::vector<int> noisy = clean;
    const int extra = pick(rng, 1, 8);
    for (int e = 0; e < extra; ++e) {
        int value;
        if (!clean.empty() && pick(rng, 0, 1) == 0)
            value = clean[pick(rng, 0, int(clean.size()) - 1)];
        else
            value = std::array<int, 4>{-1, count, count + 7, INT_MIN}[pick(rng, 0, 3)];
        // A repeat only counts as one when it comes after the first occurrence.
        const auto first = std::find(noisy.begin(), noisy.end(), value);
        const int lo = first == noisy.end() ? 0 : int(first - noisy.begin()) + 1;
        noisy.insert(noisy.begin() + pick(rng, lo, int(noisy.size())), value);
    }
    return noisy;
}

// Several transponders removed as a satellite delete's cascade removes
// them: from the lowest up, each at its position once the ones before it
// are gone.
void referenceDeleteTransponders(Database& db, std::vector<int> positions) {
    std::sort(positions.begin(), positions.end());
    for (size_t k = 0; k < positions.size(); ++k)
        Reference::DeleteTransponder(db, positions[k] - int(k));
}

// Applies one random operation to both databases.
QString applyRandom(std::mt19937& rng, int op, Database& fast, Database& ref, bool noise) {
    switch (op) {
    case OpDeleteChannel: {
        const int i = pickIndex(rng, fast.ChannelCount);
        DeleteChannel(fast, i);
        Reference::DeleteChannel(ref, i);
        return QStringLiteral("DeleteChannel(%1)").arg(i);
    }
    case OpDeleteTransponder: {
        const int i = pickIndex(rng, fast.TpCount);
        DeleteTransponder(fast, i);
        Reference::DeleteTransponder(ref, i);
        return QStringLiteral("DeleteTransponder(%1)").arg(i);
    }
    case OpDeleteSatellite: {
        const int i = pickIndex(rng, fast.SatCount);
        DeleteSatellite(fast, i);
        Reference::DeleteSatellite(ref, i);
        return QStringLiteral("DeleteSatellite(%1)").arg(i);
    }
    case OpMoveSatellite:
    case OpMoveTransponder:
    case OpMoveChannel: {
        const int count = op == OpMoveSatellite     ? fast.SatCount
                          : op == OpMoveTransponder ? fast.TpCount
                                                    : fast.ChannelCount;
        const int from = pickIndex(rng, count);
        // Now and then the same position, which must change nothing.
        const int to = pick(rng, 0, 9) == 0 ? from : pickIndex(rng, count);
        if (op == OpMoveSatellite) {
            MoveSatellite(fast, from, to);
            Reference::MoveSatellite(ref, from, to);
        } else if (op == OpMoveTransponder) {
            MoveTransponder(fast, from, to);
            Reference::MoveTransponder(ref, from, to);
        } else {
            MoveChannel(fast, from, to);
            Reference::MoveChannel(ref, from, to);
        }
        return QStringLiteral("%1(%2, %3)").arg(QLatin1String(opName(op))).arg(from).arg(to);
    }
    case OpDeleteChannels: {
        const std::vector<int> clean = pickSelection(rng, fast.ChannelCount);
        DeleteChannels(fast, noise ? withNoise(rng, clean, fast.ChannelCount) : clean);
        Reference::DeleteChannels(ref, clean);
        return QStringLiteral("DeleteChannels(%1 entries)").arg(clean.size());
    }
    case OpDeleteTransponders: {
        const std::vector<int> clean = pickSelection(rng, fast.TpCount);
        DeleteTransponders(fast, noise ? withNoise(rng, clean, fast.TpCount) : clean);
        referenceDeleteTransponders(ref, clean);
        return QStringLiteral("DeleteTransponders(%1 entries)").arg(clean.size());
    }
    }
    return {};
}

RandomDbOptions randomOptions(std::mt19937& rng) {
    RandomDbOptions o;
    // From nearly empty tables to full ones; few satellites make one
    // satellite own many transponders.
    const int shape = pick(rng, 0, 4);
    o.maxSatellites = std::array<int, 5>{1, 3, 12, 40, SatCapacity}[shape];
    o.maxTransponders = std::array<int, 5>{4, 30, 80, 300, 600}[pick(rng, 0, 4)];
    o.maxChannels = std::array<int, 5>{4, 50, 200, 800, 1500}[pick(rng, 0, 4)];
    if (pick(rng, 0, 1) == 0) {
        o.danglingPercent = 25;
        o.markerPercent = 15;
    }
    return o;
}

// The reordering tests: each record's original position in the list,
// read from its tag, in list order.
Ids tags(const Database& db, OrderedList list) {
    Ids out;
    switch (list) {
    case OrderedList::Satellites:
        for (int v : orbits(db))
            out << v - 100;
        break;
    case OrderedList::Transponders:
        for (int v : freqs(db))
            out << v - 1000;
        break;
    case OrderedList::Channels:
        out = sids(db);
        break;
    }
    return out;
}

// Each reference to the list names the record it named in `before`; the
// ones that named none hold what they held. Empty when they all do.
QString brokenReference(const Database& before, const Database& after, OrderedList list) {
    if (list == OrderedList::Satellites) {
        for (int t = 0; t < after.TpCount; ++t) {
            const int was = before.TpList[t].SatIndex;
            const int now = after.TpList[t].SatIndex;
            const bool ok = was < before.SatCount
                                ? after.SatList[now].Orbit == before.SatList[was].Orbit
                                : now == was;
            if (!ok)
                return QStringLiteral("transponder %1: %2 -> %3").arg(t).arg(was).arg(now);
        }
    } else if (list == OrderedList::Transponders) {
        for (int c = 0; c < after.ChannelCount; ++c) {
            const int was = before.ChannelList[c].TpIndex;
            const int now = after.ChannelList[c].TpIndex;
            const bool ok = was < before.TpCount
                                ? after.TpList[now].Frequency == before.TpList[was].Frequency
                                : now == was;
            if (!ok)
                return QStringLiteral("channel %1: %2 -> %3").arg(c).arg(was).arg(now);
        }
    }
    return {};
}

// Six records in the list, with references to each of them, to none (255,
// 65535) and dangling ones (9).
std::unique_ptr<Database> orderDb(OrderedList list) {
    switch (list) {
    case OrderedList::Satellites:
        return makeDb(6, {0, 1, 2, 3, 4, 5, 255, 9, 3}, {0, 1});
    case OrderedList::Transponders:
        return makeDb(2, {0, 1, 0, 1, 255, 0}, {5, 4, 3, 2, 1, 0, 65535, 9, 2, 0});
    case OrderedList::Channels:
        break;
    }
    return makeDb(1, {0}, {0, 0, 65535, 0, 9, 0});
}

int listCount(const Database& db, OrderedList list) {
    return list == OrderedList::Satellites     ? db.SatCount
           : list == OrderedList::Transponders ? db.TpCount
                                               : db.ChannelCount;
}

const char* listName(OrderedList list) {
    return list == OrderedList::Satellites     ? "satellites"
           : list == OrderedList::Transponders ? "transponders"
                                               : "channels";
}

void singleMove(Database& db, OrderedList list, int from, int to) {
    if (list == OrderedList::Satellites)
        Reference::MoveSatellite(db, from, to);
    else if (list == OrderedList::Transponders)
        Reference::MoveTransponder(db, from, to);
    else
        Reference::MoveChannel(db, from, to);
}

// The reorderings done as the single moves a user would make one after
// another. `where` follows the records: where[k] is the original position
// of the record now at k.
struct SingleMoves {
    Database& db;
    OrderedList list;
    std::vector<int> where;

    SingleMoves(Database& d, OrderedList l) : db(d), list(l), where(size_t(listCount(d, l))) {
        for (size_t k = 0; k < where.size(); ++k)
            where[k] = int(k);
    }
    int positionOf(int original) const {
        return int(std::find(where.begin(), where.end(), original) - where.begin());
    }
    void move(int from, int to) {
        singleMove(db, list, from, to);
        const int r = where[size_t(from)];
        where.erase(where.begin() + from);
        where.insert(where.begin() + to, r);
    }
    // One place at a time, the leading record first.
    void moveBy(const std::vector<int>& chosen, int delta) {
        if (chosen.empty() || chosen.front() + delta < 0 ||
            chosen.back() + delta >= int(where.size()))
            return;
        for (int step = 0; step < std::abs(delta); ++step) {
            const int d = delta < 0 ? -1 : 1;
            std::vector<int> order = chosen;
            if (d > 0)
                std::reverse(order.begin(), order.end());
            for (int p : order)
                move(p + step * d, p + step * d + d);
        }
    }
    // Each record in turn to just before the anchor.
    void moveBefore(const std::vector<int>& chosen, int target) {
        int anchor = target;
        while (anchor < int(where.size()) &&
               std::binary_search(chosen.begin(), chosen.end(), anchor))
            ++anchor;
        for (int original : chosen) {
            const int at = positionOf(original);
            const int end = anchor < int(where.size()) ? positionOf(anchor) : int(where.size());
            move(at, at < end ? end - 1 : end);
        }
    }
    // The record wanted at k fetched from where it is now.
    void reorder(const std::vector<int>& order) {
        for (size_t k = 0; k < order.size(); ++k)
            move(positionOf(order[k]), int(k));
    }
};

std::vector<int> ascendingUnique(const std::vector<int>& indexes, int count) {
    std::vector<int> out;
    for (int i : indexes) {
        if (i >= 0 && i < count)
            out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace

class TestTableOps : public QObject {
    Q_OBJECT

private slots:
    void deleteChannel_data();
    void deleteChannel();
    void deleteTransponder_data();
    void deleteTransponder();
    void deleteSatellite_data();
    void deleteSatellite();

    void moveSatellite_data();
    void moveSatellite();
    void moveTransponder_data();
    void moveTransponder();
    void moveChannel_data();
    void moveChannel();
    void movesKeepEveryReference();

    void deleteChannels_data();
    void deleteChannels();

    void sameAsStepByStep_data();
    void sameAsStepByStep();
    void sameAsStepByStepInSequence();
    void sameAsStepByStepAtFullCapacity();

    void moveRecords_data();
    void moveRecords();
    void reorderAfterTwoColumnSort();
    void unusableOrdersChangeNothing();
    void placeRecordsBackUndoesTheMoves();
    void reorderingsSameAsSingleMoves_data();
    void reorderingsSameAsSingleMoves();
};

void TestTableOps::deleteChannel_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<Ids>("expectedSids");

    QTest::newRow("last of 3") << 3 << 2 << Ids{0, 1};
    QTest::newRow("first of 3") << 3 << 0 << Ids{1, 2};
    QTest::newRow("middle of 3") << 3 << 1 << Ids{0, 2};
    QTest::newRow("the only one") << 1 << 0 << Ids{};
    QTest::newRow("index == count") << 3 << 3 << Ids{0, 1, 2};
    QTest::newRow("negative") << 3 << -1 << Ids{0, 1, 2};
    QTest::newRow("empty table") << 0 << 0 << Ids{};
}

void TestTableOps::deleteChannel() {
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(Ids, expectedSids);

    auto db = makeDb(1, {0}, Ids(count, 0));
    const Database before = *db;
    DeleteChannel(*db, index);
    QCOMPARE(sids(*db), expectedSids);
    // The deleted channel's transponder stays.
    QCOMPARE(db->TpCount, before.TpCount);
}

void TestTableOps::deleteTransponder_data() {
    QTest::addColumn<int>("tpCount");
    QTest::addColumn<Ids>("channelTps");
    QTest::addColumn<int>("index");
    QTest::addColumn<Ids>("expectedFreqs");
    QTest::addColumn<Ids>("expectedSids");
    QTest::addColumn<Ids>("expectedChannelTps");

    QTest::newRow("2 of 5, channels on 1,2,2,4")
        << 5 << Ids{1, 2, 2, 4} << 2 << Ids{1000, 1001, 1003, 1004} << Ids{0, 3} << Ids{1, 3};
    QTest::newRow("last, channels below keep theirs")
        << 3 << Ids{2, 0, 1, 2} << 2 << Ids{1000, 1001} << Ids{1, 2} << Ids{0, 1};
    // Dangling references (the count itself too) and the marker name no
    // transponder: they stay.
    QTest::newRow("dangling and 65535 stay")
        << 3 << Ids{0, 3, 5, 65535, 2, 1} << 1 << Ids{1000, 1002} << Ids{0, 1, 2, 3, 4}
        << Ids{0, 3, 5, 65535, 1};
    QTest::newRow("no channels") << 2 << Ids{} << 0 << Ids{1001} << Ids{} << Ids{};
    QTest::newRow("every channel on it") << 2 << Ids{1, 1, 1} << 1 << Ids{1000} << Ids{} << Ids{};
    QTest::newRow("index == count")
        << 5 << Ids{1, 2} << 5 << ids(5, 1000) << Ids{0, 1} << Ids{1, 2};
    QTest::newRow("negative") << 5 << Ids{1, 2} << -1 << ids(5, 1000) << Ids{0, 1} << Ids{1, 2};
}

void TestTableOps::deleteTransponder() {
    QFETCH(int, tpCount);
    QFETCH(Ids, channelTps);
    QFETCH(int, index);
    QFETCH(Ids, expectedFreqs);
    QFETCH(Ids, expectedSids);
    QFETCH(Ids, expectedChannelTps);

    auto db = makeDb(1, Ids(tpCount, 0), channelTps);
    DeleteTransponder(*db, index);
    QCOMPARE(freqs(*db), expectedFreqs);
    QCOMPARE(sids(*db), expectedSids);
    QCOMPARE(chTps(*db), expectedChannelTps);
    QCOMPARE(db->SatCount, uint8_t(1));
}

void TestTableOps::deleteSatellite_data() {
    QTest::addColumn<int>("satCount");
    QTest::addColumn<Ids>("tpSatellites");
    QTest::addColumn<Ids>("channelTps");
    QTest::addColumn<int>("index");
    QTest::addColumn<Ids>("expectedOrbits");
    QTest::addColumn<Ids>("expectedFreqs");
    QTest::addColumn<Ids>("expectedTpSatellites");
    QTest::addColumn<Ids>("expectedSids");
    QTest::addColumn<Ids>("expectedChannelTps");

    // Transponders 1, 3, 5 stay, at 0, 1, 2; channels follow them there.
    QTest::newRow("satellite 0, interleaved")
        << 2 << Ids{0, 1, 0, 1, 0, 1} << Ids{0, 1, 2, 3, 4, 5, 1, 0, 5} << 0 << Ids{101}
        << Ids{1001, 1003, 1005} << Ids{0, 0, 0} << Ids{1, 3, 5, 6, 8} << Ids{0, 1, 2, 0, 2};
    // 255, the count (4) and 7 name no satellite and stay.
    QTest::newRow("satellite without transponders")
        << 4 << Ids{0, 3, 3, 255, 7, 4} << Ids{0, 1, 2, 3, 4} << 1 << Ids{100, 102, 103}
        << ids(6, 1000) << Ids{0, 2, 2, 255, 7, 4} << ids(5) << Ids{0, 1, 2, 3, 4};
    QTest::newRow("last satellite")
        << 3 << Ids{2, 0, 2, 1} << Ids{0, 1, 2, 3, 3, 0} << 2 << Ids{100, 101} << Ids{1001, 1003}
        << Ids{0, 1} << Ids{1, 3, 4} << Ids{0, 1, 1};
    // A dangling TpIndex names no transponder and stays.
    QTest::newRow("dangling channel references")
        << 2 << Ids{0, 1, 0} << Ids{9, 65535, 1, 2, 3} << 0 << Ids{101} << Ids{1001} << Ids{0}
        << Ids{0, 1, 2, 4} << Ids{9, 65535, 0, 3};
    QTest::newRow("the only satellite")
        << 1 << Ids{0, 0} << Ids{0, 1, 1} << 0 << Ids{} << Ids{} << Ids{} << Ids{} << Ids{};
    QTest::newRow("index == count") << 2 << Ids{0, 1} << Ids{0, 1} << 2 << Ids{100, 101}
                                    << Ids{1000, 1001} << Ids{0, 1} << Ids{0, 1} << Ids{0, 1};
    QTest::newRow("negative") << 2 << Ids{0, 1} << Ids{0, 1} << -1 << Ids{100, 101}
                              << Ids{1000, 1001} << Ids{0, 1} << Ids{0, 1} << Ids{0, 1};
}

void TestTableOps::deleteSatellite() {
    QFETCH(int, satCount);
    QFETCH(Ids, tpSatellites);
    QFETCH(Ids, channelTps);
    QFETCH(int, index);
    QFETCH(Ids, expectedOrbits);
    QFETCH(Ids, expectedFreqs);
    QFETCH(Ids, expectedTpSatellites);
    QFETCH(Ids, expectedSids);
    QFETCH(Ids, expectedChannelTps);

    auto db = makeDb(satCount, tpSatellites, channelTps);
    db->LnbCount = 3;
    db->LnbList[1].Lo1Freq = 9750;
    const Database before = *db;
    DeleteSatellite(*db, index);
    QCOMPARE(orbits(*db), expectedOrbits);
    QCOMPARE(freqs(*db), expectedFreqs);
    QCOMPARE(tpSats(*db), expectedTpSatellites);
    QCOMPARE(sids(*db), expectedSids);
    QCOMPARE(chTps(*db), expectedChannelTps);
    QCOMPARE(db->LnbCount, before.LnbCount);
    QVERIFY(db->LnbList == before.LnbList);
}

// Six satellites; transponders on each of them, one on none (255) and one
// dangling (9), which no move reaches.
void TestTableOps::moveSatellite_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Ids>("expectedOrbits");
    QTest::addColumn<Ids>("expectedTpSatellites");

    QTest::newRow("No 5 -> 2") << 4 << 1 << Ids{100, 104, 101, 102, 103, 105}
                               << Ids{0, 2, 3, 4, 1, 5, 255, 9, 1};
    QTest::newRow("No 2 -> 5") << 1 << 4 << Ids{100, 102, 103, 104, 101, 105}
                               << Ids{0, 4, 1, 2, 3, 5, 255, 9, 3};
    QTest::newRow("first to last")
        << 0 << 5 << Ids{101, 102, 103, 104, 105, 100} << Ids{5, 0, 1, 2, 3, 4, 255, 9, 3};
    QTest::newRow("last to first")
        << 5 << 0 << Ids{105, 100, 101, 102, 103, 104} << Ids{1, 2, 3, 4, 5, 0, 255, 9, 5};
    QTest::newRow("neighbours") << 2 << 3 << Ids{100, 101, 103, 102, 104, 105}
                                << Ids{0, 1, 3, 2, 4, 5, 255, 9, 4};
    const Ids unchangedOrbits = ids(6, 100);
    const Ids unchangedTps{0, 1, 2, 3, 4, 5, 255, 9, 4};
    QTest::newRow("same position") << 2 << 2 << unchangedOrbits << unchangedTps;
    QTest::newRow("from == count") << 6 << 1 << unchangedOrbits << unchangedTps;
    QTest::newRow("to == count") << 1 << 6 << unchangedOrbits << unchangedTps;
    QTest::newRow("negative from") << -1 << 1 << unchangedOrbits << unchangedTps;
    QTest::newRow("negative to") << 1 << -1 << unchangedOrbits << unchangedTps;
}

void TestTableOps::moveSatellite() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Ids, expectedOrbits);
    QFETCH(Ids, expectedTpSatellites);

    auto db = makeDb(6, {0, 1, 2, 3, 4, 5, 255, 9, 4}, {0, 8, 6});
    const Database before = *db;
    MoveSatellite(*db, from, to);
    QCOMPARE(orbits(*db), expectedOrbits);
    QCOMPARE(tpSats(*db), expectedTpSatellites);
    QCOMPARE(freqs(*db), freqs(before));
    QCOMPARE(chTps(*db), chTps(before));
}

void TestTableOps::moveTransponder_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Ids>("expectedFreqs");
    QTest::addColumn<Ids>("expectedChannelTps");

    QTest::newRow("No 5 -> 2") << 4 << 1 << Ids{1000, 1004, 1001, 1002, 1003, 1005}
                               << Ids{0, 2, 3, 4, 1, 5, 65535, 9, 1};
    QTest::newRow("No 2 -> 5") << 1 << 4 << Ids{1000, 1002, 1003, 1004, 1001, 1005}
                               << Ids{0, 4, 1, 2, 3, 5, 65535, 9, 3};
    QTest::newRow("first to last")
        << 0 << 5 << Ids{1001, 1002, 1003, 1004, 1005, 1000} << Ids{5, 0, 1, 2, 3, 4, 65535, 9, 3};
    QTest::newRow("last to first")
        << 5 << 0 << Ids{1005, 1000, 1001, 1002, 1003, 1004} << Ids{1, 2, 3, 4, 5, 0, 65535, 9, 5};
    const Ids unchangedFreqs = ids(6, 1000);
    const Ids unchangedChannels{0, 1, 2, 3, 4, 5, 65535, 9, 4};
    QTest::newRow("same position") << 3 << 3 << unchangedFreqs << unchangedChannels;
    QTest::newRow("from == count") << 6 << 0 << unchangedFreqs << unchangedChannels;
    QTest::newRow("to == count") << 0 << 6 << unchangedFreqs << unchangedChannels;
    QTest::newRow("negative") << -1 << 0 << unchangedFreqs << unchangedChannels;
}

void TestTableOps::moveTransponder() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Ids, expectedFreqs);
    QFETCH(Ids, expectedChannelTps);

    // Satellites 0..2 on the transponders: a transponder's satellite
    // travels with it.
    auto db = makeDb(3, {0, 1, 2, 0, 1, 2}, {0, 1, 2, 3, 4, 5, 65535, 9, 4});
    const Database before = *db;
    MoveTransponder(*db, from, to);
    QCOMPARE(freqs(*db), expectedFreqs);
    QCOMPARE(chTps(*db), expectedChannelTps);
    for (int t = 0; t < db->TpCount; ++t)
        QCOMPARE(db->TpList[t].SatIndex, uint8_t((db->TpList[t].Frequency - 1000) % 3));
    QCOMPARE(sids(*db), sids(before));
    QCOMPARE(orbits(*db), orbits(before));
}

void TestTableOps::moveChannel_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<Ids>("expectedSids");

    QTest::newRow("No 5 -> 2") << 4 << 1 << Ids{0, 4, 1, 2, 3, 5};
    QTest::newRow("No 2 -> 5") << 1 << 4 << Ids{0, 2, 3, 4, 1, 5};
    QTest::newRow("first to last") << 0 << 5 << Ids{1, 2, 3, 4, 5, 0};
    QTest::newRow("last to first") << 5 << 0 << Ids{5, 0, 1, 2, 3, 4};
    QTest::newRow("same position") << 2 << 2 << ids(6);
    QTest::newRow("to == count") << 2 << 6 << ids(6);
    QTest::newRow("negative from") << -1 << 2 << ids(6);
}

void TestTableOps::moveChannel() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(Ids, expectedSids);

    auto db = makeDb(1, {0, 0}, {0, 1, 65535, 1, 0, 7});
    const Database before = *db;
    MoveChannel(*db, from, to);
    QCOMPARE(sids(*db), expectedSids);
    // The TpIndex travels with the channel, unchanged.
    for (int i = 0; i < db->ChannelCount; ++i)
        QCOMPARE(db->ChannelList[i].TpIndex, before.ChannelList[db->ChannelList[i].Sid].TpIndex);
    QCOMPARE(freqs(*db), freqs(before));
}

// Every move, in both directions, leaves each reference naming the same
// record; references that name none (255, 65535, dangling) stay as they are.
void TestTableOps::movesKeepEveryReference() {
    const Ids tpSatellites{0, 1, 2, 3, 4, 5, 255, 9, 3, 255};
    const Ids channelTps{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 65535, 10, 3, 65535};
    for (int from = 0; from < 6; ++from) {
        for (int to = 0; to < 6; ++to) {
            auto db = makeDb(6, tpSatellites, channelTps);
            MoveSatellite(*db, from, to);
            for (int t = 0; t < db->TpCount; ++t) {
                const int was = tpSatellites[t];
                const int now = db->TpList[t].SatIndex;
                if (was < 6)
                    QCOMPARE(db->SatList[now].Orbit, uint16_t(100 + was));
                else
                    QCOMPARE(now, was);
            }
        }
    }
    for (int from = 0; from < 10; ++from) {
        for (int to = 0; to < 10; ++to) {
            auto db = makeDb(6, tpSatellites, channelTps);
            MoveTransponder(*db, from, to);
            for (int i = 0; i < db->ChannelCount; ++i) {
                const int was = channelTps[i];
                const int now = db->ChannelList[i].TpIndex;
                if (was < 10)
                    QCOMPARE(db->TpList[now].Frequency, uint16_t(1000 + was));
                else
                    QCOMPARE(now, was);
            }
        }
    }
}

void TestTableOps::deleteChannels_data() {
    QTest::addColumn<Ids>("indexes");
    QTest::addColumn<Ids>("expectedSids");

    // Channels No 3 and 7 are positions 2 and 6; No 8 (Sid 7) ends up at 5.
    const Ids without3And7{0, 1, 3, 4, 5, 7, 8, 9};
    QTest::newRow("No 3 then No 7") << Ids{2, 6} << without3And7;
    QTest::newRow("No 7 then No 3") << Ids{6, 2} << without3And7;
    QTest::newRow("repeated entry ignored") << Ids{6, 2, 6, 2} << without3And7;
    QTest::newRow("out of range ignored") << Ids{-1, 10, 2, INT_MIN, 6, 11} << without3And7;
    QTest::newRow("adjacent, descending") << Ids{5, 4, 3} << Ids{0, 1, 2, 6, 7, 8, 9};
    QTest::newRow("last") << Ids{9} << ids(9);
    QTest::newRow("all, shuffled") << Ids{4, 9, 0, 7, 2, 5, 1, 8, 3, 6} << Ids{};
    QTest::newRow("nothing selected") << Ids{} << ids(10);
}

void TestTableOps::deleteChannels() {
    QFETCH(Ids, indexes);
    QFETCH(Ids, expectedSids);

    auto db = makeDb(1, {0, 0, 0}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 65535});
    DeleteChannels(*db, std::vector<int>(indexes.begin(), indexes.end()));
    QCOMPARE(sids(*db), expectedSids);
    for (int i = 0; i < db->ChannelCount; ++i) {
        const int sid = db->ChannelList[i].Sid;
        QCOMPARE(db->ChannelList[i].TpIndex, uint16_t(sid == 9 ? 65535 : sid % 3));
    }
    QCOMPARE(db->TpCount, uint16_t(3));
}

void TestTableOps::sameAsStepByStep_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("noise");
    for (int op = 0; op < OpCount; ++op)
        QTest::newRow(opName(op)) << op << false;
    QTest::newRow("DeleteChannels, repeated and out-of-range entries")
        << int(OpDeleteChannels) << true;
    QTest::newRow("DeleteTransponders, repeated and out-of-range entries")
        << int(OpDeleteTransponders) << true;
}

// Fast against step-by-step on random databases with dangling references
// and markers, compared over the whole capacity of every table.
void TestTableOps::sameAsStepByStep() {
    QFETCH(int, op);
    QFETCH(bool, noise);

    std::mt19937 rng(1234u + unsigned(op) * 7919u + (noise ? 1u : 0u));
    for (int round = 0; round < 300; ++round) {
        auto fast = RandomDatabase(rng, randomOptions(rng));
        auto ref = std::make_unique<Database>(*fast);
        const QString what = applyRandom(rng, op, *fast, *ref, noise);
        const QString diff = difference(*fast, *ref);
        QVERIFY2(diff.isEmpty(),
                 qPrintable(QStringLiteral("round %1, %2: %3").arg(round).arg(what, diff)));
    }
}

// Stale records left past the counts by one operation are the starting
// point of the next one; sequences check that they stay identical too.
void TestTableOps::sameAsStepByStepInSequence() {
    std::mt19937 rng(98765u);
    for (int round = 0; round < 60; ++round) {
        auto fast = RandomDatabase(rng, randomOptions(rng));
        auto ref = std::make_unique<Database>(*fast);
        for (int step = 0; step < 40; ++step) {
            const int op = pick(rng, 0, OpCount - 1);
            const QString what = applyRandom(rng, op, *fast, *ref, pick(rng, 0, 1) == 1);
            const QString diff = difference(*fast, *ref);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("round %1, step %2, %3: %4")
                                                    .arg(round)
                                                    .arg(step)
                                                    .arg(what, diff)));
        }
    }
}

// Tables filled to their capacities (one more than the editors allow).
void TestTableOps::sameAsStepByStepAtFullCapacity() {
    std::mt19937 rng(4242u);
    RandomDbOptions o;
    o.maxSatellites = SatCapacity;
    o.maxTransponders = TpCapacity;
    o.maxChannels = ChannelCapacity;
    o.danglingPercent = 10;
    o.markerPercent = 5;
    auto full = RandomDatabase(rng, o);
    full->SatCount = SatCapacity;
    full->TpCount = TpCapacity;
    full->ChannelCount = ChannelCapacity;
    // A few satellites own most transponders, so a delete removes many.
    for (int t = 0; t < TpCapacity; ++t) {
        if (full->TpList[t].SatIndex < SatCapacity)
            full->TpList[t].SatIndex =
                uint8_t(pick(rng, 0, 9) < 8 ? pick(rng, 0, 2) : pick(rng, 0, 248));
    }
    for (int c = 0; c < ChannelCapacity; ++c) {
        if (full->ChannelList[c].TpIndex < TpCapacity)
            full->ChannelList[c].TpIndex = uint16_t(pick(rng, 0, TpCapacity - 1));
    }
    const std::vector<std::pair<int, int>> cases{
        {OpDeleteSatellite, 1},    {OpDeleteSatellite, SatCapacity - 1},
        {OpDeleteTransponder, 0},  {OpDeleteTransponder, TpCapacity - 1},
        {OpMoveSatellite, 0},      {OpMoveTransponder, 0},
        {OpMoveChannel, 0},        {OpDeleteChannels, 0},
        {OpDeleteTransponders, 0}, {OpDeleteChannel, ChannelCapacity - 1}};
    for (const auto& [op, index] : cases) {
        auto fast = std::make_unique<Database>(*full);
        auto ref = std::make_unique<Database>(*full);
        QString what = opName(op);
        switch (op) {
        case OpDeleteSatellite:
            DeleteSatellite(*fast, index);
            Reference::DeleteSatellite(*ref, index);
            break;
        case OpDeleteTransponder:
            DeleteTransponder(*fast, index);
            Reference::DeleteTransponder(*ref, index);
            break;
        case OpDeleteChannel:
            DeleteChannel(*fast, index);
            Reference::DeleteChannel(*ref, index);
            break;
        default:
            what = applyRandom(rng, op, *fast, *ref, false);
        }
        const QString diff = difference(*fast, *ref);
        QVERIFY2(diff.isEmpty(), qPrintable(what + QStringLiteral(": ") + diff));
    }
}

// Move Up / Move Down (by a delta) and drag and drop (before a target).
void TestTableOps::moveRecords_data() {
    QTest::addColumn<OrderedList>("list");
    QTest::addColumn<bool>("before");
    QTest::addColumn<Ids>("indexes");
    QTest::addColumn<int>("deltaOrTarget");
    QTest::addColumn<Ids>("expected");

    const Ids unchanged = ids(6);
    for (OrderedList list :
         {OrderedList::Satellites, OrderedList::Transponders, OrderedList::Channels}) {
        const auto by = [list](const char* what) -> QTestData& {
            return QTest::addRow("%s, moved by: %s", listName(list), what) << list << false;
        };
        const auto dropped = [list](const char* what) -> QTestData& {
            return QTest::addRow("%s, dropped: %s", listName(list), what) << list << true;
        };
        by("one up in the middle") << Ids{3} << -1 << Ids{0, 1, 3, 2, 4, 5};
        by("one down in the middle") << Ids{2} << 1 << Ids{0, 1, 3, 2, 4, 5};
        by("first up") << Ids{0} << -1 << unchanged;
        by("last down") << Ids{5} << 1 << unchanged;
        by("last up") << Ids{5} << -1 << Ids{0, 1, 2, 3, 5, 4};
        by("first down") << Ids{0} << 1 << Ids{1, 0, 2, 3, 4, 5};
        by("scattered up") << Ids{4, 1, 2} << -1 << Ids{1, 2, 0, 4, 3, 5};
        by("scattered down") << Ids{1, 3, 4} << 1 << Ids{0, 2, 1, 5, 3, 4};
        by("scattered, one at the top") << Ids{3, 0} << -1 << unchanged;
        by("scattered, one at the bottom") << Ids{2, 5} << 1 << unchanged;
        by("all") << Ids{0, 1, 2, 3, 4, 5} << 1 << unchanged;
        by("two places up") << Ids{2, 4} << -2 << Ids{2, 0, 4, 1, 3, 5};
        by("repeats and outside entries")
            << Ids{4, -1, 1, 6, 4, INT_MIN} << 1 << Ids{0, 2, 1, 3, 5, 4};
        by("nothing chosen") << Ids{} << -1 << unchanged;
        by("delta 0") << Ids{2} << 0 << unchanged;
        by("huge delta") << Ids{2} << INT_MAX << unchanged;
        by("huge negative delta") << Ids{2} << INT_MIN << unchanged;
        dropped("one to the top") << Ids{4} << 0 << Ids{4, 0, 1, 2, 3, 5};
        dropped("one to the end") << Ids{1} << 6 << Ids{0, 2, 3, 4, 5, 1};
        dropped("one down before another") << Ids{1} << 4 << Ids{0, 2, 3, 1, 4, 5};
        dropped("onto its neighbour below") << Ids{2} << 3 << unchanged;
        dropped("onto itself") << Ids{2} << 2 << unchanged;
        dropped("scattered, to the middle") << Ids{5, 0, 4} << 2 << Ids{1, 0, 4, 5, 2, 3};
        dropped("scattered, to the end") << Ids{3, 1} << 6 << Ids{0, 2, 4, 5, 1, 3};
        dropped("scattered, to the top") << Ids{3, 5} << 0 << Ids{3, 5, 0, 1, 2, 4};
        // Dropped on one of its own records: before the next one that stays.
        dropped("onto one of them") << Ids{1, 3, 4} << 3 << Ids{0, 2, 1, 3, 4, 5};
        dropped("onto the last of them") << Ids{0, 5} << 5 << Ids{1, 2, 3, 4, 0, 5};
        dropped("outside entries") << Ids{-1, 4, 7, 4} << 0 << Ids{4, 0, 1, 2, 3, 5};
        dropped("target past the end") << Ids{1} << 7 << unchanged;
        dropped("negative target") << Ids{1} << -1 << unchanged;
        dropped("nothing chosen") << Ids{} << 0 << unchanged;
    }
}

void TestTableOps::moveRecords() {
    QFETCH(OrderedList, list);
    QFETCH(bool, before);
    QFETCH(Ids, indexes);
    QFETCH(int, deltaOrTarget);
    QFETCH(Ids, expected);

    auto db = orderDb(list);
    const Database old = *db;
    const std::vector<int> chosen(indexes.begin(), indexes.end());
    const bool moved = before ? MoveRecordsBefore(*db, list, chosen, deltaOrTarget)
                              : MoveRecordsBy(*db, list, chosen, deltaOrTarget);
    QCOMPARE(tags(*db, list), expected);
    QCOMPARE(moved, expected != ids(6));
    const QString broken = brokenReference(old, *db, list);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// The order a grid shows after sorting by name and then by satellite, each
// sort keeping ties in the order before it: satellite-major, by name within
// a satellite, by record within a name.
void TestTableOps::reorderAfterTwoColumnSort() {
    // Channels on transponders of satellites 2, 0, 1, 0; two names repeat.
    auto db = makeDb(3, {2, 0, 1, 0}, {0, 1, 2, 3, 1, 0, 65535, 2, 3});
    const char* names[] = {"b", "c", "a", "b", "a", "a", "z", "c", "b"};
    for (int c = 0; c < db->ChannelCount; ++c)
        db->ChannelList[c].Name[0] = uint8_t(names[c][0]);
    const auto satelliteOf = [&](int c) {
        const int tp = db->ChannelList[c].TpIndex;
        return tp < db->TpCount ? db->TpList[tp].SatIndex : 255;
    };
    std::vector<int> shown(db->ChannelCount);
    for (int c = 0; c < db->ChannelCount; ++c)
        shown[size_t(c)] = c;
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
        return db->ChannelList[a].Name[0] < db->ChannelList[b].Name[0];
    });
    std::stable_sort(shown.begin(), shown.end(),
                     [&](int a, int b) { return satelliteOf(a) < satelliteOf(b); });
    QVERIFY(ReorderRecords(*db, OrderedList::Channels, shown));
    // Satellite 0: "a" 4, "b" 3 and 8, "c" 1; satellite 1: "a" 2, "c" 7;
    // satellite 2: "a" 5, "b" 0; last the channel on no satellite.
    QCOMPARE(sids(*db), (Ids{4, 3, 8, 1, 2, 7, 5, 0, 6}));
    QCOMPARE(chTps(*db), (Ids{1, 3, 3, 1, 2, 2, 0, 0, 65535}));

    // Transponders sorted by satellite: the channels follow them.
    const Database before = *db;
    std::vector<int> byOrbit{1, 3, 2, 0};
    QVERIFY(ReorderRecords(*db, OrderedList::Transponders, byOrbit));
    QCOMPARE(freqs(*db), (Ids{1001, 1003, 1002, 1000}));
    QCOMPARE(tpSats(*db), (Ids{0, 0, 1, 2}));
    QCOMPARE(sids(*db), sids(before));
    const QString broken = brokenReference(before, *db, OrderedList::Transponders);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void TestTableOps::unusableOrdersChangeNothing() {
    const struct {
        const char* what;
        std::vector<int> order;
    } cases[] = {{"short", {1, 0, 2, 3, 4}},        {"long", {1, 0, 2, 3, 4, 5, 6}},
                 {"repeat", {1, 1, 2, 3, 4, 5}},    {"outside", {1, 0, 2, 3, 4, 6}},
                 {"negative", {1, 0, 2, 3, 4, -1}}, {"identity", {0, 1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        auto db = orderDb(OrderedList::Transponders);
        const Database before = *db;
        QVERIFY2(!ReorderRecords(*db, OrderedList::Transponders, c.order), c.what);
        QVERIFY2(difference(*db, before).isEmpty(), c.what);
    }
    const struct {
        const char* what;
        Placement placement;
    } placements[] = {{"sizes differ", {{1, 2}, {3}}},
                      {"from not ascending", {{2, 1}, {3, 4}}},
                      {"to repeats", {{1, 2}, {3, 3}}},
                      {"to outside", {{1, 2}, {5, 6}}},
                      {"from negative", {{-1, 2}, {3, 4}}},
                      {"in place", {{1, 2}, {1, 2}}},
                      {"empty", {}}};
    for (const auto& c : placements) {
        auto db = orderDb(OrderedList::Transponders);
        const Database before = *db;
        QVERIFY2(!PlaceRecords(*db, OrderedList::Transponders, c.placement), c.what);
        QVERIFY2(difference(*db, before).isEmpty(), c.what);
    }
}

// The placement back is how a move is undone; exact, stale records and
// references naming nothing included.
void TestTableOps::placeRecordsBackUndoesTheMoves() {
    std::mt19937 rng(777u);
    for (int round = 0; round < 200; ++round) {
        auto db = RandomDatabase(rng, randomOptions(rng));
        const auto list = OrderedList(pick(rng, 0, 2));
        const Database before = *db;
        const std::vector<int> from =
            ascendingUnique(pickSelection(rng, listCount(*db, list)), listCount(*db, list));
        const Placement placement =
            pick(rng, 0, 1) == 0
                ? PlanMoveBy(*db, list, from, pick(rng, -3, 3))
                : PlanMoveBefore(*db, list, from, pick(rng, 0, listCount(*db, list)));
        if (!PlaceRecords(*db, list, placement))
            continue;
        QVERIFY(PlaceRecords(*db, list, {placement.to, placement.from}));
        QVERIFY2(difference(*db, before).isEmpty(), qPrintable(QString::number(round)));
    }
}

void TestTableOps::reorderingsSameAsSingleMoves_data() {
    QTest::addColumn<OrderedList>("list");
    QTest::addColumn<int>("kind");
    for (OrderedList list :
         {OrderedList::Satellites, OrderedList::Transponders, OrderedList::Channels}) {
        QTest::addRow("%s, moved by", listName(list)) << list << 0;
        QTest::addRow("%s, moved before", listName(list)) << list << 1;
        QTest::addRow("%s, reordered", listName(list)) << list << 2;
    }
}

// Random databases with dangling references and the 255 / 65535 markers,
// compared over the whole capacity of every table.
void TestTableOps::reorderingsSameAsSingleMoves() {
    QFETCH(OrderedList, list);
    QFETCH(int, kind);

    std::mt19937 rng(5150u + unsigned(list) * 31u + unsigned(kind));
    for (int round = 0; round < 150; ++round) {
        RandomDbOptions o = randomOptions(rng);
        // The single moves are quadratic here; keep the lists short.
        o.maxTransponders = std::min(o.maxTransponders, 300);
        o.maxChannels = std::min(o.maxChannels, 300);
        auto fast = RandomDatabase(rng, o);
        auto ref = std::make_unique<Database>(*fast);
        const int count = listCount(*fast, list);
        SingleMoves steps(*ref, list);
        QString what;
        if (kind == 0) {
            const std::vector<int> chosen = pickSelection(rng, count);
            const int delta = std::array<int, 6>{-1, 1, -1, 1, -3, 2}[pick(rng, 0, 5)];
            MoveRecordsBy(*fast, list, withNoise(rng, chosen, count), delta);
            steps.moveBy(ascendingUnique(chosen, count), delta);
            what = QStringLiteral("%1 records by %2").arg(chosen.size()).arg(delta);
        } else if (kind == 1) {
            const std::vector<int> chosen = pickSelection(rng, count);
            const int target = pick(rng, 0, count);
            MoveRecordsBefore(*fast, list, chosen, target);
            steps.moveBefore(ascendingUnique(chosen, count), target);
            what = QStringLiteral("%1 records before %2").arg(chosen.size()).arg(target);
        } else {
            std::vector<int> order(static_cast<size_t>(count));
            for (int k = 0; k < count; ++k)
                order[size_t(k)] = k;
            std::shuffle(order.begin(), order.end(), rng);
            ReorderRecords(*fast, list, order);
            steps.reorder(order);
            what = QStringLiteral("%1 records shuffled").arg(count);
        }
        const QString diff = difference(*fast, *ref);
        QVERIFY2(diff.isEmpty(),
                 qPrintable(QStringLiteral("round %1, %2: %3").arg(round).arg(what, diff)));
    }
}

QTEST_GUILESS_MAIN(TestTableOps)
#include "tst_tableops.moc"
