#pragma once

// The retirement earnings test: for each year from the first possible
// claiming year to retirement or full retirement age, the earnings that
// count, the exempt amounts and the benefits withheld.

#include "foundation/types/Currency.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSSPersonIncomeYear
{
public:
    TSSPersonIncomeYear(std::uint16_t aYear, bool aIsFRAYear, Currency aIncome, Currency aLoEarningsTest,
                        Currency aHiEarningsTest);

    std::uint16_t Year() const { return FYear; }
    bool IsFRAYear() const { return FIsFRAYear; }
    Currency Income() const { return FIncome; }
    Currency LoEarningsTest() const { return FLoEarningsTest; }
    Currency HiEarningsTest() const { return FHiEarningsTest; }
    Currency EarningsAboveLoEarningsTest() const { return FAboveLo; }
    Currency EarningsAboveHiEarningsTest() const { return FAboveHi; }
    bool IncomeExceedsLoEarningsTest() const { return FAboveLo > Currency(); }
    bool IncomeExceedsHiEarningsTest() const { return FAboveHi > Currency(); }
    // $1 for every $2 above the lower amount, $1 for every $3 above the higher.
    Currency LoEarningsReduction() const { return FLoReduction; }
    Currency HiEarningsReduction() const { return FHiReduction; }
    // Withheld for the year: the higher amount's rule in the year of full
    // retirement age, else the lower amount's.
    Currency EarningsReduction() const { return FIsFRAYear ? FHiReduction : FLoReduction; }
    bool HasEarningsReduction() const { return EarningsReduction() > Currency(); }

private:
    std::uint16_t FYear;
    bool FIsFRAYear;
    Currency FIncome, FLoEarningsTest, FHiEarningsTest, FAboveLo, FAboveHi, FLoReduction, FHiReduction;
};

class TSSPersonIncomeYears
{
public:
    TSSPersonIncomeYears() = default;
    TSSPersonIncomeYears(const TSSPersonIncomeYears&) = delete;
    TSSPersonIncomeYears& operator=(const TSSPersonIncomeYears&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    const TSSPersonIncomeYear& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TSSPersonIncomeYear& Add(std::uint16_t aYear, bool aIsFRAYear, Currency aIncome, Currency aLoEarningsTest,
                                   Currency aHiEarningsTest);
    void Clear() { FItems.clear(); }
    void Assign(const TSSPersonIncomeYears& aSource);
    const TSSPersonIncomeYear* GetByYear(int aYear) const;
    // The year's withholding; 0 when the year is not tested.
    Currency ReductionByYear(int aYear) const;

private:
    std::vector<std::unique_ptr<TSSPersonIncomeYear>> FItems;
};
