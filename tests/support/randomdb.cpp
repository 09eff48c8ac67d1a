#include "support/randomdb.h"

#include "database/fields.h"

#include <limits>
#include <type_traits>

namespace {
int pick(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

template <typename T> T anyValue(std::mt19937& rng) {
    return static_cast<T>(pick(rng, 0, std::numeric_limits<T>::max()));
}

void randomName(std::mt19937& rng, NameField& name) {
    name.fill(0);
    const int len = pick(rng, 0, 16);
    for (int i = 0; i < len; ++i)
        name[i] = static_cast<uint8_t>(pick(rng, 1, 255));
}

// Any value in each field; names are texts of 0 to 16 characters.
template <typename List, typename Record>
void randomFields(std::mt19937& rng, const List& fields, Record& r) {
    Fields::forEach(fields, [&](const auto& f) {
        auto& value = r.*f.member;
        using Type = std::decay_t<decltype(value)>;
        if constexpr (std::is_integral_v<Type>) {
            value = anyValue<Type>(rng);
        } else {
            if constexpr (std::is_same_v<Type, NameField>) {
                if (f.kind == Fields::Kind::Text) {
                    randomName(rng, value);
                    return;
                }
            }
            for (auto& element : value)
                element = anyValue<typename Type::value_type>(rng);
        }
    });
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

std::unique_ptr<Database> NewDatabase() {
    return std::make_unique<Database>();
}

std::unique_ptr<Database> RandomDatabase(std::mt19937& rng, const RandomDbOptions& o) {
    auto db = NewDatabase();
    db->LnbCount = static_cast<uint8_t>(pick(rng, 0, LnbCapacity));
    db->SatCount = static_cast<uint8_t>(pick(rng, 0, std::min(o.maxSatellites, SatCapacity)));
    db->TpCount = static_cast<uint16_t>(pick(rng, 0, std::min(o.maxTransponders, TpCapacity)));
    db->ChannelCount =
        static_cast<uint16_t>(pick(rng, 0, std::min(o.maxChannels, ChannelCapacity)));
    db->EncryptCount = static_cast<uint8_t>(pick(rng, 0, EncryptCapacity));

    // Every field from its list; then the references, which mostly name a
    // record.
    for (int i = 0; i < db->LnbCount; ++i)
        randomFields(rng, Fields::Lnb, db->LnbList[i]);
    for (int i = 0; i < db->SatCount; ++i) {
        auto& r = db->SatList[i];
        randomFields(rng, Fields::SatDb5, r);
        r.LnbIndex = static_cast<uint8_t>(reference(rng, db->LnbCount, 255, 255, o));
    }
    for (int i = 0; i < db->TpCount; ++i) {
        auto& r = db->TpList[i];
        randomFields(rng, Fields::Tp, r);
        r.SatIndex = static_cast<uint8_t>(reference(rng, db->SatCount, 254, NoSatellite, o));
    }
    for (int i = 0; i < db->ChannelCount; ++i) {
        auto& r = db->ChannelList[i];
        randomFields(rng, Fields::Channel, r);
        r.TpIndex = static_cast<uint16_t>(reference(rng, db->TpCount, 65534, NoTransponder, o));
    }
    for (auto& s : db->SpectrumList)
        randomFields(rng, Fields::Spectrum, s);
    for (int i = 0; i < db->EncryptCount; ++i)
        randomFields(rng, Fields::Encrypt, db->EncryptList[i]);
    randomFields(rng, Fields::SettingsDb5, db->DeviceSettings);
    return db;
}
