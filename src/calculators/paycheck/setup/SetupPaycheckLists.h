#pragma once

// "Paycheck:Lists": the item names offered for Section 125 and after-tax
// deductions, one per line.

#include "ui/framework/SetupBaseForm.h"

class QPlainTextEdit;
class QPushButton;
class TPaySetup;

class TfrmSetupPaycheckLists : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPaycheckLists(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPaycheckLists"); }
    static QString ClassCalculatorName() { return QStringLiteral("Paycheck:Lists"); }
    static int HelpContext() { return 67700; }

    void LoadSettings() override;
    void SaveSettings() override;

    QPlainTextEdit *memSec125Items, *memAfterTaxItems;
    QPushButton *btnResetSec125, *btnResetAfterTax;

private:
    TPaySetup& FPaycheckSetup;
};
