#include "foundation/routines/DateRoutines.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "../../TestPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using DateTime::EncodeDate;

namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

QString Iso(TDateTime aDate) { return DateTime::ToQDate(aDate).toString(Qt::ISODate); }

} // namespace

TEST(DateRoutines, AgesCountBirthdaysAndLeapDays)
{
    struct Case { TDateTime dob, date; int age, ageIncl; };
    const Case cases[] = {
        {D(1960, 2, 29), D(2021, 2, 28), 60, 61},
        {D(1960, 2, 29), D(2021, 3, 1), 61, 61},
        {D(1960, 3, 15), D(2025, 3, 14), 64, 65},
        {D(1960, 3, 15), D(2025, 3, 15), 65, 65},
        {D(1960, 12, 31), D(2025, 12, 30), 64, 65},
        {D(1960, 1, 1), D(1959, 6, 1), -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgeAtDate(c.dob, c.date), c.age) << Iso(c.dob).toStdString() << " " << Iso(c.date).toStdString();
        EXPECT_EQ(AgeAtDateIncl(c.dob, c.date), c.ageIncl) << Iso(c.dob).toStdString() << " " << Iso(c.date).toStdString();
    }
}

TEST(DateRoutines, ThirtyThreeSixtyYearsAndMonthEnds)
{
    struct Case { TDateTime a, b; double years; };
    const Case cases[] = {
        {D(1960, 3, 15), D(2025, 7, 1), 23506.0 / 360},
        {D(2025, 7, 1), D(1960, 3, 15), 23506.0 / 360},   // order does not matter
        {D(2000, 5, 31), D(2010, 5, 31), 10},
        {D(2021, 1, 31), D(2021, 2, 28), 1.0 / 12},       // both count as day 30
        {D(2024, 1, 31), D(2024, 2, 29), 1.0 / 12},       // leap February ends on 29
        {D(2024, 1, 31), D(2024, 2, 28), 28.0 / 360},     // not the end of a leap February
        {D(2020, 1, 15), D(2020, 1, 15), 0},
        {D(2019, 8, 31), D(2020, 8, 31), 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CalculateAge(c.a, c.b), c.years, 1e-12) << Iso(c.a).toStdString() << " " << Iso(c.b).toStdString();

    EXPECT_DOUBLE_EQ(CalculateYears(D(2020, 1, 1), D(2020, 12, 31)), 1.0);
    EXPECT_DOUBLE_EQ(CalculateYears(D(2020, 1, 1), D(2020, 6, 30)), 0.5);
}

namespace {

// The 30/360 age as it was first written: both dates decoded, the same month
// and day a whole number of years, else the 30/360 day count.
double Reference360Age(TDateTime aDate1, TDateTime aDate2)
{
    if (std::trunc(aDate2) < std::trunc(aDate1))
        std::swap(aDate1, aDate2);
    int y1, m1, d1, y2, m2, d2;
    DateTime::DecodeDate(aDate1, y1, m1, d1);
    DateTime::DecodeDate(aDate2, y2, m2, d2);
    if (m1 == m2 && d1 == d2)
        return y2 - y1;
    const auto day360 = [](int y, int m, int d) {
        if (m == 2)
            return (d == 29 || (d == 28 && !DateTime::IsLeapYear(y))) ? 30 : d;
        return d == 31 ? 30 : d;
    };
    const long long days = ((y2 * 12LL + m2 - 1) * 30 + day360(y2, m2, d2) - 1) - ((y1 * 12LL + m1 - 1) * 30 + day360(y1, m1, d1) - 1);
    return static_cast<double>(days) / 360.0;
}

} // namespace

TEST(DateRoutines, ThirtyThreeSixtyAgeAgreesWithTheDayCountOverManyDatePairs)
{
    // Every day of four years around a leap year (and 1900, not one) against
    // month ends, leap days, the 28th of every February and days with a time.
    std::vector<TDateTime> others;
    for (int y = 1899; y <= 2101; y += 1)
        for (int m = 1; m <= 12; ++m) {
            others.push_back(D(y, m, DateTime::DaysInAMonth(y, m)));
            others.push_back(D(y, m, 15) + 0.75);
        }
    for (int y = 1896; y <= 2104; y += 4)
        others.push_back(D(y, 2, 28));
    const auto check = [&](TDateTime aFirst, TDateTime aLast) {
        for (TDateTime a = aFirst; a <= aLast; a += 1)
            for (const TDateTime b : others) {
                ASSERT_EQ(CalculateAge(a, b), Reference360Age(a, b)) << Iso(a).toStdString() << " " << Iso(b).toStdString();
                ASSERT_EQ(CalculateAge(b, a), Reference360Age(b, a)) << Iso(b).toStdString() << " " << Iso(a).toStdString();
            }
    };
    check(D(1899, 12, 1), D(1900, 3, 31));
    check(D(1959, 1, 1), D(1962, 12, 31));
    check(D(2023, 12, 1), D(2024, 3, 31));
    // Split dates give the same answer as the dates, month ends included.
    for (TDateTime a = D(1959, 1, 1); a <= D(1962, 12, 31); a += 1)
        for (int y = 2020; y <= 2030; ++y)
            for (int m = 1; m <= 12; ++m) {
                int y1, m1, d1;
                DateTime::DecodeDate(a, y1, m1, d1);
                const int last = DateTime::DaysInAMonth(y, m);
                ASSERT_EQ(CalculateAgeYMD(y1, m1, d1, y, m, last), Reference360Age(a, D(y, m, last)))
                    << Iso(a).toStdString() << " " << y << "-" << m;
            }
}

// Dates before year 1 and after 9999 decode through the calendar class: an
// age with one of them is that of the dates as it decodes them.
TEST(DateRoutines, ThirtyThreeSixtyAgeOfDatesOutsideTheCalendarsYears)
{
    const TDateTime first = D(1, 1, 1);
    const TDateTime last = D(9999, 12, 31);
    const TDateTime outside[] = {first - 1, first - 366, first - 800.25, last + 1, last + 400, last + 1000.5};
    const TDateTime inside[] = {first, first + 59, D(1960, 2, 29), D(2025, 7, 31) + 0.5, last - 30, last};
    for (const TDateTime a : outside)
        for (const TDateTime b : inside) {
            EXPECT_EQ(CalculateAge(a, b), Reference360Age(a, b)) << a << " " << b;
            EXPECT_EQ(CalculateAge(b, a), Reference360Age(b, a)) << b << " " << a;
        }
    EXPECT_EQ(CalculateAge(first - 366, last + 400), Reference360Age(first - 366, last + 400));
}

TEST(DateRoutines, MonthAndDayCounts)
{
    EXPECT_EQ(CountMonthsBetween(D(2024, 1, 31), D(2024, 2, 1)), 1);
    EXPECT_EQ(CountMonthsBetween(D(2024, 3, 1), D(2023, 12, 31)), -3);
    EXPECT_EQ(MonthDiff(D(2020, 11, 5), D(2022, 2, 1)), 15);

    struct Case { TDateTime start, end; int month, day, count; };
    const Case cases[] = {
        {D(2020, 6, 1), D(2023, 5, 31), 6, 1, 3},
        {D(2020, 6, 1), D(2023, 6, 1), 6, 1, 4},
        {D(2020, 6, 2), D(2023, 5, 31), 6, 1, 2},
        {D(2021, 1, 1), D(2024, 12, 31), 2, 29, 4},   // February 29 counts every year
        {D(2024, 3, 1), D(2024, 12, 31), 2, 29, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountDOYBetween(c.start, c.end, c.month, c.day), c.count)
            << Iso(c.start).toStdString() << " " << c.month << "/" << c.day;
    EXPECT_EQ(DayOfYearNum(3, 1, true), 61);
    EXPECT_EQ(DayOfYearNum(12, 31, false), 365);
    EXPECT_THROW(DayOfYearNum(13, 1, false), EConvertError);
}

TEST(DateRoutines, YearsToTheEndOfAYearInHalfYears)
{
    struct Case { int year; TDateTime date; double years; };
    const Case cases[] = {
        {2025, D(2024, 12, 31), 1},
        {2024, D(2023, 6, 30), 1.5},
        {2023, D(2023, 1, 1), 0.5 + 180.0 / 181 * 0.5},
        {2024, D(2024, 6, 30), 0.5},
        {2024, D(2024, 7, 1), 183.0 / 184 * 0.5},
        {2020, D(2024, 12, 31), -4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(YearsToYear(static_cast<std::uint16_t>(c.year), c.date), c.years, 1e-12) << Iso(c.date).toStdString();
    EXPECT_DOUBLE_EQ(YearsToDateYear(D(2023, 6, 30), D(2024, 3, 3)), 1.5);
}

TEST(DateRoutines, RetireAgeAndDateOfRetire)
{
    int age = 0, month = 0;
    GetRetireAgeFromDates(D(1960, 3, 15), D(2025, 7, 1), age, month);
    EXPECT_EQ(age, 65);
    EXPECT_EQ(month, 7);   // 0.29444 x 12 = 3.53 rounds to 4, after March
    GetRetireAgeFromDates(D(1960, 11, 1), D(2026, 6, 1), age, month);
    EXPECT_EQ(age, 65);
    EXPECT_EQ(month, 6);   // 11 + 7 wraps into the next year

    struct Case { int age, month; const char* expected; };
    const Case cases[] = {{65, 3, "2026-03-31"}, {65, 9, "2025-09-30"}, {65, 12, "2025-12-31"}, {64, 8, "2024-08-31"}};
    for (const auto& c : cases)
        EXPECT_EQ(Iso(CalculateDateOfRetire(D(1960, 8, 10), c.age, c.month)), QString::fromLatin1(c.expected));
    EXPECT_EQ(Iso(CalculateDateOfRetire(D(1963, 3, 1), 65, 2)), QStringLiteral("2029-02-28"));
    EXPECT_THROW(CalculateDateOfRetire(D(1960, 8, 10), 65, 13), EConvertError);

    EXPECT_TRUE(IsValidDOB(D(1920, 1, 1)));
    EXPECT_TRUE(IsValidDOB(D(2007, 1, 1)));
    EXPECT_FALSE(IsValidDOB(D(1919, 12, 31)));
    EXPECT_FALSE(IsValidDOB(D(2007, 1, 2)));
    EXPECT_EQ(MinDOBDate, D(1920, 1, 1));
    EXPECT_EQ(MaxDOBDate, D(2007, 1, 1));
}

TEST(DateRoutines, FractionalYearsAddedToDates)
{
    struct Case { TDateTime start; double years; const char* expected; };
    const Case cases[] = {
        {D(2023, 1, 1), 0.5, "2023-07-02"},    // 182.5 days become 182
        {D(2023, 12, 1), 0.25, "2024-03-01"},  // 30 days in 2023, then 61 of 366
        {D(2024, 1, 31), 1, "2025-01-31"},
        {D(2024, 2, 29), 1, "2025-02-28"},
        {D(2024, 2, 29), 4, "2028-02-29"},
        {D(2023, 1, 1), 0, "2023-01-01"},
        {D(2023, 7, 2), -0.5, "2023-01-01"},   // 182.5 back becomes 182
        {D(2023, 1, 10), -0.25, "2022-10-11"}, // past the start of the year: from December 31
        {D(2020, 3, 1), 2.5, "2022-08-30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Iso(CalculateDate(c.start, c.years)), QString::fromLatin1(c.expected)) << Iso(c.start).toStdString() << " " << c.years;

    // The time of day stays.
    EXPECT_DOUBLE_EQ(CalculateDate(D(2023, 1, 1) + 0.25, 0.5), D(2023, 7, 2) + 0.25);

    EXPECT_EQ(Iso(MonthEndAfterYears(D(2023, 1, 1), 0.5)), QStringLiteral("2023-06-30"));   // day 2 takes June
    EXPECT_EQ(Iso(MonthEndAfterYears(D(2023, 1, 15), 0.5)), QStringLiteral("2023-07-31"));
    EXPECT_EQ(Iso(MonthEndAfterYears(D(2023, 1, 5), 0)), QStringLiteral("2022-12-31"));
}

TEST(DateRoutines, MonthAndYearEnds)
{
    struct Case { const char* name; TDateTime got; const char* expected; };
    const Case cases[] = {
        {"FirstDayOfMonth", FirstDayOfMonth(D(2024, 2, 17) + 0.5), "2024-02-01"},
        {"FirstDayOfNextMonth", FirstDayOfNextMonth(D(2024, 12, 15)), "2025-01-01"},
        {"LastDayOfMonth", LastDayOfMonth(D(2024, 2, 3)), "2024-02-29"},
        {"LastDayOfMonth", LastDayOfMonth(D(2023, 2, 3)), "2023-02-28"},
        {"PrevMonthLastDay", PrevMonthLastDay(D(2024, 1, 15)), "2023-12-31"},
        {"LastDayOfPrevMonthN", LastDayOfPrevMonthN(1, D(2024, 3, 31)), "2024-02-29"},
        {"LastDayOfPrevMonthN", LastDayOfPrevMonthN(3, D(2024, 3, 31)), "2023-12-31"},
        {"LastDayOfPrevMonthN", LastDayOfPrevMonthN(0, D(2024, 3, 15)), "2024-03-15"},
        {"LastDayOfPrevMonthN", LastDayOfPrevMonthN(-2, D(2024, 3, 15)), "2024-03-15"},
        {"LastDayOfMonthAfter", LastDayOfMonthAfter(1, D(2024, 12, 15)), "2025-01-31"},
        {"LastDayOfMonthAfter", LastDayOfMonthAfter(1, D(2024, 1, 31)), "2024-02-29"},
        {"LastDayOfMonthAfter", LastDayOfMonthAfter(0, D(2024, 12, 15)), "2024-12-15"},
        {"LastDayOfYear", LastDayOfYear(D(2024, 5, 5)), "2024-12-31"},
        {"LastDayOfYearOf", LastDayOfYearOf(D(2024, 5, 5)), "2024-12-31"},
        {"LastDayOfPrevYear", LastDayOfPrevYear(D(2024, 1, 1)), "2023-12-31"},
        {"AdjustFeb28ForLeapYear", AdjustFeb28ForLeapYear(D(2024, 2, 28) + 0.5), "2024-02-29"},
        {"AdjustFeb28ForLeapYear", AdjustFeb28ForLeapYear(D(2023, 2, 28)), "2023-02-28"},
        {"MinEmploymentDate", MinEmploymentDate(D(1960, 2, 29)), "1975-02-28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Iso(c.got), QString::fromLatin1(c.expected)) << c.name;

    EXPECT_DOUBLE_EQ(AdjustFeb28ForLeapYear(D(2024, 2, 28) + 0.5), D(2024, 2, 29));
    EXPECT_DOUBLE_EQ(AdjustFeb28ForLeapYear(D(2023, 2, 28) + 0.5), D(2023, 2, 28) + 0.5);
    EXPECT_EQ(LastDayOfMonthNum(D(2024, 2, 3)), static_cast<int>(D(2024, 2, 29)));
    EXPECT_TRUE(IsLastDayOfMonth(D(2024, 2, 29)));
    EXPECT_FALSE(IsLastDayOfMonth(D(2023, 2, 27)));
    EXPECT_TRUE(IsLeapYearOf(D(2000, 6, 1)));
    EXPECT_FALSE(IsLeapYearOf(D(1900, 6, 1)));
}

TEST(DateRoutines, TodayComesFromTheClock)
{
    Clock::TFixedClock fixed(D(2025, 6, 15) + 0.4);
    EXPECT_EQ(Iso(LastDayOfCurrentYear()), QStringLiteral("2025-12-31"));
    // The smallest of the date, age 90 and a year from today.
    EXPECT_EQ(Iso(MaxEmploymentDate(D(1960, 1, 1), D(2030, 1, 1))), QStringLiteral("2026-06-15"));
    EXPECT_EQ(Iso(MaxEmploymentDate(D(1930, 1, 1), D(2030, 1, 1))), QStringLiteral("2020-01-01"));
    EXPECT_EQ(Iso(MaxEmploymentDate(D(1960, 1, 1), D(2024, 1, 1))), QStringLiteral("2024-01-01"));
}

TEST(DateRoutines, YearAndMonthTexts)
{
    struct Case { double years; bool shortForm, tenths, zeroYears; const char* expected; };
    const Case cases[] = {
        {5.5, true, false, true, "5y 6m"},
        {5.5, false, false, true, "5 Years, 6 Months"},
        {1.25, false, false, true, "1 Year, 3 Months"},
        {0.25, false, false, false, ", 3 Months"},
        {0.25, true, false, true, "0y 3m"},
        {1.99, true, true, true, "1y, 11.9m"},
        {1.99, false, true, true, "1 Year,  11.9 Month"},
        {1.999, true, true, true, "2y"},
        {3, false, false, true, "3 Years"},
        {0, true, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetYearsDescription(c.years, c.shortForm, c.tenths, c.zeroYears), QString::fromLatin1(c.expected))
            << c.years << " " << c.shortForm << c.tenths << c.zeroYears;

    struct MonthsCase { int months; const char* text; const char* text2; };
    const MonthsCase months[] = {
        {17, "1 Year 5 Months", "1 Year, 5 Months"},
        {12, "1 Year", "1 Year"},
        {5, "5 Months", "0 Years, 5 Months"},
        {1, "1 Month", "0 Years, 1 Month"},
        {25, "2 Years 1 Month", "2 Years, 1 Month"},
        {0, "", "0 Years"},
    };
    for (const auto& c : months) {
        EXPECT_EQ(MonthsToYearsMonthsText(c.months), QString::fromLatin1(c.text)) << c.months;
        EXPECT_EQ(MonthsToYearsMonthsText2(c.months), QString::fromLatin1(c.text2)) << c.months;
    }

    TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    struct SecondsCase { int seconds; const char* expected; };
    const SecondsCase seconds[] = {
        {65, "1:05"}, {5, "0:05"}, {3725, "1:02:05"}, {3600000, "1,000:00:00"}, {36000, "10:00:00"},
    };
    for (const auto& c : seconds)
        EXPECT_EQ(SecondsToTimeText(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
}
