#include "calculators/paycheck/setup/SetupPaycheckReporting.h"

#include "calculators/paycheck/setup/SetupPaycheckControls.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"

using namespace PaycheckSetupControls;

TfrmSetupPaycheckReporting::TfrmSetupPaycheckReporting(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPaySetup(Config().Get<TPaySetup>())
{
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);
    const int width = ScaleByPPI(210);
    QFormLayout* g = AddGroup(this, v, QStringLiteral("Paycheck Options"));
    icbPaycheckReportWithholding =
        AddChoice(g, QStringLiteral("Paycheck Withholding Taxes in Reports"),
                  {QStringLiteral("Same as User Interface"), QStringLiteral("Show Details"),
                   QStringLiteral("Show only Total")},
                  width);
    icbERContribInReports = AddChoice(g, QStringLiteral("Employer Contribution Description in Reports"),
                                      {QStringLiteral("Always"), QStringLiteral("When Employer Contributes"),
                                       QStringLiteral("Never")},
                                      width);
    icbReportBoldValues = AddChoice(g, QStringLiteral("Values to Bold in Reports"),
                                    {QStringLiteral("Calculated Values"), QStringLiteral("Data Values"),
                                     QStringLiteral("None")});
    chkShowQuickMaxOnFarRight = AddCheck(g, QStringLiteral("Show \"Quick Max\" Paycheck Displayed on the Right"));
    chkPrintItemizeSec125 = AddCheck(g, QStringLiteral("Itemize Section 125"));
    chkPrintItemizeAfterTax = AddCheck(g, QStringLiteral("Itemize After-Tax Items"));
    chkPrintShowItemizationTotal = AddCheck(g, QStringLiteral("Show Itemization Total(s)"));
    g = AddGroup(this, v, QStringLiteral("Projection Cost-To-Wait Options"));
    icbCTWRetireBalanceChart = AddChoice(g, QStringLiteral("Retirement Balance Chart"),
                                         {QStringLiteral("Change in Retire Balance"), QStringLiteral("Retire Balance")});
    icbCTWRetireIncomeChart = AddChoice(g, QStringLiteral("Retirement Income Chart"),
                                        {QStringLiteral("Change in Retire Income"), QStringLiteral("Retire Income")});
    v->addStretch(1);
    for (QCheckBox* c : {chkPrintItemizeSec125, chkPrintItemizeAfterTax})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (FLoading == 0)
                UpdateControls();
        });
    FLoading = 0;
}

void TfrmSetupPaycheckReporting::LoadSettings()
{
    ++FLoading;
    SetChoice(icbPaycheckReportWithholding, FPaySetup.PaycheckReportWithholding);
    SetChoice(icbERContribInReports, FPaySetup.ERContribInReports);
    SetChoice(icbReportBoldValues, FPaySetup.ReportBoldValues);
    chkShowQuickMaxOnFarRight->setChecked(FPaySetup.ShowQuickGapOnRightInreport);
    chkPrintItemizeSec125->setChecked(FPaySetup.PrintItemizeSec125);
    chkPrintItemizeAfterTax->setChecked(FPaySetup.PrintItemizeAfterTax);
    chkPrintShowItemizationTotal->setChecked(FPaySetup.PrintShowItemizationTotal);
    SetChoice(icbCTWRetireBalanceChart, FPaySetup.CTWBalanceChart);
    SetChoice(icbCTWRetireIncomeChart, FPaySetup.CTWIncomeChart);
    --FLoading;
    UpdateControls();
}

void TfrmSetupPaycheckReporting::SaveSettings()
{
    FPaySetup.PaycheckReportWithholding = static_cast<TPaycheckReportWithholding>(ChoiceValue(icbPaycheckReportWithholding));
    FPaySetup.ERContribInReports = static_cast<TPaycheckERContribReportDisplay>(ChoiceValue(icbERContribInReports));
    FPaySetup.ReportBoldValues = static_cast<TPayReportBoldValues>(ChoiceValue(icbReportBoldValues));
    FPaySetup.ShowQuickGapOnRightInreport = chkShowQuickMaxOnFarRight->isChecked();
    FPaySetup.PrintItemizeSec125 = chkPrintItemizeSec125->isChecked();
    FPaySetup.PrintItemizeAfterTax = chkPrintItemizeAfterTax->isChecked();
    FPaySetup.PrintShowItemizationTotal = chkPrintShowItemizationTotal->isChecked();
    FPaySetup.CTWBalanceChart = static_cast<TCTWBalanceChart>(ChoiceValue(icbCTWRetireBalanceChart));
    FPaySetup.CTWIncomeChart = static_cast<TCTWIncomeChart>(ChoiceValue(icbCTWRetireIncomeChart));
}

void TfrmSetupPaycheckReporting::UpdateControls()
{
    chkPrintShowItemizationTotal->setEnabled(chkPrintItemizeSec125->isChecked() || chkPrintItemizeAfterTax->isChecked());
}
