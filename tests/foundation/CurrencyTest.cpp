#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Currency, DoubleRoundsToNearestTenThousandthHalvesToEven)
{
    struct Case { double in; int64_t raw; };
    const Case cases[] = {
        {1.0, 10000}, {1234.56789, 12345679}, {-1.5, -15000}, {0.1, 1000}, {-0.00016, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency(c.in).Raw(), c.raw) << c.in;
    // Exact halves of a ten-thousandth go to the even count.
    EXPECT_EQ((Currency::FromRaw(1) * 0.5).Raw(), 0);
    EXPECT_EQ((Currency::FromRaw(3) * 0.5).Raw(), 2);
    EXPECT_EQ((Currency::FromRaw(5) * 0.5).Raw(), 2);
    EXPECT_EQ((Currency::FromRaw(-5) / 2).Raw(), -2);
}

TEST(Currency, ArithmeticKeepsTenThousandths)
{
    const Currency a(10.25), b(3.5);
    EXPECT_EQ((a + b).Raw(), 137500);
    EXPECT_EQ((a - b).Raw(), 67500);
    EXPECT_EQ((a * b).Raw(), 358750);
    EXPECT_EQ((a * 3).Raw(), 307500);
    EXPECT_EQ((Currency(10) / 3).Raw(), 33333);
    EXPECT_NEAR(static_cast<double>(a / b), 2.928571428571, 1e-12);
    EXPECT_TRUE(Currency(-2) < Currency(1));
}

TEST(Currency, DivisionByZeroAndOverflowRaise)
{
    EXPECT_THROW(Currency(1) / 0.0, EZeroDivide);
    EXPECT_THROW((void)(Currency(1) / Currency()), EZeroDivide);
    EXPECT_THROW(Currency(1e300), EOverflow);
}

TEST(Currency, TextRoundTrip)
{
    EXPECT_EQ(Currency(12.5).ToString(), QStringLiteral("12.5"));
    EXPECT_EQ(Currency(-0.0001).ToString(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Currency(7).ToString(), QStringLiteral("7"));
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QStringLiteral(" 99,75 "), c));
    EXPECT_EQ(c.Raw(), 997500);
    EXPECT_FALSE(Currency::TryParse(QStringLiteral("abc"), c));
    EXPECT_EQ(c.Raw(), 997500);
}

TEST(Currency, WholeUnitsTruncateOrRoundHalvesToEven)
{
    struct Case { double value; int64_t trunc; int64_t round; };
    const Case cases[] = {
        {2.5, 2, 2}, {3.5, 3, 4}, {-2.5, -2, -2}, {-2.7, -2, -3}, {2.4999, 2, 2}, {0.5001, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency(c.value).Trunc(), c.trunc) << c.value;
        EXPECT_EQ(Currency(c.value).Round(), c.round) << c.value;
    }
}

TEST(Currency, WholeUnitsFromAnyIntegerType)
{
    EXPECT_EQ(Currency(int64_t{5}).Raw(), 50000);
    EXPECT_EQ(Currency(3u).Raw(), 30000);
    EXPECT_EQ((Currency(2) * int64_t{3}).Raw(), 60000);
    EXPECT_EQ((int64_t{3} * Currency(2)).Raw(), 60000);
    EXPECT_EQ((Currency(7) / int64_t{2}).Raw(), 35000);
}
