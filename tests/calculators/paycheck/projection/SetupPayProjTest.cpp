// The projection's chart options page over the process-wide "Paycheck"
// settings, which each test gets back as they were.

#include "calculators/paycheck/setup/SetupPayProj.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "gap/settings/SetupPensionMax.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

class SetupPayProjTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Pay = &Config().Get<TPaySetup>();
        Kept = Pay->Projection();
    }
    void TearDown() override
    {
        Page.reset();
        Pay->Projection() = Kept;
    }
    TfrmSetupPayProj& Load()
    {
        Page = std::make_unique<TfrmSetupPayProj>();
        Page->LoadSettings();
        return *Page;
    }
    TPayProjSetup& Proj() { return Pay->Projection(); }

    TPaySetup* Pay = nullptr;
    TPayProjSetup Kept;
    std::unique_ptr<TfrmSetupPayProj> Page;
};

TEST_F(SetupPayProjTest, TheColourMethodShowsItsOwnGroup)
{
    Proj().ColorMethod = ppcmArray;
    TfrmSetupPayProj& p = Load();
    EXPECT_FALSE(p.lgColorArray->isHidden());
    EXPECT_TRUE(p.lgCustomColors->isHidden());
    p.lrbCustomizeColors->setChecked(true);
    EXPECT_TRUE(p.lgColorArray->isHidden());
    EXPECT_FALSE(p.lgCustomColors->isHidden());
    p.SaveSettings();
    EXPECT_EQ(Proj().ColorMethod, ppcmCustomize);
}

TEST_F(SetupPayProjTest, OtherAccountRowsFollowTheCount)
{
    Proj().UseDefaultCustomColors = false;
    Proj().SetOtherActCount(12);
    for (int i = 0; i < 12; ++i)
        Proj().SetOtherActClrs(i, RGBColor(i, 2 * i, 3 * i));
    TfrmSetupPayProj& p = Load();
    ASSERT_EQ(p.ColorRowCount(), 17);
    EXPECT_EQ(p.grdCustomColors->item(0, 0)->text(), QStringLiteral("Primary Account"));
    EXPECT_EQ(p.grdCustomColors->item(4, 0)->text(), QStringLiteral("Grouped Distribution"));
    EXPECT_EQ(p.grdCustomColors->item(16, 0)->text(), QStringLiteral("Other Account #12"));
    EXPECT_EQ(p.RowColor(16), RGBColor(11, 22, 33));

    // From 3 to 5: the fourth and fifth built-in colours; back to 3 drops them.
    TPayProjSetup builtIn;
    builtIn.UseDefaultCustomColors = true;
    p.spnOtherActColorCount->setValue(3);
    ASSERT_EQ(p.ColorRowCount(), 8);
    p.spnOtherActColorCount->setValue(5);
    ASSERT_EQ(p.ColorRowCount(), 10);
    EXPECT_EQ(p.grdCustomColors->item(8, 0)->text(), QStringLiteral("Other Account #4"));
    EXPECT_EQ(p.RowColor(8), builtIn.GetOtherActClrs(3));
    EXPECT_EQ(p.RowColor(9), builtIn.GetOtherActClrs(4));
    p.spnOtherActColorCount->setValue(3);
    EXPECT_EQ(p.ColorRowCount(), 8);
    // A typed 40 is held at the most the page offers; it never goes below 3.
    p.spnOtherActColorCount->setValue(40);
    EXPECT_EQ(p.spnOtherActColorCount->value(), 29);
    EXPECT_EQ(p.ColorRowCount(), 34);
    p.spnOtherActColorCount->setValue(1);
    EXPECT_EQ(p.spnOtherActColorCount->value(), 3);
    p.SaveSettings();
    EXPECT_EQ(Proj().OtherActCount(), 3);
}

TEST_F(SetupPayProjTest, DefaultColoursLeaveTheStoredCustomColoursAlone)
{
    Proj().UseDefaultCustomColors = false;
    Proj().SetPrimaryClr(RGBColor(1, 2, 3));
    Proj().SetOtherActCount(4);
    Proj().SetOtherActClrs(3, RGBColor(9, 9, 9));
    TfrmSetupPayProj& p = Load();
    p.SetRowColor(0, RGBColor(200, 100, 50));
    p.lcbUseDefaultCustomColors->setChecked(true);
    EXPECT_FALSE(p.grdCustomColors->isEnabled());
    p.SaveSettings();
    EXPECT_TRUE(Proj().UseDefaultCustomColors);
    Proj().UseDefaultCustomColors = false;
    EXPECT_EQ(Proj().PrimaryClr(), RGBColor(1, 2, 3));
    EXPECT_EQ(Proj().OtherActCount(), 4);
    EXPECT_EQ(Proj().GetOtherActClrs(3), RGBColor(9, 9, 9));
}

TEST_F(SetupPayProjTest, AHighlightColourIsKeptWhileNotUsed)
{
    Proj().ColorMethod = ppcmArray;
    Proj().HighlightOption = pphoPrimaryAct;
    TfrmSetupPayProj& p = Load();
    EXPECT_TRUE(p.ccbColorArrayHighlight->isEnabled());
    p.icbHighlightOption->setCurrentIndex(p.icbHighlightOption->findData(int(pphoNone)));
    EXPECT_FALSE(p.ccbColorArrayHighlight->isEnabled());
    p.ccbColorArrayHighlight->SetColorValue(RGBColor(10, 20, 30));
    EXPECT_FALSE(p.ccbCTWSeries->isEnabled());
    p.lcbUseCustomCTWColor->setChecked(true);
    EXPECT_TRUE(p.ccbCTWSeries->isEnabled());
    p.ccbCTWSeries->SetColorValue(RGBColor(1, 1, 1));
    p.SaveSettings();
    EXPECT_EQ(Proj().HighlightOption, pphoNone);
    EXPECT_EQ(Proj().HighlightColor, RGBColor(10, 20, 30));
    EXPECT_TRUE(Proj().UseCustomCTWColor);
    EXPECT_EQ(Proj().CTWColor(), RGBColor(1, 1, 1));
}

// Pictures of the page in both colour methods: skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(SetupPayProjTest, Screenshot)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    Proj().ColorMethod = ppcmArray;
    TfrmSetupPayProj& p = Load();
    p.resize(720, 640);
    p.show();
    p.grab().save(dir + QStringLiteral("/setup-payproj-array.png"));
    p.lrbCustomizeColors->setChecked(true);
    p.lcbUseDefaultCustomColors->setChecked(false);
    p.grab().save(dir + QStringLiteral("/setup-payproj-custom.png"));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/setup-payproj-custom.png")));
}
