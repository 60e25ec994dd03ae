// The Retirement Solutions page's work for the private couple of the sample
// households: one comparison chart (each bar a full recalculation), and
// every chart its print makes for both persons; and one contribution strategy
// edit with the comparison values of the current and the edited strategy.

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/savings/DBCalcSavingSolutions.h"
#include "gap/savings/SavingsSolutionCalc.h"
#include "gap/savings/contrib/ContribStrategies.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/SavingsAct.h"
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

// The client's IRA at 6 % of pay against an edited second strategy: the edit
// applied and stored, then both analyses recalculated for their values.
void BM_GapSavings_StrategyEdit_Couple(benchmark::State& aState)
{
    auto h = SavingsBenchCouple();
    h->Calcs->Client().SetRetireAgeInt(70);
    h->Calcs->Client().SetRetireLifeExpectAgeData(90);
    h->ClientIRA->SetDepType(radmPercentOfPay);
    h->ClientIRA->SetDepPercent(6);
    TMemIniFile ini;
    TContribStrategies strategies(*h->Calcs, ini);
    strategies.CopyAnalyses();
    strategies.SetSelectedAccount(h->ClientIRA->UniqueName());
    TCashActContribValues v = GetCashActContribValues(*h->ClientIRA);
    double percent = 6;
    for (auto _ : aState) {
        percent = percent >= 12 ? 6.5 : percent + 0.5;
        v.ContribPercent = percent;
        strategies.SetStrategyValues(1, v);
        h->Calcs->Invalidate();
        benchmark::DoNotOptimize(strategies.CompareValues(0, 0).RetireBalance);
        benchmark::DoNotOptimize(strategies.CompareValues(1, 0).RetireBalance);
    }
}
BENCHMARK(BM_GapSavings_StrategyEdit_Couple)->Unit(benchmark::kMillisecond);

} // namespace
