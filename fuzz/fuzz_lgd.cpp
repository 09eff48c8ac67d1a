// Feeds arbitrary bytes to the old-format import. A refused file must leave
// the tables alone; an accepted one must survive a .db5 save and reload.

#include "database/dbfile.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Zero-initialised, padding included; the reader may change it only when
// it accepts a file.
Database& Fresh() {
    static const auto zero = std::make_unique<Database>();
    static const auto db = std::make_unique<Database>();
    if (std::memcmp(db.get(), zero.get(), sizeof(Database)) != 0)
        *db = *zero;
    return *db;
}

bool Untouched(const Database& db) {
    static const auto zero = std::make_unique<Database>();
    return std::memcmp(&db, zero.get(), sizeof(Database)) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Database& db = Fresh();
    const Result read = ParseLGD(bytes, db);
    if (!read) {
        if (read.error.isEmpty() || !Untouched(db))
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
