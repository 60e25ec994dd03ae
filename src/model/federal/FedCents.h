#pragma once

// Money of the federal and TSP calculations: to the stored four decimals,
// then to cents with halves to the even cent.

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"

inline Currency FedCents(Currency aValue) { return RoundCurrencyToCents(aValue); }
inline Currency FedCents(long double aValue) { return RoundCurrencyToCents(Currency(aValue)); }
