#include "model/accountbase/RetireActTransfers.h"

#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/RetireActMsgs.h"

#include "AccountBaseFixtures.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A bucket of the income allocation strategy that needs a fixed amount.
class TTestBucket : public TTestAccount, public ITxIncomeAllocDepositAct
{
public:
    TTestBucket(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, TRetireAllocActFundingOccurs aOccurs,
                double aNeeded, TDateTime aDistStart)
        : TTestAccount(aMgr, aPerson), Occurs(aOccurs), Needed(aNeeded), DistStart(aDistStart), FDeposits(this),
          FFunding(aMgr)
    {
    }
    bool IsIncomeAllocAccount() const override { return true; }
    TRetireAccount* GetAccount() override { return this; }
    int GetActID() const override { return ActID(); }
    TRetireActTxDeposits& GetDeposits() override { return FDeposits; }
    bool GetAccumulates() const override { return false; }
    TRetireAllocActFundingOccurs GetFundingOccurs() const override { return Occurs; }
    TDateTime GetDistStartDate() override { return DistStart; }
    TAllocWithdrawalActs& GetFundingActs() override { return FFunding; }
    Currency GetFundsNeeded() override { return Currency(Needed); }
    void MarkFunded() override { Funded = true; }

    TRetireAllocActFundingOccurs Occurs;
    double Needed;
    TDateTime DistStart;
    bool Funded = false;

private:
    TRetireActTxDeposits FDeposits;
    TAllocWithdrawalActs FFunding;
};

class TransfersTest : public ::testing::Test
{
protected:
    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestPerson Spouse{&Mgr, csSpouse};

    void SetUp() override
    {
        Client.SetRetireDate(D(2030, 6, 30));
        Spouse.SetRetireDate(D(2032, 6, 30));
    }
    std::unique_ptr<TTxTestAccount> Account(const QString& aName, double aToday, double aRetire,
                                            TRetirePersonBase* aOwner = nullptr)
    {
        auto act = std::make_unique<TTxTestAccount>(&Mgr, aOwner ? aOwner : &Client, aName);
        act->SetActID(Mgr.Accounts().Count());
        act->TodayBalance = C(aToday);
        act->RetireBalance = C(aRetire);
        return act;
    }
};

} // namespace

TEST_F(TransfersTest, WithdrawalAmountsByMethod)
{
    struct Case {
        const char* name;
        quint8 method;
        double value, balance, amount;
    };
    const Case cases[] = {
        {"percent", txwmPercent, 10, 12345.67, 1234.57},
        {"percent over all", txwmPercent, 150, 1000, 1000},
        // Exact half cents go to the even cent: 65.715 and 50.095.
        {"6.5 percent of 1,011.00", txwmPercent, 6.5, 1011, 65.72},
        {"5 percent of 1,001.90", txwmPercent, 5, 1001.90, 50.10},
        {"dollar above balance", txwmDollar, 20000, 15000, 15000},
        {"dollar", txwmDollar, 500, 15000, 500},
        {"leave more than there is", txwmLeaveBalance, 20000, 15000, 0},
        {"leave a balance", txwmLeaveBalance, 5000, 15000, 10000},
        {"full", txwmFullBalance, 0, 15000, 15000},
        {"empty account", txwmFullBalance, 0, 0, 0},
        {"overdrawn account", txwmDollar, 10, -5, 0},
        {"unknown method", 9, 10, 1000, 0},
    };
    for (const Case& c : cases) {
        auto source = Account(QStringLiteral("Source"), c.balance, 0);
        auto target = Account(QStringLiteral("Target"), 0, 0);
        TTxWithdrawal& w = source->GetWithdrawals().AddWithdrawal(c.method, ttToday, target.get(), c.value);
        EXPECT_EQ(source->GetWithdrawals().ProcessWithdrawal(w), C(c.amount)) << c.name;
        EXPECT_EQ(w.Amount, C(c.amount)) << c.name;
        EXPECT_EQ(target->GetDeposits().GetTotalForTiming(ttToday), C(c.amount)) << c.name;
    }
}

TEST_F(TransfersTest, MethodTextsAndFractions)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        quint8 method;
        double value;
        const char* text;
        double fraction; // of a balance of 1,000
    };
    const Case cases[] = {
        {txwmNone, 0, "None", 0},
        {txwmFullBalance, 0, "Full Balance", 1},
        {txwmPercent, 12.5, "12.5%", 0.125},
        {txwmDollar, 250, "$250", 0.25},
        {txwmDollar, 2500, "$2,500", 1},
        {txwmLeaveBalance, 400, "Leave Balnace of $400", 0.6},
        {txwmLeaveBalance, 1400, "Leave Balnace of $1,400", 0},
        {7, 1, "Unknown Withdrawal Method", 0},
    };
    for (const Case& c : cases) {
        const TTxWithdrawal w(c.method, nullptr, c.value, ttToday);
        EXPECT_EQ(w.GetMethodText(), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(w.GetFraction(C(1000)), c.fraction) << c.text;
    }
    EXPECT_EQ(TTxWithdrawal(txwmDollar, nullptr, 10, ttToday).GetFraction(Currency()), 0);
}

TEST_F(TransfersTest, WithdrawalsRunCheapestFirstSoTheFullBalanceTakesTheRest)
{
    auto source = Account(QStringLiteral("Source"), 10000, 0);
    auto target = Account(QStringLiteral("Target"), 0, 0);
    TTxWithdrawals& list = source->GetWithdrawals();
    list.AddWithdrawal(txwmFullBalance, ttToday, target.get(), 0);
    list.AddWithdrawal(txwmDollar, ttToday, target.get(), 500);
    list.AddWithdrawal(txwmPercent, ttToday, target.get(), 5);
    list.AddWithdrawal(txwmDollar, ttToday, target.get(), 100);
    list.AddWithdrawal(txwmLeaveBalance, ttRetire, target.get(), 100);
    list.AddWithdrawal(txwmLeaveBalance, ttRetire, target.get(), 300);
    list.ProcessAll(ttToday);
    const quint8 methods[] = {txwmLeaveBalance, txwmLeaveBalance, txwmPercent, txwmDollar, txwmDollar,
                              txwmFullBalance};
    const double values[] = {300, 100, 5, 100, 500, 0};
    const double amounts[] = {0, 0, 500, 100, 500, 8900};
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Items(i).Method, methods[i]) << i;
        EXPECT_EQ(list.Items(i).Value, values[i]) << i;
        EXPECT_EQ(list.Items(i).Amount, C(amounts[i])) << i;
    }
    // The four today records went to one target from one source: one deposit record.
    EXPECT_EQ(target->GetDeposits().Count(), 1);
    EXPECT_EQ(target->GetDeposits().GetTotal(), C(10000));
    EXPECT_EQ(list.GetWithdrawalTotal(ttToday), C(10000));
    EXPECT_NEAR(list.GetWithdrawnFraction(ttToday, C(10000)), 1.0, 1e-12);
}

TEST_F(TransfersTest, RequestPassMovesMoneyFromNamedSourcesOfTheSameOwner)
{
    auto savings = Account(QStringLiteral("Savings"), 0, 0);
    auto ira = Account(QStringLiteral("IRA"), 1000, 50000);
    auto spouseIra = Account(QStringLiteral("Spouse IRA"), 0, 30000, &Spouse);
    savings->Request(txwmDollar, ttRetire, 20000, {QStringLiteral("ira"), QStringLiteral("Spouse IRA"),
                                                   QStringLiteral("missing")});
    savings->Request(txwmPercent, ttRetire, 10, {QStringLiteral("IRA")});
    savings->Request(txwmFullBalance, ttToday, 0, {QStringLiteral("IRA")});
    savings->Request(txwmNone, ttRetire, 0, {QStringLiteral("IRA")});

    Mgr.Transfers().ProcessTransfers();
    EXPECT_TRUE(Mgr.Transfers().TodayDone());
    EXPECT_FALSE(Mgr.Transfers().RetireDone());
    EXPECT_EQ(Mgr.Transfers().GetNetTransfer(ira.get(), ttToday), C(-1000));

    // At retirement: percent first (10 % of 50,000), then 20,000 of what is left.
    EXPECT_EQ(Mgr.Transfers().GetNetTransfer(savings.get(), ttRetire), C(25000));
    EXPECT_TRUE(Mgr.Transfers().RetireDone());
    EXPECT_EQ(Mgr.Transfers().GetWithdrawalTotal(ira.get(), ttRetire), C(25000));
    EXPECT_EQ(Mgr.Transfers().GetDepositTotal(savings.get(), ttToday), C(1000));
    EXPECT_EQ(ira->GetWithdrawals().Count(), 3);
    // The spouse's account is named but has another owner.
    EXPECT_EQ(spouseIra->GetWithdrawals().Count(), 0);

    // A change of an account makes the next query run the passes again.
    ira->Changed();
    EXPECT_FALSE(Mgr.Transfers().TodayDone());
    ira->RetireBalance = C(10000);
    EXPECT_EQ(Mgr.Transfers().GetNetTransfer(savings.get(), ttRetire), C(10000));
}

// Only an active account that offers withdrawals is a source: a name is
// matched among those alone, whatever else shares it.
TEST_F(TransfersTest, ARequestDrawsOnlyOnAnActiveSourceOfTheName)
{
    auto closed = Account(QStringLiteral("IRA"), 0, 40000);
    closed->IsActive = false;
    auto savings = Account(QStringLiteral("Savings"), 0, 0);
    auto ira = Account(QStringLiteral("IRA"), 0, 50000);
    savings->Request(txwmDollar, ttRetire, 20000, {QStringLiteral("IRA")});

    EXPECT_EQ(Mgr.Transfers().GetNetTransfer(savings.get(), ttRetire), C(20000));
    EXPECT_EQ(closed->GetWithdrawals().Count(), 0);
    EXPECT_EQ(Mgr.Transfers().GetWithdrawalTotal(ira.get(), ttRetire), C(20000));
}

TEST_F(TransfersTest, ClearingRetirementRecordsKeepsTodaysRecords)
{
    auto savings = Account(QStringLiteral("Savings"), 0, 0);
    auto ira = Account(QStringLiteral("IRA"), 1000, 5000);
    savings->Request(txwmDollar, ttRetire, 200, {QStringLiteral("IRA")});
    savings->Request(txwmDollar, ttToday, 300, {QStringLiteral("IRA")});
    Mgr.Transfers().EnsureTransfers(ttRetire);
    ASSERT_EQ(ira->GetWithdrawals().Count(), 2);
    Mgr.Transfers().ResetTransfers({ttRetire});
    ASSERT_EQ(ira->GetWithdrawals().Count(), 1);
    EXPECT_EQ(ira->GetWithdrawals().Items(0).Timing, ttToday);
    EXPECT_EQ(savings->GetDeposits().GetTotalForTiming(ttToday), C(300));
    EXPECT_EQ(savings->GetDeposits().GetTotalForTiming(ttRetire), Currency());
    Mgr.Transfers().ClearTransfers();
    EXPECT_EQ(ira->GetWithdrawals().Count(), 0);
    EXPECT_FALSE(savings->GetDeposits().HasDeposits());
}

TEST_F(TransfersTest, DisabledEngineAnswersZeroWithoutAPass)
{
    auto savings = Account(QStringLiteral("Savings"), 0, 0);
    auto ira = Account(QStringLiteral("IRA"), 1000, 5000);
    savings->Request(txwmFullBalance, ttToday, 0, {QStringLiteral("IRA")});
    Mgr.Transfers().SetEnabled(false);
    EXPECT_EQ(Mgr.Transfers().GetNetTransfer(savings.get(), ttToday), Currency());
    EXPECT_FALSE(Mgr.Transfers().TodayDone());
    EXPECT_EQ(ira->GetWithdrawals().Count(), 0);
    Mgr.Transfers().SetEnabled(true);
    EXPECT_EQ(Mgr.Transfers().GetNetTransfer(savings.get(), ttToday), C(1000));
}

TEST_F(TransfersTest, CircularTransfersMoveNothing)
{
    auto a = Account(QStringLiteral("A"), 1000, 1000);
    auto b = Account(QStringLiteral("B"), 1000, 1000);
    a->Request(txwmDollar, ttToday, 100, {QStringLiteral("B")});
    b->Request(txwmDollar, ttToday, 100, {QStringLiteral("A")});
    Mgr.Transfers().ProcessTransfers();
    ASSERT_EQ(a->GetWithdrawals().Count(), 1);
    EXPECT_TRUE(a->GetWithdrawals().IsCircular(a->GetWithdrawals().Items(0)));
    EXPECT_TRUE(b->GetWithdrawals().IsCircular(b->GetWithdrawals().Items(0)));
    EXPECT_EQ(a->GetWithdrawals().Items(0).Amount, Currency());
    EXPECT_FALSE(a->GetDeposits().HasDeposits());
    EXPECT_FALSE(b->GetDeposits().HasDeposits());
    EXPECT_EQ(a->GetWithdrawals().GetDescription(), QString());
}

TEST_F(TransfersTest, ALoopElsewhereInTheChainEndsTheWalk)
{
    // A -> B -> C -> D -> C: the loop never comes back to B.
    auto a = Account(QStringLiteral("A"), 1000, 0);
    auto b = Account(QStringLiteral("B"), 0, 0);
    auto c = Account(QStringLiteral("C"), 0, 0);
    auto d = Account(QStringLiteral("D"), 0, 0);
    b->Request(txwmDollar, ttToday, 100, {QStringLiteral("A")});
    c->Request(txwmDollar, ttToday, 50, {QStringLiteral("B")});
    d->Request(txwmDollar, ttToday, 10, {QStringLiteral("C")});
    c->Request(txwmDollar, ttToday, 5, {QStringLiteral("D")});
    Mgr.Transfers().ProcessTransfers();
    EXPECT_FALSE(a->GetWithdrawals().IsCircular(a->GetWithdrawals().Items(0)));
    EXPECT_EQ(b->GetDeposits().GetTotal(), C(100));
    EXPECT_TRUE(c->GetWithdrawals().IsCircular(c->GetWithdrawals().Items(0)));
}

TEST_F(TransfersTest, AWalkBeyondItsBoundIsReportedAndNotCarriedOut)
{
    std::vector<std::unique_ptr<TTxTestAccount>> chain;
    const int n = TTxWithdrawals::MaxCircularWalkRounds + 2;
    for (int i = 0; i < n; ++i)
        chain.push_back(Account(QStringLiteral("A%1").arg(i), 100, 0));
    for (int i = 0; i + 1 < n; ++i)
        chain[static_cast<std::size_t>(i)]->GetWithdrawals().AddWithdrawal(txwmDollar, ttRetire,
                                                                            chain[static_cast<std::size_t>(i) + 1].get(), 1);
    TTxWithdrawals& first = chain.front()->GetWithdrawals();
    EXPECT_TRUE(first.IsCircular(first.Items(0)));
    ASSERT_GE(chain.front()->Errors().Count(), 1);
    EXPECT_EQ(chain.front()->Errors().Items(0).MsgType, rmtError);
    // A short chain is checked to its end.
    TTxWithdrawals& late = chain[static_cast<std::size_t>(n) - 3]->GetWithdrawals();
    EXPECT_FALSE(late.IsCircular(late.Items(0)));
}

TEST_F(TransfersTest, DescriptionNamesEachTimingAndTarget)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    auto savings = Account(QStringLiteral("Savings"), 3000, 5000);
    auto b1 = Account(QStringLiteral("Bucket 1"), 0, 0);
    auto b2 = Account(QStringLiteral("Bucket 2"), 0, 0);
    auto b3 = Account(QStringLiteral("Bucket 3"), 0, 0);
    TTxWithdrawals& list = savings->GetWithdrawals();
    list.AddWithdrawal(txwmDollar, ttToday, b1.get(), 1000);
    list.AddWithdrawal(txwmDollar, ttToday, b2.get(), 2000);
    list.AddWithdrawal(txwmDollar, ttRetire, b3.get(), 5000);
    list.ProcessAll(ttToday);
    list.ProcessAll(ttRetire);
    EXPECT_EQ(list.GetDescription(), QStringLiteral("For Savings: today transfer $1,000 to Bucket 1; and $2,000 to "
                                                    "Bucket 2; and at retirement $5,000 to Bucket 3."));
    EXPECT_TRUE(list.HasWithdrawnAmounts());
    EXPECT_TRUE(list.HasActiveWithdrawals());
    EXPECT_TRUE(list.HasActiveTodayWithdrawals());
    list.RemoveTarget(b2.get());
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(TransfersTest, ACircularTransferBetweenPaidOnesIsNamedInTheDescription)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    auto savings = Account(QStringLiteral("Savings"), 10000, 0);
    auto b1 = Account(QStringLiteral("Bucket 1"), 0, 0);
    auto loop = Account(QStringLiteral("Loop"), 0, 0);
    auto b2 = Account(QStringLiteral("Bucket 2"), 0, 0);
    TTxWithdrawals& list = savings->GetWithdrawals();
    list.AddWithdrawal(txwmDollar, ttToday, b1.get(), 1000);
    list.AddWithdrawal(txwmDollar, ttToday, loop.get(), 1500);
    list.AddWithdrawal(txwmDollar, ttToday, b2.get(), 2000);
    loop->GetWithdrawals().AddWithdrawal(txwmDollar, ttToday, savings.get(), 10);
    list.ProcessAll(ttToday);
    EXPECT_EQ(list.Items(1).Amount, Currency());
    EXPECT_EQ(list.GetDescription(),
              QStringLiteral("For Savings: today transfer $1,000 to Bucket 1; and Transfer today is circular therefore "
                             "does not occur; and $2,000 to Bucket 2."));
}

TEST_F(TransfersTest, BucketsDrawOnTheirFundingAccountsInOrder)
{
    Mgr.Transfers().SetHasTransfers(true);
    auto first = Account(QStringLiteral("First"), 6000, 0);
    auto second = Account(QStringLiteral("Second"), 8000, 0);
    auto third = Account(QStringLiteral("Third"), 9000, 0);
    auto retireOnly = Account(QStringLiteral("Retire only"), 9000, 0);
    TTestBucket bucket(&Mgr, &Client, raafoToday, 10000, D(2031, 1, 31));
    bucket.GetFundingActs().Add(retireOnly.get(), 1);
    bucket.GetFundingActs().Add(first.get(), 2);
    bucket.GetFundingActs().Add(second.get(), 0);
    bucket.GetFundingActs().Add(third.get(), 2);
    Mgr.Transfers().ProcessTransfers();
    EXPECT_EQ(first->GetWithdrawals().GetWithdrawalTotal(ttToday), C(6000));
    EXPECT_EQ(second->GetWithdrawals().GetWithdrawalTotal(ttToday), C(4000));
    EXPECT_EQ(third->GetWithdrawals().Count(), 0);
    EXPECT_EQ(retireOnly->GetWithdrawals().Count(), 0);
    EXPECT_EQ(bucket.GetDeposits().GetTotal(), C(10000));
    EXPECT_TRUE(bucket.Funded);
    EXPECT_TRUE(bucket.GetFundingActs().ContainsAct(second.get()));
}

TEST_F(TransfersTest, AtRetirementBucketsDrawOnlyOnTheirOwnersAccounts)
{
    Client.SetHasSpouse(true);
    Client.SetSpouse(&Spouse);
    Mgr.Transfers().SetHasTransfers(true);
    auto mine = Account(QStringLiteral("Mine"), 0, 5000);
    auto theirs = Account(QStringLiteral("Theirs"), 0, 5000, &Spouse);
    TTestBucket bucket(&Mgr, &Spouse, raafoSpouseRetire, 3000, D(2032, 7, 31));
    bucket.GetFundingActs().Add(mine.get(), 2);
    bucket.GetFundingActs().Add(theirs.get(), 2);
    Mgr.Transfers().EnsureTransfers(ttRetire);
    EXPECT_EQ(mine->GetWithdrawals().Count(), 0);
    EXPECT_EQ(theirs->GetWithdrawals().GetWithdrawalTotal(ttRetire), C(3000));
}

TEST_F(TransfersTest, PruneDropsAccountsThatNoLongerWithdraw)
{
    auto kept = Account(QStringLiteral("Kept"), 0, 0);
    auto idle = Account(QStringLiteral("Idle"), 0, 0);
    idle->IsActive = false;
    TAllocWithdrawalActs list(&Mgr);
    list.Add(kept.get(), 2);
    list.Add(idle.get(), 2);
    list.Prune();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetNames(), QStringLiteral("Kept\r"));
}

TEST(TxRequests, SettersSignalOnlyRealChanges)
{
    int notices = 0;
    TRetireActTxRequests list(nullptr, [&](void*) { ++notices; });
    TRetireActTxRequest& r = list.Add();
    r.SetDollar(Currency::FromRaw(50)); // half a cent
    r.SetPercent(0.00005);
    r.SetTiming(ttRetire);
    EXPECT_EQ(notices, 0);
    r.SetMethod(txwmDollar);
    r.SetDollar(C(100));
    r.SetOwner(csSpouse);
    EXPECT_EQ(notices, 3);
    r.Changed();
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(r.GetValue(), 100);
    r.SourceNames() << QStringLiteral("TSavingsAct_1");
    TRetireActTxRequests copy(nullptr, {});
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0).Owner(), csSpouse);
    EXPECT_TRUE(TRetireActTxRequest::SourceNameIsOfClass(QStringLiteral("TSavingsAct_1"), QStringLiteral("TSavingsAct")));
    EXPECT_FALSE(TRetireActTxRequest::SourceNameIsOfClass(QStringLiteral("TDCAccount_1"), QStringLiteral("TSavingsAct")));
}

TEST(TxDeposits, SameSourceTimingAndOwnerShareARecord)
{
    TRetireActTxDeposits list(nullptr);
    list.AddDeposit(QStringLiteral("IRA"), ttToday, csClient, C(100));
    list.AddDeposit(QStringLiteral("ira"), ttToday, csClient, C(50));
    list.AddDeposit(QStringLiteral("IRA"), ttRetire, csClient, C(10));
    list.AddDeposit(QStringLiteral("IRA"), ttToday, csSpouse, C(1));
    list.AddDeposit(QStringLiteral("IRA"), ttToday, csSpouse, Currency());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetTotalForTimingAndOwner(ttToday, csClient), C(150));
    EXPECT_EQ(list.GetTotal(), C(161));
    list.ClearTimings({ttToday});
    EXPECT_EQ(list.GetTotal(), C(10));
}
