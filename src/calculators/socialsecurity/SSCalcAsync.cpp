#include "calculators/socialsecurity/SSCalcAsync.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QThreadPool>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

void SSAsyncDeleteReceiver(TSSCalcsAsyncReceiver* aReceiver) { aReceiver->deleteLater(); }

bool SSAsyncRefines(TSSBenefitMethod aMethod) { return aMethod == ssbmProjectedValue || aMethod == ssbmHistoricalIncome; }

void SSAsyncTrace(const QString& aMethod, const QElapsedTimer& aTimer)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(aMethod, QStringLiteral("%1 ms").arg(aTimer.elapsed()));
}

} // namespace

void TSSRunProgress::OfferLifetimeIncome(double aValue)
{
    double seen = BestLifetimeIncome.load();
    while (aValue > seen && !BestLifetimeIncome.compare_exchange_weak(seen, aValue)) {
    }
}

std::uint64_t TSSCalcsAsync::ProcessWorkingSetSize()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The size of the process cannot be read: ") + statm.errorString());
    const QList<QByteArray> parts = statm.readAll().simplified().split(' ');
    bool ok = false;
    const qulonglong pages = parts.size() > 1 ? parts[1].toULongLong(&ok) : 0;
    if (!ok)
        throw EFileError(QStringLiteral("The size of the process cannot be read."));
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

int TSSCalcsAsync::CalculatingPercent(int aFinished, int aTotal)
{
    if (aTotal <= 0)
        return 100;
    return std::clamp(static_cast<int>(std::nearbyint(100.0 * aFinished / aTotal)), 0, 100);
}

TSSCalcsAsync::TSSCalcsAsync(TSocialSecurityData* aData, QThreadPool* aPool)
    : TSSBackgroundCalcs(aData, aPool), FPool(aPool ? aPool : QThreadPool::globalInstance()),
      FReceiver(new TSSCalcsAsyncReceiver, SSAsyncDeleteReceiver)
{
    FReceiver->Owner = this;
}

TSSCalcsAsync::~TSSCalcsAsync()
{
    if (FActive)
        StopCalculations();
    FReceiver->Owner = nullptr;
}

TSSCalcsAsync::TScenarioCalc TSSCalcsAsync::Counted(std::shared_ptr<TSSRunProgress> aProgress) const
{
    // Each scenario counts once it has ended, whether it calculated, failed or stayed out for memory.
    return [calc = Calculator, reader = WorkingSetReader, progress = std::move(aProgress)](TSSScenario& aScenario) {
        struct TCount
        {
            TSSRunProgress& P;
            ~TCount() { P.Finished.fetch_add(1); }
        } count{*progress};
        if (ExceedsMemoryLimit(reader())) {
            progress->RanOutOfMemory.store(true);
            return;
        }
        if (calc)
            calc(aScenario);
        else
            aScenario.CalculateScore();
        if (!aScenario.HasCalcErrors())
            progress->OfferLifetimeIncome(aScenario.LifetimeIncome());
    };
}

void TSSCalcsAsync::Calculate()
{
    if (Data().GetHasErrors())
        return;
    if (FActive)
        StopCalculations();
    FLastMessage.clear();
    FProgress = std::make_shared<TSSRunProgress>();
    FActive = true;
    const int runID = ++FRunID;
    QElapsedTimer timer;
    timer.start();
    if (Data().ScenarioFreq == sfQuick) {
        StartQuick();
    } else {
        // The search holds a record a scenario, far below the limit: the
        // process is checked once before it; over the limit, each scenario checks.
        // A calculator of the caller's own runs on every scenario.
        FCalculatorForFallback = !Calculator;
        if (SearchClaimsFirst && FCalculatorForFallback && ExceedsMemoryLimit(WorkingSetReader())) {
            FProgress->RanOutOfMemory.store(true);
            FCalculatorForFallback = false;
        }
        ScenarioCalculator = Counted(FProgress);
        StartCalculate([this, runID](TSSRunResult aResult) { RunEnded(runID, aResult); });
    }
    SSAsyncTrace(QStringLiteral("GenerateScenariosAsync"), timer);
}

void TSSCalcsAsync::RunEnded(int aRunID, TSSRunResult aResult)
{
    if (aRunID != FRunID || !FActive)
        return;
    FActive = false;
    CalcState = csIdle;
    if (const TSSGenScenarios& records = GeneratedScenarios(); records.FromRecords()) {
        FProgress->Generated.store(records.Count());
        FProgress->Finished.store(records.Count());
        if (const TSSScenario* best = records.HighestIncome())
            FProgress->OfferLifetimeIncome(best->LifetimeIncome());
    }
    switch (aResult) {
    case ssrCompleted: FLastMessage.clear(); break;
    case ssrCancelled: FLastMessage = QStringLiteral("The calculation of the scenarios was stopped."); break;
    case ssrFailed: FLastMessage = QStringLiteral("Some scenarios could not be calculated; the list shows those that were."); break;
    }
    if (Trace::TraceLoggingOn()) {
        const TSSCalcTimer& t = SSCalcTimer();
        Trace::TraceValue(QStringLiteral("New Method Count"), QString::number(t.Calc1Count()));
        Trace::TraceValue(QStringLiteral("Old Method Count"), QString::number(t.Calc2Count()));
        Trace::TraceValue(QStringLiteral("New Method Time"), t.CalcTime1());
        Trace::TraceValue(QStringLiteral("Old Method Time"), t.CalcTime2());
    }
}

bool TSSCalcsAsync::Calculating()
{
    if (CalcState == csNoCalculations)
        return false;
    if (FActive)
        return true;
    CalcState = csIdle;
    return false;
}

void TSSCalcsAsync::StopCalculations()
{
    if (FActive && Trace::TraceLoggingOn() && CalcState == csGenerating)
        Trace::TraceMsg(QStringLiteral("Need to cancel generating!"));
    // The tasks read the flag and end; what they hand back later belongs to no run.
    TSocialSecurityCalcs::StopCalculations();
    FActive = false;
    ++FRunID;
    GeneratedScenarios().Clear();
    CalcState = csIdle;
}

bool TSSCalcsAsync::RanOutOfMemory() const { return FProgress->RanOutOfMemory.load(); }

int TSSCalcsAsync::ScenarioCount() const
{
    return std::max(FProgress->Generated.load(), FProgress->Finished.load());
}

int TSSCalcsAsync::CalculatingPercent() const
{
    const int total = FProgress->Generated.load();
    if (total <= 0 && FActive)
        return 0;
    return CalculatingPercent(FProgress->Finished.load(), total);
}

void TSSCalcsAsync::StartQuick()
{
    CalcState = csGenerating;
    GeneratedScenarios().Clear();
    auto snapshot = std::make_shared<TSocialSecurityData>();
    snapshot->Assign(Data());
    auto stop = std::make_shared<std::atomic<bool>>(false);
    SetStopFlag(stop);
    std::shared_ptr<TSSCalcsAsyncReceiver> receiver = FReceiver;
    std::shared_ptr<TSSRunProgress> progress = FProgress;
    FPool->start([snapshot, stop, receiver, progress, calc = Counted(FProgress), runID = FRunID]() {
        // The scenarios point to this copy until the window takes them over.
        auto data = std::make_shared<std::unique_ptr<TSocialSecurityData>>(std::make_unique<TSocialSecurityData>());
        auto list = std::make_shared<TSSGenScenarios>();
        bool failed = false;
        try {
            (*data)->Assign(*snapshot);
            TSocialSecurityCalcs generator(data->get());
            generator.SetStopFlag(stop);
            const auto counting = [&calc, &progress, &generator](TSSScenario& aScenario) {
                progress->Generated.store(std::max(progress->Generated.load(), generator.GeneratedScenarios().Count()));
                calc(aScenario);
            };
            GenerateScenariosQuick(**data, generator, counting);
            TSSGenScenarios& generated = generator.GeneratedScenarios();
            while (generated.Count() > 0)
                list->Add(generated.Extract(0));
        } catch (...) {
            failed = true;
        }
        QMetaObject::invokeMethod(
            receiver.get(),
            [receiver, runID, list, data, failed]() {
                if (receiver->Owner)
                    receiver->Owner->QuickDone(runID, list, failed);
            },
            Qt::QueuedConnection);
    });
}

void TSSCalcsAsync::QuickDone(int aRunID, std::shared_ptr<TSSGenScenarios> aList, bool aFailed)
{
    if (aRunID != FRunID || !FActive)
        return;
    TSSGenScenarios& generated = GeneratedScenarios();
    generated.Clear();
    if (!aFailed && !Stopping()) {
        while (aList->Count() > 0) {
            auto scenario = aList->Extract(0);
            scenario->SetData(&Data());
            generated.Add(std::move(scenario));
        }
        MatchSavedScenarioIDs();
        generated.SetCompareIncomeMethod(Data().CalcAnalysis);
        generated.AfterCalculate();
    }
    RunEnded(aRunID, aFailed ? ssrFailed : Stopping() ? ssrCancelled : ssrCompleted);
}

void TSSCalcsAsync::GenerateScenariosQuick(TSocialSecurityData& aData, TSocialSecurityCalcs& aGenerator,
                                           const TScenarioCalc& aCalc)
{
    QElapsedTimer timer;
    timer.start();
    SSAsyncTrace(QStringLiteral("GenerateScenariosQuick"), timer);
    if (aData.GetHasErrors())
        return;
    const TScenarioFrequency userFrequency = aData.ScenarioFreq;
    struct TRestore
    {
        TSocialSecurityData& D;
        TScenarioFrequency F;
        ~TRestore() { D.ScenarioFreq = F; }
    } restore{aData, userFrequency};

    TSSGenScenarios& list = aGenerator.GeneratedScenarios();
    list.SetCompareIncomeMethod(aData.CalcAnalysis);
    int calculated = 0;
    // Scenarios already calculated are not started again.
    const auto calculateNew = [&]() {
        for (; calculated < list.Count(); ++calculated) {
            if (aGenerator.Stopping())
                return;
            try {
                aCalc(list.Items(calculated));
            } catch (...) {
                list.Items(calculated).Client().HasCalcErrors = true;
            }
        }
        list.UpdateIncomeScenarios();
    };
    const TDateTime firstAllowed = FirstDayOfNextMonth(Clock::Today());
    const auto pass = [&](TScenarioFrequency aFrequency, TDateTime aCF, TDateTime aCT, TDateTime aSF, TDateTime aST) {
        aData.ScenarioFreq = aFrequency;
        struct TBack
        {
            TSocialSecurityData& D;
            ~TBack() { D.ScenarioFreq = sfAnnual; }
        } back{aData};
        aGenerator.GenerateScenarios(std::max(aCF, firstAllowed), aCT, std::max(aSF, firstAllowed), aST);
        calculateNew();
    };
    const auto refine = [&](const TSSScenario& aScenario, TScenarioFrequency aFrequency, int aDays) {
        const double client = SSAsyncRefines(aData.Client().BenefitMethod()) ? aDays : 0;
        const double spouse = SSAsyncRefines(aData.Spouse().BenefitMethod()) && aScenario.OrigSpouseDate1 > 0 ? aDays : 0;
        pass(aFrequency, aScenario.OrigClientDate1 - client, aScenario.OrigClientDate1 + client,
             aScenario.OrigSpouseDate1 - spouse, aScenario.OrigSpouseDate1 + spouse);
    };

    aData.ScenarioFreq = sfAnnual;
    aData.CalcPersons();
    aGenerator.GenerateAllScenarios();
    calculateNew();
    const TSSPerson& client = aData.Client();
    const TSSPerson& spouse = aData.Spouse();
    pass(sfMonthly, client.FRAFirstDayOfMonth(), client.FRAFirstDayOfMonth(), spouse.FRAFirstDayOfMonth(),
         spouse.FRAFirstDayOfMonth());
    if (const TSSScenario* best = list.HighestIncome(); best && !aGenerator.Stopping()) {
        refine(*best, sfQuarterly, 730);
        for (int round = 0; round < MaxRefineRounds && list.HighestIncome() && !aGenerator.Stopping(); ++round) {
            const double lifetime = list.HighestIncome()->LifetimeIncome();
            refine(*list.HighestIncome(), sfMonthly, 185);
            if (!list.HighestIncome() || list.HighestIncome()->LifetimeIncome() == lifetime)
                break;
        }
        aGenerator.MatchSavedScenarioIDs();
    }
}

// ---------------------------------------------------------------- timer

TSSCalcTimer::TSSCalcTimer() : FTimerFrequency(1000000000) {}

void TSSCalcTimer::AddTimer1TickCounts(std::uint32_t aCount)
{
    std::lock_guard lock(FLock);
    FCalc1TickCount.fetch_add(aCount);
}

void TSSCalcTimer::AddTimer2TickCounts(std::uint32_t aCount)
{
    std::lock_guard lock(FLock);
    FCalc2TickCount.fetch_add(aCount);
}

void TSSCalcTimer::ResetTimer()
{
    std::lock_guard lock(FLock);
    FCalc1TickCount.store(0);
    FCalc2TickCount.store(0);
}

QString TSSCalcTimer::TimeText(std::uint32_t aTicks) const
{
    const double days = static_cast<double>(aTicks) / static_cast<double>(FTimerFrequency) / 86400.0;
    const double fraction = days - std::floor(days);
    const int ms = static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000;
    const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.msec());
}

TSSCalcTimer& SSCalcTimer()
{
    static TSSCalcTimer timer;
    return timer;
}
