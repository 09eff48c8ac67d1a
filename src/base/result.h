#pragma once

#include <QString>

// Outcome of a file operation: ok, or the message text the user is shown.
struct Result {
    bool ok = true;
    QString error;

    static Result success() { return {}; }
    static Result failure(const QString& message) { return {false, message}; }
    explicit operator bool() const { return ok; }
};
