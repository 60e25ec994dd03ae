#include "gap/projection/RetireYearsChartData.h"

#include "foundation/types/Currency.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireActColorConfig.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double RYNoPoint = std::numeric_limits<double>::quiet_NaN();

// A segment of a dollar or less is left out rather than drawn flat.
double RYPoint(Currency aValue)
{
    return aValue <= Currency(1.0) ? RYNoPoint : ChartDollars(aValue);
}

QString RYAgeText(const TRetireValuesTimePeriod& aPeriod, TClientSpouse aCS)
{
    const double age = aPeriod.Age(aCS);
    if (age <= 0 || !aPeriod.Alive(aCS))
        return QStringLiteral("--");
    return QString::number(static_cast<int>(std::trunc(age)));
}

QString RYMoneyWhole(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {aValue.ToDouble()});
}

} // namespace

QString RetireChartVertAxisTitle(TRetireChartVertAxis aAxis)
{
    switch (aAxis) {
    case rvAnnual: return QStringLiteral("Annual");
    case rvMonthly: return QStringLiteral("Monthly");
    case rvAvgMonthly: break;
    }
    return QStringLiteral("Average Monthly");
}

QString RetireBottomAxisTitle(TRetireIncomesBottomAxisType aAxis)
{
    switch (aAxis) {
    case ribatDate: return QStringLiteral("Date");
    case ribatCalendarYear: return QStringLiteral("Calendar Year");
    case ribatRetireYear: return QStringLiteral("Retirement Year");
    case ribatAges: break;
    }
    return QStringLiteral("Client/Spouse's Age");
}

double ChartDollars(Currency aValue)
{
    return static_cast<double>(aValue.Raw()) / 10000.0;
}

const TRetireYearsSeries* TRetireYearsChartData::SeriesByTitle(const QString& aTitle) const
{
    for (const TRetireYearsSeries& s : Series)
        if (s.Title == aTitle)
            return &s;
    return nullptr;
}

double TRetireYearsChartData::StackHeight(int aIdx) const
{
    double sum = 0;
    for (const TRetireYearsSeries& s : Series)
        if (s.IsBar() && aIdx >= 0 && aIdx < static_cast<int>(s.Values.size()) && !std::isnan(s.Values[aIdx]))
            sum += s.Values[static_cast<std::size_t>(aIdx)];
    return sum;
}

TRetireYearsChartBuilder::TRetireYearsChartBuilder(TRetireCalcs& aCalcs, const TRetireYearsChartOptions& aOptions)
    : FCalcs(aCalcs), FOptions(aOptions)
{
}

TRetireValuesTimePeriods& TRetireYearsChartBuilder::Table(TRetirementValuesView aView) const
{
    TRetireSavingValues& values = FCalcs.RetireValues();
    // The monthly table runs the projection when it is dirty; the others only test.
    TRetireValuesTimePeriods& months = values.MonthlyValues();
    if (aView == rvvBalances && FOptions.UseAreaSeriesForBalances)
        return months;
    switch (FOptions.VertAxis) {
    case rvAnnual: return values.AnnualValues();
    case rvMonthly: return months;
    case rvAvgMonthly: break;
    }
    return values.MonthlyAvgs();
}

QString TRetireYearsChartBuilder::PeriodLabel(const TRetireValuesTimePeriods& aTable, int aIdx) const
{
    const TRetireValuesTimePeriod& p = aTable[aIdx];
    switch (FOptions.HorzAxis) {
    case ribatDate:
        return QLocale().toString(DateTime::ToQDate(p.Date()), QLocale::ShortFormat);
    case ribatCalendarYear:
        return QString::number(p.Year());
    case ribatRetireYear:
        if (FOptions.VertAxis == rvMonthly && &aTable == &FCalcs.RetireValues().MonthlyTable())
            return aIdx % 12 == 0 ? QString::number(aIdx / 12 + 1) : QString();
        return QString::number(aIdx + 1);
    case ribatAges:
        break;
    }
    if (!FCalcs.HasSpouse())
        return RYAgeText(p, csClient);
    return QStringLiteral("%1/%2").arg(RYAgeText(p, csClient), RYAgeText(p, csSpouse));
}

TColor TRetireYearsChartBuilder::ActColor(const TRetireAccount& aAct) const
{
    try {
        return TRetireActColorConfig().GetActChartColor(FCalcs, aAct);
    } catch (const std::exception&) {
        return GetGapChartConfig().SeriesColor(gskGroupedIncome);
    }
}

Currency TRetireYearsChartBuilder::ActIncome(const TRetireValuesTimePeriod& aPeriod, const TRetireAccount* aAct) const
{
    return aPeriod.IncomeByAccount(aAct, {}, TRetireAccountRequestTypeSet{rartTransfer}, rittAfterTax,
                                   FOptions.IncludeExcessIncome);
}

TRetireYearsChartData TRetireYearsChartBuilder::MultiYear(TRetirementValuesView aView) const
{
    TRetireYearsChartData data;
    TRetireValuesTimePeriods& table = Table(aView);
    TGapChartConfig& colors = GetGapChartConfig();
    const bool balances = aView == rvvBalances;
    const bool simplified = FOptions.DisplayMode == rccIncomeVsShortfall;

    data.BottomTitle = FOptions.HorzAxis == ribatAges && !FCalcs.HasSpouse() ? QStringLiteral("Client's Age")
                                                                            : RetireBottomAxisTitle(FOptions.HorzAxis);
    data.LeftTitle = balances ? QStringLiteral("Projected End-of-Year\nAccount Balances")
                              : QStringLiteral("Projected %1 Incomes").arg(RetireChartVertAxisTitle(FOptions.VertAxis));
    const int n = table.Count();
    for (int i = 0; i < n; ++i)
        data.Labels << PeriodLabel(table, i);

    auto addSeries = [&](const QString& aTitle, TColor aColor, TRetireYearsSeries::TKind aKind,
                         const TRetireAccount* aAct = nullptr) -> TRetireYearsSeries& {
        TRetireYearsSeries s;
        s.Title = aTitle;
        s.Color = aColor;
        s.Kind = aKind;
        s.Act = aAct;
        s.Values.assign(static_cast<std::size_t>(n), RYNoPoint);
        data.Series.push_back(std::move(s));
        return data.Series.back();
    };

    if (simplified) {
        std::size_t total = data.Series.size();
        addSeries(balances ? QStringLiteral("Balances") : QStringLiteral("Income"), colors.SeriesColor(gskGroupedIncome),
                  TRetireYearsSeries::skTotal);
        std::size_t shortfall = data.Series.size();
        if (!balances)
            addSeries(QStringLiteral("Shortfall"), colors.SeriesColor(gskShortfall), TRetireYearsSeries::skShortfall);
        std::size_t need = data.Series.size();
        if (!balances && FOptions.IncludeNeedLine)
            addSeries(QStringLiteral("Income Needed"), colors.SeriesColor(gskIncomeNeed), TRetireYearsSeries::skNeedLine);
        for (int i = 0; i < n; ++i) {
            const TRetireValuesTimePeriod& p = table[i];
            const auto ui = static_cast<std::size_t>(i);
            if (balances) {
                data.Series[total].Values[ui] = RYPoint(p.TotalBalance());
            } else {
                data.Series[total].Values[ui] =
                    RYPoint(p.GetTotalIncome({}, TRetireAccountRequestTypeSet{rartTransfer}, rittAfterTax));
                data.Series[shortfall].Values[ui] = RYPoint(p.Shortfall());
                if (need < data.Series.size())
                    data.Series[need].Values[ui] = ChartDollars(p.TotalNeed());
            }
            if (p.Shortfall() > Currency(0.05))
                data.RedPeriods.insert(i);
        }
    } else {
        TRetireAccounts acts;
        if (balances) {
            FCalcs.RetireValues().GetAccounts(acts, [&table](TRetireAccount* a) {
                for (int i = 0; i < table.Count(); ++i)
                    if (table[i].BalanceByAccount(a) > Currency())
                        return true;
                return false;
            });
            acts.SortForRetireYearsBalanceChart();
        } else {
            // Accounts that take part in fund requests and paid something.
            FCalcs.RetireValues().GetAccounts(acts, [this, &table](TRetireAccount* a) {
                if (!a->ActHasDist())
                    return false;
                for (int i = 0; i < table.Count(); ++i)
                    if (ActIncome(table[i], a) > Currency())
                        return true;
                return false;
            });
            acts.SortForRetireYearsIncomeChart();
        }
        std::vector<const TRetireAccount*> shown(acts.begin(), acts.end());
        TRetireActColorConfig().InitActColors(shown);
        for (const TRetireAccount* a : shown)
            addSeries(a->Name(), ActColor(*a), TRetireYearsSeries::skAccount, a);
        const std::size_t shortfall = data.Series.size();
        if (!balances)
            addSeries(QStringLiteral("Shortfall"), colors.SeriesColor(gskShortfall), TRetireYearsSeries::skShortfall);
        const std::size_t need = data.Series.size();
        if (!balances && FOptions.IncludeNeedLine)
            addSeries(QStringLiteral("Income Needed"), colors.SeriesColor(gskIncomeNeed), TRetireYearsSeries::skNeedLine);
        for (int i = 0; i < n; ++i) {
            const TRetireValuesTimePeriod& p = table[i];
            const auto ui = static_cast<std::size_t>(i);
            for (std::size_t k = 0; k < shown.size(); ++k)
                data.Series[k].Values[ui] = RYPoint(balances ? p.BalanceByAccount(shown[k]) : ActIncome(p, shown[k]));
            if (balances)
                continue;
            const Currency sf = p.Shortfall();
            if (sf >= Currency(1.0)) {
                data.Series[shortfall].Values[ui] = ChartDollars(sf);
                data.RedPeriods.insert(i);
            }
            if (need < data.Series.size())
                data.Series[need].Values[ui] = ChartDollars(p.TotalNeed());
        }
    }
    if (FOptions.Advanced && FOptions.HighlightDistChanges)
        AddDistChangeBands(table, data);
    if (!FOptions.ShortfallYearsInRed)
        data.RedPeriods.clear();
    return data;
}

void TRetireYearsChartBuilder::AddDistChangeBands(const TRetireValuesTimePeriods& aTable, TRetireYearsChartData& aData) const
{
    TRetireActDistMgr& mgr = FCalcs.RetireValues().DistMgr();
    std::vector<int> years;
    switch (FCalcs.GetTaxWiseMode()) {
    case 1:
        for (int i = 0; i < mgr.TaxWise().ActType().Years().Count(); ++i)
            years.push_back(mgr.TaxWise().ActType().Years().Items(i).Year());
        break;
    case 2:
        for (int i = 0; i < mgr.TaxWise().ActBracket().Years().Count(); ++i)
            years.push_back(mgr.TaxWise().ActBracket().Years().Items(i).Year());
        break;
    default:
        for (int i = 0; i < mgr.TaxNeutral().Years().Count(); ++i)
            years.push_back(mgr.TaxNeutral().Years().Items(i).Year());
        break;
    }
    const int retireYear = DateTime::YearOf(FCalcs.RetireStartDate());
    for (int y : years) {
        const int idx = aTable.GetStartOfYearIdx(y <= 0 ? retireYear : y);
        if (idx >= 0 && std::find(aData.DistChangeIdx.begin(), aData.DistChangeIdx.end(), idx) == aData.DistChangeIdx.end())
            aData.DistChangeIdx.push_back(idx);
    }
}

TRetireYearsPieData TRetireYearsChartBuilder::SingleYear(TRetirementValuesView aView, int aYearIdx) const
{
    TRetireYearsPieData pie;
    TRetireValuesTimePeriods& table = Table(aView);
    if (table.Count() == 0)
        return pie;
    pie.PeriodIdx = std::clamp(aYearIdx, 0, table.Count() - 1);
    const TRetireValuesTimePeriod& p = table[pie.PeriodIdx];
    pie.Year = p.Year();
    const bool balances = aView == rvvBalances;
    pie.Title = QStringLiteral("Projected %1 %2 for %3%4")
                    .arg(RetireChartVertAxisTitle(FOptions.VertAxis),
                         balances ? QStringLiteral("Balances") : QStringLiteral("Incomes"),
                         balances ? QStringLiteral("Year Ending ") : QString())
                    .arg(pie.Year);

    struct TEntry
    {
        const TRetireAccount* Act;
        Currency Value;
    };
    std::vector<TEntry> entries;
    TRetireAccounts acts;
    FCalcs.RetireValues().GetAccounts(acts);
    for (const TRetireAccount* a : acts) {
        const Currency v = balances ? p.BalanceByAccount(a) : ActIncome(p, a);
        if (v > Currency())
            entries.push_back({a, v});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& l, const TEntry& r) { return l.Value < r.Value; });
    Currency total;
    for (const TEntry& e : entries) {
        total += e.Value;
        pie.Slices.push_back({e.Act->Name(), ActColor(*e.Act), static_cast<double>(e.Value.Trunc())});
    }
    if (!balances && p.Shortfall() > Currency())
        pie.Slices.push_back({QStringLiteral("Shortfall"), GetGapChartConfig().SeriesColor(gskShortfall),
                              static_cast<double>(p.Shortfall().Trunc())});
    pie.SubTitle = (balances ? QStringLiteral("Total Account Balances: ") : QStringLiteral("Total Account Incomes: "))
                   + RYMoneyWhole(total);
    return pie;
}
