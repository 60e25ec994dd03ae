// The Social Security window's background search as the scenarios page sees
// it: from Calculate until its 25 ms poll finds the end, for a couple at
// monthly frequency and in quick mode, on 1, 2 and all cores; with the
// longest gap between two polls, which shows a window that would freeze.

#include "calculators/socialsecurity/SSCalcAsync.h"
#include "calculators/socialsecurity/SSCalcScenarios.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSPersons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>

#include <algorithm>
#include <chrono>
#include <optional>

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

// A couple both under 62 claiming any month from 62 to 70 (about 9,200 scenarios).
void SSWindowBenchYoungCouple(TSocialSecurityData& aData)
{
    SSWindowBenchCouple(aData, sfMonthly);
    aData.Client().SetDOB(DateTime::EncodeDate(1966, 3, 10));
    aData.Spouse().SetDOB(DateTime::EncodeDate(1967, 9, 20));
    aData.Client().SetSSIncomeFRA(Currency(2600));
    aData.Spouse().SetSSIncomeFRA(Currency(1100));
    aData.CalcPersons();
}

double SSWindowBenchMs(std::chrono::steady_clock::time_point aFrom)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aFrom).count();
}

// What the scenarios page does from Calculate to its first screen, on one
// pool thread: the run, then the quick selects, the saved IDs, the analysis'
// rate, the list sorted on lifetime income and its first 30 rows' texts.
// range(0): 0 the window's monthly couple, 1 the 9,216-scenario couple;
// range(1): 1 the search's records, 0 every scenario generated;
// range(2): 1 the machine's own clock.
void BM_WindowRunToFirstScreen(benchmark::State& aState)
{
    SSWindowBenchApp();
    std::optional<Clock::TFixedClock> clock;
    if (aState.range(2) == 0)
        clock.emplace(DateTime::EncodeDate(2026, 12, 15));
    TSocialSecurityData data;
    if (aState.range(0) == 0)
        SSWindowBenchCouple(data, sfMonthly);
    else
        SSWindowBenchYoungCouple(data);
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    double run = 0, page = 0, selects = 0, sort = 0, best = 0;
    long long built = 0, scenarios = 0;
    for (auto _ : aState) {
        TSSCalcsAsync calcs(&data, &pool);
        calcs.SearchClaimsFirst = aState.range(1) != 0;
        const auto t0 = std::chrono::steady_clock::now();
        calcs.Calculate();
        while (calcs.Calculating())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        run += SSWindowBenchMs(t0);
        const auto t1 = std::chrono::steady_clock::now();
        calcs.UpdateQuickSelectScenarios();
        calcs.SaveGeneratedScenarios();
        calcs.UpdateScenarioAnalysis();
        selects += SSWindowBenchMs(t1);
        const auto t2 = std::chrono::steady_clock::now();
        TSSScenarioListModel list(&calcs, nullptr);
        TSSScenarioSortModel sorted;
        sorted.setSourceModel(&list);
        sorted.setSortRole(Qt::UserRole);
        list.Reload();
        sorted.sort(TSSScenarioListModel::colLifetimeIncome, Qt::DescendingOrder);
        sort += SSWindowBenchMs(t2);
        for (int r = 0; r < std::min(30, sorted.rowCount()); ++r)
            for (int c = 0; c < TSSScenarioListModel::colCount; ++c)
                benchmark::DoNotOptimize(sorted.data(sorted.index(r, c), Qt::DisplayRole));
        page += SSWindowBenchMs(t1);
        const TSSGenScenarios& rows = calcs.GeneratedScenarios();
        scenarios += rows.Count();
        for (int i = 0; i < rows.Count(); ++i)
            built += rows.Built(i) != nullptr;
        if (const TSSScenario* top = rows.HighestIncome())
            best = top->LifetimeIncome();
    }
    const double n = static_cast<double>(aState.iterations());
    aState.counters["scenarios"] = static_cast<double>(scenarios) / n;
    aState.counters["built"] = static_cast<double>(built) / n;
    aState.counters["run_ms"] = run / n;
    aState.counters["page_ms"] = page / n;
    aState.counters["selects_ms"] = selects / n;
    aState.counters["sort_ms"] = sort / n;
    aState.counters["best_lifetime"] = best;
}
BENCHMARK(BM_WindowRunToFirstScreen)
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
