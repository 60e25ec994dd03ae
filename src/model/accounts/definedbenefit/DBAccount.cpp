#include "model/accounts/definedbenefit/DBAccount.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBRounding.h"
#include "model/plans/definitions/DBPlan.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

class TDBCashActCalcGuard
{
public:
    explicit TDBCashActCalcGuard(TDBCashAccount& aAct) : FAct(aAct) { FAct.EnterCalc(); }
    ~TDBCashActCalcGuard() { FAct.ExitCalc(); }
    TDBCashActCalcGuard(const TDBCashActCalcGuard&) = delete;
    TDBCashActCalcGuard& operator=(const TDBCashActCalcGuard&) = delete;

private:
    TDBCashAccount& FAct;
};

// Calculating flag of the account for one scope.
class TDBAccountCalcGuard
{
public:
    explicit TDBAccountCalcGuard(TDBAccount& aAct) : FAct(aAct) { FAct.EnterCalc(); }
    ~TDBAccountCalcGuard() { FAct.ExitCalc(); }
    TDBAccountCalcGuard(const TDBAccountCalcGuard&) = delete;
    TDBAccountCalcGuard& operator=(const TDBAccountCalcGuard&) = delete;

private:
    TDBAccount& FAct;
};

QString DBAccountMonthYear(TDateTime aDate)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy"));
}

} // namespace

TDBAccount::TDBAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson) : TPensionAccount(aActMgr, aPerson)
{
    FCashActs = std::make_unique<TDBCashAccounts>(aActMgr, this);
    FOptions = std::make_unique<TDBActBaseOptions>(this);
    FEarlyRetire = CreateEarlyRetire();
    FISSCrediting = std::make_unique<TDBActISSCrediting>(this);
    FCashAct = std::make_unique<TDBCashAccount>(aActMgr, aPerson, 0, rpmAsNeeded, sdsmAtRetirement, 0);
    FCashAct->SetDBAct(this);
    FCOLA = std::make_unique<TDBCOLAConfig>(this, [this] { Changed(); });
    FReductionPrompt = std::make_unique<TDBReduceAccount>(this);
    FDeferredRetire = std::make_unique<TDBActDeferredRetire>(this, [this](TDBActDeferredRetire&) { Changed(); });
    FDirty = true;
}

TDBAccount::~TDBAccount() = default;

void TDBAccount::SetPlan(std::unique_ptr<TPensionPlan> aPlan)
{
    FDBPlan = dynamic_cast<TDBPlan*>(aPlan.get());
    TPensionAccount::SetPlan(std::move(aPlan));
    FCrediting = nullptr;
}

bool TDBAccount::RunningScriptAny() const
{
    return RunningScript() || FOptions->RunningScript();
}

void TDBAccount::CheckScriptOnly(const char* aName) const
{
    if (!RunningScriptAny())
        throw ERetirePlanException(
            QStringLiteral("Access to %1 denied. Value can only be set in scripting.").arg(QLatin1String(aName)));
}

void TDBAccount::Initialize()
{
    TPensionAccount::Initialize();
    FOptions->Clear();
    FPrimaryOption = nullptr;
    // A copy gets its plan cloned before it initializes: the options follow the plan it holds now.
    FDBPlan = dynamic_cast<TDBPlan*>(Plan());
    if (!FDBPlan)
        return;
    auto onChange = [this](TDBActBaseOption&) { Changed(); };
    if (FDBPlan->PrimaryOption) {
        auto primary = std::make_unique<TDBActPrimaryOption>(this, FDBPlan->PrimaryOption.get(), onChange);
        FPrimaryOption = primary.get();
        FOptions->Add(std::move(primary));
    }
    if (FDBPlan->Options)
        for (int i = 0; i < FDBPlan->Options->Count(); ++i)
            FOptions->Add(std::make_unique<TDBActOption>(this, &FDBPlan->Options->Items(i), onChange));
}

TDBCrediting* TDBAccount::ActiveCrediting() const
{
    if (FCrediting || !Calculating())
        return FCrediting;
    return FDBPlan && FDBPlan->Crediting && Person() ? FDBPlan->Crediting->GetCreditingMethodForDOEDate(Person()->DOE())
                                                     : nullptr;
}

void TDBAccount::BeforeCalculate()
{
    FCrediting = FDBPlan && FDBPlan->Crediting && Person() ? FDBPlan->Crediting->GetCreditingMethodForDOEDate(Person()->DOE())
                                                           : nullptr;
    // Every note UpdateNotations writes, the calculation's own call at its end
    // deletes and writes again after the notes the calculation adds, so the
    // base's early call only makes notes to be thrown away; a script could
    // read them midway, so a scripted plan keeps it.
    FCalcScriptless = NoCalcScripts();
    FNotesWrittenAtEnd = FCalcScriptless;
    try {
        TPensionAccount::BeforeCalculate();
    } catch (...) {
        FNotesWrittenAtEnd = false;
        throw;
    }
    FNotesWrittenAtEnd = false;
    FCOLAStartDate = 0;
    FScriptDelayedStartDate = -1;
    FSSOffsetValue = Currency();
    FSSOffsetAge = 62.0;
    SetMinMonthlyValue(Currency());
    FPensionAdjAge = 0;
    FPensionAdjValue = Currency();
    FAnalysisEndDate = ActMgr() ? ActMgr()->RetireEndDate() : 0;
    FEarlyRetire->BeforeCalc();
}

void TDBAccount::Calculate()
{
    if (Calculating())
        return;
    {
        TDBAccountCalcGuard guard(*this);
        TDBCashActCalcGuard cashGuard(*FCashAct);
        TPensionAccount::Calculate();
        FCreditingNote.clear();
        FInflationCalc = nullptr;
        if (PlanHookActive(cpcOverrideInflation))
            FInflationCalc =
                dynamic_cast<TCustomPensionInflationCalc*>(Plan()->CustomPensionCalcs->ByType(cpcOverrideInflation, true));
        FCashAct->Invalidate();

        // The benefit start reads the deferral's dates: they follow the
        // person's dates, which no edit of the deferral itself tells them of.
        FDeferredRetire->MakeDirty();
        ComputeBenefitStart();
        TRetirePersonBase* p = Person();
        const TDateTime retire = p ? p->RetireDate() : 0;
        FDistStartDateValue = retire < FBenefitStartDate ? PrevMonthLastDay(FBenefitStartDate) : FBenefitStartDate;
        FDeferredRetire->Update();
        ComputeSurvivorAges();
        FReductionPrompt->Reset();
        FSSOffsetLivingStatusSet = TEnumSet<TRetireLivingStatus>{rlsBothAlive, rlsClientAlone};
        RunPlanHook(cpcBeforeCalculateValue);
        FASStep();
        CalcCrediting(0);
        PrePenaltyStep();
        FEarlyRetire->Calculate(SeparationDate(), FBenefitStartDate);
        if (FPrimaryOption)
            FPrimaryOption->Calculate();
        AfterCalculateValue();
        CalcAltOptions();
        ActiveOptionCheck();
        RunPlanHooks();
        COLASetup();
        SetExtra(rxSSOffset, FSSOffsetValue.Abs().ToExtended() > MoneyTolerance);
        SetExtra(rxPensionAdj, FPensionAdjValue.Abs().ToExtended() > MoneyTolerance);
        FLastLivingStatus = rlsBothAlive;
        TDBActBaseOption* active = ActiveOption();
        FCurrentMonthlyValue = active ? active->FMonthlyValue : Currency();
        FCOLABaseValue = FCurrentMonthlyValue;
        FLastRequestDate = -1.0;
        FStartDate = FDistStartDateValue;
        CalculateSubAccounts();
        FindReducingCashAct();
    }
    // A balance that the plan's scripts set during this calculation is final; an
    // accumulating cash account still runs its own pass.
    if (FDBPlan && FDBPlan->Scripted && FDBPlan->Scripted->HasRetireActBalance)
        FCashAct->MarkClean();
    FDirty = false;
    UpdateNotations();
    KeepRequestScripts();
    DeferredStartStep();
}

bool TDBAccount::NoCalcScripts() const
{
    const TPensionPlan* plan = Plan();
    if (plan && plan->CustomPensionCalcs && plan->CustomPensionCalcs->HasCustomCalcs())
        return false;
    for (int i = 0; i < FOptions->Count(); ++i) {
        const TDBPlanBaseOption* option = FOptions->Items(i).PlanOption();
        if (option && option->Scripted)
            return false;
    }
    return true;
}

void TDBAccount::KeepRequestScripts()
{
    SetExtra(rxAfterRequestHook, PlanHookActive(cpcAfterRequestFunds));
    const bool any = FActiveOptionIdx >= 0 && FActiveOptionIdx < FOptions->Count();
    const TDBActBaseOption* option = any ? &FOptions->Items(FActiveOptionIdx) : nullptr;
    SetExtra(rxOptionMinDist, option && option->HasMinActDist());
    SetExtra(rxLastParticipantScript, option && option->HasScript(dbospLastParticipantRequest));
    SetExtra(rxLastRequestScript, option && option->HasScript(dbospLastRequest));
}

// ---- final average salary ---------------------------------------------------------

void TDBAccount::FASStep()
{
    const TDBCrediting* c = FCrediting;
    if (!c || c->FASYears() == 0) {
        FFASExact = Currency();
        FFASSimple = Currency();
        return;
    }
    if (PlanHookActive(cpcDBCalcFAS)) {
        RunPlanCalc(cpcDBCalcFAS);
    } else {
        const TDateTime date = FASDate();
        const TFASInputs inputs = FASInputs(date);
        if (!FKeptFASValid || !(inputs == FKeptFASInputs)) {
            FKeptFASExact = CalcFASExact(0, date);
            FKeptFASSimple = CalcFASSimple(0, date);
            FKeptFASInputs = inputs;
            FKeptFASValid = inputs.Person != nullptr;
        }
        FFASExact = FKeptFASExact;
        FFASSimple = FKeptFASSimple;
    }
    if (c->FASLimitMethod != faslmNone && c->FASLimitValue > Currency()) {
        double rate = 0;
        if (c->FASLimitMethod == faslmIndexedDollar)
            rate = c->FASLimitCOLA;
        else if (c->FASLimitMethod == faslmInflatedDollar && Person())
            rate = Person()->PreRetireCOLA();
        long double limit = c->FASLimitValue.ToExtended();
        const int retireYear = Person() ? Person()->RetireYear() : 0;
        if (rate > 0 && retireYear > c->FASLimitBaseYear)
            limit = static_cast<long double>(RoundHalfEven(limit * std::pow(1.0L + rate / 100.0L, retireYear - c->FASLimitBaseYear)));
        if (c->FASLimitRoundFactor > 1)
            limit = static_cast<long double>(RoundHalfEven(limit * c->FASLimitRoundFactor)) / c->FASLimitRoundFactor;
        else
            limit = static_cast<long double>(RoundHalfEven(limit));
        const Currency cap(limit);
        FFASExact = std::min(FFASExact, cap);
        FFASSimple = std::min(FFASSimple, cap);
    }
    FCalcFAS = true;
    if (FFASMethod != fasmManual)
        FFASManual = FFASExact;
    RunPlanHook(cpcAfterFAS);
}

TDBAccount::TFASInputs TDBAccount::FASInputs(TDateTime aDate) const
{
    TFASInputs in;
    const TRetirePersonBase* p = Person();
    const TDBCrediting* c = ActiveCrediting();
    in.Person = p;
    in.Crediting = c;
    in.FASYears = c ? c->FASYears() : 0;
    in.Date = aDate;
    in.Today = Clock::Today();
    in.AddFunds = FAddFunds;
    if (p) {
        in.RetireDate = p->RetireDate();
        in.PayrollIncome = p->PayrollIncome();
        in.RaiseFactor = p->RaiseFactor();
        in.PayPerYear = p->PayPerYear();
        in.RaiseCheckNo = p->RaiseCheckNo();
        in.NextCheckNo = p->NextCheckNo();
        in.CurrentYear = p->CurrentYear();
        in.RaiseMethod = static_cast<int>(p->RaiseMethod());
        in.RaiseStartDate = p->RaiseStartDate();
    }
    return in;
}

Currency TDBAccount::CalcFASSimple(int aMonthsAdj, TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    const TDBCrediting* c = ActiveCrediting();
    if (!p || !c || c->FASYears() <= 0)
        return Currency();
    TDateTime date = aDate < 0 ? p->RetireDate() : aDate;
    if (aMonthsAdj != 0)
        date = DateTime::IncMonth(date, -aMonthsAdj);
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(date, y, m, d);
    const bool lastOfFeb = m == 2 && d == DateTime::DaysInAMonth(y, 2);
    Currency total;
    for (int i = 0; i < c->FASYears(); ++i) {
        const int year = y - i;
        const int day = lastOfFeb ? DateTime::DaysInAMonth(year, 2) : std::min(d, DateTime::DaysInAMonth(year, m));
        total += p->PaycheckIncomeForDate(DateTime::EncodeDate(year, m, day)) * p->PayPerYear();
    }
    return DBRound::Cents(total.ToExtended() * c->FASYearsInverse());
}

Currency TDBAccount::CalcFASExact(int aMonthsAdj, TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    const TDBCrediting* c = ActiveCrediting();
    if (!p || !c || c->FASYears() <= 0)
        return Currency();
    Currency total = FAddFunds;
    TDateTime end = aDate < 0 ? p->RetireDate() : aDate;
    for (int i = 0; i < aMonthsAdj; ++i)
        end = PrevMonthLastDay(end);
    const TDateTime start = DateTime::IncMonth(end, -12 * c->FASYears());
    Currency pay = p->PaycheckIncomeForDate(start);
    const int perYear = std::max(p->PayPerYear(), 1);
    const int checks = c->FASYears() * perYear;
    // The generic schedule of pay dates, walked year by year from the window start.
    int startYear = 0, startMonth = 0, startDay = 0;
    DateTime::DecodeDate(start, startYear, startMonth, startDay);
    // From the window's start on, a whole day is after it when its month and
    // day are: its serial is whole and the start's counts its day whole.
    const bool startByMonthDay = start >= 0 && startYear <= DateTime::MaxYear;
    const int endYear = DateTime::YearOf(end);
    int year = startYear;
    int walked = 0;
    // The raise day of the person's current year, the same for every check of the walk.
    const int raiseMonth = p->RaiseMonth();
    const int raiseDay = p->RaiseDay();
    // A raise on this check of the year's schedule, when the person gets one then.
    auto raises = [&](int aYear, bool aLeap, const auto& aCheck, int aDay) {
        if (aCheck.Month != raiseMonth || std::abs(aDay - raiseDay) > 1)
            return false;
        const bool leapDay = aCheck.Month == 2 && aDay == 28 && aLeap;
        return p->AllowRaiseForDate(DateTime::EncodeDate(aYear, aCheck.Month, leapDay ? 29 : aDay));
    };
    // Every month has at least 28 days.
    auto dayIn = [](int aYear, const auto& aCheck) {
        return aCheck.Day > 28 ? std::min(aCheck.Day, DateTime::DaysInAMonth(aYear, aCheck.Month)) : aCheck.Day;
    };
    while (walked < checks) {
        // The schedule's month and day, decoded once for the person.
        const bool leap = DateTime::IsLeapYear(year);
        const auto schedule = p->PayMonthDays(leap);
        if (year == startYear) {
            // The window's first year: only the checks after its start.
            for (const auto& check : schedule) {
                if (walked >= checks)
                    break;
                const int sd = dayIn(year, check);
                const bool notAfter = startByMonthDay
                                          ? check.Month < startMonth || (check.Month == startMonth && sd <= startDay)
                                          : DateTime::EncodeDate(year, check.Month, sd) <= start;
                if (notAfter)
                    continue;
                if (raises(year, leap, check, sd))
                    pay = DBRound::Cents(pay.ToExtended() * p->RaiseFactor());
                total += pay;
                ++walked;
            }
        } else {
            // A whole year (or the window's rest): the same pay from raise to raise.
            const std::size_t take = std::min(schedule.size(), static_cast<std::size_t>(checks - walked));
            std::size_t paidFrom = 0;
            for (std::size_t i = 0; i < take; ++i) {
                if (schedule[i].Month == raiseMonth && raises(year, leap, schedule[i], dayIn(year, schedule[i]))) {
                    total += pay * static_cast<int64_t>(i - paidFrom);
                    pay = DBRound::Cents(pay.ToExtended() * p->RaiseFactor());
                    paidFrom = i;
                }
            }
            total += pay * static_cast<int64_t>(take - paidFrom);
            walked += static_cast<int>(take);
        }
        ++year;
        if (year > endYear + 1)
            break;
    }
    return DBRound::Cents(total.ToExtended() * c->FASYearsInverse());
}

Currency TDBAccount::FAS()
{
    CalcIfDirty();
    switch (FFASMethod) {
    case fasmSimple:
        return FFASSimple;
    case fasmManual:
        return FFASManual;
    case fasmExact:
        return FFASExact;
    }
    FFASMethod = fasmExact;
    return FFASExact;
}

Currency TDBAccount::FASExact() { CalcIfDirty(); return FFASExact; }
Currency TDBAccount::FASSimple() { CalcIfDirty(); return FFASSimple; }

Currency TDBAccount::FASCalc()
{
    switch (FFASMethod) {
    case fasmSimple:
        return CalcFASSimple(0, FASDate());
    case fasmManual:
        return FFASManual;
    default:
        return CalcFASExact(0, FASDate());
    }
}

void TDBAccount::SetFASManual(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FFASManual))
        return;
    FFASManual = aValue;
    Changed();
}

void TDBAccount::SetFAS(Currency aValue)
{
    if (Calculating()) {
        FFASExact = DBRound::Cents(aValue);
        FFASSimple = FFASExact;
        return;
    }
    SetFASManual(aValue);
    SetFASMethod(fasmManual);
    FCalcFAS = false;
}

void TDBAccount::SetFASExact(Currency aValue)
{
    CheckScriptOnly("SetFASExact");
    FFASExact = aValue;
}

void TDBAccount::SetFASSimple(Currency aValue)
{
    CheckScriptOnly("SetFASSimple");
    FFASSimple = aValue;
}

void TDBAccount::SetFASMethod(TDBFASMethod aValue)
{
    if (SetIfDiffers(FFASMethod, aValue))
        Changed();
}

void TDBAccount::SetAddFunds(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FAddFunds))
        return;
    FAddFunds = aValue;
    Changed();
}

// ---- benefit before the penalty ---------------------------------------------------

void TDBAccount::PrePenaltyStep()
{
    if (!FAutoValue || !FCrediting)
        return;
    Currency value;
    if (FCrediting->CreditingMethod == dbcmISS)
        value = FISSCrediting->TotalValue();
    else
        value = Currency(FAS().ToExtended() * static_cast<long double>(FCreditingValue) / 100.0L);
    value = DBRound::Cents(value.ToExtended() / 12) * 12;
    FPrePenaltyValue = std::max(value, Currency());
}

Currency TDBAccount::PrePenaltyValue()
{
    CalcIfDirty();
    return FPrePenaltyValue;
}

void TDBAccount::SetPrePenaltyValue(Currency aValue)
{
    FPrePenaltyValue = std::max(aValue, Currency());
    if (!Calculating()) {
        FAutoValue = false;
        Changed();
    }
}

// ---- service ----------------------------------------------------------------------

void TDBAccount::SetAddCreditingYOS(double aValue)
{
    if (std::fabs(aValue - FAddCreditingYOS) <= 0.0001)
        return;
    FAddCreditingYOS = aValue;
    Changed();
}

void TDBAccount::SetAddQualifyingYOS(double aValue)
{
    if (std::fabs(aValue - FAddQualifyingYOS) <= 0.0001)
        return;
    FAddQualifyingYOS = aValue;
    Changed();
}

double TDBAccount::CreditingYOS() const
{
    return (Person() ? Person()->RetireYOS() : 0.0) + FAddCreditingYOS;
}

double TDBAccount::CreditingYOSThrough(TDateTime aDate) const
{
    TRetirePersonBase* p = Person();
    if (!p)
        return FAddCreditingYOS;
    const double service = aDate == p->RetireDate() ? p->RetireYOS() : p->YOSThrough(aDate);
    return service + FAddCreditingYOS;
}

double TDBAccount::QualifyingYOS()
{
    return QualifyingYOSThrough(SeparationDate());
}

double TDBAccount::QualifyingYOSThrough(TDateTime aDate)
{
    TRetirePersonBase* p = Person();
    if (!p)
        return FAddQualifyingYOS;
    double service = 0;
    const TDBPlanEarlyRetire* er = FDBPlan ? FDBPlan->EarlyRetire.get() : nullptr;
    if (er && er->LessThanFullTimeQualifiesForFullCrediting) {
        TEmploymentHistory temp;
        const TEmploymentHistory* history = &p->PlanHistory();
        if (history->Count() == 0) {
            temp.AddTier(p->DOE(), -1, 100);
            history = &temp;
        }
        const int planID = PlanID();
        bool found = false;
        for (auto it = FQualifiedCache.begin(); it != FQualifiedCache.end(); ++it) {
            if ((*it)->ThroughDate != aDate)
                continue;
            if ((*it)->PlanID == planID && (*it)->DOE == p->DOE() && !(*it)->History->Different(*history)) {
                service = (*it)->QualifyingYOS;
                found = true;
            } else {
                FQualifiedCache.erase(it);
            }
            break;
        }
        if (!found) {
            const TDateTime separation = SeparationDate();
            const double full = er->PercentYOSQualifesForFullYear;
            const double divisor = er->QualifingMethodLessThanThreshold != 0 || full <= 0 ? 1.0 : full;
            double sum = 0;
            const bool monthly = er->QualifingYOSTimePeriodMethod != 0;
            TDateTime periodStart = monthly ? DateTime::StartOfTheMonth(p->DOE()) : DateTime::StartOfTheYear(p->DOE());
            const TDateTime last = monthly ? LastDayOfMonth(aDate) : DateTime::EndOfTheYear(aDate);
            for (int guard = 0; periodStart <= last && guard < 2400; ++guard) {
                const TDateTime periodEnd = monthly ? LastDayOfMonth(periodStart) : DateTime::EndOfTheYear(periodStart);
                const double worth = monthly ? 1.0 / 12 : 1.0;
                const double pct = history->PercentEmployedInPeriod(p->DOE(), separation, periodStart, periodEnd);
                sum += full > 0 && pct >= full ? worth : worth * pct / divisor;
                periodStart = periodEnd + 1;
            }
            service = DBRound::To(sum, 4);
            auto entry = std::make_unique<THoldQualifiedHistory>();
            entry->PlanID = planID;
            entry->DOE = p->DOE();
            entry->ThroughDate = aDate;
            entry->History = std::make_unique<TEmploymentHistory>();
            entry->History->AssignTiers(*history);
            entry->QualifyingYOS = service;
            FQualifiedCache.push_back(std::move(entry));
        }
    } else {
        service = aDate == p->RetireDate() ? p->YOSThrough(aDate) : p->YOSBetween(p->DOE(), aDate);
    }
    return RetireYOSAdjust() + service + FAddQualifyingYOS;
}

bool TDBAccount::HasSeparateQualifyingYOS() const
{
    auto* self = const_cast<TDBAccount*>(this);
    return ((!Plan() || !Plan()->IsFederalPlan()) && FAddCreditingYOS > 0) || FAddQualifyingYOS > 0
           || std::fabs(self->QualifyingYOS() - CreditingYOS()) > 0.0001;
}

// ---- dates ------------------------------------------------------------------------

void TDBAccount::ComputeBenefitStart()
{
    TRetirePersonBase* p = Person();
    if (!p) {
        FBenefitStartDate = 0;
        return;
    }
    TDBRetireEligibilityRecord normal, early;
    const bool earlyAllowed = FDBPlan && FDBPlan->EarlyRetire && FDBPlan->EarlyRetire->Allowed;
    if (earlyAllowed) {
        EarliestRetirements(normal, early);
    } else {
        EarliestNormalRetirement(normal);
        early = normal;
    }
    const TDateTime retire = p->RetireDate();
    TDateTime date = 0;
    double age = -1, yos = -1;
    const int election = FDeferredRetire->Data().Election();
    const bool deferralAllowed = FDBPlan && FDBPlan->DeferredRetire && FDBPlan->DeferredRetire->Allowed();
    if (election == 1 && deferralAllowed) {
        const int startTime = FDeferredRetire->Data().BenefitStartTime();
        if (startTime == 1) {
            date = normal.CurrentBenefitDate;
            age = normal.CurrentBenefitAge;
            yos = normal.CurrentBenefitYOS;
        } else if (startTime == 2 || retire < early.CurrentBenefitDate) {
            date = early.CurrentBenefitDate;
            age = early.CurrentBenefitAge;
            yos = early.CurrentBenefitYOS;
        } else {
            date = retire;
            age = p->RetireAgeDbl();
            yos = -2;
        }
    } else if (election == 2 && deferralAllowed) {
        date = std::max(retire, FDeferredRetire->DelayDate());
    } else if (retire < early.CurrentBenefitDate) {
        date = early.CurrentBenefitDate;
        age = early.CurrentBenefitAge;
        yos = early.CurrentBenefitYOS;
    } else {
        date = retire;
        age = p->RetireAgeDbl();
        yos = -2;
    }
    if (FScriptDelayedStartDate > 0)
        date = FScriptDelayedStartDate;
    if (date <= 0) {
        date = retire;
        age = p->RetireAgeDbl();
        yos = -2;
    }
    if (age < 0)
        age = CalculateAge(date, p->DOB());
    FBenefitStartDate = date;
    FBenefitStartAge = age;
    FBenefitStartYOS = yos == -2 || yos < 0 ? -1 : yos;
}

TDateTime TDBAccount::BenefitStartDate() { CalcIfDirty(); return FBenefitStartDate; }
double TDBAccount::BenefitStartAge() { CalcIfDirty(); return FBenefitStartAge; }

double TDBAccount::BenefitStartSpouseAge()
{
    CalcIfDirty();
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    double age = p->RetireSpouseAge();
    if (FDeferredRetire->Data().Election() == 2)
        age = std::max(age, FDeferredRetire->DelaySpousesAge());
    return age;
}

TDateTime TDBAccount::SeparationDate()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    if (ScriptedYOSEndDate() > 0)
        return ScriptedYOSEndDate();
    if (FDeferredRetire->Data().Election() == 1)
        return std::min(p->RetireDate(), FDeferredRetire->SeparationDate());
    return p->RetireDate();
}

double TDBAccount::SeparationAge()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    if (ScriptedYOSEndDate() > 0)
        return TRetirePersonBase::CalcRetireAge(p->DOB(), ScriptedYOSEndDate());
    if (FDeferredRetire->Data().Election() == 1 && FDeferredRetire->SeparationDate() < p->RetireDate())
        return FDeferredRetire->SeparationAge();
    return p->RetireAgeDbl();
}

double TDBAccount::SeparationSpouseAge()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    if (FDeferredRetire->Data().Election() == 1 && FDeferredRetire->SeparationDate() < p->RetireDate())
        return FDeferredRetire->SeparationSpousesAge();
    return p->RetireSpouseAge();
}

TDateTime TDBAccount::FASDate()
{
    TRetirePersonBase* p = Person();
    if (p && FDeferredRetire->Data().Election() == 1)
        return std::min(p->RetireDate(), SeparationDate());
    return -1;
}

double TDBAccount::RetirePenaltyAge()
{
    TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    switch (FDeferredRetire->Data().Election()) {
    case 1:
        return BenefitStartAge();
    case 2:
        return std::max(p->RetireAgeDbl(), FDeferredRetire->DelayAge());
    default:
        return p->RetireAgeDbl();
    }
}

double TDBAccount::ConvertOptionAge(double aAge) const
{
    const TDBOptionTableInterpolateMethod method =
        FDBPlan && FDBPlan->Options ? FDBPlan->Options->InterpolateAgeMethod : dbotimTruncateAges;
    switch (method) {
    case dbotimUseFractionalAges:
        return aAge;
    case dbotimRoundAges:
        return static_cast<double>(RoundHalfEven(aAge));
    // The finer steps keep whole months, quarters or half-years of age.
    case dbotimMonthlyAge:
        return std::floor(aAge * 12 + 1e-9) / 12;
    case dbotimQuarterlyAge:
        return std::floor(aAge * 4 + 1e-9) / 4;
    case dbotimSemiAnnualAge:
        return std::floor(aAge * 2 + 1e-9) / 2;
    default:
        return std::trunc(aAge);
    }
}

void TDBAccount::ComputeSurvivorAges()
{
    TRetirePersonBase* p = Person();
    FSurvivorBenefitElectionDate = FDistStartDateValue;
    if (!p) {
        FSurvivorBenefitClientAge = 0;
        FSurvivorBenefitSpouseAge = 0;
        return;
    }
    TDateTime sdob = 0;
    if (p->HasSpouse() && p->Spouse())
        sdob = p->Spouse()->DOB();
    else if (p->SpousesDOBValid())
        sdob = p->SpousesDOB();
    // The ages stand while their dates and the plan's way of reading them do.
    const TSurvivorAgesInputs inputs{FSurvivorBenefitElectionDate, p->DOB(), sdob,
                                     static_cast<int>(FDBPlan && FDBPlan->Options ? FDBPlan->Options->InterpolateAgeMethod
                                                                                 : dbotimTruncateAges)};
    if (!FKeptSurvivorAges || !(FKeptSurvivorAges->Inputs == inputs)) {
        const double client = ConvertOptionAge(CalculateAge(FSurvivorBenefitElectionDate, p->DOB()));
        const double spouse = sdob > 0 ? ConvertOptionAge(CalculateAge(FSurvivorBenefitElectionDate, sdob)) : 0.0;
        FKeptSurvivorAges = TKeptSurvivorAges{inputs, client, spouse};
    }
    FSurvivorBenefitClientAge = FKeptSurvivorAges->ClientAge;
    FSurvivorBenefitSpouseAge = FKeptSurvivorAges->SpouseAge;
}

double TDBAccount::SurvivorBenefitClientAge() { CalcIfDirty(); return FSurvivorBenefitClientAge; }
double TDBAccount::SurvivorBenefitSpouseAge() { CalcIfDirty(); return FSurvivorBenefitSpouseAge; }
TDateTime TDBAccount::SurvivorBenefitElectionDate() { CalcIfDirty(); return FSurvivorBenefitElectionDate; }

// ---- early retirement -------------------------------------------------------------

TDBEarlyRetire& TDBAccount::EarlyRetire()
{
    CalcIfDirty();
    return *FEarlyRetire;
}

bool TDBAccount::RetireAllowed()
{
    CalcIfDirty();
    return FEarlyRetire->RetireAllowed();
}

// ---- notations --------------------------------------------------------------------

void TDBAccount::UpdateNotations()
{
    if (FNotesWrittenAtEnd)
        return;
    TPensionAccount::UpdateNotations();
    TDBActBaseOption* active = ActiveOption();
    DeleteNotation(SPOUSE_BENEFIT_LOSS_NOTES);
    DeleteNotation(DB_NOTE_SEPARATION);
    DeleteNotation(DB_NOTE_BENEFIT_START);
    if (active && active->SpousePercent() <= 0 && FDBPlan && FDBPlan->PrimaryOption) {
        switch (FDBPlan->PrimaryOption->SpouseBenefitLoss) {
        case dbsblUnassigned:
            AddCustomNotation(SPOUSE_BENEFIT_LOSS_NOTES,
                              QStringLiteral("Warning: When electing a retirement option with no survivor benefit, the "
                                             "survivor may lose benefits if the participant dies first. Consult the plan "
                                             "document for more information."));
            break;
        case dbsblDescribe:
            AddCustomNotation(SPOUSE_BENEFIT_LOSS_NOTES, FDBPlan->PrimaryOption->SpouseBenefitLossNotes.join(QLatin1Char(' ')));
            break;
        case dbsblNone:
            break;
        }
    }
    TRetirePersonBase* p = Person();
    if (!p || !Plan())
        return;
    const QString name = Plan()->PlanShortName();
    const TDateTime retire = p->RetireDate();
    const TDateTime separation = SeparationDate();
    if (FDeferredRetire->Data().Election() == 1 && separation != retire) {
        AddCustomNotation(DB_NOTE_SEPARATION,
                          QStringLiteral("The participant separates from service from %1 in %2, but the monthly income "
                                         "from does not start until %3.")
                              .arg(name, DBAccountMonthYear(separation), DBAccountMonthYear(FDistStartDateValue + 1)));
    } else if (retire < FBenefitStartDate) {
        AddCustomNotation(DB_NOTE_BENEFIT_START, QStringLiteral("The monthly income from %1 begins in %2.")
                                                     .arg(name, DBAccountMonthYear(FBenefitStartDate)));
    }
}

// ---- customization ----------------------------------------------------------------

bool TDBAccount::CustomizedPrimaryOption() const
{
    return !FAutoCrediting || !FAutoValue || FFASMethod == fasmManual || (FPrimaryOption && FPrimaryOption->Customized());
}

void TDBAccount::ClearCustomization()
{
    if (!(FPrimaryOption && FPrimaryOption->Customized()) && !FOptions->Customized())
        return;
    TPensionAccount::ClearCustomization();
    FAutoCrediting = true;
    FAutoValue = true;
    if (FFASMethod == fasmManual)
        FFASMethod = fasmExact;
    for (int i = 0; i < FOptions->Count(); ++i)
        FOptions->Items(i).ClearCustomization();
    Changed();
}

// ---- divorce ----------------------------------------------------------------------

void TDBAccount::SetDivorceReduceMethod(int aValue)
{
    if (SetIfDiffers(FDivorceReduceMethod, aValue))
        Changed();
}

void TDBAccount::SetDivorceReducePercent(double aValue)
{
    if (std::fabs(aValue - FDivorceReducePercent) <= 0.0001)
        return;
    FDivorceReducePercent = aValue;
    FDivorceReduceFraction = std::clamp(aValue / 100, 0.0, 1.0);
    Changed();
}

void TDBAccount::SetDivorceReduceDollar(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FDivorceReduceDollar))
        return;
    FDivorceReduceDollar = aValue;
    Changed();
}

void TDBAccount::SetDivorceReduceYOS(double aValue)
{
    if (std::fabs(DBRound::To(aValue, 4) - DBRound::To(FDivorceReduceYOS, 4)) <= 0.0001)
        return;
    FDivorceReduceYOS = aValue;
    Changed();
}

void TDBAccount::SetSSOffsetValue(Currency aValue) { FSSOffsetValue = DBRound::Cents(aValue); }
void TDBAccount::SetPensionAdjValue(Currency aValue) { FPensionAdjValue = DBRound::Cents(aValue); }

void TDBAccount::SetAlwaysConsiderSpouseAlive(bool aValue)
{
    if (SetIfDiffers(FAlwaysConsiderSpouseAlive, aValue))
        Changed();
}

// ---- engine -----------------------------------------------------------------------

TActRetireMonths& TDBAccount::MonthlyValues()
{
    TDBActBaseOption* active = ActiveOption();
    return active ? active->MonthlyValues() : TRetireAccount::MonthlyValues();
}

void TDBAccount::ResetRequests()
{
    TRetireAccount::ResetRequests();
    FOptions->ResetRequests();
}

void TDBAccount::Invalidate()
{
    TRetireAccount::Invalidate();
    FCashAct->Invalidate();
    for (int i = 0; i < FCashActs->Count(); ++i)
        FCashActs->Items(i).Invalidate();
}

// ---- cash-balance accounts --------------------------------------------------------

void TDBAccount::GetCashActs(std::vector<TDBCashAccount*>& aList, const std::function<bool(TDBCashAccount&)>& aFilter)
{
    auto take = [&](TDBCashAccount& aAct) {
        if (aAct.Active() && (!aFilter || aFilter(aAct)))
            aList.push_back(&aAct);
    };
    take(*FCashAct);
    for (int i = 0; i < FCashActs->Count(); ++i)
        take(FCashActs->Items(i));
}

void TDBAccount::FindReducingCashAct()
{
    FReducingCashAct = nullptr;
    if (!FMonthlyIncomeDone)
        return;
    std::vector<TDBCashAccount*> found;
    GetCashActs(found, [](TDBCashAccount& aAct) { return aAct.ActHasDist() && aAct.ReduceBalanceWithDist(); });
    if (found.size() > 1)
        throw ERetirePlanException(
            QStringLiteral("Unable to handle more than one cash account that reduces the balance due to DB plan reduction."));
    if (found.size() == 1)
        FReducingCashAct = found.front();
}

QString TDBAccount::AltActName() const
{
    const QString name = FDBPlan && FDBPlan->CashAct ? FDBPlan->CashAct->Name : QString();
    return name + OwnerSuffix();
}

Currency TDBAccount::ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double& aPercentTaxable,
                                    Currency& aBalance, TRetireUpdatedBalances*)
{
    aPercentTaxable = 0;
    aBalance = Currency();
    return Currency();
}

void TDBAccount::AssignTo(TRetireBaseAct& aDest) const
{
    TPensionAccount::AssignTo(aDest);
    auto* d = dynamic_cast<TDBAccount*>(&aDest);
    if (!d || d == this)
        return;
    d->FDBPlan = dynamic_cast<TDBPlan*>(d->Plan());
    d->Initialize();
    d->FCalcFAS = FCalcFAS;
    d->FPrePenaltyValue = FPrePenaltyValue;
    d->FAutoValue = FAutoValue;
    d->FAutoCrediting = FAutoCrediting;
    for (int i = 0; i < FOptions->Count() && i < d->FOptions->Count(); ++i)
        d->FOptions->Items(i).Assign(FOptions->Items(i));
    d->FMaxPercentCreditingUsed = FMaxPercentCreditingUsed;
    d->FFASExact = FFASExact;
    d->FFASSimple = FFASSimple;
    d->FFASManual = FFASManual;
    d->FLastLivingStatus = FLastLivingStatus;
    d->FCurrentMonthlyValue = FCurrentMonthlyValue;
    d->FCOLABaseValue = FCOLABaseValue;
    d->FCOLAMonth = FCOLAMonth;
    d->FFirstFullCOLADate = FFirstFullCOLADate;
    d->FCOLAActive = FCOLAActive;
    d->FInflationRate = FInflationRate;
    d->FFrequencyOffset = FFrequencyOffset;
    d->FActiveOptionIdx = FActiveOptionIdx;
    d->FAddFunds = FAddFunds;
    d->FAddCreditingYOS = FAddCreditingYOS;
    d->FAddQualifyingYOS = FAddQualifyingYOS;
    d->FISSCrediting->Assign(*FISSCrediting);
    d->FFASMethod = FFASMethod;
    d->FCOLAStartDate = FCOLAStartDate;
    d->FAlwaysConsiderSpouseAlive = FAlwaysConsiderSpouseAlive;
    d->FCOLA->Assign(*FCOLA);
    d->FLoading = FLoading;
    d->FSSOffsetValue = FSSOffsetValue;
    d->FSSOffsetAge = FSSOffsetAge;
    d->FSSOffsetLivingStatusSet = FSSOffsetLivingStatusSet;
    d->FReductionPrompt->Assign(*FReductionPrompt);
    d->FAnnualCrediting = FAnnualCrediting;
    d->FUseAnnualCrediting = FUseAnnualCrediting;
    d->FDivorceReduceMethod = FDivorceReduceMethod;
    d->FDivorceReducePercent = FDivorceReducePercent;
    d->FDivorceReduceFraction = FDivorceReduceFraction;
    d->FDivorceReduceDollar = FDivorceReduceDollar;
    d->FDivorceReduceYOS = FDivorceReduceYOS;
    d->FDeferredRetire->Assign(*FDeferredRetire);
    d->FSurvivorBenefitClientAge = FSurvivorBenefitClientAge;
    d->FSurvivorBenefitSpouseAge = FSurvivorBenefitSpouseAge;
    d->FSurvivorBenefitElectionDate = FSurvivorBenefitElectionDate;
    d->FScriptDelayedStartDate = FScriptDelayedStartDate;
    d->FPensionAdjAge = FPensionAdjAge;
    d->FPensionAdjValue = FPensionAdjValue;
    d->FMinMonthlyValue = FMinMonthlyValue;
    d->FMonthlyIncomeDone = FMonthlyIncomeDone;
    d->FCreditingNote = FCreditingNote;
    d->FLastRequestDate = FLastRequestDate;
    d->FRequestExtras = FRequestExtras;
    d->FEarlyRetire->Assign(*FEarlyRetire);
    d->FCreditingValue = FCreditingValue;
    d->FFinalYearCrediting = FFinalYearCrediting;
    d->FCashActs->Assign(*FCashActs);
    d->FCashAct->Assign(*FCashAct);
    d->FCrediting = nullptr;
    d->FDirty = true;
}
