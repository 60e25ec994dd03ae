// A legend under the plot, laid out in rows: as many columns as the chart's
// width holds, so that every entry shows whole however wide the chart is.

#include "ui/foundation/ChartRoutines.h"

#include <gtest/gtest.h>

#include <qcustomplot.h>

namespace {

// A chart of aWidth with a row legend under the plot, five columns at most,
// its series named as a federal couple's incomes are.
struct TLegendChart
{
    explicit TLegendChart(int aWidth)
    {
        Plot.resize(aWidth, 400);
        Plot.setViewport(QRect(0, 0, aWidth, 400));
        for (const char* name : {"Social Security (Sam)", "Social Security (Pat)", "Federal Savings Plan (Pat)",
                                 "FERS (Federal Employees Retirement System)", "Shortfall"}) {
            QCPGraph* g = Plot.addGraph();
            g->setName(QLatin1String(name));
        }
        QCPLayoutGrid* grid = Plot.plotLayout();
        grid->addElement(1, 0, Plot.legend);
        grid->setRowStretchFactor(1, 0.001);
        Plot.legend->setVisible(true);
        Plot.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        Plot.legend->setWrap(5);
        Plot.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        FitChartLegendColumns(Plot, 5);
        Plot.replot();
    }
    QCustomPlot Plot;
};

} // namespace

TEST(ChartLegendColumns, EveryEntryShowsWholeInTheChartsWidth)
{
    for (const int width : {600, 900, 1400}) {
        SCOPED_TRACE(width);
        TLegendChart chart(width);
        QCPLegend* legend = chart.Plot.legend;
        for (int i = 0; i < legend->itemCount(); ++i) {
            QCPAbstractLegendItem* item = legend->item(i);
            if (!item)
                continue;
            SCOPED_TRACE(i);
            EXPECT_GE(item->outerRect().width(), item->minimumOuterSizeHint().width());
            EXPECT_LE(item->outerRect().right(), width);
        }
    }
}

TEST(ChartLegendColumns, AWideChartKeepsTheMostColumnsANarrowOneWrapsToMoreRows)
{
    TLegendChart wide(1400);
    EXPECT_EQ(wide.Plot.legend->wrap(), 5);
    TLegendChart narrow(600);
    EXPECT_LT(narrow.Plot.legend->wrap(), 5);
    EXPECT_GE(narrow.Plot.legend->wrap(), 1);
    // Widened, the narrow chart takes its columns back.
    narrow.Plot.setViewport(QRect(0, 0, 1400, 400));
    narrow.Plot.resize(1400, 400);
    narrow.Plot.replot();
    EXPECT_EQ(narrow.Plot.legend->wrap(), 5);
}
