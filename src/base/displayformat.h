#pragma once

// A number's display format as the translations give it: "0 MHz",
// "0.0 °", "f=0". The first run of the digit placeholders 0 and # is the
// number, together with the point or comma inside or right after it; the
// texts before and after the run are shown around the number. A format
// without a placeholder shows no texts, only the number.

#include <QString>

struct DisplayFormat {
    QString prefix;
    QString suffix;
    bool hasNumber = false;
    // Zeros after the run's decimal point: "0.0" has one.
    int decimals = 0;

    static DisplayFormat parse(const QString& format);

    // A whole number as the format shows it: "0 MHz" gives "9750 MHz",
    // "0.0 MHz" gives "9750.0 MHz".
    QString showInteger(qlonglong n) const;
    // A whole number read back from a text so shown, or typed plainly
    // ("9750"); the texts around it without regard to case and spaces.
    bool readInteger(const QString& text, qlonglong& n) const;
};
