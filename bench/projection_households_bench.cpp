// The sample households of the projection tests, recalculated in full as
// after any change (every account invalidated, then the results read), with
// the tax-neutral and with the tax-wise pass; and one bare pass over the
// same household's monthly ledgers, the floor a projection cannot go below.

#include "BenchHouseholdRuns.h"

#include "model/accounts/accumulation/DCAccount.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_HouseholdRecalculation(benchmark::State& aState)
{
    const int index = static_cast<int>(aState.range(0));
    const bool taxWise = aState.range(1) != 0;
    std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(index, taxWise);
    TRetireCalcs& calcs = *h->Calcs;
    for (auto _ : aState) {
        calcs.DataChanged();
        benchmark::DoNotOptimize(calcs.RetireValues().MonthlyValues().Count());
        benchmark::DoNotOptimize(calcs.RetireValues().RetireSavingsNeeded());
    }
    aState.SetLabel(std::string(HouseholdBenchNames[index]) + (taxWise ? " tax-wise" : " tax-neutral"));
    aState.counters["recalcs/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HouseholdRecalculation)->ArgsProduct({{0, 1, 2}, {0, 1}});

// The private couple's tax-wise recalculation on the machine's clock: the
// households keep a fixed today, which would hide what reading the clock costs.
void BM_HouseholdRecalculationRealClock(benchmark::State& aState)
{
    std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(2, true);
    Clock::Reset();
    TRetireCalcs& calcs = *h->Calcs;
    for (auto _ : aState) {
        calcs.DataChanged();
        benchmark::DoNotOptimize(calcs.RetireValues().MonthlyValues().Count());
        benchmark::DoNotOptimize(calcs.RetireValues().RetireSavingsNeeded());
    }
    aState.SetLabel("private tax-wise, real clock");
}
BENCHMARK(BM_HouseholdRecalculationRealClock)->UseRealTime();

// The federal couple's tax-wise recalculation after an edit of a date the
// need periods are made from: the client's date of birth moves a day and back
// between runs, so no run can take the last run's periods back.
void BM_HouseholdRecalculationAfterADateEdit(benchmark::State& aState)
{
    std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(1, true);
    TRetireCalcs& calcs = *h->Calcs;
    const TDateTime born = calcs.Client().DOB();
    int run = 0;
    for (auto _ : aState) {
        calcs.Client().SetDOB(born + (++run % 2));
        calcs.DataChanged();
        benchmark::DoNotOptimize(calcs.RetireValues().MonthlyValues().Count());
        benchmark::DoNotOptimize(calcs.RetireValues().RetireSavingsNeeded());
    }
    aState.SetLabel("federal tax-wise, birth date edited");
}
BENCHMARK(BM_HouseholdRecalculationAfterADateEdit);

// The teacher with a later life expectancy (range 0: the age at death; the
// tests' teacher has 67, a projection of 3 years), the 403(b) holding enough
// to draw on in every year: how a recalculation grows with the length of the
// projection. Range 1 as in BM_HouseholdRecalculation.
void BM_HouseholdLongerProjection(benchmark::State& aState)
{
    const int lifeAge = static_cast<int>(aState.range(0));
    const bool taxWise = aState.range(1) != 0;
    std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(0, taxWise);
    TRetireCalcs& calcs = *h->Calcs;
    calcs.Client().SetRetireLifeExpectAgeData(lifeAge);
    // The teacher retires at 64 with 60,000: the same a year for every year after.
    if (h->Teacher403b)
        h->Teacher403b->SetActBalance(Currency(20000.0 * (lifeAge - 64)));
    calcs.DataChanged();
    const int months = calcs.RetireValues().MonthlyValues().Count();
    for (auto _ : aState) {
        calcs.DataChanged();
        benchmark::DoNotOptimize(calcs.RetireValues().MonthlyValues().Count());
        benchmark::DoNotOptimize(calcs.RetireValues().RetireSavingsNeeded());
    }
    aState.SetLabel("teacher to " + std::to_string(lifeAge) + ", " + std::to_string(months) + " months" +
                    (taxWise ? ", tax-wise" : ", tax-neutral"));
    aState.counters["recalcs/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HouseholdLongerProjection)->ArgsProduct({{67, 77, 87, 97}, {0, 1}});

// One read of every month of every ledger the projection filled, with no
// work beyond a sum.
void BM_HouseholdBareLedgerPass(benchmark::State& aState)
{
    const int index = static_cast<int>(aState.range(0));
    std::unique_ptr<TSampleHousehold> h = HouseholdBenchMake(index, false);
    const THouseholdLedgers ledgers(*h);
    for (auto _ : aState)
        benchmark::DoNotOptimize(ledgers.BarePass());
    aState.SetLabel(HouseholdBenchNames[index]);
    aState.counters["passes/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HouseholdBareLedgerPass)->Arg(0)->Arg(1)->Arg(2);

} // namespace
