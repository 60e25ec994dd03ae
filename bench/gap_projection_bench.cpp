// The Retirement Years page's work for the private couple of the sample
// households (two IRAs, two 401(k)s, an annuity, a lump sum and the side
// fund): the monthly values grid built from the month table, and the
// month-by-month chart series worked out again.

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/MemIniFile.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/RetireYearsChartData.h"
#include "model/tax/tables/TaxLibrary.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TSampleHousehold> ProjectionBenchCouple()
{
    static TMemIniFile ini;
    static const bool done = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarq_bench_gap_projection";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        UseSampleTaxSchedule();
        TfrmDBCalcBaseFrame::SetSettingsIni(&ini);
        return true;
    }();
    (void)done;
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

} // namespace
