#pragma once

// Internal to src/tplists: the readers of the Linux DVB scan tables, the
// current format ([CHANNEL] blocks of KEY = VALUE) and the legacy one
// ("S freq pol sr fec" lines), and of the channel files dvbv5-scan writes
// in the current format's blocks.

#include "tplists/chlist.h"
#include "tplists/tplist.h"

namespace TpLists::Reading {

class Progress;

Result parseDvbScan(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                    Progress& progress);
Result parseDvbLegacy(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                      Progress& progress);
Result parseDvbV5Channels(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                          Progress& progress);

} // namespace TpLists::Reading
