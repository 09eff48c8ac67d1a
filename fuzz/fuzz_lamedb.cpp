// Channel list reader, Enigma2's lamedb in format 4 and 5: the head line
// chooses, or the first byte where it says neither. See fuzzchlist.h for
// what holds.

#include "fuzzchlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using TpLists::ChFormat;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ChFormat format = TpLists::DetectChFormat(bytes);
    if (format != ChFormat::Lamedb4 && format != ChFormat::Lamedb5)
        format = size > 0 && (data[0] & 1) ? ChFormat::Lamedb5 : ChFormat::Lamedb4;
    return FuzzChList::run(bytes, format);
}
