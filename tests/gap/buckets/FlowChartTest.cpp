#include "../../TestPrinters.h"

#include "ui/framework/FlowChart.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QImage Render(TFlowChart& aChart, QSize aSize, int aScale)
{
    QImage image(aSize * aScale, QImage::Format_ARGB32);
    QPainter p(&image);
    aChart.Render(p, QRect(QPoint(0, 0), aSize * aScale), aScale);
    return image;
}

TEST(FlowChart, NeverFewerThanTwoColumns)
{
    TFlowChart chart;
    EXPECT_EQ(chart.NumColumns(), 2);
    chart.SetNumColumns(1);
    EXPECT_EQ(chart.NumColumns(), 2);
    chart.SetNumColumns(4);
    chart.GetColumn(3).AddCylinder(Qt::red, "x", 0.5);
    chart.SetNumColumns(4);
    EXPECT_EQ(chart.GetColumn(3).NumCylinders(), 1) << "the same count leaves the columns";
    EXPECT_THROW(chart.GetColumn(4), std::out_of_range);
    EXPECT_THROW(chart.GetColumn(0).SetCylinder(0, Qt::red, "", 1), std::out_of_range);
}

TEST(FlowChart, AnOverfullColumnIsSqueezedEquallyAboveTheMinimum)
{
    TFlowChart chart;
    TFCColumn& c = chart.GetColumn(1);
    c.AddCylinder(Qt::red, "", 0.7).AddCylinder(Qt::red, "", 0.7).AddCylinder(Qt::red, "", 0.0);
    Render(chart, {400, 500}, 1);
    const int spacing = chart.CylinderSpacing();
    const int avail = c.CylinderHeight - chart.CylinderDepth() + spacing;
    // The empty one keeps the minimum slot of 25 pixels plus the spacing.
    EXPECT_EQ(c.Cylinders[2].Height, 25);
    EXPECT_EQ(c.Cylinders[0].Height, c.Cylinders[1].Height);
    const int total = c.Cylinders[0].Height + c.Cylinders[1].Height + c.Cylinders[2].Height + 3 * spacing;
    EXPECT_LE(total, avail);
    EXPECT_GE(total, avail - 3) << "the excess is taken, no more";
    EXPECT_EQ(c.Cylinders[2].Bottom + spacing, c.CylinderTop + avail) << "the stack rests on the area's bottom";
}

TEST(FlowChart, AStackTallerThanItsAreaStartsAtTheTopAndRunsBelow)
{
    TFlowChart chart;
    TFCColumn& c = chart.GetColumn(1);
    for (int i = 0; i < 30; ++i)
        c.AddCylinder(Qt::red, "", 0.0);
    Render(chart, {400, 500}, 1);
    EXPECT_EQ(c.Cylinders.front().Top, c.CylinderTop);
    EXPECT_GT(c.Cylinders.back().Bottom, c.CylinderTop + c.CylinderHeight);
}

TEST(FlowChart, APrincipalColumnWithFewerCylindersDrawsTheRest)
{
    TFlowChart chart;
    chart.SetNumColumns(4);
    chart.GetColumn(0).AddCylinder(Qt::green, "$10", 1.0);
    for (int i = 1; i < 4; ++i)
        chart.GetColumn(i).AddCylinder(Qt::green, "$5", 0.3);
    EXPECT_NO_THROW(Render(chart, {600, 400}, 1));
    EXPECT_EQ(chart.GetColumn(1).Cylinders[0].Top, chart.GetColumn(0).Cylinders[0].Top)
        << "the funded column sits level with its principal cylinder";
    EXPECT_GT(chart.GetColumn(2).Cylinders[0].Height, 0);
}

TEST(FlowChart, CondensedAgesShowFirstAndLast)
{
    TFlowChart chart;
    chart.SetNumColumns(6);
    chart.GetColumn(1).SetText(1, "60|61|62|63|64|65|66|67|68|69|70|71", Qt::white);
    Render(chart, {300, 300}, 1);
    EXPECT_TRUE(chart.DrawnTexts().contains("60..71"));
    chart.ColumnProperties().ShowCondensedAges = false;
    chart.GetColumn(1).SetText(1, "60|61|62|63", Qt::white);
    Render(chart, {1200, 300}, 1);
    EXPECT_TRUE(chart.DrawnTexts().contains("61"));
}

TEST(FlowChart, WithoutTheExclusionRowTheTextBlockIsOneRowShorter)
{
    TFlowChart chart;
    chart.GetColumn(1).SetText(3, "ratio", Qt::white);
    Render(chart, {400, 500}, 1);
    const int withRow = chart.GetColumn(1).CylinderTop;
    EXPECT_TRUE(chart.DrawnTexts().contains("ratio"));
    chart.ColumnProperties().ExclusionRatioShowRow = false;
    Render(chart, {400, 500}, 1);
    EXPECT_LT(chart.GetColumn(1).CylinderTop, withRow);
    EXPECT_FALSE(chart.DrawnTexts().contains("ratio"));
}

TEST(FlowChart, AtScaleTwoMarginsPensFontsAndArrowsDouble)
{
    TFlowChart chart;
    chart.SetNumColumns(3);
    chart.GetColumn(0).AddCylinder(Qt::green, "$100", 0.12).AddCylinder(Qt::green, "$100", 0.12);
    chart.GetColumn(1).AddCylinder(Qt::green, "$100", 0.5);
    chart.GetColumn(2).AddCylinder(Qt::green, "$100", 0.5);
    Render(chart, {600, 800}, 1);
    const int left1 = chart.GetColumn(0).Left;
    const int font1 = chart.LastMoneyFontSize();
    Render(chart, {600, 800}, 2);
    EXPECT_EQ(chart.GetColumn(0).Left, 2 * left1);
    EXPECT_EQ(chart.LastMoneyFontSize(), 2 * font1);
    EXPECT_EQ(chart.PenWidth(), 2);
    const int h = chart.GetColumn(0).Cylinders[0].Height;
    ASSERT_TRUE(h >= 74 && h <= 148) << h;
    EXPECT_EQ(chart.ArrowHeight(), 74) << "cylinders of 74 to 148 pixels keep the full arrow height";
}

TEST(FlowChart, RendersToPngsThatCanBeLookedAt)
{
    TFlowChart chart;
    chart.SetNumColumns(3);
    TFCColumn& p = chart.GetColumn(0);
    p.SetText(1, "Timespan", Qt::white).SetText(2, "Avg. Monthly Income", Qt::white);
    p.SetText(4, "Principal Amount", QColor(192, 220, 192)).SetText(5, "$150,000", QColor(192, 220, 192));
    p.AddCylinder(chart.CylinderProperties().CurrentColor, "$57,000", 0.4).AddCylinder(chart.CylinderProperties().CurrentColor, "$93,000", 0.6);
    chart.GetColumn(1).SetText(0, "Bucket #1", Qt::black).SetText(1, "Jul-2030...Jun-2031", Qt::white);
    chart.GetColumn(1).AddCylinder(chart.CylinderProperties().CurrentColor, "$57,000", 0.4);
    chart.GetColumn(2).SetText(0, "Bucket #2", Qt::black).SetVertArrow(true).SetArrowText("1 year 6 months");
    chart.GetColumn(2).AddCylinder(chart.CylinderProperties().FutureColor, "$99,000", 0.05)
        .AddCylinder(chart.CylinderProperties().CurrentColor, "$99,000", 0.6);
    for (int scale : {1, 2}) {
        const QImage image = Render(chart, {700, 450}, scale);
        EXPECT_EQ(image.size(), QSize(700, 450) * scale);
        EXPECT_NE(image.pixelColor(chart.GetColumn(1).Cylinders[0].Left + 5, chart.GetColumn(1).Cylinders[0].Top + 40),
                  QColor(Qt::white));
        if (const char* dir = std::getenv("ZARQ_SCREENSHOT_DIR"))
            image.save(QStringLiteral("%1/flowchart_scale%2.png").arg(QString::fromLocal8Bit(dir)).arg(scale));
    }
    EXPECT_TRUE(chart.DrawnTexts().contains("1 year 6 months"));
}

} // namespace
