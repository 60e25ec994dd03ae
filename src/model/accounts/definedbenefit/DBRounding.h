#pragma once

// Rounding of the defined-benefit calculations: halves go to the even
// neighbour, at whatever step a value is rounded.

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"

#include <cmath>

namespace DBRound {

inline double To(double aValue, int aDecimals)
{
    const long double scale = std::pow(10.0L, aDecimals);
    return static_cast<double>(static_cast<long double>(RoundHalfEven(static_cast<long double>(aValue) * scale)) / scale);
}

inline Currency Cents(long double aValue)
{
    return Currency::FromRaw(RoundHalfEven(aValue * 100.0L) * 100);
}

inline Currency Cents(Currency aValue) { return RoundCurrencyToCents(aValue); }

inline Currency WholeDollars(long double aValue) { return Currency(RoundHalfEven(aValue)); }

} // namespace DBRound
