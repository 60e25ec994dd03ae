#include "gap/projection/RetireBudgetChartData.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/FormatRoutines.h"
#include "gap/projection/RetireYearsChartData.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/foundation/ColorRoutines.h"

#include <cmath>
#include <limits>

namespace {

constexpr double RBNull = std::numeric_limits<double>::quiet_NaN();
constexpr int RBPriorities = 3;
constexpr int RBCategories = 9;
constexpr int RBItems = 40;

TRetireBudgetPriority RBPriority(int aIndex) { return static_cast<TRetireBudgetPriority>(aIndex); }
TRetireBudgetCategory RBCategory(int aIndex) { return static_cast<TRetireBudgetCategory>(aIndex); }
TRetireBudgetDescrip RBItem(int aIndex) { return static_cast<TRetireBudgetDescrip>(aIndex); }

QString RBCategoryCaption(int aPriority, int aCategory)
{
    return QStringLiteral("%1 (%2)").arg(RetireBudgetCategoryText[RBCategory(aCategory)],
                                         RetireBudgetPriorityText[RBPriority(aPriority)]);
}

double RBPointValue(Currency aValue)
{
    return aValue > Currency() ? ChartDollars(aValue) : RBNull;
}

} // namespace

void InitBudgetColors(const TRetireBudgetIncomeNeeds& aAverages, const QList<TColor>& aPalette,
                      TRetireBudgetColors& aColors)
{
    aColors.Priorities.Clear();
    aColors.Categories.Clear();
    aColors.Items.Clear();
    int n = 0;
    for (int p = 0; p < RBPriorities; ++p)
        if (aAverages.GetHasPriorityValue(RBPriority(p)))
            aColors.Priorities.Add(RBPriority(p), PaletteColor(aPalette, n++));
    n = 0;
    for (int p = 0; p < RBPriorities; ++p)
        for (int c = 0; c < RBCategories; ++c)
            if (aAverages.GetHasCategoryValue(RBPriority(p), RBCategory(c)))
                aColors.Categories.Add(RBPriority(p), RBCategory(c), PaletteColor(aPalette, n++));
    n = 0;
    for (int p = 0; p < RBPriorities; ++p)
        for (int c = 0; c < RBCategories; ++c)
            for (int d = 0; d < RBItems; ++d)
                if (IsRetireBudgetExpense(RBCategory(c), RBItem(d))
                    && aAverages.GetHasDescripValue(RBPriority(p), RBCategory(c), RBItem(d)))
                    aColors.Items.Add(RBPriority(p), RBCategory(c), RBItem(d), PaletteColor(aPalette, n++));
}

QString BudgetPieMarkText(const QString& aLabel, double aValue)
{
    if (aValue < 0.01)
        return {};
    return aLabel + QStringLiteral(":\r") + FormatFloat(QStringLiteral("$#,##0"), aValue);
}

TRetireBudgetChartBuilder::TRetireBudgetChartBuilder(TRetireCalcs& aCalcs, const QList<TColor>& aPalette)
    : FCalcs(aCalcs)
{
    InitBudgetColors(FCalcs.RetireValues().Averages().BudgetItems(), aPalette, FColors);
}

TRetireBudgetBarChart TRetireBudgetChartBuilder::BuildBars(TRetireBudgetDisplayValue aDisplay,
                                                           TRetireBudgetValueOption aOption)
{
    TRetireSavingValues& values = FCalcs.RetireValues();
    TRetireBudgetBarChart chart;
    chart.Title = QStringLiteral("Retirement Budget by Year");
    chart.BottomTitle = QStringLiteral("Retirement Years");
    chart.Percent = aDisplay == rbdvPercent;
    chart.LeftTitle = aDisplay == rbdvAvgMonthly ? QStringLiteral("Average Monthly Budget Need")
                      : aDisplay == rbdvAnnual   ? QStringLiteral("Annual Budget Need")
                                                 : QStringLiteral("Percent of Expense");
    TRetireValuesTimePeriods& periods = aDisplay == rbdvAvgMonthly ? values.MonthlyAvgs() : values.AnnualValues();
    const TRetireBudgetIncomeNeeds& averages = values.Averages().BudgetItems();
    for (int i = 0; i < periods.Count(); ++i)
        chart.Years << QString::number(periods[i].Year());
    const auto series = [&](const QString& aTitle, TColor aColor, const auto& aValueOf) {
        TRetireBudgetSeries s;
        s.Title = aTitle;
        s.Color = aColor;
        for (int i = 0; i < periods.Count(); ++i)
            s.Values.push_back(RBPointValue(aValueOf(periods[i].BudgetItems())));
        chart.Series.push_back(std::move(s));
        return &chart.Series.back();
    };
    if (aOption == rbvoCategoryValue) {
        for (int p = 0; p < RBPriorities; ++p)
            for (int c = 0; c < RBCategories; ++c)
                if (averages.GetHasCategoryValue(RBPriority(p), RBCategory(c)))
                    series(RBCategoryCaption(p, c), FColors.Categories.Color(RBPriority(p), RBCategory(c)),
                           [p, c](const TRetireBudgetIncomeNeeds& aNeeds) {
                               return aNeeds.GetCategoryValue(RBPriority(p), RBCategory(c));
                           });
    } else if (aOption == rbvoPriorityValue) {
        for (int p = 0; p < RBPriorities; ++p)
            if (averages.GetHasPriorityValue(RBPriority(p)))
                series(RetireBudgetPriorityText[RBPriority(p)], FColors.Priorities.Color(RBPriority(p)),
                       [p](const TRetireBudgetIncomeNeeds& aNeeds) { return aNeeds.GetPriorityValue(RBPriority(p)); });
    } else {
        TRetireBudgetItems& items = values.IncomeModels().BudgetMethod().Items();
        items.SortDescending();
        for (int i = 0; i < items.Count(); ++i) {
            const TRetireBudgetItem& item = items[i];
            if (item.Value() <= Currency())
                continue;
            TRetireBudgetSeries* s = series(item.Description, FColors.Items.Color(item.Priority, item.Category, item.Descrip),
                                            [&item](const TRetireBudgetIncomeNeeds& aNeeds) {
                                                return aNeeds.GetDescripValue(item.Priority, item.Category, item.Descrip);
                                            });
            s->Visible = false;
            for (double v : s->Values)
                s->Visible = s->Visible || (!std::isnan(v) && v > 0);
        }
    }
    return chart;
}

TRetireBudgetPieChart TRetireBudgetChartBuilder::BuildPie(TRetireBudgetChartType aType,
                                                          TRetireBudgetDisplayValue aDisplay,
                                                          TRetireBudgetValueOption aOption, int aYearIndex)
{
    TRetireSavingValues& values = FCalcs.RetireValues();
    TRetireBudgetPieChart chart;
    chart.PercentLegend = aDisplay == rbdvPercent;
    const TRetireIncomeNeed* period = &values.Averages();
    if (aType == rbctAnnualPie) {
        TRetireValuesTimePeriods& years = values.AnnualValues();
        chart.MaxYearIndex = std::max(0, years.Count() - 1);
        chart.YearIndex = std::clamp(aYearIndex, 0, chart.MaxYearIndex);
        period = years.Count() > 0 ? &years[chart.YearIndex] : nullptr;
    }
    const QString word = aDisplay == rbdvAvgMonthly ? QStringLiteral("Monthly")
                         : aDisplay == rbdvAnnual   ? QStringLiteral("Annual")
                                                    : QStringLiteral("Percent of");
    chart.Title = aType == rbctOnePie ? QStringLiteral("Average %1 Expenses for Retirement").arg(word)
                                      : QStringLiteral("Average %1 Expense for %2").arg(word).arg(period ? period->Year() : 0);
    if (aOption == rbvoCategoryValue)
        chart.SubTitle = QStringLiteral("Expenses by Category");
    else if (aOption == rbvoPriorityValue)
        chart.SubTitle = QStringLiteral("Expenses by Priority");
    if (!period)
        return chart;
    double factor = 1;
    if (aType == rbctOnePie && aDisplay == rbdvAnnual)
        factor = 12;
    else if (aType == rbctAnnualPie && aDisplay == rbdvAvgMonthly && period->NumberOfMonths() >= 1)
        factor = 1.0 / period->NumberOfMonths();
    const TRetireBudgetIncomeNeeds& needs = period->BudgetItems();
    const auto slice = [&chart, factor](const QString& aLabel, Currency aValue, TColor aColor) {
        TGapChartPoint p;
        p.Label = aLabel;
        p.Value = ChartDollars(aValue) * factor;
        p.Color = aColor;
        p.Mark = BudgetPieMarkText(aLabel, p.Value);
        chart.Slices.push_back(p);
    };
    if (aOption == rbvoCategoryValue) {
        for (int p = 0; p < RBPriorities; ++p)
            for (int c = 0; c < RBCategories; ++c)
                if (needs.GetHasCategoryValue(RBPriority(p), RBCategory(c)))
                    slice(RBCategoryCaption(p, c), needs.GetCategoryValue(RBPriority(p), RBCategory(c)),
                          FColors.Categories.Color(RBPriority(p), RBCategory(c)));
    } else if (aOption == rbvoPriorityValue) {
        for (int p = 0; p < RBPriorities; ++p)
            if (needs.GetHasPriorityValue(RBPriority(p)))
                slice(RetireBudgetPriorityText[RBPriority(p)], needs.GetPriorityValue(RBPriority(p)),
                      FColors.Priorities.Color(RBPriority(p)));
    } else {
        for (int i = 0; i < needs.Count(); ++i) {
            const TRetireBudgetIncomeNeed& need = needs[i];
            for (int p = 0; p < RBPriorities; ++p)
                if (need.GetHasValue(RBPriority(p)))
                    slice(QStringLiteral("%1 (%2: %3)")
                              .arg(need.Name(), RetireBudgetPriorityText[RBPriority(p)],
                                   RetireBudgetCategoryText[need.Category()]),
                          need.Value(RBPriority(p)), FColors.Items.Color(RBPriority(p), need.Category(), need.Descript()));
        }
    }
    return chart;
}
