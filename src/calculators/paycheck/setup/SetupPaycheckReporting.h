#pragma once

// "Paycheck:Reporting": what the printed paycheck analysis shows.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class TPaySetup;

class TfrmSetupPaycheckReporting : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPaycheckReporting(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPaycheckReporting"); }
    static QString ClassCalculatorName() { return QStringLiteral("Paycheck:Reporting"); }
    static int HelpContext() { return 67600; }

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls();

    QComboBox *icbPaycheckReportWithholding, *icbERContribInReports, *icbReportBoldValues, *icbCTWRetireBalanceChart,
        *icbCTWRetireIncomeChart;
    QCheckBox *chkShowQuickMaxOnFarRight, *chkPrintItemizeSec125, *chkPrintItemizeAfterTax,
        *chkPrintShowItemizationTotal;

private:
    int FLoading = 1;
    TPaySetup& FPaySetup;
};
