#pragma once

// A batch run printing through the print window: each participant's report
// is one generation of the window's chosen reports, collected into the job
// the run's file plan gives, logged under the participant (so a later run can
// leave out those reported recently) and archived under it when asked.

#include "batch/engine/ReportFiles.h"

class TfrmZARQPrint;

class TBPPrintWindowTarget : public IBatchPrintTarget
{
public:
    explicit TBPPrintWindowTarget(TfrmZARQPrint& aPrint) : FPrint(aPrint) {}

    bool PrintingToFile() const override;
    QString PrintDirectory() const override;
    QString ReportFileName() const override;
    void SetReportFileName(const QString& aValue) override;
    void SetStartPrintJob(bool aValue) override;
    void SetEndPrintJob(bool aValue) override;
    void SetClientID(int aClientID) override { FClientID = aClientID; }
    void PrintReport(const QString& aDocName, bool& aCancelled) override;
    // The last participants were skipped: the reports collected so far make the file.
    void EndOpenPrintJob() override;
    void AbandonOpenPrintJob() override {}

    // The report-log type of the participants' reports; empty logs nothing.
    QString LogReportType;
    bool ArchiveParticipantReports = false;

private:
    TfrmZARQPrint& FPrint;
    int FClientID = 0;
};
