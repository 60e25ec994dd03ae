#include "gap/buckets/SetupRetireAllocs.h"

#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/BaseConfig.h"
#include "gap/accounts/SetupPensionSeriesColors.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmSetupRetireAllocs::TfrmSetupRetireAllocs(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FConfig(Config().Get<TRetireAllocConfig>())
{
    setObjectName(QStringLiteral("frmSetupRetireAllocs"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("lctrlConfg"));
    auto colorButton = [this](const char* aName) {
        auto* b = new TGapColorButton(this);
        b->setObjectName(QLatin1String(aName));
        return b;
    };

    auto* bands = new QGroupBox(QStringLiteral("Bands"), this);
    auto* bandsForm = new QFormLayout(bands);
    FclrBandNormalColor = colorButton("clrBandNormalColor");
    FclrBandHighlightColor = colorButton("clrBandHighlightColor");
    FspnBandTransparency = new QSpinBox(bands);
    FspnBandTransparency->setObjectName(QStringLiteral("spnBandTransparency"));
    FspnBandTransparency->setRange(0, 90);
    bandsForm->addRow(QStringLiteral("Normal Color"), FclrBandNormalColor);
    bandsForm->addRow(QStringLiteral("Highlighted Color"), FclrBandHighlightColor);
    bandsForm->addRow(QStringLiteral("Transparency"), FspnBandTransparency);
    layout->addWidget(bands);

    auto* highlight = new QGroupBox(QStringLiteral("Highlighted Series"), this);
    auto* highlightForm = new QFormLayout(highlight);
    FchkHighlightSeries =
        new QCheckBox(QStringLiteral("Use Different Color for Shortfall Series when Highlighted"), highlight);
    FchkHighlightSeries->setObjectName(QStringLiteral("chkHighlightSeries"));
    FclrHighlightSeries = colorButton("clrHighlightSeries");
    highlightForm->addRow(FchkHighlightSeries);
    highlightForm->addRow(QStringLiteral("Highlighted Series Color"), FclrHighlightSeries);
    layout->addWidget(highlight);

    auto* income = new QFormLayout;
    FclrIncomeSeries = colorButton("clrIncomeSeries");
    income->addRow(QStringLiteral("Income Series"), FclrIncomeSeries);
    layout->addLayout(income);

    auto* years = new QGroupBox(QStringLiteral("Bucket Strategy Default Years Method"), this);
    auto* yearsLayout = new QVBoxLayout(years);
    FrbtnAllocYearsMethod12Months = new QRadioButton(QStringLiteral("12 Month Periods"), years);
    FrbtnAllocYearsMethod12Months->setObjectName(QStringLiteral("rbtnAllocYearsMethod12Months"));
    FrbtnAllocYearsMethodCalendarYears = new QRadioButton(QStringLiteral("Calendar Years"), years);
    FrbtnAllocYearsMethodCalendarYears->setObjectName(QStringLiteral("rbtnAllocYearsMethodCalendarYears"));
    yearsLayout->addWidget(FrbtnAllocYearsMethod12Months);
    yearsLayout->addWidget(FrbtnAllocYearsMethodCalendarYears);
    layout->addWidget(years);
    layout->addStretch(1);

    connect(FchkHighlightSeries, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdateControls();
    });
}

void TfrmSetupRetireAllocs::LoadSettings()
{
    ++FLoading;
    FspnBandTransparency->setValue(FConfig.BandTransparency);
    FclrBandNormalColor->SetColorValue(FConfig.BandNormalColor);
    FclrBandHighlightColor->SetColorValue(FConfig.BandHighlightColor);
    FclrIncomeSeries->SetColorValue(FConfig.IncomeSeriesColor);
    FchkHighlightSeries->setChecked(FConfig.UseChartHighlightSeriesColor);
    FclrHighlightSeries->SetColorValue(FConfig.ChartHighlightSeriesColor);
    (FConfig.DefaultYearsMethod == 2 ? FrbtnAllocYearsMethodCalendarYears : FrbtnAllocYearsMethod12Months)
        ->setChecked(true);
    --FLoading;
    UpdateControls();
}

void TfrmSetupRetireAllocs::SaveSettings()
{
    FConfig.BandTransparency = FspnBandTransparency->value();
    FConfig.BandNormalColor = FclrBandNormalColor->ColorValue();
    FConfig.BandHighlightColor = FclrBandHighlightColor->ColorValue();
    FConfig.IncomeSeriesColor = FclrIncomeSeries->ColorValue();
    FConfig.UseChartHighlightSeriesColor = FchkHighlightSeries->isChecked();
    FConfig.ChartHighlightSeriesColor = FclrHighlightSeries->ColorValue();
    FConfig.DefaultYearsMethod = FrbtnAllocYearsMethod12Months->isChecked() ? 1 : 2;
}

void TfrmSetupRetireAllocs::UpdateControls() { FclrHighlightSeries->setEnabled(FchkHighlightSeries->isChecked()); }
