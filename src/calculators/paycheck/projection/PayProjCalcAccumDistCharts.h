#pragma once

// The projection's balance charts: each account's balance year by year until
// retirement and then until life expectancy, as stacked areas in one chart
// or in an accumulation chart above a distribution chart, coloured by the
// chart options; it draws the growth and payout pictures of the reports.

#include "calculators/paycheck/projection/PayProjBaseCalcFrame.h"
#include "foundation/settings/PaySetup.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

class QAction;
class QCustomPlot;
class QMenu;
class QStackedLayout;
class QTimer;
class TRetireAccount;
class TRetirePerson;

// One area of a chart: points in date order, NaN where the area has no value.
struct TPayProjChartSeries
{
    QString Name;
    QColor Color;
    QList<QPointF> Points;
    QStringList Labels;
    // The grouped payout total: drawn on its own, never stacked with the
    // accounts it totals (at retirement both have a point).
    bool StandsAlone = false;
    void Add(double aX, double aY, const QString& aLabel = QString())
    {
        Points << QPointF(aX, aY);
        Labels << aLabel;
    }
};
using TPayProjChartSeriesList = std::vector<TPayProjChartSeries>;

class TframePayProjCalcAccumDistChart : public TframePayProjBaseCalc
{
    Q_OBJECT
public:
    TframePayProjCalcAccumDistChart(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint, TdmPayCalc* aDMPayCalc);
    ~TframePayProjCalcAccumDistChart() override;
    static QString PageTitle() { return QStringLiteral("Accumulation && Distribution Charts"); }
    static constexpr int DefaultDisplayOrder = 1;

    void UpdateDisplay() override;
    bool GetGraphic(TZARQReportGraphic& aRG) override;
    void SkinChanged() override;
    void ShowConfigMenu() override;

    TPayProjChartHortzAxisTitleType AxisType() const;
    static QString AxisTitle(TPayProjChartHortzAxisTitleType aType);
    // Evenly stepped per colour channel from aLo to aHi; one colour gives aLo.
    static QList<QColor> BuildColorGradient(const QColor& aLo, const QColor& aHi, int aCount);
    // The custom colour of a role (5: other account number aOtherIdx).
    static QColor CustomRoleColor(const TPayProjSetup& aSetup, int aRole, int aOtherIdx);
    // 0 the TSA account, 1 its Roth part, 2 the 457 account, 3 its Roth part, -1 otherwise.
    static int PayProjColorRole(const TRetirePerson& aPerson, const TRetireAccount& aAct);

    const TPayProjChartSeriesList& OneChartSeries() const { return FOne; }
    const TPayProjChartSeriesList& AccumSeries() const { return FAccum; }
    const TPayProjChartSeriesList& DistSeries() const { return FDist; }
    const QList<QColor>& Gradient() const { return FGradient; }
    TDateTime RetireDate() const { return FRetireDate; }
    TDateTime MidRetireDate() const { return FMidRetireDate; }
    QString IncomeAnnotation() const { return FIncomeText; }
    // Whether the income annotation shows.
    bool IncomeAnnotationActive() const;

    QCustomPlot *chrtOneChart = nullptr, *chrtAccum = nullptr, *chrtDist = nullptr;
    QMenu* dxpumConfig = nullptr;
    QAction *dxbbShowOneChart = nullptr, *dxbbGroupAddSavingsActs = nullptr, *dxbbGroupDistYears = nullptr;
    QAction *dxbbYearNumber = nullptr, *dxbbAge = nullptr, *dxbbCalendarYear = nullptr;

private:
    void BuildSeries();
    void DrawCharts();
    void DrawChart(QCustomPlot& aChart, const TPayProjChartSeriesList& aSeries, bool aAnnotations);
    void ShowLayout();

    QStackedLayout* FLayout = nullptr;
    QWidget* FTwoCharts = nullptr;
    QTimer* tmrResetChart = nullptr;
    TPayProjChartSeriesList FOne, FAccum, FDist;
    QList<QColor> FGradient;
    TDateTime FRetireDate = 0;
    TDateTime FMidRetireDate = 0;
    QString FIncomeText;
};
