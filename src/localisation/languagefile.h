#pragma once

// Translation files (".lng") and the list of languages found beside the
// program.
//
// File format (see resources/translations/README.md for translators):
//   - UTF-8 text; a byte-order mark at the start is allowed. UTF-16 (little
//     or big endian) is read when it starts with its byte-order mark. Lines
//     end in LF or CR LF. At most FileIo::MaxTextFileSize bytes.
//   - Blank lines and lines whose first non-blank character is ';' are
//     ignored.
//   - Lines before the first section form the header; its key "LANGID" holds
//     the Windows language identifier in decimal (1..65535). Other header
//     keys are allowed and ignored.
//   - "[name]" starts a section: "$CONSTANTS" holds the message constants by
//     name, every other section is a window, named after its object name
//     ("f_main", "F_SAT", ...). Section names and "LANGID" compare without
//     regard to case; keys inside sections are exact.
//   - "key=text": the key ends at the first '='; blanks around key and text
//     are dropped. In the text "\n" is a line break, "\r" a carriage
//     return, "\t" a tab, "\s" a blank (to keep one at either end) and "\\"
//     a backslash; any other backslash sequence is an error.
//   - Items of a list are keyed "key[0]", "key[1]", ...; "key.0", "key.1",
//     ... mean the same and are read as the bracketed form.
//   - A repeated key or section adds to the earlier one; the later text wins.

#include "base/result.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

inline constexpr uint16_t DefaultLanguageId = 1033; // English, built in
inline constexpr char ConstantsSection[] = "$CONSTANTS";

using TranslationSection = QHash<QString, QString>;

struct LanguageFile {
    uint16_t langId = 0;
    // Sections by name as first written; use section() to look one up.
    QHash<QString, TranslationSection> sections;

    // The named section without regard to case; null when the file has none.
    const TranslationSection* section(const QString& name) const;
    const TranslationSection* constants() const { return section(QLatin1String(ConstantsSection)); }
};

// The header's LANGID when it is a decimal number 1..65535, else 0. Reads
// the header only: the rest of the file may be anything.
uint16_t ParseLanguageId(const QByteArray& bytes);

// The whole file. On failure `out` is unchanged and the error says what is
// wrong, with the line number.
Result ParseLanguageFile(const QByteArray& bytes, LanguageFile& out);
// Reads and parses a file; errors name the file. Refuses a file above the
// size limit, as FileIo refuses anything that is not a regular file.
Result ReadLanguageFile(const QString& path, LanguageFile& out);

// A file in this format that ParseLanguageFile reads back as `file`
// (sections and keys sorted; $CONSTANTS first).
QByteArray SerializeLanguageFile(const LanguageFile& file);
// A text in the file's escaped form.
QString EscapeLanguageText(const QString& text);

// One entry of the language list.
struct LanguageEntry {
    uint16_t langId = DefaultLanguageId;
    QString path; // empty for the built-in language
};

// Entry 0 is the built-in English; then one entry per language of the
// "*.lng" files directly in `folder` (no sub-folders), in the order of
// LanguageFileOrder. Files without a valid LANGID and files for 1033 are
// left out; a later file for an identifier already listed replaces the
// earlier one at its position. Only the files' headers are read; pipes and
// devices are left out unread.
std::vector<LanguageEntry> ScanLanguageFiles(const QString& folder);
// The same over the files of several folders together (the program's and
// the user's), ordered by name; for equal names the earlier folder's file
// comes first, so a later folder's file for the same language replaces it.
std::vector<LanguageEntry> ScanLanguageFiles(const QStringList& folders);

// The order in which a Windows (NTFS) folder lists names: code unit by code
// unit after upper-casing, so that every machine sees the same list.
bool LanguageFileOrder(const QString& a, const QString& b);

// The language's name in its own language ("Deutsch" for 1031), or the
// identifier in decimal when it is not known.
QString LanguageDisplayName(uint16_t langId);

// The locale of a Windows language identifier; the C locale when it is not
// known.
QLocale LanguageLocale(uint16_t langId);
