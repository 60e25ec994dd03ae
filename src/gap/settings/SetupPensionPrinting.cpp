#include "gap/settings/SetupPensionPrinting.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox* SetupPrintingCombo(QWidget* aOwner, const char* aName, const QStringList& aItems)
{
    auto* combo = new QComboBox(aOwner);
    combo->setObjectName(QLatin1String(aName));
    for (int i = 0; i < aItems.size(); ++i)
        combo->addItem(aItems[i], i);
    return combo;
}

// The item of that value; the first one for a value outside the choices.
void SetupPrintingShow(QComboBox* aCombo, int aValue)
{
    const int index = aCombo->findData(aValue);
    aCombo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TfrmSetupPensionPrinting::TfrmSetupPensionPrinting(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPensionConfig(Config().Get<TPensionConfig>())
{
    setObjectName(ClassName());
    setWhatsThis(QString::number(1151));
    auto* outer = new QVBoxLayout(this);
    auto* printing = new QGroupBox(QStringLiteral("Printing"), this);
    printing->setObjectName(QStringLiteral("lgPrinting"));
    auto* form = new QFormLayout(printing);
    FicbReportCaption = SetupPrintingCombo(printing, "icbReportCaption", PensionReportCaptionText.Texts());
    FicbReportOrder = SetupPrintingCombo(printing, "icbReportOrder", {QStringLiteral("Data then Calcs"), QStringLiteral("Calcs then Data")});
    FicbReportVertLayout = SetupPrintingCombo(printing, "icbReportVertLayout", GapReportVertLayoutText.Texts());
    FchkAllowSavingsSolutionOnceChartReport =
        new QCheckBox(QStringLiteral("Include \"Retirement Solutions - One Chart\" Report"), printing);
    FchkAllowSavingsSolutionOnceChartReport->setObjectName(QStringLiteral("chkAllowSavingsSolutionOnceChartReport"));
    form->addRow(QStringLiteral("Caption on Reports"), FicbReportCaption);
    // A label with a buddy shows "&&" as one ampersand.
    form->addRow(QStringLiteral("Order for \"Client Data && Calculation Overview\" Report"), FicbReportOrder);
    form->addRow(QStringLiteral("\"Client Data && Calculation Overview\" Report Vertical Layout"), FicbReportVertLayout);
    form->addRow(FchkAllowSavingsSolutionOnceChartReport);
    outer->addWidget(printing);

    auto* charts = new QGroupBox(QStringLiteral("Retirement Years Chart Report"), this);
    charts->setObjectName(QStringLiteral("lgRetireYearsChart"));
    auto* chartsLayout = new QVBoxLayout(charts);
    FrbtnRetireYearChartsOnePage = new QRadioButton(QStringLiteral("Show Income and Balance Charts on One Page"), charts);
    FrbtnRetireYearChartsOnePage->setObjectName(QStringLiteral("rbtnRetireYearChartsOnePage"));
    FrbtnRetireYearChartsSeparatePages =
        new QRadioButton(QStringLiteral("Show Income and Balance Charts on Separate Pages"), charts);
    FrbtnRetireYearChartsSeparatePages->setObjectName(QStringLiteral("rbtnRetireYearChartsSeparatePages"));
    chartsLayout->addWidget(FrbtnRetireYearChartsOnePage);
    chartsLayout->addWidget(FrbtnRetireYearChartsSeparatePages);
    outer->addWidget(charts);
    outer->addStretch(1);
}

void TfrmSetupPensionPrinting::LoadSettings()
{
    FLoading = true;
    SetupPrintingShow(FicbReportCaption, int(FPensionConfig.ReportCaption));
    SetupPrintingShow(FicbReportOrder, int(FPensionConfig.MainReportOrder));
    SetupPrintingShow(FicbReportVertLayout, int(FPensionConfig.ReportVerticalLayout));
    FchkAllowSavingsSolutionOnceChartReport->setChecked(FPensionConfig.AllowSavingsSolutionsOneChartReport);
    FrbtnRetireYearChartsOnePage->setChecked(!FPensionConfig.RetireYearsChartsFullPage);
    FrbtnRetireYearChartsSeparatePages->setChecked(FPensionConfig.RetireYearsChartsFullPage);
    FLoading = false;
}

void TfrmSetupPensionPrinting::SaveSettings()
{
    FPensionConfig.ReportCaption = static_cast<TPensionReportCaption>(FicbReportCaption->currentData().toInt());
    FPensionConfig.MainReportOrder = static_cast<TPensionMainReportOrder>(FicbReportOrder->currentData().toInt());
    FPensionConfig.ReportVerticalLayout = static_cast<TGapReportVertLayout>(FicbReportVertLayout->currentData().toInt());
    FPensionConfig.AllowSavingsSolutionsOneChartReport = FchkAllowSavingsSolutionOnceChartReport->isChecked();
    FPensionConfig.RetireYearsChartsFullPage = FrbtnRetireYearChartsSeparatePages->isChecked();
}
