#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportMeasure.h"
#include "reports/ReportEngineFunctions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class TReportsTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarq_reports_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QGuiApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const ReportsTestEnv =
    ::testing::AddGlobalTestEnvironment(new TReportsTestEnvironment);

TReportComponent EngineFnLabel(double aWidth)
{
    TReportComponent c;
    c.Rect = QRectF(0, 0, aWidth, 0.2);
    return c;
}

using Fns = TReportEngineFunctions;

TEST(ReportEngineFunctionsTest, EllipsisShortensToFitAndKeepsItsBook)
{
    Fns f;
    const TReportComponent label = EngineFnLabel(1.0);
    const QString longText = "Projected Retirement Account Balance";
    const QString shortText = f.FormatTextWithEllipse(label, longText);
    EXPECT_TRUE(shortText.endsWith("..."));
    EXPECT_LT(ReportMeasure::TextWidth(label.Font, shortText), 1.0);
    EXPECT_TRUE(longText.startsWith(shortText.chopped(3)));
    ASSERT_EQ(f.TruncatedNames().Count(), 1);
    EXPECT_EQ(f.TruncatedNames().At(0).NewName(), shortText);

    // The same text in a label wide enough stays whole and drops its pair.
    EXPECT_EQ(f.FormatTextWithEllipse(EngineFnLabel(20), longText), longText);
    EXPECT_EQ(f.TruncatedNames().Count(), 0);
    EXPECT_EQ(f.FormatTextWithEllipse(label, QString()), QString());

    // Even "..." does not fit: the loop ends, with "..." alone.
    EXPECT_EQ(f.FormatTextWithEllipse(EngineFnLabel(0.01), longText), "...");
    EXPECT_EQ(f.FormatTextWithEllipse(EngineFnLabel(0), "x"), "...");
    f.ResetTruncatedLabels();
    EXPECT_EQ(f.TruncatedNames().Count(), 0);
}

TEST(ReportEngineFunctionsTest, NamedEllipsisMakesAbbreviationsUnique)
{
    Fns f;
    const TReportComponent label = EngineFnLabel(0.9);
    const QStringList texts{"Retirement Savings Plan One", "Retirement Savings Plan Two", "Retirement Savings Plan Three"};
    const QString first = f.FormatNamedTextWithEllipse(label, "RetireGrid", texts.at(0));
    const QString second = f.FormatNamedTextWithEllipse(label, "RetireGrid", texts.at(1));
    const QString third = f.FormatNamedTextWithEllipse(label, "RetireGrid", texts.at(2));
    ASSERT_TRUE(first.endsWith("..."));
    EXPECT_EQ(second, first.left(first.size() - 4) + "2...");
    EXPECT_EQ(third, first.left(first.size() - 4) + "3...");
    // Asked again, a text answers the abbreviation its legend shows.
    EXPECT_EQ(f.FormatNamedTextWithEllipse(label, "RetireGrid", texts.at(1)), second);
    TNamedTruncatedNames* list = f.NamedTruncatedNames().GetByName("retiregrid");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TruncatedNames.Count(), 3);
    // Another list name starts afresh.
    EXPECT_EQ(f.FormatNamedTextWithEllipse(label, "DBOptionGridRecords", texts.at(1)), first);
    EXPECT_EQ(f.NamedTruncatedNames().Count(), 2);
}

TEST(ReportEngineFunctionsTest, ColumnLayouts)
{
    TReportDefinition def;
    Fns::AssignReportColumns(def, 2.5, "0");
    EXPECT_EQ(def.ColumnCount, 2);
    EXPECT_EQ(def.ColumnPositions, (QStringList{"0", "2.5"}));
    Fns::AssignReportColumns(def, 2.5, "0,2.5");
    EXPECT_EQ(def.ColumnCount, 2);
    Fns::AssignReportColumns(def, 1, "0,1,2");
    EXPECT_EQ(def.ColumnCount, 3);
    EXPECT_DOUBLE_EQ(def.ColumnWidth, 1);

    TReportDefinition sub;
    Fns::ConfigRetireAccumBandClmHeader(sub, 0.123456, 2, 3, 1);
    EXPECT_EQ(sub.ColumnCount, 7);
    EXPECT_DOUBLE_EQ(sub.ColumnWidth, 0.1234);
    EXPECT_EQ(sub.ColumnPositions, (QStringList{"0", "0.1234", "0.3702", "0.7404"}));
    EXPECT_DOUBLE_EQ(sub.Margins.left(), 0);

    TReportDefinition report;
    TReportBand band;
    TReportComponent c;
    c.Kind = TComponentKind::SubReport;
    c.Name = "srPayments";
    c.SubReport = std::make_shared<TReportDefinition>();
    band.Components.append(c);
    report.Bands.append(band);
    Fns::ConfigBPReportColumns(report, "SRPAYMENTS", 3, 2.33333);
    const TReportDefinition& bp = *report.Bands[0].Components[0].SubReport;
    EXPECT_EQ(bp.ColumnCount, 3);
    EXPECT_EQ(bp.ColumnPositions, (QStringList{"0", "2.3333", "4.6666"}));
    Fns::ConfigBPReportColumns(report, "srNone", 5, 1);  // not found: nothing
    EXPECT_EQ(bp.ColumnCount, 3);

    EXPECT_DOUBLE_EQ(Fns::GetContribAnalysisColumnWidth(3), 2.5);
    EXPECT_DOUBLE_EQ(Fns::GetContribAnalysisColumnWidth(0), 7.5);
}

struct TBalanceCase
{
    const char* Name;
    int Lengths[4];
    double Width;           // R1's left 0, R4's right at Width
    bool Changes;
    int VisibleTexts;
};

TEST(ReportEngineFunctionsTest, BalanceRowsShareTheWidthByTextLength)
{
    const TBalanceCase cases[] = {
        {"one text takes it all", {40, 0, 0, 0}, 8.0, true, 1},
        {"too narrow to balance", {40, 20, 10, 5}, 4.9 + 6 * 0.05, false, 4},
        {"four texts", {40, 15, 10, 35}, 8.0, true, 4},
        {"nothing to balance", {0, 1, 0, 0}, 8.0, false, 4},
    };
    const double m = 0.05;
    for (const TBalanceCase& bc : cases) {
        TReportComponent r[4];
        TReportComponent d[3];
        for (int i = 0; i < 4; ++i) {
            r[i].Kind = TComponentKind::RichText;
            r[i].Text = QString(bc.Lengths[i], QLatin1Char('x'));
            r[i].Rect = QRectF(i * bc.Width / 4, 0, bc.Width / 4, 0.3);
        }
        for (auto& divider : d)
            divider.Kind = TComponentKind::Line;
        const TReportComponent before = r[0];
        Fns::BGBalanceRichTexts(r[0], r[1], r[2], r[3], d[0], d[1], d[2], m);
        int visible = 0;
        for (const auto& t : r)
            visible += t.Visible;
        EXPECT_EQ(visible, bc.VisibleTexts) << bc.Name;
        EXPECT_EQ(r[0].Rect != before.Rect, bc.Changes) << bc.Name;
        const double available = bc.Width - 6 * m;
        if (std::string(bc.Name) == "one text takes it all") {
            EXPECT_DOUBLE_EQ(r[0].Rect.width(), available);
            EXPECT_FALSE(d[0].Visible || d[1].Visible || d[2].Visible);
        }
        if (std::string(bc.Name) == "four texts") {
            // Average 25: 10 is below half of it (12, x1.2 = 12), 15 below
            // three quarters (18, x1.1 = 16): adjusted 40 16 12 35 of 103.
            EXPECT_NEAR(r[0].Rect.width(), 40.0 / 103 * available, 1e-9);
            EXPECT_NEAR(r[1].Rect.width(), 16.0 / 103 * available, 1e-9);
            EXPECT_NEAR(r[2].Rect.width(), 12.0 / 103 * available, 1e-9);
            EXPECT_NEAR(r[3].Rect.right(), bc.Width - 6 * m + 6 * m, 1e-9);
            EXPECT_NEAR(d[0].Rect.left(), r[0].Rect.right() + m, 1e-9);
            EXPECT_NEAR(r[1].Rect.left(), d[0].Rect.left() + m, 1e-9);
        }
    }
}

TEST(ReportEngineFunctionsTest, MoneyPercentAndFormatTexts)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    struct TCase
    {
        double Value;
        bool Pennies;
        const char* Text;
    };
    for (const TCase& c : {TCase{1234.5, true, "$1,234.50"}, TCase{1234.4, false, "$1,234"}, TCase{0, true, "$0.00"},
                           TCase{-25, false, "($25)"}})
        EXPECT_EQ(Fns::FormatMoney(c.Value, c.Pennies), c.Text) << c.Value;
    EXPECT_EQ(Fns::TrimmedPercent(12.5, 2), "12.5%");
    EXPECT_EQ(Fns::TrimmedPercent(7, 3), "7%");
    EXPECT_EQ(Fns::TrimmedPercent(3.14159, 2), "3.14%");

    EXPECT_EQ(Fns::FormatSimple("Age %s at retirement", "65"), "Age 65 at retirement");
    EXPECT_EQ(Fns::FormatSimple("100%% of %s", "pay"), "100% of pay");
    // Format texts a template could misuse never reach a printf-style call.
    for (const char* bad : {"%d", "%s %s", "%n", "%99999s"})
        EXPECT_THROW(Fns::FormatSimple(bad, "x"), EReportError) << bad;

    EXPECT_EQ(Fns::ppMMToScrrenPixels(25400, 96), 96);
    EXPECT_EQ(Fns::ppMMToScrrenPixels(0, 96), 0);
    EXPECT_DOUBLE_EQ(Fns::MaxFloat(1, 2), 2);
}

TEST(ReportEngineFunctionsTest, FitLineInWidthTakesWordsAndSplitsALongOne)
{
    TReportFont font;
    QString text = "  one two three  ";
    const QString line = Fns::FitLineInWidth(text, font, 0.8);
    EXPECT_FALSE(line.isEmpty());
    EXPECT_LT(ReportMeasure::TextWidth(font, line), 0.8);
    EXPECT_EQ((line + " " + text).simplified(), "one two three");

    QString crlf = "first\r\nsecond";
    EXPECT_EQ(Fns::FitLineInWidth(crlf, font, 5), "first");
    EXPECT_EQ(crlf, "second");

    QString longWord = "Supercalifragilistic";
    const QString part = Fns::FitLineInWidth(longWord, font, 0.5);
    EXPECT_FALSE(part.isEmpty());
    EXPECT_EQ(part + longWord, "Supercalifragilistic");
}

TEST(ReportEngineFunctionsTest, PipelinesComponentsAndMemos)
{
    TMemTablePipeline t("plT");
    t.AddField("A");
    for (int i = 0; i < 3; ++i)
        t.AppendRow({i});
    EXPECT_EQ(Fns::GetDBPipelineRecordCount(&t), 3);
    EXPECT_EQ(Fns::GetDBPipelineRecordCount(nullptr), 0);
    EXPECT_TRUE(Fns::IsLastRecord(&t, 2));
    EXPECT_FALSE(Fns::IsLastRecord(&t, 1));
    EXPECT_TRUE(Fns::IsFirstRecord(&t, 0));
    EXPECT_FALSE(Fns::IsFirstRecord(nullptr, 0));

    TReportBand band;
    for (TComponentKind k : {TComponentKind::Label, TComponentKind::Line, TComponentKind::Label}) {
        TReportComponent c;
        c.Kind = k;
        c.Name = QString::number(band.Components.size());
        band.Components.append(c);
    }
    EXPECT_EQ(Fns::GetClassCount(band, TComponentKind::Label), 2);
    EXPECT_EQ(Fns::GetObjectByClassAndIndex(band, TComponentKind::Label, 1)->Name, "2");
    EXPECT_EQ(Fns::GetObjectByClassAndIndex(band, TComponentKind::Label, 2), nullptr);

    TReportComponent memo;
    memo.Kind = TComponentKind::Memo;
    memo.Text = "Line one\nLine two\nLine three";
    memo.Rect = QRectF(1, 5, 6, 1);
    EXPECT_EQ(Fns::GetMemoLineCount(memo), 3);
    Fns::AdjustFooterMemo(memo);
    EXPECT_NEAR(memo.Rect.bottom(), 6, 1e-9);
    EXPECT_NEAR(memo.Rect.height(), 3 * ReportMeasure::LineHeight(memo.Font), 0.01);
}

class TThrowingDrawer : public IDrawChartImage
{
public:
    std::shared_ptr<const QPicture> DrawChartImage(const QString& aName) override
    {
        if (aName == "bad")
            throw Exception("no chart");
        return std::make_shared<QPicture>();
    }
};

TEST(ReportEngineFunctionsTest, ChartImagesNeverThrowIntoTheReport)
{
    Fns f;
    EXPECT_EQ(f.UpdateChartImage("any"), nullptr);
    TThrowingDrawer drawer;
    f.SetDrawChartImage(&drawer);
    EXPECT_NE(f.UpdateChartImage("good"), nullptr);
    EXPECT_EQ(f.UpdateChartImage("bad"), nullptr);
    f.ClearDrawChartImage();
    EXPECT_EQ(f.UpdateChartImage("good"), nullptr);
    f.SetReportVariable("ClientAge", 64);
    EXPECT_EQ(f.ReportVariable("CLIENTAGE"), QVariant(64));
}

TEST(ReportEngineFunctionsTest, PageBottomStandsAboveThePageFooter)
{
    struct Case
    {
        bool Landscape;
        double FooterHeight;
        bool FooterVisible;
        int Expected; // thousandths of a millimetre
    };
    const Case cases[] = {
        {false, 0.5, true, 254000},  // 11 - 0.5 - 0.5 inches
        {false, 0.5, false, 266700}, // a hidden footer takes no room
        {true, 1.0, true, 177800},   // 8.5 - 0.5 - 1
        {false, 20.0, true, 0},      // never above the page's top
    };
    for (const Case& c : cases) {
        TReportDefinition report;
        report.Landscape = c.Landscape;
        TReportBand footer;
        footer.Kind = TBandKind::PageFooter;
        footer.Height = c.FooterHeight;
        footer.Visible = c.FooterVisible;
        report.Bands.append(footer);
        EXPECT_EQ(TReportEngineFunctions::GetPageBottom(report), c.Expected);
    }
    TReportDefinition plain;
    EXPECT_EQ(TReportEngineFunctions::ppMMToScrrenPixels(TReportEngineFunctions::GetPageBottom(plain), 96), 1008);
}

TEST(ReportEngineFunctionsTest, CircleTextsStayInsideTheirCircle)
{
    const QString header = QStringLiteral("Maximum Pension Option");
    const QString body = QStringLiteral("The survivor receives half of the monthly benefit for life after the "
                                        "retiree dies, paid from the plan.");
    struct Case
    {
        QSize Box;
        double FontSize;
        int HeaderSize;
        int BodySize;
    };
    // Tiny and empty boxes and fonts lay out without dividing by zero or
    // looping; every line printed stays within the circle's box.
    const Case cases[] = {
        {{200, 160}, 10, 12, 9}, {{0, 0}, 10, 12, 9}, {{1, 1}, 10, 12, 9}, {{3, 40}, 10, 12, 9},
        {{-5, 50}, 10, 12, 9},   {{80, 80}, 0, 0, 0},  {{80, 80}, 0.01, 1, 1}, {{30, 30}, 40, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 font %3").arg(c.Box.width()).arg(c.Box.height()).arg(c.FontSize).toStdString());
        TReportFont font;
        font.Size = c.FontSize;
        const TCircleTextLayout main =
            TReportEngineFunctions::PMaxMainCircleLayout(c.Box, font, c.HeaderSize, c.BodySize, header, body);
        const TCircleTextLayout centred = TReportEngineFunctions::PMaxCircleVCenterTextLayout(c.Box, font, body);
        for (const TCircleTextLayout* layout : {&main, &centred}) {
            EXPECT_EQ(layout->Diameter, std::max(0, std::min(c.Box.width(), c.Box.height())));
            for (const TCircleTextLine& line : layout->Lines) {
                EXPECT_GE(line.X, 0) << line.Text.toStdString();
                EXPECT_LE(line.Y, layout->Diameter) << line.Text.toStdString();
            }
        }
    }
}

TEST(ReportEngineFunctionsTest, CircleTextIsCentredAndHeaderComesFirst)
{
    TReportFont font;
    const QSize box(240, 240);
    const TCircleTextLayout main = TReportEngineFunctions::PMaxMainCircleLayout(
        box, font, 14, 9, QStringLiteral("Joint and Survivor"), QStringLiteral("Half of the benefit continues"));
    ASSERT_GE(main.Lines.size(), 2);
    EXPECT_EQ(main.Lines.first().Font.Size, 14);
    EXPECT_EQ(main.Lines.last().Font.Size, 9);
    QString all;
    for (const TCircleTextLine& line : main.Lines) {
        all += line.Text + QLatin1Char(' ');
        // Each line is centred on the circle's middle, give or take a pixel.
        const int width = int(ReportMeasure::TextWidth(line.Font, line.Text) * 96);
        EXPECT_NEAR(line.X + width / 2.0, 120.0, 1.5) << line.Text.toStdString();
    }
    EXPECT_EQ(all.simplified(), "Joint and Survivor Half of the benefit continues");
    // As much room above the text as below it, to within a layout step.
    const int m = int(240 * 0.05);
    const int lastBottom = main.Lines.last().Y + int(ReportMeasure::LineHeight(main.Lines.last().Font) * 96);
    const int above = main.Lines.first().Y - m;
    const int below = 240 - m - lastBottom;
    EXPECT_LE(std::abs(above - below), int(ReportMeasure::LineHeight(main.Lines.last().Font) * 96));
}

TEST(ReportEngineFunctionsTest, CircleTextThatOverflowsStartsAtTheFirstOffset)
{
    TReportFont font;
    font.Size = 9;
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("word ");
    const TCircleTextLayout layout = TReportEngineFunctions::PMaxCircleVCenterTextLayout(QSize(60, 60), font, body);
    ASSERT_FALSE(layout.Lines.isEmpty());
    const int m = int(60 * 0.04);
    const int step = int(ReportMeasure::LineHeight(font) * 96) / 3;
    EXPECT_EQ(layout.Lines.first().Y, step + m);
}

TEST(ReportEngineFunctionsTest, CirclesAreDrawnWithThePaintersBrush)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setBrush(QColor(Qt::blue));
        painter.setPen(Qt::black);
        TReportFont font;
        TReportEngineFunctions::PMaxDrawMainCircle(painter, QSize(100, 100), font, 10, 8, QStringLiteral("A"),
                                                   QStringLiteral("B"));
    }
    EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(99, 1), QColor(Qt::white));
}

} // namespace
