#include "calculators/tax_deferral/TaxProductComparison.h"

#include <gtest/gtest.h>

namespace {

TTaxProductComparison ThreeYears(double aRate)
{
    TTaxProductComparison c;
    c.SetAccumTaxRate(25);
    c.SetDistTaxRate(25);
    c.SetDepValue(2000);
    c.SetDepPerYear(1);
    c.SetInterestRate(aRate);
    c.SetNumYears(3);
    return c;
}

TEST(TaxProductComparisonTest, FourAccountsOfOneSavingsStream)
{
    TTaxProductComparison c = ThreeYears(5);
    const std::vector<TTaxProductYear>& years = c.Years();
    ASSERT_EQ(years.size(), 3u);
    const double taxFree[] = {1500, 3075, 4728.75};
    const double preTax[] = {2000, 4100, 6305};
    for (int y = 0; y < 3; ++y) {
        EXPECT_DOUBLE_EQ(years[y].TaxFreeGrowth.Balance, taxFree[y]) << y;
        EXPECT_DOUBLE_EQ(years[y].TaxDeferredGrowth.Balance, taxFree[y]) << y;
        EXPECT_DOUBLE_EQ(years[y].TaxDeferred.Balance, preTax[y]) << y;
    }
    // After-tax: 18.75 tax on 75.00 in year 2, 38.20 on 152.81 in year 3.
    EXPECT_DOUBLE_EQ(years[1].AfterTax.Balance, 3056.25);
    EXPECT_NEAR(years[1].AfterTax.AnnualInt, 56.25, 1e-9);
    EXPECT_DOUBLE_EQ(years[2].AfterTax.Balance, 4670.86);
    EXPECT_NEAR(years[2].AfterTax.AnnualInt, 114.61, 1e-9);
    EXPECT_DOUBLE_EQ(years[2].AfterTax.AccumDep, 4500);
    EXPECT_DOUBLE_EQ(years[2].TaxDeferred.AnnualDep, 2000);
    EXPECT_DOUBLE_EQ(years[2].TaxDeferred.DepositValue(TTaxDeferralShowDepositType::tdsdtAccumDep), 6000);
    const TTaxProductFinalYearValues& f = c.FinalYear();
    EXPECT_DOUBLE_EQ(f.TaxFreeGrowth, 4728.75);
    EXPECT_DOUBLE_EQ(f.TaxDeferred, 4728.75);
    EXPECT_DOUBLE_EQ(f.TaxDeferredGrowth, 4671.56);
    EXPECT_DOUBLE_EQ(f.AfterTax, 4670.86);
}

TEST(TaxProductComparisonTest, AtZeroInterestAllFourAreWorthTheAfterTaxDeposits)
{
    TTaxProductComparison c;
    c.SetAccumTaxRate(25);
    c.SetDistTaxRate(25);
    c.SetDepValue(1000);
    c.SetDepPerYear(1);
    c.SetNumYears(2);
    const TTaxProductFinalYearValues& f = c.FinalYear();
    EXPECT_DOUBLE_EQ(f.AfterTax, 1500);
    EXPECT_DOUBLE_EQ(f.TaxDeferredGrowth, 1500);
    EXPECT_DOUBLE_EQ(f.TaxFreeGrowth, 1500);
    EXPECT_DOUBLE_EQ(f.TaxDeferred, 1500);
    EXPECT_DOUBLE_EQ(c.Years().back().TaxDeferred.Balance, 2000);
}

TEST(TaxProductComparisonTest, NoYearsAndStaleInputs)
{
    TTaxProductComparison c = ThreeYears(5);
    c.SetNumYears(0);
    EXPECT_TRUE(c.Years().empty());
    EXPECT_DOUBLE_EQ(c.FinalYear().TaxDeferred, 0);
    // Only the dollar increase changes: the next read sees it.
    TTaxProductComparison d = ThreeYears(0);
    d.SetDepositConfig(TTaxProductDepositsOccur::fvdDollarIncrease);
    EXPECT_DOUBLE_EQ(d.Years().back().TaxDeferred.Balance, 6000);
    d.SetDepIncDollar(100);
    EXPECT_DOUBLE_EQ(d.Years().back().TaxDeferred.Balance, 6300);
    EXPECT_DOUBLE_EQ(d.Years().back().TaxDeferred.AnnualDep, 2200);
}

TEST(TaxProductComparisonTest, PercentOfPaycheckAndBeginningOfPeriodDeposits)
{
    TTaxProductComparison c;
    c.SetDepositConfig(TTaxProductDepositsOccur::fvdPercetOfPaycheck);
    c.SetIncomePerPaycheck(5000);
    c.SetPercentOfIncome(5);
    c.SetDepIncPercent(10);
    c.SetDepPerYear(12);
    c.SetNumYears(2);
    const std::vector<TTaxProductYear>& years = c.Years();
    EXPECT_DOUBLE_EQ(years[0].TaxDeferred.AnnualDep, 3000);
    EXPECT_DOUBLE_EQ(years[1].TaxDeferred.AnnualDep, 3300);
    // 100 at each start of year for 2 years at 10 %: 110, then 231.
    TTaxProductComparison b;
    b.SetDepValue(100);
    b.SetInterestRate(10);
    b.SetNumYears(2);
    b.SetDepositsOccur(TDepositPeriod::dpBeginningOfPeriod);
    EXPECT_DOUBLE_EQ(b.Years()[1].TaxDeferred.Balance, 231);
}

} // namespace
