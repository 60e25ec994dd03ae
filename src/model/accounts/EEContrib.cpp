#include "model/accounts/EEContrib.h"

#include "foundation/model/EnumTypes.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

// Tier lists

void TEEContribTierItems::Assign(const TEEContribTierItems& aItems)
{
    if (&aItems == this)
        return;
    FItems.clear();
    for (const auto& t : aItems.FItems)
        Add(t->High(), t->Percent());
}

namespace {

// Ascending bounds, unbounded (negative) ones last.
bool EEContribTierBefore(const std::unique_ptr<TEEContribTierItem>& a, const std::unique_ptr<TEEContribTierItem>& b)
{
    const bool aOpen = a->High() < 0, bOpen = b->High() < 0;
    if (aOpen != bOpen)
        return bOpen;
    return !aOpen && a->High() < b->High();
}

} // namespace

TEEContribTierItem& TEEContribTierItems::Add(double aHigh, double aPercent)
{
    // After its equals, as a stable sort would place it, without sorting the list again.
    auto item = std::make_unique<TEEContribTierItem>(aHigh, aPercent);
    TEEContribTierItem* added = item.get();
    FItems.insert(std::upper_bound(FItems.begin(), FItems.end(), item, EEContribTierBefore), std::move(item));
    return *added;
}

void TEEContribTierItems::AddAll(const std::vector<std::pair<double, double>>& aTiers)
{
    for (const auto& [high, percent] : aTiers)
        FItems.push_back(std::make_unique<TEEContribTierItem>(high, percent));
    std::stable_sort(FItems.begin(), FItems.end(), EEContribTierBefore);
}

double TEEContribTierItems::NoTierPercent() const
{
    if (FItems.empty() || (FConfig && FConfig->CapLastYear))
        return 0;
    return FItems.back()->Percent();
}

double TEEContribTierItems::GetEmploymentAgePercentContrib(double aEmploymentAge) const
{
    for (const auto& t : FItems)
        if (aEmploymentAge < t->High())
            return t->Percent();
    return NoTierPercent();
}

double TEEContribTierItems::GetContribAgePercentContrib(double aAge) const
{
    return GetEmploymentAgePercentContrib(aAge);
}

double TEEContribTierItems::GetYOSPercentContrib(double aYOS) const
{
    for (const auto& t : FItems)
        if (aYOS <= t->High())
            return t->Percent();
    return NoTierPercent();
}

double TEEContribTierItems::GetEmploymentDatePercentContrib(TDateTime aDOE) const { return GetYOSPercentContrib(aDOE); }

double TEEContribTierItems::GetDatePercentContrib(TDateTime aDate) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (aDate >= (*it)->High())
            return (*it)->Percent();
    return 0;
}

double TEEContribTierItems::GetTieredIncomePercentContrib(Currency aYTDSalary, Currency aSalary) const
{
    const long double e = aYTDSalary.ToExtended() + aSalary.ToExtended();
    for (const auto& t : FItems)
        if (e <= t->High())
            return t->Percent();
    return NoTierPercent();
}

Currency TEEContribTierItems::Cumulative(Currency aIncome) const
{
    const long double x = aIncome.ToExtended();
    Currency prev, sum;
    for (const auto& t : FItems) {
        const Currency top = t->High() < 0 || t->High() >= x ? aIncome : Currency(t->High());
        // A tier's percent makes exact half cents; the running total, not
        // the tier's part, goes to the even cent.
        sum = CentsHalfEvenOf(top - prev, t->Percent() / 100.0L, sum);
        if (x <= t->High())
            break;
        prev = top;
    }
    return sum;
}

Currency TEEContribTierItems::GetTieredIncomeContrib(Currency aYTDSalary, Currency aSalary) const
{
    if (aYTDSalary > aSalary)
        return Cumulative(aYTDSalary) - Cumulative(std::max(aYTDSalary - aSalary, Currency()));
    return Cumulative(aYTDSalary);
}

Currency TEEContribTierItems::GetMTDSalaryContrib(Currency aMTDSalary, Currency aSalary) const
{
    return GetTieredIncomeContrib(aMTDSalary, aSalary);
}

// Service bands

void TEEContribYOSIncomeTier::Assign(const TEEContribYOSIncomeTier& aSource)
{
    FMaxYOS = aSource.FMaxYOS;
    FTiers.Assign(aSource.FTiers);
}

TEEContribYOSIncomeTier& TEEContribYOSIncomeTiers::Add(int aMaxYOS)
{
    if (TEEContribYOSIncomeTier* band = ByExactYOS(aMaxYOS))
        return *band;
    FItems.push_back(std::make_unique<TEEContribYOSIncomeTier>(FConfig, aMaxYOS));
    return *FItems.back();
}

void TEEContribYOSIncomeTiers::Assign(const TEEContribYOSIncomeTiers& aItems)
{
    if (&aItems == this)
        return;
    FItems.clear();
    if (FConfig && aItems.FConfig)
        FConfig->Assign(*aItems.FConfig);
    for (const auto& band : aItems.FItems)
        Add(band->MaxYOS()).Assign(*band);
}

TEEContribYOSIncomeTier* TEEContribYOSIncomeTiers::ByExactYOS(int aMaxYOS) const
{
    for (const auto& band : FItems)
        if (band->MaxYOS() == aMaxYOS)
            return band.get();
    return nullptr;
}

TEEContribYOSIncomeTier* TEEContribYOSIncomeTiers::ByYOS(int aYOS) const
{
    for (const auto& band : FItems)
        if (band->MaxYOS() >= aYOS)
            return band.get();
    if (!FItems.empty() && !(FConfig && FConfig->CapLastYear))
        return FItems.back().get();
    return nullptr;
}

int TEEContribYOSIncomeTiers::IndexByYOS(double aYOS) const
{
    const TEEContribYOSIncomeTier* band = ByYOS(static_cast<int>(aYOS));
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == band)
            return i;
    return -1;
}

Currency TEEContribYOSIncomeTiers::GetTieredYOSIncomeContrib(int aYOS, Currency aYTDSalary, Currency aSalary) const
{
    const TEEContribYOSIncomeTier* band = ByYOS(aYOS);
    return band ? band->Tiers().GetTieredIncomeContrib(aYTDSalary, aSalary) : Currency();
}

Currency TEEContribYOSIncomeTiers::GetTieredYOSIncomePercentContrib(int aYOS, Currency aYTDSalary,
    Currency aSalary) const
{
    return GetTieredYOSIncomeContrib(aYOS, aYTDSalary, aSalary);
}

// The rule

TEEContrib::TEEContrib()
    : FConfig(std::make_unique<TEEContribTierConfig>()),
      FYOSIncomeTiers(std::make_unique<TEEContribYOSIncomeTiers>(FConfig.get())),
      FTieredContribs(std::make_unique<TEEContribTierItems>(FConfig.get()))
{
}

TEEContrib::~TEEContrib() = default;

void TEEContrib::Assign(const TEEContrib& aSource)
{
    if (&aSource == this)
        return;
    FTieredContribs->Assign(*aSource.FTieredContribs);
    FYOSIncomeTiers->Assign(*aSource.FYOSIncomeTiers);
    AfterTaxPercent = aSource.AfterTaxPercent;
    PreTaxPercent = aSource.PreTaxPercent;
    PreTaxMethod = aSource.PreTaxMethod;
    Mandatory = aSource.Mandatory;
    AllowElective = aSource.AllowElective;
    RateChanges = aSource.RateChanges;
    PromptForContrib = aSource.PromptForContrib;
    DollarOffset = aSource.DollarOffset;
    AddPercentContribAboveSSIL = aSource.AddPercentContribAboveSSIL;
    DollarContrib = aSource.DollarContrib;
    FSkipPaycheckDepSchedule.Assign(aSource.FSkipPaycheckDepSchedule);
    FConfig->Assign(*aSource.FConfig);
}

void TEEContrib::Clear()
{
    FTieredContribs->Clear();
    FSkipPaycheckDepSchedule.Clear();
    FYOSIncomeTiers->Clear();
    DollarContrib = Currency();
}

bool TEEContrib::PaycheckHasContribution(int aPaycheckInYear) const
{
    return FSkipPaycheckDepSchedule.IndexOf(aPaycheckInYear) < 0;
}

bool TEEContrib::HasEEPlanContrib1(TDateTime aDOE, TDateTime aContribDate) const
{
    if (AfterTaxPercent > 0)
        return true;
    switch (PreTaxMethod) {
    case ptmPercent:
        return RateChanges ? FTieredContribs->GetDatePercentContrib(aContribDate) > 0 : PreTaxPercent > 0;
    case ptmTierredIncome:
    case ptmEmploymentAge:
    case ptmEmploymentYOS:
    case ptmEmploymentDate:
    case ptmContribAge:
        return FTieredContribs->Count() > 0;
    case ptmTieredYOSIncome:
        return FYOSIncomeTiers->Count() > 0;
    default:
        return false;
    }
}

void TEEContrib::CheckOverrideHook() const
{
    // No override calculation exists for this rule: the plan's own rule stands,
    // and the account learns why its script had no effect.
    if (OnGetCustomCalcTypeActive && OnGetCustomCalcTypeActive(const_cast<TEEContrib*>(this), cpcOverrideContrib)
        && OnMessage)
        OnMessage(QStringLiteral("The plan's override of the employee contribution is not available; "
                                 "the plan's contribution rule is used."));
}

double TEEContrib::PreTaxPercentContrib(Currency aYTDSalary, Currency aSalary, TDateTime aDOE, double aDOEAge,
    TDateTime aContribDate, double aContribAge, double aYOS) const
{
    CheckOverrideHook();
    switch (PreTaxMethod) {
    case ptmNone: return 0;
    case ptmPercent: return PreTaxPercent;
    case ptmTierredIncome: return FTieredContribs->GetTieredIncomePercentContrib(aYTDSalary, aSalary);
    case ptmEmploymentAge: return FTieredContribs->GetEmploymentAgePercentContrib(aDOEAge);
    case ptmEmploymentYOS: return FTieredContribs->GetYOSPercentContrib(aYOS);
    case ptmEmploymentDate: return FTieredContribs->GetEmploymentDatePercentContrib(aDOE);
    case ptmTieredYOSIncome:
        return FYOSIncomeTiers->GetTieredYOSIncomePercentContrib(static_cast<int>(std::trunc(aYOS)), aYTDSalary, aSalary)
            .ToDouble();
    case ptmContribAge: return FTieredContribs->GetContribAgePercentContrib(aContribAge);
    default:
        throw EEEContribError(QStringLiteral("EE Contrib type not defiend: ") + EnumName(PreTaxMethod));
    }
}

Currency TEEContrib::PreTaxDollarContrib(Currency aYTDSalary, Currency aSalary, TDateTime aDOE, double aDOEAge,
    TDateTime aContribDate, double aContribAge, double aYOS) const
{
    switch (PreTaxMethod) {
    case ptmDollar: return DollarContrib;
    case ptmNone: return Currency();
    case ptmTierredIncome:
        CheckOverrideHook();
        return FTieredContribs->GetTieredIncomeContrib(aYTDSalary, aSalary);
    case ptmTieredYOSIncome:
        CheckOverrideHook();
        return FYOSIncomeTiers->GetTieredYOSIncomeContrib(static_cast<int>(std::trunc(aYOS)), aYTDSalary, aSalary);
    default: {
        const double p = PreTaxPercentContrib(aYTDSalary, aSalary, aDOE, aDOEAge, aContribDate, aContribAge, aYOS);
        Currency base = aSalary;
        if (PreTaxMethod == ptmPercent && DollarOffset > 0)
            base = std::max(aSalary - Currency(DollarOffset), Currency());
        // A percent as entered makes exact half cents: to the even cent.
        return CentsHalfEvenOf(base, p / 100.0L);
    }
    }
}

Currency TEEContrib::AfterTaxDollarContrib(Currency aSalary) const
{
    return CentsHalfEvenOf(aSalary, AfterTaxPercent / 100.0L);
}

Currency TEEContrib::TotalContribution(Currency aYTDSalary, Currency aSalary, TDateTime aDOE, double aDOEAge,
    TDateTime aContribDate, double aContribAge, double aYOS) const
{
    return AfterTaxDollarContrib(aSalary)
        + PreTaxDollarContrib(aYTDSalary, aSalary, aDOE, aDOEAge, aContribDate, aContribAge, aYOS);
}
