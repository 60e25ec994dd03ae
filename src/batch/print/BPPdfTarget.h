#pragma once

// A print target that lays each participant's report out from a template and
// writes the run's PDF files itself: a job collects the reports from its
// start, and its file is written whole when the job ends. A dropped job
// writes nothing, and a file appears only once complete. With a file
// stream the job's pages wait in a temporary file, not in memory.

#include "batch/engine/ReportFiles.h"
#include "platform/report/ArchiveStream.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

#include <QStringList>
#include <functional>

class TBPPdfTarget : public IBatchPrintTarget
{
public:
    // aFolder: where the files go (with or without a trailing separator).
    TBPPdfTarget(TReportDefinition aReport, const TPipelineSet& aPipelines, const QString& aFolder,
                 const QString& aBaseFileName = QStringLiteral("Batch.pdf"));

    bool PrintingToFile() const override { return true; }
    QString PrintDirectory() const override { return FFolder; }
    QString ReportFileName() const override { return FFileName; }
    void SetReportFileName(const QString& aValue) override { FFileName = aValue; }
    void SetStartPrintJob(bool aValue) override { FStart = aValue; }
    void SetEndPrintJob(bool aValue) override { FEnd = aValue; }
    void SetClientID(int aValue) override { FClientID = aValue; }
    void PrintReport(const QString& aDocName, bool& aCancelled) override;
    void EndOpenPrintJob() override;
    void AbandonOpenPrintJob() override;

    // Asked between reports; true stops the run as the print window's Cancel does.
    std::function<bool()> Cancelled;
    // Keep each job's pages in a temporary file (a run of many reports a file).
    bool UseFileStream = false;
    // What the reports' hooks and pictures are drawn with.
    TReportHooks Hooks;
    // The files written, in order.
    QStringList Written;

private:
    QString InFolder(const QString& aName) const;

    TReportDefinition FReport;
    const TPipelineSet& FPipelines;
    QString FFolder;
    QString FFileName;
    TArchiveStream FJob;
    QString FJobFile;
    QString FJobTitle;
    bool FOpen = false;
    bool FStart = true;
    bool FEnd = true;
    int FClientID = 0;
};
