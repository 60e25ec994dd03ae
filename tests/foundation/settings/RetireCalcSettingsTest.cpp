#include "SettingsFixture.h"

#include "foundation/settings/RetireCalcSettings.h"

#include <functional>

namespace {

using RetireCalcSettingsTest = SettingsTest;

} // namespace

TEST_F(RetireCalcSettingsTest, MarketHitValuesFromTheAnalysisText)
{
    const std::pair<const char*, TGapMarketHitValue> cases[] = {
        {"", mhvTwentyFive}, {"Percent=2\r\n", mhvTen}, {"Percent=12\r\n", mhvTwentyFive}, {"Percent=-1\r\n", mhvTwentyFive},
        {"Percent=10\r\n", mhvFifty}};
    for (const auto& [text, want] : cases) {
        TRetireCalcSettings s;
        TMemIniFile ini = Ini((QByteArray("[MarketHit]\r\n") + text).constData());
        s.LoadSettings(ini);
        EXPECT_EQ(s.MarketHitValue(), want) << text;
    }
    TRetireCalcSettings s;
    s.SetMarketHitValue(mhvTen);
    EXPECT_DOUBLE_EQ(s.MarketHitPercent(), 0.10);
    s.SetMarketHitActive(true);
    s.SetMarketHitYearIdx(3);
    TMemIniFile ini;
    s.SaveSettings(ini);
    TRetireCalcSettings t;
    t.LoadSettings(ini);
    EXPECT_TRUE(t.MarketHitActive());
    EXPECT_EQ(t.MarketHitYearIdx(), 3);
    EXPECT_EQ(t.MarketHitValue(), mhvTen);
}

TEST_F(RetireCalcSettingsTest, OnlyRealChangesInvalidateTheCalculation)
{
    int calls = 0;
    TRetireCalcSettings s([&](TRetireCalcSettings&) { ++calls; });
    EXPECT_DOUBLE_EQ(s.TaxWiseMaxTaxRate(), 90.0);
    struct Step
    {
        const char* What;
        std::function<void()> Do;
        int Calls;
    };
    const Step steps[] = {
        {"tax rate within tolerance", [&] { s.SetTaxWiseMaxTaxRate(90.00005); }, 0},
        {"tax rate changed", [&] { s.SetTaxWiseMaxTaxRate(90.01); }, 1},
        {"same tax method", [&] { s.SetTaxMethod(rtmNone); }, 0},
        {"tax method", [&] { s.SetTaxMethod(rtmFlatTax); }, 1},
        {"same excess income", [&] { s.SetHandleExcessIncome(rheiDepositSideFund); }, 0},
        {"market hit allowed", [&] { s.SetMarketHitAllowed(true); }, 1},
        {"same market hit allowed", [&] { s.SetMarketHitAllowed(true); }, 0},
        {"sequence of returns", [&] { s.SetSeqOfReturnActive(true); }, 1},
        {"loading", [&] { TMemIniFile i = Ini("[MarketHit]\r\nActive=1\r\n"); s.LoadSettings(i); }, 0},
        {"assigning", [&] { TRetireCalcSettings other; s.Assign(other); }, 0},
    };
    for (const Step& step : steps) {
        calls = 0;
        step.Do();
        EXPECT_EQ(calls, step.Calls) << step.What;
    }
    s.SetMarketHitAllowed(true);
    s.SetSeqOfReturnActive(true);
    EXPECT_FALSE(s.MarketHitAllowed());
    s.SetSeqOfReturnActive(false);
    EXPECT_TRUE(s.MarketHitAllowed());
    calls = 0;
    s.SetGlidePathsAllowed(true);
    EXPECT_EQ(calls, 1) << "the handler survives Assign";
}

TEST_F(RetireCalcSettingsTest, AllocationDisplayOptions)
{
    const std::pair<const char*, int> years[] = {{"", 1}, {"AllocYearsMethod=2\r\n", 2}, {"AllocYearsMethod=7\r\n", 0},
        {"AllocYearsMethod=0\r\n", 0}};
    for (const auto& [text, want] : years) {
        TRetireAllocConfig c;
        TMemIniFile ini = Ini((QByteArray("[GapAllocations]\r\n") + text).constData());
        c.LoadSettings(ini);
        EXPECT_EQ(c.DefaultYearsMethod, want) << text;
    }
    TRetireAllocConfig c;
    TMemIniFile ini = Ini("[GapAllocations]\r\nShowPenniesInCalcs;=1\r\nChartBottomAxis=3\r\nRetireAllocChartOption=2\r\n");
    c.LoadSettings(ini);
    EXPECT_EQ(c.ChartBottomAxis, acbaCalendarYear);
    EXPECT_EQ(c.AllocationChartOption, racoShortfallOnly);
    EXPECT_EQ(c.BandNormalColor, 12632256);
    EXPECT_EQ(c.IncomeSeriesColor, 16711680);
    EXPECT_FALSE(c.ShowPenniesInCalcs()) << "only with /debug";
    CmdLine::SetCommandLine({QStringLiteral("zarq"), QStringLiteral("/debug")});
    EXPECT_TRUE(c.ShowPenniesInCalcs());
    c.DefaultYearsMethod = 2;
    c.SaveSettings(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("GapAllocations"), QStringLiteral("ShowPenniesInCalcs;"), QString()), QStringLiteral("1"));
    TRetireAllocConfig d;
    d.LoadSettings(ini);
    EXPECT_EQ(d.DefaultYearsMethod, 2);
    // An object never loaded holds the defaults of an empty text, not black bands.
    TRetireAllocConfig fresh;
    TRetireAllocConfig empty;
    TMemIniFile none = Ini("[GapAllocations]\r\n");
    empty.LoadSettings(none);
    EXPECT_EQ(fresh.BandTransparency, empty.BandTransparency);
    EXPECT_EQ(fresh.BandNormalColor, empty.BandNormalColor);
    EXPECT_EQ(fresh.BandHighlightColor, empty.BandHighlightColor);
    EXPECT_EQ(fresh.ChartHighlightSeriesColor, empty.ChartHighlightSeriesColor);
    EXPECT_EQ(fresh.UseChartHighlightSeriesColor, empty.UseChartHighlightSeriesColor);
    EXPECT_EQ(fresh.IncomeSeriesColor, empty.IncomeSeriesColor);
}
