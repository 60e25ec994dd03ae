#pragma once

// The input page of the 1040 view: year-to-date figures typed or replayed
// from the paychecks, annual values outside them, the filing status, the
// detail amounts (through drop-down dialogs), credits and quarterly payments.
// Every entry goes at once into the paycheck data's 1040 inputs.

#include "foundation/routines/ZQTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QHash>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class TdmPayCalc;
class TfrmPayFedAddIncome;
class TfrmPayFedAdjIncome;
class TfrmPayFedDetailBase;
class TfrmPayFedSchA;
class TZARQNumberEdit;

class Tframe1040Input : public TZARQBaseFrame
{
    Q_OBJECT
public:
    static constexpr double MaxMoney = 99999999900.0;
    enum TYTDField { yfIncome, yfAddIncome, yfSec125, yfTSA, yfFour57, yfPension, yfFederalTaxes, yfStateTaxes,
                     yfCount };
    enum TAnnualField { afIncome, afFederalTaxes, afStateTaxes, afCount };

    explicit Tframe1040Input(QWidget* aOwner = nullptr);
    ~Tframe1040Input() override;

    TdmPayCalc* dmPayCalcs() const { return FdmPayCalcs; }
    void SetdmPayCalcs(TdmPayCalc* aValue);
    bool AllowAccessSize() const;
    int RequiredHeight();
    std::function<void()> OnDataChanged;

    void UpdateVisibleControls();
    void LoadFromCalcs();
    void AssignFromEditors();
    void UpdateControls();
    void UpdateTotals();
    void CalcYTD(TClientSpouse aCS);
    void DoDataChanged();
    void EditAddIncome();
    void EditAdjIncome();
    void EditScheduleA();
    TfrmPayFedAddIncome* AddIncomeDialog() const { return FAddIncomeDlg; }
    TfrmPayFedAdjIncome* AdjIncomeDialog() const { return FAdjIncomeDlg; }
    TfrmPayFedSchA* ScheduleADialog() const { return FSchedADlg; }

    // One person's column.
    struct TPersonEditors
    {
        QGroupBox* Group = nullptr;
        TZARQNumberEdit* spnCheckNo = nullptr;
        QCheckBox* chkManual = nullptr;
        std::array<TZARQNumberEdit*, yfCount> Values{};
        std::array<QLabel*, yfCount> Captions{};
        QToolButton* btnReset = nullptr;
        QCheckBox* chkAnnual = nullptr;
        QWidget* lgAnnual = nullptr;
        std::array<TZARQNumberEdit*, afCount> Annual{};
    };
    const TPersonEditors& Person(TClientSpouse aCS) const { return FPerson[aCS]; }
    QComboBox* cmbFedStatus;
    TZARQNumberEdit* spnExemptions;
    QLabel *lblAddIncomeTotal, *lblAdjIncomeTotal, *lblSchedATotal;
    QToolButton *btnAddIncome, *btnAdjIncome, *btnSchedA;
    TZARQNumberEdit *curTaxCreditLimited, *curTaxCreditUnLimited, *curQuarterlyPayments;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void BuildPerson(TClientSpouse aCS, QWidget* aYTDParent, QWidget* aAnnualParent);
    TZARQNumberEdit* MoneyEditor(QWidget* aParent, bool aLimited);
    void MoneyLeft(TZARQNumberEdit* aEditor);
    void UpdatePersonVisibility(TClientSpouse aCS);
    void LoadPerson(TClientSpouse aCS);
    void StorePerson(TClientSpouse aCS);
    void CheckNoChanged(TClientSpouse aCS);
    void OpenDialog(TfrmPayFedDetailBase& aDialog, QToolButton* aButton, bool aFirstUse);
    void LoadDialog(TfrmPayFedDetailBase& aDialog);
    void SaveDialog(TfrmPayFedDetailBase& aDialog);

    TdmPayCalc* FdmPayCalcs = nullptr;
    int FLoading = 0;
    std::array<TPersonEditors, 2> FPerson;
    TfrmPayFedAddIncome* FAddIncomeDlg = nullptr;
    TfrmPayFedAdjIncome* FAdjIncomeDlg = nullptr;
    TfrmPayFedSchA* FSchedADlg = nullptr;
    QHash<QObject*, std::optional<double>> FOnEnter;
};
