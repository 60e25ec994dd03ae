#pragma once

// The "Retirement Years" result page: year by year what each source pays
// against the need and the shortfall (or the account balances), as stacked
// bars or a one-year pie, with the market-hit what-if on the balance chart;
// the month-by-month values in the grid tab; the distribution order, the
// display options and the chart options in side panels.

#include "gap/projection/RetireYearsChartData.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QPixmap>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QCustomPlot;
class QLabel;
class QPicture;
class QRadioButton;
class QSlider;
class QSplitter;
class QTabWidget;
class QToolButton;
class QCPItemStraightLine;
class QCPItemPixmap;
class QCPItemText;
class QCPItemTracer;
class TfrmPensionMonthlyValues;
class TframeActDistPriorityEditor;
class TPensionConfig;

class TfrmDBCalcRetirementYears : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcRetirementYears(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                              TRetireCalcs& aCalcs);
    ~TfrmDBCalcRetirementYears() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcRetirementYears"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_RetireYears"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SetDirty(bool aValue) override;
    bool GetDataChanged() const override { return FDataChanged; }
    void SaveData() override;
    void DeactivatePage() override;
    void SetupDataChanged(TSetupChangedDataSet aDataChanged) override;
    void SkinChanged() override;
    void SaveSettings() override;
    void LoadSettings() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;

    // Printing: the income or balance chart into a report picture; false for
    // any other name. The page shows what it showed before afterwards.
    bool GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture);
    // A report is offered by its catalogue properties: the grid's always,
    // of the two chart reports the one the print settings choose.
    static bool ShowReport(const QStringList& aProperties);
    bool ReportEnabled(const QStringList& aProperties) override { return ShowReport(aProperties); }
    // The chart reports' pictures: both charts half a portrait page each, or
    // each on a landscape page of its own.
    static QString HalfPageChartsPipeline() { return QStringLiteral("plGapRetireYearsCharts"); }
    static QString FullPageChartsPipeline() { return QStringLiteral("plGapRetireYearsFullCharts"); }
    // The grid's two reports are laid out for the print run; they print
    // across the landscape page's printable width.
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    // The charts' state and what they were drawn from.
    int YearIdx() const { return FYearIdx; }
    void SetYearIdx(int aValue);
    TRetirementValuesView RetireValuesView() const { return FRetireValuesView; }
    void SetRetireValuesView(TRetirementValuesView aValue);
    TRetireChartVertAxis ChartVertAxis() const { return FChartVertAxis; }
    void SetChartVertAxis(TRetireChartVertAxis aValue);
    TRetireIncomesBottomAxisType ChartHorzAxis() const { return FChartHorzAxis; }
    void SetChartHorzAxis(TRetireIncomesBottomAxisType aValue);
    TRetireChartLegendPos ChartLegendPos() const { return FChartLegendPos; }
    const TRetireYearsChartData& ChartData(int aChart) const { return FChartData[aChart]; }
    const TRetireYearsPieData& PieData(int aChart) const { return FPieData[aChart]; }
    // What the chart builder is given from the option controls.
    TRetireYearsChartOptions ChartOptions() const;
    void UpdateIncomeSourceChart();
    void DrawMarketHit(bool aPrinting);
    // The end of a drag of the market-hit line at aValue on the bottom axis.
    void MarketHitDragged(double aValue);
    int MarketHitIdx() const;

    QCustomPlot* Chart1() const { return FChart1; }
    QCustomPlot* Chart2() const { return FChart2; }
    QTabWidget* Tabs() const { return FTabs; }
    TfrmPensionMonthlyValues* MonthlyValues() const { return FMonthlyValues; }
    TframeActDistPriorityEditor* DistPriorityEditor() const { return FDistEditor; }
    TfrmPensionMonthlyValues* CreateMonthlyValuesGrid();
    QCheckBox* ShowMarketHit() const { return FchkShowMarketHit; }
    QSlider* MarketHitValue() const { return FtbrMarketHit; }
    QSlider* YearTrackBar() const { return FtbrYear; }
    QCheckBox* CheckBox(const QString& aName) const;
    QRadioButton* Radio(const QString& aName) const;
    QWidget* MarketHitGroup() const { return FMarketHitGroup; }
    QCPItemStraightLine* MarketHitLine() const { return FMarketHitLine; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildChartTab(QWidget* aTab);
    void BuildDisplayOptions(QWidget* aPanel);
    void BuildChartConfig(QWidget* aPanel);
    void UpdateOptionControls();
    void ApplyChartOptions();
    void OptionChanged(QCheckBox* aBox);
    void MarketHitChanged();
    void LoadMarketHitControls();
    void UpdateGridTab();
    void ChartMultiYear(TRetirementValuesView aView, QCustomPlot& aChart, int aSlot);
    void ChartSingleYear(TRetirementValuesView aView, QCustomPlot& aChart, int aSlot);
    void ClearChart(QCustomPlot& aChart);
    void ChartClicked(QCustomPlot& aChart, QMouseEvent* aEvent);
    void RetireActDistOrderChanged();
    QRadioButton* AddRadio(QButtonGroup* aGroup, QLayout* aLayout, const QString& aName, const QString& aCaption, int aID);
    QCheckBox* AddCheck(QLayout* aLayout, const QString& aName, const QString& aCaption);
    TPensionConfig& PensionConfig() const;

    TframeActDistPriorityEditor* FDistEditor = nullptr;
    bool FDataChanged = false;
    int FYearIdx = -1;
    TfrmPensionMonthlyValues* FMonthlyValues = nullptr;
    TRetirementValuesView FRetireValuesView = rvvIncomes;
    TRetireChartVertAxis FChartVertAxis = rvAvgMonthly;
    TRetireIncomesBottomAxisType FChartHorzAxis = ribatAges;
    TRetireChartLegendPos FChartLegendPos = rclpBottom;
    int FLoading = 0;
    TRetireYearsChartData FChartData[2];
    TRetireYearsPieData FPieData[2];
    QPixmap FpngBearBlack;
    QPixmap FpngBearWhite;
    // Items of FMarketHitChart, which owns them; cleared with its items.
    QCustomPlot* FMarketHitChart = nullptr;
    QCPItemTracer* FMarketHitAnchor = nullptr;
    QCPItemPixmap* FMarketHitPoint = nullptr;
    QCPItemText* FMarketHitCaption = nullptr;
    QCPItemStraightLine* FMarketHitLine = nullptr;
    bool FDraggingMarketHit = false;
    std::unique_ptr<class TGapPagePictures> FHalfPageCharts;
    std::unique_ptr<class TGapPagePictures> FFullPageCharts;

    QTabWidget* FTabs = nullptr;
    QSplitter* FSplitter = nullptr;
    QCustomPlot* FChart1 = nullptr;
    QCustomPlot* FChart2 = nullptr;
    QWidget* FExcessNote = nullptr;
    QWidget* FPieYearGroup = nullptr;
    QSlider* FtbrYear = nullptr;
    QToolButton* FbtnMultiYear = nullptr;
    QWidget* FMarketHitGroup = nullptr;
    QCheckBox* FchkShowMarketHit = nullptr;
    QSlider* FtbrMarketHit = nullptr;
    QWidget* FVertAxisGroup = nullptr;
    QWidget* FDisplayModeGroup = nullptr;
    QWidget* FGridTab = nullptr;
    QButtonGroup* FChartTypeGroup = nullptr;
    QButtonGroup* FValuesGroup = nullptr;
    QButtonGroup* FModeGroup = nullptr;
    QButtonGroup* FVertGroup = nullptr;
    QButtonGroup* FHorzGroup = nullptr;
    QButtonGroup* FLegendGroup = nullptr;
};

// Registers the projection result pages with the page registry.
void RegisterProjectionPages();
