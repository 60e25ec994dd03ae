#include "model/federal/FEGLIClass.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"

#include "FedFixtures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class FEGLITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 50 today, retiring at the end of June 2036 at 60, paid 2,000 every two weeks.
        F.DOB = D(1976, 6, 1);
        F.RetireAgeInt = 60;
        F.RetireMonth = 6;
        F.Salary = Currency(2000);
        F.PayPerYear = 26;
        F.YearsAfterRetire = 10;
        F.BasicCoverage = true;
    }
    // The first paycheck at or after aDate.
    const TFEGLIYear& CheckAt(TDateTime aDate)
    {
        for (int i = 0; i < F.Paychecks().Count(); ++i)
            if (F.Paychecks().Items(i).Date >= aDate)
                return F.Paychecks().Items(i);
        ADD_FAILURE() << "no paycheck after " << aDate;
        return F.Paychecks().Items(0);
    }
    Clock::TFixedClock FClock{D(2026, 12, 15)};
    TFEGLIClass F;
};

} // namespace

TEST_F(FEGLITest, BasicCoverageAndEmployeePremium)
{
    F.Calculate();
    ASSERT_TRUE(F.ErrorMsgs().isEmpty());
    const TFEGLIYear& first = F.Paychecks().Items(0);
    EXPECT_LT(first.Date, D(2026, 12, 15));
    // 52,000 a year: 52,000 + 2,000 of Basic at 0.16 per 1,000 a paycheck.
    EXPECT_EQ(first.BasicCoverage, Currency(54000));
    EXPECT_EQ(first.BasicPremium, Currency(8.64));
    EXPECT_EQ(F.CurrentInsurance(), Currency(54000));
    EXPECT_EQ(F.CurrentBiWeekly().Basic, Currency(8.64));
    EXPECT_EQ(F.CurrentAnnual().Basic, Currency(224.64));
    EXPECT_EQ(F.CurrentMonthly().Basic, Currency(18.72));
    EXPECT_EQ(F.RetireDate(), D(2036, 6, 30));
    EXPECT_NEAR(F.AvgsBiWeekly().Basic.ToDouble(), 8.64, 0.02);
    // Premiums are level while employed, so the sum to retirement is one premium per paycheck
    // up to the last one dated on or before the retirement date.
    int employedChecks = 0;
    while (employedChecks < F.Paychecks().Count() && F.Paychecks().Items(employedChecks).Date <= F.RetireDate())
        ++employedChecks;
    EXPECT_EQ(F.AccumAtRetire(), Currency(8.64) * employedChecks);

    // Postal employees pay nothing while employed.
    F.PostalEmployee = true;
    F.Calculate();
    EXPECT_EQ(F.Paychecks().Items(0).BasicPremium, Currency());

    // 24 paychecks a year: every premium is scaled by 26 / 24.
    F.PostalEmployee = false;
    F.PayPerYear = 24;
    F.Calculate();
    EXPECT_EQ(F.Paychecks().Items(0).BasicCoverage, Currency(50000));
    EXPECT_EQ(F.Paychecks().Items(0).BasicPremium, Currency(8.67));
}

TEST_F(FEGLITest, BasicInsuranceAmountIsPayRoundedUpPlusTwoThousandAtLeastTenThousand)
{
    // OPM, FEGLI Handbook "Types and Amounts of Insurance": the pay rounded up
    // to the next 1,000 plus 2,000 (Carlos: 48,586 gives 51,000); OPM's FEGLI
    // booklet: the greater of that and 10,000.
    struct TCase
    {
        double PerPaycheck;
        int PayPerYear;
        double Coverage;
    } const cases[] = {
        {4048.83, 12, 51000}, // 48,585.96 a year
        {2000, 26, 54000},    // exactly 52,000: no rounding up
        {500, 12, 10000},     // 6,000 + 2,000 is below the minimum
        {666.67, 12, 11000},  // 8,000.04 rounds up to 9,000
        {666.66, 12, 10000},  // 7,999.92: 8,000 + 2,000 equals the minimum
    };
    for (const auto& c : cases) {
        F.Salary = Currency(c.PerPaycheck);
        F.PayPerYear = c.PayPerYear;
        F.Calculate();
        ASSERT_TRUE(F.ErrorMsgs().isEmpty());
        EXPECT_EQ(F.Paychecks().Items(0).BasicCoverage, Currency(c.Coverage)) << c.PerPaycheck;
    }
}

TEST_F(FEGLITest, ExtraBenefitUnderFortyFive)
{
    F.DOB = D(1991, 12, 31); // 34 today
    F.RetireAgeInt = 57;
    F.RetireMonth = 12;
    F.Calculate();
    const TFEGLIYear& first = F.Paychecks().Items(0);
    // Doubled, with the premium on the amount before doubling.
    EXPECT_EQ(first.BasicCoverage, Currency(108000));
    EXPECT_EQ(first.BasicPremium, Currency(8.64));
    // 1.5 at 40, none from 45.
    EXPECT_EQ(CheckAt(D(2032, 1, 15)).BasicCoverage, Currency(54000 * 1.5));
    EXPECT_EQ(CheckAt(D(2037, 1, 15)).BasicCoverage, Currency(54000));
}

TEST_F(FEGLITest, RetireeBasicAndReductionsAfterSixtyFive)
{
    F.BasicAge65Reduction = brNone;
    F.Calculate();
    // Retired before 65: 2.5967 a month per 1,000, 12/26 of it a paycheck.
    EXPECT_EQ(CheckAt(D(2038, 1, 1)).BasicPremium, Currency(RoundCurrencyToCents(Currency(54 * 2.5967 * 12 / 26))));
    EXPECT_EQ(CheckAt(D(2044, 1, 1)).BasicPremium, Currency(RoundCurrencyToCents(Currency(54 * 2.25 * 12 / 26))));
    EXPECT_EQ(CheckAt(D(2044, 1, 1)).BasicCoverage, Currency(54000));

    // 75 percent reduction: 2 percent a month from the second month after 65, down to a quarter; no premium.
    F.BasicAge65Reduction = br75Percent;
    F.Calculate();
    EXPECT_EQ(F.ReductionStartDate(), D(2041, 8, 1));
    const TFEGLIYear& early = CheckAt(D(2041, 8, 1));
    EXPECT_DOUBLE_EQ(F.AgeReduction(0.75, 0.02, D(2041, 8, 1)), 0.02);
    EXPECT_EQ(early.BasicCoverage, RoundCurrencyToCents(Currency(54000 * (1 - F.AgeReduction(0.75, 0.02, early.Date)))));
    EXPECT_EQ(early.BasicPremium, Currency());
    EXPECT_EQ(CheckAt(D(2046, 1, 1)).BasicCoverage, Currency(13500));
    EXPECT_DOUBLE_EQ(F.AgeReduction(0.75, 0.02, D(2041, 7, 31)), 0);

    // 50 percent: 1 percent a month, at the reduced rate.
    F.BasicAge65Reduction = br50Percent;
    F.Calculate();
    EXPECT_EQ(CheckAt(D(2046, 1, 1)).BasicCoverage, Currency(27000));
    EXPECT_EQ(CheckAt(D(2046, 1, 1)).BasicPremium, Currency(RoundCurrencyToCents(Currency(27 * 0.75 * 12 / 26))));
}

TEST_F(FEGLITest, OptionAPremiumsFollowThePublishedRatesInRetirement)
{
    F.OptionACoverage = true;
    F.DOB = D(1971, 6, 1); // 55 today
    F.RetireAgeInt = 58;
    F.YearsAfterRetire = 12;
    F.Calculate();
    EXPECT_EQ(F.Paychecks().Items(0).OptionAPremium, Currency(1.80));
    EXPECT_EQ(F.Paychecks().Items(0).OptionACoverage, Currency(10000));
    // Retired at 61: annuitants pay OPM's monthly 13.00 from 60 to 64
    // (federalretirement.net "FEGLI Annuitant Costs", rates from 1 October
    // 2021), 6.00 on each biweekly paycheck (12/26 of it).
    EXPECT_TRUE(CheckAt(D(2032, 9, 1)).Retired);
    EXPECT_EQ(CheckAt(D(2032, 9, 1)).OptionAPremium, Currency(6));
    // 55 to 59: 3.90 a month, 1.80 a paycheck.
    EXPECT_EQ(CheckAt(D(2030, 9, 1)).OptionAPremium, Currency(1.80));
    // From 65 nothing, and the coverage falls to a quarter.
    EXPECT_EQ(CheckAt(D(2036, 9, 1)).OptionAPremium, Currency());
    EXPECT_EQ(CheckAt(D(2040, 1, 1)).OptionACoverage, Currency(2500));
}

TEST_F(FEGLITest, OptionBAndCMultiples)
{
    F.OptionBCoverage = true;
    F.OptionBMultiplier = 5;
    F.OptionBAge65ReduceMethod = fmrPartial;
    F.OptionBAge65MultiReduce = 2;
    F.OptionCCoverage = true;
    F.OptionCMultiplier = 2;
    F.OptionCSpouse = true;
    F.Dependents().Add(QStringLiteral("Ann"), false, D(2010, 5, 1));
    F.Dependents().Add(QStringLiteral("Bob"), false, D(2003, 5, 1)); // 23: no longer covered
    F.Calculate();
    const TFEGLIYear& first = F.Paychecks().Items(0);
    EXPECT_EQ(first.OptionBCoverage, Currency(260000));
    EXPECT_EQ(first.OptionBPremium, Currency(260 * 0.10)); // 50 to 54
    // Spouse 5,000 and one child 2,500, twice.
    EXPECT_EQ(first.OptionCCoverage, Currency(15000));
    EXPECT_EQ(first.OptionCPremium, Currency(2 * 0.83));

    // After the reduction start: 3 multiples in force, 2 reducing at 2 percent a month, free for an annuitant of 65.
    const TFEGLIYear& later = CheckAt(D(2042, 6, 1));
    const double h = 1 - F.AgeReduction(1, 0.02, later.Date);
    ASSERT_GT(h, 0);
    EXPECT_EQ(later.OptionBCoverage, Currency(156000) + RoundCurrencyToCents(Currency(h * 52000 * 2)));
    EXPECT_EQ(later.OptionBPremium, RoundCurrencyToCents(Currency(156 * 0.48)));
    EXPECT_EQ(CheckAt(D(2046, 6, 1)).OptionBCoverage, Currency(156000));
}

// An employee paid monthly pays OPM's monthly rates of 1 October 2021 (FedSmith
// and Government Executive copies of 86 FR 50382): Basic 0.3467 per 1,000,
// Option A 2.17 at 50 to 54, Option B 0.217 per 1,000 at 50 to 54. OPM rounds
// them, so 26/12 of the biweekly 0.16 and 0.10 would charge less.
TEST_F(FEGLITest, AMonthlyPayrollPaysThePublishedMonthlyRates)
{
    F.PayPerYear = 12;
    F.Salary = Currency(5000); // 60,000 a year; 50 today
    F.OptionACoverage = true;
    F.OptionBCoverage = true;
    F.OptionBMultiplier = 5;
    F.Calculate();
    ASSERT_TRUE(F.ErrorMsgs().isEmpty());
    const TFEGLIYear& first = F.Paychecks().Items(0);
    EXPECT_EQ(first.BasicCoverage, Currency(62000));
    EXPECT_EQ(first.BasicPremium, Currency(21.50));    // 62 x 0.3467 = 21.4954
    EXPECT_EQ(first.OptionAPremium, Currency(2.17));
    EXPECT_EQ(first.OptionBCoverage, Currency(300000));
    EXPECT_EQ(first.OptionBPremium, Currency(65.10));  // 300 x 0.217
    EXPECT_EQ(F.CurrentMonthly().OptionB, Currency(65.10));
}

TEST_F(FEGLITest, YearsKeyYearsAndTheProjectionToSeventy)
{
    F.Calculate();
    // One year per whole age, premiums summed.
    ASSERT_GT(F.Years().Count(), 10);
    EXPECT_EQ(static_cast<int>(F.Years().Items(0).Age), 50);
    EXPECT_EQ(static_cast<int>(F.Years().Items(1).Age), 51);
    EXPECT_EQ(F.CostToday(), F.Years().Items(0).Premium);
    EXPECT_EQ(F.Years().Items(1).Premium, F.Years().Items(1).BasicPremium);
    // A year's accumulated premium is that of its last paycheck.
    Currency through51;
    for (int i = 0; i < F.Paychecks().Count() && static_cast<int>(F.Paychecks().Items(i).Age) <= 51; ++i)
        through51 += F.Paychecks().Items(i).Premium;
    EXPECT_EQ(F.Years().Items(1).AccumPremium, through51);

    // Default key years: the next year, ages divisible by 5, and the years around retirement.
    QList<int> ages;
    for (int i = 0; i < F.KeyYears().Count(); ++i)
        ages << static_cast<int>(F.KeyYears().Items(i).Age);
    EXPECT_EQ(ages, (QList<int>{51, 55, 59, 60, 61, 65, 70}));

    // Custom selection from the settings.
    TPensionConfig setup;
    setup.FEGLICustomDefineKeyYears = true;
    setup.FEGLIShowCurrentYear = false;
    setup.FEGLIShowAgesDivisibleBy = false;
    setup.FEGLIShowAllYearsBetween = true;
    setup.FEGLIAllYearsStartAge = 62;
    setup.FEGLIAllYearsEndAge = 64;
    setup.FEGLIShowAgesNearRetire = false;
    TFEGLIClass custom(&setup);
    custom.Assign(F);
    EXPECT_TRUE(custom.DataAssigned());
    custom.Calculate();
    ages.clear();
    for (int i = 0; i < custom.KeyYears().Count(); ++i)
        ages << static_cast<int>(custom.KeyYears().Items(i).Age);
    EXPECT_EQ(ages, (QList<int>{62, 63, 64}));

    // A projection ending at 62 is carried to 70 for the reading and put back after it.
    F.YearsAfterRetire = 2;
    F.Calculate();
    const int checks = F.Paychecks().Count();
    EXPECT_GT(F.Age70Insurance(), Currency());
    EXPECT_GT(F.CostAt70(), Currency());
    EXPECT_EQ(F.YearsAfterRetire, 2);
    EXPECT_EQ(F.Paychecks().Count(), checks);
}

TEST_F(FEGLITest, InputErrorsStopTheProjection)
{
    F.YearsAfterRetire = 51;
    F.Calculate();
    EXPECT_EQ(F.ErrorMsgs(), QStringList{QStringLiteral("Years after retirement must be between 0 and 50.")});
    EXPECT_TRUE(F.Paychecks().IsEmpty());
    EXPECT_EQ(F.CurrentInsurance(), Currency());
    F.YearsAfterRetire = 10;
    F.PayPerYear = 0;
    F.Calculate();
    EXPECT_EQ(F.ErrorMsgs(), QStringList{QStringLiteral("# of paychecks per year must be greater then zero")});
}

TEST_F(FEGLITest, RaisesOnTheRaisePaycheckUntilRetirement)
{
    F.RaiseValue = 3;
    F.RaisesCheckNo = 1;
    F.Calculate();
    EXPECT_EQ(CheckAt(D(2027, 1, 20)).Salary, Currency(2060));
    EXPECT_EQ(CheckAt(D(2028, 1, 20)).Salary, Currency(2121.80));
    // No salary and no raise once retired.
    EXPECT_EQ(CheckAt(D(2037, 1, 20)).Salary, Currency());
}

// Retiring at the end of June 2027 at 60 (born 15 June 1967): the biweekly paycheck of
// 1 or 2 July is the first one after the retirement date, and its age (60.04 in hundredths)
// is still below the retirement age of 60.0416. OPM's rates of 1 October 2021: an employee
// pays 0.16 per 1,000 a paycheck, an annuitant under 65 without reduction 2.5967 a month.
TEST_F(FEGLITest, ThePaycheckAfterTheRetirementDatePaysTheAnnuitantRates)
{
    F.DOB = D(1967, 6, 15);
    F.Calculate();
    ASSERT_EQ(F.RetireDate(), D(2027, 6, 30));
    const TFEGLIYear& last = F.Paychecks().Items([this] {
        int i = 0;
        while (F.Paychecks().Items(i + 1).Date <= F.RetireDate())
            ++i;
        return i;
    }());
    const TFEGLIYear& after = CheckAt(D(2027, 7, 1));
    ASSERT_LE(after.Date, D(2027, 7, 2));
    ASSERT_LT(after.Age, F.RetireAgeDbl());

    EXPECT_FALSE(last.Retired);
    EXPECT_EQ(last.BasicPremium, Currency(8.64));
    EXPECT_EQ(last.Salary, Currency(2000));
    EXPECT_TRUE(after.Retired);
    EXPECT_EQ(after.Salary, Currency());
    EXPECT_EQ(after.BasicPremium, RoundCurrencyToCents(Currency(54 * 2.5967 * 12 / 26)));
    // The premiums to retirement are the employee's only.
    int employed = 0;
    while (F.Paychecks().Items(employed).Date <= F.RetireDate())
        ++employed;
    EXPECT_EQ(F.AccumAtRetire(), Currency(8.64) * employed);
}

TEST(FEGLICodeTest, TheSeventyFiveEnrolmentCodes)
{
    EXPECT_EQ(FEGLICodes().size(), 75u);
    struct TCase
    {
        const char* Code;
        bool Basic, OptionA;
        int B, C;
        const char* Descrip;
    };
    const TCase cases[] = {
        {"A0", false, false, 0, 0, "An employee in a position excluded from FEGLI coverage by law or regulation."},
        {"A1", false, false, 0, 0, "FEGLI coverage as an employee ended due to completion of 12 months in nonpay status."},
        {"B0", false, false, 0, 0, "Waived"},
        {"C0", true, false, 0, 0, "Basic only"},
        {"D0", true, true, 0, 0, "Basic + Option A"},
        {"E1", true, false, 0, 1, "Basic + Option C (1x)"},
        {"F5", true, true, 0, 5, "Basic + Option A + Option C (5x)"},
        {"G0", true, false, 1, 0, "Basic + Option B (1x)"},
        {"H0", true, true, 1, 0, "Basic + Option B (1x) + Option A"},
        {"O0", true, false, 3, 0, "Basic + Option B (3x)"},
        {"N3", true, true, 2, 3, "Basic + Option B (2x) + Option A + Option C (3x)"},
        {"Z5", true, true, 5, 5, "Basic + Option B (5x) + Option A + Option C (5x)"},
    };
    for (const auto& c : cases) {
        const TFEGLICode* code = FEGLICodeByName(QString::fromLatin1(c.Code));
        ASSERT_NE(code, nullptr) << c.Code;
        EXPECT_EQ(code->Basic, c.Basic) << c.Code;
        EXPECT_EQ(code->OptionA, c.OptionA) << c.Code;
        EXPECT_EQ(code->OptionBMulti, c.B) << c.Code;
        EXPECT_EQ(code->OptionB, c.B > 0) << c.Code;
        EXPECT_EQ(code->OptionCMulti, c.C) << c.Code;
        EXPECT_EQ(code->Descrip, QString::fromLatin1(c.Descrip)) << c.Code;
    }
    EXPECT_EQ(FEGLICodes()[4].FEGLICode, QStringLiteral("D0"));
    EXPECT_EQ(FEGLICodes().back().FEGLICode, QStringLiteral("Z5"));
    EXPECT_EQ(FEGLICodeByName(QStringLiteral("P1")), nullptr);
}

namespace {

// A failing comparison of amounts names the amounts, not the bytes that hold them.
TEST(FedTestPrintersTest, AFailedAmountComparisonShowsTheAmounts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Currency(1234.56), Currency(7)), "Which is: 1234.56");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Currency(1234.56), Currency(-0.5)), "Which is: -0.5");
}

} // namespace
// The averages to retirement are the premiums of the paychecks from the current one to the
// retirement one, per paycheck and then per period. Worked by hand for a monthly-paid employee
// born 15 June 1962, 6,000 a month, retiring at the end of June 2027 (OPM's monthly rates of
// 1 October 2021): paychecks 30 November 2026 to 30 June 2027, eight of them.
TEST(FEGLIAveragesTest, AveragesHoldThePremiumsOfThePaychecksInThePeriod)
{
    Clock::TFixedClock clock{D(2026, 12, 29)};
    TFEGLIClass F;
    F.DOB = D(1962, 6, 15);
    F.RetireAgeInt = 65;
    F.RetireMonth = 6;
    F.Salary = Currency(6000);
    F.PayPerYear = 12;
    F.YearsAfterRetire = 10;
    F.BasicCoverage = true;
    F.OptionBCoverage = true;
    F.OptionBMultiplier = 1;
    F.Calculate();
    ASSERT_TRUE(F.ErrorMsgs().isEmpty());
    ASSERT_EQ(F.RetireDate(), D(2027, 6, 30));
    ASSERT_EQ(F.Paychecks().Items(0).Date, D(2026, 11, 30));

    // Basic is level: 74 x 0.3467 = 25.6558 each month, so its average is the premium itself.
    EXPECT_EQ(F.CurrentMonthly().Basic, Currency(25.66));
    EXPECT_EQ(F.AvgsMonthly().Basic, Currency(25.66));
    EXPECT_EQ(F.AvgsBiWeekly().Basic, Currency(11.84)); // 25.66 x 12 / 26 = 11.843
    EXPECT_EQ(F.AvgsAnnual().Basic, Currency(307.92));

    // Option B (72,000) is 72 x 0.867 = 62.42 to 64 and 72 x 1.040 = 74.88 on the 30 June
    // paycheck at 65: (7 x 62.42 + 74.88) / 8 = 511.82 / 8 = 63.9775.
    EXPECT_EQ(F.AvgsMonthly().OptionB, Currency(63.98));
    EXPECT_EQ(F.AvgsBiWeekly().OptionB, Currency(29.53)); // 511.82 x 12 / 26 / 8 = 29.528
    EXPECT_EQ(F.AvgsAnnual().OptionB, Currency(767.73));  // 511.82 x 12 / 8
    EXPECT_EQ(F.AvgsMonthly().Total(), Currency(89.64));

    // Retired already: no period, no averages.
    F.RetireAgeInt = 64;
    F.Calculate();
    EXPECT_EQ(F.AvgsMonthly().Total(), Currency());
}
