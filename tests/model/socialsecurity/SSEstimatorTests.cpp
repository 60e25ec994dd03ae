#include "model/socialsecurity/SSEstimator.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include "foundation/routines/NumberRoutines.h"

#include "SSTestSupport.h"

namespace {

class SSEstimatorTest : public SSClockTest
{
protected:
    // Born 20 May 1962: eligible 2024, full retirement age 67, attained on 19 May 2029 (SSA
    // counts an age as attained the day before the birthday, 20 CFR 404.2(c)(4)).
    void SetUpWorker(TSSEstimator& aEst)
    {
        aEst.SetDOB(SSDate(1962, 5, 20));
        aEst.SetAnnualIncome(Currency(60000));
        aEst.SetRetireAgeInt(66);
        aEst.SetRetireMonth(5);
        aEst.SetIncomeYears(10);
        aEst.SetRetireCOLA(2);
        aEst.SetStartMethod(sssmRetireAge);
    }
};

} // namespace

TEST_F(SSEstimatorTest, EstimateFromPayWithReductionAndCOLAs)
{
    TSSEstimator est;
    SetUpWorker(est);
    // Retires 31 May 2028: the retirement age in 30/360 years is 66 + 10/360 (day 31 counts as
    // 30), which lands on 30 May 2028; the start is the day after, 31 May 2028.
    EXPECT_EQ(est.StartDate(), SSDate(2028, 5, 31));
    EXPECT_EQ(est.SSFullRetireDate(), SSDate(2029, 5, 19));
    // History: the last ten years 2019-2028 at 60,000 (no raises), 2028 only 5/12 = 25,000.
    // Indexed to 2022 (AWI 63,795.13): 2019 60,000 x 63,795.13 / 54,099.99 = 70,752.47;
    // 2020 / 55,628.60 = 68,808.27; 2021 / 60,575.07 = 63,189.49; 2022-2027 6 x 60,000; 2028 25,000.
    // Sum 587,750.23 / 420 = 1,399.41 -> AIME 1,399.
    EXPECT_EQ(est.AIME(), Currency(1399));
    // PIA with the 2024 bend points: 0.9 x 1,174 = 1,056.60 + 0.32 x (1,399 - 1,174) = 72.00
    // = 1,128.60 (already a dime).
    EXPECT_EQ(est.PIA(), SSMoney("1128.60"));
    // May 2028 to May 2029, 12 months early: 12 x 5/9 % = 6.6667 %; 1,128.60 x 6.6667 % = 75.24;
    // 1,128.60 x (1 - 6.6667 %) = 1,053.36, cut down to the dime: 1,053.30 at filing.
    EXPECT_EQ(est.MonthsEarly(), 12);
    EXPECT_EQ(est.MonthsDelayed(), 0);
    EXPECT_DOUBLE_EQ(est.PenaltyPercent(), 6.6667);
    EXPECT_EQ(est.PenaltyDollar(), SSMoney("75.24"));
    EXPECT_EQ(est.BenefitAtFileDate(), SSMoney("1053.30"));
    // SSA adjusts the PIA from the year of eligibility, each step cut down to the dime, and
    // figures the benefit again from it (ssa.gov/oact/COLA/colaapplic.html): 2024 SSA's 2.5 %
    // 1,156.815 -> 1,156.80; 2025 2.8 % 1,189.1904 -> 1,189.10; 2026 and 2027 not yet published,
    // the assumed 2 %: 1,212.882 -> 1,212.80; 1,237.056 -> 1,237.00. Benefit 1,237.00 x 0.933333
    // = 1,154.53 -> 1,154.50; the payment is cut down to the dollar: 1,154.
    EXPECT_EQ(est.MonthlyValue(), Currency(1154));
    // The payment of 2029 carries the assumed 2 % of December 2028: 1,261.74 -> 1,261.70;
    // x 0.933333 = 1,177.59 -> 1,177.50 -> 1,177.
    EXPECT_EQ(est.MonthlyValueInYear(2029), Currency(1177));
    EXPECT_EQ(est.MonthlyValueInYear(2027), Currency());

    // Half of the calculated benefit, cut down to the dollar: 577.25 -> 577.
    est.SetPercentOfCalcValue(50);
    EXPECT_TRUE(est.Changed());
    EXPECT_EQ(est.MonthlyValue(), Currency(577));
    EXPECT_FALSE(est.Changed());
}

TEST_F(SSEstimatorTest, EarlyAndDelayedStarts)
{
    TSSEstimator est;
    est.SetDOB(SSDate(1960, 6, 2));
    est.SetAnnualIncome(Currency(80000));
    est.SetRetireAgeInt(67);
    est.SetRetireMonth(6);
    est.SetStartMethod(sssmManualAge);
    est.SetManualStartAge(70);
    // Full retirement age 67 (attained 1 June 2027); a start at 70 earns 36 months x 2/3 % = 24 %,
    // the benefit cut down to the dime.
    EXPECT_EQ(est.MonthsDelayed(), 36);
    EXPECT_EQ(est.BenefitAtFileDate(), SocialSecurityConsts::RoundDownToDime(Currency(est.PIA().ToExtended() * 1.24L)));
    EXPECT_LT(est.MonthsEarly(), 0);
    EXPECT_EQ(est.PenaltyDollar(), Currency());

    // A start at 62 (born on the 2nd: from the end of June 2022): 60 months early, 30 %.
    est.SetManualStartAge(62);
    EXPECT_EQ(est.MonthsEarly(), 60);
    EXPECT_DOUBLE_EQ(est.PenaltyPercent(), 30.0);
    // Below 62 the age is kept at 62.
    est.SetManualStartAge(58);
    EXPECT_EQ(est.MonthsEarly(), 60);
}

TEST_F(SSEstimatorTest, AStartAtAnAgeFollowsTheDayBeforeTheBirthday)
{
    // An age is attained the day before the birthday (SSR 63-15, 20 CFR 404.2(c)(4)); born on the
    // 1st, SSA figures the benefit "as if your birthday was in the previous month" (SSA's
    // retirement age chart, ssa.gov/retire2/retirechart.htm). FRA 67; reductions 5/9 % a month for
    // 36 months, 5/12 % after (20 CFR 404.410); credits 2/3 % a month.
    struct TCase { int Day; double Age; int StartYear, StartMonth; int Early; double Penalty; int Delayed; };
    const TCase cases[] = {
        // Born 1 June 1960: 66 on 31 May 2026, FRA in May 2027, 70 in May 2030.
        {1, 62, 2022, 6, 59, 20 + 23 * 5 / 12.0, 0},   // the first month throughout which 62 is June
        {1, 66, 2026, 5, 12, 12 * 5 / 9.0, 0},
        {1, 66 + 6 / 12.0, 2026, 11, 6, 6 * 5 / 9.0, 0},
        {1, 70, 2030, 5, -36, 0, 36},
        // Born 15 June 1960: 66 on 14 June 2026, FRA in June 2027.
        {15, 62, 2022, 7, 59, 20 + 23 * 5 / 12.0, 0},
        {15, 66, 2026, 6, 12, 12 * 5 / 9.0, 0},
        {15, 70, 2030, 6, -36, 0, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day * 1000 + c.Age * 10);
        TSSEstimator est;
        est.SetDOB(SSDate(1960, 6, c.Day));
        est.SetAnnualIncome(Currency(80000));
        est.SetRetireAgeInt(62);
        est.SetRetireMonth(1);
        est.SetStartMethod(sssmManualAge);
        est.SetManualStartAge(c.Age);
        EXPECT_EQ(DateTime::YearOf(est.StartDate()), c.StartYear);
        EXPECT_EQ(DateTime::MonthOf(est.StartDate()), c.StartMonth);
        EXPECT_EQ(est.MonthsEarly(), c.Early);
        if (c.Early > 0) {
            EXPECT_NEAR(est.PenaltyPercent(), c.Penalty, 5e-5);   // shown to four decimals
        }
        EXPECT_EQ(est.MonthsDelayed(), c.Delayed);
    }
}

TEST_F(SSEstimatorTest, EnteredValues)
{
    TSSEstimator est;
    est.SetDOB(SSDate(1965, 2, 10));
    est.SetRetireAgeInt(64);
    est.SetRetireMonth(2);
    est.SetStartMethod(sssmManualAge);
    est.SetManualStartAge(64);   // starts in 2029, three years after 2026
    est.SetValueMethod(ssvmManualToday);
    est.SetManualValue(Currency(2000));
    est.SetRetireCOLA(3);
    // 2,000 x 1.03^3 = 2,185.454 -> 2,185.45.
    EXPECT_EQ(est.MonthlyValue(), SSMoney("2185.45"));
    est.SetValueMethod(ssvmManualRetirement);
    EXPECT_EQ(est.MonthlyValue(), Currency(2000));
    est.SetStartMethod(sssmNone);
    EXPECT_EQ(est.MonthlyValue(), Currency());
}

TEST_F(SSEstimatorTest, PIAFormulaAndWindfallInputs)
{
    TSSPIACalcDetails d;
    // AIME 8,000 in 2024: 1,056.60 + 1,889.28 + 138.30 = 3,084.18 -> 3,084.10.
    EXPECT_EQ(TSSEstimator::CalcSSIncome(2024, 30, 1.0, Currency(8000), d), SSMoney("3084.10"));
    EXPECT_EQ(d.Tier1Percent, 90);
    // 25 substantial years: first tier 65 %: 0.65 x 1,174 = 763.10; + 1,889.28 + 138.30 = 2,790.68 -> 2,790.60.
    EXPECT_EQ(TSSEstimator::CalcSSIncome(2024, 25, 1.0, Currency(8000), d), SSMoney("2790.60"));
    EXPECT_EQ(d.Tier1Percent, 65);
    EXPECT_EQ(TSSEstimator::CalcSSIncome(1936, 30, 1.0, Currency(8000)), Currency());

    // The windfall elimination does not reach a start from 2024 on.
    TSSEstimator est;
    SetUpWorker(est);
    est.SetSubjectToWEP(true);
    est.SetSubstantialEarningYears(25);
    EXPECT_EQ(est.SubstantialIncomeYears(), 30);
    EXPECT_EQ(est.PIA(), SSMoney("1128.60"));
}

TEST_F(SSEstimatorTest, ClassFunctions)
{
    int age = 0, months = 0;
    TSSEstimator::CalcSSFullRetireAgeYOB(1957, age, months);
    EXPECT_EQ(age, 66);
    EXPECT_EQ(months, 6);
    EXPECT_DOUBLE_EQ(TSSEstimator::CalcSSFullRetireAge(SSDate(1960, 1, 1)), 66 + 10 / 12.0);
    EXPECT_DOUBLE_EQ(TSSEstimator::CalcSSFullRetireAge(SSDate(1960, 1, 2)), 67.0);
    EXPECT_DOUBLE_EQ(TSSEstimator::GetAnnuaPostFRAAdjForBirthYear(1932), 0.0);
    EXPECT_DOUBLE_EQ(TSSEstimator::GetAnnuaPostFRAAdjForBirthYear(1936), 0.005);
    EXPECT_DOUBLE_EQ(TSSEstimator::GetAnnuaPostFRAAdjForBirthYear(1960), 2.0 / 300.0);
    EXPECT_NEAR(TSSEstimator::Avg10YearCOLA(), 3.11, 1e-9);

    // Carrying a benefit between ages.
    TDateTime start = 0;
    Currency income;
    TSSEstimator::CalcAdjAgeValue(SSDate(1960, 6, 15), 66, Currency(1000), 66, start, income);
    EXPECT_EQ(income, Currency(1000));
    TSSEstimator::CalcAdjAgeValue(SSDate(1960, 6, 15), 66, Currency(1000), 61, start, income);
    EXPECT_EQ(income, Currency());
    EXPECT_EQ(start, 0);
    // From full retirement age (67) to 70: 1,000 x 1.24 = 1,240.
    TSSEstimator::CalcAdjAgeValue(SSDate(1960, 6, 15), 67, Currency(1000), 70, start, income);
    EXPECT_EQ(income, Currency(1240));
    EXPECT_EQ(start, SSDate(2030, 6, 16));
    // From 70 back to 62: 1,240 / 1.24 = 1,000, then 60 months early x 0.70 = 700.
    TSSEstimator::CalcAdjAgeValue(SSDate(1960, 6, 15), 70, Currency(1240), 62, start, income);
    EXPECT_EQ(income, Currency(700));
}

TEST_F(SSEstimatorTest, RaisesEveryOtherYear)
{
    // Raise offset year 2028 (this year's raise day has passed): raises in 2026, 2028 ...;
    // 2027 gets the minimum raise only.
    TSSEstimator est;
    SetUpWorker(est);
    est.SetRaises(5);
    est.SetRaiseMethod(prrmEveryOtherYear);
    est.SetRaiseDayOfTheYear(1);
    est.SetUseMinimumRaise(true);
    est.SetMinimumAnnualRaise(1);
    est.StartDate();   // builds the history
    const TSSAnnualEarnings& e = est.AIMECalc().Earnings();
    EXPECT_EQ(est.AIMECalc().RaiseOffsetYear(), 2028);
    // 2026 60,000; 2027 x 1.01 = 60,600; 2028 x 1.05 = 63,630, of which 5/12 = 26,512.50.
    EXPECT_EQ(e.IncomeByYear(2026), Currency(60000));
    EXPECT_EQ(e.IncomeByYear(2027), Currency(60600));
    EXPECT_EQ(e.IncomeByYear(2028), SSMoney("26512.50"));
    // Going back from 2026: 2026 is a raise year, so 2025 = 60,000 / 1.05 = 57,142.86.
    EXPECT_EQ(e.IncomeByYear(2025), SSMoney("57142.86"));
}
