#include "reports/pensionmax/PensionMaxConfig.h"

#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {

void LoadFrom(TPensionMaxConfig& aConfig, const QString& aText)
{
    TMemIniFile ini;
    ini.SetStrings(aText.split(QLatin1Char('\n')));
    aConfig.LoadSettings(ini);
}

} // namespace

TEST(PensionMaxConfig, EmptySettingsGiveTheDefaults)
{
    TPensionMaxConfig config;
    LoadFrom(config, QString());
    EXPECT_EQ(config.ShortName(), "Pension Max");
    EXPECT_EQ(config.LongName(), "Pension Maximization");
    EXPECT_EQ(config.ReserveName(), "Reserve");
    EXPECT_TRUE(config.ChartSeriesPensionAfterTax);
    EXPECT_TRUE(config.ChartSeriesAnnuityAfterTax);
    EXPECT_TRUE(config.ChartSeriesAccumAfterTaxDiff);
    EXPECT_TRUE(config.ChartSeriesSideFundBalance);
    EXPECT_FALSE(config.ChartSeriesPensionPreTax);
    EXPECT_FALSE(config.ChartSeriesAnnuityPreTax);
    EXPECT_FALSE(config.ChartSeriesSideFundWithdrawalDeposit);
    EXPECT_EQ(config.GridCashFlowIncomeType, pmcfitAvgMonthly);
    EXPECT_EQ(config.ChartCashFlowIncomeType1, pmcfitAnnual);
    EXPECT_EQ(config.ChartColors().CostOfOptionPirmary, 13343875);
    EXPECT_EQ(config.ChartColors().CashFlowSideFundBalance, 43520);
    EXPECT_EQ(config.ReportPMaxColor, 8819000);
    EXPECT_EQ(config.HeaderFont().Size, 18);
    EXPECT_TRUE(config.HeaderFont().Bold);
    EXPECT_EQ(config.CustomDisclaimerHeader, "Disclaimer");
    EXPECT_EQ(config.CustomDisclaimer, PMaxDefaultDisclaimer());
    EXPECT_TRUE(PMaxDefaultDisclaimer().startsWith("When retiring, important decisions"));
}

TEST(PensionMaxConfig, StoredChoicesOutsideTheirRangeReadAsTheFirst)
{
    const struct
    {
        const char* Text;
        TPensionMaxName Name;
        TPMaxReserveFundName Fund;
        TPenMaxCashFlowIncomeType Grid;
        TPenMaxChartBottomAxis Axis;
    } cases[] = {
        {"[PensionMax]\nPensionMaxName=5\nSideFundName=-1\nGridCashFlowIncomeType=2\n[PM_CashFlowChart]\nBottomAxisTypeID=3",
         pmnPMax, pmrfnRerserve, pmcfitAnnual, pmcbaSpouseAge},
        {"[PensionMax]\nPensionMaxName=1\nSideFundName=1\nGridCashFlowIncomeType=0\n[PM_CashFlowChart]\nBottomAxisTypeID=2",
         pmnRetireIncomeMax, pmrfnSide, pmcfitAnnual, pmcbaCalendarYear},
    };
    for (const auto& c : cases) {
        TPensionMaxConfig config;
        LoadFrom(config, QString::fromLatin1(c.Text));
        EXPECT_EQ(config.PensionMaxName, c.Name) << c.Text;
        EXPECT_EQ(config.ReserveFundName, c.Fund) << c.Text;
        EXPECT_EQ(config.GridCashFlowIncomeType, c.Grid) << c.Text;
        EXPECT_EQ(config.CashFlowChartBottomAxis, c.Axis) << c.Text;
    }
    TPensionMaxConfig names;
    LoadFrom(names, QStringLiteral("[PensionMax]\nPensionMaxName=1\nSideFundName=1"));
    EXPECT_EQ(names.ShortName(), "Retire Income Max");
    EXPECT_EQ(names.ReserveName(), "Side");
}

TEST(PensionMaxConfig, SavedDefaultsWriteNoReportOrDisclaimerKeys)
{
    TPensionMaxConfig config;
    LoadFrom(config, QStringLiteral("[PensionMax_Report]\nFont_Body_Size=11\n"));
    config.CustomDisclaimerHeader = QStringLiteral("DISCLAIMER");
    config.BottomOffsetHeader = 0.10005;
    TMemIniFile ini;
    config.SaveSettings(ini);
    QStringList keys;
    ini.ReadSection(QStringLiteral("PensionMax_Report"), keys);
    EXPECT_TRUE(keys.isEmpty()) << keys.join(',').toStdString();
    ini.ReadSection(QStringLiteral("Pension_Max_Custom_Disclaimer"), keys);
    EXPECT_TRUE(keys.isEmpty()) << keys.join(',').toStdString();
}

TEST(PensionMaxConfig, ChangedValuesSurviveASaveAndALoad)
{
    TPensionMaxConfig config;
    config.UseCustomDisclaimer = true;
    config.CustomDisclaimerHeader = QStringLiteral("Read this");
    config.CustomDisclaimer = QStringLiteral("Rates of 5% + fees; \"estimates\" only.\r\n\r\nSecond paragraph.");
    config.BottomOffsetHeader = 0.2;
    config.ReportPensionColor = 255;
    config.ChartColors().CashFlowPensionPreTax = 123456;
    config.BodyFont().Size = 12;
    config.ChartSeriesPensionPreTax = true;
    TMemIniFile ini;
    config.SaveSettings(ini);
    TPensionMaxConfig back;
    back.LoadSettings(ini);
    EXPECT_TRUE(back.UseCustomDisclaimer);
    EXPECT_EQ(back.CustomDisclaimerHeader, config.CustomDisclaimerHeader);
    EXPECT_EQ(back.CustomDisclaimer, config.CustomDisclaimer);
    EXPECT_DOUBLE_EQ(back.BottomOffsetHeader, 0.2);
    EXPECT_DOUBLE_EQ(back.BottomOffsetBody, 0.25);
    EXPECT_EQ(back.ReportPensionColor, 255);
    EXPECT_EQ(back.ReportPMaxColor, 8819000);
    EXPECT_EQ(back.ChartColors().CashFlowPensionPreTax, 123456);
    EXPECT_EQ(back.BodyFont().Size, 12);
    EXPECT_TRUE(back.ChartSeriesPensionPreTax);
    // The stored text is form-encoded: "%" and "+" escaped, blanks as "+".
    const QString stored = ini.ReadString(QStringLiteral("Pension_Max_Custom_Disclaimer"),
                                          QStringLiteral("CustomDisclaimer"), QString());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Rates+of+5%25+%2B+fees"))) << stored.toStdString();
}
