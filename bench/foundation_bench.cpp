#include "foundation/types/Currency.h"

#include <benchmark/benchmark.h>

static void BM_CurrencyFromDouble(benchmark::State& state)
{
    double v = 1234.56789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Currency(v).Raw());
        v += 0.0001;
    }
}
BENCHMARK(BM_CurrencyFromDouble);

#include "foundation/routines/NumberRoutines.h"

static void BM_MoneyRound(benchmark::State& state)
{
    double v = 1234.56789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoneyRound(v));
        v += 0.000731;
    }
}
BENCHMARK(BM_MoneyRound);
