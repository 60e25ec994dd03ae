#pragma once

#include "batch/engine/ReportFiles.h"

#include <QStringList>
#include <vector>

// A print window stand-in that models file jobs: a job collects reports from
// its start and is published (a whole file) at its end; an abandoned job
// leaves nothing.
class TFakePrintTarget : public IBatchPrintTarget
{
public:
    struct TFile { QString Name; QStringList Reports; };

    bool ToFile = true;
    // Cancels from inside the print of this report number (from 1), as the print window's Cancel does.
    int CancelAtReport = 0;

    bool PrintingToFile() const override { return ToFile; }
    QString PrintDirectory() const override { return QStringLiteral("/out/"); }
    QString ReportFileName() const override { return FFile; }
    void SetReportFileName(const QString& aValue) override { FFile = aValue; }
    void SetStartPrintJob(bool aValue) override { FStart = aValue; }
    void SetEndPrintJob(bool aValue) override { FEnd = aValue; }
    void SetClientID(int aValue) override { ClientIDs.push_back(aValue); }
    void PrintReport(const QString& aDocName, bool& aCancelled) override
    {
        Titles << aDocName;
        if (CancelAtReport > 0 && Titles.size() == CancelAtReport) {
            aCancelled = true;
            return;
        }
        if (!ToFile)
            return;
        if (FStart || !FOpen) {
            FOpenFile = {FFile, {}};
            FOpen = true;
        }
        FOpenFile.Reports << aDocName;
        if (FEnd)
            EndOpenPrintJob();
    }
    void EndOpenPrintJob() override
    {
        if (FOpen)
            Files.push_back(FOpenFile);
        FOpen = false;
    }
    void AbandonOpenPrintJob() override
    {
        FOpen = false;
        ++Abandoned;
    }

    QStringList Titles;
    std::vector<TFile> Files;
    std::vector<int> ClientIDs;
    int Abandoned = 0;
    bool JobOpen() const { return FOpen; }

private:
    QString FFile = QStringLiteral("/out/Batch.pdf");
    bool FStart = true;
    bool FEnd = true;
    bool FOpen = false;
    TFile FOpenFile;
};
