#include "GapWindowFixture.h"
#include "gap/input/FedTSP.h"
#include <QDoubleSpinBox>

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "foundation/routines/DateRoutines.h"
#include "gap/federal/FedDepositForms.h"
#include "gap/federal/FedQuickCalcs.h"
#include "gap/input/FedBasePension.h"
#include "gap/input/FederalPerson.h"
#include "gap/input/InputPageEditors.h"
#include "gap/input/NullableDates.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "ui/framework/ErrorMsgs.h"
#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/plans/definitions/PensionPlan.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/plans/PlanServices.h"
#include "model/plans/custom/CustomPensionPlans.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <cmath>
#include <QRadioButton>
#include <QSpinBox>
#include <QProcess>
#include <QThread>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QPointer>
#include <QTest>
#include <QLineEdit>
#include <functional>
#include <QMenu>
#include <QToolButton>

namespace {

TDateTime D(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

TBISRow Period(std::optional<TDateTime> aStart, std::optional<TDateTime> aEnd, double aPercent = 100)
{
    return TBISRow{aStart, aEnd, aPercent};
}

} // namespace

// --- the service periods, without a screen

TEST(BreaksInService, CalculatedServiceOfARowIsScaledByItsPercent)
{
    const TDateTime doe = D(2000, 1, 1);
    const TDateTime retire = D(2030, 12, 31);
    const struct
    {
        TBISRows Rows;
        int Row;
        const char* Text;
    } cases[] = {
        // Three full years at half time count one year six months.
        {{Period({}, D(2002, 12, 31), 50), Period(D(2005, 1, 1), {})}, 0, "1y 6m 0d"},
        {{Period({}, D(2002, 12, 31), 100), Period(D(2005, 1, 1), {})}, 0, "3y 0m 0d"},
        // A reversed period has no service.
        {{Period({}, D(2002, 12, 31)), Period(D(2010, 1, 1), D(2009, 1, 1)), Period(D(2012, 1, 1), {})}, 1, "N/A"},
        {{Period({}, {}), Period(D(2005, 1, 1), {})}, 0, "N/A"},
        // One row runs from the date of employment to retirement.
        {{Period({}, {})}, 0, "31y 0m 0d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(BISRowYOSText(c.Rows, c.Row, doe, retire), QLatin1String(c.Text));
    }
}

TEST(BreaksInService, TheFooterLeavesOutPeriodsWithoutService)
{
    const TDateTime doe = D(2000, 1, 1);
    const TDateTime retire = D(2010, 12, 31);
    // 2000-2002 (3y), a reversed middle row, then 2008-2010 (3y).
    const TBISRows rows{Period({}, D(2002, 12, 31)), Period(D(2006, 1, 1), D(2005, 1, 1)), Period(D(2008, 1, 1), {})};
    EXPECT_EQ(BISFooterText(rows, doe, retire), QStringLiteral("6y 0m 0d"));
}

TEST(BreaksInService, RowMessagesNameTheRowAndTheDates)
{
    const TDateTime entry = D(2000, 1, 1);
    const TDateTime retire = D(2030, 12, 31);
    // The middle row starts on the first row's end: only that message.
    const TBISRows rows{Period({}, D(2005, 6, 30)), Period(D(2005, 6, 30), D(2010, 6, 30)), Period(D(2012, 1, 1), {})};
    const QString text = BISCheckText(rows, entry, QStringLiteral("Entered Plan Date"), retire);
    const QString start = QLocale().toString(QDate(2005, 6, 30), QLocale::ShortFormat);
    EXPECT_EQ(text, QStringLiteral("The Breaks in Service grid has the following error(s): \nRow #2: The Start Date "
                                   "(%1) must be greater than the previous row's End Date (%1).")
                        .arg(start));
    EXPECT_TRUE(BISCheckText({Period({}, {})}, entry, QStringLiteral("Entered Plan Date"), retire).isEmpty());
    // The first row measured from the entry date.
    const QString first =
        BISCheckText({Period({}, D(1999, 1, 1)), Period(D(2001, 1, 1), {})}, entry, QStringLiteral("YOS Completed Date"), retire);
    EXPECT_TRUE(first.contains(QStringLiteral("Row #1: The End Date (%1) must be greater than the YOS Completed Date (%2).")
                                   .arg(QLocale().toString(QDate(1999, 1, 1), QLocale::ShortFormat),
                                        QLocale().toString(QDate(2000, 1, 1), QLocale::ShortFormat))))
        << first.toStdString();
}

// A date cleared from a cell (none, or the calendar's day 0) is named as
// not entered, and nothing is compared with it.
TEST(BreaksInService, AnEmptyPeriodDateIsNamedAsNotEntered)
{
    const TDateTime entry = D(2000, 1, 1);
    const TDateTime retire = D(2030, 12, 31);
    const QString head = QStringLiteral("The Breaks in Service grid has the following error(s): \n");
    struct TCase
    {
        const char* Name;
        TBISRows Rows;
        const char* Line;
    } cases[] = {
        {"a start cleared", {Period({}, D(2005, 6, 30)), Period({}, D(2010, 6, 30)), Period(D(2012, 1, 1), {})},
         "Row #2: The Start Date has not been entered."},
        {"a start of day 0", {Period({}, D(2005, 6, 30)), Period(TDateTime(0), D(2010, 6, 30)), Period(D(2012, 1, 1), {})},
         "Row #2: The Start Date has not been entered."},
        {"an end cleared", {Period({}, {}), Period(D(2012, 1, 1), {})}, "Row #1: The End Date has not been entered."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BISCheckText(c.Rows, entry, QStringLiteral("Entered Plan Date"), retire), head + QLatin1String(c.Line));
    }
}

TEST(BreaksInService, AnInsertedRowSitsTwelveMonthsFromItsNeighboursAndNeverEndsBeforeItStarts)
{
    // Inserted between two periods.
    const TBISRows between{Period({}, D(2005, 12, 31)), Period(D(2000, 1, 1), D(2030, 12, 31)),
                           Period(D(2020, 1, 1), {})};
    const auto mid = BISInsertedRowDates(between, 1);
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->Start, D(2006, 12, 31));
    EXPECT_EQ(mid->End, D(2019, 1, 1));
    // Neighbours too close: the start is held at the end.
    const TBISRows tight{Period({}, D(2005, 12, 31)), Period(D(2000, 1, 1), D(2030, 12, 31)), Period(D(2006, 6, 1), {})};
    const auto held = BISInsertedRowDates(tight, 1);
    ASSERT_TRUE(held);
    EXPECT_LE(held->Start, held->End);
    // The last row reads no row past the end: it keeps its end.
    const TBISRows last{Period({}, D(2005, 12, 31)), Period(D(2000, 1, 1), D(2030, 12, 31))};
    const auto tail = BISInsertedRowDates(last, 1);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->Start, D(2006, 12, 31));
    EXPECT_EQ(tail->End, D(2030, 12, 31));
    EXPECT_FALSE(BISInsertedRowDates({Period({}, {})}, 0));
}

// The last period's end is open: a stored history keeps it as day -1, a new
// row's empty default is day 0. Neither is a date to measure a year from.
TEST(BreaksInService, AnOpenOrEmptyNeighbourDateGivesAnInsertedRowNoDates)
{
    for (const TDateTime open : {-1.0, 0.0}) {
        SCOPED_TRACE(open);
        EXPECT_FALSE(BISInsertedRowDates({Period({}, open), Period(D(2000, 1, 1), D(2030, 12, 31))}, 1));
        EXPECT_FALSE(BISInsertedRowDates({Period({}, D(2005, 12, 31)), Period(D(2000, 1, 1), open)}, 1));
        EXPECT_FALSE(BISInsertedRowDates({Period(D(2000, 1, 1), D(2010, 1, 1)), Period({}, open), Period(D(2012, 1, 1), {})}, 0));
    }
}

TEST(PlanPageRules, AnnualLeaveIsEstimatedOverTheFederalHoursOfAYear)
{
    // 26 paychecks of 2,000: 52,000 / 2,087 hours (5 U.S.C. 5504) = 24.916... -> 24.92.
    EXPECT_EQ(TframeFedBasePension::EstimatedHourlyRate(26, Currency(2000)), Currency(24.92));
    EXPECT_EQ(TframeFedBasePension::EstimatedHourlyRate(0, Currency(2000)), Currency());
}

TEST(PlanPageRules, AStartAgeEndsOnTheLastDayOfItsMonth)
{
    // Born 10 December 1964: 57 lands in December 2021, at its 31st: 57 years 21/360.
    const double age = TframeFedBasePension::NormalizedStartAge(D(1964, 12, 10), 57);
    EXPECT_NEAR(age, 57 + 20.0 / 360.0, 1e-9);
}

// --- the page in the window, on stored clients

class PlanPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        RegisterPlanLibrary();
        dmMaster().UpdatePensionPlanList();
    }
    TframeFedBasePension& PlanPage(TfrmGapAnalysis& aWindow, TClientSpouse aCS = csClient)
    {
        auto* page = dynamic_cast<TframeFedBasePension*>(aWindow.PageOf(
            aCS == csClient ? QStringLiteral("TframeFedClientPension") : QStringLiteral("TframeFedSpousePension")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The window shown at a working size on its plan page, the breaks in service on.
    TframeFedBasePension& ShownPlanPageWithBreaks(TfrmGapAnalysis& aWindow)
    {
        aWindow.resize(1500, 950);
        aWindow.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&aWindow));
        TframeFedBasePension& page = PlanPage(aWindow);
        aWindow.SetActiveTab(aWindow.CalcPages().IndexOf(&page));
        page.BreaksButton(1)->click();
        QApplication::processEvents();
        return page;
    }
    // The single teacher as the open client.
    void UseTeacher()
    {
        Teacher = AddClient("Lane", "Kim");
        StoreSingleTeacher(DB(), Teacher);
        dmMaster().LoadFile(Teacher);
        dmMaster().UpdatePensionPlanList();
        Client = Teacher;
    }
    static void ChoosePlan(TframeFedBasePension& aPage, int aPlanID)
    {
        QComboBox* box = aPage.PlanCombo();
        const int index = box->findData(aPlanID);
        ASSERT_GE(index, 0) << aPlanID;
        box->setCurrentIndex(index);
        QApplication::processEvents();
    }
    static Currency PlanPaid(TRetireCalcs& aCalcs, int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& months = aCalcs.RetireValues().MonthlyValues();
        const TRetireAccount* act = aCalcs.Client().PlanAccount();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear && months[i].Month() == aMonth)
                return months[i].IncomeByAccount(act, {}, {}, rittPreTax, false);
        ADD_FAILURE() << "no row for " << aYear << "-" << aMonth;
        return {};
    }
    int Teacher = 0;
};

TEST_F(PlanPageTest, TheTeachersPlanPaysTheHandWorkedBenefitAndSurvivesAPlanChange)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    EXPECT_EQ(page.GetPensionPlanID(), 156);
    EXPECT_EQ(w.RetireCalcs().Client().PlanID(), 156);
    EXPECT_EQ(w.PageOf(QStringLiteral("TframeFedSpousePension"))->PageClass()->Available(w.RetireCalcs()), false);
    // 2 % x 30 years x 72,000 a year, then 2 % of the first benefit each September.
    EXPECT_EQ(PlanPaid(w.RetireCalcs(), 2027, 1), Currency(3600));
    EXPECT_EQ(PlanPaid(w.RetireCalcs(), 2028, 9), Currency(3672));
    EXPECT_EQ(PlanPaid(w.RetireCalcs(), 2029, 9), Currency(3744));
    const QStringList before = Rows("PersonInfo", "Client_ID = :id");

    ChoosePlan(page, 426);
    EXPECT_EQ(w.RetireCalcs().Client().PlanID(), 426);
    EXPECT_EQ(page.Shown().Kind, pptDC);
    ChoosePlan(page, 156);
    SaveThroughMainWindow();
    EXPECT_EQ(Rows("PersonInfo", "Client_ID = :id"), before);

    TfrmGapAnalysis& again = Open();
    EXPECT_EQ(PlanPage(again).GetPensionPlanID(), 156);
    EXPECT_EQ(PlanPaid(again.RetireCalcs(), 2027, 1), Currency(3600));
    EXPECT_EQ(PlanPaid(again.RetireCalcs(), 2029, 9), Currency(3744));
}

TEST_F(PlanPageTest, TheChosenSurvivorOptionIsInForceAfterReopeningAndSavingAgain)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TDBAccount* db = w.RetireCalcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->ActiveOptionIdx(), 0);
    // Life with 10 years certain: 96 % of the unmodified benefit, with no beneficiary's birth date.
    db->SetActiveOptionID(3);
    w.PenData()->SaveClient();

    // Opened again and saved again, the choice is still the client's.
    for (int opening = 1; opening <= 2; ++opening) {
        TfrmGapAnalysis& again = Open();
        TDBAccount* reopened = again.RetireCalcs().Client().DBAct();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->ActiveOptionID(), 3) << "opening " << opening;
        // 96 % of 2 % x 30 years x 72,000 a year.
        EXPECT_EQ(PlanPaid(again.RetireCalcs(), 2027, 1), Currency(3456)) << "opening " << opening;
        again.PenData()->SaveClient();
    }
}

TEST_F(PlanPageTest, PromptValuesKeepOneSectionPerPlanAcrossAPlanSwitch)
{
    UseTeacher();
    {
        TFBDataSet& row = dmMaster().GetCSDataset(csClient);
        row.Edit();
        row.FieldByName(QStringLiteral("PensionCustomData"))
            .SetAsString(QStringLiteral("[CustomPromptData_426]\r\nOther=1\r\n[CustomPromptData_156]\r\nVoluntaryContrib_Percent=5\r\n"));
        row.Post();
        dmMaster().SaveData();
    }
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    auto percent = [&w] {
        TPensionAccount* act = w.RetireCalcs().Client().PlanAccount();
        const TCustomPromptData* d = act ? act->Custom().Prompts.GetByName(QStringLiteral("VoluntaryContrib")) : nullptr;
        return d ? d->ContribPercent() : -1.0;
    };
    ASSERT_NE(page.CustomPromptsForm(), nullptr) << "plan 156 has prompts of its own";
    EXPECT_EQ(percent(), 5.0);
    ChoosePlan(page, 426);
    ChoosePlan(page, 156);
    EXPECT_EQ(percent(), 5.0);
    page.SaveData();
    const QString blob = dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("PensionCustomData")).AsString();
    EXPECT_TRUE(blob.contains(QStringLiteral("[CustomPromptData_426]")));
    EXPECT_TRUE(blob.contains(QStringLiteral("VoluntaryContrib_Percent=5")));
}

TEST_F(PlanPageTest, TheSpousesBirthDateRangeMovesWithToday)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    ASSERT_TRUE(page.Shown().SpouseDOB) << "a client without a spouse in the analysis";
    auto* dob = page.findChild<QDateEdit*>(QStringLiteral("dbdtSpouseDOB"));
    ASSERT_NE(dob, nullptr);
    // Today is 15 December 2026: birth dates up to 18 years before it.
    TNullableDates::SetValue(dob, D(2008, 12, 15));
    page.UpdateControls();
    EXPECT_FALSE(page.ErrorMsgs().HasErrors());
    page.AssignCalcValues();
    EXPECT_EQ(w.RetireCalcs().Client().SpousesDOB(), D(2008, 12, 15));
}

TEST_F(PlanPageTest, TheFederalCouplesClientGetsTheFERSAnnuity)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    EXPECT_EQ(page.GetPensionPlanID(), FERS_ID);
    ASSERT_NE(dynamic_cast<TFederalAccount*>(w.RetireCalcs().Client().PlanAccount()), nullptr);
    // 1.1 % x 30 years x 120,000 a year = 39,600 a year.
    EXPECT_EQ(PlanPaid(w.RetireCalcs(), 2027, 1), Currency(3300));
}

TEST_F(PlanPageTest, TheStoredTSPBalanceReachesTheAnalysisAndIsSavedBack)
{
    auto tsp = [](TfrmGapAnalysis& aWindow) {
        auto* fed = dynamic_cast<TFederalAccount*>(aWindow.RetireCalcs().Client().PlanAccount());
        return fed ? fed->TSPAct() : nullptr;
    };
    auto firstBalance = [&tsp](TfrmGapAnalysis& aWindow) {
        aWindow.RetireCalcs().Calculate();
        return aWindow.RetireCalcs().RetireValues().MonthlyValues()[0].BalanceByAccount(tsp(aWindow));
    };
    TfrmGapAnalysis& w = Open();
    ASSERT_NE(tsp(w), nullptr);
    EXPECT_EQ(tsp(w)->CurrentBalance(), Currency(300000));
    const Currency stored = firstBalance(w);
    EXPECT_GE(stored, Currency(300000)) << "the projection starts from the stored balance";
    const QStringList before = Rows("PersonInfo", "Client_ID = :id");

    // A plan switch and back gives the new TSP account the stored balance again (the TSP page assigns it).
    TframeFedBasePension& page = PlanPage(w);
    ChoosePlan(page, 426);
    ChoosePlan(page, FERS_ID);
    ASSERT_NE(tsp(w), nullptr);
    EXPECT_EQ(tsp(w)->CurrentBalance(), Currency(300000));
    SaveThroughMainWindow();
    EXPECT_EQ(Rows("PersonInfo", "Client_ID = :id"), before) << "an untouched balance is not rewritten";

    // A balance changed on the TSP page is stored and read back.
    auto* tspPage = dynamic_cast<TframeFedBaseTSP*>(w.PageOf(QStringLiteral("TframeFedClientTSP")));
    ASSERT_NE(tspPage, nullptr);
    tspPage->BalanceEditor(false)->setValue(250000);
    emit tspPage->BalanceEditor(false)->editingFinished();
    EXPECT_EQ(tsp(w)->CurrentBalance(), Currency(250000));
    SaveThroughMainWindow();
    TfrmGapAnalysis& again = Open();
    ASSERT_NE(tsp(again), nullptr);
    EXPECT_EQ(tsp(again)->CurrentBalance(), Currency(250000));
    const Currency lowered = firstBalance(again);
    EXPECT_LT(lowered, stored);
    EXPECT_GE(lowered, Currency(250000));
}

TEST_F(PlanPageTest, EachPlanKindShowsItsGroups)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    page.Activate();
    const struct
    {
        int PlanID;
        TPensionPlanType Kind;
        bool Federal, FERSItems, SS40, CSRSOffset, Roth, DOE, AddFunds;
        const char* DOECaption;
    } cases[] = {
        {156, pptDB, false, false, false, false, false, true, true, "Date Entered Plan"},
        {439, pptDB, true, false, true, false, false, true, false, "Service Computation Date"},
        {440, pptDB, true, true, false, false, false, true, false, "Service Computation Date"},
        {441, pptDB, true, false, true, true, false, true, false, "Service Computation Date"},
        {632, pptDC, false, false, false, false, true, false, false, "Date Entered Plan"},
        {212, pptNone, false, false, false, false, false, false, false, "Date Entered Plan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PlanID);
        ChoosePlan(page, c.PlanID);
        const TPlanPageShown& s = page.Shown();
        EXPECT_EQ(s.Kind, c.Kind);
        EXPECT_EQ(s.Federal, c.Federal);
        EXPECT_EQ(s.FederalGroup, c.Federal);
        EXPECT_EQ(s.FedRetireOptions, c.Federal);
        EXPECT_EQ(s.FERSTransfer, c.FERSItems);
        EXPECT_EQ(s.FERSSupplement, c.FERSItems);
        EXPECT_EQ(s.SS40Quarters, c.SS40);
        EXPECT_EQ(s.CSRSOffsetValue, c.CSRSOffset);
        EXPECT_EQ(s.FedValues, c.Federal);
        EXPECT_EQ(s.Roth, c.Roth);
        EXPECT_EQ(s.AddFunds, c.AddFunds);
        EXPECT_EQ(s.Kind == pptDB && s.DOE, c.DOE);
        EXPECT_EQ(s.DOECaption, QLatin1String(c.DOECaption));
        EXPECT_FALSE(s.COLAGroup && c.Federal) << "a federal plan offers no COLA override";
    }
}

TEST_F(PlanPageTest, EmployeeTypesShowTheirFederalItems)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    const struct
    {
        int Type;
        bool CBPO, Vision100;
    } cases[] = {{0, false, false}, {3, false, true}, {4, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        page.EmployeeTypeCombo()->setCurrentIndex(page.EmployeeTypeCombo()->findData(c.Type));
        page.UpdateControls();
        EXPECT_EQ(page.Shown().CBPO, c.CBPO);
        EXPECT_EQ(page.Shown().Vision100, c.Vision100);
    }
    // Vision 100 counts only for air traffic control, whatever the box says.
    page.Vision100Box()->setChecked(true);
    for (int type : {0, 3, 4}) {
        page.EmployeeTypeCombo()->setCurrentIndex(page.EmployeeTypeCombo()->findData(type));
        page.AssignCalcValues();
        auto* fed = dynamic_cast<TFederalAccount*>(w.RetireCalcs().Client().PlanAccount());
        ASSERT_NE(fed, nullptr);
        EXPECT_EQ(fed->ATCVision100().Qualified(), type == 3) << type;
    }
}

TEST_F(PlanPageTest, AFederalPlanTakesNoAddedServiceAndNoTransferBeforeTheSCD)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    page.AddFundsEditor()->setValue(5000);
    page.AddCreditingEditor()->setValue(3);
    page.AddQualifyingEditor()->setValue(2);
    page.TransferButton(1)->setChecked(true);
    page.TransferDateEditor()->setDate(QDate(1990, 5, 1));
    page.AssignCalcValues();
    auto* fed = dynamic_cast<TFederalAccount*>(w.RetireCalcs().Client().PlanAccount());
    ASSERT_NE(fed, nullptr);
    EXPECT_EQ(fed->AddFunds(), Currency());
    EXPECT_EQ(fed->AddCreditingYOS(), 0);
    EXPECT_EQ(fed->AddQualifyingYOS(), 0);
    // The SCD is 1 January 1997: an earlier transfer counts from it.
    EXPECT_EQ(fed->FERSTransferMethod(), ftmDate);
    EXPECT_EQ(fed->FERSTransferDate(), D(1997, 1, 1));
}

TEST_F(PlanPageTest, StoredFASMethodsOutsideTheListAreExact)
{
    TFBDataSet& row = dmMaster().GetCSDataset(csClient);
    row.Edit();
    row.FieldByName(QStringLiteral("DBFASMethod")).SetAsInteger(7);
    row.Post();
    TfrmGapAnalysis& w = Open();
    PlanPage(w).AssignCalcValues();
    ASSERT_NE(w.RetireCalcs().Client().DBAct(), nullptr);
    EXPECT_EQ(w.RetireCalcs().Client().DBAct()->FASMethod(), fasmExact);
}

TEST_F(PlanPageTest, DataChecksGiveTheirTexts)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    auto messages = [&page] {
        QStringList list;
        for (int i = 0; i < page.ErrorMsgs().Count(); ++i)
            list << page.ErrorMsgs().Items(i).Text;
        return list;
    };
    // CSRS with an SCD after 1983: only the warning, the data stay usable.
    ChoosePlan(page, CSRS_ID);
    page.DOEEditor()->setDate(QDate(1984, 1, 1));
    page.UpdateControls();
    EXPECT_TRUE(messages().contains(
        QStringLiteral("SCD for CSRS is after 12/31/1983. Date should normally be prior to January 1, 1984.")))
        << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(page.ErrorMsgs().HasErrors());

    // FERS with a transfer outside the two windows.
    ChoosePlan(page, FERS_ID);
    page.DOEEditor()->setDate(QDate(1985, 1, 1));
    page.TransferButton(1)->click();
    page.TransferDateEditor()->setDate(QDate(1990, 5, 1));
    page.UpdateControls();
    const QString d = [](int y, int m, int dd) { return QLocale().toString(QDate(y, m, dd), QLocale::ShortFormat); }(1987, 7, 1);
    EXPECT_TRUE(messages().join(QLatin1Char('|')).contains(
        QStringLiteral("FERS Transfer Date is not in the required time periods (%1 to ").arg(d)))
        << messages().join(QLatin1Char('|')).toStdString();
    // A transfer date in the future is an error with the SCD.
    page.TransferDateEditor()->setDate(QDate(2030, 1, 1));
    page.UpdateControls();
    EXPECT_TRUE(messages().contains(QStringLiteral("The FERS Transfer date must be between date entering the plan (%1) "
                                                   "and today. ")
                                        .arg(QLocale().toString(QDate(1985, 1, 1), QLocale::ShortFormat))));
    EXPECT_TRUE(page.ErrorMsgs().HasErrors());
}

TEST_F(PlanPageTest, BreaksInServiceBecomeTheHistoryTiersAndTheGridShowsNA)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    TRetirePerson& client = w.RetireCalcs().Client();
    page.AssignCalcValues();
    EXPECT_EQ(client.PlanHistory().Count(), 0) << "no breaks, no tiers";
    page.BreaksButton(1)->click();
    QApplication::processEvents();
    ASSERT_EQ(page.BISModel().rowCount(), 1) << "choosing breaks inserts the first period";
    const TFBDataSet* ds = page.BISDataSet();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("PERCENTEMPLOYED")).AsFloat(), 100.0);
    EXPECT_EQ(page.BISModel().data(page.BISModel().index(0, TBISGridModel::colEnd), Qt::DisplayRole).toString(),
              QStringLiteral("Retirement"));
    EXPECT_EQ(client.PlanHistory().Count(), 1);
    EXPECT_EQ(client.PlanHistory().GetTier(0).StartDate(), -1);
    EXPECT_EQ(client.PlanHistory().GetTier(0).EndDate(), -1);
    page.SaveData();
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("ServiceBreaks_ID")).AsInteger(), 1);
}

// A period whose own date is cleared adds no service period: as an open
// end it would count its service again from the plan entry date.
TEST_F(PlanPageTest, APeriodWithADateClearedAddsNoServicePeriod)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    TRetirePerson& client = w.RetireCalcs().Client();
    page.BreaksButton(1)->click();
    QApplication::processEvents();
    TBISGridModel& grid = page.BISModel();
    grid.InsertRow();
    grid.InsertRow();
    ASSERT_EQ(grid.rowCount(), 3);
    page.AssignCalcValues();
    ASSERT_EQ(client.PlanHistory().Count(), 3);
    const TDateTime thirdStart = client.PlanHistory().GetTier(2).StartDate();
    ASSERT_GT(thirdStart, 0);

    grid.setData(grid.index(1, TBISGridModel::colStart), QDate(), Qt::EditRole);
    page.AssignCalcValues();
    ASSERT_EQ(client.PlanHistory().Count(), 2);
    EXPECT_EQ(client.PlanHistory().GetTier(0).StartDate(), -1);
    // The first and the third periods: none open at both ends but the first's start.
    EXPECT_EQ(client.PlanHistory().GetTier(1).StartDate(), thirdStart);
    EXPECT_EQ(client.PlanHistory().GetTier(1).EndDate(), -1);
}

// A saved history keeps the last period's open end as day -1: a period
// inserted after the history is read back takes the same dates as one
// inserted before the save, never a date of 1899 or 1900.
TEST_F(PlanPageTest, APeriodInsertedAfterTheHistoryIsReadBackTakesTheDatesOfOneNeverSaved)
{
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "saved and reopened" : "never saved");
        TfrmGapAnalysis& first = Open();
        TframeFedBasePension& before = PlanPage(first);
        before.BreaksButton(1)->click();
        QApplication::processEvents();
        ASSERT_EQ(before.BISModel().rowCount(), 1);
        TfrmGapAnalysis* w = &first;
        if (reopened) {
            SaveThroughMainWindow();
            w = &Open();
            ASSERT_EQ(PlanPage(*w).BISModel().rowCount(), 1);
            // The stored format stays: the open end on disk is no real date.
            EXPECT_LT(PlanPage(*w).BISDataSet()->FieldByName(QStringLiteral("ENDINGDATE")).AsDateTime(), 0);
        }
        TframeFedBasePension& page = PlanPage(*w);
        const TDateTime retire = page.RetireDate();
        ASSERT_GT(retire, DateTime::IncMonth(page.PlanEntryDate(), 24)) << "room for two periods";
        auto* insert = page.findChild<QPushButton*>(QStringLiteral("btnBISInsert"));
        ASSERT_NE(insert, nullptr);
        insert->click();
        QApplication::processEvents();

        // The new last period takes the final year, the one before ends a year earlier.
        const TBISRows rows = page.BISModel().Rows();
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_TRUE(rows[0].End && rows[1].Start);
        EXPECT_EQ(*rows[0].End, DateTime::IncMonth(retire, -24));
        EXPECT_EQ(*rows[1].Start, DateTime::IncMonth(retire, -12));
        EXPECT_EQ(page.BISModel().data(page.BISModel().index(0, TBISGridModel::colEnd), Qt::DisplayRole).toString(),
                  GapShortDate(DateTime::IncMonth(retire, -24)));
        EXPECT_EQ(BISCheckText(rows, page.PlanEntryDate(), QStringLiteral("Plan Entry Date"), retire), QString());

        // Saved and read back, the two periods are the client's.
        SaveThroughMainWindow();
        TfrmGapAnalysis& again = Open();
        TframeFedBasePension& last = PlanPage(again);
        last.AssignCalcValues();
        const TEmploymentHistory& history = again.RetireCalcs().Client().PlanHistory();
        ASSERT_EQ(history.Count(), 2);
        EXPECT_EQ(history.GetTier(0).EndDate(), DateTime::IncMonth(retire, -24));
        EXPECT_EQ(history.GetTier(1).StartDate(), DateTime::IncMonth(retire, -12));
        // Back to no breaks for the next case.
        last.BreaksButton(0)->click();
        while (last.BISModel().rowCount() > 1)
            last.BISModel().DeleteRow(0);
        last.BISModel().DeleteRow(0);
        SaveThroughMainWindow();
    }
}

// Two periods entered in the grid in one session: with the breaks left on they
// are stored as the client's plan history; turned off again before the save,
// none is stored, as the analysis counts none.
TEST_F(PlanPageTest, ASaveStoresThePeriodsOnlyWhileTheBreaksAreOn)
{
    for (const bool breaksOn : {false, true}) {
        SCOPED_TRACE(breaksOn ? "breaks left on" : "breaks turned off again");
        TfrmGapAnalysis& w = Open();
        TframeFedBasePension& page = PlanPage(w);
        const TDateTime entry = page.PlanEntryDate();
        const TDateTime firstEnd = DateTime::IncMonth(entry, 60);
        const TDateTime secondStart = DateTime::IncMonth(entry, 120);
        ASSERT_GT(page.RetireDate(), DateTime::IncMonth(secondStart, 12)) << "room for the second period";
        page.BreaksButton(1)->click();
        QApplication::processEvents();
        TBISGridModel& grid = page.BISModel();
        grid.InsertRow();
        ASSERT_EQ(grid.rowCount(), 2);
        grid.setData(grid.index(0, TBISGridModel::colEnd), DateTime::ToQDate(firstEnd), Qt::EditRole);
        grid.setData(grid.index(1, TBISGridModel::colStart), DateTime::ToQDate(secondStart), Qt::EditRole);
        QApplication::processEvents();
        if (!breaksOn) {
            page.BreaksButton(0)->click();
            QApplication::processEvents();
        }
        SaveThroughMainWindow();

        const QStringList stored = Rows("EmploymentHistoryInfo", "HistoryKind_ID = 1 and Person_ID in "
                                                                 "(select Person_ID from PersonInfo where Client_ID = :id)");
        EXPECT_EQ(stored.size(), breaksOn ? 2 : 0) << stored.join(u'\n').toStdString();
        // Read back, the analysis counts what it counted before the save.
        TfrmGapAnalysis& again = Open();
        TframeFedBasePension& reopened = PlanPage(again);
        EXPECT_EQ(reopened.GetBreaksInService(), breaksOn ? 1 : 0);
        reopened.AssignCalcValues();
        const TEmploymentHistory& history = again.RetireCalcs().Client().PlanHistory();
        ASSERT_EQ(history.Count(), breaksOn ? 2 : 0);
        if (breaksOn) {
            EXPECT_EQ(history.GetTier(0).EndDate(), firstEnd);
            EXPECT_EQ(history.GetTier(1).StartDate(), secondStart);
        }
        // Back to no breaks for the next case.
        reopened.BreaksButton(0)->click();
        while (reopened.BISModel().rowCount() > 0)
            reopened.BISModel().DeleteRow(0);
        SaveThroughMainWindow();
    }
}

// "Insert Period" with nothing chosen, after a last period that starts some
// months before retirement: the one before the new one is split off a year
// before the new final year only when it still ends after it starts; a later
// start keeps its end, and the new period, held at retirement, is the one the
// grid's checks name. No period ends before it starts.
TEST_F(PlanPageTest, APeriodAddedAfterALateLastPeriodLeavesEveryPeriodInOrder)
{
    struct TCase
    {
        int MonthsBefore; // the last period's start, in months before retirement
        bool Split;
    };
    for (const TCase c : {TCase{36, true}, TCase{24, false}, TCase{12, false}}) {
        SCOPED_TRACE(c.MonthsBefore);
        TfrmGapAnalysis& w = Open();
        TframeFedBasePension& page = PlanPage(w);
        const TDateTime retire = page.RetireDate();
        const TDateTime entry = page.PlanEntryDate();
        ASSERT_GT(DateTime::IncMonth(retire, -c.MonthsBefore), DateTime::IncMonth(entry, 24)) << "room for the periods";
        page.BreaksButton(1)->click();
        QApplication::processEvents();
        TBISGridModel& grid = page.BISModel();
        grid.InsertRow();
        ASSERT_EQ(grid.rowCount(), 2);
        const TDateTime lastStart = DateTime::IncMonth(retire, -c.MonthsBefore);
        grid.setData(grid.index(0, TBISGridModel::colEnd), DateTime::ToQDate(DateTime::IncMonth(lastStart, -12)), Qt::EditRole);
        grid.setData(grid.index(1, TBISGridModel::colStart), DateTime::ToQDate(lastStart), Qt::EditRole);
        page.BISGrid()->setCurrentIndex(QModelIndex());
        auto* insert = page.findChild<QPushButton*>(QStringLiteral("btnBISInsert"));
        ASSERT_NE(insert, nullptr);
        insert->click();
        QApplication::processEvents();

        const TBISRows rows = grid.Rows();
        ASSERT_EQ(rows.size(), 3u);
        ASSERT_TRUE(rows[1].Start && rows[1].End && rows[2].Start && rows[2].End);
        EXPECT_EQ(*rows[1].Start, lastStart);
        for (int r = 1; r < 3; ++r)
            EXPECT_LE(*rows[std::size_t(r)].Start, *rows[std::size_t(r)].End) << "row " << r + 1;
        const QString check = BISCheckText(rows, entry, QStringLiteral("Plan Entry Date"), retire);
        if (c.Split) {
            EXPECT_EQ(*rows[1].End, DateTime::IncMonth(retire, -24));
            EXPECT_EQ(*rows[2].Start, DateTime::IncMonth(retire, -12));
            EXPECT_EQ(check, QString());
        } else {
            EXPECT_EQ(*rows[1].End, retire) << "the last period keeps its end";
            EXPECT_EQ(*rows[2].Start, retire);
            EXPECT_TRUE(check.contains(QLatin1String("Row #3"))) << check.toStdString();
            EXPECT_FALSE(check.contains(QLatin1String("Row #2"))) << check.toStdString();
        }

        // Back to no breaks for the next case.
        page.BreaksButton(0)->click();
        while (grid.rowCount() > 0)
            grid.DeleteRow(0);
        SaveThroughMainWindow();
    }
}

// Two periods with a break of over two years between them; the second
// chosen and "Insert Period" pressed: the new period sits between the two,
// twelve months from each, and the grid has no message, before a save and
// after the history is read back alike.
TEST_F(PlanPageTest, APeriodInsertedBeforeTheChosenOneTakesItsPlaceBetweenItsNeighbours)
{
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "saved and reopened" : "never saved");
        TfrmGapAnalysis* w = &Open();
        TframeFedBasePension* page = &PlanPage(*w);
        const TDateTime entry = page->PlanEntryDate();
        const TDateTime firstEnd = DateTime::IncMonth(entry, 60);
        const TDateTime secondStart = DateTime::IncMonth(entry, 120);
        ASSERT_GT(page->RetireDate(), DateTime::IncMonth(secondStart, 12)) << "room for the second period";
        page->BreaksButton(1)->click();
        QApplication::processEvents();
        page->BISModel().InsertRow();
        TBISGridModel& grid = page->BISModel();
        ASSERT_EQ(grid.rowCount(), 2);
        grid.setData(grid.index(0, TBISGridModel::colEnd), DateTime::ToQDate(firstEnd), Qt::EditRole);
        grid.setData(grid.index(1, TBISGridModel::colStart), DateTime::ToQDate(secondStart), Qt::EditRole);
        grid.setData(grid.index(1, TBISGridModel::colPercent), 50.0, Qt::EditRole);
        QApplication::processEvents();
        if (reopened) {
            SaveThroughMainWindow();
            w = &Open();
            page = &PlanPage(*w);
            ASSERT_EQ(page->BISModel().rowCount(), 2);
        }
        TBISGridModel& model = page->BISModel();
        page->BISGrid()->setCurrentIndex(model.index(1, TBISGridModel::colPercent));
        auto* insert = page->findChild<QPushButton*>(QStringLiteral("btnBISInsert"));
        ASSERT_NE(insert, nullptr);
        insert->click();
        QApplication::processEvents();

        const TBISRows rows = model.Rows();
        ASSERT_EQ(rows.size(), 3u);
        ASSERT_TRUE(rows[0].End && rows[1].Start && rows[1].End && rows[2].Start);
        EXPECT_EQ(*rows[0].End, firstEnd);
        EXPECT_EQ(*rows[1].Start, DateTime::IncMonth(firstEnd, 12));
        EXPECT_EQ(*rows[1].End, DateTime::IncMonth(secondStart, -12));
        EXPECT_EQ(rows[1].Percent, 100.0);
        // The chosen period moved down a row with its own start and percent.
        EXPECT_EQ(*rows[2].Start, secondStart);
        EXPECT_EQ(rows[2].Percent, 50.0);
        EXPECT_EQ(model.data(model.index(2, TBISGridModel::colEnd), Qt::DisplayRole).toString(), QStringLiteral("Retirement"));
        EXPECT_EQ(BISCheckText(rows, entry, QStringLiteral("Plan Entry Date"), page->RetireDate()), QString());

        // Back to no breaks for the next case.
        page->BreaksButton(0)->click();
        while (model.rowCount() > 0)
            model.DeleteRow(0);
        SaveThroughMainWindow();
    }
}

// "Insert Period" with nothing chosen on a client whose retirement date the
// rows opened without (no date of birth yet, as on a client just made) or
// with an older one (the retirement age raised since): the period that ran
// to retirement and the new one take the retirement date as it stands, so
// no period holds an empty date and the service counts the one-year break.
TEST_F(PlanPageTest, AnInsertedPeriodTakesTheRetirementDateTheRowsOpenedWithout)
{
    struct TCase
    {
        const char* Name;
        bool BirthDateLater; // else the retirement age is raised after opening
    };
    for (const TCase c : {TCase{"date of birth entered after opening", true}, TCase{"retirement age raised after opening", false}}) {
        SCOPED_TRACE(c.Name);
        TFBDataSet& person = dmMaster().GetCSDataset(csClient);
        const TDateTime dob = person.FieldByName(QStringLiteral("DOB")).AsDateTime();
        const int age = person.FieldByName(QStringLiteral("REtireAge")).AsInteger();
        if (c.BirthDateLater) {
            person.Edit();
            person.FieldByName(QStringLiteral("DOB")).Clear();
            person.Post();
        }
        TfrmGapAnalysis& w = Open();
        auto* client = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
        ASSERT_NE(client, nullptr);
        if (c.BirthDateLater) {
            client->DOBEditor()->setDate(DateTime::ToQDate(dob));
            emit client->DOBEditor()->editingFinished();
        } else {
            client->RetireAgeEditor()->setValue(age + 2);
            emit client->RetireAgeEditor()->editingFinished();
        }
        QApplication::processEvents();
        TframeFedBasePension& page = PlanPage(w);
        w.SetActiveTab(w.CalcPages().IndexOf(&page));
        QApplication::processEvents();
        const TDateTime retire = page.RetireDate();
        const TDateTime entry = page.PlanEntryDate();
        page.BreaksButton(1)->click();
        QApplication::processEvents();
        // The new row's defaults: the retirement date as it stands, not the
        // one the rows opened with.
        ASSERT_EQ(page.BISModel().rowCount(), 1);
        const auto opened = page.BISModel().Rows().at(0).End;
        ASSERT_TRUE(opened);
        EXPECT_EQ(*opened, retire);
        const auto service = [&w] {
            auto* fed = dynamic_cast<TFederalAccount*>(w.RetireCalcs().Client().PlanAccount());
            return fed ? BISDurText(fed->CreditableService()) : QString();
        };
        const QString whole = service();
        auto* insert = page.findChild<QPushButton*>(QStringLiteral("btnBISInsert"));
        ASSERT_NE(insert, nullptr);
        insert->click();
        QApplication::processEvents();

        TBISGridModel& grid = page.BISModel();
        TBISRows rows = grid.Rows();
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_TRUE(rows[0].End && rows[1].Start && rows[1].End);
        EXPECT_EQ(*rows[0].End, DateTime::IncMonth(retire, -24));
        EXPECT_EQ(*rows[1].Start, DateTime::IncMonth(retire, -12));
        EXPECT_EQ(*rows[1].End, retire);
        EXPECT_EQ(grid.data(grid.index(0, TBISGridModel::colEnd), Qt::DisplayRole).toString(),
                  GapShortDate(DateTime::IncMonth(retire, -24)));
        EXPECT_EQ(grid.data(grid.index(1, TBISGridModel::colStart), Qt::DisplayRole).toString(),
                  GapShortDate(DateTime::IncMonth(retire, -12)));
        EXPECT_EQ(BISCheckText(rows, entry, QStringLiteral("Plan Entry Date"), retire), QString());
        // The break of a year leaves the service a year short of the whole.
        const QString crediting = service();
        EXPECT_EQ(crediting.section(u'y', 0, 0).toInt(), whole.section(u'y', 0, 0).toInt() - 1)
            << crediting.toStdString() << " of " << whole.toStdString();
        EXPECT_EQ(crediting, page.BISFooter()->text());

        // A second period after these: three periods, none with an empty date.
        page.BISGrid()->setCurrentIndex(QModelIndex());
        insert->click();
        QApplication::processEvents();
        rows = grid.Rows();
        ASSERT_EQ(rows.size(), 3u);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(r + 1);
            ASSERT_TRUE(rows[std::size_t(r)].Start && rows[std::size_t(r)].End);
            EXPECT_GT(*rows[std::size_t(r)].End, entry);
            if (r > 0) {
                EXPECT_GT(*rows[std::size_t(r)].Start, entry);
            }
        }

        w.CancelDataChanges();
        person.Edit();
        person.FieldByName(QStringLiteral("DOB")).SetAsDateTime(dob);
        person.FieldByName(QStringLiteral("REtireAge")).SetAsInteger(age);
        person.Post();
    }
}

// A period's empty date shows as empty, in the grid and in its editor, and a
// date typed into the cell's editor is the period's; a month typed over the
// editor's month changes just the month.
TEST_F(PlanPageTest, APeriodDateCellShowsAnEmptyDateAsEmptyAndTakesADateTyped)
{
    struct TCase
    {
        const char* Name;
        TDateTime Before; // the first period's end; 0 the empty default of a new row
        const char* Shown; // the editor's text when opened ("" a blank)
        const char* Over;  // the part of it typed over
        const char* Typed;
        TDateTime After;
    };
    const TCase cases[] = {
        {"an empty date", 0, "", "", "30 Dec 2010", D(2010, 12, 30)},
        {"a month typed over", D(2010, 12, 30), "30 Dec 2010", "Dec", "Jun", D(2010, 6, 30)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmGapAnalysis& w = Open();
        TframeFedBasePension& page = ShownPlanPageWithBreaks(w);
        TBISGridModel& grid = page.BISModel();
        grid.InsertRow();
        ASSERT_EQ(grid.rowCount(), 2);
        TFBDataSet* ds = page.BISDataSet();
        ds->SetRecNo(1);
        ds->Edit();
        ds->FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(c.Before);
        ds->Post();
        grid.Refresh();
        QApplication::processEvents();
        const QModelIndex end = grid.index(0, TBISGridModel::colEnd);
        EXPECT_EQ(grid.data(end, Qt::DisplayRole).toString(), c.Before > 0 ? GapShortDate(c.Before) : QString());

        // F2 on the cell, as the adviser opens it from the keyboard.
        QTableView* view = page.BISGrid();
        view->setFocus();
        view->setCurrentIndex(end);
        QTest::keyClick(view, Qt::Key_F2);
        QApplication::processEvents();
        QDateEdit* editor = nullptr;
        for (QDateEdit* e : view->viewport()->findChildren<QDateEdit*>(Qt::FindDirectChildrenOnly))
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr) << "a date editor in the cell";
        QLineEdit* line = editor->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().trimmed(), QLatin1String(c.Shown));
        if (*c.Over) {
            const int at = line->text().indexOf(QLatin1String(c.Over));
            ASSERT_GE(at, 0) << line->text().toStdString();
            line->setSelection(at, int(qstrlen(c.Over)));
        }
        QTest::keyClicks(editor, QLatin1String(c.Typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();

        const TBISRows rows = grid.Rows();
        ASSERT_TRUE(rows[0].End);
        EXPECT_EQ(*rows[0].End, c.After) << GapShortDate(*rows[0].End).toStdString();
        EXPECT_EQ(grid.data(grid.index(0, TBISGridModel::colEnd), Qt::DisplayRole).toString(), GapShortDate(c.After));
        w.CancelDataChanges();
    }
}

// The page's error list opens at its designed size with the focus, and a
// click back on the window closes it.
TEST_F(PlanPageTest, ThePagesErrorListKeepsItsSizeAndClosesWhenTheWindowIsClickedAgain)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = ShownPlanPageWithBreaks(w);
    TBISGridModel& grid = page.BISModel();
    grid.InsertRow();
    // The second period starts before the first ends.
    grid.setData(grid.index(0, TBISGridModel::colEnd), QDate(2010, 6, 30), Qt::EditRole);
    grid.setData(grid.index(1, TBISGridModel::colStart), QDate(2009, 1, 1), Qt::EditRole);
    QApplication::processEvents();
    ASSERT_TRUE(page.ErrorButton()->isVisibleTo(&page));
    const auto lists = [] {
        QList<QPointer<TfrmErrorMsgs>> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<TfrmErrorMsgs*>(top); list && list->isVisible())
                found << list;
        return found;
    };
    page.ErrorButton()->click();
    const auto shown = lists();
    ASSERT_EQ(shown.size(), 1);
    TfrmErrorMsgs* list = shown.front();
    // The list's own focus: a tool window passes for active while its owner is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == list; }));
    EXPECT_EQ(list->size(), QSize(365, 216)) << "at 96 dots an inch";
    QApplication::setActiveWindow(&w);
    for (int i = 0; i < 20 && shown.front(); ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(lists().isEmpty()) << "still open";
    for (const auto& left : lists())
        delete left.data();
    w.CancelDataChanges();
}

TEST_F(PlanPageTest, ADCPlanTakesItsBalancesAndAnUnofferedPayoutIsReplacedAndStored)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    ChoosePlan(page, 632);
    ASSERT_EQ(page.Shown().Kind, pptDC);
    page.DCBalanceEditor()->setValue(25000);
    page.RothBalanceEditor()->setValue(4000);
    // A method the settings do not offer (the TSP annuity) stands in for a stale stored one.
    {
        QSignalBlocker block(page.PreTaxPayoutCombo());
        page.PreTaxPayoutCombo()->addItem(QStringLiteral("stale"), int(rpmTSPAnnuity));
        page.PreTaxPayoutCombo()->setCurrentIndex(page.PreTaxPayoutCombo()->count() - 1);
    }
    page.AssignCalcValues();
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->ActBalance(), Currency(25000));
    EXPECT_EQ(dc->RothAct().ActBalance(), Currency(4000));
    EXPECT_NE(dc->Payout().PayoutMethod(), rpmTSPAnnuity);
    EXPECT_EQ(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("DCPayoutMethod_ID")).AsInteger(),
              int(dc->Payout().PayoutMethod()));
}

// The employer's percent of pay is kept in the account's own copy of the plan:
// a change of it must reach the account's balance and the analysis alike.
TEST_F(PlanPageTest, AnEmployerContributionEditedOnTheDCPageReachesTheAccountAndTheAnalysis)
{
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    ChoosePlan(page, 426);
    ASSERT_EQ(page.Shown().Kind, pptDC);
    auto* percent = page.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurDCERPercent"));
    ASSERT_NE(percent, nullptr);
    ASSERT_TRUE(page.Shown().ERPercent);
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    // A year of paychecks before retirement.
    w.RetireCalcs().Client().SetRetireDate(DateTime::IncYear(Clock::Today(), 1));
    page.DCBalanceEditor()->setValue(25000);
    page.AssignCalcValues();
    const Currency before = dc->RetireActBalance();
    w.RetireCalcs().RetireValues().MonthlyValues();
    ASSERT_FALSE(w.RetireCalcs().RetireValues().Dirty());

    percent->setValue(percent->value() + 5);
    emit percent->editingFinished();
    QApplication::processEvents();
    EXPECT_TRUE(w.RetireCalcs().RetireValues().Dirty());
    const Currency shown = dc->RetireActBalance();
    dc->Invalidate();
    const Currency fresh = dc->RetireActBalance();
    EXPECT_GT(fresh, before);
    EXPECT_EQ(shown, fresh);
}

// The custom plan editor saves a plan the open analysis already holds: the
// account must take the saved plan, as a fresh opening would.
TEST_F(PlanPageTest, ACustomPlanSavedInTheEditorReachesTheOpenAnalysis)
{
    AddPlanOwner();
    TdmCustomPensionPlans store(DB(), [] { return 1; });
    const auto text = &MatchingPlanText;
    const int plan = store.CreatePlan(QStringLiteral("Acme 401(k)"), true, text(50));
    dmMaster().UpdatePensionPlanList();
    {
        // Five more years to contribute.
        TFBDataSet& row = dmMaster().GetCSDataset(csClient);
        row.Edit();
        TFBField& age = row.FieldByName(QStringLiteral("RetireAge"));
        age.SetAsInteger(age.AsInteger() + 5);
        row.Post();
    }
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    ChoosePlan(page, plan);
    ASSERT_EQ(page.Shown().Kind, pptDC);
    page.DCBalanceEditor()->setValue(25000);
    emit page.DCBalanceEditor()->editingFinished();
    TRetireActContribLayoutEditors& pre = page.PreTaxContrib();
    pre.SetContribMethod(radmPercentOfPay);
    pre.SetContribPercent(6);
    pre.OnChanged(&pre);
    page.AssignCalcValues();
    ASSERT_NE(w.RetireCalcs().Client().DCAct(), nullptr);
    const Currency before = w.RetireCalcs().Client().DCAct()->RetireActBalance();
    // 25,000 and five years of 6 % of the 122,000 pay, half of it matched.
    EXPECT_EQ(before, Currency(79900));

    store.UpdatePlan(plan, true, text(100));
    w.CustomPlansChanged();
    QApplication::processEvents();
    TDCAccount* dc = w.RetireCalcs().Client().DCAct();
    ASSERT_NE(dc, nullptr);
    // The analysis's months start from the new balance as well.
    const auto firstMonth = [](TRetireCalcs& aCalcs) {
        aCalcs.RetireValues().MonthlyValues();
        const TActRetireMonths& ledger = aCalcs.Client().DCAct()->MonthlyValues();
        return ledger.IsEmpty() ? Currency() : ledger[0].Balance();
    };
    const Currency shown = dc->RetireActBalance();
    const Currency shownFirst = firstMonth(w.RetireCalcs());
    SaveThroughMainWindow();
    TfrmGapAnalysis& again = Open();
    ASSERT_NE(again.RetireCalcs().Client().DCAct(), nullptr);
    const Currency fresh = again.RetireCalcs().Client().DCAct()->RetireActBalance();
    EXPECT_GT(firstMonth(again.RetireCalcs()), Currency());
    EXPECT_EQ(shownFirst, firstMonth(again.RetireCalcs()));
    // Now all of it matched: 25,000 + 5 x (7,320 + 7,320).
    EXPECT_EQ(fresh, Currency(98200));
    EXPECT_EQ(shown, fresh);
}

// The custom plan editor or the plan settings rename the plan the page holds
// and add another: the open page lists both as they now are and keeps the
// plan chosen.
TEST_F(PlanPageTest, ThePlanListFollowsTheEditorsAndKeepsTheChosenPlan)
{
    AddPlanOwner();
    TdmCustomPensionPlans store(DB(), [] { return 1; });
    const struct
    {
        const char* Notice;
        void (*Tell)(TfrmGapAnalysis&);
    } cases[] = {
        {"custom plan editor", [](TfrmGapAnalysis& aW) { aW.CustomPlansChanged(); }},
        {"plan settings", [](TfrmGapAnalysis& aW) { aW.SetupDataChanged(TSetupChangedDataSet{scdPensionPlanList}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Notice);
        const QString tag = QString::fromLatin1(c.Notice);
        const int plan = store.CreatePlan(QStringLiteral("Acme 401(k) ") + tag, true, MatchingPlanText(50));
        dmMaster().UpdatePensionPlanList();
        TfrmGapAnalysis& w = Open();
        TframeFedBasePension& page = PlanPage(w);
        ChoosePlan(page, plan);
        ASSERT_EQ(w.RetireCalcs().Client().PlanID(), plan);

        store.RenamePlan(plan, QStringLiteral("Acme Savings Plan ") + tag);
        const int added = store.CreatePlan(QStringLiteral("Acme 403(b) ") + tag, true, MatchingPlanText(25));
        dmMaster().UpdatePensionPlanList();
        c.Tell(w);
        QApplication::processEvents();
        QComboBox* box = page.PlanCombo();
        EXPECT_GE(box->findData(added), 0) << "the new plan is offered";
        ASSERT_GE(box->findData(plan), 0);
        EXPECT_EQ(box->itemText(box->findData(plan)), QStringLiteral("Acme Savings Plan ") + tag);
        EXPECT_EQ(box->findText(QStringLiteral("Acme 401(k) ") + tag), -1);
        EXPECT_EQ(page.GetPensionPlanID(), plan);
        EXPECT_EQ(w.RetireCalcs().Client().PlanID(), plan);
        w.CancelDataChanges();
    }
}

using PlanListTest = GapWindowTest;

// Nothing fills the program's plan lists at start-up: the page fills them
// when it first lists the plans, or an adviser finds only the stored plan.
TEST_F(PlanListTest, APlanPageOpenedFirstAfterTheStartOffersTheLibrarysPlans)
{
    RegisterPlanLibrary();
    ASSERT_TRUE(dmMaster().PlanChoiceLists().rptitmPensionPlansWithFed().isEmpty());
    TfrmGapAnalysis& w = Open();
    auto* page = dynamic_cast<TframeFedBasePension*>(w.PageOf(QStringLiteral("TframeFedSpousePension")));
    ASSERT_NE(page, nullptr);
    EXPECT_GE(page->PlanCombo()->findData(426), 0);
    EXPECT_GE(page->PlanCombo()->findData(632), 0);
}

// Pictures of the page for a look under xvfb-run; skipped unless
// ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(PlanPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmGapAnalysis& w = Open();
    w.resize(1500, 950);
    w.show();
    TframeFedBasePension& page = PlanPage(w);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("pgCtrl"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(&page);
    QApplication::processEvents();
    // FERS with breaks in service: three periods.
    page.BreaksButton(1)->click();
    QApplication::processEvents();
    page.BISModel().InsertRow();
    page.BISModel().InsertRow();
    TBISGridModel& grid = page.BISModel();
    grid.setData(grid.index(0, TBISGridModel::colEnd), QDate(2010, 6, 30), Qt::EditRole);
    grid.setData(grid.index(1, TBISGridModel::colStart), QDate(2012, 1, 1), Qt::EditRole);
    grid.setData(grid.index(1, TBISGridModel::colEnd), QDate(2018, 12, 31), Qt::EditRole);
    grid.setData(grid.index(1, TBISGridModel::colPercent), 50.0, Qt::EditRole);
    grid.setData(grid.index(2, TBISGridModel::colStart), QDate(2019, 1, 1), Qt::EditRole);
    page.AnnualLeaveBox()->click();
    page.UpdateControls();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/PlanPage-FERS.png")));
    // Each federal window open below its button, as the screen shows it.
    for (const char* button : {"btnDeposit", "btnRedeposit", "btnSickLeave"}) {
        page.ShowFedPopup(page.findChild<QPushButton*>(QLatin1String(button)));
        for (int i = 0; i < 25; ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     dir + QStringLiteral("/PlanPage-%1.png").arg(QLatin1String(button))});
        for (QWidget* popup : {static_cast<QWidget*>(page.DepositForm()), static_cast<QWidget*>(page.RedepositForm()),
                               static_cast<QWidget*>(page.SickLeaveForm())})
            if (popup)
                popup->close();
    }
    ChoosePlan(page, CSRS_OFFSET_ID);
    page.ShowFedPopup(page.findChild<QPushButton*>(QStringLiteral("btnCSRSOffset")));
    for (int i = 0; i < 25; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 dir + QStringLiteral("/PlanPage-btnCSRSOffset.png")});
    page.CSRSOffsetForm()->close();
    ChoosePlan(page, FERS_ID);
    ChoosePlan(page, 632);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/PlanPage-DC.png")));
    ChoosePlan(page, 156);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/PlanPage-DB.png")));
}

// The plan's configuration questions: a check item and a submenu, added to the
// teacher's plan as the plan text would define them.
TEST_F(PlanPageTest, ConfigurationAnswersAreKeptPerPlanOnlyWhenTheyDifferFromTheDefault)
{
    UseTeacher();
    {
        TFBDataSet& row = dmMaster().GetCSDataset(csClient);
        row.Edit();
        // 7: a stored answer; 9: a text that is no answer id loads as the default.
        row.FieldByName(QStringLiteral("PensionCustomData"))
            .SetAsString(QStringLiteral("[PensionQuestions_156]\r\n7=1\r\n9=abc\r\n[PensionQuestions_426]\r\n5=2\r\n"));
    }
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    TPensionAccount* act = w.RetireCalcs().Client().PlanAccount();
    ASSERT_TRUE(act && act->Plan() && act->Plan()->Custom);
    TPromptConfigQuestionDefs& questions = act->Plan()->Custom->Questions;
    questions.Active = true;
    TPromptConfigQuestionDef& check = questions.Add();
    check.QuestionID = 7;
    check.ZARQMenuCaption = QStringLiteral("Purchased service credit");
    check.ZARQMenuType = tmtCheckItem;
    check.Answers.Add(0, QStringLiteral("No"), {}, {}, false);
    check.Answers.Add(1, QStringLiteral("Yes"), {}, {}, true);
    check.Answers.SetDefaultAnswerID(0);
    TPromptConfigQuestionDef& tier = questions.Add();
    tier.QuestionID = 9;
    tier.ZARQMenuCaption = QStringLiteral("Benefit tier");
    tier.ZARQMenuType = tmtSubmenu;
    for (int id : {1, 2, 3})
        tier.Answers.Add(id, QStringLiteral("Tier %1").arg(id), {}, {}, false);
    tier.Answers.SetDefaultAnswerID(1);
    act->Custom().Answers.Clear();
    page.ReloadConfigQuestions();

    ASSERT_TRUE(page.ConfigQuestionsButton()->isVisibleTo(&page));
    QMenu* menu = page.ConfigQuestionsMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    const TCustomQuestionAnswerValues& answers = act->Custom().Answers;
    ASSERT_NE(answers.GetByQuestionID(7), nullptr);
    EXPECT_EQ(answers.GetByQuestionID(7)->AnswerID(), 1);
    ASSERT_NE(answers.GetByQuestionID(9), nullptr);
    EXPECT_EQ(answers.GetByQuestionID(9)->AnswerID(), 1);
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    // Tier 3 from the submenu.
    QMenu* sub = menu->actions().at(1)->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 3);
    sub->actions().at(2)->trigger();
    EXPECT_EQ(answers.GetByQuestionID(9)->AnswerID(), 3);
    // Back to "No": the default, so no line for 7.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(answers.GetByQuestionID(7)->AnswerID(), 0);
    page.SaveData();
    TMemIniFile ini;
    ini.SetStrings(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("PensionCustomData")).AsString().split(QStringLiteral("\r\n")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PensionQuestions_156"), QStringLiteral("9"), {}), QStringLiteral("3"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("PensionQuestions_156"), QStringLiteral("7")));
    // Another plan's answers stay.
    EXPECT_EQ(ini.ReadString(QStringLiteral("PensionQuestions_426"), QStringLiteral("5"), {}), QStringLiteral("2"));
}

// The cash-balance plan shows its account's balance at retirement above the
// payout editors, as the account computes it; a plan without one shows none.
TEST_F(PlanPageTest, ACashBalancePlanShowsItsProjectedBalanceAtRetirement)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    EXPECT_TRUE(page.DBRetireBalanceRows().isEmpty());
    ChoosePlan(page, 620);
    ASSERT_EQ(w.RetireCalcs().Client().PlanID(), 620);
    ASSERT_TRUE(page.Shown().DBRetireDist);
    TDBAccount* db = w.RetireCalcs().Client().DBAct();
    ASSERT_NE(db, nullptr);
    std::vector<TDBCashAccount*> cash;
    db->GetCashActs(cash);
    ASSERT_EQ(cash.size(), 1u);
    // An account without a balance pays nothing and shows no row.
    EXPECT_TRUE(page.DBRetireBalanceRows().isEmpty());
    cash[0]->Accum().ERContrib().Balance = Currency(10000);
    cash[0]->Invalidate();
    page.AssignCalcValues();
    const Currency balance = cash[0]->RetireBalance();
    EXPECT_GT(balance, Currency(0));
    const QStringList rows = page.DBRetireBalanceRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Cash Balance Account"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("$") + QLocale().toString(std::round(balance.ToDouble()), 'f', 0)))
        << rows[0].toStdString();
    // One account: the group's caption stays hidden.
    EXPECT_FALSE(page.DBRetireBalancesCaptionShown());
    ChoosePlan(page, 156);
    EXPECT_TRUE(page.DBRetireBalanceRows().isEmpty());
    w.CancelDataChanges();
}

// The shipped sample plan with plan questions: its scripts act on the answers.
// The prompt frame's editor of a prompt, by the prompt's name.
static QWidget* PromptEditor(TframeFedBasePension& aPage, const QString& aName)
{
    TfrmCustomGUIPrompts* frame = aPage.CustomPromptsForm();
    return frame ? frame->ParentGroup()->findChild<QWidget*>(aName) : nullptr;
}

TEST_F(PlanPageTest, TheSamplePlansQuestionsDriveItsScriptsAndAreKeptWithTheClient)
{
    // The program registers the script libraries at start-up; plan scripts need them.
    RegisterZARQScriptLibraries();
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    ChoosePlan(page, 634);
    ASSERT_EQ(w.RetireCalcs().Client().PlanID(), 634);
    TPensionAccount* act = w.RetireCalcs().Client().PlanAccount();
    ASSERT_TRUE(act && act->Plan() && act->Plan()->Custom);
    EXPECT_TRUE(act->ScriptErrors().isEmpty()) << act->ScriptErrors().join(QLatin1Char('\n')).toStdString();

    // The menu holds the check item and the tier submenu the plan text defines.
    ASSERT_TRUE(page.ConfigQuestionsButton()->isVisibleTo(&page));
    QMenu* menu = page.ConfigQuestionsMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Purchased service credit"));
    QMenu* tiers = menu->actions().at(1)->menu();
    ASSERT_NE(tiers, nullptr);
    ASSERT_EQ(tiers->actions().size(), 2);
    EXPECT_EQ(tiers->actions().at(1)->text(), QStringLiteral("Tier 2 (1.8% a year)"));

    // Unanswered, no service was bought: the configuration script hides its editor.
    QWidget* purchased = PromptEditor(page, QStringLiteral("PurchasedYears"));
    ASSERT_NE(purchased, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(purchased->isVisibleTo(&page));
    menu->actions().at(0)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(purchased->isVisibleTo(&page));

    // Tier 1: 2 % x 30 years x 72,000 a year = 3,600 a month, as the teachers' plan.
    w.RetireCalcs().Calculate();
    EXPECT_EQ(PlanPaid(w.RetireCalcs(), 2027, 1), Currency(3600));
    // Tier 2: 1.8 % x 30 x 72,000 = 38,880 a year, 3,240 a month.
    tiers->actions().at(1)->trigger();
    w.RetireCalcs().Calculate();
    EXPECT_EQ(PlanPaid(w.RetireCalcs(), 2027, 1), Currency(3240));
    EXPECT_TRUE(act->ScriptErrors().isEmpty()) << act->ScriptErrors().join(QLatin1Char('\n')).toStdString();

    SaveThroughMainWindow();
    TMemIniFile ini;
    ini.SetStrings(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("PensionCustomData")).AsString().split(QStringLiteral("\r\n")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PensionQuestions_634"), QStringLiteral("1"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PensionQuestions_634"), QStringLiteral("2"), {}), QStringLiteral("2"));

    // Opened again: the answers, the editor shown and the tier 2 benefit are back.
    TfrmGapAnalysis& again = Open();
    TframeFedBasePension& reopened = PlanPage(again);
    ASSERT_EQ(reopened.GetPensionPlanID(), 634);
    QApplication::processEvents();
    QWidget* purchasedAgain = PromptEditor(reopened, QStringLiteral("PurchasedYears"));
    ASSERT_NE(purchasedAgain, nullptr);
    EXPECT_TRUE(purchasedAgain->isVisibleTo(&reopened));
    again.RetireCalcs().Calculate();
    EXPECT_EQ(PlanPaid(again.RetireCalcs(), 2027, 1), Currency(3240));
}

// A plan's form script acts on the page's person, which the page hands it as "Person".
TEST_F(PlanPageTest, APlanFormScriptReachesThePagesPersonAsPerson)
{
    RegisterZARQScriptLibraries();
    UseTeacher();
    QStringList messages;
    TfrmCustomPromptBaseForm::SetMessageHandler([&messages](const QString& aText) { messages << aText; });
    TfrmGapAnalysis& w = Open();
    TframeFedBasePension& page = PlanPage(w);
    TDBAccount* db = w.RetireCalcs().Client().DBAct();
    ASSERT_TRUE(db && db->Plan() && page.CustomPromptsForm());
    TCustomPromptDefMgr& defs = *db->Plan()->Custom;
    defs.GUIScript = {QStringLiteral("begin"),
                      QStringLiteral("  Person.DBAct.CreditingNote := 'Form script ' + IntToStr(Person.PlanID);"),
                      QStringLiteral("end.")};
    ConfigureCustomPrompts(&defs, *page.CustomPromptsForm(), db->Custom().Prompts);
    page.CustomPromptsForm()->RunScript();
    TfrmCustomPromptBaseForm::SetMessageHandler({});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(db->CreditingNote(), QStringLiteral("Form script 156"));
    w.CancelDataChanges();
}

// The date entered plan is kept inside the range of employment dates the birth date allows; a
// client without a birth date has no such range, and a date the range moved is told beside it.
TEST_F(PlanPageTest, TheDateEnteredPlanMovesOnlyForAKnownBirthDateAndSaysSo)
{
    const struct
    {
        const char* Name;
        TDateTime DOB; // 0: not entered
        TDateTime Shown;
        bool Told;
    } cases[] = {
        {"no birth date", 0, D(2000, 1, 1), false},
        {"born 1990: raised to age 15", D(1990, 6, 1), D(2005, 6, 1), true},
        {"born 1960: in range", D(1960, 6, 1), D(2000, 1, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFBDataSet& row = dmMaster().GetCSDataset(csClient);
        row.Edit();
        if (c.DOB > 0)
            row.FieldByName(QStringLiteral("DOB")).SetAsDateTime(c.DOB);
        else
            row.FieldByName(QStringLiteral("DOB")).Clear();
        row.FieldByName(QStringLiteral("DOE")).SetAsDateTime(D(2000, 1, 1));
        row.Post();
        TfrmGapAnalysis& w = Open();
        auto* person = dynamic_cast<TframeFederalPerson*>(w.PageOf(QStringLiteral("TframeFedClient")));
        ASSERT_NE(person, nullptr);
        // The walk: the person page first, then the plan page.
        w.SetActiveTab(w.CalcPages().IndexOf(person));
        QApplication::processEvents();
        TframeFedBasePension& page = PlanPage(w);
        w.SetActiveTab(w.CalcPages().IndexOf(&page));
        QApplication::processEvents();
        EXPECT_EQ(TNullableDates::Value(page.DOEEditor()), c.Shown);
        SaveThroughMainWindow();
        if (!c.Told) {
            EXPECT_EQ(std::floor(dmMaster().GetCSDataset(csClient).FieldByName(QStringLiteral("DOE")).AsDateTime()), c.Shown)
                << "the typed date is the one saved";
        }
        const QString told = QStringLiteral("is less than the minimum allowed. Date set to the minimum value.");
        EXPECT_EQ(page.DOENoteText().contains(told), c.Told) << page.DOENoteText().toStdString();
        if (c.DOB == 0) {
            // The empty birth date is the person page's error, not a date of its own.
            EXPECT_EQ(TNullableDates::Value(person->DOBEditor()), 0);
            person->UpdateControls();
            EXPECT_TRUE(person->ErrorMsgs().HasErrors());
        }
    }
}
