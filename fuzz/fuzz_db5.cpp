// Feeds arbitrary bytes to the .db5 reader. A refused file must leave the
// tables alone; an accepted one must be written back byte for byte.

#include "database/dbfile.h"
#include "fuzzdb.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Database& db = FreshDatabase();
    const Result read = ParseDB5(bytes, db);
    if (!read) {
        if (read.error.isEmpty() || !UntouchedDatabase(db))
            std::abort();
        return 0;
    }

    // Every byte up to the settings block is a field, so the writer must
    // give back the start of the input exactly.
    const QByteArray written = SerializeDB5(db);
    if (written.size() > bytes.size() ||
        std::memcmp(written.constData(), data, written.size()) != 0)
        std::abort();

    const auto again = std::make_unique<Database>();
    if (!ParseDB5(written, *again) || !SameContents(*again, db) || SerializeDB5(*again) != written)
        std::abort();
    return 0;
}
