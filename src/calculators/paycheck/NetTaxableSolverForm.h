#pragma once

// The net-taxable solver: for a wanted federal or state withholding per
// check, the range of pay per check that withholds exactly that. It works on
// a private copy of a paycheck and changes nothing outside itself: the tax
// year it solves with is its own paycheck's, never the tables' active year.

#include "model/tax/paycheck/Paycheck.h"
#include "ui/framework/ZARQBaseForm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TTaxTable;
class TTaxYear;
class TZARQNumberEdit;

class TfrmPaycheckNetTaxableSolver : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmPaycheckNetTaxableSolver(QWidget* aOwner = nullptr);
    ~TfrmPaycheckNetTaxableSolver() override;

    // The private paycheck, filled by the caller before Init.
    TPaycheck& Paycheck() { return FPaycheck; }
    // Prepares the controls from the paycheck and solves once.
    void Init();
    void Solve();

    bool IsStateSolve() const;
    int TaxTableID() const;
    int TaxYearID() const;
    // The answer of the last solve (none while a message is shown).
    std::optional<Currency> LowValue() const { return FLow; }
    std::optional<Currency> HighValue() const { return FHigh; }
    QString ErrorText() const;
    // Paycheck calculations the last solve made.
    int CalcCount() const { return FCalcCount; }

    QRadioButton *rbtnFederal, *rbtnState;
    QComboBox *icbTaxYear, *icbStatus;
    TZARQNumberEdit *spnAllow, *spnAddAllow, *spnPayPerYear, *curWithholdingTax;
    QCheckBox* chkStateTaxesAreRounded;
    QWidget* lgError;
    QLabel *lblError, *lblLowValue, *lblHighValue;
    QLabel *lblStatus, *lblAllow, *lblAddAllow;
    QPushButton *btnOK, *btnCancel;

private:
    TTaxTable& TaxTable() const;
    TTaxYear* TaxYear() const;
    void FillTaxYears();
    void FillStatuses();
    void LoadPersonPrompts();
    void UpdatePrompts();
    // The withholding of the chosen kind at a pay per check of aCents.
    Currency WithholdingAt(qint64 aCents);
    void SetMessage(const QString& aText);

    int FLoading = 0;
    TPaycheck FPaycheck;
    std::optional<Currency> FLow, FHigh;
    int FCalcCount = 0;
};
