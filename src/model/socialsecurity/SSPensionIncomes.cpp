#include "model/socialsecurity/SSPensionIncomes.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <cmath>

TSSPensionIncome::TSSPensionIncome(TDateTime aDate, Currency aIncome)
    : FDate(aDate), FIncome(aIncome), FGPOReduction(RoundMoneyExt(aIncome.ToExtended() * 2 / 3))
{
}

void TSSPensionIncomes::Add(TDateTime aDate, Currency aIncome)
{
    FItems.push_back(std::make_unique<TSSPensionIncome>(aDate, aIncome));
}

void TSSPensionIncomes::Assign(const TSSPensionIncomes& aSource)
{
    if (&aSource == this)
        return;
    FIncome = aSource.FIncome;
    FSubjectToGPO = aSource.FSubjectToGPO;
    FStartAge = aSource.FStartAge;
    FStartMonth = aSource.FStartMonth;
    FAnnualIncrease = aSource.FAnnualIncrease;
    FIsCompounded = aSource.FIsCompounded;
    FItems.clear();
    for (const auto& i : aSource.FItems)
        Add(i->Date(), i->Income());
    FHasIncome = aSource.FHasIncome;
}

void TSSPensionIncomes::Calculate()
{
    FItems.clear();
    FHasIncome = FIncome > Currency();
    if (!FHasIncome || !FPerson || !FPerson->DOBValid() || FStartMonth < 1 || FStartMonth > 12)
        return;
    const TDateTime start = FirstDayOfMonth(CalculateDateOfRetire(FPerson->DOB(), FStartAge, FStartMonth));
    const TDateTime end = FPerson->LifeExpectDate();
    if (FAnnualIncrease <= 0) {
        Add(start, FIncome);
        Add(end, FIncome);
        return;
    }
    const long double factor = std::round((1.0L + FAnnualIncrease) * 10000.0L) / 10000.0L;
    const Currency step(RoundMoneyExt(FIncome.ToExtended() * FAnnualIncrease));
    Currency amount = FIncome;
    TDateTime date = start;
    int count = 0;
    // Bounded by the years to the end of a life, at most a few hundred items.
    while (date <= end && count < 200) {
        Add(date, amount);
        amount = FIsCompounded ? Currency(amount.ToExtended() * factor) : amount + step;
        date = DateTime::IncMonth(start, 12 * ++count);
    }
    if (!FItems.empty() && FItems.back()->Date() < end)
        Add(end, amount);
}

Currency TSSPensionIncomes::GetGPOReductionByDate(TDateTime aDate) const
{
    if (!FPerson || !FPerson->DOBValid() || !SocialSecurityConsts::WEPGPOApplyAt(aDate))
        return Currency();
    const TSSPensionIncome* found = nullptr;
    for (const auto& i : FItems) {
        if (i->Date() > aDate)
            break;
        found = i.get();
    }
    return found ? found->GPOReduction() : Currency();
}
