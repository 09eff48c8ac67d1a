#pragma once

// Channel lists from public sources: Enigma2's lamedb (format 4 and 5),
// VDR's channels.conf and the channel files dvbv5-scan writes. Every
// reader gives the same small value: the services of the file with their
// transponder, their PIDs and their kind, in the codes of the meter's
// channel record. Names stay as the file gives them (emphasis marks
// removed); cutting them to the record and converting them to the
// database's code page is the difference's job.

#include "base/result.h"
#include "tplists/tplist.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace TpLists {

enum class ChFormat { Unknown, Lamedb4, Lamedb5, Vdr, DvbV5 };

// A real lamedb of a motorised box is a few MB.
constexpr qint64 MaxChFileSize = qint64(32) << 20;
// Services of one file; further ones are skipped with one note.
constexpr int MaxChServices = 200000;
// Transponders of one lamedb; further ones are skipped with one note.
constexpr int MaxChTransponders = 100000;

// The channel dialog's codes (TChannelRecord::VideoCodec, AudioCodec).
constexpr uint8_t VideoMpeg2 = 0;
constexpr uint8_t VideoH264 = 1;
constexpr uint8_t AudioMpeg = 1;
constexpr uint8_t AudioAc3 = 2;
constexpr uint8_t AudioAac = 5;
constexpr uint8_t AudioAc3Plus = 6;

enum class ChKind { Tv, Radio, Data };

struct ChService {
    // The service's transponder.
    bool hasOrbit = false;
    uint16_t orbit = 0;      // as TSatRecord::Orbit: tenths, bit 15 East
    uint16_t frequency = 0;  // MHz
    uint16_t symbolRate = 0; // kS/s, 0 when the file gives none
    uint8_t polarity = 0;    // 0 V, 1 H, 2 L, 3 R, as TTpRecord::Polarity
    bool dvbS2 = false;

    uint16_t sid = 0;
    // As the file gives it, control characters (the emphasis marks among
    // them) removed, trimmed, at most MaxNameLength characters.
    QString name;
    ChKind kind = ChKind::Tv;
    bool hasPids = false; // the file gives the service's PIDs
    uint16_t videoPid = 0, audioPid = 0, pcrPid = 0;
    uint8_t videoCodec = VideoMpeg2;
    uint8_t audioCodec = AudioMpeg;
    bool scrambled = false;
    bool radio = false; // TChannelRecord::Radio
    // HEVC and other video the meter's codes cannot name: stored as H.264.
    bool codecReplaced = false;
    int line = 0; // where the file gives the service (1-based)
};

struct ChListFile {
    ChFormat format = ChFormat::Unknown;
    // File order.
    std::vector<ChService> services;
    TpNotes notes;   // "line 12: ..." and the counts below, in English
    int skipped = 0; // lines or records that could not be read
    int withoutPids = 0;
    int codecsReplaced = 0;
    int duplicates = 0;   // services given again (same transponder and SID), skipped
    int notSatellite = 0; // services on cable or terrestrial transponders, skipped
};

// "lamedb", "lamedb5", "vdr", "dvbv5" (the CLI's names).
QString ChFormatName(ChFormat format);

// By content: the lamedb head line, a channels.conf line, a [NAME] block
// with SERVICE_ID.
ChFormat DetectChFormat(const QByteArray& bytes);

// fileName names the file in messages. A line that cannot be read is
// skipped with a note naming file and line; a file in which nothing can be
// read is refused with a message naming the file, and out is left as it
// was. progress, when given, is updated while reading, and a cancel stops
// the read with a failure.
Result ParseChList(const QByteArray& bytes, const QString& fileName, ChListFile& out,
                   ReadProgress* progress = nullptr);
// The same in a format given rather than detected.
Result ParseChList(const QByteArray& bytes, const QString& fileName, ChFormat format,
                   ChListFile& out, ReadProgress* progress = nullptr);

// Reads a regular file of at most MaxChFileSize bytes and parses it.
Result ReadChList(const QString& fileName, ChListFile& out, ReadProgress* progress = nullptr);

// The orbits the file's services are on, West to East, with how many
// services each has (services without an orbit are left out).
struct ChOrbit {
    uint16_t orbit = 0;
    int services = 0;
};
std::vector<ChOrbit> ChOrbits(const ChListFile& file);

} // namespace TpLists
