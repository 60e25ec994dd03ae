#include "model/tax/paycheck/Paycheck.h"

#include "model/tax/prompts/CustomPromptData.h"

#include "foundation/model/BirthDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"

#include <cmath>

namespace {

constexpr int FederalWithholdingTable = 88;


template <class T>
bool Store(T& aField, const T& aValue)
{
    if (aField == aValue)
        return false;
    aField = aValue;
    return true;
}

bool StoreMoney(Currency& aField, Currency aValue)
{
    if (!CurrencyDiffers(aField, aValue))
        return false;
    aField = aValue;
    return true;
}

bool StoreRate(double& aField, double aValue)
{
    if (!FloatDiffers(aField, aValue))
        return false;
    aField = aValue;
    return true;
}

// The active year of a table, or nil when the table has none.
TTaxYear* ActiveYearOf(int aTableID)
{
    if (aTableID <= 0)
        return nullptr;
    return TaxTables().TaxTableByID(aTableID).ActiveYear();
}

} // namespace

TPaycheck::TPaycheck()
    : FFederalWithholding(std::make_unique<TTaxedPaycheck>(TaxTables())),
      FStateWithholding(std::make_unique<TTaxedPaycheck>(TaxTables())),
      FLocalWithholding(std::make_unique<TTaxedPaycheck>(TaxTables()))
{
    TNotifyEvent changed;
    changed.Data = this;
    changed.Code = QByteArrayLiteral("PaycheckChanged");
    changed.Call = [this](void*) { SetChanged(); };
    FSummerPay = std::make_unique<TSummerPay>(changed);
    TNotifyEvent checkCalcs;
    checkCalcs.Data = this;
    checkCalcs.Code = QByteArrayLiteral("PaycheckCheckCalcs");
    checkCalcs.Call = [this](void*) { EnsureCalculated(); };
    FLocalTaxes = std::make_unique<TPaycheckLocalTaxes>(this, checkCalcs, changed);
    FLocalTaxes->SetEmployerSource([this]() -> const TEmployer* { return FEmployer; });
    FStatePrompts = std::make_unique<TCustomPromptDataMgr>();
    FContribChanges = std::make_unique<TPayActsContribChanges>(changed);
    FSec125Items = std::make_unique<TPaycheckDeductItems>();
    FAfterTaxItems = std::make_unique<TPaycheckDeductItems>();
}

TPaycheck::~TPaycheck() = default;

void TPaycheck::SetChanged() { FDirty = true; }

void TPaycheck::Invalidate()
{
    SetChanged();
    FFederalWithholding->Invalidate();
    FStateWithholding->Invalidate();
    FLocalWithholding->Invalidate();
}

void TPaycheck::SyncLocalTaxesFromEmployer()
{
    FLocalTaxes->Clear();
    if (!FEmployer)
        return;
    const TEmployerLocalTaxes& taxes = FEmployer->LocalTaxes();
    for (int i = 0; i < taxes.Count(); ++i)
        FLocalTaxes->Add(taxes.Items(i).TaxName()).SetValue(taxes.Items(i).Value());
    SetChanged();
}

void TPaycheck::EmployerChanged()
{
    if (FEmployer && !FEmployer->HiddenFields().HidePension()) {
        if (FEmployer->PensionContribMethod() == cmPercent)
            FPensionPercent = RoundToDecimals(FEmployer->PensionPlanPercent(), 4);
        else if (FEmployer->PensionContribMethod() == cmDollar)
            FPensionDollar = Currency(FEmployer->PensionPlanDollar());
    }
    SyncLocalTaxesFromEmployer();
    Invalidate();
}

void TPaycheck::SetEmployer(TEmployer* aValue)
{
    FEmployer = aValue;
    EmployerChanged();
}

void TPaycheck::Assign(const TPaycheck& a)
{
    FEmployer = a.FEmployer;
    FPaycheckID = a.FPaycheckID;
    FCheckNo = a.FCheckNo;
    FFICAYTDWages = a.FFICAYTDWages;
    FDOE = a.FDOE;
    FDOB = a.FDOB;
    FEndOfYearOver50 = a.FEndOfYearOver50;
    FEndOfYearAge60To63 = a.FEndOfYearAge60To63;
    FOverrideERPayPerYear = a.FOverrideERPayPerYear;
    FPayPerYear = a.FPayPerYear;
    FContribChanges->Assign(*a.FContribChanges);
    FChangeInPayLine = a.FChangeInPayLine;
    FIncome = a.FIncome;
    FAddIncome = a.FAddIncome;
    FSec125 = a.FSec125;
    FSec125Items->Assign(*a.FSec125Items);
    FFICAMethod = a.FFICAMethod;
    FFICARate = a.FFICARate;
    FMedicareRate = a.FMedicareRate;
    FSummerPayMethod = a.FSummerPayMethod;
    FSummerPay->Assign(*a.FSummerPay);
    FMaxTSAIncOption = a.FMaxTSAIncOption;
    FMaxTSAIncPropOption = a.FMaxTSAIncPropOption;
    FMax457IncOption = a.FMax457IncOption;
    FMax457IncPropOption = a.FMax457IncPropOption;
    FTSAContribConfig = a.FTSAContribConfig;
    FTSADollar = a.FTSADollar;
    FTSAPercent = a.FTSAPercent;
    FRothTSAContribConfig = a.FRothTSAContribConfig;
    FRothTSADollar = a.FRothTSADollar;
    FRothTSAPercent = a.FRothTSAPercent;
    F457ContribConfig = a.F457ContribConfig;
    F457Dollar = a.F457Dollar;
    F457Percent = a.F457Percent;
    FRoth457ContribConfig = a.FRoth457ContribConfig;
    FRoth457Dollar = a.FRoth457Dollar;
    FRoth457Percent = a.FRoth457Percent;
    ProfitSharingClassTSA = a.ProfitSharingClassTSA;
    ProfitSharingClass457 = a.ProfitSharingClass457;
    FOtherPreTaxDeduct = a.FOtherPreTaxDeduct;
    FShowOtherPreTaxDeduct = a.FShowOtherPreTaxDeduct;
    FPensionDollar = a.FPensionDollar;
    FPensionPercent = a.FPensionPercent;
    FFedUsePercent = a.FFedUsePercent;
    FFedPercent = a.FFedPercent;
    FFedUsePre2020W4 = a.FFedUsePre2020W4;
    FFedMultipleJobs = a.FFedMultipleJobs;
    FFedStatus = a.FFedStatus;
    FFedAllow = a.FFedAllow;
    FFedAddDeduct = a.FFedAddDeduct;
    FFedAddTx = a.FFedAddTx;
    SetStateUsePercent(a.FStateUsePercent);
    FStatePercent = a.FStatePercent;
    FStateMethod = a.FStateMethod;
    FStateTaxTableID = a.FStateTaxTableID;
    FStateStatus = a.FStateStatus;
    FStateAllow = a.FStateAllow;
    FStateAddAllow = a.FStateAddAllow;
    FStateAddTx = a.FStateAddTx;
    FLocalTaxes->Assign(*a.FLocalTaxes);
    FStatePrompts->Assign(*a.FStatePrompts);
    FStatePromptsTableID = a.FStatePromptsTableID;
    FAfterTaxValue = a.FAfterTaxValue;
    FAfterTaxItems->Assign(*a.FAfterTaxItems);
    FTSAValueMethod = a.FTSAValueMethod;
    FTSARothValueMethod = a.FTSARothValueMethod;
    F457ValueMethod = a.F457ValueMethod;
    F457RothValueMethod = a.F457RothValueMethod;
    FNonTaxableIncome = a.FNonTaxableIncome;
    FMedicareCalcMethod = a.FMedicareCalcMethod;
    FMedicareDollarValue = a.FMedicareDollarValue;
    FFEGLIDollar = a.FFEGLIDollar;
    SetChanged();
}

bool TPaycheck::Sec125Itemized() const { return CurrencyEquals(FSec125, FSec125Items->TotalValue()); }
bool TPaycheck::AfterTaxItemized() const { return CurrencyEquals(FAfterTaxValue, FAfterTaxItems->TotalValue()); }

// --- local taxes

Currency TPaycheck::LocalTaxSum() const
{
    Currency total;
    for (int i = 0; i < FLocalTaxes->Count(); ++i)
        total += FLocalTaxes->Items(i).Tax();
    return total;
}

Currency TPaycheck::LocalTaxTotal()
{
    EnsureCalculated();
    return LocalTaxSum();
}

// --- plain setters

#define ZARQ_SETTER(Type, Name, Field, StoreFn)                                                                      \
    void TPaycheck::Set##Name(Type aValue)                                                                          \
    {                                                                                                              \
        if (StoreFn(Field, aValue))                                                                                 \
            SetChanged();                                                                                          \
    }

ZARQ_SETTER(int, CheckNo, FCheckNo, Store)
ZARQ_SETTER(std::optional<Currency>, FICAYTDWages, FFICAYTDWages, Store)
ZARQ_SETTER(bool, OverrideERPayPerYear, FOverrideERPayPerYear, Store)
ZARQ_SETTER(int, PayPerYear, FPayPerYear, Store)
ZARQ_SETTER(Currency, Income, FIncome, StoreMoney)
ZARQ_SETTER(Currency, AddIncome, FAddIncome, StoreMoney)
ZARQ_SETTER(Currency, NonTaxableIncome, FNonTaxableIncome, StoreMoney)
ZARQ_SETTER(Currency, Sec125, FSec125, StoreMoney)
ZARQ_SETTER(bool, ShowOtherPreTaxDeduct, FShowOtherPreTaxDeduct, Store)
ZARQ_SETTER(Currency, OtherPreTaxDeduct, FOtherPreTaxDeduct, StoreMoney)
ZARQ_SETTER(Currency, AfterTaxValue, FAfterTaxValue, StoreMoney)
ZARQ_SETTER(Currency, FEGLIDollar, FFEGLIDollar, Store)
ZARQ_SETTER(TSummerPayMethod, SummerPayMethod, FSummerPayMethod, Store)
ZARQ_SETTER(TPayContribConfig, TSAContribConfig, FTSAContribConfig, Store)
ZARQ_SETTER(bool, AlwaysMaxTSA, FAlwaysMaxTSA, Store)
ZARQ_SETTER(TPaycheckQuickMaxIncContrb, MaxTSAIncOption, FMaxTSAIncOption, Store)
ZARQ_SETTER(TPaycheckQuickMaxPropIncOption, MaxTSAIncPropOption, FMaxTSAIncPropOption, Store)
ZARQ_SETTER(TPayContribConfig, RothTSAContribConfig, FRothTSAContribConfig, Store)
ZARQ_SETTER(TPayContribConfig, Four57ContribConfig, F457ContribConfig, Store)
ZARQ_SETTER(TPaycheckQuickMaxIncContrb, Max457IncOption, FMax457IncOption, Store)
ZARQ_SETTER(TPaycheckQuickMaxPropIncOption, Max457IncPropOption, FMax457IncPropOption, Store)
ZARQ_SETTER(TPayContribConfig, Roth457ContribConfig, FRoth457ContribConfig, Store)
ZARQ_SETTER(Currency, PensionDollar, FPensionDollar, StoreMoney)
ZARQ_SETTER(TFICAMethod, FICAMethod, FFICAMethod, Store)
ZARQ_SETTER(double, FICARate, FFICARate, StoreRate)
ZARQ_SETTER(double, MedicareRate, FMedicareRate, StoreRate)
ZARQ_SETTER(TPaycheckMedicareCalcMethod, MedicareCalcMethod, FMedicareCalcMethod, Store)
ZARQ_SETTER(Currency, MedicareDollarValue, FMedicareDollarValue, Store)
ZARQ_SETTER(bool, FedUsePercent, FFedUsePercent, Store)
ZARQ_SETTER(double, FedPercent, FFedPercent, StoreRate)
ZARQ_SETTER(bool, FedUsePre2020W4, FFedUsePre2020W4, Store)
ZARQ_SETTER(bool, FedMultipleJobs, FFedMultipleJobs, Store)
ZARQ_SETTER(int, FedAllow, FFedAllow, Store)
ZARQ_SETTER(Currency, FedAddDeduct, FFedAddDeduct, StoreMoney)
ZARQ_SETTER(Currency, FedAddTx, FFedAddTx, StoreMoney)
ZARQ_SETTER(bool, StateUsePercent, FStateUsePercent, Store)
ZARQ_SETTER(double, StatePercent, FStatePercent, StoreRate)
ZARQ_SETTER(int, StateAllow, FStateAllow, Store)
ZARQ_SETTER(int, StateAddAllow, FStateAddAllow, Store)
ZARQ_SETTER(Currency, StateAddTx, FStateAddTx, StoreMoney)

#undef ZARQ_SETTER

void TPaycheck::SetDOB(TDateTime aValue)
{
    // The date stays as entered, none included; without one the ages, and so
    // the catch-ups, are those of one born on the fallback day, as every
    // other calculation for the person takes it.
    const double age = CalculateAge(BirthDateOrFallback(aValue), DateTime::EncodeDate(Clock::CurrentYear(), 12, 31));
    const bool over50 = age >= 50;
    const bool age60To63 = age >= 60 && age < 64;
    if (FDOB == aValue && FEndOfYearOver50 == over50 && FEndOfYearAge60To63 == age60To63)
        return;
    FDOB = aValue;
    FEndOfYearOver50 = over50;
    FEndOfYearAge60To63 = age60To63;
    SetChanged();
}

void TPaycheck::SetPensionPercent(double aValue)
{
    if (StoreRate(FPensionPercent, RoundToDecimals(aValue, 4)))
        SetChanged();
}

void TPaycheck::SetTSADollar(Currency aValue)
{
    FTSAValueMethod = qpvmContrib;
    if (!StoreMoney(FTSADollar, aValue))
        return;
    const Currency rsi = RetireSysIncome();
    if (TSAContribMethod() == ecmPercent && rsi > Currency())
        FTSAPercent = RoundToDecimals(std::min(0.9, static_cast<double>(FTSADollar / rsi)), 4) * 100;
    SetChanged();
}

void TPaycheck::SetTSAPercent(double aValue)
{
    FTSAValueMethod = qpvmContrib;
    if (!StoreRate(FTSAPercent, RoundToDecimals(aValue, 4)))
        return;
    if (TSAContribMethod() == ecmDollar)
        FTSADollar = RoundCurrencyToCents(RetireSysIncome() * (FTSAPercent / 100));
    SetChanged();
}

void TPaycheck::SetRothTSADollar(Currency aValue)
{
    FTSARothValueMethod = qpvmContrib;
    if (!StoreMoney(FRothTSADollar, aValue))
        return;
    const Currency rsi = RetireSysIncome();
    if (RothTSAContribMethod() == ecmPercent && rsi > Currency())
        FRothTSAPercent = RoundToDecimals(std::min(0.9, static_cast<double>(FRothTSADollar / rsi)), 4) * 100;
    SetChanged();
}

void TPaycheck::SetRothTSAPercent(double aValue)
{
    FTSARothValueMethod = qpvmContrib;
    if (!StoreRate(FRothTSAPercent, RoundToDecimals(aValue, 4)))
        return;
    if (RothTSAContribMethod() == ecmDollar)
        FRothTSADollar = RoundCurrencyToCents(RetireSysIncome() * (FRothTSAPercent / 100));
    SetChanged();
}

void TPaycheck::SetFour57Dollar(Currency aValue)
{
    F457ValueMethod = qpvmContrib;
    if (StoreMoney(F457Dollar, aValue))
        SetChanged();
}

void TPaycheck::SetFour57Percent(double aValue)
{
    F457ValueMethod = qpvmContrib;
    if (StoreRate(F457Percent, aValue))
        SetChanged();
}

void TPaycheck::SetRoth457Dollar(Currency aValue)
{
    F457RothValueMethod = qpvmContrib;
    if (StoreMoney(FRoth457Dollar, aValue))
        SetChanged();
}

void TPaycheck::SetRoth457Percent(double aValue)
{
    F457RothValueMethod = qpvmContrib;
    if (StoreRate(FRoth457Percent, RoundToDecimals(aValue, 4)))
        SetChanged();
}

double TPaycheck::TSAValue() const
{
    return TSAContribMethod() == ecmPercent ? FTSAPercent : FTSADollar.ToDouble();
}

void TPaycheck::SetTSAValue(double aValue)
{
    if (TSAContribMethod() == ecmPercent)
        SetTSAPercent(aValue);
    else
        SetTSADollar(Currency(aValue));
}

void TPaycheck::SetTSAContribValue(double aValue)
{
    FTSAValueMethod = qpvmContrib;
    if (TSAContribMethod() == ecmPercent)
        FTSAPercent = RoundToDecimals(aValue, 4);
    else
        FTSADollar = Currency(aValue);
}

double TPaycheck::RothTSAValue() const
{
    return RothTSAContribMethod() == ecmPercent ? FRothTSAPercent : FRothTSADollar.ToDouble();
}

void TPaycheck::SetRothTSAValue(double aValue)
{
    FTSARothValueMethod = qpvmContrib;
    if (RothTSAContribMethod() == ecmPercent)
        FRothTSAPercent = aValue;
    else
        FRothTSADollar = Currency(aValue);
}

// A status of the table's active year: the abbreviation of a known
// abbreviation or status name (the editors' combos list names), else the
// year's default status; unchanged without a year.
static QString ValidatedStatus(int aTableID, const QString& aValue)
{
    TTaxYear* year = ActiveYearOf(aTableID);
    if (!year)
        return aValue;
    if (const TTaxStatus* status = year->Statuses().StatusByAbbr(aValue))
        return status->StatusAbbr();
    const TTaxStatus* def = year->Statuses().DefaultStatus();
    return def ? def->StatusAbbr() : aValue;
}

void TPaycheck::SetFedStatus(const QString& aValue)
{
    if (!(aValue.isEmpty() && FFedStatus.isEmpty()) && aValue.compare(FFedStatus, Qt::CaseInsensitive) == 0)
        return;
    if (Store(FFedStatus, ValidatedStatus(FederalWithholdingTable, aValue)))
        SetChanged();
}

void TPaycheck::SetStateStatus(const QString& aValue)
{
    if (!(aValue.isEmpty() && FStateStatus.isEmpty()) && aValue.compare(FStateStatus, Qt::CaseInsensitive) == 0)
        return;
    if (!ActiveYearOf(UsedStateTaxTableID()))
        return;
    if (Store(FStateStatus, ValidatedStatus(UsedStateTaxTableID(), aValue)))
        SetChanged();
}

void TPaycheck::SetStateMethod(TStateMethod aValue)
{
    if (!Store(FStateMethod, aValue))
        return;
    const QString status = FStateStatus;
    FStateStatus.clear();
    SetStateStatus(status);
    SetChanged();
}

void TPaycheck::SetStateTaxTableID(int aValue)
{
    if (!Store(FStateTaxTableID, aValue))
        return;
    const QString status = FStateStatus;
    FStateStatus.clear();
    SetStateStatus(status);
    SetChanged();
}

// --- derived values

bool TPaycheck::AddIncomeOnCheck() const
{
    return FCheckNo == 0 || (FEmployer && FEmployer->GetAddIncomeCheckActive(FCheckNo));
}

bool TPaycheck::Sec125OnCheck() const
{
    return FCheckNo == 0 || (FEmployer && FEmployer->GetSec125CheckActive(FCheckNo));
}

bool TPaycheck::PensionOnCheck() const
{
    return FCheckNo == 0 || (FEmployer && FEmployer->GetPensionCheckActive(FCheckNo));
}

bool TPaycheck::PlanOnCheck(const TERRetSysContrib& aPlan) const
{
    return FCheckNo == 0 || aPlan.GetCheckActive(FCheckNo);
}

Currency TPaycheck::RetireSysIncome() const
{
    Currency result = FIncome;
    if (FEmployer && !FEmployer->HiddenFields().HideAddIncome() && FEmployer->AddIncomeSubjectToRetCont() &&
        AddIncomeOnCheck())
        result += FAddIncome;
    return result;
}

int TPaycheck::ActualPayPerYear() const
{
    if (FOverrideERPayPerYear && FPayPerYear > 0)
        return FPayPerYear;
    if (!FEmployer)
        throw EArgumentError(QStringLiteral("The paycheck has no employer to give its pay periods."));
    return FEmployer->PayPerYear() > 0 ? FEmployer->PayPerYear() : 1;
}

int TPaycheck::ActualTaxableCheckCount() const
{
    if (FOverrideERPayPerYear && FPayPerYear > 0)
        return FPayPerYear;
    if (FEmployer && FEmployer->TaxableCheckCount() > 0)
        return FEmployer->TaxableCheckCount();
    return 1;
}

int TPaycheck::UsedStateTaxTableID() const
{
    if (FStateMethod == smUseCustomState || !FEmployer)
        return FStateTaxTableID;
    return FEmployer->StateTaxTableID();
}

bool TPaycheck::SummerPayActive() const
{
    if (!FEmployer)
        return false;
    return FSummerPayMethod == spmCustomValues ||
           (FSummerPayMethod == spmERValues && FEmployer->SummerPay().Active());
}

TEEContribMethod TPaycheck::ResolveContribMethod(TPayContribConfig aConfig, TERRetirePlanType aPlan, bool aRoth) const
{
    switch (aConfig) {
    case pccPercent:
        return ecmPercent;
    case pccDollar:
        return ecmDollar;
    case pccEmployer:
        break;
    }
    if (!FEmployer)
        return ecmDollar;
    const TERRetSysContrib& plan = FEmployer->GetAct(aPlan);
    return aRoth ? plan.RothContribMethod() : plan.PreTaxContribMethod();
}

TEEContribMethod TPaycheck::TSAContribMethod() const { return ResolveContribMethod(FTSAContribConfig, eptTSA, false); }
TEEContribMethod TPaycheck::RothTSAContribMethod() const { return ResolveContribMethod(FRothTSAContribConfig, eptTSA, true); }
TEEContribMethod TPaycheck::Four57ContribMethod() const { return ResolveContribMethod(F457ContribConfig, ept457, false); }
TEEContribMethod TPaycheck::Roth457ContribMethod() const { return ResolveContribMethod(FRoth457ContribConfig, ept457, true); }

// --- results

Currency TPaycheck::FICACalc() { EnsureCalculated(); return FFICACalc; }
Currency TPaycheck::FICAWagesCalc() { EnsureCalculated(); return FFICAWagesCalc; }
Currency TPaycheck::MedicareCalc() { EnsureCalculated(); return FMedicareCalc; }
Currency TPaycheck::PensionDollarCalc() { EnsureCalculated(); return FPensionDollarCalc; }
Currency TPaycheck::SummerPayCalc() { EnsureCalculated(); return FSummerPayCalc; }
Currency TPaycheck::NetTaxableCalc() { EnsureCalculated(); return FNetTaxableCalc; }
Currency TPaycheck::FedTaxCalc() { EnsureCalculated(); return FFedTaxCalc; }
Currency TPaycheck::StateTaxCalc() { EnsureCalculated(); return FStateTaxCalc; }
Currency TPaycheck::TotalTaxCalc() { EnsureCalculated(); return FTotalTaxesCalc; }
Currency TPaycheck::EmployerTSACalc() { EnsureCalculated(); return FEmployerTSACalc; }
Currency TPaycheck::Employer457Calc() { EnsureCalculated(); return FEmployer457Calc; }
Currency TPaycheck::THP() { EnsureCalculated(); return FNetPayCalc; }
double TPaycheck::FedTaxBracketCalc() { EnsureCalculated(); return FFedTaxBracket; }
double TPaycheck::StateTaxBracketCalc() { EnsureCalculated(); return FStateTaxBracket; }

double TPaycheck::TaxBracketCalc()
{
    EnsureCalculated();
    return FFedTaxBracket + FStateTaxBracket + FLocalTaxes->BracketTotal();
}

Currency TPaycheck::TSADollarCalc()
{
    EnsureCalculated();
    if (FCheckNo != 0 && (!FEmployer || !FEmployer->TSA().GetCheckActive(FCheckNo)))
        return Currency();
    if (FAlwaysMaxTSA || TSAContribMethod() == ecmPercent)
        return FTSADollarCalc;
    return FTSADollar;
}

double TPaycheck::TSAPercentCalc()
{
    EnsureCalculated();
    if (FCheckNo != 0 && (!FEmployer || !FEmployer->TSA().GetCheckActive(FCheckNo)))
        return 0;
    if (!FAlwaysMaxTSA && TSAContribMethod() == ecmPercent &&
        (!FEmployer || FEmployer->TSA().AllowEEElectiveContrib()))
        return FTSAPercent;
    return FTSAPercentCalc;
}

Currency TPaycheck::RothTSADollarCalc()
{
    EnsureCalculated();
    if (!FEmployer || FEmployer->HiddenFields().HideTSARoth() || !PlanOnCheck(FEmployer->TSA()))
        return Currency();
    if (FAlwaysMaxTSA || RothTSAContribMethod() == ecmPercent)
        return FRothTSADollarCalc;
    return FRothTSADollar;
}

double TPaycheck::RothTSAPercentCalc()
{
    EnsureCalculated();
    if (!FEmployer || FEmployer->HiddenFields().HideTSARoth() || !PlanOnCheck(FEmployer->TSA()))
        return 0;
    if (!FAlwaysMaxTSA && RothTSAContribMethod() == ecmPercent)
        return FRothTSAPercent;
    return FRothTSAPercentCalc;
}

Currency TPaycheck::Four57DollarCalc()
{
    EnsureCalculated();
    if (!FEmployer || FEmployer->HiddenFields().Hide457() || !PlanOnCheck(FEmployer->Four57()))
        return Currency();
    return Four57ContribMethod() == ecmPercent ? F457DollarCalc : F457Dollar;
}

double TPaycheck::Four57PercentCalc()
{
    EnsureCalculated();
    if (!FEmployer || FEmployer->HiddenFields().Hide457() || !PlanOnCheck(FEmployer->Four57()))
        return 0;
    if (Four57ContribMethod() == ecmPercent && FEmployer->Four57().AllowEEElectiveContrib())
        return F457Percent;
    return F457PercentCalc;
}

Currency TPaycheck::Roth457DollarCalc()
{
    EnsureCalculated();
    if (!FEmployer || FEmployer->HiddenFields().Hide457Roth() || !PlanOnCheck(FEmployer->Four57()))
        return Currency();
    return Roth457ContribMethod() == ecmPercent ? FRoth457DollarCalc : FRoth457Dollar;
}

double TPaycheck::Roth457PercentCalc()
{
    EnsureCalculated();
    if (!FEmployer || FEmployer->HiddenFields().Hide457Roth() || !PlanOnCheck(FEmployer->Four57()))
        return 0;
    return Roth457ContribMethod() == ecmPercent ? FRoth457Percent : FRoth457PercentCalc;
}

double TPaycheck::TSAContribValue()
{
    return TSAContribMethod() == ecmPercent ? TSAPercentCalc() : TSADollarCalc().ToDouble();
}

double TPaycheck::Four57ContribValue()
{
    return Four57ContribMethod() == ecmPercent ? Four57PercentCalc() : Four57DollarCalc().ToDouble();
}

double TPaycheck::Roth457Value()
{
    return Roth457ContribMethod() == ecmPercent ? Roth457PercentCalc() : Roth457DollarCalc().ToDouble();
}
