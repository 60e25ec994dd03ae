#include "BucketFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sample household: 4,800 a month is needed from July 2030; a pension pays
// 1,000 of it from July 2031. Three buckets of one, two and two years are
// funded today from one account of 150,000: the first pays a level income
// from a 3 % fixed part, the flexible parts earn nothing, and the last bucket
// grows at 5 % until it starts paying.
class BucketStrategyTest : public BucketTest
{
protected:
    BucketStrategyTest()
    {
        auto* pension = Own(std::make_unique<TScheduledIncomeAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Pension")));
        pension->Type = ratPension;
        pension->SetActID(1);
        pension->Amount = AC(1000);
        pension->Start = AD(2031, 6, 30);

        Funding = Own(std::make_unique<TBucketFundingAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Brokerage")));
        Funding->SetActID(2);
        Funding->TodayBalance = AC(150000);

        Strategy().SetYearsMethod(1);
        Strategy().SetFundingOccurs(1);
        Strategy().SetFlexActROR(0);
        Strategy().SetCalcMode(raacmAllowRecalc);
        Strategy().SetEditorActive(true);
        First = &AddBucket(1);
        First->Dist().SetFixedActROR(3);
        Second = &AddBucket(2);
        Second->Dist().SetUseFixedAct(false);
        Third = &AddBucket(2);
        Third->Dist().SetUseFixedAct(false);
        Third->Accum().SetROR(5);
        Allocs().FundingActs().Add(Funding, 2);
    }

    // One allocation run, as the allocation window does it.
    void Allocate()
    {
        Allocs().SetSettled(false);
        Values().Invalidate();
        (void)Months();
        Allocs().SetSettled(true);
    }

    TBucketFundingAct* Funding = nullptr;
    TRetireAllocAct* First = nullptr;
    TRetireAllocAct* Second = nullptr;
    TRetireAllocAct* Third = nullptr;
};

TEST_F(BucketStrategyTest, CalendarRunsFromTodayThroughTheProjection)
{
    (void)Months();
    const TAllocMonths& calendar = Allocs().GetAllocMonths();
    ASSERT_FALSE(calendar.IsEmpty());
    EXPECT_EQ(calendar.First().FDate, AD(2026, 12, 31));
    EXPECT_EQ(calendar.First().FDays, 0);
    EXPECT_EQ(calendar.Items(1).FDate, AD(2027, 1, 31));
    EXPECT_EQ(calendar.Items(1).FDays, 31);
    const int retire = calendar.IndexOfDate(AD(2030, 6, 30));
    ASSERT_GT(retire, 0);
    EXPECT_EQ(retire, 42) << "one month per month end before the projection";
    EXPECT_TRUE(calendar.Items(retire).FClientRetired);
    EXPECT_EQ(calendar.Items(retire).FDays, 30);
    EXPECT_FALSE(calendar.Items(retire + 1).FClientRetired) << "only the month the client retires";
    EXPECT_EQ(calendar.ClientRetiredDate(), AD(2030, 6, 30));
    EXPECT_EQ(calendar.Last().FDate, Months().Last().Date());
    EXPECT_EQ(calendar.Count(), retire + Months().Count());
    EXPECT_TRUE(calendar.Items(calendar.IndexOfDate(AD(2028, 2, 29))).FIsLeapYear);
}

TEST_F(BucketStrategyTest, ShortfallListsFollowTheBucketYears)
{
    Allocate();
    ASSERT_GE(Months().Count(), 61);
    EXPECT_FALSE(First->DataError);
    EXPECT_EQ(First->GetDistMonths(), 13);
    EXPECT_EQ(First->DistEndDate(), AD(2031, 6, 30));
    EXPECT_EQ(First->GetDistStartDate(), AD(2030, 6, 30));

    const TAllocActShortfallIncomes& list = First->Shortfalls();
    ASSERT_EQ(list.Count(), 13);
    EXPECT_EQ(list.Items(0).FDate, AD(2030, 6, 30)) << "the opening row: the month before the first shortfall";
    EXPECT_EQ(list.Items(0).FIncomeNeeded, Currency());
    EXPECT_EQ(list.Items(1).FDate, AD(2030, 7, 31));
    EXPECT_EQ(list.Last().FDate, AD(2031, 6, 30));
    for (int k = 1; k < list.Count(); ++k)
        EXPECT_EQ(list.Items(k).FIncomeNeeded, AC(4800)) << k;
    EXPECT_EQ(First->GetTotalShortfall(), AC(57600));
    EXPECT_EQ(First->ShortfallMonths, 12);
    EXPECT_EQ(First->GetAvgMonthlyShortfall(), AC(4800));

    EXPECT_EQ(Second->Shortfalls().Items(1).FDate, AD(2031, 7, 31));
    EXPECT_EQ(Second->ShortfallMonths, 24);
    EXPECT_EQ(Second->GetTotalShortfall(), AC(24 * 3800));
    EXPECT_EQ(Third->Shortfalls().Items(1).FDate, AD(2033, 7, 31));
    EXPECT_EQ(Third->GetAvgMonthlyShortfall(), AC(3800));
}

TEST_F(BucketStrategyTest, LevelIncomeAndCapitalSearches)
{
    Allocate();
    EXPECT_TRUE(First->SearchesFound && Second->SearchesFound && Third->SearchesFound);
    ASSERT_TRUE(First->UsesFixedAct);
    EXPECT_FALSE(Second->UsesFixedAct) << "its fixed part is switched off";

    // The level income takes the lower end of the last bracket; the flexible
    // part covers the cents it leaves.
    const Currency fixed = First->GetFixedIncomeNeeded();
    EXPECT_GE(fixed, AC(4799.98));
    EXPECT_LE(fixed, AC(4800));
    EXPECT_EQ(fixed + First->GetFlexAvgIncomeNeeded(), AC(4800));
    EXPECT_EQ(First->GetTotalAvgIncomeNeeded(), AC(4800));

    // The fixed capital is the 3 % present value of twelve level payments.
    const int days[12] = {31, 31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30};
    double pv = 0;
    int elapsed = 0;
    for (int d : days) {
        elapsed += d;
        pv += fixed.ToDouble() / std::pow(1.03, elapsed / 365.0);
    }
    EXPECT_NEAR(First->Needs().FStartOfDistFixed.ToDouble(), pv, 0.5);
    EXPECT_NEAR(First->Needs().FStartOfDistFlex.ToDouble(), 12 * (4800 - fixed.ToDouble()), 0.02);

    // No growth: the flexible capital is the sum of the shortfalls.
    EXPECT_LE((Second->Needs().FStartOfDistFlex - AC(91200)).Abs().Raw(), AllocSearch::BracketRaw);
    EXPECT_EQ(Second->Needs().FStartOfDistFixed, Currency()) << "no fixed part, no fixed capital";
    EXPECT_EQ(Second->GetFlexAvgIncomeNeeded(), AC(3800));
    EXPECT_FALSE(Second->ResultsOutdated);
}

TEST_F(BucketStrategyTest, PresentValuesOfTheNeeds)
{
    Allocate();
    // No accumulation growth: today's need is the start-of-distribution capital.
    EXPECT_EQ(Second->GetFundsNeededToday(), Second->Needs().GetStartOfDistTotal());
    EXPECT_EQ(Second->GetFundsNeededClientRetire(), Second->Needs().GetStartOfDistTotal());
    EXPECT_EQ(Second->GetFundsNeeded(), Second->GetFundsNeededToday()) << "funded today";

    // 5 % from the end of December 2026 to the end of June 2033.
    const double total = Third->Needs().GetStartOfDistTotal().ToDouble();
    EXPECT_NEAR(Third->GetFundsNeededToday().ToDouble(), total / std::pow(1.05, 6 + 181.0 / 365.0), 1.0);
    EXPECT_NEAR(Third->GetFundsNeededClientRetire().ToDouble(), total / std::pow(1.05, 3), 1.0);
    EXPECT_EQ(Third->GetFundsNeededAtRetire(0), Third->GetFundsNeededClientRetire());
    EXPECT_EQ(Allocs().GetFundsNeededToday(),
              First->GetFundsNeededToday() + Second->GetFundsNeededToday() + Third->GetFundsNeededToday());
    EXPECT_EQ(Allocs().GetFundsNeededAtRetire(csClient), Currency()) << "nothing is funded at retirement";
}

TEST_F(BucketStrategyTest, FundedPercentages)
{
    Allocate();
    const Currency firstNeed = First->GetFundsNeeded();
    const Currency secondNeed = Second->GetFundsNeeded();
    EXPECT_EQ(First->GetTodayDeposits(), firstNeed);
    EXPECT_EQ(Second->GetTodayDeposits(), secondNeed);
    const Currency rest = AC(150000) - firstNeed - secondNeed;
    ASSERT_GT(rest, Currency());
    EXPECT_EQ(Third->GetTodayDeposits(), rest) << "the last bucket gets what is left";
    EXPECT_EQ(Allocs().GetTodayDeposits(), AC(150000));
    EXPECT_EQ(Allocs().GetTotalFunded(), AC(150000));
    EXPECT_EQ(Allocs().GetFundingTodayBalanceAfterTx(), Currency());

    EXPECT_DOUBLE_EQ(First->GetTotalPctFunded(), 100);
    EXPECT_DOUBLE_EQ(First->GetFixedPctFunded(), 100);
    EXPECT_EQ(First->FixedIncomeFunded, First->GetFixedIncomeNeeded());
    EXPECT_DOUBLE_EQ(Second->GetFlexPctFunded(), 100);
    EXPECT_DOUBLE_EQ(Second->GetPctOfNeedFunded(), 100);

    const double share = rest.ToDouble() / Third->GetFundsNeeded().ToDouble() * 100;
    EXPECT_NEAR(Third->GetTotalPctFunded(), share, 0.02);
    EXPECT_DOUBLE_EQ(Third->GetFlexPctFunded(), Third->GetTotalPctFunded());
    EXPECT_DOUBLE_EQ(Third->GetFixedPctFunded(), 100) << "no fixed part counts as fully funded";
    EXPECT_DOUBLE_EQ(Third->GetPctOfNeedFunded(), std::trunc(share * 100 + 1e-7) / 100);
    // The deposits grow at 5 % until the bucket starts paying.
    EXPECT_NEAR(Third->AccumBalance.ToDouble(), rest.ToDouble() * std::pow(1.05, 6 + 181.0 / 365.0), 1.0);
    EXPECT_LE((Third->FlexCapitalFunded - Third->AccumBalance).Abs(), AC(0.01))
        << "without a fixed part the flexible part gets the whole balance";
    EXPECT_GT(Third->PreRetireValues().ItemizedValues().Count(), 70) << "one row a month of accumulation";
}

TEST_F(BucketStrategyTest, SettledBucketsPayTheShortfall)
{
    Allocate();
    // The preliminary pass leaves the shortfall that the buckets are sized for.
    EXPECT_EQ(Months()[5].Shortfall(), AC(4800));
    Values().Invalidate();
    const TRetireValuesMonthlyMonies& months = Months();
    for (int i = 1; i <= 36; ++i)
        EXPECT_EQ(months[i].Shortfall(), Currency()) << i;
    EXPECT_EQ(First->MonthlyValues()[3].Dist(rartRequired), First->FixedIncomeFunded);
    EXPECT_EQ(months[45].Shortfall(), AC(3800)) << "the underfunded bucket runs dry";
    EXPECT_EQ(Funding->GetWithdrawals().GetWithdrawalTotal(ttToday), AC(150000)) << "funded again with the stored needs";
}

TEST_F(BucketStrategyTest, OutsideRecalculationTheStoredResultsStay)
{
    Allocate();
    const Currency stored = Second->Needs().FStartOfDistFlex;
    Strategy().SetEditorActive(false);
    Calcs->RetireValues().IncomeModels().PercentModel().SetFirstRetired(70);
    Allocate();
    EXPECT_EQ(Second->Needs().FStartOfDistFlex, stored);
    EXPECT_TRUE(Second->ResultsOutdated);
}

TEST_F(BucketStrategyTest, ABucketWithoutShortfallNeedsNothing)
{
    auto* rich = Own(std::make_unique<TScheduledIncomeAct>(&Mgr(), &Calcs->Client(), QStringLiteral("Annuity")));
    rich->Type = ratPension;
    rich->SetActID(3);
    rich->Amount = AC(5000);
    rich->Start = AD(2030, 6, 30);
    First->Needs().FStartOfDistFlex = AC(500);
    Allocate();
    EXPECT_FALSE(First->UsesFixedAct);
    EXPECT_EQ(First->Needs().GetStartOfDistTotal(), Currency());
    EXPECT_EQ(First->GetFundsNeeded(), Currency());
    EXPECT_EQ(First->GetTotalShortfall(), Currency());
    EXPECT_DOUBLE_EQ(First->GetTotalPctFunded(), 100);
}

TEST_F(BucketStrategyTest, ASwitchedOffBucketIsNotFunded)
{
    Allocate();
    const Currency kept = Third->GetTodayDeposits();
    ASSERT_GT(kept, Currency());
    Third->SetActiveAct(false);
    Allocate();
    EXPECT_EQ(Third->GetFundsNeeded(), Currency());
    EXPECT_EQ(Third->GetTodayDeposits(), Currency());
    EXPECT_EQ(Funding->GetTodayBalanceAfterTx(), kept) << "the money stays in the funding account";
}

TEST_F(BucketStrategyTest, ADamagedSurrenderFeeIsADataError)
{
    Allocate();
    ASSERT_GT(Second->GetFundsNeeded(), Currency());
    Second->Accum().SurrenderFee().SetMethod(rasfmDecreasingRate);
    Second->Accum().SurrenderFee().SetNumYears(3);
    Allocate();
    EXPECT_TRUE(Second->DataError);
    EXPECT_EQ(Second->GetFundsNeeded(), Currency()) << "no need is left over from the run before";
    EXPECT_EQ(Second->GetTodayDeposits(), Currency());
    EXPECT_FALSE(First->DataError);
}

TEST_F(BucketStrategyTest, AFreedBucketLeavesNoRecordPointingAtIt)
{
    Allocate();
    ASSERT_EQ(Funding->GetWithdrawals().Count(), 3);
    // Switched off after the run: the records of that run stay on the account.
    Funding->IsActive = false;
    const IBaseTxDepositAct* freed = First;
    Allocs().Delete(First->ActID());
    First = nullptr;
    const TTxWithdrawals& records = Funding->GetWithdrawals();
    for (int k = 0; k < records.Count(); ++k)
        EXPECT_NE(records.Items(k).Target, freed) << k;

    // The next run shares the money among the buckets that are left.
    Funding->IsActive = true;
    Allocate();
    EXPECT_EQ(Second->GetTodayDeposits(), Second->GetFundsNeeded());
    EXPECT_EQ(Second->GetTodayDeposits() + Third->GetTodayDeposits(), AC(150000));
}

// Funded at the client's retirement from the retirement balance instead.
TEST_F(BucketStrategyTest, AtRetirementFundingIsReadAfterTheRetirementTransfers)
{
    Strategy().SetFundingOccurs(2);
    for (TRetireAllocAct* bucket : {First, Second, Third})
        bucket->Accum().SetFundingOccurs(raafoClientRetire);
    Funding->TodayBalance = Currency();
    Funding->RetireBalance = AC(150000);
    Allocate();

    // The run's own results, before any query could make up the transfers.
    const Currency firstNeed = First->GetFundsNeededClientRetire();
    ASSERT_GT(firstNeed, Currency());
    EXPECT_FALSE(First->NeedsAccumCalc);
    EXPECT_EQ(First->FundedAtRetire, firstNeed) << "no accumulation: the deposits at retirement";
    EXPECT_EQ(First->AccumBalance, firstNeed);
    EXPECT_DOUBLE_EQ(First->TotalPctFunded, 100);
    const Currency rest = AC(150000) - firstNeed - Second->GetFundsNeededClientRetire();
    ASSERT_GT(rest, Currency());
    EXPECT_EQ(Third->FundedAtRetire, rest) << "the last bucket starts its accumulation with what is left";
    EXPECT_GT(Third->AccumBalance, rest) << "and grows it at 5 %";
    EXPECT_NEAR(Third->TotalPctFunded,
                Third->AccumBalance.ToDouble() * 100 / Third->Needs().GetStartOfDistTotal().ToDouble(), 0.005);

    EXPECT_EQ(First->GetAtRetireDeposits(), firstNeed);
    EXPECT_EQ(Third->GetAtRetireDeposits(), rest);
    EXPECT_EQ(Allocs().GetRetireDeposits(), AC(150000));
    EXPECT_EQ(Allocs().GetTodayDeposits(), Currency());

    // A bucket whose results are due again reads them in the next projection
    // too: its flexible part opens with the funded capital, not with nothing.
    const Currency flex = Third->FlexCapitalFunded;
    ASSERT_GT(flex, Currency());
    Third->MarkFunded();
    Values().Invalidate();
    (void)Months();
    EXPECT_EQ(Third->FlexCapitalFunded, flex);
    ASSERT_FALSE(Third->MonthlyValues().IsEmpty());
    EXPECT_EQ(Third->MonthlyValues()[0].Balance(), flex);
}

// Both retire on the same date: the retirement transfers take money from both
// owners' accounts, so a bucket funded at the spouse's retirement counts all
// of it, as its deposits at retirement do.
TEST_F(BucketStrategyTest, OnTheSameRetireDateABucketCountsBothOwnersDeposits)
{
    SetUpPerson(Calcs->Spouse(), AD(1965, 6, 15));
    Calcs->SetHasSpouse(true);
    auto* spouseFunds = Own(std::make_unique<TBucketFundingAct>(&Mgr(), &Calcs->Spouse(), QStringLiteral("Spouse IRA")));
    spouseFunds->SetActID(3);
    spouseFunds->Owner = csSpouse;
    spouseFunds->RetireBalance = AC(1000);
    Allocs().FundingActs().Add(spouseFunds, 3);
    Strategy().SetFundingOccurs(2);
    for (TRetireAllocAct* bucket : {First, Second, Third})
        bucket->Accum().SetFundingOccurs(raafoSpouseRetire);
    Funding->TodayBalance = Currency();
    Funding->RetireBalance = AC(150000);
    Allocate();
    ASSERT_TRUE(Mgr().SameRetireDate());

    const Currency fromSpouse = First->GetRetireDeposits(csSpouse);
    const Currency fromClient = First->GetRetireDeposits(csClient);
    ASSERT_GT(fromClient, Currency()) << "the client's account funds the bucket too";
    EXPECT_EQ(First->GetAtRetireDeposits(), fromClient + fromSpouse);
    EXPECT_EQ(First->FundedAtRetire, fromClient + fromSpouse);
    EXPECT_EQ(First->AccumBalance, fromClient + fromSpouse);
}

} // namespace
