#include "model/socialsecurity/SSBackgroundCalcs.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

struct TSSBackgroundCalcs::TChunk
{
    std::vector<std::unique_ptr<TSSScenario>> Scenarios;
    // The task's own copy of the input, which the scenarios point to until they are back.
    std::unique_ptr<TSocialSecurityData> Data;
    bool Failed = false;
    bool Stopped = false;
};

namespace {

// Scenarios per task: enough tasks to keep every thread busy to the end, yet
// enough scenarios in each to outweigh its copy of the input and its tables
// (a scenario scores in a few microseconds).
std::size_t SSBackgroundChunkSize(std::size_t aCount, int aThreads)
{
    const std::size_t tasks = static_cast<std::size_t>(std::max(1, aThreads)) * 4;
    return std::max<std::size_t>(1024, (aCount + tasks - 1) / tasks);
}

// Generation makes every scenario of a run, a few kilobytes each. On a thread
// of its own it always allocates from the same heap, where the scenarios of
// the run before were freed: one heap's worth of memory, warm, instead of a
// fresh one grown page by page on whichever pool thread took the task.
QThreadPool& SSBackgroundGenerationPool()
{
    // Never freed: its one thread waits, idle, until the process ends.
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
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

void TSSBackgroundCalcs::StartCalculate(TFinished aFinished)
{
    if (FRunning) {
        StopCalculations();
        ++FRunID;
        FChunks.clear();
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
    SSBackgroundGenerationPool().start([snapshot, receiver, stop, runID]() {
        auto data = std::make_shared<std::unique_ptr<TSocialSecurityData>>(std::make_unique<TSocialSecurityData>());
        std::shared_ptr<TSSGenScenarios> list;
        bool failed = false;
        try {
            (*data)->Assign(*snapshot);
            TSocialSecurityCalcs generator(data->get());
            generator.SetStopFlag(stop);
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

    const std::size_t size = SSBackgroundChunkSize(static_cast<std::size_t>(generated.Count()), FPool->maxThreadCount());
    FChunks.clear();
    std::vector<std::unique_ptr<TSSScenario>> all = generated.ExtractAll();
    for (std::size_t from = 0; from < all.size(); from += size) {
        auto chunk = std::make_shared<TChunk>();
        chunk->Data = std::make_unique<TSocialSecurityData>();
        for (std::size_t i = from; i < std::min(all.size(), from + size); ++i)
            chunk->Scenarios.push_back(std::move(all[i]));
        FChunks.push_back(chunk);
    }
    FPending = FChunks.size();
    std::shared_ptr<TSSCalcReceiver> receiver = FReceiver;
    std::shared_ptr<const TSocialSecurityData> snapshot = FSnapshot;
    std::shared_ptr<std::atomic<bool>> stop = StopFlag();
    for (std::size_t index = 0; index < FChunks.size(); ++index) {
        std::shared_ptr<TChunk> chunk = FChunks[index];
        FChunks[index].reset();
        FPool->start([calculate = ScenarioCalculator, chunk, receiver, snapshot, stop, runID = aRunID, index]() {
            bool ready = true;
            std::unique_ptr<TSSScoreTables> tables;
            try {
                chunk->Data->Assign(*snapshot);
                if (!calculate && !chunk->Scenarios.empty())
                    tables = std::make_unique<TSSScoreTables>(*chunk->Data, chunk->Scenarios.front()->CurrYear());
            } catch (...) {
                chunk->Failed = true;
                ready = false;
            }
            for (auto& scenario : chunk->Scenarios) {
                if (!ready) {
                    scenario->Client().HasCalcErrors = true;
                    continue;
                }
                if (stop->load()) {
                    chunk->Stopped = true;
                    break;
                }
                scenario->SetData(chunk->Data.get());
                try {
                    if (calculate)
                        calculate(*scenario);
                    else if (tables->For(*chunk->Data, scenario->CurrYear()))
                        scenario->CalculateScore(*tables);
                    else
                        scenario->CalculateScore();
                } catch (...) {
                    // The scenario drops out; the others of the task still count.
                    scenario->Client().HasCalcErrors = true;
                    chunk->Failed = true;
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
    if (aRunID != FRunID || aIndex >= FChunks.size())
        return;
    for (auto& scenario : aChunk->Scenarios)
        scenario->SetData(&Data());
    FRunFailed = FRunFailed || aChunk->Failed;
    FChunks[aIndex] = aChunk;
    if (--FPending > 0)
        return;
    bool stopped = false;
    TSSGenScenarios& generated = GeneratedScenarios();
    for (auto& chunk : FChunks) {
        stopped = stopped || chunk->Stopped;
        for (auto& scenario : chunk->Scenarios)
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
    FRunning = false;
    FSnapshot.reset();
    if (auto finished = std::move(FFinished)) {
        FFinished = {};
        finished(aResult);
    }
}
