#include "batch/engine/ReportFiles.h"

#include "batch/engine/BPClass.h"
#include "foundation/routines/TextRoutines.h"

#include <QFileInfo>

namespace {

// Participant names come from client records: only letters, digits, blanks and
// a few marks survive, so no name can leave the chosen folder or upset a file system.
QString SafeFileNamePart(const QString& aText)
{
    QString out;
    out.reserve(aText.size());
    for (const QChar c : aText) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('-')
            || c == QLatin1Char('.'))
            out.append(c);
    }
    while (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    return out;
}

} // namespace

void TBPReportFiles::StartRun(const QString& aBaseName, int aParticipantCount)
{
    FBaseName = aBaseName;
    FCount = aParticipantCount;
    FPrinted = 0;
    FJobOpen = false;
    FEndsJob = false;
}

bool TBPReportFiles::IsStartOfPrintJob() const
{
    if (ClientsPerFileMethod == bprocOnePerFile || ReportsPerFile < 2)
        return true;
    return FPrinted % ReportsPerFile == 0;
}

bool TBPReportFiles::IsEndOfPrintJob(int aRecordNumber) const
{
    if (ClientsPerFileMethod == bprocOnePerFile || ReportsPerFile <= 1)
        return true;
    return (FPrinted + 1) % ReportsPerFile == 0 || aRecordNumber >= FCount;
}

QString TBPReportFiles::NumberedFileName(int aFileNumber) const
{
    if (aFileNumber <= 1)
        return FBaseName;
    const QFileInfo info(FBaseName);
    QString folder = info.path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (FBaseName.indexOf(QLatin1Char('/')) < 0)
        folder.clear();
    return QStringLiteral("%1%2_%3").arg(folder, info.completeBaseName()).arg(aFileNumber);
}

void TBPReportFiles::BeforeReport(IBatchPrintTarget& aTarget, int aRecordNumber, const TBPClient* aClient)
{
    if (!aTarget.PrintingToFile())
        return;
    const bool start = !FJobOpen || IsStartOfPrintJob();
    FEndsJob = IsEndOfPrintJob(aRecordNumber);
    aTarget.SetStartPrintJob(start);
    aTarget.SetEndPrintJob(FEndsJob);
    if (!start)
        return;
    if (ClientsPerFileMethod == bprocOnePerFile) {
        aTarget.SetReportFileName(aTarget.PrintDirectory() + GetReportFileName(aClient));
    } else {
        const int per = ReportsPerFile < 1 ? 1 : ReportsPerFile;
        aTarget.SetReportFileName(NumberedFileName(FPrinted / per + 1));
    }
}

void TBPReportFiles::AfterReport()
{
    ++FPrinted;
    FJobOpen = !FEndsJob;
}

QString TBPReportFiles::GetReportFileName(const TBPClient* aClient) const
{
    if (!aClient)
        return QStringLiteral("BatchProcessingReport");
    QString name;
    if (PrintConfig.FileNameConvention == rfncLastFirstID)
        name = QStringLiteral("%1 %2_%3").arg(aClient->LastName.trimmed(), aClient->FirstName.trimmed()).arg(aClient->ZARQ_ID);
    else
        name = QStringLiteral("%1_%2").arg(aClient->Name()).arg(aClient->ZARQ_ID);
    while (name.size() < 5)
        name += QLatin1Char('_');
    const bool gap = ProcessType == bptGap || ProcessType == bptGapWithPay;
    if (PrintConfig.IncludeReportTypePrefix == bpirtinPrefix) {
        if (ProcessType == bptPaycheck)
            name.prepend(PrintConfig.PrefixContribAnalysis);
        else if (gap)
            name.prepend(PrintConfig.PrefixBatchGap);
    } else if (PrintConfig.IncludeReportTypePrefix == bpirtinSuffix) {
        if (ProcessType == bptPaycheck)
            name.append(PrintConfig.SuffixContribAnalysis);
        else if (gap)
            name.append(PrintConfig.SuffixBatchGap);
    }
    name = SafeFileNamePart(TextRoutines::CleanFileName(name)).left(MaxFileNameLength).trimmed();
    return name.isEmpty() ? QStringLiteral("BatchProcessingReport") : name;
}

QString TBPReportFiles::GetReportTitle(const QString& aName) const
{
    QString type;
    switch (ProcessType) {
    case bptGap:
    case bptGapWithPay:
        type = QStringLiteral("Participant  Gap");
        break;
    case bptGapSummary:
        type = QStringLiteral("Participant Gap Summary");
        break;
    case bptPaycheck:
        type = QStringLiteral("Contribution Analysis");
        break;
    }
    return QStringLiteral("%1 %2 report for %3").arg(QStringLiteral("ZARQ"), type, aName);
}

QString TBPReportFiles::GetParticipantLabel(const QString& aFirstName, const QString& aLastName, int aClientID)
{
    return QStringLiteral("%1 %2 [ID: %3]").arg(aFirstName, aLastName).arg(aClientID);
}
