// This year's income need spread over the tax brackets of a tax-wise
// analysis: a small bracket fixture worked by hand, and the federal couple of
// the sample households through the report data and a printed page.

#include "../../TestPrinters.h"

#include "gap/reportdata/GapTaxWiseTiers.h"
#include "model/tax/tables/TaxTableTiers.h"
#include "reports/RTFPreparer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

Currency C(double aValue)
{
    return Currency(aValue);
}

// 10 % to 12,400 and 12 % to 50,400, 22 % above: after tax 11,160 (1,240 of
// tax) and 33,440 (4,560 of tax).
TTaxTableTiers FixtureBrackets(double aFirstRate = 10)
{
    TTaxTableTiers b;
    b.Add(C(12400), aFirstRate);
    b.Add(C(50400), 12);
    b.Add(C(100000), 22);
    b.Configure();
    return b;
}

struct TTier
{
    double Rate;
    double Income, Taxes;
};

TGapTaxWiseTiers Spread(double aNeed, const TTaxTableTiers& aBrackets, double aTopMinPercent = 2.0)
{
    TGapTaxWiseTiers t;
    TRTFTextPreparrer formatter;
    formatter.SetFontInstalled([](const QString&) { return true; });
    t.Update(C(aNeed), aBrackets, aTopMinPercent, formatter, 6772028, 2026);
    return t;
}

} // namespace

TEST(GapTaxWiseTiersTest, TheNeedFillsEachBracketInTurnAndScalesTheLastToCents)
{
    struct Case
    {
        const char* Name;
        double Need;
        double FirstRate;
        std::vector<TTier> Tiers;
    };
    const Case cases[] = {
        // 12,840 / 33,440 of the second bracket's 4,560 of tax = 1,750.909... -> 1,750.91.
        {"into the second bracket", 24000, 10, {{10, 11160, 1240}, {12, 12840, 1750.91}}},
        {"exactly the first bracket", 11160, 10, {{10, 11160, 1240}}},
        // 5,000 / 11,160 x 1,240 = 555.555... -> 555.56.
        {"inside the first bracket", 5000, 10, {{10, 5000, 555.56}}},
        {"no need", 0, 10, {{10, 0, 0}}},
        // Above the last bounded bracket: the rest grossed up at 22 %: 5,560 x 22 / 78 = 1,568.205... -> 1,568.21.
        {"into the open top", 50160, 10, {{10, 11160, 1240}, {12, 33440, 4560}, {22, 5560, 1568.21}}},
        {"a first bracket of 0 %", 20000, 0, {{0, 12400, 0}, {12, 7600, 1036.36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGapTaxWiseTiers t = Spread(c.Need, FixtureBrackets(c.FirstRate));
        ASSERT_EQ(t.BracketRecordCount(), int(c.Tiers.size()));
        EXPECT_EQ(t.ValuesRecordCount(), 1);
        for (int i = 0; i < int(c.Tiers.size()); ++i) {
            EXPECT_DOUBLE_EQ(t.plTaxBracketsThisYearGetFieldValue(i, "TaxBracket").toDouble(), c.Tiers[i].Rate) << i;
            EXPECT_EQ(t.plTaxBracketsThisYearGetFieldValue(i, "AfterTaxIncome").value<Currency>(), C(c.Tiers[i].Income)) << i;
            EXPECT_EQ(t.plTaxBracketsThisYearGetFieldValue(i, "Taxes").value<Currency>(), C(c.Tiers[i].Taxes)) << i;
        }
        EXPECT_EQ(t.plTaxValuesThisYearGetFieldValue(0, "LowerTaxTierText").toString(),
                  c.FirstRate > 0 ? "is the lowest tax rate" : "no taxes are being paid in this tier");
        EXPECT_TRUE(t.plTaxBracketsThisYearGetFieldValue(int(c.Tiers.size()), "Taxes").isNull());
    }
}

// Rates such as 20 %, 60 % and 12 % give exact half cents of tax, which go
// to the even cent.
TEST(GapTaxWiseTiersTest, TaxesOfAnExactHalfCentGoToTheEvenCent)
{
    struct Case
    {
        const char* Name;
        double Need;
        std::vector<std::pair<double, double>> Brackets; // bound and rate, the last open
        std::vector<TTier> Tiers;
    };
    const Case cases[] = {
        // 10.02 / 800 of 200 = 2.505.
        {"inside a 20 % bracket", 10.02, {{1000, 20}, {2000, 60}}, {{20, 10.02, 2.50}}},
        // 10.37 / 400 of 600 = 15.555.
        {"inside a 60 % bracket", 810.37, {{1000, 20}, {2000, 60}, {3000, 12}}, {{20, 800, 200}, {60, 10.37, 15.56}}},
        // 1,000.01 x 12 / 88 = 136.365.
        {"grossed up at an open 12 %", 2200.01, {{1000, 20}, {2000, 60}, {3000, 12}},
         {{20, 800, 200}, {60, 400, 600}, {12, 1000.01, 136.36}}},
        // 1,000.06 x 20 / 80 = 250.015.
        {"grossed up at an open 20 %", 1900.06, {{1000, 10}, {2000, 20}}, {{10, 900, 100}, {20, 1000.06, 250.02}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTaxTableTiers brackets;
        for (const auto& [bound, rate] : c.Brackets)
            brackets.Add(C(bound), rate);
        brackets.Configure();
        const TGapTaxWiseTiers t = Spread(c.Need, brackets);
        ASSERT_EQ(t.BracketRecordCount(), int(c.Tiers.size()));
        for (int i = 0; i < int(c.Tiers.size()); ++i) {
            EXPECT_DOUBLE_EQ(t.plTaxBracketsThisYearGetFieldValue(i, "TaxBracket").toDouble(), c.Tiers[i].Rate) << i;
            EXPECT_EQ(t.plTaxBracketsThisYearGetFieldValue(i, "AfterTaxIncome").value<Currency>(), C(c.Tiers[i].Income)) << i;
            EXPECT_EQ(t.plTaxBracketsThisYearGetFieldValue(i, "Taxes").value<Currency>(), C(c.Tiers[i].Taxes)) << i;
        }
    }
}

TEST(GapTaxWiseTiersTest, TotalsSharesAndTheTopTiersTheReportSpeaksOf)
{
    // 24,000: the last tier holds 53.5 % of the income, so the report speaks of one top tier.
    const TGapTaxWiseTiers one = Spread(24000, FixtureBrackets());
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TopTierCount").toInt(), 1);
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TaxTierCountPlural").toString(), "");
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TaxTierCountDescrip").toString(), "");
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TopTierIncome").value<Currency>(), C(12840));
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TopTaxTierTaxes").value<Currency>(), C(1750.91));
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "AfterTaxIncome").value<Currency>(), C(24000));
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TotalTaxes").value<Currency>(), C(2990.91));
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "PreTaxIncome").value<Currency>(), C(26990.91));
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "FirstTierIncome").value<Currency>(), C(11160));
    EXPECT_DOUBLE_EQ(one.plTaxValuesThisYearGetFieldValue(0, "FirstTierTaxRate").toDouble(), 10);
    EXPECT_EQ(one.plTaxValuesThisYearGetFieldValue(0, "TaxYear").toString(), "2026");
    // 11,160 of 24,000 = 46.5 %; 1,240 of 2,990.91 = 41.4590... %.
    EXPECT_EQ(one.plTaxBracketsThisYearGetFieldValue(0, "PercentOfIncome").toString(), "46.5%");
    EXPECT_NEAR(one.plTaxBracketsThisYearGetFieldValue(0, "PercentOfTaxation").toDouble(), 41.459, 0.001);

    // 100 past the first bracket is under 2 % of the income: the top two tiers.
    const TGapTaxWiseTiers two = Spread(11260, FixtureBrackets());
    EXPECT_EQ(two.plTaxValuesThisYearGetFieldValue(0, "TopTierCount").toInt(), 2);
    EXPECT_EQ(two.plTaxValuesThisYearGetFieldValue(0, "TaxTierCountPlural").toString(), "s");
    EXPECT_EQ(two.plTaxValuesThisYearGetFieldValue(0, "TaxTierCountDescrip").toString(), "2");
    EXPECT_EQ(two.plTaxValuesThisYearGetFieldValue(0, "TopTierIncome").value<Currency>(), C(11260));
}

TEST(GapTaxWiseTiersTest, TheClosingNamesTheFirstTierAndNoBracketsGiveNoRecord)
{
    const TGapTaxWiseTiers t = Spread(24000, FixtureBrackets());
    const QString closing = t.plTaxValuesThisYearGetFieldValue(0, "UnderstandingClosing").toString();
    EXPECT_TRUE(closing.startsWith("{\\rtf")) << closing.toStdString();
    EXPECT_TRUE(closing.contains("11,160 of income in the first tax tier that pays 10%")) << closing.toStdString();
    EXPECT_TRUE(closing.contains("Which tiers are funded with after-tax dollars?"));
    EXPECT_TRUE(closing.contains("\\u8212?is the lowest tax rate.")) << "the em dash before the lower-tier text";
    EXPECT_FALSE(closing.contains("%LowerTaxTierText%"));

    const TGapTaxWiseTiers none = Spread(24000, TTaxTableTiers());
    EXPECT_EQ(none.BracketRecordCount(), 0);
    EXPECT_EQ(none.ValuesRecordCount(), 0);
    EXPECT_TRUE(none.UnderstandingClosing().isEmpty());
    EXPECT_TRUE(none.plTaxValuesThisYearGetFieldValue(0, "AfterTaxIncome").isNull());
}
