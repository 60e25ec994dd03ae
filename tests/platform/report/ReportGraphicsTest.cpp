#include "ReportTestSupport.h"

#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportTemplate.h"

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

TEST(ReportGraphicsTest, ImageNamesTellWhatTheImageShows)
{
    struct TCase
    {
        const char* Name;
        TReportImageKind Kind;
        const char* Graphic;
        bool Bitmap;
    };
    const TCase cases[] = {
        {"Growth", TReportImageKind::Graphic, "Growth", false},
        {"Growth_B", TReportImageKind::Graphic, "Growth", true},
        {"Growth_1_B", TReportImageKind::Graphic, "Growth", true},
        {"Growth_2", TReportImageKind::Graphic, "Growth", false},
        {"Growth_12", TReportImageKind::Graphic, "Growth_12", false},   // two digits: the whole name
        {"Growth_x", TReportImageKind::Graphic, "Growth_x", false},
        {"Income_Chart1", TReportImageKind::Graphic, "Income_Chart1", false},
        {"Growth_b", TReportImageKind::Graphic, "Growth_b", false},
        {"imgLiveSignature", TReportImageKind::Live, "imgLiveSignature", false},
        {"IMGLIVEx", TReportImageKind::Live, "IMGLIVEx", false},
        {"ImageLogo", TReportImageKind::Ordinary, "", false},
        {"imagecover", TReportImageKind::Ordinary, "", false},
        {"picCover_B", TReportImageKind::Cover, "", false},
    };
    for (const TCase& c : cases) {
        const TReportImageSlot slot = ReportImageSlot(c.Name);
        EXPECT_EQ(slot.Kind, c.Kind) << c.Name;
        EXPECT_EQ(slot.GraphicName, c.Graphic) << c.Name;
        EXPECT_EQ(slot.UseBitmap, c.Bitmap) << c.Name;
    }
}

// Graphics are asked once a band, by name at their size in screen pixels,
// and print in the form each image asks for; live images are drawn as they
// print; ordinary pictures and slots nobody fills print nothing.
TEST(ReportGraphicsTest, BandImagesAreFilledByTheOwningWindow)
{
    const TReportDefinition def = ReportTemplate::Parse(QStringLiteral(
        "report name=G\n"
        "  band detail height=3\n"
        "    image name=Growth_1 left=0 top=0 width=2 height=1\n"
        "    image name=Growth_2_B left=3 top=0 width=2 height=1\n"
        "    image name=imgLiveSignature left=0 top=1.5 width=1.5 height=0.5\n"
        "    image name=ImageLogo left=3 top=1.5 width=1 height=1\n"
        "    image name=Missing left=5 top=1.5 width=1 height=1\n"
        "  end\nend\n"));
    QStringList asked;
    QList<QRect> rects;
    QStringList live;
    TReportHooks hooks;
    hooks.ReportGraphics = [&](TZARQReportGraphics& aGraphics) {
        for (int i = 0; i < aGraphics.Count(); ++i) {
            TZARQReportGraphic& g = aGraphics.At(i);
            asked << g.ChartName();
            rects << g.Rect;
            if (g.ChartName() != QLatin1String("Growth"))
                continue;
            g.Bitmap = QImage(g.Rect.size(), QImage::Format_RGB32);
            g.Bitmap.fill(Qt::red);
            QPainter p(&g.Metafile);
            p.fillRect(g.Rect, Qt::blue);
        }
    };
    hooks.LiveImage = [&](TZARQReportGraphic& aGraphic) {
        live << QStringLiteral("%1 %2x%3").arg(aGraphic.ChartName()).arg(aGraphic.Rect.width()).arg(aGraphic.Rect.height());
        aGraphic.UseBitmap = true;
        aGraphic.Bitmap = QImage(aGraphic.Rect.size(), QImage::Format_RGB32);
        aGraphic.Bitmap.fill(Qt::green);
    };
    TPipelineSet pipelines;
    const TPageArchive archive = TReportGenerator(pipelines, hooks).Generate(def);
    ASSERT_EQ(archive.PageCount(), 1);
    // One page; the band is laid out once a pass.
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.mid(0, 2), (QStringList{"Growth", "Missing"}));
    EXPECT_EQ(rects.first(), QRect(0, 0, 192, 96));
    ASSERT_FALSE(live.isEmpty());
    EXPECT_EQ(live.first(), "imgLiveSignature 144x48");

    QList<TArchiveItem> pictures;
    for (const TArchiveItem& item : archive.Pages.at(0).Items)
        if (item.Kind == TArchiveItemKind::Image || item.Kind == TArchiveItemKind::Picture)
            pictures << item;
    ASSERT_EQ(pictures.size(), 3) << "the ordinary picture and the empty slot print nothing";
    EXPECT_EQ(pictures[0].Kind, TArchiveItemKind::Picture);
    EXPECT_EQ(pictures[0].Rect, QRectF(0.5, 0.5, 2, 1));
    EXPECT_EQ(pictures[1].Kind, TArchiveItemKind::Image);
    EXPECT_EQ(pictures[1].Image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(pictures[1].Rect, QRectF(3.5, 0.5, 2, 1));
    EXPECT_EQ(pictures[2].Image.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(pictures[2].Rect, QRectF(0.5, 2, 1.5, 0.5));
}

// A window that draws only one form of a graphic has it printed, whichever
// form the image asks for.
TEST(ReportGraphicsTest, AGraphicDrawnInOneFormPrintsInThatForm)
{
    const TReportDefinition def = ReportTemplate::Parse(QStringLiteral(
        "report name=G\n"
        "  band detail height=2\n"
        "    image name=OnlyBitmap left=0 top=0 width=2 height=1\n"
        "    image name=OnlyPicture_B left=3 top=0 width=2 height=1\n"
        "  end\nend\n"));
    TReportHooks hooks;
    hooks.ReportGraphics = [&](TZARQReportGraphics& aGraphics) {
        for (int i = 0; i < aGraphics.Count(); ++i) {
            TZARQReportGraphic& g = aGraphics.At(i);
            if (g.ChartName() == QLatin1String("OnlyBitmap")) {
                g.UseBitmap = true;
                g.Bitmap = QImage(g.Rect.size(), QImage::Format_RGB32);
                g.Bitmap.fill(Qt::red);
            } else {
                g.UseBitmap = false;
                QPainter p(&g.Metafile);
                p.fillRect(g.Rect, Qt::blue);
            }
        }
    };
    TPipelineSet pipelines;
    const TPageArchive archive = TReportGenerator(pipelines, hooks).Generate(def);
    ASSERT_EQ(archive.PageCount(), 1);
    QList<TArchiveItemKind> kinds;
    for (const TArchiveItem& item : archive.Pages.at(0).Items)
        if (item.Kind == TArchiveItemKind::Image || item.Kind == TArchiveItemKind::Picture)
            kinds << item.Kind;
    EXPECT_EQ(kinds, (QList<TArchiveItemKind>{TArchiveItemKind::Image, TArchiveItemKind::Picture}));
}

} // namespace
