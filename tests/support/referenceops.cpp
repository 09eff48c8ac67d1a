#include "support/referenceops.h"

namespace Reference {

void DeleteChannel(Database& db, int index) {
    if (index < 0 || index >= db.ChannelCount)
        return;
    for (int j = index; j <= db.ChannelCount - 2; ++j)
        db.ChannelList[j] = db.ChannelList[j + 1];
    --db.ChannelCount;
}

void DeleteTransponder(Database& db, int index) {
    if (index < 0 || index >= db.TpCount)
        return;
    int i = 0;
    while (i < db.ChannelCount) {
        auto& tp = db.ChannelList[i].TpIndex;
        if (tp == index) {
            DeleteChannel(db, i);
            continue;
        }
        // A reference naming no transponder stays.
        if (tp > index && tp < db.TpCount)
            --tp;
        ++i;
    }
    for (int j = index; j <= db.TpCount - 2; ++j)
        db.TpList[j] = db.TpList[j + 1];
    --db.TpCount;
}

void DeleteSatellite(Database& db, int index) {
    if (index < 0 || index >= db.SatCount)
        return;
    int i = 0;
    while (i < db.TpCount) {
        auto& sat = db.TpList[i].SatIndex;
        if (sat == index) {
            DeleteTransponder(db, i);
            continue;
        }
        if (sat > index && sat < db.SatCount)
            --sat;
        ++i;
    }
    for (int j = index; j <= db.SatCount - 2; ++j)
        db.SatList[j] = db.SatList[j + 1];
    --db.SatCount;
}

void MoveSatellite(Database& db, int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= db.SatCount || to >= db.SatCount)
        return;
    // Step 1: mark. A transponder that already held 255 is not one of them.
    std::vector<int> marked;
    for (int t = 0; t < db.TpCount; ++t) {
        if (db.TpList[t].SatIndex == from) {
            db.TpList[t].SatIndex = NoSatellite;
            marked.push_back(t);
        }
    }
    // Step 2.
    const TSatRecord copy = db.SatList[from];
    // Step 3.
    auto renumber = [&](int was, int now) {
        for (int t = 0; t < db.TpCount; ++t) {
            if (db.TpList[t].SatIndex == was)
                db.TpList[t].SatIndex = static_cast<uint8_t>(now);
        }
    };
    if (to < from) {
        for (int k = from; k >= to + 1; --k) {
            db.SatList[k] = db.SatList[k - 1];
            renumber(k - 1, k);
        }
    } else {
        for (int k = from; k <= to - 1; ++k) {
            db.SatList[k] = db.SatList[k + 1];
            renumber(k + 1, k);
        }
    }
    // Step 4.
    db.SatList[to] = copy;
    for (int t : marked)
        db.TpList[t].SatIndex = static_cast<uint8_t>(to);
}

void MoveTransponder(Database& db, int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= db.TpCount || to >= db.TpCount)
        return;
    std::vector<int> marked;
    for (int i = 0; i < db.ChannelCount; ++i) {
        if (db.ChannelList[i].TpIndex == from) {
            db.ChannelList[i].TpIndex = NoTransponder;
            marked.push_back(i);
        }
    }
    const TTpRecord copy = db.TpList[from];
    auto renumber = [&](int was, int now) {
        for (int i = 0; i < db.ChannelCount; ++i) {
            if (db.ChannelList[i].TpIndex == was)
                db.ChannelList[i].TpIndex = static_cast<uint16_t>(now);
        }
    };
    if (to < from) {
        for (int k = from; k >= to + 1; --k) {
            db.TpList[k] = db.TpList[k - 1];
            renumber(k - 1, k);
        }
    } else {
        for (int k = from; k <= to - 1; ++k) {
            db.TpList[k] = db.TpList[k + 1];
            renumber(k + 1, k);
        }
    }
    db.TpList[to] = copy;
    for (int i : marked)
        db.ChannelList[i].TpIndex = static_cast<uint16_t>(to);
}

void MoveChannel(Database& db, int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= db.ChannelCount || to >= db.ChannelCount)
        return;
    const TChannelRecord copy = db.ChannelList[from];
    if (to < from) {
        for (int k = from - 1; k >= to; --k)
            db.ChannelList[k + 1] = db.ChannelList[k];
    } else {
        for (int k = from + 1; k <= to; ++k)
            db.ChannelList[k - 1] = db.ChannelList[k];
    }
    db.ChannelList[to] = copy;
}

void DeleteChannels(Database& db, const std::vector<int>& indexes) {
    std::vector<int> list = indexes;
    const int n = static_cast<int>(list.size());
    for (int r = 0; r < n; ++r) {
        const int b = list[r];
        DeleteChannel(db, b);
        for (int later = r + 1; later < n; ++later) {
            if (list[later] > b)
                --list[later];
        }
    }
}

} // namespace Reference
