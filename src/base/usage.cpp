#include "base/usage.h"

#include <cstdint>

QString UsageText(unsigned count, unsigned maximum) {
    const uint32_t n = count;
    const uint32_t percent = maximum == 0 ? 0 : uint32_t(n * 100u) / uint32_t(maximum);
    return QStringLiteral("%1 (%2%)").arg(n).arg(percent);
}
