#pragma once

// The "Accounts at Retirement" result page: each account's projected balance
// at the first retirement as a pie or bars, the total in the subtitle.

#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

struct TAccountValuesChart;
class QCheckBox;
class QCustomPlot;
class QPicture;
class QRadioButton;

class TfrmAccountValuesAtRetirement : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmAccountValuesAtRetirement(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                  TRetireCalcs& aCalcs);
    ~TfrmAccountValuesAtRetirement() override;

    static QString ClassName() { return QStringLiteral("TfrmAccountValuesAtRetirement"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_AccountValues"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;
    bool GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture);
    // The page's report pictures (and lines) for a print run.
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    QCustomPlot* Chart() const { return FChart; }
    const TAccountValuesChart& ChartValues() const { return *FValues; }
    QRadioButton* BarChart() const { return FrbBar; }
    QRadioButton* PieChart() const { return FrbPie; }

private:
    void ApplyChartOptions();

    QCustomPlot* FChart = nullptr;
    std::unique_ptr<TAccountValuesChart> FValues;
    QRadioButton* FrbBar = nullptr;
    QRadioButton* FrbPie = nullptr;
    QCheckBox* FchkView3D = nullptr;
    QCheckBox* FchkEachDiffColor = nullptr;
    QRadioButton* FrbLegend[4] = {};
    int FLegendAlign = 3;
    bool FLoading = false;
    std::unique_ptr<class TGapPagePictures> FPictures;
};
