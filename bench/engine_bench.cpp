#include "model/accountbase/ActRetireMonths.h"
#include "foundation/types/DateTime.h"

#include <benchmark/benchmark.h>

namespace {

// Forty years of month ends with growth and a monthly draw.
void FillFortyYears(TActRetireMonths& aLedger)
{
    int year = 2030, month = 1;
    for (int i = 0; i < 40 * 12; ++i) {
        const TDateTime date = DateTime::EndOfTheMonth(DateTime::EncodeDate(year, month, 1));
        TActRetireMonth& m = aLedger.AddMonth(1.004, 0, Currency(1000000 - 1500 * i), 65 + i / 12.0, date);
        m.SetDistNoBalanceAdj(rartRestrictedNeed, Currency(4000));
        if (i % 12 == 11)
            m.DepositFunds(radtTransfer, Currency(1000));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

void BM_LedgerRecalcFortyYears(benchmark::State& aState)
{
    TActRetireMonths ledger;
    FillFortyYears(ledger);
    for (auto _ : aState) {
        ledger.RecalcFrom(0, false);
        benchmark::DoNotOptimize(ledger.Last().Balance());
    }
}
BENCHMARK(BM_LedgerRecalcFortyYears);

// A recalculation clears every ledger and fills it again month by month.
void BM_LedgerRefillFortyYears(benchmark::State& aState)
{
    TActRetireMonths ledger;
    FillFortyYears(ledger);
    for (auto _ : aState) {
        ledger.Clear();
        FillFortyYears(ledger);
        benchmark::DoNotOptimize(ledger.Last().Balance());
    }
}
BENCHMARK(BM_LedgerRefillFortyYears);

void BM_LedgerEstMaxDistFortyYears(benchmark::State& aState)
{
    TActRetireMonths ledger;
    FillFortyYears(ledger);
    for (auto _ : aState)
        benchmark::DoNotOptimize(ledger.EstMaxDist(0, {}));
}
BENCHMARK(BM_LedgerEstMaxDistFortyYears);

void BM_LedgerAnnualizeFortyYears(benchmark::State& aState)
{
    TActRetireMonths ledger;
    FillFortyYears(ledger);
    TActRetireMonths annual;
    for (auto _ : aState) {
        ledger.AnnualizeValues(annual);
        benchmark::DoNotOptimize(annual.Count());
    }
}
BENCHMARK(BM_LedgerAnnualizeFortyYears);

} // namespace
