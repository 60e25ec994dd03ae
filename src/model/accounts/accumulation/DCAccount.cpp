#include "model/accounts/accumulation/DCAccount.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EEContrib.h"
#include "model/plans/definitions/DCPlan.h"
#include "platform/report/ReportDates.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

// Lowers the calculating counter and the Roth flag whatever happens.
struct TDCAccountCalcGuard
{
    TDCAccount& Act;
    TDCRothAccount& Roth;
    TDCAccountCalcGuard(TDCAccount& aAct, TDCRothAccount& aRoth) : Act(aAct), Roth(aRoth)
    {
        Act.EnterCalc();
        Roth.SetCalculatedByOwner(true);
    }
    ~TDCAccountCalcGuard()
    {
        Roth.SetCalculatedByOwner(false);
        Act.ExitCalc();
    }
};

} // namespace

// ---- payout side --------------------------------------------------------------------

TDCPayoutAct::TDCPayoutAct(TDCAccount* aDCAct, TRetirePersonBase* aPerson)
    : TCashValueAccount(aDCAct->ActMgr(), aPerson, 0, rpmAnnuitize, sdsmAtRetirement, 0), FDCAct(aDCAct)
{
    // Only the DC account itself is one of the analysis's accounts.
    if (ActMgr())
        ActMgr()->UnregisterAct(this);
    if (Person())
        Person()->RemoveAccount(this);
}

QString TDCPayoutAct::ActName(bool aWithOwner) const
{
    return FDCAct->ActName(aWithOwner);
}

QString TDCPayoutAct::Name() const
{
    return FDCAct->Name();
}

QString TDCPayoutAct::UniqueName() const
{
    return FDCAct->UniqueName();
}

void TDCPayoutAct::Calculate()
{
    if (!FPreparing)
        FDCAct->Calculate();
}

void TDCPayoutAct::Changed()
{
    TCashValueAccount::Changed();
    if (!FPreparing)
        FDCAct->Changed();
}

void TDCPayoutAct::PreparePayout(Currency aRetireBalance)
{
    FPreparing = true;
    try {
        TCashValueAccount::Calculate();
        SetRetireBalanceValue(aRetireBalance);
        FinishCalculate();
        CalcPayoutAmount();
        InitDailyRates();
    } catch (...) {
        FPreparing = false;
        throw;
    }
    FPreparing = false;
}

Currency TDCPayoutAct::RetireBalanceAfterTx()
{
    return WithNetTransfers(RetireBalance(), ttRetire, FDCAct);
}

void TDCPayoutAct::FollowGlidePath(bool aUses, int aGlidePathID)
{
    if (FUsesGlidePath != aUses || FGlidePathID != aGlidePathID)
        FDailyRatesValid = false;
    FUsesGlidePath = aUses;
    FGlidePathID = aGlidePathID;
}

// ---- the account ------------------------------------------------------------------

TDCAccount::TDCAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson)
    : TPensionAccount(aActMgr, aPerson), FIncInfo([this](TCashContribDepositInc&) { Changed(); }),
      FCustomContribChanges(aPerson, [this](TCustomContribConfig&) { Changed(); }), FPayout(this, aPerson)
{
    FRothAct = std::make_unique<TDCRothAccount>(this, aPerson);
    FRothAct->OnCalcOwner = [this] { Calculate(); };
    FESOPAct = std::make_unique<TESOPAct>(this, aPerson);
    FPreTaxAccumulator = std::make_unique<TDCPreTaxAccumulator>(this, &ContribInfo(), &FRothAct->Accumulator());
    FPreTaxAccumulator->OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance,
                                                Currency aOther) { return GetEEContrib(aDate, aBalance, aOther); };
    FPreTaxAccumulator->Settings.ContribMethodForDate = [this](TDateTime aDate) { return ContribMethodForDate(aDate); };
    PreRetireValues().SetHasERContrib(false);
    FRetireBalanceCalc = std::make_unique<TCashCalcRetireBalance>(this, &ContribInfo());
    FRetireBalanceCalc->SetPerson(aPerson);
    FMaxContribMgr.RothActive = [this] { return FRothAct->Active(); };
    FMaxContribMgr.DCAct = this;
    FIncInfo.Clear();
    FDirty = true;
}

TDCAccount::~TDCAccount() = default;

void TDCAccount::PlanReplaced()
{
    FDCPlan = dynamic_cast<TDCPlan*>(Plan());
}

void TDCAccount::SetPlan(std::unique_ptr<TPensionPlan> aPlan)
{
    TPensionAccount::SetPlan(std::move(aPlan));
    if (const TDCPlan* plan = DCPlan()) {
        ContribInfo().Assign(*plan->ContribLimits);
        ContribInfo().SetFundClass(plan->FundClass());
    }
    Changed();
}

bool TDCAccount::IndexContribLimits() const
{
    if (IsCustomPlan() && ContribInfo().CustomLimits())
        return ContribInfo().IndexContribLimits();
    return TPensionAccount::IndexContribLimits();
}

bool TDCAccount::IndexERContribLimits() const
{
    if (IsCustomPlan() && ContribInfo().CustomLimits())
        return ContribInfo().IndexContribLimits() && ContribInfo().IndexERContribLimits();
    return TPensionAccount::IndexContribLimits();
}

QString TDCAccount::AltActName() const
{
    const QString name = FRothAct->Name();
    if (!Person() || !Person()->HasSpouse())
        return name;
    return QStringLiteral("%1 (%2)").arg(name, Person()->ClientSpouse() == csSpouse ? QStringLiteral("Spouse")
                                                                                     : QStringLiteral("Client"));
}

bool TDCAccount::HasBalance() const
{
    // Before its first payout month the balance at retirement after the transfers counts.
    if (FPayout.MonthlyValues().IsEmpty())
        return const_cast<TDCAccount*>(this)->RetireBalanceAfterTx() > Currency();
    return FPayout.HasBalance();
}

bool TDCAccount::HasRetireBalance() const
{
    return FPayout.HasRetireBalance();
}

void TDCAccount::Changed()
{
    TPensionAccount::Changed();
    FPayout.MonthlyValues().Clear();
}

void TDCAccount::ResetRequests()
{
    TPensionAccount::ResetRequests();
    FPayout.ResetRequests();
}

void TDCAccount::Invalidate()
{
    TPensionAccount::Invalidate();
    FPayout.Invalidate();
    FRothAct->Invalidate();
}

TClientSpouse TDCAccount::GetOwner() const
{
    return Person() ? Person()->ClientSpouse() : csClient;
}

Currency TDCAccount::ActBalanceAfterTx()
{
    return WithNetTransfers(FActBalance, ttToday);
}

Currency TDCAccount::RetireBalanceAfterTx()
{
    return WithNetTransfers(RetireActBalance(), ttRetire);
}

Currency TDCAccount::GetCurrentEEAnnualLimit(bool aIncludeCatchup, bool aIncludeAge60Incease, double aCOLA)
{
    const int year = Clock::CurrentYear();
    const TRetirePersonBase* p = Person();
    ContribInfo().UpdateLimitsForYear(year, p ? p->BirthYear() : year, false, aIncludeCatchup, aIncludeAge60Incease,
                                      p && year >= p->RMDYear(), aCOLA);
    return ContribInfo().EEAnnualLimit();
}

Currency TDCAccount::RetireActBalance()
{
    if (Dirty() && !Calculating())
        Calculate();
    return FRetireActBalance;
}

void TDCAccount::Calculate()
{
    TDCPlan* plan = DCPlan();
    TRetirePersonBase* p = Person();
    {
        FPendingTransfers.Clear();
        FTransferDeposits = Currency();
        TDCAccountCalcGuard guard(*this, *FRothAct);
        TActAccumulators& acts = FRunAccumulators;
        acts.Restart(ActMgr());
        TPensionAccount::Calculate();
        FContribLimitsWarned = false;
        FERMatchDependsOnEE = plan && plan->ERContrib->HasMatch();

        int perYear = p ? p->PayPerYear() : 12;
        if (plan)
            perYear -= plan->EEContrib->SkipPaycheckDepSchedule().Count();
        perYear = std::max(perYear, 1);
        FMaxContribMgr.SetContribPerYear(perYear);

        const bool esopInUse = plan && plan->ESOP.Active && FESOPAct->Active();
        if (esopInUse) {
            FESOPAct->Calculate();
            acts.Add(&FESOPAct->Accumulator());
        }

        if (p) {
            FIncInfo.SetIncDate(p->RaiseDayOfTheYear());
            FCustomContribChanges.Events().SetIncDate(p->RaiseDayOfTheYear());
        }

        FRothAct->SetAllowAct(FAllowRothAct && plan && plan->HasRothAct());
        FRothAct->Init();
        const bool rothActive = FRothAct->Active();
        if (rothActive) {
            acts.Add(&FRothAct->Accumulator());
            FRothAct->MaxContribMgr().SetContribPerYear(perYear);
            FRothAct->Calculate();
        }

        FRetireBalanceCalc->SetPerson(p);
        FRetireBalanceCalc->SetPayPerYear(p ? p->PayPerYear() : 12);
        FRetireBalanceCalc->SetAnnualPercentFee(plan ? plan->AnnualPercentFee : 0);
        if (plan)
            ContribInfo().SetFundClass(plan->FundClass());

        TDCPreTaxAccumulator& acc = *FPreTaxAccumulator;
        auto& s = acc.Settings;
        // Today's transfers out leave the account before it grows; only asked when there are any.
        s.Balance = FWithdrawals.HasActiveTodayWithdrawals() ? ActBalanceAfterTx() : FActBalance;
        s.ROR = FAccumROR;
        // As a savings account: a master path chosen comes first, else the account's own flag.
        const bool master = ActMgr() && ActMgr()->Settings().UsesMasterGlidePath();
        s.GlidePathID = master ? ActMgr()->Settings().MasterGlidePathID() : FGlidePathID;
        s.UsesGlidePath = ActMgr() && (FUseGlidePath || (master && s.GlidePathID > 0));
        acc.OnGetGlidePathROR = s.UsesGlidePath ? GlidePathRORFrom(ActMgr()) : nullptr;
        s.QualifyingYears = plan ? plan->QualifyingYears : 0;
        s.HasLoan = FHasLoan;
        s.LoanPayments = FLoanNumPayments;
        s.LoanPayment = FLoanPayment;
        s.ERContribAllowed = ContribInfo().AllowERContrib();
        s.ResortNeeded = rothActive && FRothAct->ContribMethod() == radmMaximum &&
                         FIncInfo.Method() == sadimCustomize && FCustomContribChanges.Events().Count() > 0;
        acc.OnGetEEContrib = nullptr;
        if (ContribInfo().AllowEEContrib())
            acc.OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance, Currency aOther) {
                return GetEEContrib(aDate, aBalance, aOther);
            };
        acc.OnGetERContrib = nullptr;
        if (ContribInfo().AllowERContrib() && plan)
            acc.OnGetERContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aEE, Currency aBase,
                                        Currency aLimit, Currency aBalance) {
                return GetERContrib(aDate, aEE, aBase, aLimit, aBalance);
            };
        acc.HasEOYTransfer = esopInUse;
        acc.HasRetireTransfer = esopInUse;
        acc.ERMatchHasTrueUp = plan && plan->ERContrib->MatchHasTrueUp;
        acc.ERMatchTrueUpTiers().Clear();
        if (acc.ERMatchHasTrueUp) {
            const TDCERContrib& er = *plan->ERContrib;
            if (er.TierMethod == etmPercentMatching)
                for (int i = 0; i < er.Tiers.Count(); ++i)
                    acc.ERMatchTrueUpTiers().Add(er.Tiers.Items(i).High(), er.Tiers.Items(i).Percent());
            s.TrueUpMaxPercentOfIncome = er.MatchMaxPercent * 0.01;
            s.TrueUpPercentMatch = er.MatchPercent * 0.01;
        }
        s.ProfitSharingRate = 0;
        s.ProfitSharingMaxDollar = Currency();
        s.ProfitSharingUsesSSI = false;
        s.ProfitSharingSSIPercent = 0;
        if (plan) {
            const TDCProfitSharing& ps = plan->ERContrib->ProfitSharing;
            if (ps.Method == epsmFlatRate)
                s.ProfitSharingRate = ps.FlatPercent / 100.0;
            else if (ps.Method == epsmEmployeeClass)
                s.ProfitSharingRate = ps.EmployeeClasses().RateByClass(FProfitSharingClass) / 100.0;
            s.ProfitSharingMaxDollar = Currency(ps.MaxDollar);
            if (s.ProfitSharingRate > 0 && ps.SSIMethod != depsssimNone) {
                s.ProfitSharingUsesSSI = true;
                const double cap = ps.SSIMethod == depsssimDouble ? MAX_ER_PROFIT_SHARING_SSI_PERCENT.ToDouble() / 100.0
                                                                   : ps.SSICustomPercent / 100.0;
                s.ProfitSharingSSIPercent = std::min(s.ProfitSharingRate, cap);
            }
            s.ERDepositTiming = plan->ERContrib->DepositTiming;
            s.PlanMaxYOS = plan->MaxYOSRequired();
            s.PlanRequiresAge = plan->ERContrib->RequiresAge();
        }
        acc.SSWBRequired = plan && plan->ERContrib->SSWB.Active;
        acc.SetRateForPeriodFunc(AccumRateFunc);
        acts.Add(&acc);

        RunPlanCalc(cpcBeforeCalculateValue);
        FRetireBalanceCalc->Calculate(acts);

        FRothAct->TakeRetireBalance(rothActive ? FRothAct->Accumulator().TotalBalance() : Currency(),
                                    rothActive ? FRothAct->Accumulator().InitialAnnualRMD() : Currency());
        if (esopInUse)
            FESOPAct->FinishAccumulation();
        FRetireActBalance = acc.TotalBalance();
        RunPlanCalc(cpcAfterCalculateValue);
    }
    FinishCalculate();
    const double fee = plan ? plan->AnnualPercentFee : 0;
    FPayout.FollowGlidePath(FUseGlidePath, FGlidePathID);
    FPayout.DistAnnualFee = AnnualFeePayoutFunc;
    if (!FPayout.DistAnnualFee && fee > 0)
        FPayout.DistAnnualFee = [fee](TDateTime) { return fee; };
    FPayout.PreparePayout(FRetireActBalance);
    // Every month's request asks it: kept with the calculation, as the plan's
    // scripts change only with a change that calculates the account again.
    FAfterRequestHook = PlanCalcActive(cpcAfterRequestFunds);
}

// ---- contributions ------------------------------------------------------------------

Currency TDCAccount::GetEEContrib(const TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps)
{
    const TDCPlan* plan = DCPlan();
    if (!plan || !plan->EEContrib->PaycheckHasContribution(aAccumDate.PaycheckNo))
        return Currency();
    const TEEContrib& ee = *plan->EEContrib;
    Currency requested;
    if (ee.AllowElective) {
        const TDCContribInForce s = TDCContribInForce::For(aAccumDate.Date, FIncInfo, FCustomContribChanges,
                                                           FContribMethod, FElectiveDollar, ElectivePercent());
        const double percentOfMax = s.Method == radmMaximum ? PreTaxPercentOfMaxForDate(aAccumDate.Date) : 100;
        requested = TCalcContributionValue::CalcElectiveContribValue4(
            aAccumDate.Date, s.BaseIncDate, ContribInfo().EEAnnualLimit(), aAccumDate.Salary, aOtherDeps, s.Method,
            s.Percent, s.Dollar, s.IncInfo, percentOfMax, FMaxContribMgr);
    }
    TRetirePersonBase* p = Person();
    const TDateTime doe = p ? p->DOE() : 0;
    if (ee.HasEEPlanContrib1(doe, aAccumDate.Date)) {
        const double doeAge = p ? TRetirePersonBase::CalcRetireAge(p->DOB(), doe) : 0;
        requested += ee.TotalContribution(aAccumDate.YTDSalary, aAccumDate.Salary, doe, doeAge, aAccumDate.Date,
                                          aAccumDate.Age, aAccumDate.YOS);
    }
    const Currency actual = ContribInfo().GetEEActualContrib(requested, aActBalance);
    if (!FContribLimitsWarned && FERMatchDependsOnEE && (actual) < requested - Currency(1)) {
        FContribLimitsWarned = true;
        AddCustomNotation(DC_EXCEED_CONTRIB_LIMITS,
                          QStringLiteral("Employee contribution limits exceeded annual limits (first occur on %1). "
                                         "This may result in reduced employer matching contributions.")
                              .arg(ReportDateText(aAccumDate.Date)));
    }
    return RoundCurrencyToCents(actual);
}

Currency TDCAccount::GetERContrib(const TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                                  Currency aAnnualSalaryLimit, Currency aActBalance)
{
    TDCPlan* plan = DCPlan();
    if (!plan || !ContribInfo().AllowERContrib())
        return Currency();
    TDCPayPeriod period;
    period.Date = aAccumDate.Date;
    period.NextDate = aAccumDate.NextDate;
    period.YOS = aAccumDate.YOS;
    period.Age = aAccumDate.Age;
    period.PaycheckSalary = aAccumDate.Salary;
    period.YTDSalary = aAccumDate.YTDSalary;
    period.SSWageBase = aAccumDate.SSWB;
    period.EEContrib = aEEContrib;
    period.EROutsideContrib = aERBaseContrib;
    period.AnnualSalaryLimit = aAnnualSalaryLimit;
    Currency requested;
    if (PlanCalcActive(cpcDCOverrideERContrib)) {
        // The plan's script decides the employer's deposit instead of the rule.
        TScriptedVariables script{{QStringLiteral("aDate"), aAccumDate.Date},
                                  {QStringLiteral("aYOS"), aAccumDate.YOS},
                                  {QStringLiteral("aAge"), aAccumDate.Age},
                                  {QStringLiteral("aEEContrib"), aEEContrib.ToDouble()},
                                  {QStringLiteral("aEROutsideContrib"), aERBaseContrib.ToDouble()},
                                  {QStringLiteral("aPaycheckSalary"), aAccumDate.Salary.ToDouble()},
                                  {QStringLiteral("aYTDSalary"), aAccumDate.YTDSalary.ToDouble()},
                                  {QStringLiteral("aERDeposit"), 0.0, true}};
        RunPlanCalc(cpcDCOverrideERContrib, script);
        requested = RoundCurrencyToCents(Currency(script.back().Value.toDouble()));
    } else {
        requested = RoundCurrencyToCents(plan->ERContrib->CalcERContribution(period));
    }
    return ContribInfo().GetERActualContrib(requested, aAccumDate.YTDSalary, aActBalance);
}

double TDCAccount::PreTaxPercentOfMaxForDate(TDateTime aDate) const
{
    if (FRothAct->Active() && FRothAct->ContribMethodForDate(aDate) == radmMaximum)
        return FPreTaxPercentOfMax;
    return 100;
}

bool TDCAccount::RequiresPreTaxPercentOfMax() const
{
    const TDCPlan* plan = DCPlan();
    if (!plan || !plan->HasRothAct())
        return false;
    if (FContribMethod == radmMaximum && FRothAct->ContribMethod() == radmMaximum)
        return true;
    const bool custom = (FIncInfo.Method() == sadimCustomize && FCustomContribChanges.Events().Count() > 0) ||
                        (FRothAct->IncInfo().Method() == sadimCustomize &&
                         FRothAct->CustomContribChanges().Events().Count() > 0);
    if (!custom)
        return false;
    std::vector<TDateTime> dates{std::floor(Clock::Today())};
    for (int i = 0; i < FCustomContribChanges.Events().Count(); ++i)
        dates.push_back(FCustomContribChanges.Events().Items(i).Date());
    dates.push_back(std::floor(Clock::Today()));
    for (int i = 0; i < FRothAct->CustomContribChanges().Events().Count(); ++i)
        dates.push_back(FRothAct->CustomContribChanges().Events().Items(i).Date());
    return std::any_of(dates.begin(), dates.end(), [this](TDateTime d) {
        return ContribMethodForDate(d) == radmMaximum && FRothAct->ContribMethodForDate(d) == radmMaximum;
    });
}

bool TDCAccount::CanHaveEEContrib() const
{
    const TDCPlan* plan = DCPlan();
    if (!plan)
        return false;
    const TEEContrib& ee = *plan->EEContrib;
    return (ContribInfo().AllowEEContrib() && ee.AllowElective) ||
           (ee.Mandatory && (ee.PreTaxPercent > 0 || ee.AfterTaxPercent > 0));
}



void TDCAccount::SetContribValue(double aValue)
{
    if (FContribMethod == radmPercentOfPay)
        SetElectivePercent(aValue);
    else if (FContribMethod == radmDollar)
        SetElectiveDollar(Currency(aValue));
}





// ---- payout --------------------------------------------------------------------------

Currency TDCAccount::GetEOYRMDDist(TDateTime aDate)
{
    if (Dirty())
        Calculate();
    return FPayout.GetEOYRMDDist(aDate);
}

Currency TDCAccount::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (Dirty())
        Calculate();
    // The month's transfer deposit joins the balance the payout works on.
    const Currency deposit = FPendingTransfers.LastDepositTo(this);
    if (deposit > Currency())
        return RequestWithTransferDeposit(aContext, aPercentTaxable, deposit);
    Currency result = FPayout.RequestFunds(aContext, aPercentTaxable);
    if (FAfterRequestHook)
        ScriptRequested(aContext, result);
    return result;
}

[[gnu::noinline]] Currency TDCAccount::RequestWithTransferDeposit(TRetireActRequestContext& aContext,
                                                                  double& aPercentTaxable, Currency aDeposit)
{
    const bool laterMonth = !FPayout.MonthlyValues().IsEmpty();
    FPendingTransfers.Clear();
    FTransferDeposits += aDeposit;
    FPayout.AddTransferDeposit(aDeposit);
    Currency result = FPayout.RequestFunds(aContext, aPercentTaxable);
    if (FAfterRequestHook)
        ScriptRequested(aContext, result);
    TActRetireMonths& months = FPayout.MonthlyValues();
    if (laterMonth && !months.IsEmpty() && months.Last().Date() == aContext.Date) {
        // Booked as the month's transfer deposit so that a later roll-forward
        // keeps it; a payout that holds it in the month's balance books it itself.
        TActRetireMonth& month = months.Last();
        const Currency unbooked = aDeposit - month.Deposit(radtTransfer);
        if (unbooked > Currency()) {
            const Currency balance = month.Balance();
            month.DepositFunds(radtTransfer, unbooked);
            month.SetBalance(balance);
        }
    }
    return result;
}

[[gnu::noinline]] void TDCAccount::ScriptRequested(const TRetireActRequestContext& aContext, Currency& aResult)
{
    TActRetireMonths& months = FPayout.MonthlyValues();
    if (months.IsEmpty() || months.Last().Date() != aContext.Date)
        return;
    // The plan's script may change what the month pays and leaves.
    TActRetireMonth& month = months.Last();
    TScriptedVariables script{{QStringLiteral("Date"), month.Date()},
                              {QStringLiteral("Requested"), 0.0},
                              {QStringLiteral("Granted"), aResult.ToDouble(), true},
                              {QStringLiteral("Balance"), month.Balance().ToDouble(), true},
                              {QStringLiteral("Status"), static_cast<int>(aContext.LivingStatus)},
                              {QStringLiteral("YearsRetired"), aContext.YearsRetired},
                              {QStringLiteral("aCurrAge"), aContext.Age}};
    RunPlanCalc(cpcAfterRequestFunds, script);
    aResult = RoundCurrencyToCents(Currency(script[2].Value.toDouble()));
    month.SetDistNoBalanceAdj(rartRequired, aResult);
    month.SetBalance(RoundCurrencyToCents(Currency(script[3].Value.toDouble())));
}

void TDCAccount::MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs& aTxs, TDateTime aDate)
{
    if (aTransfer.Target != this)
        return;
    aTxs.AddDeposit(aTransfer.Source, this, aTransfer.Rate, aTransfer.Amount, aDate);
    TActRetireMonths& months = FPayout.MonthlyValues();
    if (months.IndexOfDate(aDate) < 0)
        FPendingTransfers.AppendAll(aTxs);
    else
        months.DepositFundsByDate(aDate, false, radtTransfer, aTransfer.Amount);
}

void TDCAccount::AssignTo(TRetireBaseAct& aDest) const
{
    TPensionAccount::AssignTo(aDest);
    auto* dest = dynamic_cast<TDCAccount*>(&aDest);
    if (!dest || dest == this)
        return;
    dest->FActBalance = FActBalance;
    dest->FAccumROR = FAccumROR;
    dest->FWithdrawals.Assign(FWithdrawals);
    dest->FRetireActBalance = FRetireActBalance;
    dest->FElectiveDollar = FElectiveDollar;
    dest->FContribMethod = FContribMethod;
    dest->FAllowRothAct = FAllowRothAct;
    dest->FPreTaxPercentOfMax = FPreTaxPercentOfMax;
    dest->FProfitSharingClass = FProfitSharingClass;
    dest->FHasLoan = FHasLoan;
    dest->FLoanNumPayments = FLoanNumPayments;
    dest->FLoanPayment = FLoanPayment;
    dest->FUseGlidePath = FUseGlidePath;
    dest->FGlidePathID = FGlidePathID;
    dest->FContribLimitsWarned = FContribLimitsWarned;
    dest->FERMatchDependsOnEE = FERMatchDependsOnEE;
    dest->FIncInfo.Assign(FIncInfo);
    dest->FCustomContribChanges.Assign(FCustomContribChanges);
    dest->FMaxContribMgr.Assign(FMaxContribMgr);
    dest->FRothAct->Assign(*FRothAct);
    dest->FPreTaxAccumulator->Assign(*FPreTaxAccumulator);
    dest->FRetireBalanceCalc->Assign(*FRetireBalanceCalc);
    dest->FPayout.Assign(FPayout);
    dest->FESOPAct->Data().Assign(FESOPAct->Data());
    dest->FPendingTransfers.Assign(FPendingTransfers);
    dest->FTransferDeposits = FTransferDeposits;
}

Currency TDCAccount::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                                    double& aPercentTaxable, Currency& aBalance,
                                    TRetireUpdatedBalances* aUpdatedBalances)
{
    if (Dirty())
        Calculate();
    return FPayout.ReRequestFunds(aRequestType, aDate, aRequested, aPercentTaxable, aBalance, aUpdatedBalances);
}

// ---- setters --------------------------------------------------------------------------

#define ZARQ_DC_SETTER(Name, Field, Type, Differs)                                                                   \
    void TDCAccount::Set##Name(Type aValue)                                                                          \
    {                                                                                                                \
        if (!(Differs))                                                                                              \
            return;                                                                                                  \
        Field = aValue;                                                                                              \
        Changed();                                                                                                   \
    }
ZARQ_DC_SETTER(ActBalance, FActBalance, Currency, CurrencyDiffers(aValue, FActBalance))
ZARQ_DC_SETTER(AccumROR, FAccumROR, double, FloatDiffers(aValue, FAccumROR))
ZARQ_DC_SETTER(ElectiveDollar, FElectiveDollar, Currency, CurrencyDiffers(aValue, FElectiveDollar))
ZARQ_DC_SETTER(ContribMethod, FContribMethod, TRetireActDepMethod, aValue != FContribMethod)
ZARQ_DC_SETTER(HasLoan, FHasLoan, bool, aValue != FHasLoan)
ZARQ_DC_SETTER(LoanNumPayments, FLoanNumPayments, int, aValue != FLoanNumPayments)
ZARQ_DC_SETTER(LoanPayment, FLoanPayment, Currency, CurrencyDiffers(aValue, FLoanPayment))
ZARQ_DC_SETTER(ProfitSharingClass, FProfitSharingClass, const QString&,
               aValue.compare(FProfitSharingClass, Qt::CaseInsensitive) != 0)
#undef ZARQ_DC_SETTER

// The Roth side grows by the same glide path as the pre-tax account, whichever
// window set it.
void TDCAccount::SetUseGlidePath(bool aValue)
{
    FRothAct->SetUsesGlidePath(aValue);
    if (aValue == FUseGlidePath)
        return;
    FUseGlidePath = aValue;
    Changed();
}

void TDCAccount::SetGlidePathID(int aValue)
{
    FRothAct->SetGlidePathID(aValue);
    if (aValue == FGlidePathID)
        return;
    FGlidePathID = aValue;
    Changed();
}

void TDCAccount::SetPreTaxPercentOfMax(double aValue)
{
    if (!FloatDiffers(aValue, FPreTaxPercentOfMax))
        return;
    FPreTaxPercentOfMax = aValue;
    FRothAct->Changed();
    Changed();
}

void TDCAccount::SetAllowRothAct(bool aValue)
{
    FAllowRothAct = aValue;
    const TDCPlan* plan = DCPlan();
    FRothAct->SetAllowAct(aValue && (!plan || plan->HasRothAct()));
}

Currency TDCAccount::ContribPayrollIncome() const
{
    return Person() ? Person()->PayrollIncome() : Currency();
}
