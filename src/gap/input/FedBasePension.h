#pragma once

// The client's and the spouse's retirement plan page of the Gap Analysis:
// the plan (library, federal or custom), service dates and breaks in
// service, the defined-benefit options, the federal specifics of FERS, CSRS
// and CSRS Offset, and the pre-tax and Roth accounts of a DC plan. Bound
// editors show the person's PersonInfo row; what the page shows goes into
// the person's pension account of the analysis (AssignCalcValues).
//
// Which groups and items apply is the page's own state (Shown()), worked
// out from the plan and the editors' values: the checks and the values
// read it, never a widget's visibility, which is false on a hidden tab.

#include "ui/framework/ZARQBaseFrame.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/BreaksInService.h"
#include "gap/input/FederalPlanEditors.h"
#include "gap/input/FieldLinks.h"
#include "gap/input/NullableDates.h"
#include "gap/input/PlanPayoutEditors.h"

#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class TMemIniFile;
class TPromptLayoutGroup;
class TfrmCustomGUIPrompts;
class QPushButton;
class TFederalAddFundsQuickCalc;
class TfrmCSRSOffsetCalc;
class TfrmFedDeposit;
class TfrmFedRedeposit;
class QRadioButton;
class QSpinBox;
class QTableView;
class TDBAccount;
class TDCAccount;
class TFBDataSet;
class TFederalAccount;
class TPensionAccount;
class TRetireActContribLayoutEditors;
class TRetirePerson;
class TframeFedBasePension;

// What the page shows for the current plan and choices.
struct TPlanPageShown : TFederalEditorsShown
{
    TPensionPlanType Kind = pptNone;
    bool Federal = false;
    int PlanID = -1;
    QString DOECaption;
    bool CustomName = false;
    bool YOSMethod = false, DOE = false, YOSDate = false, YOSYears = false;
    bool BIS = false;
    // Defined benefit.
    bool AddFunds = false, AddCrediting = false, AddQualifying = false;
    bool FedValues = false, CSRSOffsetValue = false, SpouseDOB = false;
    bool COLAGroup = false, COLAMethod = false, COLAFreq = false, COLAPercent = false, COLAMax = false,
         COLAFixed = false;
    bool Deferred = false, DeferredOptions = false;
    bool SeparationAge = false, SeparationDate = false, BenefitsStart = false, DelayAge = false, DelayDate = false;
    bool DivorceDollar = false, DivorcePercent = false, DivorceYOS = false;
    bool FederalGroup = false, Vision100 = false, Vision100Time = false;
    bool LeaveItems = false, LeaveManualRate = false, LeaveEstimate = false;
    bool FedRetireOptions = false, FedStartAge = false;
    // Defined contribution.
    bool GlidePath = false, GlidePathCombo = false;
    bool DCRate = false, DCRateReadOnly = false, EmployeeClass = false;
    bool ERContrib = false, ERPercent = false, ERMatch = false, MandatoryNote = false, Contribs = false;
    QString ContribsCaption;
    bool PreTaxLoan = false, PreTaxLoanItems = false;
    bool Roth = false, RothRate = false, RothRateReadOnly = false, RothLoan = false, RothLoanItems = false;
    // Payouts: the DB plan's cash-balance accounts, the pre-tax and the Roth account.
    bool DBRetireDist = false;
    TPlanPayoutShown DBCashPayout, PreTaxPayout, RothPayout;
};

// The person's service periods as grid rows.
class TBISGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colStart, colEnd, colPercent, colYOS, colCount };
    explicit TBISGridModel(TframeFedBasePension& aPage);

    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole) override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

    TBISRows Rows() const;
    // Appends a period (the data module's defaults) at the end, or before aBefore.
    int InsertRow(int aBefore = -1);
    void DeleteRow(int aRow);
    void Refresh();

signals:
    void RowsEdited();

private:
    TFBDataSet* DataSet() const;
    TframeFedBasePension& FPage;
};

class TframeFedBasePension : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    // The shown "caption: value" rows of the projected cash balances at retirement.
    QStringList DBRetireBalanceRows() const;
    bool DBRetireBalancesCaptionShown() const { return FDBBalancesCaptionShown; }

    TframeFedBasePension(TframeBaseAdvPensionClass aClass, TClientSpouse aCS, QWidget* aOwner, TRetireCalcs& aCalcs,
                         TdmFedPenData* aData);
    ~TframeFedBasePension() override;

    TClientSpouse ClassCS() const { return FCS; }
    TRetirePerson& Person() const;

    void LoadData() override;
    void SaveData() override;
    void AssignCalcValues() override;
    void UpdateControls() override;
    void Activate() override;
    // The date of employment accepts the years the person can have worked; a
    // stored date outside is brought inside in the editor, stored at a save.
    void UpdateDOERange();
    // The projected DC balances at retirement (shown with "/debug").
    void RestartCalcTimer();
    void UpdateDCRetireBalances();
    void ShowAccumGrid();
    QLabel* PreTaxRetireBalanceLabel() const { return FPreTaxRetireBalance; }
    QLabel* RothRetireBalanceLabel() const { return FRothRetireBalance; }
    QComboBox* EmployeeClassCombo() const { return FEmployeeClass; }
    QComboBox* GlidePathCombo() const { return FGlidePath; }
    QCheckBox* UseGlidePathBox() const { return FUseGlidePath; }
    bool GetHasPensionPlan() const override { return true; }
    int GetPensionPlanID() const override;
    void RetirePlanChanged() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;
    void CustomPlansChanged() override;

    // Brings the page and the person's account in line with a newly chosen plan.
    void PensionPlanChanged(bool aNotify);
    const TPlanPageShown& Shown() const { return FShown; }
    TPensionPlanType GetPensionActType() const;
    TRetireYOSMethod GetYOSMethod() const;
    int GetBreaksInService() const;
    void SetBreaksInService(int aValue);
    // The first period's start: the day after the years-of-service date, else the date of employment.
    TDateTime PlanEntryDate() const;
    TDateTime RetireDate() const;
    TDateTime DOEValue() const;
    TFBDataSet* BISDataSet() const;
    // The hourly rate the annual leave is estimated at: the yearly pay over 2087 hours.
    static Currency EstimatedHourlyRate(int aPayPerYear, Currency aPaycheck);
    // A start-age entry brought onto the last day of its month, in 30/360 years.
    static double NormalizedStartAge(TDateTime aDOB, double aAge);

    // Editors, for the tests and the program driver.
    QComboBox* PlanCombo() const { return FPlan; }
    QDateEdit* DOEEditor() const { return FDOE; }
    QString DOENoteText() const;
    QDateEdit* DCDOEEditor() const { return FDCDOE; }
    QDoubleSpinBox* AddFundsEditor() const { return FAddFunds; }
    QDoubleSpinBox* AddCreditingEditor() const { return FAddCrediting; }
    QDoubleSpinBox* AddQualifyingEditor() const { return FAddQualifying; }
    QCheckBox* OverrideCOLABox() const { return FOverrideCOLA; }
    QComboBox* COLAMethodCombo() const { return FCOLAMethod; }
    QComboBox* EmployeeTypeCombo() const { return FFed->EEType; }
    QComboBox* RetireTypeCombo() const { return FFed->RetireType; }
    QRadioButton* TransferButton(int aMethod) const { return aMethod ? FFed->TransferDate : FFed->TransferNone; }
    QDateEdit* TransferDateEditor() const { return FFed->TransferDateEdit; }
    QCheckBox* Vision100Box() const { return FVision100; }
    QCheckBox* AnnualLeaveBox() const { return FIncludeLeave; }
    QLabel* EstimatedRateLabel() const { return FLeaveEstimate; }
    QComboBox* DeferredElectionCombo() const { return FDeferredElection; }
    QComboBox* DeferredMethodCombo() const { return FDeferredMethod; }
    QSpinBox* SeparationAgeEditor() const { return FSeparationAge; }
    QComboBox* SeparationMonthCombo() const { return FSeparationMonth; }
    QComboBox* FedStartMethodCombo() const { return FFedStartMethod; }
    QDoubleSpinBox* DCBalanceEditor() const { return FDCBalance; }
    QDoubleSpinBox* DCRateEditor() const { return FDCRate; }
    QDoubleSpinBox* RothBalanceEditor() const { return FRothBalance; }
    QComboBox* PreTaxPayoutCombo() const { return FPreTaxPayout->MethodBox(); }
    TPlanPayoutEditors& PreTaxPayout() const { return *FPreTaxPayout; }
    TPlanPayoutEditors& RothPayout() const { return *FRothPayout; }
    TPlanPayoutEditors& DBCashPayout() const { return *FDBCashPayout; }
    QRadioButton* BreaksButton(int aValue) const { return aValue ? FBreaksYes : FBreaksNo; }
    QTableView* BISGrid() const { return FBISGrid; }
    TBISGridModel& BISModel() const { return *FBISModel; }
    QLabel* BISFooter() const { return FBISFooter; }
    TRetireActContribLayoutEditors& PreTaxContrib() const { return *FEditPreTaxContrib; }
    TRetireActContribLayoutEditors& RothContrib() const { return *FEditRothContrib; }

    // The federal options table: current, no-penalty and earliest retirement.
    enum TFedOptionRow { forAge, forDate, forQualifying, forCrediting, forStartAge, forStartDate, forValue, forPenalty,
                         forCount };
    enum TFedOptionColumn { focCurrent, focNoPenalty, focEarliest, focCount };
    void UpdateFedRetireOptions(TFederalAccount& aAct);
    QString FedOptionText(int aRow, int aColumn) const;
    bool FedOptionsTableShown() const { return FFedOptionsEligible; }
    QLabel* FedNotEligibleLabel() const { return FFedNotEligibleReq; }
    // "Mandatory" retirement only for the special employee types.
    void UpdateFedRetireTypeItems(bool aStore);

    // The federal windows, once opened.
    TfrmFedDeposit* DepositForm() const { return FfrmFedDeposit; }
    TfrmFedRedeposit* RedepositForm() const { return FfrmFedRedeposit; }
    TfrmCSRSOffsetCalc* CSRSOffsetForm() const { return FfrmCSRSOffset; }
    TFederalAddFundsQuickCalc* SickLeaveForm() const { return FfrmFedSickLeave; }
    void ShowFedPopup(QPushButton* aButton);
    QLabel* CSRSOffsetLabel() const { return FCSRSOffsetValue; }
    QLabel* SickLeaveLabel() const { return FSickLeaveValue; }
    QLabel* DepositLabel() const { return FDepositValue; }
    TfrmCustomGUIPrompts* CustomPromptsForm() const { return FfrmCustomPrompts; }
    // The plan's configuration questions: the menu behind the button beside the plan.
    void UpdateConfigQuestionsMenu();
    // Rebuilds the menu, then reads the answers stored for the person's plan.
    void ReloadConfigQuestions();
    class QToolButton* ConfigQuestionsButton() const { return FConfigQuestionsButton; }
    class QMenu* ConfigQuestionsMenu() const { return FConfigQuestionsMenu; }

protected:
    void CheckData() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void AfterLoad() override;

private:
    friend class TBISGridModel;
    TFBDataSet* PersonRow() const;
    void BuildControls();
    void BuildDBControls(QWidget* aParent);
    void BuildDCControls(QWidget* aParent);
    void BuildBISGroup(QWidget* aParent);
    QGroupBox* BuildLoanGroup(QWidget* aParent, const char* aKind, const QString& aCaption, QFormLayout*& aForm,
                              QCheckBox*& aHasLoan, QSpinBox*& aPayments, QDoubleSpinBox*& aPayment);
    TPlanPayoutEditors* BuildPayoutGroup(QWidget* aParent, const char* aName, const QString& aCaption,
                                         TPlanPayoutSetKind aKind);
    // The rules' inputs of a payout set, from its editors, the settings and the analysis.
    TPlanPayoutInputs PayoutInputs(const TPlanPayoutEditors& aSet, TRetirePayoutMethod aMethod) const;
    bool TaxTiersActive() const;
    int GetRothPayoutMethod();
    // The method a payout set shows: the settings' default when they impose one.
    TRetirePayoutMethod ShownPayoutMethod(const TPlanPayoutEditors& aSet) const;
    void FillPayoutTargets();
    void AssignCashActPayoutValues(class TDBCashAccount& aAct);
    void UserEdited(QWidget* aSender);
    void ApplyShown();
    TPlanPageShown ComputeShown() const;
    void FillDefaultsForDeferred();
    void AssignDBValues(TDBAccount& aAct, bool aFederal);
    void AssignFederalValues(TFederalAccount& aAct);
    // The stored TSP balance goes into each new TSP account of the person (on
    // load and after a plan switch); later edits of the account are its own.
    void AssignDCValues(TDCAccount& aAct);
    void LoadContribData();
    void SaveContribData();
    int ComboValue(const QComboBox* aBox) const;
    void WriteInt(const char* aField, int aValue);
    void WriteText(const char* aField, const QString& aValue);
    TDateTime DateValue(const QDateEdit* aEdit) const;
    void SetDateValue(QDateEdit* aEdit, TDateTime aValue);
    void FillPlanCombo();
    // Selects aPlanID, adding it when the list leaves it out.
    void ShowPlanInCombo(int aPlanID);
    void RefillPlanCombo();
    void BISChanged();
    int GetPreTaxPayoutMethod();
    int ReplaceUnofferedPayout(TPlanPayoutEditors& aSet, const char* aField);
    QString PersonWord() const;
    void UpdateCSRSOffsetValue();
    static QString CustomPromptSection(int aPlanID);
    void ReadCustomData(TMemIniFile& aIni) const;
    void SaveCustomData();
    void ConfigCustomRetirePlanPrompts();
    void LoadConfigQuestionAnswers(const TMemIniFile& aIni);
    void SaveConfigQuestionAnswers(TMemIniFile& aIni) const;
    void PrepareConfigQuestionsMenu();
    void ConfigQuestionChosen(int aQuestionID, int aAnswerID, bool aChecked, bool aSubmenu);
    bool PlanHasQuestions() const;
    QToolButton* FConfigQuestionsButton = nullptr;
    QMenu* FConfigQuestionsMenu = nullptr;

    TClientSpouse FCS;
    TFieldLinks FLinks;
    TPlanPageShown FShown;
    int FAssigningCalcValues = 0;
    bool FContribDataChanged = false;
    bool FLoadingData = false;
    TFedHourlyRateMethod FFedHourlyRateMethod = fhrmAuto;
    TNullableDates FDates;

    QComboBox* FPlan = nullptr;
    QWidget* FCustomNameRow = nullptr;
    class QLineEdit* FCustomName = nullptr;
    QLabel* FPlanWarning = nullptr;
    QWidget* FDBEditors = nullptr;
    QWidget* FDCEditors = nullptr;
    QFormLayout* FServiceForm = nullptr;
    QComboBox* FYOSMethod = nullptr;
    QDoubleSpinBox* FYOSYears = nullptr;
    QDateEdit* FYOSDate = nullptr;
    QDateEdit* FDOE = nullptr;
    QLabel* FDOEWarning = nullptr;
    QGroupBox* FDBValues = nullptr;
    QFormLayout* FDBValuesForm = nullptr;
    QDoubleSpinBox* FAddFunds = nullptr;
    QDoubleSpinBox* FAddCrediting = nullptr;
    QDoubleSpinBox* FAddQualifying = nullptr;
    QLabel* FCSRSOffsetValue = nullptr;
    QWidget* FCSRSOffsetRow = nullptr;
    QWidget* FSickLeaveRow = nullptr;
    QWidget* FDepositRow = nullptr;
    QWidget* FRedepositRow = nullptr;
    TfrmFedDeposit* FfrmFedDeposit = nullptr;
    TfrmCustomGUIPrompts* FfrmCustomPrompts = nullptr;
    TPromptLayoutGroup* FCustomPromptsGroup = nullptr;
    QWidget* FCustomPromptsHost = nullptr;
    int FLastPlanID = 0;
    int FLoadingCustomData = 0;
    bool FCustomDataChanged = false;
    TfrmFedRedeposit* FfrmFedRedeposit = nullptr;
    TfrmCSRSOffsetCalc* FfrmCSRSOffset = nullptr;
    TFederalAddFundsQuickCalc* FfrmFedSickLeave = nullptr;
    QLabel* FSickLeaveValue = nullptr;
    QLabel* FDepositValue = nullptr;
    QLabel* FRedepositValue = nullptr;
    QDateEdit* FSpouseDOB = nullptr;
    QGroupBox* FCOLAGroup = nullptr;
    QFormLayout* FCOLAForm = nullptr;
    QCheckBox* FOverrideCOLA = nullptr;
    QLabel* FCOLANote = nullptr;
    QComboBox* FCOLAMethod = nullptr;
    QComboBox* FCOLAFreq = nullptr;
    QDoubleSpinBox* FCOLAPercent = nullptr;
    QDoubleSpinBox* FCOLAMax = nullptr;
    QDoubleSpinBox* FCOLAFixed = nullptr;
    // The federal particulars the pension maximization page edits too.
    std::unique_ptr<TFederalPlanEditors> FFed;
    QGroupBox* FLeaveGroup = nullptr;
    QFormLayout* FLeaveForm = nullptr;
    QCheckBox* FIncludeLeave = nullptr;
    QSpinBox* FLeaveHours = nullptr;
    QDoubleSpinBox* FLeaveRate = nullptr;
    QLabel* FLeaveEstimate = nullptr;
    QGroupBox* FVision100Group = nullptr;
    QCheckBox* FVision100 = nullptr;
    QWidget* FVision100Time = nullptr;
    QSpinBox* FVision100Years = nullptr;
    QSpinBox* FVision100Months = nullptr;
    QGroupBox* FDeferredGroup = nullptr;
    QFormLayout* FDeferredForm = nullptr;
    QComboBox* FDeferredElection = nullptr;
    QComboBox* FDeferredMethod = nullptr;
    QSpinBox* FSeparationAge = nullptr;
    QComboBox* FSeparationMonth = nullptr;
    QDateEdit* FSeparationDate = nullptr;
    QComboBox* FBenefitsStart = nullptr;
    QSpinBox* FDelayAge = nullptr;
    QComboBox* FDelayMonth = nullptr;
    QDateEdit* FDelayDate = nullptr;
    QGroupBox* FDivorceGroup = nullptr;
    QFormLayout* FDivorceForm = nullptr;
    QComboBox* FDivorceMethod = nullptr;
    QDoubleSpinBox* FDivorceDollar = nullptr;
    QDoubleSpinBox* FDivorcePercent = nullptr;
    QDoubleSpinBox* FDivorceYOS = nullptr;
    QGroupBox* FBISGroup = nullptr;
    QRadioButton* FBreaksNo = nullptr;
    QRadioButton* FBreaksYes = nullptr;
    QTableView* FBISGrid = nullptr;
    QLabel* FBISFooter = nullptr;
    QLabel* FBISFedNote = nullptr;
    QWidget* FBISButtons = nullptr;
    TBISGridModel* FBISModel = nullptr;
    TPensionPlanType FBISCaptionKind = pptNone;
    bool FBISCaptionsSet = false;
    QGroupBox* FFedOptions = nullptr;
    QFormLayout* FFedOptionsForm = nullptr;
    QComboBox* FFedStartMethod = nullptr;
    QWidget* FFedOptionsTable = nullptr;
    QGroupBox* FFedNotEligible = nullptr;
    QLabel* FFedNotEligibleReq = nullptr;
    QLabel* FFedOptionValues[forCount][focCount] = {};
    bool FFedOptionsEligible = false;
    void FillFedOptionColumn(TFederalAccount& aAct, int aColumn, bool aPenalty);
    QDoubleSpinBox* FFedStartAge = nullptr;
    // DC.
    QFormLayout* FDCHeaderForm = nullptr;
    QCheckBox* FUseGlidePath = nullptr;
    QComboBox* FGlidePath = nullptr;
    QFormLayout* FDCServiceForm = nullptr;
    QComboBox* FDCYOSMethod = nullptr;
    QDoubleSpinBox* FDCYOSYears = nullptr;
    QDateEdit* FDCYOSDate = nullptr;
    QDateEdit* FDCDOE = nullptr;
    QFormLayout* FPreTaxForm = nullptr;
    QDoubleSpinBox* FDCBalance = nullptr;
    QDoubleSpinBox* FDCRate = nullptr;
    QLabel* FDCRateRO = nullptr;
    QComboBox* FEmployeeClass = nullptr;
    QWidget* FPreTaxBalanceRow = nullptr;
    QWidget* FRothBalanceRow = nullptr;
    QLabel* FPreTaxRetireBalance = nullptr;
    QLabel* FRothRetireBalance = nullptr;
    QPushButton* FAccumGridButton = nullptr;
    QTimer* FCalcTimer = nullptr;
    QPointer<class TfrmActAccumGrid> FfrmAccumGrid;
    bool FDOEClamped = false;
    // Why the date of employment the adviser sees is not the one stored; empty when it is.
    QString FDOERangeNote;
    void FillEmployeeClasses();
    QGroupBox* FERGroup = nullptr;
    QFormLayout* FERForm = nullptr;
    QDoubleSpinBox* FERMatch = nullptr;
    QDoubleSpinBox* FERMatchMax = nullptr;
    QDoubleSpinBox* FERPercent = nullptr;
    QLabel* FMandatoryNote = nullptr;
    QGroupBox* FPreTaxContribGroup = nullptr;
    QGroupBox* FPreTaxLoanGroup = nullptr;
    QFormLayout* FPreTaxLoanForm = nullptr;
    QCheckBox* FPreTaxHasLoan = nullptr;
    QSpinBox* FPreTaxLoanPayments = nullptr;
    QDoubleSpinBox* FPreTaxLoanPayment = nullptr;
    TPlanPayoutEditors* FPreTaxPayout = nullptr;
    TPlanPayoutEditors* FDBCashPayout = nullptr;
    // One row per cash-balance account that pays at retirement, above the payout editors.
    void UpdateDBRetireBalances();
    QWidget* FDBBalances = nullptr;
    QLabel* FDBBalancesCaption = nullptr;
    bool FDBBalancesCaptionShown = false;
    std::vector<std::unique_ptr<TQGRetireBalances>> FDBRetireBalances;
    QGroupBox* FRothGroup = nullptr;
    QFormLayout* FRothForm = nullptr;
    QDoubleSpinBox* FRothBalance = nullptr;
    QDoubleSpinBox* FRothRate = nullptr;
    QLabel* FRothRateRO = nullptr;
    QGroupBox* FRothContribGroup = nullptr;
    QGroupBox* FRothLoanGroup = nullptr;
    QFormLayout* FRothLoanForm = nullptr;
    QCheckBox* FRothHasLoan = nullptr;
    QSpinBox* FRothLoanPayments = nullptr;
    QDoubleSpinBox* FRothLoanPayment = nullptr;
    TPlanPayoutEditors* FRothPayout = nullptr;
    std::unique_ptr<TRetireActContribLayoutEditors> FEditPreTaxContrib;
    std::unique_ptr<TRetireActContribLayoutEditors> FEditRothContrib;
};

class TframeFedClientPension : public TframeFedBasePension
{
    Q_OBJECT
public:
    TframeFedClientPension(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();
};

class TframeFedSpousePension : public TframeFedBasePension
{
    Q_OBJECT
public:
    TframeFedSpousePension(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();
};
