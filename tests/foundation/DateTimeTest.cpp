#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <gtest/gtest.h>

using namespace DateTime;

TEST(DateTime, SerialsCountFrom18991230)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(1920, 1, 1), 7306.0);
    EXPECT_EQ(EncodeDate(2007, 1, 1), 39083.0);
    int y, m, d;
    DecodeDate(39083.75, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20070101);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
}

TEST(DateTime, IncMonthClampsDayAndKeepsTime)
{
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 2, 29), 12), EncodeDate(2025, 2, 28));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2024, 5, 15) + 0.5, 1), EncodeDate(2024, 6, 15) + 0.5);
    EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
    EXPECT_EQ(EndOfTheMonth(EncodeDate(2023, 2, 3)), EncodeDate(2023, 2, 28));
}

TEST(Clock, FixedClockIsScoped)
{
    const TDateTime fixed = EncodeDate(2026, 12, 15) + 0.25;
    {
        Clock::TFixedClock guard(fixed);
        EXPECT_EQ(Clock::Now(), fixed);
        EXPECT_EQ(Clock::Today(), EncodeDate(2026, 12, 15));
        EXPECT_EQ(Clock::CurrentYear(), 2026);
    }
    EXPECT_FALSE(Clock::IsFixed());
}
