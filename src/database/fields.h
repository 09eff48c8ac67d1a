#pragma once

// Every record type's fields, declared once: the name the documents and
// the JSON dump use, the offset in the file record and, through its type,
// the size. Equality, the file reader and writer, the JSON dump and the
// tests' random databases all walk these lists; the checks below make a
// member missing from its list, listed twice or overlapping another a
// compile error.

#include "database/model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Fields {

// How the JSON dump shows a field: numbers (one or a list), a name's text,
// or raw bytes in hex.
enum class Kind { Number, Text, Bytes };

// Bytes a value takes in the file: bytes and little-endian words, and
// fixed arrays of them.
template <typename T> struct FileSize;
template <> struct FileSize<uint8_t> { static constexpr int value = 1; };
template <> struct FileSize<uint16_t> { static constexpr int value = 2; };
template <typename E, std::size_t N> struct FileSize<std::array<E, N>> {
    static constexpr int value = FileSize<E>::value * int(N);
};

template <typename Record, typename T> struct Field {
    using Type = T;
    static constexpr int size = FileSize<T>::value;

    const char* name;
    T Record::*member;
    int offset;
    Kind kind;

    constexpr int end() const { return offset + size; }
};

template <typename Record, typename T>
constexpr Field<Record, T> field(const char* name, T Record::*member, int offset,
                                 Kind kind = Kind::Number) {
    return {name, member, offset, kind};
}

// ---- the lists, in file order

inline constexpr int LnbSize = 30;
inline constexpr auto Lnb = std::make_tuple(
    field("Name", &TLnbRecord::Name, 0, Kind::Text), field("LnbType", &TLnbRecord::LnbType, 16),
    field("SwitchFreq", &TLnbRecord::SwitchFreq, 17), field("Lo1Freq", &TLnbRecord::Lo1Freq, 19),
    field("Lo2Freq", &TLnbRecord::Lo2Freq, 21), field("Lo3Freq", &TLnbRecord::Lo3Freq, 23),
    field("Lo4Freq", &TLnbRecord::Lo4Freq, 25), field("Circular", &TLnbRecord::Circular, 27),
    field("Power", &TLnbRecord::Power, 28), field("Editable", &TLnbRecord::Editable, 29));

// The .lgd satellite record has two unused bytes before the orbit.
inline constexpr int SatSizeDb5 = 22;
inline constexpr int SatSizeLgd = 24;
constexpr auto satFields(int orbitOffset) {
    return std::make_tuple(field("Name", &TSatRecord::Name, 0, Kind::Text),
                           field("LnbIndex", &TSatRecord::LnbIndex, 16),
                           field("DiseqcType", &TSatRecord::DiseqcType, 17),
                           field("DiseqcPort", &TSatRecord::DiseqcPort, 18),
                           field("LnbPower", &TSatRecord::LnbPower, 19),
                           field("Orbit", &TSatRecord::Orbit, orbitOffset));
}
inline constexpr auto SatDb5 = satFields(20);
inline constexpr auto SatLgd = satFields(22);

inline constexpr int TpSize = 22;
inline constexpr auto Tp = std::make_tuple(field("SatIndex", &TTpRecord::SatIndex, 0),
                                           field("Network", &TTpRecord::Network, 1, Kind::Text),
                                           field("Frequency", &TTpRecord::Frequency, 17),
                                           field("SymbolRate", &TTpRecord::SymbolRate, 19),
                                           field("Polarity", &TTpRecord::Polarity, 21));

inline constexpr int ChannelSize = 31;
inline constexpr auto Channel = std::make_tuple(
    field("TpIndex", &TChannelRecord::TpIndex, 0), field("Sid", &TChannelRecord::Sid, 2),
    field("Name", &TChannelRecord::Name, 4, Kind::Text),
    field("VideoPid", &TChannelRecord::VideoPid, 20),
    field("AudioPid", &TChannelRecord::AudioPid, 22), field("PcrPid", &TChannelRecord::PcrPid, 24),
    field("Scrambled", &TChannelRecord::Scrambled, 26), field("Radio", &TChannelRecord::Radio, 28),
    field("VideoCodec", &TChannelRecord::VideoCodec, 29),
    field("AudioCodec", &TChannelRecord::AudioCodec, 30));

inline constexpr int SpectrumSize = 4817;
inline constexpr auto Spectrum =
    std::make_tuple(field("Header", &TSpectrumRecord::Header, 0, Kind::Bytes),
                    field("Flag", &TSpectrumRecord::Flag, 16),
                    field("Data", &TSpectrumRecord::Data, 17, Kind::Bytes));

inline constexpr int EncryptSize = 15;
inline constexpr auto Encrypt = std::make_tuple(
    field("Word1", &TEncryptRecord::Word1, 0), field("Word2", &TEncryptRecord::Word2, 2),
    field("Byte1", &TEncryptRecord::Byte1, 4), field("Word3", &TEncryptRecord::Word3, 5),
    field("Data", &TEncryptRecord::Data, 7, Kind::Bytes));

// The settings the old block has too: the choices, Words8 and, from wordA
// on, WordA, WordB and the levels and choices after them.
constexpr auto settingsShared(int wordA) {
    return std::make_tuple(field("AutoPowerOff", &TDeviceSettings::AutoPowerOff, 0),
                           field("Backlit", &TDeviceSettings::Backlit, 1),
                           field("PowerDisplay", &TDeviceSettings::PowerDisplay, 2),
                           field("Language", &TDeviceSettings::Language, 3),
                           field("OsdDelay", &TDeviceSettings::OsdDelay, 4),
                           field("Transparency", &TDeviceSettings::Transparency, 5),
                           field("Words8", &TDeviceSettings::Words8, 6),
                           field("WordA", &TDeviceSettings::WordA, wordA),
                           field("WordB", &TDeviceSettings::WordB, wordA + 2),
                           field("Contrast", &TDeviceSettings::Contrast, wordA + 4),
                           field("Color", &TDeviceSettings::Color, wordA + 5),
                           field("Brightness", &TDeviceSettings::Brightness, wordA + 6),
                           field("Volume", &TDeviceSettings::Volume, wordA + 7),
                           field("SoundEffects", &TDeviceSettings::SoundEffects, wordA + 8),
                           field("AutoLoopCount", &TDeviceSettings::AutoLoopCount, wordA + 9),
                           field("RfLevelAdj", &TDeviceSettings::RfLevelAdj, wordA + 10),
                           field("LnbBoost", &TDeviceSettings::LnbBoost, wordA + 11),
                           field("Aspect", &TDeviceSettings::Aspect, wordA + 12),
                           field("Dolby", &TDeviceSettings::Dolby, wordA + 13));
}

// Fields From .. To - 1 of a list.
template <std::size_t From, typename List, std::size_t... I>
constexpr auto sliceAt(const List& list, std::index_sequence<I...>) {
    return std::make_tuple(std::get<From + I>(list)...);
}
template <std::size_t From, std::size_t To, typename List> constexpr auto slice(const List& list) {
    return sliceAt<From>(list, std::make_index_sequence<To - From>{});
}

inline constexpr int SettingsSizeDb5 = 138;
inline constexpr auto SettingsDb5 =
    std::tuple_cat(slice<0, 7>(settingsShared(118)),
                   std::make_tuple(field("Words32", &TDeviceSettings::Words32, 22),
                                   field("Bytes32", &TDeviceSettings::Bytes32, 86)),
                   slice<7, 19>(settingsShared(118)),
                   std::make_tuple(field("WordC", &TDeviceSettings::WordC, 132),
                                   field("WordD", &TDeviceSettings::WordD, 134),
                                   field("ByteA", &TDeviceSettings::ByteA, 136),
                                   field("ByteB", &TDeviceSettings::ByteB, 137)));

// The old block lacks the fields the newer meters added; a reader leaves
// them 0.
inline constexpr int SettingsSizeLgd = 36;
inline constexpr auto SettingsLgd = settingsShared(22);

// ---- walking a list

template <typename List, typename F> constexpr void forEach(const List& list, F&& f) {
    std::apply([&](const auto&... each) { (f(each), ...); }, list);
}

template <typename List, typename Record>
bool equal(const List& list, const Record& a, const Record& b) {
    return std::apply([&](const auto&... f) { return ((a.*f.member == b.*f.member) && ...); },
                      list);
}

// ---- the checks

namespace detail {

// Converts to any member type: counts an aggregate's members by how many
// of these its braces take.
struct AnyMember {
    template <typename T> constexpr operator T() const { return T{}; }
};
template <typename R, typename... A>
constexpr auto braces(int) -> decltype(R{std::declval<A>()...}, true) {
    return true;
}
template <typename R, typename... A> constexpr bool braces(...) {
    return false;
}
template <typename R, typename... A> constexpr std::size_t memberCount() {
    if constexpr (braces<R, A..., AnyMember>(0))
        return memberCount<R, A..., AnyMember>();
    else
        return sizeof...(A);
}

template <typename A, typename B> constexpr bool sameMember(const A& a, const B& b) {
    if constexpr (std::is_same_v<decltype(a.member), decltype(b.member)>)
        return a.member == b.member;
    else
        return false;
}

} // namespace detail

// In file order, none overlapping, all inside the record; with exact, no
// byte of the record left over either.
template <typename List> constexpr bool laidOut(const List& list, int size, bool exact) {
    int end = 0;
    bool ok = true;
    forEach(list, [&](const auto& f) {
        ok = ok && (exact ? f.offset == end : f.offset >= end);
        end = f.end();
    });
    return ok && (exact ? end == size : end <= size);
}

template <typename List> constexpr bool distinctMembers(const List& list) {
    int matches = 0;
    forEach(list, [&](const auto& f) {
        forEach(list, [&](const auto& g) { matches += detail::sameMember(f, g) ? 1 : 0; });
    });
    return matches == int(std::tuple_size_v<List>);
}

// Every member of Record is in the list.
template <typename Record, typename List> constexpr bool complete(const List& list) {
    return distinctMembers(list) && detail::memberCount<Record>() == std::tuple_size_v<List>;
}

static_assert(laidOut(Lnb, LnbSize, true) && complete<TLnbRecord>(Lnb));
static_assert(laidOut(SatDb5, SatSizeDb5, true) && complete<TSatRecord>(SatDb5));
static_assert(laidOut(SatLgd, SatSizeLgd, false) && complete<TSatRecord>(SatLgd));
static_assert(laidOut(Tp, TpSize, true) && complete<TTpRecord>(Tp));
static_assert(laidOut(Channel, ChannelSize, true) && complete<TChannelRecord>(Channel));
static_assert(laidOut(Spectrum, SpectrumSize, true) && complete<TSpectrumRecord>(Spectrum));
static_assert(laidOut(Encrypt, EncryptSize, true) && complete<TEncryptRecord>(Encrypt));
static_assert(laidOut(SettingsDb5, SettingsSizeDb5, true) &&
              complete<TDeviceSettings>(SettingsDb5));
static_assert(laidOut(SettingsLgd, SettingsSizeLgd, true) && distinctMembers(SettingsLgd));

} // namespace Fields
