#pragma once

// A small database for window tests: three satellites, satellite k owns
// transponders 2k and 2k+1, transponder t owns channels 2t and 2t+1.

#include "database/model.h"

#include <QStringList>

#include <memory>

// One channel per name (at most 12), SID 100 + its position. With userLnb
// a second, editable LNB "Mine" follows "Universal".
std::unique_ptr<Database> ThreeSatellites(const QStringList& channelNames, bool userLnb);
