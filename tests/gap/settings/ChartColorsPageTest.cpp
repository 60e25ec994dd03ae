// The settings page "Gap Analysis:Chart Colors" over the shared chart colour
// settings: themes shown read-only, custom colours stored, the colour array
// from a theme, and the TSP fund colours.

#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/SetupPensionSeriesColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class ChartColorsPageTest : public ::testing::Test
{
protected:
    void SetUp() override { GetGapChartConfig().SaveSettings(Saved); }
    void TearDown() override { GetGapChartConfig().LoadSettings(Saved); }
    TMemIniFile Saved;
};

} // namespace

TEST_F(ChartColorsPageTest, AThemeShowsItsColoursDisabledAndCustomStartsFromThem)
{
    TGapChartConfig& cfg = GetGapChartConfig();
    cfg.SetColorMethod(racmPerAct);
    cfg.SetActColorTheme(pctContrast);
    TfrmPensionSeriesColors page;
    page.LoadSettings();
    EXPECT_EQ(page.SeriesButton(gskClientPension)->ColorValue(), TGapChartConfig::ThemeSeriesColor(pctContrast, gskClientPension));
    EXPECT_FALSE(page.SeriesButton(gskClientPension)->isEnabled());
    EXPECT_FALSE(page.Tabs()->isTabVisible(0)) << "no colour array tab in account-colours mode";
    int changes = 0;
    page.OnSetupDataChanged = [&changes](TfrmSetupBase*, TSetupChangedData aData) { changes += aData == scdPensionChartCfg; };
    page.ActColorTheme()->setCurrentIndex(pctCustom);
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(page.SeriesButton(gskClientPension)->isEnabled());
    EXPECT_EQ(page.SeriesButton(gskClientPension)->ColorValue(), TGapChartConfig::ThemeSeriesColor(pctContrast, gskClientPension));
    // A custom colour and the G fund's are stored.
    page.SeriesButton(gskSpouseSS)->SetColorValue(0x123456);
    page.TSPButton(gtfG)->SetColorValue(0x654321);
    page.SaveSettings();
    EXPECT_EQ(cfg.ActColorTheme(), pctCustom);
    EXPECT_EQ(cfg.SeriesColor(gskSpouseSS), 0x123456);
    EXPECT_EQ(cfg.TSPColor(gtfG), 0x654321);
    EXPECT_EQ(cfg.SeriesColor(gskClientPension), TGapChartConfig::ThemeSeriesColor(pctContrast, gskClientPension));
}

TEST_F(ChartColorsPageTest, AContrastSaveStoresOnlyMethodThemeAndTransparency)
{
    TGapChartConfig& cfg = GetGapChartConfig();
    cfg.SetColorMethod(racmPerAct);
    cfg.SetActColorTheme(pctCustom);
    cfg.SetSeriesColor(gskClientSS, 0x0000AA);
    TfrmPensionSeriesColors page;
    page.LoadSettings();
    page.ActColorTheme()->setCurrentIndex(pctContrast);
    page.SeriesButton(gskClientSS)->SetColorValue(0x00AA00);
    page.SaveSettings();
    EXPECT_EQ(cfg.ActColorTheme(), pctContrast);
    EXPECT_EQ(cfg.CustomSeriesColor(gskClientSS), 0x0000AA) << "the custom colour kept";
}

TEST_F(ChartColorsPageTest, ColourArrayFromAThemeIsStoredAsTheCustomColours)
{
    TGapChartConfig& cfg = GetGapChartConfig();
    cfg.SetColorMethod(racmArray);
    cfg.SetColorArrayTheme(raactCustom);
    TfrmPensionSeriesColors page;
    page.LoadSettings();
    EXPECT_TRUE(page.Tabs()->isTabVisible(0));
    page.AssignArrayTheme(raactOcean);
    TGapChartConfig ocean;
    ocean.SetColorArrayTheme(raactOcean);
    TColorList expected;
    ocean.AssignColorArray(expected);
    EXPECT_EQ(page.ArrayColors(), expected);
    EXPECT_EQ(page.ColorArrayTheme()->currentIndex(), raactCustom) << "the choice stays custom";
    page.SaveSettings();
    EXPECT_EQ(cfg.ColorArrayCustomColors(), expected);

    // The array size always sets the grid's rows, whatever the account grid holds.
    page.ActColorArrayCount()->setValue(3);
    page.ColorArrayCount()->setValue(12);
    EXPECT_EQ(page.ArrayColors().size(), 12);
    page.ColorArrayCount()->setValue(5);
    EXPECT_EQ(page.ArrayColors().size(), 5);
}

TEST_F(ChartColorsPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TGapChartConfig& cfg = GetGapChartConfig();
    cfg.SetColorMethod(racmPerAct);
    cfg.SetActColorTheme(pctCustom);
    TfrmPensionSeriesColors page;
    page.LoadSettings();
    page.resize(760, 560);
    page.show();
    for (int t = 0; t < page.Tabs()->count(); ++t) {
        if (!page.Tabs()->isTabVisible(t))
            continue;
        page.Tabs()->setCurrentIndex(t);
        QApplication::processEvents();
        EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/chart-colors-%1.png").arg(t)));
    }
    page.ColorMethod()->setCurrentIndex(racmArray);
    page.ColorArrayTheme()->setCurrentIndex(raactOcean);
    page.Tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/chart-colors-array.png")));
}
