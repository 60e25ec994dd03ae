#include "model/accountbase/RetireAccounts.h"

#include "AccountBaseFixtures.h"

#include <gtest/gtest.h>

namespace {

// An owning family list of test accounts.
class TTestOtherAccounts : public TBaseRetireOtherAccounts<TTestAccount>
{
public:
    using TBaseRetireOtherAccounts<TTestAccount>::TBaseRetireOtherAccounts;
    QString DefaultAccountName() const override { return QStringLiteral("New Test Account"); }
    TTestAccount* NewAccount(int aActID) override
    {
        auto* act = new TTestAccount(Owner(), nullptr);
        act->SetActID(aActID);
        act->SetName(NextFreeName());
        Add(act);
        return act;
    }
    void ResetOwners() override {}
};

std::vector<int> Ids(const TRetireAccounts& aList)
{
    std::vector<int> ids;
    for (const TRetireAccount* act : aList)
        ids.push_back(act->ActID());
    return ids;
}

class AccountListsTest : public ::testing::Test
{
protected:
    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestPerson Spouse{&Mgr, csSpouse};
};

} // namespace

TEST_F(AccountListsTest, DeleteCallsChangedThenRemovesAndOnlyAnOwningListFrees)
{
    TTestAccount kept(&Mgr, &Client);
    kept.SetActID(4);
    TRetireAccounts refs(&Mgr);
    refs.Add(&kept);
    refs.Delete(99);
    EXPECT_EQ(refs.Count(), 1);
    EXPECT_EQ(kept.ChangedCount, 0);
    refs.Delete(4);
    EXPECT_EQ(refs.Count(), 0);
    EXPECT_EQ(kept.ChangedCount, 1);
    EXPECT_TRUE(Mgr.IsValidAct(&kept)); // still alive and registered

    TTestOtherAccounts owned(&Mgr);
    TTestAccount* made = owned.NewAccount(8);
    ASSERT_TRUE(Mgr.IsValidAct(made));
    owned.Delete(8);
    EXPECT_EQ(owned.Count(), 0);
    EXPECT_FALSE(Mgr.IsValidAct(made)); // freed, so it unregistered
}

TEST_F(AccountListsTest, LookUps)
{
    TTestAccount a(&Mgr, &Client), b(&Mgr, &Spouse), c(&Mgr, &Client);
    a.SetActID(1);
    b.SetActID(2);
    c.SetActID(2);
    a.SetName(QStringLiteral("Checking"));
    b.SetName(QStringLiteral("Brokerage"));
    c.Type = ratKnownIncome;
    TRetireAccounts& list = Mgr.Accounts();
    EXPECT_EQ(list.IndexOfID(2), 1);
    EXPECT_EQ(list.ByID(7), nullptr);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("brokerage")), 1);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("none")), -1);
    EXPECT_EQ(list.ByInternalName(QStringLiteral("ttestaccount_2s")), &b);
    EXPECT_EQ(list.ByInternalName(QStringLiteral("TTestAccount_2")), &c);
    EXPECT_EQ(list.ByTypeAndIndex(ratSavings, 1), &b);
    EXPECT_EQ(list.ByTypeAndIndex(ratSavings, 2), nullptr);
    EXPECT_EQ(list.ByTypeAndIndex(ratKnownIncome, 0), &c);
    EXPECT_EQ(list.FindByName(QStringLiteral("TTESTACCOUNT_1")), &a);
    EXPECT_EQ(list.AddIfAbsent(&b), 1);
    EXPECT_EQ(list.Count(), 3);
    b.IsActive = false;
    c.RMDMoney = true;
    EXPECT_EQ(list.CountActive(), 2);
    EXPECT_TRUE(list.AnyHasRMDMoney());
}

TEST_F(AccountListsTest, EmptyListAnswers)
{
    TRetireAccounts empty(&Mgr);
    EXPECT_EQ(empty.CountActive(), 0);
    EXPECT_FALSE(empty.AnyHasRMDMoney());
    empty.SortByBracket(0.5, C(0.1));
    TTestOtherAccounts others(&Mgr);
    EXPECT_FALSE(others.MonthsOutOfStep());
    EXPECT_THROW(empty.Items(0), ERangeError);
}

TEST_F(AccountListsTest, NextFreeNameSkipsNamesInUse)
{
    TTestOtherAccounts list(&Mgr);
    EXPECT_EQ(list.NextFreeName(), QStringLiteral("New Test Account #1"));
    list.NewAccount(1)->SetName(QStringLiteral("New Test Account #3"));
    list.NewAccount(2)->SetName(QStringLiteral("new test account #4"));
    EXPECT_EQ(list.NextFreeName(), QStringLiteral("New Test Account #5"));
    list.Items(1)->SetName(QStringLiteral("Other"));
    EXPECT_EQ(list.NextFreeName(), QStringLiteral("New Test Account #4"));
}

TEST_F(AccountListsTest, BracketSortPutsAllBracketAccountsLastAndKeepsTies)
{
    TRetireAccounts list(&Mgr);
    std::vector<std::unique_ptr<TTestAccount>> acts;
    struct Row {
        int id;
        double fraction;
        TAccountIncomeTaxedMethod model;
        TRetireTaxTierInclusion dist;
    };
    const Row rows[] = {
        {1, 1.0, aitmIncome, rtdmAllTiers},       // value 0.5, but all brackets: last
        {2, 0.5, aitmIncome, rtdmHighest},        // 0.0
        {3, 0.2, aitmIncome, rtdmHighest},        // 0.3
        {4, 0.2, aitmCapitalGains, rtdmHighest},  // 0.3 - 0.1 = 0.2
        {5, 0.8, aitmIncome, rtdmHighest},        // 0.3, ties with 3
        {6, 0.0, aitmIncome, rtdmAllTiers},       // 0.5
    };
    for (const Row& s : rows) {
        auto act = std::make_unique<TTestAccount>(&Mgr, &Client);
        act->SetActID(s.id);
        act->Fraction = s.fraction;
        act->SetTaxModel(s.model);
        act->SetTaxDistModel(s.dist);
        list.Add(act.get());
        acts.push_back(std::move(act));
    }
    list.SortByBracket(0.5, C(0.1));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 4, 3, 5, 1, 6}));
    EXPECT_NEAR(acts[3]->BracketSortValue, 0.2, 1e-12);

    list.SortByBracket(0, Currency());
    EXPECT_EQ(acts[0]->BracketSortValue, 0); // a fully taxable account at the lowest bracket
}

TEST_F(AccountListsTest, MonthsOutOfStepComparesLedgerLengths)
{
    Client.SetRetireDate(D(2030, 1, 31));
    Client.SetRetireMonths(12);
    TTestOtherAccounts list(&Mgr);
    TTestAccount* act = list.NewAccount(1);
    const auto fill = [](TTestAccount* aAct, int aMonths) {
        aAct->MonthlyValues().Clear();
        for (int i = 0; i < aMonths; ++i)
            aAct->MonthlyValues().AddMonth(1, 0, C(1), 65, D(2030, 1, 31) + 31 * i);
    };
    fill(act, 13);
    EXPECT_FALSE(list.MonthsOutOfStep());
    fill(act, 14);
    EXPECT_TRUE(list.MonthsOutOfStep());
    act->IsActive = false;
    EXPECT_FALSE(list.MonthsOutOfStep());

    // With a spouse each account is measured against its owner's span to the last end.
    Client.SetHasSpouse(true);
    Client.SetSpouse(&Spouse);
    Client.SetLifeExpectDate(D(2040, 1, 31));
    Spouse.SetRetireDate(D(2035, 1, 31));
    Spouse.SetLifeExpectDate(D(2045, 1, 31));
    TTestAccount* spouseAct = list.NewAccount(2);
    act->IsActive = true;
    fill(act, 180);
    fill(spouseAct, 120);
    spouseAct->ClearPerson();
    EXPECT_FALSE(list.MonthsOutOfStep()); // an account without a person is not measured
    auto* owned = new TTestAccount(&Mgr, &Spouse);
    list.Add(owned); // the list owns it from here
    fill(owned, 120);
    EXPECT_FALSE(list.MonthsOutOfStep());
    fill(owned, 125);
    EXPECT_TRUE(list.MonthsOutOfStep());
}

TEST_F(AccountListsTest, MonthsOutOfStepMeasuresAccountsAfterOnesItSkips)
{
    const auto fill = [](TTestAccount* aAct, int aMonths) {
        aAct->MonthlyValues().Clear();
        for (int i = 0; i < aMonths; ++i)
            aAct->MonthlyValues().AddMonth(1, 0, C(1), 65, D(2030, 1, 31) + 31 * i);
    };
    Client.SetRetireDate(D(2030, 1, 31));
    Client.SetHasSpouse(true);
    Client.SetSpouse(&Spouse);
    Client.SetLifeExpectDate(D(2040, 1, 31));
    Spouse.SetRetireDate(D(2035, 1, 31));
    Spouse.SetLifeExpectDate(D(2045, 1, 31));
    TTestOtherAccounts list(&Mgr);
    // Ahead of the measured account: one inactive, one without a person, both far out of step.
    TTestAccount* inactive = list.NewAccount(1);
    inactive->IsActive = false;
    fill(inactive, 3);
    TTestAccount* noPerson = list.NewAccount(2);
    noPerson->ClearPerson();
    fill(noPerson, 3);
    auto* spouseAct = new TTestAccount(&Mgr, &Spouse);
    list.Add(spouseAct); // the list owns it from here
    fill(spouseAct, 120);
    EXPECT_FALSE(list.MonthsOutOfStep());
    fill(spouseAct, 125);
    EXPECT_TRUE(list.MonthsOutOfStep());

    // Each asking measures against the persons' dates as they are then.
    fill(spouseAct, 120);
    Spouse.SetRetireDate(D(2036, 1, 31));
    EXPECT_TRUE(list.MonthsOutOfStep());
    fill(spouseAct, 108);
    EXPECT_FALSE(list.MonthsOutOfStep());
    Spouse.SetLifeExpectDate(D(2047, 1, 31));
    EXPECT_TRUE(list.MonthsOutOfStep());
}

TEST_F(AccountListsTest, SortsAreStable)
{
    TTestAccount a(&Mgr, &Client), b(&Mgr, &Client), c(&Mgr, &Client), d(&Mgr, &Client);
    const std::pair<TTestAccount*, const char*> names[] = {{&a, "beta"}, {&b, "Alpha"}, {&c, "alpha"}, {&d, "Beta"}};
    int id = 1;
    for (const auto& [act, name] : names) {
        act->SetName(QString::fromUtf8(name));
        act->SetActID(id++);
    }
    TRetireAccounts list(&Mgr);
    for (const auto& [act, name] : names)
        list.Add(act);
    list.SortByName();
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 1, 4}));

    // Balance chart: by balance start, latest end first, then initial balance.
    const auto months = [](TTestAccount& aAct, TDateTime aStart, std::initializer_list<double> aBalances) {
        TDateTime date = aStart;
        for (double v : aBalances) {
            aAct.MonthlyValues().AddMonth(1, 0, C(v), 65, date);
            date = DateTime::EndOfTheMonth(date + 1);
        }
    };
    months(a, D(2030, 1, 31), {0, 50, 50});
    months(b, D(2030, 1, 31), {10, 10, 0});
    months(c, D(2030, 1, 31), {20, 20, 0});
    months(d, D(2030, 1, 31), {10, 10, 10});
    list.SortForRetireYearsBalanceChart();
    EXPECT_EQ(Ids(list), (std::vector<int>{4, 2, 3, 1}));

    c.MonthlyValues()[1].SetDistNoBalanceAdj(rartRequired, C(5));
    a.MonthlyValues()[1].SetDistNoBalanceAdj(rartRequired, C(5));
    a.MonthlyValues()[2].SetDistNoBalanceAdj(rartRequired, C(5));
    list.SortForRetireYearsIncomeChart();
    // b and d pay nothing (-1 dates) and keep their order ahead of the payers.
    EXPECT_EQ(Ids(list), (std::vector<int>{4, 2, 1, 3}));
}

TEST(ActsPopupMenuItems, TextForm)
{
    TActsPopupMenuItems items;
    EXPECT_EQ(items.ToString(), QString());
    items.Add(0, 1, false, 0, QStringLiteral("Footer Display"));
    items.Add(1, 3, true, 1, QStringLiteral("Current and Retirement Balances"));
    EXPECT_EQ(items.ToString(), QStringLiteral("0,1,Footer Display\r\n1,3,Current and Retirement Balances,1"));
}
