#include "model/socialsecurity/SSPIACalc.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/DateTime.h"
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

namespace {

// The monthly delayed credit in 7200ths (11/24 % = 33/7200 ... 2/3 % = 48/7200).
int SSCredit7200(int aBirthYear)
{
    if (aBirthYear < 1935)
        return 33;
    if (aBirthYear <= 1936)
        return 36;
    if (aBirthYear <= 1938)
        return 39;
    if (aBirthYear <= 1940)
        return 42;
    if (aBirthYear <= 1942)
        return 45;
    return 48;
}

// aValue x aNumerator / aDenominator, cut down to the dime.
Currency SSScaleToDime(Currency aValue, int64_t aNumerator, int64_t aDenominator)
{
    if (aValue <= Currency() || aNumerator <= 0)
        return Currency();
    int64_t product = 0;
    if (!__builtin_mul_overflow(aValue.Raw(), aNumerator, &product))
        return SocialSecurityConsts::RoundDownToDime(Currency::FromRaw(product / aDenominator));
    const __int128 scaled = static_cast<__int128>(aValue.Raw()) * aNumerator / aDenominator;
    return SocialSecurityConsts::RoundDownToDime(Currency::FromRaw(static_cast<int64_t>(scaled)));
}

} // namespace

int SSBenefitFactor7200(int aMonthsAdj, int aBirthYear)
{
    if (aMonthsAdj > 0)
        return 7200 + aMonthsAdj * SSCredit7200(aBirthYear);
    const int early = -aMonthsAdj;
    if (early <= 36)
        return 7200 - early * 40;
    return 7200 - 36 * 40 - (early - 36) * 30;
}

Currency SSAdjustBenefit(Currency aPIA, int aMonthsAdj, int aBirthYear)
{
    return SSScaleToDime(aPIA, SSBenefitFactor7200(aMonthsAdj, aBirthYear), 7200);
}

Currency SSSpousalBenefit(Currency aWorkerPIA, Currency aOwnPIA, int aMonthsEarly, Currency aOwnCredits)
{
    const Currency excess = SocialSecurityConsts::RoundDownToDime(aWorkerPIA / 2) - std::max(Currency(), aOwnPIA);
    const int early = std::max(0, aMonthsEarly);
    // 25/36 % a month for the first 36 months, 5/12 % after: 50 and 30 7200ths.
    const int reduction = early <= 36 ? early * 50 : 36 * 50 + (early - 36) * 30;
    const Currency reduced = SSScaleToDime(excess, 7200 - reduction, 7200);
    return std::max(Currency(), reduced - std::max(Currency(), aOwnCredits));
}

Currency SSSurvivorBenefit(Currency aBase, int aMonthsEarly, int aMonthsFrom60)
{
    if (aMonthsEarly <= 0 || aMonthsFrom60 <= 0)
        return SocialSecurityConsts::RoundDownToDime(aBase);
    const int early = std::min(aMonthsEarly, aMonthsFrom60);
    return SSScaleToDime(aBase, 1000LL * aMonthsFrom60 - 285LL * early, 1000LL * aMonthsFrom60);
}

int SSCreditMonthsInFilingYear(int aMonthsAdj, TDateTime aFRADate, TDateTime aClaimDate, bool aAt70)
{
    if (aMonthsAdj <= 0 || aAt70)
        return aMonthsAdj;
    const TDateTime january = DateTime::EncodeDate(DateTime::YearOf(aClaimDate), 1, 1);
    return std::clamp(CountMonthsBetween(aFRADate, january), 0, aMonthsAdj);
}

int SSAgeMonthsInMonth(TDateTime aDOB, TDateTime aDate) { return CountMonthsBetween(aDOB - 1, aDate); }

TDateTime SSFirstMonthAt62(TDateTime aDOB)
{
    const TDateRec age62 = TDateRec::FromDate(aDOB).AddYear(62);
    const TDateRec first{age62.year, age62.month, 1};
    return (age62.day > 2 ? first.AddMonth(1) : first).ToDate();
}

TSSPIACalc::TSSPIACalc(TDateTime aDOB)
{
    FDOB = TDateRec::FromDate(aDOB);
    FSSDOB = (FDOB.month == 1 && FDOB.day == 1) ? FDOB.AddDay(-1) : FDOB;
    FAttainDate = FDOB.AddDay(-1);
    FFRA = SSFullRetireAgeMonths(EligibilityYear());
    FSurvivorFRA = SSFullRetireAgeMonths(EligibilityYear(), true);
    FAge62Date = FDOB.AddYear(62);
    FAge70Date = FAttainDate.AddYear(70);
    FFRADate = FAttainDate.AddYear(FFRA / 12).AddMonth(FFRA % 12);

    TDateRec first = TDateRec::FromDate(SSFirstMonthAt62(aDOB));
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
