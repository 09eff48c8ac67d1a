#include "database/dbfile.h"

#include "platform/fileio.h"

#include <algorithm>
#include <cstring>

// Reading happens in two steps: locate() walks the tags and counts with a
// bounds-checked cursor and finds where every section's records lie;
// only when the whole file is accounted for do the decode functions copy
// the fields into the tables. A file that fails any check therefore leaves
// the tables exactly as they were, without the cost of a staging copy.

namespace {

enum class Format { Db5, Lgd };

constexpr uint8_t SignatureByte0 = 0xA0;
constexpr uint8_t SignatureByte1 = 0x23;

constexpr uint8_t TagLnb = 0x45;
constexpr uint8_t TagSat = 0x46;
constexpr uint8_t TagTp = 0x47;
constexpr uint8_t TagChannel = 0x48;
constexpr uint8_t TagSpectrumDb5 = 0x61;
constexpr uint8_t TagSpectrumLgd = 0x49;
constexpr uint8_t TagEncrypt = 0x4A;
constexpr uint8_t TagSettingsDb5 = 0x62;
constexpr uint8_t TagSettingsLgd = 0x4B;

constexpr int LnbRecordSize = 30;
constexpr int SatRecordSizeDb5 = 22;
constexpr int SatRecordSizeLgd = 24;
constexpr int TpRecordSize = 22;
constexpr int ChannelRecordSize = 31;
constexpr int SpectrumRecordSize = 4817;
constexpr int EncryptRecordSize = 15;
constexpr int SettingsSizeDb5 = 138;
constexpr int SettingsSizeLgd = 36;

// ---- little-endian field access at a byte offset of a record

inline uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
template <std::size_t N> void getBytes(const uint8_t* p, std::array<uint8_t, N>& a) {
    std::memcpy(a.data(), p, N);
}
template <std::size_t N> void putBytes(uint8_t* p, const std::array<uint8_t, N>& a) {
    std::memcpy(p, a.data(), N);
}
template <std::size_t N> void getWords(const uint8_t* p, std::array<uint16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i)
        a[i] = get16(p + 2 * i);
}
template <std::size_t N> void putWords(uint8_t* p, const std::array<uint16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i)
        put16(p + 2 * i, a[i]);
}

// ---- records: each reader and writer pair uses the same offsets

void readLnb(const uint8_t* p, TLnbRecord& r) {
    getBytes(p + 0, r.Name);
    r.LnbType = p[16];
    r.SwitchFreq = get16(p + 17);
    r.Lo1Freq = get16(p + 19);
    r.Lo2Freq = get16(p + 21);
    r.Lo3Freq = get16(p + 23);
    r.Lo4Freq = get16(p + 25);
    r.Circular = p[27];
    r.Power = p[28];
    r.Editable = p[29];
}
void writeLnb(uint8_t* p, const TLnbRecord& r) {
    putBytes(p + 0, r.Name);
    p[16] = r.LnbType;
    put16(p + 17, r.SwitchFreq);
    put16(p + 19, r.Lo1Freq);
    put16(p + 21, r.Lo2Freq);
    put16(p + 23, r.Lo3Freq);
    put16(p + 25, r.Lo4Freq);
    p[27] = r.Circular;
    p[28] = r.Power;
    p[29] = r.Editable;
}

// The old record has two unused bytes before the orbit.
void readSat(const uint8_t* p, TSatRecord& r, Format format) {
    getBytes(p + 0, r.Name);
    r.LnbIndex = p[16];
    r.DiseqcType = p[17];
    r.DiseqcPort = p[18];
    r.LnbPower = p[19];
    r.Orbit = get16(p + (format == Format::Lgd ? 22 : 20));
}
void writeSat(uint8_t* p, const TSatRecord& r) {
    putBytes(p + 0, r.Name);
    p[16] = r.LnbIndex;
    p[17] = r.DiseqcType;
    p[18] = r.DiseqcPort;
    p[19] = r.LnbPower;
    put16(p + 20, r.Orbit);
}

void readTp(const uint8_t* p, TTpRecord& r) {
    r.SatIndex = p[0];
    getBytes(p + 1, r.Network);
    r.Frequency = get16(p + 17);
    r.SymbolRate = get16(p + 19);
    r.Polarity = p[21];
}
void writeTp(uint8_t* p, const TTpRecord& r) {
    p[0] = r.SatIndex;
    putBytes(p + 1, r.Network);
    put16(p + 17, r.Frequency);
    put16(p + 19, r.SymbolRate);
    p[21] = r.Polarity;
}

void readChannel(const uint8_t* p, TChannelRecord& r) {
    r.TpIndex = get16(p + 0);
    r.Sid = get16(p + 2);
    getBytes(p + 4, r.Name);
    r.VideoPid = get16(p + 20);
    r.AudioPid = get16(p + 22);
    r.PcrPid = get16(p + 24);
    r.Scrambled = get16(p + 26);
    r.Radio = p[28];
    r.VideoCodec = p[29];
    r.AudioCodec = p[30];
}
void writeChannel(uint8_t* p, const TChannelRecord& r) {
    put16(p + 0, r.TpIndex);
    put16(p + 2, r.Sid);
    putBytes(p + 4, r.Name);
    put16(p + 20, r.VideoPid);
    put16(p + 22, r.AudioPid);
    put16(p + 24, r.PcrPid);
    put16(p + 26, r.Scrambled);
    p[28] = r.Radio;
    p[29] = r.VideoCodec;
    p[30] = r.AudioCodec;
}

void readSpectrum(const uint8_t* p, TSpectrumRecord& r) {
    getBytes(p + 0, r.Header);
    r.Flag = p[16];
    getBytes(p + 17, r.Data);
}
void writeSpectrum(uint8_t* p, const TSpectrumRecord& r) {
    putBytes(p + 0, r.Header);
    p[16] = r.Flag;
    putBytes(p + 17, r.Data);
}

void readEncrypt(const uint8_t* p, TEncryptRecord& r) {
    r.Word1 = get16(p + 0);
    r.Word2 = get16(p + 2);
    r.Byte1 = p[4];
    r.Word3 = get16(p + 5);
    getBytes(p + 7, r.Data);
}
void writeEncrypt(uint8_t* p, const TEncryptRecord& r) {
    put16(p + 0, r.Word1);
    put16(p + 2, r.Word2);
    p[4] = r.Byte1;
    put16(p + 5, r.Word3);
    putBytes(p + 7, r.Data);
}

void readSettingsDb5(const uint8_t* p, TDeviceSettings& s) {
    s.AutoPowerOff = p[0];
    s.Backlit = p[1];
    s.PowerDisplay = p[2];
    s.Language = p[3];
    s.OsdDelay = p[4];
    s.Transparency = p[5];
    getWords(p + 6, s.Words8);
    getWords(p + 22, s.Words32);
    getBytes(p + 86, s.Bytes32);
    s.WordA = get16(p + 118);
    s.WordB = get16(p + 120);
    s.Contrast = p[122];
    s.Color = p[123];
    s.Brightness = p[124];
    s.Volume = p[125];
    s.SoundEffects = p[126];
    s.AutoLoopCount = p[127];
    s.RfLevelAdj = p[128];
    s.LnbBoost = p[129];
    s.Aspect = p[130];
    s.Dolby = p[131];
    s.WordC = get16(p + 132);
    s.WordD = get16(p + 134);
    s.ByteA = p[136];
    s.ByteB = p[137];
}
void writeSettingsDb5(uint8_t* p, const TDeviceSettings& s) {
    p[0] = s.AutoPowerOff;
    p[1] = s.Backlit;
    p[2] = s.PowerDisplay;
    p[3] = s.Language;
    p[4] = s.OsdDelay;
    p[5] = s.Transparency;
    putWords(p + 6, s.Words8);
    putWords(p + 22, s.Words32);
    putBytes(p + 86, s.Bytes32);
    put16(p + 118, s.WordA);
    put16(p + 120, s.WordB);
    p[122] = s.Contrast;
    p[123] = s.Color;
    p[124] = s.Brightness;
    p[125] = s.Volume;
    p[126] = s.SoundEffects;
    p[127] = s.AutoLoopCount;
    p[128] = s.RfLevelAdj;
    p[129] = s.LnbBoost;
    p[130] = s.Aspect;
    p[131] = s.Dolby;
    put16(p + 132, s.WordC);
    put16(p + 134, s.WordD);
    p[136] = s.ByteA;
    p[137] = s.ByteB;
}

// The old block lacks the fields the newer meters added; they become 0.
void readSettingsLgd(const uint8_t* p, TDeviceSettings& s) {
    s.AutoPowerOff = p[0];
    s.Backlit = p[1];
    s.PowerDisplay = p[2];
    s.Language = p[3];
    s.OsdDelay = p[4];
    s.Transparency = p[5];
    getWords(p + 6, s.Words8);
    s.Words32.fill(0);
    s.Bytes32.fill(0);
    s.WordA = get16(p + 22);
    s.WordB = get16(p + 24);
    s.Contrast = p[26];
    s.Color = p[27];
    s.Brightness = p[28];
    s.Volume = p[29];
    s.SoundEffects = p[30];
    s.AutoLoopCount = p[31];
    s.RfLevelAdj = p[32];
    s.LnbBoost = p[33];
    s.Aspect = p[34];
    s.Dolby = p[35];
    s.WordC = 0;
    s.WordD = 0;
    s.ByteA = 0;
    s.ByteB = 0;
}

// ---- locating the sections

// One section as the file lays it out. countWidth 0 means a fixed number
// of records (capacity) and no count in the file.
struct SectionLayout {
    uint8_t tag;
    int countWidth;
    int capacity;
    int recordSize;
    const char* message;
};

enum Section { Lnbs, Sats, Tps, Channels, Spectra, Encrypts, Settings, SectionTotal };

struct FileLayout {
    bool signature;
    SectionLayout sections[SectionTotal];
};

const FileLayout Db5Layout = {
    true,
    {{TagLnb, 1, LnbCapacity, LnbRecordSize, DbMessages::Section1},
     {TagSat, 1, SatCapacity, SatRecordSizeDb5, DbMessages::Section2},
     {TagTp, 2, TpCapacity, TpRecordSize, DbMessages::Section3},
     {TagChannel, 2, ChannelCapacity, ChannelRecordSize, DbMessages::Section4},
     {TagSpectrumDb5, 0, SpectrumSlots, SpectrumRecordSize, DbMessages::Section5Spectrum},
     {TagEncrypt, 1, EncryptCapacity, EncryptRecordSize, DbMessages::Section5Encrypt},
     {TagSettingsDb5, 0, 1, SettingsSizeDb5, DbMessages::Section6}}};

const FileLayout LgdLayout = {
    false,
    {{TagLnb, 1, LnbCapacity, LnbRecordSize, DbMessages::Section1},
     {TagSat, 1, SatCapacity, SatRecordSizeLgd, DbMessages::Section2},
     {TagTp, 2, TpCapacity, TpRecordSize, DbMessages::Section3},
     {TagChannel, 2, ChannelCapacity, ChannelRecordSize, DbMessages::Section4},
     {TagSpectrumLgd, 0, SpectrumSlots, SpectrumRecordSize, DbMessages::Section5Spectrum},
     {TagEncrypt, 1, EncryptCapacity, EncryptRecordSize, DbMessages::Section5Encrypt},
     {TagSettingsLgd, 0, 1, SettingsSizeLgd, DbMessages::Section6}}};

// Where a section's records start and how many there are; every record
// lies inside the bytes once locate() has succeeded.
struct Span {
    const uint8_t* records = nullptr;
    int count = 0;
};

class Cursor {
public:
    explicit Cursor(const QByteArray& bytes)
        : pos_(reinterpret_cast<const uint8_t*>(bytes.constData())), end_(pos_ + bytes.size()) {}

    bool take(std::size_t n, const uint8_t*& at) {
        if (static_cast<std::size_t>(end_ - pos_) < n)
            return false;
        at = pos_;
        pos_ += n;
        return true;
    }

private:
    const uint8_t* pos_;
    const uint8_t* end_;
};

Result beyondEnd() {
    return Result::failure(QString::fromLatin1(DbMessages::ReadBeyondEnd));
}
Result formatError(const char* message) {
    return Result::failure(QString::fromLatin1(message));
}

// The checks in file order, each with its message: a short file is a read
// error wherever it ends, a wrong tag or a count the table cannot hold is
// the section's format error.
Result locate(const QByteArray& bytes, const FileLayout& layout, Span (&spans)[SectionTotal]) {
    Cursor cursor(bytes);
    const uint8_t* at = nullptr;
    if (layout.signature) {
        if (!cursor.take(2, at))
            return beyondEnd();
        if (at[0] != SignatureByte0 || at[1] != SignatureByte1)
            return formatError(DbMessages::WrongFileType);
    }
    for (int i = 0; i < SectionTotal; ++i) {
        const SectionLayout& section = layout.sections[i];
        if (!cursor.take(1, at))
            return beyondEnd();
        if (at[0] != section.tag)
            return formatError(section.message);
        int count = section.capacity;
        if (section.countWidth > 0) {
            if (!cursor.take(section.countWidth, at))
                return beyondEnd();
            count = section.countWidth == 1 ? at[0] : get16(at);
            if (count > section.capacity)
                return formatError(section.message);
        }
        if (!cursor.take(static_cast<std::size_t>(count) * section.recordSize, at))
            return beyondEnd();
        spans[i] = {at, count};
    }
    return Result::success();
}

template <typename Table, typename ReadRecord>
void decodeRecords(const Span& span, int recordSize, Table& table, ReadRecord read) {
    for (int i = 0; i < span.count; ++i)
        read(span.records + static_cast<std::size_t>(i) * recordSize, table[i]);
}

Result parse(const QByteArray& bytes, Format format, Database& db) {
    const FileLayout& layout = format == Format::Db5 ? Db5Layout : LgdLayout;
    Span spans[SectionTotal];
    const Result located = locate(bytes, layout, spans);
    if (!located)
        return located;

    // From here on nothing can fail. Records past the new counts stay as
    // they were.
    const auto size = [&](Section s) { return layout.sections[s].recordSize; };
    db.LnbCount = static_cast<uint8_t>(spans[Lnbs].count);
    decodeRecords(spans[Lnbs], size(Lnbs), db.LnbList, readLnb);
    db.SatCount = static_cast<uint8_t>(spans[Sats].count);
    decodeRecords(spans[Sats], size(Sats), db.SatList,
                  [format](const uint8_t* p, TSatRecord& r) { readSat(p, r, format); });
    db.TpCount = static_cast<uint16_t>(spans[Tps].count);
    decodeRecords(spans[Tps], size(Tps), db.TpList, readTp);
    db.ChannelCount = static_cast<uint16_t>(spans[Channels].count);
    decodeRecords(spans[Channels], size(Channels), db.ChannelList, readChannel);
    decodeRecords(spans[Spectra], size(Spectra), db.SpectrumList, readSpectrum);
    db.EncryptCount = static_cast<uint8_t>(spans[Encrypts].count);
    decodeRecords(spans[Encrypts], size(Encrypts), db.EncryptList, readEncrypt);
    if (format == Format::Db5)
        readSettingsDb5(spans[Settings].records, db.DeviceSettings);
    else
        readSettingsLgd(spans[Settings].records, db.DeviceSettings);
    return Result::success();
}

// Largest file either reader can need: every count at its capacity. Bytes
// after the settings block are never looked at, so reading stops there.
qint64 largestFile(const FileLayout& layout) {
    qint64 total = layout.signature ? 2 : 0;
    for (const SectionLayout& s : layout.sections)
        total += 1 + s.countWidth + static_cast<qint64>(s.capacity) * s.recordSize;
    return total;
}

} // namespace

QByteArray SerializeDB5(const Database& db) {
    // Counts above capacity cannot come from a reader; clamp so a corrupted
    // value in memory never reads outside the tables.
    const int lnbs = std::min<int>(db.LnbCount, LnbCapacity);
    const int sats = std::min<int>(db.SatCount, SatCapacity);
    const int tps = std::min<int>(db.TpCount, TpCapacity);
    const int channels = std::min<int>(db.ChannelCount, ChannelCapacity);
    const int encrypts = std::min<int>(db.EncryptCount, EncryptCapacity);

    const int total = 2 + (2 + lnbs * LnbRecordSize) + (2 + sats * SatRecordSizeDb5) +
                      (3 + tps * TpRecordSize) + (3 + channels * ChannelRecordSize) +
                      (1 + SpectrumSlots * SpectrumRecordSize) +
                      (2 + encrypts * EncryptRecordSize) + (1 + SettingsSizeDb5);
    QByteArray out(total, Qt::Uninitialized);
    uint8_t* p = reinterpret_cast<uint8_t*>(out.data());

    *p++ = SignatureByte0;
    *p++ = SignatureByte1;

    *p++ = TagLnb;
    *p++ = static_cast<uint8_t>(lnbs);
    for (int i = 0; i < lnbs; ++i, p += LnbRecordSize)
        writeLnb(p, db.LnbList[i]);

    *p++ = TagSat;
    *p++ = static_cast<uint8_t>(sats);
    for (int i = 0; i < sats; ++i, p += SatRecordSizeDb5)
        writeSat(p, db.SatList[i]);

    *p++ = TagTp;
    put16(p, static_cast<uint16_t>(tps));
    p += 2;
    for (int i = 0; i < tps; ++i, p += TpRecordSize)
        writeTp(p, db.TpList[i]);

    *p++ = TagChannel;
    put16(p, static_cast<uint16_t>(channels));
    p += 2;
    for (int i = 0; i < channels; ++i, p += ChannelRecordSize)
        writeChannel(p, db.ChannelList[i]);

    *p++ = TagSpectrumDb5;
    for (int i = 0; i < SpectrumSlots; ++i, p += SpectrumRecordSize)
        writeSpectrum(p, db.SpectrumList[i]);

    *p++ = TagEncrypt;
    *p++ = static_cast<uint8_t>(encrypts);
    for (int i = 0; i < encrypts; ++i, p += EncryptRecordSize)
        writeEncrypt(p, db.EncryptList[i]);

    *p++ = TagSettingsDb5;
    writeSettingsDb5(p, db.DeviceSettings);
    p += SettingsSizeDb5;

    Q_ASSERT(p == reinterpret_cast<uint8_t*>(out.data()) + out.size());
    return out;
}

Result ParseDB5(const QByteArray& bytes, Database& db) {
    return parse(bytes, Format::Db5, db);
}

Result ParseLGD(const QByteArray& bytes, Database& db) {
    return parse(bytes, Format::Lgd, db);
}

Result LoadDB5(Database& db, const QString& fileName) {
    QByteArray bytes;
    const Result read = FileIo::readAtMost(fileName, largestFile(Db5Layout), bytes);
    if (!read)
        return read;
    return ParseDB5(bytes, db);
}

Result SaveDB5(const Database& db, const QString& fileName) {
    return FileIo::writeAtomically(fileName, SerializeDB5(db));
}

Result ImportLGD(Database& db, const QString& fileName) {
    QByteArray bytes;
    const Result read = FileIo::readAtMost(fileName, largestFile(LgdLayout), bytes);
    if (!read)
        return read;
    return ParseLGD(bytes, db);
}

bool IsLgdFileName(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".lgd"), Qt::CaseInsensitive);
}
