#pragma once

// Rounding of the defined-benefit calculations: halves go to the even
// neighbour, at whatever step a value is rounded.

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"

namespace DBRound {

inline double To(double aValue, int aDecimals)
{
    return RoundToDecimals(aValue, aDecimals);
}

inline Currency Cents(long double aValue)
{
    return CentsHalfEven(aValue);
}

inline Currency Cents(Currency aValue) { return RoundCurrencyToCents(aValue); }

inline Currency WholeDollars(long double aValue) { return Currency(RoundHalfEven(aValue)); }

} // namespace DBRound
