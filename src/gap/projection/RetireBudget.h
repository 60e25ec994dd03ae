#pragma once

#include <memory>

// The "Retirement Budget" result page: the budgeted expenses of every
// retirement year by item, category or priority, as stacked bars per year or
// a pie of the averages or of one year. The display choices are the budget
// settings' own.

#include "gap/projection/RetireBudgetChartData.h"
#include "ui/framework/DBCalcBaseFrame.h"

class QCustomPlot;
class QLabel;
class QPicture;
class QRadioButton;
class QSlider;
class TRetireBudgetSetup;

class TfrmRetireBudget : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmRetireBudget(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                     TRetireCalcs& aCalcs);
    ~TfrmRetireBudget() override;

    static QString ClassName() { return QStringLiteral("TfrmRetireBudget"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("RetireBudget"); }

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;
    // The six budget charts by name; false for any other name.
    bool GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture);
    // The page's report pictures (and lines) for a print run.
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    QCustomPlot* Chart() const { return FChart; }
    QSlider* PieYear() const { return FtbarPieYear; }
    const TRetireBudgetBarChart& BarValues() const { return FBars; }
    const TRetireBudgetPieChart& PieValues() const { return FPie; }
    const TRetireBudgetColors& Colors() const { return FColors; }
    QRadioButton* ChartTypeButton(TRetireBudgetChartType aType) const { return FrbChartType[aType]; }
    QRadioButton* DisplayValueButton(TRetireBudgetDisplayValue aValue) const { return FrbDisplay[aValue]; }
    QRadioButton* ValueOptionButton(TRetireBudgetValueOption aOption) const { return FrbContents[aOption]; }
    // The drill-down of a click on a bar: the year's pie.
    void BarClicked(int aYearIndex);
    // The legend entry under a point of the chart highlights its series.
    void HighlightAt(const QPoint& aPos);
    int HighlightedIndex() const { return FAntClickedIndex; }

private:
    void LoadDisplayOptions();
    void ChartTypeClicked();
    void DisplayValueClicked();
    void UpdateChart();
    void DrawBars();
    void DrawPie();
    void ClearHighlight();

    TRetireBudgetSetup& FBudgetConfig;
    int FLoading = 0;
    int FAntClickedIndex = -1;
    QCustomPlot* FChart = nullptr;
    QWidget* FYearRow = nullptr;
    QSlider* FtbarPieYear = nullptr;
    QRadioButton* FrbChartType[3] = {};
    QRadioButton* FrbDisplay[3] = {};
    QRadioButton* FrbContents[3] = {};
    TRetireBudgetColors FColors;
    TRetireBudgetBarChart FBars;
    TRetireBudgetPieChart FPie;
    std::unique_ptr<class TGapPagePictures> FPictures;
};
