#pragma once

#include "foundation/model/BatchProcTypes.h"
#include "foundation/settings/BaseConfig.h"

#include <QString>
#include <vector>

// "BP_PRINTING": how the reports of a batch run are named and archived.
class TBPPrintingConfig : public TBaseConfig, public TBPPrintingValues
{
public:
    explicit TBPPrintingConfig(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TBPPrintingConfig"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;
};

// Combined client groups: each entry is one list of group ids.
class TBPGroups
{
public:
    std::vector<std::vector<int>> Items;
    void AddGroup(const std::vector<int>& aIds) { Items.push_back(aIds); }
};

// The participant filters a run may use; Filters is their stored text.
struct TBatchProcFilter
{
    bool FUseFilter = false;
    QString FActiveFilterName = QStringLiteral("Default");
    QString FFilters;
};

// "BP_LAYOUT": the batch window's choices. Stored enumerations out of range
// read as their first value.
class TBPLayoutConfig : public TBaseConfig
{
public:
    explicit TBPLayoutConfig(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TBPLayoutConfig"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    void SetGroupIDs(const std::vector<int>& aIDs) { FGroupIDs = aIDs; }

    TBatchProcessType FBatchProcess = bptPaycheck;
    bool FIncludeContribAnalysisReport = false;
    bool FIncludeBatchGapBackground = true;
    TBatchImportListType FClientListType = biltAll;
    int FEmployerID = 0;
    int FGroupID = 0;
    int FClientID = 0;
    std::vector<int> FGroupIDs;
    TBPGroups FGroups;
    bool FIncludeSpouse = false;
    bool FRemoveNoIncomeChecks = true;
    bool FExcludeClientWithSpouse = false;
    bool FExcludeClientWithAccount = false;
    bool FExcludeClientWithGapReport = false;
    int FExcludeClientWithGapReportMonths = 6;
    TBPSortOrder FSortOrder = bpsoNone;
    int FBatchPayReportLayoutID = 0;
    int FBatchGapReportLayoutID = 0;
    TBPReportOutputConfig FClientsPerFileMethod = bprocManyPerFile;
    int FMaxClientsPerFile = 100;
    bool FAlwaysUseFileStream = false;
    int FMemoryStreamReportMaxThreshold = 100;
    TBatchProcFilter FBatchFilter;
};
