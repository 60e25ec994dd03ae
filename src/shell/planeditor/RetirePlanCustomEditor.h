#pragma once

// The modal "Custom Retirement Plan Editor": the adviser's custom
// defined-contribution plans, one at a time in five tabs, created, named,
// hidden, changed and deleted through the custom plan store. The definition
// and its rules are TCustomPlanDefinition's; this window only mirrors them.

#include "model/plans/custom/CustomPlanDefinition.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QMessageBox>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TdmCustomPensionPlans;
class TPensionConfig;
class TZARQNumberEdit;
class TCustomPlanGroup;

class TfrmCustomPensionPlans : public TZARQBaseForm
{
    Q_OBJECT
public:
    enum TTab { tabLimits, tabEmployer, tabRoth, tabESOP, tabAccount };

    // aStore: the custom plans of the client database (the process-wide store when null).
    explicit TfrmCustomPensionPlans(QWidget* aOwner = nullptr, TdmCustomPensionPlans* aStore = nullptr);
    ~TfrmCustomPensionPlans() override;

    static QString ClassDescription();

    // Selects the plan with that id without reacting to the selection and
    // loads the selected plan (the current one when no plan has the id).
    void LoadPensionPlan(int aPlanID);
    // A plan was created, renamed, deleted, changed or flagged while open.
    bool ModifiedPlan() const { return FModifiedPlan; }
    int PlanID() const { return FPlanID; }
    bool DataChanged() const { return FDataChanged; }
    const TCustomPlanDefinition& Definition() const { return FDef; }
    int HelpContext() const;
    bool CanChangePlan() const { return FCanChange; }
    bool DefinitionEditable() const { return FDefinitionEditable; }

    bool Save();
    void New();
    void Rename();
    void Delete();
    void ApplySafeHarborPreset(TSafeHarborPreset aPreset);
    void ApplyGroupDisplay();
    // The group's caption was clicked.
    void GroupCaptionClicked(int aGroup);
    bool GroupExpanded(int aGroup) const;
    bool GroupExpandButtonShown(int aGroup) const;

    // Questions, messages and the name box; tests answer them.
    std::function<QMessageBox::StandardButton(const QString& aCaption, const QString& aText,
                                              QMessageBox::StandardButtons aButtons, QMessageBox::Icon aIcon)>
        OnAsk;
    // False when cancelled.
    std::function<bool(const QString& aCaption, const QString& aPrompt, QString& aValue)> OnInputName;
    // Whether the plan library has a plan of that name.
    std::function<bool(const QString& aName)> OnLibraryNameExists;
    // A help topic was asked for.
    std::function<void(int aHelpContext)> OnHelp;

    QAction* actSave = nullptr;
    QAction* actNew = nullptr;
    QAction* actRename = nullptr;
    QAction* actDelete = nullptr;
    QAction* actAllowCollapse = nullptr;
    QAction* actAutoCollapse = nullptr;

    // The remembered tab of the next opening.
    static int RememberedTab();
    static void SetRememberedTab(int aTab);

    void done(int aResult) override;

protected:
    void AfterShow() override;

private:
    void BuildHeader();
    QWidget* BuildLimitsTab();
    QWidget* BuildEmployerTab();
    QWidget* BuildRothTab();
    QWidget* BuildESOPTab();
    QWidget* BuildAccountTab();
    void BuildButtonBar();
    QCheckBox* Check(const QString& aName, const QString& aCaption);
    TZARQNumberEdit* Number(const QString& aName, bool aMoney, double aMin, double aMax, int aDecimals);
    QComboBox* Choice(const QString& aName, const QStringList& aItems);
    void WatchNumber(TZARQNumberEdit* aEdit);

    void FillPlanList();
    void FillPlanTypes();
    void PlanSelected(int aIndex);
    void LoadSelectedPlan();
    void ControlChanged();
    void ReadControls();
    void FillControls();
    void FillTierGrid();
    void ConfigureTierGrid();
    void FillClassGrid();
    void ReadTierGrid();
    void ReadClassGrid();
    void UpdateDisplay();
    void ApplyState(const TCustomPlanControlState& aState);
    void ShowTabIfDisabled();
    void PostPendingEdit();
    void ShowNote(const QString& aHtml);
    bool AskPlanName(const QString& aInitial, QString& aName);
    QMessageBox::StandardButton Ask(const QString& aCaption, const QString& aText, QMessageBox::StandardButtons aButtons,
                                    QMessageBox::Icon aIcon = QMessageBox::Question);
    void ShowError(const QString& aText);
    bool PlanSelectedInList() const { return FPlanID >= 0; }

    TdmCustomPensionPlans& FStore;
    TPensionConfig* FPensionConfig = nullptr;
    TCustomPlanDefaults FDefaults;
    TCustomPlanDefinition FDef;
    int FPlanID = -1;
    int FShownIndex = -1;
    bool FDataChanged = false;
    int FLoading = 0;
    bool FModifiedPlan = false;
    bool FCanChange = true;
    // A defined-contribution plan the adviser may change.
    bool FDefinitionEditable = true;
    bool FIsDCDefinition = true;
    bool FSizedOnce = false;
    std::vector<TCustomPlanGroup*> FLayoutGroups;

    // Header and bar.
    QComboBox* cbPlanName = nullptr;
    QCheckBox* chkVisible = nullptr;
    QComboBox* cbPlanType = nullptr;
    QToolButton* btnConfig = nullptr;
    QMenu* FGroupMenu = nullptr;
    QLabel* lblNote = nullptr;
    QTabWidget* FTabs = nullptr;
    QPushButton* btnClose = nullptr;

    // Contribution Limits.
    QCheckBox* chkStandardLimits = nullptr;
    QCheckBox* chkIndexLimits = nullptr;
    TZARQNumberEdit* edtBaseYear = nullptr;
    QCheckBox* chkEEAllowed = nullptr;
    QWidget* grpEELimits = nullptr;
    TZARQNumberEdit* edtEELimit = nullptr;
    TZARQNumberEdit* edtEECatchup = nullptr;
    TZARQNumberEdit* edtHigherMinDollar = nullptr;
    TZARQNumberEdit* edtHigherMinPercent = nullptr;
    QCheckBox* chkStopAtRMD = nullptr;
    QCheckBox* chkERAllowed = nullptr;
    QWidget* grpERLimits = nullptr;
    QCheckBox* chkERHasLimit = nullptr;
    TZARQNumberEdit* edtERLimit = nullptr;
    QCheckBox* chkIndexERLimits = nullptr;
    TZARQNumberEdit* edtTotalLimit = nullptr;

    // Employer Contributions.
    QComboBox* cbDepositTiming = nullptr;
    QWidget* grpEditable = nullptr;
    QCheckBox* chkEditable = nullptr;
    QComboBox* cbEditableMethods = nullptr;
    QPushButton* btnSafeHarbor = nullptr;
    QWidget* grpSimple = nullptr;
    QComboBox* cbSimpleElection = nullptr;
    TZARQNumberEdit* edtMatchPercent = nullptr;
    TZARQNumberEdit* edtMaxPercent = nullptr;
    TZARQNumberEdit* edtMaxDollar = nullptr;
    TZARQNumberEdit* edtERPercent = nullptr;
    QComboBox* cbPSMethod = nullptr;
    QWidget* pnlPSFlat = nullptr;
    TZARQNumberEdit* edtPSFlat = nullptr;
    QWidget* pnlPSClasses = nullptr;
    QTableWidget* grdPSClasses = nullptr;
    QPushButton* btnPSDelete = nullptr;
    QLabel* lblPSNote = nullptr;
    QWidget* pnlPSMax = nullptr;
    TZARQNumberEdit* edtPSMax = nullptr;
    QComboBox* cbSSIMethod = nullptr;
    QWidget* pnlSSICustom = nullptr;
    TZARQNumberEdit* edtSSICustom = nullptr;
    QComboBox* cbDollarFreq = nullptr;
    TZARQNumberEdit* edtDollarValue = nullptr;
    TZARQNumberEdit* edtCondEEMin = nullptr;
    TZARQNumberEdit* edtCondER = nullptr;
    QComboBox* cbTierMethod = nullptr;
    QWidget* pnlTiers = nullptr;
    QTableWidget* grdTiers = nullptr;
    QPushButton* btnTierDelete = nullptr;
    QLabel* lblFinalTier = nullptr;
    TZARQNumberEdit* edtAggLimit = nullptr;
    QCheckBox* chkTrueUp = nullptr;
    QWidget* grpTrueUpNote = nullptr;
    QLabel* lblTrueUpYOS = nullptr;

    // Roth.
    QCheckBox* chkHasRoth = nullptr;
    QLabel* lblRothNote = nullptr;
    QCheckBox* chkRothIntegrated = nullptr;
    QWidget* grpRothMatching = nullptr;
    TZARQNumberEdit* edtRothMatch = nullptr;
    TZARQNumberEdit* edtRothMaxPercent = nullptr;
    TZARQNumberEdit* edtRothMaxDollar = nullptr;

    // ESOP.
    QCheckBox* chkAllowESOP = nullptr;
    QWidget* grpESOP = nullptr;
    TZARQNumberEdit* edtESOPContrib = nullptr;
    QCheckBox* chkESOPLoan = nullptr;
    QWidget* grpESOPLoan = nullptr;
    TZARQNumberEdit* edtESOPChangeYear = nullptr;
    TZARQNumberEdit* edtESOPNewContrib = nullptr;

    // Account Configuration.
    TZARQNumberEdit* edtQualYears = nullptr;
    QRadioButton* rbMandatory = nullptr;
    QRadioButton* rbElective = nullptr;
    QCheckBox* chkPreTax = nullptr;
    TZARQNumberEdit* edtEEPercent = nullptr;
    QCheckBox* chkPreTaxLoans = nullptr;
    QCheckBox* chkRothLoans = nullptr;
};

// What the main window calls: the editor on aPlanID (below 0: the first plan),
// shown modally; true when it reports ModifiedPlan, so the plan lists and the
// calculator windows are to be told.
bool EditCustomRetirePlans(QWidget* aOwner, int aPlanID, TdmCustomPensionPlans* aStore = nullptr);
