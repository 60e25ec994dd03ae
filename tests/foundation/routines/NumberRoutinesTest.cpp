#include "foundation/routines/NumberRoutines.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Exceptions.h"
#include "../../TestPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

Currency Raw(int64_t aRaw) { return Currency::FromRaw(aRaw); }

QVariant NumberRoutinesMoney(double v) { return QVariant::fromValue(Currency(v)); }

class NumberRoutinesUS : public ::testing::Test
{
protected:
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

} // namespace

TEST(NumberRoutines, RoundingHalvesToEven)
{
    struct Case { double in, out; };
    const Case cases[] = {
        {0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {0.135, 0.14},
        {2.675, 2.67},   // the double lies below the half
        {1.005, 1.0},
        {1234567.891, 1234567.89}, {0, 0}, {-0.004, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MoneyRound(c.in), c.out) << c.in;
    EXPECT_NEAR(static_cast<double>(RoundMoneyExt(0.125L)), 0.12, 1e-15);

    struct IntCase { long double in; int64_t out; };
    const IntCase ints[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2}};
    for (const auto& c : ints)
        EXPECT_EQ(Round(c.in), c.out) << static_cast<double>(c.in);
    EXPECT_THROW(Round(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Round(1e30L), EInvalidOp);
}

// Either side of 2^53 in both signs: below it the whole number goes through a
// double, above it only the wide rounding is exact (a double would drop the odd unit).
TEST(NumberRoutines, RoundingEitherSideOfTheExactDoubleRange)
{
    constexpr long double two53 = 9007199254740992.0L;
    struct Case { long double in; int64_t out; };
    const Case cases[] = {
        {two53 - 1.5L, 9007199254740990}, {two53 - 0.5L, 9007199254740992}, {two53, 9007199254740992},
        {two53 + 0.5L, 9007199254740992}, {two53 + 1, 9007199254740993}, {two53 + 1.5L, 9007199254740994},
        {-(two53 - 1.5L), -9007199254740990}, {-(two53 - 0.5L), -9007199254740992}, {-two53, -9007199254740992},
        {-(two53 + 0.5L), -9007199254740992}, {-(two53 + 1), -9007199254740993}, {-(two53 + 3.5L), -9007199254740996},
        {4611686018427387905.0L, 4611686018427387905}, {-4611686018427387905.0L, -4611686018427387905},
        {-0.0L, 0}, {-0.5L, 0}, {0.5000001L, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << static_cast<double>(c.in);
    for (long double bad : {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
                            std::numeric_limits<long double>::quiet_NaN(), -std::numeric_limits<long double>::quiet_NaN(),
                            9223372036854775808.0L, -9223372036854775809.0L})
        EXPECT_THROW(RoundHalfEven(bad), EInvalidOp) << static_cast<double>(bad);
    EXPECT_EQ(RoundHalfEven(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());

    // Cents of amounts whose count of cents lies either side of 2^53.
    struct CentCase { long double in; int64_t raw; };
    const CentCase cents[] = {
        {0.125L, 1200}, {-0.125L, -1200}, {0.135L, 1400}, {-2.675, -26700},
        {90071992547409.93L, 900719925474099300}, {-90071992547409.93L, -900719925474099300},
        {90071992547409.91L, 900719925474099100}, {-90071992547409.91L, -900719925474099100},
    };
    for (const auto& c : cents)
        EXPECT_EQ(CentsHalfEven(c.in).Raw(), c.raw) << static_cast<double>(c.in);
    EXPECT_THROW(CentsHalfEven(std::numeric_limits<long double>::infinity()), EInvalidOp);
    EXPECT_THROW(CentsHalfEven(-std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

TEST(NumberRoutines, CentsOfAProductHalveToEven)
{
    const struct
    {
        double Amount;
        long double Factor;
        double Cents;
    } cases[] = {
        // Exact halves of a rate with few decimals.
        {302.86, 0.25L, 75.72},     {-302.86, 0.25L, -75.72}, {0.02, 0.25L, 0.00},     {0.06, 0.25L, 0.02},
        {1000.02, 0.75L, 750.02},   {3183.30, 0.75L, 2387.48}, {0.30, 0.15L, 0.04},    {0.10, 0.15L, 0.02},
        {2000.01, 0.5L, 1000.00},   {2000.03, 0.5L, 1000.02}, {1003.00, 0.005L, 5.02}, {1001.00, 0.005L, 5.00},
        {302.60, 0.075L, 22.70},    {-302.60, 0.075L, -22.70}, {302.70, 0.075L, 22.70},
        // A rate held in a double, on millions: 1,023,881.395 and 75,000.015.
        {7061251.00, 0.145, 1023881.40}, {-7061251.00, 0.145, -1023881.40}, {1000000.20, 0.075, 75000.02},
        // Factors of many decimals or none: no half to find.
        {103845.60, 0.0033366L, 346.49}, {1000.00, 0.05L / 12, 4.17}, {1234.56, 1.0L, 1234.56}, {1234.56, 0.0L, 0.00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentsHalfEvenOf(Currency(c.Amount), c.Factor), Currency(c.Cents)) << c.Amount << " x " << double(c.Factor);
        // The same cents from the factor's decimal form found beforehand.
        const std::int64_t billionths = ExactBillionthsOf(c.Factor);
        if (billionths != NoExactBillionths) {
            EXPECT_EQ(CentsHalfEvenOfBillionths(Currency(c.Amount), billionths), Currency(c.Cents))
                << c.Amount << " x " << double(c.Factor);
        }
    }
    EXPECT_THROW(CentsHalfEvenOf(Currency(1), std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(CentsHalfEvenOf(Currency(1), std::numeric_limits<long double>::infinity()), EInvalidOp);
    EXPECT_THROW(CentsHalfEvenOf(Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2), 4.0L), EInvalidOp);
    // Beyond a Currency with a factor of many decimals: raised, not wrapped.
    EXPECT_THROW(CentsHalfEvenOf(Currency(1e14), 100.0L / 3), EInvalidOp);
    EXPECT_THROW(CentsHalfEvenOf(Currency(-1e14), 100.0L / 3), EInvalidOp);
    EXPECT_THROW(CentsHalfEvenOf(Currency(1e14), 10.1234567891L), EInvalidOp);
    EXPECT_EQ(CentsHalfEvenOf(Currency(1e13), 10.1234567891L), Currency(101234567891000.0));
}

TEST(NumberRoutines, AFactorsDecimalFormFoundOnceGivesTheSameCents)
{
    // Decimals of at most nine places, in billionths; any other factor has none.
    EXPECT_EQ(ExactBillionthsOf(0.25L), 250'000'000);
    EXPECT_EQ(ExactBillionthsOf(22.0 / 100.0L), 220'000'000);
    EXPECT_EQ(ExactBillionthsOf(0.145), 145'000'000);
    EXPECT_EQ(ExactBillionthsOf(-0.075L), -75'000'000);
    EXPECT_EQ(ExactBillionthsOf(1.5L), 1'500'000'000);
    EXPECT_EQ(ExactBillionthsOf(0.0L), 0);
    for (long double none : {0.05L / 12, 1.0L / 3, 10.1234567891L, 1.0e7L, std::numeric_limits<long double>::quiet_NaN(),
                             std::numeric_limits<long double>::infinity()})
        EXPECT_EQ(ExactBillionthsOf(none), NoExactBillionths) << static_cast<double>(none);

    const struct
    {
        double Amount;
        long double Factor;
        double Cents;
    } cases[] = {
        // Negative products, which the inline step leaves to the exact division.
        {-302.86, 0.25L, -75.72}, {302.86, -0.25L, -75.72}, {-1.25, -0.1L, 0.12},
        // Products beyond 64 bits: 9,000,000,000.005 and 33,300,000,000.0037.
        {90000000000.05, 0.1L, 9000000000.00}, {-90000000000.05, 0.1L, -9000000000.00},
        {90000000000.01, 0.37L, 33300000000.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Amount << " x " << static_cast<double>(c.Factor));
        EXPECT_EQ(CentsHalfEvenOfBillionths(Currency(c.Amount), ExactBillionthsOf(c.Factor)), Currency(c.Cents));
        EXPECT_EQ(CentsHalfEvenOf(Currency(c.Amount), c.Factor), Currency(c.Cents));
    }
    // Cents beyond a Currency raise as the plain routine's do.
    const Currency huge = Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2);
    EXPECT_THROW(CentsHalfEvenOfBillionths(huge, ExactBillionthsOf(4.0L)), EInvalidOp);
    EXPECT_THROW(CentsHalfEvenOfBillionths(Currency() - huge, ExactBillionthsOf(4.0L)), EInvalidOp);
}

TEST(NumberRoutines, CentsOfAProductPlusWholeCentsHalveTheTotalToEven)
{
    const struct
    {
        double Amount;
        long double Factor;
        double Plus, Cents;
    } cases[] = {
        // 65.715 + 30.09 = 95.805: the total's half goes down to the even
        // cent, where the part's alone would go up (65.72 + 30.09 = 95.81).
        {1011.00, 0.065L, 30.09, 95.80},
        {1011.00, 0.065L, 30.10, 95.82},
        {1011.00, 0.065L, 0.00, 65.72},
        // 50.005 - 0.01 = 49.995.
        {1000.10, 0.05L, -0.01, 50.00},
        // 0.585 + 0.01 of a factor of no decimals.
        {0.27, 26.0L / 12, 0.01, 0.60},
        // 1,023,881.395 + 0.01, past 64 bits of billionths.
        {7061251.00, 0.145, 0.01, 1023881.40},
        // No half to find.
        {1000.00, 0.05L / 12, 100.00, 104.17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentsHalfEvenOf(Currency(c.Amount), c.Factor, Currency(c.Plus)), Currency(c.Cents))
            << c.Amount << " x " << double(c.Factor) << " + " << c.Plus;
    EXPECT_THROW(CentsHalfEvenOf(Currency(1), std::numeric_limits<long double>::quiet_NaN(), Currency(1)), EInvalidOp);
}

TEST(NumberRoutines, CentsOfAShareHalveToEvenExactly)
{
    const struct
    {
        double Amount, Part, Whole, Cents;
    } cases[] = {
        // 200 x 10.02 / 800 = 2.505 and 600 x 10.37 / 400 = 15.555.
        {200, 10.02, 800, 2.50},
        {600, 10.37, 400, 15.56},
        {-200, 10.02, 800, -2.50},
        {200, 10.02, -800, -2.50},
        {-200, 10.02, -800, 2.50},
        // 1,750.909...
        {4560, 12840, 33440, 1750.91},
        {4560, 0, 33440, 0},
        // 0.0001 x 16,666,666.6651 / 333,333.3333 lies a 3,333,333,333rd of a
        // ten-thousandth above half a cent: up, though a product with the
        // ratio as a number would take it for the half.
        {0.0001, 16666666.6651, 333333.3333, 0.01},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentsHalfEvenOfShare(Currency(c.Amount), Currency(c.Part), Currency(c.Whole)), Currency(c.Cents))
            << c.Amount << " x " << c.Part << " / " << c.Whole;
    EXPECT_THROW(CentsHalfEvenOfShare(Currency(1), Currency(1), Currency()), EZeroDivide);
    EXPECT_THROW(CentsHalfEvenOfShare(Currency::FromRaw(std::numeric_limits<int64_t>::max() / 2), Currency(4),
                                      Currency(1)),
                 EInvalidOp);
}

TEST(NumberRoutines, CurrencyToCents)
{
    struct Case { int64_t in, out; };
    const Case cases[] = {
        {10049, 10000}, {10051, 10100}, {50, 0}, {150, 200}, {250, 200}, {-150, -200}, {-10051, -10100},
        {12345600, 12345600}, {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundCurrencyToCents(Raw(c.in)).Raw(), c.out) << c.in;
}

TEST(NumberRoutines, RoundToDecimalsAtEachPlace)
{
    // Binary fractions that are exact halves one place further: each goes
    // to the even digit, so a wrong scale at any place shows.
    struct Case { int decimals; double in, out; };
    const Case cases[] = {
        {0, 2.5, 2}, {0, 3.5, 4}, {1, 0.25, 0.2}, {1, 0.75, 0.8}, {2, 0.125, 0.12}, {2, 0.375, 0.38},
        {3, 0.0625, 0.062}, {4, 0.03125, 0.0312}, {5, 0.015625, 0.01562},
        {6, 0.0078125, 0.007812}, {7, 0.00390625, 0.0039062}, {8, 0.001953125, 0.00195312},
        {8, -0.001953125, -0.00195312}, {10, 0.0009765625, 0.0009765625}, {12, 1.0 / 3, 0.333333333333},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.in, c.decimals), c.out) << c.decimals << " " << c.in;
}

TEST(NumberRoutines, RoundUpToDecimalsKeepsValuesOnTheGrid)
{
    struct Case { int decimals; double in, out; };
    const Case cases[] = {
        {2, 1.001, 1.01}, {2, 1.00, 1.00},
        {2, 1.1, 1.1},          // 1.1000000000000000888 is on the cent grid
        {2, 0.1 + 0.2, 0.3},
        {2, 19.99, 19.99}, {2, 1.234, 1.24}, {2, -1.234, -1.23},
        {0, 2.0000001, 3}, {0, 7, 7}, {3, 1.0005, 1.001}, {2, 123456789.011, 123456789.02},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundUpToDecimals(c.decimals, c.in), c.out) << c.decimals << " " << c.in;
}

TEST(NumberRoutines, PayForHoursAndRates)
{
    struct Case { int hours; double salary, pay; };
    const Case cases[] = {
        {40, 52000, 1000}, {0, 52000, 0}, {-3, 52000, 0}, {1, 50000, 24.04},
        {1, 10.40, 0},      // exactly half a cent goes to the even cent
        {1, 31.20, 0.02},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PayForHours(c.hours, Currency(c.salary)), Currency(c.pay)) << c.hours << " " << c.salary;

    EXPECT_NEAR(DeAnnualizeReturn(12, 12), 0.009489, 1e-6);
    EXPECT_DOUBLE_EQ(DeAnnualizeReturn(12, 0), 0.12);
    EXPECT_NEAR(DeAnnualizeRateExp(12, 12), DeAnnualizeReturn(12, 12), 1e-15);
    EXPECT_DOUBLE_EQ(DeAnnualizeRateExp(5, -1), 0.05);
    EXPECT_DOUBLE_EQ(DeAnnualizeReturn(-100, 12), -1);
    EXPECT_THROW(DeAnnualizeReturn(-150, 12), EInvalidOp);
    EXPECT_THROW(DeAnnualizeRateExp(-150, 12), EInvalidOp);
}

TEST(NumberRoutines, TolerancesAndLimits)
{
    EXPECT_TRUE(CurrencyEquals(Currency(10.0), Currency(10.0099)));
    EXPECT_FALSE(CurrencyEquals(Currency(10.0), Currency(10.01)));
    EXPECT_TRUE(CurrencyDiffers(Currency(10.0), Currency(9.99)));
    EXPECT_FALSE(CurrencyDiffers(Currency(-5.0), Currency(-5.0099)));
    EXPECT_TRUE(CurrencyDiffers(Raw(std::numeric_limits<int64_t>::max()), Raw(std::numeric_limits<int64_t>::min())));
    EXPECT_TRUE(FloatsEqual(1.0, 1.00009));
    EXPECT_FALSE(FloatsEqual(1.0, 1.0001));
    EXPECT_TRUE(FloatDiffers(1.0, 1.0001));

    EXPECT_EQ(MaxFloat(1.5, 2.5), 2.5);
    EXPECT_EQ(MinFloat(1.5, 2.5), 1.5);
    EXPECT_EQ(MaxInteger(-3, -7), -3);
    EXPECT_EQ(MinInteger(-3, -7), -7);
    struct RangeCase { int value, min, max, out; };
    const RangeCase ranges[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}};
    for (const auto& c : ranges) {
        EXPECT_EQ(EnsureRangeInt(c.value, c.min, c.max), c.out);
        EXPECT_EQ(EnsureRangeFloat(c.value, c.min, c.max), c.out);
    }

    EXPECT_TRUE(IntInArray(3, {1, 2, 3}));
    EXPECT_FALSE(IntInArray(4, {}));
    const std::vector<int> ids{7, 9};
    EXPECT_TRUE(IntInArrayAlt(9, ids));
    EXPECT_FALSE(IntInArrayAlt(8, ids));
    EXPECT_TRUE(IsNotOne(0));
    EXPECT_FALSE(IsNotOne(1));
}

TEST(NumberRoutines, DigitChecks)
{
    struct Case { const char* text; bool nonNumeric, digitsOnly; };
    const Case cases[] = {
        {" 12.5 ", false, false}, {"1.2.3", true, false}, {"-5", true, false}, {"", false, false},
        {"0123", false, true}, {"12a", true, false}, {"\t7\n", false, false}, {".", false, false},
        {"\u0661", true, false},   // an Arabic-Indic digit is not 0-9
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasNonNumericChars(QString::fromUtf8(c.text)), c.nonNumeric) << c.text;
        EXPECT_EQ(IsDigitsOnly(QString::fromUtf8(c.text)), c.digitsOnly) << c.text;
    }
}

TEST_F(NumberRoutinesUS, NumbersAsText)
{
    struct Case { QString got; const char* expected; };
    const Case cases[] = {
        {TrimmedValue(1.5), "1.5"},
        {TrimmedValue(2.0), "2"},
        {TrimmedValue(100, 0), "100"},
        {TrimmedValue(0.00004), "0"},
        {TrimmedValue(-1.23456), "-1.2346"},
        {TrimmedValue(12.5, -1), "13"},
        {TrimmedPercent(7.25, 2), "7.25%"},
        {TrimmedDollar(1234), "$1,234"},
        {TrimmedDollar(1234.5), "$1,234.50"},
        {TrimmedDollar(-1234), "($1,234)"},
        {TrimmedDollar(0.001), "$0"},
        {TrimTrailingZeros(QStringLiteral("1.500")), "1.5"},
        {TrimTrailingZeros(QStringLiteral("2.000")), "2"},
        {TrimTrailingZeros(QStringLiteral("0.0")), "0"},
        {TrimTrailingZeros(QStringLiteral("100")), "100"},
        {TrimTrailingZeros(QStringLiteral("1,5000")), "1,5000"},   // no period: nothing to trim
        {FormatByteSize(1024), "1024 bytes"},
        {FormatByteSize(0), "0 bytes"},
        {FormatByteSize(-5000), "-5000 bytes"},
        {FormatByteSize(1536), "1.5 kb"},
        {FormatByteSize(1048576), "1,024.0 kb"},
        {FormatByteSize(1048577), "1.0 MB"},
        {FormatByteSize(5LL << 40), "5.0 TB"},
        {FormatByteSize(std::numeric_limits<int64_t>::max()), "8,388,608.0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

TEST(NumberRoutines, EmptyCentsGoOnlyAtTheDecimalPlace)
{
    TFormatLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // The period groups thousands here; only ",00" may go.
    const QString whole = TrimmedDollar(1000);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("1.000"))) << whole.toStdString();
    EXPECT_FALSE(whole.contains(QLatin1Char(','))) << whole.toStdString();
    EXPECT_TRUE(TrimmedDollar(1000.5).startsWith(QStringLiteral("1.000,50"))) << TrimmedDollar(1000.5).toStdString();
    EXPECT_TRUE(TrimmedDollar(100000).startsWith(QStringLiteral("100.000"))) << TrimmedDollar(100000).toStdString();
}

TEST(NumberRoutines, LeadingDigitProrationAndInterpolation)
{
    struct Case { double in, out; };
    const Case cases[] = {{4567, 4000}, {0.0456, 0.04}, {9.99, 9}, {1000, 1000}, {0.001, 0.001}, {7, 7}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TruncToLeadingDigit(c.in), c.out) << c.in;
    EXPECT_THROW(TruncToLeadingDigit(0), EInvalidOp);
    EXPECT_THROW(TruncToLeadingDigit(-5), EInvalidOp);

    EXPECT_DOUBLE_EQ(ProrateYearSpan(6, 12, 9, 100), 25);
    EXPECT_DOUBLE_EQ(ProrateYearSpan(9, 12, 3, 100), 50);
    EXPECT_DOUBLE_EQ(ProrateYearSpan(0, 12, 12, 100), 100);
    EXPECT_THROW(ProrateYearSpan(1, 0, 3, 100), EZeroDivide);

    struct Interp { double fx, fy, out; };
    const Interp interp[] = {{0, 0, 10}, {-1, -1, 10}, {0.5, 0, 20}, {0, 0.5, 15}, {0.5, 0.5, 25}, {2, 0, 50}, {1, 1, 40}};
    for (const auto& c : interp)
        EXPECT_DOUBLE_EQ(BilinearInterpolate(c.fx, c.fy, 10, 20, 30, 40), c.out) << c.fx << " " << c.fy;
}

TEST(NumberRoutines, VariantReaders)
{
    struct FloatCase { QVariant in; double def, out; };
    const FloatCase floats[] = {
        {QVariant(), 5, 0},   // null gives 0, not the default
        {QStringLiteral("abc"), 7, 7},
        {QStringLiteral(""), 7, 0},
        {QStringLiteral(" 1.5 "), 0, 1.5},
        {3, 0, 3},
        {NumberRoutinesMoney(2.5), 0, 2.5},
        {QStringLiteral("inf"), 7, 7},
    };
    for (const auto& c : floats)
        EXPECT_DOUBLE_EQ(VarToFloatDef(c.in, c.def), c.out) << c.in.toString().toStdString();

    struct IntCase { QVariant in; int def, out; };
    const IntCase ints[] = {
        {QStringLiteral("abc"), 7, 7}, {QVariant(), 7, 7}, {QStringLiteral(""), 7, 7},
        {QStringLiteral(" 42 "), 0, 42}, {QStringLiteral("-12"), 0, -12}, {QStringLiteral("$1F"), 0, 31},
        {QStringLiteral("--1"), 7, 7}, {QStringLiteral("99999999999"), 7, 7},
        {2.5, 0, 2}, {3.5, 0, 4}, {1e20, 7, 7}, {qlonglong(5), 0, 5}, {NumberRoutinesMoney(-2.5), 0, -2},
    };
    for (const auto& c : ints)
        EXPECT_EQ(VarToIntDef(c.in, c.def), c.out) << c.in.toString().toStdString();

    EXPECT_TRUE(VarToBoolDef(true, false));
    EXPECT_FALSE(VarToBoolDef(QStringLiteral("true"), false));
    EXPECT_TRUE(VarToBoolDef(0, true));

    TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(VarToStrNull(QVariant()), QString());
    EXPECT_EQ(VarToStrNull(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(VarToStrNull(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(VarToStrNull(NumberRoutinesMoney(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(VarToStrNull(true), QStringLiteral("True"));
    EXPECT_EQ(VarToStrNull(42), QStringLiteral("42"));
}

TEST(NumberRoutines, VariantTextsFollowTheLocale)
{
    TFormatLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(VarToFloatDef(QStringLiteral("1,5"), 0), 1.5);
    EXPECT_DOUBLE_EQ(VarToFloatDef(QStringLiteral("1.5"), 0), 1.5);   // the stored form still reads
    EXPECT_EQ(VarToStrNull(1.5), QStringLiteral("1,5"));
}

TEST(NumberRoutines, EnumValuesFromVariants)
{
    const TEnumRange range{0, 2};
    struct Case { QVariant in; QVariant out; };
    const Case cases[] = {
        {QVariant(), QVariant(0)},
        {1, 1},
        {5, QVariant(0)},
        {-1, QVariant(0)},
        {QStringLiteral("2"), QStringLiteral("2")},   // inside the range: the value itself
        {2.0, 2.0},
    };
    for (const auto& c : cases) {
        const QVariant got = VarToEnumValue(range, c.in);
        EXPECT_EQ(got, c.out) << c.in.toString().toStdString();
        EXPECT_EQ(got.metaType(), c.out.metaType()) << c.in.toString().toStdString();
    }
    EXPECT_EQ(VarToEnumValue({3, 300}, 280), QVariant(3));   // ordinals end at 255
    EXPECT_THROW(VarToEnumValue(range, QStringLiteral("abc")), EConvertError);
}
