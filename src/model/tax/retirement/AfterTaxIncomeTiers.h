#pragma once

// After-tax income and taxes by tax bracket, with each bracket's share of the
// totals, for the printed taxation reports.

#include "foundation/types/Currency.h"

#include <QString>

#include <memory>
#include <vector>

class TAfterTaxIncomeTier
{
public:
    TAfterTaxIncomeTier() = default;
    TAfterTaxIncomeTier(double aTaxBracket, Currency aAfterTaxIncome, Currency aTaxesPaid)
        : FTaxBracket(aTaxBracket), FAfterTaxIncome(aAfterTaxIncome), FTaxesPaid(aTaxesPaid)
    {
    }

    double TaxBracket() const { return FTaxBracket; }
    void SetTaxBracket(double aValue) { FTaxBracket = aValue; }
    Currency AfterTaxIncome() const { return FAfterTaxIncome; }
    void SetAfterTaxIncome(Currency aValue) { FAfterTaxIncome = aValue; }
    Currency TaxesPaid() const { return FTaxesPaid; }
    void SetTaxesPaid(Currency aValue) { FTaxesPaid = aValue; }
    double PercentOfIncome() const { return FPercentOfIncome; }
    double PercentOfTaxes() const { return FPercentOfTaxes; }

private:
    friend class TAfterTaxIncomeTiers;
    double FTaxBracket = 0;
    Currency FAfterTaxIncome;
    Currency FTaxesPaid;
    double FPercentOfIncome = 0;
    double FPercentOfTaxes = 0;
};

class TAfterTaxIncomeTiers
{
public:
    TAfterTaxIncomeTier& Add(double aTaxBracket, Currency aAfterTaxIncome, Currency aTaxesPaid);
    TAfterTaxIncomeTier& Add();
    void Clear() { FItems.clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TAfterTaxIncomeTier& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    // nullptr on an empty list.
    TAfterTaxIncomeTier* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    TAfterTaxIncomeTier* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }

    // Sums over the last aCount tiers (all of them when there are fewer).
    Currency TopTiersIncome(int aCount) const;
    Currency TopTiersTaxes(int aCount) const;
    double TopTiersIncomePercent(int aCount) const;
    double TopTiersTaxPercent(int aCount) const;
    Currency TotalAfterTaxIncome() const;

    // Each tier's share of the after-tax income and of the taxes, in percent.
    void UpdateCalcFields();
    // The tiers as a text table, one line each.
    QString Data() const;

private:
    template <typename T, typename Value>
    T SumTop(int aCount, Value aValue) const;

    std::vector<std::unique_ptr<TAfterTaxIncomeTier>> FItems;
};
