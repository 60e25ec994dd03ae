#include "gap/pension/TSPSummaryCharts.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/DateTime.h"
#include "model/federal/tsp/FedTSPAllocations.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "ui/foundation/ColorRoutines.h"

#include <QDateTime>
#include <QFontMetrics>

#include <algorithm>

double TTSPPieItem::Total() const
{
    double total = 0;
    for (const TTSPPieSlice& s : Slices)
        total += std::max(0.0, s.Value);
    return total;
}

void TTSPPieItem::draw(QCPPainter* aPainter)
{
    FLastRect = {};
    if (!Active)
        return;
    const QRect viewport = mParentPlot->viewport();
    const QRectF area = Placement ? Placement(viewport) : QRectF(viewport);
    FLastRect = area;
    if (ShowTitle && !Title.isEmpty()) {
        // The title sits centred just above the pie's rectangle.
        QFont bold = aPainter->font();
        bold.setBold(true);
        aPainter->setFont(bold);
        const QFontMetrics fm(bold);
        aPainter->setPen(mParentPlot->xAxis ? mParentPlot->xAxis->labelColor() : QColor(Qt::black));
        const QRectF titleRect(area.left(), area.top() - fm.height() - 2, area.width(), fm.height() + 2);
        aPainter->drawText(titleRect, Qt::AlignHCenter | Qt::AlignBottom, Title);
        bold.setBold(false);
        aPainter->setFont(bold);
    }
    const QRectF body = area;
    const double total = Total();
    if (total <= 0 || body.height() < 4 || body.width() < 4)
        return;
    const double side = std::min(body.width(), body.height()) * 0.9;
    const QRectF pie(body.center().x() - side / 2, body.center().y() - side / 2, side, side);
    double start = 90 * 16;
    for (const TTSPPieSlice& s : Slices) {
        if (s.Value <= 0)
            continue;
        const double span = -s.Value / total * 360 * 16;
        aPainter->setPen(Slices.size() > 1 ? QPen(Qt::white, 1) : QPen(Qt::NoPen));
        aPainter->setBrush(s.Color);
        aPainter->drawPie(pie, int(start), int(span));
        start += span;
    }
}

QRectF TSPContribPieRect(int aTag, int aWidth, int aHeight, int aTextHeight)
{
    const int a = aWidth / 20;
    const int gap = a / 4;
    const int w = (aWidth - a) / 3;
    const int n = std::clamp(aTag, 1, 3);
    const int left = n * gap + (n - 1) * w;
    const int right = n * (gap + w);
    const int top = aTextHeight + aHeight / 20;
    const int bottom = aHeight - (aHeight / 20) / 2;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF TSPAllocPieRect(bool aCurrent, int aWidth, int aHeight, int aTextHeight, int aLegendTop)
{
    const int a = aWidth / 20;
    const int middle = (aWidth - aWidth / 20) / 2;
    const int top = a + aTextHeight;
    const int bottom = aLegendTop - aHeight / 20;
    return aCurrent ? QRectF(QPointF(aWidth / 40, top), QPointF(middle, bottom))
                    : QRectF(QPointF(middle, top), QPointF(aWidth - aWidth / 40, bottom));
}

void TSPLifeCycleChart(QCustomPlot& aChart, QCPTextElement& aTitle, const TBaseTSPLifeCycleFund* aFund)
{
    aChart.clearGraphs();
    aTitle.setText(QStringLiteral("Historic & Future Allocations for %1").arg(aFund ? aFund->Name() : QString()));
    if (!aFund || aFund->Allocs().Count() == 0) {
        aChart.legend->setVisible(false);
        aChart.replot();
        return;
    }
    const TGapChartConfig& colors = Config().Get<TGapChartConfig>(QStringLiteral("PensionSeriesClrs"));
    const TTSPAllocQuarters& quarters = aFund->Allocs();
    QVector<double> keys;
    for (int q = 0; q < quarters.Count(); ++q)
        keys << double(DateTime::ToQDateTime(quarters.Items(q).Date).toSecsSinceEpoch());
    // Each area is drawn from the sum of the ones below it, so they stack to 100 %.
    QVector<double> base(keys.size(), 0.0);
    QCPGraph* below = nullptr;
    for (TGFCSIFundType fund : {tspG, tspF, tspC, tspS, tspI}) {
        QCPGraph* g = aChart.addGraph();
        g->setName(TSPFundLetter(fund) + QStringLiteral(" Fund"));
        const QColor color = ToQColor(colors.GetTSPFundColor(fund));
        g->setPen(Qt::NoPen);
        g->setBrush(color);
        if (below)
            g->setChannelFillGraph(below);
        QVector<double> values(keys.size());
        for (int q = 0; q < quarters.Count(); ++q) {
            const TTSPAllocQuarter& row = quarters.Items(q);
            const double total = row.Total();
            const double share = total > 0 ? row.GetAllocByFundType(fund) / total : 0.0;
            base[q] += share * 100;
            values[q] = base[q];
        }
        g->setData(keys, values, true);
        below = g;
    }
    aChart.xAxis->setRange(keys.first(), std::max(keys.last(), keys.first() + 1));
    aChart.yAxis->setRange(0, 100);
    aChart.legend->setVisible(true);
    aChart.replot();
}
