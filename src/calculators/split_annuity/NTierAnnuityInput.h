#pragma once

// The editor of one split annuity case, on the window's "Data" tab: the
// case's data, the allocation list and the selected allocation's
// accumulation, surrender and distribution products. Every change is written
// into the calculation object, which is solved again, and the read-outs show
// the selected and the final allocation. The display options sit in a
// "Configure" side panel; two rate windows help fill the rates.

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class TfrmNTierAnnuityConfig;
class TfrmNTierCalcAnnuityRate;
class TfrmNTierCalcInterestRate;
class TLifeExpectancyValues;
class TMemIniFile;
class TNTierCalcClass;
class TTier;
class TZARQSidePanels;

class TfrmNTierAnnuityInput : public QWidget
{
    Q_OBJECT
public:
    TfrmNTierAnnuityInput(QWidget* aOwner, TNTierCalcClass& aCalcs);
    ~TfrmNTierAnnuityInput() override;

    // The case's other sections (display options, rate windows) from a data
    // text whose case the calculation object has already read; then the
    // editors show the case and it is solved.
    void LoadData(TMemIniFile& aIF);
    // The whole case: the calculation object, the options, the rate windows.
    void SaveData(TMemIniFile& aIF);

    bool DataChanged() const { return FDataChanged; }
    void ClearDataChanged() { FDataChanged = false; }
    bool CalcsReady() const;
    TfrmNTierAnnuityConfig& Config() { return *FfrmConfig; }
    TfrmNTierCalcAnnuityRate& AnnuityRateWindow() { return *FfrmCalcAnnuityRate; }
    TfrmNTierCalcInterestRate& InterestRateWindow() { return *FfrmCalcInterestRate; }
    TZARQSidePanels* SidePanels() const { return FPanels; }
    // The selected line of the allocation list.
    QListWidget* TierList() const { return lbxTiers; }
    bool ItemShown(QWidget* aEditor) const;

    // Opens the rate window of a rate editor (the ellipsis button).
    void OpenRateWindow(QDoubleSpinBox* aEditor);

    std::function<void()> OnDOBChanged;
    std::function<void()> OnStatusChanged;
    std::function<void()> OnDataChanged;

    QDateEdit* dteDOB;
    QLabel* lliCurrentAge;
    QComboBox* icbAnnuitiesStart;
    QSpinBox* spnDistStartAge;
    QComboBox* icbDistStartMonth;
    QDoubleSpinBox* curPreDistROR;
    QComboBox* icbSolveFor;
    QDoubleSpinBox* curPrincipal;
    QComboBox* icbFinalTierBalanceGoal;
    QComboBox* icbPrincipalType;
    QSpinBox* spnNoTiers;
    QDoubleSpinBox* curTaxRate;
    QDoubleSpinBox* curInflation;
    QDoubleSpinBox* curInitialIncome;
    QListWidget* lbxTiers;
    QLineEdit* edtTierName;
    QComboBox* icbFirstTierType;
    QSpinBox* spnAccumFirstTierDeferYars;
    QComboBox* icbTierAccumAnnuityType;
    QDoubleSpinBox* curTierAccumROR;
    QDoubleSpinBox* curTierAccumFeeDollar;
    QDoubleSpinBox* curTierAccumFeePercent;
    QLabel* lliTierAllocatedPrincpal;
    QLabel* lliTierFutureBalance;
    QComboBox* icbTierAccumSurrenderFeeMethod;
    QSpinBox* spnTierAccumSurrenderFeeYears;
    QLineEdit* edtSurrenderAnnualFeeText;
    QDoubleSpinBox* curTierAccumInitialSurrenderFee;
    QDoubleSpinBox* curTierAccumSurrenderFeelDecrease;
    QDoubleSpinBox* curTierAccumMaxDistWithoutFee;
    QComboBox* icbTierPayoutAnnuityType;
    QSpinBox* spnTierNumYears;
    QDoubleSpinBox* curTierPayoutIncomeRequired;
    QLabel* lliTierPayoutStartEndYears;
    QLabel* lliTierPayoutStartEndAge;
    QDoubleSpinBox* curTierPayoutPremiumBonus;
    QDoubleSpinBox* curTierPayoutROR;
    QDoubleSpinBox* curTierPayoutFeeDollar;
    QDoubleSpinBox* curTierPayoutFeePercent;
    QDoubleSpinBox* curTierAnnuityRate;
    QDoubleSpinBox* curFinalTierPayoutRate;
    QDoubleSpinBox* curTierPayoutInflation;
    QDoubleSpinBox* curFinalTierBalance;
    QLabel* lliTierMonthlyIncome;
    QLabel* lliTierExclusionRatio;
    QGroupBox* grpDataError;
    QLabel* lliErrorMsg;
    QGroupBox* grpFinalTier;
    QLabel* lliFinalTierBalance;
    QLabel* lliFinalTierFutureBalance;
    QLabel* lliFinalTierPreTaxIncome;
    QLabel* lliFinalTierExclusionRatio;
    QLabel* lliFinalTierAfterTaxIncome;

private:
    void BuildEditors(QWidget* aClient);
    void ApplyChanges();
    void ControlsToCalc();
    void ControlsToTier();
    void TierToControls();
    void CalcToControls();
    void UpdateTierList();
    void RefreshTierNames();
    void UpdateControls();
    void UpdateCalcDisplay();
    void DoStatusChanged();
    void ShowItem(QWidget* aEditor, bool aVisible);
    // A captioned row; aField holds the editor with its buttons, or is the editor.
    void AddRow(QFormLayout* aForm, const QString& aCaption, QWidget* aEditor, QWidget* aField = nullptr);
    QWidget* RateField(QDoubleSpinBox* aEditor);
    TTier& SelectedTier();
    bool FinalSelected() const;
    int SelectedIndex() const;

    TNTierCalcClass& FCalcs;
    TfrmNTierAnnuityConfig* FfrmConfig = nullptr;
    TfrmNTierCalcAnnuityRate* FfrmCalcAnnuityRate = nullptr;
    TfrmNTierCalcInterestRate* FfrmCalcInterestRate = nullptr;
    std::unique_ptr<TLifeExpectancyValues> FLifeExpect;
    TZARQSidePanels* FPanels = nullptr;
    QGroupBox* grpDistStart = nullptr;
    QGroupBox* grpSurrender = nullptr;
    QGroupBox* grpDistribution = nullptr;
    struct TRow
    {
        QFormLayout* Form;
        QWidget* Field;
    };
    QHash<const QWidget*, TRow> FRows;
    int FLoading = 0;
    bool FDataChanged = false;
    bool FDataLoaded = false;
    bool FLastEditTierName = false;
    bool FLastCalcErrors = false;
    bool FLastUsesVariable = false;
};
