#pragma once

// What goes with a delete: the transponders and channels that the cascading
// deletes remove with a satellite or a transponder, for the questions asked
// before them.

#include "database/model.h"

#include <QString>

struct DeleteCascade {
    int transponders = 0;
    int channels = 0;
};

// Zero counts for an index outside the list.
DeleteCascade SatelliteCascade(const Database& db, int satellite);
DeleteCascade TransponderCascade(const Database& db, int transponder);

// "With it go 40 transponders and 140 channels." in the current language,
// the line below the documented question.
QString SatelliteCascadeText(const DeleteCascade& cascade);
QString TransponderCascadeText(const DeleteCascade& cascade);
