// The Batch Processing window's report count, which runs after every change
// of its controls: with an income filter over 1,000 and 10,000 generated
// participants, in milliseconds per count.
#include "../tests/batch/support/ParticipantGenerator.h"
#include "batch/filters/FilterConditions.h"
#include "batch/window/BatchProcessing.h"
#include "BenchApp.h"
#include "foundation/settings/BatchSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// One generated database per population size, made once.
TDBAccess& Population(int aClients)
{
    BenchApp();
    static std::map<int, std::unique_ptr<TDBAccess>> made;
    auto& slot = made[aClients];
    if (!slot) {
        slot = std::make_unique<TDBAccess>();
        BenchConnectClientDB(*slot, QStringLiteral("batch-window-%1.fdb").arg(aClients));
        TParticipantGenerator(42).Write(*slot, aClients);
    }
    return *slot;
}

void BM_BatchWindowReportCount(benchmark::State& aState)
{
    TDBAccess& db = Population(static_cast<int>(aState.range(0)));
    TBPLayoutConfig config;
    TfrmChildBatchPaycheck window(nullptr, &db, &config);
    window.lrbGapAnalysis->click();
    TFilterManager& filter = window.FilterList().AddFilter(QStringLiteral("Income"));
    auto leaf = TFilterRegistry::Instance().CreateChecked(QStringLiteral("TIncomeFilter"));
    leaf->SetValue(40000);
    leaf->SetValueId(1);
    filter.AddFilter(std::move(leaf), nullptr);
    window.lcbUseFilter->setChecked(true);
    window.comActiveFilter->addItem(QStringLiteral("Income"));
    window.comActiveFilter->setCurrentText(QStringLiteral("Income"));
    for (auto _ : aState) {
        window.UpdateReportCount();
        benchmark::DoNotOptimize(window.PaycheckCount());
    }
    aState.counters["reports"] = window.PaycheckCount();
}

} // namespace

BENCHMARK(BM_BatchWindowReportCount)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
