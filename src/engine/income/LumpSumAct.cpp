#include "engine/income/LumpSumAct.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/income/OtherActRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"

#include <cmath>

namespace {

// The largest amount a Currency holds, in dollars, with room for rounding.
constexpr long double LumpSumMaxDollars = 900000000000000.0L;

double LumpSumClampTrigger(int aTrigger, double aValue)
{
    if (aTrigger < 0 || aTrigger > 4)
        return aValue;
    return EnsureRangeFloat(aValue, LumpSumTriggerRange[aTrigger][0], LumpSumTriggerRange[aTrigger][1]);
}

} // namespace

TLumpSumAct::TLumpSumAct(TRetireActMgr* aActMgr, TLumpSumActs* aList, int aActID, const QString& aName, int aTrigger,
                         double aTriggerValue, double aGrowth, Currency aDistValue)
    : TRetireAccount(aActMgr, aActMgr ? aActMgr->Client() : nullptr), FList(aList), FTrigger(aTrigger),
      FTriggerValue(aTriggerValue), FGrowth(aGrowth), FDistValue(aDistValue)
{
    SetActID(aActID);
    SetName(aName);
    FDirty = true;
}

void TLumpSumAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TLumpSumAct*>(&aSource);
    if (!src || src == this)
        return;
    FTrigger = src->FTrigger;
    FTriggerValue = src->FTriggerValue;
    FGrowth = src->FGrowth;
    FDistValue = src->FDistValue;
    FTaxMethod = src->FTaxMethod;
    FTaxCostBasis = src->FTaxCostBasis;
    FMovePreRetireEventToStart = src->FMovePreRetireEventToStart;
    FDistMethod = src->FDistMethod;
    FDistActUniqueName = src->FDistActUniqueName;
    FHeldTarget = src->FHeldTarget;
    FDistValueAtEvent = src->FDistValueAtEvent;
    FCostBasis = src->FCostBasis;
    FTransferActive = src->FTransferActive;
    FDistTarget = src->FDistTarget;
    FOverflowReported = src->FOverflowReported;
}

double TLumpSumAct::TaxableFraction() const
{
    if (FTaxMethod == 0)
        return 0;
    if (FTaxMethod == 1) {
        // A payment worth nothing has nothing taxable.
        if (FDistValueAtEvent <= Currency())
            return 0;
        return std::max(0.0, static_cast<double>(1 - FCostBasis / FDistValueAtEvent));
    }
    return 1;
}

void TLumpSumAct::Calculate()
{
    TRetireAccount::Calculate();
    TRetireActMgr* mgr = ActMgr();
    TRetirePersonBase* client = mgr ? mgr->Client() : Person();
    if (!mgr || !client) {
        FDirty = false;
        return;
    }
    TDateTime event;
    switch (FTrigger) {
    case 0:
        event = CalculateDate(client->DOB(), FTriggerValue);
        break;
    case 1:
        event = std::trunc(FTriggerValue);
        break;
    case 2:
        event = CalculateDate(client->RetireDate(), FTriggerValue);
        if (event == client->RetireDate())
            event = LastDayOfMonthAfter(1, event);
        break;
    case 3:
        event = client->RetireLifeExpectDate();
        break;
    case 4: {
        bool fellBack = false;
        TRetirePersonBase* spouse = OtherActs::PersonOrClient(mgr, 1, fellBack);
        if (fellBack)
            Errors().Add(rmtWarning, ActName(false), OtherActs::NoSpouseMessage());
        event = spouse->RetireLifeExpectDate();
        break;
    }
    default:
        throw ERetireAccountError(QStringLiteral("Starting trigger for cash infusion (%1) is unassigned").arg(FTrigger));
    }
    FDistStartDateValue = LastDayOfMonth(event);
    FStartDate = FDistStartDateValue;

    FTransferActive = false;
    FDistTarget = nullptr;
    if (FDistMethod == 1) {
        std::vector<TRetireAccount*> targets;
        if (FList)
            FList->GetDistDepositActs(targets, FTaxMethod, this);
        TRetireAccount* found = DistTargetAmong(targets);
        if (found && found->SupportsTransferDeposits()) {
            FTransferActive = true;
            FDistTarget = found;
        } else {
            const TRetireAccount* named = nullptr;
            const QString name = FDistActUniqueName.isEmpty() && FHeldTarget && mgr->IsValidAct(FHeldTarget)
                                     ? FHeldTarget->UniqueName()
                                     : FDistActUniqueName;
            if (!name.isEmpty())
                named = mgr->Accounts().FindByName(name);
            const QString text = named ? QStringLiteral("Unable to transfer to \"%1\", the account does not accept transfers.")
                                             .arg(named->Name())
                                       : QStringLiteral("Unable to transfer funds: account not found.");
            Errors().Add(rmtWarning, ActName(false), text + QStringLiteral(" The normal distribution method will be used."));
        }
    }

    const TDateTime earliest = FTransferActive ? mgr->FirstRetireDate() : LastDayOfMonthAfter(1, mgr->FirstRetireDate());
    if (FMovePreRetireEventToStart && earliest > FDistStartDateValue)
        FDistStartDateValue = earliest;
    if (earliest > FDistStartDateValue)
        Errors().Add(rmtError, Name(),
                     QStringLiteral("Lump sum distribution occurs prior to the start of retirement and is not taken into consideration"));
    else if (FDistStartDateValue > mgr->RetireEndDate())
        Errors().Add(rmtError, Name(),
                     QStringLiteral("Lump sum distribution occurs after retirement and is not taken into consideration"));

    if (FGrowth == 0 || event <= Clock::Today()) {
        FDistValueAtEvent = FDistValue;
    } else {
        const int n = CountDOYBetween(Clock::Today(), FDistStartDateValue, 1, 1);
        const long double v = FDistValue.ToExtended() * std::pow(1 + FGrowth / 100.0L, static_cast<long double>(n));
        if (!std::isfinite(v) || std::fabs(v) > LumpSumMaxDollars) {
            FDistValueAtEvent = Currency();
            if (!FOverflowReported) {
                FOverflowReported = true;
                Errors().Add(rmtWarning, ActName(false),
                             QStringLiteral("Calculation value for lump sum account '%1' is beyond the range. Distribution "
                                            "value will be zero. Please check account settings.")
                                 .arg(Name()));
            }
        } else {
            FDistValueAtEvent = OtherActs::Cents(Currency(v));
            FOverflowReported = false;
        }
    }
    FCostBasis = FTaxMethod == 1 ? FTaxCostBasis : Currency();
    FinishCalculate();
}

Currency TLumpSumAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (Dirty())
        Calculate();
    Currency pay;
    aPercentTaxable = 0;
    if (aContext.Date == FDistStartDateValue && !FTransferActive) {
        pay = FDistValueAtEvent;
        aPercentTaxable = TaxableFraction();
    }
    OtherActs::LedgerMonth(*this, aContext.Date, aContext.Age, Currency()).SetDistNoBalanceAdj(rartRequired, pay);
    return pay;
}

void TLumpSumAct::AddMonthTxs(TRetireActRequestContext& aContext, TRetireActTxs& aTxs)
{
    if (Dirty())
        Calculate();
    if (!FTransferActive || !FDistTarget || aContext.Date != FDistStartDateValue)
        return;
    aTxs.AddDeposit(this, FDistTarget, TaxableFraction(), FDistValueAtEvent, FDistStartDateValue);
    OtherActs::LedgerMonth(*this, aContext.Date, aContext.Age, Currency())
        .SetDistNoBalanceAdj(rartTransfer, FDistValueAtEvent);
}

TRetireAccount* TLumpSumAct::DistTargetAmong(const std::vector<TRetireAccount*>& aTargets) const
{
    for (TRetireAccount* act : aTargets)
        if (FDistActUniqueName.isEmpty() ? act == FHeldTarget
                                         : QString::compare(act->UniqueName(), FDistActUniqueName, Qt::CaseInsensitive) == 0)
            return act;
    return nullptr;
}

QString TLumpSumAct::GetDistActUniqueName() const
{
    if (!FList)
        return QString();
    std::vector<TRetireAccount*> targets;
    FList->GetDistDepositActs(targets, FTaxMethod, this);
    const TRetireAccount* act = DistTargetAmong(targets);
    if (!act)
        return QString();
    return FDistActUniqueName.isEmpty() ? act->UniqueName() : FDistActUniqueName;
}

Currency TLumpSumAct::DistValueAtEventValue()
{
    if (Dirty())
        Calculate();
    return FDistValueAtEvent;
}

QString TLumpSumAct::TriggerValueText() const
{
    if (FTrigger == 0 || FTrigger == 2)
        return TrimmedValue(FTriggerValue, 2);
    if (FTrigger == 1)
        return OtherActs::ShortDateText(FTriggerValue);
    return QStringLiteral("N/A");
}

void TLumpSumAct::SetTrigger(int aValue)
{
    if (FTrigger == aValue)
        return;
    FTrigger = aValue;
    Changed();
}

void TLumpSumAct::SetTriggerValue(double aValue)
{
    aValue = LumpSumClampTrigger(FTrigger, aValue);
    if (!FloatDiffers(FTriggerValue, aValue))
        return;
    FTriggerValue = aValue;
    Changed();
}

void TLumpSumAct::SetGrowth(double aValue)
{
    if (!FloatDiffers(FGrowth, aValue))
        return;
    FGrowth = aValue;
    Changed();
}

void TLumpSumAct::SetDistValue(Currency aValue)
{
    if (!CurrencyDiffers(FDistValue, aValue))
        return;
    FDistValue = aValue;
    Changed();
}

void TLumpSumAct::SetTaxMethod(int aValue)
{
    if (FTaxMethod == aValue)
        return;
    FTaxMethod = aValue;
    Changed();
}

void TLumpSumAct::SetTaxCostBasis(Currency aValue)
{
    if (!CurrencyDiffers(FTaxCostBasis, aValue))
        return;
    FTaxCostBasis = aValue;
    Changed();
}

void TLumpSumAct::SetMovePreRetireEventToStart(bool aValue)
{
    if (FMovePreRetireEventToStart == aValue)
        return;
    FMovePreRetireEventToStart = aValue;
    Changed();
}

void TLumpSumAct::SetDistMethod(int aValue)
{
    if (FDistMethod == aValue)
        return;
    FDistMethod = aValue;
    Changed();
}

void TLumpSumAct::SetDistActUniqueName(const QString& aValue)
{
    if (QString::compare(FDistActUniqueName, aValue, Qt::CaseInsensitive) == 0)
        return;
    FDistActUniqueName = aValue;
    FHeldTarget = nullptr;
    Changed();
}

// ---- TLumpSumActs

TLumpSumAct* TLumpSumActs::AddAccount(int aActID, const QString& aName, int aTrigger, double aTriggerValue,
                                      double aGrowth, Currency aDistValue)
{
    auto* act = new TLumpSumAct(Owner(), this, aActID, aName, aTrigger, aTriggerValue, aGrowth, aDistValue);
    Add(act);
    return act;
}

TLumpSumAct* TLumpSumActs::AddDefaultAct(int aActID)
{
    return AddAccount(aActID, NextFreeName(), 0, 70, 0, Currency());
}

void TLumpSumActs::Assign(const TLumpSumActs& aSource)
{
    Clear();
    for (TLumpSumAct* src : aSource)
        AddDefaultAct(src->ActID())->Assign(*src);
}

void TLumpSumActs::GetDistDepositActs(std::vector<TRetireAccount*>& aResult, int aTaxMethod,
                                      const TRetireAccount* aExclude) const
{
    aResult.clear();
    if (!Owner())
        return;
    for (TRetireAccount* act : Owner()->Accounts()) {
        if (act == aExclude || act->RetireAccountType() == ratSideFund || !act->SupportsTransferDeposits())
            continue;
        if (act->IsFullyTaxable() && aTaxMethod != 2)
            continue;
        if (act->SavingsKind() == 2)
            continue;
        aResult.push_back(act);
    }
}

bool TLumpSumActs::MonthsOutOfStep() const
{
    for (TLumpSumAct* act : *this) {
        if (!act->HasPerson() || act->MonthlyValues().IsEmpty())
            continue;
        const TDateTime from = act->StartDate();
        const TDateTime to = act->DistEndDate();
        const int expected = from == to ? 1 : CountMonthsBetween(from, to) + 1;
        if (act->MonthlyValues().Count() != expected)
            return true;
    }
    return false;
}
