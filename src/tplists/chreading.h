#pragma once

// Internal to src/tplists, not part of chlist.h: what the channel list
// readers share. Names as the record's text, numbers in hex, and the
// collection of a file's services within the limits, with the counts the
// notes give once instead of once a line.

#include "tplists/chlist.h"
#include "tplists/listreading.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <unordered_map>

namespace TpLists::Reading {

// A name as UTF-8 text without control characters (the DVB emphasis marks
// U+0086 and U+0087 among them), trimmed and cut to MaxNameLength; only
// its first bytes are decoded, so a line of megabytes costs no more.
QString channelName(QByteArrayView bytes);

// Hex digits only, at most maxDigits of them.
bool parseHex(QByteArrayView text, uint32_t& value, int maxDigits);

// A frequency in kHz or a symbol rate in S/s as the record's MHz or kS/s,
// rounded; false past what the record holds.
bool thousandths(int value, uint16_t& out);

// Collects a file's services: the service cap, services given twice, the
// counts of services without PIDs, with replaced codecs and on other
// transponders than a satellite's.
class ChCollector {
public:
    explicit ChCollector(ChListFile& file) : m_file(file) {}

    // The service's line must be set. A service given again (same
    // transponder and SID) is skipped with a note, and so is every one
    // past MaxChServices, with one note for all of them.
    void add(ChService&& service);

    // A service past MaxChServices found before it was collected.
    void pastCap() { ++m_pastCap; }
    // A service on a cable or terrestrial transponder, skipped.
    void notSatellite() { ++m_notSatellite; }
    // A service whose transponder the file does not give or could not be
    // read, skipped.
    void noTransponder() { ++m_noTransponder; }

    // Puts the counted notes first, before the notes of single lines, so
    // that no cap drops them.
    void finish();

private:
    ChListFile& m_file;
    std::unordered_map<uint64_t, int> m_seen; // transponder and SID -> service
    int m_pastCap = 0;
    int m_notSatellite = 0;
    int m_noTransponder = 0;
};

} // namespace TpLists::Reading
