#pragma once

// Internal to src/tplists: the reader of Enigma2's satellites.xml.

#include "tplists/tplist.h"

namespace TpLists::Reading {

class Progress;

// wasUtf16: the file was UTF-16, which bytes holds as UTF-8.
Result parseEnigma2(const QByteArray& bytes, bool wasUtf16, const QString& fileName,
                    TpListFile& file, Progress& progress);

} // namespace TpLists::Reading
