#include "PayCalculatorFixture.h"

#include "calculators/paycheck/NetTaxableSolverForm.h"
#include "calculators/paycheck/charts/PayCharts.h"
#include "calculators/paycheck/PayFedW4Convert.h"

#include "calculators/paycheck/ContribSolverForm.h"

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
