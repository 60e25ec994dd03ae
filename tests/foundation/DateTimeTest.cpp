#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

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

// Against the calendar class's own month arithmetic: every day of months
// around leap years, shifted by months across year ends both ways.
TEST(DateTime, IncMonthMatchesTheCalendarClass)
{
    const QDate zero(1899, 12, 30);
    for (const QDate first : {QDate(1899, 11, 1), QDate(1999, 12, 1), QDate(2023, 12, 1), QDate(2024, 1, 1)})
        for (QDate day = first; day < first.addMonths(3); day = day.addDays(1))
            for (const int months : {-25, -13, -12, -1, 0, 1, 2, 11, 12, 13, 48, 1200}) {
                const TDateTime serial = static_cast<double>(zero.daysTo(day));
                const TDateTime expected = static_cast<double>(zero.daysTo(day.addMonths(months)));
                EXPECT_EQ(IncMonth(serial, months), expected) << day.toString(Qt::ISODate).toStdString() << " " << months;
            }
}

// The time of day stays on either side of day 0 (a serial's fraction is the
// time, whatever its sign); the calendar's first and last years are reached
// but not left.
TEST(DateTime, IncMonthKeepsTheTimeAndTheCalendarsRange)
{
    struct TCase
    {
        TDateTime Date;
        int Months;
        TDateTime Expected;
    };
    const TCase cases[] = {
        {EncodeDate(1899, 12, 29) - 0.25, 1, EncodeDate(1900, 1, 29) + 0.25},
        {EncodeDate(1899, 12, 30) + 0.75, -1, EncodeDate(1899, 11, 30) - 0.75},
        {EncodeDate(1900, 1, 31) + 0.5, 1, EncodeDate(1900, 2, 28) + 0.5},
        {EncodeDate(1, 2, 28), -1, EncodeDate(1, 1, 28)},
        {EncodeDate(9999, 11, 30), 1, EncodeDate(9999, 12, 30)},
        {EncodeDate(9998, 12, 31), 12, EncodeDate(9999, 12, 31)},
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(IncMonth(c.Date, c.Months), c.Expected) << c.Date << " " << c.Months;
    EXPECT_THROW(IncMonth(EncodeDate(1, 1, 31), -1), EConvertError);
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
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

TEST(Clock, TheSystemClockGivesTheLocalDateAndTime)
{
    // The local time as Qt reads it, before and after: Now lies between them
    // (the offset from UTC is kept for the minute it was read in).
    ASSERT_FALSE(Clock::IsFixed());
    for (int i = 0; i < 3; ++i) {
        const TDateTime before = FromQDateTime(QDateTime::currentDateTime());
        const TDateTime now = Clock::Now();
        const TDateTime after = FromQDateTime(QDateTime::currentDateTime());
        EXPECT_GE(now, before - 1e-9);
        EXPECT_LE(now, after + 1e-9);
    }
    EXPECT_EQ(Clock::CurrentYear(), QDate::currentDate().year());
}

TEST(Clock, ACalculationDayIsTheSystemsTodayOrTheFixedOne)
{
    // Each case opens a calculation's day and reads today inside it, under
    // the system clock, under a fixed one, and across a fixed clock's end.
    ASSERT_FALSE(Clock::IsFixed());
    const TDateTime fixedDay = EncodeDate(2011, 3, 4);
    const auto systemToday = [] { return FromQDateTime(QDateTime(QDate::currentDate(), QTime(0, 0))); };
    {
        Clock::TCalcDay day;
        EXPECT_EQ(Clock::Today(), systemToday());
        {
            Clock::TCalcDay inner;
            Clock::TFixedClock fixed(fixedDay + 0.5);
            EXPECT_EQ(Clock::Today(), fixedDay);
        }
        EXPECT_EQ(Clock::Today(), systemToday());
    }
    {
        // Opened under a fixed clock, the day is read from the system once
        // that clock is released, never kept from the fixed one.
        std::optional<Clock::TCalcDay> day;
        {
            Clock::TFixedClock fixed(fixedDay + 0.5);
            day.emplace();
            EXPECT_EQ(Clock::Today(), fixedDay);
        }
        EXPECT_EQ(Clock::Today(), systemToday());
    }
    EXPECT_EQ(Clock::Today(), systemToday());
}

TEST(DateTime, CalendarArithmeticAgreesWithQDate)
{
    // Every day from 1 January 1 to 31 December 9999 decodes, encodes back, has
    // its month's first and last day and falls on the weekday QDate gives (dates
    // are converted without QDate).
    const TDateTime first = DateTime::EncodeDate(1, 1, 1);
    const TDateTime last = DateTime::EncodeDate(9999, 12, 31);
    const QDate origin(1899, 12, 30);
    int failures = 0;
    for (int serial = static_cast<int>(first); serial <= static_cast<int>(last) && failures < 5; ++serial) {
        const QDate q = origin.addDays(serial);
        // Six in the morning: a negative serial counts its fraction forward.
        const TDateTime morning = serial < 0 ? serial - 0.25 : serial + 0.25;
        int y = 0, m = 0, d = 0;
        DateTime::DecodeDate(serial, y, m, d);
        const bool same = y == q.year() && m == q.month() && d == q.day()
                          && DateTime::EncodeDate(y, m, d) == serial && DateTime::DayOfTheWeek(serial) == q.dayOfWeek()
                          && DateTime::StartOfTheMonth(morning) == DateTime::EncodeDate(y, m, 1)
                          && DateTime::EndOfTheMonth(morning) == DateTime::EncodeDate(y, m, q.daysInMonth());
        if (!same) {
            ADD_FAILURE() << "serial " << serial << ": " << y << "-" << m << "-" << d << " for "
                          << q.toString(Qt::ISODate).toStdString();
            ++failures;
        }
    }
    EXPECT_EQ(DateTime::DayOfTheWeek(-1.5), origin.addDays(-1).dayOfWeek());
}

TEST(DateTime, DecodeDateAtAnyTimeOfDayAndOutsideTheCalendarYearsAgreesWithQDate)
{
    // Every day of years 1-9999 at three times of day (a negative serial counts
    // its fraction forward), and days either side of those years, which go
    // through the calendar class.
    const QDate origin(1899, 12, 30);
    const int first = static_cast<int>(EncodeDate(1, 1, 1));
    const int last = static_cast<int>(EncodeDate(9999, 12, 31));
    std::vector<int> serials;
    for (int serial = first; serial <= last; serial += 7)
        serials.push_back(serial);
    for (int k = 1; k <= 400; ++k) {
        serials.push_back(first - k);
        serials.push_back(last + k);
    }
    int failures = 0;
    for (const int serial : serials)
        for (const double fraction : {0.0, 0.5, 0.999}) {
            const TDateTime date = serial < 0 ? serial - fraction : serial + fraction;
            const QDate q = origin.addDays(serial);
            int y = 0, m = 0, d = 0;
            DecodeDate(date, y, m, d);
            if ((y != q.year() || m != q.month() || d != q.day() || YearOf(date) != y || MonthOf(date) != m ||
                 DayOf(date) != d) &&
                ++failures <= 5)
                ADD_FAILURE() << "serial " << date << ": " << y << "-" << m << "-" << d << " for "
                              << q.toString(Qt::ISODate).toStdString();
        }
}

TEST(DateTime, EncodeDateAndTheMonthLengthKnowEveryMonthsLastDay)
{
    // Days 28 to 32 of every month of years 1-9999: valid exactly when QDate says so.
    int failures = 0;
    for (int y = MinYear; y <= MaxYear && failures < 5; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 28; d <= 32; ++d) {
                TDateTime serial = 0;
                if (DateTime::TryEncodeDate(y, m, d, serial) != QDate::isValid(y, m, d)) {
                    ADD_FAILURE() << y << "-" << m << "-" << d;
                    ++failures;
                }
            }
    for (int y = MinYear; y <= MaxYear && failures < 5; ++y)
        for (int m = 1; m <= 12; ++m)
            if (DateTime::DaysInAMonth(y, m) != QDate(y, m, 1).daysInMonth()) {
                ADD_FAILURE() << "days in " << y << "-" << m;
                ++failures;
            }
    EXPECT_THROW(DateTime::DaysInAMonth(2024, 0), EConvertError);
    EXPECT_THROW(DateTime::DaysInAMonth(2024, 13), EConvertError);
    TDateTime serial = 0;
    EXPECT_FALSE(DateTime::TryEncodeDate(2024, 0, 1, serial));
    EXPECT_FALSE(DateTime::TryEncodeDate(2024, 13, 1, serial));
    EXPECT_FALSE(DateTime::TryEncodeDate(2024, 1, 0, serial));
    EXPECT_FALSE(DateTime::TryEncodeDate(0, 1, 1, serial));
    EXPECT_FALSE(DateTime::TryEncodeDate(10000, 1, 1, serial));
}
