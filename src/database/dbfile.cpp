#include "database/dbfile.h"

#include "database/fields.h"
#include "localisation/messages.h"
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

constexpr int LnbRecordSize = Fields::LnbSize;
constexpr int SatRecordSizeDb5 = Fields::SatSizeDb5;
constexpr int SatRecordSizeLgd = Fields::SatSizeLgd;
constexpr int TpRecordSize = Fields::TpSize;
constexpr int ChannelRecordSize = Fields::ChannelSize;
constexpr int SpectrumRecordSize = Fields::SpectrumSize;
constexpr int EncryptRecordSize = Fields::EncryptSize;
constexpr int SettingsSizeDb5 = Fields::SettingsSizeDb5;
constexpr int SettingsSizeLgd = Fields::SettingsSizeLgd;

// ---- little-endian values at a byte offset of a record

inline uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void getValue(const uint8_t* p, uint8_t& v) {
    v = *p;
}
inline void getValue(const uint8_t* p, uint16_t& v) {
    v = get16(p);
}
template <std::size_t N> void getValue(const uint8_t* p, std::array<uint8_t, N>& a) {
    std::memcpy(a.data(), p, N);
}
template <std::size_t N> void getValue(const uint8_t* p, std::array<uint16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i)
        a[i] = get16(p + 2 * i);
}

inline void putValue(uint8_t* p, uint8_t v) {
    *p = v;
}
inline void putValue(uint8_t* p, uint16_t v) {
    put16(p, v);
}
template <std::size_t N> void putValue(uint8_t* p, const std::array<uint8_t, N>& a) {
    std::memcpy(p, a.data(), N);
}
template <std::size_t N> void putValue(uint8_t* p, const std::array<uint16_t, N>& a) {
    for (std::size_t i = 0; i < N; ++i)
        put16(p + 2 * i, a[i]);
}

// ---- records, field by field as their lists lay them out

template <typename List, typename Record>
void readRecord(const List& fields, const uint8_t* p, Record& r) {
    Fields::forEach(fields, [&](const auto& f) { getValue(p + f.offset, r.*f.member); });
}
template <typename List, typename Record>
void writeRecord(const List& fields, uint8_t* p, const Record& r) {
    Fields::forEach(fields, [&](const auto& f) { putValue(p + f.offset, r.*f.member); });
}

void readLnb(const uint8_t* p, TLnbRecord& r) {
    readRecord(Fields::Lnb, p, r);
}
void writeLnb(uint8_t* p, const TLnbRecord& r) {
    writeRecord(Fields::Lnb, p, r);
}
void readSat(const uint8_t* p, TSatRecord& r, Format format) {
    if (format == Format::Lgd)
        readRecord(Fields::SatLgd, p, r);
    else
        readRecord(Fields::SatDb5, p, r);
}
void writeSat(uint8_t* p, const TSatRecord& r) {
    writeRecord(Fields::SatDb5, p, r);
}
void readTp(const uint8_t* p, TTpRecord& r) {
    readRecord(Fields::Tp, p, r);
}
void writeTp(uint8_t* p, const TTpRecord& r) {
    writeRecord(Fields::Tp, p, r);
}
void readChannel(const uint8_t* p, TChannelRecord& r) {
    readRecord(Fields::Channel, p, r);
}
void writeChannel(uint8_t* p, const TChannelRecord& r) {
    writeRecord(Fields::Channel, p, r);
}
void readSpectrum(const uint8_t* p, TSpectrumRecord& r) {
    readRecord(Fields::Spectrum, p, r);
}
void writeSpectrum(uint8_t* p, const TSpectrumRecord& r) {
    writeRecord(Fields::Spectrum, p, r);
}
void readEncrypt(const uint8_t* p, TEncryptRecord& r) {
    readRecord(Fields::Encrypt, p, r);
}
void writeEncrypt(uint8_t* p, const TEncryptRecord& r) {
    writeRecord(Fields::Encrypt, p, r);
}
void readSettingsDb5(const uint8_t* p, TDeviceSettings& s) {
    readRecord(Fields::SettingsDb5, p, s);
}
void writeSettingsDb5(uint8_t* p, const TDeviceSettings& s) {
    writeRecord(Fields::SettingsDb5, p, s);
}
// Fields the old block lacks become 0.
void readSettingsLgd(const uint8_t* p, TDeviceSettings& s) {
    s = TDeviceSettings{};
    readRecord(Fields::SettingsLgd, p, s);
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
    const Result read =
        FileIo::readAtMost(fileName, largestFile(Db5Layout), bytes, ConstText("NotAFile"));
    if (!read)
        return read;
    return ParseDB5(bytes, db);
}

Result SaveDB5(const Database& db, const QString& fileName) {
    return FileIo::writeAtomically(fileName, SerializeDB5(db));
}

Result ImportLGD(Database& db, const QString& fileName) {
    QByteArray bytes;
    const Result read =
        FileIo::readAtMost(fileName, largestFile(LgdLayout), bytes, ConstText("NotAFile"));
    if (!read)
        return read;
    return ParseLGD(bytes, db);
}

bool IsLgdFileName(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".lgd"), Qt::CaseInsensitive);
}
