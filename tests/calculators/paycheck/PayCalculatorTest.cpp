#include "PayCalculatorFixture.h"

#include "calculators/paycheck/NetTaxableSolverForm.h"
#include "calculators/paycheck/charts/PayCharts.h"
#include "calculators/paycheck/PayFedW4Convert.h"

#include "calculators/paycheck/ContribSolverForm.h"
#include "calculators/paycheck/charts/PayCharts.h"
#include "calculators/paycheck/fed1040/PayFedAnalysis.h"
#include "calculators/paycheck/projection/PayProj.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/routines/TraceSwitch.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

TEST_F(PayCalculatorTest, TheCalculatorIsRegisteredAsThePaycheckCalculator)
{
    TfrmPayCalc::Register();
    TfrmPayCalc::Register();
    const TCalculateFormClassInfo* info = CalcFormClassList().ByName(QStringLiteral("TfrmPayCalc"));
    ASSERT_EQ(info, &TfrmPayCalc::ClassInfo());
    int registered = 0;
    for (TCalculateFormClass c : CalcFormClassList().List())
        registered += c == info ? 1 : 0;
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(info->Name, "Paycheck");
    EXPECT_EQ(info->CalcType, tctPaycheck);
    EXPECT_EQ(info->GroupID, 101);
    EXPECT_EQ(info->CalculatorOrder, 400);
    EXPECT_FALSE(info->Exclusive);
}

TEST_F(PayCalculatorTest, TheSpousePaycheckIsAddedAndDeletedOnlyWhenConfirmed)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    EXPECT_EQ(VisibleButtons(w), QStringList{"Add Spouse Paycheck"});
    EXPECT_FALSE(w.DataChanged());

    w.btnAddSpouse->click();
    EXPECT_EQ(VisibleButtons(w), (QStringList{"Client", "Spouse"}));
    EXPECT_EQ(w.ActivePerson(), csSpouse);
    EXPECT_TRUE(w.btnSpouseActive->isChecked());
    EXPECT_TRUE(w.PayCalcs().HasSpousePaycheck());

    // Back to the client; a declined confirmation changes nothing.
    w.btnClientActive->click();
    ASSERT_EQ(w.ActivePerson(), csClient);
    QStringList asked;
    w.AskConfirmation = [&asked](const QString& aText) {
        asked << aText;
        return QMessageBox::Cancel;
    };
    w.actDeleteSpouse->trigger();
    EXPECT_EQ(asked, QStringList{"The spouse's paycheck data will be lost.  Do you wish to continue?"});
    EXPECT_TRUE(w.PayCalcs().HasSpousePaycheck());
    EXPECT_EQ(VisibleButtons(w), (QStringList{"Client", "Spouse"}));

    // Confirmed while the client is active: the client stays.
    w.AskConfirmation = [](const QString&) { return QMessageBox::Yes; };
    w.actDeleteSpouse->trigger();
    EXPECT_FALSE(w.PayCalcs().HasSpousePaycheck());
    EXPECT_EQ(w.ActivePerson(), csClient);
    EXPECT_EQ(VisibleButtons(w), QStringList{"Add Spouse Paycheck"});
}

TEST_F(PayCalculatorTest, DeletingTheActiveSpousePaycheckShowsTheClientAgain)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    w.AddSpousePaycheck();
    ASSERT_EQ(w.ActivePerson(), csSpouse);
    w.AskConfirmation = [](const QString&) { return QMessageBox::Yes; };
    w.DeleteSpousePaycheck();
    EXPECT_EQ(w.ActivePerson(), csClient);
    EXPECT_TRUE(w.btnClientActive->isChecked());
    EXPECT_EQ(w.DataFrame().curIncome->Value(), std::optional<double>(2800));
}

TEST_F(PayCalculatorTest, ToolsNeedAGrossPayAboveZero)
{
    StoreClient(0);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.CalcsShown());
    EXPECT_TRUE(w.actPaychecks->isEnabled());
    EXPECT_FALSE(w.PaycheckToolsAllowed());
    for (QAction* a : {w.act1040Analysis, w.actProjection, w.actViewCharts, w.actContribSolver, w.actConvertW4})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // A pay typed in enables them; the solver once a proposal column is active.
    Type(*w.DataFrame().curIncome, 2500);
    EXPECT_TRUE(w.DataChanged());
    EXPECT_TRUE(w.PaycheckToolsAllowed());
    w.CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1)->setFocus();
    w.CalcsFrame().OnUpdateActionStates(&w.CalcsFrame());
    EXPECT_EQ(w.actContribSolver->isEnabled(), w.CalcsFrame().AllowContribSolver());
}

// The steps the window sends to the trace log.
class TPayRecordingLogger : public ITraceLogger
{
public:
    QString Category() const override { return {}; }
    void SetCategory(const QString&) override {}
    TTraceColor CategoryColor() const override { return 0; }
    void SetCategoryColor(TTraceColor) override {}
    void Send(const QString& aMsg) override { Sent << aMsg; }
    void Send(const QString& aMsg, const QString&) override { Sent << aMsg; }
    void Send(const QString& aMsg, const QStringList&) override { Sent << aMsg; }
    void EnterMethod(const QString& aMethodName) override { Sent << aMethodName; }
    TTraceDestination Destination() const override { return {}; }
    void SetDestination(const TTraceDestination&) override {}
    QStringList Sent;
};

// The three views: the capture is named after the one shown, the "Federal
// 1040" toolbar works only in the 1040 view and follows its page, and the
// configuration shortcut belongs to the paycheck editors.
TEST_F(PayCalculatorTest, EachViewNamesItsCaptureAndOffersItsOwnCommands)
{
    StoreClient(3000);
    TfrmPayCalc& w = Open();
    w.show();
    const auto capture = [&w] {
        TCaptureList list;
        w.GetCapture(list);
        return list.size() == 1 ? list[0].Description : QString();
    };
    EXPECT_EQ(capture(), QStringLiteral("Paycheck"));
    EXPECT_EQ(w.property("HelpContext").toInt(), 7700);
    EXPECT_TRUE(w.atConfig->isEnabled());
    for (QAction* a : {w.atFed1040Input, w.atFed1040Calcs}) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
    }
    EXPECT_EQ(w.act1040Analysis->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(w.actProjection->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    EXPECT_EQ(w.actPaychecks->text(), QStringLiteral("Paycheck Editors"));
    EXPECT_EQ(w.actPaychecks->iconText(), QStringLiteral("Paycheck Data Editor"));

    w.act1040Analysis->trigger();
    ASSERT_TRUE(w.Showing1040());
    EXPECT_EQ(capture(), QStringLiteral("Paycheck 1040 Analysis"));
    EXPECT_FALSE(w.atConfig->isEnabled());
    EXPECT_TRUE(w.atFed1040Input->isEnabled());
    EXPECT_TRUE(w.atFed1040Input->isChecked());
    EXPECT_FALSE(w.atFed1040Calcs->isChecked());
    w.atFed1040Calcs->trigger();
    EXPECT_TRUE(w.Analysis1040().ShowingCalcs());
    EXPECT_TRUE(w.atFed1040Calcs->isChecked());
    EXPECT_FALSE(w.atFed1040Input->isChecked());
    // The view's own button and the toolbar agree.
    w.Analysis1040().btnShow1040Input->click();
    EXPECT_TRUE(w.Analysis1040().ShowingInput());
    EXPECT_TRUE(w.atFed1040Input->isChecked());
    EXPECT_FALSE(w.atFed1040Calcs->isChecked());

    EXPECT_EQ(w.GetDefaultSetup(), QStringLiteral("Paycheck:Calculator"));
    w.actProjection->trigger();
    ASSERT_TRUE(w.ShowingProjections());
    EXPECT_FALSE(w.Showing1040());
    EXPECT_EQ(capture(), QStringLiteral("Paycheck Projection"));
    EXPECT_EQ(w.GetDefaultSetup(), QStringLiteral("Paycheck:Projection's Chart Options"));
    EXPECT_FALSE(w.atFed1040Input->isEnabled());
    EXPECT_FALSE(w.actViewCharts->isEnabled());

    w.actPaychecks->trigger();
    EXPECT_FALSE(w.ShowingProjections());
    EXPECT_EQ(capture(), QStringLiteral("Paycheck"));
    EXPECT_TRUE(w.atConfig->isEnabled());
    EXPECT_FALSE(w.atFed1040Calcs->isEnabled());
    EXPECT_EQ(w.GetDefaultSetup(), QStringLiteral("Paycheck:Calculator"));

    // Back in the 1040 view it opens on its input page again.
    w.act1040Analysis->trigger();
    EXPECT_TRUE(w.Analysis1040().ShowingInput());
    EXPECT_TRUE(w.atFed1040Input->isChecked());
}

// The projections take the person and the scenario of the view they are
// opened from: the comparison's column and the chosen person from the
// paycheck editors, the client and the 1040 proposal from the 1040 view.
TEST_F(PayCalculatorTest, ProjectionsTakeThePersonAndScenarioOfTheViewTheyLeave)
{
    StoreClient(3000);
    Pay->Initial1040Ill = tfiiWholeYear;
    TfrmPayCalc& w = Open();
    w.show();
    w.AddSpousePaycheck();
    w.PayCalcs().AssignNewEmployerFile(csSpouse, EmployerID);
    w.PayCalcs().Paycheck(csSpouse, pitCurrent).SetIncome(Currency(2200));
    w.PayCalcs().ResetCalcedPaychecks(csSpouse);
    w.SelectPerson(csClient);
    w.SelectPerson(csSpouse);
    ASSERT_TRUE(w.PaycheckToolsAllowed());
    w.CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1)->setFocus();
    const TPaycheckIllustrationType column = w.CalcsFrame().ActiveScenario();
    ASSERT_NE(column, pitWholeYear);

    w.actProjection->trigger();
    TfrmPaycheckProjections* p = w.ProjectionsIfMade();
    ASSERT_TRUE(p && w.ShowingProjections());
    EXPECT_EQ(p->ActivePerson(), csSpouse);
    EXPECT_EQ(p->ActiveScenario(), column);
    EXPECT_EQ(w.ActivePerson(), csSpouse);

    w.act1040Analysis->trigger();
    Tfrm1040Analysis& a = w.Analysis1040();
    a.ShowCalcs();
    ASSERT_EQ(a.ActiveScenario(), pitWholeYear);
    // The 1040 view is the household's return, seen from the client.
    EXPECT_EQ(w.ActivePerson(), csClient);
    EXPECT_EQ(w.ActiveIllustration(), pitWholeYear);
    EXPECT_EQ(w.SecondIllustration(), pitCurrent);
    w.actProjection->trigger();
    ASSERT_TRUE(w.ShowingProjections());
    EXPECT_EQ(p->ActivePerson(), csClient);
    EXPECT_EQ(p->ActiveScenario(), pitWholeYear);
    EXPECT_EQ(w.ActiveIllustration(), pitWholeYear);
}

// The charts compare what the view compares: the comparison's columns in the
// paycheck editors, the current paycheck and the one proposal in the 1040 view.
TEST_F(PayCalculatorTest, TheChartsFollowTheComparisonOfTheView)
{
    StoreClient(3000);
    Pay->Initial1040Ill = tfiiPartialYear;
    TfrmPayCalc& w = Open();
    w.show();
    w.actViewCharts->trigger();
    TfrmPaycheckCharts& charts = w.Charts();
    ASSERT_TRUE(charts.isVisible());
    EXPECT_EQ(charts.ChartCount(), w.CalcsFrame().VisiblePaycheckCount());
    EXPECT_EQ(charts.Chart2Illustration(), w.CalcsFrame().Prop1Scenario());
    ASSERT_EQ(w.CalcsFrame().VisiblePaycheckCount(), 3);

    w.act1040Analysis->trigger();
    w.Analysis1040().ShowCalcs();
    ASSERT_EQ(w.Analysis1040().ActiveScenario(), pitPartialYear);
    EXPECT_EQ(charts.ChartCount(), 2);
    EXPECT_EQ(charts.Chart2Illustration(), pitPartialYear);

    w.actPaychecks->trigger();
    EXPECT_EQ(charts.ChartCount(), 3);
    EXPECT_EQ(charts.Chart2Illustration(), w.CalcsFrame().Prop1Scenario());
}

// While tracing, each switch of the view is logged step by step; without
// tracing nothing is.
TEST_F(PayCalculatorTest, SwitchingTheViewIsTracedWhileTracing)
{
    StoreClient(3000);
    auto owned = std::make_unique<TPayRecordingLogger>();
    TPayRecordingLogger* logger = owned.get();
    InstallTraceLogger(std::move(owned));
    struct TRestore
    {
        ~TRestore()
        {
            Trace::SetTraceLoggingOn(false);
            InstallTraceLogger(nullptr);
        }
    } restore;
    TfrmPayCalc& w = Open();
    w.show();
    w.act1040Analysis->trigger();
    EXPECT_TRUE(logger->Sent.isEmpty()) << logger->Sent.join(u',').toStdString();
    w.actPaychecks->trigger();

    Trace::SetTraceLoggingOn(true);
    w.actProjection->trigger();
    w.act1040Analysis->trigger();
    w.actPaychecks->trigger();
    const QStringList expected = {
        "Creating Projections Form",  "Projections Created",        "Showing Projections Form",
        "Hiding Paycheck Controls",   "Paycheck Controls Hidden",   "Showing 1040 Analysis Form",
        "1040 Analysis Form Visible", "Hiding Paycheck Controls",   "Paycheck Controls Hidden",
        "Hiding Projections Form",    "Projections Hidden",         "Hiding 1040 Analysis Form",
        "1040 Anaysis Hidden",        "Showing Paycheck Controls",  "Paycheck Controls Visible"};
    // The paychecks' own calculation steps follow once the editors show again.
    EXPECT_EQ(logger->Sent.mid(0, expected.size()), expected) << logger->Sent.join(u',').toStdString();
}

// "View Charts" is ticked while the charts window shows: a second click
// hides it, and closing the window unticks the command.
TEST_F(PayCalculatorTest, ViewChartsIsTickedWhileTheChartsShow)
{
    StoreClient(3000);
    TfrmPayCalc& w = Open();
    w.show();
    ASSERT_TRUE(w.actViewCharts->isEnabled());
    w.actViewCharts->trigger();
    EXPECT_TRUE(w.actViewCharts->isChecked());
    EXPECT_TRUE(w.Charts().isVisible());
    w.actViewCharts->trigger();
    EXPECT_FALSE(w.actViewCharts->isChecked());
    EXPECT_FALSE(w.Charts().isVisible());
    w.actViewCharts->trigger();
    ASSERT_TRUE(w.Charts().isVisible());
    w.Charts().close();
    EXPECT_FALSE(w.actViewCharts->isChecked());
}

TEST_F(PayCalculatorTest, WithoutAnEmployerTheErrorsReplaceTheComparisonUntilOneIsChosen)
{
    StoreClient(2800, false);
    TfrmPayCalc& w = Open();
    EXPECT_FALSE(w.CalcsShown());
    EXPECT_EQ(w.ErrorMessages(), QStringList{"1) Employer File not selected"});
    EXPECT_FALSE(w.btnConfig->isEnabled());
    EXPECT_FALSE(w.btnAddSpouse->isEnabled());
    EXPECT_FALSE(w.actNetTaxableSolver->isEnabled());

    QComboBox& employer = *w.DataFrame().cbEmployer;
    employer.setCurrentIndex(employer.findData(EmployerID));
    emit employer.activated(employer.currentIndex());
    EXPECT_TRUE(w.CalcsShown());
    EXPECT_TRUE(w.btnConfig->isEnabled());
    EXPECT_TRUE(w.btnAddSpouse->isEnabled());
    EXPECT_EQ(w.ActiveEmployerFileID(), EmployerID);
    EXPECT_TRUE(w.DataChanged());
}

TEST_F(PayCalculatorTest, AnEditedProposalIsSavedByTheWindowAndReadBack)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.CalcsShown());
    TframePayCalcs& cmp = w.CalcsFrame();
    ASSERT_EQ(cmp.Prop1Scenario(), pitProposed1);
    Type(*cmp.Editor(TframePayCalcs::rTSA1, pcsProposed1), 300);
    EXPECT_TRUE(w.DataChanged());

    TPaycheck same;
    same.Assign(w.PayCalcs().Paycheck(csClient, pitCurrent));
    same.SetEmployer(w.PayCalcs().Paycheck(csClient, pitCurrent).Employer());
    same.SetTSADollar(Currency(300));
    const Currency thp = same.THP();
    EXPECT_EQ(cmp.Editor(TframePayCalcs::rNetPay, pcsProposed1)->Value(), std::optional<double>(thp.ToDouble()));

    w.SaveClient();
    EXPECT_FALSE(w.DataChanged());
    TfrmPayCalc& again = Open();
    EXPECT_EQ(again.PayCalcs().Paycheck(csClient, pitProposed1).TSADollar(), Currency(300));
    EXPECT_EQ(again.CalcsFrame().Editor(TframePayCalcs::rNetPay, pcsProposed1)->Value(),
              std::optional<double>(thp.ToDouble()));
}

// Persons of the stored client answering another client's id when told to.
class TSwitchingPersons : public IPayCalcPersons
{
public:
    explicit TSwitchingPersons(IPayCalcPersons& aPersons) : FPersons(aPersons) {}
    int ClientID() const override { return OtherClient > 0 ? OtherClient : FPersons.ClientID(); }
    bool HasSpouse() const override { return FPersons.HasSpouse(); }
    void AddSpouse() override { FPersons.AddSpouse(); }
    int PersonID(TClientSpouse aCS) const override { return FPersons.PersonID(aCS); }
    TPaycheckFields ReadPaycheckFields(TClientSpouse aCS) const override { return FPersons.ReadPaycheckFields(aCS); }
    void WritePaycheckFields(TClientSpouse aCS, const TPaycheckFields& aFields, bool aPayPerYear) override
    {
        FPersons.WritePaycheckFields(aCS, aFields, aPayPerYear);
    }
    int OtherClient = 0;

private:
    IPayCalcPersons& FPersons;
};

TEST_F(PayCalculatorTest, AWindowRefusesToShowAnotherClientThanTheOneItLoaded)
{
    StoreClient(2800);
    auto persons = std::make_shared<TSwitchingPersons>(*Persons);
    TfrmPayCalc w(nullptr, DB(), *Employers, persons);
    ASSERT_TRUE(w.LoadClient());
    EXPECT_TRUE(w.LoadClient());
    persons->OtherClient = ClientID + 1;
    EXPECT_FALSE(w.LoadClient());
}

// Screens of the window for a look; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(PayCalculatorTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    w.show();
    QTest::qWait(400);
    w.grab().save(dir + "/paycheck-window.png");
    w.AddSpousePaycheck();
    QTest::qWait(300);
    w.grab().save(dir + "/paycheck-window-spouse.png");
    w.SelectPerson(csClient);
    ASSERT_TRUE(w.PrepareConfigMenu());
    w.mnuConfig->popup(w.btnConfig->mapToGlobal(QPoint(0, w.btnConfig->height())));
    QTest::qWait(300);
    w.mnuConfig->grab().save(dir + "/paycheck-config-menu.png");
    w.mnuConfig->hide();
    w.RunContribSolver = [&dir](TContribSolverRequest& aRequest) {
        TfrmPaycheckContribSolver dialog;
        dialog.Prepare(aRequest);
        dialog.show();
        QTest::qWait(300);
        dialog.grab().save(dir + "/paycheck-contrib-solver.png");
        return false;
    };
    Type(*w.CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1), 200);
    w.actContribSolver->trigger();
    TframePayCalcs& calcs = w.CalcsFrame();
    calcs.PrepareFedWithholdingMenu(pcsProposed1);
    calcs.mnuFedWithholding->popup(calcs.btnFedWithholding[0]->mapToGlobal(QPoint(0, 20)));
    QTest::qWait(300);
    calcs.mnuFedWithholding->grab().save(dir + "/paycheck-withholding-menu.png");
    calcs.mnuFedWithholding->hide();
    calcs.actToggleWithholdingDisplay->trigger();
    QTest::qWait(300);
    w.grab().save(dir + "/paycheck-window-total-taxes.png");
    calcs.actToggleWithholdingDisplay->trigger();
    w.RunNetTaxableDialog = [&dir](TfrmPaycheckNetTaxableSolver& aDialog) {
        aDialog.show();
        aDialog.curWithholdingTax->setText(QStringLiteral("250.00"));
        aDialog.curWithholdingTax->Validate();
        QTest::qWait(300);
        aDialog.grab().save(dir + "/paycheck-net-taxable-solver.png");
    };
    w.actNetTaxableSolver->trigger();
    w.actViewCharts->trigger();
    QTest::qWait(400);
    w.Charts().grab().save(dir + "/paycheck-charts-pies.png");
    Pay->GraphType = pctBarVert;
    w.Charts().UpdateDisplay(false);
    QTest::qWait(300);
    w.Charts().grab().save(dir + "/paycheck-charts-bars.png");
    Pay->GraphType = pctPie;
    w.Charts().hide();
    {
        TfrmPayFedW4Convert dialog;
        dialog.show();
        QTest::qWait(300);
        dialog.grab().save(dir + "/paycheck-w4-conversion.png");
    }
    w.DataFrame().cbEmployer->setCurrentIndex(-1);
    emit w.DataFrame().cbEmployer->activated(-1);
    QTest::qWait(300);
    w.grab().save(dir + "/paycheck-window-errors.png");
}

} // namespace
