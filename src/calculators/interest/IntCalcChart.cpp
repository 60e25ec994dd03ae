#include "calculators/interest/IntCalcChart.h"

#include "ui/framework/ChartConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>
#include <limits>

#include <qcustomplot.h>

namespace {

const QColor SeriesColours[] = {QColor(0, 102, 204), QColor(0, 153, 0), QColor(200, 120, 0)};

} // namespace

TIntCalcChart::TIntCalcChart(QWidget* aParent, bool aSeries1Area, bool aSeries2Area)
    : QObject(aParent), FChart(new QCustomPlot(aParent)), FArea{aSeries1Area, aSeries2Area}
{
    FChart->setObjectName(QStringLiteral("chrtInterest"));
    TChartConfig::ConfigChart(*FChart);
    for (int i = 0; i < 3; ++i)
        FChart->addGraph();
    FChart->legend->setVisible(true);
    FChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FDistLine = new QCPItemStraightLine(FChart);
    FDistLine->setPen(QPen(QColor(200, 60, 40), 1, Qt::DashLine));
    FDistLabel = new QCPItemText(FChart);
    FDistLabel->setText(QStringLiteral("Distributions"));
    FDistLabel->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FDistLabel->setClipToAxisRect(true);
    ApplyLook();
}

QCPGraph* TIntCalcChart::Series(int aIndex) const { return FChart->graph(aIndex); }

bool TIntCalcChart::DistributionLineShown() const { return FDistLine->visible(); }

void TIntCalcChart::SetSeriesArea(int aSeries, bool aArea)
{
    FArea[aSeries] = aArea;
    ApplyLook();
    Redraw();
}

void TIntCalcChart::SetTransparency(int aSeries, int aSteps)
{
    FTransparency[aSeries] = std::clamp(aSteps, 0, 10);
    ApplyLook();
    FChart->replot();
}

void TIntCalcChart::ApplyLook()
{
    for (int i = 0; i < 3; ++i) {
        const int look = i == 0 ? 0 : 1;  // the distribution series looks like series 2
        QCPGraph* g = FChart->graph(i);
        g->setPen(QPen(SeriesColours[i], 2));
        if (!FArea[look]) {
            g->setBrush(Qt::NoBrush);
            continue;
        }
        const int percent = 10 * FTransparency[look];
        // A nearly clear area behind the balance reads better as no fill at all.
        const bool clear = look == 1 && FLast.TypeOfFund != tofFutureValue && percent > 80;
        QColor fill = SeriesColours[i];
        fill.setAlphaF(1.0 - percent / 100.0);
        g->setBrush(clear ? QBrush(Qt::NoBrush) : QBrush(fill));
    }
}

void TIntCalcChart::Draw(const TIntCalcChartData& aData)
{
    FLast = aData;
    ApplyLook();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const bool two = aData.Calc2 != nullptr;
    const QString word = aData.TypeOfFund == tofDistributions ? QStringLiteral("Accumulated Distributions")
                         : aData.TypeOfFund == tofLoan        ? QStringLiteral("Accumulated Payments")
                                                              : QStringLiteral("Accumulated Deposits");
    FChart->graph(0)->setName(two ? QStringLiteral("Account 1") : QStringLiteral("Account Balance"));
    FChart->graph(1)->setName(two ? QStringLiteral("Account 2") : word);
    FChart->graph(2)->setName(QStringLiteral("Accumulated Distributions"));
    QVector<double> keys, balance, second, dist;
    if (aData.Calc1) {
        const TIntCalcDeposits& rows = aData.AllDeposits ? aData.Calc1->Deposits() : aData.Calc1->Years();
        const TIntCalcDeposits* rows2 =
            two ? (aData.AllDeposits ? &aData.Calc2->Deposits() : &aData.Calc2->Years()) : nullptr;
        for (int i = 0; i < rows.Count(); ++i) {
            keys << rows.Items(i).Period();
            balance << rows.Items(i).EndBalance.ToDouble();
            if (two)
                second << (i < rows2->Count() ? rows2->Items(i).EndBalance.ToDouble() : nan);
            else
                second << rows.Items(i).AccumDep.ToDouble();
            dist << nan;
        }
        if (aData.Dist && rows.Count() > 0) {
            // The distributions start where the accumulation ends, from nothing distributed.
            const double junction = rows.Items(rows.Count() - 1).Period();
            dist.last() = 0;
            const TIntCalcDeposits& drows = aData.AllDeposits ? aData.Dist->Deposits() : aData.Dist->Years();
            for (int i = 0; i < drows.Count(); ++i) {
                keys << junction + drows.Items(i).Period();
                balance << drows.Items(i).EndBalance.ToDouble();
                second << nan;
                dist << drows.Items(i).AccumDep.ToDouble();
            }
        }
    }
    FChart->graph(0)->setData(keys, balance, true);
    FChart->graph(1)->setData(keys, second, true);
    FChart->graph(2)->setData(keys, dist, true);
    const bool showDist = aData.Dist != nullptr;
    FChart->graph(2)->setVisible(showDist);
    if (showDist)
        FChart->graph(2)->addToLegend();
    else
        FChart->graph(2)->removeFromLegend();
    FChart->rescaleAxes();
    FChart->yAxis->setRangeLower(0);
    const double years = aData.Calc1 ? aData.Calc1->NumYears : 0;
    const bool line = showDist && years > 0;
    FDistLine->setVisible(line);
    FDistLabel->setVisible(line);
    if (line) {
        const double x = aData.AllDeposits ? years * aData.Calc1->DepPerYear : years;
        FDistLine->point1->setCoords(x, 0);
        FDistLine->point2->setCoords(x, 1);
        const QCPRange y = FChart->yAxis->range();
        FDistLabel->position->setType(QCPItemPosition::ptPlotCoords);
        FDistLabel->position->setCoords(x, y.upper - 0.1 * y.size());
        // Five pixels right of the line.
        FDistLabel->setPadding(QMargins(5, 0, 0, 0));
    }
    FChart->replot();
}

QMenu* TIntCalcChart::CreateMenu(QWidget* aParent)
{
    auto* menu = new QMenu(aParent);
    for (int s = 0; s < 2; ++s) {
        const QString title = FChart->graph(s)->name();
        for (bool area : {false, true}) {
            QAction* a = menu->addAction(title + (area ? QStringLiteral(": Area Series") : QStringLiteral(": Line Series")));
            a->setCheckable(true);
            a->setChecked(FArea[s] == area);
            connect(a, &QAction::triggered, this, [this, s, area] { SetSeriesArea(s, area); });
        }
    }
    menu->addSeparator();
    for (int s = 0; s < 2; ++s) {
        auto* holder = new QWidget(menu);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(8, 2, 8, 2);
        row->addWidget(new QLabel(QStringLiteral("Transparency for Series %1").arg(s + 1), holder));
        auto* slider = new QSlider(Qt::Horizontal, holder);
        slider->setObjectName(QStringLiteral("sldTransparency%1").arg(s + 1));
        slider->setRange(0, 10);
        slider->setValue(FTransparency[s]);
        slider->setEnabled(FArea[s]);
        row->addWidget(slider);
        connect(slider, &QSlider::valueChanged, this, [this, s](int aValue) { SetTransparency(s, aValue); });
        auto* action = new QWidgetAction(menu);
        action->setDefaultWidget(holder);
        menu->addAction(action);
    }
    return menu;
}
