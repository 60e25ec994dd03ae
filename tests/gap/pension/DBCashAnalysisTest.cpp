// The cash-balance analysis' settings, its rows condensed to calendar years
// and averages, and the cash projected and searched for its break-even rate.

#include "../../TestPrinters.h"

#include "foundation/settings/SetupDBAnalysisClass.h"
#include "foundation/types/MemIniFile.h"
#include "gap/pension/DBCashBalanceMath.h"
#include "gap/pension/DBPlanPromptAnalysisClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Monthly rows from the last day of aMonth/aYear on: row 0 the starting month
// with no income lost, then aCount months losing aLost each.
TDBPlanAnalysisIncomes CashMonths(int aYear, int aMonth, int aCount, Currency aLost)
{
    TDBPlanAnalysisIncomes rows;
    TDateTime prev = DateTime::EndOfTheMonth(DateTime::EncodeDate(aYear, aMonth, 1));
    rows.Add(60, 0, prev, Currency(), Currency());
    for (int i = 1; i <= aCount; ++i) {
        const TDateTime date = DateTime::EndOfTheMonth(DateTime::IncMonth(DateTime::EncodeDate(aYear, aMonth, 1), i));
        rows.Add(60 + i / 12, static_cast<std::uint16_t>(date - prev), date, Currency(1000), Currency(1000) - aLost);
        prev = date;
    }
    return rows;
}

} // namespace

TEST(DBAnalysisSetupTest, RatesOfReturnAndTheirText)
{
    struct TCase
    {
        bool Custom;
        double Init, Inc;
        int Count;
        std::vector<double> Rates;
        const char* Text;
    };
    const TCase cases[] = {
        {false, 10, 2, 3, {4, 6, 8}, "4%, 6%, or 8%"},
        {true, 10, 2, 3, {10, 12}, "10% or 12%"},       // 14 is above 12
        {true, 13, 2, 3, {4, 6, 8}, "4%, 6%, or 8%"},   // nothing at or under 12
        {true, 4.5, 1, 1, {4.5}, "4.5%"},
        {true, 5, 0, 2, {5, 5}, "5% or 5%"},            // equal rates are kept
        {true, 1, 1, 7, {1, 2, 3}, "1%, 2%, or 3%"},    // a row has three slots
        {true, 4, 2, 0, {4, 6, 8}, "4%, 6%, or 8%"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TDBAnalysisSetup setup;
        setup.UseCustomRORs = c.Custom;
        setup.InitROR = c.Init;
        setup.RORInc = c.Inc;
        setup.RORCount = c.Count;
        std::vector<double> rates;
        setup.GetRORs(rates);
        EXPECT_EQ(rates, c.Rates);
        EXPECT_EQ(setup.RORText(), QString::fromLatin1(c.Text));
    }
}

TEST(DBAnalysisSetupTest, StoredValuesAreReadWithinTheirRanges)
{
    TMemIniFile ini;
    TDBAnalysisSetup setup;
    setup.LoadSettings(ini);
    EXPECT_EQ(setup.RowData, pagdAvgMonthly);
    EXPECT_EQ(setup.ColumnsVisible, pacvAll);
    EXPECT_EQ(setup.NumYears, 20);
    EXPECT_FALSE(setup.UseCustomRORs);
    EXPECT_EQ(setup.RORCount, 3);
    EXPECT_EQ(setup.InitROR, 4);
    EXPECT_EQ(setup.RORInc, 2);
    EXPECT_TRUE(setup.IncludeSurvivorBenefitGrid);

    setup.RowData = pagdMonthly;
    setup.ColumnsVisible = pacvWithDist;
    setup.NumYears = 35;
    setup.InitROR = 4.25;
    setup.SaveSettings(ini);
    TDBAnalysisSetup back;
    back.LoadSettings(ini);
    EXPECT_EQ(back.RowData, pagdMonthly);
    EXPECT_EQ(back.ColumnsVisible, pacvWithDist);
    EXPECT_EQ(back.NumYears, 35);
    EXPECT_EQ(back.InitROR, 4.25);

    const QString s = QStringLiteral("DBAnalysisConfig");
    ini.WriteInteger(s, QStringLiteral("RowData"), 3);
    ini.WriteInteger(s, QStringLiteral("ColumnsVisible"), -1);
    ini.WriteInteger(s, QStringLiteral("NumYears"), 80);
    back.LoadSettings(ini);
    EXPECT_EQ(back.RowData, pagdAvgMonthly);
    EXPECT_EQ(back.ColumnsVisible, pacvAll);
    EXPECT_EQ(back.NumYears, 50);
    ini.WriteInteger(s, QStringLiteral("NumYears"), 2);
    back.LoadSettings(ini);
    EXPECT_EQ(back.NumYears, 10);
}

TEST(DBPlanAnalysisIncomesTest, MonthsCondenseToCalendarYearsAndAverages)
{
    // From June: row 0 is June alone, then July to December (six months), then full years.
    const TDBPlanAnalysisIncomes monthly = CashMonths(2027, 6, 30, Currency(100));
    TDBPlanAnalysisIncomes annual;
    annual.CalcAnnualValues(monthly);
    ASSERT_EQ(annual.Count(), 4);
    EXPECT_EQ(annual.Items(0).Month(), 6);
    EXPECT_EQ(annual.Items(1).Month(), 12);
    EXPECT_EQ(annual.Items(1).Year(), 2027);
    EXPECT_EQ(annual.Items(1).Count(), 6);
    EXPECT_EQ(annual.Items(1).DiffIncome(), Currency(600));
    EXPECT_EQ(annual.Items(1).OrigIncome(), Currency(6000));
    EXPECT_EQ(annual.Items(2).Count(), 12);
    EXPECT_EQ(annual.Items(2).DiffIncome(), Currency(1200));
    // The last year holds what is left: January to December 2029 is cut at month 30.
    EXPECT_EQ(annual.Items(3).Count(), 12);
    EXPECT_EQ(annual.Items(3).Date(), monthly.Items(30).Date());

    TDBPlanAnalysisIncomes average;
    average.CalcAvgMonthlyValues(annual);
    ASSERT_EQ(average.Count(), 4);
    EXPECT_EQ(average.Items(0).DiffIncome(), Currency());
    EXPECT_EQ(average.Items(1).DiffIncome(), Currency(100));
    EXPECT_EQ(average.Items(2).DiffIncome(), Currency(100));
    EXPECT_EQ(average.Items(2).OrigIncome(), Currency(1000));

    // Averages round to cents, halves to even: 200.01 over two months is 100.005.
    TDBPlanAnalysisIncomes three;
    three.Add(60, 0, DateTime::EncodeDate(2027, 10, 31), Currency(), Currency());
    three.Add(60, 30, DateTime::EncodeDate(2027, 11, 30), Currency(100), Currency());
    three.Add(60, 31, DateTime::EncodeDate(2027, 12, 31), Currency(100.01), Currency());
    TDBPlanAnalysisIncomes threeYears;
    threeYears.CalcAnnualValues(three);
    ASSERT_EQ(threeYears.Count(), 2);
    EXPECT_EQ(threeYears.Items(1).DiffIncome(), Currency(200.01));
    TDBPlanAnalysisIncomes threeAverage;
    threeAverage.CalcAvgMonthlyValues(threeYears);
    EXPECT_EQ(threeAverage.Items(1).DiffIncome(), Currency(100));

    TDBPlanAnalysisIncomes single;
    single.Add(60, 0, DateTime::EncodeDate(2027, 1, 31), Currency(1), Currency());
    annual.CalcAnnualValues(single);
    EXPECT_EQ(annual.Count(), 0);
}

TEST(DBCashBalanceMathTest, ExhaustedBalancesStayAtZero)
{
    TDBPlanAnalysisIncomes rows = CashMonths(2027, 1, 24, Currency(500));
    EXPECT_EQ(TDBCashBalanceMath::Project(rows, 0, Currency(3000), 0, false), cpeComplete);
    EXPECT_EQ(rows.Items(0).BalanceWithDist(0), Currency(3000));
    EXPECT_EQ(rows.Items(5).BalanceWithDist(0), Currency(500));
    EXPECT_EQ(rows.Items(6).BalanceWithDist(0), Currency());
    EXPECT_EQ(rows.Items(7).BalanceWithDist(0), Currency());
    EXPECT_EQ(rows.Items(24).BalanceWithDist(0), Currency());
    EXPECT_EQ(rows.Items(24).BalanceNoDist(0), Currency(3000));
    // 0 % a year: untouched it stays; searching, it runs out.
    EXPECT_EQ(TDBCashBalanceMath::Project(rows, 0, Currency(3000), -1, true), cpeRunOut);
}

TEST(DBCashBalanceMathTest, OneYearAtFivePercentGrowsByFivePercent)
{
    // Twelve months of a 365-day year compound to exactly the annual rate.
    TDBPlanAnalysisIncomes rows = CashMonths(2026, 12, 12, Currency());
    TDBCashBalanceMath::Project(rows, 5, Currency(100000), 1, false);
    EXPECT_NEAR(rows.Items(12).BalanceNoDist(1).ToDouble(), 105000, 0.06);
    EXPECT_EQ(rows.Items(12).BalanceWithDist(1), rows.Items(12).BalanceNoDist(1));
}

TEST(DBCashBalanceMathTest, BreakEvenFindsTheRateTheBalanceWasBuiltAt)
{
    // The balance that pays 1,000 a month for 20 years at 5 %: the present
    // value of the payments, discounted day by day as the projection grows it.
    TDBPlanAnalysisIncomes rows = CashMonths(2027, 1, 240, Currency(1000));
    long double pv = 0;
    long double discount = 1;
    for (int p = 1; p < rows.Count(); ++p) {
        const int length = rows.Items(p).LeapYear() ? 366 : 365;
        discount /= std::pow(1.05L, static_cast<long double>(rows.Items(p).Days()) / length);
        pv += 1000 * discount;
    }
    double rate = 0;
    ASSERT_TRUE(TDBCashBalanceMath::BreakEvenROR(rows, Currency(static_cast<double>(pv)), rate));
    EXPECT_NEAR(rate, 5, 0.0001);

    // A balance that even 100 % cannot stretch over the lost income: no rate.
    EXPECT_FALSE(TDBCashBalanceMath::BreakEvenROR(rows, Currency(50), rate));
    EXPECT_EQ(rate, 0);
}
