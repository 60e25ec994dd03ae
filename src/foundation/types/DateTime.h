#pragma once

#include <cmath>
#include <cstdint>

class QDate;
class QDateTime;

// Days since 1899-12-30 as a double (day 2 is 1900-01-01); the fraction is the
// time of day. The algorithms count dates this way, so they keep this form;
// QDate is only used at the edges (screen, database).
using TDateTime = double;

namespace DateTime {

inline constexpr int MinYear = 1;
inline constexpr int MaxYear = 9999;

inline bool IsLeapYear(int aYear)
{
    return (aYear % 4 == 0) && ((aYear % 100 != 0) || (aYear % 400 == 0));
}
inline int DaysInAYear(int aYear) { return IsLeapYear(aYear) ? 366 : 365; }

// The calendar arithmetic is inline: the month loops of a projection and the
// claiming search decode and encode dates by the million.
namespace Detail {

// Days since 1 March of year 0 (proleptic Gregorian) for day 0 (1899-12-30).
inline constexpr int DaysFromMarch0ToZero = 693899;
// The serials of 1 January 1 and 31 December 9999.
inline constexpr int FirstSerial = -693593;
inline constexpr int LastSerial = 2958465;
inline constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Negative serials count whole days back and the fraction forward, so a time
// of day never moves a date to the previous day (the cast truncates to zero).
inline int WholeDays(TDateTime aDate) { return static_cast<int>(aDate); }
// Whether a serial lies in years 1-9999, where the affine forms below hold.
inline bool InCalendarYears(int aSerial) { return aSerial >= FirstSerial && aSerial <= LastSerial; }

// Neri and Schneider's Euclidean affine forms of the Gregorian calendar, in
// unsigned arithmetic: every serial of years 1-9999 is a non-negative day
// count from 1 March of year 0.
inline void CivilFromSerial(int aSerial, int& aYear, int& aMonth, int& aDay)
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

inline int SerialFromCivil(int aYear, int aMonth, int aDay)
{
    const bool janFeb = aMonth <= 2;
    const auto y = static_cast<std::uint32_t>(aYear - (janFeb ? 1 : 0));
    const auto m = static_cast<std::uint32_t>(janFeb ? aMonth + 12 : aMonth);
    const std::uint32_t century = y / 100;
    const std::uint32_t yearDays = 1461 * y / 4 - century + century / 4;
    const std::uint32_t monthDays = (979 * m - 2919) / 32;
    return static_cast<int>(yearDays + monthDays + static_cast<std::uint32_t>(aDay) - 1) - DaysFromMarch0ToZero;
}

// Serials outside years 1-9999, through the calendar class.
void DecodeOutsideYears(int aSerial, int& aYear, int& aMonth, int& aDay);
[[noreturn]] void RaiseInvalidDate(int aYear, int aMonth, int aDay);
[[noreturn]] void RaiseInvalidMonth(int aMonth);

} // namespace Detail

// Inline: the month loops ask it of every month; only a bad month leaves the line.
inline int DaysInAMonth(int aYear, int aMonth)
{
    if (aMonth < 1 || aMonth > 12)
        Detail::RaiseInvalidMonth(aMonth);
    return (aMonth == 2 && IsLeapYear(aYear)) ? 29 : Detail::MonthDays[aMonth - 1];
}

inline bool TryEncodeDate(int aYear, int aMonth, int aDay, TDateTime& aResult)
{
    if (aYear < MinYear || aYear > MaxYear || aMonth < 1 || aMonth > 12 || aDay < 1)
        return false;
    if (aDay > Detail::MonthDays[aMonth - 1] && !(aMonth == 2 && aDay == 29 && IsLeapYear(aYear)))
        return false;
    aResult = static_cast<double>(Detail::SerialFromCivil(aYear, aMonth, aDay));
    return true;
}

// Raise EConvertError on an invalid date or time.
inline TDateTime EncodeDate(int aYear, int aMonth, int aDay)
{
    TDateTime result = 0;
    if (!TryEncodeDate(aYear, aMonth, aDay, result))
        Detail::RaiseInvalidDate(aYear, aMonth, aDay);
    return result;
}
TDateTime EncodeTime(int aHour, int aMin, int aSec, int aMSec = 0);
TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMin, int aSec, int aMSec = 0);

inline void DecodeDate(TDateTime aDate, int& aYear, int& aMonth, int& aDay)
{
    const int serial = Detail::WholeDays(aDate);
    if (Detail::InCalendarYears(serial))
        Detail::CivilFromSerial(serial, aYear, aMonth, aDay);
    else
        Detail::DecodeOutsideYears(serial, aYear, aMonth, aDay);
}
void DecodeTime(TDateTime aDate, int& aHour, int& aMin, int& aSec, int& aMSec);

inline int YearOf(TDateTime aDate) { int y, m, d; DecodeDate(aDate, y, m, d); return y; }
inline int MonthOf(TDateTime aDate) { int y, m, d; DecodeDate(aDate, y, m, d); return m; }
inline int DayOf(TDateTime aDate) { int y, m, d; DecodeDate(aDate, y, m, d); return d; }
// The serial of a date's day, rounded down, so a time of day on a day before
// 1899-12-30 stays on its day's serial as keys and lookups need it.
inline int FloorDays(TDateTime aDate)
{
    return aDate >= 0 ? static_cast<int>(aDate) : static_cast<int>(std::floor(aDate));
}
// 1 to 366.
int DayOfTheYear(TDateTime aDate);
// 1 (Monday) to 7 (Sunday).
int DayOfTheWeek(TDateTime aDate);

// Whole-day part and time-of-day part.
TDateTime DateOf(TDateTime aDate);
TDateTime TimeOf(TDateTime aDate);

// Adds months, clamping the day to the length of the target month; the time stays.
TDateTime IncMonth(TDateTime aDate, int aMonths);
TDateTime IncYear(TDateTime aDate, int aYears);

TDateTime StartOfTheMonth(TDateTime aDate);
TDateTime EndOfTheMonth(TDateTime aDate);   // last day, time 0
TDateTime StartOfTheYear(TDateTime aDate);
TDateTime EndOfTheYear(TDateTime aDate);    // December 31, time 0

QDate ToQDate(TDateTime aDate);
TDateTime FromQDate(const QDate& aDate);
QDateTime ToQDateTime(TDateTime aDate);
TDateTime FromQDateTime(const QDateTime& aDateTime);

} // namespace DateTime
