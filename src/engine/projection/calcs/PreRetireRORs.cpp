#include "engine/projection/calcs/PreRetireRORs.h"

#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

double DailyGrowthFactor(double aRate, int aDays) { return 1.0 + DeAnnualizeReturn(aRate, aDays); }

TDailyROR::TDailyROR(double aRate, bool aLeapYear)
    : FRate(aRate), FLeapYear(aLeapYear), FDailyFactor(DailyGrowthFactor(aRate, aLeapYear ? 366 : 365))
{
}

namespace {

bool PreRetireRORsSameRate(double a, double b)
{
    const double tolerance = std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
    return std::fabs(a - b) <= tolerance;
}

} // namespace

const TDailyROR& TDailyRORList::Get(bool aLeapYear, double aRate)
{
    for (const auto& item : FItems)
        if (item->LeapYear() == aLeapYear && PreRetireRORsSameRate(item->Rate(), aRate))
            return *item;
    FItems.push_back(std::make_unique<TDailyROR>(aRate, false));
    FItems.push_back(std::make_unique<TDailyROR>(aRate, true));
    return *FItems[FItems.size() - (aLeapYear ? 1 : 2)];
}

const TPreRetireROR& TPreRetireRORs::Get(bool aLeapYear, int aDays, double aRate)
{
    for (const auto& item : FItems)
        if (item->LeapYear() == aLeapYear && item->Days() == aDays && !FloatDiffers(item->Rate(), aRate))
            return *item;
    const double factor = std::pow(FDailyRORs.Get(aLeapYear, aRate).DailyFactor(), aDays);
    FItems.push_back(std::make_unique<TPreRetireROR>(aDays, factor, aRate, aLeapYear));
    return *FItems.back();
}
