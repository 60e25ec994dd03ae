#pragma once

// The scenario comparison report's data: the current scenario beside the
// named ones, one column per scenario, one row per changed input under up to
// three headers, and a few calculated results. Five pipelines serve the
// report; column groups of five scenarios continue on further pages.

#include "gap/scenarios/ScenarioDataItems.h"
#include "gap/scenarios/ScenarioPrintItems.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TGapScenarioConfig;
class TJITPipeline;
class TPipelineSet;
class TRetireCalcs;
struct TReportHooks;

class TGapScenarioItem
{
public:
    explicit TGapScenarioItem(const TScenarioPrintItem& aInfo) : Info(aInfo) {}

    TScenarioPrintItem Info;
    std::array<QString, 3> Headers;
    QString CaptionText;
    QStringList Values;
    TClientSpouse ClientSpouse = csClient;

    TRetireScenarioDataType ScenarioType() const { return Info.DataType; }
    QString Header(int aIndex) const;
    QString Caption() const { return CaptionText.isEmpty() ? Info.Caption : CaptionText; }
};

class TGapScenarioItems
{
public:
    TGapScenarioItem* Add(const TScenarioPrintItem& aInfo);
    bool Exists(TRetireScenarioDataType aType) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TGapScenarioItem* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)).get(); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TGapScenarioItem>> FItems;
};

// In one scenario and for one account, the row of NewType shows the item of PrevType.
struct TScenarioConvertDataType
{
    int ScenarioID = 0;
    int ActID = -1;
    TRetireScenarioDataType PrevType;
    TRetireScenarioDataType NewType;
};

class TSSScenarios;

class TdmFedPrintScenarios
{
public:
    TdmFedPrintScenarios(TRetireCalcs& aRetireCalcs, const TGapScenarioConfig& aConfig);
    ~TdmFedPrintScenarios();

    // Applies the named scenario to the analysis and recalculates.
    std::function<void(const QString& aName)> OnAssignScenario;
    // The display name of a person; the first name when not set.
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;
    // The client's stored claiming scenarios, by which a scenario's choice is
    // named; not owned, may be null.
    void SetSSScenarios(const TSSScenarios* aScenarios) { FSSScenarios = aScenarios; }

    // aScenarios: the current scenario first (holding every current value),
    // then the named scenarios. Leaves the last scenario applied.
    void PreparePrint(const TGapRetireScenarios& aScenarios);

    const TGapScenarioItems& Rows() const { return FScenarioRows; }
    int RowCount() const { return FScenarioRows.Count(); }
    int ColumnCount() const { return FColumnCount; }
    int GroupCount() const { return FGroupCount; }
    const QStringList& Headers() const { return FHeaders; }
    const QStringList& Values() const { return FValues; }
    QString PageHeader() const { return FPageHeader; }

    // The pipelines by name, record counts and field values as the report reads them.
    int RecordCount(const QString& aPipeline) const;
    QVariant FieldValue(const QString& aPipeline, int aRecord, const QString& aField) const;
    // The pipelines and the band hooks that keep the detail pipelines on
    // their master's records while the report prints.
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);

private:
    const TSSScenarios* FSSScenarios = nullptr;
    void Reset();
    void ComputeVisibleRows(int aGroup, int aActID);
    void ApplyConversions(int aGroup, int aActID);
    bool RowRuleHolds(TRetireScenarioDataType aType, int aScenario, int aActID) const;
    void AddRows(const TScenarioPrintItem& aTemplate, int aGroup, int aActID);
    QString ReplacePlaceholder(const QString& aText, const TScenarioPrintItem& aInfo, int aActID) const;
    QString CellText(const TGapScenarioItem& aRow, int aScenario, int aGroup, int aActID) const;
    QString FormatItem(const TScenarioPrintItem& aInfo, const TScenarioDataItem& aItem, int aScenario, int aActID) const;
    QVariant FamilyValue(TRetireScenarioDataType aFamilyType, int aScenario, int aActID, bool aSearchDefaults) const;
    int PayoutMethod(TRetireScenarioDataType aType, int aScenario, int aActID) const;
    int ContribMethod(TRetireScenarioDataType aType, int aScenario, int aActID) const;
    int ReduceMethod(TRetireScenarioDataType aType, int aScenario, int aActID) const;
    void AddCalcRows();
    QString PersonName(TClientSpouse aCS) const;
    // Within a printing column group; -1 outside any.
    int GroupOfValue(int aRecord) const;

    TRetireCalcs& FRetireCalcs;
    const TGapScenarioConfig& FConfig;
    const TGapRetireScenarios* FScenarios = nullptr;
    TGapScenarioItems FScenarioRows;
    QStringList FHeaders;
    QStringList FValues;
    std::array<bool, kScenarioDataTypeCount> FVisibleRows{};
    std::vector<TRetireScenarioDataTypes> FChanges;       // per scenario, within the group at hand
    std::vector<TRetireScenarioDataTypes> FAllChanges;    // per scenario
    std::vector<TScenarioConvertDataType> FConversions;
    QString FPageHeader;
    int FColumnCount = 0;
    int FGroupCount = 0;
    std::vector<int> FColumnsInGroup;
    std::array<int, 4> FRecordCounts{};
    // While printing: the column group and row of the master bands; -1 none.
    int FPrintGroup = -1;
    int FPrintRow = -1;
    std::vector<std::shared_ptr<TJITPipeline>> FPipes;
};
