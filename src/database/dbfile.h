#pragma once

// The .db5 file and the import of the old .lgd file. Readers check the
// whole file before they write to the tables, so a failed load changes
// nothing.

#include "base/result.h"
#include "database/model.h"

#include <QByteArray>
#include <QString>

// Fixed texts of the format checks (never translated).
namespace DbMessages {
inline const char* const WrongFileType = "File Error, wrong file type.";
inline const char* const Section1 = "File Error. Section 1-LNBLIST";
inline const char* const Section2 = "File Error. Section 2-SATLIST";
inline const char* const Section3 = "File Error. Section 3-TPLIST";
inline const char* const Section4 = "File Error. Section 4-CHLIST";
inline const char* const Section5Spectrum = "File Error. Section 5-SPECTLIST";
inline const char* const Section5Encrypt = "File Error. Section 5-ENCRYPTLIST";
inline const char* const Section6 = "File Error. Section 6-SETTINGS";
inline const char* const ReadBeyondEnd = "Read beyond end of file";
} // namespace DbMessages

constexpr int Db5EmptySize = 38690;
constexpr int LgdEmptySize = 38586;

// Bytes of a .db5 file holding db.
QByteArray SerializeDB5(const Database& db);
// Parses .db5 bytes into db (records past the new counts keep their old
// contents); db is changed only on success.
Result ParseDB5(const QByteArray& bytes, Database& db);
Result ParseLGD(const QByteArray& bytes, Database& db);

// Whole-file operations. I/O failures give their message ("File not found",
// "File access denied", "Disk full", ...). SaveDB5 writes beside the old
// file and renames, so a failed write leaves the previous file intact.
Result LoadDB5(Database& db, const QString& fileName);
Result SaveDB5(const Database& db, const QString& fileName);
Result ImportLGD(Database& db, const QString& fileName);

// True when the name ends in ".lgd" in any case (Load reads it as old format).
bool IsLgdFileName(const QString& fileName);
