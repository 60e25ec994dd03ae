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
    FPrint.PrintReport(aDocName, false, aCancelled);
}

void TBPPrintWindowTarget::EndOpenPrintJob()
{
    if (!FPrint.PrintingToFile() || !FPrint.HasArchive() || FPrint.ReportFileName().isEmpty())
        return;
    QSaveFile file(FPrint.ReportFileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    ReportDevices::WritePdf(FPrint.Archive(), file, FPrint.GetReportDescription());
    file.commit();
}
