// The Retirement Years charts worked out from the single teacher of the
// sample households (figures worked by hand in the projection's tests): a
// need of 5,000 after a flat 10 % tax, 3,600 a month from the plan (3,672
// from September 2028), the 403(b) filling the rest until it runs out in
// August 2029 (1,542.52 short), then 1,630.40 short a month.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "gap/projection/RetireYearsChartData.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class RetireYearsChartTest : public ::testing::Test
{
protected:
    void SetUp() override { H = MakeSingleTeacher(); }
    TRetireYearsChartData Chart(TRetireChartVertAxis aAxis, TRetirementValuesView aView = rvvIncomes)
    {
        Options.VertAxis = aAxis;
        return TRetireYearsChartBuilder(*H->Calcs, Options).MultiYear(aView);
    }
    int MonthIdx(int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& m = H->Calcs->RetireValues().MonthlyValues();
        for (int i = 0; i < m.Count(); ++i)
            if (m[i].Year() == aYear && m[i].Month() == aMonth)
                return i;
        return -1;
    }
    static double At(const TRetireYearsSeries* aSeries, int aIdx)
    {
        return aSeries ? aSeries->Values.at(static_cast<std::size_t>(aIdx)) : -999;
    }

    std::unique_ptr<TSampleHousehold> H;
    TRetireYearsChartOptions Options;
};

} // namespace

TEST_F(RetireYearsChartTest, MonthlyBarsAreEachSourcesAfterTaxIncomeAndTheShortfallOfTheMonth)
{
    const TRetireYearsChartData data = Chart(rvMonthly);
    const TRetireYearsSeries* plan = data.SeriesByTitle(H->TeacherDB->Name());
    const TRetireYearsSeries* dc = data.SeriesByTitle(H->Teacher403b->Name());
    const TRetireYearsSeries* shortfall = data.SeriesByTitle(QStringLiteral("Shortfall"));
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(shortfall, nullptr);
    // The shortfall is stacked last, on top of the accounts.
    EXPECT_EQ(&data.Series.back(), shortfall);
    const int jan27 = MonthIdx(2027, 1);
    const int aug29 = MonthIdx(2029, 8);
    const int sep29 = MonthIdx(2029, 9);
    struct TCase
    {
        int Idx;
        double Plan, DC, Short;
    } cases[] = {
        // 3,600 and 1,955.56 before the 10 % tax: 3,240 + 1,760 = the 5,000 needed.
        {jan27, 3240.00, 1760.00, NAN},
        // 3,672 from the plan; 1,883.56 from the 403(b).
        {MonthIdx(2028, 9), 3304.80, 1695.20, NAN},
        // The last 169.64 of the 403(b), 1,542.52 short.
        {aug29, 3304.80, 152.68, 1542.52},
        // Nothing left: no segment at all, not a flat one.
        {sep29, 3369.60, NAN, 1630.40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Idx);
        EXPECT_NEAR(At(plan, c.Idx), c.Plan, 0.005);
        if (std::isnan(c.DC))
            EXPECT_TRUE(std::isnan(At(dc, c.Idx)));
        else
            EXPECT_NEAR(At(dc, c.Idx), c.DC, 0.005);
        if (std::isnan(c.Short))
            EXPECT_TRUE(std::isnan(At(shortfall, c.Idx)));
        else
            EXPECT_NEAR(At(shortfall, c.Idx), c.Short, 0.005);
    }
    // Captions in red exactly where a shortfall bar stands.
    EXPECT_EQ(data.RedPeriods.count(aug29), 1u);
    EXPECT_EQ(data.RedPeriods.count(jan27), 0u);
    EXPECT_EQ(*data.RedPeriods.begin(), aug29);
}

TEST_F(RetireYearsChartTest, TheYearViewShowsNoShortfallUntil2029)
{
    const TRetireYearsChartData data = Chart(rvAnnual);
    const TRetireYearsSeries* shortfall = data.SeriesByTitle(QStringLiteral("Shortfall"));
    ASSERT_NE(shortfall, nullptr);
    TRetireValuesTimePeriods& years = H->Calcs->RetireValues().AnnualValues();
    ASSERT_EQ(static_cast<int>(shortfall->Values.size()), years.Count());
    for (int i = 0; i < years.Count(); ++i) {
        SCOPED_TRACE(years[i].Year());
        if (years[i].Year() == 2029)
            EXPECT_NEAR(At(shortfall, i), 8064.12, 0.005);
        else
            EXPECT_TRUE(std::isnan(At(shortfall, i)));
    }
    EXPECT_EQ(data.LeftTitle, QStringLiteral("Projected Annual Incomes"));
}

TEST_F(RetireYearsChartTest, AxisTitlesAndLabelsFollowTheAxisChoices)
{
    // Without a spouse the ages are the client's alone.
    TRetireYearsChartData data = Chart(rvAvgMonthly);
    EXPECT_EQ(data.BottomTitle, QStringLiteral("Client's Age"));
    // A year's row is its last month: 65 at the end of 2027.
    EXPECT_EQ(data.Labels.value(0), QStringLiteral("65"));
    EXPECT_EQ(data.LeftTitle, QStringLiteral("Projected Average Monthly Incomes"));

    Options.HorzAxis = ribatRetireYear;
    data = Chart(rvMonthly);
    EXPECT_EQ(data.BottomTitle, QStringLiteral("Retirement Year"));
    EXPECT_EQ(data.Labels.value(0), QStringLiteral("1"));
    EXPECT_EQ(data.Labels.value(1), QString());
    EXPECT_EQ(data.Labels.value(11), QString());
    EXPECT_EQ(data.Labels.value(12), QStringLiteral("2"));
    EXPECT_EQ(data.Labels.value(24), QStringLiteral("3"));
    // The yearly tables count every period.
    data = Chart(rvAnnual);
    EXPECT_EQ(data.Labels.value(1), QStringLiteral("2"));

    Options.HorzAxis = ribatCalendarYear;
    data = Chart(rvAnnual);
    EXPECT_EQ(data.Labels.value(0), QStringLiteral("2027"));
}

TEST_F(RetireYearsChartTest, SimplifiedModeTotalsIncomeAndShortfallAndTheNeedLine)
{
    Options.DisplayMode = 1;
    Options.IncludeNeedLine = true;
    const TRetireYearsChartData data = Chart(rvMonthly);
    ASSERT_EQ(data.Series.size(), 3u);
    EXPECT_EQ(data.Series[0].Title, QStringLiteral("Income"));
    EXPECT_EQ(data.Series[2].Title, QStringLiteral("Income Needed"));
    EXPECT_FALSE(data.Series[2].IsBar());
    const int aug29 = MonthIdx(2029, 8);
    EXPECT_NEAR(data.Series[0].Values[static_cast<std::size_t>(aug29)], 3304.80 + 152.68, 0.005);
    EXPECT_NEAR(data.Series[2].Values[static_cast<std::size_t>(aug29)], 5000.00, 0.005);
    // The need line has a point in every period, even where the need is 0.
    EXPECT_EQ(data.Series[2].Values[0], 0.0);
    EXPECT_EQ(data.RedPeriods.count(aug29), 1u);
}

TEST_F(RetireYearsChartTest, BalancesAreTheAccountsThatKeepOne)
{
    const TRetireYearsChartData data = Chart(rvMonthly, rvvBalances);
    EXPECT_EQ(data.SeriesByTitle(QStringLiteral("Shortfall")), nullptr);
    const TRetireYearsSeries* dc = data.SeriesByTitle(H->Teacher403b->Name());
    ASSERT_NE(dc, nullptr);
    EXPECT_NEAR(At(dc, MonthIdx(2029, 7)), 169.64, 0.005);
    EXPECT_TRUE(std::isnan(At(dc, MonthIdx(2029, 8))));
    EXPECT_TRUE(data.RedPeriods.empty());
    EXPECT_EQ(data.LeftTitle, QStringLiteral("Projected End-of-Year\nAccount Balances"));
}

TEST_F(RetireYearsChartTest, TheOneYearPieListsPositiveAmountsInWholeDollarsAndTheShortfall)
{
    Options.VertAxis = rvAnnual;
    TRetireYearsChartBuilder builder(*H->Calcs, Options);
    TRetireValuesTimePeriods& years = H->Calcs->RetireValues().AnnualValues();
    int idx2029 = -1;
    for (int i = 0; i < years.Count(); ++i)
        if (years[i].Year() == 2029)
            idx2029 = i;
    ASSERT_GE(idx2029, 0);
    const TRetireYearsPieData incomes = builder.SingleYear(rvvIncomes, idx2029);
    EXPECT_EQ(incomes.Title, QStringLiteral("Projected Annual Incomes for 2029"));
    ASSERT_EQ(incomes.Slices.size(), 3u);
    // Ascending by income, the shortfall last.
    EXPECT_EQ(incomes.Slices[0].Label, H->Teacher403b->Name());
    EXPECT_EQ(incomes.Slices[1].Label, H->TeacherDB->Name());
    EXPECT_EQ(incomes.Slices[2].Label, QStringLiteral("Shortfall"));
    EXPECT_EQ(incomes.Slices[2].Value, 8064.0);
    EXPECT_TRUE(incomes.SubTitle.startsWith(QStringLiteral("Total Account Incomes: ")));

    // Past the end the year is the last one.
    const TRetireYearsPieData balances = builder.SingleYear(rvvBalances, 999);
    EXPECT_EQ(balances.PeriodIdx, years.Count() - 1);
    EXPECT_TRUE(balances.Title.contains(QStringLiteral("Balances for Year Ending ")));
    // The 403(b) is empty by then: no slice of 0.
    for (const TRetireYearsPieSlice& s : balances.Slices)
        EXPECT_GT(s.Value, 0.0);
}

TEST_F(RetireYearsChartTest, DistributionChangeYearsAreBandedOnlyOnAnAdvancedPageAskingForThem)
{
    H->Calcs->RetireValues().DistMgr().TaxNeutral().SetOrder(2028, {H->Teacher403b->InternalName()});
    Options.HighlightDistChanges = true;
    EXPECT_TRUE(Chart(rvAnnual).DistChangeIdx.empty());
    Options.Advanced = true;
    const TRetireYearsChartData data = Chart(rvAnnual);
    ASSERT_EQ(data.DistChangeIdx.size(), 1u);
    EXPECT_EQ(H->Calcs->RetireValues().AnnualValues()[data.DistChangeIdx[0]].Year(), 2028);
}
