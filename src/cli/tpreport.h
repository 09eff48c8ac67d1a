#pragma once

// What the command-line tool prints about transponder lists and the
// difference a list makes to a satellite.

#include "database/model.h"
#include "tplists/tpdiff.h"
#include "tplists/tplist.h"

#include <QByteArray>
#include <QString>

// "V", "H", "L", "R" for a polarity code.
QChar PolarityLetter(int code);
// As the editor labels a transponder: 11778-V-27500.
QString TransponderLabel(int frequency, int polarity, int symbolRate);
// " (3 lines skipped)", nothing when none were.
QString SkippedLinesText(int skipped);

// "19.2° E", "30.0° W", or "no orbit".
QString ListOrbitText(bool hasOrbit, uint16_t orbit);

// The format, then per satellite a heading line and one label a line.
QString TpListText(const TpLists::TpListFile& file);
// The same as one JSON object (UTF-8).
QByteArray TpListJson(const TpLists::TpListFile& file);

// One line per row ("new", "changed", "unchanged", "missing" with its
// channels and whether the update removes it; a doubt and the list's note
// in brackets), then the summary with the list's unreadable lines.
QString TpDiffText(const TpLists::TpDiff& diff, const TpLists::TpSatellite& list, int skipped);
