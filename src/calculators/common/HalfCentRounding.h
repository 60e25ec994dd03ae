#pragma once

#include "foundation/types/Currency.h"

#include <cmath>

// Cents by adding half a cent and dropping the rest, on the magnitude, so a loss
// rounds exactly as the gain of the same size does.
inline long double HalfCentTruncate(long double aValue)
{
    const long double cents = std::floor(std::fabs(aValue) * 100.0L + 0.5L);
    return (aValue < 0 ? -cents : cents) / 100.0L;
}

inline Currency HalfCentTruncateCurrency(long double aValue) { return Currency(HalfCentTruncate(aValue)); }
