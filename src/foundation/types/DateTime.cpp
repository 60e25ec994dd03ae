#include "foundation/types/DateTime.h"

#include "foundation/types/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace DateTime {

namespace {
constexpr qint64 JulianDayOfZero = 2415019; // QDate(1899, 12, 30).toJulianDay()
constexpr double MSecsPerDay = 86400000.0;

using Detail::WholeDays;

} // namespace

void Detail::RaiseInvalidMonth(int aMonth)
{
    throw EConvertError(QStringLiteral("Invalid month %1").arg(aMonth));
}

void Detail::RaiseInvalidDate(int aYear, int aMonth, int aDay)
{
    throw EConvertError(QStringLiteral("Invalid date %1-%2-%3").arg(aYear).arg(aMonth).arg(aDay));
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

void Detail::DecodeOutsideYears(int aSerial, int& aYear, int& aMonth, int& aDay)
{
    const QDate d = QDate::fromJulianDay(JulianDayOfZero + aSerial);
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
    // Years 1-9999 to years 1-9999, the common case, without the checks of
    // decoding and encoding: a month reckoned from a decoded date is valid,
    // and only a day after the 28th can pass the month's end.
    const int serial = WholeDays(aDate);
    if (Detail::InCalendarYears(serial)) {
        int y, m, d;
        Detail::CivilFromSerial(serial, y, m, d);
        const int total = y * 12 + (m - 1) + aMonths;
        if (total >= MinYear * 12 && total < (MaxYear + 1) * 12) {
            const int ty = static_cast<int>(static_cast<unsigned>(total) / 12u);
            const int tm = static_cast<int>(static_cast<unsigned>(total) % 12u) + 1;
            const int td = d <= 28 ? d : std::min(d, DaysInAMonth(ty, tm));
            const TDateTime base = static_cast<double>(Detail::SerialFromCivil(ty, tm, td));
            // The whole days of a serial in range are its truncation.
            const double time = std::fabs(aDate - static_cast<double>(serial));
            return base >= 0 ? base + time : base - time;
        }
    }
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
    if (Detail::InCalendarYears(serial))
        return static_cast<double>(serial - (d - 1));
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime aDate)
{
    int y, m, d;
    DecodeDate(aDate, y, m, d);
    const int last = DaysInAMonth(y, m);
    const int serial = WholeDays(aDate);
    if (Detail::InCalendarYears(serial))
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
