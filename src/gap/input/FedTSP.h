#pragma once

// The TSP page of the Gap Analysis: a federal employee's Thrift Savings Plan
// for the client or the spouse. Contributions and a loan, the balances over
// the funds (detail mode) or one pre-retirement rate (summary mode), and how
// each account pays out. The editors write the person's row and the fund
// rows at once; AssignCalcValues copies everything into the two TSP accounts
// of the person's federal pension account. What is shown is worked out into
// FShown first, so the checks and the copy read that, never a widget.

#include "gap/input/BaseAdvPension.h"
#include "gap/input/FieldLinks.h"

#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TBaseTSPLifeCycleFund;
class TDefaultSetup;
class TFBDataSet;
class TFederalAccount;
class TPlanPayoutEditors;
class TRetirePerson;
class TTSPBaseAccount;
class TTSPFundAllocModel;
class TTSPHistoricalData;
class TTSPLCFAllocModel;
class TZARQGridView;

// The ids of the two custom allocation methods and of L Income.
inline constexpr int TSPCustomGFCSIID = 1;
inline constexpr int TSPMixedID = 2;
inline constexpr int TSPIncomeID = 3;

// What one account group of the page shows.
struct TTSPContribShown
{
    bool Group = false;
    bool Balance = false, Rate = false, RateReadOnly = false, PercentOfMax = false;
    bool Percent = false, Dollar = false;
    bool ChangeContrib = false, ChangeYears = false, NewMethod = false, NewPercent = false, NewDollar = false;
    bool IncMethod = false, IncPercent = false, IncPercentage = false, IncDollar = false;
    bool IncTermMethod = false, IncTerm = false, MaxIncDollar = false, MaxIncPercent = false;
    bool HasMax = false, MaxDollar = false, MaxPercent = false;
};

struct TTSPShown
{
    bool Detail = false;
    bool AllocationMethod = false, ContribMethod = false, GlidePath = false, MoveExpired = false;
    bool LoanRothPercent = false, LoanItems = false;
    bool AgencyNote = false, AllocNote = false, Details = false, DistOptions = false;
    bool LifeCycleLevel = false, RothBand = false, CustomColumns = false;
    TTSPContribShown PreTax, Roth;
    bool RothDist = false;
    bool PreTaxAnnuity = false, PreTaxOtherDOB = false, RothAnnuity = false, RothOtherDOB = false;
};

class TframeFedBaseTSP : public TframeBaseAdvPension
{
    Q_OBJECT
public:
    TframeFedBaseTSP(TframeBaseAdvPensionClass aClass, TClientSpouse aCS, QWidget* aOwner, TRetireCalcs& aCalcs,
                     TdmFedPenData* aData);
    ~TframeFedBaseTSP() override;

    TClientSpouse ClassCS() const { return FCS; }
    static QString ClassGetCaption(TClientSpouse aCS);
    static bool ClassPageAvailable(TClientSpouse aCS, const TRetireCalcs& aCalcs);
    static bool ClassPageVisible(TClientSpouse aCS, const TRetireCalcs& aCalcs);

    void LoadData() override;
    void SaveData() override {}
    void AssignCalcValues() override;
    void UpdateControls() override;
    void SetupChanged(TSetupChangedDataSet aDataChanged) override;
    void Activate() override;
    void RetirePlanChanged() override { UpdateControls(); }
    void CheckData() override;

    // The fund the allocation method names (the default fund of the birth year when empty); null for none.
    const TBaseTSPLifeCycleFund* AllocationFund() const;
    bool AllocationCustom() const;
    bool AllocationMixed() const;
    // 2 for an empty value and for a method the settings do not offer.
    int EffectiveRORMethod() const;
    bool HasExpiredFunds() const;
    bool RothIncluded() const;
    const TTSPShown& Shown() const { return FShown; }
    const QString& WeightingNote() const { return FWeightingNote; }
    bool WeightingNoteVisible() const { return FWeightingNoteVisible; }
    // The editor's range for an owner's-age start of this person.
    double MinStartAge() const;

    // The menu's actions (also the tests').
    void AssignDefaultRates();
    void AssignHistoricalAverage(int aYears);
    void MoveExpiredFunds();
    void ViewHistoricalData();
    // Fetches the fund history from the history service; a failure is shown and changes nothing.
    void UpdateHistoricalRates();
    // Shows a problem (a message box unless set).
    std::function<void(const QString& aText)> OnShowMessage;
    // The annuity option window for one account (1 pre-tax, 0 Roth).
    void EditTSPAnnuity(int aActType);
    // Opens the option window modally; tests replace it.
    std::function<bool(int aActType, int& aOption)> OnChooseAnnuity;

    QComboBox* FundMethods() const { return FFundMethods; }
    QComboBox* ContribMethodBox() const { return FContribMethod; }
    QComboBox* RORMethodBox() const { return FRORMethod; }
    QCheckBox* IncludeRothBox() const { return FIncludeRoth; }
    QCheckBox* HasLoanBox() const { return FHasLoan; }
    QDoubleSpinBox* LoanPaymentEditor() const { return FLoanPayment; }
    QSpinBox* LoanPaymentsEditor() const { return FLoanNumPayments; }
    QDoubleSpinBox* LoanRothEditor() const { return FLoanRothPercent; }
    QDoubleSpinBox* BalanceEditor(bool aRoth) const { return Editors(aRoth).Balance; }
    QDoubleSpinBox* PercentEditor(bool aRoth) const { return Editors(aRoth).Percent; }
    QDoubleSpinBox* DollarEditor(bool aRoth) const { return Editors(aRoth).Dollar; }
    QDoubleSpinBox* RateEditor(bool aRoth) const { return Editors(aRoth).Rate; }
    QLabel* RateReadOnly(bool aRoth) const { return Editors(aRoth).RateRO; }
    QSpinBox* PercentOfMaxEditor() const { return FPercentOfMax; }
    QComboBox* AnnuityBox(bool aRoth) const { return aRoth ? FRothAnnuity : FPreTaxAnnuity; }
    TPlanPayoutEditors& Payout(bool aRoth) const { return aRoth ? *FRothPayout : *FPreTaxPayout; }
    // The hidden "Income Type" editors: contribution and distribution, pre-tax then Roth.
    std::array<QComboBox*, 4> IncomeTypeEditors() const
    {
        return {FPreTax.IncomeType, FPreTaxDistIncomeType, FRoth.IncomeType, FRothDistIncomeType};
    }
    QGroupBox* ContribGroup() const { return FContribGroup; }
    TZARQGridView* FundGrid() const { return FFundGrid; }
    TZARQGridView* LCFGrid() const { return FLCFGrid; }
    TTSPFundAllocModel& FundModel() const { return *FFundModel; }
    TTSPLCFAllocModel& LCFModel() const { return *FLCFModel; }
    QTabWidget* AllocLevels() const { return FLevels; }
    QLabel* AllocFooter() const { return FFooter; }
    QMenu* RatesMenu() const { return FRatesMenu; }
    QPushButton* MoveExpiredButton() const { return FMoveExpired; }

private:
    struct TContribEditors
    {
        QGroupBox* Group = nullptr;
        QFormLayout* Form = nullptr;
        QDoubleSpinBox* Balance = nullptr;
        QDoubleSpinBox* Rate = nullptr;
        QLabel* RateRO = nullptr;
        QDoubleSpinBox* Percent = nullptr;
        QDoubleSpinBox* Dollar = nullptr;
        QCheckBox* ChangeContrib = nullptr;
        QDoubleSpinBox* ChangeYears = nullptr;
        QComboBox* NewMethod = nullptr;
        QDoubleSpinBox* NewPercent = nullptr;
        QDoubleSpinBox* NewDollar = nullptr;
        QComboBox* IncMethod = nullptr;
        QDoubleSpinBox* IncPercent = nullptr;
        QDoubleSpinBox* IncPercentage = nullptr;
        QDoubleSpinBox* IncDollar = nullptr;
        QComboBox* IncTermMethod = nullptr;
        QSpinBox* IncTerm = nullptr;
        QDoubleSpinBox* MaxIncDollar = nullptr;
        QDoubleSpinBox* MaxIncPercent = nullptr;
        QCheckBox* HasMax = nullptr;
        QDoubleSpinBox* MaxDollar = nullptr;
        QDoubleSpinBox* MaxPercent = nullptr;
        // "Income Type": kept in the person's row, never shown nor used by the projection.
        QComboBox* IncomeType = nullptr;
    };
    const TContribEditors& Editors(bool aRoth) const { return aRoth ? FRoth : FPreTax; }

    void BuildControls();
    void BuildContribGroup(TContribEditors& aE, bool aRoth, QWidget* aParent);
    QComboBox* BuildAnnuityRow(TPlanPayoutEditors& aSet, bool aRoth, QDateEdit*& aOtherDOB);
    void UserEdited(QWidget* aEditor);
    TFBDataSet* PersonRow() const;
    TFBDataSet* AllocRows() const;
    TFBDataSet* LCFRows() const;
    TRetirePerson& Person() const;
    TFederalAccount* FedAct() const;
    bool IsFederal() const;
    bool Detail() const;
    int IntColumn(const char* aField) const;
    double FloatColumn(const char* aField) const;
    bool FlagColumn(const char* aField) const;
    int ContribMethod() const;
    double ContribAmount(bool aRoth) const;
    bool UseDefaults() const;

    void CheckAllocRows();
    void FillFundMethods();
    void FillRORMethods();
    void FillAnnuityLists();
    void WorkOutShown();
    void WorkOutContribShown(TTSPContribShown& aS, const TContribEditors& aE, bool aRoth) const;
    void ApplyShown();
    void ApplyPayout(TPlanPayoutEditors& aSet, bool aRoth);
    void AssignContribValues(TTSPBaseAccount& aAct, const TContribEditors& aE, int aMethod);
    void AssignAllocations(TFederalAccount& aAct, bool aPreTaxContributes, bool aRothContributes);
    void AssignPayout(TTSPBaseAccount& aAct, bool aRoth);
    void UpdateWeightingNote();
    void CheckAllocation();
    void DefaultStartValue();

    TClientSpouse FCS;
    TFieldLinks FLinks;
    TDefaultSetup* FDefaults = nullptr;
    TTSPHistoricalData* FTSPData = nullptr;
    bool FHasSPouseDOB = false;
    bool FUpdatedTSPAnnuities = false;
    bool FCheckedTSPAlloc = false;
    int FAssigning = 0;
    TTSPShown FShown;
    QString FWeightingNote;
    bool FWeightingNoteVisible = false;

    QGroupBox* FContribGroup = nullptr;
    QFormLayout* FConfigForm = nullptr;
    QComboBox* FFundMethods = nullptr;
    QComboBox* FContribMethod = nullptr;
    QComboBox* FRORMethod = nullptr;
    QComboBox* FGlidePath = nullptr;
    QCheckBox* FIncludeRoth = nullptr;
    QGroupBox* FLoanGroup = nullptr;
    QFormLayout* FLoanForm = nullptr;
    QCheckBox* FHasLoan = nullptr;
    QDoubleSpinBox* FLoanRothPercent = nullptr;
    QSpinBox* FLoanNumPayments = nullptr;
    QDoubleSpinBox* FLoanPayment = nullptr;
    QSpinBox* FPercentOfMax = nullptr;
    TContribEditors FPreTax, FRoth;
    QLabel* FAgencyNote = nullptr;
    QGroupBox* FDetails = nullptr;
    QTabWidget* FLevels = nullptr;
    TZARQGridView* FFundGrid = nullptr;
    TZARQGridView* FLCFGrid = nullptr;
    std::unique_ptr<TTSPFundAllocModel> FFundModel;
    std::unique_ptr<TTSPLCFAllocModel> FLCFModel;
    QLabel* FFooter = nullptr;
    QLabel* FWeightLabel = nullptr;
    QLabel* FAllocNote = nullptr;
    QToolButton* FRatesButton = nullptr;
    QMenu* FRatesMenu = nullptr;
    QPushButton* FMoveExpired = nullptr;
    QGroupBox* FDistGroup = nullptr;
    QGroupBox* FPreTaxDistGroup = nullptr;
    QGroupBox* FRothDistGroup = nullptr;
    TPlanPayoutEditors* FPreTaxPayout = nullptr;
    TPlanPayoutEditors* FRothPayout = nullptr;
    QComboBox* FPreTaxAnnuity = nullptr;
    QComboBox* FPreTaxDistIncomeType = nullptr;
    QComboBox* FRothDistIncomeType = nullptr;
    QComboBox* FRothAnnuity = nullptr;
    QDateEdit* FPreTaxOtherDOB = nullptr;
    QDateEdit* FRothOtherDOB = nullptr;
};

class TframeFedClientTSP : public TframeFedBaseTSP
{
    Q_OBJECT
public:
    TframeFedClientTSP(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();
};

class TframeFedSposueTSP : public TframeFedBaseTSP
{
    Q_OBJECT
public:
    TframeFedSposueTSP(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData);
    static TframeBaseAdvPensionClass ClassInfo();
};
