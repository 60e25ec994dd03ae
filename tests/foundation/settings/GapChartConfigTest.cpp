#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

TMemIniFile GapColorsIni(const char* aText)
{
    TMemIniFile ini;
    ini.LoadFromBytes(QByteArray(aText));
    return ini;
}

// Palettes of the shared dealer are set by each test that reads them.
class GapChartConfigTest : public ::testing::Test
{
protected:
    void TearDown() override { GetRetireActColorMgr().InitActColors({}, {}); }
};

TEST_F(GapChartConfigTest, FirstLoadGivesTheStoredDefaults)
{
    TGapChartConfig colors;
    TMemIniFile empty;
    colors.LoadSettings(empty);
    EXPECT_EQ(colors.ColorMethod(), racmArray);
    EXPECT_EQ(colors.ColorArrayTheme(), raactSoftPastel);
    EXPECT_EQ(colors.ActColorTheme(), pctDefault);
    EXPECT_EQ(colors.ShortfallTransparency(), 60);
    EXPECT_EQ(colors.AccountColors().Count(), 6);
    EXPECT_EQ(colors.AccountColors().ColorsPerArray(), 4);
    EXPECT_EQ(colors.ColorArrayCustomColors(),
              (TColorList{0x958B5F, 0x514DBA, 0x538AAF, 0x715F95, 0x669685, 0x8C687E}));
    EXPECT_TRUE(colors.ColorArrayUsesOffsets());
    EXPECT_EQ(colors.ClientPension(), 0xAC8643);
    EXPECT_EQ(colors.Taxation(), 0x9496D9);
    // The array method's grouped income comes from the palette.
    EXPECT_EQ(colors.GroupedIncome(), 0xAF8A53);
}

TEST_F(GapChartConfigTest, OutOfRangeValuesLoadAsTheirDefaults)
{
    struct Case { const char* Text; TRetireActColorMethod Method; TRetireActArrayColorTheme Palette; TRetireActColorTheme Theme; };
    const Case cases[] = {
        {"[GapActArrayColors]\nArrayTheme=10\n[GapChartColors]\nChartConfig=3\nColorMethod=2\n", racmArray, raactSoftPastel, pctDefault},
        {"[GapActArrayColors]\nArrayTheme=-1\n[GapChartColors]\nChartConfig=-1\nColorMethod=-1\n", racmArray, raactSoftPastel, pctDefault},
        {"[GapActArrayColors]\nArrayTheme=8\n[GapChartColors]\nChartConfig=2\nColorMethod=1\n", racmPerAct, raactViolet, pctCustom},
    };
    for (const Case& c : cases) {
        TGapChartConfig colors;
        TMemIniFile ini = GapColorsIni(c.Text);
        colors.LoadSettings(ini);
        EXPECT_EQ(colors.ColorMethod(), c.Method) << c.Text;
        EXPECT_EQ(colors.ColorArrayTheme(), c.Palette) << c.Text;
        EXPECT_EQ(colors.ActColorTheme(), c.Theme) << c.Text;
    }
}

TEST_F(GapChartConfigTest, CustomPaletteNeedsTwoColours)
{
    TGapChartConfig colors;
    TMemIniFile one = GapColorsIni("[GapActArrayColors]\nCustomColorCount=1\nCustomColor_0=255\nUsesOffset=0\n");
    colors.LoadSettings(one);
    EXPECT_EQ(colors.ColorArrayCustomColors().size(), 6);
    EXPECT_TRUE(colors.ColorArrayUsesOffsets());

    TMemIniFile three = GapColorsIni(
        "[GapActArrayColors]\nArrayTheme=9\nCustomColorCount=3\nCustomColor_0=255\nCustomColor_1=-1\nCustomColor_2=65280\nUsesOffset=0\n");
    colors.LoadSettings(three);
    EXPECT_EQ(colors.ColorArrayCustomColors(), (TColorList{255, 65280}));
    EXPECT_FALSE(colors.ColorArrayUsesOffsets());
    TColorList palette;
    colors.AssignColorArray(palette);
    EXPECT_EQ(palette, (TColorList{255, 65280}));
    colors.SetColorArrayTheme(raactBright);
    colors.AssignColorArray(palette);
    ASSERT_EQ(palette.size(), 24);
    EXPECT_EQ(palette.front(), 0x2FC970);
    EXPECT_EQ(palette.back(), 0x747104);
}

TEST_F(GapChartConfigTest, SaveAndLoadRoundTrip)
{
    TGapChartConfig colors;
    colors.SetColorMethod(racmPerAct);
    colors.SetActColorTheme(pctCustom);
    colors.SetSeriesColor(gskClientPension, 0x010203);
    colors.SetSeriesColor(gskIncomeNeed, 0x0A0B0C);
    colors.SetSeriesColor(gskClientRoth, 0x111111);
    colors.SetTSPColor(gtf2065, 0x202020);
    colors.SetShortfallTransparency(33);
    colors.AccountColors().Clear();
    colors.AccountColors().SetColorsPerArray(3);
    colors.AccountColors().Add(0x100000, 0x200000);
    TMemIniFile ini;
    colors.SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("GapChartColors"), QStringLiteral("Array_0_Color2"), 0), 0x200000);

    TGapChartConfig loaded;
    loaded.LoadSettings(ini);
    EXPECT_EQ(loaded.ColorMethod(), racmPerAct);
    EXPECT_EQ(loaded.ActColorTheme(), pctCustom);
    EXPECT_EQ(loaded.ClientPension(), 0x010203);
    EXPECT_EQ(loaded.IncomeNeed(), 0x0A0B0C);
    EXPECT_EQ(loaded.TSPColor(gtf2065), 0x202020);
    EXPECT_EQ(loaded.ShortfallTransparency(), 33);
    EXPECT_EQ(loaded.AccountColors().Count(), 1);
    EXPECT_EQ(loaded.AccountColors().ColorsPerArray(), 3);
    // The Roth colours are not stored.
    EXPECT_EQ(loaded.ClientRoth(), 0xBEC164);

    QStringList strs;
    loaded.SaveToStrs(strs);
    TGapChartConfig copy;
    copy.LoadFromStrs(strs);
    EXPECT_EQ(copy.ClientPension(), 0x010203);
}

TEST_F(GapChartConfigTest, SavedIncomeNeedIsTheColourTheChartsShowed)
{
    TGapChartConfig colors;
    GetRetireActColorMgr().InitActColors({0x111111, 0x222222, 0x333333}, {});
    colors.SetSeriesColor(gskIncomeNeed, 0x0A0B0C);
    EXPECT_EQ(colors.IncomeNeed(), 0x222222);
    TMemIniFile ini;
    colors.SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("GapChartColors"), QStringLiteral("IncomeNeed"), 0), 0x222222);
}

TEST_F(GapChartConfigTest, BeforeAnyAnalysisTheArrayColoursComeFromThePalette)
{
    TGapChartConfig colors;
    TColorList palette;
    colors.AssignColorArray(palette);
    ASSERT_GE(palette.size(), 3);
    EXPECT_EQ(colors.IncomeNeed(), palette[1]) << "not black";
    EXPECT_EQ(colors.TSPColor(gtfC), palette[static_cast<int>(gtfC) % palette.size()]);
    TMemIniFile ini;
    colors.SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("GapChartColors"), QStringLiteral("IncomeNeed"), 0), palette[1]);
}

TEST_F(GapChartConfigTest, EffectiveColoursFollowMethodAndTheme)
{
    TGapChartConfig colors;
    GetRetireActColorMgr().InitActColors({0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006}, {});
    colors.SetSeriesColor(gskClientPension, 0x123456);
    colors.SetSeriesColor(gskGroupedIncome, 0x654321);
    colors.SetTSPColor(gtfC, 0x0C0C0C);

    // Array method: TSP funds by palette index, pensions by theme.
    EXPECT_EQ(colors.TSPColor(gtfC), 0x000003);
    EXPECT_EQ(colors.GetTSPFundColor(tspI), 0x000005);
    EXPECT_EQ(colors.ClientPension(), 0xAC8643);
    colors.SetColorArrayTheme(raactCustom);
    EXPECT_EQ(colors.TSPColor(gtfC), 0x0C0C0C);
    EXPECT_EQ(colors.IncomeNeed(), 0x654321);
    EXPECT_EQ(colors.GroupedIncome(), 0x654321);

    colors.SetColorMethod(racmPerAct);
    colors.SetActColorTheme(pctContrast);
    EXPECT_EQ(colors.ClientPension(), 0x142DA3);
    EXPECT_EQ(colors.TSPColor(gtfC), 0x4D50C0);
    EXPECT_EQ(colors.GroupedIncome(), 0xC5969A);
    colors.SetActColorTheme(pctCustom);
    EXPECT_EQ(colors.ClientPension(), 0x123456);
    EXPECT_EQ(colors.TSPColor(gtfC), 0x0C0C0C);
}

TEST_F(GapChartConfigTest, LookupsByIndexTypeAndFund)
{
    TGapChartConfig colors;
    colors.SetColorMethod(racmPerAct);
    EXPECT_EQ(colors.GetColorIndex(0), colors.ClientSS());
    EXPECT_EQ(colors.GetColorIndex(2), 0x0000FF);
    EXPECT_EQ(colors.GetColorIndex(12), colors.Taxation());
    EXPECT_EQ(colors.GetColorIndex(13), colors.AccountColorByIndex(2));
    EXPECT_EQ(colors.GetColorIndex(-1), MakeColor(255, 0, 0));

    colors.SetActColorTheme(pctContrast); // ColorByType reads the stored colours whatever the theme
    EXPECT_EQ(colors.ColorByType(csSpouse, ratPension, 0), 0x9E6267);
    EXPECT_EQ(colors.ColorByType(csClient, ratSS, 0), 0xDECFB4);
    EXPECT_EQ(colors.ColorByType(csClient, ratSavings, 3), colors.AccountColorByIndex(3));
    EXPECT_EQ(colors.ColorByType(csClient, ratCashInfusion, 0), clNone);

    EXPECT_EQ(colors.GetTSPLifeCycleColor(2015), clBlack);
    EXPECT_EQ(colors.GetTSPLifeCycleColor(3), 0x548A94);
    EXPECT_EQ(colors.GetTSPLifeCycleColor(2065), 0xD56F92);
    EXPECT_EQ(colors.GetTSPActColor(tatLifeCycleFund, tspG, 2040), 0x8FBFCD);
    EXPECT_EQ(colors.GetTSPActColor(tatGFCSIFund, tspG, 2040), 0xD48D54);
}

TEST_F(GapChartConfigTest, ThemeChangeResetsTheRampsAndAssignCopiesThem)
{
    TGapChartConfig colors;
    TMemIniFile ini = GapColorsIni("[GapChartColors]\nAddAccountsColorCount=2\nAddAccountsArrayCount=2\n"
                                   "Array_0_Color1=1\nArray_0_Color2=2\nArray_1_Color1=3\nArray_1_Color2=4\n");
    colors.LoadSettings(ini);
    EXPECT_EQ(colors.AccountColors().Count(), 2);
    EXPECT_EQ(colors.AccountColorByIndex(1), 4); // second ramp, its last step
    EXPECT_EQ(colors.AccountColorByIndex(2), 1);
    colors.SetActColorTheme(pctContrast);
    EXPECT_EQ(colors.AccountColors().Count(), 12);
    EXPECT_EQ(colors.AccountColors().ColorsPerArray(), 1);
    EXPECT_EQ(colors.AccountColorByIndex(9), 0x1A3CDB);

    TGapChartConfig other;
    other.SetColorMethod(racmPerAct);
    other.SetColorArrayTheme(raactOcean);
    other.Assign(colors);
    EXPECT_EQ(other.ActColorTheme(), pctContrast);
    EXPECT_EQ(other.AccountColorByIndex(9), 0x1A3CDB);
    EXPECT_EQ(other.ColorMethod(), racmPerAct);
    EXPECT_EQ(other.ColorArrayTheme(), raactOcean);
}

} // namespace
