// The TSP Account Summary's charts on the federal couple in TSP detail mode:
// where the pies go, what each pie holds, the lifecycle fund chart, the
// account allocation and the pictures the federal reports ask for by name.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/pension/DBCalcTSPSummary.h"
#include "gap/pension/TSPSummaryCharts.h"
#include "gap/reportdata/GAdmFedReports.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/FedRules.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/foundation/ImageRoutines.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <qcustomplot.h>

#include <gtest/gtest.h>

namespace {

double SliceSum(const TTSPPieItem& aPie)
{
    double sum = 0;
    for (const TTSPPieSlice& s : aPie.Slices)
        sum += s.Value;
    return sum;
}

QStringList SliceLabels(const TTSPPieItem& aPie)
{
    QStringList labels;
    for (const TTSPPieSlice& s : aPie.Slices)
        labels << s.Label;
    return labels;
}

// Pixels that are neither white nor near white: what a pie paints.
int PaintedPixels(const QImage& aImage)
{
    int n = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) {
            const QColor c = aImage.pixelColor(x, y);
            if (c.alpha() > 0 && (c.red() < 200 || c.green() < 200 || c.blue() < 200))
                ++n;
        }
    return n;
}

// The federal couple with the client's 300,000 spread 60 / 40 over the G and
// C funds; with aSpouseRoth the spouse is a federal employee too, with 50,000
// in a Roth TSP in the C fund.
class TSPSummaryPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeFederalCouple();
        H->Calcs->Settings().TSPUseDetailMode = true;
        TTSPAccount* tsp = H->TSP;
        tsp->SetFund(TSPLifeCycleFunds().ByID(TTSPCustom::FundID));
        for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
            tsp->TSPRates().Add(t, 0);
        tsp->GFCSIFunds().Add(tspG, Currency(180000), 60);
        tsp->GFCSIFunds().Add(tspC, Currency(120000), 40);
        tsp->UpdateAllocations();
        tsp->Changed();
    }
    void AddSpouseRoth()
    {
        TRetirePerson& spouse = H->Calcs->Spouse();
        spouse.SetDOE(SampleDate(2005, 1, 1));
        spouse.SetPlanID(FERS_ID);
        auto* fed = dynamic_cast<TFederalAccount*>(spouse.PlanAccount());
        ASSERT_NE(fed, nullptr);
        fed->TSPAct()->SetFund(TSPLifeCycleFunds().ByID(TTSPCustom::FundID));
        for (TGFCSIFundType t : {tspG, tspF, tspC, tspS, tspI})
            fed->TSPAct()->TSPRates().Add(t, 0);
        fed->TSPAct()->GFCSIFunds().Add(tspC, Currency(), 100);
        TTSPRothAccount* roth = fed->TSPRothAct();
        roth->SetUseRothAct(true);
        roth->GFCSIFunds().Add(tspC, Currency(50000), 100);
        fed->TSPAct()->UpdateAllocations();
        fed->TSPAct()->Changed();
    }
    std::unique_ptr<TfrmTSPOverview> Page()
    {
        auto page = std::make_unique<TfrmTSPOverview>(TfrmTSPOverview::ClassInfo(), nullptr, true, nullptr, *H->Calcs);
        page->resize(1100, 800);
        page->show();
        page->UpdateDisplay(pasDisplay);
        return page;
    }

    std::unique_ptr<TSampleHousehold> H;
};

} // namespace

TEST(TSPSummaryChartsTest, PiesAreLaidOutSideBySide)
{
    // W 800, H 400, text 10: a = 40, gap = 10, w = 253.
    const struct
    {
        int Tag;
        QRectF Rect;
    } contrib[] = {{1, QRectF(QPointF(10, 30), QPointF(263, 390))},
                   {2, QRectF(QPointF(273, 30), QPointF(526, 390))},
                   {3, QRectF(QPointF(536, 30), QPointF(789, 390))}};
    for (const auto& c : contrib)
        EXPECT_EQ(TSPContribPieRect(c.Tag, 800, 400, 10), c.Rect) << c.Tag;
    // The allocation pies split at (800 - 40) / 2 = 380, from 40 + 10 down to the legend at 360 - 20.
    EXPECT_EQ(TSPAllocPieRect(true, 800, 400, 10, 360), QRectF(QPointF(20, 50), QPointF(380, 340)));
    EXPECT_EQ(TSPAllocPieRect(false, 800, 400, 10, 360), QRectF(QPointF(380, 50), QPointF(780, 340)));
}

TEST(TSPSummaryChartsTest, ALifeCycleFundWithoutQuartersGivesAnEmptyChartWithItsTitle)
{
    QCustomPlot chart;
    auto* title = new QCPTextElement(&chart);
    chart.plotLayout()->insertRow(0);
    chart.plotLayout()->addElement(0, 0, title);
    TTSPLifeCycleFund empty(2099, 2095, 2099);
    TSPLifeCycleChart(chart, *title, &empty);
    EXPECT_EQ(chart.graphCount(), 0);
    EXPECT_EQ(title->text(), QStringLiteral("Historic & Future Allocations for L 2099"));

    // A fund with quarters: five areas G, F, C, S, I, the top one at 100 % every quarter.
    const TBaseTSPLifeCycleFund* income = TSPLifeCycleFunds().ByID(TTSPIncome::FundID);
    ASSERT_NE(income, nullptr);
    ASSERT_GT(income->Allocs().Count(), 0);
    TSPLifeCycleChart(chart, *title, income);
    ASSERT_EQ(chart.graphCount(), 5);
    EXPECT_EQ(chart.graph(0)->name(), QStringLiteral("G Fund"));
    EXPECT_EQ(chart.graph(4)->name(), QStringLiteral("I Fund"));
    EXPECT_EQ(chart.graph(4)->dataCount(), income->Allocs().Count());
    for (auto it = chart.graph(4)->data()->constBegin(); it != chart.graph(4)->data()->constEnd(); ++it)
        EXPECT_NEAR(it->value, 100.0, 1e-9);
    const TTSPAllocQuarter& first = income->Allocs().Items(0);
    EXPECT_NEAR(chart.graph(0)->data()->constBegin()->value, first.G / first.Total() * 100, 1e-9);
    EXPECT_EQ(title->text(), QStringLiteral("Historic & Future Allocations for L Income"));
}

TEST_F(TSPSummaryPageTest, TheContributionPiesShowTheClientsFunds)
{
    auto page = Page();
    EXPECT_TRUE(page->Tabs()->isTabVisible(0));
    EXPECT_TRUE(page->Tabs()->isTabVisible(1));
    EXPECT_TRUE(page->Tabs()->isTabVisible(2));
    EXPECT_EQ(page->Tabs()->tabText(2), QStringLiteral("Account Allocation"));
    EXPECT_TRUE(page->ContribAccountRow()->isHidden()) << "no Roth account, no account row";
    for (int tag = 1; tag <= 3; ++tag)
        EXPECT_TRUE(page->ContribPie(tag).Active) << tag;
    // No employee money: the agency's automatic 1 % of the 10,000 paycheck, 100
    // (5 U.S.C. 8432(c)(1)), which the account places in the G fund; the balances by fund.
    EXPECT_DOUBLE_EQ(SliceSum(page->ContribPie(1)), 100.0);
    ASSERT_FALSE(page->ContribPie(1).Slices.empty());
    EXPECT_EQ(page->ContribPie(1).Slices[0].Label, QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(page->ContribPie(1).Slices[0].Value, 100.0);
    EXPECT_EQ(SliceLabels(page->ContribPie(2)), (QStringList{QStringLiteral("G"), QStringLiteral("C")}));
    EXPECT_DOUBLE_EQ(page->ContribPie(2).Slices[0].Value, 180000.0);
    EXPECT_DOUBLE_EQ(page->ContribPie(2).Slices[1].Value, 120000.0);
    // 300,000 and the agency's automatic 1 % of the last paycheck at retirement.
    EXPECT_NEAR(SliceSum(page->ContribPie(3)), 300100.0, 0.005);
    // The grid: the two funds and the totals.
    ASSERT_EQ(page->FundGrid()->rowCount(), 3);
    EXPECT_EQ(page->FundGrid()->item(2, 1)->text(), QStringLiteral("Total"));
    EXPECT_EQ(page->FundGrid()->item(2, 9)->text(), QStringLiteral("300,000"));
    EXPECT_EQ(page->FundGrid()->item(2, 10)->text(), QStringLiteral("300,100"));
    // Drawn: three pies side by side, left to right.
    page->ContribChart()->replot();
    const QRectF a = page->ContribPie(1).LastRect(), b = page->ContribPie(2).LastRect(), c = page->ContribPie(3).LastRect();
    EXPECT_LT(a.right(), b.left() + 1);
    EXPECT_LT(b.right(), c.left() + 1);
}

TEST_F(TSPSummaryPageTest, TheAccountAllocationShowsTodaysMixAgainstALifeCycleFund)
{
    auto page = Page();
    // "Current Allocation": the current pie alone, by fund letter, no fund choice.
    EXPECT_TRUE(page->CurrentAllocPie().Active);
    EXPECT_FALSE(page->LifeCycleAllocPie().Active);
    EXPECT_TRUE(page->ViewFundRow()->isHidden());
    EXPECT_EQ(SliceLabels(page->CurrentAllocPie()), (QStringList{QStringLiteral("G fund"), QStringLiteral("C fund")}));
    EXPECT_DOUBLE_EQ(SliceSum(page->CurrentAllocPie()), 300000.0);
    EXPECT_FALSE(page->NoBalanceNote().visible());

    // Both side by side, each titled; the lifecycle pie takes the chosen fund's name.
    const int income = page->ViewFundBox()->findData(TTSPIncome::FundID);
    ASSERT_GE(income, 0);
    page->ViewFundBox()->setCurrentIndex(income);
    page->ViewButton(TfrmTSPOverview::avBoth)->setChecked(true);
    EXPECT_FALSE(page->ViewFundRow()->isHidden());
    EXPECT_TRUE(page->CurrentAllocPie().Active);
    EXPECT_TRUE(page->LifeCycleAllocPie().Active);
    EXPECT_EQ(page->LifeCycleAllocPie().Title, QStringLiteral("L Income"));
    // 100,000 spread over the fund's mix of today's quarter.
    EXPECT_NEAR(SliceSum(page->LifeCycleAllocPie()), 100000.0, 0.01);
    page->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    page->AllocChart()->replot();
    EXPECT_LE(page->CurrentAllocPie().LastRect().right(), page->LifeCycleAllocPie().LastRect().left() + 1);
    EXPECT_GT(page->CurrentAllocPie().LastRect().width(), 50);
    EXPECT_TRUE(page->AllocChart()->legend->visible());

    // The lifecycle fund chart follows its own choice.
    page->HistoricFundBox()->setCurrentIndex(income);
    EXPECT_EQ(page->LifeCycleTitle().text(), QStringLiteral("Historic & Future Allocations for L Income"));
    EXPECT_EQ(page->LifeCycleChart()->graphCount(), 5);
}

TEST_F(TSPSummaryPageTest, AnAccountWithoutABalanceShowsTheNoteInsteadOfTheCurrentPie)
{
    AddSpouseRoth();
    auto page = Page();
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    // The spouse's pre-tax account holds nothing today.
    EXPECT_FALSE(page->AllocAccountRow()->isHidden());
    EXPECT_TRUE(page->NoBalanceNote().visible());
    EXPECT_TRUE(page->CurrentAllocPie().Slices.empty());
    page->AllocRothButton()->setChecked(true);
    EXPECT_FALSE(page->NoBalanceNote().visible());
    EXPECT_DOUBLE_EQ(SliceSum(page->CurrentAllocPie()), 50000.0);
}

TEST_F(TSPSummaryPageTest, ALivePictureShowsTheReportsPersonWhateverThePageShows)
{
    AddSpouseRoth();
    H->Calcs->Calculate();
    auto page = Page();
    ASSERT_EQ(page->WorkingWith(), csClient);
    TZARQReportGraphic graphic(QStringLiteral("imgLiveTSPCurrRothBalance"));
    graphic.Rect = QRect(0, 0, 300, 240);
    EXPECT_FALSE(page->GetLiveReportGraphic(graphic)) << "without the federal reports no picture";

    TdmGapFedReports reports(*H->Calcs);
    reports.OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Pat") : QStringLiteral("Sam"); };
    reports.PreparePrint();
    page->FedReports = &reports;
    reports.SetFocusedRecord(-1);
    EXPECT_FALSE(page->GetLiveReportGraphic(graphic)) << "no person focused";

    // The client has no Roth account: an empty picture; the spouse's Roth pie is drawn.
    reports.SetFocusedRecord(0);
    ASSERT_EQ(reports.FocusedPerson(), csClient);
    ASSERT_TRUE(page->GetLiveReportGraphic(graphic));
    // Only the pie's title is painted.
    const int empty = PaintedPixels(graphic.Bitmap);
    EXPECT_LT(empty, 1500);
    reports.SetFocusedRecord(1);
    ASSERT_EQ(reports.FocusedPerson(), csSpouse);
    TZARQReportGraphic spouse(QStringLiteral("imgLiveTSPCurrRothBalance"));
    spouse.Rect = QRect(0, 0, 300, 240);
    ASSERT_TRUE(page->GetLiveReportGraphic(spouse));
    EXPECT_GT(PaintedPixels(spouse.Bitmap), empty + 300 * 240 / 10);
    EXPECT_FALSE(spouse.Metafile.isNull());
    EXPECT_TRUE(page->RefreshTimer()->isActive()) << "the screen charts are rebuilt after printing";

    // The page is back on its own person with all three pies.
    EXPECT_EQ(SliceLabels(page->ContribPie(2)), (QStringList{QStringLiteral("G"), QStringLiteral("C")}));
    for (int tag = 1; tag <= 3; ++tag)
        EXPECT_TRUE(page->ContribPie(tag).Active) << tag;

    // A lifecycle fund's picture and the lifecycle chart; another page's picture is not this page's.
    ASSERT_FALSE(page->LifeCycleImageNames().isEmpty());
    TZARQReportGraphic fund(page->LifeCycleImageNames().first());
    EXPECT_TRUE(page->GetLiveReportGraphic(fund));
    EXPECT_GT(PaintedPixels(fund.Bitmap), 0);
    TZARQReportGraphic chart(QStringLiteral("imgLiveTSPLifeCycleFunds"));
    EXPECT_TRUE(page->GetLiveReportGraphic(chart));
    TZARQReportGraphic other(QStringLiteral("imgLivePMaxFlowChart"));
    EXPECT_FALSE(page->GetLiveReportGraphic(other));
    page->FedReports = nullptr;
}

TEST_F(TSPSummaryPageTest, ThePageOffersItselfToTheCaptureWindow)
{
    auto page = Page();
    TCaptureList list;
    page->GetCapture(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Handle, page.get());
    EXPECT_EQ(list[0].Description, QStringLiteral("TSP Account Summary"));
}

TEST_F(TSPSummaryPageTest, OutsideDetailModeOnlyTheAnnuityTabShows)
{
    H->Calcs->Settings().TSPUseDetailMode = false;
    auto page = Page();
    for (int tab = 0; tab < 3; ++tab)
        EXPECT_FALSE(page->Tabs()->isTabVisible(tab)) << tab;
    EXPECT_EQ(page->Tabs()->currentIndex(), page->AnnuityTab());
}

TEST(TSPSummaryIconTest, ThePageHasItsDrawnIconAtEverySize)
{
    RegisterTSPSummaryPage();
    EXPECT_TRUE(HasDrawnIcon(QStringLiteral("TSP_SUMMARY")));
    for (TCalcImageSize size : {cis16x16, cis32x32, cis48x48, cis128x128})
        EXPECT_FALSE(LoadGlyphFromResource(TfrmTSPOverview::ClassInfo()->ImageName(size)).isNull()) << int(size);
}
