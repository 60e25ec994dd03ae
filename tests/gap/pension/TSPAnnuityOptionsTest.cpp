// The TSP annuity options frame on the federal couple: select mode hands back
// the clicked option, edit mode keeps the adviser's purchase choices.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/pension/DBCalcTSPSummaryDM.h"
#include "gap/pension/TSPAnnuityOptions.h"
#include "gap/settings/TSPAnnuityValues.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(TSPAnnuityOptionsTest, SelectModeHandsBackTheClickedOption)
{
    auto h = MakeFederalCouple();
    TfrmTSPAnnuityValues window(nullptr, *h->Calcs, csClient, 1);
    window.FAllowRoth = false;
    window.show();
    TframeTSPAnnuityOptions& frame = window.Frame();
    EXPECT_FALSE(frame.RetirementButton()->isVisible()) << "the purchase is at retirement";
    EXPECT_FALSE(frame.CustomBalanceButton()->isVisible());
    EXPECT_EQ(frame.ClientAgeLabel()->text(), QStringLiteral("62"));
    EXPECT_EQ(frame.RateLabel()->text(), QStringLiteral("2%"));
    // The shipped factors offer the level single life annuity, not the cash refund option.
    EXPECT_NE(frame.ValueLabel(tao1A)->text(), QStringLiteral("N/A"));
    EXPECT_EQ(frame.ValueLabel(tao1B)->text(), QStringLiteral("N/A"));
    QTest::mouseClick(frame.BETLabel(tao1C), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(window.FSelectedAnnuity);
    EXPECT_EQ(window.FAnnuityOption, int(tao1C));
}

TEST(TSPAnnuityOptionsTest, EditModeACustomDateForcesACustomBalance)
{
    auto h = MakeFederalCouple();
    h->Calcs->Calculate();
    TframeTSPAnnuityOptions frame(nullptr, tadmEdit, nullptr, *h->Calcs);
    frame.UpdateDisplay();
    frame.show();
    EXPECT_TRUE(frame.ProjectedBalanceButton()->isChecked());
    EXPECT_FALSE(frame.DataChanged());

    frame.PurchaseDateEdit()->setDate(QDate(2028, 12, 31));
    frame.CustomDateButton()->click();
    EXPECT_TRUE(frame.DataChanged());
    EXPECT_TRUE(frame.CustomBalanceButton()->isChecked());
    EXPECT_FALSE(frame.ProjectedBalanceButton()->isEnabled());
    EXPECT_EQ(frame.ClientAgeLabel()->text(), QStringLiteral("64"));
    const TTSPPayoutData& d = frame.TSPData().GetData(csClient, tspattPreTax);
    EXPECT_TRUE(d.HasCustomPurchaseDate());
    EXPECT_TRUE(d.HasCustomBalance());
    // The custom balance starts at the projected one: 300,000 and the agency's 1 % of the last paycheck.
    EXPECT_DOUBLE_EQ(d.CustomBalance1(), 300100.0);
    EXPECT_EQ(d.CustomPurchaseDate(), SampleDate(2028, 12, 31));
}

TEST(TSPAnnuityOptionsTest, OnlyRothAllowedShowsTheAccountAsALabel)
{
    auto h = MakeFederalCouple();
    TTSPRothAccount* roth = h->FERS->TSPRothAct();
    ASSERT_NE(roth, nullptr);
    roth->SetUseRothAct(true);
    roth->SetCurrentBalance(Currency(50000));
    h->Calcs->Calculate();
    TframeTSPAnnuityOptions frame(nullptr, tadmEdit, nullptr, *h->Calcs);
    frame.AllowRoth = true;
    frame.AllowPreTax = false;
    frame.UpdateDisplay();
    frame.show();
    EXPECT_FALSE(frame.PreTaxButton()->isVisible());
    EXPECT_FALSE(frame.RothButton()->isVisible());
    EXPECT_TRUE(frame.ActTypeLabel()->isVisible());
    EXPECT_EQ(frame.ActTypeLabel()->text(), QStringLiteral("TSP Roth"));
}

TEST(TSPAnnuityOptionsTest, TheHoveredOptionIsHighlightedUntilTheMouseLeaves)
{
    auto h = MakeFederalCouple();
    TfrmTSPAnnuityValues window(nullptr, *h->Calcs, csClient, 1);
    window.FAllowRoth = false;
    window.show();
    TframeTSPAnnuityOptions& frame = window.Frame();
    const auto lit = [](QLabel* aLabel) { return aLabel->font().underline(); };
    QLabel* value = frame.ValueLabel(tao1C);
    QLabel* bet = frame.BETLabel(tao1C);
    ASSERT_FALSE(lit(value));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(value, &enter);
    EXPECT_TRUE(lit(value));
    EXPECT_TRUE(lit(bet)) << "the option's labels light together";
    EXPECT_FALSE(lit(frame.ValueLabel(tao1A)));
    // Moving to another option moves the highlight.
    QApplication::sendEvent(frame.BETLabel(tao1A), &enter);
    EXPECT_TRUE(lit(frame.ValueLabel(tao1A)));
    EXPECT_FALSE(lit(value));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(frame.BETLabel(tao1A), &leave);
    EXPECT_FALSE(lit(frame.ValueLabel(tao1A)));
    EXPECT_FALSE(window.FSelectedAnnuity) << "a hover picks nothing";
}
