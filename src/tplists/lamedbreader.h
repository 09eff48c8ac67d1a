#pragma once

// Internal to src/tplists: the reader of Enigma2's lamedb, format 4
// (sections of transponders and of three-line services) and format 5 (one
// record a line).

#include "tplists/chlist.h"

namespace TpLists::Reading {

class Progress;

// The format is file.format's.
Result parseLamedb(const QByteArray& bytes, const QString& fileName, ChListFile& file,
                   Progress& progress);

} // namespace TpLists::Reading
