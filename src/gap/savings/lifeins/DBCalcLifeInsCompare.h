#pragma once

// The "Life Insurance Comparison" result page: one of the analysis's life
// insurance policies set beside a hypothetical Roth IRA whose rate of return
// and fee are kept per policy with the client; an overview, a chart and a
// grid of the years, and the "Gap_LifeInsurance" report.

#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QMap>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class TBandedGridView;
class TLifeInsAct;
class TLifeInsCompareClass;
class TLifeInsCompareGridModel;
class TdmDBLifeInsurance;

class TfrmLifeInsCalcPage : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    enum TSeries { lsRothBalance, lsDistributions, lsContributions, lsWithdrawals, lsAccum, lsSurrender, lsDeathBenefit,
                   lsCount };

    TfrmLifeInsCalcPage(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                        TRetireCalcs& aCalcs);
    ~TfrmLifeInsCalcPage() override;

    static QString ClassName() { return QStringLiteral("TfrmLifeInsCalcPage"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_LifeInsurance"); }
    static QString ClientSection() { return QStringLiteral("LifeInsurance"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    void LoadSettings() override;
    void SaveSettings() override;
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetLiveReportGraphic(TZARQReportGraphic& aGraphic) override;

    TLifeInsAct* SelectedPolicy() const;
    const TLifeInsCompareClass& Comparison() const { return *FCompCalcs; }
    TdmDBLifeInsurance& ReportModule() const { return *FdmCalcs; }
    QComboBox* PolicyBox() const { return FPolicy; }
    QLabel* PolicyLabel() const { return FPolicyName; }
    QDoubleSpinBox* RateEdit() const { return FRate; }
    QDoubleSpinBox* FeeEdit() const { return FFee; }
    QCheckBox* DetailsBox() const { return FDetails; }
    QCheckBox* SeriesBox(TSeries aSeries) const { return FSeriesBoxes.at(aSeries); }
    QGroupBox* ErrorGroup() const { return FError; }
    QLabel* ErrorLabel() const { return FErrorText; }
    QString OverviewValue(const QString& aCaption) const;
    QCustomPlot& Chart() const { return *FChart; }
    QTabWidget* Tabs() const { return FTabs; }
    TBandedGridView& Grid() const { return *FGrid; }
    // Whether the chart holds the series and shows it.
    bool SeriesShown(TSeries aSeries) const;
    bool SeriesInLegend(TSeries aSeries) const;

private:
    void PolicyChanged();
    void RatesChanged();
    void ReadPolicyRates();
    void RebuildChart();
    void FillOverview(TLifeInsAct& aPolicy);
    void ApplyDetails();

    std::unique_ptr<TLifeInsCompareClass> FCompCalcs;
    std::unique_ptr<TdmDBLifeInsurance> FdmCalcs;
    bool FLoading = false;
    bool FAccumSeriesVisible = false;
    QGroupBox* FMain = nullptr;
    QGroupBox* FError = nullptr;
    QLabel* FErrorText = nullptr;
    QComboBox* FPolicy = nullptr;
    QLabel* FPolicyName = nullptr;
    QDoubleSpinBox* FRate = nullptr;
    QDoubleSpinBox* FFee = nullptr;
    QTabWidget* FTabs = nullptr;
    QMap<QString, QLabel*> FOverview;
    QCustomPlot* FChart = nullptr;
    std::array<QCheckBox*, lsCount> FSeriesBoxes{};
    QCheckBox* FDetails = nullptr;
    TBandedGridView* FGrid = nullptr;
    TLifeInsCompareGridModel* FGridModel = nullptr;
    int FPolicyBand = -1;
};

void RegisterLifeInsComparePage();
