#pragma once

// Internal to src/tplists: the reader of VDR's channels.conf, one service
// a line.

#include "tplists/chlist.h"

namespace TpLists::Reading {

class Progress;

Result parseVdr(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                Progress& progress);

} // namespace TpLists::Reading
