#pragma once

// How full a table is, as the usage bars and the command line show it.

#include <QString>

// "124 (50%)": the count and its share of maximum in percent, from an
// unsigned 32-bit product with truncating division, as the bars always
// showed it (so a count above 42949672 wraps). A maximum of 0 shows 0%.
QString UsageText(unsigned count, unsigned maximum);
