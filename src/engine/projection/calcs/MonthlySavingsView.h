#pragma once

// The monthly table of a projection as the savings-needed search reads it.

#include "engine/projection/calcs/AddSavingsNeeded.h"

class TRetireValuesMonthlyMonies;

class TMonthlySavingsView final : public TAddSavingsMonths
{
public:
    explicit TMonthlySavingsView(TRetireValuesMonthlyMonies& aMonths) : FMonths(aMonths) {}

    int Count() const override;
    // A period without days (rate 0 in the table) grows nothing.
    double MonthlyRate(int aIndex) const override;
    Currency Shortfall(int aIndex) const override;
    void ShortfallTierIncomes(int aIndex, double aBracket, Currency& aPreTax, Currency& aAfterTax) const override;
    void SetNewSavings(int aIndex, Currency aBalance, Currency aIncome) override;
    // One walk of the table's periods, without a call per month and value.
    void ReadMonths(double aBracket, bool aTiers, std::vector<TAddSavingsMonth>& aOut) const override;
    void SetNewSavingsColumns(std::span<const Currency> aBalances, std::span<const Currency> aIncomes) override;

private:
    TRetireValuesMonthlyMonies& FMonths;
};

// Sets the table's retirement rate, then the lump sum of CalcAddSavingsNeeded.
Currency GetAddSavingsNeeded(TRetireValuesMonthlyMonies& aMonths, double aRetireRate,
                             TRetireTaxSavingsMethod aSavingsMethod, TRetireTaxMethod aTaxMethod,
                             double aFlatTaxInverseRate, double aBracket, bool aStore);
// The same for the pre-tax and the after-tax lump sums at once.
TPreAndAfterTaxSavings GetPreAndAfterTaxSavingsNeeded(TRetireValuesMonthlyMonies& aMonths, double aRetireRate,
                                                      TRetireTaxMethod aTaxMethod, double aFlatTaxInverseRate,
                                                      double aBracket, bool aStore);
