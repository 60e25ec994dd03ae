// The Retirement Solutions page's work for the private couple of the sample
// households: one comparison chart (each bar a full recalculation), and
// every chart its print makes for both persons.

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "gap/savings/SavingsSolutionCalc.h"
#include "model/tax/tables/TaxLibrary.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TSampleHousehold> SavingsBenchCouple()
{
    static const bool done = [] {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        return true;
    }();
    (void)done;
    return MakePrivateCouple();
}

void BM_GapSavings_RetireAgeChart_Couple(benchmark::State& aState)
{
    auto h = SavingsBenchCouple();
    TRetireSolutionsCalc calc(*h->Calcs, true);
    for (auto _ : aState)
        benchmark::DoNotOptimize(calc.Chart(cvRetireAge, csClient, false).Bars.size());
}
BENCHMARK(BM_GapSavings_RetireAgeChart_Couple)->Unit(benchmark::kMillisecond);

void BM_GapSavings_AllPrintCharts_Couple(benchmark::State& aState)
{
    auto h = SavingsBenchCouple();
    TRetireSolutionsCalc calc(*h->Calcs, true);
    for (auto _ : aState) {
        std::size_t bars = 0;
        for (int c = 0; c <= h->Calcs->HighCS(); ++c) {
            const auto cs = static_cast<TClientSpouse>(c);
            const TRetireSavingsSolutionSet kinds = calc.GetConfigurableControls(vsfComparison, cs);
            for (TRetireSavingsSolution k : TfrmDBCalcSavingsAnalysis::PrintOrder())
                if (kinds.Contains(k) && !(cs == csSpouse && TfrmDBCalcSavingsAnalysis::HouseholdKinds().Contains(k)))
                    bars += calc.Chart(k, cs, true).Bars.size();
        }
        benchmark::DoNotOptimize(bars);
    }
}
BENCHMARK(BM_GapSavings_AllPrintCharts_Couple)->Unit(benchmark::kMillisecond);

} // namespace
