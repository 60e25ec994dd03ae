// The 3-D view of line charts: ribbons by segment, series one behind
// another drawn back to front, room kept for the depth, and the flat view
// given back whole.

#include "ui/foundation/ChartDepth.h"
#include "ui/foundation/ChartRoutines.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct ChartDepth : ::testing::Test
{
    ChartDepth()
    {
        Plot.resize(400, 300);
        // Hidden, the plot is told its size directly.
        Plot.setViewport(QRect(0, 0, 400, 300));
        for (const QColor& c : {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 160, 0)}) {
            auto* g = new TDepthLineGraph(Plot.xAxis, Plot.yAxis);
            g->setPen(QPen(c, 1));
            g->addData({0.0, 1.0, 2.0}, {1.0, 2.0, 1.0});
            Lines << g;
        }
        Plot.xAxis->setRange(0, 2);
        Plot.yAxis->setRange(0, 3);
    }
    QImage Picture() { return DrawChartToImage(Plot, Plot.size()); }

    QCustomPlot Plot;
    QList<TDepthLineGraph*> Lines;
};

QPointF Centre(const QPolygonF& aFace) { return aFace.boundingRect().center(); }

} // namespace

TEST_F(ChartDepth, EachShownSeriesStandsBehindTheOneBeforeIt)
{
    Lines[1]->setVisible(false);
    SetChartView3D(Plot, true, 10);
    EXPECT_TRUE(ChartView3D(Plot));
    EXPECT_EQ(ChartTotalDepth(Plot), 20) << "two shown series, ten pixels each";
    EXPECT_EQ(Lines[0]->SetBack, 0);
    EXPECT_EQ(Lines[2]->SetBack, 10) << "the hidden series takes no place";
    for (TDepthLineGraph* g : Lines)
        EXPECT_EQ(g->Depth, 10);
    // Drawn back to front: the first series last.
    const QList<QCPLayerable*> order = Lines[0]->layer()->children();
    EXPECT_LT(order.indexOf(Lines[2]), order.indexOf(Lines[0]));
}

TEST_F(ChartDepth, ARibbonRunsBackFromEverySegmentWithValues)
{
    Lines[0]->data()->add(QCPGraphData(3.0, qQNaN()));
    Lines[0]->data()->add(QCPGraphData(4.0, 1.0));
    Lines[0]->data()->add(QCPGraphData(5.0, 2.0));
    EXPECT_TRUE(Lines[0]->RibbonFaces().isEmpty()) << "flat: no faces";
    SetChartView3D(Plot, true, 10);
    Plot.replot();
    const QVector<QPolygonF> faces = Lines[0]->RibbonFaces();
    ASSERT_EQ(faces.size(), 3) << "the point without a value breaks the ribbon";
    const QPointF p0 = Lines[0]->coordsToPixels(0.0, 1.0);
    const QPointF p1 = Lines[0]->coordsToPixels(1.0, 2.0);
    EXPECT_EQ(faces[0], QPolygonF({p0, p1, p1 + QPointF(10, -10), p0 + QPointF(10, -10)}));
    // The second series' ribbon starts where its set-back puts it.
    EXPECT_EQ(Lines[1]->RibbonFaces().first().first(), p0 + QPointF(10, -10));
}

TEST_F(ChartDepth, TheDepthIsDrawnAndTheFlatViewComesBackAsItWas)
{
    const QMargins margins = Plot.axisRect()->minimumMargins();
    const QImage flat = Picture();
    SetChartView3D(Plot, true, 10);
    EXPECT_EQ(Plot.axisRect()->minimumMargins(), margins + QMargins(0, 30, 30, 0)) << "room above and to the right";
    const QImage deep = Picture();
    EXPECT_NE(deep, flat);
    // The front ribbon's face is filled in the lighter shade of its line.
    const QPointF c = Centre(Lines[0]->RibbonFaces().first());
    EXPECT_EQ(deep.pixelColor(c.toPoint()).rgb(), QColor(0, 0, 255).lighter(135).rgb());

    SetChartView3D(Plot, false);
    EXPECT_FALSE(ChartView3D(Plot));
    EXPECT_EQ(ChartTotalDepth(Plot), 0);
    EXPECT_EQ(Plot.axisRect()->minimumMargins(), margins);
    for (TDepthLineGraph* g : Lines)
        EXPECT_EQ(g->Depth, 0);
    EXPECT_EQ(Picture(), flat);
}

// Bars and areas take the plot's depth in their own place; the back faces
// standing out of the plot's box are drawn, not clipped at its edge; flat
// again gives them no depth.
TEST(ChartDepthShapes, BarsAndAreasTakeTheDepthAndDrawPastTheBox)
{
    QCustomPlot plot;
    plot.resize(400, 300);
    plot.setViewport(QRect(0, 0, 400, 300));
    auto* bars = new TDepthBars(plot.xAxis, plot.yAxis);
    bars->setBrush(QColor(0, 0, 200));
    bars->setPen(Qt::NoPen);
    bars->setWidth(1);
    bars->addData(1, 3);
    auto* area = new TDepthGraph(plot.xAxis, plot.yAxis);
    area->setBrush(QColor(0, 160, 0));
    area->addData({0.0, 0.5}, {1.0, 1.0});
    plot.xAxis->setRange(0.5, 1.5);
    plot.yAxis->setRange(0, 3);

    SetChartView3D(plot, true, 12);
    EXPECT_EQ(bars->Depth, 12);
    EXPECT_EQ(area->Depth, 12);
    EXPECT_EQ(ChartTotalDepth(plot), 12);
    const QImage image = DrawChartToImage(plot, plot.size());
    // The bar fills the box to its top and right edge: its top and side faces
    // lie wholly outside it.
    const QRect box = plot.axisRect()->rect();
    const QPolygonF side = bars->SideFace(1, 3);
    ASSERT_FALSE(side.isEmpty());
    const QPoint outside = side.boundingRect().center().toPoint();
    ASSERT_GT(outside.x(), box.right());
    EXPECT_EQ(image.pixel(outside), QColor(0, 0, 200).darker(140).rgb());

    SetChartView3D(plot, false);
    EXPECT_EQ(bars->Depth, 0);
    EXPECT_EQ(area->Depth, 0);
    EXPECT_TRUE(bars->SideFace(1, 3).isEmpty());
}
