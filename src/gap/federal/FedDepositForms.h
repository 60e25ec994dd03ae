#pragma once

// The small windows of the retirement plan page for federal service bought
// back: the deposit for service without retirement deductions and the
// redeposit of refunded contributions. Each edits a few columns of the
// person's plan row, copies them into the federal account's deposit object
// and shows what that object computes: service with and without the
// payment, its cost, and the pension with and without it.

#include "foundation/routines/ZQTypes.h"
#include "foundation/model/ZARQConsts.h"
#include "gap/input/FieldLinks.h"
#include "gap/input/NullableDates.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QTableWidget;
class TFBDataSet;
class TFedBaseDeposit;
class TFederalAccount;
class TRetirePerson;

class TfrmFedBaseDeposit : public QWidget
{
    Q_OBJECT
public:
    TfrmFedBaseDeposit(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS, bool aRedeposit);

    // Copies the inputs into the account's deposit object; nothing without a federal account.
    void AssignCalcValues();
    // Shows what the deposit object computes.
    void Refresh();
    bool Redeposit() const { return FRedeposit; }

    QCheckBox* ActiveBox() const { return FActive; }
    QDateEdit* StartEditor() const { return FStart; }
    QDateEdit* EndEditor() const { return FEnd; }
    QDoubleSpinBox* AmountEditor() const { return FAmount; }
    QDateEdit* RefundDateEditor() const { return FRefundDate; }
    QDateEdit* PaymentDateEditor() const { return FPaymentDate; }
    QCheckBox* PaidBox() const { return FPaid; }
    QComboBox* RateMethodCombo() const { return FRateMethod; }
    QDoubleSpinBox* CustomRateEditor() const { return FCustomRate; }
    QLabel* ValueLabel(const char* aName) const;
    QLabel* ErrorLabel() const { return FError; }
    QTableWidget* Comparison() const { return FComparison; }
    // Which groups show after the last refresh.
    bool ResultsShown() const { return FResultsShown; }
    bool RateOptionsShown() const { return FRateOptionsShown; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    TFBDataSet* Row() const;
    TFederalAccount* FedAccount() const;
    TFedBaseDeposit* Deposit() const;
    void Edited();

    TRetirePerson& FPerson;
    TClientSpouse FCS;
    bool FRedeposit;
    bool FResultsShown = false;
    bool FRateOptionsShown = false;
    int FLoading = 0;
    TFieldLinks FLinks;
    TNullableDates FDates;
    QCheckBox* FActive = nullptr;
    QGroupBox* FInputs = nullptr;
    QDateEdit* FStart = nullptr;
    QDateEdit* FEnd = nullptr;
    QDoubleSpinBox* FAmount = nullptr;
    QDateEdit* FRefundDate = nullptr;
    QDateEdit* FPaymentDate = nullptr;
    QCheckBox* FPaid = nullptr;
    QGroupBox* FRateGroup = nullptr;
    QFormLayout* FRateForm = nullptr;
    QComboBox* FRateMethod = nullptr;
    QDoubleSpinBox* FCustomRate = nullptr;
    QLabel* FAverageRate = nullptr;
    QLabel* FNeededAtRetire = nullptr;
    QLabel* FNotes = nullptr;
    QGroupBox* FResults = nullptr;
    QLabel* FError = nullptr;
    QTableWidget* FComparison = nullptr;
};

class TfrmFedDeposit : public TfrmFedBaseDeposit
{
    Q_OBJECT
public:
    TfrmFedDeposit(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS);
};

class TfrmFedRedeposit : public TfrmFedBaseDeposit
{
    Q_OBJECT
public:
    TfrmFedRedeposit(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS);
};

// The deposit service as the page and the windows show it: leading zero
// units left out, "None" when all are zero.
QString FedDepositDurText(int aYears, int aMonths, int aDays);
