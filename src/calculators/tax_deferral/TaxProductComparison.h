#pragma once

// One stream of savings projected into four accounts that differ only in how
// taxes touch them, and what each is worth after the taxes due on withdrawal.

#include "foundation/model/ZARQConsts.h"

#include <vector>

enum class TTaxProductDepositsOccur { fvdLevel, fvdPercentIncrease, fvdDollarIncrease, fvdPercetOfPaycheck };
enum class TTaxDeferralShowDepositType { tdsdtAnnualDep = 0, tdsdtAccumDep = 1 };

struct TTaxProductAct
{
    double Balance = 0;
    double AnnualDep = 0;
    double AccumDep = 0;
    double AnnualInt = 0;
    double AccumInt = 0;
    double DepositValue(TTaxDeferralShowDepositType aType) const
    {
        return aType == TTaxDeferralShowDepositType::tdsdtAccumDep ? AccumDep : AnnualDep;
    }
};

struct TTaxProductYear
{
    TTaxProductAct AfterTax;
    TTaxProductAct TaxDeferred;
    TTaxProductAct TaxDeferredGrowth;
    TTaxProductAct TaxFreeGrowth;
};

struct TTaxProductFinalYearValues
{
    double AfterTax = 0;
    double TaxDeferred = 0;
    double TaxDeferredGrowth = 0;
    double TaxFreeGrowth = 0;
};

class TTaxProductComparison
{
public:
    double AccumTaxRate() const { return FAccumTaxRate; }
    void SetAccumTaxRate(double aValue) { SetRate(FAccumTaxRate, aValue); }
    double DistTaxRate() const { return FDistTaxRate; }
    void SetDistTaxRate(double aValue) { SetRate(FDistTaxRate, aValue); }
    double DepValue() const { return FDepValue; }
    void SetDepValue(double aValue) { SetMoney(FDepValue, aValue); }
    double IncomePerPaycheck() const { return FIncomePerPaycheck; }
    void SetIncomePerPaycheck(double aValue) { SetMoney(FIncomePerPaycheck, aValue); }
    int DepPerYear() const { return FDepPerYear; }
    void SetDepPerYear(int aValue) { SetExact(FDepPerYear, aValue); }
    double DepIncPercent() const { return FDepIncPercent; }
    void SetDepIncPercent(double aValue) { SetRate(FDepIncPercent, aValue); }
    double InterestRate() const { return FInterestRate; }
    void SetInterestRate(double aValue) { SetRate(FInterestRate, aValue); }
    int NumYears() const { return FNumYears; }
    void SetNumYears(int aValue) { SetExact(FNumYears, aValue); }
    double DepIncDollar() const { return FDepIncDollar; }
    void SetDepIncDollar(double aValue) { SetMoney(FDepIncDollar, aValue); }
    TTaxProductDepositsOccur DepositConfig() const { return FDepositConfig; }
    void SetDepositConfig(TTaxProductDepositsOccur aValue) { SetExact(FDepositConfig, aValue); }
    TDepositPeriod DepositsOccur() const { return FDepositsOccur; }
    void SetDepositsOccur(TDepositPeriod aValue) { SetExact(FDepositsOccur, aValue); }
    double PercentOfIncome() const { return FPercentOfIncome; }
    void SetPercentOfIncome(double aValue) { SetRate(FPercentOfIncome, aValue); }

    const std::vector<TTaxProductYear>& Years();
    const TTaxProductFinalYearValues& FinalYear();

private:
    void SetRate(double& aField, double aValue);
    void SetMoney(double& aField, double aValue);
    template <typename T>
    void SetExact(T& aField, T aValue)
    {
        if (aField != aValue) {
            aField = aValue;
            FStale = true;
        }
    }
    void Calculate();

    double FAccumTaxRate = 0;
    double FDistTaxRate = 0;
    double FDepValue = 0;
    double FIncomePerPaycheck = 0;
    int FDepPerYear = 1;
    double FDepIncPercent = 0;
    double FInterestRate = 0;
    int FNumYears = 0;
    double FDepIncDollar = 0;
    TTaxProductDepositsOccur FDepositConfig = TTaxProductDepositsOccur::fvdLevel;
    TDepositPeriod FDepositsOccur = TDepositPeriod::dpEndOfPeriod;
    double FPercentOfIncome = 0;
    bool FStale = true;
    std::vector<TTaxProductYear> FYears;
    TTaxProductFinalYearValues FFinalYear;
};
