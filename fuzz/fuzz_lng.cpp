// Translation file reader: any bytes give a file or an error, never a
// crash; what parses comes back the same after writing it out, and the
// header identifier agrees with the quick header read.

#include "localisation/languagefile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const uint16_t id = ParseLanguageId(bytes);
    LanguageFile file;
    const Result r = ParseLanguageFile(bytes, file);
    if (!r) {
        check(!r.error.isEmpty());
        check(file.langId == 0 && file.sections.isEmpty());
        return 0;
    }
    check(file.langId == id && id != 0);

    LanguageFile back;
    check(ParseLanguageFile(SerializeLanguageFile(file), back).ok);
    check(back.langId == file.langId);
    check(back.sections == file.sections);
    return 0;
}
