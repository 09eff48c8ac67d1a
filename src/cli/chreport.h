#pragma once

// What the command-line tool prints about channel lists and the
// difference a list makes to a satellite's channels.

#include "tplists/chdiff.h"
#include "tplists/chlist.h"

#include <QByteArray>
#include <QString>

// The format and the orbits, then one service a line ("11778-V-27500 SID
// 28006 'Das Erste HD' tv free, video 5101 H.264, audio 5102 MPEG, pcr
// 5101"); only the services at orbit when onlyOrbit.
QString ChListText(const TpLists::ChListFile& file, bool onlyOrbit, uint16_t orbit);
// The same as one JSON object (UTF-8).
QByteArray ChListJson(const TpLists::ChListFile& file, bool onlyOrbit, uint16_t orbit);

// Per transponder a heading and one line per row; the transponders the
// satellite lacks apart, each with whether it is added; then the summary.
QString ChDiffText(const TpLists::ChDiff& diff);
