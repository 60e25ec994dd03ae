#pragma once

// The claiming analysis run in the background: generation as one task on a
// thread kept for it, then the scenarios' calculations on the pool, one
// task a thread, each taking a few scenarios at a time until none are left. Every task
// works on its own copy of the input taken when the run starts, and hands its
// results back through a queued call to the thread that started the run, so
// the user-interface thread never blocks and never waits for a task. Stopping
// (or destroying the object) only sets a flag the tasks read; a task that
// fails or is stopped still reports back and counts as finished.

#include "model/socialsecurity/SSCalcClass.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QThreadPool;
class TSSBackgroundCalcs;

ZARQ_ENUM(TSSRunResult, ssrCompleted, ssrCancelled, ssrFailed)

// Lives on the starting thread; queued results arrive through it.
class TSSCalcReceiver : public QObject
{
public:
    TSSBackgroundCalcs* Owner = nullptr;
};

class TSSBackgroundCalcs : public TSocialSecurityCalcs
{
public:
    using TFinished = std::function<void(TSSRunResult)>;

    // aPool null: the application's global pool.
    explicit TSSBackgroundCalcs(TSocialSecurityData* aData, QThreadPool* aPool = nullptr);
    ~TSSBackgroundCalcs() override;

    // Starts a run and answers at once; a run still going is stopped first.
    // aFinished runs once, on this thread, when the run has ended.
    void StartCalculate(TFinished aFinished);
    // The asynchronous run without a callback.
    void Calculate() override { StartCalculate({}); }
    bool Running() const { return FRunning; }
    // Waits for the generations still going, of every object: a stopped one
    // ends at its next check of the flag.
    static void WaitForGenerations();

    // One scenario's calculation as the tasks run it; each task holds its own
    // copy, so it must not refer to this object. Set only by tests; empty, a
    // task scores its scenarios from tables of its own.
    std::function<void(TSSScenario&)> ScenarioCalculator;
    // A couple's run takes the claiming search's records, each row's scenario
    // built when asked for, unless a scenario calculator is set (and not only
    // for the input the search cannot price) or the search cannot price the input.
    bool SearchClaimsFirst = true;

protected:
    // The scenario calculator is for the input the search cannot price only.
    bool FCalculatorForFallback = false;

private:
    struct TChunk;
    struct TRunWork;
    void GenerationDone(int aRunID, std::shared_ptr<TSSGenScenarios> aList, bool aFailed);
    struct TRecordSource;
    using TRunInput = std::shared_ptr<std::unique_ptr<TSocialSecurityData>>;
    void SearchDone(int aRunID, std::shared_ptr<TSSClaimSearch> aSearch, TRunInput aInput, TSSCompareIncomeMethod aMethod,
                    double aRate);
    // The scenario of a search's record, built and scored on the run's input.
    std::unique_ptr<TSSScenario> RecordScenario(TRecordSource& aSource, const TSSClaimRecord& aRecord);
    void ChunkDone(int aRunID, std::size_t aIndex, std::shared_ptr<TChunk> aChunk);
    void Finish(TSSRunResult aResult);

    QThreadPool* FPool;
    std::shared_ptr<TSSCalcReceiver> FReceiver;
    std::shared_ptr<const TSocialSecurityData> FSnapshot;
    std::vector<std::shared_ptr<TChunk>> FChunks;
    std::shared_ptr<TRunWork> FWork;
    std::size_t FPending = 0;
    bool FRunFailed = false;
    int FRunID = 0;
    bool FRunning = false;
    TFinished FFinished;
};
