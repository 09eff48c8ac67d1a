#include "check/cascade.h"

#include "localisation/pluralforms.h"

#include <algorithm>
#include <vector>

DeleteCascade SatelliteCascade(const Database& db, int satellite) {
    DeleteCascade c;
    if (satellite < 0 || satellite >= std::min<int>(db.SatCount, SatCapacity))
        return c;
    const int tps = std::min<int>(db.TpCount, TpCapacity);
    std::vector<char> goes(size_t(tps), 0);
    for (int j = 0; j < tps; ++j) {
        if (db.TpList[size_t(j)].SatIndex == satellite) {
            goes[size_t(j)] = 1;
            ++c.transponders;
        }
    }
    const int channels = std::min<int>(db.ChannelCount, ChannelCapacity);
    for (int k = 0; k < channels; ++k) {
        const int tp = db.ChannelList[size_t(k)].TpIndex;
        c.channels += tp < tps && goes[size_t(tp)] ? 1 : 0;
    }
    return c;
}

DeleteCascade TransponderCascade(const Database& db, int transponder) {
    DeleteCascade c;
    if (transponder < 0 || transponder >= std::min<int>(db.TpCount, TpCapacity))
        return c;
    const int channels = std::min<int>(db.ChannelCount, ChannelCapacity);
    for (int k = 0; k < channels; ++k)
        c.channels += db.ChannelList[size_t(k)].TpIndex == transponder ? 1 : 0;
    return c;
}

QString SatelliteCascadeText(const DeleteCascade& cascade) {
    return CountedConstText("DelSatCascade", {QString::number(cascade.transponders),
                                              QString::number(cascade.channels)});
}

QString TransponderCascadeText(const DeleteCascade& cascade) {
    return CountedConstText("DelTPCascade", {QString::number(cascade.channels)});
}
