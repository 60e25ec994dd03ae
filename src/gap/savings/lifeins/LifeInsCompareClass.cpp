#include "gap/savings/lifeins/LifeInsCompareClass.h"

#include "engine/income/LifeInsAct.h"
#include "foundation/routines/DateRoutines.h"
#include "model/accountbase/RetirePersonBase.h"

#include <algorithm>

int LifeInsOwnerLifeExpectAge(const TLifeInsAct& aPolicy)
{
    const TRetirePersonBase* owner = aPolicy.Person();
    return owner ? AgeAtDate(owner->DOB(), owner->RetireLifeExpectDate()) : 0;
}

bool LifeInsHasPremiumsAndDistributions(TLifeInsAct& aPolicy) { return aPolicy.HasPolicyValues(); }

void TLifeInsCompareClass::SetRothROR(double aValue)
{
    if (FRothROR != aValue) {
        FRothROR = aValue;
        FDirty = true;
    }
}

void TLifeInsCompareClass::SetRothFees(double aValue)
{
    if (FRothFees != aValue) {
        FRothFees = aValue;
        FDirty = true;
    }
}

void TLifeInsCompareClass::SetLifeInsPolicy(TLifeInsAct* aValue)
{
    if (FLifeInsPolicy != aValue) {
        FLifeInsPolicy = aValue;
        FDirty = true;
    }
}

double TLifeInsCompareClass::YearlyFactor() const { return (1 + FRothROR / 100) * (1 - FRothFees / 100); }

void TLifeInsCompareClass::Calculate()
{
    FComparisonYears.clear();
    FCalcTotalRothWithdrawals = Currency();
    if (!FLifeInsPolicy)
        return;
    if (FLifeInsPolicy->Dirty())
        FLifeInsPolicy->Calculate();
    const int lifeAge = LifeInsOwnerLifeExpectAge(*FLifeInsPolicy);
    const bool guaranteed = FLifeInsPolicy->ActiveScenario() == 0;
    const double factor = YearlyFactor();
    Currency balance;
    Currency distributions;
    const TPolicyYears& years = FLifeInsPolicy->PolicyYears();
    for (int i = 0; i < years.Count(); ++i) {
        const TPolicyYear& y = years.Items(i);
        // The account pays what it holds after the year's contribution, never
        // more, and the balance drops by exactly what it pays.
        const Currency withdrawal = std::max(Currency(), std::min(balance + y.FPremium, y.FDistribution));
        distributions += y.FDistribution;
        FCalcTotalRothWithdrawals += withdrawal;
        balance = (balance + y.FPremium - withdrawal) * factor;
        TLifeInsCompareYear row;
        row.Year = y.FPolicyYear;
        row.Age = y.FAge;
        row.LifeInsPremium = y.FPremium;
        row.LifeInsDistribution = y.FDistribution;
        row.RothContribution = y.FPremium;
        row.RothWithdrawal = withdrawal;
        row.RothBalance = balance;
        row.AccumulatedDistributions = distributions;
        row.PolicyCashValue = y.FAccumValueNG;
        row.SurrenderValue = guaranteed ? y.FSurrenderValueG : y.FSurrenderValueNG;
        row.DeathBenefit = guaranteed ? y.FDeathBenefitG : y.FDeathBenefitNG;
        FComparisonYears.push_back(row);
        if (y.FAge >= lifeAge)
            break;
    }
    FCalcRothBalanceAtLE = balance;
    FDirty = false;
}
