#include "batch/window/BatchPrintTarget.h"

#include "platform/report/ReportDevices.h"
#include "ui/report/print/ZARQPrint.h"

#include <QSaveFile>

bool TBPPrintWindowTarget::PrintingToFile() const { return FPrint.PrintingToFile(); }
QString TBPPrintWindowTarget::PrintDirectory() const { return FPrint.PrintDirectory(); }
QString TBPPrintWindowTarget::ReportFileName() const { return FPrint.ReportFileName(); }
void TBPPrintWindowTarget::SetReportFileName(const QString& aValue) { FPrint.SetReportFileName(aValue); }
void TBPPrintWindowTarget::SetStartPrintJob(bool aValue) { FPrint.SetStartPrintJob(aValue); }
void TBPPrintWindowTarget::SetEndPrintJob(bool aValue) { FPrint.SetEndPrintJob(aValue); }

void TBPPrintWindowTarget::PrintReport(const QString& aDocName, bool& aCancelled)
{
    // An archived report goes under the participant; the loaded client gets it back after.
    const int loaded = FPrint.ClientID();
    FPrint.SetClientID(ArchiveParticipantReports ? FClientID : 0);
    FPrint.PrintReport(aDocName, false, aCancelled);
    FPrint.SetClientID(loaded);
    if (!aCancelled && !FPrint.PreviewingReport() && !LogReportType.isEmpty())
        FPrint.LogPrintedReport(FClientID, LogReportType);
}

void TBPPrintWindowTarget::EndOpenPrintJob()
{
    if (!FPrint.PrintingToFile() || !FPrint.HasArchive() || FPrint.ReportFileName().isEmpty())
        return;
    QSaveFile file(FPrint.ReportFileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    ReportDevices::WritePdf(FPrint.ArchiveStream(), file, FPrint.GetReportDescription());
    file.commit();
}
