#include "foundation/types/DateTime.h"

#include "foundation/types/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstdint>

namespace DateTime {

namespace {
constexpr qint64 JulianDayOfZero = 2415019; // QDate(1899, 12, 30).toJulianDay()
constexpr double MSecsPerDay = 86400000.0;

int WholeDays(TDateTime aDate)
{
    // Negative serials count whole days back and the fraction forward, so a
    // time of day never moves a date to the previous day.
    return static_cast<int>(std::trunc(aDate));
}

// Days since 1 March of year 0 (proleptic Gregorian) for day 0 (1899-12-30),
// and the conversions both ways by whole 400-year eras: dates are decoded by
// the million in the claiming search, and the calendar class is slow for it.
constexpr int DaysFromMarch0ToZero = 693899;
// The serials of 1 January 1 and 31 December 9999.
constexpr int FirstSerial = -693593;
constexpr int LastSerial = 2958465;

// Neri and Schneider's Euclidean affine forms of the Gregorian calendar, in
// unsigned arithmetic: every serial of years 1-9999 is a non-negative day
// count from 1 March of year 0.
void CivilFromSerial(int aSerial, int& aYear, int& aMonth, int& aDay)
{
    const auto z = static_cast<std::uint32_t>(aSerial + DaysFromMarch0ToZero);
    const std::uint32_t n1 = 4 * z + 3;
    const std::uint32_t century = n1 / 146097;
    const std::uint32_t n2 = (n1 % 146097) | 3;
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const auto yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 11758980;
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t march = n3 >> 16;
    const bool nextYear = dayOfYear >= 306;
    aYear = static_cast<int>(100 * century + yearOfCentury + (nextYear ? 1 : 0));
    aMonth = static_cast<int>(nextYear ? march - 12 : march);
    aDay = static_cast<int>((n3 & 0xFFFF) / 2141 + 1);
}

int SerialFromCivil(int aYear, int aMonth, int aDay)
{
    const bool janFeb = aMonth <= 2;
    const auto y = static_cast<std::uint32_t>(aYear - (janFeb ? 1 : 0));
    const auto m = static_cast<std::uint32_t>(janFeb ? aMonth + 12 : aMonth);
    const std::uint32_t century = y / 100;
    const std::uint32_t yearDays = 1461 * y / 4 - century + century / 4;
    const std::uint32_t monthDays = (979 * m - 2919) / 32;
    return static_cast<int>(yearDays + monthDays + static_cast<std::uint32_t>(aDay) - 1) - DaysFromMarch0ToZero;
}

constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

bool IsLeapYear(int aYear)
{
    return (aYear % 4 == 0) && ((aYear % 100 != 0) || (aYear % 400 == 0));
}

int DaysInAYear(int aYear) { return IsLeapYear(aYear) ? 366 : 365; }

int DaysInAMonth(int aYear, int aMonth)
{
    if (aMonth < 1 || aMonth > 12)
        throw EConvertError(QStringLiteral("Invalid month %1").arg(aMonth));
    return (aMonth == 2 && IsLeapYear(aYear)) ? 29 : MonthDays[aMonth - 1];
}

bool TryEncodeDate(int aYear, int aMonth, int aDay, TDateTime& aResult)
{
    if (aYear < MinYear || aYear > MaxYear || aMonth < 1 || aMonth > 12 || aDay < 1)
        return false;
    if (aDay > MonthDays[aMonth - 1] && !(aMonth == 2 && aDay == 29 && IsLeapYear(aYear)))
        return false;
    aResult = static_cast<double>(SerialFromCivil(aYear, aMonth, aDay));
    return true;
}

TDateTime EncodeDate(int aYear, int aMonth, int aDay)
{
    TDateTime result = 0;
    if (!TryEncodeDate(aYear, aMonth, aDay, result))
        throw EConvertError(QStringLiteral("Invalid date %1-%2-%3").arg(aYear).arg(aMonth).arg(aDay));
    return result;
}

TDateTime EncodeTime(int aHour, int aMin, int aSec, int aMSec)
{
    if (aHour < 0 || aHour > 23 || aMin < 0 || aMin > 59 || aSec < 0 || aSec > 59 || aMSec < 0 || aMSec > 999)
        throw EConvertError(QStringLiteral("Invalid time %1:%2:%3").arg(aHour).arg(aMin).arg(aSec));
    return ((aHour * 3600.0 + aMin * 60.0 + aSec) * 1000.0 + aMSec) / MSecsPerDay;
}

TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMin, int aSec, int aMSec)
{
    return EncodeDate(aYear, aMonth, aDay) + EncodeTime(aHour, aMin, aSec, aMSec);
}

void DecodeDate(TDateTime aDate, int& aYear, int& aMonth, int& aDay)
{
    const int serial = WholeDays(aDate);
    if (serial >= FirstSerial && serial <= LastSerial) {
        CivilFromSerial(serial, aYear, aMonth, aDay);
        return;
    }
    const QDate d = QDate::fromJulianDay(JulianDayOfZero + serial);
    aYear = d.year();
    aMonth = d.month();
    aDay = d.day();
}

void DecodeTime(TDateTime aDate, int& aHour, int& aMin, int& aSec, int& aMSec)
{
    double frac = std::fabs(aDate - std::trunc(aDate));
    auto ms = static_cast<qint64>(std::llround(frac * MSecsPerDay));
    if (ms >= 86400000)
        ms = 86399999;
    aHour = static_cast<int>(ms / 3600000);
    aMin = static_cast<int>((ms / 60000) % 60);
    aSec = static_cast<int>((ms / 1000) % 60);
    aMSec = static_cast<int>(ms % 1000);
}

int YearOf(TDateTime aDate) { int y, m, d; DecodeDate(aDate, y, m, d); return y; }
int MonthOf(TDateTime aDate) { int y, m, d; DecodeDate(aDate, y, m, d); return m; }
int DayOf(TDateTime aDate) { int y, m, d; DecodeDate(aDate, y, m, d); return d; }

int DayOfTheYear(TDateTime aDate)
{
    return static_cast<int>(WholeDays(aDate) - WholeDays(StartOfTheYear(aDate))) + 1;
}

int DayOfTheWeek(TDateTime aDate)
{
    // Day 0, 30 December 1899, was a Saturday (6, with Monday 1).
    const int r = (WholeDays(aDate) + 5) % 7;
    return (r < 0 ? r + 7 : r) + 1;
}

TDateTime DateOf(TDateTime aDate) { return std::trunc(aDate); }
TDateTime TimeOf(TDateTime aDate) { return std::fabs(aDate - std::trunc(aDate)); }

TDateTime IncMonth(TDateTime aDate, int aMonths)
{
    int y, m, d;
    DecodeDate(aDate, y, m, d);
    int total = y * 12 + (m - 1) + aMonths;
    y = total / 12;
    m = total % 12 + 1;
    d = std::min(d, DaysInAMonth(y, m));
    const TDateTime base = EncodeDate(y, m, d);
    const double time = TimeOf(aDate);
    return base >= 0 ? base + time : base - time;
}

TDateTime IncYear(TDateTime aDate, int aYears) { return IncMonth(aDate, aYears * 12); }

TDateTime StartOfTheMonth(TDateTime aDate)
{
    int y, m, d;
    DecodeDate(aDate, y, m, d);
    // Within the calendar's years the first is the same day count back.
    const int serial = WholeDays(aDate);
    if (serial >= FirstSerial && serial <= LastSerial)
        return static_cast<double>(serial - (d - 1));
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime aDate)
{
    int y, m, d;
    DecodeDate(aDate, y, m, d);
    const int last = DaysInAMonth(y, m);
    const int serial = WholeDays(aDate);
    if (serial >= FirstSerial && serial <= LastSerial)
        return static_cast<double>(serial + (last - d));
    return EncodeDate(y, m, last);
}

TDateTime StartOfTheYear(TDateTime aDate) { return EncodeDate(YearOf(aDate), 1, 1); }
TDateTime EndOfTheYear(TDateTime aDate) { return EncodeDate(YearOf(aDate), 12, 31); }

QDate ToQDate(TDateTime aDate) { return QDate::fromJulianDay(JulianDayOfZero + WholeDays(aDate)); }

TDateTime FromQDate(const QDate& aDate)
{
    if (!aDate.isValid())
        throw EConvertError(QStringLiteral("Invalid date"));
    return static_cast<double>(aDate.toJulianDay() - JulianDayOfZero);
}

QDateTime ToQDateTime(TDateTime aDate)
{
    int h, mi, s, ms;
    DecodeTime(aDate, h, mi, s, ms);
    return QDateTime(ToQDate(aDate), QTime(h, mi, s, ms));
}

TDateTime FromQDateTime(const QDateTime& aDateTime)
{
    const QTime t = aDateTime.time();
    return FromQDate(aDateTime.date()) + t.msecsSinceStartOfDay() / MSecsPerDay;
}

} // namespace DateTime
