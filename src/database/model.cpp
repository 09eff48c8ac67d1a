#include "database/model.h"

#include "database/fields.h"

namespace {
template <typename Table> bool samePrefix(const Table& a, const Table& b, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}
} // namespace

bool operator==(const TLnbRecord& a, const TLnbRecord& b) {
    return Fields::equal(Fields::Lnb, a, b);
}
bool operator==(const TSatRecord& a, const TSatRecord& b) {
    return Fields::equal(Fields::SatDb5, a, b);
}
bool operator==(const TTpRecord& a, const TTpRecord& b) {
    return Fields::equal(Fields::Tp, a, b);
}
bool operator==(const TChannelRecord& a, const TChannelRecord& b) {
    return Fields::equal(Fields::Channel, a, b);
}
bool operator==(const TSpectrumRecord& a, const TSpectrumRecord& b) {
    return Fields::equal(Fields::Spectrum, a, b);
}
bool operator==(const TEncryptRecord& a, const TEncryptRecord& b) {
    return Fields::equal(Fields::Encrypt, a, b);
}
bool operator==(const TDeviceSettings& a, const TDeviceSettings& b) {
    return Fields::equal(Fields::SettingsDb5, a, b);
}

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
