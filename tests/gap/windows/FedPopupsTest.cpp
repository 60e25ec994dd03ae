#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/federal/FedDepositForms.h"
#include "gap/federal/FedQuickCalcs.h"
#include "gap/input/FedBasePension.h"
#include "gap/input/FederalPerson.h"
#include "gap/input/NullableDates.h"
#include "model/federal/CSRSOffset.h"
#include "model/federal/FedClass.h"
#include "model/federal/FedDeposits.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/PlanServices.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

TDateTime Day(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

class FedPopupsTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        RegisterPlanLibrary();
        dmMaster().UpdatePensionPlanList();
    }
    TframeFedBasePension& Page(TfrmGapAnalysis& aWindow)
    {
        auto* page = dynamic_cast<TframeFedBasePension*>(aWindow.PageOf(QStringLiteral("TframeFedClientPension")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void ChoosePlan(TframeFedBasePension& aPage, int aPlanID)
    {
        aPage.PlanCombo()->setCurrentIndex(aPage.PlanCombo()->findData(aPlanID));
        QApplication::processEvents();
    }
    static void OpenPopup(TframeFedBasePension& aPage, const char* aButton)
    {
        auto* button = aPage.findChild<QPushButton*>(QLatin1String(aButton));
        ASSERT_NE(button, nullptr) << aButton;
        aPage.ShowFedPopup(button);
        QApplication::processEvents();
    }
    static TFederalAccount& Fed(TfrmGapAnalysis& aWindow)
    {
        return *dynamic_cast<TFederalAccount*>(aWindow.RetireCalcs().Client().PlanAccount());
    }
};

} // namespace

TEST(FedDepositDurText, LeadingZeroUnitsAreLeftOut)
{
    EXPECT_EQ(FedDepositDurText(0, 0, 0), QStringLiteral("None"));
    EXPECT_EQ(FedDepositDurText(0, 0, 5), QStringLiteral("5d"));
    EXPECT_EQ(FedDepositDurText(0, 3, 0), QStringLiteral("3m 0d"));
    EXPECT_EQ(FedDepositDurText(2, 0, 1), QStringLiteral("2y 0m 1d"));
}

// Interest on 1,000 at OPM's published variable rates (OPM-BAL-04-308):
// 11.125 % for 1986, 9 % for 1987, full years, rounded to cents each year end:
// 1,000 x 1.11125 = 1,111.25; x 1.09 = 1,211.2625 -> 1,211.26; interest 211.26.
TEST_F(FedPopupsTest, DepositAndRedepositInterestRunAtThePublishedRates)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = Page(w);
    OpenPopup(page, "btnDeposit");
    TfrmFedDeposit* deposit = page.DepositForm();
    ASSERT_NE(deposit, nullptr);
    EXPECT_EQ(deposit->windowTitle(), QStringLiteral("FERS Deposit"));
    // The service from 1985 through 1986 has its midpoint at 1 January 1986.
    deposit->ActiveBox()->setChecked(true);
    TNullableDates::SetValue(deposit->StartEditor(), Day(1985, 1, 1));
    TNullableDates::SetValue(deposit->EndEditor(), Day(1987, 1, 1));
    deposit->AmountEditor()->setValue(1000);
    TNullableDates::SetValue(deposit->PaymentDateEditor(), Day(1988, 1, 1));
    deposit->PaidBox()->setChecked(true);
    deposit->Refresh();
    ASSERT_FALSE(Fed(w).Deposit().HasErrors()) << Fed(w).Deposit().ErrorMsg().toStdString();
    EXPECT_NEAR(Fed(w).Deposit().InterestOnDeposit(), 211.26, 0.005);
    EXPECT_EQ(deposit->ValueLabel("lblInterest")->text(), QStringLiteral("$211"));
    EXPECT_EQ(deposit->ValueLabel("lblTotal")->text(), QStringLiteral("$1,211"));
    EXPECT_FALSE(deposit->RateOptionsShown()) << "paid before retirement: no later rate matters";
    deposit->PaidBox()->setChecked(false);
    deposit->Refresh();
    EXPECT_TRUE(deposit->RateOptionsShown());
    EXPECT_EQ(Fed(w).Deposit().CalcMode(), fdcmNormal);
    // Cleared, the inputs and results are off.
    deposit->ActiveBox()->setChecked(false);
    deposit->Refresh();
    EXPECT_FALSE(deposit->ResultsShown());
    EXPECT_EQ(deposit->ValueLabel("lblInterest")->text(), QStringLiteral("N/A"));

    // The redeposit runs from the refund date, with its own rate choice.
    OpenPopup(page, "btnRedeposit");
    TfrmFedRedeposit* redeposit = page.RedepositForm();
    ASSERT_NE(redeposit, nullptr);
    redeposit->ActiveBox()->setChecked(true);
    TNullableDates::SetValue(redeposit->StartEditor(), Day(1980, 1, 1));
    TNullableDates::SetValue(redeposit->EndEditor(), Day(1985, 12, 31));
    redeposit->AmountEditor()->setValue(1000);
    TNullableDates::SetValue(redeposit->RefundDateEditor(), Day(1986, 1, 1));
    TNullableDates::SetValue(redeposit->PaymentDateEditor(), Day(1988, 1, 1));
    redeposit->PaidBox()->setChecked(true);
    redeposit->RateMethodCombo()->setCurrentIndex(1);
    redeposit->Refresh();
    ASSERT_FALSE(Fed(w).Redeposit().HasErrors()) << Fed(w).Redeposit().ErrorMsg().toStdString();
    EXPECT_NEAR(Fed(w).Redeposit().InterestOnDeposit(), 211.26, 0.005);
    EXPECT_EQ(Fed(w).Redeposit().RORMethod(), fdrmCustom);
    EXPECT_EQ(Fed(w).Deposit().RORMethod(), fdrm20YearAvg);
}

// 1,000 at 62 with 10 years of offset service (2017 to the end of 2026):
// Method 2 is 1,000 x 10 / 40 = 250; the offset the lesser of both methods.
TEST_F(FedPopupsTest, TheCSRSOffsetIsTheLesserOfItsMethods)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = Page(w);
    ChoosePlan(page, CSRS_OFFSET_ID);
    OpenPopup(page, "btnCSRSOffset");
    TfrmCSRSOffsetCalc* offset = page.CSRSOffsetForm();
    ASSERT_NE(offset, nullptr);
    TNullableDates::SetValue(offset->OffsetDateEditor(), Day(2017, 1, 1));
    const struct
    {
        double SS62, Without;
        const char *Method1, *Offset;
    } cases[] = {{1000, 900, "$100", "$100"}, {1000, 600, "$400", "$250"}, {800, 900, "$0", "$0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Without);
        offset->SS62Editor()->setValue(c.SS62);
        offset->SS62WithoutEditor()->setValue(c.Without);
        offset->UpdateResults();
        EXPECT_EQ(offset->ValueLabel("lblOffsetYears")->text(), QStringLiteral("10"));
        EXPECT_EQ(offset->ValueLabel("lblMethod1")->text(), QLatin1String(c.Method1));
        EXPECT_EQ(offset->ValueLabel("lblOffsetValue")->text(), QLatin1String(c.Offset));
        EXPECT_EQ(page.CSRSOffsetLabel()->text(), QLatin1String(c.Offset));
    }
    EXPECT_EQ(Fed(w).CSRSOffset().Method2Result(), Currency(200)) << "800 x 10 / 40";
}

TEST_F(FedPopupsTest, SickLeaveCountsFederalHoursAndWholeTwoWeekPeriods)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = Page(w);
    OpenPopup(page, "btnSickLeave");
    TFederalAddFundsQuickCalc* sick = page.SickLeaveForm();
    ASSERT_NE(sick, nullptr);
    // FERS: 2087 hours a year, no VA or postal rule.
    EXPECT_FALSE(sick->PostalBox()->isVisibleTo(sick));
    sick->HoursPerPeriodEditor()->setValue(4);
    sick->HoursSavedEditor()->setValue(1000);
    sick->UpdateResults();
    EXPECT_EQ(sick->ValueLabel("lblHoursPerYear")->text(), QStringLiteral("2,087"));
    // 15 December to 31 December: 16 days, one two-week period of 4 hours.
    EXPECT_EQ(sick->ValueLabel("lblBiWeeks")->text(), QStringLiteral("1"));
    EXPECT_EQ(sick->ValueLabel("lblTotalHours")->text(), QStringLiteral("1,004"));
    sick->close();
    QApplication::processEvents();
    EXPECT_NE(page.SickLeaveLabel()->text(), QStringLiteral("N/A"));

    // CSRS for a postal worker: 2080.
    ChoosePlan(page, CSRS_ID);
    OpenPopup(page, "btnSickLeave");
    sick->PostalBox()->setChecked(true);
    sick->UpdateResults();
    EXPECT_EQ(sick->ValueLabel("lblHoursPerYear")->text(), QStringLiteral("2,080"));
    {
        // 13 days before retirement: no whole two-week period.
        Clock::TFixedClock later(Day(2026, 12, 18));
        sick->UpdateResults();
        EXPECT_EQ(sick->ValueLabel("lblBiWeeks")->text(), QStringLiteral("0"));
    }
}

TEST(NullableDates, AnEmptyColumnShowsABlankWhateverTheLimits)
{
    for (QDate max : {QDate(1988, 12, 31), QDate(2999, 12, 31)}) {
        QDateEdit* e = TNullableDates::NewEditor(nullptr, "e", QDate(1970, 1, 1), max);
        TNullableDates::SetValue(e, 0);
        EXPECT_EQ(TNullableDates::Value(e), 0);
        EXPECT_EQ(e->text().trimmed(), QString()) << max.year();
        TNullableDates::SetValue(e, Day(1985, 3, 1));
        EXPECT_EQ(TNullableDates::Value(e), Day(1985, 3, 1));
        delete e;
    }
    // A date past the limit is brought back to it.
    TNullableDates dates([] { return nullptr; });
    QDateEdit* e = TNullableDates::NewEditor(nullptr, "e", QDate(1970, 1, 1), QDate(1988, 12, 31));
    dates.Add(e, QStringLiteral("FedDepositEndDate"));
    e->setDate(QDate(1989, 1, 1));
    EXPECT_EQ(TNullableDates::Value(e), Day(1988, 12, 31));
    delete e;
    {
    }
}

// The person page's service at retirement is the one the annuity is worked
// from and the printed age table shows: years, months and days, sick leave
// added on the 2,087-hour chart, 30 days a month, the days then dropped.
// Retiring at the end of December 2026:
//   hired 23 May 1995: 31y 7m 9d, and 300 hours (1m 21d) make 31y 8m 30d = 31y 9m;
//   hired 25 June 1995: 31y 6m 7d, and 1,004 hours (5m 24d) make 32y 0m 1d.
// Years counted with the days as fractions, as the page did, give 31y 8m and 31y 11m.
TEST_F(FedPopupsTest, TheServiceAtRetirementOnThePersonPageIsTheAnnuitys)
{
    const struct
    {
        QDate Hired;
        int Hours;
        const char* Shown;
    } cases[] = {{QDate(1997, 1, 1), 0, "30 yrs 0 mos"},
                 {QDate(1995, 5, 23), 300, "31 yrs 9 mos"},
                 {QDate(1995, 6, 25), 1004, "32 yrs 0 mos"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        Run("update PersonInfo set DOE = :P2 where Client_ID = :P1 and Person_Type_ID = 0", {Client, c.Hired});
        FreeDmMaster();
        dmMaster().LoadFile(Client);
        TfrmGapAnalysis& w = Open();
        TframeFedBasePension& page = Page(w);
        OpenPopup(page, "btnSickLeave");
        TFederalAddFundsQuickCalc* sick = page.SickLeaveForm();
        ASSERT_NE(sick, nullptr);
        sick->HoursPerPeriodEditor()->setValue(0);
        sick->HoursSavedEditor()->setValue(c.Hours);
        sick->UpdateResults();
        sick->close();
        QApplication::processEvents();
        auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
        ASSERT_NE(client, nullptr);
        w.SetActiveTab(w.CalcPages().IndexOf(client));
        QApplication::processEvents();
        EXPECT_EQ(Fed(w).SickLeave().TotalRetireHours(), c.Hours);
        EXPECT_EQ(client->AgeLabel(5)->text(), QLatin1String(c.Shown));
        w.CancelDataChanges();
    }
}
