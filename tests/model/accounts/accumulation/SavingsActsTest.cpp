#include "model/accounts/accumulation/SavingsActs.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"

#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/definitions/DCPlan.h"

#include "AccumFixtures.h"

#include <algorithm>
#include <memory>

namespace {

// An account money can be moved out of, with fixed balances.
class TSavingsTxSource : public TAccumTestAccount, public ITxWithdrawalAct
{
public:
    TSavingsTxSource(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName, double aToday,
                     double aRetire)
        : TAccumTestAccount(aMgr, aPerson), Today(aToday), Retire(aRetire), FWithdrawals(this)
    {
        SetName(aName);
    }
    bool SupportsTransferWithdrawals() const override { return true; }
    QString GetUniqueName() const override { return UniqueName(); }
    QString GetActName(bool) const override { return Name(); }
    TTxWithdrawals& GetWithdrawals() override { return FWithdrawals; }
    TClientSpouse GetOwner() const override { return Person() ? Person()->ClientSpouse() : csClient; }
    bool GetDirty() const override { return Dirty(); }
    void Calculate() override { TAccumTestAccount::Calculate(); }
    TRetireActMgr* GetActMgr() const override { return ActMgr(); }
    Currency GetRetireBalance() override { return Today; }
    Currency GetTodayBalance() override { return Today; }
    Currency GetTodayBalanceAfterTx() override { return Today - FWithdrawals.GetWithdrawalTotal(ttToday); }
    Currency GetRetireBalanceAfterTx() override { return Retire - FWithdrawals.GetWithdrawalTotal(ttRetire); }
    void Changed() override { TAccumTestAccount::Changed(); }
    TRetireAccount* GetAccount() override { return this; }

    Currency Today;
    Currency Retire;

private:
    TTxWithdrawals FWithdrawals;
};

class SavingsActsTest : public AccumTest
{
protected:
    void SetUp() override
    {
        AccumTest::SetUp();
        Mgr.SetPerson(csClient, &Person);
        Mgr.SetPerson(csSpouse, &Spouse);
        Defaults.PreRetireRate = 6.5;
        Defaults.RetireRate = 4.25;
    }
    TSavingsAct* Add(const QString& aName, TRetirePayoutMethod aMethod = rpmInterest, TClientSpouse aOwner = csClient,
                     Currency aBalance = C(1000), int aRMDMethod = 0)
    {
        return Acts.AddAccount(0, sdsmAtRetirement, aMethod, 4, 5, Currency(), aBalance, 12, radmDollar, aRMDMethod,
                               aName, aOwner, Acts.Count() + 1);
    }

    TAccumTestPerson Spouse{&Mgr, csSpouse};
    TDefaultSetup Defaults;
    TSavingsActs Acts{&Mgr, &Defaults};
};

TEST_F(SavingsActsTest, NewAccountsTakeTheFirstFreeNumberFromCountOn)
{
    struct Case
    {
        QStringList Existing;
        QString Expected;
    };
    const Case cases[] = {
        {{}, QStringLiteral("New Savings Account #1")},
        {{QStringLiteral("New Savings Account #1")}, QStringLiteral("New Savings Account #2")},
        // Names compare without case.
        {{QStringLiteral("new savings account #2")}, QStringLiteral("New Savings Account #3")},
        // The search starts at count + 1, so a free #1 is not reused.
        {{QStringLiteral("IRA"), QStringLiteral("Roth")}, QStringLiteral("New Savings Account #3")},
        {{QStringLiteral("IRA"), QStringLiteral("New Savings Account #3")}, QStringLiteral("New Savings Account #4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        Acts.Clear();
        for (const QString& name : c.Existing)
            Add(name);
        EXPECT_EQ(Acts.AddNew(99)->Name(), c.Expected);
    }
}

TEST_F(SavingsActsTest, NewAccountTakesTheAdvisersDefaults)
{
    TSavingsAct* act = Acts.AddNew(42);
    EXPECT_EQ(act->ActID(), 42);
    EXPECT_EQ(act->Person(), &Person);
    EXPECT_EQ(act->DepType(), radmDollar);
    EXPECT_EQ(act->DepDollar(), Currency());
    EXPECT_EQ(act->DepPerYear(), 12);
    EXPECT_EQ(act->Balance(), Currency());
    EXPECT_EQ(act->RMDMethod(), 0);
    EXPECT_EQ(act->RMDYearInherited(), 2026);
    EXPECT_DOUBLE_EQ(act->PreRetireInt(), 6.5);
    EXPECT_DOUBLE_EQ(act->PayoutROR(), 4.25);
    EXPECT_EQ(act->PayoutMethod(), Defaults.GapPayoutMethod());
}

TEST_F(SavingsActsTest, AccountsStayOrderedByPayoutMethod)
{
    Add(QStringLiteral("A"), rpmDollarFlat);
    Add(QStringLiteral("B"), rpmAnnuitize);
    Add(QStringLiteral("C"), rpmInterest);
    Add(QStringLiteral("D"), rpmAnnuitize);
    QStringList order;
    for (TSavingsAct* act : Acts)
        order << act->Name();
    // Equal methods keep the order they were added in.
    EXPECT_EQ(order, (QStringList{"B", "D", "C", "A"}));
}

TEST_F(SavingsActsTest, RemovingTheSpouseMovesHerAccountsToTheClient)
{
    TSavingsAct* mine = Add(QStringLiteral("Client IRA"));
    TSavingsAct* hers = Add(QStringLiteral("Spouse IRA"), rpmInterest, csSpouse);
    ASSERT_EQ(hers->Person(), &Spouse);
    ASSERT_TRUE(Spouse.Accounts().Contains(hers));

    Acts.RemoveSpouse();

    EXPECT_EQ(mine->Person(), &Person);
    EXPECT_EQ(hers->Person(), &Person);
    EXPECT_TRUE(Person.Accounts().Contains(hers));
    EXPECT_FALSE(Spouse.Accounts().Contains(hers));
    EXPECT_EQ(Acts.Count(), 2);
    // The transfer requests ask for the new owner's accounts.
    EXPECT_EQ(hers->Owner(), csClient);
    EXPECT_EQ(hers->GetRetireTransfer().Owner(), csClient);
}

TEST_F(SavingsActsTest, InheritedIRAAndTotals)
{
    EXPECT_FALSE(Acts.HasInheritedIRA());
    Add(QStringLiteral("IRA"), rpmInterest, csClient, C(1000.40), 1);
    EXPECT_FALSE(Acts.HasInheritedIRA());
    Add(QStringLiteral("Inherited"), rpmInterest, csSpouse, C(250.25), 2);
    EXPECT_TRUE(Acts.HasInheritedIRA());
    EXPECT_EQ(Acts.TotalBalance(), C(1250.65));
}

TEST_F(SavingsActsTest, CurrentBalancesSplitByTaxMethod)
{
    struct Case
    {
        TRetireSavingsTaxBasis Method;
        Currency CostBasis;
        Currency Taxable;
        Currency NonTaxable;
    };
    const Case cases[] = {
        {rstbNoTaxes, C(300), Currency(), C(1000)},
        {rstbAboveCost, C(300), C(700), C(300)},
        {rstbAboveCostsAndDep, C(300), C(700), C(300)},
        {rstbFullyTaxable, C(300), C(1000), Currency()},
        // A cost basis above the balance leaves no taxable part and no more tax-free money than there is.
        {rstbAboveCost, C(1500), Currency(), C(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Method));
        Acts.Clear();
        TSavingsAct* act = Add(QStringLiteral("IRA"));
        act->SetTaxMethod(c.Method);
        act->SetTaxCostBasis(c.CostBasis);
        Currency taxable;
        Currency nonTaxable;
        Acts.CurrentTaxSplit(taxable, nonTaxable);
        EXPECT_EQ(taxable, c.Taxable);
        EXPECT_EQ(nonTaxable, c.NonTaxable);
    }
}

TEST_F(SavingsActsTest, CurrentBalancesFooterSumsEveryAccount)
{
    TSavingsAct* a = Add(QStringLiteral("A"), rpmInterest, csClient, C(1000));
    a->SetTaxMethod(rstbAboveCost);
    a->SetTaxCostBasis(C(400));
    TSavingsAct* b = Add(QStringLiteral("B"), rpmInterest, csClient, C(2000));
    b->SetTaxMethod(rstbNoTaxes);
    Acts.SetFooterType(1);
    // Whole dollars in the user's money format.
    const auto money = [](double v) { return Format(QStringLiteral("%.0m"), {v}); };
    EXPECT_EQ(Acts.GetFooter(),
              QStringLiteral("Current Balances\rTaxable:\t%1\rNon-Taxable:\t%2").arg(money(600), money(2400)));
}

TEST_F(SavingsActsTest, RetirementBalancesSplitAfterCalculating)
{
    TSavingsAct* free = Add(QStringLiteral("Roth"), rpmInterest, csClient, C(1000));
    free->SetTaxMethod(rstbNoTaxes);
    TSavingsAct* taxed = Add(QStringLiteral("IRA"), rpmInterest, csClient, C(3000));
    taxed->SetTaxMethod(rstbFullyTaxable);
    Currency taxable;
    Currency nonTaxable;
    // The split calculates the dirty accounts itself.
    Acts.RetireTaxSplit(taxable, nonTaxable);
    EXPECT_GT(nonTaxable, C(1000));
    EXPECT_GT(taxable, C(3000));
    EXPECT_EQ(nonTaxable, free->RetireBalance());
    EXPECT_EQ(taxable, taxed->RetireBalance());
    EXPECT_EQ(Acts.TotalRetireBalance(), taxable + nonTaxable);
}

TEST_F(SavingsActsTest, FooterMenuOnlyWithTaxesAndItsChoiceSetsTheFooter)
{
    Mgr.Settings().SetTaxMethod(rtmNone);
    TActsPopupMenuItems none;
    Acts.AddPopupMenuItems(none);
    EXPECT_EQ(none.Count(), 0);

    Mgr.Settings().SetTaxMethod(rtmFlatTax);
    Acts.SetFooterType(1);
    TActsPopupMenuItems menu;
    Acts.AddPopupMenuItems(menu);
    ASSERT_EQ(menu.Count(), 4);
    EXPECT_EQ(menu.Items(0).Caption, QStringLiteral("Footer Display"));
    EXPECT_EQ(menu.Items(1).Caption, QStringLiteral("Current and Retirement Balances"));
    EXPECT_EQ(menu.Items(2).Caption, QStringLiteral("Current Taxable and Non-Taxable Balances"));
    EXPECT_EQ(menu.Items(3).Caption, QStringLiteral("Retirement Taxable and Non-Taxable Balances"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(menu.Items(i).Kind, 3);
        EXPECT_EQ(menu.Items(i).Checked, i == 2);
    }

    struct Case
    {
        int Item;
        int FooterType;
    };
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{2, 1}, Case{0, 1}, Case{4, 1}}) {
        Acts.PopupMenuItemClicked(c.Item, 0);
        EXPECT_EQ(Acts.FooterType(), c.FooterType) << "item " << c.Item;
    }
}

TEST_F(SavingsActsTest, FooterTypeSurvivesTheSettingsAndBadValuesReadAsZero)
{
    for (int type : {0, 1, 2}) {
        TMemIniFile ini;
        Acts.SetFooterType(type);
        Acts.SaveListSettings(ini);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("TSavingsActs"), QStringLiteral("FooterType"), -9), type);
        TSavingsActs loaded{&Mgr, &Defaults};
        loaded.SetFooterType(type == 0 ? 2 : 0);
        loaded.LoadListSettings(ini);
        EXPECT_EQ(loaded.FooterType(), type);
    }
    for (int stored : {3, 7, -1}) {
        TMemIniFile ini;
        ini.WriteInteger(QStringLiteral("TSavingsActs"), QStringLiteral("FooterType"), stored);
        Acts.SetFooterType(2);
        Acts.LoadListSettings(ini);
        EXPECT_EQ(Acts.FooterType(), 0) << "stored " << stored;
    }
}

} // namespace

namespace {

TEST_F(SavingsActsTest, AssignCopiesEveryAccountAndTheFooterChoice)
{
    TSavingsAct* ira = Add(QStringLiteral("IRA"), rpmDollarFlat, csSpouse, C(2500), 2);
    ira->SetDepType(radmPercentOfPay);
    ira->SetDepPercent(6);
    ira->SetRMDYearInherited(2022);
    ira->SetSecureActDistMethod(rsadCustom);
    ira->SecureActDistYears().AssignFromArray({1, 1, 2});
    ira->SetMaxActBalanceCOLA(2.5);
    ira->SetChangeContrib(true);
    ira->SetActActive(false);
    ira->IncInfo().SetIncDollar(C(100));
    TRetireActTxRequest& transfer = ira->GetRetireTransfer();
    transfer.SetMethod(txwmPercent);
    transfer.SetPercent(40);
    transfer.SourceNames() << QStringLiteral("TDCAccount_7");
    Add(QStringLiteral("Brokerage"), rpmInterest);
    Acts.SetFooterType(2);

    TSavingsActs copy(&Mgr, &Defaults);
    copy.Add(new TSavingsAct(&Mgr, &Person, 0, sdsmAtRetirement, rpmInterest, 4, 5, Currency(), C(1), 12,
                             radmDollar, 0, QStringLiteral("Old"), 50));
    copy.Assign(Acts);

    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.FooterType(), 2);
    EXPECT_EQ(copy.ByName(QStringLiteral("Old")), nullptr);
    const TSavingsAct* c = copy.ByName(QStringLiteral("IRA"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ActID(), ira->ActID());
    EXPECT_EQ(c->Owner(), csSpouse);
    EXPECT_EQ(c->Person(), &Spouse);
    EXPECT_EQ(c->Balance(), C(2500));
    EXPECT_EQ(c->DepType(), radmPercentOfPay);
    EXPECT_DOUBLE_EQ(c->DepPercent(), 6);
    EXPECT_EQ(c->PayoutMethod(), rpmDollarFlat);
    EXPECT_EQ(c->RMDMethod(), 2);
    EXPECT_EQ(c->RMDYearInherited(), 2022);
    EXPECT_EQ(c->SecureActDistMethod(), rsadCustom);
    EXPECT_EQ(const_cast<TSavingsAct*>(c)->SecureActDistYears().Count(), 3);
    EXPECT_DOUBLE_EQ(c->MaxActBalanceCOLA(), 2.5);
    EXPECT_TRUE(c->ChangeContrib());
    EXPECT_FALSE(c->Active());
    EXPECT_EQ(c->IncInfo().IncDollar(), C(100));
    TSavingsAct* cm = copy.ByName(QStringLiteral("IRA"));
    EXPECT_EQ(cm->GetRetireTransfer().Method(), txwmPercent);
    EXPECT_DOUBLE_EQ(cm->GetRetireTransfer().Percent(), 40);
    EXPECT_EQ(cm->GetRetireTransfer().SourceNames(), QStringList{QStringLiteral("TDCAccount_7")});
    // The copy's requests are its own and name it as their target.
    EXPECT_EQ(cm->RetireTransfers().Target(), static_cast<ITxDepositAct*>(cm));
    transfer.SetPercent(10);
    EXPECT_DOUBLE_EQ(cm->GetRetireTransfer().Percent(), 40);
    // Still ordered by payout method.
    EXPECT_EQ(copy[0]->Name(), QStringLiteral("Brokerage"));
}

TEST_F(SavingsActsTest, RetirementAndTodayTransfersReachTheSavingsAccount)
{
    Person.SetRetireDateOnly(D(2030, 12, 31));
    TSavingsTxSource dc(&Mgr, &Person, QStringLiteral("401k"), 3000, 80000);
    TSavingsTxSource spouseDC(&Mgr, &Spouse, QStringLiteral("Her 401k"), 0, 50000);
    TSavingsAct* act = Add(QStringLiteral("IRA"), rpmInterest, csClient, C(10000));
    act->SetPreRetireInt(0);
    TRetireActTxRequest& transfer = act->GetRetireTransfer();
    transfer.SetMethod(txwmPercent);
    transfer.SetPercent(25);
    transfer.SourceNames() << QStringLiteral("401K") << QStringLiteral("Her 401k");
    transfer.Changed();

    // A quarter of the client's account at retirement; the spouse's is not the owner's.
    EXPECT_EQ(act->RetireBalance(), C(10000));
    EXPECT_EQ(act->RetireBalanceAfterTx(), C(30000));
    EXPECT_EQ(spouseDC.GetWithdrawals().Count(), 0);

    // Money moved today grows with the account from the start.
    TRetireActTxRequest& today = act->RetireTransfers().Add();
    today.SetMethod(txwmFullBalance);
    today.SetTiming(ttToday);
    today.SourceNames() << QStringLiteral("401k");
    today.Changed();
    EXPECT_EQ(act->StartingBalance(), C(13000));
    EXPECT_EQ(act->RetireBalance(), C(13000));
}

// The transfer pass keeps what each account is between runs: a source that
// comes after a run is found, and one that goes is no longer asked.
TEST_F(SavingsActsTest, TransfersFollowSourcesThatComeAndGo)
{
    Person.SetRetireDateOnly(D(2030, 12, 31));
    TSavingsAct* act = Add(QStringLiteral("IRA"), rpmInterest, csClient, C(10000));
    act->SetPreRetireInt(0);
    TRetireActTxRequest& transfer = act->GetRetireTransfer();
    transfer.SetMethod(txwmPercent);
    transfer.SetPercent(25);
    transfer.SourceNames() << QStringLiteral("Late");
    transfer.Changed();
    EXPECT_EQ(act->RetireBalanceAfterTx(), C(10000));

    auto late = std::make_unique<TSavingsTxSource>(&Mgr, &Person, QStringLiteral("Late"), 0, 80000);
    transfer.Changed();
    EXPECT_EQ(act->RetireBalanceAfterTx(), C(30000));
    const std::vector<ITxWithdrawalAct*> sources = Mgr.Transfers().WithdrawalActs();
    EXPECT_NE(std::find(sources.begin(), sources.end(), static_cast<ITxWithdrawalAct*>(late.get())), sources.end());

    late.reset();
    transfer.Changed();
    EXPECT_EQ(act->RetireBalanceAfterTx(), C(10000));
    EXPECT_EQ(Mgr.Transfers().WithdrawalActs().size(), sources.size() - 1);
}

// The program's own kinds as sources: a 401(k) with 3,000 today and no
// contributions or growth, and a brokerage account of 8,000 that earns nothing.
TEST_F(SavingsActsTest, ARealDCAndSavingsAccountAreTransferSources)
{
    Person.SetRetireDateOnly(D(2030, 12, 31));
    Person.SetLifeExpectDateOnly(D(2050, 12, 31));
    TDCAccount dc(&Mgr, &Person);
    auto plan = std::make_unique<TDCPlan>();
    plan->PlanID = 77;
    plan->PlanName = QStringLiteral("Acme 401(k)");
    dc.SetPlan(std::move(plan));
    dc.SetActID(4);
    dc.SetActBalance(C(3000));
    dc.SetAccumROR(0);
    dc.SetContribMethod(radmDollar);
    dc.SetElectiveDollar(Currency());
    dc.SetAllowRothAct(false);
    TSavingsAct* brokerage = Add(QStringLiteral("Brokerage"), rpmAsNeeded, csClient, C(8000));
    brokerage->SetPreRetireInt(0);
    TSavingsAct* act = Add(QStringLiteral("IRA"), rpmInterest, csClient, C(10000));
    act->SetPreRetireInt(0);
    act->SetTaxMethod(rstbAboveCost);
    ASSERT_EQ(dc.RetireActBalance(), C(3000));

    // The engine finds both as sources, with their own names and owners.
    auto* dcSource = dynamic_cast<ITxWithdrawalAct*>(static_cast<TRetireAccount*>(&dc));
    auto* savingsSource = dynamic_cast<ITxWithdrawalAct*>(static_cast<TRetireAccount*>(brokerage));
    ASSERT_NE(dcSource, nullptr);
    ASSERT_NE(savingsSource, nullptr);
    const std::vector<ITxWithdrawalAct*> sources = Mgr.Transfers().WithdrawalActs();
    EXPECT_NE(std::find(sources.begin(), sources.end(), dcSource), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), savingsSource), sources.end());
    EXPECT_EQ(dcSource->GetTodayBalance(), C(3000));
    EXPECT_EQ(savingsSource->GetTodayBalance(), C(8000));

    TRetireActTxRequest& today = act->GetRetireTransfer();
    today.SetMethod(txwmFullBalance);
    today.SetTiming(ttToday);
    today.SourceNames() << dc.UniqueName();
    today.Changed();
    TRetireActTxRequest& atRetire = act->RetireTransfers().Add();
    atRetire.SetMethod(txwmPercent);
    atRetire.SetPercent(25);
    atRetire.SourceNames() << brokerage->UniqueName();
    atRetire.Changed();

    // The 401(k) is emptied today, so it has nothing left to grow into retirement.
    EXPECT_EQ(act->StartingBalance(), C(13000));
    EXPECT_EQ(dcSource->GetTodayBalanceAfterTx(), Currency());
    dc.Changed();
    EXPECT_EQ(dc.RetireActBalance(), Currency());
    EXPECT_FALSE(dc.HasRetireBalance());
    // A quarter of the brokerage account moves at retirement.
    EXPECT_EQ(brokerage->RetireBalance(), C(8000));
    EXPECT_EQ(brokerage->RetireBalanceAfterTx(), C(6000));
    EXPECT_EQ(act->RetireBalanceAfterTx(), C(15000));
    EXPECT_EQ(brokerage->Withdrawals().GetWithdrawalTotal(ttRetire), C(2000));
    EXPECT_EQ(act->GetDeposits().GetTotalForTiming(ttToday), C(3000));
}

TEST_F(SavingsActsTest, DeletingAnAccountWithARetirementTransferTellsItsSources)
{
    struct Case
    {
        const char* Source;
        bool SavingsRecalculated;
        bool PersonNotified;
    };
    const Case cases[] = {
        {"TSavingsAct_1", true, false},
        {"TDCAccount_4", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        Acts.Clear();
        TSavingsAct* other = Add(QStringLiteral("Other"));
        TSavingsAct* act = Add(QStringLiteral("Target"));
        act->GetRetireTransfer().SetMethod(txwmFullBalance);
        act->GetRetireTransfer().SourceNames() << QString::fromLatin1(c.Source);
        other->Calculate();
        ASSERT_FALSE(other->Dirty());
        int notified = 0;
        Person.OnChanged = [&](void*) { ++notified; };
        const int id = act->ActID();
        Acts.Delete(id);
        EXPECT_EQ(Acts.ByID(id), nullptr);
        EXPECT_EQ(Acts.Count(), 1);
        // Either path recalculates the remaining account: the person's notice reaches all its accounts.
        EXPECT_TRUE(other->Dirty());
        EXPECT_EQ(notified > 0, c.PersonNotified);
        Person.OnChanged = nullptr;
    }
    // Without a transfer method nothing else is told.
    Acts.Clear();
    TSavingsAct* other = Add(QStringLiteral("Other"));
    TSavingsAct* act = Add(QStringLiteral("Target"));
    act->GetRetireTransfer().SourceNames() << QStringLiteral("TSavingsAct_1");
    other->Calculate();
    Acts.Delete(act->ActID());
    EXPECT_FALSE(other->Dirty());
}

} // namespace
