#include "calculators/paycheck/setup/SetupPaycheck.h"

#include "calculators/paycheck/setup/SetupPaycheckControls.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"

using namespace PaycheckSetupControls;

TfrmSetupPaycheck::TfrmSetupPaycheck(QWidget* aOwner) : TfrmSetupBase(aOwner), FPaySetup(Config().Get<TPaySetup>())
{
    setObjectName(ClassName());
    auto* v = new QVBoxLayout(this);
    const int width = ScaleByPPI(210);
    QFormLayout* g = AddGroup(this, v, QStringLiteral("Displayed Paychecks"));
    icbVisibleCheckCount = AddChoice(g, QStringLiteral("Initial Number of Paychecks Visible when the Calculator is Opened"),
                                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, width, 1);
    icbPaycheck2ndClm = AddChoice(g, QStringLiteral("Initial Scenario for the Paycheck Calculator's Second Column"),
                                  {QStringLiteral("Quick Max"), QStringLiteral("Proposed 1")}, width);
    g = AddGroup(this, v, QStringLiteral("Federal 1040 Analysis Options"));
    icbInital10402ndCheck = AddChoice(g, QStringLiteral("Initial Second Paycheck for the Paycheck in the 1040 Calculator"),
                                      {QStringLiteral("Active Paycheck"), QStringLiteral("Whole Year"),
                                       QStringLiteral("Partial Year"), QStringLiteral("Proposed 1")},
                                      width);
    chkShowFed1040TopBracketAnalysis = AddCheck(g, QStringLiteral("Show Federal 1040 Top Bracket Analysis"));
    chkShowFed1040Brackets = AddCheck(g, QStringLiteral("Show Federal 1040 Brackets"));
    chkShowFed1040BracketTotals = AddCheck(g, QStringLiteral("Show Federal 1040 Bracket Totals"));
    chkShowAnnualContrib = AddCheck(g, QStringLiteral("Show Annual Contributions"));
    g = AddGroup(this, v, QStringLiteral("Charting"));
    icbPaycheckChartHighlight = AddChoice(g, QStringLiteral("Value to Highlight in Paycheck Charts"),
                                          {QStringLiteral("Taxes"), QStringLiteral("Retirement Plan Contribution"),
                                           QStringLiteral("None")},
                                          width);
    g = AddGroup(this, v, QStringLiteral("Taxation"));
    icbFedPre2020W4Option = AddChoice(g, QStringLiteral("Federal Form W-4 Withholding Optionn"),
                                      {QStringLiteral("Prompt"), QStringLiteral("Use Pre-2020 W4"),
                                       QStringLiteral("Use Post-2019 W-4")},
                                      width);
    icbPayTaxMethod = AddChoice(g, QStringLiteral("Default Taxation Display"),
                                {QStringLiteral("Itemize"), QStringLiteral("Only Total")}, width);
    icbFICAMedicareMethod = AddChoice(g, QStringLiteral("Default FICA and Medicare Method"),
                                      {QStringLiteral("Single Value"), QStringLiteral("Show Separately")}, width);
    chkHighlightStateTaxes = AddCheck(g, QStringLiteral("Highlight State Withholding Taxes"));
    v->addStretch(1);
    connect(chkShowFed1040Brackets, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdateControls();
    });
    FLoading = 0;
}

void TfrmSetupPaycheck::LoadSettings()
{
    ++FLoading;
    SetChoice(icbVisibleCheckCount, FPaySetup.InitialCheckCount);
    SetChoice(icbPaycheck2ndClm, FPaySetup.InitialCalc);
    SetChoice(icbInital10402ndCheck, FPaySetup.Initial1040Ill);
    chkShowFed1040TopBracketAnalysis->setChecked(FPaySetup.ShowFed1040TopBracketAnalysis);
    chkShowFed1040Brackets->setChecked(FPaySetup.ShowFedBrackets);
    chkShowFed1040BracketTotals->setChecked(FPaySetup.ShowFedBracketTotals);
    chkShowAnnualContrib->setChecked(FPaySetup.FedShowAnnualContrib);
    SetChoice(icbPaycheckChartHighlight, FPaySetup.PayPieHighlightItem);
    SetChoice(icbFedPre2020W4Option, FPaySetup.FedPre2020W4Option);
    SetChoice(icbPayTaxMethod, FPaySetup.TaxDisplayMethod);
    SetChoice(icbFICAMedicareMethod, FPaySetup.FICAMedicareMethod);
    chkHighlightStateTaxes->setChecked(FPaySetup.HighlightStateTaxes);
    --FLoading;
    UpdateControls();
}

void TfrmSetupPaycheck::SaveSettings()
{
    FPaySetup.InitialCheckCount = ChoiceValue(icbVisibleCheckCount);
    FPaySetup.InitialCalc = static_cast<TProposed1Options>(ChoiceValue(icbPaycheck2ndClm));
    FPaySetup.Initial1040Ill = static_cast<T1040InitialIll>(ChoiceValue(icbInital10402ndCheck));
    FPaySetup.ShowFed1040TopBracketAnalysis = chkShowFed1040TopBracketAnalysis->isChecked();
    FPaySetup.ShowFedBrackets = chkShowFed1040Brackets->isChecked();
    FPaySetup.ShowFedBracketTotals = chkShowFed1040BracketTotals->isChecked();
    FPaySetup.FedShowAnnualContrib = chkShowAnnualContrib->isChecked();
    FPaySetup.PayPieHighlightItem = static_cast<TPaycheckChartHighlightItem>(ChoiceValue(icbPaycheckChartHighlight));
    const auto w4 = static_cast<TPaycheckFedPre2020W4>(ChoiceValue(icbFedPre2020W4Option));
    if (w4 != FPaySetup.FedPre2020W4Option)
        DoSetupDataChanged(scdPaycheck);
    FPaySetup.FedPre2020W4Option = w4;
    FPaySetup.TaxDisplayMethod = static_cast<TPaycheckTaxDisplayMethod>(ChoiceValue(icbPayTaxMethod));
    FPaySetup.FICAMedicareMethod = static_cast<TFICAMedicareMethod>(ChoiceValue(icbFICAMedicareMethod));
    FPaySetup.HighlightStateTaxes = chkHighlightStateTaxes->isChecked();
}

void TfrmSetupPaycheck::UpdateControls()
{
    chkShowFed1040BracketTotals->setEnabled(chkShowFed1040Brackets->isChecked());
}
