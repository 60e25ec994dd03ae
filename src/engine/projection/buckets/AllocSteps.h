#pragma once

// The small steps the bucket classes share, so that the searches, the
// bucket's ledger and its accumulation round and compare dates alike. Only
// the buckets folder includes it.

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/SetIfDiffers.h"

#include <cmath>

// aValue times a growth factor, to cents (halves to even).
inline Currency AllocGrow(Currency aValue, double aFactor) { return CentsHalfEven(aValue.ToExtended() * aFactor); }

// One month of a balance: grown by aGrowth and, in the fee month, times the
// fee factor; each step to cents.
inline Currency AllocGrowLessFee(Currency aBalance, double aGrowth, bool aFeeMonth, double aFeeFactor)
{
    const Currency grown = AllocGrow(aBalance, aGrowth);
    return aFeeMonth ? AllocGrow(grown, aFeeFactor) : grown;
}

// A date as a whole day: dates are compared by day, never by time of day.
inline int AllocDay(TDateTime aDate) { return static_cast<int>(std::trunc(aDate)); }

// Stores a rate when it differs from aField beyond the float tolerance; true
// when it stored, so the setter signals only real changes (other fields use
// SetIfDiffers).
inline bool AllocStoreRate(double& aField, double aValue)
{
    if (!FloatDiffers(aValue, aField))
        return false;
    aField = aValue;
    return true;
}
