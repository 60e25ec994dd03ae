// The bucket strategy in the Gap Analysis of the stored federal couple: the
// strategy laid out on its input page, kept through a save and a new window,
// and its report printed through the print window with the Grid page's text.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "gap/buckets/RIAPages.h"
#include "gap/buckets/RetireIncomeAllocs.h"
#include "gap/input/FedOtherActs.h"
#include "gap/input/FedSetup.h"
#include "gap/projection/DBCalcAllocActs.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accountbase/RetireActMgr.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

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
        // On the screen's work area, as an adviser's window is.
        w.show();
        w.setGeometry(w.screen()->availableGeometry());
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
    for (const char* caption : {"Number of Years", "Distribution Date Range", "Total Shortfall"})
        for (int b = 0; b < 3; ++b) {
            const QString cell = grid->Cell(QLatin1String(caption), b);
            EXPECT_FALSE(cell.isEmpty()) << caption;
            EXPECT_TRUE(text.contains(cell)) << caption << " " << cell.toStdString();
        }
}

} // namespace
