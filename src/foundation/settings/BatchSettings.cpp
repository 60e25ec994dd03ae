#include "foundation/settings/BatchSettings.h"

#include "foundation/types/MemIniFile.h"

#include <QStringList>

namespace {

const QString BPSection = QStringLiteral("BatchPaycheck");
const QString BPPrintSection = QStringLiteral("BatchProcPrinting");
// The filter keeps its own section: the name of its object followed by "_Filter".
const QString BPFilterSection = QStringLiteral("BatchFilter_Filter");

int ReadChoice(const TMemIniFile& aIni, const QString& aSection, const QString& aKey, int aHigh)
{
    const int v = aIni.ReadInteger(aSection, aKey, 0);
    return v >= 0 && v <= aHigh ? v : 0;
}

std::vector<int> IdsOf(const QString& aText)
{
    std::vector<int> ids;
    for (const QString& part : aText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

QString TextOf(const std::vector<int>& aIds)
{
    QStringList parts;
    for (const int id : aIds)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

} // namespace

void TBPPrintingConfig::LoadSettings(TMemIniFile& aINIFile)
{
    FileNameConvention = static_cast<TReportFielNameConvention>(ReadChoice(aINIFile, BPPrintSection, QStringLiteral("FileNameConvention"), 1));
    ArchiveParticipantReports = aINIFile.ReadBool(BPPrintSection, QStringLiteral("ArchiveParticipantReports"), false);
    IncludeReportTypePrefix = static_cast<TBPIncludeReportTypeInName>(ReadChoice(aINIFile, BPPrintSection, QStringLiteral("IncludeReportTypePrefix"), 2));
    PrefixContribAnalysis = aINIFile.ReadString(BPPrintSection, QStringLiteral("PrefixContribAnalysis"), QString());
    PrefixBatchGap = aINIFile.ReadString(BPPrintSection, QStringLiteral("PrefixBatchGap"), QString());
    SuffixContribAnalysis = aINIFile.ReadString(BPPrintSection, QStringLiteral("SuffixContribAnalysis"), QString());
    SuffixBatchGap = aINIFile.ReadString(BPPrintSection, QStringLiteral("SuffixBatchGap"), QString());
    ShowPaycheckPennies = aINIFile.ReadBool(BPPrintSection, QStringLiteral("ShowPaycheckPennies"), false);
}

void TBPPrintingConfig::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteInteger(BPPrintSection, QStringLiteral("FileNameConvention"), FileNameConvention);
    aINIFile.WriteBool(BPPrintSection, QStringLiteral("ArchiveParticipantReports"), ArchiveParticipantReports);
    aINIFile.WriteInteger(BPPrintSection, QStringLiteral("IncludeReportTypePrefix"), IncludeReportTypePrefix);
    aINIFile.WriteString(BPPrintSection, QStringLiteral("PrefixContribAnalysis"), PrefixContribAnalysis);
    aINIFile.WriteString(BPPrintSection, QStringLiteral("PrefixBatchGap"), PrefixBatchGap);
    aINIFile.WriteString(BPPrintSection, QStringLiteral("SuffixContribAnalysis"), SuffixContribAnalysis);
    aINIFile.WriteString(BPPrintSection, QStringLiteral("SuffixBatchGap"), SuffixBatchGap);
    aINIFile.WriteBool(BPPrintSection, QStringLiteral("ShowPaycheckPennies"), ShowPaycheckPennies);
}

void TBPLayoutConfig::LoadSettings(TMemIniFile& aINIFile)
{
    FBatchProcess = static_cast<TBatchProcessType>(ReadChoice(aINIFile, BPSection, QStringLiteral("BatchProcessType"), 3));
    FIncludeContribAnalysisReport = aINIFile.ReadBool(BPSection, QStringLiteral("IncludeContribAnalysis"), false);
    FIncludeBatchGapBackground = aINIFile.ReadBool(BPSection, QStringLiteral("IncludeBatchGapBack"), true);
    FClientListType = static_cast<TBatchImportListType>(ReadChoice(aINIFile, BPSection, QStringLiteral("ClientListType"), 3));
    FEmployerID = aINIFile.ReadInteger(BPSection, QStringLiteral("EmployerID"), 0);
    FGroupID = aINIFile.ReadInteger(BPSection, QStringLiteral("GroupID"), 0);
    FClientID = aINIFile.ReadInteger(BPSection, QStringLiteral("ClientID"), 0);
    FGroupIDs.clear();
    const int ids = std::max(0, aINIFile.ReadInteger(BPSection, QStringLiteral("GroupIDCount"), 0));
    for (int i = 0; i < ids; ++i)
        FGroupIDs.push_back(aINIFile.ReadInteger(BPSection, QStringLiteral("GroupID%1").arg(i), 0));
    FGroups.Items.clear();
    const int lists = std::max(0, aINIFile.ReadInteger(BPSection, QStringLiteral("GroupListCount"), 0));
    for (int i = 0; i < lists; ++i)
        FGroups.AddGroup(IdsOf(aINIFile.ReadString(BPSection, QStringLiteral("GroupList%1").arg(i), QString())));
    FIncludeSpouse = aINIFile.ReadBool(BPSection, QStringLiteral("IncludeSpouse"), false);
    FRemoveNoIncomeChecks = aINIFile.ReadBool(BPSection, QStringLiteral("RemoveNoIncomeChecks"), true);
    FExcludeClientWithSpouse = aINIFile.ReadBool(BPSection, QStringLiteral("ExcludeClientWithSpouse"), false);
    FExcludeClientWithAccount = aINIFile.ReadBool(BPSection, QStringLiteral("ExcludeClientWithAccount"), false);
    FExcludeClientWithGapReport = aINIFile.ReadBool(BPSection, QStringLiteral("ExcludeClientWithGapReport"), false);
    FExcludeClientWithGapReportMonths = aINIFile.ReadInteger(BPSection, QStringLiteral("ExcludeClientWithGapReportMonths"), 6);
    FSortOrder = static_cast<TBPSortOrder>(ReadChoice(aINIFile, QStringLiteral("BatchProcessing"), QStringLiteral("SortOrder"), 2));
    FBatchPayReportLayoutID = aINIFile.ReadInteger(BPSection, QStringLiteral("ReportLayoutID"), 0);
    FBatchGapReportLayoutID = aINIFile.ReadInteger(QStringLiteral("BatchGap"), QStringLiteral("ReportLayoutID"), 0);
    FClientsPerFileMethod = static_cast<TBPReportOutputConfig>(ReadChoice(aINIFile, BPSection, QStringLiteral("ReportOutputConfig"), 1));
    FMaxClientsPerFile = aINIFile.ReadInteger(BPSection, QStringLiteral("ClientsPerFile"), 100);
    const QString printing = QStringLiteral("Batch Paycheck Printing");
    FAlwaysUseFileStream = aINIFile.ReadBool(printing, QStringLiteral("AlwaysUseFileStream"), false);
    FMemoryStreamReportMaxThreshold = aINIFile.ReadInteger(printing, QStringLiteral("MemoryStreamReportMaxThreshold"), 100);
    FBatchFilter.FUseFilter = aINIFile.ReadBool(BPFilterSection, QStringLiteral("UseFilter"), false);
    FBatchFilter.FActiveFilterName = aINIFile.ReadString(BPFilterSection, QStringLiteral("ActiveFilterName"), QStringLiteral("Default"));
    FBatchFilter.FFilters = aINIFile.ReadString(BPFilterSection, QStringLiteral("Filters"), QString());
}

void TBPLayoutConfig::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteInteger(BPSection, QStringLiteral("BatchProcessType"), FBatchProcess);
    aINIFile.WriteBool(BPSection, QStringLiteral("IncludeContribAnalysis"), FIncludeContribAnalysisReport);
    aINIFile.WriteBool(BPSection, QStringLiteral("IncludeBatchGapBack"), FIncludeBatchGapBackground);
    aINIFile.WriteInteger(BPSection, QStringLiteral("ClientListType"), FClientListType);
    aINIFile.WriteInteger(BPSection, QStringLiteral("EmployerID"), FEmployerID);
    aINIFile.WriteInteger(BPSection, QStringLiteral("GroupID"), FGroupID);
    aINIFile.WriteInteger(BPSection, QStringLiteral("ClientID"), FClientID);
    aINIFile.WriteInteger(BPSection, QStringLiteral("GroupIDCount"), static_cast<int>(FGroupIDs.size()));
    for (size_t i = 0; i < FGroupIDs.size(); ++i)
        aINIFile.WriteInteger(BPSection, QStringLiteral("GroupID%1").arg(i), FGroupIDs[i]);
    aINIFile.WriteInteger(BPSection, QStringLiteral("GroupListCount"), static_cast<int>(FGroups.Items.size()));
    for (size_t i = 0; i < FGroups.Items.size(); ++i)
        aINIFile.WriteString(BPSection, QStringLiteral("GroupList%1").arg(i), TextOf(FGroups.Items[i]));
    aINIFile.WriteBool(BPSection, QStringLiteral("IncludeSpouse"), FIncludeSpouse);
    aINIFile.WriteBool(BPSection, QStringLiteral("RemoveNoIncomeChecks"), FRemoveNoIncomeChecks);
    aINIFile.WriteBool(BPSection, QStringLiteral("ExcludeClientWithSpouse"), FExcludeClientWithSpouse);
    aINIFile.WriteBool(BPSection, QStringLiteral("ExcludeClientWithAccount"), FExcludeClientWithAccount);
    aINIFile.WriteBool(BPSection, QStringLiteral("ExcludeClientWithGapReport"), FExcludeClientWithGapReport);
    aINIFile.WriteInteger(BPSection, QStringLiteral("ExcludeClientWithGapReportMonths"), FExcludeClientWithGapReportMonths);
    aINIFile.WriteInteger(QStringLiteral("BatchProcessing"), QStringLiteral("SortOrder"), FSortOrder);
    aINIFile.WriteInteger(BPSection, QStringLiteral("ReportLayoutID"), FBatchPayReportLayoutID);
    aINIFile.WriteInteger(QStringLiteral("BatchGap"), QStringLiteral("ReportLayoutID"), FBatchGapReportLayoutID);
    aINIFile.WriteInteger(BPSection, QStringLiteral("ReportOutputConfig"), FClientsPerFileMethod);
    aINIFile.WriteInteger(BPSection, QStringLiteral("ClientsPerFile"), FMaxClientsPerFile);
    const QString printing = QStringLiteral("Batch Paycheck Printing");
    aINIFile.WriteBool(printing, QStringLiteral("AlwaysUseFileStream"), FAlwaysUseFileStream);
    aINIFile.WriteInteger(printing, QStringLiteral("MemoryStreamReportMaxThreshold"), FMemoryStreamReportMaxThreshold);
    aINIFile.WriteBool(BPFilterSection, QStringLiteral("UseFilter"), FBatchFilter.FUseFilter);
    aINIFile.WriteString(BPFilterSection, QStringLiteral("ActiveFilterName"), FBatchFilter.FActiveFilterName);
    aINIFile.WriteString(BPFilterSection, QStringLiteral("Filters"), FBatchFilter.FFilters);
}
