#include "calculators/paycheck/fed1040/PayFedYTD.h"

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

Currency Dollars(const char* aText)
{
    Currency c;
    Currency::TryParse(QString::fromLatin1(aText), c);
    return c;
}

// 2,000 a check, 26 a year, flat 10 % federal and 4 % state withholding on
// the wages left after the pre-tax lines; 5 % to the 403(b), 3 % to the 457.
class YTDReplayTest : public ::testing::Test
{
protected:
    YTDReplayTest() : FClock(DateTime::EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        RegisterTaxLibrary();
        ER.EditorMode = eemAdvanced;
        ER.SetFICARate(6.2);
        ER.SetMedicareRate(1.45);
        ER.SetPayPerYear(26);
        ER.SetWithholdingTable(wtBiWeekly);
        ER.TSA().SetFundTypeID(4);
        ER.TSA().SetPreTaxContribMethod(ecmPercent);
        ER.Four57().SetFundTypeID(2);
        ER.Four57().SetPreTaxContribMethod(ecmPercent);
        ER.SetPensionContribMethod(cmNone);
        P.SetEmployer(&ER);
        P.SetIncome(Dollars("2000"));
        P.SetTSAPercent(5);
        P.SetFour57Percent(3);
        P.SetFedUsePercent(true);
        P.SetFedPercent(10);
        P.SetStateUsePercent(true);
        P.SetStatePercent(4);
    }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
};

TEST_F(YTDReplayTest, NoChecksGiveZerosAndLeaveTheCheckNumber)
{
    for (int n : {0, -3}) {
        TYTDPaycheckCalculator ytd(P, n);
        for (double v : {ytd.Income(), ytd.AddIncome(), ytd.Sec125(), ytd.TSA(), ytd.Pension(), ytd.Four57(),
                         ytd.FederalTaxes(), ytd.StateTaxes()})
            EXPECT_EQ(v, 0) << n;
        EXPECT_EQ(P.CheckNo(), 0);
    }
}

TEST_F(YTDReplayTest, ScheduledLinesCountOnlyOnTheirChecks)
{
    // Section 125 of 100 and the 403(b) only on odd checks, the 457 on every check.
    P.SetSec125(Dollars("100"));
    ER.SetSchedule125(QStringLiteral("TFTFTFTFTFTFTFTFTFTFTFTFTF"));
    ER.TSA().SetSchedule(QStringLiteral("TFTFTFTFTFTFTFTFTFTFTFTFTF"));
    struct TCase
    {
        int Checks;
        double Income, Sec125, TSA, Four57;
    };
    const TCase cases[] = {
        {1, 2000, 100, 100, 60},
        {2, 4000, 100, 100, 120},
        {4, 8000, 200, 200, 240},
        {25, 50000, 1300, 1300, 1500},
    };
    for (const TCase& c : cases) {
        TYTDPaycheckCalculator ytd(P, c.Checks);
        EXPECT_DOUBLE_EQ(ytd.Income(), c.Income) << c.Checks;
        EXPECT_DOUBLE_EQ(ytd.Sec125(), c.Sec125) << c.Checks;
        EXPECT_DOUBLE_EQ(ytd.TSA(), c.TSA) << c.Checks;
        EXPECT_DOUBLE_EQ(ytd.Four57(), c.Four57) << c.Checks;
        EXPECT_DOUBLE_EQ(ytd.AddIncome(), 0);
        EXPECT_DOUBLE_EQ(ytd.Pension(), 0);
        // Withholding is added on every check, deductions or not: the sum of
        // what each check itself withholds.
        double fed = 0, state = 0;
        for (int i = 1; i <= c.Checks; ++i) {
            P.SetCheckNo(i);
            fed += P.FedTaxCalc().ToDouble();
            state += P.StateTaxCalc().ToDouble();
        }
        P.SetCheckNo(0);
        EXPECT_NEAR(ytd.FederalTaxes(), fed, 1e-9) << c.Checks;
        EXPECT_NEAR(ytd.StateTaxes(), state, 1e-9) << c.Checks;
        EXPECT_GT(ytd.FederalTaxes(), 0);
        EXPECT_EQ(P.CheckNo(), 0);
    }
    // A check without Section 125 and 403(b) withholds on more wages than one with them.
    TYTDPaycheckCalculator one(P, 1), two(P, 2);
    EXPECT_GT(two.FederalTaxes() - one.FederalTaxes(), one.FederalTaxes());
}

TEST_F(YTDReplayTest, HiddenFourFiftySevenCountsNothing)
{
    ER.HiddenFields().SetHide457(true);
    TYTDPaycheckCalculator ytd(P, 10);
    EXPECT_EQ(ytd.Four57(), 0);
    EXPECT_DOUBLE_EQ(ytd.TSA(), 1000);
}

TEST_F(YTDReplayTest, AdditionalIncomeOfZeroOrLessIsNeverAdded)
{
    struct TCase
    {
        const char* AddIncome;
        double Expected;
    };
    const TCase cases[] = {{"250", 750}, {"0", 0}, {"-250", 0}};
    ER.SetScheduleAddIncome(QStringLiteral("TTTF"));
    for (const TCase& c : cases) {
        P.SetAddIncome(Dollars(c.AddIncome));
        TYTDPaycheckCalculator ytd(P, 4);
        EXPECT_DOUBLE_EQ(ytd.AddIncome(), c.Expected) << c.AddIncome;
    }
}

TEST_F(YTDReplayTest, SummerPaySetAsideIsSubtracted)
{
    ER.SummerPay().SetActive(true);
    ER.SummerPay().SetSubtractValue(20);
    P.SetSummerPayMethod(spmERValues);
    TYTDPaycheckCalculator ytd(P, 3);
    EXPECT_DOUBLE_EQ(ytd.Income(), 3 * (2000 - 400));
}

TEST_F(YTDReplayTest, CentsAddUpWithoutDrift)
{
    // 0.1 of a dollar does not sum exactly in binary; the replay adds in ten-thousandths.
    P.SetIncome(Dollars("1000.10"));
    P.SetTSAPercent(0);
    P.SetFour57Percent(0);
    TYTDPaycheckCalculator ytd(P, 25);
    EXPECT_EQ(Currency(ytd.Income()), Dollars("25002.50"));
}

} // namespace
