// The bucket strategy as an adviser reaches it: the federal couple stored as a
// client, the Gap Analysis opened from its ribbon button, the strategy turned
// on, its funding list reordered by dragging a row with the mouse, saved and
// opened again with the order kept; its report printed before its result
// page was opened.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "foundation/types/Clock.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/buckets/RetireIncomeAllocs.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedSetup.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "model/accountbase/RetireActMgr.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/report/print/ZARQPrint.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QPushButton>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TfrmRetireIncomeAllocs* OpenBucketWindow(TfrmMaster& aMaster, TfrmGapAnalysis*& aWindow, bool aTurnOn)
{
    aWindow = ShellOpenFromRibbon<TfrmGapAnalysis>(aMaster, "TfrmGapAnalysis");
    if (!aWindow)
        return nullptr;
    if (aTurnOn) {
        // Buckets need a tax method that is not tax-wise.
        aWindow->SetupPage()->IncomeModelButton(rtmNone)->click();
        if (!aWindow->RetireCalcs().ActMgr().Transfers().GetHasTransfers())
            aWindow->SetupPage()->BucketBox()->click();
        ShellSpin(100);
    }
    aWindow->SetActiveTab(aWindow->CalcPages().IndexOf(aWindow->PageOf(QStringLiteral("TframeFedBucketStrategy"))));
    ShellSpin(200);
    auto* page = dynamic_cast<TframeFedBucketStrategy*>(aWindow->PageOf(QStringLiteral("TframeFedBucketStrategy")));
    return page ? dynamic_cast<TfrmRetireIncomeAllocs*>(page->Host()) : nullptr;
}

QStringList Names(const QTableWidget* aGrid)
{
    QStringList list;
    for (int r = 0; r < aGrid->rowCount(); ++r)
        list << aGrid->item(r, 0)->text();
    return list;
}

// Pressed on a row, moved past the drag distance and over the target row,
// and let go there; the list pressed keeps the mouse, as in a real drag.
void MouseDrag(QTableWidget* aGrid, int aRow, int aToRow)
{
    QWidget* view = aGrid->viewport();
    const QPoint start = aGrid->visualRect(aGrid->model()->index(aRow, 0)).center();
    const QPoint end = aGrid->visualRect(aGrid->model()->index(aToRow, 0)).center();
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::mouseMove(view, start + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseMove(view, end - QPoint(0, 2));
    QTest::mouseMove(view, end);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

} // namespace

TEST(BucketStrategyShellTest, AFundingListReorderedByDragIsSavedAndReopened)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreFederalCouple(QStringLiteral("gapscenarios/ZARQClientBuckets.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    master->Prompts.EndProgram = [](int) {};
    // Shown, as the strategy is worked only on a page on display.
    master->resize(1580, 980);
    master->show();
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    ShellSpin(300);
    master->ShowBackstage(false);

    TfrmGapAnalysis* gap = ShellOpenFromRibbon<TfrmGapAnalysis>(*master, "TfrmGapAnalysis");
    ASSERT_NE(gap, nullptr);
    {
        // A second savings account from the Other Accounts page, so that two accounts fund the buckets.
        gap->SetActiveTab(gap->CalcPages().IndexOf(gap->PageOf(QStringLiteral("TframeFedOtherActs"))));
        ShellSpin(100);
        auto* other = dynamic_cast<TframeFedOtherActs*>(gap->PageOf(QStringLiteral("TframeFedOtherActs")));
        ASSERT_NE(other, nullptr);
        TActTypeControls* savings = other->OtherActs()->ControlsOf(QStringLiteral("TframePenCashFlowSavings"));
        ASSERT_NE(savings, nullptr);
        ASSERT_NE(savings->List, nullptr);
        savings->List->AddButton()->click();
        ShellSpin(100);
    }
    master->SaveClientData(false);
    master->CloseChildren();
    ShellSpin(100);
    TfrmRetireIncomeAllocs* window = OpenBucketWindow(*master, gap, true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gap->RetireCalcs().ActMgr().Transfers().GetHasTransfers());
    TRetireAllocActs& allocs = gap->RetireCalcs().IncomeAllocActs();
    while (allocs.Count() < 2)
        allocs.AddNew();
    window->LoadData();
    ShellSpin(200);
    // The strategy is edited once its recalculation is allowed.
    if (!window->Editors()->AllowRecalc()->isChecked())
        window->Editors()->AllowRecalc()->click();
    ShellSpin(100);
    QTableWidget* funding = window->Funding()->Funding();
    ASSERT_TRUE(funding->isEnabled());
    // Every account that can fund, in the engine's order, then reordered.
    // A new account may start outside the funding list: a double-click brings it in.
    while (funding->rowCount() < 2 && window->Funding()->NotUsed()->rowCount() > 0) {
        QTableWidget* notUsed = window->Funding()->NotUsed();
        const QPoint at = notUsed->visualRect(notUsed->model()->index(0, 0)).center();
        QTest::mouseDClick(notUsed->viewport(), Qt::LeftButton, {}, at);
        ShellSpin(50);
    }
    ASSERT_GE(funding->rowCount(), 2) << "the couple has two accounts that can fund buckets";
    const QStringList before = Names(funding);
    MouseDrag(funding, 1, 0);
    QStringList expected = before;
    expected.move(1, 0);
    ASSERT_EQ(Names(funding), expected) << "dropped on the first row, the second account comes first";
    ShellSpin(200);
    master->SaveClientData(false);

    master->CloseChildren();
    ShellSpin(100);
    window = OpenBucketWindow(*master, gap, false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Names(window->Funding()->Funding()), expected) << "the order dragged is the order stored";
    TAllocWithdrawalActs& list = gap->RetireCalcs().IncomeAllocActs().FundingActs();
    ASSERT_GE(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Account->GetActName(false), expected.front()) << "and the order the engine draws in";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The strategy's report prints though the adviser never opened its result
// page: the page that serves its data is made for the print.
TEST(BucketStrategyShellTest, TheStrategyReportPrintsBeforeItsResultPageWasOpened)
{
    ShellForgetLogin();
    Clock::TFixedClock today{SampleDate(2026, 12, 15)};
    const int client = ShellStoreFederalCouple(QStringLiteral("gapscenarios/ZARQClientBucketPrint.FDB"));
    auto master = std::make_unique<TfrmMaster>();
    QStringList errors;
    master->Prompts.Error = [&errors](const QString& aText, const QString&) { errors << aText; };
    master->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    master->Prompts.EndProgram = [](int) {};
    master->resize(1580, 980);
    master->show();
    ASSERT_TRUE(master->ConnectAndLogin(true, client));
    ShellSpin(300);
    master->ShowBackstage(false);

    TfrmGapAnalysis* gap = nullptr;
    TfrmRetireIncomeAllocs* window = OpenBucketWindow(*master, gap, true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gap->RetireCalcs().ActMgr().Transfers().GetHasTransfers());
    TRetireAllocActs& allocs = gap->RetireCalcs().IncomeAllocActs();
    if (allocs.Count() == 0)
        allocs.AddNew();
    window->LoadData();
    ShellSpin(200);
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(gap->PageOf(QStringLiteral("TframeFederalCalcs")));
    ASSERT_NE(calcs, nullptr);
    gap->SetActiveTab(gap->CalcPages().IndexOf(calcs));
    ShellSpin(200);
    ASSERT_EQ(calcs->CalcPages().ByCaption(QStringLiteral("Bucket Strategy")), nullptr)
        << "the result page is not made before the print";

    QTemporaryDir out;
    ShellSpin(300);
    master->Print()->RequestPrint();
    ASSERT_NE(master->Print()->PrintWindow(), nullptr);
    ASSERT_NE(master->Print()->PrintWindow()->FindNodeByReportID(QStringLiteral("2045")), nullptr) << "the strategy report is offered";
    master->ShowBackstage(false);
    const QString printed = ShellPrintToPdf(*master, "2045", out.filePath(QStringLiteral("buckets.pdf")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Bucket Strategy"))) << printed.toStdString();
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("buckets.pdf"))));
    EXPECT_NE(calcs->CalcPages().ByCaption(QStringLiteral("Bucket Strategy")), nullptr);
}
