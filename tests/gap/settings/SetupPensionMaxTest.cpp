#include "../../TestPrinters.h"

#include "foundation/types/MemIniFile.h"
#include "gap/settings/SetupPensionMax.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Each test starts from the defaults and puts the program's settings back.
class SetupPensionMaxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PensionMaxConfig().SaveSettings(Saved);
        TMemIniFile fresh;
        PensionMaxConfig().LoadSettings(fresh);
    }
    void TearDown() override { PensionMaxConfig().LoadSettings(Saved); }

    // The page loaded, with the change announcements it makes counted.
    void Load(TfrmSetupPensionMax& aPage)
    {
        aPage.OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) {
            if (aData == scdPensionMax)
                ++Announced;
        };
        aPage.LoadSettings();
    }
    TMemIniFile Saved;
    int Announced = 0;
};

} // namespace

TEST_F(SetupPensionMaxTest, TheDefaultsShowAndSaveWithoutAnnouncingAChange)
{
    TfrmSetupPensionMax page;
    Load(page);
    ASSERT_EQ(page.Tabs()->count(), 3);
    EXPECT_EQ(page.Tabs()->tabText(0), "Chart Series Colors");
    EXPECT_EQ(page.Tabs()->tabText(2), "Miscellaneous");
    EXPECT_EQ(page.ColorBox(0)->ColorValue(), 43520);
    EXPECT_EQ(page.ColorBox(7)->ColorValue(), 13343875);
    EXPECT_EQ(page.PensionMaxName()->currentText(), "Pension Maximization");
    EXPECT_EQ(page.SideFundName()->currentText(), "Reserve Fund");
    EXPECT_EQ(page.GridDisplayValues()->currentText(), "Average Monthly");
    EXPECT_FALSE(page.UseCustomDisclaimer()->isChecked());
    EXPECT_FALSE(page.Disclaimer()->isEnabled());
    EXPECT_FALSE(page.AssignDefaultDisclaimer()->isEnabled());
    EXPECT_EQ(page.DisclaimerHeader()->text(), "Disclaimer");
    EXPECT_FALSE(page.DataChanged());
    page.SaveSettings();
    EXPECT_EQ(Announced, 0);
    // Nothing but defaults: no report or disclaimer keys.
    TMemIniFile ini;
    PensionMaxConfig().SaveSettings(ini);
    QStringList keys;
    ini.ReadSection(QStringLiteral("Pension_Max_Custom_Disclaimer"), keys);
    EXPECT_TRUE(keys.isEmpty()) << keys.join(',').toStdString();
    EXPECT_EQ(PensionMaxConfig().CustomDisclaimer, PMaxDefaultDisclaimer());
}

TEST_F(SetupPensionMaxTest, EveryEditorAnnouncesItsChange)
{
    const struct
    {
        const char* What;
        std::function<void(TfrmSetupPensionMax&)> Edit;
    } cases[] = {
        {"colour", [](TfrmSetupPensionMax& p) { p.ColorBox(3)->SetColorValue(255); emit p.ColorBox(3)->ColorChanged(); }},
        {"default colours", [](TfrmSetupPensionMax& p) { p.AssignDefaultColors()->click(); }},
        {"check item", [](TfrmSetupPensionMax& p) { p.AlwaysAllowReports()->click(); }},
        {"custom disclaimer", [](TfrmSetupPensionMax& p) { p.UseCustomDisclaimer()->click(); }},
        {"disclaimer text", [](TfrmSetupPensionMax& p) { p.Disclaimer()->setPlainText(QStringLiteral("Ours")); }},
        {"name", [](TfrmSetupPensionMax& p) { p.PensionMaxName()->setCurrentIndex(1); }},
        {"grid values", [](TfrmSetupPensionMax& p) { p.GridDisplayValues()->setCurrentIndex(0); }},
    };
    for (const auto& c : cases) {
        Announced = 0;
        TfrmSetupPensionMax page;
        Load(page);
        c.Edit(page);
        page.SaveSettings();
        EXPECT_EQ(Announced, 1) << c.What;
        TMemIniFile fresh;
        PensionMaxConfig().LoadSettings(fresh);
    }
}

TEST_F(SetupPensionMaxTest, ACustomDisclaimerReachesTheSettingsAndComesBack)
{
    {
        TfrmSetupPensionMax page;
        Load(page);
        page.UseCustomDisclaimer()->click();
        EXPECT_TRUE(page.Disclaimer()->isEnabled());
        page.DisclaimerHeader()->setText(QStringLiteral("Please note"));
        page.Disclaimer()->setPlainText(QStringLiteral("Fees of 1% + costs.\n\nSecond paragraph."));
        page.ColorBox(6)->SetColorValue(0x123456);
        page.SideFundName()->setCurrentIndex(1);
        page.SaveSettings();
    }
    TPensionMaxConfig& config = PensionMaxConfig();
    EXPECT_TRUE(config.UseCustomDisclaimer);
    EXPECT_EQ(config.CustomDisclaimer, "Fees of 1% + costs.\r\n\r\nSecond paragraph.");
    EXPECT_EQ(config.ChartColors().CashFlowPensionPreTax, 0x123456);
    EXPECT_EQ(config.ReserveName(), "Side");
    TMemIniFile ini;
    config.SaveSettings(ini);
    TMemIniFile fresh;
    config.LoadSettings(fresh);
    config.LoadSettings(ini);
    TfrmSetupPensionMax again;
    Load(again);
    EXPECT_EQ(again.DisclaimerHeader()->text(), "Please note");
    EXPECT_EQ(again.Disclaimer()->toPlainText(), "Fees of 1% + costs.\n\nSecond paragraph.");
    EXPECT_EQ(again.ColorBox(6)->ColorValue(), 0x123456);
    // "Assign Default Disclaimer" puts the default text back.
    again.AssignDefaultDisclaimer()->click();
    again.SaveSettings();
    EXPECT_EQ(config.CustomDisclaimer, PMaxDefaultDisclaimer());
    EXPECT_EQ(config.CustomDisclaimerHeader, "Disclaimer");
}

// The page's three tabs for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(SetupPensionMaxTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmSetupPensionMax page;
    Load(page);
    page.UseCustomDisclaimer()->setChecked(true);
    page.resize(640, 560);
    page.show();
    for (int tab = 0; tab < 3; ++tab) {
        page.Tabs()->setCurrentIndex(tab);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/setup-pension-max-%1.png").arg(tab)));
    }
}
