// Profile file reader: any bytes parse, and setting one key changes that key
// only, keeping every other byte of the file.

#include "platform/profilefile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const char* const Keys[] = {"LEFT", "TOP", "WIDTH", "HEIGHT", "LANG"};

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProfileText text = ProfileText::parse(bytes);
    check(text.toBytes() == bytes);

    int before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = text.integer("FORM", Keys[i], i);
    if (const auto other = text.value("OTHER", "NAME"))
        ParseProfileInteger(*other, 0);

    // The value written comes from the input so that all kinds of numbers
    // are tried; the key is the one the input's length picks.
    int value = 0;
    for (size_t i = 0; i < size && i < 4; ++i)
        value = static_cast<int>(static_cast<unsigned>(value) << 8 | data[i]);
    const int changed = static_cast<int>(size % 5);

    ProfileText edited = text;
    edited.setValue("FORM", Keys[changed], QString::number(value));
    const QByteArray written = edited.toBytes();
    const ProfileText reread = ProfileText::parse(written);
    for (int i = 0; i < 5; ++i)
        check(reread.integer("FORM", Keys[i], i) == (i == changed ? value : before[i]));
    check(reread.value("OTHER", "NAME") == text.value("OTHER", "NAME"));
    return 0;
}
