#include "calculators/tax_deferral/TaxProductComparison.h"

#include "foundation/routines/NumberRoutines.h"
#include "model/tax/timevalue/TimeValue.h"

#include <cmath>

namespace {

// Cents, halves to even.
double Cents(long double aValue) { return static_cast<double>(RoundMoneyExt(aValue)); }

TTaxProductAct Advance(const TTaxProductAct& aPrev, double aDeposit, int aPeriods, long double aRate, int aTiming,
                       double aYearlyTax)
{
    TTaxProductAct act;
    double balance = Cents(-CalcFutureValue(aRate, aPeriods, aDeposit, aPrev.Balance, aTiming));
    act.AnnualDep = aDeposit * aPeriods;
    double growth = balance - (act.AnnualDep + aPrev.Balance);
    if (aYearlyTax > 0) {
        const double tax = Cents(growth * static_cast<long double>(aYearlyTax));
        growth -= tax;
        balance -= tax;
    }
    act.Balance = balance;
    act.AccumDep = aPrev.AccumDep + act.AnnualDep;
    act.AnnualInt = growth;
    act.AccumInt = aPrev.AccumInt + growth;
    return act;
}

} // namespace

void TTaxProductComparison::SetRate(double& aField, double aValue)
{
    if (std::fabs(aField - aValue) >= 0.0001) {
        aField = aValue;
        FStale = true;
    }
}

void TTaxProductComparison::SetMoney(double& aField, double aValue)
{
    if (std::fabs(aField - aValue) >= 0.01) {
        aField = aValue;
        FStale = true;
    }
}

const std::vector<TTaxProductYear>& TTaxProductComparison::Years()
{
    if (FStale)
        Calculate();
    return FYears;
}

const TTaxProductFinalYearValues& TTaxProductComparison::FinalYear()
{
    if (FStale)
        Calculate();
    return FFinalYear;
}

void TTaxProductComparison::Calculate()
{
    FYears.clear();
    FFinalYear = {};
    const int n = FDepPerYear;
    const long double r = DeAnnualizeRateExp(FInterestRate, n);
    const double a = FAccumTaxRate / 100.0;
    const int t = FDepositsOccur == TDepositPeriod::dpBeginningOfPeriod ? 1 : 0;
    double d = FDepositConfig == TTaxProductDepositsOccur::fvdPercetOfPaycheck
                   ? Cents(static_cast<long double>(FIncomePerPaycheck) * FPercentOfIncome / 100.0L)
                   : FDepValue;
    TTaxProductYear prev;
    for (int y = 0; y < FNumYears; ++y) {
        const double x = Cents(static_cast<long double>(d) * (1.0L - a));
        TTaxProductYear year;
        year.AfterTax = Advance(prev.AfterTax, x, n, r, t, a);
        year.TaxDeferredGrowth = Advance(prev.TaxDeferredGrowth, x, n, r, t, 0);
        year.TaxFreeGrowth = Advance(prev.TaxFreeGrowth, x, n, r, t, 0);
        year.TaxDeferred = Advance(prev.TaxDeferred, d, n, r, t, 0);
        FYears.push_back(year);
        prev = year;
        switch (FDepositConfig) {
        case TTaxProductDepositsOccur::fvdPercentIncrease:
        case TTaxProductDepositsOccur::fvdPercetOfPaycheck:
            d = Cents(static_cast<long double>(d) * (1.0L + FDepIncPercent / 100.0L));
            break;
        case TTaxProductDepositsOccur::fvdDollarIncrease: d += FDepIncDollar; break;
        case TTaxProductDepositsOccur::fvdLevel: break;
        }
    }
    if (!FYears.empty()) {
        const TTaxProductYear& last = FYears.back();
        const double dist = FDistTaxRate / 100.0;
        FFinalYear.AfterTax = last.AfterTax.Balance;
        FFinalYear.TaxDeferredGrowth = last.TaxDeferredGrowth.Balance - Cents(last.TaxDeferredGrowth.AccumInt * static_cast<long double>(dist));
        FFinalYear.TaxFreeGrowth = last.TaxFreeGrowth.Balance;
        FFinalYear.TaxDeferred = Cents(last.TaxDeferred.Balance * (1.0L - dist));
    }
    FStale = false;
}
