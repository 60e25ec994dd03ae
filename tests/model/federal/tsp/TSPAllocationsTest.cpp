#include "TSPTestSupport.h"

#include "model/accountbase/PreRetireBalances.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

namespace {

class TSPAllocationsTest : public TSPTest
{
protected:
    void SetUp() override
    {
        TSPTest::SetUp();
        Mgr.Settings().TSPUseDetailMode = true;
        for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
            Act.TSPRates().Add(t, 0);
    }
    const TBaseTSPLifeCycleFund* Fund(int aID) { return TSPLifeCycleFunds().ByID(aID); }
};

} // namespace

TEST_F(TSPAllocationsTest, AMixedAllocationSplitsBetweenLifecycleAndSingleFunds)
{
    Act.SetFund(Fund(TTSPMixed::FundID));
    Act.GFCSIFunds().Add(tspG, Currency(1000), 25);
    Act.GFCSIFunds().Add(tspC, Currency(), 15);
    Act.MixedAllocs().Add(Fund(2050), Currency(60), Currency(5000));
    Act.UpdateAllocations();
    EXPECT_DOUBLE_EQ(Act.MixedAllocs().Allocation, 0.6);
    EXPECT_DOUBLE_EQ(Act.GFCSIFunds().Allocation, 0.4);
    EXPECT_DOUBLE_EQ(Act.GFCSIFunds().GetByType(tspG)->EEWeightedAlloc, 0.25);
    EXPECT_DOUBLE_EQ(Act.GFCSIFunds().GetByType(tspG)->EEFundsWeightedAlloc, 0.625);
    EXPECT_DOUBLE_EQ(Act.MixedAllocs().Items(0).EEWeightedAlloc, 0.6);
    EXPECT_EQ(Act.TodayBalance(), Currency(6000));
}

TEST_F(TSPAllocationsTest, WithoutEmployeeMoneyTheAgencyMoneyGoesToTheGFund)
{
    Act.SetHasERContrib(true);
    Act.SetFund(Fund(TTSPCustom::FundID));
    Act.GFCSIFunds().Add(tspC, Currency(5000), 0);
    Act.UpdateAllocations();
    const TGFCSIFund* g = Act.GFCSIFunds().GetByType(tspG);
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->ERWeightedAlloc, 1);
    Act.Calculate();
    // 1 % of a 2,000.00 paycheck, all of it in the G fund.
    EXPECT_EQ(Act.ERContribForFund(tspG), Currency(20));
    EXPECT_EQ(Act.ERContribForFund(tspC), Currency());
    EXPECT_EQ(Act.FundPreRetireValues().ItemizedValues().Items(1).ERContrib, Currency(20));
    EXPECT_EQ(Act.GFCSIFunds().GetByType(tspC)->RetireBalance, Currency(5000));
}

TEST_F(TSPAllocationsTest, AgencyMoneyFollowsTheEmployeeSplit)
{
    Act.SetHasERContrib(true);
    Act.SetFund(Fund(TTSPCustom::FundID));
    Act.SetContribPercent(5);
    Act.GFCSIFunds().Add(tspG, Currency(), 40);
    Act.GFCSIFunds().Add(tspC, Currency(), 60);
    Act.UpdateAllocations();
    Act.Calculate();
    EXPECT_EQ(Act.EEContribForFund(tspG), Currency(40));
    EXPECT_EQ(Act.EEContribForFund(tspC), Currency(60));
    EXPECT_EQ(Act.ERContribForFund(tspG), Currency(40));
    EXPECT_EQ(Act.ERContribForFund(tspC), Currency(60));
}

TEST_F(TSPAllocationsTest, ARothOnlyFundGetsAnEmptyPreTaxHomeForAgencyMoney)
{
    Roth.SetUseRothAct(true);
    Act.SetHasERContrib(true);
    Act.SetFund(Fund(TTSPCustom::FundID));
    Roth.GFCSIFunds().Add(tspS, Currency(100), 100);
    Act.UpdateAllocations();
    const TGFCSIFund* s = Act.GFCSIFunds().GetByType(tspS);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Balance(), Currency());
    EXPECT_DOUBLE_EQ(s->EEContribAlloc(), 0);
}

TEST_F(TSPAllocationsTest, ACustomFundWithoutRowsIsProjectedWithLIncome)
{
    Act.SetFund(Fund(TTSPCustom::FundID));
    Act.SetCurrentBalance(Currency(100));
    Act.Calculate();
    EXPECT_EQ(Rows(Act).Items(0).Balance, Currency(100));
    EXPECT_GT(Rows(Act).Count(), 2);
}

TEST_F(TSPAllocationsTest, CurrentBalancesSpreadOverTheFundMix)
{
    Clock::TFixedClock later(TSPDate(2031, 1, 15));
    TTSPFundAllocs empty;
    EXPECT_DOUBLE_EQ(empty.GetFundTypeAlloc(tspG), 0);
    TTSPFundAllocs list;
    Act.CurrentAlloc().GetLifeCycleAlloc(TTSPIncome::FundID, list);
    const std::pair<TGFCSIFundType, double> expected[] = {
        {tspG, 64750}, {tspF, 5250}, {tspC, 16380}, {tspS, 3120}, {tspI, 10500}};
    for (const auto& [type, amount] : expected) {
        EXPECT_EQ(list.GetBalanceByFundType(type), Currency(amount)) << int(type);
        EXPECT_NEAR(list.GetFundTypeAlloc(type), amount / 1000, 1e-9);
    }
    // A mixed fund adds its single-fund balances and spreads each lifecycle row.
    Act.GFCSIFunds().Add(tspG, Currency(250), 0);
    Act.MixedAllocs().Add(Fund(2030), Currency(), Currency(1000));
    TTSPFundAllocs mixed;
    Act.CurrentAlloc().GetClientAlloc(Fund(TTSPMixed::FundID), mixed);
    EXPECT_EQ(mixed.GetBalanceByFundType(tspG), Currency(250 + 647.50));
    EXPECT_EQ(mixed.TotalBalance(), Currency(1250));
}

TEST_F(TSPAllocationsTest, SummaryLinesAndTheirNames)
{
    TTSPActFundContrib unknown(tatLifeCycleFund, Currency(), Currency(), Currency(), Currency(), Currency(), Currency(),
                               tspG, 999, tspattPreTax);
    EXPECT_EQ(unknown.Name(), "(unassigned)");
    TTSPActFundContrib c(tatGFCSIFund, Currency(3), Currency(2), Currency(26), Currency(1), Currency(52), Currency(2),
                         tspC, 0, tspattRoth);
    EXPECT_EQ(c.Name(), "C");
    EXPECT_EQ(c.GetValueByType(ttdvtContrib), Currency(3));
    EXPECT_EQ(c.GetValueByType(ttdvtRetireBalance), Currency(3));
    EXPECT_EQ(c.GetValueByType(ttdvtCurrBalance), Currency(2));

    Act.SetContribPercent(5);
    Act.SetCurrentBalance(Currency(1000));
    Act.SetFund(Fund(2040));
    TTSPActFundContribs lines;
    Act.ContribAlloc().GetContribInfo(Fund(2040), lines);
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Items(0).Name(), "L 2040");
    EXPECT_EQ(lines.Items(0).EEPayContrib, Currency(100));
    EXPECT_EQ(lines.Items(0).EEYearContrib, Currency(2600));
}

TEST_F(TSPAllocationsTest, ClearingAnEmptyMixedListReportsNoChange)
{
    int changes = 0;
    TTSPMixedAllocs rows(&Mgr, [&] { ++changes; });
    rows.Clear();
    EXPECT_EQ(changes, 0);
    rows.Add(Fund(2030), Currency(10), Currency());
    rows.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(rows.Count(), 0);
}
