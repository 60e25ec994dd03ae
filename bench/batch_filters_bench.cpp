// Loading the stored participant filters of the batch window: 40,000 named
// filters of one leaf each (about 3 MB of settings text).

#include "batch/filters/FilterConditions.h"
#include "batch/filters/FilterList.h"

#include <benchmark/benchmark.h>

static void BM_LoadFortyThousandFilters(benchmark::State& aState)
{
    TFilterList list;
    for (int i = 0; i < 40000; ++i) {
        auto leaf = std::make_unique<TNameFilter>();
        leaf->SetValue(QStringLiteral("Name %1").arg(i));
        list.AddFilter(QStringLiteral("Filter %1").arg(i)).AddFilter(std::move(leaf), nullptr);
    }
    const QString text = TFrameFilterHelper::SaveFiltersToString(list);
    aState.counters["text_bytes"] = double(text.size());
    for (auto _ : aState) {
        TFilterList back;
        benchmark::DoNotOptimize(TFrameFilterHelper::LoadFiltersFromString(back, text));
        benchmark::DoNotOptimize(back.Count());
    }
}
BENCHMARK(BM_LoadFortyThousandFilters)->Unit(benchmark::kMillisecond);
