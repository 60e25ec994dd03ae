#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include "SSTestSupport.h"

namespace {

class SSEarningsTestTest : public SSClockTest
{
protected:
    // Born 15 June 1960: full retirement age 67 on 15 June 2027. Paid monthly.
    static void SetUpWorker(TSSPerson& aPerson, Currency aMonthlyPay, int aRetireAge, int aRetireMonth)
    {
        aPerson.SetDOB(SSDate(1960, 6, 15));
        aPerson.SetLifeExpectAge(90);
        aPerson.SetSSIncomeFRA(Currency(2000));
        aPerson.Income().SetIncome(aMonthlyPay);
        aPerson.Income().SetPayPerYear(12);
        aPerson.SetRetireAge(aRetireAge);
        aPerson.SetRetireMonth(aRetireMonth);
        aPerson.Calculate();
    }
};

} // namespace

TEST(SSPersonIncomeYear, WithholdingRules)
{
    // Before the year of full retirement age: $1 for every $2 above the lower amount:
    // (30,000 - 22,320) / 2 = 3,840.00.
    const TSSPersonIncomeYear before(2024, false, Currency(30000), Currency(22320), Currency(59520));
    EXPECT_EQ(before.EarningsReduction(), Currency(3840));
    EXPECT_TRUE(before.HasEarningsReduction());
    // In that year: $1 for every $3 above the higher amount: (70,000 - 59,520) / 3 = 3,493.33.
    const TSSPersonIncomeYear fraYear(2024, true, Currency(70000), Currency(22320), Currency(59520));
    EXPECT_EQ(fraYear.EarningsReduction(), SSMoney("3493.33"));
    EXPECT_EQ(fraYear.EarningsAboveHiEarningsTest(), Currency(10480));
    // At or below the exempt amount nothing is withheld.
    const TSSPersonIncomeYear at(2024, false, Currency(22320), Currency(22320), Currency(59520));
    EXPECT_FALSE(at.HasEarningsReduction());
    EXPECT_FALSE(at.IncomeExceedsLoEarningsTest());
    const TSSPersonIncomeYear belowHi(2024, true, Currency(50000), Currency(22320), Currency(59520));
    EXPECT_EQ(belowHi.EarningsReduction(), Currency());
}

TEST_F(SSEarningsTestTest, YearsBeforeAndInTheYearOfFullRetirementAge)
{
    TSSPerson p(csClient);
    SetUpWorker(p, Currency(15000), 68, 6);   // retires 30 June 2028, after full retirement age
    p.CalcIncomeUntilRetire(SSDate(2026, 4, 1));
    ASSERT_EQ(p.Years().Count(), 2);
    // 2026: the whole year, 12 x 15,000 = 180,000 against 24,480: (180,000 - 24,480) / 2 = 77,760.
    const TSSPersonIncomeYear& y2026 = p.Years().Items(0);
    EXPECT_EQ(y2026.Year(), 2026);
    EXPECT_FALSE(y2026.IsFRAYear());
    EXPECT_EQ(y2026.Income(), Currency(180000));
    EXPECT_EQ(y2026.EarningsReduction(), Currency(77760));
    // 2027: only the pay of January to May (before the month of full retirement age),
    // 5 x 15,000 = 75,000, against 67,230 (65,160 x 1.031795 to $10): (75,000 - 67,230) / 3 = 2,590.
    const TSSPersonIncomeYear& y2027 = p.Years().Items(1);
    EXPECT_TRUE(y2027.IsFRAYear());
    EXPECT_EQ(y2027.Income(), Currency(75000));
    EXPECT_EQ(y2027.HiEarningsTest(), Currency(67230));
    EXPECT_EQ(y2027.EarningsReduction(), Currency(2590));
    EXPECT_TRUE(p.EarningsTestActive());
    EXPECT_EQ(p.EarningsTestFirstYear(), 2026);
    EXPECT_EQ(p.EarningsTestLastYear(), 2027);
    EXPECT_EQ(p.EarningsTestReductionForYear(2027), Currency(2590));
    EXPECT_EQ(p.EarningsTestReductionForYear(2028), Currency());
}

TEST_F(SSEarningsTestTest, BenefitStartingInTheRetirementYear)
{
    TSSPerson p(csClient);
    SetUpWorker(p, Currency(5000), 66, 9);   // retires 30 September 2026
    p.CalcIncomeUntilRetire(SSDate(2026, 4, 1));
    ASSERT_EQ(p.Years().Count(), 1);
    // Pay from the start to retirement: April to September, 6 x 5,000 = 30,000;
    // (30,000 - 24,480) / 2 = 2,760.
    EXPECT_EQ(p.Years().Items(0).Income(), Currency(30000));
    EXPECT_EQ(p.Years().Items(0).EarningsReduction(), Currency(2760));
}

TEST_F(SSEarningsTestTest, StartInTheYearOfFullRetirementAgeCountsOnlyMonthsBeforeIt)
{
    TSSPerson p(csClient);
    SetUpWorker(p, Currency(20000), 68, 6);
    p.CalcIncomeUntilRetire(SSDate(2027, 2, 1));
    ASSERT_EQ(p.Years().Count(), 1);
    // February to May 2027: 4 x 20,000 = 80,000; (80,000 - 67,230) / 3 = 4,256.67.
    EXPECT_EQ(p.Years().Items(0).Income(), Currency(80000));
    EXPECT_EQ(p.Years().Items(0).EarningsReduction(), SSMoney("4256.67"));
}

TEST_F(SSEarningsTestTest, NoTestedYearsWithoutEarnings)
{
    TSSPerson retired(csClient);
    SetUpWorker(retired, Currency(5000), 65, 6);   // retired in 2025
    retired.CalcIncomeUntilRetire(SSDate(2026, 4, 1));
    EXPECT_EQ(retired.Years().Count(), 0);
    EXPECT_FALSE(retired.EarningsTestActive());

    TSSPerson noPay(csClient);
    SetUpWorker(noPay, Currency(), 68, 6);
    noPay.CalcIncomeUntilRetire(SSDate(2026, 4, 1));
    EXPECT_EQ(noPay.Years().Count(), 0);

    // Historical earnings with no entry for the first tested year: -1, nothing tested.
    TSSPerson hist(csClient);
    SetUpWorker(hist, Currency(), 68, 6);
    hist.SetBenefitMethod(ssbmHistoricalIncome);
    hist.Earnings().Add(2020, Currency(60000));
    hist.CalcIncomeUntilRetire(SSDate(2026, 4, 1));
    EXPECT_EQ(hist.Years().Count(), 0);
}

TEST_F(SSEarningsTestTest, HouseholdSpan)
{
    TSocialSecurityData data;
    data.SetIncludeSpouse(true);
    SetUpWorker(data.Client(), Currency(15000), 68, 6);   // tested 2026-2027
    data.Spouse().SetDOB(SSDate(1961, 8, 10));             // full retirement age 67 in August 2028
    data.Spouse().SetLifeExpectAge(90);
    data.Spouse().SetSSIncomeFRA(Currency(1500));
    data.Spouse().Income().SetIncome(Currency(12000));
    data.Spouse().Income().SetPayPerYear(12);
    data.Spouse().SetRetireAge(67);
    data.Spouse().SetRetireMonth(12);
    data.CalcPersons();
    // Spouse: 2026 and 2027 144,000 a year; 2028 January-July 84,000 against the higher amount
    // 65,160 x 1.031795^2 = 69,370 (to $10), so each of the three years withholds.
    EXPECT_EQ(data.Spouse().EarningsTestFirstYear(), 2026);
    EXPECT_EQ(data.Spouse().EarningsTestLastYear(), 2028);
    EXPECT_EQ(data.Client().EarningsTestLastYear(), 2027);
    EXPECT_TRUE(data.EarningsTestActive());
    EXPECT_EQ(data.EarningsTestFirstYear(), 2026);
    EXPECT_EQ(data.EarningsTestLastYear(), 2028);

    data.SetIncludeSpouse(false);
    data.CalcPersons();
    EXPECT_EQ(data.EarningsTestLastYear(), 2027);
}
