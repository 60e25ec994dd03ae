#pragma once

// The scenario editor of the Gap Analysis, docked in the "Scenario Editor"
// group of the Calculations page: the client's named what-if scenarios, the
// values each changes beside the current ones, and the switch of the whole
// analysis to one of them and back.

#include "gap/scenarios/FedCalcScenarioMgr.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "gap/scenarios/GapScenarioConfig.h"
#include "gap/scenarios/GapScenarioList.h"
#include "ui/framework/GapCalcServices.h"

#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QPushButton;
class TdmFedPrintScenarios;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QMenu;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TRetireCalcs;
class TSSScenarios;
class TdmFedPenData;
class TdmSocialSecData;
class TCustomPromptData;
class TfrmScenarioCustomGUI;

class TfrmGapScenarios : public QWidget, public IGapScenarioEditor
{
    Q_OBJECT

public:
    TfrmGapScenarios(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aData);
    ~TfrmGapScenarios() override;

    // IGapScenarioEditor
    QWidget* Widget() override { return this; }
    void InitDefaultValues() override;
    void LoadData(TMemIniFile& aIF) override;
    void SaveData(TMemIniFile& aIF, bool aUpdateDataChangedFlag) override;
    void SpecialExpenseIDChanged(int aOldID, int aNewID) override;
    void SavingsActIDChanged(int aOldID, int aNewID) override;
    void ActivatePage() override;
    TDBCalcFrameClass ActiveCalcPage() const override;
    void SetActiveCalcPage(TDBCalcFrameClass aClass) override;
    int ActiveScenarioID() const override;
    void SetActiveScenarioID(int aID) override;
    QString ActiveScenarioName() const override;
    bool HasScenarios() const override { return FList.HasScenarios(); }
    void GetScenarios(QStringList& aNames, QList<int>& aIDs) const override;
    void UpdateCalcPages(const std::vector<TDBCalcFrameClass>& aClasses) override;
    void UpdateDisplayValues() override;
    // The payout-method lists again from the settings; a method no longer
    // offered is replaced by the first offered in the order of preference.
    void UpdateRetirePayoutMethods() override;
    // With "Disable Inconsequential Editors" on, the rows of inputs the page
    // on display does not answer to are disabled.
    void UpdateActiveAnalysisControls(TRetireSavingsSolutionSet aCVS) override;
    // Prepares the comparison of every scenario; the scenario chosen before
    // is in force again afterwards, also when the engine throws.
    void PreparePrint() override;
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool IsPageReport(const QStringList& aProperties) const override;
    bool ShowPageReport(const QStringList& aProperties) const override;
    void BeforeSave() override;
    void AfterSave() override;
    bool DataHasChanged() const override { return FDataHasChanged; }
    int RequiredWidth() const override;

    void BeginUpdate() { ++FUpdating; }
    void EndUpdate() { --FUpdating; }

    // The operations of the selector's buttons; the name comes from the
    // adviser's input box, so tests hand it in.
    bool AddScenario(const QString& aName);
    bool RenameScenario(const QString& aName);
    // The active named scenario, after a question when aAsk.
    void DeleteScenario(bool aAsk);

    // Writes the active named scenario's values into the client's data as
    // its current values and removes the scenario.
    void MakeCurrentScenario();
    // Activates the scenario of that name (letter case ignored, the last
    // such); raises when there is none.
    void SelectScenarioByName(const QString& aName);
    // The comparison's data, made on the first print.
    TdmFedPrintScenarios* PrintScenarios() const { return FdmScenarios.get(); }
    const TGapScenarioConfig& ScenarioConfig() const { return FScenarioConfig; }
    TFedCalcScenarioMgr& Mgr() const { return *FMgr; }

    // "&Category" shows the categories as tabs, "&Vertically" one under another;
    // kept in the program settings.
    enum TViewMode { vmCategory = 0, vmVertically = 1 };
    int ViewMode() const { return FViewMode; }
    void SetViewMode(int aMode);
    // The switches of the settings menu; a change that hides or shows rows updates the window.
    void SetIncludeOptions(bool aAccumROR, bool aDistOptions);
    void SetDisableNonRelevantEditors(bool aValue);
    QMenu* ConfigMenu() const { return bpumConfig; }
    // The category pages, by caption; the caption of a row's editor.
    QStringList CategoryCaptions() const;
    QString Caption(TRetireScenarioDataType aType, int aActID = -1) const;
    // Whether the row of a data type is offered now (shown in its category).
    bool RowOffered(TRetireScenarioDataType aType, int aActID = -1) const;

    // The value editor of a data type (and account), for tests and the layout.
    QWidget* Editor(TRetireScenarioDataType aType, int aActID = -1) const;
    // A plan prompt's editor, by person and prompt name.
    QWidget* PromptEditor(TClientSpouse aCS, const QString& aName) const;
    QToolButton* PromptResetButton(TClientSpouse aCS, const QString& aName) const;
    QToolButton* ResetButton(TRetireScenarioDataType aType, int aActID = -1) const;
    const TGapScenarioList& Scenarios() const { return FList; }
    TScenarioDataItems* ActiveScenarioData() const;
    // The width timer runs after the rows change; when it fires, OnWidthChanged
    // fires if the width the values need is another than last reported.
    QTimer* WidthTimer() const { return tmrCheckWidth; }
    void CheckWidth();
    // In debug mode the selector's hint shows the active scenario's values.
    void UpdateSelectorHint();
    // The data the analysis holds now.
    const TScenarioDataItems* InForce() const { return FInForce; }
    // No scenario chosen, the analysis back on aInForce: the state a
    // comparison found and leaves.
    void SetNoActiveScenario(const TScenarioDataItems* aInForce);
    // The client's stored claiming scenarios the scenario can choose from,
    // read from the Social Security storage when the client's start comes
    // from one (before the rows are built).
    void LoadSSScenarios();
    const TSSScenarios* SSScenarios() const { return FSSScenarios.get(); }
    // A person's prompt window of a plan with scenario prompts: the proposed
    // one makes the editors, the current one the value labels; null without.
    TfrmScenarioCustomGUI* PromptForm(TClientSpouse aCS, bool aProposed) const;

private:
    // How a row's editor value maps to the stored one: a month is stored from
    // 1, the Social Security start folds method and age into one value.
    enum class TRowKind { Plain, Month, SSStart, Prompt };
    struct TRow
    {
        TRetireScenarioDataType Type;
        int ActID = -1;
        TScenarioEditorItem Item;
        TRowKind Kind = TRowKind::Plain;
        QLabel* Caption = nullptr;
        QLabel* Current = nullptr;
        QWidget* Editor = nullptr;
        QToolButton* Reset = nullptr;
        // The group heading the row sits under.
        QLabel* Header = nullptr;
        // The heading inside the group, when the row sits under one.
        QLabel* SubHeader = nullptr;
        // Further conditions than the current scenario holding the type.
        std::function<bool()> Shown;
        // Whether a named scenario keeps the row's value; Shown when not set.
        // Rows a display switch hides keep theirs.
        std::function<bool()> Stored;
        // Reset with the row's own value.
        TRetireScenarioDataTypes ResetTypes;
        // The person a row's retirement age fills the Social Security age from.
        int CS = -1;
        // A plan prompt's row: the plan and the prompt, and whether it is a
        // contribution (method and amount).
        int PlanID = 0;
        QString PromptName;
        bool PromptContrib = false;
        // The plan's own value of the prompt; its editor is the prompt window's
        // (lists, dates and amounts) when Kind is Prompt.
        TCustomPromptData* Prompt = nullptr;
    };
    struct TCategory
    {
        QString Caption;
        QWidget* Page = nullptr;
        QGridLayout* Grid = nullptr;
        QLabel* Title = nullptr;
    };

    void BuildRows();
    void BeginCategory(const QString& aCaption);
    QLabel* AddHeader(const QString& aText);
    // A heading over the next rows inside the group, up to EndSubHeader.
    void AddColumnCaptions(const QString& aName, const QString& aValue);
    QLabel* AddSubHeader(const QString& aText);
    void EndSubHeader() { FSubHeader = nullptr; }
    QLabel* FSubHeader = nullptr;
    TRow& AddRow(TRetireScenarioDataType aType, int aActID, TScenarioEditorItem aItem, const QString& aCaption,
                 std::function<bool()> aShown = {});
    void AddPersonRows(int aCS);
    void AddPlanActRows(int aCS, TSceanrioRetireActType aAct);
    void AddPromptRows(int aCS);
    // The person's two prompt windows, made once and emptied for each build.
    void MakePromptForms(int aCS);
    // Runs the plan scripts of the prompt windows of one view; false when one
    // reported an error.
    bool RunPromptScripts(bool aProposed);
    bool HasPromptScripts() const;
    // The values a plan script set in the plan's prompts go into the editors;
    // true when any changed.
    bool TakeScriptValues();
    // The row's item in aData (falling back to its defaults when aDefaults).
    static const TScenarioDataItem* ItemOf(const TScenarioDataItems& aData, const TRow& aRow, bool aDefaults);
    static int IndexOfRow(const TScenarioDataItems& aData, const TRow& aRow);
    void ResetPrompt(int aCS, const QString& aName);
    void ClearRows();
    void ApplyViewMode();
    void BuildConfigMenu();
    const TRow* FindRow(TRetireScenarioDataType aType, int aActID) const;
    TRow* FindRow(TRetireScenarioDataType aType, int aActID);
    bool RowShown(const TRow& aRow) const;
    bool RowStored(const TRow& aRow) const;
    // Whether the page on display answers to the row's input (always, until a page told).
    bool RowRelevant(const TRow& aRow) const;
    // The value an editor shows now, for the rules of the rows that follow it.
    int EditorInt(TRetireScenarioDataType aType, int aActID, int aDefault) const;
    const TScenarioDataItem* CurrentItem(const TRow& aRow) const;
    QVariant EditorValue(const TRow& aRow) const;
    void SetEditorValue(TRow& aRow, const QVariant& aValue);
    QString ValueText(const TRow& aRow, const QVariant& aValue) const;
    bool Differs(const TRow& aRow, const QVariant& aA, const QVariant& aB) const;
    void StoreRow(TScenarioDataItems& aData, const TRow& aRow, const QVariant& aValue) const;

    void FillSelector();
    void SelectorChanged();
    void LoadActiveScenario();
    // Applies aData; should the engine throw, the scenario in force before stays.
    void ApplyToCalcs(const TScenarioDataItems& aData);
    void LoadEditors();
    void EditorChanged();
    void ScenarioDataChanged();
    void ResetValue(TRetireScenarioDataType aType, int aActID);
    void UpdateControls();
    // Rows that follow a payout method: the rate's caption and highest
    // value; a rate above the highest is lowered.
    void UpdatePayoutRows();
    // The client's rows take the values of aData that have a column.
    void SaveScenarioToDB(const TScenarioDataItems& aData);

    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FdmData;
    TGapScenarioApplier FApplier;
    TGapScenarioList FList;
    TGapScenarioConfig FScenarioConfig;
    std::unique_ptr<TFedCalcScenarioMgr> FMgr;
    std::unique_ptr<TdmFedPrintScenarios> FdmScenarios;
    std::unique_ptr<TdmSocialSecData> FdmSSData;
    std::unique_ptr<TSSScenarios> FSSScenarios;
    // The data last applied to the analysis.
    const TScenarioDataItems* FInForce = nullptr;
    // What the analysis held when no scenario was last chosen, for choosing none again.
    const TScenarioDataItems* FNoneInForce = nullptr;
    bool FDataHasChanged = false;
    int FLoading = 0;
    int FUpdating = 0;

    QComboBox* icbScenario = nullptr;
    QLabel* lblCurrentScenario = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnRename = nullptr;
    QPushButton* btnMakeCurrent = nullptr;
    QComboBox* icbCalcPages = nullptr;
    QLabel* lblWarnings = nullptr;
    QLabel* lblNoScenario = nullptr;
    QToolButton* btnConfig = nullptr;
    QMenu* bpumConfig = nullptr;
    QWidget* FValues = nullptr;
    QVBoxLayout* FValuesLayout = nullptr;
    QTabWidget* lgPages = nullptr;
    QTimer* tmrCheckWidth = nullptr;
    int FRequiredWidth = 0;
    std::vector<TCategory> FCategories;
    std::deque<TRow> FRows;
    int FViewMode = vmCategory;
    std::vector<TDBCalcFrameClass> FCalcPages;
    std::optional<TRetireSavingsSolutionSet> FLastCVS;
    // By person and view (0 current, 1 proposed); owned as child widgets.
    TfrmScenarioCustomGUI* FCustomPromptOwner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
};
