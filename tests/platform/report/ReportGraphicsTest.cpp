#include "ReportTestSupport.h"

#include "platform/report/ReportGraphics.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(ReportGraphicsTest, NamesSplitIntoBaseAndSubName)
{
    struct TCase
    {
        const char* Name;
        const char* Base;
        const char* Sub;
    };
    for (const TCase& c : {TCase{"Income_Chart12", "Income", "Chart"}, TCase{"Income", "Income", ""},
                           TCase{"Income_123", "Income", ""}, TCase{"A_b_c2", "A", "b_c"}, TCase{"_x", "", "x"}}) {
        EXPECT_EQ(ReportGraphicBaseName(c.Name), c.Base) << c.Name;
        EXPECT_EQ(ReportGraphicSubName(c.Name), c.Sub) << c.Name;
    }
    TZARQReportGraphics graphics;
    graphics.Add("Income_Chart1", QRect(0, 0, 10, 10));
    EXPECT_NE(graphics.ByName("income_chart1"), nullptr);
    EXPECT_EQ(graphics.ByName("Other"), nullptr);
    EXPECT_TRUE(graphics.ByName("INCOME_CHART1")->AllowTransparent);
}

TEST(ReportGraphicsTest, CacheMatchesWholeKeysAndKeepsOneClient)
{
    TReportImageCache cache;
    TReportPicture bitmap;
    bitmap.IsBitmap = true;
    bitmap.Bitmap = QImage(4, 4, QImage::Format_RGB32);
    bitmap.Bitmap.fill(Qt::red);
    TReportPicture vector;
    {
        QPainter p(&vector.Metafile);
        p.drawLine(0, 0, 10, 10);
    }
    cache.Add(7, "Income", QRect(1, 2, 30, 40), bitmap, 0);
    cache.Add(8, "Income", QRect(1, 2, 30, 40), vector, 0);
    bitmap.Bitmap.fill(Qt::blue);  // the cache holds its own copy
    EXPECT_EQ(cache.At(0).Graphic().Bitmap.pixelColor(0, 0), QColor(Qt::red));

    TZARQReportGraphic g("INCOME");
    g.Rect = QRect(1, 2, 30, 40);
    EXPECT_EQ(cache.IndexOf(7, g, 0), 0);
    EXPECT_TRUE(g.UseBitmap);
    EXPECT_EQ(cache.IndexOf(8, g, 0), 1);
    EXPECT_FALSE(g.UseBitmap);
    EXPECT_EQ(cache.IndexOf(7, g, 1), -1);
    g.Rect = QRect(1, 2, 30, 41);
    EXPECT_EQ(cache.IndexOf(7, g, 0), -1);

    cache.RetainClientImages(7);
    EXPECT_EQ(cache.Count(), 1);
    cache.RetainClientImages(7);
    EXPECT_EQ(cache.Count(), 1);
    cache.RetainClientImages(9);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_FALSE(vector.AsPicture()->boundingRect().isEmpty());
}

} // namespace
