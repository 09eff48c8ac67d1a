#include "database/model.h"

#include <tuple>

namespace {
auto tie(const TLnbRecord& r) {
    return std::tie(r.Name, r.LnbType, r.SwitchFreq, r.Lo1Freq, r.Lo2Freq, r.Lo3Freq, r.Lo4Freq,
                    r.Circular, r.Power, r.Editable);
}
auto tie(const TSatRecord& r) {
    return std::tie(r.Name, r.LnbIndex, r.DiseqcType, r.DiseqcPort, r.LnbPower, r.Orbit);
}
auto tie(const TTpRecord& r) {
    return std::tie(r.SatIndex, r.Network, r.Frequency, r.SymbolRate, r.Polarity);
}
auto tie(const TChannelRecord& r) {
    return std::tie(r.TpIndex, r.Sid, r.Name, r.VideoPid, r.AudioPid, r.PcrPid, r.Scrambled,
                    r.Radio, r.VideoCodec, r.AudioCodec);
}
auto tie(const TSpectrumRecord& r) { return std::tie(r.Header, r.Flag, r.Data); }
auto tie(const TEncryptRecord& r) { return std::tie(r.Word1, r.Word2, r.Byte1, r.Word3, r.Data); }
auto tie(const TDeviceSettings& s) {
    return std::tie(s.AutoPowerOff, s.Backlit, s.PowerDisplay, s.Language, s.OsdDelay,
                    s.Transparency, s.Words8, s.Words32, s.Bytes32, s.WordA, s.WordB, s.Contrast,
                    s.Color, s.Brightness, s.Volume, s.SoundEffects, s.AutoLoopCount, s.RfLevelAdj,
                    s.LnbBoost, s.Aspect, s.Dolby, s.WordC, s.WordD, s.ByteA, s.ByteB);
}

template <typename Table> bool samePrefix(const Table& a, const Table& b, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}
} // namespace

bool operator==(const TLnbRecord& a, const TLnbRecord& b) { return tie(a) == tie(b); }
bool operator==(const TSatRecord& a, const TSatRecord& b) { return tie(a) == tie(b); }
bool operator==(const TTpRecord& a, const TTpRecord& b) { return tie(a) == tie(b); }
bool operator==(const TChannelRecord& a, const TChannelRecord& b) { return tie(a) == tie(b); }
bool operator==(const TSpectrumRecord& a, const TSpectrumRecord& b) { return tie(a) == tie(b); }
bool operator==(const TEncryptRecord& a, const TEncryptRecord& b) { return tie(a) == tie(b); }
bool operator==(const TDeviceSettings& a, const TDeviceSettings& b) { return tie(a) == tie(b); }

bool SameContents(const Database& a, const Database& b) {
    return a.LnbCount == b.LnbCount && a.SatCount == b.SatCount && a.TpCount == b.TpCount &&
           a.ChannelCount == b.ChannelCount && a.EncryptCount == b.EncryptCount &&
           samePrefix(a.LnbList, b.LnbList, a.LnbCount) &&
           samePrefix(a.SatList, b.SatList, a.SatCount) &&
           samePrefix(a.TpList, b.TpList, a.TpCount) &&
           samePrefix(a.ChannelList, b.ChannelList, a.ChannelCount) &&
           samePrefix(a.SpectrumList, b.SpectrumList, SpectrumSlots) &&
           samePrefix(a.EncryptList, b.EncryptList, a.EncryptCount) &&
           a.DeviceSettings == b.DeviceSettings;
}
