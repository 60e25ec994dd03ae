#include "batch/print/charts/BPGapSumCharts.h"

#include "batch/print/BPGapSumPrint.h"
#include "batch/print/BPPdfTarget.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportTemplate.h"
#include "ui/foundation/ColorRoutines.h"

#include "../../../ui/UiTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

class TChartsEnvironment : public TUiTestEnvironment
{
public:
    TChartsEnvironment() : TUiTestEnvironment("zarq_batch_charts_tests") {}
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TUiTestEnvironment::SetUp();
    }
};

[[maybe_unused]] ::testing::Environment* const ChartsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TChartsEnvironment);

QString PdfText(const QString& aFile)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aFile, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

const TColor Red = MakeColor(200, 0, 0);
const TColor Blue = MakeColor(0, 0, 200);

// Four participants: two in their thirties; Social Security replaces 20 to
// 50 % of their need, their accounts 30 to 60 %.
class GapSummaryChartsTest : public ::testing::Test
{
protected:
    GapSummaryChartsTest()
    {
        const struct { double Age, Income, SS, Account, Shortfall; } rows[] = {
            {25, 28000, 30, 30, 40}, {35, 45000, 40, 60, 0}, {38, 61000, 50, 40, 10}, {62, 90000, 20, 30, 50}};
        for (const auto& r : rows) {
            TBPGapSumClient& c = Summary.AddClient();
            c.Age = r.Age;
            c.Income = r.Income;
            c.SSIncomePercent = r.SS;
            c.AccountIncomePercent = r.Account;
            c.ShortFallPercent = r.Shortfall;
            c.RetireIncomePercent = 100 - r.Shortfall;
        }
        Layout.SummaryOptions.Colors = {Red, Blue};
        Layout.ChartOptions.SSActColor = MakeColor(1, 2, 3);
        Layout.ChartOptions.PreTaxActColor = MakeColor(4, 5, 6);
        Layout.ChartOptions.ShortfallColor = MakeColor(7, 8, 9);
    }
    void Apply(const std::vector<TBGSummaryChart>& aCharts)
    {
        Layout.SummaryOptions.Charts = aCharts;
        ApplyGapSummaryLayout(Layout, Summary, Print);
        Print.FillData();
    }

    TBatchGapReportLayout Layout;
    TBPGapSummary Summary;
    TdmBPGapSumPrint Print{Layout};
};

} // namespace

TEST_F(GapSummaryChartsTest, TheLayoutChoosesWhichChartsPrintAndInWhatOrder)
{
    // An id the report has no picture for never prints.
    Apply({{bgscIncomeSources, true}, {99, true}, {bgscAgeRange, true}, {bgscIncomeRange, false}});
    EXPECT_EQ(Print.PrintedCharts(), (std::vector<int>{bgscIncomeSources, bgscAgeRange}));
    TChartItem item;
    EXPECT_FALSE(Print.GetChartItem(99, item));
    ASSERT_TRUE(Print.GetChartItem(bgscAgeRange, item));
    EXPECT_EQ(item.Order, 2);
    EXPECT_EQ(item.Name, QStringLiteral("BPGapSumAgeRange"));
    EXPECT_EQ(Print.ColorPalette(), (std::vector<TColor>{Red, Blue}));
    EXPECT_EQ(Print.ColorSS, MakeColor(1, 2, 3));
    EXPECT_EQ(Print.ColorShortfall, MakeColor(7, 8, 9));

    // The next run's layout alone decides: a chart it leaves out does not print.
    Layout.SummaryOptions.Colors.clear();
    Apply({{bgscYosRange, true}});
    EXPECT_EQ(Print.PrintedCharts(), (std::vector<int>{bgscYosRange}));
    EXPECT_TRUE(Print.ColorPalette().empty());
    Apply(TBGSummaryOptions::DefaultCharts());
    EXPECT_EQ(Print.PrintedCharts(), (std::vector<int>{bgscAgeRange, bgscIncomeRange, bgscYosRange, bgscContribRange,
                                                      bgscReplaceRange, bgscIncomeSources}));
}

TEST_F(GapSummaryChartsTest, ChartsShowTheBandsAndTheIncomeSources)
{
    Apply(TBGSummaryOptions::DefaultCharts());
    QCustomPlot age;
    ASSERT_TRUE(BuildGapSummaryChart(age, Print, bgscAgeRange));
    // The five age bands; the two in their thirties are half of the four.
    ASSERT_EQ(age.plottableCount(), 5);
    const double shares[] = {25, 50, 0, 0, 25};
    for (int i = 0; i < 5; ++i) {
        auto* bar = qobject_cast<QCPBars*>(age.plottable(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->data()->at(0)->value, shares[i]) << i;
        // The layout's colours in turn.
        EXPECT_EQ(bar->brush().color(), ToQColor(i % 2 == 0 ? Red : Blue)) << i;
    }
    EXPECT_EQ(age.plottable(1)->name(), QStringLiteral("30 to 39"));

    QCustomPlot sources;
    ASSERT_TRUE(BuildGapSummaryChart(sources, Print, bgscIncomeSources));
    ASSERT_EQ(sources.plottableCount(), 3);
    // Averages over the four: (30+40+50+20)/4, (30+60+40+30)/4, (40+0+10+50)/4.
    const double averages[] = {35, 40, 25};
    const TColor colors[] = {MakeColor(1, 2, 3), MakeColor(4, 5, 6), MakeColor(7, 8, 9)};
    for (int i = 0; i < 3; ++i) {
        auto* bar = qobject_cast<QCPBars*>(sources.plottable(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->data()->at(0)->value, averages[i], 1e-9) << i;
        EXPECT_EQ(bar->brush().color(), ToQColor(colors[i])) << i;
    }
    QCustomPlot none;
    EXPECT_FALSE(BuildGapSummaryChart(none, Print, 99));
}

TEST_F(GapSummaryChartsTest, PicturesByNameTakeThePrintedChartsInTurn)
{
    Apply({{bgscIncomeSources, true}, {bgscAgeRange, true}, {bgscIncomeRange, false}});
    TZARQReportGraphics graphics;
    for (const char* name : {"BPGapSumChart1", "BPGapSumChart2", "BPGapSumChart3", "bpgapsumincomerange", "Other"})
        graphics.Add(QLatin1String(name), QRect(0, 0, 400, 300));
    GetGapSummaryGraphics(Print, graphics);
    EXPECT_EQ(graphics.At(0).Tag, bgscIncomeSources);
    EXPECT_FALSE(graphics.At(0).Metafile.isNull());
    EXPECT_EQ(graphics.At(0).Bitmap.size(), QSize(400, 300));
    EXPECT_EQ(graphics.At(1).Tag, bgscAgeRange);
    EXPECT_TRUE(graphics.At(2).Metafile.isNull()) << "a slot past the printed charts stays empty";
    // A chart asked for by its own name is drawn, printed or not.
    EXPECT_EQ(graphics.At(3).Tag, bgscIncomeRange);
    EXPECT_FALSE(graphics.At(3).Metafile.isNull());
    EXPECT_TRUE(graphics.At(4).Metafile.isNull());
}

TEST_F(GapSummaryChartsTest, TheSummaryReportPrintsItsChartsOnAPageOfTheirOwn)
{
    struct Case
    {
        std::vector<TBGSummaryChart> Charts;
        bool Grids;
        std::vector<const char*> Present;
        std::vector<const char*> Absent;
    };
    const Case cases[] = {
        {{{bgscAgeRange, true}, {bgscIncomeSources, true}, {bgscIncomeRange, false}}, true,
         {"Participants by Range", "$30,000 to $49,999", "Participants by Age", "Average Retirement Income Sources",
          "Shortfall"},
         {"Participants by Annual Income"}},
        // No chart to print: the tables stay even without grids.
        {{{bgscAgeRange, false}}, false, {"Participants by Range", "$30,000 to $49,999"},
         {"Participants by Age", "Average Retirement Income Sources"}},
        // Without grids the charts alone show the bands.
        {{{bgscAgeRange, true}}, false, {"Participants by Age", "Assumptions", "Comparison with Earlier Runs"},
         {"Participants by Range", "$30,000 to $49,999"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        Layout.SummaryOptions.VisibleGrids = c.Grids;
        Apply(c.Charts);
        TPipelineSet pipelines;
        Print.AddPipelines(pipelines);
        QTemporaryDir out;
        TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchGapSum2111.rpt")), pipelines,
                            out.path(), QStringLiteral("Summary.pdf"));
        target.Hooks.ReportGraphics = [this](TZARQReportGraphics& aGraphics) { GetGapSummaryGraphics(Print, aGraphics); };
        bool stop = false;
        target.PrintReport(QStringLiteral("Participant Gap Summary"), stop);
        ASSERT_EQ(target.Written.size(), 1);
        const QString text = PdfText(target.Written[0]);
        for (const char* expected : c.Present)
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
        for (const char* absent : c.Absent)
            EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
        if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
            QFile::copy(target.Written[0], QDir(dir).filePath(QStringLiteral("batch-summary-charts-%1.pdf").arg(n)));
    }
}
