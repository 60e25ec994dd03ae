#include "ui/framework/ChartConfig.h"

#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/Skins.h"

#include <qcustomplot.h>

namespace {
struct ChartConfigColours
{
    QColor Background, Text, Title, AxisTitle, Lines;
};

ChartConfigColours ChartConfigColoursFor(TChartColorType aConfigFor)
{
    if (aConfigFor == cctDisplay) {
        const TSkinColorMgr& skin = GetSkinColorMgr();
        return {skin.ContentColor, skin.ContentTextColor, skin.ContentTextColor, skin.ContentTextColor, skin.GridLine};
    }
    const TReportDef scheme = Config().Get<TReportsSetup>(QStringLiteral("Reports")).ReportDefs.ActiveDef();
    return {Qt::white, ToQColor(scheme.CaptionFontColor), ToQColor(scheme.TitleFontColor),
        ToQColor(scheme.SubHeaderFontColor), ToQColor(scheme.VertLineColor)};
}

void ChartConfigAxis(QCPAxis* aAxis, bool aValueAxis)
{
    aAxis->setBasePen(QPen(aAxis->basePen().color(), 1));
    aAxis->setSubTicks(false);
    aAxis->setTickLengthIn(0);
    if (!aValueAxis)
        aAxis->setTickLengthOut(aAxis->tickLengthOut());
    aAxis->grid()->setVisible(aValueAxis);
    aAxis->grid()->setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    aAxis->grid()->setSubGridVisible(false);
}
} // namespace

void TChartConfig::ConfigChart(QCustomPlot& aChart, bool aSwapAxis)
{
    ChartConfigAxis(aSwapAxis ? aChart.xAxis : aChart.yAxis, true);
    ChartConfigAxis(aSwapAxis ? aChart.yAxis : aChart.xAxis, false);
    aChart.xAxis2->setVisible(false);
    aChart.yAxis2->setVisible(false);
    SetChartScreenBackground(aChart, Qt::white);
    aChart.axisRect()->setBackground(Qt::NoBrush);
    if (aChart.legend) {
        aChart.legend->setBorderPen(Qt::NoPen);
        aChart.legend->setBrush(Qt::NoBrush);
        aChart.legend->setIconSize(aChart.legend->font().pointSize() + 4, aChart.legend->font().pointSize() + 4);
    }
    aChart.setInteraction(QCP::iRangeZoom, false);
    aChart.setInteraction(QCP::iRangeDrag, false);
}

void TChartConfig::ConfigureChartColors(TChartColorType aConfigFor, QCustomPlot& aChart)
{
    const ChartConfigColours c = ChartConfigColoursFor(aConfigFor);
    if (aConfigFor == cctDisplay)
        SetChartScreenBackground(aChart, c.Background);
    else
        aChart.setBackground(c.Background);
    for (QCPAxis* axis : aChart.axisRect()->axes()) {
        axis->setTickLabelColor(c.Text);
        axis->setLabelColor(c.AxisTitle);
        axis->setBasePen(QPen(c.Lines, 1));
        axis->setTickPen(QPen(c.Lines, 1));
        QPen grid = axis->grid()->pen();
        grid.setColor(c.Lines);
        axis->grid()->setPen(grid);
    }
    if (aChart.legend)
        aChart.legend->setTextColor(c.Text);
    for (int i = 0; i < aChart.plotLayout()->elementCount(); ++i)
        if (auto* title = qobject_cast<QCPTextElement*>(aChart.plotLayout()->elementAt(i)))
            title->setTextColor(c.Title);
    ConfigChartSeries(aConfigFor, aChart);
}

void TChartConfig::ConfigChartSeries(TChartColorType, QCustomPlot& aChart)
{
    const QColor grey(0x80, 0x80, 0x80);
    for (int i = 0; i < aChart.plottableCount(); ++i)
        if (auto* bars = qobject_cast<QCPBars*>(aChart.plottable(i)))
            bars->setPen(QPen(grey));
    for (int i = 0; i < aChart.itemCount(); ++i)
        if (auto* label = qobject_cast<QCPItemText*>(aChart.item(i))) {
            label->setColor(MarkFontColor());
            label->setBrush(Qt::NoBrush);
            label->setPen(Qt::NoPen);
        }
}

QColor TChartConfig::GetFontColor(TChartColorType aConfigFor)
{
    return aConfigFor == cctPrinting ? QColor(Qt::black) : GetSkinColorMgr().ContentTextColor;
}

void DrawReportCharts(TZARQReportGraphics& aGraphics, std::initializer_list<std::pair<QString, QCustomPlot*>> aCharts,
                      QSize aDefaultSize)
{
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        for (const auto& [name, chart] : aCharts) {
            if (!chart || g.ChartName().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            TChartConfig::ConfigureChartColors(cctPrinting, *chart);
            DrawChartToPicture(*chart, g.Rect.size().isEmpty() ? aDefaultSize : g.Rect.size(), g.Metafile);
            TChartConfig::ConfigureChartColors(cctDisplay, *chart);
        }
    }
}
