#pragma once

// The database the file fuzzers read into: all zero, padding included, so
// a refused file can be checked to have changed nothing.

#include "database/model.h"

#include <cstring>
#include <memory>

inline Database& FreshDatabase() {
    static const auto zero = std::make_unique<Database>();
    static const auto db = std::make_unique<Database>();
    if (std::memcmp(db.get(), zero.get(), sizeof(Database)) != 0)
        *db = *zero;
    return *db;
}

inline bool UntouchedDatabase(const Database& db) {
    static const auto zero = std::make_unique<Database>();
    return std::memcmp(&db, zero.get(), sizeof(Database)) == 0;
}
