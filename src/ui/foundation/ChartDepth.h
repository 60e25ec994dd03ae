#pragma once

// The 3-D view of a chart: each line is drawn as a ribbon with depth, the
// lines stand one behind another (the first shown in front), areas get a
// darker copy set back, bars their top and side faces, and the plot's box
// gets its floor, left wall and back wall. The same drawing serves the
// screen and the report picture.

#include <qcustomplot.h>

#include <QPolygonF>
#include <QVector>

// A line series that can be drawn as a ribbon.
class TDepthLineGraph : public QCPGraph
{
    Q_OBJECT
public:
    using QCPGraph::QCPGraph;
    // Pixels the ribbon runs back; 0 draws the plain line.
    int Depth = 0;
    // Pixels the series stands behind the front plane.
    int SetBack = 0;
    // The ribbon's faces in pixels, one per segment between two points that
    // both have values, set back by SetBack; empty when drawn flat.
    QVector<QPolygonF> RibbonFaces() const;

protected:
    QRect clipRect() const override;
    void draw(QCPPainter* aPainter) override;
};

// An area (or any filled graph) drawn with a darker copy of itself set back
// up and to the right.
class TDepthGraph : public QCPGraph
{
    Q_OBJECT
public:
    using QCPGraph::QCPGraph;
    // Pixels the back copy is set off; 0 draws flat.
    int Depth = 0;

protected:
    QRect clipRect() const override;
    void draw(QCPPainter* aPainter) override;
};

// Bars whose top and side faces join the front to a back face Depth pixels
// up and to the right.
class TDepthBars : public QCPBars
{
    Q_OBJECT
public:
    using QCPBars::QCPBars;
    int Depth = 0;
    // The top and side faces of one bar, in pixels; empty when drawn flat.
    QPolygonF TopFace(double aKey, double aValue) const { return Face(aKey, aValue, true); }
    QPolygonF SideFace(double aKey, double aValue) const { return Face(aKey, aValue, false); }

protected:
    QRect clipRect() const override;
    void draw(QCPPainter* aPainter) override;

private:
    QPolygonF Face(double aKey, double aValue, bool aTop) const;
};

// Turns the plot's 3-D view on or off. On: the shown depth lines take their
// places aDepth pixels apart in the order the plot holds them and are drawn
// back to front, room is kept above and to the right of the plot for the
// depth, and the box's walls are drawn behind the series; depth areas and
// bars take aDepth in their own place. Off: every one is flat again and the
// plot's margins are as they were. Call it again after series are shown,
// hidden or made again. Other plottables stay flat.
void SetChartView3D(QCustomPlot& aPlot, bool aOn, int aDepth = 10);
bool ChartView3D(const QCustomPlot& aPlot);
// Pixels from the front plane to the back wall; 0 when flat.
int ChartTotalDepth(const QCustomPlot& aPlot);
