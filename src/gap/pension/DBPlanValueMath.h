#pragma once

// A defined-benefit pension expressed as money: the payments it makes up to a
// horizon, and the balance at retirement that would pay the same months at a
// rate of return with daily compounding. The first payment is paid from the
// balance at once (payments at the start of each month).

#include "foundation/types/Currency.h"

#include <vector>

struct TDBPlanValueMonth
{
    double Age = 0;          // the person's age (years with fraction) in the month
    Currency Amount;         // the month's pension
    int Days = 0;            // days since the previous month
    bool LeapYear = false;
};

using TDBPlanValueMonths = std::vector<TDBPlanValueMonth>;

class TDBPlanValueMath
{
public:
    // The last month whose age is at most aTargetAge; -1 when there is none.
    static int LastMonth(const TDBPlanValueMonths& aMonths, double aTargetAge);
    // The payments from the first month through aLastMonth (0 for -1).
    static Currency TotalDist(const TDBPlanValueMonths& aMonths, int aLastMonth);
    // The growth of aDays days at aRatePercent a year in a common or leap year.
    static long double MonthFactor(double aRatePercent, bool aLeapYear, int aDays);
    // What is left of aStart after paying the months through aLastMonth; stops
    // early once the balance is above twice aTotal (it can only grow from there).
    static Currency RemainingBalance(const TDBPlanValueMonths& aMonths, int aLastMonth, double aRatePercent,
                                     Currency aStart, Currency aTotal);
    // The smallest balance, to the cent, that pays every month through aLastMonth.
    static Currency BalanceNeeded(const TDBPlanValueMonths& aMonths, int aLastMonth, double aRatePercent, Currency aTotal);
};
