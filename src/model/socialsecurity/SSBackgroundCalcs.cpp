#include "model/socialsecurity/SSBackgroundCalcs.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

// The scenarios of one run, which every task takes from in turns.
struct TSSBackgroundCalcs::TRunWork
{
    std::vector<std::unique_ptr<TSSScenario>> Scenarios;
    std::atomic<std::size_t> Next{0};
};

struct TSSBackgroundCalcs::TChunk
{
    std::shared_ptr<TRunWork> Work;
    // The task's own copy of the input, which the scenarios it took point to until they are back.
    std::unique_ptr<TSocialSecurityData> Data;
    bool Failed = false;
    bool Stopped = false;
};

namespace {

// Scenarios a task takes at a time: few enough that the threads finish
// together, enough that taking them costs nothing (one scores in microseconds).
constexpr std::size_t SSBackgroundTake = 64;

// Generation makes every scenario of a run, a few kilobytes each. On a thread
// of its own it always allocates from the same heap, where the scenarios of
// the run before were freed: one heap's worth of memory, warm, instead of a
// fresh one grown page by page on whichever pool thread took the task.
QThreadPool& SSBackgroundGenerationPool()
{
    // Never freed: its one thread waits, idle, until the process ends. A
    // generation still going when the application closes is waited for then,
    // before the program's statics it reads are destroyed under it.
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        qAddPostRoutine(&TSSBackgroundCalcs::WaitForGenerations);
        return p;
    }();
    return *pool;
}

void SSBackgroundDeleteReceiver(TSSCalcReceiver* aReceiver)
{
    // While the application is going, the last holder can be a queued result
    // that Qt frees with its event list locked: posting from there would wait
    // for that lock for ever, and no loop would run the posted delete anyway.
    if ((QCoreApplication::closingDown() || !QCoreApplication::instance()) &&
        aReceiver->thread() == QThread::currentThread()) {
        delete aReceiver;
        return;
    }
    // The last holder may be a pool thread: the object goes on its own thread.
    aReceiver->deleteLater();
}

} // namespace

TSSBackgroundCalcs::TSSBackgroundCalcs(TSocialSecurityData* aData, QThreadPool* aPool)
    : TSocialSecurityCalcs(aData), FPool(aPool ? aPool : QThreadPool::globalInstance()),
      FReceiver(new TSSCalcReceiver, SSBackgroundDeleteReceiver)
{
    FReceiver->Owner = this;
}

TSSBackgroundCalcs::~TSSBackgroundCalcs()
{
    StopCalculations();
    // Results still on their way find no owner and are freed; nothing waits.
    FReceiver->Owner = nullptr;
}

void TSSBackgroundCalcs::WaitForGenerations()
{
    SSBackgroundGenerationPool().waitForDone();
}

void TSSBackgroundCalcs::StartCalculate(TFinished aFinished)
{
    if (FRunning) {
        StopCalculations();
        ++FRunID;
        FChunks.clear();
        FWork.reset();
    }
    FFinished = std::move(aFinished);
    FRunning = true;
    FRunFailed = false;
    const int runID = ++FRunID;
    GeneratedScenarios().Clear();
    CalcState = csGenerating;

    auto snapshot = std::make_shared<TSocialSecurityData>();
    snapshot->Assign(Data());
    FSnapshot = snapshot;
    std::shared_ptr<TSSCalcReceiver> receiver = FReceiver;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    SetStopFlag(stop);
    const bool search = SearchClaimsFirst && (!ScenarioCalculator || FCalculatorForFallback);
    const TSSCompareIncomeMethod method = GeneratedScenarios().CompareIncomeMethod();
    const double rate = SSAnalysisRate(Data());
    SSBackgroundGenerationPool().start([snapshot, receiver, stop, runID, search, method, rate]() {
        auto data = std::make_shared<std::unique_ptr<TSocialSecurityData>>(std::make_unique<TSocialSecurityData>());
        std::shared_ptr<TSSGenScenarios> list;
        bool failed = false;
        try {
            (*data)->Assign(*snapshot);
            TSocialSecurityCalcs generator(data->get());
            generator.SetStopFlag(stop);
            auto found = std::make_shared<TSSClaimSearch>();
            if (search && generator.SearchClaims(*found, method, rate)) {
                QMetaObject::invokeMethod(
                    receiver.get(),
                    [receiver, runID, found, data, method, rate]() {
                        if (receiver->Owner)
                            receiver->Owner->SearchDone(runID, found, data, method, rate);
                    },
                    Qt::QueuedConnection);
                return;
            }
            generator.GenerateAllScenarios();
            list = std::make_shared<TSSGenScenarios>();
            for (auto& scenario : generator.GeneratedScenarios().ExtractAll())
                list->Add(std::move(scenario));
        } catch (...) {
            failed = true;
            list.reset();
        }
        QMetaObject::invokeMethod(
            receiver.get(),
            [receiver, runID, list, data, failed]() {
                if (receiver->Owner)
                    receiver->Owner->GenerationDone(runID, list, failed);
            },
            Qt::QueuedConnection);
    });
}

// What builds a run's rows: the run's own copy of the input, so that a row
// built later is the scenario the run searched, whatever the input has become.
struct TSSBackgroundCalcs::TRecordSource
{
    TRunInput Input;
    std::unique_ptr<TSocialSecurityCalcs> Calcs;
    std::unique_ptr<TSSScoreTables> Tables;
    double Rate = 0;
};

std::unique_ptr<TSSScenario> TSSBackgroundCalcs::RecordScenario(TRecordSource& aSource, const TSSClaimRecord& aRecord)
{
    TSocialSecurityData& input = **aSource.Input;
    if (!aSource.Calcs)
        aSource.Calcs = std::make_unique<TSocialSecurityCalcs>(&input);
    auto scenario = aSource.Calcs->PairScenario(aRecord.ClientDate, aRecord.SpouseDate);
    if (!scenario)
        return nullptr;
    if (!aSource.Tables || !aSource.Tables->For(input, scenario->CurrYear()))
        aSource.Tables = std::make_unique<TSSScoreTables>(input, scenario->CurrYear());
    scenario->SetTimeValueRate(aSource.Rate);
    scenario->CalculateScore(*aSource.Tables);
    scenario->SetData(&Data());
    return scenario;
}

void TSSBackgroundCalcs::SearchDone(int aRunID, std::shared_ptr<TSSClaimSearch> aSearch, TRunInput aInput,
                                    TSSCompareIncomeMethod aMethod, double aRate)
{
    if (aRunID != FRunID)
        return;
    if (Stopping()) {
        Finish(ssrCancelled);
        return;
    }
    if (aSearch->BestScenario)
        aSearch->BestScenario->SetData(&Data());
    auto source = std::make_shared<TRecordSource>();
    source->Input = std::move(aInput);
    source->Rate = aRate;
    GeneratedScenarios().SetRecords(std::move(*aSearch), aMethod, aRate, [this, source](const TSSClaimRecord& aRecord) {
        return RecordScenario(*source, aRecord);
    });
    MatchSavedScenarioIDs();
    GeneratedScenarios().AfterCalculate();
    Finish(ssrCompleted);
}

void TSSBackgroundCalcs::GenerationDone(int aRunID, std::shared_ptr<TSSGenScenarios> aList, bool aFailed)
{
    if (aRunID != FRunID)
        return;
    if (aFailed || !aList) {
        Finish(ssrFailed);
        return;
    }
    if (Stopping()) {
        Finish(ssrCancelled);
        return;
    }
    TSSGenScenarios& generated = GeneratedScenarios();
    for (auto& scenario : aList->ExtractAll()) {
        scenario->SetData(&Data());
        generated.Add(std::move(scenario));
    }
    MatchSavedScenarioIDs();
    CalcState = csCalculating;
    if (generated.Count() == 0) {
        generated.AfterCalculate();
        Finish(ssrCompleted);
        return;
    }

    // One task a thread, each with one copy of the input and one set of
    // tables, taking scenarios in turns until none are left.
    auto work = std::make_shared<TRunWork>();
    work->Scenarios = generated.ExtractAll();
    FWork = work;
    const std::size_t tasks = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(1, FPool->maxThreadCount())),
        (work->Scenarios.size() + SSBackgroundTake - 1) / SSBackgroundTake);
    FChunks.assign(tasks, nullptr);
    FPending = tasks;
    std::shared_ptr<TSSCalcReceiver> receiver = FReceiver;
    std::shared_ptr<const TSocialSecurityData> snapshot = FSnapshot;
    std::shared_ptr<std::atomic<bool>> stop = StopFlag();
    for (std::size_t index = 0; index < tasks; ++index) {
        auto chunk = std::make_shared<TChunk>();
        chunk->Work = work;
        FPool->start([calculate = ScenarioCalculator, chunk, receiver, snapshot, stop, runID = aRunID, index]() {
            std::unique_ptr<TSSScoreTables> tables;
            bool ready = true;
            try {
                chunk->Data = std::make_unique<TSocialSecurityData>();
                chunk->Data->Assign(*snapshot);
                if (!calculate)
                    tables = std::make_unique<TSSScoreTables>(*chunk->Data, chunk->Work->Scenarios.front()->CurrYear());
            } catch (...) {
                // The others take this task's share.
                chunk->Failed = true;
                ready = false;
            }
            TRunWork& work = *chunk->Work;
            while (ready) {
                const std::size_t from = work.Next.fetch_add(SSBackgroundTake);
                if (from >= work.Scenarios.size())
                    break;
                const std::size_t to = std::min(work.Scenarios.size(), from + SSBackgroundTake);
                for (std::size_t i = from; i < to && ready; ++i) {
                    if (stop->load()) {
                        chunk->Stopped = true;
                        ready = false;
                        break;
                    }
                    TSSScenario& scenario = *work.Scenarios[i];
                    scenario.SetData(chunk->Data.get());
                    try {
                        if (calculate)
                            calculate(scenario);
                        else if (tables->For(*chunk->Data, scenario.CurrYear()))
                            scenario.CalculateScore(*tables);
                        else
                            scenario.CalculateScore();
                    } catch (...) {
                        // The scenario drops out; the others still count.
                        scenario.Client().HasCalcErrors = true;
                        chunk->Failed = true;
                    }
                }
            }
            QMetaObject::invokeMethod(
                receiver.get(),
                [receiver, runID, index, chunk]() {
                    if (receiver->Owner)
                        receiver->Owner->ChunkDone(runID, index, chunk);
                },
                Qt::QueuedConnection);
        });
    }
}

void TSSBackgroundCalcs::ChunkDone(int aRunID, std::size_t aIndex, std::shared_ptr<TChunk> aChunk)
{
    if (aRunID != FRunID || aIndex >= FChunks.size() || !FWork)
        return;
    FRunFailed = FRunFailed || aChunk->Failed;
    // Kept until every task is back: the scenarios it scored point to its input.
    FChunks[aIndex] = aChunk;
    if (--FPending > 0)
        return;
    bool stopped = false;
    for (auto& chunk : FChunks)
        stopped = stopped || chunk->Stopped;
    std::shared_ptr<TRunWork> work = std::move(FWork);
    TSSGenScenarios& generated = GeneratedScenarios();
    // Scenarios no task could take (every one failed to start) drop out.
    const std::size_t taken = std::min(work->Next.load(), work->Scenarios.size());
    if (!stopped && taken < work->Scenarios.size())
        FRunFailed = true;
    for (std::size_t i = 0; i < work->Scenarios.size(); ++i) {
        std::unique_ptr<TSSScenario>& scenario = work->Scenarios[i];
        scenario->SetData(&Data());
        if (i >= taken)
            scenario->Client().HasCalcErrors = true;
        generated.Add(std::move(scenario));
    }
    FChunks.clear();
    if (stopped) {
        generated.Clear();
        Finish(ssrCancelled);
        return;
    }
    generated.AfterCalculate();
    Finish(FRunFailed ? ssrFailed : ssrCompleted);
}

void TSSBackgroundCalcs::Finish(TSSRunResult aResult)
{
    CalcState = csIdle;
    FWork.reset();
    FRunning = false;
    FSnapshot.reset();
    if (auto finished = std::move(FFinished)) {
        FFinished = {};
        finished(aResult);
    }
}
