// The bucket strategy in the Gap Analysis of the stored federal couple: the
// strategy laid out on its input page, kept through a save and a new window,
// and its report printed through the print window with the Grid page's text.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "gap/buckets/AllocEditors.h"
#include "gap/buckets/AllocFunding.h"
#include "gap/buckets/RIAPages.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"
#include "gap/buckets/RetireIncomeAllocs.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedSetup.h"
#include "gap/projection/DBCalcAllocActs.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accountbase/RetireActMgr.h"
#include "foundation/routines/FormatRoutines.h"

#include <QStandardItemModel>

#include <QAbstractButton>
#include <QScreen>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>

namespace {

class BucketGapWindowTest : public GapWindowTest
{
protected:
    TfrmRetireIncomeAllocs* BucketWindow(TfrmGapAnalysis& w)
    {
        auto* page = dynamic_cast<TframeFedBucketStrategy*>(w.PageOf(QStringLiteral("TframeFedBucketStrategy")));
        return page ? dynamic_cast<TfrmRetireIncomeAllocs*>(page->Host()) : nullptr;
    }
    QTemporaryDir Out;
};

// The bucket page's panels scroll: neither the page, shown or hidden, nor
// the window it sits in asks for more height than a 1366x768 screen's work
// area gives (the window once asked for 945 pixels).
TEST_F(BucketGapWindowTest, TheBucketPageDoesNotSetTheWindowsMinimumHeight)
{
    TfrmGapAnalysis& w = Open();
    auto* page = w.PageOf(QStringLiteral("TframeFedBucketStrategy"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(BucketWindow(w), nullptr);
    // A work area of 768 less a taskbar and the title bar.
    constexpr int room = 680;
    EXPECT_LE(page->minimumSizeHint().height(), room);
    EXPECT_LE(BucketWindow(w)->minimumSizeHint().height(), room);
    EXPECT_LE(w.minimumSizeHint().height(), room);
    EXPECT_LE(w.minimumSize().height(), room);
    // Shown with buckets in it, the page still fits.
    TframeFedSetup* setup = w.SetupPage();
    setup->IncomeModelButton(rtmNone)->click();
    if (!w.RetireCalcs().ActMgr().Transfers().GetHasTransfers())
        setup->BucketBox()->click();
    w.SetActiveTab(w.CalcPages().IndexOf(page));
    QApplication::processEvents();
    TRetireAllocActs& allocs = w.RetireCalcs().IncomeAllocActs();
    while (allocs.Count() < 3)
        allocs.AddNew();
    BucketWindow(w)->LoadData();
    QApplication::processEvents();
    EXPECT_LE(w.minimumSizeHint().height(), room);
    w.resize(1366, room);
    QApplication::processEvents();
    EXPECT_LE(w.height(), room);
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        // On the screen's work area, frame and all, as a maximised window is.
        w.show();
        const QMargins frame = w.windowHandle() ? w.windowHandle()->frameMargins() : QMargins();
        w.setGeometry(w.screen()->availableGeometry().marginsRemoved(frame));
        QTest::qWait(300);
        w.SetActiveTab(w.CalcPages().IndexOf(w.SetupPage()));
        QTest::qWait(200);
        const QSize screen = w.screen()->availableGeometry().size();
        w.grab().save(QStringLiteral("%1/gap-setup-%2x%3.png").arg(shots).arg(screen.width()).arg(screen.height()));
        w.SetActiveTab(w.CalcPages().IndexOf(page));
        QTest::qWait(200);
        w.grab().save(QStringLiteral("%1/gap-buckets-%2x%3.png").arg(shots).arg(screen.width()).arg(screen.height()));
        EXPECT_LE(w.frameGeometry().height(), screen.height());
    }
}

TEST_F(BucketGapWindowTest, AStrategyIsKeptThroughASaveAndPrintsItsGrid)
{
    TfrmGapAnalysis& w = Open();
    TframeFedSetup* setup = w.SetupPage();
    setup->IncomeModelButton(rtmNone)->click();
    if (!w.RetireCalcs().ActMgr().Transfers().GetHasTransfers())
        setup->BucketBox()->click();
    ASSERT_TRUE(w.RetireCalcs().ActMgr().Transfers().GetHasTransfers());
    w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFedBucketStrategy"))));
    QApplication::processEvents();
    TfrmRetireIncomeAllocs* window = BucketWindow(w);
    ASSERT_NE(window, nullptr);
    TRetireAllocActs& allocs = w.RetireCalcs().IncomeAllocActs();
    while (allocs.Count() < 3)
        allocs.AddNew();
    for (int i = 0; i < 3; ++i)
        allocs.Bucket(i)->Dist().SetNumYears(i + 2);
    window->LoadData();
    window->UpdateCalcs();
    const int funding = static_cast<int>(window->Funding()->Lists().Funding().size());
    SaveThroughMainWindow();

    TfrmGapAnalysis& again = Open();
    TRetireAllocActs& stored = again.RetireCalcs().IncomeAllocActs();
    ASSERT_EQ(stored.Count(), 3);
    EXPECT_EQ(stored.Bucket(2)->Dist().NumYears(), 4);
    again.SetActiveTab(again.CalcPages().IndexOf(again.PageOf(QStringLiteral("TframeFedBucketStrategy"))));
    QApplication::processEvents();
    ASSERT_NE(BucketWindow(again), nullptr);
    EXPECT_EQ(static_cast<int>(BucketWindow(again)->Funding()->Lists().Funding().size()), funding);

    again.SetActiveTab(again.CalcPages().IndexOf(again.PageOf(QStringLiteral("TframeFederalCalcs"))));
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(again.ActivePage());
    ASSERT_NE(calcs, nullptr);
    calcs->SelectCalcPageLink(QStringLiteral("Bucket Strategy"));
    QApplication::processEvents();
    auto* page = dynamic_cast<TfrmDBCalcIncomeAllocActs*>(calcs->ActiveCalculator());
    ASSERT_NE(page, nullptr);
    page->UpdateDisplay(pasDisplay);
    auto* grid = dynamic_cast<TframeRIACalcsGrid*>(page->Frames().at(1));
    ASSERT_NE(grid, nullptr);
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    const QString pdf = Out.filePath(QStringLiteral("buckets.pdf"));
    const QString text = GapPrintToPdf(again, {QStringLiteral("2045")}, pdf).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Bucket Strategy")));
    // The flow chart prints as a picture.
    EXPECT_EQ(GapPdfImageCount(pdf), 1);
    for (const auto& [category, caption] : {std::pair{"Distribution", "Number of Years"}, {"Calculations", "Date Range"},
                                            {"Calculations", "Total Shortfall"}})
        for (int b = 0; b < 3; ++b) {
            // The report prints money without the grid's dollar sign.
            const QString cell = grid->Cell(QLatin1String(category), QLatin1String(caption), b).remove(QLatin1Char('$'));
            EXPECT_FALSE(cell.isEmpty()) << caption;
            EXPECT_TRUE(text.contains(cell)) << caption << " " << cell.toStdString();
        }
}

// The engine's bucket household as an adviser enters it: a stored client
// whose need, pension and funding account are the program's own accounts,
// loaded into the Gap Analysis, with the strategy of the engine's tests laid
// out on its page. Its buckets find the engine's figures: 12 months of 4,800
// for the first, 24 of 3,800 (the pension paying 1,000) for the second.
class BucketRetireeWindowTest : public BucketGapWindowTest
{
protected:
    void StoreClient() override { StoreBucketRetiree(DB(), Client); }
};

TEST_F(BucketRetireeWindowTest, AStoredClientsStrategyFindsTheEngineHouseholdsShortfalls)
{
    TfrmGapAnalysis& w = Open();
    // Shown, as the adviser's window is: the bucket page starts its editor then.
    w.show();
    TframeFedSetup* setup = w.SetupPage();
    if (!w.RetireCalcs().ActMgr().Transfers().GetHasTransfers())
        setup->BucketBox()->click();
    ASSERT_TRUE(w.RetireCalcs().ActMgr().Transfers().GetHasTransfers());
    w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFedBucketStrategy"))));
    QApplication::processEvents();
    TfrmRetireIncomeAllocs* window = BucketWindow(w);
    ASSERT_NE(window, nullptr);
    TRetireAllocActs& allocs = w.RetireCalcs().IncomeAllocActs();
    TIncomeAllocSetup& strategy = allocs.Setup();
    strategy.SetYearsMethod(1);
    strategy.SetFundingOccurs(1);
    strategy.SetFlexActROR(0);
    // "Allow Recalculation of Buckets" ticked, as the adviser does to size them.
    strategy.SetCalcMode(raacmAllowRecalc);
    while (allocs.Count() < 3)
        allocs.AddNew();
    const int years[3] = {1, 2, 2};
    for (int i = 0; i < 3; ++i)
        allocs.Bucket(i)->Dist().SetNumYears(years[i]);
    allocs.Bucket(0)->Dist().SetFixedActROR(3);
    allocs.Bucket(1)->Dist().SetUseFixedAct(false);
    allocs.Bucket(2)->Dist().SetUseFixedAct(false);
    allocs.Bucket(2)->Accum().SetROR(5);
    window->LoadData();
    const TAllocFundingRows& funding = window->Funding()->Lists().Funding();
    ASSERT_EQ(funding.size(), 1u);
    EXPECT_EQ(funding.front().Name, "Brokerage");
    window->UpdateCalcs();

    TRetireAllocAct& first = *allocs.Bucket(0);
    TRetireAllocAct& second = *allocs.Bucket(1);
    EXPECT_EQ(first.GetDistStartDate(), DateTime::EncodeDate(2030, 6, 30));
    EXPECT_EQ(first.GetTotalShortfall(), Currency(57600));
    EXPECT_EQ(first.GetAvgMonthlyShortfall(), Currency(4800));
    EXPECT_EQ(second.ShortfallMonths, 24);
    EXPECT_EQ(second.GetTotalShortfall(), Currency(24 * 3800));
    EXPECT_EQ(allocs.Bucket(2)->GetAvgMonthlyShortfall(), Currency(3800));
    // Funded in order from the stored savings account until its 150,000 run out.
    EXPECT_GT(first.GetFundsNeeded(), Currency(50000));
    EXPECT_EQ(first.GetTotalDeposits(), first.GetFundsNeeded());
    EXPECT_EQ(second.GetTotalDeposits(), second.GetFundsNeeded());
    EXPECT_EQ(first.GetTotalDeposits() + second.GetTotalDeposits() + allocs.Bucket(2)->GetTotalDeposits(), Currency(150000));

    // The whole balance goes into the buckets today, one transfer a bucket.
    TframeRIACalcFundingActs transfers(nullptr, w.RetireCalcs());
    transfers.UpdateCalcs(rcsFullCalc);
    ASSERT_EQ(transfers.Rows()->rowCount(), 3);
    EXPECT_EQ(transfers.Rows()->item(0, TframeRIACalcFundingActs::fcWithdrawnFrom)->text(), "Brokerage");
    EXPECT_EQ(transfers.FooterText(), Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(150000))}));
}

} // namespace
