#pragma once

// File names as the system keeps them: bytes. A name that is not valid
// UTF-8 (a Latin-1 "café.db5" on a UTF-8 system) has no QString of its
// own; here each byte that is no part of a UTF-8 character is kept as one
// of the code units U+DC80 to U+DCFF, which no valid name holds, so the
// name gives back its bytes and reaches its file. The file readers and
// writers of FileIo take such names.

#include <QByteArray>
#include <QString>

namespace FileNames {
// The system's bytes as a QString, losing none.
QString fromLocal(const QByteArray& localName);
// The bytes again; a name without kept bytes as QFile::encodeName gives it.
QByteArray toLocal(const QString& fileName);
// Whether the name holds bytes that are not UTF-8.
bool holdsRawBytes(const QString& fileName);
// For a caption or message: each kept byte as the replacement character.
QString shown(const QString& fileName);
// The name made absolute from the current folder and cleaned, as
// QDir::cleanPath(QFileInfo(name).absoluteFilePath()) gives it, kept bytes
// and all (QFileInfo loses them on the way).
QString absolutePath(const QString& fileName);
// A name taken from a display (a file dialog lists names as shown): when
// no file has it and one name of its folder is shown so, that name; else
// the name as given.
QString fromShown(const QString& fileName);
// UTF-8 text whose other bytes are kept the same way (dishpoint.ini,
// which holds such names).
QString decodeUtf8(const QByteArray& bytes);
QByteArray encodeUtf8(const QString& text);
} // namespace FileNames
