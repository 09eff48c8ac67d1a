// Feeds arbitrary bytes to the old-format import. A refused file must leave
// the tables alone; an accepted one must survive a .db5 save and reload.

#include "database/dbfile.h"
#include "fuzzdb.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Database& db = FreshDatabase();
    const Result read = ParseLGD(bytes, db);
    if (!read) {
        if (read.error.isEmpty() || !UntouchedDatabase(db))
            std::abort();
        return 0;
    }

    // The old block has none of these; they must not keep stale values.
    const TDeviceSettings& s = db.DeviceSettings;
    if (s.WordC != 0 || s.WordD != 0 || s.ByteA != 0 || s.ByteB != 0 ||
        s.Words32 != decltype(s.Words32){} || s.Bytes32 != decltype(s.Bytes32){})
        std::abort();

    const QByteArray written = SerializeDB5(db);
    const auto again = std::make_unique<Database>();
    if (!ParseDB5(written, *again) || !SameContents(*again, db) || SerializeDB5(*again) != written)
        std::abort();
    return 0;
}
