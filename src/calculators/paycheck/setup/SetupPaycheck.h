#pragma once

// "Paycheck:Calculator": how the paycheck calculator, its 1040 analysis and
// its charts start, and how withholding is shown.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class TPaySetup;

class TfrmSetupPaycheck : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPaycheck(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPaycheck"); }
    static QString ClassCalculatorName() { return QStringLiteral("Paycheck:Calculator"); }
    static int HelpContext() { return 67600; }

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls();

    QComboBox *icbVisibleCheckCount, *icbPaycheck2ndClm, *icbInital10402ndCheck, *icbPaycheckChartHighlight,
        *icbFedPre2020W4Option, *icbPayTaxMethod, *icbFICAMedicareMethod;
    QCheckBox *chkShowFed1040TopBracketAnalysis, *chkShowFed1040Brackets, *chkShowFed1040BracketTotals,
        *chkShowAnnualContrib, *chkHighlightStateTaxes;

private:
    int FLoading = 1;
    TPaySetup& FPaySetup;
};
