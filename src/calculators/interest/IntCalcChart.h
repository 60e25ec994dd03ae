#pragma once

// The Interest Calculator's chart: the balance, the accumulated deposits (or
// the second account) and, for an accumulation followed by distributions, the
// distribution phase after a marked line. Each series is a line or an area
// with its own transparency, as the adviser last chose them.

#include "calculators/interest/IntCalcClass.h"
#include "calculators/interest/IntCalcReport.h"

#include <QObject>
#include <QString>

class QCPGraph;
class QCPItemStraightLine;
class QCPItemText;
class QCustomPlot;
class QMenu;
class QWidget;

// What one drawing shows.
struct TIntCalcChartData
{
    TIntCalcTypeOfFund TypeOfFund = tofFutureValue;
    const TIntCalcClass* Calc1 = nullptr;
    // Two-account mode: the second account, compared with the first.
    const TIntCalcClass* Calc2 = nullptr;
    // Accumulation & Distribution: the distribution phase.
    const TIntCalcClass* Dist = nullptr;
    // Every deposit (periods) rather than years.
    bool AllDeposits = false;
};

class TIntCalcChart : public QObject
{
    Q_OBJECT
public:
    TIntCalcChart(QWidget* aParent, bool aSeries1Area, bool aSeries2Area);
    QCustomPlot* Chart() const { return FChart; }

    void Draw(const TIntCalcChartData& aData);
    // 0 the balance, 1 the second series (with the distribution series).
    bool SeriesArea(int aSeries) const { return FArea[aSeries]; }
    void SetSeriesArea(int aSeries, bool aArea);
    // 0 to 10 steps of 10 %.
    int Transparency(int aSeries) const { return FTransparency[aSeries]; }
    void SetTransparency(int aSeries, int aSteps);
    QCPGraph* Series(int aIndex) const;  // 0, 1, 2 the distribution series
    bool DistributionLineShown() const;
    // The popup menu of the chart: line or area per series, transparency sliders.
    QMenu* CreateMenu(QWidget* aParent);

private:
    void ApplyLook();
    void Redraw() { Draw(FLast); }

    QCustomPlot* FChart;
    bool FArea[2];
    int FTransparency[2] = {0, 0};
    QCPItemStraightLine* FDistLine = nullptr;
    QCPItemText* FDistLabel = nullptr;
    TIntCalcChartData FLast;
};
