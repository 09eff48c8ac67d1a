#include "database/names.h"

#include "platform/ansicodepage.h"

#include <algorithm>

void PackName(const QString& text, NameField& field) {
    field.fill(0);
    // One byte per character; 15 characters take at most 30 UTF-16 units,
    // so the rest of a long text need not be converted.
    const QByteArray bytes =
        AnsiCodePage::encode(text.left(2 * MaxNameChars), AnsiCodePage::active());
    const auto n = std::min<qsizetype>(bytes.size(), MaxNameChars);
    std::copy_n(bytes.constData(), n, field.begin());
}

QString UnpackName(const NameField& field) {
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    const QByteArray bytes(reinterpret_cast<const char*>(field.data()), end - field.begin());
    return AnsiCodePage::decode(bytes, AnsiCodePage::active());
}
