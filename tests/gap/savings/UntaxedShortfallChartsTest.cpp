// The Taxation page's shortfall and savings charts of a tax-wise analysis
// whose schedule is missing (a federal table no longer stored): the federal
// couple with a 7,000 need, the client retiring two years after the spouse,
// is short 6,000 a month through 2027 and 2028 and no tax falls on it. The
// savings beside the charts hold that shortfall (135,609.44 in either money,
// worked by hand in the engine's savings tests); the charts show it at 0 %.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/savings/TaxationChartData.h"
#include "model/needs/RetireIncomeDollarModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class UntaxedShortfallChartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeFederalCouple();
        DropSampleTaxSchedule();
        TRetireCalcs& calcs = *H->Calcs;
        calcs.Settings().SetTaxMethod(rtmTaxWise);
        SampleDollarNeed(calcs, 7000);
        calcs.Client().SetRetireAgeInt(calcs.Client().RetireAgeInt() + 2);
        calcs.RetireValues().SetRetireROR(6);
        calcs.RetireValues().SetPreRetireROR(6);
        calcs.RetireValues().IncomeModels().DollarModel().SetMarginalTaxBracket(22);
    }
    TRetireSavingValues& Values() { return H->Calcs->RetireValues(); }
    static double Value(const TTaxChartSeries& aSeries, std::size_t aIndex)
    {
        return aIndex < aSeries.Values.size() && !std::isnan(aSeries.Values[aIndex]) ? aSeries.Values[aIndex] : 0;
    }
    static double Total(const TTaxChartSeries& aSeries)
    {
        double sum = 0;
        for (std::size_t i = 0; i < aSeries.Values.size(); ++i)
            sum += Value(aSeries, i);
        return sum;
    }

    std::unique_ptr<TSampleHousehold> H;
};

TEST_F(UntaxedShortfallChartsTest, TheSavingsBarsAddUpToTheWholeSavings)
{
    const double preTax = Values().CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, -1).ToDouble();
    const double afterTax = Values().CalcMonthlySavingsNeeded(0, rtsmAfterTaxMoney, 0, -1).ToDouble();
    ASSERT_DOUBLE_EQ(preTax, 135609.44);
    ASSERT_DOUBLE_EQ(afterTax, 135609.44);

    const TTaxChart byBracket = BuildAddSavingsChart(*H->Calcs, asvByTaxBracket);
    EXPECT_EQ(byBracket.Labels, QStringList{QStringLiteral("0%")});
    ASSERT_EQ(byBracket.Series.size(), 2u);
    EXPECT_DOUBLE_EQ(Total(byBracket.Series[0]), preTax);
    EXPECT_DOUBLE_EQ(Total(byBracket.Series[1]), afterTax);

    // Below today's 22 % bracket, so saved pre-tax.
    const TTaxChart byType = BuildAddSavingsChart(*H->Calcs, asvByAccountType);
    ASSERT_EQ(byType.Series.size(), 2u);
    EXPECT_DOUBLE_EQ(Value(byType.Series[0], 0), preTax);
    EXPECT_DOUBLE_EQ(Value(byType.Series[0], 1), 0.0);
    EXPECT_DOUBLE_EQ(Total(byType.Series[1]), 0.0);
}

TEST_F(UntaxedShortfallChartsTest, TheShortfallChartsHoldTheUntaxedShortfall)
{
    // The page calculates before its frames draw.
    Values().Calculate();
    const TTaxChart pie = BuildShortfallByBracketChart(*H->Calcs);
    ASSERT_EQ(pie.Slices.size(), 1u);
    EXPECT_EQ(pie.Slices[0].Label, QStringLiteral("0%"));
    EXPECT_DOUBLE_EQ(pie.Slices[0].Value, 144000.0);

    const TTaxChart byYear = BuildYearlyShortfallChart(*H->Calcs);
    ASSERT_EQ(byYear.Series.size(), 1u);
    EXPECT_EQ(byYear.Series[0].Title, QStringLiteral("0%"));
    const int y2027 = byYear.Labels.indexOf(QStringLiteral("2027"));
    const int y2028 = byYear.Labels.indexOf(QStringLiteral("2028"));
    ASSERT_GE(y2027, 0);
    ASSERT_GE(y2028, 0);
    EXPECT_DOUBLE_EQ(Value(byYear.Series[0], std::size_t(y2027)), 72000.0);
    EXPECT_DOUBLE_EQ(Value(byYear.Series[0], std::size_t(y2028)), 72000.0);
    EXPECT_DOUBLE_EQ(Total(byYear.Series[0]), 144000.0);
}

} // namespace
