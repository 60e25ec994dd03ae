#include "model/socialsecurity/SSEarningsTest.h"

#include "foundation/routines/NumberRoutines.h"

#include <algorithm>

TSSPersonIncomeYear::TSSPersonIncomeYear(std::uint16_t aYear, bool aIsFRAYear, Currency aIncome,
                                         Currency aLoEarningsTest, Currency aHiEarningsTest)
    : FYear(aYear), FIsFRAYear(aIsFRAYear), FIncome(aIncome), FLoEarningsTest(aLoEarningsTest),
      FHiEarningsTest(aHiEarningsTest)
{
    FAboveLo = std::max(Currency(), aIncome - aLoEarningsTest);
    FAboveHi = std::max(Currency(), aIncome - aHiEarningsTest);
    if (FAboveLo > Currency()) {
        FLoReduction = Currency(RoundMoneyExt(FAboveLo.ToExtended() / 2));
        FHiReduction = FAboveHi > Currency() ? Currency(RoundMoneyExt(FAboveHi.ToExtended() / 3)) : Currency();
    }
}

const TSSPersonIncomeYear& TSSPersonIncomeYears::Add(std::uint16_t aYear, bool aIsFRAYear, Currency aIncome,
                                                     Currency aLoEarningsTest, Currency aHiEarningsTest)
{
    FItems.push_back(std::make_unique<TSSPersonIncomeYear>(aYear, aIsFRAYear, aIncome, aLoEarningsTest, aHiEarningsTest));
    return *FItems.back();
}

void TSSPersonIncomeYears::Assign(const TSSPersonIncomeYears& aSource)
{
    if (&aSource == this)
        return;
    FItems.clear();
    for (const auto& y : aSource.FItems)
        Add(y->Year(), y->IsFRAYear(), y->Income(), y->LoEarningsTest(), y->HiEarningsTest());
}

const TSSPersonIncomeYear* TSSPersonIncomeYears::GetByYear(int aYear) const
{
    for (const auto& y : FItems)
        if (y->Year() == aYear)
            return y.get();
    return nullptr;
}

Currency TSSPersonIncomeYears::ReductionByYear(int aYear) const
{
    for (const auto& y : FItems) {
        if (y->Year() > aYear)
            break;
        if (y->Year() == aYear)
            return y->EarningsReduction();
    }
    return Currency();
}
