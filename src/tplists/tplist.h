#pragma once

// Transponder lists from public sources: the Linux DVB scan tables (current
// and legacy format), Enigma2's satellites.xml and the transponder .ini
// files of satellite web sites and PC receiver programs. Every reader gives
// the same small value: per satellite its transponders as the meter stores
// them (MHz, kS/s, polarity code), within the transponder dialog's limits.

#include "base/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace TpLists {

enum class Format { Unknown, DvbScan, DvbLegacy, Enigma2, Ini };

// The transponder dialog's limits.
constexpr int MinFrequency = 0;
constexpr int MaxFrequency = 45000;
constexpr int MinSymbolRate = 1000;
constexpr int MaxSymbolRate = 45000;

// The largest satellites.xml in circulation is a few MB.
constexpr qint64 MaxFileSize = qint64(16) << 20;

struct TpEntry {
    uint16_t frequency = 0;  // MHz
    uint16_t symbolRate = 0; // kS/s
    uint8_t polarity = 0;    // 0 V, 1 H, 2 L, 3 R, as TTpRecord::Polarity
    int line = 0;            // where the file gives it (1-based)
};

struct TpSatellite {
    QString name; // empty when neither the file nor its name gives one
    bool hasOrbit = false;
    uint16_t orbit = 0; // as TSatRecord::Orbit: tenths, bit 15 East
    // File order; an entry with the frequency and polarity of an earlier
    // one is merged into it (the first one stays).
    std::vector<TpEntry> entries;
    int read = 0;   // transponders the file gives, merged ones included
    int merged = 0; // of those, merged into an earlier entry
};

struct TpListFile {
    Format format = Format::Unknown;
    // One satellite, except for satellites.xml.
    std::vector<TpSatellite> satellites;
    // Values the limits changed, one line each ("line 12: ...").
    QStringList notes;
};

// "dvb-scan", "dvb-legacy", "enigma2", "ini" (the CLI's names).
QString FormatName(Format format);

// By content; when that says nothing, by the name's extension (.xml, .ini).
Format DetectFormat(const QByteArray& bytes, const QString& fileName);

// fileName names the file in messages and, for the scan tables, gives the
// satellite's name and orbit ("Astra-19.2E"). On a malformed line the
// message names the file and the line, and out is left as it was.
Result ParseTpList(const QByteArray& bytes, const QString& fileName, TpListFile& out);
Result ParseTpList(const QByteArray& bytes, const QString& fileName, Format format,
                   TpListFile& out);

// Reads a regular file of at most MaxFileSize bytes and parses it.
Result ReadTpList(const QString& fileName, TpListFile& out);

// The orbit a scan table's file name ends in: "Astra-19.2E", "Hispasat-30.0W",
// "EutelsatW2-16E", "Eutelsat5_5.0W". False when it ends in none.
bool OrbitFromFileName(const QString& fileName, uint16_t& orbit);

// Signed tenths of a degree, East positive, from a TSatRecord::Orbit.
int SignedOrbit(uint16_t orbit);
uint16_t OrbitWord(int signedTenths);

// The satellite of the file at the orbit, -1 when none is.
int SatelliteAtOrbit(const TpListFile& file, uint16_t orbit);

} // namespace TpLists
