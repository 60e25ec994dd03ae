#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/settings/SetupPensionPrinting.h"
#include "gap/windows/GapAnalysisPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class SetupPensionPrintingTest : public ::testing::Test
{
protected:
    void SetUp() override { Pension().SaveSettings(Saved); }
    void TearDown() override { Pension().LoadSettings(Saved); }
    static TPensionConfig& Pension() { return Config().Get<TPensionConfig>(); }
    // The settings as stored, read back into the settings object.
    static void LoadStored(const char* aSection, const char* aKey, int aValue)
    {
        TMemIniFile ini;
        Pension().SaveSettings(ini);
        ini.WriteInteger(QLatin1String(aSection), QLatin1String(aKey), aValue);
        Pension().LoadSettings(ini);
    }
    TMemIniFile Saved;
};

} // namespace

TEST_F(SetupPensionPrintingTest, AStoredCaptionOutsideTheChoicesShowsAndSavesAsTheFirst)
{
    LoadStored("Pension", "ReportTitle", 7);
    TfrmSetupPensionPrinting page;
    page.LoadSettings();
    EXPECT_EQ(page.ReportCaption()->currentText(), "Gap Analysis Report");
    page.SaveSettings();
    TMemIniFile ini;
    Pension().SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger("Pension", "ReportTitle", -1), 0);
    EXPECT_EQ(page.ReportCaption()->count(), 5);
    EXPECT_EQ(page.ReportOrder()->itemText(1), "Calcs then Data");
    EXPECT_EQ(page.ReportVertLayout()->itemText(2), "Very Tight");
}

TEST_F(SetupPensionPrintingTest, EveryValueRoundTripsAndTheCaptionTitlesTheNextPrint)
{
    TfrmSetupPensionPrinting page;
    page.LoadSettings();
    EXPECT_TRUE(page.ChartsOnePage()->isChecked());
    page.ReportCaption()->setCurrentIndex(page.ReportCaption()->findText("Federal Benefit Analysis"));
    page.ReportOrder()->setCurrentIndex(1);
    page.ReportVertLayout()->setCurrentIndex(2);
    page.AllowSavingsSolutionOneChartReport()->setChecked(true);
    page.ChartsSeparatePages()->setChecked(true);
    page.SaveSettings();
    EXPECT_EQ(Pension().ReportCaption, prtFedBeneAnalysis);
    EXPECT_EQ(Pension().MainReportOrder, pmroCalcsThenData);
    EXPECT_EQ(Pension().ReportVerticalLayout, grvlVeryTight);
    EXPECT_TRUE(Pension().AllowSavingsSolutionsOneChartReport);
    EXPECT_TRUE(Pension().RetireYearsChartsFullPage);
    EXPECT_EQ(TGapAnalysisPrinting::ReportCaption(), "Federal Benefit Analysis");

    TfrmSetupPensionPrinting again;
    again.LoadSettings();
    EXPECT_EQ(again.ReportCaption()->currentText(), "Federal Benefit Analysis");
    EXPECT_EQ(again.ReportOrder()->currentData().toInt(), 1);
    EXPECT_EQ(again.ReportVertLayout()->currentData().toInt(), 2);
    EXPECT_TRUE(again.AllowSavingsSolutionOneChartReport()->isChecked());
    EXPECT_TRUE(again.ChartsSeparatePages()->isChecked());
    EXPECT_FALSE(again.ChartsOnePage()->isChecked());
}
