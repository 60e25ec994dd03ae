#include "model/accounts/accumulation/SavingsActs.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

const QString SavingsActsFooterKey = QStringLiteral("FooterType");

// The cost-basis part of a balance is tax-free, the rest taxable; the
// tax-free part never exceeds the balance, so the two add up to it.
void SavingsActsSplit(TRetireSavingsTaxBasis aMethod, Currency aBalance, Currency aTaxFree, Currency& aTaxable,
                      Currency& aNonTaxable)
{
    switch (aMethod) {
    case rstbNoTaxes:
        aNonTaxable += aBalance;
        break;
    case rstbAboveCost:
    case rstbAboveCostsAndDep:
        aNonTaxable += std::max(Currency(), std::min(aTaxFree, aBalance));
        aTaxable += std::max(Currency(), aBalance - aTaxFree);
        break;
    default:
        aTaxable += aBalance;
        break;
    }
}

} // namespace

TSavingsActs::TSavingsActs(TRetireActMgr* aActMgr, TDefaultSetup* aDefaults)
    : TBaseRetireOtherAccounts<TSavingsAct>(aActMgr, ClassName()),
      FDefaults(aDefaults ? *aDefaults : Config().Get<TDefaultSetup>(QStringLiteral("Default")))
{
}

TSavingsAct* TSavingsActs::AddAccount(double aDistStartValue, TSavingsDistStartMethods aDistStartMethod,
                                      TRetirePayoutMethod aPayoutMethod, double aPayoutROR, double aPreRetireInt,
                                      Currency aDepValue, Currency aBalance, int aDepPerYear,
                                      TRetireActDepMethod aDepType, int aRMDMethod, const QString& aName,
                                      TClientSpouse aOwner, int aActID)
{
    TRetirePersonBase* person = Owner() ? Owner()->GetPerson(aOwner == csSpouse ? 1 : 0) : nullptr;
    auto* act = new TSavingsAct(Owner(), person, aDistStartValue, aDistStartMethod, aPayoutMethod, aPayoutROR,
                                aPreRetireInt, aDepValue, aBalance, aDepPerYear, aDepType, aRMDMethod, aName, aActID);
    Add(act);
    Sort([](const TSavingsAct* l, const TSavingsAct* r) { return l->PayoutMethod() < r->PayoutMethod(); });
    return act;
}

TSavingsAct* TSavingsActs::AddNew(int aActID)
{
    return AddAccount(0, sdsmAtRetirement, FDefaults.GapPayoutMethod(), FDefaults.RetireRate, FDefaults.PreRetireRate,
                      Currency(), Currency(), 12, radmDollar, 0, NextFreeName(), csClient, aActID);
}

void TSavingsActs::Assign(const TSavingsActs& aSource)
{
    if (&aSource == this)
        return;
    Clear();
    FFooterType = aSource.FFooterType;
    for (const TSavingsAct* src : aSource.List()) {
        TSavingsAct* act = AddNew(src->ActID());
        act->Assign(*src);
    }
    Sort([](const TSavingsAct* l, const TSavingsAct* r) { return l->PayoutMethod() < r->PayoutMethod(); });
}

void TSavingsActs::Delete(int aActID)
{
    TSavingsAct* act = ByID(aActID);
    if (!act)
        return;
    const TRetireActTxRequest& transfer = act->GetRetireTransfer();
    if (transfer.HasMethod())
        for (const QString& source : transfer.SourceNames()) {
            if (TRetireActTxRequest::SourceNameIsOfClass(source, TSavingsAct::ClassName()))
                ChangedAll();
            else if (act->Person())
                act->Person()->Changed();
        }
    TBaseRetireOtherAccounts<TSavingsAct>::Delete(aActID);
}

void TSavingsActs::CalculateAll()
{
    // The accounts calculate themselves, then run their after-calculation step.
    for (TSavingsAct* act : std::vector<TSavingsAct*>(FItems))
        act->Calculate();
}

void TSavingsActs::RemoveSpouse()
{
    if (!Owner() || !Owner()->Client())
        return;
    for (TSavingsAct* act : std::vector<TSavingsAct*>(FItems))
        if (act->Owner() == csSpouse)
            act->SetOwner(csClient);
}

bool TSavingsActs::HasInheritedIRA() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TSavingsAct* a) { return a->RMDMethod() == 2; });
}

Currency TSavingsActs::TotalBalance() const
{
    Currency total;
    for (const TSavingsAct* act : FItems)
        total += act->Balance();
    return total;
}

Currency TSavingsActs::TotalRetireBalance() const
{
    Currency total;
    for (TSavingsAct* act : FItems)
        total += act->RetireBalance();
    return total;
}

void TSavingsActs::CurrentTaxSplit(Currency& aTaxable, Currency& aNonTaxable) const
{
    aTaxable = Currency();
    aNonTaxable = Currency();
    for (const TSavingsAct* act : FItems)
        SavingsActsSplit(act->TaxMethod(), act->Balance(), act->TaxCostBasis(), aTaxable, aNonTaxable);
}

void TSavingsActs::RetireTaxSplit(Currency& aTaxable, Currency& aNonTaxable) const
{
    aTaxable = Currency();
    aNonTaxable = Currency();
    for (TSavingsAct* act : FItems) {
        // RetireBalance calculates a dirty account first.
        const Currency balance = act->RetireBalance();
        SavingsActsSplit(act->TaxMethod(), balance, act->RetireBalanceAfterTx(), aTaxable, aNonTaxable);
    }
}

QString TSavingsActs::GetFooter() const
{
    Currency taxable;
    Currency nonTaxable;
    switch (FFooterType) {
    case 1:
        CurrentTaxSplit(taxable, nonTaxable);
        return QStringLiteral("Current Balances\rTaxable:\t%1\rNon-Taxable:\t%2")
            .arg(WholeMoney(taxable), WholeMoney(nonTaxable));
    case 2:
        RetireTaxSplit(taxable, nonTaxable);
        return QStringLiteral("Estimated Retirement Balances\rTaxable:\t%1\rNon-Taxable:\t%2")
            .arg(WholeMoney(taxable), WholeMoney(nonTaxable));
    default:
        return QStringLiteral("Current Total Balance:\t%1\rTotal Est. Retire Balance:\t%2")
            .arg(WholeMoney(TotalBalance()), WholeMoney(TotalRetireBalance()));
    }
}

void TSavingsActs::AddPopupMenuItems(TActsPopupMenuItems& aMenu)
{
    // Without taxes there is nothing to split.
    if (!Owner() || Owner()->Settings().TaxMethod() == rtmNone)
        return;
    aMenu.Add(0, 1, false, 0, QStringLiteral("Footer Display"));
    aMenu.Add(1, 3, FFooterType == 0, 1, QStringLiteral("Current and Retirement Balances"));
    aMenu.Add(2, 3, FFooterType == 1, 1, QStringLiteral("Current Taxable and Non-Taxable Balances"));
    aMenu.Add(3, 3, FFooterType == 2, 1, QStringLiteral("Retirement Taxable and Non-Taxable Balances"));
}

void TSavingsActs::PopupMenuItemClicked(int aItem, int)
{
    if (aItem >= 1 && aItem <= 3)
        FFooterType = aItem - 1;
}

void TSavingsActs::LoadListSettings(TMemIniFile& aSettings)
{
    SetFooterType(aSettings.ReadInteger(ClassName(), SavingsActsFooterKey, 0));
}

void TSavingsActs::SaveListSettings(TMemIniFile& aSettings)
{
    aSettings.WriteInteger(ClassName(), SavingsActsFooterKey, FFooterType);
}
