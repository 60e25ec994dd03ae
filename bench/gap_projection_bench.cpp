// The Retirement Years page's work for the private couple of the sample
// households (two IRAs, two 401(k)s, an annuity, a lump sum and the side
// fund): the monthly values grid built from the month table and shown again
// after a tab switch, and the month-by-month chart series worked out again;
// the General Overview's refresh and the Taxation page's display for the
// federal couple.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/projection/DBCalcRetireYears.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/RetireYearsChartData.h"
#include "gap/savings/DBCalcTaxation.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include "BenchHouseholds.h"

#include <QApplication>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TSampleHousehold> ProjectionBenchCouple()
{
    BenchGapPagesApp();
    return MakePrivateCouple();
}

void BM_GapProjection_MonthlyValuesGrid_Couple(benchmark::State& aState)
{
    auto h = ProjectionBenchCouple();
    for (auto _ : aState) {
        TfrmPensionMonthlyValues grid(nullptr, *h->Calcs);
        grid.SetDisplayValues(rgdvMonthly);
        grid.SetDisplayActive(true);
        benchmark::DoNotOptimize(grid.Columns().Count());
    }
}
BENCHMARK(BM_GapProjection_MonthlyValuesGrid_Couple)->Unit(benchmark::kMillisecond);

// A tab switch: the grid lets go of its rows off screen and builds them again
// when it shows, so each switch costs a build.
void BM_GapProjection_MonthlyValuesGridShownAgain_Couple(benchmark::State& aState)
{
    auto h = ProjectionBenchCouple();
    TfrmPensionMonthlyValues grid(nullptr, *h->Calcs);
    grid.SetDisplayValues(rgdvMonthly);
    grid.SetDisplayActive(true);
    grid.show();
    for (auto _ : aState) {
        grid.hide();
        grid.show();
        benchmark::DoNotOptimize(grid.Columns().Count());
    }
}
BENCHMARK(BM_GapProjection_MonthlyValuesGridShownAgain_Couple)->Unit(benchmark::kMillisecond);

void BM_GapProjection_MonthlyChartSeries_Couple(benchmark::State& aState)
{
    auto h = ProjectionBenchCouple();
    TRetireYearsChartOptions options;
    options.VertAxis = rvMonthly;
    options.IncludeNeedLine = true;
    for (auto _ : aState) {
        const TRetireYearsChartData data = TRetireYearsChartBuilder(*h->Calcs, options).MultiYear(rvvIncomes);
        benchmark::DoNotOptimize(data.Series.size());
    }
}
BENCHMARK(BM_GapProjection_MonthlyChartSeries_Couple)->Unit(benchmark::kMicrosecond);

// The General Overview after an edit: the projection again, the rows with the
// savings solutions and fully funded dates, and the thermometer.
void BM_GapProjection_GeneralOverviewRefresh_FederalCouple(benchmark::State& aState)
{
    ProjectionBenchCouple();
    auto h = MakeFederalCouple();
    const TGapPersonName name = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse"); };
    for (auto _ : aState) {
        h->Calcs->RetireValues().Invalidate();
        TdmRetireGeneralOverview report;
        const TGeneralOverviewValues v = BuildGeneralOverview(*h->Calcs, csClient, 12, name, &report);
        const TGeneralOverviewPercent p = GeneralOverviewPercent(*h->Calcs, gscmPercentFunded);
        benchmark::DoNotOptimize(v.Incomes.size() + std::size_t(p.Percent));
    }
}
BENCHMARK(BM_GapProjection_GeneralOverviewRefresh_FederalCouple)->Unit(benchmark::kMillisecond);

// The Taxation page after an edit: the projection again, its nine sub-views
// (the comparison running the projection twice) and their thumbnails.
void BM_GapProjection_TaxationDisplay_FederalCouple(benchmark::State& aState)
{
    ProjectionBenchCouple();
    RegisterTaxationPage();
    auto h = MakeFederalCouple();
    TframeTaxation page(TframeTaxation::ClassInfo(), nullptr, true, nullptr, *h->Calcs);
    page.resize(1200, 800);
    for (auto _ : aState) {
        h->Calcs->RetireValues().Invalidate();
        page.UpdateDisplay(pasDisplay);
        benchmark::DoNotOptimize(page.ActiveFrame());
    }
}
BENCHMARK(BM_GapProjection_TaxationDisplay_FederalCouple)->Unit(benchmark::kMillisecond);

// A move of the retirement age bar until the Retirement Years page has drawn
// again: the tool writes the age, the projection runs, the charts redraw.
void BM_GapProjection_RetireAgeToolMove_Couple(benchmark::State& aState)
{
    auto h = ProjectionBenchCouple();
    TfrmDBCalcRetirementYears page(TfrmDBCalcRetirementYears::ClassInfo(), nullptr, true, nullptr, *h->Calcs);
    page.resize(1200, 800);
    page.UpdateDisplay(pasDisplay);
    TframeGAQuickChangeClient tool(nullptr, nullptr, *h->Calcs);
    tool.OnDataChanged = [&page](QObject*, TGapQuickChangeDataSet, int) {
        page.SetDirty(true);
        page.UpdateDisplay(pasDisplay);
    };
    tool.Init();
    tool.UpdateControls();
    int step = 12;
    for (auto _ : aState) {
        tool.RetireAgeBar()->setValue(tool.RetireAgeBar()->value() + step);
        tool.ApplyChanges();
        step = -step;
        benchmark::DoNotOptimize(page.ChartData(0).Series.size());
    }
}
BENCHMARK(BM_GapProjection_RetireAgeToolMove_Couple)->Unit(benchmark::kMillisecond);

// The detail and summary reports of the grid laid out for a monthly table.
void BM_GapProjection_MonthlyValuesReports_Couple(benchmark::State& aState)
{
    auto h = ProjectionBenchCouple();
    TfrmPensionMonthlyValues grid(nullptr, *h->Calcs);
    grid.SetDisplayValues(rgdvMonthly);
    const TZARQReportInfoProc both = [](const QString&) {
        TZARQReportInfo info;
        info.Found = info.Selected = true;
        info.PrintableWidth = 9.5;
        return info;
    };
    for (auto _ : aState) {
        grid.PreparePrint(both);
        benchmark::DoNotOptimize(grid.PrintData().TableHtml(0, 0, TdmPensionMonthlyValuesPrint::RowsPerTable).size());
    }
}
BENCHMARK(BM_GapProjection_MonthlyValuesReports_Couple)->Unit(benchmark::kMillisecond);

} // namespace
