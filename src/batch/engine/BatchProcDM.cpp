#include "batch/engine/BatchProcDM.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/ContribColumns.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSEstimator.h"
#include "model/tax/tables/TaxTables.h"
#include "platform/report/ReportDates.h"

#include <QDate>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

TdmBatchPaycheck::TdmBatchPaycheck(TDBAccess& aDB) : FDB(aDB), FSelection(aDB) {}

TdmBatchPaycheck::~TdmBatchPaycheck() = default;

const TBPRetireAgeConfig& TdmBatchPaycheck::RetireAgeConfig() const
{
    return ProcessType == bptPaycheck ? PayRetireAge : GapRetireAge;
}

bool TdmBatchPaycheck::ApplyRetireAgeRules(TBPPersonRec& aPerson, TDateTime& aRetireDate) const
{
    const TBPRetireAgeConfig& cfg = RetireAgeConfig();
    // A participant without a date is born on the fallback day, as the participant's client is.
    const TDateTime dob = BirthDateOrFallback(aPerson.DOB);
    const int birthMonth = DateTime::MonthOf(dob);
    switch (cfg.RetireAgeMethod) {
    case bgramSSNormal: {
        int years = 0;
        int months = 0;
        TSSEstimator::CalcSSFullRetireAge(dob, years, months);
        aPerson.RetireAge = years;
        int month = birthMonth + months;
        if (month > 12)
            month -= 12;
        aPerson.RetireMonth = month;
        break;
    }
    case bgramCustomAge:
        aPerson.RetireAge = cfg.CustomRetireAge;
        aPerson.RetireMonth = birthMonth;
        break;
    case bgramClientData:
        break;
    }
    if (aPerson.RetireMonth < 1 || aPerson.RetireMonth > 12)
        aPerson.RetireMonth = birthMonth;
    aRetireDate = CalculateDateOfRetire(dob, aPerson.RetireAge, aPerson.RetireMonth);
    if (!cfg.SkipRetiredClients)
        return true;
    return CalculateAge(dob, Clock::Today()) <= CalculateAge(dob, aRetireDate);
}

TDateTime TdmBatchPaycheck::MinimumRetireDate() const
{
    int ahead = 0;
    switch (RetireAgeConfig().CloseToRetireAction) {
    case bgcraPush6Months:
        ahead = 6;
        break;
    case bgcraPush1Year:
        ahead = 12;
        break;
    case bgcraLeaveAlone:
        break;
    }
    return DateTime::EndOfTheMonth(DateTime::IncMonth(Clock::Today(), ahead));
}

void TdmBatchPaycheck::SortParticipants(TRunParticipants& aList, TBPSortOrder aOrder)
{
    if (aOrder == bpsoNone)
        return;
    // Stable, so a client and a spouse keep their order and runs repeat.
    std::stable_sort(aList.begin(), aList.end(), [aOrder](const TBPRunParticipant& a, const TBPRunParticipant& b) {
        if (aOrder == bpsoID)
            return a.ClientId < b.ClientId;
        const int last = QString::localeAwareCompare(a.Lastname.toLower(), b.Lastname.toLower());
        if (last != 0)
            return last < 0;
        return QString::localeAwareCompare(a.Firstname.toLower(), b.Firstname.toLower()) < 0;
    });
}

bool TdmBatchPaycheck::LoadFromRecords(const TClientPersonPay& aParticipant, TBPClient& aClient)
{
    aClient.ID = QStringLiteral("Unassigned");
    aClient.ZARQ_ID = aParticipant.Client.ClientId;
    aClient.FirstName = aParticipant.Client.Firstname;
    aClient.LastName = aParticipant.Client.Lastname;
    aClient.SetDOB(DateTime::DateOf(aParticipant.Person.DOB));
    aClient.SetRetireAgeInt(aParticipant.Person.RetireAge);
    aClient.SetRetireMonth(aParticipant.Person.RetireMonth - 1);
    aClient.CurrTSABalance = aParticipant.Person.DCBalance;
    aClient.CurrRothBalance = aParticipant.Person.DCRothBalance;
    aClient.PayPerYear = aParticipant.Person.PayPerYear;
    return true;
}

void TdmBatchPaycheck::PreparePrint(IBatchPrintTarget& aPrint)
{
    const bool hasDefault = HasStateTable ? HasStateTable(DefaultStateID) : TaxTables().StateIDValid(DefaultStateID);
    if (!hasDefault)
        throw EBatchRunError(QStringLiteral("Default State not found: %1").arg(DefaultStateID));
    LoadData(aPrint);
}

// One participant on its way from the load to the print.
struct TdmBatchPaycheck::TSlot
{
    const TBPRunParticipant* Participant = nullptr;
    // Read again for the participant's load and print only.
    std::unique_ptr<TClientPersonPay> Record;
    int Number = 0;
    QString Label;
    std::unique_ptr<TBPClient> Client;
    bool Loaded = false;
    bool Aside = false;
    // Set by whoever calculated it, under the threads' lock.
    bool Done = false;
    QString Error;
    // Anything else a calculation threw ends the run, as on the caller's thread.
    std::exception_ptr Failure;
    TLogLines Log;
};

// The run's calculation threads: each takes the next loaded participant
// from the queue with a calculation step of its own, until the queue closes.
thread_local TdmBatchPaycheck::TLogLines* TdmBatchPaycheck::FLogInto = nullptr;

class TdmBatchPaycheck::TCalcThreads
{
public:
    TCalcThreads(int aCount, const std::function<TBPCalculateStep()>& aMake, std::function<bool(TBPClient&)> aFinishLoad)
        : FFinishLoad(std::move(aFinishLoad))
    {
        FPool.setMaxThreadCount(aCount);
        for (int i = 0; i < aCount; ++i) {
            TBPCalculateStep step = aMake();
            FPool.start([this, step = std::move(step)] { Work(step); });
        }
    }
    ~TCalcThreads()
    {
        {
            const std::lock_guard lock(FLock);
            FClosed = true;
        }
        FWork.notify_all();
        FPool.waitForDone();
    }
    TCalcThreads(const TCalcThreads&) = delete;
    TCalcThreads& operator=(const TCalcThreads&) = delete;

    void Add(TSlot& aSlot)
    {
        {
            const std::lock_guard lock(FLock);
            FQueue.push_back(&aSlot);
        }
        FWork.notify_one();
    }
    // Takes back the participants no thread started (the run stops).
    void Drop()
    {
        const std::lock_guard lock(FLock);
        FQueue.clear();
    }
    void WaitFor(TSlot& aSlot)
    {
        std::unique_lock lock(FLock);
        FDone.wait(lock, [&aSlot] { return aSlot.Done; });
    }
    // Marks a slot calculated on the caller's thread.
    void MarkDone(TSlot& aSlot)
    {
        const std::lock_guard lock(FLock);
        aSlot.Done = true;
    }
    // Every participant handed out has finished.
    void WaitIdle()
    {
        std::unique_lock lock(FLock);
        FDone.wait(lock, [this] { return FBusy == 0; });
    }

private:
    void Work(const TBPCalculateStep& aStep)
    {
        std::unique_lock lock(FLock);
        for (;;) {
            FWork.wait(lock, [this] { return FClosed || !FQueue.empty(); });
            if (FQueue.empty())
                return;
            TSlot* slot = FQueue.front();
            FQueue.pop_front();
            ++FBusy;
            lock.unlock();
            QString error;
            std::exception_ptr failure;
            bool loaded = true;
            try {
                loaded = FinishLoad(*slot);
                if (loaded)
                    aStep(*slot->Client);
            } catch (const Exception& e) {
                error = e.Message();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            slot->Loaded = loaded;
            slot->Error = error;
            slot->Failure = failure;
            slot->Done = true;
            --FBusy;
            FDone.notify_all();
        }
    }

public:
    // The load's last step for a slot, its log lines kept with the slot.
    static bool FinishLoad(const std::function<bool(TBPClient&)>& aStep, TSlot& aSlot)
    {
        if (!aStep)
            return true;
        FLogInto = &aSlot.Log;
        const auto restore = qScopeGuard([] { FLogInto = nullptr; });
        return aStep(*aSlot.Client);
    }

private:
    bool FinishLoad(TSlot& aSlot) const { return FinishLoad(FFinishLoad, aSlot); }

    std::function<bool(TBPClient&)> FFinishLoad;
    std::mutex FLock;
    std::condition_variable FWork;
    std::condition_variable FDone;
    std::deque<TSlot*> FQueue;
    int FBusy = 0;
    bool FClosed = false;
    QThreadPool FPool;
};

int TdmBatchPaycheck::DefaultThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

void TdmBatchPaycheck::FlushLog(TLogLines& aLines)
{
    FGenerationLog.append(aLines.Generation);
    FErrorLog.append(aLines.Errors);
    aLines = {};
}

bool TdmBatchPaycheck::LoadSlot(TSlot& aSlot, TDateTime aMinRetireDate)
{
    const TBPRunParticipant& participant = *aSlot.Participant;
    aSlot.Label = TBPReportFiles::GetParticipantLabel(participant.Firstname, participant.Lastname, participant.ClientId);
    aSlot.Record = std::make_unique<TClientPersonPay>();
    const bool found = FSelection.ReadParticipant(participant, *aSlot.Record);
    FActiveClient = aSlot.Record.get();
    if (OnCalcProgress) {
        bool cancel = false;
        OnCalcProgress(aSlot.Number, FRecordCount,
                       QStringLiteral("%1 %2 [ZARQ ID: %3]")
                           .arg(participant.Firstname, participant.Lastname)
                           .arg(participant.ClientId),
                       cancel);
        if (cancel)
            return false;
    }
    aSlot.Client = std::make_unique<TBPClient>();
    FLogInto = &aSlot.Log;
    const auto restore = qScopeGuard([] { FLogInto = nullptr; });
    if (!found)
        // Removed since the selection read it.
        AddToGenerationLog(QStringLiteral("%1: Removed because their paycheck could not be read.").arg(aSlot.Label));
    aSlot.Loaded = found
        && (OnLoadParticipant ? OnLoadParticipant(*this, *aSlot.Record, *aSlot.Client)
                              : LoadFromRecords(*aSlot.Record, *aSlot.Client));
    if (!aSlot.Loaded) {
        aSlot.Client.reset();
        return true;
    }
    if (aSlot.Client->RetireDate() < aMinRetireDate) {
        AddToGenerationLog(QStringLiteral("%1: Retirement date before minimum date. Changed from %2 to %3")
                               .arg(aSlot.Label, ReportDateText(aSlot.Client->RetireDate()), ReportDateText(aMinRetireDate)));
        aSlot.Client->SetRetireDate(aMinRetireDate);
    }
    return true;
}

bool TdmBatchPaycheck::FinishSlot(TSlot& aSlot, IBatchPrintTarget& aPrint)
{
    FlushLog(aSlot.Log);
    if (aSlot.Failure)
        std::rethrow_exception(aSlot.Failure);
    if (!aSlot.Loaded)
        return true;
    if (!aSlot.Error.isEmpty()) {
        // One participant's layout or data problem never ends the run.
        FGenerationLog.append(QStringLiteral("%1: Removed: %2").arg(aSlot.Label, aSlot.Error));
        return true;
    }
    TBPClient& client = *aSlot.Client;
    FActiveClient = aSlot.Record.get();
    if (OnCalculated)
        OnCalculated(client);
    if (ProcessType != bptGapSummary) {
        FFiles.BeforeReport(aPrint, aSlot.Number, &client);
        if (OnPrepareClientData)
            OnPrepareClientData(client);
        aPrint.SetClientID(client.ZARQ_ID);
        try {
            aPrint.PrintReport(FFiles.GetReportTitle(client.Name()), FCancelPrinting);
        } catch (const std::bad_alloc&) {
            FCancelPrinting = true;
            FFiles.ReportCancelled();
            if (OnOutOfMemory)
                OnOutOfMemory(QStringLiteral("Unable to create the reports: ZARQ ran out of memory creating the reports. "
                                             "(Report file(s) that were created may have not been deleted)."));
            return false;
        }
        if (FCancelPrinting)
            FFiles.ReportCancelled();
        else
            FFiles.AfterReport();
    } else {
        if (OnPrepareClientData)
            OnPrepareClientData(client);
        aPrint.SetClientID(0);
    }
    return !(FCancelPrinting || (PreviewingReports && ProcessType != bptGapSummary));
}

void TdmBatchPaycheck::LoadData(IBatchPrintTarget& aPrint)
{
    FCancelPrinting = false;
    TBatchParameters params;
    params.BatchListType = ListType;
    params.IncludeSpouse = ShowSpouse;
    params.ExcludeZeroIncome = ExcludeZeroValue;
    params.ExcludeClientWithSpouse = ExcludeClientsWithSpouse;
    params.ExcludeClientWithAccount = ExcludeClientsWithAccounts;
    params.ExcludeClientWithGapReportsMonths = ExcludeClientsWithGapReportMonths;
    params.IDs = ID;
    TRunParticipants participants = FSelection.SelectForRun(params, ActiveFilter);
    const auto endRun = qScopeGuard([this] { FSelection.EndRun(); });

    FGenerationLog.clear();
    FErrorLog.clear();
    FRecordNumber = 0;
    SortParticipants(participants, SortOrder);

    size_t kept = 0;
    for (TBPRunParticipant& entry : participants) {
        TBPPersonRec person;
        person.DOB = entry.DOB;
        person.RetireAge = entry.RetireAge;
        person.RetireMonth = entry.RetireMonth;
        TDateTime retireDate = 0;
        if (!ApplyRetireAgeRules(person, retireDate)) {
            FGenerationLog.append(QStringLiteral("%1: Removed because they are already retired (retire date: %2).")
                                      .arg(TBPReportFiles::GetParticipantLabel(entry.Firstname, entry.Lastname,
                                                                               entry.ClientId),
                                           ReportDateText(retireDate)));
            continue;
        }
        entry.RetireAge = person.RetireAge;
        entry.RetireMonth = person.RetireMonth;
        if (&participants[kept] != &entry)
            participants[kept] = std::move(entry);
        ++kept;
    }
    participants.resize(kept);
    const TDateTime minRetireDate = MinimumRetireDate();

    FRecordCount = static_cast<int>(participants.size());
    FFiles.ClientsPerFileMethod = ClientsPerFileMethod;
    FFiles.ReportsPerFile = std::max(1, ReportsPerFile);
    FFiles.ProcessType = ProcessType;
    FFiles.PrintConfig = PrintConfig;
    FFiles.StartRun(aPrint.ReportFileName(), FRecordCount);

    // A preview prints one report: nothing to calculate ahead.
    const int threads = OnMakeCalculator && !PreviewingReports ? std::max(1, Threads) : 1;
    std::unique_ptr<TCalcThreads> pool;
    if (threads > 1)
        pool = std::make_unique<TCalcThreads>(threads, OnMakeCalculator, OnFinishLoad);
    // Enough participants ahead that no thread waits for the load, the print
    // or a slow participant at the head of the print order (one that needs
    // many solves holds the print while the others calculate on).
    const size_t ahead = threads > 1 ? static_cast<size_t>(threads) * 16 : 1;

    bool ranToEnd = true;
    std::deque<std::unique_ptr<TSlot>> pending;
    const auto stopThreads = [&pool] {
        if (pool) {
            pool->Drop();
            pool->WaitIdle();
        }
    };
    try {
        size_t next = 0;
        bool loading = true;
        // Cancel in the progress stops before that participant: the ones
        // loaded before it still print, as they would have one at a time.
        bool cancelAsked = false;
        for (;;) {
            while (loading && pending.size() < ahead && next < participants.size()) {
                auto slot = std::make_unique<TSlot>();
                slot->Participant = &participants[next];
                slot->Number = ++FRecordNumber;
                ++next;
                if (!LoadSlot(*slot, minRetireDate)) {
                    cancelAsked = true;
                    loading = false;
                    break;
                }
                slot->Aside = pool && slot->Loaded && (!OnCanCalculateAside || OnCanCalculateAside(*slot->Client));
                if (slot->Aside)
                    pool->Add(*slot);
                pending.push_back(std::move(slot));
            }
            if (pending.empty()) {
                if (cancelAsked) {
                    FCancelPrinting = true;
                    ranToEnd = false;
                }
                break;
            }
            TSlot& head = *pending.front();
            if (head.Loaded && !head.Aside) {
                try {
                    head.Loaded = TCalcThreads::FinishLoad(OnFinishLoad, head);
                    if (head.Loaded && OnCalculateParticipant)
                        OnCalculateParticipant(*head.Client);
                } catch (const Exception& e) {
                    head.Error = e.Message();
                }
                if (pool)
                    pool->MarkDone(head);
            } else if (head.Aside) {
                pool->WaitFor(head);
            }
            const bool goOn = FinishSlot(head, aPrint);
            // A printed participant's record goes with its slot.
            if (FActiveClient == head.Record.get())
                FActiveClient = nullptr;
            pending.pop_front();
            if (!goOn) {
                ranToEnd = false;
                break;
            }
        }
        stopThreads();
    } catch (...) {
        stopThreads();
        if (FFiles.JobOpen())
            aPrint.AbandonOpenPrintJob();
        FActiveClient = nullptr;
        throw;
    }
    pending.clear();
    pool.reset();
    FActiveClient = nullptr;
    if (FFiles.JobOpen()) {
        // A cancelled run drops the file it was writing; otherwise the last
        // participants were skipped and the file holds whole reports.
        if (FCancelPrinting)
            aPrint.AbandonOpenPrintJob();
        else
            aPrint.EndOpenPrintJob();
    }
    if (ranToEnd && ProcessType == bptGapSummary && OnFinishSummary)
        OnFinishSummary();
}
