#include "calculators/interest/IntCalcClass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Money(Currency aValue) { return aValue.ToDouble(); }

TIntCalcClass Accumulation(double aValue, double aRate, double aYears, int aPerYear, double aDeposit)
{
    TIntCalcClass calc;
    calc.CurrentValue = Currency(aValue);
    calc.IntRate = aRate;
    calc.NumYears = aYears;
    calc.DepPerYear = aPerYear;
    calc.DepValue = Currency(aDeposit);
    return calc;
}

TEST(IntCalcScheduleTest, FractionalLastYearEarnsItsFractionAndTakesNoEndDeposit)
{
    // 1,000 at 5 % with 100 at each year end: 50.00 -> 1,150.00, 57.50 -> 1,307.50,
    // then 0.3 of a year: 1,307.50 x (1.05^0.3 - 1) = 19.28 with no deposit.
    TIntCalcClass calc = Accumulation(1000, 5, 2.3, 1, 100);
    EXPECT_DOUBLE_EQ(calc.CalcDeposits(true, true), 1326.78);
    EXPECT_DOUBLE_EQ(Money(calc.FutureValue), 1326.78);
    ASSERT_EQ(calc.Deposits().Count(), 4);
    const TIntCalcDeposits& rows = calc.Deposits();
    EXPECT_DOUBLE_EQ(Money(rows.Items(0).EndBalance), 1000);
    EXPECT_DOUBLE_EQ(Money(rows.Items(1).Interest), 50);
    EXPECT_DOUBLE_EQ(Money(rows.Items(1).EndBalance), 1150);
    EXPECT_DOUBLE_EQ(Money(rows.Items(2).Interest), 57.5);
    EXPECT_DOUBLE_EQ(Money(rows.Items(2).EndBalance), 1307.5);
    EXPECT_DOUBLE_EQ(Money(rows.Items(3).Interest), 19.28);
    EXPECT_FALSE(rows.Items(3).AllowDeposit);
    EXPECT_DOUBLE_EQ(Money(rows.Items(3).Deposit()), 0);
    EXPECT_NEAR(rows.Items(3).FracOfPeriod, 0.3, 1e-9);
    EXPECT_NEAR(rows.Items(3).Period(), 2.3, 1e-9);
    EXPECT_TRUE(calc.ErrorMsg().isEmpty());

    // At the beginning of each period the partial period takes its deposit first.
    calc.DepOccur = doBeginningOfPeriod;
    calc.CalcDeposits(true, true);
    EXPECT_TRUE(calc.Deposits().Items(3).AllowDeposit);
    // 1,100 x 1.05 = 1,155; 1,255 x 1.05 = 1,317.75; 1,417.75 x 1.05^0.3.
    EXPECT_DOUBLE_EQ(Money(calc.Deposits().Items(2).EndBalance), 1317.75);
    EXPECT_NEAR(Money(calc.FutureValue), 1417.75 * std::pow(1.05, 0.3), 0.006);
}

TEST(IntCalcScheduleTest, MonthlyDepositsUseTheEffectiveMonthlyRate)
{
    // 12 % a year is 1.12^(1/12) - 1 = 0.9489 % a month, not 1 %.
    TIntCalcClass monthly = Accumulation(1000, 12, 1.0 / 12, 12, 0);
    monthly.CalcDeposits(true, true);
    EXPECT_DOUBLE_EQ(Money(monthly.Deposits().Items(1).Interest), 9.49);

    // 100 a month for 10 years at 6 %: the closed form 100 x ((1 + i)^120 - 1) / i,
    // i = 1.06^(1/12) - 1, is 16,247.34; with each month's interest in cents, 16,247.38.
    TIntCalcClass calc = Accumulation(0, 6, 10, 12, 100);
    EXPECT_DOUBLE_EQ(calc.CalcDeposits(true, true), 16247.38);
    EXPECT_EQ(calc.Deposits().Count(), 121);
    ASSERT_EQ(calc.Years().Count(), 11);
    EXPECT_DOUBLE_EQ(Money(calc.Years().Items(10).EndBalance), 16247.38);
    EXPECT_DOUBLE_EQ(Money(calc.Years().Items(10).AccumDep), 12000);
    EXPECT_DOUBLE_EQ(Money(calc.Years().Items(1).AnnualDep), 1200);
    // A year row sums its months' interest and starts where its first month starts.
    double interest = 0;
    for (int i = 1; i <= 12; ++i)
        interest += Money(calc.Deposits().Items(i).Interest);
    EXPECT_NEAR(Money(calc.Years().Items(1).Interest), interest, 1e-9);
    EXPECT_DOUBLE_EQ(Money(calc.Years().Items(2).StartBalance), Money(calc.Years().Items(1).EndBalance));
}

TEST(IntCalcScheduleTest, ScheduleLengthAndDepositGrowth)
{
    struct Case
    {
        const char* Name;
        double Years;
        int PerYear;
        TIntCalcDepIncMethod Method;
        double Increase;
        int Periods;
        std::vector<double> YearDeposits;
    };
    const Case cases[] = {
        {"3 % increase", 4, 1, dtIncPercent, 3, 4, {100, 103, 106.09, 109.27}},
        {"paycheck raise", 3, 1, dtPercentPaycheck, 3, 3, {100, 103, 106.09}},
        {"dollar increase", 3, 1, dtIncDollar, 25, 3, {100, 125, 150}},
        {"level", 3, 1, dtLevel, 3, 3, {100, 100, 100}},
        {"no deposits: one period a year", 3, 0, dtIncPercent, 3, 3, {0, 0, 0}},
        {"10.5 years monthly", 10.5, 12, dtLevel, 0, 126, {}},
        {"zero years", 0, 12, dtLevel, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIntCalcClass calc = Accumulation(0, 0, c.Years, c.PerYear, 100);
        calc.DepIncMethod = c.Method;
        calc.DepIncValue = c.Increase;
        calc.CalcDeposits(true, true);
        EXPECT_EQ(calc.Deposits().Count(), c.Periods + 1);
        for (std::size_t y = 0; y < c.YearDeposits.size(); ++y)
            EXPECT_DOUBLE_EQ(Money(calc.Years().Items(static_cast<int>(y) + 1).Deposit()), c.YearDeposits[y]);
    }
    TIntCalcClass empty = Accumulation(1234.56, 5, 0, 12, 100);
    EXPECT_DOUBLE_EQ(empty.CalcDeposits(true, true), 1234.56);
    EXPECT_EQ(empty.Years().Count(), 1);
}

TEST(IntCalcScheduleTest, TaxAndWithdrawals)
{
    // 10,000 at 10 % with a 25 % tax: 1,000 interest, 250 tax, 10,750 left.
    TIntCalcClass taxed = Accumulation(10000, 10, 1, 1, 0);
    taxed.TaxRate = 25;
    taxed.CalcDeposits(true, true);
    EXPECT_DOUBLE_EQ(Money(taxed.Deposits().Items(1).Taxes), 250);
    EXPECT_DOUBLE_EQ(Money(taxed.FutureValue), 10750);

    // Withdrawals larger than the balance run it negative and go on.
    TIntCalcClass dist = Accumulation(1000, 0, 3, 1, 600);
    dist.CalcType = ictDist;
    EXPECT_DOUBLE_EQ(dist.CalcDeposits(true, true), -800);
    EXPECT_DOUBLE_EQ(Money(dist.Years().Items(3).AccumDep), 1800);
    EXPECT_TRUE(dist.ErrorMsg().isEmpty());
    EXPECT_DOUBLE_EQ(Money(dist.Deposits().Items(1).Taxes), 0);
}

TEST(IntCalcScheduleTest, ExactHalfCentsOfInterestTaxAndGrowthGoToTheEvenCent)
{
    struct Case
    {
        const char* Name;
        double Value;
        double Rate;
        bool Loan;
        double Tax;
        double Interest;
        double Taxes;
    };
    const Case cases[] = {
        {"5 % of 1,000.10 is 50.005", 1000.10, 5, false, 0, 50.00, 0},
        {"10 % of 1,000.05 is 100.005", 1000.05, 10, false, 0, 100.00, 0},
        {"6 % / 12 of a 1,001.00 loan is 5.005", 1001.00, 6, true, 0, 5.00, 0},
        {"25 % tax of 1.18 interest is 0.295", 11.80, 10, false, 25, 1.18, 0.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIntCalcClass calc = Accumulation(c.Value, c.Rate, 1, c.Loan ? 12 : 1, 0);
        if (c.Loan) {
            calc.CalcType = ictDist;
            calc.IsLoan = true;
        }
        calc.TaxRate = c.Tax;
        calc.CalcDeposits(true, true);
        EXPECT_DOUBLE_EQ(Money(calc.Deposits().Items(1).Interest), c.Interest);
        EXPECT_DOUBLE_EQ(Money(calc.Deposits().Items(1).Taxes), c.Taxes);
    }
    // 2.50 raised 3 % is 2.575; 3.00 raised 2.5 % is 3.075.
    const struct
    {
        double Deposit, Increase, Raised;
    } raises[] = {{2.50, 3, 2.58}, {3.00, 2.5, 3.08}};
    for (const auto& r : raises) {
        TIntCalcClass calc = Accumulation(0, 0, 2, 1, r.Deposit);
        calc.DepIncMethod = dtIncPercent;
        calc.DepIncValue = r.Increase;
        calc.CalcDeposits(true, true);
        EXPECT_DOUBLE_EQ(Money(calc.Years().Items(2).Deposit()), r.Raised) << r.Deposit;
    }
}

TEST(IntCalcScheduleTest, BalanceBeyondRangeStopsWithAMessage)
{
    TIntCalcClass calc = Accumulation(90000000000.0, 25, 3, 1, 0);
    calc.FutureValue = Currency(5);
    calc.CalcDeposits(true, true);
    EXPECT_EQ(calc.ErrorMsg(), "Future value outside of range. Unable to perform calculation.");
    EXPECT_DOUBLE_EQ(Money(calc.FutureValue), 5);
}

TEST(IntCalcScheduleTest, EditedYearRowsCarryIntoTheirPeriods)
{
    TIntCalcClass calc = Accumulation(1000, 5, 3, 12, 100);
    calc.CalcDeposits(true, true);
    const Currency before = calc.FutureValue;

    TIntCalcDeposit& year2 = calc.Years().Items(2);
    year2.SetDeposit(year2.Deposit() + Currency(0.004));
    EXPECT_FALSE(year2.DepositChanged) << "a change below a cent is no edit";
    year2.SetROR(5.00005);
    EXPECT_FALSE(year2.InterestChanged);
    year2.SetDeposit(Currency(200));
    year2.SetROR(8);
    EXPECT_TRUE(calc.Years().Changed());

    calc.CalcFromYears();
    for (int i = 13; i <= 24; ++i) {
        EXPECT_DOUBLE_EQ(Money(calc.Deposits().Items(i).Deposit()), 200);
        EXPECT_DOUBLE_EQ(calc.Deposits().Items(i).ROR(), 8);
        EXPECT_TRUE(calc.Deposits().Items(i).DepositChanged);
    }
    EXPECT_DOUBLE_EQ(calc.Deposits().Items(25).ROR(), 5);
    EXPECT_TRUE(calc.Years().Items(2).DepositChanged);
    EXPECT_FALSE(calc.Years().Items(3).DepositChanged);
    EXPECT_EQ(calc.FutureValue, before) << "a recalculation from the rows leaves the future value";
    EXPECT_GT(Money(calc.Years().Items(3).EndBalance), Money(before));

    // A rebuild discards the edits.
    calc.CalcDeposits(true, true);
    EXPECT_FALSE(calc.Years().Changed());
    EXPECT_EQ(calc.FutureValue, before);

    TIntCalcClass copy;
    copy.Assign(calc);
    EXPECT_EQ(copy.Deposits().Count(), calc.Deposits().Count());
    EXPECT_EQ(copy.Years().Items(3).EndBalance, calc.Years().Items(3).EndBalance);
}

} // namespace
