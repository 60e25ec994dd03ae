#include "ui/foundation/ChartRoutines.h"

#include "foundation/routines/NumberRoutines.h"

#include <QImage>

#include <algorithm>
#include <vector>
#include <QPicture>
#include <qcustomplot.h>

QString WrapTextToWidth(const QFontMetrics& aMetrics, const QString& aText, const QString& aLineBreak, int aMaxWidth,
    const QSet<QChar>& aBreakChars)
{
    if (aMaxWidth <= 0 || aMetrics.horizontalAdvance(aText) <= aMaxWidth)
        return aText;
    QString result;
    const int length = static_cast<int>(aText.size());
    int lineStart = 0;
    int lastFit = -1;
    for (int i = 0; i < length; ++i) {
        if (!aBreakChars.contains(aText[i]) && i != length - 1)
            continue;
        const QString candidate = aText.mid(lineStart, i - lineStart + 1).trimmed();
        if (aMetrics.horizontalAdvance(candidate) < aMaxWidth) {
            lastFit = i;
            continue;
        }
        const int end = lastFit >= 0 ? lastFit : i;
        result += aText.mid(lineStart, end - lineStart + 1) + aLineBreak;
        lineStart = end + 1;
        lastFit = -1;
        i = end;
    }
    return result + aText.mid(lineStart);
}

void WrapChartLeftAxisTitle(QCustomPlot& aChart, int aHeight)
{
    QCPAxis* axis = aChart.yAxis;
    if (!axis)
        return;
    QString title = axis->label();
    title.replace(QLatin1String("\r\n"), QLatin1String(" "));
    title.replace(QLatin1Char('\r'), QLatin1Char(' '));
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
    while (title.contains(QLatin1String("  ")))
        title.replace(QLatin1String("  "), QLatin1String(" "));
    const int available = static_cast<int>(RoundHalfEven(aHeight * 0.9L));
    const QFontMetrics metrics(axis->labelFont());
    title = WrapTextToWidth(metrics, title, QStringLiteral("\n"), available, {QLatin1Char(' '), QLatin1Char('-')});
    axis->setLabel(title);
}

namespace {

// Report pictures are drawn on white, without the screen's skin colours.
class ChartRoutinesPrintLook
{
public:
    ChartRoutinesPrintLook(QCustomPlot& aChart, bool aTransparent) : FChart(aChart)
    {
        FChart.setBackground(aTransparent ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    }
    // The chart keeps no readable background brush: the screen colour is the
    // one ChartScreenBackground recorded.
    ~ChartRoutinesPrintLook() { FChart.setBackground(ChartScreenBackground(FChart)); }

private:
    QCustomPlot& FChart;
};

} // namespace

void SetChartScreenBackground(QCustomPlot& aChart, const QColor& aColor)
{
    aChart.setProperty("ZarqScreenBackground", aColor);
    aChart.setBackground(aColor);
}

QColor ChartScreenBackground(const QCustomPlot& aChart)
{
    const QVariant colour = aChart.property("ZarqScreenBackground");
    return colour.isValid() ? colour.value<QColor>() : QColor(Qt::white);
}

void DrawChartToPicture(QCustomPlot& aChart, const QSize& aSize, QPicture& aPicture, bool aTransparent)
{
    ChartRoutinesPrintLook look(aChart, aTransparent);
    QCPPainter painter(&aPicture);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    aChart.toPainter(&painter, aSize.width(), aSize.height());
}

QImage DrawChartToImage(QCustomPlot& aChart, const QSize& aSize, bool aTransparent)
{
    ChartRoutinesPrintLook look(aChart, aTransparent);
    QImage image(aSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(aTransparent ? Qt::transparent : Qt::white);
    QCPPainter painter(&image);
    aChart.toPainter(&painter, aSize.width(), aSize.height());
    return image;
}

int ChartLegendColumnsFitting(const QCPLegend& aLegend, int aWidth, int aMaxColumns)
{
    // The entries in their order; a rearranged grid can hold empty cells.
    std::vector<int> widths;
    for (int i = 0; i < aLegend.itemCount(); ++i)
        if (const QCPAbstractLegendItem* item = aLegend.item(i))
            widths.push_back(item->minimumOuterSizeHint().width());
    const int n = int(widths.size());
    for (int cols = std::min(std::max(1, aMaxColumns), std::max(1, n)); cols > 1; --cols) {
        int total = aLegend.margins().left() + aLegend.margins().right() + (cols - 1) * aLegend.columnSpacing();
        for (int c = 0; c < cols; ++c) {
            int widest = 0;
            for (int i = c; i < n; i += cols)
                widest = std::max(widest, widths[std::size_t(i)]);
            total += widest;
        }
        if (total <= aWidth)
            return cols;
    }
    return 1;
}

void FitChartLegendColumns(QCustomPlot& aChart, int aMaxColumns)
{
    aChart.setProperty("LegendMaxColumns", aMaxColumns);
    if (aChart.property("LegendFitted").toBool())
        return;
    aChart.setProperty("LegendFitted", true);
    QObject::connect(&aChart, &QCustomPlot::beforeReplot, &aChart, [chart = &aChart] {
        QCPLegend* legend = chart->legend;
        if (!legend || !legend->visible() || legend->fillOrder() != QCPLayoutGrid::foColumnsFirst || legend->wrap() <= 0)
            return;
        const QMargins around = chart->plotLayout()->margins();
        const int cols = ChartLegendColumnsFitting(*legend, chart->viewport().width() - around.left() - around.right(),
                                                   chart->property("LegendMaxColumns").toInt());
        if (cols != legend->wrap()) {
            legend->setWrap(cols);
            legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        }
    });
}
