#pragma once

#include "database/model.h"

#include <QByteArray>

// The database in the old format, as an .lgd file holds it: no signature,
// 24-byte satellite records, spectrum tag 'I', settings tag 'K' with a
// 36-byte block.
QByteArray LgdBytes(const Database& db);
