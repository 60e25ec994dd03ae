// Switching the private couple of the sample households between the current
// scenario and a named one (another retirement age and IRA contribution),
// the projection read again after each switch as the result pages would.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/projection/DBCalcScenarios.h"
#include "gap/projection/GapScenarioClass.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "model/accounts/accumulation/SavingsAct.h"

#include "BenchHouseholds.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TSampleHousehold> ScenarioBenchCouple()
{
    BenchGapPagesApp();
    return MakePrivateCouple();
}

void BM_GapScenarios_SwitchActiveScenario_Couple(benchmark::State& aState)
{
    auto h = ScenarioBenchCouple();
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

// The federal couple between the current scenario and one that changes the
// TSP payout, the client's life expectancy and the tax factor: every kind of
// value is read and set on each switch.
void BM_GapScenarios_SwitchActiveScenario_FederalPlanValues(benchmark::State& aState)
{
    BenchGapPagesApp();
    auto h = MakeFederalCouple();
    TGapScenarioApplier applier(*h->Calcs);
    TScenarioDataItems current(QStringLiteral("Current Scenario"));
    applier.ReadCurrent(current);
    TScenarioDataItems other(QStringLiteral("Other"), &current);
    other.Add(rsdtClientDCPreTaxRetireROR, 4.0);
    other.Add(rsdtClientLifeExpectAge, 67.0);
    other.Add(radtTaxFactorRate, 10);
    bool named = false;
    for (auto _ : aState) {
        named = !named;
        applier.Apply(named ? other : current);
        benchmark::DoNotOptimize(h->Calcs->RetireValues().SavingsNeededAfterTax());
    }
}
BENCHMARK(BM_GapScenarios_SwitchActiveScenario_FederalPlanValues)->Unit(benchmark::kMillisecond);

// The Scenario Compare chart of four scenarios: each applied in turn, its
// values read, aligned and drawn.
void BM_GapScenarios_CompareChart_FourScenarios(benchmark::State& aState)
{
    auto h = ScenarioBenchCouple();
    TfrmGapScenarios editor(nullptr, *h->Calcs, nullptr);
    editor.InitDefaultValues();
    const int age = h->Calcs->Client().RetireAgeInt();
    for (int i = 1; i <= 3; ++i) {
        editor.AddScenario(QStringLiteral("Plan %1").arg(i));
        if (auto* spin = qobject_cast<QSpinBox*>(editor.Editor(rsdtClientRetireAge)))
            spin->setValue(age + i);
    }
    editor.SetActiveScenarioID(0);
    std::unique_ptr<TfrmDBCalcBaseFrame> page(
        TfrmDBCalcScenarios::ClassInfo()->Create(nullptr, true, nullptr, *h->Calcs));
    auto* compare = static_cast<TfrmDBCalcScenarios*>(page.get());
    compare->ScenarioEditor = &editor;
    compare->CompareAll()->setChecked(true);
    for (auto _ : aState) {
        compare->UpdateDisplay(pasDisplay);
        benchmark::DoNotOptimize(compare->Compared().Count());
    }
}
BENCHMARK(BM_GapScenarios_CompareChart_FourScenarios)->Unit(benchmark::kMillisecond);

} // namespace
