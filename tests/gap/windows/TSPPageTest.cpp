// The TSP page on the stored federal couple: the client is a FERS employee
// retiring at 62 at the end of December 2026 on 10,000 a month with 300,000 in
// the TSP and no contributions; the spouse has no federal plan.

#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/input/InputPageEditors.h"
#include "foundation/settings/SystemSetup.h"
#include "gap/input/FedTSP.h"
#include "gap/input/PlanPayoutEditors.h"
#include "gap/input/TSPAllocModels.h"
#include "gap/settings/SetupFederal.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/ErrorMsgs.h"
#include "ui/framework/ZARQGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

namespace {

class TSPPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Config().Get<TSystemSetup>().ShowTSPAllocMethodChange = false;
    }
    TframeFedBaseTSP& Page(TfrmGapAnalysis& aWindow, TClientSpouse aCS = csClient)
    {
        auto* page = dynamic_cast<TframeFedBaseTSP*>(aWindow.PageOf(
            aCS == csClient ? QStringLiteral("TframeFedClientTSP") : QStringLiteral("TframeFedSposueTSP")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    TfrmGapAnalysis& OpenOnPage(TClientSpouse aCS = csClient)
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(&Page(w, aCS)));
        QApplication::processEvents();
        return w;
    }
    static TTSPAccount* TSP(TfrmGapAnalysis& aWindow)
    {
        auto* fed = dynamic_cast<TFederalAccount*>(aWindow.RetireCalcs().Client().PlanAccount());
        return fed ? fed->TSPAct() : nullptr;
    }
    static TTSPRothAccount* Roth(TfrmGapAnalysis& aWindow)
    {
        auto* fed = dynamic_cast<TFederalAccount*>(aWindow.RetireCalcs().Client().PlanAccount());
        return fed ? fed->TSPRothAct() : nullptr;
    }
    // What an adviser's typing, picking and clicking do.
    static void Type(QDoubleSpinBox* aEditor, double aValue)
    {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
    }
    static void Type(QSpinBox* aEditor, int aValue)
    {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
    }
    static void Pick(QComboBox* aBox, int aValue)
    {
        const int i = aBox->findData(aValue);
        ASSERT_GE(i, 0) << aBox->objectName().toStdString() << " " << aValue;
        aBox->setCurrentIndex(i);
        emit aBox->activated(i);
    }
    static void Click(QCheckBox* aBox, bool aOn)
    {
        aBox->setChecked(aOn);
        emit aBox->clicked(aOn);
    }
    static QStringList Errors(const TframeBaseAdvPension& aPage)
    {
        QStringList list;
        for (int i = 0; i < aPage.ErrorMsgs().Count(); ++i)
            list << aPage.ErrorMsgs().Items(i).Text;
        return list;
    }
    static Currency BalanceAtRetirement(TfrmGapAnalysis& aWindow)
    {
        aWindow.RetireCalcs().Calculate();
        return aWindow.RetireCalcs().RetireValues().MonthlyValues()[0].BalanceByAccount(TSP(aWindow));
    }
    void SetDetailMode(bool aOn) { Config().Get<TPensionConfig>().TSPShowDetails = aOn; }
};

TEST_F(TSPPageTest, TheStoredCouplesTSPShowsItsBalanceAndPaysAsNeeded)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    EXPECT_EQ(page.PageClass()->GetCaption(), QStringLiteral("Pat's Federal Savings Plan"));
    EXPECT_EQ(page.BalanceEditor(false)->value(), 300000.0);
    EXPECT_EQ(page.PercentEditor(false)->value(), 0.0);
    EXPECT_EQ(page.Payout(false).MethodBox()->currentText(), QStringLiteral("Use Funds as Needed"));
    ASSERT_NE(TSP(w), nullptr);
    EXPECT_EQ(TSP(w)->PayoutMethod(), rpmAsNeeded);
    // 300,000 and the agency's automatic 1 % of the last 10,000 paycheck (5 U.S.C. 8432(c)(1)).
    EXPECT_EQ(BalanceAtRetirement(w), Currency(300100));
    EXPECT_TRUE(page.Shown().AgencyNote);
    EXPECT_TRUE(Errors(page).isEmpty()) << Errors(page).join(QLatin1Char('|')).toStdString();
}

// The four "Income Type" editors are tied to their columns but never shown,
// and opening the page leaves those columns as stored.
TEST_F(TSPPageTest, TheIncomeTypeEditorsStayHiddenAndWriteNothing)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    for (QComboBox* box : page.IncomeTypeEditors()) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Income Type"));
        EXPECT_FALSE(box->isVisibleTo(&page)) << box->objectName().toStdString();
    }
    // In detail mode as well.
    SetDetailMode(true);
    page.UpdateControls();
    for (QComboBox* box : page.IncomeTypeEditors())
        EXPECT_FALSE(box->isVisibleTo(&page)) << box->objectName().toStdString();
    SetDetailMode(false);
    EXPECT_FALSE(w.GetDataChanged());
}

TEST_F(TSPPageTest, AnEditedBalanceReachesTheProjectionAndComesBackAfterSaving)
{
    TfrmGapAnalysis& w = OpenOnPage();
    const QStringList before = Rows("PersonInfo", "Client_ID = :id");
    SaveThroughMainWindow();
    EXPECT_EQ(Rows("PersonInfo", "Client_ID = :id"), before) << "an untouched page rewrites nothing";

    Type(Page(w).BalanceEditor(false), 250000);
    EXPECT_EQ(TSP(w)->CurrentBalance(), Currency(250000));
    EXPECT_EQ(BalanceAtRetirement(w), Currency(250100));
    SaveThroughMainWindow();
    TfrmGapAnalysis& again = OpenOnPage();
    EXPECT_EQ(Page(again).BalanceEditor(false)->value(), 250000.0);
    EXPECT_EQ(BalanceAtRetirement(again), Currency(250100));
}

TEST_F(TSPPageTest, AContributionComesBackAfterSavingAndReopening)
{
    TfrmGapAnalysis& w = OpenOnPage();
    Type(Page(w).PercentEditor(false), 5);
    EXPECT_DOUBLE_EQ(TSP(w)->ContribPercent(), 5.0);
    const Currency withContribution = BalanceAtRetirement(w);
    // 5 % of the last 10,000 paycheck, the agency's 1 % and its match of 3 % + 50 % of 2 %
    // (5 U.S.C. 8432(c)): 500 + 100 + 400 on the 300,000.
    EXPECT_EQ(withContribution, Currency(301000));
    SaveThroughMainWindow();

    TfrmGapAnalysis& again = OpenOnPage();
    EXPECT_EQ(Page(again).PercentEditor(false)->value(), 5.0);
    EXPECT_DOUBLE_EQ(TSP(again)->ContribPercent(), 5.0);
    EXPECT_EQ(BalanceAtRetirement(again), withContribution);
}

TEST_F(TSPPageTest, TheChosenPayoutMethodIsKeptAfterSavingAndReopening)
{
    TfrmGapAnalysis& w = OpenOnPage();
    Pick(Page(w).Payout(false).MethodBox(), rpmInterest);
    EXPECT_EQ(TSP(w)->PayoutMethod(), rpmInterest);
    SaveThroughMainWindow();
    TfrmGapAnalysis& again = OpenOnPage();
    EXPECT_EQ(Page(again).Payout(false).MethodBox()->currentData().toInt(), int(rpmInterest));
    EXPECT_EQ(TSP(again)->PayoutMethod(), rpmInterest);
}

TEST_F(TSPPageTest, OnlyAFederalPlanMakesThePageAvailable)
{
    TfrmGapAnalysis& w = Open();
    TRetireCalcs& calcs = w.RetireCalcs();
    EXPECT_TRUE(TframeFedBaseTSP::ClassPageAvailable(csClient, calcs));
    EXPECT_FALSE(TframeFedBaseTSP::ClassPageAvailable(csSpouse, calcs)) << "the spouse has no federal plan";
    Config().Get<TPensionConfig>().AlwaysShowTSPTab = true;
    EXPECT_TRUE(TframeFedBaseTSP::ClassPageVisible(csSpouse, calcs));
    Config().Get<TPensionConfig>().AlwaysShowTSPTab = false;
    EXPECT_FALSE(TframeFedBaseTSP::ClassPageVisible(csSpouse, calcs));
    EXPECT_TRUE(TframeFedBaseTSP::ClassPageVisible(csClient, calcs));

    // Shown anyway, the spouse's page changes nothing.
    Config().Get<TPensionConfig>().AlwaysShowTSPTab = true;
    TframeFedBaseTSP& spouse = Page(w, csSpouse);
    const QStringList before = Rows("PersonInfo", "Client_ID = :id");
    spouse.UpdateControls();
    spouse.AssignCalcValues();
    SaveThroughMainWindow();
    EXPECT_EQ(Rows("PersonInfo", "Client_ID = :id"), before);
    EXPECT_TRUE(spouse.ErrorMsgs().Count() == 0);
}

TEST_F(TSPPageTest, TheCaptionNamesTheModeAndThePerson)
{
    struct TCase
    {
        bool Detail;
        TClientSpouse CS;
        const char* Caption;
    };
    const TCase cases[] = {{false, csClient, "Pat's Federal Savings Plan"},
                           {true, csClient, "Pat's TSP"},
                           {true, csSpouse, "Sam's TSP"}};
    for (const TCase& c : cases) {
        SetDetailMode(c.Detail);
        EXPECT_EQ(TframeFedBaseTSP::ClassGetCaption(c.CS), QLatin1String(c.Caption));
    }
}

TEST_F(TSPPageTest, TheContributionChecks)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    const char* over100 = "The total contribution to the TSP plan exceeds 100%.";
    const char* overIncome = "The total contribution to the TSP plan exceeds income.";

    Click(page.IncludeRothBox(), true);
    Type(page.PercentEditor(false), 60);
    Type(page.PercentEditor(true), 50);
    EXPECT_TRUE(Errors(page).contains(QLatin1String(over100)));
    Click(page.IncludeRothBox(), false);
    EXPECT_FALSE(Errors(page).contains(QLatin1String(over100))) << "without the Roth account 60 % fits";

    // Dollars: the 10,000 paycheck itself fits, one cent more does not.
    Pick(page.ContribMethodBox(), TSPContribDollar);
    struct TCase
    {
        double Dollars;
        bool Refused;
    };
    for (const TCase& c : {TCase{10000, false}, TCase{10000.01, true}}) {
        Type(page.DollarEditor(false), c.Dollars);
        EXPECT_EQ(Errors(page).contains(QLatin1String(overIncome)), c.Refused) << c.Dollars;
    }
    EXPECT_EQ(TSP(w)->ContribDollar(), GapMoney(10000.01));
}

TEST_F(TSPPageTest, EditsShowTheErrorButtonAndOpenNoMessageWindow)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    const auto messageWindows = [] {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            n += qobject_cast<TfrmErrorMsgs*>(top) && top->isVisible() ? 1 : 0;
        return n;
    };
    Click(page.IncludeRothBox(), true);
    Type(page.PercentEditor(false), 60);
    Type(page.PercentEditor(true), 50);
    Type(page.PercentEditor(true), 55);
    w.SetActiveTab(0);
    w.SetActiveTab(w.CalcPages().IndexOf(&page));
    QApplication::processEvents();
    EXPECT_EQ(messageWindows(), 0);
    auto* button = page.findChild<QPushButton*>(QStringLiteral("btnErrors"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(&page));

    // The adviser's click opens one list, on screen under the button.
    button->click();
    EXPECT_EQ(messageWindows(), 1);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmErrorMsgs*>(top) && top->isVisible()) {
            EXPECT_TRUE(top->screen()->availableGeometry().contains(top->frameGeometry().topLeft()));
            top->close();
        }
    QApplication::processEvents();
}

TEST_F(TSPPageTest, MaximumSplitsBetweenTheAccountsByThePercentOfMaximum)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    Pick(page.ContribMethodBox(), TSPContribMaximum);
    EXPECT_FALSE(page.Shown().PreTax.Percent);
    EXPECT_FALSE(page.Shown().PreTax.Dollar);
    EXPECT_FALSE(page.Shown().PreTax.PercentOfMax) << "no split without the Roth account";
    EXPECT_EQ(TSP(w)->MaxContribPercentPreTax(), 100.0);
    Click(page.IncludeRothBox(), true);
    EXPECT_TRUE(page.Shown().PreTax.PercentOfMax);
    for (int percent : {100, 0}) {
        Type(page.PercentOfMaxEditor(), percent);
        EXPECT_EQ(TSP(w)->MaxContribPercentPreTax(), double(percent));
        EXPECT_EQ(TSP(w)->TSPContribMethod(), TSPContribMaximum);
    }
}

TEST_F(TSPPageTest, ALoanNeedsAPaymentAndARothShareNeedsTheRothAccount)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    Click(page.HasLoanBox(), true);
    EXPECT_TRUE(page.Shown().LoanItems);
    EXPECT_FALSE(page.Shown().LoanRothPercent);
    Type(page.LoanPaymentsEditor(), 24);
    Type(page.LoanPaymentEditor(), 0);
    EXPECT_FALSE(TSP(w)->HasLoan()) << "a payment of 0 is no loan";
    Type(page.LoanPaymentEditor(), 150);
    Type(page.LoanRothEditor(), 40);
    EXPECT_TRUE(TSP(w)->HasLoan());
    EXPECT_EQ(TSP(w)->LoanPayment(), Currency(150));
    EXPECT_EQ(TSP(w)->LoanNumPayments(), 24);
    EXPECT_EQ(TSP(w)->LoanRothPercent(), 0.0) << "the stored 40 % is no share without the Roth account";
    Click(page.IncludeRothBox(), true);
    EXPECT_TRUE(page.Shown().LoanRothPercent);
    EXPECT_EQ(TSP(w)->LoanRothPercent(), 40.0);
}

TEST_F(TSPPageTest, ALifecycleFundShowsItsQuarterShareAndTheBalanceByThatShare)
{
    SetDetailMode(true);
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    Pick(page.FundMethods(), 2050);
    const TBaseTSPLifeCycleFund* fund = TSPLifeCycleFunds().ByID(2050);
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(TSP(w)->Fund(), fund);
    EXPECT_FALSE(page.Shown().CustomColumns);
    EXPECT_FALSE(page.AllocFooter()->isVisibleTo(&page));
    TTSPFundAllocModel& m = page.FundModel();
    ASSERT_EQ(m.rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        const int type = m.index(r, TTSPFundAllocModel::colFund).data().toString() == QLatin1String("G") ? 0
                         : m.index(r, 0).data().toString() == QLatin1String("F")                      ? 1
                         : m.index(r, 0).data().toString() == QLatin1String("C")                      ? 2
                         : m.index(r, 0).data().toString() == QLatin1String("S")                      ? 3
                                                                                                       : 4;
        const double share = fund->GetGFCSIValueForDate(type, Clock::Today());
        SCOPED_TRACE(type);
        EXPECT_EQ(m.index(r, TTSPFundAllocModel::colAllocation).data().toString(),
                  QString::asprintf("%.2f%%", share * 100));
        // The share of 300,000, to the cent, read only.
        QString shown = m.index(r, TTSPFundAllocModel::colPreTaxBalance).data().toString();
        shown.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        EXPECT_NEAR(shown.toDouble(), 300000.0 * share, 0.005001) << shown.toStdString();
        EXPECT_EQ(shown.section(QLatin1Char('.'), 1).size(), 2) << "cents";
        EXPECT_FALSE(m.flags(m.index(r, TTSPFundAllocModel::colPreTaxBalance)) & Qt::ItemIsEditable);
    }
}

TEST_F(TSPPageTest, ACustomAllocationSumsItsFundsAndWeightsAnIncompleteOne)
{
    SetDetailMode(true);
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    Pick(page.FundMethods(), TSPCustomGFCSIID);
    EXPECT_TRUE(page.Shown().CustomColumns);
    EXPECT_FALSE(page.Shown().PreTax.Balance) << "balances are entered per fund";
    TTSPFundAllocModel& m = page.FundModel();
    ASSERT_EQ(m.rowCount(), 5);
    auto rowOf = [&m](const char* aLetter) {
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 0).data().toString() == QLatin1String(aLetter))
                return r;
        return -1;
    };
    // 50 G and 30 C: 80 % in all, weighted to 100 %; no error.
    EXPECT_TRUE(m.setData(m.index(rowOf("G"), TTSPFundAllocModel::colPreTaxPercent), 50, Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(rowOf("C"), TTSPFundAllocModel::colPreTaxPercent), 30, Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(rowOf("G"), TTSPFundAllocModel::colPreTaxBalance), 200000, Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(rowOf("C"), TTSPFundAllocModel::colPreTaxBalance), 100000, Qt::EditRole));
    // Out of range takes the nearest bound.
    EXPECT_TRUE(m.setData(m.index(rowOf("F"), TTSPFundAllocModel::colRate), 40, Qt::EditRole));
    EXPECT_EQ(m.index(rowOf("F"), TTSPFundAllocModel::colRate).data(Qt::EditRole).toDouble(), 12.0);
    EXPECT_EQ(m.Sum(false), 80.0);
    EXPECT_TRUE(page.WeightingNoteVisible());
    EXPECT_EQ(page.WeightingNote(),
              QStringLiteral("* The sum of the Pre-Tax allocation do not equal 100%, values will be weighted for 100%."));
    EXPECT_TRUE(Errors(page).isEmpty()) << Errors(page).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(page.AllocFooter()->text().contains(QStringLiteral("$300,000"))) << page.AllocFooter()->text().toStdString();
    // The funds reach the account; its own balance is the funds'.
    EXPECT_EQ(TSP(w)->CurrentBalance(), Currency());
    ASSERT_EQ(TSP(w)->GFCSIFunds().Count(), 2);

    // The Roth account included with nothing allocated to it.
    Click(page.IncludeRothBox(), true);
    EXPECT_EQ(page.WeightingNote(),
              QStringLiteral("* No values are entered for the allocation of the contribution for the Roth account."));
}

// The fund rows filled in when the grid is first shown ask for no save; a
// rate the adviser types there is a change, saved with those rows.
TEST_F(TSPPageTest, FundRowsFilledInForTheGridAskForNoSaveAndAnEditedRateIsSavedWithThem)
{
    SetDetailMode(true);
    TfrmGapAnalysis& w = OpenOnPage();
    TTSPFundAllocModel& m = Page(w).FundModel();
    ASSERT_EQ(m.rowCount(), 5);
    EXPECT_FALSE(w.GetDataChanged()) << "the page was only looked at";
    EXPECT_TRUE(m.setData(m.index(0, TTSPFundAllocModel::colRate), 4.5, Qt::EditRole));
    EXPECT_TRUE(w.GetDataChanged());
    SaveThroughMainWindow();
    EXPECT_FALSE(w.GetDataChanged());
    const QString stored = QStringLiteral("select count(*) from TSPAllocInfo a join PersonInfo p on p.Person_ID = a.Person_ID "
                                          "where p.Client_ID = :P1 and p.Person_Type_ID = 0");
    EXPECT_EQ(Count(stored, {Client}), 5);
    EXPECT_EQ(Count(stored + QStringLiteral(" and a.Rate = 4.5"), {Client}), 1);
    SetDetailMode(false);
}

TEST_F(TSPPageTest, AMixedAllocationListsLifecycleFundsByYearWithLIncomeLast)
{
    SetDetailMode(true);
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    Pick(page.FundMethods(), TSPMixedID);
    EXPECT_TRUE(page.Shown().LifeCycleLevel);
    TTSPLCFAllocModel& m = page.LCFModel();
    ASSERT_GT(m.rowCount(), 2);
    QStringList names;
    for (int r = 0; r < m.rowCount(); ++r)
        names << m.index(r, TTSPLCFAllocModel::colFund).data().toString();
    EXPECT_EQ(names.last(), QStringLiteral("L Income"));
    EXPECT_LT(names.indexOf(QStringLiteral("L 2040")), names.indexOf(QStringLiteral("L Income")));
    EXPECT_FALSE(names.contains(QStringLiteral("L 2020"))) << "an expired fund gets no new row";
    // A Roth share alone: both accounts take the row.
    Click(page.IncludeRothBox(), true);
    const int l2040 = names.indexOf(QStringLiteral("L 2040"));
    EXPECT_TRUE(m.setData(m.index(l2040, TTSPLCFAllocModel::colRothPercent), 10, Qt::EditRole));
    EXPECT_EQ(Roth(w)->MixedAllocs().Count(), 1);
    EXPECT_EQ(TSP(w)->MixedAllocs().Count(), 1);
}

TEST_F(TSPPageTest, TheRateOfReturnMethodFallsBackToACustomRate)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    TRetireCalcSettings& s = w.RetireCalcs().Settings();
    s.SetUsesMasterGlidePath(false);
    s.UseDefaultAccumROR = false;
    struct TCase
    {
        int Stored;
        int Effective;
    };
    for (const TCase& c : {TCase{0, 2}, TCase{1, 2}, TCase{2, 2}, TCase{3, 3}}) {
        TFieldLinks::WriteIfDiffers(&dmMaster().GetCSDataset(csClient), QStringLiteral("TSPGlidePathMethod_ID"),
                                    TFBValue::FromInteger(c.Stored));
        page.UpdateControls();
        EXPECT_EQ(page.EffectiveRORMethod(), c.Effective) << c.Stored;
        EXPECT_EQ(TSP(w)->GlidePathMethod(), c.Effective);
    }
    QStringList offered;
    for (int i = 0; i < page.RORMethodBox()->count(); ++i)
        offered << page.RORMethodBox()->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Custom Rate of Return", "Glide Path"}));

    // A default rate of 6 %: the read-only value in both accounts' groups.
    s.UseDefaultAccumROR = true;
    s.DefaultAccumROR = 6;
    TFieldLinks::WriteIfDiffers(&dmMaster().GetCSDataset(csClient), QStringLiteral("TSPGlidePathMethod_ID"),
                                TFBValue::FromInteger(1));
    page.UpdateControls();
    EXPECT_EQ(page.EffectiveRORMethod(), 1);
    EXPECT_TRUE(page.Shown().PreTax.RateReadOnly);
    EXPECT_EQ(page.RateReadOnly(false)->text(), QStringLiteral("6%"));
}

// A "Joint Life Other" option asks for the other survivor's date of birth;
// the typed date is stored in the person's row, reaches the account's
// annuities and comes back after saving.
TEST_F(TSPPageTest, TheOtherSurvivorsBirthDateReachesTheAnnuityAndIsKept)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    Pick(page.Payout(false).MethodBox(), rpmTSPAnnuity);
    Pick(page.AnnuityBox(false), int(tao5B));
    ASSERT_TRUE(page.Shown().PreTaxOtherDOB);
    auto* other = page.findChild<QDateEdit*>(QStringLiteral("dbdePreTaxAnnuityOtherDOB"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isVisibleTo(&page));
    // Dates of birth up to today only.
    EXPECT_EQ(other->maximumDate(), DateTime::ToQDate(Clock::Today()));
    other->setDate(QDate(1970, 5, 1));
    emit other->editingFinished();
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("TSPPReTaxAnnuityOtherDOB")).AsDateTime(),
              SampleDate(1970, 5, 1));
    EXPECT_TRUE(w.GetDataChanged());
    w.RetireCalcs().Calculate();
    EXPECT_EQ(TSP(w)->Annuities().OtherDOB(), SampleDate(1970, 5, 1));
    EXPECT_TRUE(TSP(w)->Annuities().OtherDOBValid());

    SaveThroughMainWindow();
    TfrmGapAnalysis& again = OpenOnPage();
    auto* back = Page(again).findChild<QDateEdit*>(QStringLiteral("dbdePreTaxAnnuityOtherDOB"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->date(), QDate(1970, 5, 1));
    EXPECT_EQ(TSP(again)->Annuities().OtherDOB(), SampleDate(1970, 5, 1));
}

TEST_F(TSPPageTest, TheAnnuityChoicesFollowTheSpousesDateOfBirth)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    TRetirePerson& client = w.RetireCalcs().Client();
    const TDateTime spouseDOB = client.SpousesDOB();
    Pick(page.Payout(false).MethodBox(), rpmTSPAnnuity);
    EXPECT_TRUE(page.Shown().PreTaxAnnuity);
    EXPECT_EQ(page.AnnuityBox(false)->count(), 18);
    client.InvalidateSpouseDOB();
    page.UpdateControls();
    EXPECT_EQ(page.AnnuityBox(false)->count(), 6) << "single life only";
    client.SetSpousesDOB(spouseDOB);
    page.UpdateControls();
    EXPECT_EQ(page.AnnuityBox(false)->count(), 18);

    struct TCase
    {
        int Option;
        bool OtherDOB;
    };
    for (const TCase& c : {TCase{15, true}, TCase{6, false}}) {
        Pick(page.AnnuityBox(false), c.Option);
        EXPECT_EQ(page.Shown().PreTaxOtherDOB, c.OtherDOB) << c.Option;
        EXPECT_EQ(int(TSP(w)->AnnuityOption()), c.Option);
    }
    EXPECT_EQ(TSP(w)->DistStartMethod(), sdsmAtRetirement);

    // Saved and opened again, the choice comes back.
    SaveThroughMainWindow();
    TfrmGapAnalysis& again = OpenOnPage();
    EXPECT_EQ(Page(again).AnnuityBox(false)->currentData().toInt(), 6);
    EXPECT_EQ(int(TSP(again)->AnnuityOption()), 6);
    TframeFedBaseTSP& reopened = Page(again);

    // The values window's choice is stored in the account's column.
    reopened.OnChooseAnnuity = [](int aActType, int& aOption) {
        aOption = 2;
        return aActType == 1;
    };
    reopened.EditTSPAnnuity(1);
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("TSPPreTaxAnnity_ID")).AsInteger(), 2);
    EXPECT_EQ(int(TSP(again)->AnnuityOption()), 2);
}

TEST_F(TSPPageTest, TheStartOfDistributions)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    TPlanPayoutEditors& set = page.Payout(false);
    // Retiring at the end of December 2026: five years on is 31 December 2031.
    Pick(set.StartMethodBox(), sdsmDate);
    TFBDataSet& row = dmMaster().GetCSDataset(csClient);
    EXPECT_EQ(row.FieldByName(QStringLiteral("DCDISTSTARTVALUE")).AsFloat(), SampleDate(2031, 12, 31));
    EXPECT_EQ(TSP(w)->DistStartValue(), SampleDate(2031, 12, 31));

    // An owner's age from 50 (the retirement age of 62, at most 50) to 99; the
    // default is the retirement age and five years.
    Pick(set.StartMethodBox(), sdsmOwnersAge);
    EXPECT_EQ(row.FieldByName(QStringLiteral("DCDISTSTARTVALUE")).AsFloat(), 67.0);
    EXPECT_EQ(set.StartValueEditor()->minimum(), 50.0);
    EXPECT_EQ(set.StartValueEditor()->maximum(), 99.0);
    // An age before retirement starts the payout at retirement.
    Type(set.StartValueEditor(), 55);
    EXPECT_EQ(TSP(w)->DistStartValue(), 62.0);
}

TEST_F(TSPPageTest, TheDefaultPayoutOfTheSettingsIsShownReadOnly)
{
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    TRetireCalcSettings& s = w.RetireCalcs().Settings();
    Config().Get<TPensionConfig>().UseDefaultSettingsOnTSP = true;
    s.UseDefaultPayoutMethod = true;
    s.DefaultPayoutMethod = rpmAsNeeded;
    s.SetUseDefaultPayoutROR(true);
    s.DefaultPayoutROR = 4;
    Pick(page.Payout(false).MethodBox(), rpmInterest);
    page.UpdateControls();
    const TPlanPayoutShown& shown = page.Payout(false).Shown();
    EXPECT_FALSE(shown.Method);
    EXPECT_TRUE(shown.MethodReadOnly);
    EXPECT_FALSE(shown.Percent || shown.Dollar || shown.AssetAlloc);
    EXPECT_EQ(TSP(w)->PayoutMethod(), rpmAsNeeded) << "the settings' method, not the stored one";
    EXPECT_EQ(TSP(w)->PayoutROR(), 4.0);
}

// Answers two months of returns, or refuses.
class TStandInHistory : public ITSPHistorySource
{
public:
    explicit TStandInHistory(bool aRefuse) : FRefuse(aRefuse) {}
    bool GetTSPRateList(TDateTime, std::vector<TSPHistoricalInfo>& aRates, QString& aError) override
    {
        if (FRefuse) {
            aError = QStringLiteral("Not logged in.");
            return false;
        }
        for (int m : {10, 11}) {
            TSPHistoricalInfo r;
            r.RateDate = DateTime::EncodeDate(2026, m, m == 10 ? 31 : 30);
            r.GRate = 0.35;
            r.FRate = 0.5;
            r.CRate = 1.2;
            aRates.push_back(r);
        }
        return true;
    }

private:
    bool FRefuse;
};

TEST_F(TSPPageTest, TheRatesMenuNeedsAHistoryAndTheUpdateSaysWhyItFailed)
{
    SetDetailMode(true);
    TTSPHistoricalData& history = Config().Get<TTSPHistoricalData>();
    TMemIniFile saved;
    history.SaveSettings(saved);
    TMemIniFile empty;
    history.LoadSettings(empty);
    TfrmGapAnalysis& w = OpenOnPage();
    TframeFedBaseTSP& page = Page(w);
    auto enabled = [&page] {
        emit page.RatesMenu()->aboutToShow();
        QStringList on;
        for (QAction* a : page.RatesMenu()->actions())
            if (!a->isSeparator() && a->isEnabled())
                on << a->text();
        return on;
    };
    EXPECT_EQ(enabled(), (QStringList{"Assign &Default Rates of Return", "&Update Historical Rates of Return"}));

    QString shown;
    page.OnShowMessage = [&shown](const QString& aText) { shown = aText; };
    SetTSPHistorySourceFactory([] { return std::make_unique<TStandInHistory>(true); });
    page.UpdateHistoricalRates();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Not logged in."))) << shown.toStdString();
    EXPECT_FALSE(history.HasTSPData());

    shown.clear();
    SetTSPHistorySourceFactory([] { return std::make_unique<TStandInHistory>(false); });
    page.UpdateHistoricalRates();
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_TRUE(history.HasTSPData());
    EXPECT_EQ(enabled().size(), 5);
    SetTSPHistorySourceFactory({});
    history.LoadSettings(saved);
}

} // namespace
