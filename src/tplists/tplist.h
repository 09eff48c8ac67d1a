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

#include <atomic>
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
// QXmlStreamReader's cost grows with the square of an element's attributes
// and its memory with the depth, so a satellites.xml is bounded tighter:
// the largest real one is under 1 MB, its elements have a dozen
// attributes and nest three deep.
constexpr qint64 MaxXmlFileSize = qint64(4) << 20;
constexpr int MaxXmlAttributes = 64;
constexpr int MaxXmlDepth = 32;
// Satellites of one satellites.xml (one per tenth of a degree is 3600);
// further ones are skipped.
constexpr int MaxListSatellites = 4000;
// A satellite's name from the file is cut to this many characters.
constexpr int MaxNameLength = 200;

// Notes kept per satellite and per file; the rest are only counted.
constexpr int MaxNotes = 200;

// A list more than this far from the satellite (tenths of a degree) is
// for another satellite.
constexpr int OrbitSlack = 10;

struct TpEntry {
    uint16_t frequency = 0;  // MHz
    uint16_t symbolRate = 0; // kS/s
    uint8_t polarity = 0;    // 0 V, 1 H, 2 L, 3 R, as TTpRecord::Polarity
    bool dvbS2 = false;      // the file says DVB-S2
    bool adjusted = false;   // a value was raised or cut to the meter's limits
    int line = 0;            // where the file gives it (1-based)
    // What happened to it on reading (limits, a differing duplicate), in
    // English like the readers' other messages; empty for most.
    QString note;
};

// Notes in file order, at most MaxNotes of them; more() counts the rest.
struct TpNotes {
    QStringList lines;
    int dropped = 0;
    void add(const QString& note);
    int count() const { return int(lines.size()) + dropped; }
    // The lines, then "and N more notes" when some were dropped.
    QStringList shown() const;
};

struct TpSatellite {
    QString name; // empty when neither the file nor its name gives one
    bool hasOrbit = false;
    uint16_t orbit = 0; // as TSatRecord::Orbit: tenths, bit 15 East
    // File order; an entry with the frequency and polarity of an earlier
    // one is merged with it (see the readers).
    std::vector<TpEntry> entries;
    int read = 0;    // transponders the file gives, merged ones included
    int merged = 0;  // of those, merged into another entry
    int skipped = 0; // lines or elements of this satellite that could not be read
    TpNotes notes;   // "line 12: ..." for this satellite's lines
};

struct TpListFile {
    Format format = Format::Unknown;
    // One satellite, except for satellites.xml.
    std::vector<TpSatellite> satellites;
    // Notes and skipped lines outside any satellite.
    TpNotes notes;
    int skipped = 0;
};

// A read the window's thread hands to a worker: the worker reports how far
// it got, the window may ask it to stop.
struct ReadProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
};

// The notes that concern one satellite of the file: the file's own, then
// the satellite's, each capped as read.
QStringList NotesFor(const TpListFile& file, int satellite);
// Every note of the file: its own, then each satellite's.
QStringList AllNotes(const TpListFile& file);
// Lines skipped that concern one satellite: the file's own and its.
int SkippedFor(const TpListFile& file, int satellite);

// Tenths of a degree between two orbits (TSatRecord::Orbit words), the
// short way round.
int OrbitDistance(uint16_t a, uint16_t b);

// "dvb-scan", "dvb-legacy", "enigma2", "ini" (the CLI's names).
QString FormatName(Format format);

// By content; when that says nothing, by the name's extension (.xml, .ini).
Format DetectFormat(const QByteArray& bytes, const QString& fileName);

// fileName names the file in messages and, for the scan tables, gives the
// satellite's name and orbit ("Astra-19.2E"). A line or element that
// cannot be read is skipped with a note; a file that holds no transponders
// or whose structure is broken is refused, with a message naming the file
// (and the line), and out is left as it was. progress, when given, is
// updated while reading and a cancel stops the read with a failure.
Result ParseTpList(const QByteArray& bytes, const QString& fileName, TpListFile& out,
                   ReadProgress* progress = nullptr);
Result ParseTpList(const QByteArray& bytes, const QString& fileName, Format format, TpListFile& out,
                   ReadProgress* progress = nullptr);

// Reads a regular file of at most MaxFileSize bytes and parses it.
Result ReadTpList(const QString& fileName, TpListFile& out, ReadProgress* progress = nullptr);

// The orbit a scan table's file name ends in: "Astra-19.2E", "Hispasat-30.0W",
// "EutelsatW2-16E", "Eutelsat5_5.0W". False when it ends in none.
bool OrbitFromFileName(const QString& fileName, uint16_t& orbit);

// The name without the orbit a scan table's name ends in ("Eutelsat-9B-9.0E"
// gives "Eutelsat-9B"); the name itself when it ends in none or is nothing
// else.
QString NameWithoutOrbit(const QString& name);
// The name a satellite made of the list gets: one that does not fit in a
// record's 15 characters loses its orbit suffix first (the orbit is kept
// apart), then its end.
QString NewSatelliteName(const QString& listName);

// Signed tenths of a degree, East positive, from a TSatRecord::Orbit.
int SignedOrbit(uint16_t orbit);
uint16_t OrbitWord(int signedTenths);

// The satellite of the file at the orbit, -1 when none is.
int SatelliteAtOrbit(const TpListFile& file, uint16_t orbit);

// "Astra 19.2E holds no transponders": a list satellite without entries
// updates nothing.
QString NoTranspondersText(const QString& name);

} // namespace TpLists
