#include "gap/savings/accum/RetireAccumChart.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "ui/framework/ChartConfig.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

namespace {

long WholeDay(TDateTime aDate)
{
    return static_cast<long>(std::floor(aDate));
}

QColor AccumPaletteColor(int aIndex)
{
    static const QColor palette[] = {QColor(0x4F, 0x81, 0xBD), QColor(0x9B, 0xBB, 0x59), QColor(0xF7, 0x96, 0x46),
                                     QColor(0x80, 0x64, 0xA2), QColor(0x4B, 0xAC, 0xC6), QColor(0xC0, 0x50, 0x4D)};
    return palette[aIndex % 6];
}

} // namespace

void TAccumChartBuilder::AddDate(std::vector<TDateTime>& aDates, TDateTime aDate)
{
    for (TDateTime d : aDates)
        if (WholeDay(d) == WholeDay(aDate))
            return;
    aDates.push_back(aDate);
}

void TAccumChartBuilder::CollectChartDates(std::vector<TDateTime>& aDates, TRetireAccount& aAct,
                                           TDateTime aSecondRetire) const
{
    TPreRetireBalances& annual = aAct.PreRetireValues().AnnualValues();
    const TPreRetireBalances& itemized = aAct.PreRetireValues().ItemizedValues();
    for (int r = 0; r < annual.Count(); ++r) {
        const TPreRetireBalance& row = annual.Items(r);
        const bool startsHolding =
            (r == 0 || annual.Items(r - 1).TotalBalance() == Currency()) && row.TotalBalance() > Currency();
        if (startsHolding) {
            // From zero: the chart starts at the last row before the deposits began.
            int i = itemized.IndexOfDate(row.Date()) - 1;
            while (i > 0 && itemized.Items(i).TotalBalance() > Currency())
                --i;
            if (i >= 0)
                AddDate(aDates, itemized.Items(i).Date());
        }
        AddDate(aDates, row.Date());
    }
    if (!FShowUntilSecond || annual.IsEmpty() || aSecondRetire <= annual.Items(0).Date())
        return;
    const TActRetireMonths& months = aAct.MonthlyValues();
    if (months.Count() <= 1 || months.Items(1).Balance() <= Currency())
        return;
    for (int m = 1; m < months.Count(); ++m) {
        if (months.Items(m).Date() >= aSecondRetire)
            return;
        if (months.Items(m).Balance() == Currency()) {
            AddDate(aDates, months.Items(m - 1).Date());
            AddDate(aDates, months.Items(m).Date());
            return;
        }
    }
}

std::vector<double> TAccumChartBuilder::BalancesAt(TRetireAccount& aAct, const std::vector<TDateTime>& aDates) const
{
    TPreRetireBalances& annual = aAct.PreRetireValues().AnnualValues();
    const TPreRetireBalances& itemized = aAct.PreRetireValues().ItemizedValues();
    const TDateTime last = itemized.IsEmpty() ? 0 : itemized.Items(itemized.Count() - 1).Date();
    const TActRetireMonths& months = aAct.MonthlyValues();
    std::vector<double> balances;
    for (TDateTime d : aDates) {
        Currency b;
        if (WholeDay(d) <= WholeDay(last)) {
            const int i = annual.IndexOfDate(d);
            b = i >= 0 ? annual.Items(i).TotalBalance() : itemized.BalanceForDate(d);
        } else if (FShowUntilSecond) {
            const int m = months.IndexOfDate(d);
            b = m >= 0 ? months.Items(m).Balance() : months.BalanceForDate(d);
        }
        balances.push_back(b.ToDouble());
    }
    return balances;
}

TAccumChartData TAccumChartBuilder::Build(const std::vector<TRetireAccount*>& aActs, const TGetActColor& aColor) const
{
    TAccumChartData data;
    TRetireSavingValues& values = FCalcs.RetireValues();
    if (values.Dirty())
        values.SavingsNeededPreTax();
    const TDateTime second = FShowUntilSecond && FCalcs.HasSpouse()
                                 ? std::max(FCalcs.Client().RetireDate(), FCalcs.Spouse().RetireDate())
                                 : -1.0;
    for (TRetireAccount* a : aActs)
        CollectChartDates(data.Dates, *a, second);
    std::sort(data.Dates.begin(), data.Dates.end(), [](TDateTime l, TDateTime r) { return WholeDay(l) < WholeDay(r); });
    const TDateTime monthEnd = LastDayOfMonth(Clock::Today());
    if ((data.Dates.size() == 1 || data.Dates.size() == 2) && WholeDay(data.Dates.front()) > WholeDay(monthEnd))
        data.Dates.insert(data.Dates.begin(), monthEnd);
    data.Bars = data.Dates.size() == 1;

    // Stairs: a point index and the series that already have their extra point there.
    std::vector<std::pair<int, std::vector<std::size_t>>> stairs;
    for (std::size_t s = 0; s < aActs.size(); ++s) {
        TRetireAccount& act = *aActs[s];
        TAccumChartSeries series;
        series.Name = act.Name();
        series.Color = aColor ? aColor(act) : AccumPaletteColor(static_cast<int>(s));
        const std::vector<double> b = BalancesAt(act, data.Dates);
        const int n = static_cast<int>(b.size());
        for (int i = 0; i < n; ++i) {
            TAccumChartPoint p;
            p.Date = data.Dates[static_cast<std::size_t>(i)];
            p.Label = DateTime::ToQDate(p.Date).toString(QStringLiteral("MM/yyyy"));
            const bool shown = b[static_cast<std::size_t>(i)] > 0 || (i > 0 && b[static_cast<std::size_t>(i - 1)] > 0) ||
                               (i + 1 < n && b[static_cast<std::size_t>(i + 1)] > 0);
            p.Balance = shown ? b[static_cast<std::size_t>(i)] : 0;
            p.Null = !shown;
            series.Points.push_back(p);
            if (!FShowUntilSecond && i + 1 < n && b[static_cast<std::size_t>(i)] > 0 &&
                b[static_cast<std::size_t>(i + 1)] <= 0) {
                TAccumChartPoint step;
                step.Date = p.Date;
                step.Null = true;
                series.Points.push_back(step);
                auto it = std::find_if(stairs.begin(), stairs.end(), [i](const auto& aStair) { return aStair.first == i; });
                if (it == stairs.end()) {
                    stairs.push_back({i, {}});
                    it = stairs.end() - 1;
                }
                it->second.push_back(s);
            }
        }
        data.Series.push_back(std::move(series));
    }
    // The other series get a copy of their point at the stair, so the stacking stays aligned.
    std::sort(stairs.begin(), stairs.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    for (const auto& [index, owners] : stairs)
        for (std::size_t s = 0; s < data.Series.size(); ++s) {
            if (std::find(owners.begin(), owners.end(), s) != owners.end())
                continue;
            std::vector<TAccumChartPoint>& pts = data.Series[s].Points;
            // Earlier stairs of this series shift its indexes by one each.
            int at = index;
            for (const auto& [other, otherOwners] : stairs)
                if (other < index && std::find(otherOwners.begin(), otherOwners.end(), s) != otherOwners.end())
                    ++at;
            if (at < static_cast<int>(pts.size())) {
                TAccumChartPoint copy = pts[static_cast<std::size_t>(at)];
                copy.Label.clear();
                pts.insert(pts.begin() + at + 1, copy);
            }
        }

    const TDateTime c = FCalcs.Client().RetireDate();
    const TDateTime sp = FCalcs.HasSpouse() ? FCalcs.Spouse().RetireDate() : c;
    data.ShowRetireLine = FCalcs.HasSpouse() && WholeDay(c) != WholeDay(sp);
    if (data.ShowRetireLine) {
        data.RetireLineDate = std::min(c, sp);
        data.RetireCaption = c > sp ? QStringLiteral("Spouse's Retirement") : QStringLiteral("Client's Retirement");
    }
    return data;
}

TframeRetireAccumChart::TframeRetireAccumChart(QWidget* aOwner, TRetireCalcs& aCalcs)
    : QWidget(aOwner), FCalcs(aCalcs), FChart(new QCustomPlot(this))
{
    setObjectName(QStringLiteral("TframeRetireAccumChart"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    FChart->setObjectName(QStringLiteral("chrtAccumValues"));
    l->addWidget(FChart);
    TChartConfig::ConfigChart(*FChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
}

void TframeRetireAccumChart::UpdateDisplay(const std::vector<TRetireAccount*>& aActs)
{
    FData = TAccumChartBuilder(FCalcs, ShowBalancesUntilSecondRetire).Build(aActs, OnGetActColor);
    QCustomPlot& c = *FChart;
    c.clearPlottables();
    c.clearItems();
    c.yAxis->setLabel(QStringLiteral("Projected Value of Account(s)"));
    c.legend->setVisible(!FData.Series.empty());
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (std::size_t i = 0; i < FData.Dates.size(); ++i)
        ticker->addTick(static_cast<double>(i), DateTime::ToQDate(FData.Dates[i]).toString(QStringLiteral("MM/yyyy")));
    c.xAxis->setTicker(ticker);
    // Stacked: each series' line is the running sum of those before it, drawn from the top down.
    std::vector<std::vector<double>> sums(FData.Series.size());
    double top = 0;
    for (std::size_t s = 0; s < FData.Series.size(); ++s) {
        for (std::size_t p = 0; p < FData.Series[s].Points.size(); ++p) {
            const double prev = s > 0 && p < sums[s - 1].size() ? sums[s - 1][p] : 0;
            sums[s].push_back(prev + FData.Series[s].Points[p].Balance);
            top = std::max(top, sums[s].back());
        }
    }
    for (std::size_t s = FData.Series.size(); s-- > 0;) {
        const TAccumChartSeries& series = FData.Series[s];
        if (FData.Bars) {
            auto* bars = new QCPBars(c.xAxis, c.yAxis);
            bars->setName(series.Name);
            bars->setBrush(series.Color);
            bars->setPen(Qt::NoPen);
            bars->setWidth(0.6);
            bars->addData(0, sums[s].empty() ? 0 : sums[s][0]);
            continue;
        }
        auto* g = c.addGraph();
        g->setName(series.Name);
        g->setPen(QPen(series.Color.darker(110)));
        g->setBrush(series.Color);
        // The key runs over the date positions; a stair repeats the position.
        TDateTime lastDate = -1;
        int position = -1;
        for (std::size_t p = 0; p < series.Points.size(); ++p) {
            if (series.Points[p].Date != lastDate) {
                ++position;
                lastDate = series.Points[p].Date;
            }
            g->addData(position, sums[s][p]);
        }
    }
    if (FData.Bars)
        c.xAxis->setRange(-1, 1);
    else
        c.xAxis->setRange(-0.2, std::max<double>(1, static_cast<double>(FData.Dates.size()) - 0.8));
    c.yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    if (FData.ShowRetireLine) {
        auto it = std::lower_bound(FData.Dates.begin(), FData.Dates.end(), FData.RetireLineDate);
        const double x = static_cast<double>(it - FData.Dates.begin());
        auto* line = new QCPItemStraightLine(&c);
        line->point1->setCoords(x, 0);
        line->point2->setCoords(x, 1);
        line->setPen(QPen(QColor(0, 0, 128)));
        auto* caption = new QCPItemText(&c);
        caption->position->setCoords(x, top * 0.55);
        caption->setText(FData.RetireCaption);
        caption->setPen(QPen(QColor(0, 0, 128)));
        caption->setBrush(Qt::white);
        caption->setPadding(QMargins(20, 10, 20, 10));
    }
    c.replot();
}

void TframeRetireAccumChart::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}
