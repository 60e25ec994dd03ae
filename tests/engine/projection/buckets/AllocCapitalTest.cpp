#include "engine/projection/buckets/AllocCapital.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"

#include "../../../TestPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TDateTime CapD(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

// A shortfall list: an opening row without need, then one row a month from
// February 2031 with the given shortfalls, all at aGrowth.
void FillCapList(TAllocActShortfallIncomes& aList, const std::vector<double>& aShortfalls, double aGrowth = 1.0)
{
    aList.Add(Currency(), CapD(2031, 1, 31));
    TDateTime date = CapD(2031, 1, 31);
    for (double s : aShortfalls) {
        date = DateTime::EndOfTheMonth(date + 1);
        TAllocActShortfallIncome& row = aList.Add(Currency(s), date);
        row.FFlexEffectiveROR = aGrowth;
        row.FFlexInverseROR = 1.0 / aGrowth;
    }
}

// ---- calendar

TEST(AllocMonthsTest, IndexOfDateAndRetiredDates)
{
    TAllocMonths months;
    months.Add(0, 0, CapD(2026, 12, 31));
    months.Add(31, 0, CapD(2027, 1, 31));
    months.Add(28, 1, CapD(2027, 2, 28));
    months.Add(31, 2, CapD(2027, 3, 31));
    EXPECT_EQ(months.IndexOfDate(CapD(2027, 2, 28) + 0.75), 2) << "whole days";
    EXPECT_EQ(months.IndexOfDate(CapD(2027, 3, 31)), 3);
    EXPECT_EQ(months.IndexOfDate(CapD(2027, 2, 15)), 0) << "a date not in the calendar";
    EXPECT_EQ(months.ClientRetiredDate(), CapD(2027, 2, 28));
    EXPECT_EQ(months.SpouseRetiredDate(), CapD(2027, 3, 31));
    EXPECT_TRUE(months.Items(2).FClientRetired);
    EXPECT_FALSE(months.Items(2).FIsLeapYear);

    months.Clear();
    months.Add(0, 0, CapD(2028, 2, 29));
    EXPECT_EQ(months.ClientRetiredDate(), -1.0) << "a new calendar forgets the old dates";
    EXPECT_TRUE(months.First().FIsLeapYear);
}

TEST(AllocRORTableTest, MonthFactorsCompoundToTheAnnualRate)
{
    TAllocRORTable table;
    table.Build(6.0);
    double year = 1.0;
    for (int days : {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31})
        year *= table.ForMonth(days, false).Growth;
    EXPECT_NEAR(year, 1.06, 1e-12);
    const TAllocMonthRate feb = table.ForMonth(29, true);
    EXPECT_NEAR(feb.Growth, std::pow(1.06, 29.0 / 366.0), 1e-14);
    EXPECT_DOUBLE_EQ(feb.Rate, feb.Growth - 1.0);
    EXPECT_DOUBLE_EQ(feb.Inverse, 1.0 / feb.Growth);
    EXPECT_DOUBLE_EQ(table.ForMonth(0, false).Growth, 1.0);
}

// ---- shortfall rows

TEST(AllocShortfallTest, FundingDrawsExcessBeforeFlexibleMoney)
{
    TAllocActShortfallIncome row(Currency(1000), CapD(2031, 2, 28));
    row.FExcessFixedIncomeBalance = Currency(150);
    row.FFlexBalance = Currency(10000);
    row.FFixedIncome = Currency(700);
    row.FundShortfall();
    EXPECT_EQ(row.FExcessFixedIncome, Currency(150));
    EXPECT_EQ(row.FFlexIncome, Currency(150));
    EXPECT_EQ(row.FFlexBalance, Currency(9850));
    EXPECT_EQ(row.GetShortfall(), Currency());

    TAllocActShortfallIncome over(Currency(500), CapD(2031, 3, 31));
    over.FFixedIncome = Currency(800);
    over.FundShortfall();
    EXPECT_EQ(over.FExcessFixedIncomeBalance, Currency(300)) << "fixed income above the need is kept";
    EXPECT_EQ(over.GetShortfall(), Currency()) << "never below 0";
}

TEST(AllocShortfallTest, AverageMinAndMax)
{
    TAllocActShortfallIncomes list;
    Currency lo(-1);
    Currency hi(-1);
    list.GetMinMaxShortfall(lo, hi);
    EXPECT_EQ(lo, Currency());
    EXPECT_EQ(hi, Currency());
    FillCapList(list, {100, 200, 400});
    EXPECT_EQ(list.GetTotalShortfall(), Currency(700));
    EXPECT_EQ(list.AvgShortfall(1), Currency(233.33));
    EXPECT_EQ(list.AvgShortfall(3), Currency(400)) << "one month: the plain sum";
    list.GetMinMaxShortfall(lo, hi);
    EXPECT_EQ(lo, Currency()) << "the opening row counts";
    EXPECT_EQ(hi, Currency(400));
}

// ---- searches

TEST(AllocSearchTest, FlexibleCapitalAtNoGrowthIsTheSumOfTheShortfalls)
{
    TAllocActShortfallIncomes list;
    FillCapList(list, std::vector<double>(12, 1000.0));
    const AllocSearch::TBalanceRule rule = [&list](Currency aCapital, bool aRecord) {
        Currency balance = aCapital;
        for (int k = 1; k < list.Count(); ++k) {
            balance = balance - list.Items(k).GetShortfall();
            if (aRecord)
                list.Items(k).FFlexBalance = balance;
        }
        return balance;
    };
    const TAllocSearchResult r = AllocSearch::FindCapital(rule, Currency(5000));
    EXPECT_TRUE(r.Found);
    EXPECT_LE((r.Value - Currency(12000)).Abs().Raw(), AllocSearch::BracketRaw);
    EXPECT_LE((list.Last().FFlexBalance).Abs().Raw(), AllocSearch::BracketRaw) << "the final run records the balances";
    EXPECT_EQ(list.AvgShortfall(1), Currency(1000));

    const TAllocSearchResult direct = AllocSearch::FindCapital(rule, Currency(12000));
    EXPECT_EQ(direct.Rounds, 0) << "a guess that already ends at 0 needs no search";
    EXPECT_EQ(direct.Value, Currency(12000));
}

TEST(AllocSearchTest, CapitalWithGrowthIsThePresentValue)
{
    TAllocActShortfallIncomes list;
    const double g = 1.004;
    FillCapList(list, std::vector<double>(24, 2500.0), g);
    const AllocSearch::TBalanceRule rule = [&list](Currency aCapital, bool) {
        Currency balance = aCapital;
        for (int k = 1; k < list.Count(); ++k)
            balance = CentsHalfEven(balance.ToExtended() * list.Items(k).FFlexEffectiveROR) - list.Items(k).GetShortfall();
        return balance;
    };
    double pv = 0;
    for (int k = 1; k <= 24; ++k)
        pv += 2500.0 / std::pow(g, k);
    const TAllocSearchResult r = AllocSearch::FindCapital(rule, list.GetTotalShortfall());
    EXPECT_TRUE(r.Found);
    EXPECT_NEAR(r.Value.ToDouble(), pv, 0.15);
}

TEST(AllocSearchTest, LevelFixedIncomeSavesEarlyExcessForLaterMonths)
{
    TAllocActShortfallIncomes list;
    FillCapList(list, {1000, 1000, 3000, 3000});
    const TAllocSearchResult r = AllocSearch::LevelFixedIncome(list);
    EXPECT_TRUE(r.Found);
    EXPECT_GT(r.Value, Currency(1000));
    EXPECT_LT(r.Value, Currency(3000));
    EXPECT_NEAR(r.Value.ToDouble(), 2000.0, 0.02) << "no growth: the average of the months";
    EXPECT_GT(list.Items(2).FExcessFixedIncomeBalance, Currency()) << "the short early months save their excess";
    EXPECT_GT(list.Items(3).FExcessFixedIncome, Currency()) << "a later month draws the saved excess first";
    EXPECT_EQ(list.Items(3).FFlexIncome, Currency());
    EXPECT_LE(list.GetTotalShortfall(), Currency(0.05)) << "the lower end leaves at most cents uncovered";
}

TEST(AllocSearchTest, LevelFixedIncomeCannotPayEarlierMonthsFromLaterExcess)
{
    TAllocActShortfallIncomes list;
    FillCapList(list, {3000, 3000, 3000, 1000, 1000, 1000});
    const TAllocSearchResult r = AllocSearch::LevelFixedIncome(list);
    EXPECT_TRUE(r.Found);
    EXPECT_NEAR(r.Value.ToDouble(), 1000.0, 0.02) << "any more would be left over at the end";
    EXPECT_NEAR(list.AvgShortfall(1).ToDouble(), 1000.0, 0.02) << "the flexible part covers the early months";
}

TEST(AllocSearchTest, SimulationResultSignsTellTooMuchFromTooLittle)
{
    TAllocActShortfallIncomes list;
    FillCapList(list, {500, 500}, 1.01);
    EXPECT_EQ(AllocSearch::SimulateFixedIncome(list, Currency(400)), Currency(-200));
    EXPECT_EQ(AllocSearch::SimulateFixedIncome(list, Currency(600)), Currency(201)) << "100 grown by 1 %, then 100 more";
    EXPECT_EQ(AllocSearch::SimulateFixedIncome(list, Currency(500)), Currency());
}

TEST(AllocSearchTest, ACapitalSearchWithoutAnAnswerSaysSo)
{
    int calls = 0;
    // No start capital runs this rule to 0: the bracket closes on nothing.
    const AllocSearch::TBalanceRule noRoot = [&calls](Currency, bool) {
        ++calls;
        return Currency(250);
    };
    const TAllocSearchResult r = AllocSearch::FindCapital(noRoot, Currency(1000));
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(r.Residual, Currency(250));
    EXPECT_LE(r.Rounds, AllocSearch::MaxRounds);
    EXPECT_EQ(calls, r.Rounds + 2) << "the first guess, each round, and the recording run";
}

} // namespace
