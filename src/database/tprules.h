#pragma once

// What a transponder record may be, as both the database check and the
// transponder lists' difference judge it: whether its satellite's LNB
// receives it, and whether two records are one carrier.

#include "database/model.h"

#include <cstdint>

constexpr int MinSymbolRate = 1000;
constexpr int MaxSymbolRate = 45000;
// What the meter's tuner takes from the LNB.
constexpr int MinIntermediateMHz = 950;
constexpr int MaxIntermediateMHz = 2150;

// The polarisation as the lists show it: codes past RIGHT show as VER.
inline int PolarisationOf(const TTpRecord& tp) {
    return tp.Polarity <= 3 ? tp.Polarity : 0;
}

// The oscillator an LNB uses for a frequency and the intermediate
// frequency it gives. UNIVERSAL: Lo1 below the switch frequency, Lo2 from
// it on (no switch frequency: Lo1 always). SINGLE (and any unknown type,
// shown as SINGLE): Lo1. MDU: the one of its set oscillators whose result
// lies in the tuner's range, else the one closest to it, since the band an
// MDU output carries is not in the record. Circular LNBs follow their type.
struct LnbReception {
    uint16_t oscillator = 0;
    int intermediate = 0; // |frequency - oscillator|
    bool receives = false;
};
LnbReception ReceptionOf(const TLnbRecord& lnb, uint16_t frequency);

// The rules take symbol rates outside 1000-45000 at the nearest limit, so
// a broken one neither hides a repeat nor swallows its neighbours.
inline int ClampedSymbolRate(int symbolRate) {
    return symbolRate < MinSymbolRate   ? MinSymbolRate
           : symbolRate > MaxSymbolRate ? MaxSymbolRate
                                        : symbolRate;
}

// Whether the occupied band of a carrier of this (clamped) symbol rate,
// taken at the widest DVB roll-off, reaches a centre distance MHz away:
// distance < symbolRate x 1.35 / 2000, in whole numbers.
inline bool CoversDistance(int clampedSymbolRate, int distance) {
    return int64_t(distance) * 40000 < int64_t(clampedSymbolRate) * 27;
}

// Frequencies farther apart than this (MHz) never repeat each other.
constexpr int RepeatWindowMHz = MaxSymbolRate * 27 / 40000;

// Two transponders of one satellite and polarisation are one carrier when
// the centre of one lies inside the other's occupied band:
// |f1 - f2| < max(SR1, SR2) x 1.35 / 2000 MHz (SR in kS/s). Equal
// frequencies always repeat.
bool RepeatsTransponder(int frequency1, int symbolRate1, int frequency2, int symbolRate2);
