// The Retirement Years page as the adviser reaches it: the single teacher of
// the sample households stored as a client, the Gap Analysis opened on it,
// the page chosen on the Calculations page.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/plans/PlanServices.h"
#include "gap/input/FedBasePension.h"
#include "gap/projection/DBCalcRetireYears.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/PensionMonthlyValuesDS.h"
#include "gap/projection/RetireActDistPriority.h"
#include "gap/windows/FederalCalcs.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <algorithm>
#include <QPaintEngine>
#include <QPicture>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <qcustomplot.h>

namespace {

class RetireYearsPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Teacher = AddClient("Reed", "Tess", "");
        StoreSingleTeacher(DBAccess(), Teacher);
        dmMaster().LoadFile(Teacher);
    }
    TfrmDBCalcRetirementYears* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        // The window does not load a stored need model yet: the teacher's
        // 5,000 a month is entered as the need page would.
        SampleDollarNeed(w.RetireCalcs(), 5000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("Retirement Years"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBCalcRetirementYears*>(calcs->ActiveCalculator());
    }
    // The page on screen with its grid tab shown, monthly.
    TfrmPensionMonthlyValues* ShowMonthlyGrid(TfrmDBCalcRetirementYears& aPage)
    {
        Window->resize(1400, 900);
        Window->show();
        aPage.Tabs()->setCurrentIndex(1);
        QApplication::processEvents();
        TfrmPensionMonthlyValues* grid = aPage.MonthlyValues();
        if (grid)
            grid->SetDisplayValues(rgdvMonthly);
        return grid;
    }
    int MonthIdx(int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& m = Window->RetireCalcs().RetireValues().MonthlyValues();
        for (int i = 0; i < m.Count(); ++i)
            if (m[i].Year() == aYear && m[i].Month() == aMonth)
                return i;
        return -1;
    }
    static int BarCount(QCustomPlot* aChart)
    {
        int n = 0;
        for (int i = 0; i < aChart->plottableCount(); ++i)
            n += qobject_cast<QCPBars*>(aChart->plottable(i)) ? 1 : 0;
        return n;
    }
    static int Items(QCustomPlot* aChart, const char* aName)
    {
        int n = 0;
        for (int i = 0; i < aChart->itemCount(); ++i)
            n += aChart->item(i)->objectName() == QLatin1String(aName) ? 1 : 0;
        return n;
    }

    int Teacher = 0;
};

} // namespace

TEST_F(RetireYearsPageTest, TheTeachersYearsShowTheNeedTheSourcesAndTheShortfall)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Window->RetireCalcs().HasSpouse());
    page->SetChartVertAxis(rvMonthly);
    const TRetireYearsChartData& data = page->ChartData(0);
    EXPECT_EQ(data.BottomTitle, QStringLiteral("Client's Age"));
    const TRetireYearsSeries* shortfall = data.SeriesByTitle(QStringLiteral("Shortfall"));
    ASSERT_NE(shortfall, nullptr);
    const int aug29 = MonthIdx(2029, 8);
    ASSERT_GE(aug29, 0);
    EXPECT_NEAR(shortfall->Values[static_cast<std::size_t>(aug29)], 1542.52, 0.005);
    EXPECT_NEAR(shortfall->Values[static_cast<std::size_t>(aug29 + 1)], 1630.40, 0.005);
    // Two accounts and the shortfall drawn as stacked bars, the red caption as an item.
    EXPECT_EQ(BarCount(page->Chart1()), 3);
    EXPECT_GE(Items(page->Chart1(), "RedCaption"), 1);

    // The year view: nothing short in 2027 and 2028, 8,064.12 in 2029.
    page->SetChartVertAxis(rvAnnual);
    const TRetireYearsSeries* annual = page->ChartData(0).SeriesByTitle(QStringLiteral("Shortfall"));
    ASSERT_NE(annual, nullptr);
    TRetireValuesTimePeriods& years = Window->RetireCalcs().RetireValues().AnnualValues();
    for (int i = 0; i < years.Count(); ++i) {
        SCOPED_TRACE(years[i].Year());
        const double v = annual->Values[static_cast<std::size_t>(i)];
        if (years[i].Year() == 2029)
            EXPECT_NEAR(v, 8064.12, 0.005);
        else
            EXPECT_TRUE(std::isnan(v));
    }

    // The grid tab shows the month-by-month values before tax.
    page->Tabs()->setCurrentIndex(1);
    TfrmPensionMonthlyValues* grid = page->MonthlyValues();
    ASSERT_NE(grid, nullptr);
    grid->SetDisplayValues(rgdvMonthly);
    grid->DataSource()->ShowPennies = true;
    grid->PreTaxRadio()->click();
    TMonthlyValueDataSource& ds = *grid->DataSource();
    QStringList jan27;
    for (int c = 0; c < ds.columnCount(); ++c)
        jan27 << ds.CellText(MonthIdx(2027, 1), c);
    EXPECT_TRUE(jan27.contains(QStringLiteral("$5,000.00")));
    EXPECT_TRUE(jan27.contains(QStringLiteral("$3,600.00")));
    EXPECT_TRUE(jan27.contains(QStringLiteral("$1,955.56")));
    EXPECT_TRUE(jan27.contains(QStringLiteral("$555.56")));
}

TEST_F(RetireYearsPageTest, BothViewsInOneYearArePiesSideBySide)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->SetRetireValuesView(rvvBoth);
    // In multi-year mode the balance chart stands under the income chart.
    EXPECT_FALSE(page->Chart2()->isHidden());
    EXPECT_GT(BarCount(page->Chart2()), 0);
    page->Radio(QStringLiteral("lrbSingleYear"))->click();
    EXPECT_EQ(page->YearIdx(), 0);
    EXPECT_EQ(BarCount(page->Chart1()), 0);
    EXPECT_EQ(Items(page->Chart1(), "Incomes"), 1);
    EXPECT_EQ(Items(page->Chart2(), "Incomes"), 1);
    EXPECT_FALSE(page->PieData(0).Slices.empty());
    EXPECT_FALSE(page->PieData(1).Slices.empty());
    // The year bar moves the pie; the distribution editor follows the year shown.
    page->YearTrackBar()->setValue(2);
    EXPECT_EQ(page->YearIdx(), 2);
    EXPECT_EQ(page->DistPriorityEditor()->DisplayYear(), page->PieData(0).Year);
    page->Radio(QStringLiteral("lrbMultipleYears"))->click();
    EXPECT_EQ(page->YearIdx(), -1);
}

TEST_F(RetireYearsPageTest, TheMarketHitLineDraggedPastTheLastBarStoresTheLastIndex)
{
    Config().Get<TPensionConfig>().MarketHitAllowed = true;
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->SetRetireValuesView(rvvBalances);
    page->ShowMarketHit()->click();
    TRetireCalcSettings& s = Window->RetireCalcs().Settings();
    EXPECT_TRUE(s.MarketHitActive());
    ASSERT_NE(page->MarketHitLine(), nullptr);
    EXPECT_EQ(Items(page->Chart1(), "MarketHitPoint"), 1);
    const int last = static_cast<int>(page->ChartData(0).Labels.size()) - 1;
    page->MarketHitDragged(last + 7.3);
    EXPECT_EQ(s.MarketHitYearIdx(), last);
    EXPECT_TRUE(page->GetDataChanged());
    page->MarketHitDragged(-3);
    EXPECT_EQ(s.MarketHitYearIdx(), 0);
    // The percent bar stores its position.
    page->MarketHitValue()->setValue(4);
    EXPECT_EQ(s.MarketHitValue(), mhvTwenty);
}

TEST_F(RetireYearsPageTest, PrintingAChartLeavesTheViewAsItWas)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->SetRetireValuesView(rvvIncomes);
    QPicture picture;
    EXPECT_TRUE(page->GetReportGraphic(QStringLiteral("imgLiveGap_RetireBalances"), QSize(600, 300), picture));
    EXPECT_GT(picture.size(), 0u);
    EXPECT_EQ(page->RetireValuesView(), rvvIncomes);
    EXPECT_TRUE(page->Chart2()->isHidden());
    EXPECT_TRUE(page->GetReportGraphic(QStringLiteral("GAP_RETIREINCOMES"), QSize(600, 300), picture));
    EXPECT_FALSE(page->GetReportGraphic(QStringLiteral("Gap_Other"), QSize(600, 300), picture));

    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    cfg.RetireYearsChartsFullPage = false;
    EXPECT_TRUE(TfrmDBCalcRetirementYears::ShowReport({QStringLiteral("RetireYearsGrid")}));
    EXPECT_TRUE(TfrmDBCalcRetirementYears::ShowReport({}));
    EXPECT_FALSE(TfrmDBCalcRetirementYears::ShowReport({QStringLiteral("FullPageChart")}));
}

namespace {

// The texts a picture draws and where, in the picture's own pixels.
class TDrawnTexts : public QPaintDevice
{
public:
    struct TText
    {
        QString Text;
        QPointF At;
    };
    explicit TDrawnTexts(const QSize& aSize) : FSize(aSize), FEngine(*this) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }
    std::vector<TText> Texts;

protected:
    int metric(PaintDeviceMetric aMetric) const override
    {
        switch (aMetric) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmWidthMM: return FSize.width() * 254 / 960;
        case PdmHeightMM: return FSize.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TDrawnTexts& aOwner) : QPaintEngine(AllFeatures), FOwner(aOwner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& aState) override
        {
            if (aState.state() & DirtyTransform)
                FTransform = aState.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& aAt, const QTextItem& aItem) override
        {
            FOwner.Texts.push_back({aItem.text(), FTransform.map(aAt)});
        }
        Type type() const override { return User; }

    private:
        TDrawnTexts& FOwner;
        QTransform FTransform;
    };
    QSize FSize;
    mutable TEngine FEngine;
};

} // namespace

// Without a balance in any account the balance chart has no series: it is
// drawn empty with its axes across the whole chart, on screen and printed,
// the bottom axis labelled with every period as the income chart is.
TEST_F(RetireYearsPageTest, WithoutAnyBalanceTheBalanceChartKeepsItsAxesAcrossTheChart)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The teacher's only balance is her 403(b)'s: emptied, nothing keeps one.
    for (TSavingsAct* act : Window->RetireCalcs().SavingsActs())
        act->SetBalance(Currency());
    Window->resize(1400, 900);
    Window->show();
    page->SetRetireValuesView(rvvBalances);
    QApplication::processEvents();
    const TRetireYearsChartData& data = page->ChartData(0);
    ASSERT_TRUE(data.Series.empty()) << data.Series.front().Title.toStdString();
    ASSERT_GE(data.Labels.size(), 3);
    QCustomPlot& chart = *page->Chart1();
    chart.replot();
    EXPECT_GT(chart.axisRect()->width(), chart.width() * 3 / 4) << chart.axisRect()->width() << " of " << chart.width();
    const double first = chart.xAxis->coordToPixel(0);
    const double last = chart.xAxis->coordToPixel(data.Labels.size() - 1);
    EXPECT_GT(last - first, chart.width() * 0.4) << first << " to " << last;

    // Printed at the report's size: the first and last period labels lie
    // across the picture, not piled up at its left.
    const QSize size(672, 355);
    QPicture picture;
    ASSERT_TRUE(page->GetReportGraphic(QStringLiteral("imgLiveGap_RetireBalances"), size, picture));
    TDrawnTexts drawn(size);
    {
        QPainter p(&drawn);
        picture.play(&p);
    }
    const auto at = [&drawn](const QString& aText) -> const TDrawnTexts::TText* {
        for (const TDrawnTexts::TText& t : drawn.Texts)
            if (t.Text == aText)
                return &t;
        return nullptr;
    };
    const TDrawnTexts::TText* firstLabel = at(data.Labels.front());
    const TDrawnTexts::TText* lastLabel = at(data.Labels.back());
    ASSERT_TRUE(firstLabel && lastLabel) << data.Labels.join(',').toStdString();
    EXPECT_GT(lastLabel->At.x() - firstLabel->At.x(), size.width() * 0.4)
        << firstLabel->At.x() << " to " << lastLabel->At.x();
    EXPECT_NE(at(QStringLiteral("Client's Age")), nullptr);
}

TEST_F(RetireYearsPageTest, StoredAxisAndLegendChoicesOutOfRangeReadAsTheirDefaults)
{
    struct TCase
    {
        int Legend, Horz;
        bool HorzMissing;
        TRetireChartLegendPos WantLegend;
        TRetireIncomesBottomAxisType WantHorz;
    } cases[] = {
        // A horizontal axis no axis has reads as a missing one: ages.
        {7, 9, false, rclpBottom, ribatAges},
        {0, -1, false, rclpBottom, ribatAges},
        {2, 0, true, rclpTop, ribatAges},
        {0, 0, false, rclpBottom, ribatDate},
        {1, 3, false, rclpRight, ribatRetireYear},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        Ini.WriteInteger(QStringLiteral("TfrmDBCalcRetirementYears"), QStringLiteral("RetireYearsLegendPos"), c.Legend);
        if (c.HorzMissing)
            Ini.DeleteKey(QStringLiteral("TfrmDBCalcRetirementYears"), QStringLiteral("RetireYearsHorzAxis"));
        else
            Ini.WriteInteger(QStringLiteral("TfrmDBCalcRetirementYears"), QStringLiteral("RetireYearsHorzAxis"), c.Horz);
        TDBCalcFrameClass cls = TfrmDBCalcRetirementYears::ClassInfo();
        TRetireCalcs& calcs = Open().RetireCalcs();
        auto page = std::unique_ptr<TfrmDBCalcBaseFrame>(cls->Create(nullptr, false, nullptr, calcs));
        auto* years = static_cast<TfrmDBCalcRetirementYears*>(page.get());
        EXPECT_EQ(years->ChartLegendPos(), c.WantLegend);
        EXPECT_EQ(years->ChartHorzAxis(), c.WantHorz);
    }
}

// Pictures of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(RetireYearsPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    Config().Get<TPensionConfig>().MarketHitAllowed = true;
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    auto shoot = [&](const char* aName) {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        page->UpdateIncomeSourceChart();
        QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/retire-years-%1.png").arg(QLatin1String(aName))));
    };
    shoot("incomes");
    auto* panels = page->findChild<TZARQSidePanels*>();
    ASSERT_NE(panels, nullptr);
    for (const char* name : {"dpnlDisplayOptions", "dpnlChartConfig", "dpnlActDist"}) {
        panels->SlideOut(panels->PanelByName(QLatin1String(name)));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/retire-years-panel-%1.png").arg(QLatin1String(name))));
        panels->SlideIn();
    }
    page->SetChartVertAxis(rvMonthly);
    page->CheckBox(QStringLiteral("lcbIncludeIncomeNeedLine"))->click();
    shoot("monthly-need-line");
    page->SetChartVertAxis(rvAnnual);
    page->SetRetireValuesView(rvvBoth);
    page->ShowMarketHit()->click();
    page->MarketHitValue()->setValue(6);
    page->MarketHitDragged(1);
    shoot("both-market-hit");
    page->Radio(QStringLiteral("lrbSingleYear"))->click();
    shoot("single-year-pies");
    page->Radio(QStringLiteral("lrbMultipleYears"))->click();
    page->Tabs()->setCurrentIndex(1);
    page->MonthlyValues()->SetDisplayValues(rgdvAnnual);
    shoot("grid");
}

TEST_F(RetireYearsPageTest, TheGridShownAgainAfterAPlanChangeReadsOnlyTheNewPlansAccount)
{
    RegisterPlanLibrary();
    dmMaster().UpdatePensionPlanList();
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TfrmPensionMonthlyValues* grid = ShowMonthlyGrid(*page);
    ASSERT_NE(grid, nullptr);
    TRetireCalcs& calcs = Window->RetireCalcs();
    // The accounts the grid's built columns name; compared only.
    const auto named = [grid] {
        std::vector<const TRetireAccount*> acts;
        for (int c = 0; c < grid->Columns().Count(); ++c)
            if (const auto* a = dynamic_cast<const TRetireGridActBase*>(&grid->Columns().Items(c)))
                acts.push_back(a->Act());
        return acts;
    };
    const void* oldPlan = calcs.Client().PlanAccount();
    const std::vector<const TRetireAccount*> before = named();
    ASSERT_EQ(std::count(before.begin(), before.end(), oldPlan), 1);

    // The plan page: a defined-contribution plan in place of the teachers' plan.
    Window->SetActiveTab(Window->CalcPages().IndexOf(Window->PageOf(QStringLiteral("TframeFedClientPension"))));
    QApplication::processEvents();
    auto* plan = dynamic_cast<TframeFedBasePension*>(Window->PageOf(QStringLiteral("TframeFedClientPension")));
    ASSERT_NE(plan, nullptr);
    const int index = plan->PlanCombo()->findData(Sample401kPlanID);
    ASSERT_GE(index, 0);
    plan->PlanCombo()->setCurrentIndex(index);
    QApplication::processEvents();
    ASSERT_EQ(calcs.Client().PlanID(), Sample401kPlanID);

    // Back on the Calculations tab the page shows before it hears of the
    // change, and its grid sizes its rows as it shows: what the view can
    // reach then must name no freed account.
    struct TOnShow : QObject
    {
        std::function<void()> Fn;
        bool eventFilter(QObject*, QEvent* aEvent) override
        {
            if (aEvent->type() == QEvent::Show)
                Fn();
            return false;
        }
    } onShow;
    int shows = 0;
    onShow.Fn = [&] {
        ++shows;
        const bool rows = grid->Grid()->View()->model()->rowCount() > 0;
        for (const TRetireAccount* a : named())
            EXPECT_FALSE(rows && static_cast<const void*>(a) == oldPlan) << "the view reaches the freed plan account";
    };
    grid->Grid()->View()->installEventFilter(&onShow);
    Window->SetActiveTab(Window->CalcPages().IndexOf(Window->PageOf(QStringLiteral("TframeFederalCalcs"))));
    QApplication::processEvents();
    grid->Grid()->View()->removeEventFilter(&onShow);
    EXPECT_GE(shows, 1);
    ASSERT_EQ(page->MonthlyValues(), grid);
    const std::vector<const TRetireAccount*> now = named();
    ASSERT_FALSE(now.empty());
    for (const TRetireAccount* a : now) {
        EXPECT_NE(static_cast<const void*>(a), oldPlan);
        EXPECT_TRUE(calcs.ActMgr().IsValidAct(a) || a == &calcs.RetireValues().SideFundAct());
    }
    EXPECT_EQ(std::count(now.begin(), now.end(), calcs.Client().PlanAccount()), 1);
    TMonthlyValueDataSource& ds = *grid->DataSource();
    ASSERT_EQ(ds.rowCount(), calcs.RetireValues().MonthlyValues().Count());
    int filled = 0;
    for (int r = 0; r < ds.rowCount(); ++r)
        for (int c = 0; c < ds.columnCount(); ++c)
            filled += ds.CellText(r, c).isEmpty() ? 0 : 1;
    EXPECT_GT(filled, 0);
}

// The print runs while the File view covers the window: the analysis run
// again for the reports redraws the hidden page. Shown again, the grid is
// built and filled, not empty until the adviser changes tabs.
TEST_F(RetireYearsPageTest, TheGridIsFilledAgainWhenTheWindowShowsAfterAPrint)
{
    TfrmDBCalcRetirementYears* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TfrmPensionMonthlyValues* grid = ShowMonthlyGrid(*page);
    ASSERT_NE(grid, nullptr);
    const auto cells = [grid] {
        TMonthlyValueDataSource& ds = *grid->DataSource();
        int filled = 0;
        for (int r = 0; r < ds.rowCount(); ++r)
            for (int c = 0; c < ds.columnCount(); ++c)
                filled += ds.CellText(r, c).isEmpty() ? 0 : 1;
        return filled;
    };
    const int before = cells();
    ASSERT_GT(before, 0);

    Window->hide();
    QApplication::processEvents();
    QTemporaryDir dir;
    GapPrintToPdf(*Window, {QStringLiteral("1612")}, dir.filePath(QStringLiteral("pd.pdf")));
    Window->show();
    QApplication::processEvents();
    ASSERT_EQ(page->MonthlyValues(), grid);
    EXPECT_GT(grid->Grid()->View()->model() ? grid->Grid()->View()->model()->rowCount() : 0, 0);
    EXPECT_EQ(cells(), before);
}
