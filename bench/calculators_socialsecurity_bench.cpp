// The Social Security window's background search as the scenarios page sees
// it: from Calculate until its 25 ms poll finds the end, for a couple at
// monthly frequency and in quick mode, on 1, 2 and all cores; with the
// longest gap between two polls, which shows a window that would freeze.

#include "calculators/socialsecurity/SSCalcAsync.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSPersons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QCoreApplication& SSWindowBenchApp()
{
    static int argc = 1;
    static char name[] = "zarq_bench_calculators_socialsecurity";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    return *QCoreApplication::instance();
}

void SSWindowBenchCouple(TSocialSecurityData& aData, TScenarioFrequency aFrequency)
{
    aData.SetCOLAMethod(ssim10YearAvg);
    for (TClientSpouse cs : {csClient, csSpouse}) {
        TSSPerson& p = aData.GetPerson(cs);
        p.SetDOB(cs == csClient ? DateTime::EncodeDate(1964, 6, 15) : DateTime::EncodeDate(1965, 9, 10));
        p.SetLifeExpectAge(cs == csClient ? 90 : 92);
        p.SetBenefitMethod(ssbmProjectedValue);
        p.SetSSIncomeFRA(Currency(cs == csClient ? 2000 : 800));
        p.SetRetireAge(62);
        p.SetRetireMonth(1);
    }
    aData.SetIncludeSpouse(true);
    aData.ScenarioFreq = aFrequency;
    aData.CalcPersons();
}

void SSWindowBenchRun(benchmark::State& aState, TScenarioFrequency aFrequency)
{
    SSWindowBenchApp();
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 12, 15));
    TSocialSecurityData data;
    SSWindowBenchCouple(data, aFrequency);
    QThreadPool pool;
    const int threads = aState.range(0) > 0 ? static_cast<int>(aState.range(0)) : QThread::idealThreadCount();
    pool.setMaxThreadCount(threads);
    long long scenarios = 0;
    qint64 longestGap = 0;
    for (auto _ : aState) {
        TSSCalcsAsync calcs(&data, &pool);
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(25);
        QElapsedTimer sincePoll;
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            longestGap = std::max(longestGap, sincePoll.restart());
            if (!calcs.Calculating())
                loop.quit();
        });
        calcs.Calculate();
        sincePoll.start();
        poll.start();
        loop.exec();
        scenarios += calcs.GeneratedScenarios().Count();
    }
    const double n = static_cast<double>(aState.iterations());
    aState.counters["threads"] = threads;
    aState.counters["scenarios"] = static_cast<double>(scenarios) / n;
    aState.counters["scenarios_per_s"] = benchmark::Counter(static_cast<double>(scenarios), benchmark::Counter::kIsRate);
    aState.counters["longest_poll_gap_ms"] = static_cast<double>(longestGap);
}

void BM_WindowSearchCoupleMonthly(benchmark::State& aState) { SSWindowBenchRun(aState, sfMonthly); }
BENCHMARK(BM_WindowSearchCoupleMonthly)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowSearchCoupleQuick(benchmark::State& aState) { SSWindowBenchRun(aState, sfQuick); }
BENCHMARK(BM_WindowSearchCoupleQuick)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
