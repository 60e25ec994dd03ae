#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ColorRoutines.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(ColorRoutines, BlendColorRoundsHalvesToEvenAndTreatsSystemColoursAsBlack)
{
    EXPECT_EQ(BlendColor(clBlack, clWhite, 0.5), MakeColor(128, 128, 128));
    EXPECT_EQ(BlendColor(clBlack, clWhite, 0.0), clBlack);
    EXPECT_EQ(BlendColor(clBlack, clWhite, 1.0), clWhite);
    EXPECT_EQ(BlendColor(-5, MakeColor(100, 0, 0), 0.5), MakeColor(50, 0, 0));
    EXPECT_EQ(BlendColor(MakeColor(200, 0, 0), MakeColor(255, 0, 0), 2.0), MakeColor(255, 0, 0));
}

TEST(ColorRoutines, GradientFillsBetweenTheEnds)
{
    QList<TColor> colors(3);
    BuildColorGradient(MakeColor(0, 0, 0), MakeColor(255, 0, 0), colors);
    EXPECT_EQ(colors, (QList<TColor>{MakeColor(0, 0, 0), MakeColor(85, 0, 0), MakeColor(255, 0, 0)}));
    QList<TColor> one(1);
    BuildColorGradient(clWhite, clBlack, one);
    EXPECT_EQ(one.front(), clWhite);
}

TEST(ColorRoutines, ShiftAndClamp)
{
    EXPECT_EQ(ShiftColor(MakeColor(250, 10, 128), 10), MakeColor(255, 20, 138));
    EXPECT_EQ(ClampColorChannel(255), 255);
    EXPECT_EQ(ClampColorChannel(0), 0);
    EXPECT_EQ(ClampColorChannel(-3), 0);
    EXPECT_EQ(ClampColorChannel(100), 100);
}

TEST(ColorRoutines, PaletteRepeatsLighterThenDarker)
{
    const QList<TColor> palette{MakeColor(100, 100, 100), MakeColor(120, 60, 30), MakeColor(10, 200, 10),
        MakeColor(0, 0, 200)};
    EXPECT_EQ(PaletteColor(palette, 1), palette[1]);
    EXPECT_EQ(PaletteColor(palette, 5), ShiftColorReadable(palette[1], 50));
    EXPECT_EQ(PaletteColor(palette, 5), MakeColor(170, 110, 80));
    // Too dark after -50 (70, 10, 0): lighter by half instead.
    EXPECT_EQ(PaletteColor(palette, 9), MakeColor(145, 85, 55));
    EXPECT_EQ(PaletteColor(palette, 12), palette[0]);
    EXPECT_EQ(PaletteColor({}, 3), clNone);
    // Too bright after +50: shifted the other way by half instead.
    EXPECT_EQ(PaletteColor({MakeColor(200, 200, 200)}, 1), MakeColor(175, 175, 175));
}

TEST(ColorRoutines, BrightnessAndLuminance)
{
    EXPECT_DOUBLE_EQ(ColorBrightness(MakeColor(100, 0, 0)), 30.0);
    EXPECT_EQ(ColorLuminance(MakeColor(5, 0, 5)), 2); // 1.5 + 0.55 = 2.05
    EXPECT_EQ(ColorLuminance(clWhite), 255);
}

TEST(ColorRoutines, QColorRoundTripAndNone)
{
    EXPECT_EQ(FromQColor(ToQColor(MakeColor(1, 2, 3))), MakeColor(1, 2, 3));
    EXPECT_FALSE(ToQColor(clNone).isValid());
    EXPECT_EQ(ToQColor(MakeColor(255, 0, 0)), QColor(Qt::red));
}

TEST(WrapTextToWidth, ShortTextComesBackAndLongTextBreaksAfterBlanks)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QString title = QStringLiteral("Projected Retirement Income By Year");
    EXPECT_EQ(WrapTextToWidth(metrics, title, QStringLiteral("\n"), 10000, {QLatin1Char(' ')}), title);
    EXPECT_EQ(WrapTextToWidth(metrics, title, QStringLiteral("\n"), 0, {QLatin1Char(' ')}), title);
    const int width = metrics.horizontalAdvance(QStringLiteral("Retirement Income")) + 2;
    const QString wrapped = WrapTextToWidth(metrics, title, QStringLiteral("\n"), width, {QLatin1Char(' ')});
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.join(QString()), title);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_LT(metrics.horizontalAdvance(lines[i].trimmed()), width) << lines[i].toStdString();
        if (i + 1 < lines.size()) {
            EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << lines[i].toStdString();
        }
    }
}

TEST(WrapTextToWidth, AWordWiderThanTheWidthStandsAlone)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int width = metrics.horizontalAdvance(QStringLiteral("ab cd"));
    EXPECT_EQ(WrapTextToWidth(metrics, QStringLiteral("ab Supercalifragilistic cd"), QStringLiteral("|"), width,
                  {QLatin1Char(' ')}),
        QStringLiteral("ab |Supercalifragilistic |cd"));
}
