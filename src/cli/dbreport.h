#pragma once

// What the command-line tool prints about a database. Names are decoded
// through the active code page.

#include "compare/comparison.h"
#include "database/model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A name as the reports show it: control characters as \xNN.
QString ShownName(const NameField& field);
QString ShownName(const QString& text);

// Format, counts with their usage, then one line per satellite.
QString InfoText(const Database& db, bool oldFormat);

// One line per reference that names no used record and per count above
// the editors' limits; empty when the database is consistent.
QStringList CheckProblems(const Database& db);

// The whole database as a JSON object, UTF-8, keys in record field order.
QByteArray DumpJson(const Database& db);

// The comparison of A with B: one line per satellite, transponder or channel
// only in one of them and per differing field; empty when they are the same.
QString DiffText(const Database& a, const Database& b, const DatabaseComparison& comparison);
// The same as one JSON object, UTF-8, with the one-sided records' contents.
QByteArray DiffJson(const Database& a, const Database& b, const DatabaseComparison& comparison);
