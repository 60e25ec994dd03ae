#pragma once

// What the Retirement Budget page draws, worked out without widgets: the
// colours of one drawing, the stacked bars of every retirement year by item,
// category or priority, and the pie of the averages or of one year.

#include "foundation/settings/PensionConfig.h"
#include "gap/projection/GapChartPoint.h"
#include "gap/projection/RetireIncomeBudgetColors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TRetireCalcs;
class TRetireBudgetIncomeNeeds;

struct TRetireBudgetColors
{
    TRetireBudgetPriorityColors Priorities;
    TRetireBudgetCategoryColors Categories;
    TRetireBudgetItemColors Items;
};

// Each list draws from the palette with its own counter, over the keys of
// aAverages that hold a value, in enumeration order.
void InitBudgetColors(const TRetireBudgetIncomeNeeds& aAverages, const QList<TColor>& aPalette,
                      TRetireBudgetColors& aColors);

// One bar series: a value per year, NaN for a null point.
struct TRetireBudgetSeries
{
    QString Title;
    TColor Color = clBlack;
    std::vector<double> Values;
    bool Visible = true;
};

struct TRetireBudgetBarChart
{
    QString Title;
    QString LeftTitle;
    QString BottomTitle;
    QStringList Years;
    // Each year's bar stacks to 100 %.
    bool Percent = false;
    std::vector<TRetireBudgetSeries> Series;
};

struct TRetireBudgetPieChart
{
    QString Title;
    QString SubTitle;
    // The legend shows percentages instead of values.
    bool PercentLegend = false;
    std::vector<TGapChartPoint> Slices;
    // The year's position for the single-year pie after clamping; -1 otherwise.
    int YearIndex = -1;
    int MaxYearIndex = 0;
};

// "Label:\r$1,234"; empty below 0.01.
QString BudgetPieMarkText(const QString& aLabel, double aValue);

class TRetireBudgetChartBuilder
{
public:
    TRetireBudgetChartBuilder(TRetireCalcs& aCalcs, const QList<TColor>& aPalette);

    const TRetireBudgetColors& Colors() const { return FColors; }
    TRetireBudgetBarChart BuildBars(TRetireBudgetDisplayValue aDisplay, TRetireBudgetValueOption aOption);
    // aYearIndex: the single-year pie's track bar position.
    TRetireBudgetPieChart BuildPie(TRetireBudgetChartType aType, TRetireBudgetDisplayValue aDisplay,
                                   TRetireBudgetValueOption aOption, int aYearIndex);

private:
    TRetireCalcs& FCalcs;
    TRetireBudgetColors FColors;
};
