#pragma once

// Internal to src/tplists: the reader of the transponder .ini files of
// satellite web sites and PC receiver programs ([SATTYPE] and [DVB]).

#include "tplists/tplist.h"

namespace TpLists::Reading {

class Progress;

Result parseIni(const QByteArray& bytes, const QString& fileName, TpListFile& file,
                Progress& progress);

} // namespace TpLists::Reading
