#include "gap/projection/GapChartItems.h"

#include "ui/foundation/ChartRoutines.h"

namespace {

void GCClearTitles(QCustomPlot& aChart)
{
    QCPLayoutGrid* layout = aChart.plotLayout();
    for (int i = layout->elementCount() - 1; i >= 0; --i)
        if (auto* t = qobject_cast<QCPTextElement*>(layout->elementAt(i))) {
            layout->remove(t);
        }
    layout->simplify();
}

void GCAddText(QCustomPlot& aChart, int aRow, const QString& aText, int aPointSize, bool aBold)
{
    if (aText.isEmpty())
        return;
    QCPLayoutGrid* layout = aChart.plotLayout();
    layout->insertRow(aRow);
    QFont f = aChart.font();
    f.setPointSize(aPointSize);
    f.setBold(aBold);
    auto* t = new QCPTextElement(&aChart, aText, f);
    t->setObjectName(aRow == 0 ? QStringLiteral("Title") : QStringLiteral("Text"));
    t->setTextColor(TChartConfig::GetFontColor(cctDisplay));
    layout->addElement(aRow, 0, t);
}

} // namespace

void GapChartTitles(QCustomPlot& aChart, const QString& aTitle, const QString& aSubTitle, const QString& aSubFooter)
{
    GCClearTitles(aChart);
    GCAddText(aChart, 0, aSubTitle, 9, false);
    GCAddText(aChart, 0, aTitle, 11, true);
    if (!aSubFooter.isEmpty()) {
        GCAddText(aChart, aChart.plotLayout()->rowCount(), aSubFooter, 9, false);
        aChart.plotLayout()->elementAt(aChart.plotLayout()->elementCount() - 1)->setObjectName(QStringLiteral("SubFooter"));
    }
}

void GapChartBars(QCustomPlot& aChart, const std::vector<TGapChartPoint>& aPoints, bool aHorizontal)
{
    QCPAxis* keyAxis = aHorizontal ? aChart.yAxis : aChart.xAxis;
    QCPAxis* valueAxis = aHorizontal ? aChart.xAxis : aChart.yAxis;
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    double top = 0;
    for (std::size_t i = 0; i < aPoints.size(); ++i) {
        const TGapChartPoint& p = aPoints[i];
        auto* bars = new QCPBars(keyAxis, valueAxis);
        bars->setName(p.Label);
        bars->setWidth(0.6);
        bars->setPen(Qt::NoPen);
        bars->setBrush(ToQColor(p.Color));
        bars->addData(double(i), p.Value);
        ticker->addTick(double(i), p.Label);
        top = std::max(top, p.Value);
        if (!p.Mark.isEmpty()) {
            auto* mark = new QCPItemText(&aChart);
            mark->setObjectName(QStringLiteral("Mark"));
            mark->setText(p.Mark);
            mark->position->setAxes(aChart.xAxis, aChart.yAxis);
            mark->position->setCoords(aHorizontal ? QPointF(p.Value, double(i)) : QPointF(double(i), p.Value));
            mark->setPositionAlignment(aHorizontal ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignBottom);
            mark->setPadding(QMargins(4, 2, 4, 2));
            mark->setBrush(TChartConfig::MarksBackColor());
            mark->setColor(TChartConfig::MarkFontColor());
        }
    }
    keyAxis->setTicker(ticker);
    keyAxis->setRange(-0.6, std::max<double>(0.6, double(aPoints.size()) - 0.4));
    valueAxis->setRange(0, top > 0 ? top * 1.25 : 1);
    valueAxis->setNumberFormat(QStringLiteral("f"));
    valueAxis->setNumberPrecision(0);
    aChart.xAxis->setVisible(true);
    aChart.yAxis->setVisible(true);
    aChart.legend->setVisible(false);
}

void GapChartPie(QCustomPlot& aChart, const std::vector<TGapChartPoint>& aPoints, bool aShowLegend)
{
    auto* pie = new TGapPieItem(&aChart);
    pie->setObjectName(QStringLiteral("Pie"));
    pie->ShowCaptions = !aShowLegend;
    for (const TGapChartPoint& p : aPoints)
        pie->Slices.push_back({p.Label, p.Color, p.Value});
    aChart.xAxis->setVisible(false);
    aChart.yAxis->setVisible(false);
    // The legend lists the slices as graphs without data.
    for (const TGapChartPoint& p : aPoints) {
        QCPGraph* g = aChart.addGraph();
        g->setName(QString(p.Label).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        g->setPen(QPen(ToQColor(p.Color), 8));
    }
    aChart.legend->setVisible(aShowLegend && !aPoints.empty());
}

void GapChartLegendAlign(QCustomPlot& aChart, int aAlign)
{
    const Qt::Alignment align[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                   Qt::AlignTop | Qt::AlignHCenter, Qt::AlignBottom | Qt::AlignHCenter};
    aChart.axisRect()->insetLayout()->setInsetAlignment(0, align[std::clamp(aAlign, 0, 3)]);
}

void GapChartToPicture(QCustomPlot& aChart, const QSize& aSize, QPicture& aPicture)
{
    struct TScreenColors
    {
        QCustomPlot& Chart;
        ~TScreenColors()
        {
            TChartConfig::ConfigureChartColors(cctDisplay, Chart);
            Chart.replot();
        }
    } restore{aChart};
    TChartConfig::ConfigureChartColors(cctPrinting, aChart);
    DrawChartToPicture(aChart, aSize, aPicture);
}
