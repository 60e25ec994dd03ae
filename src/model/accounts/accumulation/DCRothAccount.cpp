#include "model/accounts/accumulation/DCRothAccount.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EEContrib.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/definitions/DCPlan.h"

#include <cmath>

TDCContribInForce TDCContribInForce::For(TDateTime aDate, const TCashContribDepositInc& aIncInfo,
                                         const TCustomContribConfig& aChanges, TRetireActDepMethod aMethod,
                                         Currency aDollar, double aPercent)
{
    TDCContribInForce r;
    if (aIncInfo.Method() == sadimCustomize) {
        if (const TContribChangeEvent* e = aChanges.Events().GetEventForDate(aDate)) {
            r.Method = e->ContribMethod();
            r.Dollar = e->DollarContrib();
            r.Percent = e->PercentContrib();
            r.IncInfo = &e->IncInfo();
            r.BaseIncDate = e->Date() + 1;
            return r;
        }
    }
    r.Method = aMethod;
    r.Dollar = aDollar;
    r.Percent = aPercent;
    r.IncInfo = &aIncInfo;
    r.BaseIncDate = std::floor(Clock::Today()) + 1;
    return r;
}

TDCRothAccount::TDCRothAccount(TDCAccount* aDCAct, TRetirePersonBase* aPerson)
    : TCashValueAccount(aDCAct ? aDCAct->ActMgr() : nullptr, aPerson, 0, rpmAnnuitize, sdsmAtRetirement, 0),
      FDCAct(aDCAct), FIncInfo([this](TCashContribDepositInc&) { Changed(); }),
      FAccumulator(this, aDCAct ? &aDCAct->ContribInfo() : &ContribInfo())
{
    FAccumulator.OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance,
                                         Currency aOther) { return GetEEContrib(aDate, aBalance, aOther); };
    PreRetireValues().SetHasERContrib(false);
    SetTaxMethod(rstbNoTaxes);
    FDirty = true;
}

TDCPlan* TDCRothAccount::DCPlan() const
{
    return FDCAct ? FDCAct->DCPlan() : nullptr;
}

bool TDCRothAccount::Active() const
{
    const TDCPlan* plan = DCPlan();
    return TCashValueAccount::Active() && plan && FAllowAct && plan->HasRothAct();
}

QString TDCRothAccount::ActName(bool aWithOwner) const
{
    QString prefix;
    if (aWithOwner && Person())
        prefix = Person()->ClientSpouse() == csSpouse ? QStringLiteral("Spouse: ") : QStringLiteral("Client: ");
    return prefix + (FDCAct ? FDCAct->ActName(false) : QString()) + QStringLiteral(", Roth");
}

QString TDCRothAccount::Name() const
{
    return (FDCAct ? FDCAct->ActName(false) : QString()) + QStringLiteral(" Roth") + OwnerSuffix();
}

QString TDCRothAccount::UniqueName() const
{
    return OwnedUniqueName(Person() && Person()->ClientSpouse() == csSpouse ? 1 : 0);
}

bool TDCRothAccount::IndexContribLimits() const
{
    return FDCAct ? FDCAct->IndexContribLimits() : TCashValueAccount::IndexContribLimits();
}

bool TDCRothAccount::IndexERContribLimits() const
{
    return FDCAct ? FDCAct->IndexERContribLimits() : TCashValueAccount::IndexERContribLimits();
}

int TDCRothAccount::RMDMethod() const
{
    return ActMgr() && ActMgr()->Settings().RMDsFrom401kRoth() ? 1 : 0;
}

void TDCRothAccount::Changed()
{
    TCashValueAccount::Changed();
    if (FDCAct)
        FDCAct->Changed();
}

void TDCRothAccount::MakeTaxTransferDeposit(TDateTime, Currency aAfterTaxValue)
{
    // The transfer lands in the latest projected month, whatever its date.
    if (!MonthlyValues().IsEmpty())
        MonthlyValues().Last().DepositFunds(radtTransfer, aAfterTaxValue);
}

void TDCRothAccount::Init()
{
    FAccumulator.Active = Active();
    FAccumulator.OnGetGlidePathROR = nullptr;
    if (!FAccumulator.Active)
        return;
    TDCAccumSettings& s = FAccumulator.Settings;
    s.Balance = FActBalance;
    s.ROR = FAccumROR;
    s.UsesGlidePath = ActMgr() && AccumulatesByGlidePath();
    s.GlidePathID = GlidePathInForce();
    if (s.UsesGlidePath)
        FAccumulator.OnGetGlidePathROR = GlidePathRORFrom(ActMgr());
    s.HasLoan = FHasLoan;
    s.LoanPayments = FLoanNumPayments;
    s.LoanPayment = FLoanPayment;
    s.QualifyingYears = DCPlan() ? DCPlan()->QualifyingYears : 0;
    s.ContribMethodForDate = [this](TDateTime aDate) { return ContribMethodForDate(aDate); };
    s.ResortNeeded = FContribMethod == radmMaximum && FDCAct &&
                     FDCAct->IncInfo().Method() == sadimCustomize &&
                     FDCAct->CustomContribChanges().Events().Count() > 0;
    FAccumulator.CashSettings.TaxBasis = rstbNoTaxes;
}

void TDCRothAccount::Calculate()
{
    if (!FCalculatedByOwner) {
        // The owner's calculation calculates this account too. Every change of
        // what it reads marks the owner or this account dirty (their setters, the
        // owner's person, Invalidate), so with both clean it would give the same again.
        if (OnCalcOwner && (Dirty() || !FDCAct || FDCAct->Dirty()))
            OnCalcOwner();
        return;
    }
    EnterCalc();
    try {
        TCashValueAccount::Calculate();
        if (Person()) {
            FIncInfo.SetIncDate(Person()->RaiseDayOfTheYear());
            CustomContribChanges().Events().SetIncDate(Person()->RaiseDayOfTheYear());
        }
        const TDCPlan* plan = DCPlan();
        FAccumulator.OnGetERContrib = nullptr;
        if (plan && plan->ContribLimits->AllowERContrib() && plan->ERRothContrib->HasERContrib()) {
            FAccumulator.OnGetERContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aEE, Currency,
                                                 Currency aLimit, Currency) { return GetERContrib(aDate, aEE, aLimit); };
            FAccumulator.UseEEContribWithPreTax = plan->ERRothContrib->ERMatchesWithPreTaxContrib;
        }
    } catch (...) {
        ExitCalc();
        throw;
    }
    ExitCalc();
    InitDailyRates();
}

void TDCRothAccount::TakeRetireBalance(Currency aBalance, Currency aRemainingRMD)
{
    SetRetireBalanceValue(aBalance);
    // An inactive account's payout is set up from nothing but its settings and
    // its person: while those, and what the last set-up left, are as they
    // were, it would give the same again. Only the methods that read no rates
    // through the months before the distribution start are kept.
    const TRetirePayoutMethod method = PayoutMethod();
    const bool keepable = !Active() && aBalance.IsZero() && aRemainingRMD <= Currency() &&
                          (method == rpmAnnuitize || method == rpmDollarFlat || method == rpmDollarCOLA ||
                           method == rpmInterest || method == rpmAsNeeded || method == rpmPercentOfAct ||
                           method == rpmOnlyRMD);
    if (keepable) {
        // Clean first, as FinishCalculate leaves it, so that the balance after
        // transfers is read without calculating again.
        TRetireAccount::FinishCalculate();
        if (FInactivePayout && *FInactivePayout == InactivePayout())
            return;
    }
    FinishCalculate();
    if (aRemainingRMD > Currency())
        FRMDRemaining = aRemainingRMD;
    CalcPayoutAmount();
    if (keepable)
        FInactivePayout = InactivePayout();
    else
        FInactivePayout.reset();
}

TDCRothAccount::TInactivePayout TDCRothAccount::InactivePayout()
{
    TInactivePayout r;
    if (const TRetirePersonBase* p = Person()) {
        r.Person = p;
        r.RetireDate = p->RetireDate();
        r.DOB = p->DOB();
        r.BirthYear = p->BirthYear();
        r.RetireAge = p->RetireAgeDbl();
    }
    r.Method = PayoutMethod();
    r.RMDMethod = RMDMethod();
    r.BalanceAfterTx = RetireBalanceAfterTx();
    r.PayoutRate = r.Method == rpmAnnuitize ? PayoutRate() : 0;
    r.DistStartMethod = FDistStartMethod;
    r.DistStartValue = FDistStartValue;
    r.PayoutDollar = FPayoutDollar;
    r.TaxMethod = FTaxMethod;
    r.CostBasis = FRemainingCostBasis;
    r.RMDStartDate = FRMDStartDate;
    r.HasPreRetireValues = FHasPreRetireValues;
    r.RMDRemaining = FRMDRemaining;
    r.PayoutAmount = FPayoutAmount;
    r.Pending = PendingBalance;
    r.DistStartDate = FDistStartDateValue;
    r.DistStartYear = FDistStartYear;
    r.AnnuityPercentTaxable = FAnnuityPercentTaxable;
    return r;
}

void TDCRothAccount::PreparePayout(Currency aRetireBalance)
{
    EnterCalc();
    try {
        TCashValueAccount::Calculate();
        TakeRetireBalance(aRetireBalance, FAccumulator.InitialAnnualRMD());
        InitDailyRates();
    } catch (...) {
        ExitCalc();
        throw;
    }
    ExitCalc();
}

Currency TDCRothAccount::GetEEContrib(const TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps)
{
    const TDCPlan* plan = DCPlan();
    if (!plan || !FDCAct || !plan->EEContrib->PaycheckHasContribution(aAccumDate.PaycheckNo))
        return Currency();
    const TDCContribInForce s = TDCContribInForce::For(aAccumDate.Date, FIncInfo, CustomContribChanges(),
                                                       FContribMethod, FElectiveDollar, FElectivePercent);
    const double percentOfMax = s.Method == radmMaximum ? RothPercentOfMaxForDate(aAccumDate.Date) : 100;
    TAnnualContribInfo& limits = FDCAct->ContribInfo();
    const Currency requested = RoundCurrencyToCents(TCalcContributionValue::CalcElectiveContribValue4(
        aAccumDate.Date, s.BaseIncDate, limits.EEAnnualLimit(), aAccumDate.Salary, aOtherDeps, s.Method, s.Percent,
        s.Dollar, s.IncInfo, percentOfMax, FMaxContribMgr));
    return RoundCurrencyToCents(limits.GetEEActualContrib(requested, aActBalance));
}

Currency TDCRothAccount::GetERContrib(const TAccumDate& aAccumDate, Currency aEEContrib, Currency aAnnualSalaryLimit)
{
    const TDCPlan* plan = DCPlan();
    if (!plan || FAccumulator.UseEEContribWithPreTax)
        return Currency();
    return RoundCurrencyToCents(plan->ERRothContrib->Contribution(aAccumDate.YOS, aAccumDate.Salary,
                                                                  aAccumDate.YTDSalary, aEEContrib,
                                                                  aAnnualSalaryLimit));
}

// ---- contribution properties ----------------------------------------------------



void TDCRothAccount::SetContribValue(double aValue)
{
    if (FContribMethod == radmPercentOfPay)
        SetElectivePercent(aValue);
    else if (FContribMethod == radmDollar)
        SetElectiveDollar(Currency(aValue));
}





double TDCRothAccount::RothPercentOfMax() const
{
    return FDCAct && FDCAct->ContribMethod() == radmMaximum ? 100 - FDCAct->PreTaxPercentOfMax() : 100;
}

double TDCRothAccount::RothPercentOfMaxForDate(TDateTime aDate) const
{
    return FDCAct && FDCAct->ContribMethodForDate(aDate) == radmMaximum ? 100 - FDCAct->PreTaxPercentOfMax() : 100;
}

// ---- setters ------------------------------------------------------------------------

void TDCRothAccount::SetActBalance(Currency aValue)
{
    if (CurrencyDiffers(aValue, FActBalance)) {
        FActBalance = aValue;
        Changed();
    }
}

void TDCRothAccount::SetAccumROR(double aValue)
{
    if (FloatDiffers(aValue, FAccumROR)) {
        FAccumROR = aValue;
        Changed();
    }
}

void TDCRothAccount::SetElectivePercent(double aValue)
{
    if (FloatDiffers(aValue, FElectivePercent)) {
        FElectivePercent = aValue;
        Changed();
    }
}

void TDCRothAccount::SetElectiveDollar(Currency aValue)
{
    if (CurrencyDiffers(aValue, FElectiveDollar)) {
        FElectiveDollar = aValue;
        Changed();
    }
}

void TDCRothAccount::SetContribMethod(TRetireActDepMethod aValue)
{
    if (aValue != FContribMethod) {
        FContribMethod = aValue;
        Changed();
    }
}

void TDCRothAccount::SetHasLoan(bool aValue)
{
    if (aValue != FHasLoan) {
        FHasLoan = aValue;
        Changed();
    }
}

void TDCRothAccount::SetLoanNumPayments(int aValue)
{
    if (aValue != FLoanNumPayments) {
        FLoanNumPayments = aValue;
        Changed();
    }
}

void TDCRothAccount::SetLoanPayment(Currency aValue)
{
    if (CurrencyDiffers(aValue, FLoanPayment)) {
        FLoanPayment = aValue;
        Changed();
    }
}

Currency TDCRothAccount::ContribPayrollIncome() const
{
    return Person() ? Person()->PayrollIncome() : Currency();
}

void TDCRothAccount::Assign(const TRetireBaseAct& aSource)
{
    if (const auto* src = dynamic_cast<const TDCRothAccount*>(&aSource); src && src != this) {
        FAllowAct = src->FAllowAct;
        FActBalance = src->FActBalance;
        FAccumROR = src->FAccumROR;
        FElectivePercent = src->FElectivePercent;
        FElectiveDollar = src->FElectiveDollar;
        FContribMethod = src->FContribMethod;
        FIncInfo.Assign(src->FIncInfo);
        FHasLoan = src->FHasLoan;
        FLoanNumPayments = src->FLoanNumPayments;
        FLoanPayment = src->FLoanPayment;
        FAccumulator.Assign(src->FAccumulator);
        FMaxContribMgr.Assign(src->FMaxContribMgr);
    }
    TCashValueAccount::Assign(aSource);
}
