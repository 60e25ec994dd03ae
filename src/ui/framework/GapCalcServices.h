#pragma once

// What the Calculations page of the Gap Analysis holds of the libraries above
// the framework: the scenario editor, the quick-tool dock in which result
// pages are shown, the report data modules and the print options. Each comes
// from a factory its library registers at start-up; without one the page
// still works (result pages in a plain panel, no scenario group, no report
// data). Widgets are created with the page as their Qt owner.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QWidget;
class TMemIniFile;
class TPipelineSet;
struct TReportHooks;

// The what-if scenario editor shown in the "Scenario Editor" group.
class IGapScenarioEditor
{
public:
    virtual ~IGapScenarioEditor() = default;
    // The editor's widget, owned by the page it was made for.
    virtual QWidget* Widget() = 0;
    virtual void InitDefaultValues() = 0;
    // Section "GapScenario" of the analysis's settings text.
    virtual void LoadData(TMemIniFile& aIF) = 0;
    virtual void SaveData(TMemIniFile& aIF, bool aUpdateDataChangedFlag) = 0;
    virtual void ActivatePage() = 0;
    virtual TDBCalcFrameClass ActiveCalcPage() const = 0;
    virtual void SetActiveCalcPage(TDBCalcFrameClass aClass) = 0;
    // 0 the current scenario, -1 none chosen.
    virtual int ActiveScenarioID() const = 0;
    // -1 chooses none again: the analysis back on what it held when none was chosen.
    virtual void SetActiveScenarioID(int aID) = 0;
    virtual QString ActiveScenarioName() const = 0;
    // More than the current scenario in its list.
    virtual bool HasScenarios() const = 0;
    // Every entry of the list, the current scenario first, with its id.
    virtual void GetScenarios(QStringList& aNames, QList<int>& aIDs) const = 0;
    virtual void UpdateCalcPages(const std::vector<TDBCalcFrameClass>& aClasses) = 0;
    virtual void UpdateDisplayValues() = 0;
    virtual void UpdateRetirePayoutMethods() = 0;
    // The inputs the page on display answers to (its GetConfigurableControls).
    virtual void UpdateActiveAnalysisControls(TRetireSavingsSolutionSet aCVS) = 0;
    virtual void PreparePrint() = 0;
    // The comparison report's pipelines and hooks, for a print run.
    virtual void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) { (void)aPipelines; (void)aHooks; }
    // Whether a report (by its properties) is the editor's own, and whether it prints.
    virtual bool IsPageReport(const QStringList& aProperties) const { (void)aProperties; return false; }
    virtual bool ShowPageReport(const QStringList& aProperties) const { (void)aProperties; return false; }
    // A special expense saved for the first time took aNewID in place of aOldID.
    virtual void SpecialExpenseIDChanged(int aOldID, int aNewID) { (void)aOldID; (void)aNewID; }
    // A savings account stored in a new row took aNewID in place of aOldID.
    virtual void SavingsActIDChanged(int aOldID, int aNewID) { (void)aOldID; (void)aNewID; }
    virtual void BeforeSave() = 0;
    virtual void AfterSave() = 0;
    virtual bool DataHasChanged() const = 0;
    virtual int RequiredWidth() const = 0;

    std::function<void(bool aDataChanged)> OnScenarioChanged;
    std::function<void()> OnCalcPageChanged;
    std::function<void()> OnWidthChanged;
    std::function<void()> OnUpdateCurrScenario;
    std::function<void()> OnUpdateActiveAnalysisCtrls;
};

// The quick-tool dock filling the page's result area.
class IGapQuickToolDock
{
public:
    virtual ~IGapQuickToolDock() = default;
    virtual QWidget* Widget() = 0;
    // Where result pages are placed.
    virtual QWidget* CalcPageParent() = 0;
    virtual void UpdateActiveQuickTool() = 0;
    // Queued refresh of the list of tools.
    virtual void UpdateQuickToolList() = 0;

    std::function<void(TGapQuickChangeDataSet aDataChanged, int aActID)> OnDataChanged;
};

// The federal report data of the Gap reports.
class IGapFedReports
{
public:
    virtual ~IGapFedReports() = default;
    virtual void PreparePrint() = 0;
    // Where the long steps of PreparePrint show their progress and ask whether the print was cancelled.
    virtual void SetProgress(std::function<void(const QString&)> aStatus, std::function<bool()> aCancelled)
    {
        (void)aStatus;
        (void)aCancelled;
    }
    // Its pipelines and row hooks, for a print run.
    virtual void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) { (void)aPipelines; (void)aHooks; }
};

// The Gap reports' own options in the print window.
class IGapPrintConfig
{
public:
    virtual ~IGapPrintConfig() = default;
    virtual void PrepareLayout(QFormLayout* aGroup) = 0;
    virtual void UpdateControls() = 0;
    virtual bool PrintAllScenarios() const = 0;
    virtual void SetAllowPrintScenarios(bool aValue) = 0;
    // Whose pension maximization reports a page allows and the adviser chose.
    virtual void SetAllowPensionMaxRpt(bool aClient, bool aSpouse) { (void)aClient; (void)aSpouse; }
    virtual bool PrintPensionMaxRpt(TClientSpouse aCS) const { (void)aCS; return false; }
};

// The report data module handed to every result page. The Calculations page
// owns the one instance; its pages and every print of the window use it.
class IGapCalcReportData : public IGapReportData
{
public:
    // Rebuilds the print records; once per print, after the pages' print pass.
    virtual void PreparePrint() = 0;
    // Where the long steps of PreparePrint show their progress and ask whether the print was cancelled.
    virtual void SetProgress(std::function<void(const QString&)> aStatus, std::function<bool()> aCancelled)
    {
        (void)aStatus;
        (void)aCancelled;
    }
    // Its pipelines and row hooks, for a print run.
    virtual void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) = 0;
};

struct TGapCalcServiceFactories
{
    std::function<IGapScenarioEditor*(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)> ScenarioEditor;
    std::function<IGapQuickToolDock*(QWidget* aOwner, TdmFedPenData* aData, TRetireCalcs& aCalcs)> QuickToolDock;
    // Objects, not widgets: the page keeps them as long as itself.
    std::function<std::unique_ptr<IGapCalcReportData>(TRetireCalcs& aCalcs)> ReportData;
    std::function<std::unique_ptr<IGapFedReports>(TRetireCalcs& aCalcs)> FedReports;
    std::function<std::unique_ptr<IGapPrintConfig>()> PrintConfig;
};

// The process-wide factories; each library sets its own member at start-up.
TGapCalcServiceFactories& GapCalcServices();
