#pragma once

#include "batch/engine/BatchTypes.h"
#include "batch/engine/ParticipantSelection.h"
#include "batch/engine/ReportFiles.h"
#include "foundation/types/Exceptions.h"

#include <QStringList>
#include <functional>
#include <memory>

class TBPClient;
class TDBAccess;

// A batch run that cannot start ("Default State not found: 78").
ZARQ_DECLARE_EXCEPTION(EBatchRunError, Exception)

// The progress of a run: the participant being started (from 1), the number of
// participants, the participant's name; setting aCancel stops before it.
using TBPCalcProgress =
    std::function<void(int aCheckNumber, int aCheckCount, const QString& aName, bool& aCancel)>;
// The calculation of one loaded participant.
using TBPCalculateStep = std::function<void(TBPClient& aClient)>;

// The batch run engine: selects the participants, then loads, calculates and
// prints each, keeping nothing of a participant once it is printed. The load,
// the print, the progress and every log line happen on the caller's thread in
// participant order; with Threads above 1 the calculations run meanwhile on
// threads of the run's own, a few participants ahead of the print. Never
// waits for a click; progress and Cancel go through OnCalcProgress.
class TdmBatchPaycheck
{
public:
    static constexpr int DefaultStateTableID = 78;

    explicit TdmBatchPaycheck(TDBAccess& aDB);
    ~TdmBatchPaycheck();
    TdmBatchPaycheck(const TdmBatchPaycheck&) = delete;
    TdmBatchPaycheck& operator=(const TdmBatchPaycheck&) = delete;

    // --- run parameters
    TBatchProcessType ProcessType = bptGap;
    TBatchImportListType ListType = biltAll;
    std::vector<int> ID;
    bool ShowSpouse = false;
    bool ExcludeZeroValue = false;
    bool ExcludeClientsWithSpouse = false;
    bool ExcludeClientsWithAccounts = false;
    int ExcludeClientsWithGapReportMonths = 0;
    bool PreviewingReports = false;
    TBPSortOrder SortOrder = bpsoNone;
    TBPReportOutputConfig ClientsPerFileMethod = bprocManyPerFile;
    int ReportsPerFile = 100;
    TBPPrintingValues PrintConfig;
    // The retirement-age rules of the Contribution Analysis and of the gap layouts.
    TBPRetireAgeConfig PayRetireAge;
    TBPRetireAgeConfig GapRetireAge;
    TParticipantFilterFn ActiveFilter;
    int DefaultStateID = DefaultStateTableID;
    TBPCalcProgress OnCalcProgress;
    // Participants calculated side by side; 1 calculates on the caller's thread.
    int Threads = 1;
    // The processors' count, at most 8: what a run uses unless told.
    static int DefaultThreads();

    // --- the steps of one participant, set by the calculation and the report module
    // Fills the participant; false skips it (the step logs why).
    std::function<bool(TdmBatchPaycheck& aEngine, const TClientPersonPay& aParticipant, TBPClient& aClient)>
        OnLoadParticipant;
    // The rest of a participant's load that needs no database (its paycheck
    // calculated), run where the participant is calculated, so on the
    // calculation threads too; false skips it (the step logs why).
    std::function<bool(TBPClient& aClient)> OnFinishLoad;
    TBPCalculateStep OnCalculateParticipant;
    // Makes the calculation step of one calculation thread, used by that
    // thread alone; unset, every participant is calculated by
    // OnCalculateParticipant on the caller's thread.
    std::function<TBPCalculateStep()> OnMakeCalculator;
    // Whether a loaded participant may be calculated off the caller's thread
    // (one whose plan is read from the database may not); unset, all may.
    std::function<bool(const TBPClient& aClient)> OnCanCalculateAside;
    // After a participant's calculation, on the caller's thread in participant order.
    std::function<void(TBPClient& aClient)> OnCalculated;
    std::function<void(TBPClient& aClient)> OnPrepareClientData;
    // Printing a report ran out of memory: the run stops after telling aMessage.
    std::function<void(const QString& aMessage)> OnOutOfMemory;
    // After the loop ran to its end: the Participant Gap Summary.
    std::function<void()> OnFinishSummary;
    // Whether the tax tables hold a state table; the run refuses a missing default one.
    std::function<bool(int aStateID)> HasStateTable;

    // Runs the batch against aPrint.
    void PreparePrint(IBatchPrintTarget& aPrint);

    bool CancelPrinting() const { return FCancelPrinting; }
    void SetCancelPrinting(bool aValue) { FCancelPrinting = aValue; }
    const QStringList& GenerationLog() const { return FGenerationLog; }
    // Caller's thread only: lines go in participant order.
    void AddToGenerationLog(const QString& aLine) { (FLogInto ? FLogInto->Generation : FGenerationLog).append(aLine); }
    const QStringList& ErrorLog() const { return FErrorLog; }
    void AddToErrorLog(const QString& aLine) { (FLogInto ? FLogInto->Errors : FErrorLog).append(aLine); }
    int RecordNumber() const { return FRecordNumber; }
    int RecordCount() const { return FRecordCount; }
    int PrintedCount() const { return FFiles.PrintedCount(); }
    const TClientPersonPay* ActiveClient() const { return FActiveClient; }
    TParticipantSelection& Selection() { return FSelection; }
    TBPReportFiles& Files() { return FFiles; }

    const TBPRetireAgeConfig& RetireAgeConfig() const;
    // The retirement age and month the rules give a person record; false when
    // SkipRetiredClients removes it (aRetireDate then holds the date passed).
    bool ApplyRetireAgeRules(TBPPersonRec& aPerson, TDateTime& aRetireDate) const;
    TDateTime MinimumRetireDate() const;
    static void SortParticipants(TRunParticipants& aList, TBPSortOrder aOrder);

private:
    struct TLogLines
    {
        QStringList Generation;
        QStringList Errors;
    };
    struct TSlot;
    class TCalcThreads;

    void LoadData(IBatchPrintTarget& aPrint);
    bool LoadFromRecords(const TClientPersonPay& aParticipant, TBPClient& aClient);
    // Progress, load and retirement date of the next participant; false when Cancel was asked.
    bool LoadSlot(TSlot& aSlot, TDateTime aMinRetireDate);
    // Logs and prints a calculated participant; false when the run stops after it.
    bool FinishSlot(TSlot& aSlot, IBatchPrintTarget& aPrint);
    void FlushLog(TLogLines& aLines);

    TDBAccess& FDB;
    TParticipantSelection FSelection;
    TBPReportFiles FFiles;
    QStringList FGenerationLog;
    QStringList FErrorLog;
    // Where this thread's log lines go while it loads a participant.
    static thread_local TLogLines* FLogInto;
    const TClientPersonPay* FActiveClient = nullptr;
    bool FCancelPrinting = false;
    int FRecordNumber = 0;
    int FRecordCount = 0;
};
