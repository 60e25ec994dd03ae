#pragma once

// The settings page "Gap Analysis:Bucket Strategy": the timeline bands'
// colours and transparency, the series colours and the years method a new
// bucket strategy starts with ("GapAllocations").

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class TGapColorButton;
class TRetireAllocConfig;

class TfrmSetupRetireAllocs : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupRetireAllocs(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupRetireAllocs"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Bucket Strategy"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QSpinBox* Transparency() const { return FspnBandTransparency; }
    TGapColorButton* BandNormalColor() const { return FclrBandNormalColor; }
    TGapColorButton* BandHighlightColor() const { return FclrBandHighlightColor; }
    QCheckBox* HighlightSeries() const { return FchkHighlightSeries; }
    TGapColorButton* HighlightSeriesColor() const { return FclrHighlightSeries; }
    TGapColorButton* IncomeSeriesColor() const { return FclrIncomeSeries; }
    QRadioButton* TwelveMonths() const { return FrbtnAllocYearsMethod12Months; }
    QRadioButton* CalendarYears() const { return FrbtnAllocYearsMethodCalendarYears; }

private:
    void UpdateControls();

    TRetireAllocConfig& FConfig;
    int FLoading = 0;
    QSpinBox* FspnBandTransparency = nullptr;
    TGapColorButton* FclrBandNormalColor = nullptr;
    TGapColorButton* FclrBandHighlightColor = nullptr;
    QCheckBox* FchkHighlightSeries = nullptr;
    TGapColorButton* FclrHighlightSeries = nullptr;
    TGapColorButton* FclrIncomeSeries = nullptr;
    QRadioButton* FrbtnAllocYearsMethod12Months = nullptr;
    QRadioButton* FrbtnAllocYearsMethodCalendarYears = nullptr;
};
