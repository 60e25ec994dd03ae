#pragma once

// The charts of the TSP Account Summary: pies placed side by side in one
// chart (each with its title above), the stacked fund mix of a lifecycle
// fund over its quarters, and where each pie goes for the chart's size.

#include <QColor>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

#include <qcustomplot.h>

class TBaseTSPLifeCycleFund;

struct TTSPPieSlice
{
    QString Label;
    QColor Color;
    double Value = 0;
};

// One pie of a chart; it fills the rectangle its placement gives for the
// chart's viewport (the whole viewport without one).
class TTSPPieItem : public QCPAbstractItem
{
public:
    explicit TTSPPieItem(QCustomPlot* aPlot) : QCPAbstractItem(aPlot) { setClipToAxisRect(false); }
    std::vector<TTSPPieSlice> Slices;
    QString Title;
    bool ShowTitle = true;
    bool Active = true;
    std::function<QRectF(const QRect& aViewport)> Placement;
    // The rectangle of the last drawing, title included (tests, annotations).
    QRectF LastRect() const { return FLastRect; }
    double Total() const;
    double selectTest(const QPointF&, bool, QVariant* = nullptr) const override { return -1; }

protected:
    void draw(QCPPainter* aPainter) override;

private:
    QRectF FLastRect;
};

// The contribution pies (tags 1 to 3) side by side when all three show:
// a = W div 20, gap = a div 4, w = (W - a) div 3, pie n from n*gap + (n-1)*w
// to n*(gap + w) across, from the text height of "T" + H div 20 down to
// H - (H div 20) div 2.
QRectF TSPContribPieRect(int aTag, int aWidth, int aHeight, int aTextHeight);
// The two allocation pies side by side: the current allocation on the left,
// the lifecycle fund's on the right, from a + text height down to the
// legend's top - H div 20.
QRectF TSPAllocPieRect(bool aCurrent, int aWidth, int aHeight, int aTextHeight, int aLegendTop);

// The lifecycle fund's quarters as five areas stacked to 100 % (G, F, C, S,
// I), titled "Historic & Future Allocations for <fund>"; a fund without
// quarters leaves the chart empty with its title.
void TSPLifeCycleChart(QCustomPlot& aChart, QCPTextElement& aTitle, const TBaseTSPLifeCycleFund* aFund);
