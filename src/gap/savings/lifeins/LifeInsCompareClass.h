#pragma once

// A life insurance policy beside a hypothetical Roth IRA that receives the
// policy's premiums as contributions and pays its distributions as
// withdrawals, one row a policy year up to the owner's life expectancy.

#include "foundation/types/Currency.h"

#include <memory>
#include <vector>

class TLifeInsAct;

struct TLifeInsCompareYear
{
    int Year = 0;
    int Age = 0;
    Currency LifeInsPremium;
    Currency LifeInsDistribution;
    Currency RothContribution;
    Currency RothWithdrawal;
    Currency RothBalance;
    Currency AccumulatedDistributions;
    Currency PolicyCashValue;
    Currency SurrenderValue;
    Currency DeathBenefit;
};

using TLifeInsCompareYears = std::vector<TLifeInsCompareYear>;

// The owner's age at life expectancy, as the policy's own totals count it.
int LifeInsOwnerLifeExpectAge(const TLifeInsAct& aPolicy);
// Both premiums and distributions configured: the policies the comparison takes.
bool LifeInsHasPremiumsAndDistributions(TLifeInsAct& aPolicy);

class TLifeInsCompareClass
{
public:
    double RothROR() const { return FRothROR; }
    void SetRothROR(double aValue);
    double RothFees() const { return FRothFees; }
    void SetRothFees(double aValue);
    TLifeInsAct* LifeInsPolicy() const { return FLifeInsPolicy; }
    void SetLifeInsPolicy(TLifeInsAct* aValue);

    void Calculate();
    const TLifeInsCompareYears& ComparisonYears() const { return FComparisonYears; }
    bool Dirty() const { return FDirty; }
    Currency RothBalanceAtLifeExpectancy() const { return FCalcRothBalanceAtLE; }
    Currency CalcTotalRothWithdrawals() const { return FCalcTotalRothWithdrawals; }
    // (1 + rate) x (1 - fee), each in percent.
    double YearlyFactor() const;

private:
    double FRothROR = 0;
    double FRothFees = 0;
    TLifeInsAct* FLifeInsPolicy = nullptr;
    TLifeInsCompareYears FComparisonYears;
    bool FDirty = true;
    Currency FCalcRothBalanceAtLE;
    Currency FCalcTotalRothWithdrawals;
};
