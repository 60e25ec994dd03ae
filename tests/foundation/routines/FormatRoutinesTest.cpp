#include "foundation/routines/FormatRoutines.h"

#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"
#include "../../TestPrinters.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const TFormatSettings& US()
{
    static const TFormatSettings s = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    return s;
}

const TFormatSettings& German()
{
    static const TFormatSettings s = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    return s;
}

QVariant Money(double v) { return QVariant::fromValue(Currency(v)); }

struct FormatCase
{
    const char* format;
    QVariantList args;
    const char* expected;
};

} // namespace

TEST(Format, IntegersTextsIndexesAndWidths)
{
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"%.5d", {-12}, "-00012"},
        {"%d", {qlonglong(-9007199254740993LL)}, "-9007199254740993"},
        {"%u", {-2}, "4294967294"},
        {"%u", {qlonglong(-2)}, "18446744073709551614"},
        {"%x", {255}, "FF"},
        {"%.4X", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%s and %s", {QStringLiteral("salt"), QStringLiteral("pepper")}, "salt and pepper"},
        {"%.2s|%-6s|%6s", {QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("ab")}, "ab|ab    |    ab"},
        {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b a"},
        {"%d %d %d %0:d %3:d", {1, 2, 3, 4}, "1 2 3 1 4"},
        {"[%*d]", {5, 42}, "[   42]"},
        {"[%-*.*f]", {8, 1, 2.25}, "[2.3     ]"},
        {"[%*d]", {-4, 7}, "[7   ]"},
        {"100%% of %d%%", {5}, "100% of 5%"},
        {"%p", {qulonglong(0xBEEF)}, "000000000000BEEF"},
        {"no specifiers", {}, "no specifiers"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args, US()), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, FloatsRoundHalvesAwayFromZeroOnTheirDecimalText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        // 2.675 and 1.005 lie just below the half as doubles; their text does not.
        {"%f", {2.675}, "2.68"},
        {"%.2f", {1.005}, "1.01"},
        {"%.2f", {0.125}, "0.13"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%f", {-0.001}, "0.00"},
        {"%.3f", {1e-10}, "0.000"},
        {"%f", {1234567.891}, "1234567.89"},
        // At most 18 decimals, the digits beyond 15 being zeros.
        {"%.20f", {0.1}, "0.100000000000000000"},
        {"%n", {4552.2176}, "4,552.22"},
        {"%.0n", {-1234567.5}, "-1,234,568"},
        {"%e", {2.345}, "2.34500000000000E+000"},
        {"%.3e", {-1234.5}, "-1.23E+003"},
        {"%.2e", {0.000123456}, "1.2E-004"},
        {"%e", {0.0}, "0.00000000000000E+000"},
        {"%g", {2.2}, "2.2"},
        {"%.2g", {123.456}, "1.2E2"},
        {"%g", {1e20}, "1E20"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%g", {1.0 / 3.0}, "0.333333333333333"},
        {"%g", {0.1 + 0.2}, "0.3"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-1234.5}, "($1,234.50)"},
        {"%.0m", {1234.5}, "$1,235"},
        {"%m", {-0.004}, "$0.00"},
        {"%f|%e", {nan, -inf}, "NAN|-INF"},
        // Money values keep all four decimals: 2.675 is exact here.
        {"%.2f", {Money(2.675)}, "2.68"},
        {"%g", {Money(1234.5678)}, "1234.5678"},
        {"%m", {Money(-10.5)}, "($10.50)"},
        {"%f", {float(0.5f)}, "0.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args, US()), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, LocaleSeparatorsAndMoneyLayout)
{
    EXPECT_EQ(Format(QStringLiteral("%n"), {4552.2176}, German()), QStringLiteral("4.552,22"));
    EXPECT_EQ(Format(QStringLiteral("%.1f"), {-0.25}, German()), QStringLiteral("-0,3"));
    const QString euro = Format(QStringLiteral("%m"), {-1234.5}, German());
    EXPECT_TRUE(euro.startsWith(QStringLiteral("-1.234,50"))) << euro.toStdString();
    EXPECT_TRUE(euro.endsWith(QStringLiteral("\u20AC"))) << euro.toStdString();

    // Yen have no decimals.
    const auto yen = TFormatSettings::FromLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(yen.CurrencyDecimals, 0);
    EXPECT_TRUE(Format(QStringLiteral("%m"), {1234.5}, yen).endsWith(QStringLiteral("1,235")));

    // The process-wide settings follow the scoped locale and come back after it.
    {
        TFormatLocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(Format(QStringLiteral("%.2f"), {1.5}), QStringLiteral("1,50"));
        EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1,5"));
        {
            TFormatLocaleScope inner(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
        }
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1.234,50"));
    }
}

TEST(Format, BadFormatsAndArgumentsRaise)
{
    const FormatCase cases[] = {
        {"%d", {1.5}, nullptr},
        {"%d", {true}, nullptr},
        {"%f", {1}, nullptr},
        {"%s", {1}, nullptr},
        {"%d", {}, nullptr},
        {"%d %d", {1}, nullptr},
        {"%5:d", {1}, nullptr},
        {"%", {1}, nullptr},
        {"abc %5", {1}, nullptr},
        {"%q", {1}, nullptr},
        {"%*d", {QStringLiteral("x"), 1}, nullptr},
        {"%2000000d", {1}, nullptr},
        {"%d", {QVariant()}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Format(QString::fromUtf8(c.format), c.args, US()), EConvertError) << c.format;

    try {
        Format(QStringLiteral("x %5.2d y"), {}, US());
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No argument for format '%5.2d'"));
    }
    try {
        Format(QStringLiteral("%-3f"), {7}, US());
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format '%-3f' invalid or incompatible with argument"));
    }
}

TEST(FormatFloat, PicturesSectionsAndExponents)
{
    struct Case { const char* format; double value; const char* expected; };
    const Case cases[] = {
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.125, "-0.13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", -0.4, "0"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", 0, "0"},
        {"#.##", 0, ""},
        {"0.##", 1.5, "1.5"},
        {"0.##", 1, "1"},
        {"0.0#", 1, "1.0"},
        {"000", 7, "007"},
        {"#,##0.00", 5, "5.00"},
        {"#,#00", 5, "05"},
        {".00", 12.5, "12.50"},
        {"000-00-0000", 123456789, "123-45-6789"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.00E-00", 1234.5, "1.23E03"},
        {"0.00e-0", 0.00012345, "1.23e-4"},
        {"0.0E+0", 0, "0.0E+0"},
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;(0.00)", 5, "5.00"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;(0.00);zero", 0.001, "zero"},
        {"0.00;(0.00);zero", -0.001, "zero"},
        {"0.00;;zero", -5, "-5.00"},
        {"'$'#,##0.00", 1234.5, "$1,234.50"},
        {"$#,##0.00", -1234.5, "-$1,234.50"},
        {"0.0 'pct;'", 7.25, "7.3 pct;"},
        {"", 0.1, "0.1"},
        {"0", 1e20, "1E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, US()), QString::fromUtf8(c.expected))
            << c.format << " " << c.value;

    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234567.891, German()), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN(), US()), QStringLiteral("NAN"));
}

TEST(FloatToStr, ShortestGeneralFormWithFifteenDigits)
{
    struct Case { double value; const char* expected; };
    const Case cases[] = {
        {0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {-1.5, "-1.5"},
        {100, "100"},
        {2.675, "2.675"},
        {1.0 / 3.0, "0.333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-2.5e-10, "-2.5E-10"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value, US()), QString::fromUtf8(c.expected)) << c.value;
    EXPECT_EQ(FloatToStr(-1234.5, German()), QStringLiteral("-1234,5"));
}

TEST(CurrToStr, AllDecimalsOfTheMoneyValue)
{
    struct Case { int64_t raw; const char* expected; };
    const Case cases[] = {
        {0, "0"},
        {1, "0.0001"},
        {12345000, "1234.5"},
        {-10000, "-1"},
        {std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrToStr(Currency::FromRaw(c.raw), US()), QString::fromUtf8(c.expected)) << c.raw;
    EXPECT_EQ(CurrToStr(Currency::FromRaw(12345000), German()), QStringLiteral("1234,5"));
}

TEST(FloatToStrF, EachFloatFormat)
{
    struct Case { double value; TFloatFormat format; int precision, digits; const char* expected; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1234.5678, TFloatFormat::ffFixed, 8, 2, "1234.57"},
        {-0.125, TFloatFormat::ffFixed, 15, 2, "-0.13"},
        {2.5, TFloatFormat::ffFixed, 15, 0, "3"},
        {1.23456, TFloatFormat::ffFixed, 3, 4, "1.2300"},            // precision caps the significant digits
        {1234567, TFloatFormat::ffFixed, 4, 2, "1.235E+006"},        // more integer digits than the precision
        {1234567.891, TFloatFormat::ffNumber, 15, 2, "1,234,567.89"},
        {1234.5678, TFloatFormat::ffCurrency, 15, 2, "$1,234.57"},
        {-1234.5, TFloatFormat::ffCurrency, 15, 0, "($1,235)"},
        {1234.5678, TFloatFormat::ffExponent, 4, 2, "1.235E+03"},
        {-0.00012345, TFloatFormat::ffExponent, 3, 0, "-1.23E-4"},
        {0, TFloatFormat::ffExponent, 2, 1, "0.0E+0"},
        {1234.5678, TFloatFormat::ffGeneral, 6, 0, "1234.57"},
        {0.000012345, TFloatFormat::ffGeneral, 3, 2, "1.23E-05"},
        {1e20, TFloatFormat::ffGeneral, 15, 0, "1E20"},
        {1.5, TFloatFormat::ffFixed, 15, 99, "1.500000000000000000"},   // at most 18 decimals
        {nan, TFloatFormat::ffFixed, 15, 2, "NAN"},
        {-std::numeric_limits<double>::infinity(), TFloatFormat::ffNumber, 15, 2, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, US()), QString::fromUtf8(c.expected))
            << c.value << " format " << static_cast<int>(c.format) << " " << c.precision << "/" << c.digits;
    EXPECT_EQ(FloatToStrF(1234567.891, TFloatFormat::ffNumber, 15, 2, German()), QStringLiteral("1.234.567,89"));
}

TEST(FormatCurr, PicturesOverTheExactMoneyDigits)
{
    struct Case { const char* format; int64_t raw; const char* expected; };
    const Case cases[] = {
        {"#,##0.00", 12345650, "1,234.57"},
        {"0.0000", 9223372036854775807, "922337203685477.5807"},  // every digit, where a double keeps fifteen
        {"0.00;(0.00)", -50000, "(5.00)"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"", 12345000, "1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurr(QString::fromUtf8(c.format), Currency::FromRaw(c.raw), US()), QString::fromUtf8(c.expected))
            << c.format << " " << c.raw;
}

TEST(Format, ALimitedResultIsRefusedBeforeItGrows)
{
    EXPECT_EQ(FormatLimited(QStringLiteral("%5d|%s"), {42, QStringLiteral("ab")}, 8), QStringLiteral("   42|ab"));
    EXPECT_THROW(FormatLimited(QStringLiteral("%999999d%999999d"), {1, 2}, 1000), ERangeError);
    EXPECT_THROW(FormatLimited(QStringLiteral("abcdef"), {}, 5), ERangeError);
}
