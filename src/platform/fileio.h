#pragma once

// Whole-file reading and atomic writing with the user-facing error texts.
// The readers refuse what is not a regular file with notAFileText, which
// the caller gives in the user's language.

#include "base/result.h"

#include <QByteArray>
#include <QString>

namespace FileIo {
inline const char* const FileNotFound = "File not found";
inline const char* const AccessDenied = "File access denied";
inline const char* const DiskFull = "Disk full";
inline const char* const PathNotFound = "Path not found";
// A folder where a file is meant.
inline const char* const IsAFolder = "This is a folder, not a file";
// Replacing a file makes a temporary file beside it first, so a writable
// file in a folder that is not writable fails; %1 is the folder.
inline const char* const FolderNotWritable =
    "Cannot write to the folder %1: the file is written to a temporary file there first";

// The two texts above in the user's language; English until the language
// layer sets them.
void setFolderTexts(const QString& isAFolder, const QString& folderNotWritable);

// Translation files and the ini file are read whole; real ones are a few
// kilobytes, so anything above this is refused rather than loaded.
inline constexpr qint64 MaxTextFileSize = 4 * 1024 * 1024;

// A regular file, symlinks followed: not a pipe, device or folder, whose
// reading could block or never end.
bool isRegularFile(const QString& fileName);

Result readAll(const QString& fileName, QByteArray& out, const QString& notAFileText);
// Like readAll, but reads no more than maxBytes from the start of the file.
Result readAtMost(const QString& fileName, qint64 maxBytes, QByteArray& out,
                  const QString& notAFileText);
// Writes through a temporary file in the same folder and renames it over
// the target; on failure the target is untouched.
Result writeAtomically(const QString& fileName, const QByteArray& bytes);

// The same for a name given as the system's bytes (a command-line argument
// as it came): a name that is not valid in the locale's encoding, which no
// QString can hold, still names its own file.
Result readAtMostLocal(const QByteArray& localName, qint64 maxBytes, QByteArray& out,
                       const QString& notAFileText);
Result writeAtomicallyLocal(const QByteArray& localName, const QByteArray& bytes);
} // namespace FileIo
