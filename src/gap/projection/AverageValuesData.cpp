#include "gap/projection/AverageValuesData.h"

#include "gap/projection/GapChartItems.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "gap/projection/GeneralOverviewData.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireActColorConfig.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accounts/definedbenefit/DBAccount.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QString AVMoney(Currency aValue)
{
    return GapMoneyText(aValue);
}

QString AVPercent(double aValue)
{
    QString s = QString::number(aValue, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s + QLatin1Char('%');
}

} // namespace

QString AvgIncomeTypeName(int aType)
{
    switch (aType) {
    case aitFixed: return QStringLiteral("Fixed Income");
    case aitFlexible: return QStringLiteral("Flexible Income");
    default: break;
    }
    return QStringLiteral("Income Shortfall");
}

TColor GapActChartColor(const TRetireCalcs& aCalcs, const TRetireAccount& aAct)
{
    try {
        return TRetireActColorConfig().GetActChartColor(aCalcs, aAct);
    } catch (const std::exception&) {
        return GetGapChartConfig().SeriesColor(gskGroupedIncome);
    }
}

bool AvgIsFixedIncomeAuto(const TRetireAccount& aAct)
{
    const TRetireAccountType t = aAct.RetireAccountType();
    return t == ratSS || (t == ratPension && dynamic_cast<const TDBAccount*>(&aAct) != nullptr);
}

TAvgValuesChart BuildAverageValues(TRetireCalcs& aCalcs, const TAvgValuesOptions& aOptions)
{
    TAvgValuesChart chart;
    TRetireSavingValues& values = aCalcs.RetireValues();
    values.MonthlyValues();
    const TRetireValuesTimePeriod& avg = values.Averages();
    const auto income = [&](const TRetireAccount* aAct) {
        return avg.IncomeByAccount(aAct, {}, {rartTransfer}, rittAfterTax, aOptions.IncludeExcessIncome);
    };
    const auto fixed = [&](const TRetireAccount& aAct) {
        const bool automatic = AvgIsFixedIncomeAuto(aAct);
        return aOptions.IsFixed ? aOptions.IsFixed(aAct, automatic) : automatic;
    };

    TRetireAccounts all;
    values.CollectAccounts(all, false);
    all.SortByName();
    for (TRetireAccount* a : all)
        if (income(a) != Currency())
            chart.Accounts.push_back({a->UniqueName(), a->Name(), fixed(*a), AvgIsFixedIncomeAuto(*a)});

    const int q = aOptions.IncludeShortfallAsType ? 2 : 1;
    Currency totals[3];
    TRetireAccounts acts;
    values.GetAccounts(acts);
    for (TRetireAccount* a : acts) {
        const Currency v = income(a);
        if (v > Currency())
            totals[fixed(*a) ? aitFixed : aitFlexible] += v;
    }
    // Counted as it is: a negative shortfall lowers the total.
    if (q == 2)
        totals[aitShortfall] = avg.Shortfall();
    Currency total;
    for (int i = 0; i <= q; ++i)
        total += totals[i];
    for (int i = 0; i <= q; ++i)
        chart.TypePercent[i] = total > Currency()
                                   ? std::nearbyint(static_cast<double>(totals[i] / total) * 1000.0) / 10.0
                                   : 0.0;

    TGapChartConfig& colors = GetGapChartConfig();
    if (aOptions.Pie && aOptions.PieByIncomeType) {
        if (total > Currency())
            for (int i = 0; i <= q; ++i)
                chart.Points.push_back({AvgIncomeTypeName(i) + QLatin1Char('\n') + AVPercent(chart.TypePercent[i]),
                                        chart.TypePercent[i],
                                        i == aitShortfall ? GapActChartColor(aCalcs, values.SideFundAct())
                                                          : colors.ArrayColor(i),
                                        QString()});
        return chart;
    }

    const auto point = [&](const QString& aName, Currency aValue, TColor aColor) {
        if (aValue <= Currency())
            return;
        TGapChartPoint p;
        p.Label = aOptions.IncludeValueInName ? aName + QLatin1Char('\n') + AVMoney(aValue) : aName;
        p.Value = ChartDollars(aValue);
        p.Color = aColor;
        if (!aOptions.IncludeValueInName)
            p.Mark = AVMoney(aValue);
        chart.Points.push_back(p);
    };
    const Currency shortfall = std::max(avg.Shortfall(), Currency());
    if (avg.TotalNeed() > Currency() && avg.PercentShortfall() > 0)
        chart.ShortfallMark = QStringLiteral("Represents %1% of\nmonthly income needed.").arg(avg.PercentShortfall(), 0, 'f', 2);
    point(QStringLiteral("Shortfall"), shortfall, colors.SeriesColor(gskShortfall));
    if (!chart.Points.empty() && aOptions.IncludeValueInName)
        chart.Points.back().Mark = chart.ShortfallMark;
    std::vector<std::pair<Currency, TRetireAccount*>> sorted;
    for (TRetireAccount* a : acts)
        if (income(a) > Currency())
            sorted.emplace_back(income(a), a);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    {
        // The palette is dealt over the accounts drawn before they take a
        // colour: on a page opened first nothing else has dealt it.
        std::vector<const TRetireAccount*> shown;
        for (const auto& [v, a] : sorted)
            shown.push_back(a);
        TRetireActColorConfig().InitActColors(shown);
    }
    for (const auto& [v, a] : sorted)
        point(a->Name(), v, GapActChartColor(aCalcs, *a));
    if (!aOptions.Pie)
        point(QStringLiteral("Total Need"), avg.TotalNeed(), colors.SeriesColor(gskIncomeNeed));

    if (aOptions.ShowIncomeTypeInFooter) {
        QString text = q == 2 ? QString() : QStringLiteral("Of the Income ");
        for (int i = 0; i <= q; ++i) {
            if (i > 0)
                text = text.trimmed() + (i == q ? QStringLiteral(", and ") : QStringLiteral(", "));
            text += QStringLiteral("%1 is %2 ").arg(AVPercent(chart.TypePercent[i]), AvgIncomeTypeName(i));
        }
        chart.SubFooter = text.trimmed() + QLatin1Char('.');
    }
    return chart;
}

bool AccountValuesShowPage(const TRetireCalcs& aCalcs)
{
    if (aCalcs.SavingsActs().Count() > 0)
        return true;
    // The persons' accounts with those they hold inside a plan (the TSP of a federal plan).
    TRetireAccounts acts;
    aCalcs.RetireValues().CollectAccounts(acts, false);
    return std::any_of(acts.begin(), acts.end(), [](const TRetireAccount* a) { return a && a->HasBalance(); });
}

TAccountValuesChart BuildAccountValuesAtRetirement(TRetireCalcs& aCalcs, bool aEachColor)
{
    TAccountValuesChart chart;
    TRetireSavingValues& values = aCalcs.RetireValues();
    const QDate date = DateTime::ToQDate(aCalcs.FirstRetiredDate());
    const QString when = QLocale(QLocale::English).toString(date, QStringLiteral("MMMM, yyyy"));
    chart.Title = aCalcs.HasSpouse() && aCalcs.Client().RetireDate() != aCalcs.Spouse().RetireDate()
                      ? QStringLiteral("Projected Account Balances at First Retirement in %1").arg(when)
                      : QStringLiteral("Projected Account Balances at Retirement in %1").arg(when);
    TRetireValuesMonthlyMonies& months = values.MonthlyValues();
    TRetireAccounts acts;
    values.CollectAccounts(acts, false);
    const TColor grouped = GetGapChartConfig().SeriesColor(gskGroupedIncome);
    std::vector<std::pair<const TRetireAccount*, Currency>> drawn;
    for (TRetireAccount* a : acts) {
        if (!a->Active() || months.Count() == 0)
            continue;
        // The first period of the table is the first retirement month.
        const Currency balance = months[0].BalanceByAccount(a);
        if (balance > Currency())
            drawn.emplace_back(a, balance);
    }
    if (aEachColor) {
        // Dealt before the accounts take a colour, as on the other charts.
        std::vector<const TRetireAccount*> shown;
        for (const auto& [a, balance] : drawn)
            shown.push_back(a);
        TRetireActColorConfig().InitActColors(shown);
    }
    for (const auto& [a, balance] : drawn) {
        TGapChartPoint p;
        p.Label = a->ActName(aCalcs.HasSpouse()) + QLatin1Char('\n') + AVMoney(balance);
        p.Value = std::trunc(ChartDollars(balance));
        p.Color = aEachColor ? GapActChartColor(aCalcs, *a) : grouped;
        chart.Points.push_back(p);
        chart.Total += balance;
    }
    chart.SubTitle = QStringLiteral("Projected Total Balances at %1Retirement: %2")
                         .arg(aCalcs.HasSpouse() ? QStringLiteral("First ") : QString(), AVMoney(chart.Total));
    return chart;
}
