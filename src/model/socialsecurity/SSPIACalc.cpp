#include "model/socialsecurity/SSPIACalc.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <algorithm>
#include <cmath>

namespace {

Currency PIACalcTier(long double aValue)
{
    return aValue > 0 ? Currency(aValue) : Currency();
}

} // namespace

void TPIAFormula::CalcTiers(double aAIME)
{
    const long double a = aAIME;
    const long double b1 = FirstBendPoint;
    const long double b2 = SecondBendPoint;
    Tier1Amount = PIACalcTier(0.9L * std::min(a, b1));
    Tier2Amount = PIACalcTier(0.32L * (std::min(a, b2) - b1));
    Tier3Amount = PIACalcTier(0.15L * (a - b2));
}

void TPIAFormula::CalcFromPIA(Currency aPIA)
{
    if (FirstBendPoint <= 0 || SecondBendPoint <= 0) {
        const auto p = SocialSecurityConsts::BendPointsForYear(SocialSecurityConsts::LastBendPointYear());
        FirstBendPoint = p.First;
        SecondBendPoint = p.Second;
    }
    const long double p = aPIA.ToExtended();
    const long double b1 = FirstBendPoint;
    const long double b2 = SecondBendPoint;
    long double a = p / 0.9L;
    if (a > b1)
        a = b1 + (p - 0.9L * b1) / 0.32L;
    if (a > b2)
        a = b2 + (p - 0.9L * b1 - 0.32L * (b2 - b1)) / 0.15L;
    CalcTiers(static_cast<double>(a));
}

double SSEarlyReduction(int aMonthsEarly)
{
    if (aMonthsEarly <= 0)
        return 0;
    if (aMonthsEarly <= 36)
        return aMonthsEarly * 5.0 / 900.0;
    return 0.20 + (aMonthsEarly - 36) * 5.0 / 1200.0;
}

double SSSpousalEarlyReduction(int aMonthsEarly)
{
    if (aMonthsEarly <= 0)
        return 0;
    if (aMonthsEarly <= 36)
        return aMonthsEarly * 25.0 / 3600.0;
    return 0.25 + (aMonthsEarly - 36) * 5.0 / 1200.0;
}

double SSDelayedCreditPerMonth(int aBirthYear)
{
    if (aBirthYear < 1935)
        return 11.0 / 2400.0;
    if (aBirthYear <= 1936)
        return 1.0 / 200.0;
    if (aBirthYear <= 1938)
        return 13.0 / 2400.0;
    if (aBirthYear <= 1940)
        return 7.0 / 1200.0;
    if (aBirthYear <= 1942)
        return 5.0 / 800.0;
    return 2.0 / 300.0;
}

int SSFullRetireAgeMonths(int aEligibilityYear, bool aSurvivor)
{
    const int base = aSurvivor ? 1939 : 1937;
    const int y = aEligibilityYear;
    if (y < base + 63)
        return 780;
    if (y < base + 80)
        return 780 + std::min(2 * (y - base - 62), 12);
    return 792 + std::min(2 * (y - base - 79), 12);
}

Currency SSAdjustBenefit(Currency aPIA, int aMonthsAdj, int aBirthYear)
{
    const long double p = aPIA.ToExtended();
    long double value = p;
    if (aMonthsAdj < 0)
        value = p - p * SSEarlyReduction(-aMonthsAdj);
    else if (aMonthsAdj > 0)
        value = p + p * aMonthsAdj * SSDelayedCreditPerMonth(aBirthYear);
    return Currency(RoundMoneyExt(value));
}

TSSPIACalc::TSSPIACalc(TDateTime aDOB)
{
    FDOB = TDateRec::FromDate(aDOB);
    FSSDOB = (FDOB.month == 1 && FDOB.day == 1) ? FDOB.AddDay(-1) : FDOB;
    FFRA = SSFullRetireAgeMonths(EligibilityYear());
    FSurvivorFRA = SSFullRetireAgeMonths(EligibilityYear(), true);
    FAge62Date = FDOB.AddYear(62);
    FAge70Date = FDOB.AddYear(70);
    FFRADate = FDOB.AddYear(FFRA / 12).AddMonth(FFRA % 12);

    TDateRec first{FAge62Date.year, FAge62Date.month, 1};
    if (FDOB.day > 2)
        first = first.AddMonth(1);
    const TDateTime today = Clock::Today();
    if (today > first.ToDate()) {
        const TDateRec t = TDateRec::FromDate(today);
        first = TDateRec{t.year, t.month, 1}.AddMonth(1);
    }
    FEarliestStartDate = first;
}

Currency TSSPIACalc::FormulaPIA(Currency aAIME) const
{
    TPIAFormula f;
    const auto p = SocialSecurityConsts::BendPointsForYear(EligibilityYear());
    f.FirstBendPoint = p.First;
    f.SecondBendPoint = p.Second;
    f.CalcTiers(aAIME.ToDouble());
    return SocialSecurityConsts::RoundDownToDime(f.Total());
}

void TSSPIACalc::SetAIME(Currency aValue)
{
    FAIME = aValue;
    FSSIncomeFRA = FormulaPIA(aValue);
}

Currency TSSPIACalc::CalcWEP(int aWEPYears, Currency aPensionIncome) const
{
    TPIAFormula f;
    const auto p = SocialSecurityConsts::BendPointsForYear(EligibilityYear());
    f.FirstBendPoint = p.First;
    f.SecondBendPoint = p.Second;
    f.CalcFromPIA(FSSIncomeFRA);
    int percent = 90;
    if (aWEPYears <= 20)
        percent = 40;
    else if (aWEPYears < 30)
        percent = 40 + 5 * (aWEPYears - 20);
    const Currency wepPIA = f.Tier1Amount * (percent / 90.0) + f.Tier2Amount + f.Tier3Amount;
    if (aPensionIncome > Currency()) {
        const Currency half = aPensionIncome / 2;
        if (half < FSSIncomeFRA - wepPIA)
            return FSSIncomeFRA - half;
    }
    return wepPIA;
}

Currency TSSPIACalc::PIACalc() const
{
    if (FSubjectToWEP && SocialSecurityConsts::WEPGPOApplyAt(FEarliestStartDate.ToDate()))
        return CalcWEP(FWEPYears, FPensionIncome);
    return FSSIncomeFRA;
}

Currency TSSPIACalc::BenefitFrom(Currency aPIA, TDateTime aDate, int& aMonthsAdj) const
{
    aMonthsAdj = std::min(CountMonthsBetween(FFRADate.ToDate(), aDate), 840 - FFRA);
    if (aMonthsAdj < 744 - FFRA)
        return Currency();
    return SSAdjustBenefit(aPIA, aMonthsAdj, FSSDOB.year);
}

Currency TSSPIACalc::MonthlyBenefitAtDate(TDateTime aDate, int& aMonthsAdj) const
{
    return BenefitFrom(PIACalc(), aDate, aMonthsAdj);
}

Currency TSSPIACalc::SSIncomeAge62() const
{
    int months = 0;
    return BenefitFrom(FSSIncomeFRA, FAge62Date.ToDate(), months);
}

Currency TSSPIACalc::SSIncomeAge70() const
{
    int months = 0;
    return BenefitFrom(FSSIncomeFRA, FAge70Date.ToDate(), months);
}
