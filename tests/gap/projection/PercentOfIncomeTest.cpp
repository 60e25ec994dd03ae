// The percent-of-income thermometer: its scale, its label count, where the
// level and the footer go, and a picture of it.

#include "../../TestPrinters.h"

#include "gap/projection/ChartPercentOfIncome.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(PercentOfIncomeTest, TheScaleTopsAtTheNextStepAndNeverBelowAHundred)
{
    struct TCase
    {
        int Percent, Max;
    } cases[] = {{0, 100}, {75, 100}, {100, 100}, {101, 125}, {130, 150}, {499, 500},
                 {500, 500}, {620, 650}, {999, 1000}, {1000, 1000}, {1234, 1300}};
    for (const TCase& c : cases)
        EXPECT_EQ(TChartPercentOfIncome::ScaleMax(c.Percent), c.Max) << c.Percent;
}

TEST(PercentOfIncomeTest, AShortBarShowsOnlyZeroAndTheMaximum)
{
    struct TCase
    {
        int BarHeight, Labels;
    } cases[] = {{70, 2}, {79, 2}, {80, 5}, {119, 5}, {120, 6}, {199, 6}, {200, 11}};
    for (const TCase& c : cases)
        EXPECT_EQ(TChartPercentOfIncome::ScaleLabelCount(c.BarHeight, 10), c.Labels) << c.BarHeight;
}

TEST(PercentOfIncomeTest, TheLevelStandsAtThePercentOfTheBar)
{
    TChartPercentOfIncome panel;
    panel.SetAllowScaling(false);
    panel.SetHeader(QStringLiteral("Percent of Income Needed"));
    panel.SetFooter(QStringLiteral("Projected Income"));
    const QRect area(0, 0, 320, 400);
    struct TCase
    {
        int Percent;
        double Fraction;
    } cases[] = {{0, 1.0}, {75, 0.25}, {100, 0.0}, {130, 20.0 / 150.0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Percent);
        panel.SetPercent(c.Percent);
        const QImage image = panel.CreateBitmap(area);
        EXPECT_EQ(image.size(), QSize(321, 401));
        const auto& l = panel.LastLayout();
        EXPECT_EQ(l.Level, l.Bar.top() + static_cast<int>(l.Bar.height() * c.Fraction));
        EXPECT_GT(l.ChartTop, l.Header.bottom());
        EXPECT_LT(l.ChartBottom, l.Footer.top());
    }
    // Without a header the chart starts at the top.
    panel.SetHeader(QString());
    panel.CreateBitmap(area);
    EXPECT_EQ(panel.LastLayout().ChartTop, 0);
}

TEST(PercentOfIncomeTest, AFooterAtTheRightThatTheCaptionReachesMovesUnderTheChart)
{
    TChartPercentOfIncome panel;
    panel.SetAllowScaling(false);
    panel.SetFooterPosition(cfpBottomRight);
    panel.SetFooter(QStringLiteral("Income"));
    panel.SetPercent(100);
    panel.SetTargetCaption(QStringLiteral("Target"));
    panel.CreateBitmap(QRect(0, 0, 300, 300));
    EXPECT_FALSE(panel.LastLayout().FooterMovedToBottom);
    // At 0 % the caption block sits at the bar's bottom, where the footer is.
    panel.SetPercent(0);
    panel.SetTargetSubCaption(QStringLiteral("a long sub-caption that wraps over several lines of text"));
    panel.CreateBitmap(QRect(0, 0, 300, 300));
    EXPECT_TRUE(panel.LastLayout().FooterMovedToBottom);
}

// A picture for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST(PercentOfIncomeTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TChartPercentOfIncome panel;
    panel.SetHeader(QStringLiteral("Percent of Retirement Income Needed"));
    panel.SetFooter(QStringLiteral("The projected average monthly income in retirement is $4,500."));
    panel.SetTargetCaption(QStringLiteral("75%"));
    panel.SetTargetSubCaption(QStringLiteral("of the income needed"));
    panel.SetShowTopLine(true);
    panel.SetShowBarBorder(true);
    panel.SetIncomeColor(QColor(0x2E, 0x7D, 0x32));
    panel.SetShortfallColor(QColor(0xE5, 0x39, 0x35));
    panel.SetPercent(75);
    EXPECT_TRUE(panel.CreateBitmap(QRect(0, 0, 360, 420)).save(dir + QStringLiteral("/percent-of-income.png")));
}
