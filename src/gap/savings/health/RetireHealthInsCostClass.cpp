#include "gap/savings/health/RetireHealthInsCostClass.h"

TRetireHealthInsFreq RetireHealthInsFreqOf(int aValue) { return aValue == rhifMonthly ? rhifMonthly : rhifBiWeekly; }

TRetireHealthInsYear::TRetireHealthInsYear(int aClientAge, int aSpouseAge, Currency aAnnualPremiumChange,
                                           Currency aAccumPremium, long double aBiWeeklyPremium)
    : FClientAge(aClientAge), FSpouseAge(aSpouseAge), FBiWeeklyPremium(aBiWeeklyPremium),
      FAnnualPremium(aBiWeeklyPremium * 26), FMonthlyPremium(aBiWeeklyPremium * 26 / 12), FAccumPremium(aAccumPremium),
      FAnnualPremiumChange(aAnnualPremiumChange)
{
}

QString TRetireHealthInsYear::AgeDescrip() const
{
    if (FSpouseAge >= 1)
        return QStringLiteral("%1/%2").arg(FClientAge).arg(FSpouseAge);
    return QString::number(FClientAge);
}

TRetireHealthInsYear& TRetireHealthInsYears::Add(int aClientAge, int aSpouseAge, Currency aAnnualPremiumChange,
                                                 Currency aAccumPremium, long double aBiWeeklyPremium)
{
    FItems.push_back(
        std::make_unique<TRetireHealthInsYear>(aClientAge, aSpouseAge, aAnnualPremiumChange, aAccumPremium, aBiWeeklyPremium));
    return *FItems.back();
}

void TRetireHealthInsCalcs::UpdateCalcs()
{
    FYears.Clear();
    if (!Active)
        return;
    // Kept unrounded between years: a monthly 600 is 276.923... every two weeks and 7,200 a year.
    long double p = Premium.ToExtended();
    if (PremiumFreq == rhifMonthly)
        p = p * 12 / 26;
    const long double g = 1 + static_cast<long double>(AnnualIncrease) / 100;
    long double change = 0;
    long double accum = 0;
    int spouse = SpouseAge;
    for (int i = 0; i < YearCount; ++i) {
        accum += p * 26;
        FYears.Add(ClientAge + i, spouse, Currency(change), Currency(accum), p);
        const long double next = g * p;
        change = (next - p) * 26;
        p = next;
        if (spouse > 0)
            ++spouse;
    }
}
