// The slowest solves of the Interest Calculator: 52 periods a year for the
// longest term, each trial rebuilding about 5,200 periods and their years.

#include "calculators/interest/IntCalcClass.h"

#include <benchmark/benchmark.h>

namespace {

TIntCalcClass LongestSchedule()
{
    TIntCalcClass calc;
    calc.CurrentValue = Currency(1000);
    calc.IntRate = 4;
    calc.NumYears = 99.9999;
    calc.DepPerYear = 52;
    calc.DepValue = Currency(20);
    calc.DepIncMethod = dtIncPercent;
    calc.DepIncValue = 2;
    calc.CalcDeposits(true, true);
    return calc;
}

void BM_IntCalcSchedule(benchmark::State& aState)
{
    TIntCalcClass calc = LongestSchedule();
    for (auto _ : aState)
        benchmark::DoNotOptimize(calc.CalcDeposits(true, false));
}
BENCHMARK(BM_IntCalcSchedule)->Unit(benchmark::kMillisecond);

void BM_IntCalcSolve(benchmark::State& aState)
{
    const auto field = static_cast<TIntCalcCalculateInterestField>(aState.range(0));
    const TIntCalcClass forward = LongestSchedule();
    for (auto _ : aState) {
        TIntCalcClass calc;
        calc.Assign(forward);
        QString error;
        benchmark::DoNotOptimize(calc.CalcField(field, error));
    }
}
BENCHMARK(BM_IntCalcSolve)
    ->Arg(cifInterestRate)
    ->Arg(cifNumOfYears)
    ->Arg(cifAmountOfDeposit)
    ->Arg(cifDepositInc)
    ->Unit(benchmark::kMillisecond);

} // namespace
