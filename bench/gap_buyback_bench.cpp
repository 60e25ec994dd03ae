// The service buy-back comparison of the federal couple of the sample
// households: two years bought with a lump sum today, the pension projected
// without and with them at three life expectancies and the rate of return
// searched for each. This is what the DB Buyback Comparison page runs on
// every change of its inputs.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/SettingsRegistration.h"
#include "gap/buyback/PensionDBYOSRate.h"
#include "model/tax/tables/TaxLibrary.h"

#include "BenchHouseholdRuns.h"

#include <benchmark/benchmark.h>

namespace {

void BuyBackBench(benchmark::State& aState, std::unique_ptr<TSampleHousehold> (*aMake)(), double aYOS)
{
    HouseholdBenchSetUp();
    auto h = aMake();
    TPensionDBYOSRate calc;
    calc.SetPerson(&h->Calcs->Client());
    calc.YOS = aYOS;
    calc.PaymentMethod = bbpmLumpSum;
    calc.LumpSumValue = Currency(10000);
    calc.LumpSumDateMethod = bblsdmToday;
    calc.AddLifeExpectYears = 10;
    calc.Calculate();
    if (!calc.AbleToCalculate) {
        aState.SkipWithError("the buy-back could not be calculated");
        return;
    }
    for (auto _ : aState) {
        calc.Calculate();
        benchmark::DoNotOptimize(calc.Current.TotalAddIncome);
    }
}

void BM_GapBuyBack_FERSTwoYears(benchmark::State& aState) { BuyBackBench(aState, &MakeFederalCouple, 2); }
BENCHMARK(BM_GapBuyBack_FERSTwoYears)->Unit(benchmark::kMillisecond);

void BM_GapBuyBack_TeacherThreeYears(benchmark::State& aState) { BuyBackBench(aState, &MakeSingleTeacher, 3); }
BENCHMARK(BM_GapBuyBack_TeacherThreeYears)->Unit(benchmark::kMillisecond);

} // namespace
