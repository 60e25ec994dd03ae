#include "foundation/routines/DateRoutines.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"

#include <algorithm>
#include <cmath>

using namespace DateTime;

namespace {

struct TYMD
{
    int Y, M, D;
};

TYMD Split(TDateTime aDate)
{
    TYMD r{};
    DecodeDate(aDate, r.Y, r.M, r.D);
    return r;
}

bool MonthDayBefore(int aMonth1, int aDay1, int aMonth2, int aDay2)
{
    return aMonth1 < aMonth2 || (aMonth1 == aMonth2 && aDay1 < aDay2);
}

QString Plural(bool aPlural) { return aPlural ? QStringLiteral("s") : QString(); }

} // namespace

int DayOfYearNum(int aMonth, int aDay, bool aLeapYear)
{
    static constexpr int common[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int leap[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    if (aMonth < 1 || aMonth > 12)
        throw EConvertError(QStringLiteral("Invalid month %1").arg(aMonth));
    return (aLeapYear ? leap : common)[aMonth - 1] + aDay;
}

int AgeAtDate(TDateTime aDOB, TDateTime aDate)
{
    const TYMD b = Split(aDOB);
    const TYMD d = Split(aDate);
    return d.Y - b.Y - (MonthDayBefore(d.M, d.D, b.M, b.D) ? 1 : 0);
}

int AgeAtDateIncl(TDateTime aDOB, TDateTime aDate) { return AgeAtDate(aDOB, aDate + 1); }

double CalculateAge(TDateTime aDate1, TDateTime aDate2)
{
    // Both in years 1-9999, as nearly all are: their whole days are their
    // truncations, and they decode without DecodeDate's check of the range.
    const int serial1 = Detail::WholeDays(aDate1);
    const int serial2 = Detail::WholeDays(aDate2);
    if (Detail::InCalendarYears(serial1) && Detail::InCalendarYears(serial2)) {
        TYMD a{};
        TYMD b{};
        Detail::CivilFromSerial(std::min(serial1, serial2), a.Y, a.M, a.D);
        Detail::CivilFromSerial(std::max(serial1, serial2), b.Y, b.M, b.D);
        return CalculateAgeYMD(a.Y, a.M, a.D, b.Y, b.M, b.D);
    }
    if (std::trunc(aDate2) < std::trunc(aDate1))
        std::swap(aDate1, aDate2);
    const TYMD a = Split(aDate1);
    const TYMD b = Split(aDate2);
    return CalculateAgeYMD(a.Y, a.M, a.D, b.Y, b.M, b.D);
}

double CalculateYears(TDateTime aStartDate, TDateTime aEndDate) { return CalculateAge(aStartDate, aEndDate + 1); }

int CountMonthsBetween(TDateTime aStartDate, TDateTime aEndDate)
{
    const TYMD s = Split(aStartDate);
    const TYMD e = Split(aEndDate);
    return (e.Y - s.Y) * 12 + e.M - s.M;
}

int MonthDiff(TDateTime aStartDate, TDateTime aEndDate) { return CountMonthsBetween(aStartDate, aEndDate); }

int CountDOYBetween(TDateTime aStartDate, TDateTime aEndDate, std::uint16_t aMonth, std::uint16_t aDay)
{
    const TYMD s = Split(aStartDate);
    const TYMD e = Split(aEndDate);
    int count = e.Y - s.Y + 1;
    if (MonthDayBefore(aMonth, aDay, s.M, s.D))
        --count;
    if (MonthDayBefore(e.M, e.D, aMonth, aDay))
        --count;
    return count;
}

double YearsToYear(std::uint16_t aYear, TDateTime aDate)
{
    const TYMD d = Split(aDate);
    const int n = DayOfTheYear(aDate);
    const int h = IsLeapYear(d.Y) ? 182 : 181;
    const double f = d.M <= 6 ? static_cast<double>(h - n) / h * 0.5 + 0.5 : (184.0 - (n - h)) / 184.0 * 0.5;
    return (aYear - d.Y) + f;
}

double YearsToDateYear(TDateTime aDate, TDateTime aYearDate)
{
    return YearsToYear(static_cast<std::uint16_t>(YearOf(aYearDate)), aDate);
}

void GetRetireAgeFromDates(TDateTime aDOB, TDateTime aRetireDate, int& aRetireAge, int& aRetireMonth)
{
    const double age = CalculateAge(aDOB, aRetireDate);
    aRetireAge = static_cast<int>(std::trunc(age));
    aRetireMonth = MonthOf(aDOB) + static_cast<int>(RoundHalfEven((age - aRetireAge) * 12.0L));
    if (aRetireMonth > 12)
        aRetireMonth -= 12;
}

bool IsValidDOB(TDateTime aDate) { return aDate >= MinDOBDate && aDate <= MaxDOBDate; }

TDateTime CalculateDate(TDateTime aStartDate, double aYears)
{
    const double whole = std::trunc(aYears);
    const double frac = aYears - whole;
    const TDateTime b = IncMonth(aStartDate, static_cast<int>(whole) * 12);
    if (frac == 0.0)
        return b;
    const int year = YearOf(b);
    const int length = DaysInAYear(year);
    const int day = DayOfTheYear(b);
    if (frac > 0) {
        const int rest = length - day;
        const double restPart = static_cast<double>(rest) / length;
        if (frac <= restPart)
            return b + static_cast<double>(RoundHalfEven(static_cast<long double>(frac) * length));
        return b + rest + std::trunc(DaysInAYear(year + 1) * (frac - restPart));
    }
    const double back = -frac;
    const double donePart = static_cast<double>(day) / length;
    if (donePart >= back)
        return b - static_cast<double>(RoundHalfEven(static_cast<long double>(length) * back));
    return EncodeDate(year - 1, 12, 31)
           - static_cast<double>(RoundHalfEven(static_cast<long double>(DaysInAYear(year - 1)) * (back - donePart)));
}

TDateTime MonthEndAfterYears(TDateTime aDate, double aYears)
{
    TDateTime d = CalculateDate(aDate, aYears);
    if (DayOf(d) < 10)
        d = PrevMonthLastDay(d);
    return LastDayOfMonth(d);
}

TDateTime CalculateDateOfRetire(TDateTime aDOB, int aAge, int aMonth)
{
    const TYMD b = Split(aDOB);
    const int year = b.Y + aAge + (aMonth < b.M ? 1 : 0);
    return EncodeDate(year, aMonth, DaysInAMonth(year, aMonth));
}

TDateTime MinEmploymentDate(TDateTime aDOB) { return IncMonth(aDOB, 180); }

TDateTime MaxEmploymentDate(TDateTime aDOB, TDateTime aDate)
{
    return std::min({aDate, IncMonth(aDOB, 1080), IncMonth(Clock::Today(), 12)});
}

TDateTime FirstDayOfMonth(TDateTime aDate) { return StartOfTheMonth(aDate); }

TDateTime FirstDayOfNextMonth(TDateTime aDate) { return IncMonth(StartOfTheMonth(aDate), 1); }

TDateTime LastDayOfMonth(TDateTime aDate) { return FirstDayOfNextMonth(aDate) - 1; }

int LastDayOfMonthNum(TDateTime aDate) { return static_cast<int>(std::trunc(LastDayOfMonth(aDate))); }

bool IsLastDayOfMonth(TDateTime aDate) { return DayOf(aDate + 1) == 1; }

TDateTime PrevMonthLastDay(TDateTime aDate) { return StartOfTheMonth(aDate) - 1; }

TDateTime LastDayOfPrevMonthN(int aCount, TDateTime aDate)
{
    for (int i = 0; i < aCount; ++i)
        aDate = PrevMonthLastDay(aDate);
    return aDate;
}

TDateTime LastDayOfMonthAfter(std::uint16_t aMonths, TDateTime aDate)
{
    if (aMonths == 0)
        return aDate;
    return LastDayOfMonth(IncMonth(StartOfTheMonth(aDate), aMonths));
}

TDateTime LastDayOfYear(TDateTime aDate) { return EndOfTheYear(aDate); }

TDateTime LastDayOfYearOf(TDateTime aDate) { return EndOfTheYear(aDate); }

TDateTime LastDayOfCurrentYear() { return EndOfTheYear(Clock::Today()); }

TDateTime LastDayOfPrevYear(TDateTime aDate) { return EncodeDate(YearOf(aDate) - 1, 12, 31); }

TDateTime AdjustFeb28ForLeapYear(TDateTime aDate)
{
    const TYMD d = Split(aDate);
    if (d.M == 2 && d.D == 28 && IsLeapYear(d.Y))
        return EncodeDate(d.Y, 2, 29);
    return aDate;
}

bool IsLeapYearOf(TDateTime aDate) { return IsLeapYear(YearOf(aDate)); }

QString GetYearsDescription(double aYears, bool aShortYMFormat, bool aShowFracMonths, bool aShowZeroYears)
{
    const QString yearSuffix = aShortYMFormat ? QStringLiteral("y") : QStringLiteral(" Year");
    const QString monthSuffix = aShortYMFormat ? QStringLiteral("m") : QStringLiteral(" Month");

    int years = static_cast<int>(std::trunc(aYears));
    const double months = (aYears - years) * 12.0;
    int tenths = aShowFracMonths ? static_cast<int>(RoundHalfEven((months - std::trunc(months)) * 10.0L)) : 0;
    int wholeMonths = static_cast<int>(std::trunc(months)) + (tenths == 10 ? 1 : 0);
    if (wholeMonths == 12)
        ++years;

    QString text;
    if (aShowZeroYears || years > 0)
        text = QString::number(years) + yearSuffix + Plural(!aShortYMFormat && years > 1);

    if (wholeMonths == 12)
        wholeMonths = 0;
    if (tenths == 10)
        tenths = 0;
    if (wholeMonths <= 0 && tenths <= 0)
        return text;

    if (tenths == 0) {
        const QString monthText = QString::number(wholeMonths) + monthSuffix
                                  + Plural(!aShortYMFormat && wholeMonths > 1);
        return text + (aShortYMFormat ? QStringLiteral(" ") : QStringLiteral(", ")) + monthText;
    }
    const QString monthText = QString::number(wholeMonths) + QLatin1Char('.') + QString::number(tenths) + monthSuffix;
    return text + (aShortYMFormat ? QStringLiteral(", ") : QStringLiteral(",  ")) + monthText;
}

QString MonthsToYearsMonthsText(int aMonths)
{
    const int years = aMonths / 12;
    const int months = aMonths % 12;
    QString text;
    if (years >= 1)
        text = QStringLiteral("%1 Year%2").arg(years).arg(Plural(years != 1));
    if (months != 0)
        text += QStringLiteral(" %1 Month%2").arg(months).arg(Plural(months > 1));
    return text.trimmed();
}

QString MonthsToYearsMonthsText2(int aMonths)
{
    const int years = aMonths / 12;
    const int months = aMonths % 12;
    QString text = QStringLiteral("%1 Year%2").arg(years).arg(Plural(years != 1));
    if (months != 0)
        text = QStringLiteral("%1, %2 Month%3").arg(text).arg(months).arg(Plural(months > 1));
    return text;
}

QString SecondsToTimeText(int aSeconds)
{
    const int hours = aSeconds / 3600;
    const int minutes = (aSeconds % 3600) / 60;
    const int seconds = aSeconds % 60;
    QString text;
    if (hours != 0)
        text = FormatFloat(QStringLiteral(",0"), hours) + QLatin1Char(':')
               + QString::number(minutes).rightJustified(2, QLatin1Char('0'));
    else
        text = QString::number(minutes);
    return text + QLatin1Char(':') + QString::number(seconds).rightJustified(2, QLatin1Char('0'));
}
