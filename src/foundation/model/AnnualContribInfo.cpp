#include "foundation/model/AnnualContribInfo.h"

#include "foundation/model/ContributionLimits.h"
#include "foundation/types/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

const Currency NoEELimit(-1);
const Currency FiveHundred(500);

// step x the integer part of (amount / step); exact on the ten-thousandths.
Currency RoundDownTo(Currency aAmount, Currency aStep)
{
    return Currency::FromRaw(aAmount.Raw() / aStep.Raw() * aStep.Raw());
}

Currency RoundToCent(long double aValue)
{
    return Currency::FromRaw(Currency::RoundScaled(aValue * 100.0L) * (Currency::Scale / 100));
}

Currency RoundToDollar(long double aValue)
{
    return Currency::FromRaw(Currency::RoundScaled(aValue) * Currency::Scale);
}

Currency Grown(Currency aAmount, double aFactor)
{
    return aAmount * static_cast<long double>(aFactor);
}

} // namespace

TAnnualContribInfo::TAnnualContribInfo(TAnnualContribChangedEvent aOnChange)
    : FOnChanged(std::move(aOnChange)),
      FAnnualSalaryLimit(TAnnualSalaryLimit::GetSalaryLimitForYear(ContributionLimits::LimitTableYear(), 1.0))
{
}

void TAnnualContribInfo::Assign(const TAnnualContribInfo& aItem)
{
    if (&aItem == this)
        return;
    TAnnualContribChangedEvent handler = std::move(FOnChanged);
    FYTDEEContrib = aItem.FYTDEEContrib;
    FYTDERContrib = aItem.FYTDERContrib;
    FYTDTotalContrib = aItem.FYTDTotalContrib;
    FEEAnnualLimit = aItem.FEEAnnualLimit;
    FERAnnualLimit = aItem.FERAnnualLimit;
    FTotalAnnualLimit = aItem.FTotalAnnualLimit;
    FMaxActValue = aItem.FMaxActValue;
    FFundClass = aItem.FFundClass;
    FCustomLimits = aItem.FCustomLimits;
    FCustomContribLimitYear = aItem.FCustomContribLimitYear;
    FCustomEELimit = aItem.FCustomEELimit;
    FCustomEECatchupLimit = aItem.FCustomEECatchupLimit;
    FCustomEECatchUpAge60Dollar = aItem.FCustomEECatchUpAge60Dollar;
    FCustomEECatchupAge60IncPercent = aItem.FCustomEECatchupAge60IncPercent;
    FCustomERLimit = aItem.FCustomERLimit;
    FCustomTotalLimit = aItem.FCustomTotalLimit;
    FCustomAllowEEContrib = aItem.FCustomAllowEEContrib;
    FCustomAllowERContrib = aItem.FCustomAllowERContrib;
    FCustomContribsStopAfterRMDAge = aItem.FCustomContribsStopAfterRMDAge;
    FAnnualSalaryLimit = aItem.FAnnualSalaryLimit;
    FEOYAge = aItem.FEOYAge;
    FMaxActValueCOLA = aItem.FMaxActValueCOLA;
    FIndexContribLimits = aItem.FIndexContribLimits;
    FIndexERContribLimits = aItem.FIndexERContribLimits;
    FCustomizeEEContribLimit = aItem.FCustomizeEEContribLimit;
    FCustomERLimitStepValue = aItem.FCustomERLimitStepValue;
    FOnChanged = std::move(handler);
}

void TAnnualContribInfo::ClearYTDContrib()
{
    FYTDEEContrib = FYTDERContrib = FYTDTotalContrib = Currency();
}

void TAnnualContribInfo::SetLimitsToPercent(double aPercent)
{
    // Only real limits scale: -1.00 or 0 stand for "no limit" and must stay so.
    for (Currency* limit : {&FEEAnnualLimit, &FERAnnualLimit, &FTotalAnnualLimit})
        if (*limit > Currency())
            *limit = RoundToCent(limit->ToExtended() * static_cast<long double>(aPercent));
}

int TAnnualContribInfo::EffectiveLimitYear() const
{
    if (FCustomLimits)
        return FCustomContribLimitYear;
    if (FFundClass)
        return FFundClass->ContribLimitYear();
    return Clock::CurrentYear();
}

Currency TAnnualContribInfo::EffectiveEELimit(int aYear) const
{
    if (FCustomLimits && FCustomizeEEContribLimit)
        return FCustomEELimit;
    return FFundClass ? FFundClass->AnnualEEContribLimitForYear(aYear) : NoEELimit;
}

Currency TAnnualContribInfo::EffectiveCatchUp(int aYear) const
{
    if (FCustomLimits)
        return FCustomEECatchupLimit;
    return FFundClass ? FFundClass->AnnualEECatchupForYear(aYear) : Currency();
}

Currency TAnnualContribInfo::EffectiveTotalLimit(int aYear) const
{
    if (FCustomLimits)
        return FCustomTotalLimit;
    return FFundClass ? FFundClass->AnnualTotalContribLimitForYear(aYear, FEOYAge) : NoEELimit;
}

Currency TAnnualContribInfo::EffectiveERLimit() const
{
    if (FCustomLimits)
        return FCustomERLimit;
    return FFundClass ? FFundClass->ERContribLimit(FEOYAge) : NoEELimit;
}

bool TAnnualContribInfo::EffectiveStopsAtRMDAge(int aYear) const
{
    if (FCustomLimits)
        return FCustomContribsStopAfterRMDAge;
    return FFundClass ? FFundClass->ContribsStopAtRMDAgeForYear(aYear) : true;
}

double TAnnualContribInfo::IndexFactor(int aYear, int aMinBaseYear, double aCOLA) const
{
    if (!FIndexContribLimits)
        return 1.0;
    const int n = aYear - std::max(EffectiveLimitYear(), aMinBaseYear);
    return aCOLA > 0 && n > 0 ? std::pow(1.0 + aCOLA / 100.0, n) : 1.0;
}

// The higher catch-up of ages 60 to 63: the greater of a minimum (indexed after
// its first year) and a percent of the year's regular catch-up. A fund type
// takes the published figure of the year and indexes the last one later on.
Currency TAnnualContribInfo::Age60CatchUp(int aYear, Currency aCatchUp, double aCOLA) const
{
    const double f = IndexFactor(aYear, Age60CatchUpFirstYear, aCOLA);
    Currency minimum;
    double percent = 0;
    if (FCustomLimits) {
        minimum = FCustomEECatchUpAge60Dollar;
        percent = FCustomEECatchupAge60IncPercent;
    } else {
        minimum = FFundClass->AnnualEEHigherCatchUpMinDollar();
        percent = FFundClass->AnnualEEHigherCatchUpMinPercentOfBase();
        if (minimum <= Currency() && percent <= 0)
            return Currency();
        const Currency published = FFundClass->AnnualEEHigherCatchUpForYear(aYear);
        if (published > Currency())
            return f > 1 ? RoundDownTo(Grown(published, f), FiveHundred) : published;
    }
    Currency value;
    if (minimum > Currency())
        value = RoundDownTo(Grown(minimum, f), FiveHundred);
    if (percent > 0)
        value = std::max(value, RoundToCent(static_cast<long double>(percent) / 100.0L * aCatchUp.ToExtended()));
    return value;
}

void TAnnualContribInfo::UpdateLimitsForYear(int aYear, int aBirthYear, bool aResetYTDContrib, bool aIncludeCatchup,
                                             bool aIncludeAge60Incease, bool aRMDAgeThisYear, double aCOLA)
{
    FEOYAge = aYear - aBirthYear;
    if (!FFundClass) {
        FEEAnnualLimit = FERAnnualLimit = FTotalAnnualLimit = Currency();
    } else {
        const double f = IndexFactor(aYear, 0, aCOLA);
        Currency catchUp = aIncludeCatchup ? EffectiveCatchUp(aYear) : Currency();
        if (f > 1 && catchUp > Currency())
            catchUp = RoundDownTo(Grown(catchUp, f), FiveHundred);
        const Currency age60 = aIncludeAge60Incease && aYear >= Age60CatchUpFirstYear
            ? Age60CatchUp(aYear, catchUp, aCOLA)
            : Currency();

        FEEAnnualLimit = aRMDAgeThisYear && EffectiveStopsAtRMDAge(aYear) ? Currency() : EffectiveEELimit(aYear);
        FERAnnualLimit = EffectiveERLimit();
        FTotalAnnualLimit = EffectiveTotalLimit(aYear);
        FMaxActValue = FFundClass->MaxActValue();

        if (f > 1) {
            if (FEEAnnualLimit > Currency())
                FEEAnnualLimit = RoundDownTo(Grown(FEEAnnualLimit, f), FiveHundred);
            if (FIndexContribLimits && FIndexERContribLimits && FERAnnualLimit > Currency()) {
                const Currency step = FCustomERLimitStepValue > Currency() ? FCustomERLimitStepValue : FiveHundred;
                FERAnnualLimit = RoundDownTo(Grown(FERAnnualLimit, f), step);
            }
            if (FTotalAnnualLimit > Currency())
                FTotalAnnualLimit = RoundDownTo(Grown(FTotalAnnualLimit, f), FiveHundred);
        }
        if (catchUp > Currency()) {
            // Catch-up contributions, the higher one of ages 60 to 63 included,
            // come on top of both the employee and the combined limit.
            const Currency extra = std::max(catchUp, age60);
            if (FEEAnnualLimit > Currency())
                FEEAnnualLimit += extra;
            if (FTotalAnnualLimit > Currency())
                FTotalAnnualLimit += extra;
        }
        if (FMaxActValueCOLA > 1 && FMaxActValue > Currency())
            FMaxActValue = RoundToDollar(FMaxActValue.ToExtended()
                                         * std::pow(static_cast<long double>(FMaxActValueCOLA),
                                                    static_cast<long double>(aYear - EffectiveLimitYear())));
    }
    FAnnualSalaryLimit = TAnnualSalaryLimit::GetSalaryLimitForYear(aYear, aCOLA);
    if (aResetYTDContrib)
        ClearYTDContrib();
}

Currency TAnnualContribInfo::GetEEActualContrib(Currency aRequestedContrib, Currency aActBalance)
{
    if (aRequestedContrib <= Currency() || !FFundClass)
        return aRequestedContrib;
    Currency r = aRequestedContrib;
    if (FEEAnnualLimit > NoEELimit && r + FYTDEEContrib > FEEAnnualLimit)
        r = std::max(Currency(), FEEAnnualLimit - FYTDEEContrib);
    // Never below zero: a negative amount would take back what was contributed.
    if (FTotalAnnualLimit > Currency() && r + FYTDTotalContrib > FTotalAnnualLimit)
        r = std::max(Currency(), FTotalAnnualLimit - FYTDTotalContrib);
    if (FMaxActValue > Currency() && aActBalance + r > FMaxActValue)
        r = std::max(Currency(), FMaxActValue - aActBalance);
    FYTDEEContrib += r;
    FYTDTotalContrib += r;
    return r;
}

Currency TAnnualContribInfo::GetERActualContrib(Currency aRequestedContrib, Currency aYTDSalary, Currency aActBalance)
{
    Currency r = aRequestedContrib;
    if (FERAnnualLimit > Currency() && r + FYTDERContrib > FERAnnualLimit)
        r = std::max(Currency(), FERAnnualLimit - FYTDERContrib);
    if (aYTDSalary > Currency() && r + FYTDERContrib > aYTDSalary)
        r = std::max(Currency(), aYTDSalary - FYTDERContrib);
    const Currency combined = FCustomLimits ? FCustomTotalLimit
        : FFundClass                        ? FFundClass->AnnualTotalContribLimit(FEOYAge)
                                            : NoEELimit;
    if (combined > Currency() && r + FYTDTotalContrib > FTotalAnnualLimit)
        r = std::max(Currency(), FTotalAnnualLimit - FYTDTotalContrib);
    if (FMaxActValue > Currency() && aActBalance + r > FMaxActValue)
        r = std::max(Currency(), FMaxActValue - aActBalance);
    FYTDERContrib += r;
    FYTDTotalContrib += r;
    return r;
}

void TAnnualContribInfo::SetYTDValues(Currency aYTDEEContrib, Currency aYTDERContrib)
{
    FYTDEEContrib = FEEAnnualLimit > NoEELimit ? std::min(aYTDEEContrib, FEEAnnualLimit) : aYTDEEContrib;
    FYTDERContrib = FERAnnualLimit > Currency() ? std::min(aYTDERContrib, FERAnnualLimit) : aYTDERContrib;
    FYTDTotalContrib = FYTDEEContrib + FYTDERContrib;
}

Currency TAnnualContribInfo::RemainingEEContrib() const
{
    return std::max(Currency(), FEEAnnualLimit - FYTDEEContrib);
}

bool TAnnualContribInfo::RequiredEOYAge() const
{
    return !FCustomLimits && FFundClass && FFundClass->RequiresEOYAge();
}

QString TAnnualContribInfo::Description() const
{
    if (FCustomLimits)
        return TBaseRetireFundType::Description(FCustomAllowEEContrib, false, FCustomAllowERContrib,
                                                FCustomContribLimitYear, FCustomEELimit, FCustomEECatchupLimit,
                                                FCustomTotalLimit);
    if (FFundClass)
        return FFundClass->Description();
    return QStringLiteral("None");
}

bool TAnnualContribInfo::AllowEEContrib() const
{
    if (FCustomLimits)
        return FCustomAllowEEContrib;
    return !FFundClass || FFundClass->AllowEEContrib();
}

bool TAnnualContribInfo::AllowERContrib() const
{
    if (FCustomLimits)
        return FCustomAllowERContrib;
    return !FFundClass || FFundClass->AllowERContrib();
}

void TAnnualContribInfo::SetFundClass(TBaseRetireFundTypeClass aValue)
{
    if (aValue == FFundClass)
        return;
    FFundClass = aValue;
    if (FOnChanged)
        FOnChanged(*this);
}

int TAnnualContribInfo::FundClassID() const
{
    return FFundClass ? FFundClass->ID() : -9999;
}

void TAnnualContribInfo::SetFundClassID(int aValue)
{
    SetFundClass(RetireFundTypeClasses().GetByID(aValue));
}

Currency TAnnualSalaryLimit::GetSalaryLimitForYear(int aYear, double aCOLA)
{
    const int lastYear = ContributionLimits::LimitTableYear();
    const Currency last = ContributionLimits::LimitForYear(TContribLimitKind::Compensation, aYear);
    if (aYear <= lastYear)
        return last;
    const long double f = std::pow(1.0L + static_cast<long double>(aCOLA) / 100.0L, aYear - lastYear);
    return RoundDownTo(last * f, FiveHundred);
}
