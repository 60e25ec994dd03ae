#include "model/plans/definitions/DCPlan.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

Currency DCCents(Currency aValue) { return RoundCurrencyToCents(aValue); }

Currency DCPct(Currency aBase, double aPercent) { return aBase * (aPercent / 100.0); }

// Ten-thousandths, as the YOS percent match keeps its steps.
Currency DCFour(long double aValue) { return Currency(aValue); }

int DCMonthOf(TDateTime aDate) { return DateTime::ToQDate(aDate).month(); }
int DCYearOf(TDateTime aDate) { return DateTime::ToQDate(aDate).year(); }

void DCSortTiers(TContribTiers& aTiers, bool aByMaxPercent)
{
    std::vector<TContribTier> items;
    for (int i = 0; i < aTiers.Count(); ++i)
        items.push_back(aTiers.Items(i));
    std::stable_sort(items.begin(), items.end(), [aByMaxPercent](const TContribTier& a, const TContribTier& b) {
        const bool an = a.High() < 0, bn = b.High() < 0;
        if (an != bn)
            return bn;
        if (a.High() != b.High())
            return a.High() < b.High();
        return aByMaxPercent && a.MaxPercent() < b.MaxPercent();
    });
    aTiers.Clear();
    for (const TContribTier& t : items)
        aTiers.Add(t.High(), t.Percent(), t.MaxPercent());
}

} // namespace

Currency DCEligiblePay(Currency aPaycheckSalary, Currency aYTDSalary, Currency aAnnualSalaryLimit)
{
    // The year's salary before this paycheck decides the room left under the limit.
    const Currency room = aAnnualSalaryLimit - (aYTDSalary - aPaycheckSalary);
    return std::max(Currency(), std::min(aPaycheckSalary, room));
}

void TDCERBaseMatchingContrib::Assign(const TDCERBaseMatchingContrib& aMatching)
{
    Tiers.Assign(aMatching.Tiers);
    MatchPercent = aMatching.MatchPercent;
    MatchMaxPercent = aMatching.MatchMaxPercent;
    MatchMaxDollar = aMatching.MatchMaxDollar;
    CalcTiered = aMatching.CalcTiered;
}

void TDCERBaseMatchingContrib::AddPercentMatchingTier(double aPercent, double aMatching)
{
    Tiers.Add(aPercent, aMatching);
    SortTiers();
}

void TDCERBaseMatchingContrib::AddYOSPercentMachingTier(double aPercent, double aMatching, double aMaxPercent)
{
    Tiers.Add(aPercent, aMatching, aMaxPercent);
    DCSortTiers(Tiers, true);
}

void TDCERBaseMatchingContrib::SortTiers()
{
    DCSortTiers(Tiers, false);
}

Currency TDCERBaseMatchingContrib::TieredMatch(Currency aPay, Currency aYTD, Currency aEEContrib, Currency aLimit) const
{
    const Currency e = DCEligiblePay(aPay, aYTD, aLimit);
    if (e <= Currency() || aEEContrib <= Currency() || aPay <= Currency())
        return Currency();
    const double r = static_cast<double>(aEEContrib / aPay);
    Currency sum;
    double low = 0;
    for (int i = 0; i < Tiers.Count(); ++i) {
        const TContribTier& t = Tiers.Items(i);
        const double f = std::min(t.High(), r) - low;
        if (f <= 0)
            break;
        sum += DCCents(aPay * (t.Percent() * f));
        low = t.High();
        if (r <= t.High())
            break;
    }
    if (e < aPay)
        sum = sum * static_cast<double>(e / aPay);
    return sum;
}

Currency TDCERBaseMatchingContrib::Contribution(double, Currency aIncome, Currency aYTDIncome, Currency aEEContrib,
                                                Currency aAnnualIncomeLimit) const
{
    const Currency e = DCEligiblePay(aIncome, aYTDIncome, aAnnualIncomeLimit);
    if (e <= Currency())
        return Currency();
    Currency m;
    if (aEEContrib > Currency() && MatchPercent > 0) {
        m = aEEContrib * (MatchPercent / 100.0);
        if (MatchMaxPercent > 0)
            m = std::min(m, aIncome * (MatchPercent / 100.0 * MatchMaxPercent / 100.0));
        m = DCCents(m);
        if (MatchMaxDollar > 0)
            m = std::min(m, Currency(MatchMaxDollar));
        if (aIncome > e && aIncome > Currency())
            m = m * static_cast<double>(e / aIncome);
    }
    if (CalcTiered)
        m += TieredMatch(aIncome, aYTDIncome, aEEContrib, aAnnualIncomeLimit);
    return m;
}

bool TDCERBaseMatchingContrib::HasERContrib() const
{
    const bool rothWithPreTax = FPlan && FPlan->ERRothContrib && FPlan->ERRothContrib->ERMatchesWithPreTaxContrib;
    return OwnMatch() || rothWithPreTax || (CalcTiered && HasTiers());
}

bool TDCERBaseMatchingContrib::HasMatch() const
{
    return OwnMatch() || (CalcTiered && HasTiers());
}

TEnumSet<TERContribType> TDCERBaseMatchingContrib::ContribTypes() const
{
    TEnumSet<TERContribType> types;
    if (OwnMatch())
        types.Include(ectERMatching);
    return types;
}

double TDCERBaseMatchingContrib::EffectiveMatchMax(Currency aPay) const
{
    if (MatchMaxDollar > 0 && aPay > Currency())
        return std::min(MatchMaxPercent, MatchMaxDollar / aPay.ToDouble() * 100.0);
    return MatchMaxPercent;
}

void TDCERRothMatchingContrib::Assign(const TDCERRothMatchingContrib& aItem)
{
    TDCERBaseMatchingContrib::Assign(aItem);
    ERMatchesWithPreTaxContrib = aItem.ERMatchesWithPreTaxContrib;
}

bool TDCERRothMatchingContrib::HasERContrib() const
{
    const TBaseRetireFundTypeClass fund = FPlan ? FPlan->FundClass() : nullptr;
    return fund && fund->SupportsRoth() && TDCERBaseMatchingContrib::HasERContrib();
}

bool TDCERRothMatchingContrib::HasMatch() const
{
    return ERMatchesWithPreTaxContrib || TDCERBaseMatchingContrib::HasMatch();
}

TDCERContrib::TDCERContrib(TDCPlan* aDCPlan) : TDCERBaseMatchingContrib(aDCPlan)
{
    CalcTiered = false;
}

void TDCERContrib::Assign(const TDCERContrib& aItem)
{
    TDCERBaseMatchingContrib::Assign(aItem);
    DollarContribValue = aItem.DollarContribValue;
    FDollarContribFreq = aItem.FDollarContribFreq;
    TierMethod = aItem.TierMethod;
    CustomCalcValue = aItem.CustomCalcValue;
    Percent = aItem.Percent;
    AllowCustomValues = aItem.AllowCustomValues;
    ConditionalEEMin = aItem.ConditionalEEMin;
    ConditionalERContrib = aItem.ConditionalERContrib;
    FAggregateLimit = aItem.FAggregateLimit;
    HasDollarContrib = aItem.HasDollarContrib;
    ProfitSharing.Assign(aItem.ProfitSharing);
    ProfitSharing.SSICustomPercent = aItem.ProfitSharing.SSICustomPercent;
    ProfitSharing.SSIMethod = aItem.ProfitSharing.SSIMethod;
    ScriptOverride = aItem.ScriptOverride;
    DepositTiming = aItem.DepositTiming;
    EditableMethods = aItem.EditableMethods;
    MatchHasTrueUp = aItem.MatchHasTrueUp;
    SSWB = aItem.SSWB;
}

void TDCERContrib::SortTiers()
{
    DCSortTiers(Tiers, TierMethod == etmYOSPercentMatching);
}

void TDCERContrib::SetDollarContribFreq(TEmployerDollarContribFreq aValue)
{
    FDollarContribFreq = aValue;
    HasDollarContrib = aValue != edcfNone;
}

void TDCERContrib::AddSalaryTier(Currency aSalary, double aPercent)
{
    if (TierMethod != etmSalary)
        throw ERetirePlanException(QStringLiteral("Can not assign to DC salary tier"));
    Tiers.Add(aSalary.ToDouble(), aPercent / 100.0);
}

void TDCERContrib::AddAgeTier(double aAge, double aPercent)
{
    if (TierMethod != etmAge)
        throw ERetirePlanException(QStringLiteral("Can not assign to DC age tier"));
    Tiers.Add(aAge, aPercent / 100.0);
}

void TDCERContrib::AddYOSTier(double aYOS, double aPercent)
{
    if (TierMethod != etmYOS)
        throw ERetirePlanException(QStringLiteral("Can not assign to DC age tier"));
    Tiers.Add(aYOS, aPercent / 100.0);
}

Currency TDCERContrib::SalaryTierAmount(Currency aSalary) const
{
    Currency amount;
    Currency low;
    for (int i = 0; i < Tiers.Count(); ++i) {
        const TContribTier& t = Tiers.Items(i);
        const Currency high(t.High());
        const Currency upper = t.High() < 0 ? aSalary : std::min(high, aSalary);
        amount = DCCents(amount + (upper - low) * t.Percent());
        if (t.High() >= 0 && aSalary <= high)
            break;
        low = upper;
    }
    return amount;
}

Currency TDCERContrib::YOSPercentMatch(Currency aPay, double aYOS, Currency aEEContrib) const
{
    if (aEEContrib <= Currency() || aPay <= Currency())
        return Currency();
    const double r = static_cast<double>(RoundHalfEven(static_cast<long double>(aEEContrib / aPay) * 10000)) / 10000.0;
    Currency amount;
    double low = 0;
    bool used = false;
    double usedHigh = 0;
    for (int i = 0; i < Tiers.Count(); ++i) {
        const TContribTier& t = Tiers.Items(i);
        if (used && std::fabs(t.High() - usedHigh) > 0.0001)
            break;
        if (!used && t.High() < aYOS && i < Tiers.Count() - 1)
            continue;
        used = true;
        usedHigh = t.High();
        amount = DCFour((amount + aPay * (t.Percent() * (std::min(r, t.MaxPercent()) - low))).ToExtended());
        low = t.MaxPercent();
        if (r <= t.MaxPercent())
            break;
    }
    return amount;
}

Currency TDCERContrib::CalcERContribution(const TDCPayPeriod& aPeriod)
{
    const Currency p = aPeriod.PaycheckSalary;
    const Currency ytd = aPeriod.YTDSalary;
    const Currency limit = aPeriod.AnnualSalaryLimit;
    const Currency ee = aPeriod.EEContrib;
    const Currency e = DCEligiblePay(p, ytd, limit);
    CustomCalcValue = 0;

    const Currency r = Contribution(aPeriod.YOS, p, ytd, ee, limit);
    Currency sum;
    if (SSWB.Active) {
        const Currency before = ytd - p;
        const Currency w = aPeriod.SSWageBase;
        if (limit > before) {
            if (w > before) {
                const Currency below = std::min({ytd, limit, w}) - before;
                if (below > Currency())
                    sum += DCCents(DCPct(below, SSWB.PercentBelow));
            }
            if (w < ytd) {
                const Currency above = std::min(ytd, limit) - std::max(w, before);
                if (above > Currency())
                    sum += DCCents(DCPct(above, SSWB.PercentAbove));
            }
        }
    }
    if (Percent > 0 && e > Currency())
        sum += DCCents(DCPct(e, Percent));
    if (HasDollarContrib) {
        bool fires = false;
        switch (FDollarContribFreq) {
        case edcfAllChecks: fires = true; break;
        case edcfLastOfMonth:
            fires = DCMonthOf(aPeriod.Date) != DCMonthOf(aPeriod.NextDate) || DCYearOf(aPeriod.Date) != DCYearOf(aPeriod.NextDate);
            break;
        case edcfLastOfQuarter:
            fires = (DCMonthOf(aPeriod.Date) - 1) / 3 != (DCMonthOf(aPeriod.NextDate) - 1) / 3
                    || DCYearOf(aPeriod.Date) != DCYearOf(aPeriod.NextDate);
            break;
        case edcfLastOfYear: fires = DCYearOf(aPeriod.Date) != DCYearOf(aPeriod.NextDate); break;
        case edcfNone: break;
        }
        if (fires)
            sum += DollarContribValue;
    }
    if (ee > Currency() && ConditionalEEMin > 0 && ConditionalERContrib > 0 && e > Currency()
        && ConditionalEEMin / 100.0 <= static_cast<double>(ee / e) + 0.001)
        sum += DCCents(DCPct(e, ConditionalERContrib));
    // A tier list without a tier method has nothing to say: no tiers apply.
    if (e > Currency() && HasTiers() && TierMethod != etmNone) {
        switch (TierMethod) {
        case etmSalary: {
            // The part of the year's salary under the limit that this paycheck adds.
            const Currency top = std::min(ytd, limit);
            sum += SalaryTierAmount(top) - SalaryTierAmount(top - e);
            break;
        }
        case etmAge:
            for (int i = 0; i < Tiers.Count(); ++i)
                if (aPeriod.Age <= Tiers.Items(i).High()) {
                    sum += e * Tiers.Items(i).Percent();
                    break;
                }
            break;
        case etmYOS: {
            double prev = 0;
            for (int i = 0; i < Tiers.Count(); ++i) {
                const TContribTier& t = Tiers.Items(i);
                if (prev <= aPeriod.YOS && aPeriod.YOS <= t.High()) {
                    sum += e * t.Percent();
                    break;
                }
                prev = t.High();
            }
            break;
        }
        case etmPercentMatching:
            if (ee > Currency())
                sum += TieredMatch(p, ytd, ee, limit);
            break;
        case etmYOSPercentMatching:
            if (ee > Currency()) {
                Currency m = YOSPercentMatch(p, aPeriod.YOS, ee);
                if (p > e)
                    m = m * static_cast<double>(e / p);
                sum += m;
            }
            break;
        case etmNone:
            break;
        }
    }
    sum = DCCents(sum);
    Currency total = r + sum + aPeriod.EROutsideContrib;
    if (FPlan && FPlan->HasRothAct() && FPlan->ERRothContrib->ERMatchesWithPreTaxContrib && FAggregateLimit > 0)
        total = std::min(total, DCCents(DCPct(p, FAggregateLimit)));
    return total;
}

void TDCERContrib::GetMatchingMaxPercent(Currency aPaycheckIncome, double aYOS, double& aCombinedPercent,
                                         double& aPreTaxPercent, double& aRothPercent) const
{
    aCombinedPercent = aPreTaxPercent = aRothPercent = 0;
    double result = 0;
    if (HasMatch()) {
        double t = 0;
        if (TierMethod == etmPercentMatching && HasTiers()) {
            t = Tiers.Items(Tiers.Count() - 1).High() * 100;
        } else if (TierMethod == etmYOSPercentMatching && HasTiers()) {
            // The upper band end of the tier group that applies to the member's service.
            double group = Tiers.Items(Tiers.Count() - 1).High();
            for (int i = 0; i < Tiers.Count(); ++i)
                if (Tiers.Items(i).High() >= aYOS) {
                    group = Tiers.Items(i).High();
                    break;
                }
            for (int i = 0; i < Tiers.Count(); ++i)
                if (std::fabs(Tiers.Items(i).High() - group) <= 0.0001)
                    t = std::max(t, Tiers.Items(i).MaxPercent() * 100);
        }
        if (ConditionalEEMin > 0 && ConditionalERContrib > 0)
            t = std::max(t, ConditionalEEMin);
        result = std::max(EffectiveMatchMax(aPaycheckIncome), t);
    }
    if (FPlan && FPlan->ERRothContrib->ERMatchesWithPreTaxContrib) {
        aCombinedPercent = result;
    } else {
        aPreTaxPercent = result;
        if (FPlan)
            aRothPercent = FPlan->ERRothContrib->EffectiveMatchMax(aPaycheckIncome);
    }
}

bool TDCERContrib::HasERContrib() const
{
    return TDCERBaseMatchingContrib::HasERContrib() || (TierMethod != etmNone && HasTiers())
           || (ConditionalEEMin > 0 && ConditionalERContrib > 0) || Percent > 0 || ScriptOverride;
}

bool TDCERContrib::HasMatch() const
{
    return TDCERBaseMatchingContrib::HasERContrib()
           || (HasTiers() && (TierMethod == etmPercentMatching || TierMethod == etmYOSPercentMatching))
           || (ConditionalEEMin > 0 && ConditionalERContrib > 0) || ScriptOverride;
}

TEnumSet<TERContribType> TDCERContrib::ContribTypes() const
{
    TEnumSet<TERContribType> types = TDCERBaseMatchingContrib::ContribTypes();
    if (Percent > 0)
        types.Include(ectPercentOfSalary);
    if (ProfitSharing.HasContrib())
        types.Include(ectProfitSharing);
    if (FDollarContribFreq != edcfNone && DollarContribValue > Currency())
        types.Include(ectDollar);
    if (ConditionalEEMin > 0 && ConditionalERContrib > 0)
        types.Include(ectConditionalContrib);
    if ((TierMethod == etmPercentMatching || TierMethod == etmYOSPercentMatching) && HasTiers())
        types.Include(ectTieredMatching);
    return types;
}

double TDCERContrib::MaxYOSRequired() const
{
    if (TierMethod == etmYOS || TierMethod == etmYOSPercentMatching)
        return Tiers.PenultimateYOSRequired();
    return 0;
}

double TDCERContrib::AggregateLimit() const
{
    return FPlan && FPlan->HasRothAct() && FPlan->ERRothContrib->ERMatchesWithPreTaxContrib ? FAggregateLimit : 0;
}

TDCPlan::TDCPlan()
    : ERContrib(std::make_unique<TDCERContrib>(this)), ContribLimits(std::make_unique<TAnnualContribInfo>()),
      ERRothContrib(std::make_unique<TDCERRothMatchingContrib>(this))
{
}

TDCPlan::~TDCPlan() = default;

void TDCPlan::SetFundClass(TBaseRetireFundTypeClass aClass)
{
    FFundClass = aClass;
    ContribLimits->SetFundClass(aClass);
    if (aClass) {
        ContribPlanType = aClass->FundType();
        DCPlanType = aClass->FundName();
    }
}

bool TDCPlan::HasRothAct() const
{
    return FHasRothAct && FFundClass && FFundClass->AllowEEContrib() && EEContrib->AllowElective
           && FFundClass->SupportsRoth();
}

bool TDCPlan::RequiresDOE() const
{
    return MaxYOSRequired() > 0 || DOEStarting > 0 || DOEEnding > 0 || ESOP.Active;
}

double TDCPlan::MaxYOSRequired() const
{
    double years = std::max(ERContrib->MaxYOSRequired(), QualifyingYears);
    if (ScriptedYOSRequired > 0 && CustomPensionCalcs->Active(cpcDCOverrideERContrib))
        years = std::max(years, ScriptedYOSRequired);
    return years;
}

void TDCPlan::Assign(const TPensionPlan& aPlan)
{
    if (&aPlan == this)
        return;
    TPensionPlan::Assign(aPlan);
    const auto* p = dynamic_cast<const TDCPlan*>(&aPlan);
    if (!p)
        return;
    ContribPlanType = p->ContribPlanType;
    ERContrib->Assign(*p->ERContrib);
    ContribLimits->Assign(*p->ContribLimits);
    DCPlanType = p->DCPlanType;
    ERRothContrib->Assign(*p->ERRothContrib);
    FHasRothAct = p->FHasRothAct;
    FFundClass = p->FFundClass;
    AnnualPercentFee = p->AnnualPercentFee;
    QualifyingYears = p->QualifyingYears;
    PreTaxAllowsLoans = p->PreTaxAllowsLoans;
    RothAllowsLoans = p->RothAllowsLoans;
    ESOP = p->ESOP;
    ScriptedYOSRequired = p->ScriptedYOSRequired;
    ScriptedAgeRequired = p->ScriptedAgeRequired;
}

void TDCPlan::InitializePlan()
{
    TPensionPlan::InitializePlan();
    ERContrib->ScriptOverride = CustomPensionCalcs->Active(cpcDCOverrideERContrib);
}

QString TDCPlan::GetERContribDescrip(const QString& aProfitSharingClass, bool aAllowBlankDescip) const
{
    TERContribDescriptionSettings s;
    const TDCERContrib& er = *ERContrib;
    s.Percent = er.Percent;
    s.DollarContrib = er.DollarContribValue.ToDouble();
    s.MatchPercent = er.MatchPercent;
    s.MaxMatchPercent = er.MatchMaxPercent;
    s.MaxMatchDollar = er.MatchMaxDollar;
    s.ConditionalEEMin = er.ConditionalEEMin;
    s.ConditionalERContrib = er.ConditionalERContrib;
    const bool allClasses = aProfitSharingClass.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
    s.ProfitSharing = allClasses ? er.ProfitSharing.FlatPercent : er.ProfitSharing.EmployeeClasses().RateByClass(aProfitSharingClass);
    s.ProfitSharingMaxDollar = er.ProfitSharing.MaxDollar;
    s.ProfitSharingSSOption = er.ProfitSharing.SSIMethod;
    s.ProfitSharingSSCustom = er.ProfitSharing.SSICustomPercent;
    s.ProfitSharingClasses = allClasses ? &er.ProfitSharing.EmployeeClasses() : nullptr;
    s.DollarContribFreq = er.DollarContribFreq();
    s.TierMethod = er.TierMethod;
    s.Tiers = &er.Tiers;
    s.HasRoth = HasRothAct();
    s.RothMatchPercent = ERRothContrib->MatchPercent;
    s.RothMaxPercent = ERRothContrib->MatchMaxPercent;
    s.RothMaxDollar = ERRothContrib->MatchMaxDollar;
    s.AggregateLimit = er.AggregateLimit();
    s.RothTieredMatching = ERRothContrib->CalcTiered && ERRothContrib->HasTiers();
    s.RothTiers = &ERRothContrib->Tiers;
    s.RothMatchesWithPreTax = ERRothContrib->ERMatchesWithPreTaxContrib;
    s.CustomERAnnualLimit = ContribLimits->CustomLimits() ? ContribLimits->ERAnnualLimit().ToDouble() : 0;
    s.PlanWaitYears = MaxYOSRequired();
    s.ERDepositTiming = er.DepositTiming;
    s.SSWBActive = er.SSWB.Active;
    s.SSWBPercentBelow = er.SSWB.PercentBelow;
    s.SSWBPercentAbove = er.SSWB.PercentAbove;
    const QString text = ERContribBook().GetERContribDescription(s);
    if (text.isEmpty() && !aAllowBlankDescip)
        return ERContribBook().NoERContrib();
    return text;
}
