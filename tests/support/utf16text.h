#pragma once

// Text in UTF-16 as a Windows editor saves it, for the readers that take it.

#include <QByteArray>
#include <QString>

// Little endian unless told otherwise, with the byte-order mark unless told
// otherwise. Code units are written as they are, a broken pair included.
inline QByteArray Utf16Bytes(const QString& text, bool bigEndian = false, bool mark = true) {
    QByteArray out;
    const QString all = mark ? QChar(0xFEFF) + text : text;
    for (const QChar c : all) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}
