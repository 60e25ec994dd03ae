#pragma once

#include "batch/engine/BatchTypes.h"

#include <QString>

class TBPClient;

// Where a batch run sends its reports: the print window, or a stand-in of a
// test. A job is one output file; reports between a started and an ended job
// collect into it.
class IBatchPrintTarget
{
public:
    virtual ~IBatchPrintTarget() = default;
    virtual bool PrintingToFile() const = 0;
    // The folder chosen for one file per report, with a trailing separator.
    virtual QString PrintDirectory() const = 0;
    virtual QString ReportFileName() const = 0;
    virtual void SetReportFileName(const QString& aValue) = 0;
    virtual void SetStartPrintJob(bool aValue) = 0;
    virtual void SetEndPrintJob(bool aValue) = 0;
    virtual void SetClientID(int aValue) = 0;
    virtual void PrintReport(const QString& aDocName, bool& aCancelled) = 0;
    // Publishes a job whose last report was printed with EndPrintJob false.
    virtual void EndOpenPrintJob() = 0;
    // Drops a started job unpublished, so a cancelled run leaves no partial file.
    virtual void AbandonOpenPrintJob() = 0;
};

// The names and file jobs of a run's reports. Jobs follow the reports actually
// printed, not the participant numbers, so a participant skipped by its load
// never leaves a file unstarted or a started one unclosed.
class TBPReportFiles
{
public:
    // Longest file name made from a participant, without folder and extension.
    static constexpr int MaxFileNameLength = 120;

    TBPReportOutputConfig ClientsPerFileMethod = bprocManyPerFile;
    int ReportsPerFile = 100;
    TBatchProcessType ProcessType = bptGap;
    TBPPrintingValues PrintConfig;

    // The start of a run: aBaseName is the print window's file name then.
    void StartRun(const QString& aBaseName, int aParticipantCount);
    // Before the report of participant aRecordNumber (1-based) is printed:
    // sets the job flags and the file name on aTarget.
    void BeforeReport(IBatchPrintTarget& aTarget, int aRecordNumber, const TBPClient* aClient);
    void AfterReport();
    // The report was cancelled while it printed: it counts for nothing, and
    // the job it belonged to is open until the run drops it.
    void ReportCancelled() { FJobOpen = true; }
    bool JobOpen() const { return FJobOpen; }
    int PrintedCount() const { return FPrinted; }

    bool IsStartOfPrintJob() const;
    bool IsEndOfPrintJob(int aRecordNumber) const;

    QString GetReportFileName(const TBPClient* aClient) const;
    QString GetReportTitle(const QString& aName) const;
    static QString GetParticipantLabel(const QString& aFirstName, const QString& aLastName, int aClientID);
    // The file of aFileNumber (from 1) of a many-per-file run.
    QString NumberedFileName(int aFileNumber) const;

private:
    QString FBaseName;
    int FCount = 0;
    int FPrinted = 0;     // reports printed so far
    bool FJobOpen = false;
    bool FEndsJob = false;
};
