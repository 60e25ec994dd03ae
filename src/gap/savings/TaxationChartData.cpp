#include "gap/savings/TaxationChartData.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "gap/projection/RetireYearsChartData.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double TCNull = std::numeric_limits<double>::quiet_NaN();

TTaxChartSeries& TCAddSeries(TTaxChart& aChart, const QString& aTitle, TColor aColor)
{
    TTaxChartSeries s;
    s.Title = aTitle;
    s.Color = aColor;
    aChart.Series.push_back(std::move(s));
    return aChart.Series.back();
}

TColor TCAccountColor(int aIndex)
{
    return GetGapChartConfig().AccountColorByIndex(aIndex);
}

// A chart of the tax-wise years, a bar position each.
TTaxChart TCYearChart(TAnnualTaxationItems& aYears, const QString& aTitle, const QString& aLeftTitle)
{
    TTaxChart chart;
    chart.Title = aTitle;
    chart.LeftTitle = aLeftTitle;
    chart.BottomTitle = QStringLiteral("Retirement Years");
    for (int y = 0; y < aYears.Count(); ++y)
        chart.Labels << QString::number(aYears[y].Year());
    return chart;
}

double TCDollars(Currency aValue)
{
    return ChartDollars(aValue);
}

} // namespace

QString TaxBracketCaption(double aRate, int aDecimals)
{
    return TrimTrailingZeros(QString::number(aRate, 'f', aDecimals)) + QLatin1Char('%');
}

QString AddSavingsMarkText(double aValue)
{
    if (aValue < 0.5)
        return {};
    return FormatFloat(QStringLiteral("$#,##0"), aValue);
}

std::vector<double> IncomeTaxBrackets(TRetireCalcs& aCalcs)
{
    std::vector<double> rates;
    TAnnualTaxationItems& years = aCalcs.RetireValues().AnnualTaxationItems();
    for (int y = 0; y < years.Count(); ++y) {
        TRetireIncomeTaxTiers& tiers = years[y].IncomeTaxTiers();
        for (int t = 0; t < tiers.Count(); ++t) {
            const double r = tiers[t].WithdrawalBracket();
            if (std::none_of(rates.begin(), rates.end(), [r](double aKnown) { return std::abs(aKnown - r) < 0.0001; }))
                rates.push_back(r);
        }
    }
    std::sort(rates.begin(), rates.end());
    return rates;
}

TTaxChart BuildYearlyTaxBracketsChart(TRetireCalcs& aCalcs)
{
    TAnnualTaxationItems& years = aCalcs.RetireValues().AnnualTaxationItems();
    TTaxChart chart = TCYearChart(years, QStringLiteral("Retirement Income Needed by Year and Tax Bracket"),
                                  QStringLiteral("Pre-Tax Income Needed"));
    const std::vector<double> rates = IncomeTaxBrackets(aCalcs);
    for (std::size_t i = 0; i < rates.size(); ++i) {
        TTaxChartSeries& s = TCAddSeries(chart, TaxBracketCaption(rates[i]), TCAccountColor(static_cast<int>(i)));
        for (int y = 0; y < years.Count(); ++y) {
            const Currency v = years[y].IncomeTaxTiers().IncomeByBracket(rates[i]);
            // Whole dollars, as the bars read.
            s.Values.push_back(v > Currency() ? std::trunc(TCDollars(v)) : TCNull);
        }
    }
    return chart;
}

TTaxChart BuildIncomeNeededByBracketChart(TRetireCalcs& aCalcs)
{
    TTaxChart chart;
    chart.Pie = true;
    chart.Title = QStringLiteral("Retirement Pre-Tax Income Needed by Tax Bracket");
    TRetireIncomeTaxTiers& tiers = aCalcs.RetireValues().IncomeNeedBrackets();
    tiers.Sort();
    for (int i = 0; i < tiers.Count(); ++i) {
        TGapChartPoint p;
        p.Label = TaxBracketCaption(tiers[i].WithdrawalBracket(), 4);
        p.Value = TCDollars(tiers[i].TaxableIncome());
        p.Color = TCAccountColor(i);
        p.Mark = p.Label + QLatin1Char('\n') + FormatFloat(QStringLiteral("$#,##0"), p.Value);
        chart.Slices.push_back(p);
    }
    return chart;
}

TTaxChart BuildIncomeVsTaxesByYearChart(TRetireCalcs& aCalcs)
{
    TAnnualTaxationItems& years = aCalcs.RetireValues().AnnualTaxationItems();
    TTaxChart chart = TCYearChart(years, QStringLiteral("Income and Taxation by Year"),
                                  QStringLiteral("After Tax Retirement Income and Taxation"));
    TGapChartConfig& colors = GetGapChartConfig();
    TTaxChartSeries& income = TCAddSeries(chart, QStringLiteral("After-Tax Income"), colors.SeriesColor(gskGroupedIncome));
    for (int y = 0; y < years.Count(); ++y)
        income.Values.push_back(TCDollars(years[y].NetIncome()));
    TTaxChartSeries& taxes = TCAddSeries(chart, QStringLiteral("Taxation"), colors.SeriesColor(gskTaxation));
    for (int y = 0; y < years.Count(); ++y)
        taxes.Values.push_back(TCDollars(years[y].TotalTaxation()));
    return chart;
}

TTaxChart BuildIncomeVsTaxesChart(TRetireCalcs& aCalcs)
{
    TTaxChart chart;
    chart.Pie = true;
    chart.Title = QStringLiteral("Account Distribution by Tax Bracket");
    TAnnualTaxationItems& years = aCalcs.RetireValues().AnnualTaxationItems();
    const double gross = TCDollars(years.GrossIncome());
    if (!(gross > 0))
        return chart;
    TGapChartConfig& colors = GetGapChartConfig();
    const double net = TCDollars(years.NetIncome());
    const double taxes = TCDollars(years.TotalTaxation());
    chart.Slices.push_back({QStringLiteral("Income"), net, colors.SeriesColor(gskGroupedIncome),
                            QStringLiteral("After-Tax Income\n%1\n%2%")
                                .arg(FormatFloat(QStringLiteral("$#,##0"), net))
                                .arg(QString::number(net / gross * 100, 'f', 1))});
    chart.Slices.push_back({QStringLiteral("Taxation"), taxes, colors.SeriesColor(gskTaxation),
                            QStringLiteral("Taxation\n%1\n%2%")
                                .arg(FormatFloat(QStringLiteral("$#,##0"), taxes))
                                .arg(QString::number(taxes / gross * 100, 'f', 1))});
    return chart;
}

TTaxChart BuildTaxByAccountChart(TRetireCalcs& aCalcs, TTaxationDisplayMode aMode)
{
    TTaxChart chart;
    chart.Title = aMode == tdmIncomeTaxDistBracket ? QStringLiteral("Income Tax Bracket each Account was Distributed In")
                                                   : QStringLiteral("Actual Taxation for each Account");
    chart.LeftTitle = QStringLiteral("Total After-Tax Income during Retirement by Tax Bracket");
    chart.BottomTitle = QStringLiteral("Retirement Income Accounts");
    TRetireSavingValues& values = aCalcs.RetireValues();
    TRetireAccountIncomes& incomes = values.AnnualTaxationItems().AccountIncomes();
    const std::vector<double>& rates = aMode == tdmIncomeTaxDistBracket ? incomes.WithdrawalRates() : incomes.TaxRates();
    std::vector<const TRetireAccount*> accounts;
    TRetireAccounts& acts = values.Accounts();
    for (int a = 0; a < acts.Count(); ++a) {
        const TRetireAccount* act = acts.Items(a);
        if (act && (aCalcs.ActMgr().IsValidAct(act) || act->HasIncome())) {
            accounts.push_back(act);
            chart.Labels << act->Name();
        }
    }
    for (std::size_t i = 0; i < rates.size(); ++i) {
        TTaxChartSeries& s = TCAddSeries(chart, TaxBracketCaption(rates[i]), TCAccountColor(static_cast<int>(i)));
        for (const TRetireAccount* act : accounts) {
            const Currency v = aMode == tdbActualTaxBracket ? incomes.IncomeByAccountAndEffectiveBracket(act, rates[i])
                                                            : incomes.IncomeByAccountAndWithdrawalBracket(act, rates[i]);
            s.Values.push_back(v > Currency() ? TCDollars(v) : TCNull);
        }
    }
    return chart;
}

TTaxChart BuildYearlyShortfallChart(TRetireCalcs& aCalcs)
{
    TAnnualTaxationItems& years = aCalcs.RetireValues().AnnualTaxationItems();
    TTaxChart chart = TCYearChart(years, QStringLiteral("Retirement Income Shortfall by Year and Tax Bracket"),
                                  QStringLiteral("Pre-Tax Income Shortfall by Tax Bracket"));
    TShortfallBrackets& brackets = years.ShortfallBrackets();
    for (int i = 0; i < brackets.Count(); ++i) {
        const double rate = brackets[i].Bracket();
        TTaxChartSeries& s = TCAddSeries(chart, TaxBracketCaption(rate), TCAccountColor(i));
        for (int y = 0; y < years.Count(); ++y) {
            const TShortfallBracket* b = years[y].ShortfallBrackets().FindBracket(rate);
            s.Values.push_back(b ? TCDollars(b->PreTaxShortfall()) : TCNull);
        }
    }
    return chart;
}

TTaxChart BuildShortfallByBracketChart(TRetireCalcs& aCalcs)
{
    TTaxChart chart;
    chart.Pie = true;
    chart.Title = QStringLiteral("Retirement Pre-Tax Income Shortfall by Tax Bracket");
    TShortfallBrackets& brackets = aCalcs.RetireValues().AnnualTaxationItems().ShortfallBrackets();
    for (int i = 0; i < brackets.Count(); ++i) {
        TGapChartPoint p;
        p.Label = TaxBracketCaption(brackets[i].Bracket());
        p.Value = std::trunc(TCDollars(brackets[i].PreTaxShortfall()));
        p.Color = TCAccountColor(i);
        p.Mark = p.Label + QLatin1Char('\n') + FormatFloat(QStringLiteral("$#,##0"), p.Value);
        chart.Slices.push_back(p);
    }
    return chart;
}

TTaxChart BuildAddSavingsChart(TRetireCalcs& aCalcs, TAddSavingsView aView)
{
    TRetireSavingValues& values = aCalcs.RetireValues();
    values.Calculate();
    TTaxChart chart;
    chart.Stacked = false;
    chart.Series.reserve(2);
    chart.Title = QStringLiteral("Additional Savings Needed by ")
                  + (aView == asvByAccountType ? QStringLiteral("Account Type") : QStringLiteral("Tax Bracket"));
    chart.LeftTitle = QStringLiteral("Additional Monthly\nSavings Needed");
    TTaxChartSeries& pre = TCAddSeries(chart, QStringLiteral("Pre-Tax"), TCAccountColor(0));
    TTaxChartSeries& after = TCAddSeries(chart, QStringLiteral("After-Tax"), TCAccountColor(1));
    // Below a dollar the bar reads 0.
    const auto money = [](Currency aValue) {
        const double v = ChartDollars(aValue);
        return v < 1 ? 0.0 : v;
    };
    const int client = 0;
    if (aView == asvByAccountType) {
        chart.BottomTitle = QStringLiteral("\nAdditional Pre-Tax and After-Tax Savings Needed");
        const double m = values.IncomeModels().DollarModel().MarginalTaxBracket();
        chart.SubTitle = QStringLiteral("Recommendations based on a %1% current marginal tax bracket")
                             .arg(TrimTrailingZeros(QString::number(m, 'f', 2)));
        chart.Labels << QStringLiteral("Pre-Tax") << QStringLiteral("Pre-Tax or\nAfter-Tax (Roth)")
                     << QStringLiteral("After Tax\n(Roth)");
        pre.Values = {money(values.GetAddMonthlySavingsBelowBracket(client, rtsmPreTaxMoney, m)),
                      money(values.GetAddMonthlySavingsAtBracket(client, rtsmPreTaxMoney, m)), TCNull};
        after.Values = {TCNull, money(values.GetAddMonthlySavingsAtBracket(client, rtsmAfterTaxMoney, m)),
                        money(values.GetAddMonthlySavingsAboveBracket(client, rtsmAfterTaxMoney, m))};
        return chart;
    }
    chart.BottomTitle = QStringLiteral("Illustrated Retirement Tax-Brackets");
    TShortfallBrackets& brackets = values.AnnualTaxationItems().ShortfallBrackets();
    for (int i = 0; i < brackets.Count(); ++i) {
        const double rate = brackets[i].Bracket();
        chart.Labels << TaxBracketCaption(rate);
        pre.Values.push_back(money(values.CalcMonthlySavingsNeeded(client, rtsmPreTaxMoney, 0, rate)));
        after.Values.push_back(money(values.CalcMonthlySavingsNeeded(client, rtsmAfterTaxMoney, 0, rate)));
    }
    return chart;
}
