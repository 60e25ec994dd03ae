#pragma once

// Money of the federal and TSP calculations: to the stored four decimals,
// then to cents with halves to the even cent.

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"

#include <cstdint>

inline Currency FedCents(Currency aValue) { return RoundCurrencyToCents(aValue); }
inline Currency FedCents(long double aValue) { return RoundCurrencyToCents(Currency(aValue)); }
// Cents with halves up, where OPM's published figures round so (78.125 gives 78.13).
inline Currency FedCentsHalfUp(Currency aValue)
{
    const std::int64_t raw = aValue.Raw();
    std::int64_t cents = raw / 100;
    const std::int64_t rest = raw % 100;
    if (rest >= 50 || rest <= -50)
        cents += raw < 0 ? -1 : 1;
    return Currency::FromRaw(cents * 100);
}
