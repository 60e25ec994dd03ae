#include "foundation/types/Clock.h"
#include "model/tax/rmd/RMDAccount.h"
#include "model/tax/retirement/RetireTaxCalc.h"
#include "model/tax/timevalue/TimeValue.h"

#include <benchmark/benchmark.h>

static void BM_CalcRate(benchmark::State& state)
{
    long double fv = 1628.894627L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcRate(10, -50, -1000, fv, 0));
        fv += 0.01L;
    }
}
BENCHMARK(BM_CalcRate);

// The RMD calculator's comparison: a schedule rebuilt once per search pass.
static void BM_RMDTargetAgeSearch(benchmark::State& state)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 6, 15));
    TRMDAccount account;
    account.SetClientsDOB(DateTime::EncodeDate(1950, 12, 31));
    account.SetRateOfReturn(5);
    account.SetCalcType(rmdctCompare);
    account.SetCompareType(rmdctTargetRMDAge);
    account.SetTargetMatchStartAge(76);
    account.SetTargetMatchTargetAge(85);
    account.SetTargetMatchCOLA(3);
    int value = 500000;
    for (auto _ : state) {
        account.SetAccountValue(Currency(value++));
        benchmark::DoNotOptimize(account.YearCount());
    }
}
BENCHMARK(BM_RMDTargetAgeSearch);

// The engine's yearly questions: a year's schedule built (deduction shift, state
// rates merged in) and a shortfall grossed up on top of a salary.
static void BM_RetireYearGrossUp(benchmark::State& state)
{
    TTaxTableTiers stateTiers;
    stateTiers.Add(Currency(-1), 4.5);
    int need = 20000;
    for (auto _ : state) {
        TRetireTaxCalc calc;
        calc.TaxTableTiers().Assign(TFederal2024Joint().TaxTableTiers());
        calc.TaxTableTiers().AddDeduction(Currency(29200));
        calc.TaxTableTiers().CombineTables(stateTiers);
        calc.TaxTableTiers().Configure();
        benchmark::DoNotOptimize(calc.GetPreTaxIncomeNeeded(Currency(need++), Currency(45000)));
    }
}
BENCHMARK(BM_RetireYearGrossUp);
