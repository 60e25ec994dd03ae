#pragma once

// The Social Security window's background calculation as its pages poll it:
// the state table over the pool run of the model, progress counted by the
// scenario tasks themselves, the memory limit each scenario checks before it
// calculates, and the quick search (an annual grid, the full-retirement-age
// dates, then narrower windows around the best scenario) as one pool task on
// its own copy of the input. Every counter the tasks touch is atomic; the
// pages read the scenario lists only once a run has ended.

#include "model/socialsecurity/SSBackgroundCalcs.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TSSCalcsAsync;

// What the tasks of one run count; shared by the run's tasks and the window.
struct TSSRunProgress
{
    std::atomic<int> Generated{0};
    std::atomic<int> Finished{0};
    std::atomic<bool> RanOutOfMemory{false};
    // The highest lifetime income calculated so far (dollars), for the progress view.
    std::atomic<double> BestLifetimeIncome{0};
    void OfferLifetimeIncome(double aValue);
};

// Lives on the window's thread; the quick search hands its list back through it.
class TSSCalcsAsyncReceiver : public QObject
{
public:
    TSSCalcsAsync* Owner = nullptr;
};

class TSSCalcsAsync : public TSSBackgroundCalcs
{
public:
    using TWorkingSetReader = std::function<std::uint64_t()>;
    using TScenarioCalc = std::function<void(TSSScenario&)>;

    // 2 GiB: a scenario whose process holds more stays uncalculated.
    static constexpr std::uint64_t MemoryLimit = 2147483648ULL;
    static bool ExceedsMemoryLimit(std::uint64_t aBytes) { return aBytes > MemoryLimit; }
    // The resident size of this process; raises ESystemError when the system cannot tell.
    static std::uint64_t ProcessWorkingSetSize();
    // aFinished of aTotal in percent, halves to even; 100 for an empty run.
    static int CalculatingPercent(int aFinished, int aTotal);

    explicit TSSCalcsAsync(TSocialSecurityData* aData, QThreadPool* aPool = nullptr);
    ~TSSCalcsAsync() override;

    // Starts a new run unless the input is missing or has errors; a run still
    // going is stopped first.
    void Calculate() override;
    // Polled by the pages: whether work still runs; idle once it has ended.
    bool Calculating();
    // Stops the run, empties the generated list and leaves the state idle.
    void StopCalculations();
    bool RanOutOfMemory() const;
    // The scenarios the run has made so far, and the share of them finished.
    int ScenarioCount() const;
    int CalculatingPercent() const;
    // The highest lifetime income of the scenarios calculated so far in this run.
    double BestLifetimeIncomeSoFar() const { return FProgress->BestLifetimeIncome.load(); }
    // Why the last run ended without results ("" when it completed).
    const QString& LastMessage() const { return FLastMessage; }

    // Replaced by tests: the process size the scenarios check, and one
    // scenario's calculation (empty: the scenario's own score, and a couple's
    // run takes the claiming search's records).
    TWorkingSetReader WorkingSetReader = &TSSCalcsAsync::ProcessWorkingSetSize;
    TScenarioCalc Calculator;

    // The quick search over aData (its own copy of the input), calculating
    // with aCalc; the best scenario's lifetime income is refined until a pass
    // leaves it unchanged, in at most MaxRefineRounds rounds. aData's
    // frequency is the same afterwards, also on a failure.
    static constexpr int MaxRefineRounds = 40;
    static void GenerateScenariosQuick(TSocialSecurityData& aData, TSocialSecurityCalcs& aGenerator,
                                       const TScenarioCalc& aCalc);

private:
    TScenarioCalc Counted(std::shared_ptr<TSSRunProgress> aProgress) const;
    void StartQuick();
    void QuickDone(int aRunID, std::shared_ptr<TSSGenScenarios> aList, bool aFailed);
    void RunEnded(int aRunID, TSSRunResult aResult);

    QThreadPool* FPool;
    std::shared_ptr<TSSCalcsAsyncReceiver> FReceiver;
    std::shared_ptr<TSSRunProgress> FProgress = std::make_shared<TSSRunProgress>();
    bool FActive = false;
    int FRunID = 0;
    QString FLastMessage;
};

// Two accumulating tick counters for timing parts of the calculation while
// tracing; one per process.
class TSSCalcTimer
{
public:
    TSSCalcTimer();
    void AddTimer1TickCounts(std::uint32_t aCount);
    void AddTimer2TickCounts(std::uint32_t aCount);
    void ResetTimer();
    std::uint32_t Calc1Count() const { return FCalc1TickCount.load(); }
    std::uint32_t Calc2Count() const { return FCalc2TickCount.load(); }
    QString CalcTime1() const { return TimeText(Calc1Count()); }
    QString CalcTime2() const { return TimeText(Calc2Count()); }
    std::int64_t TimerFrequency() const { return FTimerFrequency; }
    // aTicks as a time of day "hh:nn:ss.z".
    QString TimeText(std::uint32_t aTicks) const;

private:
    std::mutex FLock;
    std::atomic<std::uint32_t> FCalc1TickCount{0}, FCalc2TickCount{0};
    std::int64_t FTimerFrequency;
};

TSSCalcTimer& SSCalcTimer();
