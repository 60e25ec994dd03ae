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

// Cents of an amount times a rate: the plain extended product against the
// routine that keeps exact halves, on a percent rate and on a computed one.
static void BM_CentsOfProductExtended(benchmark::State& state)
{
    const long double rate = state.range(0) == 0 ? 0.22L : 1.0L / 12;
    Currency v = Currency::FromRaw(12345678);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CentsHalfEven(v.ToExtended() * rate).Raw());
        v = v + Currency::FromRaw(100);
    }
}
BENCHMARK(BM_CentsOfProductExtended)->Arg(0)->Arg(1);

static void BM_CentsHalfEvenOf(benchmark::State& state)
{
    const long double rate = state.range(0) == 0 ? 0.22L : 1.0L / 12;
    Currency v = Currency::FromRaw(12345678);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CentsHalfEvenOf(v, rate).Raw());
        v = v + Currency::FromRaw(100);
    }
}
BENCHMARK(BM_CentsHalfEvenOf)->Arg(0)->Arg(1);

// The same cents of a percent whose decimal form was found once, as a tax
// bracket keeps it.
static void BM_CentsHalfEvenOfBillionths(benchmark::State& state)
{
    const std::int64_t billionths = ExactBillionthsOf(0.22L);
    Currency v = Currency::FromRaw(12345678);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CentsHalfEvenOfBillionths(v, billionths).Raw());
        v = v + Currency::FromRaw(100);
    }
}
BENCHMARK(BM_CentsHalfEvenOfBillionths);

#include "foundation/routines/DateRoutines.h"
#include "foundation/types/DateTime.h"

#include <cstdint>
#include <vector>

// A projection's dates: month ends and mid-month days of forty years, each
// moved by a few months or aged against a birth date.
static std::vector<TDateTime> BenchMonthDates()
{
    std::vector<TDateTime> dates;
    for (int y = 2026; y < 2066; ++y)
        for (int m = 1; m <= 12; ++m) {
            dates.push_back(DateTime::EncodeDate(y, m, DateTime::DaysInAMonth(y, m)));
            dates.push_back(DateTime::EncodeDate(y, m, 15));
        }
    return dates;
}

static void BM_IncMonth(benchmark::State& state)
{
    const std::vector<TDateTime> dates = BenchMonthDates();
    for (auto _ : state)
        for (std::size_t i = 0; i < dates.size(); ++i)
            benchmark::DoNotOptimize(DateTime::IncMonth(dates[i], static_cast<int>(i % 25) - 12));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}
BENCHMARK(BM_IncMonth);

static void BM_CalculateAge(benchmark::State& state)
{
    const std::vector<TDateTime> dates = BenchMonthDates();
    const TDateTime born = DateTime::EncodeDate(1962, 7, 14);
    for (auto _ : state)
        for (const TDateTime d : dates)
            benchmark::DoNotOptimize(CalculateAge(born, d));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}
BENCHMARK(BM_CalculateAge);
