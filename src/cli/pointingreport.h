#pragma once

// The pointing figures of every satellite of a database for one site, as
// the command-line tool prints them.

#include "database/model.h"
#include "pointing/site.h"

#include <QByteArray>
#include <QString>

// The site, what the figures mean, then a table: one row per satellite in
// list order.
QString PointingText(const Database& db, const Site& site);
// The same as one JSON object, UTF-8; angles signed, East positive.
QByteArray PointingJson(const Database& db, const Site& site);
