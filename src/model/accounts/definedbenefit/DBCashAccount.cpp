#include "model/accounts/definedbenefit/DBCashAccount.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <algorithm>
#include <cmath>

// ---- script run points ------------------------------------------------------------

bool CashActScriptFreqPasses(TCashActScriptFreq aFreq, double aValue, const TAccumDate& aDate)
{
    switch (aFreq) {
    case casfNever:
        return false;
    case casfEveryTime:
        return true;
    case casfPaymentInYear:
        return std::fabs(aDate.PaycheckNo - aValue) < 0.0001;
    case casfEveryN: {
        // A value below 1 names no period.
        const int n = static_cast<int>(std::trunc(aValue));
        return n >= 1 && aDate.FNumber % n == 0;
    }
    case casfOnce:
        return std::fabs(aDate.FNumber - aValue) < 0.0001;
    case casfOnAge:
        return aDate.PrevAge < aValue && aValue <= aDate.Age;
    case casfOnDate:
        return aDate.PrevDate < aValue && aValue <= aDate.Date;
    }
    return false;
}

TCashActScriptEvent& TCashActScriptevents::Add(TCashActScriptFreq aFreq, double aValue)
{
    for (auto& e : FItems)
        if (e->Freq == aFreq && std::fabs(e->Value - aValue) <= 0.0001)
            return *e;
    FItems.push_back(std::make_unique<TCashActScriptEvent>(aFreq, aValue));
    return *FItems.back();
}

void TCashActScriptevents::Assign(const TCashActScriptevents& aEvents)
{
    if (&aEvents == this)
        return;
    Clear();
    for (const auto& e : aEvents.FItems)
        Add(e->Freq, e->Value);
}

bool TCashActScriptevents::HasEventType(TCashActScriptFreq aFreq) const
{
    return std::any_of(FItems.begin(), FItems.end(), [aFreq](const auto& e) { return e->Freq == aFreq; });
}

// ---- fixed income -----------------------------------------------------------------

TDBCashActFixedIncomeChange& TDBCashActFixedIncomeChanges::Insert(TDBCashActFixedIncomeChangeType aType, double aValue,
                                                                  Currency aIncome)
{
    auto change = std::make_unique<TDBCashActFixedIncomeChange>();
    change->ChangeType = aType;
    change->ChangeValue = aValue;
    change->Income = aIncome;
    TDBCashActFixedIncomeChange& result = *change;
    FItems.push_back(std::move(change));
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->ChangeValue < b->ChangeValue; });
    return result;
}

TDBCashActFixedIncomeChange& TDBCashActFixedIncomeChanges::AddDateChange(TDateTime aDate, Currency aNewIncome)
{
    return Insert(fictDate, aDate, aNewIncome);
}

TDBCashActFixedIncomeChange& TDBCashActFixedIncomeChanges::AddAgeChange(double aAge, Currency aNewIncome)
{
    return Insert(fictAge, aAge, aNewIncome);
}

TDBCashActFixedIncomeChange& TDBCashActFixedIncomeChanges::AddYearsInRetireChange(double aYearsInRetire,
                                                                                  Currency aNewIncome)
{
    return Insert(fictYearInRetire, aYearsInRetire, aNewIncome);
}

void TDBCashActFixedIncomeChanges::Assign(const TDBCashActFixedIncomeChanges& aItems)
{
    if (&aItems == this)
        return;
    Clear();
    for (const auto& c : aItems.FItems)
        Insert(c->ChangeType, c->ChangeValue, c->Income);
}

Currency TDBCashActFixedIncomeChanges::IncomeFor(TDateTime aDate, double aAge, double aYearsRetired,
                                                 Currency aIncome) const
{
    Currency income = aIncome;
    for (const auto& c : FItems) {
        double reached = 0;
        switch (c->ChangeType) {
        case fictDate:
            reached = std::floor(aDate);
            break;
        case fictAge:
            reached = aAge;
            break;
        case fictYearInRetire:
            reached = aYearsRetired;
            break;
        }
        const double value = c->ChangeType == fictDate ? std::floor(c->ChangeValue) : c->ChangeValue;
        if (reached >= value - 0.0001)
            income = c->Income;
    }
    return income;
}

void TDBCashActFixedIncome::Assign(const TDBCashActFixedIncome& aItem)
{
    if (&aItem == this)
        return;
    StartDate = aItem.StartDate;
    EndDate = aItem.EndDate;
    IsFixedIncome = aItem.IsFixedIncome;
    Income = aItem.Income;
    Changes.Assign(aItem.Changes);
}

// ---- base cash account ------------------------------------------------------------

TDBBaseCashAccount::TDBBaseCashAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, double aPayoutRate,
                                       TRetirePayoutMethod aPayoutMethod, TSavingsDistStartMethods aDistStartMethod,
                                       double aDistStartValue)
    : TCashValueAccount(aActMgr, aPerson, aPayoutRate, aPayoutMethod, aDistStartMethod, aDistStartValue)
{
    // Distributions of a plan's cash account are fully taxable.
    FTaxMethod = rstbFullyTaxable;
}

void TDBBaseCashAccount::Assign(const TRetireBaseAct& aSource)
{
    TCashValueAccount::Assign(aSource);
    if (const auto* src = dynamic_cast<const TDBBaseCashAccount*>(&aSource); src && src != this)
        FUseForRetireIncome = src->FUseForRetireIncome;
}

QString TDBBaseCashAccount::UniqueName() const
{
    QString name = GetClassName() + QLatin1Char('_') + QString::number(Person() ? static_cast<int>(Person()->ClientSpouse()) : 0);
    if (TRetireAccount::ActID() > 0)
        name += QLatin1Char('_') + QString::number(TRetireAccount::ActID());
    return name;
}

void TDBBaseCashAccount::SetRetireBalance(Currency aValue)
{
    SetRetireBalanceValue(RoundCurrencyToCents(aValue));
    if (ActHasDist())
        CalcPayoutAmount();
}

void TDBBaseCashAccount::SetUseForRetireIncome(bool aValue)
{
    if (SetIfDiffers(FUseForRetireIncome, aValue))
        Changed();
}

// ---- cash account of a DB plan ----------------------------------------------------

TDBCashAccount::TDBCashAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, double aPayoutRate,
                               TRetirePayoutMethod aPayoutMethod, TSavingsDistStartMethods aDistStartMethod,
                               double aDistStartValue)
    : TDBBaseCashAccount(aActMgr, aPerson, aPayoutRate, aPayoutMethod, aDistStartMethod, aDistStartValue),
      FRetireBalanceCalc(this, &ContribInfo()), FAccum(this, &ContribInfo()), FAccumList(aActMgr)
{
    SetActID(aPerson ? static_cast<int>(aPerson->ClientSpouse()) : 0);
    FRetireBalanceCalc.SetPerson(aPerson);
    FAccumList.Add(&FAccum);
    FDirty = true;
}

TDBCashAccount::~TDBCashAccount() = default;

TDBPlan* TDBCashAccount::DBPlan() const
{
    return FDBAct ? FDBAct->DBPlan() : nullptr;
}

void TDBCashAccount::Assign(const TRetireBaseAct& aSource)
{
    TDBBaseCashAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TDBCashAccount*>(&aSource);
    if (!src || src == this)
        return;
    FAccum.Assign(src->FAccum);
    UseDBPlanDef = src->UseDBPlanDef;
    ActHasAccumFlag = src->ActHasAccumFlag;
    AllowDist = src->AllowDist;
    ActActive = src->ActActive;
    InterestCredit = src->InterestCredit;
    SetName(src->OwnName());
    ScriptFreq = src->ScriptFreq;
    ScriptFreqValue = src->ScriptFreqValue;
    FFixedIncome.Assign(src->FFixedIncome);
    RequiresAgeFlag = src->RequiresAgeFlag;
    RequiresYOSFlag = src->RequiresYOSFlag;
    FScriptEvents.Assign(src->FScriptEvents);
    FCustomPayoutROR = src->FCustomPayoutROR;
    FCustomPayoutFactor = src->FCustomPayoutFactor;
    FReduceBalanceWithDist = src->FReduceBalanceWithDist;
    FNormalPayoutStartDate = src->FNormalPayoutStartDate;
}

bool TDBCashAccount::Active() const
{
    if (!UseDBPlanDef)
        return ActActive;
    const TDBPlan* plan = DBPlan();
    if (!plan)
        return false;
    // A script that decides the balance runs in the DB account's calculation.
    if (plan->Scripted && plan->Scripted->HasRetireActBalance && FDBAct && !FDBAct->Calculating() && FDBAct->Dirty()
        && !Calculating())
        FDBAct->Calculate();
    return ActActive && plan->HasRetireActBalance;
}

bool TDBCashAccount::ActHasAccumu() const
{
    if (!Active())
        return false;
    if (!UseDBPlanDef)
        return ActHasAccumFlag;
    const TDBPlan* plan = DBPlan();
    return plan && plan->CashAct && plan->CashAct->HasAccum;
}

bool TDBCashAccount::ActHasDist() const
{
    if (!Active() || !(AllowDist || IsFixedIncome()) || !FUseForRetireIncome || !TDBBaseCashAccount::ActHasDist())
        return false;
    if (!UseDBPlanDef)
        return true;
    const TDBPlan* plan = DBPlan();
    return plan && plan->CashAct && plan->CashAct->ShowLumpSumPayoutOptions;
}

bool TDBCashAccount::Visible() const
{
    TRetirePersonBase* p = Person();
    if (!p)
        return false;
    for (int i = 0; i < p->Accounts().Count(); ++i)
        if (const auto* db = dynamic_cast<const TDBAccount*>(p->Accounts().Items(i)))
            return db->Plan() && db->Plan()->HasRetireActBalance;
    return false;
}

QString TDBCashAccount::ActName(bool aWithOwner) const
{
    QString text;
    if (aWithOwner)
        text = (Person() && Person()->ClientSpouse() == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client"))
               + QLatin1Char(' ');
    QString name = OwnName();
    if (name.isEmpty()) {
        const TDBPlan* plan = DBPlan();
        name = plan && plan->CashAct ? plan->CashAct->Name : QString();
    }
    return text + name;
}

bool TDBCashAccount::HasRetireBalance() const
{
    if (Dirty() && FDBAct && !FDBAct->Calculating())
        FDBAct->Calculate();
    return TDBBaseCashAccount::HasRetireBalance();
}

QString TDBCashAccount::Name() const
{
    QString name = OwnName();
    if (UseDBPlanDef) {
        const TDBPlan* plan = DBPlan();
        name = plan && plan->CashAct ? plan->CashAct->Name : QString();
    }
    return name + OwnerSuffix();
}

TDateTime TDBCashAccount::DistEndDate() const
{
    if (IsFixedIncome())
        return FFixedIncome.EndDate > 0 ? FFixedIncome.EndDate : NoEndDate;
    return TDBBaseCashAccount::DistEndDate();
}

void TDBCashAccount::Changed()
{
    TDBBaseCashAccount::Changed();
    if (FDBAct)
        FDBAct->Changed();
}

void TDBCashAccount::Invalidate()
{
    TDBBaseCashAccount::Invalidate();
    FNormalPayoutStartDate = 0;
    FCustomPayoutROR = 0;
    FCustomPayoutFactor = 1;
}

void TDBCashAccount::SetCustomPayoutROR(double aValue)
{
    if (std::fabs(aValue - FCustomPayoutROR) <= 0.0001)
        return;
    FCustomPayoutROR = aValue;
    FCustomPayoutFactor = std::pow(1 + aValue / 100, 1.0 / 12);
}

bool TDBCashAccount::RequiresAge() const
{
    const TCashActContribMethod m = const_cast<TDBCashActAccumulator&>(FAccum).EEContrib().ContribMethod;
    return RequiresAgeFlag || m == cacmTieredAgePercent || ScriptFreq == casfOnAge
           || FScriptEvents.HasEventType(casfOnAge);
}

bool TDBCashAccount::RequiresYOS() const
{
    const TCashActContribMethod m = const_cast<TDBCashActAccumulator&>(FAccum).EEContrib().ContribMethod;
    return RequiresYOSFlag || m == cacmTieredYOSPercent || m == cacmTieredYOSIncome;
}

bool TDBCashAccount::AssignPayoutOptions() const
{
    return Active() && AllowDist && !IsFixedIncome();
}

Currency TDBCashAccount::RetireBalance()
{
    if (Calculating() || (FDBAct && FDBAct->Calculating()))
        return FRetireBalanceValue;
    return TDBBaseCashAccount::RetireBalance();
}

bool TDBCashAccount::PayoutGrowthOverride(const TRetireActRequestContext& aContext, double& aFactor) const
{
    if (aContext.Date >= FNormalPayoutStartDate) {
        aFactor = 1;
        return true;
    }
    aFactor = FCustomPayoutFactor;
    return false;
}

bool TDBCashAccount::DistAllowedAt(const TRetireActRequestContext& aContext) const
{
    return aContext.Date > FNormalPayoutStartDate;
}

bool TDBCashAccount::ReRequestAllowedAt(const TRetireActRequestContext& aContext) const
{
    return aContext.Date >= FNormalPayoutStartDate;
}

void TDBCashAccount::SetRetireBalance(Currency aValue)
{
    TActRetireMonths& months = MonthlyValues();
    if (months.IsEmpty())
        SetRetireBalanceValue(RoundCurrencyToCents(aValue));
    else
        months.Last().SetBalance(RoundCurrencyToCents(aValue));
    if (ActHasDist())
        CalcPayoutAmount();
}

void TDBCashAccount::AddGuaranteedAdjustment(Currency aAmount)
{
    TActRetireMonths& months = MonthlyValues();
    if (months.IsEmpty() || aAmount <= Currency())
        return;
    months.Last().IncDist(rartGuaranteedAdj, aAmount, true, false);
}

bool TDBCashAccount::PlanScriptActive() const
{
    const TDBPlan* plan = DBPlan();
    return plan && plan->CustomPensionCalcs && plan->CustomPensionCalcs->Active(cpcDBCashActAdjContrib);
}

bool TDBCashAccount::ScriptRunsAt(const TAccumDate& aDate) const
{
    if (CashActScriptFreqPasses(ScriptFreq, ScriptFreqValue, aDate))
        return true;
    for (int i = 0; i < FScriptEvents.Count(); ++i)
        if (CashActScriptFreqPasses(FScriptEvents.Items(i).Freq, FScriptEvents.Items(i).Value, aDate))
            return true;
    return false;
}

void TDBCashAccount::OnBeforeDate(TBaseActAccumulator& aSender, TAccumDate* aDate)
{
    if (!aDate || !ScriptRunsAt(*aDate))
        return;
    const TRunAdjContribScript& run = OnRunAdjContribScript ? OnRunAdjContribScript : DefaultRunAdjContribScript();
    if (run)
        run(*this, aSender, *aDate);
}

TDBCashAccount::TRunAdjContribScript& TDBCashAccount::DefaultRunAdjContribScript()
{
    static TRunAdjContribScript run;
    return run;
}

void TDBCashAccount::Calculate()
{
    if (!Active())
        return;
    TDBBaseCashAccount::Calculate();
    EnterCalc();
    struct TLeave
    {
        TDBCashAccount& A;
        ~TLeave() { A.ExitCalc(); }
    } leave{*this};
    TRetirePersonBase* p = Person();
    if (IsFixedIncome()) {
        FDistStartDateValue = FFixedIncome.StartDate;
        FStartDate = FFixedIncome.StartDate;
    }
    if (ActHasAccumu() && p) {
        if (FAccum.PayPerYear() > 0)
            FRetireBalanceCalc.SetPayPerYear(FAccum.PayPerYear());
        else
            FRetireBalanceCalc.SetPayPerYear(std::max(p->PayPerYear(), 1));
        FAccum.ActInterestCredit = InterestCredit;
        FAccum.ActRequiresAge = RequiresAge();
        FAccum.ActRequiresYOS = RequiresYOS();
        FAccum.SetRetireDate(p->RetireDate());
        if (PlanScriptActive() && (ScriptFreq != casfNever || !FScriptEvents.IsEmpty()))
            FAccum.OnBeforeDate = [this](TBaseActAccumulator& aSender, TAccumDate* aDate) { OnBeforeDate(aSender, aDate); };
        else
            FAccum.OnBeforeDate = nullptr;
        if (FDBAct)
            FAccum.SeparationDate = [this] { return FDBAct->SeparationDate(); };
        // The opening balances are the rules'; the pool of the last run must not carry over.
        FAccum.SetBalance(Currency());
        FRetireBalanceCalc.Calculate(FAccumList);
        FRetireEEBalance = FAccum.EEBalance();
        FRetireERBalance = FAccum.ERBalance();
        SetRetireBalanceValue(FAccum.TotalBalance());
    }
    FinishCalculate();
    if (ActHasDist())
        CalcPayoutAmount();
    if (IsFixedIncome()) {
        FDistStartDateValue = FFixedIncome.StartDate;
        FStartDate = FFixedIncome.StartDate;
    }
    FDirty = false;
}

Currency TDBCashAccount::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (!IsFixedIncome())
        return TDBBaseCashAccount::RequestFunds(aContext, aPercentTaxable);
    if (Dirty())
        Calculate();
    aPercentTaxable = 1;
    const TDateTime date = aContext.Date;
    const TDBCashActFixedIncome& f = FFixedIncome;
    Currency income;
    if ((f.StartDate <= 0 || f.StartDate <= date) && (f.EndDate <= 0 || date <= f.EndDate))
        income = f.Changes.IncomeFor(date, aContext.Age, aContext.YearsRetired, f.Income);
    TActRetireMonth& month = MonthlyValues().AddMonth(1.0, 0, Currency(), aContext.Age, date);
    month.SetDistNoBalanceAdj(rartUnrestrictedNeed, income);
    return income;
}

Currency TDBCashAccount::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                                        double& aPercentTaxable, Currency& aBalance,
                                        TRetireUpdatedBalances* aUpdatedBalances)
{
    if (aDate < FNormalPayoutStartDate) {
        const TActRetireMonth* m = MonthlyValues().ItemByDate(aDate);
        aBalance = m ? m->Balance() : Currency();
        return Currency();
    }
    return TDBBaseCashAccount::ReRequestFunds(aRequestType, aDate, aRequested, aPercentTaxable, aBalance,
                                              aUpdatedBalances);
}

// ---- the list ---------------------------------------------------------------------

TDBCashAccount& TDBCashAccounts::Add(int aID, const QString& aName)
{
    if (TDBCashAccount* existing = ByID(aID))
        return *existing;
    auto act = std::make_unique<TDBCashAccount>(FActMgr, FDBAct ? FDBAct->Person() : nullptr, 0, rpmAsNeeded,
                                                sdsmAtRetirement, 0);
    act->SetActID(aID);
    act->SetName(aName);
    act->SetDBAct(FDBAct);
    act->UseDBPlanDef = false;
    FItems.push_back(std::move(act));
    return *FItems.back();
}

TDBCashAccount* TDBCashAccounts::ByID(int aID) const
{
    for (const auto& a : FItems)
        if (a->TRetireAccount::ActID() == aID)
            return a.get();
    return nullptr;
}

TDBCashAccount* TDBCashAccounts::ByName(const QString& aName) const
{
    for (const auto& a : FItems)
        if (QString::compare(a->OwnName(), aName, Qt::CaseInsensitive) == 0)
            return a.get();
    return nullptr;
}

TDBCashAccount& TDBCashAccounts::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[static_cast<std::size_t>(aIndex)];
}

void TDBCashAccounts::Assign(const TDBCashAccounts& aItems)
{
    if (&aItems == this)
        return;
    Clear();
    for (const auto& src : aItems.FItems) {
        TDBCashAccount& a = Add(src->TRetireAccount::ActID(), src->OwnName());
        a.Assign(*src);
        a.SetDBAct(FDBAct);
    }
}
