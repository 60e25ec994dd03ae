#include "calculators/split_annuity/NTierAnnuityConfig.h"

#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "foundation/types/MemIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(SplitAnnuityConfigTest, TwoModes)
{
    TfrmNTierAnnuityConfig page(nullptr, true);
    TfrmNTierAnnuityConfig client(nullptr, false);
    EXPECT_FALSE(page.grpSetup->isHidden());
    EXPECT_TRUE(page.btnSetAsDefault->isHidden());
    EXPECT_TRUE(client.grpSetup->isHidden());
    EXPECT_FALSE(client.btnSetAsDefault->isHidden());
    EXPECT_TRUE(client.grpDebug->isHidden());

    TNTierAnnuitySetup setup;
    setup.CalcNameType = TNTierCalcName::ntcnSplitIncome;
    setup.InflationMethod = TNTierInflationMethod::ntimPerTier;
    setup.ShowFutureBalance = false;
    page.LoadConfig(setup);
    EXPECT_EQ(page.icbCalcName->currentIndex(), 1);
    EXPECT_EQ(page.InflationMethod(), TNTierInflationMethod::ntimPerTier);
    EXPECT_FALSE(page.ShowFutureBalance());
    EXPECT_EQ(page.PayoutMethod(), TNTierPayoutMethod::ntpmInterestRate);
    TNTierAnnuitySetup back;
    page.SaveConfig(back);
    EXPECT_EQ(back.CalcNameType, TNTierCalcName::ntcnSplitIncome);
    EXPECT_FALSE(back.ShowFutureBalance);
    // Outside the settings page the calculator name is not the panel's to change.
    TNTierAnnuitySetup fromClient;
    client.LoadConfig(setup);
    client.SaveConfig(fromClient);
    EXPECT_EQ(fromClient.CalcNameType, TNTierCalcName::ntcnSplitAnnuity);
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        page.show();
        page.grab().save(dir + QStringLiteral("/split-annuity-settings.png"));
    }
}

// The settings page holds the options in itself, not in a window of their own.
TEST(SplitAnnuityConfigTest, TheSettingsPageShowsTheOptionsInItself)
{
    TfrmNTierConfig page;
    page.show();
    EXPECT_FALSE(page.Panel().isWindow());
    EXPECT_EQ(page.Panel().window(), page.window());
    EXPECT_TRUE(page.Panel().chkPremiumBonus->isVisible());
}

TEST(SplitAnnuityConfigTest, ClientOptionsMoveOutOfTheOlderSection)
{
    TfrmNTierAnnuityConfig panel(nullptr, false);
    int changes = 0;
    panel.OnConfigChanged = [&] { ++changes; };
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("Config"), QStringLiteral("PayoutMethod"), 0);
    ini.WriteBool(QStringLiteral("Config"), QStringLiteral("ShowYearsInGrid"), true);
    ini.WriteInteger(QStringLiteral("Config"), QStringLiteral("SolveFor"), 3);
    ini.WriteInteger(QStringLiteral("NTierConfig"), QStringLiteral("InlfationMethod"), 5);
    panel.LoadConfig(ini);
    EXPECT_EQ(changes, 0); // loading raises no change
    EXPECT_EQ(panel.PayoutMethod(), TNTierPayoutMethod::ntpmAnnuityRate);
    EXPECT_TRUE(panel.ShowStartEndYears());
    EXPECT_EQ(panel.InflationMethod(), TNTierInflationMethod::ntimSingle); // above 1 reads as 0
    // Without its key the exclusion ratio is off, whatever the default.
    EXPECT_FALSE(panel.ShowExclusionRatio());
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Config"), QStringLiteral("PayoutMethod")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Config"), QStringLiteral("SolveFor"))); // the model's own key

    panel.SaveConfig(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("NTierConfig"), QStringLiteral("PayoutMethod"), -1), 0);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("NTierConfig"), QStringLiteral("ShowYearsInGrid"), false));

    panel.chkShowMonthlyIncome->setChecked(true);
    EXPECT_EQ(changes, 1);
}

} // namespace
