#include "batch/print/BPPdfTarget.h"

#include "foundation/types/Exceptions.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TBPPdfTarget::TBPPdfTarget(TReportDefinition aReport, const TPipelineSet& aPipelines, const QString& aFolder,
                           const QString& aBaseFileName)
    : FReport(std::move(aReport)), FPipelines(aPipelines),
      FFolder(QDir::cleanPath(aFolder) + QLatin1Char('/')), FFileName(FFolder + aBaseFileName)
{
}

QString TBPPdfTarget::InFolder(const QString& aName) const
{
    // A name the run made from participant data stays inside the chosen folder.
    QString file = QFileInfo(aName).fileName();
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    return FFolder + file;
}

void TBPPdfTarget::PrintReport(const QString& aDocName, bool& aCancelled)
{
    if (Cancelled && Cancelled()) {
        aCancelled = true;
        return;
    }
    if (FStart || !FOpen) {
        FJob.Recreate(UseFileStream);
        FJobFile = InFolder(FFileName);
        FJobTitle = aDocName;
        FOpen = true;
    }
    TReportGenerator generator(FPipelines, Hooks);
    FJob.Append(generator.Generate(FReport));
    if (FEnd)
        EndOpenPrintJob();
}

void TBPPdfTarget::EndOpenPrintJob()
{
    if (!FOpen)
        return;
    FOpen = false;
    QSaveFile file(FJobFile);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Unable to write %1: %2").arg(FJobFile, file.errorString()));
    ReportDevices::WritePdf(FJob, file, FJobTitle);
    if (!file.commit())
        throw Exception(QStringLiteral("Unable to write %1: %2").arg(FJobFile, file.errorString()));
    Written.append(FJobFile);
    FJob.Clear();
}

void TBPPdfTarget::AbandonOpenPrintJob()
{
    FOpen = false;
    FJob.Clear();
}
