// The insurance search over hand-built spouse months: its bracket, its limits,
// the term layers and a case worked month by month (HandWorkedCase.md).

#include "engine/pensionmax/PensionMaxCalcs.h"

#include "PMaxTestDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

namespace {

// aCount month-ends from aFirst (the month of death), the survivor of option
// 2 paid aOption2 before tax and of option 1 nothing.
void FillMonths(TPMaxSpouseValuesList& aMonths, TDateTime aFirst, int aCount, double aOption2, double aTaxRate,
                double aSpouseAge = 60)
{
    aMonths.Clear();
    TDateTime date = aFirst;
    for (int i = 0; i < aCount; ++i) {
        const TDateTime next = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(date), 1));
        const Currency pre = Currency(aOption2);
        aMonths.Add(std::make_unique<TPMaxSpouseValues>(
            csClient, date, i == 0 ? 0 : int(date - LastDayOfMonth(DateTime::IncMonth(date, -1))), 62 + i / 12.0,
            aSpouseAge + i / 12.0, Currency(), Currency(), pre, CentsHalfEven(pre.ToExtended() * (1 - aTaxRate))));
        date = next;
    }
}

// One month after the death whose need is aNeed, growth 0: the balance left is
// P - aNeed, so the search's answer can be read off directly.
void OneMonthNeed(TPMaxSpouseValuesList& aMonths, double aNeed)
{
    aMonths.Clear();
    aMonths.Add(std::make_unique<TPMaxSpouseValues>(csClient, PMaxDate(2030, 1, 31), 0, 62, 60, Currency(), Currency(),
                                                    Currency(), Currency()));
    aMonths.Add(std::make_unique<TPMaxSpouseValues>(csClient, PMaxDate(2030, 2, 28), 28, 62, 60, Currency(), Currency(),
                                                    Currency(aNeed), Currency(aNeed)));
}

struct InterestPayout : ::testing::Test
{
    InterestPayout() : PM(nullptr)
    {
        PM.SetManualPayoutMethod(pmmpmInterest);
        PM.SetManualPayoutRate(4);
        PM.SetSideFundFinalBalance(Currency(10000));
    }
    TDBPensionMax PM;
};

} // namespace

TEST_F(InterestPayout, TheHandWorkedCaseIsFoundWithinTheTolerance)
{
    // HandWorkedCase.md: 750.00 a month after tax for 24 months at 4 %, a 25 %
    // bracket and 10,000.00 left at the end need 26,889.57.
    TPMaxInsuanceNeed need;
    FillMonths(need.SpouseMonths, PMaxDate(2030, 1, 31), 25, 1000, 0.25);
    EXPECT_EQ(PM.GetLifeInsNeeded(need, QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_NEAR(need.WholeLifeIns.ToDouble(), 26889.57, 1.00);
    EXPECT_EQ(need.TermPolicies.Count(), 0);
    const TPMaxSpouseValues& first = need.SpouseMonths.Items(1);
    EXPECT_EQ(first.Days, 28);
    EXPECT_EQ(first.AfterTaxIncomeNeed(), Currency(750));
    EXPECT_NEAR(first._FMonthROR, 0.0030132, 5e-8);
    // January 2032 is a leap-year month.
    EXPECT_NEAR(need.SpouseMonths.Items(24)._FMonthROR, 0.0033275, 5e-8);
    EXPECT_GE(need.FinalSideFundBalance(), Currency(10000));
    EXPECT_LE(need.FinalSideFundBalance(), Currency(10001));
    // The final run writes every month: interest less its tax, the need out.
    EXPECT_EQ(first.SideFundWithdrawal, Currency(750) + first.Taxes - first.InterestEarned);
    EXPECT_EQ(first.Taxes, CentsHalfEven(first.InterestEarned.ToExtended() * 0.25));
}

TEST(PMaxSearch, TheBracketStopsWithinOneDollarAndHalvesOtherwise)
{
    const struct
    {
        double Need;
        bool FirstTrial;
    } cases[] = {
        // 0.40 to spare at 1,000,000.00: the first trial is the answer.
        {999999.60, true},
        // 1.50 over: the bracket is halved until it lands within 1.00.
        {999998.50, false},
        // Above the first bracket: widened to 10,000,000.00, then 100,000,000.00.
        {5000000, false},
        {50000000, false},
        {123.45, false},
    };
    for (const auto& c : cases) {
        TDBPensionMax pm(nullptr);
        pm.SetManualPayoutMethod(pmmpmInterest);
        TPMaxSpouseValuesList months;
        OneMonthNeed(months, c.Need);
        QString msg;
        const Currency found = pm.GetInsForPeriod(months, false, 0, Currency(), Currency(), msg);
        EXPECT_EQ(msg, QString()) << c.Need;
        if (c.FirstTrial) {
            EXPECT_EQ(found, Currency(1000000));
        }
        const double spare = (found - Currency(c.Need)).ToDouble();
        EXPECT_GE(spare, 0) << c.Need;
        EXPECT_LE(spare, 1.00) << c.Need;
        // Midpoints are whole cents.
        EXPECT_EQ(found.Raw() % 100, 0) << c.Need;
        // The final run leaves the answer as the opening balance.
        EXPECT_EQ(months.Items(0).SideFundBalance, found);
        EXPECT_EQ(months.Items(1).SideFundBalance, found - Currency(c.Need));
    }
}

TEST(PMaxSearch, ANeedBeyondTheWideningLimitIsAFailureNotAnAnswer)
{
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutMethod(pmmpmInterest);
    TPMaxSpouseValuesList months;
    OneMonthNeed(months, 5e11);
    QString msg;
    EXPECT_THROW(pm.GetInsForPeriod(months, false, 0, Currency(), Currency(), msg), EUnabeToResovlePensionMax);
    // Through the pair calculation the message names the options.
    TPMaxInsuanceNeed need;
    OneMonthNeed(need.SpouseMonths, 5e11);
    try {
        pm.GetLifeInsNeeded(need, QStringLiteral("Maximum"), QStringLiteral("Joint 50%"));
        ADD_FAILURE() << "no exception";
    } catch (const EUnabeToResovlePensionMax& e) {
        EXPECT_EQ(e.Message(), "Unable to calculate Pension Max [Maximum, Joint 50%]");
    }
}

TEST(PMaxSearch, ABracketThatClosesOutsideTheToleranceIsReported)
{
    // Growth of 100 % a month for ten months: a cent more at the start is
    // 10.24 more at the end, so no amount ends within 0 to 1.00 of the target.
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutMethod(pmmpmInterest);
    pm.SetTaxBracket(0);
    TPMaxSpouseValuesList months;
    FillMonths(months, PMaxDate(2030, 1, 31), 11, 1000, 0);
    for (int i = 1; i < months.Count(); ++i)
        months.Items(i)._FMonthROR = 1.0;
    QString msg;
    pm.GetInsForPeriod(months, false, 0, Currency(), Currency(5), msg);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Unable to resolve the life insurance needed"))) << msg.toStdString();
}

TEST(PMaxSearch, TooFewSpouseMonthsGiveTheMessageAndNoInsurance)
{
    TDBPensionMax pm(nullptr);
    TPMaxSpouseValuesList months;
    FillMonths(months, PMaxDate(2030, 1, 31), 1, 1000, 0.25);
    QString msg;
    EXPECT_EQ(pm.GetInsForPeriod(months, true, 0, Currency(), Currency(), msg), Currency());
    EXPECT_EQ(msg, "Spouse's life expectancy finished before client's retirement starts.");
}

TEST_F(InterestPayout, TermLayersAddUpToTheNeedAtTheFirstMonth)
{
    Clock::TFixedClock today(PMaxDate(2030, 1, 31));
    PM.SetTermPoliciesStart(pmtpsToday);
    PM.TermPolicies().Add(QStringLiteral("Twenty"), 20);
    PM.TermPolicies().Add(QStringLiteral("Ten"), 10);
    PM.UpdateTermPolicyEndDates();
    TPMaxInsuanceNeed need;
    FillMonths(need.SpouseMonths, PMaxDate(2030, 1, 31), 361, 1000, 0.25);
    ASSERT_EQ(PM.GetLifeInsNeeded(need, QStringLiteral("A"), QStringLiteral("B")), QString());
    ASSERT_EQ(need.TermPolicies.Count(), 2);
    const TPMaxTermInsurancePolicy& ten = need.TermPolicies.Items(0);
    const TPMaxTermInsurancePolicy& twenty = need.TermPolicies.Items(1);
    EXPECT_EQ(ten.Name, "Ten");
    EXPECT_EQ(ten.EndDate, PMaxDate(2040, 1, 31));
    EXPECT_EQ(twenty.EndDate, PMaxDate(2050, 1, 31));
    EXPECT_GT(ten.Insurance, Currency());
    EXPECT_GT(twenty.Insurance, Currency());
    // The whole-life amount covers a death from the 20-year policy's end.
    TPMaxSpouseValuesList copy;
    copy.Assign(need.SpouseMonths);
    QString msg;
    const Currency atTwenty = PM.GetInsForPeriod(copy, false, 240, Currency(), Currency(10000), msg);
    EXPECT_EQ(need.WholeLifeIns, atTwenty);
    const Currency atZero = PM.GetInsForPeriod(copy, false, 0, Currency(), Currency(10000), msg);
    EXPECT_EQ(need.WholeLifeIns + twenty.Insurance + ten.Insurance, atZero);
    EXPECT_EQ(need.TotalInsurance(), atZero);
    // After the ten-year policy only the longer ones stay in force.
    EXPECT_EQ(need.InsForDate(PMaxDate(2045, 6, 30)), need.WholeLifeIns + twenty.Insurance);
}

TEST(PMaxTermPolicies, EndTheDayBeforeTheirAnniversaryAndSortByTermThenName)
{
    Clock::TFixedClock today(PMaxDate(2030, 6, 30));
    TDBPensionMax pm(nullptr);
    pm.TermPolicies().Add(QStringLiteral("B"), 10);
    pm.TermPolicies().Add(QStringLiteral("a"), 10);
    pm.TermPolicies().Add(QStringLiteral("c"), 5);
    pm.UpdateTermPolicyEndDates();
    EXPECT_EQ(pm.TermPolicies().Items(0).OwnEndDate, PMaxDate(2040, 6, 30));
    EXPECT_EQ(pm.TermPolicies().Items(2).OwnEndDate, PMaxDate(2035, 6, 30));
    pm.TermPolicies().Sort();
    EXPECT_EQ(pm.TermPolicies().Items(0).Name, "c");
    EXPECT_EQ(pm.TermPolicies().Items(1).Name, "a");
    EXPECT_EQ(pm.TermPolicies().Items(2).Name, "B");
    EXPECT_EQ(pm.TermPolicies().IndexOfName(QStringLiteral("b")), 2);
}

TEST(PMaxTermPolicies, APolicyEndingAfterTheLastSpouseMonthIsInactive)
{
    Clock::TFixedClock today(PMaxDate(2030, 1, 31));
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutMethod(pmmpmInterest);
    pm.TermPolicies().Add(QStringLiteral("Long"), 40);
    pm.UpdateTermPolicyEndDates();
    TPMaxInsuanceNeed need;
    FillMonths(need.SpouseMonths, PMaxDate(2030, 1, 31), 25, 1000, 0.25);
    ASSERT_EQ(pm.GetLifeInsNeeded(need, QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_FALSE(pm.UseTermPolicies());
    EXPECT_EQ(need.TermPolicies.Count(), 0);
    EXPECT_GT(need.WholeLifeIns, Currency());
}

TEST(PMaxTermPolicies, AnnuitizedLayersAreMetTheCheaperWayAsTheWholeLifeAmountIs)
{
    // Worked by hand: 1,000.00 a month for the survivor from February 2030 to
    // December 2032 (35 months), annuitized at 12 % a year (1 % a month) with
    // no tax and the fund at 0 %, and 10,000.00 left at the end. Annuitizing
    // 100,000.00 pays the income whenever it is bought, and 10,000.00 set
    // aside is the balance: 110,000.00 for a death in any month. Annuitizing
    // everything instead needs 100,000 + 1,000,000 / m for m months left:
    // 141,666.67 for a death at the end of the first policy (24 months left),
    // which a layer worked that way would ask 31,666.67 more for.
    Clock::TFixedClock today(PMaxDate(2030, 1, 31));
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutMethod(pmmpmAnnuitizePercentPerYear);
    pm.SetManualPayoutRate(12);
    pm.SetTaxBracket(0);
    pm.SetSideFundRate(0);
    pm.SetSideFundFinalBalance(Currency(10000));
    pm.SetTermPoliciesStart(pmtpsToday);
    pm.TermPolicies().Add(QStringLiteral("Term Life #1"), 1);
    pm.TermPolicies().Add(QStringLiteral("Term Life #2"), 2);
    pm.UpdateTermPolicyEndDates();
    TPMaxInsuanceNeed need;
    FillMonths(need.SpouseMonths, PMaxDate(2030, 1, 31), 36, 1000, 0);
    ASSERT_EQ(pm.GetLifeInsNeeded(need, QStringLiteral("A"), QStringLiteral("B")), QString());
    // The search stops within 1.00 of the final balance: over the 12 months
    // after the second policy that is 0.0833 a month of annuity, 8.33 of price.
    EXPECT_GE(need.WholeLifeIns.ToDouble(), 110000);
    EXPECT_LE(need.WholeLifeIns.ToDouble(), 110008.34);
    EXPECT_NEAR(need.WholeLifeForFuturePrincipal.ToDouble(), 10000, 0.01);
    // An earlier death needs no more: neither term layer adds anything.
    ASSERT_EQ(need.TermPolicies.Count(), 2);
    EXPECT_EQ(need.TermPolicies.Items(0).Insurance, Currency());
    EXPECT_EQ(need.TermPolicies.Items(1).Insurance, Currency());
    EXPECT_EQ(need.TotalInsurance(), need.WholeLifeIns);
}

TEST(PMaxTermPolicies, AnIncomeAnnuityWhosePayoutStepsPastTheToleranceIsStillTheCheaperWay)
{
    // Worked by hand: 1,000.00 a month for 130 months after the death (one of
    // them 1,000.10), annuitized at 1 per thousand a month, no tax, the fund
    // at 0 % and 10,000.00 left at the end. A cent more of payout is 1.30 more
    // at the end, so the income-only annuity cannot end within 0 to 1.00 of
    // nothing left: 1,000.00 a month is 0.10 short, 1,000.01 is 1.20 over.
    // The least amount paying 1,000.01 is just above 1,000,005.00; with the
    // 10,000.00 set aside that is 1,010,005, far below annuitizing everything
    // (about 1,084,750 for the 118 months after the one-year policy, 1.08
    // over). A death at either time needs the same: the policy adds nothing.
    Clock::TFixedClock today(PMaxDate(2030, 1, 31));
    TDBPensionMax pm(nullptr);
    pm.SetManualPayoutMethod(pmmpmAnnuitizeDollarPerMonth);
    pm.SetManualPayoutRate(1);
    pm.SetTaxBracket(0);
    pm.SetSideFundRate(0);
    pm.SetSideFundFinalBalance(Currency(10000));
    pm.SetTermPoliciesStart(pmtpsToday);
    pm.TermPolicies().Add(QStringLiteral("Term Life #1"), 1);
    pm.UpdateTermPolicyEndDates();
    TPMaxInsuanceNeed need;
    FillMonths(need.SpouseMonths, PMaxDate(2030, 1, 31), 131, 1000, 0);
    TPMaxSpouseValues& last = need.SpouseMonths.Items(130);
    last = TPMaxSpouseValues(csClient, last.Date, last.Days, last.ClientAge, last.SpouseAge, Currency(), Currency(),
                             Currency(1000.10), Currency(1000.10));
    ASSERT_EQ(pm.GetLifeInsNeeded(need, QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_NEAR(need.WholeLifeForFuturePrincipal.ToDouble(), 10000, 0.01);
    EXPECT_GT(need.WholeLifeIns.ToDouble(), 1010005.00);
    EXPECT_LE(need.WholeLifeIns.ToDouble(), 1010005.02);
    ASSERT_EQ(need.TermPolicies.Count(), 1);
    EXPECT_LE(need.TermPolicies.Items(0).Insurance.ToDouble(), 0.02);
    // The amount found meets the final balance: the cent over, never short.
    EXPECT_NEAR(need.FinalSideFundBalance().ToDouble(), 10001.20, 0.005);
}
