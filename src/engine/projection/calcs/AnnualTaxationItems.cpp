#include "engine/projection/calcs/AnnualTaxationItems.h"

#include "engine/projection/calcs/ProjectionRules.h"
#include "foundation/types/DateTime.h"

#include <algorithm>
#include <cmath>

TAnnualTaxationItem::TAnnualTaxationItem(int aYear, int aYearIndex)
    : FFirstDate(DateTime::EncodeDate(aYear, 1, 31)),
      FLastDate(DateTime::EncodeDate(aYear, 12, 31)),
      FYear(aYear),
      FYearIndex(aYearIndex)
{
}

double TAnnualTaxationItem::MarginalTaxBracket() const
{
    double bracket = 0;
    Currency low;
    Currency high;
    FTaxCalc.GetMarginalTaxBracket(GrossTaxBracketIncome(), bracket, low, high);
    return bracket;
}

Currency TAnnualTaxationItem::IncomeUnderBracket(double aBracket) const
{
    return FTaxCalc.GetIncomeUnderBracket(GrossTaxBracketIncome(), aBracket);
}

void TAnnualTaxationItem::CalcNeed()
{
    const Currency taxed = FCustomExpenseItems.GetExpense(cettTaxed);
    const Currency untaxed = FCustomExpenseItems.GetExpense(cettNotTaxed);
    FPreTaxNeed = CalcYearPreTaxNeed(FTaxCalc, TotalSalary(), FNeed + taxed, untaxed, FIncomeTaxTiers);
    FShortfallBrackets.Assign(FIncomeTaxTiers);
}

TAnnualTaxationItem& TAnnualTaxationItems::Add(int aYear)
{
    FItems.push_back(std::make_unique<TAnnualTaxationItem>(aYear, aYear - FFirstYear + 1));
    return *FItems.back();
}

TAnnualTaxationItem* TAnnualTaxationItems::ByYear(int aYear) const
{
    for (const auto& item : FItems)
        if (item->Year() == aYear)
            return item.get();
    return nullptr;
}

void TAnnualTaxationItems::Rebuild(int aFirstYear, int aLastYear)
{
    FItems.clear();
    FFirstYear = aFirstYear;
    if (aLastYear < aFirstYear)
        return;
    FItems.reserve(static_cast<std::size_t>(aLastYear - aFirstYear + 1));
    for (int year = aFirstYear; year <= aLastYear; ++year)
        Add(year);
}

void TAnnualTaxationItems::Clear()
{
    FItems.clear();
    FAccountIncomes.Clear();
    FTaxRates.clear();
    FWithdrawalRates.clear();
    FTaxBracketTiers.Clear();
    FShortfallBrackets.Clear();
}

Currency TAnnualTaxationItems::GrossIncome() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->GrossIncome();
    return total;
}

Currency TAnnualTaxationItems::NetIncome() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->NetIncome();
    return total;
}

Currency TAnnualTaxationItems::TotalTaxation() const
{
    Currency total;
    for (const auto& item : FItems)
        total += item->TotalTaxation();
    return total;
}

void TAnnualTaxationItems::AddRate(std::vector<double>& aList, double aRate)
{
    for (double r : aList)
        if (std::fabs(r - aRate) <= 0.0001)
            return;
    aList.push_back(aRate);
}

void TAnnualTaxationItems::SortRates()
{
    std::stable_sort(FTaxRates.begin(), FTaxRates.end());
    std::stable_sort(FWithdrawalRates.begin(), FWithdrawalRates.end());
}
