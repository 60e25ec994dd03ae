#include "model/tax/limits/ContribLimits.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/limits/ContribLimitTables.h"

#include <algorithm>
#include <cmath>

Currency TContribLimits::Indexed(Currency aBase, int aYears)
{
    if (aYears == 0)
        return aBase;
    const long double growth = 1.0L + static_cast<long double>(AnnualCompensationCOLA()) / 100.0L;
    const long double grown = aBase.ToExtended() * std::pow(growth, static_cast<long double>(aYears));
    return Currency(RoundHalfEven(grown / 500.0L) * 500);
}

Currency TContribLimits::AnnualCompensationLimit(int aYear)
{
    const TLimitTable& table = ContribLimitTables().CompensationLimits();
    const int year = std::clamp(aYear, table.FirstYear(), table.LastYear());
    return Indexed(table[year], aYear - year);
}

Currency TContribLimits::HCEThreshold(int aYear)
{
    const TLimitTable& table = ContribLimitTables().HCEThresholds();
    return table[std::clamp(aYear, table.FirstYear(), table.LastYear())];
}

Currency TContribLimits::GetCurrentHCE()
{
    return HCEThreshold(Clock::CurrentYear());
}
