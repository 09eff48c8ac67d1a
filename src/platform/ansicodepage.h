#pragma once

// Conversion between interface text and the single-byte name bytes, through
// the ANSI code page of the user's locale as Windows chooses it.

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace AnsiCodePage {
// 1250, 1251, 1252, 1253, 1254 or 1257.
bool isSupported(int codePage);
// The code page Windows uses for the locale's language (1252 by default).
int forLocale(const QLocale& locale);

// The code page PackName/UnpackName use; starts as forLocale(QLocale()).
int active();
void setActive(int codePage);

// One byte per character; unrepresentable characters become '?'.
QByteArray encode(const QString& text, int codePage);
// Lossless for every byte value.
QString decode(const QByteArray& bytes, int codePage);
QChar decodeByte(uint8_t byte, int codePage);
} // namespace AnsiCodePage
