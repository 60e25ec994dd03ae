#include "model/tax/employer/ERRetSysContrib.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/tax/employer/ERCustomPlan.h"
#include "model/tax/employer/Employer.h"

#include <algorithm>

void FireNotify(const TNotifyEvent& aEvent, void* aSender)
{
    if (aEvent.Call)
        aEvent.Call(aSender);
}

bool ScheduleCheckActive(const QString& aSchedule, int aCheckNo)
{
    if (aCheckNo < 1 || aCheckNo > aSchedule.size())
        return true;
    return aSchedule.at(aCheckNo - 1) != QLatin1Char('F');
}

int ScheduleCountActive(const QString& aSchedule, int aPayPerYear)
{
    int count = 0;
    for (int n = 1; n <= aPayPerYear; ++n)
        if (ScheduleCheckActive(aSchedule, n))
            ++count;
    return count;
}

namespace {

bool FundTypeHidden(int aID)
{
    auto* plans = Config().Configs().FindByName(QStringLiteral("QualifedPlans"));
    if (!plans)
        return false;
    auto* setup = dynamic_cast<TQualifiedPlansSetup*>(&plans->Config());
    return setup && setup->IsHidden(aID);
}

} // namespace

TERRetSysContrib::TERRetSysContrib(TEmployer* aEmployer, TNotifyEvent aOnChanged)
    : FEmployer(aEmployer), FOnChanged(std::move(aOnChanged))
{
}

TERRetSysContrib::~TERRetSysContrib() = default;

void TERRetSysContrib::Changed() { FireNotify(FOnChanged, this); }

void TERRetSysContrib::SetDouble(double& aField, double aValue)
{
    if (aField == aValue)
        return;
    aField = aValue;
    Changed();
}

void TERRetSysContrib::Assign1(const TERRetSysContrib& aSource)
{
    FMatchingPercent = aSource.FMatchingPercent;
    FMaxMatchDollar = aSource.FMaxMatchDollar;
    FPercent = aSource.FPercent;
    FMaxMatchPercent = aSource.FMaxMatchPercent;
    FDollarPerPaycheck = aSource.FDollarPerPaycheck;
    FPreTaxContribMethod = aSource.FPreTaxContribMethod;
    FRothContribMethod = aSource.FRothContribMethod;
    FFundClass = aSource.FFundClass;
    FSchedule = aSource.FSchedule;
    FCustomPlanID = aSource.FCustomPlanID;
    FERMatchesRothContrib = aSource.FERMatchesRothContrib;
    FDCPlan = aSource.FDCPlan ? aSource.FDCPlan->Clone() : nullptr;
}

int TERRetSysContrib::FundTypeID() const { return FFundClass ? FFundClass->ID() : -1; }

void TERRetSysContrib::DropCustomPlan()
{
    FCustomPlanID = 0;
    FDCPlan.reset();
}

void TERRetSysContrib::SelectFundType(int aID)
{
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    TBaseRetireFundTypeClass type = FundTypeHidden(aID) ? nullptr : types.GetByID(aID);
    if (!type && types.Count() > 0)
        type = types.Items(0);
    FFundClass = type;
}

void TERRetSysContrib::SetFundTypeID(int aValue)
{
    if (FFundClass && FFundClass->Custom())
        DropCustomPlan();
    SelectFundType(aValue);
}

QString TERRetSysContrib::FundName() const
{
    if (!FFundClass) {
        TBaseRetireFundTypeClass def = RetireFundTypeClasses().DefaultFundClass();
        return def ? def->FundName() : QString();
    }
    if (FFundClass->Custom() && FDCPlan)
        return FDCPlan->FundName();
    return FFundClass->FundName();
}

bool TERRetSysContrib::IsCustomPlan() const { return FFundClass && FFundClass->Custom(); }

bool TERRetSysContrib::SupportsRoth() const
{
    if (IsCustomPlan()) {
        TBaseRetireFundTypeClass own = FDCPlan ? FDCPlan->FundClass() : nullptr;
        return own && own->SupportsRoth();
    }
    return FFundClass && FFundClass->SupportsRoth();
}

void TERRetSysContrib::LoadCustomPlan()
{
    FDCPlan.reset();
    if (FOnGetCustomPlan)
        FOnGetCustomPlan(this, FCustomPlanID, FDCPlan);
    else
        FDCPlan = LoadCustomDCPlan(FCustomPlanID);
}

void TERRetSysContrib::SetCustomPlanID(int aValue)
{
    bool changed = false;
    if (aValue != FCustomPlanID) {
        FCustomPlanID = aValue;
        LoadCustomPlan();
        changed = true;
    }
    if (!FDCPlan) {
        FPreTaxContribMethod = ecmPercent;
        TBaseRetireFundTypeClass def = RetireFundTypeClasses().DefaultFundClass();
        if (def)
            SetFundTypeID(def->ID());
        changed = true;
    }
    if (changed)
        Changed();
    if (FCustomPlanID == 0 || !FDCPlan)
        FPreTaxContribMethod = ecmPercent;
}

void TERRetSysContrib::SetPreTaxContribMethod(TEEContribMethod aValue)
{
    if (SetIfDiffers(FPreTaxContribMethod, aValue))
        Changed();
}

void TERRetSysContrib::SetRothContribMethod(TEEContribMethod aValue)
{
    if (SetIfDiffers(FRothContribMethod, aValue))
        Changed();
}

void TERRetSysContrib::SetEEMethodID(int aValue)
{
    SetPreTaxContribMethod(aValue == ecmPercent ? ecmPercent : ecmDollar);
}

void TERRetSysContrib::SetRothContribMethodID(int aValue)
{
    SetRothContribMethod(aValue == ecmPercent ? ecmPercent : ecmDollar);
}

void TERRetSysContrib::SetERMatchesRothContrib(bool aValue)
{
    if (SetIfDiffers(FERMatchesRothContrib, aValue))
        Changed();
}

void TERRetSysContrib::SetDollarPerPaycheck(double aValue) { SetDouble(FDollarPerPaycheck, aValue); }
void TERRetSysContrib::SetPercent(double aValue) { SetDouble(FPercent, aValue); }
void TERRetSysContrib::SetMatchingPercent(double aValue) { SetDouble(FMatchingPercent, aValue); }
void TERRetSysContrib::SetMaxMatchPercent(double aValue) { SetDouble(FMaxMatchPercent, aValue); }
void TERRetSysContrib::SetMaxMatchDollar(double aValue) { SetDouble(FMaxMatchDollar, aValue); }

void TERRetSysContrib::SetSchedule(const QString& aValue)
{
    if (aValue.compare(FSchedule, Qt::CaseInsensitive) == 0)
        return;
    FSchedule = aValue;
    Changed();
}

bool TERRetSysContrib::GetCheckActive(int aIndex) const { return ScheduleCheckActive(FSchedule, aIndex); }

int TERRetSysContrib::CountActive() const
{
    return ScheduleCountActive(FSchedule, FEmployer ? FEmployer->PayPerYear() : 0);
}

bool TERRetSysContrib::CombinedPreTaxRothERMatching() const
{
    if (IsCustomPlan())
        return FDCPlan && FDCPlan->HasRothAct() && FDCPlan->RothMatchesWithPreTax();
    return FERMatchesRothContrib;
}

bool TERRetSysContrib::HasERContrib() const
{
    if (IsCustomPlan())
        return FDCPlan && FDCPlan->HasERContrib();
    // A match without a cap of the matched percent is still a match.
    return FMatchingPercent > 0 || FPercent > 0 || FDollarPerPaycheck > 0;
}

bool TERRetSysContrib::HasERRothContrib() const
{
    return IsCustomPlan() && FDCPlan && FDCPlan->HasERRothContrib();
}

bool TERRetSysContrib::RequiresDOEDOB() const { return FDCPlan && FDCPlan->RequiresDOEDOB(); }

bool TERRetSysContrib::RequiresYOS() const { return FDCPlan && FDCPlan->MaxYOSRequired() > 0; }

bool TERRetSysContrib::AllowEEElectiveContrib() const { return !FDCPlan || FDCPlan->AllowElective(); }

double TERRetSysContrib::Contrib(int aDate, int aNextDate, bool aIsLastCheck, Currency aEEIncome,
    Currency aYTDIncome, Currency aEEContrib, Currency aEROutsideContrib, Currency aAnnualSalaryLimit, double aAge,
    double aYOS, int aPayPerYear)
{
    if (IsCustomPlan()) {
        if (aPayPerYear < 1 || !FDCPlan)
            return 0;
        TERCustomPlanCheck check;
        check.Date = aDate;
        check.NextDate = aNextDate;
        check.IsLastCheck = aIsLastCheck;
        check.EEIncome = aEEIncome;
        check.YTDIncome = aYTDIncome;
        check.Age = aAge;
        check.YOS = aYOS;
        Currency contrib = FDCPlan->ERContribution(check, aAnnualSalaryLimit, aEROutsideContrib, aEEContrib);
        if (FDCPlan->CustomAllowERContrib()) {
            const Currency limit = FDCPlan->CustomERLimit();
            if (limit >= Currency() && limit < contrib)
                contrib = limit;
        }
        return RoundCurrencyToCents(contrib).ToDouble();
    }
    // Percents of few decimals make exact half cents: to the even cent. The
    // cents of the smaller of match and cap are the smaller of their cents.
    long double match = 0;
    if (FMatchingPercent > 0) {
        Currency m = CentsHalfEvenOf(aEEContrib, FMatchingPercent / 100.0L);
        if (FMaxMatchPercent > 0) {
            const long double capShare = static_cast<long double>(FMatchingPercent) * FMaxMatchPercent / 10000.0L;
            m = std::min(m, CentsHalfEvenOf(aEEIncome, capShare));
        }
        match = m.ToExtended();
        if (FMaxMatchDollar > 0 && match > FMaxMatchDollar)
            match = FMaxMatchDollar;
    }
    // The percent part keeps its cents.
    const long double percentPart = CentsHalfEvenOf(aEEIncome, FPercent / 100.0L).ToExtended();
    return static_cast<double>(match + percentPart + FDollarPerPaycheck);
}

double TERRetSysContrib::RothContrib(double aYOS, double aSalary, double aYTDSalary, double aEEContrib,
    double aAnnualSalaryLimit)
{
    if (!IsCustomPlan() || !FDCPlan || FDCPlan->RothMatchesWithPreTax())
        return 0;
    const Currency c = FDCPlan->RothMatchContribution(aYOS, Currency(aSalary), Currency(aYTDSalary),
        Currency(aEEContrib), Currency(aAnnualSalaryLimit));
    return RoundCurrencyToCents(c).ToDouble();
}

void TERRetSysContrib::MatchingMaxPercent(double aPaycheckIncome, double aYOS, double& aCombinedPercent,
    double& aPreTaxPercent, double& aRothPercent)
{
    if (IsCustomPlan() && FDCPlan) {
        FDCPlan->MatchingMaxPercent(aYOS, Currency(aPaycheckIncome), aCombinedPercent, aPreTaxPercent, aRothPercent);
        return;
    }
    aRothPercent = 0;
    aPreTaxPercent = FMaxMatchPercent > 0 && FMatchingPercent > 0 ? FMaxMatchPercent : 0;
    // Simple terms have one cap for whatever the match counts.
    aCombinedPercent = aPreTaxPercent;
}

QString TERRetSysContrib::Description(const QString& aProfitSharingClass, bool aAllowBlankDescrip) const
{
    if (IsCustomPlan())
        return FDCPlan ? FDCPlan->ERContribDescrip(aProfitSharingClass, aAllowBlankDescrip) : QString();
    return StandardERContribDescription(aAllowBlankDescrip, FMaxMatchDollar, FMaxMatchPercent, FMatchingPercent,
        FPercent, FDollarPerPaycheck);
}
