#pragma once

// What the Retirement Years charts draw, worked out from the analysis'
// period tables without any widget: the bar series of the multi-year chart
// (one per account, or the simplified totals), the shortfall and the need
// line, the period labels, the years captioned in red, the bands of the
// years whose distribution order changes, and the slices of the one-year pie.
// Amounts are dollars as the chart plots them; a missing segment is NaN.

#include "foundation/routines/ColorValues.h"
class Currency;

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

class TRetireAccount;
class TRetireCalcs;
class TRetireValuesTimePeriods;

enum TRetirementValuesView { rvvIncomes, rvvBalances, rvvBoth };
enum TRetireChartVertAxis { rvAvgMonthly, rvAnnual, rvMonthly };
enum TRetireChartLegendPos { rclpBottom, rclpRight, rclpTop, rclpLeft };
enum TRetireIncomesBottomAxisType { ribatDate, ribatAges, ribatCalendarYear, ribatRetireYear };

QString RetireChartVertAxisTitle(TRetireChartVertAxis aAxis);
QString RetireBottomAxisTitle(TRetireIncomesBottomAxisType aAxis);

// Engine money (ten-thousandths) as the dollars a chart plots.
double ChartDollars(Currency aValue);

struct TRetireYearsChartOptions
{
    TRetireChartVertAxis VertAxis = rvAvgMonthly;
    TRetireIncomesBottomAxisType HorzAxis = ribatAges;
    // rccByAct (0) or rccIncomeVsShortfall (1).
    int DisplayMode = 0;
    bool IncludeNeedLine = false;
    bool IncludeExcessIncome = false;
    bool UseAreaSeriesForBalances = false;
    bool HighlightDistChanges = false;
    bool Advanced = false;
    bool ShortfallYearsInRed = true;
};

struct TRetireYearsSeries
{
    enum TKind { skAccount, skShortfall, skNeedLine, skTotal };
    QString Title;
    TColor Color = clBlack;
    TKind Kind = skAccount;
    const TRetireAccount* Act = nullptr;
    // One value per period; NaN where no segment is drawn.
    std::vector<double> Values;
    bool IsBar() const { return Kind != skNeedLine; }
};

struct TRetireYearsChartData
{
    QString BottomTitle;
    QString LeftTitle;
    QStringList Labels;
    // Bars in stacking order, then the need line.
    std::vector<TRetireYearsSeries> Series;
    // Periods whose axis caption is red and bold.
    std::set<int> RedPeriods;
    // Centres of the distribution-change bands (each spans +-0.4).
    std::vector<int> DistChangeIdx;

    const TRetireYearsSeries* SeriesByTitle(const QString& aTitle) const;
    // The sum of the bars at a period (the market-hit marker stands on it).
    double StackHeight(int aIdx) const;
};

struct TRetireYearsPieSlice
{
    QString Label;
    TColor Color = clBlack;
    double Value = 0;
};

struct TRetireYearsPieData
{
    QString Title;
    QString SubTitle;
    int Year = 0;
    int PeriodIdx = 0;
    std::vector<TRetireYearsPieSlice> Slices;
};

class TRetireYearsChartBuilder
{
public:
    TRetireYearsChartBuilder(TRetireCalcs& aCalcs, const TRetireYearsChartOptions& aOptions);

    // The table the charts read for the view (calculated first when dirty).
    TRetireValuesTimePeriods& Table(TRetirementValuesView aView) const;
    QString PeriodLabel(const TRetireValuesTimePeriods& aTable, int aIdx) const;

    TRetireYearsChartData MultiYear(TRetirementValuesView aView) const;
    // aYearIdx is clamped to the table.
    TRetireYearsPieData SingleYear(TRetirementValuesView aView, int aYearIdx) const;

private:
    TColor ActColor(const TRetireAccount& aAct) const;
    Currency ActIncome(const class TRetireValuesTimePeriod& aPeriod, const TRetireAccount* aAct) const;
    void AddDistChangeBands(const TRetireValuesTimePeriods& aTable, TRetireYearsChartData& aData) const;

    TRetireCalcs& FCalcs;
    TRetireYearsChartOptions FOptions;
};
