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

// The batch run engine: selects the participants, then one after the other
// loads, calculates and prints each, keeping nothing of a participant once the
// next one starts. Runs on the caller's thread and never waits for a click;
// progress and Cancel go through OnCalcProgress.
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

    // --- the steps of one participant, set by the calculation and the report module
    // Fills the participant; false skips it (the step logs why).
    std::function<bool(TdmBatchPaycheck& aEngine, const TClientPersonPay& aParticipant, TBPClient& aClient)>
        OnLoadParticipant;
    std::function<void(TBPClient& aClient)> OnCalculateParticipant;
    std::function<void(TBPClient& aClient)> OnPrepareClientData;
    // After the loop ran to its end: the Participant Gap Summary.
    std::function<void()> OnFinishSummary;
    // Whether the tax tables hold a state table; the run refuses a missing default one.
    std::function<bool(int aStateID)> HasStateTable;

    // Runs the batch against aPrint.
    void PreparePrint(IBatchPrintTarget& aPrint);

    bool CancelPrinting() const { return FCancelPrinting; }
    void SetCancelPrinting(bool aValue) { FCancelPrinting = aValue; }
    const QStringList& GenerationLog() const { return FGenerationLog; }
    void AddToGenerationLog(const QString& aLine) { FGenerationLog.append(aLine); }
    const QStringList& ErrorLog() const { return FErrorLog; }
    void AddToErrorLog(const QString& aLine) { FErrorLog.append(aLine); }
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
    static void SortParticipants(TParticipantList& aList, TBPSortOrder aOrder);
    static QString ShortDate(TDateTime aDate);

private:
    void LoadData(IBatchPrintTarget& aPrint);
    bool LoadFromRecords(const TClientPersonPay& aParticipant, TBPClient& aClient);

    TDBAccess& FDB;
    TParticipantSelection FSelection;
    TBPReportFiles FFiles;
    QStringList FGenerationLog;
    QStringList FErrorLog;
    const TClientPersonPay* FActiveClient = nullptr;
    bool FCancelPrinting = false;
    int FRecordNumber = 0;
    int FRecordCount = 0;
};
