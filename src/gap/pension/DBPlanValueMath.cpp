#include "gap/pension/DBPlanValueMath.h"

#include "foundation/routines/NumberRoutines.h"

#include <cmath>

namespace {
constexpr long double CommonYearDay = 0.0027397260273972603L;   // 1/365
constexpr long double LeapYearDay = 0.00273224043715847L;       // 1/366
const Currency Cent = Currency::FromRaw(100);
// A balance is found within one cent of its range; a range of a few
// billions halves to a cent well within this.
constexpr int MaxBisections = 80;
} // namespace

int TDBPlanValueMath::LastMonth(const TDBPlanValueMonths& aMonths, double aTargetAge)
{
    int last = -1;
    for (int i = 0; i < static_cast<int>(aMonths.size()); ++i) {
        if (aMonths[static_cast<std::size_t>(i)].Age > aTargetAge)
            break;
        last = i;
    }
    return last;
}

Currency TDBPlanValueMath::TotalDist(const TDBPlanValueMonths& aMonths, int aLastMonth)
{
    Currency total;
    for (int i = 0; i <= aLastMonth && i < static_cast<int>(aMonths.size()); ++i)
        total += aMonths[static_cast<std::size_t>(i)].Amount;
    return total;
}

long double TDBPlanValueMath::MonthFactor(double aRatePercent, bool aLeapYear, int aDays)
{
    const long double daily = std::pow(1.0L + static_cast<long double>(aRatePercent) / 100.0L,
                                       aLeapYear ? LeapYearDay : CommonYearDay);
    return std::pow(daily, static_cast<long double>(aDays));
}

Currency TDBPlanValueMath::RemainingBalance(const TDBPlanValueMonths& aMonths, int aLastMonth, double aRatePercent,
                                            Currency aStart, Currency aTotal)
{
    if (aLastMonth < 0 || aMonths.empty())
        return aStart;
    const Currency limit = aTotal * 2;
    Currency balance = aStart - aMonths.front().Amount;
    for (int i = 1; i <= aLastMonth && i < static_cast<int>(aMonths.size()); ++i) {
        if (balance > limit)
            return balance;
        const TDBPlanValueMonth& m = aMonths[static_cast<std::size_t>(i)];
        balance = RoundCurrencyToCents(balance * MonthFactor(aRatePercent, m.LeapYear, m.Days)) - m.Amount;
    }
    return balance;
}

Currency TDBPlanValueMath::BalanceNeeded(const TDBPlanValueMonths& aMonths, int aLastMonth, double aRatePercent,
                                         Currency aTotal)
{
    if (aLastMonth < 0 || aTotal <= Currency())
        return Currency();
    const auto remaining = [&](Currency aStart) {
        return RemainingBalance(aMonths, aLastMonth, aRatePercent, aStart, aTotal);
    };
    // The total always suffices (growth is never below 1); half of it often does too.
    Currency low = RoundCurrencyToCents(aTotal / 2);
    Currency high = aTotal;
    if (remaining(low) >= Currency()) {
        high = low;
        low = Currency();
    }
    for (int step = 0; high - low > Cent && step < MaxBisections; ++step) {
        const Currency mid = RoundCurrencyToCents((high + low) / 2);
        const Currency left = remaining(mid);
        if (left > Currency())
            high = mid;
        else if (left < Currency())
            low = mid;
        else
            return mid;
    }
    return high;
}
