#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSBackgroundCalcs.h"
#include "model/socialsecurity/SSPersons.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

QCoreApplication& SSBenchApp()
{
    static int argc = 1;
    static char name[] = "zarq_bench_socialsecurity";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A couple of 65 and 64 on 15 December 2026, both with projected benefits,
// claiming any month from now to 70.
void SSBenchCouple(TSocialSecurityData& aData)
{
    const auto person = [](TSSPerson& p, TDateTime aDOB, int aPIA, double aLife) {
        p.SetDOB(aDOB);
        p.SetLifeExpectAge(aLife);
        p.SetBenefitMethod(ssbmProjectedValue);
        p.SetSSIncomeFRA(Currency(aPIA));
        p.SetRetireAge(62);
    };
    person(aData.Client(), DateTime::EncodeDate(1961, 8, 10), 2600, 88);
    person(aData.Spouse(), DateTime::EncodeDate(1962, 11, 20), 1100, 93);
    aData.SetIncludeSpouse(true);
    aData.ScenarioFreq = sfMonthly;
    aData.CalcPersons();
}

void SSBenchReport(benchmark::State& aState, long long aScenarios)
{
    aState.counters["scenarios"] = static_cast<double>(aScenarios) / static_cast<double>(aState.iterations());
    aState.counters["scenarios_per_s"] = benchmark::Counter(static_cast<double>(aScenarios), benchmark::Counter::kIsRate);
}

// Generation and every scenario's calculation as the windows run them: on the
// thread pool with all cores.
void BM_CoupleMonthlyAllCores(benchmark::State& aState)
{
    SSBenchApp();
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 12, 15));
    TSocialSecurityData data;
    SSBenchCouple(data);
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    long long scenarios = 0;
    for (auto _ : aState) {
        TSSBackgroundCalcs calcs(&data, &pool);
        std::optional<TSSRunResult> result;
        calcs.StartCalculate([&result](TSSRunResult r) { result = r; });
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (*result != ssrCompleted)
            aState.SkipWithError("run did not complete");
        scenarios += calcs.GeneratedScenarios().Count();
    }
    aState.counters["threads"] = pool.maxThreadCount();
    SSBenchReport(aState, scenarios);
}
BENCHMARK(BM_CoupleMonthlyAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on the calling thread alone, for comparison.
void BM_CoupleMonthlyOneThread(benchmark::State& aState)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 12, 15));
    TSocialSecurityData data;
    SSBenchCouple(data);
    long long scenarios = 0;
    for (auto _ : aState) {
        TSocialSecurityCalcs calcs(&data);
        calcs.Calculate();
        scenarios += calcs.GeneratedScenarios().Count();
    }
    SSBenchReport(aState, scenarios);
}
BENCHMARK(BM_CoupleMonthlyOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
