// The stored federal couple in the Gap Analysis, Calculations page open: the
// dock offers the client's plan tool over FERS and the TSP; the TSP's payout
// rate moves the projection and back.

#include "GapTaxScheduleFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "gap/windows/FederalCalcs.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <QGroupBox>
#include <QSlider>
#include <QToolButton>

namespace {

class QuickChangeFederalToolsTest : public GapTaxScheduleTest
{
protected:
    TfrmGAQuickToolPage* OpenDock()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("Retirement Years"));
        QApplication::processEvents();
        QApplication::processEvents();
        return dynamic_cast<TfrmGAQuickToolPage*>(calcs->QuickToolDock());
    }
    int PanelOf(TfrmGAQuickToolPage& aDock, TframeGAQuickChangeBaseClass aClass)
    {
        for (int i = 0; i < aDock.PanelCount(); ++i)
            if (aDock.PanelClass(i) == aClass)
                return i;
        return -1;
    }
    std::vector<double> TSPBalances(const TRetireAccount* aTSP)
    {
        std::vector<double> out;
        TRetireValuesMonthlyMonies& months = Window->RetireCalcs().RetireValues().MonthlyValues();
        for (int i = 0; i < months.Count(); ++i)
            out.push_back(months[i].BalanceByAccount(aTSP).ToDouble());
        return out;
    }
};

} // namespace

TEST_F(QuickChangeFederalToolsTest, TheTSPsPayoutRateMovesTheProjectionAndBack)
{
    TfrmGAQuickToolPage* dock = OpenDock();
    ASSERT_NE(dock, nullptr);
    const int plan = PanelOf(*dock, TframeGAQuickChangeClientRetireAct::ClassInfo());
    const int threshold = PanelOf(*dock, TframeGAQuickChangeTaxThreshold::ClassInfo());
    ASSERT_GE(plan, 0);
    ASSERT_GE(threshold, 0);
    EXPECT_FALSE(dock->PanelTab(plan)->isHidden());
    // The couple's tax-wise pass draws by account and bracket: no account-type threshold.
    EXPECT_EQ(Window->RetireCalcs().GetTaxWiseMode(), 2);
    EXPECT_TRUE(dock->PanelTab(threshold)->isHidden());
    // The couple keeps no retirement investment accounts.
    EXPECT_TRUE(dock->PanelTab(PanelOf(*dock, TframeGAQuickChangeSavingsAct::ClassInfo()))->isHidden());

    dock->ShowPanel(plan);
    auto* tool = dynamic_cast<TframeGAQuickChangeClientRetireAct*>(dock->FindTool(TframeGAQuickChangeClientRetireAct::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->DBOptionShown());
    EXPECT_EQ(tool->CashActGroup()->title(), QStringLiteral("TSP Account"));
    auto* fers = dynamic_cast<TFederalAccount*>(Window->RetireCalcs().Client().DBAct());
    ASSERT_NE(fers, nullptr);
    TTSPAccount* tsp = fers->TSPAct();
    ASSERT_NE(tsp, nullptr);
    ASSERT_TRUE(tool->BarShown(tool->PayoutRORBar()));
    const std::vector<double> before = TSPBalances(tsp);
    ASSERT_FALSE(before.empty());
    tool->PayoutRORBar()->setValue(40);
    tool->ApplyChanges();
    EXPECT_DOUBLE_EQ(tsp->PayoutROR(), 4.0);
    const std::vector<double> moved = TSPBalances(tsp);
    ASSERT_EQ(moved.size(), before.size());
    // 4 % a year on about 300,000 left in the account.
    EXPECT_GT(moved.back(), before.back() + 10000);
    tool->PayoutRORBar()->setValue(0);
    tool->ApplyChanges();
    EXPECT_EQ(TSPBalances(tsp), before);
}

// The stored couple with a Roth TSP of 40,000 beside the TSP, paid out as the
// TSP is: the plan tool shows the Roth's own group, and the Roth's payout
// rate moves the Roth's balances and back, the TSP keeping its own rate.
TEST_F(QuickChangeFederalToolsTest, TheStoredRothTSPHasItsOwnBarsThatMoveOnlyIt)
{
    // Paid out as the TSP is (funds as needed).
    Run(QStringLiteral("update PersonInfo set FedTSPUseRothAct = 'T', FedTSPRothBalance = 40000, "
                       "DCRothPayoutMethod_ID = DCPayoutMethod_ID where Client_ID = :P1 and Person_Type_ID = 0"),
        {Client});
    FreeDmMaster();
    dmMaster().LoadFile(Client);
    TfrmGAQuickToolPage* dock = OpenDock();
    ASSERT_NE(dock, nullptr);
    auto* fers = dynamic_cast<TFederalAccount*>(Window->RetireCalcs().Client().DBAct());
    ASSERT_NE(fers, nullptr);
    TTSPRothAccount* roth = fers->TSPRothAct();
    ASSERT_NE(roth, nullptr);
    ASSERT_TRUE(roth->Active());
    EXPECT_EQ(roth->CurrentBalance(), Currency(40000));
    const int plan = PanelOf(*dock, TframeGAQuickChangeClientRetireAct::ClassInfo());
    ASSERT_GE(plan, 0);
    dock->ShowPanel(plan);
    auto* tool = dynamic_cast<TframeGAQuickChangeClientRetireAct*>(dock->FindTool(TframeGAQuickChangeClientRetireAct::ClassInfo()));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->RothShown());
    EXPECT_EQ(tool->RothGroup()->title(), QStringLiteral("TSP Roth Account"));
    QSlider* rothRate = tool->RothBar(qcsadtRetireROR);
    ASSERT_NE(rothRate, nullptr);
    ASSERT_TRUE(tool->BarShown(rothRate));

    const std::vector<double> tspBefore = TSPBalances(fers->TSPAct());
    const std::vector<double> rothBefore = TSPBalances(roth);
    ASSERT_FALSE(rothBefore.empty());
    EXPECT_NEAR(rothBefore.front(), 40000, 1);
    rothRate->setValue(rothRate->value() + 40);
    tool->ApplyChanges();
    EXPECT_DOUBLE_EQ(roth->PayoutROR(), 4.0);
    EXPECT_EQ(fers->TSPAct()->PayoutROR(), 0.0) << "the TSP keeps its own rate";
    const std::vector<double> rothMoved = TSPBalances(roth);
    ASSERT_EQ(rothMoved.size(), rothBefore.size());
    EXPECT_NE(rothMoved, rothBefore);
    rothRate->setValue(rothRate->value() - 40);
    tool->ApplyChanges();
    EXPECT_EQ(TSPBalances(roth), rothBefore);
    EXPECT_EQ(TSPBalances(fers->TSPAct()), tspBefore);
}

// The threshold tool's tab depends on the brackets the tax-wise pass finds:
// an analysis changed since its last projection is projected to know them.
TEST_F(QuickChangeFederalToolsTest, TheThresholdToolIsOfferedBeforeTheNextProjection)
{
    TfrmGapAnalysis& w = Open();
    TRetireCalcs& calcs = w.RetireCalcs();
    calcs.RetireValues().DistMgr().TaxWise().SetDistMethod(twdcActType);
    calcs.Invalidate();
    ASSERT_EQ(calcs.GetTaxWiseMode(), 1);
    EXPECT_TRUE(TframeGAQuickChangeTaxThreshold::ClassInfo()->IsVisible(calcs));
    calcs.Invalidate();
    TframeGAQuickChangeTaxThreshold tool(nullptr, nullptr, calcs);
    tool.UpdateControls();
    // 12, 22 and 32 % with a 0 in front.
    EXPECT_EQ(tool.ThresholdBar()->maximum(), 3);
    EXPECT_EQ(tool.TickLabel(2), QStringLiteral("22%"));
}

TEST_F(QuickChangeFederalToolsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmGAQuickToolPage* dock = OpenDock();
    ASSERT_NE(dock, nullptr);
    Window->resize(1400, 900);
    Window->show();
    QApplication::processEvents();
    for (int i = 0; i < dock->PanelCount(); ++i) {
        if (dock->PanelTab(i)->isHidden())
            continue;
        dock->PanelTab(i)->click();
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/federal-quick-tool-%1.png").arg(dock->PanelClass(i)->ClassName)));
    }
}
