#pragma once

// Chart pieces the projection pages share: a pie as a plot item, titles
// above and a sub-footer below the axis rect, bars of one colour per point,
// and a report picture drawn in the report colours with the screen's put
// back afterwards.

#include "foundation/routines/ColorValues.h"
#include "gap/projection/GapChartPoint.h"
#include "foundation/routines/FormatRoutines.h"
#include "gap/projection/RetireYearsChartData.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ChartConfig.h"

#include <QPicture>
#include <QString>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>
#include <vector>

// A pie drawn inside the axis rect with a caption at each slice.
class TGapPieItem : public QCPAbstractItem
{
public:
    explicit TGapPieItem(QCustomPlot* aPlot) : QCPAbstractItem(aPlot) { setClipToAxisRect(false); }
    std::vector<TRetireYearsPieSlice> Slices;
    // Without captions a legend names the slices.
    bool ShowCaptions = true;
    // A slice's own caption in place of its label and value; empty: the default.
    std::vector<QString> Captions;
    double selectTest(const QPointF&, bool, QVariant* = nullptr) const override { return -1; }

protected:
    void draw(QCPPainter* aPainter) override
    {
        const QRectF area = clipRect();
        double total = 0;
        for (const TRetireYearsPieSlice& s : Slices)
            total += s.Value;
        if (total <= 0)
            return;
        const double side = std::min(area.width(), area.height()) * 0.62;
        const QRectF pie(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        double start = 90 * 16;
        const QFontMetrics fm(aPainter->font());
        for (const TRetireYearsPieSlice& s : Slices) {
            const double span = -s.Value / total * 360 * 16;
            aPainter->setPen(Slices.size() > 1 ? QPen(Qt::white, 1) : QPen(Qt::NoPen));
            aPainter->setBrush(ToQColor(s.Color));
            aPainter->drawPie(pie, static_cast<int>(start), static_cast<int>(span));
            if (ShowCaptions && s.Value >= 0.01) {
                const double mid = (start + span / 2) / 16.0 * M_PI / 180.0;
                const QPointF edge = pie.center() + QPointF(std::cos(mid) * side / 2, -std::sin(mid) * side / 2);
                const QPointF label = pie.center() + QPointF(std::cos(mid) * side * 0.66, -std::sin(mid) * side * 0.66);
                aPainter->setPen(QPen(Qt::gray, 1));
                aPainter->drawLine(edge, label);
                const std::size_t k = static_cast<std::size_t>(&s - Slices.data());
                const QString text = k < Captions.size() && !Captions[k].isEmpty()
                                         ? Captions[k]
                                         : s.Label + QLatin1Char('\n') + FormatFloat(QStringLiteral("$#,##0"), s.Value);
                QRectF box = fm.boundingRect(QRect(0, 0, 400, 200), Qt::AlignCenter, text);
                box.adjust(-3, -2, 3, 2);
                box.moveCenter(label + QPointF(std::cos(mid) * box.width() / 2, -std::sin(mid) * box.height() / 2));
                // Kept inside the chart, however long the account's name.
                box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - box.width())));
                box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - box.height())));
                aPainter->setPen(QPen(Qt::gray, 1));
                aPainter->setBrush(TChartConfig::MarksBackColor());
                aPainter->drawRect(box);
                aPainter->setPen(TChartConfig::MarkFontColor());
                aPainter->drawText(box, Qt::AlignCenter, text);
            }
            start += span;
        }
    }
};


// Titles over the axis rect and a sub-footer under it; empty texts take no room.
void GapChartTitles(QCustomPlot& aChart, const QString& aTitle, const QString& aSubTitle, const QString& aSubFooter);
// One bar per point, each its own colour; horizontal bars list the points
// bottom up along the left axis.
void GapChartBars(QCustomPlot& aChart, const std::vector<TGapChartPoint>& aPoints, bool aHorizontal);
// The points as a pie with a legend entry each.
void GapChartPie(QCustomPlot& aChart, const std::vector<TGapChartPoint>& aPoints, bool aShowLegend);
// The legend at 0 left, 1 right, 2 top, 3 bottom of the axis rect.
void GapChartLegendAlign(QCustomPlot& aChart, int aAlign);
// The chart in the report colours into aPicture; the screen colours again afterwards.
void GapChartToPicture(QCustomPlot& aChart, const QSize& aSize, QPicture& aPicture);
