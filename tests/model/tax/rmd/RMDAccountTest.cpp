#include "model/tax/rmd/RMDAccount.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/LifeTables.h"
#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Currency Cents(long double aValue) { return Currency(RoundMoneyExt(aValue)); }

class RMDAccountTest : public ::testing::Test
{
protected:
    RMDAccountTest() : FClock(DateTime::EncodeDate(2026, 6, 15)) {}

    // Born on 31 December, so the end-of-year age is a whole number.
    static TDateTime BornEndOf(int aYear) { return DateTime::EncodeDate(aYear, 12, 31); }

    void Client(TRMDAccount& aAccount, int aBirthYear, int aValue, double aRate)
    {
        aAccount.SetClientsDOB(BornEndOf(aBirthYear));
        aAccount.SetAccountValue(Currency(aValue));
        aAccount.SetRateOfReturn(aRate);
    }

    const TLifeTables& Tables() const { return LifeTables(); }

private:
    Clock::TFixedClock FClock;
};

TEST_F(RMDAccountTest, OwnerScheduleWithEndOfYearDistributions)
{
    TRMDAccount account;
    Client(account, 1950, 100000, 5);
    ASSERT_EQ(account.YearCount(), 15); // single life expectancy at 76 is 14.1
    EXPECT_DOUBLE_EQ(account.ClientsEOYAge(), 76);
    EXPECT_DOUBLE_EQ(account.ClientsLifeExpect(), 14.1);
    EXPECT_FALSE(account.Dirty());

    const TRMDYear& first = account.GetYear(0);
    EXPECT_EQ(first.Year, 2026);
    EXPECT_EQ(first.Date, DateTime::EncodeDate(2026, 12, 31));
    EXPECT_EQ(first.StdRMD.RMD, Money("4219.41")); // 100,000 / 23.7
    EXPECT_EQ(first.StdRMD.InterestEarned, Currency(5000));
    EXPECT_EQ(first.StdRMD.EOYValue, Money("100780.59"));
    EXPECT_EQ(account.GetYear(1).StdRMD.RMD, Money("4400.90")); // 100,780.59 / 22.9
    EXPECT_EQ(account.GetYear(1).StdRMD.EOYValue, Money("101418.72"));

    for (int i = 0; i < account.YearCount(); ++i) {
        SCOPED_TRACE(i);
        const TRMDYear& y = account.GetYear(i);
        EXPECT_EQ(y.Year, 2026 + i);
        EXPECT_DOUBLE_EQ(y.ClientAge, 76 + i);
        EXPECT_EQ(y.ClientBene, cbClient);
        EXPECT_DOUBLE_EQ(y.RMDFactor, Tables().UniformLifetime.At(76 + i));
        EXPECT_EQ(y.StdRMD.RMD, Cents(y.StdRMD.BOYValue.ToExtended() / y.RMDFactor));
        const long double growth = 1 + static_cast<long double>(5 / 100.0);
        EXPECT_EQ(y.StdRMD.EOYValue, Cents(y.StdRMD.BOYValue.ToExtended() * growth) - y.StdRMD.RMD);
        if (i > 0) {
            EXPECT_EQ(y.StdRMD.BOYValue, account.GetYear(i - 1).StdRMD.EOYValue);
        }
    }
}

TEST_F(RMDAccountTest, BeginningOfYearDistributionGrowsOnlyTheRest)
{
    TRMDAccount account;
    Client(account, 1950, 100000, 5);
    account.SetDistributionTime(rmddtBOY);
    ASSERT_GT(account.YearCount(), 1);
    EXPECT_EQ(account.GetYear(0).StdRMD.RMD, Money("4219.41"));
    EXPECT_EQ(account.GetYear(0).StdRMD.EOYValue, Money("100569.62")); // 95,780.59 x 1.05
}

TEST_F(RMDAccountTest, DepositsUntilTheRequiredBeginningAge)
{
    TRMDAccount account;
    Client(account, 1960, 100000, 6); // 66 at the end of 2026; RMDs from 75
    account.SetDepPerYear(12);
    account.SetDepValue(Currency(500));
    account.SetDepIncreaseMethod(imPercent);
    account.SetDepIncreaseValue(10);
    ASSERT_EQ(account.YearCount(), 22);

    // Monthly deposits at the start of each month, the yearly 6 % compounded monthly.
    const long double monthly = std::pow(1.06L, 1.0L / 12) - 1;
    long double balance = 100000;
    for (int m = 0; m < 12; ++m)
        balance = (balance + 500) * (1 + monthly);
    EXPECT_EQ(account.GetYear(0).Deposit, Currency(6000));
    EXPECT_LE((account.GetYear(0).StdRMD.EOYValue - Cents(balance)).Abs(), Money("0.01"));
    EXPECT_EQ(account.GetYear(0).StdRMD.InterestEarned,
              account.GetYear(0).StdRMD.EOYValue - Currency(100000) - Currency(6000));
    EXPECT_EQ(account.GetYear(1).Deposit, Currency(6600));
    EXPECT_EQ(account.GetYear(2).Deposit, Currency(7260));

    for (int i = 0; i < account.YearCount(); ++i) {
        SCOPED_TRACE(i);
        const TRMDYear& y = account.GetYear(i);
        const bool required = y.ClientAge >= 75;
        EXPECT_EQ(y.RMDFactor > 0, required);
        EXPECT_EQ(y.StdRMD.RMD > Currency(), required);
        EXPECT_EQ(y.Deposit > Currency(), !required);
    }
    EXPECT_DOUBLE_EQ(account.GetYear(9).RMDFactor, 24.6);
}

TEST_F(RMDAccountTest, ScheduleEndsWhenTheBalanceIsGone)
{
    TRMDAccount account;
    Client(account, 1950, 0, 5);
    EXPECT_EQ(account.YearCount(), 1);
    EXPECT_TRUE(account.Dirty()); // rebuilt on every read
}

// A beneficiary other than the spouse takes the single life expectancy of the
// year after the owner's death, one less each year. One not more than ten years
// younger than the owner may do so for life (IRC 401(a)(9)(E)(ii)(V)); one more
// than ten years younger keeps the yearly minimums until the account must be
// empty, at the end of the tenth year after the death (401(a)(9)(H)(i)).
TEST_F(RMDAccountTest, NonSpouseBeneficiaryDivisorFallsByOneAYear)
{
    TRMDAccount account;
    Client(account, 1940, 200000, 4); // 86: life expectancy 7.6, last year 2034
    account.SetHasBene(true);
    account.SetBenesDOB(BornEndOf(1950)); // ten years younger, 76: life expectancy 14.1
    account.SetShowBeneDist(true);
    ASSERT_EQ(account.YearCount(), 15);
    EXPECT_DOUBLE_EQ(account.BenesEOYAge(), 76);

    EXPECT_DOUBLE_EQ(account.GetYear(8).ClientAge, 94);
    EXPECT_DOUBLE_EQ(account.GetYear(8).RMDFactor, Tables().UniformLifetime.At(94));
    for (int i = 9; i < account.YearCount(); ++i) {
        SCOPED_TRACE(i);
        const TRMDYear& y = account.GetYear(i);
        EXPECT_DOUBLE_EQ(y.ClientAge, -1);
        EXPECT_DOUBLE_EQ(y.BeneAge, 76 + i);
        EXPECT_EQ(y.ClientBene, cbClient);
        // 8.1 at 85 (single life table), then one less each year.
        EXPECT_NEAR(y.RMDFactor, 8.1 - (i - 9), 1e-9);
        EXPECT_EQ(y.StdRMD.RMD, Cents(y.StdRMD.BOYValue.ToExtended() / y.RMDFactor));
    }
}

TEST_F(RMDAccountTest, BeneficiaryMoreThanTenYearsYoungerEmptiesTheAccountInTheTenthYear)
{
    TRMDAccount account;
    Client(account, 1940, 200000, 4); // last year of life expectancy 2034
    account.SetHasBene(true);
    account.SetBenesDOB(BornEndOf(1980)); // 46: life expectancy 40.0
    account.SetShowBeneDist(true);
    EXPECT_DOUBLE_EQ(account.BenesLifeExpect(), 40);
    // 2026 to 2044: the owner's nine years, then 2035 to 2044.
    ASSERT_EQ(account.YearCount(), 19);
    for (int i = 9; i < 18; ++i) {
        SCOPED_TRACE(i);
        const TRMDYear& y = account.GetYear(i);
        EXPECT_DOUBLE_EQ(y.BeneAge, 46 + i);
        // 31.6 at 55 (single life table), then one less each year.
        EXPECT_NEAR(y.RMDFactor, 31.6 - (i - 9), 1e-9);
        EXPECT_EQ(y.StdRMD.RMD, Cents(y.StdRMD.BOYValue.ToExtended() / y.RMDFactor));
    }
    const TRMDYear& last = account.GetYear(18);
    EXPECT_EQ(last.Year, 2044);
    EXPECT_DOUBLE_EQ(last.RMDFactor, 1);
    // Taken at the year's end: the balance and the year's interest, nothing left.
    EXPECT_GT(last.StdRMD.BOYValue, Currency(100000));
    EXPECT_EQ(last.StdRMD.RMD, last.StdRMD.BOYValue + last.StdRMD.InterestEarned);
    EXPECT_EQ(last.StdRMD.EOYValue, Currency());
    // The deadline completes the schedule rather than cutting it short.
    EXPECT_FALSE(account.Dirty());

    // Taken at the start of the year: the whole balance, nothing left to grow.
    account.SetDistributionTime(rmddtBOY);
    ASSERT_EQ(account.YearCount(), 19);
    EXPECT_GT(account.GetYear(18).StdRMD.RMD, Currency(100000));
    EXPECT_EQ(account.GetYear(18).StdRMD.EOYValue, Currency());

    // The comparison schedule empties by the same deadline.
    account.SetDistributionTime(rmddtEOY);
    account.SetCalcType(rmdctCompare);
    account.SetCompareType(rmdctCustomDist);
    ASSERT_EQ(account.YearCount(), 19);
    EXPECT_GT(account.GetYear(18).CompareRMD.RMD, Currency(100000));
    EXPECT_EQ(account.GetYear(18).CompareRMD.EOYValue, Currency());
}

TEST_F(RMDAccountTest, SpouseBeneficiaryTakesOverAtHerOwnAge)
{
    TRMDAccount account;
    Client(account, 1940, 200000, 4);
    account.SetHasBene(true);
    account.SetBeneIsSpouse(true);
    account.SetBenesDOB(BornEndOf(1960)); // 66: life expectancy 22.0
    account.SetShowBeneDist(true);
    ASSERT_EQ(account.YearCount(), 22);
    // The owner's years: the spouse is twenty years younger, so the joint table
    // gives the divisor, longer than the uniform one.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const TRMDYear& y = account.GetYear(i);
        EXPECT_EQ(y.ClientBene, cbClient);
        EXPECT_DOUBLE_EQ(y.RMDFactor, Tables().JointLastSurvivor.At(86 + i, 66 + i));
        EXPECT_GT(y.RMDFactor, Tables().UniformLifetime.At(86 + i));
    }
    EXPECT_DOUBLE_EQ(account.GetYear(0).RMDFactor, 22.5); // (86, 66)
    EXPECT_EQ(account.GetYear(0).StdRMD.RMD, Money("8888.89")); // 200,000 / 22.5
    for (int i = 9; i < account.YearCount(); ++i) {
        SCOPED_TRACE(i);
        const TRMDYear& y = account.GetYear(i);
        EXPECT_EQ(y.ClientBene, cbBene);
        EXPECT_DOUBLE_EQ(y.BeneAge, 66 + i);
        EXPECT_DOUBLE_EQ(y.RMDFactor, Tables().UniformLifetime.At(66 + i)); // 75 in 2035: her own start age
    }
}

TEST_F(RMDAccountTest, TargetAgeSearchFindsTheLevelDistribution)
{
    TRMDAccount account;
    Client(account, 1950, 500000, 5); // ages 76 to 90
    account.SetCalcType(rmdctCompare);
    account.SetCompareType(rmdctTargetRMDAge);
    account.SetTargetMatchStartAge(76);
    account.SetTargetMatchTargetAge(85);
    account.SetTargetMatchCOLA(3);
    ASSERT_EQ(account.YearCount(), 15);
    EXPECT_FALSE(account.TargetMatchError()) << account.TargetMatchErrorMsg().toStdString();
    EXPECT_FALSE(account.InCompareMode());
    EXPECT_EQ(account.CustomDistStartAge(), 76);
    EXPECT_EQ(account.CustomDistEndAge(), 84);

    const long double first = account.CustomDistValue().ToExtended();
    ASSERT_GT(first, 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_GE(account.GetYear(i).CompareRMD.RMD, Cents(first * std::pow(1.03L, i)) - Money("0.01")) << i;
    // At the target age the RMD of what is left carries the growing distribution on.
    const long double atTarget = first * std::pow(1.03L, 9);
    EXPECT_NEAR(static_cast<double>(account.GetYear(9).CompareRMD.RMD.ToExtended()), static_cast<double>(atTarget), 1.0);
    // The standard schedule is untouched by the comparison.
    EXPECT_EQ(account.GetYear(0).StdRMD.RMD, Money("21097.05")); // 500,000 / 23.7
}

TEST_F(RMDAccountTest, TargetAgeSearchErrors)
{
    struct TCase
    {
        int Start, Target;
        const char* Message;
    };
    const TCase cases[] = {
        {95, 99, "Unable to find starting age"},
        {85, 85, "Target age must be greater then starting age"},
        {88, 80, "Target age must be greater then starting age"},
    };
    for (const TCase& c : cases) {
        TRMDAccount account;
        Client(account, 1950, 500000, 5);
        account.SetCalcType(rmdctCompare);
        account.SetCompareType(rmdctTargetRMDAge);
        account.SetTargetMatchStartAge(c.Start);
        account.SetTargetMatchTargetAge(c.Target);
        account.Calculate();
        EXPECT_EQ(account.TargetMatchErrorMsg(), QString::fromLatin1(c.Message)) << c.Start;
        EXPECT_EQ(account.CustomDistValue(), Currency());
        EXPECT_EQ(account.RMDYears().Count(), 15);
    }
}

TEST_F(RMDAccountTest, CustomDistributionRaisesTheComparisonRMD)
{
    TRMDAccount account;
    Client(account, 1950, 100000, 5);
    account.SetCalcType(rmdctCompare);
    account.SetCompareType(rmdctCustomDist);
    account.SetCustomDistStartAge(77);
    account.SetCustomDistEndAge(78);
    account.SetCustomDistValue(Currency(10000));
    account.SetCustomDistCOLA(10);
    ASSERT_GT(account.YearCount(), 3);
    EXPECT_EQ(account.GetYear(0).CompareRMD.RMD, account.GetYear(0).StdRMD.RMD);
    EXPECT_EQ(account.GetYear(1).CompareRMD.RMD, Currency(10000));
    EXPECT_EQ(account.GetYear(2).CompareRMD.RMD, Currency(11000));
    EXPECT_EQ(account.GetYear(3).CompareRMD.RMD,
              Cents(account.GetYear(3).CompareRMD.BOYValue.ToExtended() / account.GetYear(3).RMDFactor));
}

TEST_F(RMDAccountTest, InputsAndTheirChanges)
{
    TRMDAccount account;
    Client(account, 1950, 100000, 5);
    try {
        account.BenesEOYAge();
        ADD_FAILURE();
    } catch (const ERMDAccountError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to access beneficiary's information."));
    }
    EXPECT_THROW(account.BenesLifeExpect(), ERMDAccountError);
    EXPECT_THROW(account.BenesLifeExpectAge(), ERMDAccountError);

    account.SetDepIncreaseValue(4);
    account.SetDepIncreaseMethod(imDollar);
    EXPECT_DOUBLE_EQ(account.DepIncreaseValue(), 0);

    ASSERT_EQ(account.YearCount(), 15);
    account.SetAccountValue(Money("100000.005"));
    EXPECT_FALSE(account.Dirty());
    EXPECT_EQ(account.RMDYears().Count(), 15);
    account.SetAccountValue(Money("100000.01"));
    EXPECT_TRUE(account.Dirty());
    EXPECT_EQ(account.RMDYears().Count(), 0); // cleared at once

    account.SetClientsLifeExpect(5);
    EXPECT_FALSE(account.CalcClientsLifeExpect());
    EXPECT_EQ(account.YearCount(), 5);
    EXPECT_DOUBLE_EQ(account.ClientsLifeExpect(), 5);
    EXPECT_DOUBLE_EQ(account.ClientsLifeExpectAge(), 81); // 76 at the end of 2026, plus 5 years

    // A life expectancy typed far too long is held to the schedule's bound; at
    // 50 % growth the balance holds steady at the last divisor of 2.
    account.SetRateOfReturn(50);
    account.SetClientsLifeExpect(1e9);
    EXPECT_EQ(account.YearCount(), TRMDAccount::MaxYears);
    account.SetClientsLifeExpect(std::nan(""));
    EXPECT_EQ(account.YearCount(), 0);
}

TEST(RMDAccount, ScheduleStartsInTheClocksYear)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2030, 1, 2));
    TRMDAccount account;
    account.SetClientsDOB(DateTime::EncodeDate(1950, 12, 31));
    account.SetAccountValue(Currency(1000));
    ASSERT_GT(account.YearCount(), 0);
    EXPECT_EQ(account.GetYear(0).Year, 2030);
    EXPECT_DOUBLE_EQ(account.GetYear(0).ClientAge, 80);
}

} // namespace
