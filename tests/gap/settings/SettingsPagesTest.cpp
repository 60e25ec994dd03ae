#include "../../TestPrinters.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/settings/SetupPension.h"
#include "gap/settings/SetupRetireDistPriority.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every test starts from a fresh configuration and puts the program's back.
class GapSettingsPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Config().Get<TPensionConfig>().SaveSettings(Saved);
        SavedThreshold = Config().Get<TDefaultSetup>().TaxWiseBracketTreshold;
        TMemIniFile fresh;
        Config().Get<TPensionConfig>().LoadSettings(fresh);
    }
    void TearDown() override
    {
        Config().Get<TPensionConfig>().LoadSettings(Saved);
        Config().Get<TDefaultSetup>().TaxWiseBracketTreshold = SavedThreshold;
    }
    static QStringList Texts(const QListWidget* aList)
    {
        QStringList list;
        for (int i = 0; i < aList->count(); ++i)
            list << aList->item(i)->text();
        return list;
    }
    TPensionConfig& Pension() { return Config().Get<TPensionConfig>(); }

    TMemIniFile Saved;
    double SavedThreshold = 0;
    std::vector<TSetupChangedData> Notices;
};

} // namespace

TEST_F(GapSettingsPagesTest, TheCalculatorPageListsThePayoutMethodsAndNotesWhenNoneIsTicked)
{
    TfrmSetupPension page;
    page.OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) { Notices.push_back(aData); };
    page.LoadSettings();
    QListWidget* methods = page.PayoutMethods();
    EXPECT_EQ(methods->count(), 10);
    EXPECT_FALSE(Texts(methods).contains("Market Responsive"));
    EXPECT_TRUE(page.PayoutMethodWarning()->isHidden());
    for (int i = 0; i < methods->count(); ++i)
        methods->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(page.PayoutMethodWarning()->isHidden());
    // Nothing ticked: every listed method stays available.
    page.SaveSettings();
    EXPECT_TRUE(Pension().ActivePayoutMethods.Contains(rpmAnnuitize));
    EXPECT_FALSE(Pension().GetAvailablePayoutMethods().Contains(rpmMarketResponsive));
    EXPECT_TRUE(Notices.empty());
    // One method unticked: it is no longer offered, and the change is told once.
    page.LoadSettings();
    methods->item(0)->setCheckState(Qt::Unchecked);
    page.SaveSettings();
    EXPECT_FALSE(Pension().ActivePayoutMethods.Contains(rpmAnnuitize));
    EXPECT_EQ(Notices, std::vector<TSetupChangedData>({scdRetirePayoutMethods}));
}

TEST_F(GapSettingsPagesTest, TheCalculatorPageRaisesEachNoticeOnlyWhenItsValueChanged)
{
    TfrmSetupPension page;
    page.OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) { Notices.push_back(aData); };
    page.LoadSettings();
    page.SaveSettings();
    EXPECT_TRUE(Notices.empty());

    EXPECT_DOUBLE_EQ(page.TaxWiseMaxTaxRate()->minimum(), 50);
    EXPECT_DOUBLE_EQ(page.TaxWiseMaxTaxRate()->maximum(), 90);
    page.TaxWiseMaxTaxRate()->setValue(95);
    EXPECT_DOUBLE_EQ(page.TaxWiseMaxTaxRate()->value(), 90);

    const struct
    {
        const char* Box;
        std::vector<TSetupChangedData> Expected;
    } cases[] = {{"lcbAllowGlidePaths", {scdGlidePath}},
                 {"lcbRMDfrom401kRoth", {scdRetireDist}},
                 {"lcbGapAnalysisHideTabesNotEnabled", {}},
                 {"lcbMarketHitAffectsSideFundDist", {scdGapMarketHit}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box);
        Notices.clear();
        page.LoadSettings();
        QCheckBox* box = page.Box(QLatin1String(c.Box));
        ASSERT_NE(box, nullptr);
        const bool before = box->isChecked();
        box->setChecked(!before);
        page.SaveSettings();
        EXPECT_EQ(Notices, c.Expected);
    }
    EXPECT_FALSE(Pension().GapAnalysisHideDisabledPages);
    EXPECT_DOUBLE_EQ(Pension().TaxWiseMaxTaxRate, 90);
}

TEST_F(GapSettingsPagesTest, AFreshPriorityShowsTheDefaultOrderAndTheOtherKindsAlphabetically)
{
    TfrmSetupRetireDistPriority page;
    page.LoadSettings();
    EXPECT_EQ(Texts(page.Selected()),
              QStringList({"Side Fund", "Lower Retire Rate-of-Return", "Smaller Retirement Balance"}));
    EXPECT_EQ(Texts(page.Unselected()),
              QStringList({"DB Cash Account", "Higher Retire Rate-of-Return", "Income Annuity",
                           "Larger Retirement Balance", "Payout Method", "Retirement Plans", "Savings Accounts"}));
    EXPECT_FALSE(page.PayoutMethods()->isEnabled());
    EXPECT_FALSE(page.DataChanged());
}

TEST_F(GapSettingsPagesTest, ThePriorityPageKeepsEachSensitivityInTheWorkingCopyAndStoresAllThree)
{
    TfrmSetupRetireDistPriority page;
    page.OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) { Notices.push_back(aData); };
    page.LoadSettings();
    // Payout Method to the selected list enables its own order.
    page.Unselected()->setCurrentRow(page.Unselected()->row(page.Unselected()->findItems("Payout Method", Qt::MatchExactly).at(0)));
    page.Button("btnTaxNeutralMoveRight")->click();
    EXPECT_TRUE(page.PayoutMethods()->isEnabled());

    // Each sensitivity: the last type moved to the top, one type unticked.
    for (int m = 0; m < 3; ++m) {
        page.Sensitivity()->setCurrentIndex(m);
        QListWidget* list = page.TaxWiseList();
        list->setCurrentRow(3);
        for (int k = 0; k < 3; ++k)
            page.Button("btnTaxWiseUp")->click();
        list->item(1)->setCheckState(Qt::Unchecked);
    }
    page.Sensitivity()->setCurrentIndex(0);
    const QString topOfFirst = page.TaxWiseList()->item(0)->text();
    EXPECT_EQ(page.TaxWiseList()->item(1)->checkState(), Qt::Unchecked);
    page.Threshold()->setValue(25);
    EXPECT_TRUE(page.ValidateSettings().isEmpty());
    page.SaveSettings();
    EXPECT_EQ(Notices, std::vector<TSetupChangedData>({scdRetireActDistPriority}));

    // What OK stores comes back through the configuration's own sections.
    TMemIniFile ini;
    Pension().SaveSettings(ini);
    TPensionConfig reread;
    reread.LoadSettings(ini);
    const TRetireActDistPriority& dist = reread.ActDist();
    ASSERT_EQ(dist.FTaxNeutral.FPriorities.Count(), 4);
    EXPECT_EQ(dist.FTaxNeutral.FPriorities.Items(3), rtndpPayoutMethod);
    for (int m = 0; m < 3; ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        EXPECT_EQ(dist.FTaxWise.FActTypeConfig.GetAllowDist(method).Count(), 3) << m;
    }
    EXPECT_EQ(RetireTaxWiseDistPriorityText[dist.FTaxWise.FActTypeConfig.GetPriority(twdpmIgnoreBrackets).Items(0)],
              topOfFirst);
    EXPECT_DOUBLE_EQ(Config().Get<TDefaultSetup>().TaxWiseBracketTreshold, 25);
}

TEST_F(GapSettingsPagesTest, AnEmptiedTaxNeutralOrderIsRefusedAndAResetIsAChange)
{
    TfrmSetupRetireDistPriority page;
    page.OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData aData) { Notices.push_back(aData); };
    page.LoadSettings();
    page.Button("btnTaxNeutralClearRight")->click();
    EXPECT_EQ(page.Selected()->count(), 0);
    EXPECT_FALSE(page.ValidateSettings().isEmpty());

    page.LoadSettings();
    page.Sensitivity()->setCurrentIndex(2);
    page.Button("btnTaxWiseReset")->click();
    EXPECT_EQ(Texts(page.TaxWiseList()),
              QStringList({"Non-Taxable", "Capital Gains", "Partially Taxable", "Fully Taxable"}));
    page.SaveSettings();
    EXPECT_EQ(Notices, std::vector<TSetupChangedData>({scdRetireActDistPriority}));
}
