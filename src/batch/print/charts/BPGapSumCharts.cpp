#include "batch/print/charts/BPGapSumCharts.h"

#include "batch/print/BPGapSumPrint.h"
#include "batch/print/BPPrinting.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

struct TRangeChart
{
    int ID;
    const char* Range;
    const char* Title;
};

const TRangeChart RangeCharts[] = {
    {bgscAgeRange, "Age", "Participants by Age"},
    {bgscIncomeRange, "Income", "Participants by Annual Income"},
    {bgscYosRange, "Yos", "Participants by Years of Service"},
    {bgscContribRange, "Contrib", "Participants by Current Contribution"},
    {bgscReplaceRange, "Replace", "Participants by Retirement Income Replaced"},
};

// The bar colours when the layout gives none.
const TColor DefaultPalette[] = {MakeColor(0x1F, 0x38, 0x64), MakeColor(0x2E, 0x75, 0xB6), MakeColor(0x70, 0xAD, 0x47),
                                 MakeColor(0xED, 0x7D, 0x31), MakeColor(0xFF, 0xC0, 0x00), MakeColor(0x7F, 0x7F, 0x7F)};

QColor PaletteColor(const TdmBPGapSumPrint& aPrint, size_t aIdx)
{
    const std::vector<TColor>& palette = aPrint.ColorPalette();
    if (!palette.empty())
        return ToQColor(palette[aIdx % palette.size()]);
    return ToQColor(DefaultPalette[aIdx % std::size(DefaultPalette)]);
}

void Title(QCustomPlot& aChart, const QString& aText)
{
    if (aChart.plotLayout()->rowCount() < 2) {
        aChart.plotLayout()->insertRow(0);
        // A long title takes a smaller face so that it fits the picture's width.
        const int size = aText.size() > 36 ? 9 : 11;
        aChart.plotLayout()->addElement(0, 0, new QCPTextElement(&aChart, aText, QFont(QStringLiteral("Sans"), size, QFont::Bold)));
    } else if (auto* title = qobject_cast<QCPTextElement*>(aChart.plotLayout()->element(0, 0))) {
        title->setText(aText);
    }
}

// A long band name on two lines, broken at the blank nearest its middle, so
// that the names of neighbouring bars do not run into each other; with many
// bars ("$30,000 to $49,999" five times over) a line a word.
QString TwoLines(const QString& aText, int aMaxLength, bool aWordPerLine = false)
{
    if (aText.size() <= aMaxLength)
        return aText;
    if (aWordPerLine)
        return aText.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
    int best = -1;
    for (int i = 0; i < aText.size(); ++i)
        if (aText[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - aText.size() / 2) < std::abs(best - aText.size() / 2)))
            best = i;
    return best < 0 ? aText : aText.left(best) + QLatin1Char('\n') + aText.mid(best + 1);
}

// Bars with a label above each, one colour each, over text ticks.
void Bars(QCustomPlot& aChart, const QVector<QString>& aLabels, const QVector<double>& aValues,
          const std::vector<QColor>& aColors, const QString& aValueTitle, const QStringList& aMarks)
{
    aChart.clearPlottables();
    aChart.clearItems();
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    double top = 0;
    for (int i = 0; i < aValues.size(); ++i) {
        // One bars plottable per bar, so each takes its own colour.
        auto* bar = new QCPBars(aChart.xAxis, aChart.yAxis);
        bar->setWidth(0.7);
        bar->setPen(QPen(aColors[static_cast<size_t>(i)].darker(130)));
        bar->setBrush(aColors[static_cast<size_t>(i)]);
        bar->setName(aLabels[i]);
        bar->addData(i + 1, aValues[i]);
        ticker->addTick(i + 1, TwoLines(aLabels[i], aValues.size() > 4 ? 4 : 10, aValues.size() > 4 && aLabels[i].size() > 14));
        top = std::max(top, aValues[i]);
        auto* mark = new QCPItemText(&aChart);
        mark->position->setCoords(i + 1, aValues[i]);
        mark->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        mark->setText(aMarks.value(i));
        mark->setFont(QFont(QStringLiteral("Sans"), 8));
    }
    aChart.xAxis->setTicker(ticker);
    // Five bars and more leave each name little room.
    if (aValues.size() > 4) {
        QFont small = aChart.xAxis->tickLabelFont();
        small.setPointSizeF(std::min(small.pointSizeF(), 7.0));
        aChart.xAxis->setTickLabelFont(small);
    }
    aChart.xAxis->setRange(0.3, aValues.size() + 0.7);
    aChart.xAxis->grid()->setVisible(false);
    aChart.yAxis->setLabel(aValueTitle);
    aChart.yAxis->setRange(0, top > 0 ? std::ceil(top * 1.15 / 10) * 10 : 100);
    aChart.legend->setVisible(false);
}

} // namespace

bool BuildGapSummaryChart(QCustomPlot& aChart, const TdmBPGapSumPrint& aPrint, int aChartID)
{
    TChartConfig::ConfigChart(aChart);
    for (const TRangeChart& r : RangeCharts) {
        if (r.ID != aChartID)
            continue;
        const TMemTablePipeline& table = aPrint.RangeTable(QLatin1String(r.Range));
        QVector<QString> labels;
        QVector<double> values;
        QStringList marks;
        std::vector<QColor> colors;
        for (int i = 0; i < table.RecordCount(); ++i) {
            labels << table.Value(i, QStringLiteral("Desc")).toString();
            const double share = table.Value(i, QStringLiteral("Percent")).toDouble();
            values << share;
            marks << QStringLiteral("%1").arg(table.Value(i, QStringLiteral("Count")).toInt());
            colors.push_back(PaletteColor(aPrint, static_cast<size_t>(i)));
        }
        Title(aChart, QLatin1String(r.Title));
        Bars(aChart, labels, values, colors, QStringLiteral("% of Participants"), marks);
        return true;
    }
    if (aChartID != bgscIncomeSources)
        return false;
    const QVector<double> values{aPrint.AvgSSIncomePercent, aPrint.AvgAccountIncomePercent, aPrint.AvgShortfallPercent};
    QStringList marks;
    for (double v : values)
        marks << QStringLiteral("%1%").arg(QString::number(v, 'f', 1));
    Title(aChart, QStringLiteral("Average Retirement Income Sources"));
    Bars(aChart, {QStringLiteral("Social Security"), QStringLiteral("Retirement Account"), QStringLiteral("Shortfall")},
         values, {ToQColor(aPrint.ColorSS), ToQColor(aPrint.ColorAccount), ToQColor(aPrint.ColorShortfall)},
         QStringLiteral("% of Income Needed"), marks);
    return true;
}

void GetGapSummaryGraphics(const TdmBPGapSumPrint& aPrint, TZARQReportGraphics& aGraphics)
{
    const std::vector<int> printed = aPrint.PrintedCharts();
    for (int g = 0; g < aGraphics.Count(); ++g) {
        TZARQReportGraphic& graphic = aGraphics.At(g);
        const QString name = graphic.BaseName();
        int id = 0;
        for (int slot = 0; slot < TdmBPGapSumPrint::ChartSlotCount && id == 0; ++slot)
            if (name.compare(TdmBPGapSumPrint::ChartSlotName(slot), Qt::CaseInsensitive) == 0)
                id = slot < static_cast<int>(printed.size()) ? printed[static_cast<size_t>(slot)] : -1;
        for (int chart = bgscAgeRange; chart <= bgscIncomeSources && id == 0; ++chart) {
            TChartItem item;
            if (aPrint.GetChartItem(chart, item) && name.compare(item.Name, Qt::CaseInsensitive) == 0)
                id = chart;
        }
        if (id <= 0)
            continue;
        QCustomPlot chart;
        if (!BuildGapSummaryChart(chart, aPrint, id))
            continue;
        const QSize size = graphic.Rect.size().isEmpty() ? QSize(600, 400) : graphic.Rect.size();
        TChartConfig::ConfigureChartColors(cctPrinting, chart);
        chart.replot();
        DrawChartToPicture(chart, size, graphic.Metafile);
        graphic.Bitmap = DrawChartToImage(chart, size);
        graphic.Tag = id;
    }
}

bool BuildParticipantIncomeChart(QCustomPlot& aChart, const TdmBPPrinting& aPrint)
{
    const std::vector<TBPIncomeChartBar>& bars = aPrint.IncomeChart();
    if (bars.empty())
        return false;
    static const char* const sources[] = {"Social Security", "Pension", "Plan Account", "Roth Account", "ESOP",
                                          "Shortfall"};
    const QColor colors[] = {ToQColor(DefaultPalette[0]), ToQColor(DefaultPalette[4]), ToQColor(DefaultPalette[1]),
                             ToQColor(DefaultPalette[2]), ToQColor(DefaultPalette[3]), QColor(0xC0, 0x00, 0x00)};
    aChart.clearPlottables();
    aChart.clearItems();
    QCPBars* below = nullptr;
    double top = 0;
    for (const TBPIncomeChartBar& bar : bars) {
        double total = 0;
        for (double v : bar.Income)
            total += v;
        top = std::max({top, total, bar.Need});
    }
    for (size_t t = 0; t < std::size(sources); ++t) {
        QVector<double> ages;
        QVector<double> values;
        bool any = false;
        for (const TBPIncomeChartBar& bar : bars) {
            ages << bar.Age;
            values << bar.Income[t];
            any = any || bar.Income[t] > 0;
        }
        if (!any)
            continue;
        auto* layer = new QCPBars(aChart.xAxis, aChart.yAxis);
        layer->setName(QLatin1String(sources[t]));
        layer->setWidth(0.8);
        layer->setPen(QPen(colors[t].darker(130)));
        layer->setBrush(colors[t]);
        layer->setData(ages, values);
        if (below)
            layer->moveAbove(below);
        below = layer;
    }
    Title(aChart, QStringLiteral("Monthly Retirement Income"));
    aChart.xAxis->setLabel(QStringLiteral("Age"));
    aChart.xAxis->setRange(bars.front().Age - 1, bars.back().Age + 1);
    aChart.xAxis->grid()->setVisible(false);
    aChart.yAxis->setLabel(QStringLiteral("Dollars a Month"));
    aChart.yAxis->setRange(0, top > 0 ? std::ceil(top * 1.1 / 100) * 100 : 100);
    aChart.legend->setVisible(true);
    aChart.legend->setFont(QFont(QStringLiteral("Sans"), 7));
    return true;
}

void GetParticipantGapGraphics(const TdmBPPrinting& aPrint, TZARQReportGraphics& aGraphics)
{
    for (int g = 0; g < aGraphics.Count(); ++g) {
        TZARQReportGraphic& graphic = aGraphics.At(g);
        if (graphic.BaseName().compare(QStringLiteral("BPGapIncomeChart"), Qt::CaseInsensitive) != 0)
            continue;
        QCustomPlot chart;
        if (!BuildParticipantIncomeChart(chart, aPrint))
            continue;
        const QSize size = graphic.Rect.size().isEmpty() ? QSize(700, 300) : graphic.Rect.size();
        TChartConfig::ConfigureChartColors(cctPrinting, chart);
        chart.replot();
        DrawChartToPicture(chart, size, graphic.Metafile);
        graphic.Bitmap = DrawChartToImage(chart, size);
    }
}
