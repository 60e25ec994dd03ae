#include "model/tax/rmd/RMDCalc.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/tax/rmd/LifeTables.h"

#include <algorithm>
#include <cmath>

namespace {

// A 403(b) balance of 31 December 1986 is left out of the base until this age.
constexpr double Pre1987ExclusionAge = 75;
// The joint table is read when the spouse is more than this many years younger.
constexpr double JointAgeDifference = 10;
// The ten-year rule applies to accounts inherited from this year on; the
// account must be empty by the end of the tenth year after the year of death.
constexpr int TenYearRuleYear = 2020;
constexpr int TenYearRuleYears = 10;

double StartAgeOf(const TLifeTables& aTables, int aBirthYear, double aAge)
{
    const TDateTime jan1 = DateTime::EncodeDate(aBirthYear, 1, 1);
    const TDateTime dec31 = DateTime::EncodeDate(aBirthYear, 12, 31);
    const TRMDStartAges& ages = aTables.StartAges;
    const double first = ages.AgeForDOB(jan1);
    const double last = ages.AgeForDOB(dec31);
    if (first == last)
        return last;
    // The end-of-year age fraction falls as the birth date moves through the
    // year, so the last range whose first day has a fraction at or above it holds
    // the birth date.
    const double fraction = aAge - std::floor(aAge);
    double age = first;
    for (const TRMDStartAges::TRange& r : ages.Ranges()) {
        if (r.BornThrough < jan1 || r.BornFrom > dec31)
            continue;
        const TDateTime firstDay = std::max(r.BornFrom, jan1);
        if (fraction <= YearsToYear(static_cast<std::uint16_t>(aBirthYear), firstDay) + 1e-9)
            age = r.Age;
    }
    return age;
}

QString AgeText(const char* aFormat, double aAge)
{
    return Format(QString::fromLatin1(aFormat), {aAge});
}

Currency RMDCalcRoundToCents(long double aValue) { return Currency(RoundMoneyExt(aValue)); }

} // namespace

double RMDStartAge(int aBirthYear)
{
    return LifeTables().StartAges.AgeForDOB(DateTime::EncodeDate(aBirthYear, 12, 31));
}

bool RMDAgeReached(const TLifeTables& aTables, int aBirthYear, double aAge)
{
    // Below every start age, or at the highest, the birth date's range cannot
    // change the answer; a year out of the calendar still raises below.
    const TRMDStartAges& ages = aTables.StartAges;
    if (!ages.IsEmpty() && aBirthYear >= DateTime::MinYear && aBirthYear <= DateTime::MaxYear) {
        if (aAge < ages.LowestAge())
            return false;
        if (aAge >= ages.HighestAge())
            return true;
    }
    return aAge >= StartAgeOf(aTables, aBirthYear, aAge);
}

bool RMDAgeReached(int aBirthYear, double aAge) { return RMDAgeReached(LifeTables(), aBirthYear, aAge); }

TRMDCalcClass::TRMDCalcClass() : FTables(&LifeTables()) {}

TRMDCalcClass::TRMDCalcClass(const TLifeTables& aTables) : FTables(&aTables) {}

void TRMDCalcClass::Assign(const TRMDCalcClass& aItem)
{
    if (&aItem == this)
        return;
    const TLifeTables* tables = FTables;
    *this = aItem;
    FTables = tables;
}

double TRMDCalcClass::IRSTableFactor()
{
    if (FDirty)
        Calculate();
    return FIRSTableFactor;
}

Currency TRMDCalcClass::MinimumDistribution()
{
    if (FDirty)
        Calculate();
    return FMinimumDistribution;
}

void TRMDCalcClass::SetBenesEOYAge(double aValue)
{
    if (std::fabs(aValue - FBenesEOYAge) > 0.0001) {
        FBenesEOYAge = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetHasBene(bool aValue)
{
    if (aValue != FHasBene) {
        FHasBene = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetAccountValue(Currency aValue)
{
    if ((aValue - FAccountValue).Abs() >= Currency::FromRaw(100)) {
        FAccountValue = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetAge(double aValue)
{
    if (std::fabs(aValue - FAge) > 0.0001) {
        FAge = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetBeneIsSpouse(bool aValue)
{
    if (aValue != FBeneIsSpouse) {
        FBeneIsSpouse = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetIs403bAct(bool aValue)
{
    if (aValue != FIs403bAct) {
        FIs403bAct = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetDec311986Balance(Currency aValue)
{
    if ((aValue - FDec311986Balance).Abs() >= Currency::FromRaw(100)) {
        FDec311986Balance = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetIsBene(bool aValue)
{
    if (aValue != FIsBene) {
        FIsBene = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetAlwaysDistribute(bool aValue)
{
    if (aValue != FAlwaysDistribute) {
        FAlwaysDistribute = aValue;
        Changed();
    }
}

void TRMDCalcClass::SetBirthYear(std::uint16_t aValue)
{
    if (aValue != FBirthYear) {
        FBirthYear = aValue;
        Changed();
    }
}

double TRMDCalcClass::CalcDivisor()
{
    const TLifeTables& t = *FTables;
    const double wholeAge = std::trunc(FAge);

    // A beneficiary other than the spouse: the single life table, no age test.
    if (FIsBene && !FBeneIsSpouse)
        return t.SingleLife.At(static_cast<int>(wholeAge));

    // The owner's own RMD, or that of a spouse who inherited.
    if (!FAlwaysDistribute && !RMDAgeReached(t, FBirthYear, FAge)) {
        FErrorMsg = AgeText("Age (%.2f) does not require distribution", FAge);
        return 0;
    }
    double uniform = 0;
    if (wholeAge < t.UniformLifetime.FirstAge())
        FErrorMsg = AgeText("Age (%.2f) below table range", FAge);
    else
        uniform = t.UniformLifetime.At(static_cast<int>(wholeAge));

    const bool joint = !FIsBene && FHasBene && FBeneIsSpouse && FAge - FBenesEOYAge > JointAgeDifference;
    if (!joint)
        return uniform;
    if (t.JointLastSurvivor.IsEmpty()) {
        FWarningMsg = QStringLiteral("The Joint and Last Survivor table is not installed: the Uniform Lifetime "
                                     "divisor was used, which gives a larger distribution.");
        return uniform;
    }
    const int a = static_cast<int>(wholeAge);
    const int b = static_cast<int>(std::trunc(FBenesEOYAge));
    if (a < t.JointLastSurvivor.FirstOwnerAge()) {
        FErrorMsg = Format(QStringLiteral("Clients's Age below table range. [Age: %d]"), {a});
        return 0;
    }
    if (b < t.JointLastSurvivor.FirstBeneAge()) {
        FErrorMsg = Format(QStringLiteral("Beneficiary's Age below table range. [Age: %d]"), {b});
        return 0;
    }
    const double divisor = std::max(t.JointLastSurvivor.At(a, b), uniform);
    if (divisor > 0)
        FErrorMsg.clear();
    return divisor;
}

void TRMDCalcClass::Calculate()
{
    FErrorMsg.clear();
    FWarningMsg.clear();
    FIRSTableFactor = CalcDivisor();
    if (FErrorMsg.isEmpty() && FIRSTableFactor > 0) {
        FMinimumDistribution = DistributionFor(FAccountValue, FIRSTableFactor);
        FDirty = false;
    } else {
        FMinimumDistribution = Currency();
    }
}

Currency TRMDCalcClass::DistributionFor(Currency aValue, double aDivisor) const
{
    if (aDivisor <= 0)
        return Currency();
    Currency base = aValue;
    if (FIs403bAct && FAge < Pre1987ExclusionAge)
        base = std::max(Currency(), aValue - FDec311986Balance);
    return RMDCalcRoundToCents(base.ToExtended() / aDivisor);
}

Currency TRMDCalcClass::QuickCalcRMD(int aBirthYear, double aEOYAge, Currency aBalance)
{
    TRMDCalcClass calc;
    calc.SetBirthYear(static_cast<std::uint16_t>(aBirthYear));
    calc.SetAccountValue(aBalance);
    calc.SetAge(aEOYAge);
    calc.Changed();
    return calc.MinimumDistribution();
}

Currency TRMDCalcClass::QuickCalcInheritedRMD(int aBirthYear, int aInheritedYear, int aCurrentYear, Currency aBalance)
{
    double factor = 0;
    return QuickCalcInheritedRMD(aBirthYear, aInheritedYear, aCurrentYear, aBalance, factor);
}

Currency TRMDCalcClass::QuickCalcInheritedRMD(int aBirthYear, int aInheritedYear, int aCurrentYear, Currency aBalance,
                                              double& aFactor)
{
    if (aInheritedYear < TenYearRuleYear) {
        const double expectancy = LifeTables().SingleLife.At(aInheritedYear - aBirthYear + 1);
        aFactor = std::max(expectancy - (aCurrentYear - aInheritedYear - 1), 1.0);
        return RMDCalcRoundToCents(aBalance.ToExtended() / aFactor);
    }
    if (aCurrentYear < aInheritedYear + TenYearRuleYears) {
        aFactor = 0;
        return Currency();
    }
    aFactor = 1;
    return aBalance;
}
