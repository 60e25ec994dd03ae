#include "calculators/lifeins/LifeInsClass.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"

#include <cmath>

namespace {

// Grows by the increase and discounts by the return in one factor.
double NetGrowth(double aIncreasePct, double aRORPct)
{
    return (1.0 + aIncreasePct * 0.01) / (1.0 + aRORPct * 0.01);
}

// The first amount in full, each later one the previous grown by aFactor, to cents.
Currency StreamTotal(Currency aFirst, double aFactor, int aYears)
{
    Currency need;
    Currency payment = aFirst;
    for (int i = 0; i < aYears; ++i) {
        need += payment;
        payment = CentsHalfEven(payment.ToExtended() * aFactor);
    }
    return need;
}

} // namespace

Currency TLifeInsIncomeNeeded::GetLifeInsNeeded() const
{
    return StreamTotal(AnnualAfterTaxIncomeNeed, NetGrowth(AnnualIncrease, FLINC->AfterTaxROR), YearsNeeded);
}

int TLifeInsCollegeEducation::YearsUntilStart() const
{
    const int age = static_cast<int>(std::trunc(CalculateAge(Clock::Today(), DOB)));
    return CollegeAge - age;
}

Currency TLifeInsCollegeEducation::LifeInsNeeded() const
{
    const double f = NetGrowth(FLINC->CollegeFunding().AnnualIncInCollegeCost, FLINC->AfterTaxROR);
    const int y = YearsUntilStart();
    const Currency firstYear(CurrentCollegeCost.ToExtended() * std::pow(static_cast<long double>(f), y > 0 ? y : 0));
    int years = CollegeYears;
    if (y < 0) {
        years = CollegeYears + y; // only the college years still ahead
        if (years < 1)
            years = 0;
    }
    return StreamTotal(CentsHalfEven(firstYear.ToExtended()), f, years);
}

TLifeInsCollegeEducation* TLifeInsCollegeEducationList::Add()
{
    FItems.push_back(std::make_unique<TLifeInsCollegeEducation>(FLINC));
    return FItems.back().get();
}

Currency TLifeInsCollegeFunding::GetLifeInsNeeded() const
{
    Currency need;
    for (int i = 0; i < FChildren.Count(); ++i)
        need += FChildren[i]->LifeInsNeeded();
    return need;
}

TLifeInsuranceNeedsCalculator::TLifeInsuranceNeedsCalculator()
    : FFinalExpenses(this), FCollegeFunding(this), FIncomeNeeded(this), FCurrentDebts(this), FCurrentAssets(this)
{
}

Currency TLifeInsuranceNeedsCalculator::TotalLifeInsNeeded() const
{
    // Not limited below: assets above the needs give a negative total.
    return FFinalExpenses.LifeInsNeeded() + FCollegeFunding.LifeInsNeeded() + FIncomeNeeded.LifeInsNeeded()
        + FCurrentDebts.LifeInsNeeded() + FCurrentAssets.LifeInsNeeded();
}
