#include "gap/pension/DBCashBalanceMath.h"

#include "foundation/routines/NumberRoutines.h"
#include "gap/pension/DBPlanPromptAnalysisClass.h"

#include <cmath>

namespace {

// Growth over 28 to 31 days in a 365- and a 366-day year; at -100 % nothing is left.
class TCashBalanceFactors
{
public:
    explicit TCashBalanceFactors(double aROR)
    {
        for (int l = 0; l < 2; ++l) {
            const long double daily = std::pow(1.0L + aROR / 100.0L, 1.0L / (365 + l));
            for (int d = 0; d < 4; ++d)
                FFactor[l][d] = std::pow(daily, 28.0L + d);
        }
    }
    long double Factor(int aDays, bool aLeapYear) const
    {
        if (aDays < 28 || aDays > 31)
            return std::pow(FFactor[aLeapYear ? 1 : 0][0], aDays / 28.0L);
        return FFactor[aLeapYear ? 1 : 0][aDays - 28];
    }

private:
    long double FFactor[2][4]{};
};

} // namespace

TDBCashProjectionEnd TDBCashBalanceMath::Project(TDBPlanAnalysisIncomes& aRows, double aROR, Currency aBalance, int aSlot,
                                                 bool aSearching)
{
    const TCashBalanceFactors factors(aROR);
    Currency withDist = aBalance;
    Currency noDist = aBalance;
    const Currency limit = aBalance * 3;
    if (aSlot >= 0 && aRows.Count() > 0)
        aRows.Items(0).SetBalances(aSlot, aBalance, aBalance);
    for (int p = 1; p < aRows.Count(); ++p) {
        TDBPlanAnalysisIncome& row = aRows.Items(p);
        const long double f = factors.Factor(row.Days(), row.LeapYear());
        withDist = CentsHalfEven(withDist.ToExtended() * f) - row.DiffIncome();
        if (aSearching) {
            if (withDist < Currency())
                return cpeRunOut;
            if (withDist > limit)
                return cpeExceeded;
        } else if (withDist < Currency())
            withDist = Currency();
        noDist = CentsHalfEven(noDist.ToExtended() * f);
        if (aSlot >= 0)
            row.SetBalances(aSlot, withDist, noDist);
    }
    return cpeComplete;
}

bool TDBCashBalanceMath::BreakEvenROR(const TDBPlanAnalysisIncomes& aRows, Currency aBalance, double& aROR)
{
    aROR = 0;
    // Searching never writes to the rows; a copy keeps the signature honest.
    TDBPlanAnalysisIncomes rows = aRows;
    if (Project(rows, SearchLow, aBalance, -1, true) != cpeRunOut
        || Project(rows, SearchHigh, aBalance, -1, true) != cpeExceeded)
        return false;
    double lo = SearchLow;
    double hi = SearchHigh;
    for (int n = 0; hi - lo > SearchTolerance; ++n) {
        if (n >= MaxHalvings)
            return false;
        const double mid = (lo + hi) / 2;
        if (Project(rows, mid, aBalance, -1, true) == cpeRunOut)
            lo = mid;
        else
            hi = mid;
    }
    aROR = hi;
    return true;
}
