#include "PayCalculatorFixture.h"

#include "calculators/paycheck/ContribSolverForm.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

TContribSolverRequest SolverRequest(QSet<TPaycheckIllustrationType> aAllowed, TPaycheckIllustrationType aActive)
{
    TContribSolverRequest r;
    r.PaychecksAllowed = std::move(aAllowed);
    r.ActivePaycheck = aActive;
    r.RetireFundName = QStringLiteral("403(b)");
    r.PayPerYear = 26;
    return r;
}

TEST(ContribSolverFormTest, OneScenarioIsALabelAndTwoAreAChoiceStartingAtTheActiveOne)
{
    TfrmPaycheckContribSolver one;
    one.Prepare(SolverRequest({pitProposed2}, pitProposed2));
    EXPECT_FALSE(one.lliPaycheckToModify->isHidden());
    EXPECT_TRUE(one.icbPaycheckToModify->isHidden());
    EXPECT_EQ(one.lliPaycheckToModify->text(), "Proposed #2");

    TfrmPaycheckContribSolver two;
    two.Prepare(SolverRequest({pitProposed1, pitProposed2}, pitProposed2));
    EXPECT_TRUE(two.lliPaycheckToModify->isHidden());
    EXPECT_FALSE(two.icbPaycheckToModify->isHidden());
    ASSERT_EQ(two.icbPaycheckToModify->count(), 2);
    EXPECT_EQ(two.icbPaycheckToModify->itemText(0), "Proposed #1");
    EXPECT_EQ(two.ActivePaycheck(), pitProposed2);
}

TEST(ContribSolverFormTest, CaptionsNameThePlanAndTheDepositsLeftRunOverThePayPeriods)
{
    TfrmPaycheckContribSolver f;
    TContribSolverRequest r = SolverRequest({pitProposed1}, pitProposed1);
    f.Prepare(r);
    EXPECT_EQ(f.rbQuickMax->text(), "&Quick 403(b) Maximum");
    EXPECT_EQ(f.rbPercent->text(), "Deposit a &Percent of Gross Pay to the 403(b):");
    EXPECT_EQ(f.lblRemaining->text(), "Number of 403(b) Deposits Remaining this Year:");
    EXPECT_EQ(f.spnNumChecksRemaining->Value(), std::optional<double>(26));
    EXPECT_EQ(f.spnNumChecksRemaining->Range().MinValue, std::optional<double>(1));
    EXPECT_EQ(f.spnNumChecksRemaining->Range().MaxValue, std::optional<double>(26));
    // Quick Max at start: only its own editors are open.
    EXPECT_EQ(f.SolveItAction(), siaQuickMAC);
    EXPECT_TRUE(f.curYTDTSA->isEnabled());
    EXPECT_FALSE(f.curTSAPercent->isEnabled());

    f.rbPercent->setChecked(true);
    EXPECT_TRUE(f.curTSAPercent->isEnabled());
    EXPECT_FALSE(f.curYTDTSA->isEnabled());
    f.curTSAPercent->SetValue(6.5);
    f.ReadAnswers(r);
    EXPECT_EQ(r.SolveItAction, siaPercentOfGross);
    EXPECT_DOUBLE_EQ(r.TSAPercent, 6.5);
    EXPECT_EQ(r.ActivePaycheck, pitProposed1);
}

TEST(ContribSolverFormTest, APlanWithoutANameStillGetsOneInTheCaptions)
{
    TfrmPaycheckContribSolver f;
    TContribSolverRequest r = SolverRequest({pitProposed1}, pitProposed1);
    r.RetireFundName.clear();
    f.Prepare(r);
    EXPECT_EQ(f.rbDollar->text(), "Deposit a Specific &Dollar Amount to the TSA:");
}

// The window's solver command: the dialog's dollar amount goes into the
// proposal, which is then a change of the client's data.
TEST_F(PayCalculatorTest, TheContributionSolverSetsTheChosenProposal)
{
    StoreClient(2800);
    TfrmPayCalc& w = Open();
    Type(*w.CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1), 200);
    w.SaveClient();
    ASSERT_FALSE(w.DataChanged());
    ASSERT_TRUE(w.actContribSolver->isEnabled());
    QSet<TPaycheckIllustrationType> offered;
    w.RunContribSolver = [&offered](TContribSolverRequest& aRequest) {
        offered = aRequest.PaychecksAllowed;
        // The adviser picks proposal 1 in the dialog.
        aRequest.ActivePaycheck = pitProposed1;
        aRequest.SolveItAction = siaSpecificDollar;
        aRequest.TSADollar = 425;
        return true;
    };
    w.actContribSolver->trigger();
    EXPECT_TRUE(offered.contains(pitProposed1));
    EXPECT_EQ(w.PayCalcs().Paycheck(csClient, pitProposed1).TSADollar(), Currency(425));
    EXPECT_EQ(w.CalcsFrame().Editor(TframePayCalcs::rTSA1, pcsProposed1)->Value(), std::optional<double>(425));
    EXPECT_TRUE(w.DataChanged());

    // Cancelled: nothing changes.
    w.SaveClient();
    w.RunContribSolver = [](TContribSolverRequest&) { return false; };
    w.actContribSolver->trigger();
    EXPECT_EQ(w.PayCalcs().Paycheck(csClient, pitProposed1).TSADollar(), Currency(425));
    EXPECT_FALSE(w.DataChanged());
}

} // namespace
