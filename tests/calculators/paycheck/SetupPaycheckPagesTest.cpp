#include "calculators/paycheck/setup/SetupPaycheck.h"
#include "calculators/paycheck/setup/SetupPaycheckLists.h"
#include "calculators/paycheck/setup/SetupPaycheckReporting.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The pages edit the process-wide "Paycheck" settings: each test gets them back.
class SetupPaycheckPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Pay = &Config().Get<TPaySetup>();
        Saved125 = Pay->Default125Items();
        SavedAfterTax = Pay->DefaultAfterTaxItems();
        SavedW4 = Pay->FedPre2020W4Option;
        SavedBrackets = Pay->ShowFedBrackets;
        SavedTotals = Pay->ShowFedBracketTotals;
        SavedCount = Pay->InitialCheckCount;
    }
    void TearDown() override
    {
        Pay->Default125Items() = Saved125;
        Pay->DefaultAfterTaxItems() = SavedAfterTax;
        Pay->FedPre2020W4Option = SavedW4;
        Pay->ShowFedBrackets = SavedBrackets;
        Pay->ShowFedBracketTotals = SavedTotals;
        Pay->InitialCheckCount = SavedCount;
    }
    TPaySetup* Pay = nullptr;
    QStringList Saved125, SavedAfterTax;
    TPaycheckFedPre2020W4 SavedW4{};
    bool SavedBrackets = false, SavedTotals = false;
    int SavedCount = 1;
};

TEST_F(SetupPaycheckPagesTest, TheCalculatorRegistersItsThreePages)
{
    TfrmPayCalc::Register();
    for (const QString& name : {QStringLiteral("TfrmSetupPaycheckLists"), QStringLiteral("TfrmSetupPaycheck"),
                                QStringLiteral("TfrmSetupPaycheckReporting")})
        EXPECT_NE(FindSetupFormClass(name), nullptr) << name.toStdString();
    EXPECT_EQ(FindSetupFormClass(QStringLiteral("TfrmSetupPaycheck"))->CalculatorName,
              QStringLiteral("Paycheck:Calculator"));
}

TEST_F(SetupPaycheckPagesTest, ResetFillsTheMemoButOnlySavingStoresIt)
{
    Pay->Default125Items() = {QStringLiteral("Gym")};
    Pay->DefaultAfterTaxItems() = {QStringLiteral("Parking")};
    {
        TfrmSetupPaycheckLists page;
        page.LoadSettings();
        EXPECT_EQ(page.memSec125Items->toPlainText(), QStringLiteral("Gym"));
        page.btnResetSec125->click();
        page.btnResetAfterTax->click();
        EXPECT_TRUE(page.memSec125Items->toPlainText().contains(QStringLiteral("Deductible/Co-Pays")));
        // Cancelled: the page is never saved.
    }
    EXPECT_EQ(Pay->Default125Items(), QStringList{"Gym"});
    EXPECT_EQ(Pay->DefaultAfterTaxItems(), QStringList{"Parking"});

    TfrmSetupPaycheckLists page;
    page.LoadSettings();
    page.btnResetSec125->click();
    page.memAfterTaxItems->setPlainText(QString());
    page.SaveSettings();
    EXPECT_EQ(Pay->Default125Items().size(), 10);
    EXPECT_EQ(Pay->Default125Items(), TPaySetup::BuiltIn125Items());
    EXPECT_TRUE(Pay->DefaultAfterTaxItems().isEmpty());
}

TEST_F(SetupPaycheckPagesTest, OnlyAChangedW4ChoiceReportsThePaycheckChangeOnce)
{
    TfrmSetupPaycheck page;
    QList<TSetupChangedData> reported;
    page.OnSetupDataChanged = [&](TfrmSetupBase*, TSetupChangedData aData) { reported << aData; };
    Pay->FedPre2020W4Option = pfpwPrompt;
    page.LoadSettings();
    page.SaveSettings();
    EXPECT_TRUE(reported.isEmpty());
    page.icbFedPre2020W4Option->setCurrentIndex(page.icbFedPre2020W4Option->findText(QStringLiteral("Use Post-2019 W-4")));
    page.icbVisibleCheckCount->setCurrentIndex(page.icbVisibleCheckCount->findText(QStringLiteral("3")));
    page.SaveSettings();
    EXPECT_EQ(reported, QList<TSetupChangedData>{scdPaycheck});
    EXPECT_EQ(Pay->FedPre2020W4Option, pfpwPost2019);
    EXPECT_EQ(Pay->InitialCheckCount, 3);
    page.SaveSettings();
    EXPECT_EQ(reported.size(), 1);
}

TEST_F(SetupPaycheckPagesTest, DependentBoxesAreDisabledButKeepTheirValues)
{
    Pay->ShowFedBrackets = true;
    Pay->ShowFedBracketTotals = true;
    TfrmSetupPaycheck calc;
    calc.LoadSettings();
    EXPECT_TRUE(calc.chkShowFed1040BracketTotals->isEnabled());
    calc.chkShowFed1040Brackets->setChecked(false);
    EXPECT_FALSE(calc.chkShowFed1040BracketTotals->isEnabled());
    calc.SaveSettings();
    EXPECT_FALSE(Pay->ShowFedBrackets);
    EXPECT_TRUE(Pay->ShowFedBracketTotals);

    TfrmSetupPaycheckReporting report;
    report.LoadSettings();
    report.chkPrintItemizeSec125->setChecked(false);
    report.chkPrintItemizeAfterTax->setChecked(false);
    EXPECT_FALSE(report.chkPrintShowItemizationTotal->isEnabled());
    report.chkPrintItemizeAfterTax->setChecked(true);
    EXPECT_TRUE(report.chkPrintShowItemizationTotal->isEnabled());
}

} // namespace
