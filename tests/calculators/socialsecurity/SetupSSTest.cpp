// The "Social Security Timing" settings page offscreen: it shows the stored
// choices, shows each editor only with the choice it belongs to, states the
// average COLA the claiming analysis will use, and saves what the adviser
// chose under the settings keys.

#include "calculators/college/SetupCollege.h"
#include "calculators/socialsecurity/SetupSocialSecurity.h"
#include "calculators/socialsecurity/SocialSecurityCalc.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/MemIniFile.h"
#include "ui/framework/SetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TSetupSocialSecurity& Settings() { return Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing")); }

class SetupSSTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings().SaveSettings(Saved);
        TMemIniFile empty;
        Settings().LoadSettings(empty);
        // The setup window builds every registered page; the college page of a
        // calculator registered earlier would read its types from a client
        // database this test has none of.
        SavedCollegeStore = TCollegeSetup::TypeStore();
        TCollegeSetup::SetTypeStore(nullptr);
    }
    void TearDown() override
    {
        TCollegeSetup::SetTypeStore(SavedCollegeStore);
        Settings().LoadSettings(Saved);
    }
    std::unique_ptr<TfrmSetupSS> Open()
    {
        auto page = std::make_unique<TfrmSetupSS>();
        page->LoadSettings();
        return page;
    }
    static void ChooseCOLA(TfrmSetupSS& aPage, TSSCOLAMethod aMethod)
    {
        aPage.cmbCOLAMethod->setCurrentIndex(aPage.cmbCOLAMethod->findData(int(aMethod)));
    }

    TMemIniFile Saved;
    TCollegeTypeStore* SavedCollegeStore = nullptr;
};

TEST_F(SetupSSTest, TheRegisteredPageOpensAtTheSocialSecurityWindowsSetupPath)
{
    RegisterSocialSecurityCalculator();
    RegisterSocialSecurityCalculator();
    int found = 0;
    for (TSetupFormClass c : RegisteredSetupForms())
        found += c->ClassName == TfrmSetupSS::ClassName();
    EXPECT_EQ(found, 1) << "registering the calculator twice lists the page once";
    TfrmSetup setup;
    // The path the Social Security window's Setup button opens.
    setup.InitialSetup = QStringLiteral("Social Security Timing");
    setup.show();
    auto* page = dynamic_cast<TfrmSetupSS*>(setup.ActivePage());
    ASSERT_NE(page, nullptr);
    page->cmbScenarioFrequency->setCurrentIndex(page->cmbScenarioFrequency->findData(int(sfAnnual)));
    EXPECT_TRUE(setup.SaveSettings());
    EXPECT_EQ(Settings().ScenarioFrequency, sfAnnual) << "OK saves the page";
}

// Each analysis shows only its own rate; the ages stay hidden whatever is chosen.
TEST_F(SetupSSTest, EachAnalysisShowsOnlyItsOwnRate)
{
    struct Case
    {
        TSSCompareIncomeMethod Analysis;
        bool COLAShown, RORShown;
    };
    for (const Case& c : {Case{sscaNone, false, false}, Case{sscaTimeValueMoney, true, false},
                          Case{sscaLumpSumInvestment, false, true}}) {
        Settings().CalcAnalysis = c.Analysis;
        auto page = Open();
        EXPECT_EQ(page->rbNoAnalysis->isChecked(), c.Analysis == sscaNone) << c.Analysis;
        EXPECT_EQ(page->rbTimeValue->isChecked(), c.Analysis == sscaTimeValueMoney) << c.Analysis;
        EXPECT_EQ(page->rbLumpSum->isChecked(), c.Analysis == sscaLumpSumInvestment) << c.Analysis;
        EXPECT_EQ(!page->RetireCOLARow->isHidden(), c.COLAShown) << "loading " << c.Analysis;
        EXPECT_EQ(!page->RetireRORRow->isHidden(), c.RORShown) << "loading " << c.Analysis;
        EXPECT_TRUE(page->edtTimeValueAge->isHidden());
        EXPECT_TRUE(page->edtLumpSumAge->isHidden());
    }
    auto page = Open();
    page->rbLumpSum->click();
    EXPECT_TRUE(page->RetireCOLARow->isHidden()) << "a click reapplies the rule";
    EXPECT_FALSE(page->RetireRORRow->isHidden());
    page->rbTimeValue->click();
    EXPECT_FALSE(page->RetireCOLARow->isHidden());
    EXPECT_TRUE(page->RetireRORRow->isHidden());
}

// The averages of the published COLAs announced 2016-2025 (0.3, 2.0, 2.8, 1.6,
// 1.3, 5.9, 8.7, 3.2, 2.5, 2.8), with 2006-2015 and 1996-2005 for the longer
// spans: what the claiming analysis inflates benefits by, not a fixed figure.
TEST_F(SetupSSTest, TheCalculatedCOLAIsTheAverageThePublishedAdjustmentsGive)
{
    struct Case
    {
        TSSCOLAMethod Method;
        bool CustomShown, CalculatedShown;
        const char* Text;
    };
    auto page = Open();
    for (const Case& c : {Case{ssim10YearAvg, false, true, "3.11%"}, Case{ssim20YearAvg, false, true, "2.55%"},
                          Case{ssim30YearAvg, false, true, "2.54%"}, Case{ssimZero, false, false, nullptr},
                          Case{ssimCustom, true, false, nullptr}}) {
        ChooseCOLA(*page, c.Method);
        EXPECT_EQ(!page->CustomCOLARow->isHidden(), c.CustomShown) << c.Method;
        EXPECT_EQ(!page->CalculatedCOLARow->isHidden(), c.CalculatedShown) << c.Method;
        if (c.Text) {
            EXPECT_EQ(page->lblCalculatedCOLA->text(), QLatin1String(c.Text)) << c.Method;
        }
    }
    EXPECT_EQ(TfrmSetupSS::CalculatedCOLA(ssimCustom), 0) << "a custom rate is no average";
    Settings().COLAMethod = ssim30YearAvg;
    page = Open();
    EXPECT_EQ(page->cmbCOLAMethod->currentText(), QStringLiteral("30 Year Average"));
    EXPECT_FALSE(page->CalculatedCOLARow->isHidden()) << "loading applies the rule";
    EXPECT_TRUE(page->CustomCOLARow->isHidden());
}

TEST_F(SetupSSTest, SavedChoicesReadBackUnderTheSettingsKeys)
{
    auto page = Open();
    EXPECT_EQ(page->cmbScenarioFrequency->currentText(), QStringLiteral("Smart Select")) << "the default";
    EXPECT_TRUE(page->chkAlwaysReportHighIncome->isChecked()) << "the default";
    EXPECT_EQ(page->edtRetireCOLA->value(), 3);
    EXPECT_EQ(page->edtRetireROR->value(), 5);
    page->rbLumpSum->click();
    page->edtRetireCOLA->setValue(2.25);
    page->edtRetireROR->setValue(6.5);
    page->edtTimeValueAge->setValue(66);
    page->edtLumpSumAge->setValue(64);
    page->chkAlwaysReportHighIncome->setChecked(false);
    page->cmbScenarioFrequency->setCurrentIndex(page->cmbScenarioFrequency->findText(QStringLiteral("Quarterly")));
    ChooseCOLA(*page, ssimCustom);
    page->edtCustomCOLA->setValue(3.5);
    page->edtCustomCOLA->setValue(9); // beyond the 4% the editor allows
    page->SaveSettings();

    TMemIniFile ini;
    Settings().SaveSettings(ini);
    const QString s = QStringLiteral("SocialSecurity");
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("CalcAnalysis"), -1), int(sscaLumpSumInvestment));
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("ScenarioFreq"), -1), int(sfQuarterly));
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("COLAMethod"), -1), int(ssimCustom));
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("AlwaysShowHighIncome"), true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("CustomCOLA"), 0), 4);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("RetireCOLA"), 0), 2.25) << "kept while hidden";
    EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QStringLiteral("RetireROR"), 0), 6.5);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("TimeValueAge"), 0), 66);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("LumpSumAge"), 0), 64);

    TMemIniFile empty;
    Settings().LoadSettings(empty);
    Settings().LoadSettings(ini);
    auto reopened = Open();
    EXPECT_TRUE(reopened->rbLumpSum->isChecked());
    EXPECT_EQ(reopened->cmbScenarioFrequency->currentText(), QStringLiteral("Quarterly"));
    EXPECT_EQ(reopened->cmbCOLAMethod->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(reopened->edtCustomCOLA->value(), 4);
    EXPECT_FALSE(reopened->chkAlwaysReportHighIncome->isChecked());
    EXPECT_EQ(reopened->edtLumpSumAge->value(), 64);
}

} // namespace
