#include "BenchMemory.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSBackgroundCalcs.h"
#include "model/socialsecurity/SSPersons.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

// The couple's claiming search: generation of every pair of claiming months,
// the calculation of each scenario and the pick of the highest lifetime income,
// then freeing the list. Each benchmark reports its phases, the scenarios, the
// best scenario's lifetime income (so that a faster search can be seen to pick
// the same one) and the peak resident memory of its own run.

namespace {

QCoreApplication& SSBenchApp()
{
    static int argc = 1;
    static char name[] = "zarq_bench_socialsecurity";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void SSBenchPerson(TSSPerson& aPerson, TDateTime aDOB, int aPIA, double aLife)
{
    aPerson.SetDOB(aDOB);
    aPerson.SetLifeExpectAge(aLife);
    aPerson.SetBenefitMethod(ssbmProjectedValue);
    aPerson.SetSSIncomeFRA(Currency(aPIA));
    aPerson.SetRetireAge(62);
}

// On 15 December 2026: a couple of 65 and 64 with projected benefits, claiming
// any month from now to 70 (3,976 scenarios).
void SSBenchCouple(TSocialSecurityData& aData)
{
    SSBenchPerson(aData.Client(), DateTime::EncodeDate(1961, 8, 10), 2600, 88);
    SSBenchPerson(aData.Spouse(), DateTime::EncodeDate(1962, 11, 20), 1100, 93);
    aData.SetIncludeSpouse(true);
    aData.ScenarioFreq = sfMonthly;
    aData.CalcPersons();
}

// A couple both under 62, claiming any month from 62 to 70 (about 9,200 scenarios).
void SSBenchYoungCouple(TSocialSecurityData& aData)
{
    SSBenchPerson(aData.Client(), DateTime::EncodeDate(1966, 3, 10), 2600, 88);
    SSBenchPerson(aData.Spouse(), DateTime::EncodeDate(1967, 9, 20), 1100, 93);
    aData.SetIncludeSpouse(true);
    aData.ScenarioFreq = sfMonthly;
    aData.CalcPersons();
}

using TSSBenchClock = std::chrono::steady_clock;

double SSBenchMs(TSSBenchClock::time_point aFrom, TSSBenchClock::time_point aTo)
{
    return std::chrono::duration<double, std::milli>(aTo - aFrom).count();
}

// A couple set up on 15 December 2026, or with aRealClock on the machine's
// own clock (whose every reading a fixed clock would hide); peak memory is
// counted from then on.
struct TSSBenchInput
{
    TSSBenchInput(void (*aSetUp)(TSocialSecurityData&), bool aRealClock)
    {
        if (!aRealClock)
            FixedClock.emplace(DateTime::EncodeDate(2026, 12, 15));
        Data = std::make_unique<TSocialSecurityData>();
        aSetUp(*Data);
        BenchResetPeakResident();
    }
    std::optional<Clock::TFixedClock> FixedClock;
    std::unique_ptr<TSocialSecurityData> Data;
};

// Generation, calculation with the pick, and freeing on the calling thread alone.
void SSBenchOneThread(benchmark::State& aState, void (*aSetUp)(TSocialSecurityData&), bool aRealClock = false)
{
    TSSBenchInput input(aSetUp, aRealClock);
    TSocialSecurityData& data = *input.Data;
    double generate = 0, calculate = 0, free = 0, best = 0;
    long long scenarios = 0;
    for (auto _ : aState) {
        auto calcs = std::make_unique<TSocialSecurityCalcs>(&data);
        const auto t0 = TSSBenchClock::now();
        calcs->GenerateAllScenarios();
        calcs->MatchSavedScenarioIDs();
        const auto t1 = TSSBenchClock::now();
        calcs->GeneratedScenarios().CalculateAll();
        const auto t2 = TSSBenchClock::now();
        scenarios += calcs->GeneratedScenarios().Count();
        if (TSSScenario* top = calcs->GeneratedScenarios().HighestIncome())
            best = top->LifetimeIncome();
        calcs.reset();
        const auto t3 = TSSBenchClock::now();
        generate += SSBenchMs(t0, t1);
        calculate += SSBenchMs(t1, t2);
        free += SSBenchMs(t2, t3);
    }
    const double n = static_cast<double>(aState.iterations());
    aState.counters["scenarios"] = static_cast<double>(scenarios) / n;
    aState.counters["generate_ms"] = generate / n;
    aState.counters["calc_pick_ms"] = calculate / n;
    aState.counters["free_ms"] = free / n;
    aState.counters["best_lifetime"] = best;
    aState.counters["peak_MB"] = BenchPeakResidentKB() / 1024.0;
}

// The search as plain records (SearchClaims): every pair scored from each
// person's tables, the best one's scenario built; one thread.
void SSBenchRecords(benchmark::State& aState, void (*aSetUp)(TSocialSecurityData&), bool aRealClock = false)
{
    TSSBenchInput input(aSetUp, aRealClock);
    TSocialSecurityData& data = *input.Data;
    double best = 0;
    long long scenarios = 0;
    for (auto _ : aState) {
        TSocialSecurityCalcs calcs(&data);
        TSSClaimSearch search;
        if (!calcs.SearchClaims(search) || !search.BestScenario) {
            aState.SkipWithError("the couple is not searched as records");
            break;
        }
        scenarios += static_cast<long long>(search.Records.size());
        best = search.BestScenario->LifetimeIncome();
    }
    aState.counters["scenarios"] = static_cast<double>(scenarios) / static_cast<double>(aState.iterations());
    aState.counters["best_lifetime"] = best;
    aState.counters["peak_MB"] = BenchPeakResidentKB() / 1024.0;
}

// The same as the windows run it: generation, then the scenarios on the thread pool.
void SSBenchPool(benchmark::State& aState, void (*aSetUp)(TSocialSecurityData&))
{
    SSBenchApp();
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 12, 15));
    TSocialSecurityData data;
    aSetUp(data);
    QThreadPool pool;
    pool.setMaxThreadCount(static_cast<int>(aState.range(0)));
    BenchResetPeakResident();
    long long scenarios = 0;
    double best = 0;
    for (auto _ : aState) {
        TSSBackgroundCalcs calcs(&data, &pool);
        std::optional<TSSRunResult> result;
        calcs.StartCalculate([&result](TSSRunResult r) { result = r; });
        // Blocks until the run's results come (with a time limit it would spin).
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (*result != ssrCompleted)
            aState.SkipWithError("run did not complete");
        scenarios += calcs.GeneratedScenarios().Count();
        if (TSSScenario* top = calcs.GeneratedScenarios().HighestIncome())
            best = top->LifetimeIncome();
    }
    aState.counters["threads"] = pool.maxThreadCount();
    aState.counters["scenarios"] = static_cast<double>(scenarios) / static_cast<double>(aState.iterations());
    aState.counters["best_lifetime"] = best;
    aState.counters["peak_MB"] = BenchPeakResidentKB() / 1024.0;
}

void BM_CoupleMonthlyOneThread(benchmark::State& aState) { SSBenchOneThread(aState, SSBenchCouple); }
BENCHMARK(BM_CoupleMonthlyOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleMonthlyPool(benchmark::State& aState) { SSBenchPool(aState, SSBenchCouple); }
BENCHMARK(BM_CoupleMonthlyPool)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleFrom62To70OneThread(benchmark::State& aState) { SSBenchOneThread(aState, SSBenchYoungCouple); }
BENCHMARK(BM_CoupleFrom62To70OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleFrom62To70OneThreadRealClock(benchmark::State& aState) { SSBenchOneThread(aState, SSBenchYoungCouple, true); }
BENCHMARK(BM_CoupleFrom62To70OneThreadRealClock)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleFrom62To70Pool(benchmark::State& aState) { SSBenchPool(aState, SSBenchYoungCouple); }
BENCHMARK(BM_CoupleFrom62To70Pool)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleMonthlyRecords(benchmark::State& aState) { SSBenchRecords(aState, SSBenchCouple); }
BENCHMARK(BM_CoupleMonthlyRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleFrom62To70Records(benchmark::State& aState) { SSBenchRecords(aState, SSBenchYoungCouple); }
BENCHMARK(BM_CoupleFrom62To70Records)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoupleFrom62To70RecordsRealClock(benchmark::State& aState) { SSBenchRecords(aState, SSBenchYoungCouple, true); }
BENCHMARK(BM_CoupleFrom62To70RecordsRealClock)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
