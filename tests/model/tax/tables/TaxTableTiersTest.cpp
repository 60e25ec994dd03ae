#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/tables/TaxTableTiers.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A configured schedule of (upper bound, rate) tiers; a negative bound is the open top.
TTaxTableTiers Schedule(const std::vector<std::pair<double, double>>& aTiers)
{
    TTaxTableTiers tiers;
    for (const auto& [high, rate] : aTiers)
        tiers.Add(high < 0 ? Currency(-1) : Currency(high), rate);
    tiers.Configure();
    return tiers;
}

TEST(TaxTableTiers, BuiltInModelsAreConfiguredFromTheirSchedules)
{
    const TBaseFederalTaxTableModelClasses& classes = BaseFederalTaxTableModelClasses();
    ASSERT_EQ(classes.Count(), 16);
    for (int i = 0; i < classes.Count(); ++i) {
        const auto model = classes[i]->Create();
        const TTaxTableTiers& tiers = model->TaxTableTiers();
        SCOPED_TRACE(model->Descrip().toStdString());
        ASSERT_GE(tiers.Count(), 5);
        Currency low;
        Currency base;
        for (int t = 0; t < tiers.Count(); ++t) {
            EXPECT_EQ(tiers[t].Low(), low);
            EXPECT_EQ(tiers[t].BaseTax(), base);
            EXPECT_EQ(tiers[t].AfterTaxLow(), low - base);
            if (t + 1 < tiers.Count()) {
                ASSERT_GT(tiers[t].High(), low);
                EXPECT_EQ(tiers[t].PreTaxIncome(), tiers[t].High() - low);
                EXPECT_EQ(tiers[t].BracketIncome1(), tiers[t].PreTaxIncome() - tiers[t].BracketTax());
                EXPECT_EQ(tiers[t].AfterTaxHigh(), tiers[t].High() - base - tiers[t].BracketTax());
                base += tiers[t].BracketTax();
                low = tiers[t].High();
            }
        }
        EXPECT_EQ(tiers.Last().High(), Currency(-1));
        EXPECT_EQ(tiers.Last().BracketTax(), Currency(-1));
    }
}

TEST(TaxTableTiers, Single2024TierValues)
{
    const TFederal2024Single model;
    const TTaxTableTiers& t = model.TaxTableTiers();
    struct TCase
    {
        int Tier;
        const char *Low, *BaseTax, *BracketTax, *AfterLow, *AfterHigh;
    };
    const TCase cases[] = {
        {0, "0", "0", "1160", "0", "10440"},
        {1, "11600", "1160", "4266", "10440", "41724"},
        {2, "47150", "5426", "11742.50", "41724", "83356.50"},
        {6, "609350", "183647.25", "-1", "425702.75", "-1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tier);
        EXPECT_EQ(t[c.Tier].Low(), Money(c.Low));
        EXPECT_EQ(t[c.Tier].BaseTax(), Money(c.BaseTax));
        EXPECT_EQ(t[c.Tier].BracketTax(), Money(c.BracketTax));
        EXPECT_EQ(t[c.Tier].AfterTaxLow(), Money(c.AfterLow));
        EXPECT_EQ(t[c.Tier].AfterTaxHigh(), Money(c.AfterHigh));
    }
    const TFederal2024Joint joint;
    EXPECT_EQ(joint.TaxTableTiers()[1].Low(), Currency(23200));
    EXPECT_EQ(joint.TaxTableTiers()[1].BaseTax(), Currency(2320));
}

TEST(TaxTableTiers, TaxDueAtAndAroundBounds)
{
    const TFederal2024Single single2024;
    const TFederal2020Single single2020;
    struct TCase
    {
        const TTaxTableTiers& Tiers;
        const char* Income;
        const char* Tax;
    };
    const TCase cases[] = {
        {single2024.TaxTableTiers(), "0", "0"},
        {single2024.TaxTableTiers(), "-500", "0"},
        {single2024.TaxTableTiers(), "11599", "1159.90"},
        {single2024.TaxTableTiers(), "11600", "1160"},
        {single2024.TaxTableTiers(), "11601", "1160.12"},
        {single2024.TaxTableTiers(), "47150", "5426"},
        {single2024.TaxTableTiers(), "47151", "5426.22"},
        {single2024.TaxTableTiers(), "100525", "17168.50"},
        {single2024.TaxTableTiers(), "100526", "17168.74"},
        {single2024.TaxTableTiers(), "191950", "39110.50"},
        {single2024.TaxTableTiers(), "191951", "39110.82"},
        {single2024.TaxTableTiers(), "243725", "55678.50"},
        {single2024.TaxTableTiers(), "243726", "55678.85"},
        {single2024.TaxTableTiers(), "609350", "183647.25"},
        {single2024.TaxTableTiers(), "609351", "183647.62"},
        // The published 2020 single 24 percent tier runs to 163,300.
        {single2020.TaxTableTiers(), "162000", "32959.50"},
        {single2020.TaxTableTiers(), "163300", "33271.50"},
        {single2020.TaxTableTiers(), "163301", "33271.82"},
        {single2020.TaxTableTiers(), "207350", "47367.50"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Tiers.TaxDue(Money(c.Income)), Money(c.Tax)) << c.Income;
    EXPECT_EQ(TTaxTableTiers().TaxDue(Currency(1000)), Currency());
}

TEST(TaxTableTiers, SortAndConfigureOpenTheTopTier)
{
    // Entered out of order, the open tier in the middle, the last one bounded.
    TTaxTableTiers tiers;
    tiers.Add(Currency(50000), 20);
    tiers.Add(Currency(-1), 30);
    tiers.Add(Currency(10000), 10);
    tiers.Configure();
    ASSERT_EQ(tiers.Count(), 3);
    EXPECT_EQ(tiers[0].Percent(), 10);
    EXPECT_EQ(tiers[1].Percent(), 20);
    EXPECT_EQ(tiers[2].Percent(), 30);
    EXPECT_EQ(tiers[2].High(), Currency(-1));
    EXPECT_EQ(tiers[2].Low(), Currency(50000));
    EXPECT_EQ(tiers[2].BaseTax(), Currency(9000));

    // A stored schedule whose last tier has a bound still taxes everything above it.
    const TTaxTableTiers bounded = Schedule({{10000, 10}, {50000, 20}});
    EXPECT_EQ(bounded.Last().High(), Currency(-1));
    EXPECT_EQ(bounded.TaxDue(Currency(60000)), Currency(1000 + 10000));
}

TEST(TaxTableTiers, SortingKeepsTiersOfEqualBoundInTheirOrder)
{
    TTaxTableTiers tiers;
    for (int fill = 1; fill <= 2; ++fill) {
        SCOPED_TRACE(fill);
        tiers.Clear();
        tiers.Add(Currency(-1), 30);
        tiers.Add(Currency(20000), 15);
        tiers.Add(Currency(10000), 12);
        tiers.Add(Currency(20000), 18);
        tiers.Add(Currency(10000), 10);
        tiers.Sort();
        const double rates[] = {12, 10, 15, 18, 30};
        ASSERT_EQ(tiers.Count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(tiers[i].Percent(), rates[i]) << i;
        EXPECT_EQ(tiers.Last().High(), RetireTaxNoBound);
    }
}

TEST(TaxTableTiers, AReusedListTakesTheNewScheduleWhole)
{
    const TTaxTableTiers wide = Schedule({{10000, 10}, {40000, 12}, {90000, 22}, {-1, 24}});
    const TTaxTableTiers narrow = Schedule({{20000, 5}, {-1, 7}});
    TTaxTableTiers work;
    work.Assign(wide);
    work.AddDeduction(Currency(5000));
    work.InflateBrackets(1.5);
    work.Assign(narrow);
    ASSERT_EQ(work.Count(), 2);
    EXPECT_EQ(work[0].High(), Currency(20000));
    EXPECT_EQ(work[1].High(), Currency(-1));
    EXPECT_EQ(work[1].BaseTax(), Currency(1000));
    // 5 % of 20,000 and 7 % of the 10,000 above it.
    EXPECT_EQ(work.TaxDue(Currency(30000)), Currency(1700));

    // A schedule grown by a deduction after a shorter one: nothing is lost.
    work.Assign(wide);
    work.AddDeduction(Currency(5000));
    ASSERT_EQ(work.Count(), 5);
    EXPECT_EQ(work[0].Percent(), 0);
    EXPECT_EQ(work.TaxDue(Currency(15000)), Currency(1000));
}

TEST(TaxTableTiers, DeductionShiftsTheSchedule)
{
    const Currency deduction(29200);
    TTaxTableTiers shifted = TFederal2024Joint().TaxTableTiers();
    shifted.AddDeduction(deduction);
    const TTaxTableTiers plain = TFederal2024Joint().TaxTableTiers();
    ASSERT_EQ(shifted.Count(), plain.Count() + 1);
    EXPECT_EQ(shifted[0].Percent(), 0);
    EXPECT_EQ(shifted[0].High(), deduction);
    for (const char* gross : {"0", "29200", "29201", "52400", "52401", "100000", "760400", "1000000"}) {
        const Currency g = Money(gross);
        const Currency net = std::max(Currency(), g - deduction);
        EXPECT_EQ(shifted.TaxDue(g), plain.TaxDue(net)) << gross;
    }

    // A schedule that starts at 0 percent only moves its bounds.
    const int count = shifted.Count();
    shifted.AddDeduction(Currency(1000));
    EXPECT_EQ(shifted.Count(), count);
    EXPECT_EQ(shifted[0].High(), Currency(30200));

    // No deduction leaves the tax as it was.
    TTaxTableTiers none = plain;
    none.AddDeduction(Currency());
    EXPECT_EQ(none.Count(), plain.Count());
    EXPECT_EQ(none.TaxDue(Currency(100000)), plain.TaxDue(Currency(100000)));
}

TEST(TaxTableTiers, InflatedBoundsAndTierCOLA)
{
    TTaxTableTiers tiers;
    tiers.Add(Currency(), 0);
    tiers.Add(Currency(10001), 10);
    tiers.Add(Currency(-1), 20);
    tiers.Configure();
    TTaxTableTiers inflated = tiers;
    inflated.InflateBrackets(1.5);
    EXPECT_EQ(inflated[0].High(), Currency());
    EXPECT_EQ(inflated[1].High(), Currency(15002)); // 15,001.5 to the even dollar
    EXPECT_EQ(inflated[2].High(), Currency(-1));
    EXPECT_EQ(inflated[2].BaseTax(), Money("1500.20"));

    // The leading tier of no width does not end the walk.
    EXPECT_EQ(tiers.TaxDue(Currency(20000)), Money("2999.90"));
    EXPECT_EQ(inflated.TaxDue(Currency(20000)), Money("2499.80"));
    EXPECT_EQ(tiers.TaxDue(Currency(20000), 0.5), Money("2499.80"));
    EXPECT_EQ(tiers.TaxDue(Currency(20000), 0), Money("2999.90"));
}

TEST(TaxTableTiers, CombinedWithAStateSchedule)
{
    TTaxTableTiers federal = Schedule({{23200, 10}, {-1, 12}});
    federal.CombineTables(Schedule({{-1, 5}}));
    federal.Configure();
    ASSERT_EQ(federal.Count(), 2);
    EXPECT_EQ(federal[0].Percent(), 15);
    EXPECT_EQ(federal[0].High(), Currency(23200));
    EXPECT_EQ(federal[1].Percent(), 17);
    EXPECT_EQ(federal[1].High(), Currency(-1));

    // Bounds of both schedules are kept, equal bounds once.
    TTaxTableTiers a = Schedule({{10000, 10}, {40000, 20}, {-1, 30}});
    a.CombineTables(Schedule({{10000, 2}, {20000, 4}, {-1, 6}}));
    a.Configure();
    const std::vector<std::pair<int, double>> expected{{10000, 12}, {20000, 24}, {40000, 26}, {-1, 36}};
    ASSERT_EQ(a.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a[i].High(), Currency(expected[static_cast<std::size_t>(i)].first)) << i;
        EXPECT_DOUBLE_EQ(a[i].Percent(), expected[static_cast<std::size_t>(i)].second) << i;
    }

    TTaxTableTiers empty;
    empty.CombineTables(Schedule({{-1, 5}}));
    EXPECT_EQ(empty.Count(), 1);
    TTaxTableTiers unchanged = Schedule({{100, 10}, {-1, 20}});
    unchanged.CombineTables(TTaxTableTiers());
    EXPECT_EQ(unchanged.Count(), 2);
}

TEST(TaxTableTiers, AdjustedRatesAreCappedAndMerged)
{
    TTaxTableTiers tiers = TFederal2024Joint().TaxTableTiers();
    tiers.AdjRates(3.0, 50);
    ASSERT_EQ(tiers.Count(), 3);
    EXPECT_EQ(tiers[0].Percent(), 30);
    EXPECT_EQ(tiers[1].Percent(), 36);
    EXPECT_EQ(tiers[2].Percent(), 50);
    EXPECT_EQ(tiers[2].Low(), Currency(94300));
    EXPECT_EQ(tiers[2].High(), Currency(-1));
    EXPECT_EQ(tiers[1].BaseTax(), Currency(6960));
    EXPECT_EQ(tiers[2].BaseTax(), Currency(6960 + 25596));
    EXPECT_DOUBLE_EQ(tiers[2].TakeHomePercent(), 0.5);
    // The derived amounts follow the new rates, so the gross-up can rely on them.
    EXPECT_EQ(tiers[1].BracketTax(), Currency(25596));
    EXPECT_EQ(tiers[2].AfterTaxLow(), Currency(94300 - 32556));
    EXPECT_EQ(tiers.TaxDue(Currency(100000)), Currency(32556 + 2850));

    // Rates are rounded to two decimals.
    TTaxTableTiers odd = Schedule({{1000, 10}, {-1, 12}});
    odd.AdjRates(1.0 / 3, 100);
    EXPECT_DOUBLE_EQ(odd[0].Percent(), 3.33);
    EXPECT_DOUBLE_EQ(odd[1].Percent(), 4);
}

TEST(TaxTableTiers, LookupsByIncomeAndRate)
{
    const TTaxTableTiers t = Schedule({{10000, 10}, {40000, 20}, {-1, 30}});
    struct TCase
    {
        const char* Income;
        int Index;
        int TierByIncome; // -1: none
    };
    const TCase cases[] = {
        {"0", 0, 0}, {"9999.99", 0, 0}, {"10000", 0, 1}, {"10000.01", 1, 1}, {"40000", 1, -1}, {"40001", 2, -1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(t.IndexByIncome(Money(c.Income)), c.Index) << c.Income;
        const TTaxTableTier* tier = t.TierByIncome(Money(c.Income));
        EXPECT_EQ(tier == nullptr ? -1 : static_cast<int>(tier->Percent() / 10) - 1, c.TierByIncome) << c.Income;
    }
    EXPECT_EQ(t.TierByPercent(20.00005), &t[1]);
    EXPECT_EQ(t.GetTierByPercent(25), nullptr);
    EXPECT_EQ(TTaxTableTiers().IndexByIncome(Currency(5)), -1);
}

} // namespace
