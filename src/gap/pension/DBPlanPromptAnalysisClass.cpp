#include "gap/pension/DBPlanPromptAnalysisClass.h"

#include "foundation/routines/NumberRoutines.h"

#include <algorithm>

TDBPlanAnalysisIncome::TDBPlanAnalysisIncome(int aAge, TDateTime aDate, std::uint16_t aDays, Currency aOrigIncome,
                                             Currency aNewIncome)
    : FAge(aAge), FDate(aDate), FDays(aDays), FOrigIncome(aOrigIncome), FNewIncome(aNewIncome),
      FDiffIncome(aOrigIncome - aNewIncome)
{
    FYear = static_cast<std::uint16_t>(DateTime::YearOf(aDate));
    FMonth = static_cast<std::uint16_t>(DateTime::MonthOf(aDate));
    FLeapYear = DateTime::IsLeapYear(FYear);
}

void TDBPlanAnalysisIncome::GetBalances(int aSlot, Currency& aWithDist, Currency& aNoDist) const
{
    aWithDist = BalanceWithDist(aSlot);
    aNoDist = BalanceNoDist(aSlot);
}

void TDBPlanAnalysisIncome::SetBalances(int aSlot, Currency aWithDist, Currency aNoDist)
{
    FBalanceWithDist.at(static_cast<std::size_t>(aSlot)) = aWithDist;
    FBalanceNoDist.at(static_cast<std::size_t>(aSlot)) = aNoDist;
}

void TDBPlanAnalysisIncome::AddIncomes(const TDBPlanAnalysisIncome& aRow)
{
    FOrigIncome += aRow.FOrigIncome;
    FNewIncome += aRow.FNewIncome;
    FDiffIncome += aRow.FDiffIncome;
    ++FCount;
}

void TDBPlanAnalysisIncome::AverageIncomes()
{
    if (FCount < 1)
        return;
    // On the raw count, so that a half cent is exactly a half.
    const auto average = [this](Currency aValue) {
        const long double cents = static_cast<long double>(aValue.Raw()) / (100.0L * FCount);
        return Currency::FromRaw(RoundHalfEven(cents) * (Currency::Scale / 100));
    };
    FOrigIncome = average(FOrigIncome);
    FNewIncome = average(FNewIncome);
    FDiffIncome = average(FDiffIncome);
}

TDBPlanAnalysisIncome& TDBPlanAnalysisIncomes::Add(int aAge, std::uint16_t aDays, TDateTime aDate, Currency aOrigIncome,
                                                   Currency aNewIncome)
{
    FItems.emplace_back(aAge, aDate, aDays, aOrigIncome, aNewIncome);
    return FItems.back();
}

TDBPlanAnalysisIncome& TDBPlanAnalysisIncomes::Add()
{
    FItems.emplace_back();
    return FItems.back();
}

void TDBPlanAnalysisIncomes::CalcAnnualValues(const TDBPlanAnalysisIncomes& aMonthly)
{
    Clear();
    const int count = aMonthly.Count();
    if (count < 2)
        return;
    FItems.push_back(aMonthly.Items(0));
    int i = 1;
    while (i < count) {
        // The December of this month's calendar year, or the last month there is.
        const int closing = std::min(i - aMonthly.Items(i).Month() + 12, count - 1);
        TDBPlanAnalysisIncome& row = FItems.emplace_back(aMonthly.Items(closing));
        for (int m = i; m < closing; ++m)
            row.AddIncomes(aMonthly.Items(m));
        i = closing + 1;
    }
}

void TDBPlanAnalysisIncomes::CalcAvgMonthlyValues(const TDBPlanAnalysisIncomes& aAnnual)
{
    Clear();
    for (int i = 0; i < aAnnual.Count(); ++i) {
        TDBPlanAnalysisIncome& row = FItems.emplace_back(aAnnual.Items(i));
        if (i > 0)
            row.AverageIncomes();
    }
}
