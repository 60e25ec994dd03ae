#pragma once

// The two small windows that help fill an allocation's rates: the annuity
// rate of a quoted monthly payout, and the interest rate at which a
// principal, with yearly fees, pays a monthly income over some years or
// grows to a final value. They pop up under the editor that asked, hide when
// they lose the focus and keep their last inputs in the case's data text.

#include <QFrame>

#include <functional>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TMemIniFile;

class TfrmNTierCalcAnnuityRate : public QFrame
{
    Q_OBJECT
public:
    explicit TfrmNTierCalcAnnuityRate(QWidget* aOwner = nullptr);
    double AnnuityRate() const { return FAnnuityRate; }
    std::function<void()> OnCalcAnnuityRate;
    void Calc();
    void LoadData(TMemIniFile& aIF);
    void SaveData(TMemIniFile& aIF) const;

    QDoubleSpinBox* curInitialPrincipal;
    QDoubleSpinBox* curMonthlyPayout;
    QLabel* lliCacluatedRate;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    double FAnnuityRate = 0;
};

class TfrmNTierCalcInterestRate : public QFrame
{
    Q_OBJECT
public:
    explicit TfrmNTierCalcInterestRate(QWidget* aOwner = nullptr);
    // Percent, an effective annual rate.
    double InterestRate() const { return FInterestRate; }
    int Years() const { return FYears; }
    void SetYears(int aYears);
    double DollarFee() const;
    void SetDollarFee(double aValue);
    double PercentFee() const;
    void SetPercentFee(double aValue);
    bool HasFinalValue() const { return FHasFinalValue; }
    void SetHasFinalValue(bool aValue);
    bool HasMonthlyPayment() const { return FHasMonthlyPayment; }
    void SetHasMonthlyPayment(bool aValue);
    std::function<void()> OnCalcInterestRate;
    void Calc();
    void LoadData(TMemIniFile& aIF);
    void SaveData(TMemIniFile& aIF) const;

    QDoubleSpinBox* curInitialPrincipal;
    QDoubleSpinBox* curMonthlyPayout;
    QGroupBox* grpFees;
    QDoubleSpinBox* curPercentFee;
    QDoubleSpinBox* curDollarFee;
    QDoubleSpinBox* curFinalValue;
    QLabel* lliCacluatedRate;
    QLabel* lliNumYears;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void UpdateRows();

    double FInterestRate = 0;
    int FYears = 5;
    bool FHasFinalValue = false;
    bool FHasMonthlyPayment = true;
    class QFormLayout* FForm = nullptr;
};

// Places a rate window with its right edge at the editor's right edge and
// its top at the editor's bottom, on the screen, and shows it.
void PopUpUnder(QWidget& aWindow, const QWidget& aEditor);
