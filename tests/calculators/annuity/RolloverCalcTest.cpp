#include "calculators/annuity/RolloverCalc.h"

#include <gtest/gtest.h>

namespace {

TRolloverInputs Transfer(double aRate1, double aRate2)
{
    TRolloverInputs in;
    in.NumberOfYears = 5;
    in.DepPerYear = 12;
    in.Accounts[0].InitialValue = Currency(100000);
    in.Accounts[0].InterestRate = aRate1;
    in.SurrenderPercent1 = 7;
    in.Accounts[1].InitialValue = TRolloverCalc::TransferValue(in.Accounts[0].InitialValue, 7, Currency());
    in.Accounts[1].InterestRate = aRate2;
    return in;
}

TEST(RolloverCalcTest, SurrenderFeesComeOffTheTransferredValue)
{
    EXPECT_EQ(TRolloverCalc::TransferValue(Currency(100000), 7, Currency()), Currency(93000));
    EXPECT_EQ(TRolloverCalc::TransferValue(Currency(100000), 7, Currency(250)), Currency(92750));
    // 7 % of 1,234.57 is 86.4199, to the cent 86.42.
    EXPECT_EQ(TRolloverCalc::TransferValue(Currency(1234.57), 7, Currency()), Currency(1148.15));
}

TEST(RolloverCalcTest, TheFirstYearAccountTwoIsAheadIsTheOneHighlighted)
{
    // 100,000 x 1.04^y against 93,000 x 1.06^y.
    const std::vector<TRolloverYear> rows = TRolloverCalc::Project(Transfer(4, 6));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].Fund1Value, Currency(112486.40));
    EXPECT_EQ(rows[2].Fund2Value, Currency(110764.49));
    EXPECT_EQ(rows[3].Fund1Value, Currency(116985.86));
    EXPECT_EQ(rows[3].Fund2Value, Currency(117410.36));
    EXPECT_EQ(rows[3].Fund2Gain, Currency(424.50));
    EXPECT_EQ(rows[2].Fund2Gain, Currency(-1721.91));
    for (const TRolloverYear& r : rows)
        EXPECT_EQ(r.Highlight, r.Year == 4) << r.Year;
    EXPECT_EQ(rows[4].TotalDeposit, Currency(100000));
}

TEST(RolloverCalcTest, EqualRatesNeverHighlight)
{
    for (const TRolloverYear& r : TRolloverCalc::Project(Transfer(5, 5)))
        EXPECT_FALSE(r.Highlight);
}

TEST(RolloverCalcTest, BonusesDepositsAndFees)
{
    TRolloverInputs in = Transfer(4, 4);
    in.NumberOfYears = 4;
    // An interest bonus of 1 % for 3 years: 5 % in years 1 to 3, then 4 %.
    in.Accounts[0].BonusType = TRolloverBonusType::Interest;
    in.Accounts[0].BonusValue = 1;
    in.Accounts[0].BonusTerm = 3;
    // A dollar bonus of 5,000 starts account #2 at 98,000.
    in.Accounts[1].BonusType = TRolloverBonusType::Dollar;
    in.Accounts[1].BonusValue = 5000;
    std::vector<TRolloverYear> rows = TRolloverCalc::Project(in);
    EXPECT_EQ(rows[0].Fund1Value, Currency(105000));
    EXPECT_EQ(rows[2].Fund1Value, Currency(115762.50));
    EXPECT_EQ(rows[3].Fund1Value, Currency(120393.00));
    EXPECT_EQ(rows[0].Fund2Value, Currency(101920));

    // A premium bonus of 10 % for 1 year lifts the start and year 1's deposits;
    // 1,000 deposited at each year end at 0 %, less a fee of 1 % and 10 a year.
    TRolloverInputs p;
    p.NumberOfYears = 2;
    p.DepPerYear = 1;
    p.DepAmount = Currency(1000);
    p.Accounts[0].InitialValue = Currency(10000);
    p.Accounts[0].BonusType = TRolloverBonusType::Premium;
    p.Accounts[0].BonusValue = 10;
    p.Accounts[0].BonusTerm = 1;
    p.Accounts[1].InitialValue = Currency(10000);
    p.Accounts[1].AnnualPercentFee = 1;
    p.Accounts[1].AnnualDollarFee = Currency(10);
    rows = TRolloverCalc::Project(p);
    EXPECT_EQ(rows[0].Fund1Value, Currency(12100));
    EXPECT_EQ(rows[1].Fund1Value, Currency(13100));
    // 11,000 - 110 - 10 = 10,880; then 11,880 - 118.80 - 10 = 11,751.20.
    EXPECT_EQ(rows[0].Fund2Value, Currency(10880));
    EXPECT_EQ(rows[1].Fund2Value, Currency(11751.20));
    EXPECT_EQ(rows[1].TotalDeposit, Currency(12000));
}

TEST(RolloverCalcTest, NoYearsGiveNoRowsAndNoDepositCountMeansNoDeposits)
{
    TRolloverInputs in = Transfer(4, 6);
    in.NumberOfYears = 0;
    EXPECT_TRUE(TRolloverCalc::Project(in).empty());
    in.NumberOfYears = 1;
    in.DepPerYear = 0;
    in.DepAmount = Currency(500);
    const std::vector<TRolloverYear> rows = TRolloverCalc::Project(in);
    EXPECT_EQ(rows[0].Fund1Value, Currency(104000));
    EXPECT_EQ(rows[0].TotalDeposit, Currency(100000));
    EXPECT_EQ(RolloverBonusTypeFromId(7), TRolloverBonusType::NoBonus);
}

} // namespace
