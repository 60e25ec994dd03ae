#include "SplitAnnuityFixture.h"

#include "calculators/split_annuity/NTierAnnuityConfig.h"
#include "calculators/split_annuity/NTierAnnuityInput.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierRateWindows.h"
#include "calculators/split_annuity/SplitAnnuityForm.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/rmd/LifeExpectancy.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SplitAnnuityInput : public SplitAnnuityWindowFixture
{
protected:
    TfrmNTierAnnuityInput& OpenWorkedCase()
    {
        TfrmNTierAnnuity& w = SplitAnnuityWindowFixture::OpenWorkedCase();
        EXPECT_FALSE(w.Calcs().CalcError()) << w.Calcs().ErrorMsg().toStdString();
        return w.Input();
    }
    using SplitAnnuityWindowFixture::Choose;
    static void Choose(QComboBox* aBox, int aIndex)
    {
        aBox->setCurrentIndex(aIndex);
        emit aBox->activated(aIndex);
    }
    static QStringList Lines(const QListWidget& aList)
    {
        QStringList lines;
        for (int i = 0; i < aList.count(); ++i)
            lines << aList.item(i)->text();
        return lines;
    }
};

TEST_F(SplitAnnuityInput, AllocationCountKeepsTheFinalAllocationLast)
{
    TfrmNTierAnnuityInput& in = OpenWorkedCase();
    TNTierCalcClass& c = FWindow->Calcs();
    EXPECT_EQ(Lines(*in.lbxTiers), (QStringList{QStringLiteral("Allocation 1"), QStringLiteral("Final Allocation")}));
    // The final allocation's own settings survive the count changing.
    in.lbxTiers->setCurrentRow(1);
    Type("curTierAccumROR", 5);
    in.spnNoTiers->setValue(4);
    EXPECT_EQ(Lines(*in.lbxTiers), (QStringList{QStringLiteral("Allocation 1"), QStringLiteral("Allocation 2"),
                                                QStringLiteral("Allocation 3"), QStringLiteral("Final Allocation")}));
    EXPECT_EQ(c.TierCount(), 4);
    EXPECT_DOUBLE_EQ(c.FinalTier().AccumROR().FAnnualRate, 0.05);
    in.spnNoTiers->setValue(2);
    EXPECT_EQ(Lines(*in.lbxTiers), (QStringList{QStringLiteral("Allocation 1"), QStringLiteral("Final Allocation")}));
    EXPECT_DOUBLE_EQ(c.FinalTier().AccumROR().FAnnualRate, 0.05);
}

TEST_F(SplitAnnuityInput, SelectingAnAllocationNeverChangesTheCase)
{
    TfrmNTierAnnuityInput& in = OpenWorkedCase();
    const QString before = FWindow->DataText();
    FWindow->ClearDataChangeFlag();
    for (int row : {1, 0, 1})
        in.lbxTiers->setCurrentRow(row);
    // Leaving an editor without a change does not apply anything either.
    emit in.curTierAccumROR->editingFinished();
    EXPECT_FALSE(FWindow->GetDataChanged());
    EXPECT_EQ(FWindow->DataText(), before);
}

TEST_F(SplitAnnuityInput, EditorsShownByAllocationAndMode)
{
    TfrmNTierAnnuityInput& in = OpenWorkedCase();
    // The first allocation pays at once: nothing to accumulate.
    EXPECT_TRUE(in.ItemShown(in.icbFirstTierType));
    EXPECT_FALSE(in.ItemShown(in.curTierAccumROR));
    EXPECT_TRUE(in.ItemShown(in.spnTierNumYears));
    EXPECT_FALSE(in.ItemShown(in.edtTierName));
    EXPECT_FALSE(in.ItemShown(in.curFinalTierPayoutRate));
    in.lbxTiers->setCurrentRow(1);
    EXPECT_FALSE(in.ItemShown(in.icbFirstTierType));
    EXPECT_TRUE(in.ItemShown(in.curTierAccumROR));
    EXPECT_FALSE(in.ItemShown(in.spnTierNumYears));
    EXPECT_FALSE(in.ItemShown(in.curTierPayoutROR));

    // The lifetime income rider: the final allocation's payout percent, and
    // a payout for the whole life expectancy at the age it starts.
    Choose(in.icbSolveFor, static_cast<int>(TNTierSolveFor::ntsfGLIR));
    in.lbxTiers->setCurrentRow(1);
    EXPECT_TRUE(in.ItemShown(in.curFinalTierPayoutRate));
    TNTierCalcClass& c = FWindow->Calcs();
    const double age = c.FinalTier().StartYear() + c.CurrentAge();
    EXPECT_EQ(c.FinalTier().DistYears(),
              static_cast<int>(std::trunc(TLifeExpectancyValues().GetLifeExpectancy(age, gtNeutral))));
    EXPECT_GT(c.FinalTier().DistYears(), 0);

    // Custom names: the editor shows and the list follows it.
    in.Config().chkAllowEditTierName->click();
    in.lbxTiers->setCurrentRow(0);
    EXPECT_TRUE(in.ItemShown(in.edtTierName));
    in.edtTierName->setText(QStringLiteral("Bridge"));
    in.edtTierName->setModified(true);
    emit in.edtTierName->editingFinished();
    EXPECT_EQ(in.lbxTiers->item(0)->text(), QStringLiteral("Bridge"));
}

TEST_F(SplitAnnuityInput, DistributionInflationPerAllocationButNotJustBeforeTheFinalOne)
{
    TfrmNTierAnnuityInput& in = OpenWorkedCase();
    in.Config().chkInflationPerTier->click();
    in.spnNoTiers->setValue(3);
    in.lbxTiers->setCurrentRow(0);
    EXPECT_TRUE(in.ItemShown(in.curTierPayoutInflation));
    EXPECT_FALSE(in.ItemShown(in.curInflation));
    in.lbxTiers->setCurrentRow(1);
    EXPECT_FALSE(in.ItemShown(in.curTierPayoutInflation));
}

TEST_F(SplitAnnuityInput, OptionsAndRateWindowsAreKeptInTheCase)
{
    TfrmNTierAnnuityInput& in = OpenWorkedCase();
    ASSERT_NE(in.SidePanels()->PanelByName(QStringLiteral("dpConfigure")), nullptr);
    EXPECT_EQ(in.SidePanels()->PanelByName(QStringLiteral("dpConfigure"))->Caption(), QStringLiteral("Configure"));
    // The options are drawn in the panel when it slides out, not in a window of their own.
    FWindow->show();
    in.SidePanels()->SlideOut(in.SidePanels()->PanelByName(QStringLiteral("dpConfigure")));
    EXPECT_FALSE(in.Config().isWindow());
    EXPECT_TRUE(in.Config().chkPremiumBonus->isVisible());
    in.Config().chkShowStartEndAge->click();
    in.AnnuityRateWindow().curInitialPrincipal->setValue(100000);
    in.AnnuityRateWindow().curMonthlyPayout->setValue(550);
    TMemIniFile ini;
    in.SaveData(ini);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("CalcAnnuityRate"), QStringLiteral("MonthlyPayment"), 0), 550);
    FWindow->SaveClient();
    TfrmNTierAnnuity& again = Open();
    EXPECT_TRUE(again.Input().Config().ShowStartEndAge());
    EXPECT_DOUBLE_EQ(again.Input().AnnuityRateWindow().curMonthlyPayout->value(), 550);
    EXPECT_TRUE(again.Input().ItemShown(again.Input().lliTierPayoutStartEndAge));
}

TEST(SplitAnnuityRateWindows, AnnuityRateOfAQuotedPayout)
{
    TFormatLocaleScope locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TfrmNTierCalcAnnuityRate w;
    w.curInitialPrincipal->setValue(100000);
    w.curMonthlyPayout->setValue(550);
    w.Calc();
    EXPECT_DOUBLE_EQ(w.AnnuityRate(), 5.50);
    EXPECT_EQ(w.lliCacluatedRate->text(), QStringLiteral("$5.50"));
    EXPECT_TRUE(w.btnOK->isEnabled());
    bool raised = false;
    w.OnCalcAnnuityRate = [&raised] { raised = true; };
    w.btnOK->click();
    EXPECT_TRUE(raised);
    w.curInitialPrincipal->setValue(0);
    w.Calc();
    EXPECT_EQ(w.lliCacluatedRate->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(w.btnOK->isEnabled());
}

TEST(SplitAnnuityRateWindows, InterestRateOfAPaymentOrAFinalValue)
{
    TFormatLocaleScope locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TfrmNTierCalcInterestRate w;
    w.curInitialPrincipal->setValue(100000);
    w.curMonthlyPayout->setValue(1000);
    w.SetHasMonthlyPayment(true);
    w.SetHasFinalValue(false);
    w.SetYears(10);
    // 120 payments of 1,000 exhaust 100,000 at about 3.8% a year.
    EXPECT_NEAR(w.InterestRate(), 3.8, 0.1);
    EXPECT_TRUE(w.lliCacluatedRate->text().endsWith(QLatin1Char('%')));
    EXPECT_TRUE(w.btnOK->isEnabled());
    EXPECT_EQ(w.lliNumYears->text(), QStringLiteral("10"));
    // Even 5% a month cannot pay this much.
    w.curMonthlyPayout->setValue(9000000);
    w.Calc();
    EXPECT_EQ(w.lliCacluatedRate->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(w.btnOK->isEnabled());

    // 100,000 to 200,000 in 10 years: 7.18%, with a 1% yearly fee 8.26%.
    w.SetHasMonthlyPayment(false);
    w.SetHasFinalValue(true);
    w.curFinalValue->setValue(200000);
    w.Calc();
    EXPECT_NEAR(w.InterestRate(), 7.18, 0.005);
    w.SetPercentFee(1);
    w.Calc();
    EXPECT_NEAR(w.InterestRate(), 8.26, 0.01);
}

TEST_F(SplitAnnuityInput, RateWindowAnswersGoToTheGroupThatAsked)
{
    TfrmNTierAnnuityInput& in = OpenWorkedCase();
    in.lbxTiers->setCurrentRow(1);
    in.OpenRateWindow(in.curTierAccumROR);
    TfrmNTierCalcInterestRate& w = in.InterestRateWindow();
    EXPECT_TRUE(w.HasFinalValue());
    EXPECT_FALSE(w.HasMonthlyPayment());
    // The final allocation grows while the first one pays its 5 years.
    EXPECT_EQ(w.Years(), 5);
    w.curInitialPrincipal->setValue(100000);
    w.curFinalValue->setValue(140000);
    w.Calc();
    ASSERT_TRUE(w.btnOK->isEnabled());
    const double rate = w.InterestRate();
    w.btnOK->click();
    EXPECT_NEAR(in.curTierAccumROR->value(), rate, 0.0001);
    EXPECT_NEAR(FWindow->Calcs().FinalTier().AccumROR().FAnnualRate * 100, rate, 0.0001);
}

} // namespace
