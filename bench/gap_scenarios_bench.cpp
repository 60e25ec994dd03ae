// Switching the private couple of the sample households between the current
// scenario and a named one (another retirement age and IRA contribution),
// the projection read again after each switch as the result pages would.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/tax/tables/TaxLibrary.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GapScenarios_SwitchActiveScenario_Couple(benchmark::State& aState)
{
    static const bool done = [] {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        UseSampleTaxSchedule();
        return true;
    }();
    (void)done;
    auto h = MakePrivateCouple();
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    TScenarioDataItems later(QStringLiteral("Later"), &current);
    later.Add(rsdtClientRetireAge, h->Calcs->Client().RetireAgeInt() + 2);
    later.Add(rsdtSavingsContribDollar, h->ClientIRA->ActID(), 450.0);
    bool named = false;
    for (auto _ : aState) {
        named = !named;
        applier.Apply(named ? later : current);
        benchmark::DoNotOptimize(h->Calcs->RetireValues().SavingsNeededAfterTax());
    }
}
BENCHMARK(BM_GapScenarios_SwitchActiveScenario_Couple)->Unit(benchmark::kMillisecond);

} // namespace
