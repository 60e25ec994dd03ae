#include "foundation/settings/BaseConfig.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/Skins.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QCoreApplication>
#include <QPicture>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

TEST(ChartConfig, StyleThenColoursForScreenAndPrint)
{
    QCustomPlot chart;
    TChartConfig::ConfigChart(chart);
    EXPECT_TRUE(chart.yAxis->grid()->visible());
    EXPECT_EQ(chart.yAxis->grid()->pen().style(), Qt::DotLine);
    EXPECT_FALSE(chart.xAxis->grid()->visible());
    EXPECT_FALSE(chart.xAxis2->visible());
    TChartConfig::ConfigChart(chart, true);
    EXPECT_TRUE(chart.xAxis->grid()->visible());

    GetSkinColorMgr().SetUseSkins(true);
    GetSkinColorMgr().SetSkinName(QStringLiteral("Office2013DarkGray"));
    TChartConfig::ConfigureChartColors(cctDisplay, chart);
    EXPECT_EQ(chart.xAxis->tickLabelColor(), GetSkinColorMgr().ContentTextColor);
    TChartConfig::ConfigureChartColors(cctPrinting, chart);
    EXPECT_EQ(TChartConfig::GetFontColor(cctPrinting), QColor(Qt::black));
    GetSkinColorMgr().SetSkinName(QStringLiteral("Office2013White"));
    FreeConfig();
}

TEST(ChartConfig, ResolutionChangeRecoloursTheWindowsChartsOnceCreated)
{
    struct DpiWindow : TZARQBaseForm
    {
        DpiWindow()
        {
            auto* inner = new QWidget(this);
            Chart = new QCustomPlot(inner);
        }
        QCustomPlot* Chart;
        int DpiHooks = 0;
        void AfterDpiChanged() override { ++DpiHooks; }
    } window;
    const QColor stale(1, 2, 3);
    window.Chart->xAxis->setTickLabelColor(stale);
    window.DoAfterMonitorDpiChanged();
    EXPECT_EQ(window.Chart->xAxis->tickLabelColor(), stale); // not before AfterCreate
    EXPECT_EQ(window.DpiHooks, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.AfterCreateCalled());
    window.DoAfterMonitorDpiChanged();
    EXPECT_EQ(window.Chart->xAxis->tickLabelColor(), GetSkinColorMgr().ContentTextColor);
    EXPECT_EQ(window.DpiHooks, 1);
    FreeConfig();
}

TEST(ChartRoutines, ChartDrawsIntoAVectorPictureAndLeavesTheScreenAsItWas)
{
    QCustomPlot chart;
    SetChartScreenBackground(chart, Qt::darkGray);
    chart.addGraph()->setData({1, 2, 3}, {1, qQNaN(), 3});
    chart.rescaleAxes();
    QPicture picture;
    DrawChartToPicture(chart, QSize(400, 300), picture);
    EXPECT_GT(picture.size(), 0u);
    EXPECT_FALSE(picture.boundingRect().isEmpty());
    const QImage image = DrawChartToImage(chart, QSize(200, 100));
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(ChartScreenBackground(chart), QColor(Qt::darkGray));
    EXPECT_EQ(chart.toPixmap(20, 20).toImage().pixelColor(1, 1), QColor(Qt::darkGray));
}

} // namespace
