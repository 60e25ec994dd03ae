#pragma once

// The roundings and rate comparison the tax lists and schedules share.

#include "foundation/types/Currency.h"

#include <cmath>
#include <limits>

// Rates (percents or fractions) within this of each other are the same rate.
inline constexpr double TaxRateTolerance = 0.0001;

inline bool TaxSameRate(double a, double b) { return std::fabs(a - b) < TaxRateTolerance; }

// aValue rounded to cents (halves to even).
inline Currency TaxCents(long double aValue)
{
    return Currency::FromRaw(Currency::RoundScaled(aValue * 100.0L) * 100);
}

// aAmount times aFactor, rounded to cents (halves to even).
inline Currency TaxTimes(Currency aAmount, double aFactor)
{
    return TaxCents(aAmount.ToExtended() * static_cast<long double>(aFactor));
}

// 1 / (1 - fraction); infinite at a rate of 100 percent or more.
inline double TaxInverseTakeHome(double aFraction)
{
    const double takeHome = 1 - aFraction;
    return takeHome > 0 ? 1 / takeHome : std::numeric_limits<double>::infinity();
}
