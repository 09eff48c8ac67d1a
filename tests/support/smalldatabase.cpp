#include "support/smalldatabase.h"

#include "database/names.h"

#include <algorithm>

std::unique_ptr<Database> ThreeSatellites(const QStringList& channelNames, bool userLnb) {
    auto db = std::make_unique<Database>();
    db->LnbCount = userLnb ? 2 : 1;
    PackName(QStringLiteral("Universal"), db->LnbList[0].Name);
    if (userLnb) {
        PackName(QStringLiteral("Mine"), db->LnbList[1].Name);
        db->LnbList[1].Editable = 1;
    }
    db->SatCount = 3;
    for (int i = 0; i < 3; ++i) {
        PackName(QStringLiteral("Sat %1").arg(i + 1), db->SatList[size_t(i)].Name);
        db->SatList[size_t(i)].Orbit = uint16_t(0x8000 | (100 + i));
    }
    db->TpCount = 6;
    for (int i = 0; i < 6; ++i) {
        db->TpList[size_t(i)].SatIndex = uint8_t(i / 2);
        db->TpList[size_t(i)].Frequency = uint16_t(11000 + i);
        db->TpList[size_t(i)].SymbolRate = 27500;
    }
    const int channels = std::min<int>(int(channelNames.size()), 12);
    db->ChannelCount = uint16_t(channels);
    for (int i = 0; i < channels; ++i) {
        db->ChannelList[size_t(i)].TpIndex = uint16_t(i / 2);
        PackName(channelNames[i], db->ChannelList[size_t(i)].Name);
        db->ChannelList[size_t(i)].Sid = uint16_t(100 + i);
    }
    return db;
}
