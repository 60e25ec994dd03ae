#include "calculators/paycheck/projection/PayProjBase.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "calculators/paycheck/projection/PayProjYears.h"

#include <gtest/gtest.h>

TEST(PayProjYearsTest, AccumulationYearsAreNumberedFromZeroAndTotalTheirSlots)
{
    TPayProjAccumYears years;
    TPayProjAccumYear& first = years.Add(45, 46000);
    TPayProjAccumYear& second = years.Add(46, 46365);
    EXPECT_EQ(first.Year(), 0);
    EXPECT_EQ(second.Year(), 1);
    EXPECT_EQ(second.Age(), 46);

    second.TSA().SetValues(1000, 500, 1000, 500, 10000);
    second.Four57().SetValues(200, 100, 200, 100, 2000);
    second.TSARoth().SetValues(300, 300, 3000);
    second.Four57Roth().SetValues(40, 40, 400);
    second.Other().SetValues(5, 5, 50);
    // The employer deposits of the two pre-tax slots count; Roth and other slots have none.
    EXPECT_DOUBLE_EQ(second.TotalDeposit(), 1000 + 500 + 200 + 100 + 300 + 40 + 5);
    EXPECT_DOUBLE_EQ(second.TotalBalance(), 10000 + 2000 + 3000 + 400 + 50);
    EXPECT_DOUBLE_EQ(second.TSA().AccumTtlDep(), 1500);
    EXPECT_DOUBLE_EQ(second.TSA().TotalDeposits(), 1500);
    EXPECT_DOUBLE_EQ(second.TSARoth().TotalDeposits(), 300);
}

TEST(PayProjYearsTest, DistributionYearsKeepTheCallersNumbersAndTheAccumulatedDistribution)
{
    TPayProjDistYears years;
    TPayProjDistYear& y = years.Add(3, 67, 50000, 12345.5);
    y.TSA().SetValues(100, 1000);
    y.Other().SetValues(20, 200);
    y.Four57Roth().SetValues(3, 30);
    EXPECT_EQ(y.Year(), 3);
    EXPECT_DOUBLE_EQ(y.AccumDist(), 12345.5);
    EXPECT_DOUBLE_EQ(y.TotalDist(), 123);
    EXPECT_DOUBLE_EQ(y.TotalBalance(), 1230);
}

TEST(PayProjYearsTest, CostToWaitRowsCompareWithTheFirstRow)
{
    struct TCase
    {
        double FirstBalance, FirstPayout, Balance, Payout;
        double BalanceDollar, BalancePercent, PayoutDollar, PayoutPercent;
    };
    const TCase cases[] = {
        {200000, 1000, 150000, 800, 50000, 25, 200, 20},
        // No positive comparison value: -1, not a division.
        {0, 0, 10, 5, -10, -1, -5, -1},
        {-50, -1, -60, -2, 10, -1, 1, -1},
    };
    for (const TCase& c : cases) {
        TPayPrjoCTWYears rows;
        const TPayPrjoCTWYear& first = rows.Add(0, c.FirstBalance, c.FirstPayout);
        const TPayPrjoCTWYear& wait = rows.Add(0.5, c.Balance, c.Payout);
        EXPECT_EQ(first.BalanceDollarChange(), 0);
        EXPECT_EQ(first.BalancePercentChange(), 0);
        EXPECT_DOUBLE_EQ(wait.BalanceDollarChange(), c.BalanceDollar) << c.FirstBalance;
        EXPECT_DOUBLE_EQ(wait.BalancePercentChange(), c.BalancePercent) << c.FirstBalance;
        EXPECT_DOUBLE_EQ(wait.PayoutDollarChange(), c.PayoutDollar) << c.FirstBalance;
        EXPECT_DOUBLE_EQ(wait.PayoutPercentChange(), c.PayoutPercent) << c.FirstBalance;
    }
    // The third row is compared with the first, not with the second.
    TPayPrjoCTWYears rows;
    rows.Add(0, 100000, 500);
    rows.Add(0.5, 90000, 450);
    const TPayPrjoCTWYear& third = rows.Add(1, 80000, 400);
    EXPECT_DOUBLE_EQ(third.BalanceDollarChange(), 20000);
    EXPECT_DOUBLE_EQ(third.BalancePercentChange(), 20);
    EXPECT_DOUBLE_EQ(third.PayoutDollarChange(), 100);
}

TEST(PayProjYearsTest, PreTaxShareOfTheMaximumFollowsTheIncreaseOption)
{
    struct TCase
    {
        bool HasRoth;
        TPaycheckQuickMaxIncContrb Option;
        TPaycheckQuickMaxPropIncOption Prop;
        double PreTax, Roth, Max, Share;
    };
    const TCase cases[] = {
        {false, pqmiccRothOnly, pqmpicRoth, 6, 4, 20, 100},
        // The room under the maximum split evenly: (6 + 10 x 0.5) / 20 x 100.
        {true, pqmiccEvenInc, pqmpicPreTax, 6, 4, 20, 55},
        {true, pqmiccEvenInc, pqmpicPreTax, 15, 10, 20, 75},  // no room left
        {true, pqmiccEvenInc, pqmpicPreTax, 6, 4, 0, 100},
        {true, pqmiccRothOnly, pqmpicPreTax, 6, 4, 20, 0},
        {true, pqmiccProportional, pqmpicPreTax, 6, 2, 20, 75},
        {true, pqmiccProportional, pqmpicBoth, 0, 0, 20, 50},
        {true, pqmiccProportional, pqmpicRoth, 0, 0, 20, 0},
        {true, pqmiccProportional, pqmpicPreTax, 0, 0, 20, 100},
        {true, pqmiccPreTax, pqmpicRoth, 6, 4, 20, 100},
    };
    for (const TCase& c : cases) {
        TPreTaxShareInput in{c.HasRoth, c.Option, c.Prop, c.PreTax, c.Roth, c.Max};
        EXPECT_DOUBLE_EQ(PayProjPreTaxShareOfMax(in), c.Share) << int(c.Option) << " " << c.PreTax;
    }
}

TEST(PayProjYearsTest, SummaryRowsAreEveryFifthYearAndTheLast)
{
    const std::pair<int, int> counts[] = {{0, 0}, {1, 1}, {5, 2}, {6, 2}, {7, 3}, {11, 3}, {12, 4}};
    for (const auto& [years, rows] : counts) {
        EXPECT_EQ(TdmPayProjPrint::GetRecordCount(ppsSummary, years), rows) << years;
        EXPECT_EQ(TdmPayProjPrint::GetRecordCount(ppsDetails, years), years) << years;
    }
    EXPECT_EQ(TdmPayProjPrint::GetSummaryModeIdx(2, 11), 10);
    EXPECT_EQ(TdmPayProjPrint::GetSummaryModeIdx(3, 12), 11);
    EXPECT_EQ(TdmPayProjPrint::GetSummaryModeIdx(1, 12), 5);
}

TEST(PayProjYearsTest, YearsToWaitTexts)
{
    const std::pair<double, const char*> cases[] = {
        {0, "Today"}, {0.5, "½"}, {1, "1"}, {1.5, "1½"}, {2, "2"}, {2.25, "2¼"}, {3.75, "3¾"}, {5, "5"}, {1.3, "1.3"}};
    for (const auto& [years, text] : cases)
        EXPECT_EQ(TdmPayProjPrint::YearsToWaitText(years), QString::fromUtf8(text)) << years;
}
