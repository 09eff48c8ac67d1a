#pragma once

// The Linux DVB scan tables installed on this machine (Debian's
// dtv-scan-tables): dvb/dvb-s and dvb/dvb-legacy/dvb-s under the standard
// shared data folders.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace TpLists {

struct ScanTable {
    QString name; // the file name: "Astra-19.2E"
    QString path;
    bool legacy = false;
    bool hasOrbit = false;
    uint16_t orbit = 0; // as TSatRecord::Orbit
};

// The existing dvb-s folders, current format first, in the order of
// QStandardPaths::GenericDataLocation.
QStringList ScanTableFolders();

// One entry per satellite name, sorted by name (case-insensitive): the
// current-format table, or the legacy one where only that exists. A name
// in several data folders comes from the first.
std::vector<ScanTable> InstalledScanTables();
std::vector<ScanTable> ScanTablesIn(const QStringList& currentFolders,
                                    const QStringList& legacyFolders);

// The table whose orbit is the satellite's (-1 when none is); the first
// by name when several are.
int TableAtOrbit(const std::vector<ScanTable>& tables, uint16_t orbit);

} // namespace TpLists
