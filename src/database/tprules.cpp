#include "database/tprules.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far an intermediate frequency lies outside the tuner's range.
int distanceOutside(int intermediate) {
    if (intermediate < MinIntermediateMHz)
        return MinIntermediateMHz - intermediate;
    if (intermediate > MaxIntermediateMHz)
        return intermediate - MaxIntermediateMHz;
    return 0;
}

LnbReception with(uint16_t oscillator, uint16_t frequency) {
    LnbReception r;
    r.oscillator = oscillator;
    r.intermediate = std::abs(int(frequency) - int(oscillator));
    r.receives = distanceOutside(r.intermediate) == 0;
    return r;
}

} // namespace

LnbReception ReceptionOf(const TLnbRecord& lnb, uint16_t frequency) {
    switch (lnb.LnbType) {
    case 0: {
        const bool high = lnb.SwitchFreq != 0 && frequency >= lnb.SwitchFreq;
        return with(high ? lnb.Lo2Freq : lnb.Lo1Freq, frequency);
    }
    case 1: {
        LnbReception best;
        bool any = false;
        for (uint16_t lo : {lnb.Lo1Freq, lnb.Lo2Freq, lnb.Lo3Freq, lnb.Lo4Freq}) {
            if (lo == 0)
                continue;
            const LnbReception r = with(lo, frequency);
            if (!any || distanceOutside(r.intermediate) < distanceOutside(best.intermediate))
                best = r;
            any = true;
        }
        return any ? best : with(0, frequency);
    }
    default:
        return with(lnb.Lo1Freq, frequency);
    }
}

bool RepeatsTransponder(int frequency1, int symbolRate1, int frequency2, int symbolRate2) {
    return CoversDistance(std::max(ClampedSymbolRate(symbolRate1), ClampedSymbolRate(symbolRate2)),
                          std::abs(frequency1 - frequency2));
}
