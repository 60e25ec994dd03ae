#include "engine/projection/person/RetirePerson.h"

#include "model/accountbase/RetireActMgr.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/person/FederalPlanAccount.h"
#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PensionPlan.h"
#include "platform/script/Scripter.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <typeindex>

namespace {

// 1 January 1940: an earlier hire date is missing or implausible.
constexpr TDateTime RetirePersonEarliestHire = 14611;

// Whole 365.25-day years between two dates.
double RetirePersonWholeYears(TDateTime aFrom, TDateTime aTo)
{
    return std::trunc(std::fabs(aTo - aFrom) / 365.25);
}

} // namespace

// ---------------------------------------------------------------------------
// TPensionAccounts

TPensionAccounts::~TPensionAccounts() = default;

TPensionAccount& TPensionAccounts::Add(std::unique_ptr<TPensionAccount> aAccount)
{
    return *FItems.emplace_back(std::move(aAccount));
}

void TPensionAccounts::Clear() { FItems.clear(); }

// ---------------------------------------------------------------------------
// TRetirePerson

TRetirePerson::TRetirePerson(TRetireActMgr* aActMgr, TClientSpouse aClientSpouse, TLifeExpectancyValues* aLifeValues)
    : TRetirePersonBase(aActMgr, aClientSpouse, aLifeValues), FPensionAccounts(std::make_unique<TPensionAccounts>())
{
    FSocialSecurity = std::make_unique<TSocialSecurityAct>(aActMgr, this);
}

TRetirePerson::~TRetirePerson()
{
    FPensionAccounts.reset();
    FSocialSecurity.reset();
    FDefaultDBAct = nullptr;
    FDefaultDCAct = nullptr;
    FPlanAccount.reset();
}

TPensionPlanType TRetirePerson::PlanTypeOf(int aPlanID)
{
    if (OnGetPlanType) {
        TPensionPlanType kind = pptNone;
        bool handled = false;
        OnGetPlanType(this, aPlanID, kind, handled);
        if (handled)
            return kind;
    }
    return PensionPlanData().GetPensionPlanType(aPlanID);
}

std::unique_ptr<TPensionAccount> TRetirePerson::CreateAccount(int aPlanID, TPensionPlanType aPlanType)
{
    std::unique_ptr<TPensionAccount> account;
    if (OnCreatePensionAct)
        OnCreatePensionAct(this, aPlanID, account, aPlanType);
    // A host that supplies the account supplies its plan too.
    if (account)
        return account;
    if (aPlanType == pptDB) {
        if (GetIsFederalPlan(aPlanID))
            account = CreateFederalPlanAccount(ActMgr(), this, aPlanID);
        else
            account = std::make_unique<TDBAccount>(ActMgr(), this);
    } else if (aPlanType == pptDC) {
        account = std::make_unique<TDCAccount>(ActMgr(), this);
    }
    // Each account runs its own copy of the plan's scripts.
    if (account)
        if (std::unique_ptr<TPensionPlan> plan = PensionPlanData().CreatePensionPlan(aPlanID))
            account->SetPlan(std::move(plan));
    return account;
}

void TRetirePerson::SetPlanID(int aPlanID)
{
    if (aPlanID == FPlanID)
        return;
    FPlanID = aPlanID;
    FDefaultDBAct = nullptr;
    FDefaultDCAct = nullptr;
    FPlanAccount.reset();
    FPensionActType = PlanTypeOf(aPlanID);
    FPlanAccount = CreateAccount(aPlanID, FPensionActType);
    if (FPlanAccount) {
        if (auto* db = dynamic_cast<TDBAccount*>(FPlanAccount.get()))
            FDefaultDBAct = db;
        else if (auto* dc = dynamic_cast<TDCAccount*>(FPlanAccount.get()))
            FDefaultDCAct = dc;
        FPlanAccount->Initialize();
    }
    PrepareScripts(FPlanAccount.get());
}

TPensionAccount* TRetirePerson::Pension() const
{
    for (int i = 0; i < FPensionAccounts->Count(); ++i)
        if (FPensionAccounts->Items(i).RunningScript())
            return &FPensionAccounts->Items(i);
    return FPlanAccount.get();
}

TDBAccount* TRetirePerson::DBAct() const
{
    for (int i = 0; i < FPensionAccounts->Count(); ++i)
        if (auto* db = dynamic_cast<TDBAccount*>(&FPensionAccounts->Items(i)); db && db->RunningScript())
            return db;
    return FDefaultDBAct;
}

TDCAccount* TRetirePerson::DCAct() const
{
    for (int i = 0; i < FPensionAccounts->Count(); ++i)
        if (auto* dc = dynamic_cast<TDCAccount*>(&FPensionAccounts->Items(i)); dc && dc->RunningScript())
            return dc;
    return FDefaultDCAct;
}

TPensionAccount* TRetirePerson::AddPensionAct(int aPlanID)
{
    std::unique_ptr<TPensionAccount> account = CreateAccount(aPlanID, PlanTypeOf(aPlanID));
    if (!account)
        return nullptr;
    TPensionAccount& added = FPensionAccounts->Add(std::move(account));
    PrepareScripts(&added);
    return &added;
}

void TRetirePerson::PrepareScripts(TPensionAccount* aPensionAct)
{
    TPensionPlan* plan = aPensionAct ? aPensionAct->Plan() : nullptr;
    if (!plan) {
        if (OnActChanged)
            OnActChanged(aPensionAct);
        return;
    }
    if (!plan->CustomPensionCalcs)
        return;
    TCustomPensionCalcMgr& calcs = *plan->CustomPensionCalcs;
    for (int i = 0; i < calcs.ItemCount(); ++i) {
        TCustomPensionCalc& calc = *calcs.ByIndex(i);
        TScriptClass* cls = calc.Scripter().ClassOfType(std::type_index(typeid(TRetirePerson)));
        if (!cls)
            cls = calc.Scripter().ClassOfType(std::type_index(typeid(TRetirePersonBase)));
        calc.AddObjectToScript(QString(STR_SCRIPT_PERSON), cls ? this : nullptr, cls);
    }
}

TDateTime TRetirePerson::ServiceEndDate() const
{
    if (FPensionActType == pptDB && FDefaultDBAct)
        return FDefaultDBAct->SeparationDate();
    return RetireDate();
}

bool TRetirePerson::WithHistory() const { return PlanHistory().Count() > 0; }

void TRetirePerson::EnsureYOS() const
{
    auto* self = const_cast<TRetirePerson*>(this);
    if (NeedsRecalc())
        self->Recalculate();
    if (FPlanAccount && FPlanAccount->Dirty() && !FPlanAccount->Calculating() && FPlanAccount->Plan() &&
        FPlanAccount->Plan()->ScriptsYOSEndDate)
        FPlanAccount->Calculate();
}

double TRetirePerson::RetireYOS() const
{
    EnsureYOS();
    return FRetireYOS;
}

double TRetirePerson::CurrentYOS() const
{
    EnsureYOS();
    return FCurrentYOS;
}

double TRetirePerson::RetireYOSAdjust() const
{
    return FPensionActType != pptNone && FPlanAccount ? FPlanAccount->RetireYOSAdjust() : 0.0;
}

bool TRetirePerson::UsingSSModel() const
{
    if (ClientSpouse() == csClient)
        return FSocialSecurity->StartMethod() == sssmScenario;
    if (HasSpouse())
        if (const auto* client = dynamic_cast<const TRetirePerson*>(Spouse()))
            return client->FSocialSecurity->StartMethod() == sssmScenario;
    return false;
}

bool TRetirePerson::RunningScript() const { return FPlanAccount && FPlanAccount->RunningScript(); }

void TRetirePerson::AssignTo(TRetirePersonBase* aDest) const
{
    TRetirePersonBase::AssignTo(aDest);
    auto* d = dynamic_cast<TRetirePerson*>(aDest);
    if (!d || d == this)
        return;
    d->FSocialSecurity->Assign(*FSocialSecurity);
    d->SetPlanID(FPlanID);
    if (FPlanAccount && d->FPlanAccount)
        d->FPlanAccount->Assign(*FPlanAccount);
    // Each further plan account keeps its balances and settings in the copy;
    // a copy made again replaces the accounts of the last one.
    d->FPensionAccounts->Clear();
    for (int i = 0; i < FPensionAccounts->Count(); ++i)
        if (TPensionAccount* added = d->AddPensionAct(FPensionAccounts->Items(i).PlanID()))
            added->Assign(FPensionAccounts->Items(i));
    d->FCurrentYOS = FCurrentYOS;
    d->FRetireYOS = FRetireYOS;
}

void TRetirePerson::UpdateYOS()
{
    const bool adjusts = FPensionActType != pptNone && FPlanAccount;
    FCurrentYOS = (adjusts ? FPlanAccount->CurrYOSAdjust() : 0.0) + CalcBaseYOS(yctCurrent);
    FRetireYOS = RetireYOSAdjust() + CalcBaseYOS(yctRetirement);
}

void TRetirePerson::Invalidate()
{
    if (ActMgr() && ActMgr()->IsUpdating())
        return;
    TRetirePersonBase::Invalidate();
    FSocialSecurity->Invalidate();
    if (FPlanAccount)
        FPlanAccount->Invalidate();
}

double TRetirePerson::CalcBaseYOS(TYOSCalcType aYOSTime)
{
    TDateTime end = ServiceEndDate();
    if (aYOSTime == yctCurrent && ActMgr())
        end = std::min(end, ActMgr()->CurrentMonthEnd());
    if (YOSMethod() == rymDateYOS) {
        if (end <= YOSDate())
            return YOSThroughDate();
        // Only the history's service after the known total adds to it.
        return YOSThroughDate() + (WithHistory() ? PlanHistory().YOSBetween(YOSDate() + 1, end)
                                                 : CalculateYears(YOSDate() + 1, end));
    }
    if (end < DOE())
        return 0.0;
    const double yos = WithHistory() ? PlanHistory().YOSThrough(end) : CalculateYears(DOE(), end);
    return std::max(yos, 0.0);
}

double TRetirePerson::YOSBetween(TDateTime aStartDate, TDateTime aEndDate)
{
    const TDateTime serviceEnd = ServiceEndDate();
    const TDateTime end = aEndDate < 0 ? serviceEnd : std::min(aEndDate, serviceEnd);
    const TDateTime first = YOSMethod() == rymDateYOS ? YOSDate() + 1 : DOE();
    const TDateTime start = std::max(aStartDate, first);
    if (end < start)
        return 0.0;
    return WithHistory() ? PlanHistory().YOSBetween(start, end) : CalculateYears(start, end);
}

double TRetirePerson::YOSThrough(TDateTime aEndDate)
{
    const TDateTime end = std::min(aEndDate, ServiceEndDate());
    double result = 0;
    if (YOSMethod() == rymDOE)
        result = YOSBetween(DOE(), end);
    else if (end <= YOSDate())
        result = YOSThroughDate() - RetirePersonWholeYears(YOSDate(), end + 1);
    else
        result = YOSBetween(YOSDate() + 1, end) + YOSThroughDate();
    return std::max(result, 0.0);
}

double TRetirePerson::YOSAtAge(double aAge)
{
    const TDateTime atAge = CalculateDate(DOB(), aAge);
    if (ServiceEndDate() <= atAge)
        return RetireYOS();
    const TDateTime end = LastDayOfMonth(atAge);
    if (YOSMethod() == rymDateYOS) {
        if (end < YOSDate())
            return YOSThroughDate();
        return RetireYOSAdjust() + YOSThroughDate() +
               (WithHistory() ? PlanHistory().YOSBetween(YOSDate() + 1, end) : CalculateYears(YOSDate() + 1, end));
    }
    if (DOE() >= end)
        return 0.0;
    return RetireYOSAdjust() + (WithHistory() ? PlanHistory().YOSThrough(end) : CalculateYears(DOE(), end));
}

TDateTime TRetirePerson::DateAtYOS(double aYOS)
{
    if (DOE() < RetirePersonEarliestHire)
        return 0;
    double remaining = aYOS - RetireYOSAdjust();
    if (YOSMethod() == rymDateYOS) {
        remaining -= YOSThroughDate();
        if (remaining <= 0)
            return YOSDate();
        return WithHistory() ? PlanHistory().DateAtYOS(remaining) - 1 : CalculateDate(YOSDate() + 1, remaining) - 1;
    }
    if (remaining <= 0)
        return DOE();
    return WithHistory() ? PlanHistory().DateAtYOS(remaining) - 1 : CalculateDate(DOE(), remaining) - 1;
}

TDateTime TRetirePerson::DateForQualifyingYOS(double aYOS, double aQualifyingYOS)
{
    double remaining = aYOS - RetireYOSAdjust();
    if (YOSMethod() == rymDateYOS) {
        remaining -= YOSThroughDate();
        const TDateTime start = YOSDate() + 1;
        if (remaining <= 0)
            return start;
        return WithHistory() ? PlanHistory().DateForQualifyingYOS(start, remaining, aQualifyingYOS) - 1
                             : CalculateDate(start, remaining) - 1;
    }
    if (remaining < 0)
        return DOE();
    return WithHistory() ? PlanHistory().DateForQualifyingYOS(DOE(), remaining, aQualifyingYOS) - 1
                         : CalculateDate(DOE(), remaining) - 1;
}

TDateTime TRetirePerson::DateForAgePlusQualifyingYOS(double aAgePlusYOS, double aQualifying)
{
    TDateTime start = 0;
    double remaining = 0;
    if (YOSMethod() == rymDateYOS) {
        start = YOSDate();
        remaining = aAgePlusYOS - YOSThroughDate() - CalculateAge(DOB(), YOSDate());
    } else {
        start = DOE();
        remaining = aAgePlusYOS - CalculateAge(DOB(), DOE());
    }
    if (remaining <= 0)
        return start;
    if (WithHistory())
        return PlanHistory().DateForAgePlusQualifyingYOS(start, remaining, aQualifying) - 1;
    // Age and service both grow by one a year.
    return CalculateDate(start, remaining * 0.5) - 1;
}

double TRetirePerson::YearsForQualifyingYOS(double aYOS, double aQualifying)
{
    const double remaining = aYOS - RetireYOSAdjust() - CurrentYOS();
    if (remaining <= 0)
        return 0.0;
    if (!WithHistory())
        return remaining;
    const TDateTime start = YOSMethod() == rymDateYOS ? YOSDate() + 1 : DOE();
    // The history counts years, not an end date: no day to take off.
    return PlanHistory().YearsForQualifyingYOS(start, remaining, aQualifying);
}

double TRetirePerson::AgeAtYOS(double aYOS, double aMaxValue)
{
    const TDateTime date = DateAtYOS(aYOS);
    if (date <= 0)
        return -1;
    const double age = CalculateAge(DOB(), date);
    return aMaxValue > 0 && age > aMaxValue ? aMaxValue : age;
}

double TRetirePerson::AgeAtQualifyingYOS(double aYOS, double aMaxAge, double aQualifyForYOS)
{
    const double age = CalculateAge(DOB(), DateForQualifyingYOS(aYOS, aQualifyForYOS));
    return aMaxAge > 0 && age > aMaxAge ? 99.0 : age;
}

// ---------------------------------------------------------------------------

QString GetRaiseDescrip(TPreRetireRaiseMethod aMethod, double aPercent, TDateTime aStartDate, bool aHadRaiseThisYear)
{
    if (aPercent <= 0)
        return QStringLiteral("No raises until retirement.");
    const QString p = TrimmedPercent(aPercent, 2);
    switch (aMethod) {
    case prrmEveryOtherYear:
        return QStringLiteral("%1, every other year skipping %2 year's raise")
            .arg(p, aHadRaiseThisYear ? QStringLiteral("next") : QStringLiteral("this"));
    case prrmEveryThirdYear:
        return QStringLiteral("%1, every third year with the next raise in %2")
            .arg(p)
            .arg(GetRaiseOffsetYear(aMethod, aHadRaiseThisYear));
    case prrmWaitUntilDate:
        if (Clock::Today() < aStartDate)
            return QStringLiteral("%1 per year, but not before %2")
                .arg(p, QLocale().toString(DateTime::ToQDate(aStartDate), QLocale::ShortFormat));
        return p;
    case prrmEveryYear:
        break;
    }
    return p;
}

TRetirePerson& TRetirePersons::Add(std::unique_ptr<TRetirePerson> aPerson)
{
    return *FItems.emplace_back(std::move(aPerson));
}
