#include "database/diseqc.h"

#include <algorithm>
#include <vector>

bool IsSwitchType(int type) {
    return SwitchPortCount(type) > 0;
}

int SwitchPortCount(int type) {
    switch (type) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 16;
    default:
        return 0;
    }
}

int SwitchPortOf(int type, uint8_t port) {
    const int count = SwitchPortCount(type);
    return count > 0 ? port & (count - 1) : port;
}

int FirstFreeSwitchPort(const Database& db, int type) {
    const int count = SwitchPortCount(type);
    if (count == 0)
        return -1;
    std::vector<char> used(size_t(count), 0);
    const int sats = std::min(int(db.SatCount), SatCapacity);
    for (int s = 0; s < sats; ++s) {
        const TSatRecord& sat = db.SatList[size_t(s)];
        if (sat.DiseqcType == type)
            used[size_t(SwitchPortOf(type, sat.DiseqcPort))] = 1;
    }
    const auto free = std::find(used.begin(), used.end(), 0);
    return free == used.end() ? -1 : int(free - used.begin());
}
