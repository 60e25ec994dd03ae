#include "foundation/settings/ReportArchiveSetup.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QString ArchiveSetupReports = QStringLiteral("Reports");
const QString ArchiveSetupThreshold = QStringLiteral("ReportThreshold");
// The count stays under its historic key; the flag has one of its own.
const QString ArchiveSetupCountKey = QStringLiteral("UseThresholdCount");
const QString ArchiveSetupCountFlagKey = QStringLiteral("CountThresholdActive");
const QString ArchiveSetupLastRunKey = QStringLiteral("LastAutoArchiveDate");

} // namespace

QString TReportArchiveSetup::GetDefaultArchiveDir()
{
    return GetUserDocsCompanyDir() + QStringLiteral("Report Archives/");
}

void TReportArchiveSetup::LoadSettings(TMemIniFile& aINIFile)
{
    AlwaysPrintToArchive = aINIFile.ReadBool(ArchiveSetupReports, QStringLiteral("AlwaysPrintToArchive"), true);
    ArchivePreviewedReports = aINIFile.ReadBool(ArchiveSetupReports, QStringLiteral("ArchivePreviewedReports"), false);
    if (aINIFile.ValueExists(ArchiveSetupReports, QStringLiteral("AutoDeleteArchiveReports"))) {
        UseThresholdCount = aINIFile.ReadBool(ArchiveSetupReports, QStringLiteral("AutoDeleteArchiveReports"), true);
        aINIFile.DeleteKey(ArchiveSetupReports, QStringLiteral("AutoDeleteArchiveReports"));
        aINIFile.DeleteKey(ArchiveSetupReports, QStringLiteral("AutoDeleteArchiveMonths"));
    } else {
        UseThresholdCount = aINIFile.ReadBool(ArchiveSetupThreshold, ArchiveSetupCountFlagKey, true);
        ThresholdCount = aINIFile.ReadInteger(ArchiveSetupThreshold, ArchiveSetupCountKey, 1000);
    }
    UseThresholdMonths = aINIFile.ReadBool(ArchiveSetupThreshold, QStringLiteral("UseTresholdMonths"), false);
    ThresholdMonths = aINIFile.ReadInteger(ArchiveSetupThreshold, QStringLiteral("TresholdMonths"), 24);
    UseDefaultArchivePDFDir = aINIFile.ReadBool(ArchiveSetupThreshold, QStringLiteral("UseDefaultArchiveDir"), true);
    IncludeGeneratedDateInPDFName = aINIFile.ReadBool(ArchiveSetupThreshold, QStringLiteral("IncludeDateInPDFFileName"), true);
    CustomArchivePDFDir = aINIFile.ReadString(ArchiveSetupThreshold, QStringLiteral("CustomArchiveDir"), GetDefaultArchiveDir());
    const int action = aINIFile.ReadInteger(ArchiveSetupThreshold, QStringLiteral("TresholdAction"), rtaMoveArchiveToPDF);
    ThresholdAction = action == rtaDeleteArchive ? rtaDeleteArchive : rtaMoveArchiveToPDF;
    LastAutoDeleteCheckedDate = aINIFile.ReadInteger(ArchiveSetupThreshold, ArchiveSetupLastRunKey, 0);
}

void TReportArchiveSetup::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteBool(ArchiveSetupReports, QStringLiteral("AlwaysPrintToArchive"), AlwaysPrintToArchive);
    aINIFile.WriteBool(ArchiveSetupReports, QStringLiteral("ArchivePreviewedReports"), ArchivePreviewedReports);
    aINIFile.WriteBool(ArchiveSetupThreshold, ArchiveSetupCountFlagKey, UseThresholdCount);
    aINIFile.WriteInteger(ArchiveSetupThreshold, ArchiveSetupCountKey, ThresholdCount);
    aINIFile.WriteBool(ArchiveSetupThreshold, QStringLiteral("UseTresholdMonths"), UseThresholdMonths);
    aINIFile.WriteInteger(ArchiveSetupThreshold, QStringLiteral("TresholdMonths"), ThresholdMonths);
    aINIFile.WriteBool(ArchiveSetupThreshold, QStringLiteral("UseDefaultArchiveDir"), UseDefaultArchivePDFDir);
    aINIFile.WriteBool(ArchiveSetupThreshold, QStringLiteral("IncludeDateInPDFFileName"), IncludeGeneratedDateInPDFName);
    aINIFile.WriteString(ArchiveSetupThreshold, QStringLiteral("CustomArchiveDir"), CustomArchivePDFDir);
    aINIFile.WriteInteger(ArchiveSetupThreshold, QStringLiteral("TresholdAction"), ThresholdAction);
    aINIFile.WriteInteger(ArchiveSetupThreshold, ArchiveSetupLastRunKey, LastAutoDeleteCheckedDate);
}

bool TReportArchiveSetup::AutoArchiveReports() const
{
    return AlwaysPrintToArchive && (UseThresholdCount || UseThresholdMonths);
}

bool TReportArchiveSetup::AutoArchiveDue() const
{
    const int today = static_cast<int>(std::floor(Clock::Today()));
    return AutoArchiveReports() && today - LastAutoDeleteCheckedDate >= AutoArchiveIntervalDays;
}

TDateTime TReportArchiveSetup::OldestDate() const
{
    return UseThresholdMonths ? DateTime::IncMonth(DateTime::DateOf(Clock::Today()), -ThresholdMonths) : 0;
}

QString TReportArchiveSetup::PathForReports() const
{
    auto withSlash = [](QString aPath) {
        if (!aPath.endsWith(QLatin1Char('/')))
            aPath += QLatin1Char('/');
        return aPath;
    };
    if (!UseDefaultArchivePDFDir && !CustomArchivePDFDir.trimmed().isEmpty()) {
        const QString custom = withSlash(QFileInfo(CustomArchivePDFDir.trimmed()).absoluteFilePath());
        if ((QDir(custom).exists() || QDir().mkpath(custom)) && IsDirectoryWritable(custom))
            return custom;
    }
    const QString def = GetDefaultArchiveDir();
    QDir().mkpath(def);
    return def;
}
