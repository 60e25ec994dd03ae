#pragma once

#include "batch/engine/BatchTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

class TBPClient;
class TClientPersonPay;
class TDBAccess;
class TEmployer;
class TFBStatement;
class TFBTransaction;
class TPaycheck;
class TdmBatchPaycheck;

// The ranges of a participant's stored inputs: a value outside its range is
// replaced by the default, so one odd record never stops a run.
struct TBPInputBounds
{
    Currency MinIncome = Currency(0), MaxIncome = Currency(999999), DefaultIncome = Currency(1000);
    Currency MinAddIncome = Currency(0), MaxAddIncome = Currency(99999), DefaultAddIncome = Currency(0);
    Currency MinFedAddDeduct = Currency(0), MaxFedAddDeduct = Currency(99999), DefaultFedAddDeduct = Currency(0);
    int MinAllow = 0, MaxAllow = 99, DefaultAllow = 2, DefaultAddAllow = 0;
    Currency MinAddTax = Currency(0), MaxAddTax = Currency(9999), DefaultAddTax = Currency(0);
    Currency MinSec125 = Currency(0), MaxSec125 = Currency(9999), DefaultSec125 = Currency(0);
    Currency MinTSADollar = Currency(0), MaxTSADollar = Currency(9999), DefaultTSADollar = Currency(0);
    double MinTSAPercent = 0, MaxTSAPercent = 100, DefaultTSAPercent = 0;
    Currency MinAfterTax = Currency(0), MaxAfterTax = Currency(9999), AfterTaxDefault = Currency(0);
    double MinFICARate = 0, MaxFICARate = 10, DefaultFICARate = 6.2;
    double MinMedicareRate = 0, MaxMedicareRate = 3, DefaultMedicareRate = 0;
    int MinCheckNo = 1, MaxCheckNo = 52, DefaultCheckCount = 12, DefaultSPCheck = 6;
    double MinSummerPayDollar = 0, MaxSummerPayDollar = 9999.99, SummerPayDefaultDollar = 0;
    double MinSummerPayPercent = 0, MaxSummerPayPercent = 33.33, SummerPayDefaultPercent = 16.6666;
    Currency MaxBalance = Currency(99999990);
    int MaxRetireAge = 75;
    // Date of employment: today less 720 months to today plus 12, default today less 120.
    TDateTime MinDOE = 0, MaxDOE = 0, DefaultDOE = 0;

    // The employment-date range from today's date.
    static TBPInputBounds ForToday();
};

// Loads one participant from the client database into the participant and
// its own paycheck, with every value bounded. A participant whose load
// fails at any step is skipped with a log line, never calculated half-loaded.
// The query is prepared once for the run, in one read-only transaction.
class TBPParticipantLoader
{
public:
    TBPParticipantLoader(TDBAccess& aDB, TdmBatchPaycheck& aEngine);
    ~TBPParticipantLoader();

    TBPInputBounds Bounds = TBPInputBounds::ForToday();
    TBPLifeExpectMethod LifeExpectMethod = bplemIRSTables;
    double LifeExpectYears = 0;
    double LifeExpectAge = 0;
    bool UseEmployerRaises = true;
    double AnnualRaise = 3;
    // The colour of the employer-contribution caption: the report scheme's tertiary font colour.
    int TeriaryFontColor = 0;

    // Fills aClient and its paycheck (made when it has none): Read, then FinishLoad.
    bool Load(const TClientPersonPay& aParticipant, TBPClient& aClient);
    // What the database holds of the participant, on the caller's thread.
    bool Read(const TClientPersonPay& aParticipant, TBPClient& aClient);
    // The figures of its calculated paycheck, on any thread: the run does
    // this where the participant is calculated. False skips it, logged.
    bool FinishLoad(TBPClient& aClient);
    // The employer files loaded so far this run.
    int EmployerCount() const;
    void ClearEmployers();
    // Installs Read and FinishLoad as the engine's load steps.
    void Install();

private:
    TEmployer* FindEmployer(int aEmployerId);
    void ReportLoadFailure(const QString& aLabel, const std::exception& aError);
    TFBStatement& LoadQuery();

    TDBAccess& FDB;
    TdmBatchPaycheck& FEngine;
    // Employers are loaded once and then read by every participant's paycheck.
    mutable std::mutex FEmployersLock;
    std::vector<std::unique_ptr<TEmployer>> FEmployers;
    std::unique_ptr<TFBTransaction> FLoadTx;
    std::unique_ptr<TFBStatement> FLoadQuery;
};
