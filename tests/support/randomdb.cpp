#include "support/randomdb.h"

namespace {
int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

template <typename A> void fillBytes(std::mt19937& rng, A& array) {
    for (auto& b : array)
        b = static_cast<typename A::value_type>(pick(rng, 0, 0xFFFF));
}

void randomName(std::mt19937& rng, NameField& name) {
    name.fill(0);
    const int len = pick(rng, 0, 16);
    for (int i = 0; i < len; ++i)
        name[i] = static_cast<uint8_t>(pick(rng, 1, 255));
}

// A reference below count most of the time, sometimes dangling or a marker.
int reference(std::mt19937& rng, int count, int capacityLimit, int marker,
              const RandomDbOptions& o) {
    const int roll = pick(rng, 0, 99);
    if (roll < o.markerPercent)
        return marker;
    if (roll < o.markerPercent + o.danglingPercent || count == 0)
        return pick(rng, count, capacityLimit);
    return pick(rng, 0, count - 1);
}
} // namespace

std::unique_ptr<Database> NewDatabase() { return std::make_unique<Database>(); }

std::unique_ptr<Database> RandomDatabase(std::mt19937& rng, const RandomDbOptions& o) {
    auto db = NewDatabase();
    db->LnbCount = static_cast<uint8_t>(pick(rng, 0, LnbCapacity));
    db->SatCount = static_cast<uint8_t>(pick(rng, 0, std::min(o.maxSatellites, SatCapacity)));
    db->TpCount = static_cast<uint16_t>(pick(rng, 0, std::min(o.maxTransponders, TpCapacity)));
    db->ChannelCount = static_cast<uint16_t>(pick(rng, 0, std::min(o.maxChannels, ChannelCapacity)));
    db->EncryptCount = static_cast<uint8_t>(pick(rng, 0, EncryptCapacity));

    for (int i = 0; i < db->LnbCount; ++i) {
        auto& r = db->LnbList[i];
        randomName(rng, r.Name);
        r.LnbType = static_cast<uint8_t>(pick(rng, 0, 3));
        r.SwitchFreq = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Lo1Freq = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Lo2Freq = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Lo3Freq = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Lo4Freq = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Circular = static_cast<uint8_t>(pick(rng, 0, 2));
        r.Power = static_cast<uint8_t>(pick(rng, 0, 7));
        r.Editable = static_cast<uint8_t>(pick(rng, 0, 2));
    }
    for (int i = 0; i < db->SatCount; ++i) {
        auto& r = db->SatList[i];
        randomName(rng, r.Name);
        r.LnbIndex = static_cast<uint8_t>(reference(rng, db->LnbCount, 255, 255, o));
        r.DiseqcType = static_cast<uint8_t>(pick(rng, 0, 8));
        r.DiseqcPort = static_cast<uint8_t>(pick(rng, 0, 255));
        r.LnbPower = static_cast<uint8_t>(pick(rng, 0, 7));
        r.Orbit = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
    }
    for (int i = 0; i < db->TpCount; ++i) {
        auto& r = db->TpList[i];
        r.SatIndex = static_cast<uint8_t>(reference(rng, db->SatCount, 254, NoSatellite, o));
        randomName(rng, r.Network);
        r.Frequency = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.SymbolRate = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Polarity = static_cast<uint8_t>(pick(rng, 0, 5));
    }
    for (int i = 0; i < db->ChannelCount; ++i) {
        auto& r = db->ChannelList[i];
        r.TpIndex = static_cast<uint16_t>(reference(rng, db->TpCount, 65534, NoTransponder, o));
        r.Sid = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        randomName(rng, r.Name);
        r.VideoPid = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.AudioPid = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.PcrPid = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        r.Scrambled = static_cast<uint16_t>(pick(rng, 0, 3));
        r.Radio = static_cast<uint8_t>(pick(rng, 0, 2));
        r.VideoCodec = static_cast<uint8_t>(pick(rng, 0, 3));
        r.AudioCodec = static_cast<uint8_t>(pick(rng, 0, 8));
    }
    for (auto& s : db->SpectrumList) {
        fillBytes(rng, s.Header);
        s.Flag = static_cast<uint8_t>(pick(rng, 0, 255));
        fillBytes(rng, s.Data);
    }
    for (int i = 0; i < db->EncryptCount; ++i) {
        auto& e = db->EncryptList[i];
        e.Word1 = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        e.Word2 = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        e.Byte1 = static_cast<uint8_t>(pick(rng, 0, 255));
        e.Word3 = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
        fillBytes(rng, e.Data);
    }
    auto& d = db->DeviceSettings;
    uint8_t* bytes[] = {&d.AutoPowerOff, &d.Backlit, &d.PowerDisplay, &d.Language, &d.OsdDelay,
                        &d.Transparency, &d.Contrast, &d.Color, &d.Brightness, &d.Volume,
                        &d.SoundEffects, &d.AutoLoopCount, &d.RfLevelAdj, &d.LnbBoost, &d.Aspect,
                        &d.Dolby, &d.ByteA, &d.ByteB};
    for (auto* b : bytes)
        *b = static_cast<uint8_t>(pick(rng, 0, 255));
    fillBytes(rng, d.Words8);
    fillBytes(rng, d.Words32);
    fillBytes(rng, d.Bytes32);
    d.WordA = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
    d.WordB = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
    d.WordC = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
    d.WordD = static_cast<uint16_t>(pick(rng, 0, 0xFFFF));
    return db;
}
