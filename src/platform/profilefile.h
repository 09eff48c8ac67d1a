#pragma once

// Profile (ini) files read and written one key at a time, read by the rules
// of the Windows profile functions.

#include "base/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// A profile file held in memory. Every line keeps its own bytes and line
// ending, so changing one value leaves the rest of the file as it was.
// 8-bit text is read as UTF-8; UTF-16 with its byte-order mark (as the
// Windows profile functions read it) stays UTF-16, lines added included.
class ProfileText {
public:
    static ProfileText parse(const QByteArray& contents);

    // The trimmed value of the first matching key in the first matching
    // section; names compare case-insensitively. Nothing when absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // The value read as by ParseProfileInteger; the default when absent.
    int integer(const QString& section, const QString& key, int defaultValue) const;
    // Replaces the value of the key, or adds the key (and the section) after
    // what is there. `value` must not contain line breaks.
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray toBytes() const;

private:
    enum class Encoding { Bytes, Utf16LE, Utf16BE };
    struct Line {
        enum Kind { Other, Section, Key };
        QByteArray text; // without the line ending, in the file's encoding
        QByteArray eol;  // "\r\n", "\n", or empty for a last unended line
        Kind kind = Other;
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed and unquoted
    };
    Line parseLine(QByteArray text, QByteArray eol, bool first) const;
    QString decode(const QByteArray& text) const;
    QByteArray encode(const QString& text) const;
    // [first line, end) of the first section with this name, or {-1, -1}.
    std::pair<int, int> sectionRange(const QString& section) const;

    Encoding m_encoding = Encoding::Bytes;
    QList<Line> m_lines;
    // For lines added here: the ending of the first ended line, else the
    // platform's own.
    QByteArray m_eol;
    // An odd last byte of a UTF-16 file: kept, and kept last.
    QByteArray m_oddByte;
};

// Whole-number reading of profile values: optionally signed decimal, or
// hexadecimal after "0x", "0X" or "$"; anything else gives the default.
int ParseProfileInteger(const QString& text, int defaultValue);

class ProfileFile {
public:
    explicit ProfileFile(QString path);
    const QString& path() const { return m_path; }

    // The whole file, parsed; a missing or unreadable file reads as empty.
    // So does one that is not a regular file or is larger than
    // FileIo::MaxTextFileSize; such a file is never written over (the
    // writes fail). Read it once when several keys are wanted.
    ProfileText contents() const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Each write rewrites the file atomically; on failure the file is left
    // as it was and the error is "Unable to write to <path>".
    Result writeInteger(const QString& section, const QString& key, int value);
    // Several keys of one section in one rewrite, in the given order.
    Result writeIntegers(const QString& section, const QList<std::pair<QString, int>>& values);
    // Any changes in one rewrite, e.g. several sections written together.
    Result update(const std::function<void(ProfileText&)>& change);

private:
    std::optional<ProfileText> load() const;
    Result store(const ProfileText& text);
    Result unableToWrite() const;

    QString m_path;
};

inline constexpr char IniFileName[] = "dishpoint.ini";
inline constexpr char UnableToWriteText[] = "Unable to write to %s";

// The main window's remembered bounds and language position.
struct FormSettings {
    int left = 0;
    int top = 0;
    int width = 800;
    int height = 600;
    int lang = 0;
};

FormSettings ReadFormSettings(const QString& iniPath);
FormSettings ReadFormSettings(const ProfileText& text);
// Writes "LEFT", "TOP", "WIDTH", "HEIGHT" and "LANG" of section "FORM".
Result WriteFormSettings(const QString& iniPath, const FormSettings& settings);
// The same keys into a file being rewritten with other changes.
void WriteFormSettings(ProfileText& text, const FormSettings& settings);
