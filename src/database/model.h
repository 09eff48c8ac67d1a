#pragma once

// The meter's database: fixed-capacity tables of plain records with their
// counts. Records refer to each other by table position only
// (channel -> transponder -> satellite -> LNB).

#include <array>
#include <cstdint>

using NameField = std::array<uint8_t, 16>;

struct TLnbRecord {
    NameField Name{};
    uint8_t LnbType = 0; // 0 UNIVERSAL, 1 MDU, 2 SINGLE
    uint16_t SwitchFreq = 0;
    uint16_t Lo1Freq = 0;
    uint16_t Lo2Freq = 0;
    uint16_t Lo3Freq = 0;
    uint16_t Lo4Freq = 0;
    uint8_t Circular = 0;
    uint8_t Power = 0;
    uint8_t Editable = 0; // 1 = user LNB
};

struct TSatRecord {
    NameField Name{};
    uint8_t LnbIndex = 0;
    uint8_t DiseqcType = 0;
    uint8_t DiseqcPort = 0;
    uint8_t LnbPower = 0;
    uint16_t Orbit = 0; // bits 0..14 tenths of a degree, bit 15 East
};

struct TTpRecord {
    uint8_t SatIndex = 0;
    NameField Network{};
    uint16_t Frequency = 0;
    uint16_t SymbolRate = 0;
    uint8_t Polarity = 0;
};

struct TChannelRecord {
    uint16_t TpIndex = 0;
    uint16_t Sid = 0;
    NameField Name{};
    uint16_t VideoPid = 0;
    uint16_t AudioPid = 0;
    uint16_t PcrPid = 0;
    uint16_t Scrambled = 0;
    uint8_t Radio = 0;
    uint8_t VideoCodec = 0;
    uint8_t AudioCodec = 0;
};

struct TSpectrumRecord {
    std::array<uint8_t, 16> Header{};
    uint8_t Flag = 0;
    std::array<uint8_t, 4800> Data{};
};

struct TEncryptRecord {
    uint16_t Word1 = 0;
    uint16_t Word2 = 0;
    uint8_t Byte1 = 0;
    uint16_t Word3 = 0;
    std::array<uint8_t, 8> Data{};
};

struct TDeviceSettings {
    uint8_t AutoPowerOff = 0;
    uint8_t Backlit = 0;
    uint8_t PowerDisplay = 0;
    uint8_t Language = 0;
    uint8_t OsdDelay = 0;
    uint8_t Transparency = 0;
    std::array<uint16_t, 8> Words8{};
    std::array<uint16_t, 32> Words32{};
    std::array<uint8_t, 32> Bytes32{};
    uint16_t WordA = 0;
    uint16_t WordB = 0;
    uint8_t Contrast = 0;
    uint8_t Color = 0;
    uint8_t Brightness = 0;
    uint8_t Volume = 0;
    uint8_t SoundEffects = 0;
    uint8_t AutoLoopCount = 0;
    uint8_t RfLevelAdj = 0;
    uint8_t LnbBoost = 0;
    uint8_t Aspect = 0;
    uint8_t Dolby = 0;
    uint16_t WordC = 0;
    uint16_t WordD = 0;
    uint8_t ByteA = 0;
    uint8_t ByteB = 0;
};

bool operator==(const TLnbRecord& a, const TLnbRecord& b);
bool operator==(const TSatRecord& a, const TSatRecord& b);
bool operator==(const TTpRecord& a, const TTpRecord& b);
bool operator==(const TChannelRecord& a, const TChannelRecord& b);
bool operator==(const TSpectrumRecord& a, const TSpectrumRecord& b);
bool operator==(const TEncryptRecord& a, const TEncryptRecord& b);
bool operator==(const TDeviceSettings& a, const TDeviceSettings& b);

// Table capacities. The three editable tables hold one record more than
// the editors allow.
constexpr int LnbCapacity = 35;
constexpr int SatCapacity = 249;
constexpr int TpCapacity = 6001;
constexpr int ChannelCapacity = 10001;
constexpr int SpectrumSlots = 8;
constexpr int EncryptCapacity = 101;

// What the Insert commands allow and the usage bars count as 100 %.
constexpr int MaxSatellites = 248;
constexpr int MaxTransponders = 6000;
constexpr int MaxChannels = 10000;

// References that never name a record; the moves use them as markers.
constexpr uint8_t NoSatellite = 255;
constexpr uint16_t NoTransponder = 65535;

// About 0.7 MB: allocate on the heap, copying is cheap.
struct Database {
    std::array<TLnbRecord, LnbCapacity> LnbList{};
    uint8_t LnbCount = 0;
    std::array<TSatRecord, SatCapacity> SatList{};
    uint8_t SatCount = 0;
    std::array<TTpRecord, TpCapacity> TpList{};
    uint16_t TpCount = 0;
    std::array<TChannelRecord, ChannelCapacity> ChannelList{};
    uint16_t ChannelCount = 0;
    std::array<TSpectrumRecord, SpectrumSlots> SpectrumList{};
    std::array<TEncryptRecord, EncryptCapacity> EncryptList{};
    uint8_t EncryptCount = 0;
    TDeviceSettings DeviceSettings{};
};

// Equal when counts, the used records, the spectrum slots and the settings
// are equal; records past a count do not take part.
bool SameContents(const Database& a, const Database& b);
