#pragma once

// The rows of the cash-balance analysis: a month (or a calendar year, or a
// year's monthly average) of the pension without and with the cash election,
// the income lost, and for each rate of return the cash balance with the lost
// income withdrawn and growing untouched.

#include "foundation/settings/SetupDBAnalysisClass.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TDBPlanAnalysisIncome
{
public:
    TDBPlanAnalysisIncome() = default;
    TDBPlanAnalysisIncome(int aAge, TDateTime aDate, std::uint16_t aDays, Currency aOrigIncome, Currency aNewIncome);

    int Age() const { return FAge; }
    TDateTime Date() const { return FDate; }
    std::uint16_t Days() const { return FDays; }
    std::uint16_t Year() const { return FYear; }
    std::uint16_t Month() const { return FMonth; }
    bool LeapYear() const { return FLeapYear; }
    Currency OrigIncome() const { return FOrigIncome; }
    Currency NewIncome() const { return FNewIncome; }
    Currency DiffIncome() const { return FDiffIncome; }
    int Count() const { return FCount; }
    Currency BalanceWithDist(int aSlot) const { return FBalanceWithDist.at(static_cast<std::size_t>(aSlot)); }
    Currency BalanceNoDist(int aSlot) const { return FBalanceNoDist.at(static_cast<std::size_t>(aSlot)); }
    void GetBalances(int aSlot, Currency& aWithDist, Currency& aNoDist) const;
    void SetBalances(int aSlot, Currency aWithDist, Currency aNoDist);

    // Adds the row's incomes to this one's; the date and balances stay.
    void AddIncomes(const TDBPlanAnalysisIncome& aRow);
    void Assign(const TDBPlanAnalysisIncome& aRow) { *this = aRow; }
    // The incomes become the average over the merged months, rounded to cents.
    void AverageIncomes();

private:
    int FAge = 0;
    TDateTime FDate = 0;
    bool FLeapYear = false;
    std::uint16_t FDays = 0;
    std::uint16_t FYear = 0;
    std::uint16_t FMonth = 0;
    Currency FOrigIncome;
    Currency FNewIncome;
    Currency FDiffIncome;
    std::array<Currency, TDBAnalysisSetup::MaxRates> FBalanceWithDist{};
    std::array<Currency, TDBAnalysisSetup::MaxRates> FBalanceNoDist{};
    int FCount = 1;
};

class TDBPlanAnalysisIncomes
{
public:
    TDBPlanAnalysisIncome& Add(int aAge, std::uint16_t aDays, TDateTime aDate, Currency aOrigIncome, Currency aNewIncome);
    TDBPlanAnalysisIncome& Add();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TDBPlanAnalysisIncome& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDBPlanAnalysisIncome& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

    // Calendar years from months: the first month alone, then each calendar
    // year with the date, age and balances of its last month and the summed
    // incomes of its months (the first and last years may be short).
    void CalcAnnualValues(const TDBPlanAnalysisIncomes& aMonthly);
    // The calendar years averaged per month; the first row (the starting month) as it is.
    void CalcAvgMonthlyValues(const TDBPlanAnalysisIncomes& aAnnual);

private:
    std::vector<TDBPlanAnalysisIncome> FItems;
};
