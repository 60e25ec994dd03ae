#pragma once

#include "foundation/types/DateTime.h"

#include <QString>
#include <cstdint>

// Calendar arithmetic of the planning models: ages, 30/360 years of service,
// fractional years added to dates, month and year ends, and the texts that
// describe a span of years. Stateless; "today" comes from Clock.

// Days before each month plus the day: 1 to 366.
int DayOfYearNum(int aMonth, int aDay, bool aLeapYear);

// Ages and spans.
int AgeAtDate(TDateTime aDOB, TDateTime aDate);
// The age on the day after aDate, so a birthday on the day after counts.
int AgeAtDateIncl(TDateTime aDOB, TDateTime aDate);
// Years between the dates on the 30/360 basis; the order does not matter.
double CalculateAge(TDateTime aDate1, TDateTime aDate2);
// The days from the first date to the second on the 30/360 basis, both
// already split, the first not after the second: the last day of February and
// day 31 of any month count as day 30, so every month end is day 30.
inline long long Days360YMD(int aYear1, int aMonth1, int aDay1, int aYear2, int aMonth2, int aDay2)
{
    const auto day360 = [](int aYear, int aMonth, int aDay) {
        if (aMonth == 2)
            return aDay == 29 || (aDay == 28 && !DateTime::IsLeapYear(aYear)) ? 30 : aDay;
        return aDay == 31 ? 30 : aDay;
    };
    return ((aYear2 * 12LL + aMonth2 - 1) * 30 + day360(aYear2, aMonth2, aDay2) - 1)
           - ((aYear1 * 12LL + aMonth1 - 1) * 30 + day360(aYear1, aMonth1, aDay1) - 1);
}
// CalculateAge of two dates already split, the first not after the second:
// a month loop that steps its dates asks it without decoding them again.
inline double CalculateAgeYMD(int aYear1, int aMonth1, int aDay1, int aYear2, int aMonth2, int aDay2)
{
    if (aMonth1 == aMonth2 && aDay1 == aDay2)
        return aYear2 - aYear1;
    return static_cast<double>(Days360YMD(aYear1, aMonth1, aDay1, aYear2, aMonth2, aDay2)) / 360.0;
}
// Years from aStartDate through aEndDate, the end day included.
double CalculateYears(TDateTime aStartDate, TDateTime aEndDate);
// Calendar months between the dates, days ignored; negative when the end is earlier.
int CountMonthsBetween(TDateTime aStartDate, TDateTime aEndDate);
int MonthDiff(TDateTime aStartDate, TDateTime aEndDate);
// How often month/day occurs from start to end, both included; February 29
// counts in every year.
int CountDOYBetween(TDateTime aStartDate, TDateTime aEndDate, std::uint16_t aMonth, std::uint16_t aDay);
// Years from aDate to the end of calendar year aYear, the year of aDate counted
// as two half-years.
double YearsToYear(std::uint16_t aYear, TDateTime aDate);
double YearsToDateYear(TDateTime aDate, TDateTime aYearDate);
void GetRetireAgeFromDates(TDateTime aDOB, TDateTime aRetireDate, int& aRetireAge, int& aRetireMonth);
// MinDOBDate <= aDate <= MaxDOBDate.
bool IsValidDOB(TDateTime aDate);

// Dates from dates.
TDateTime CalculateDate(TDateTime aStartDate, double aYears);
TDateTime MonthEndAfterYears(TDateTime aDate, double aYears);
// Last day of month aMonth (1 to 12) in the year the person is aAge, or the year
// after when aMonth comes before the birth month. Raises EConvertError on a bad month.
TDateTime CalculateDateOfRetire(TDateTime aDOB, int aAge, int aMonth);
TDateTime MinEmploymentDate(TDateTime aDOB);
TDateTime MaxEmploymentDate(TDateTime aDOB, TDateTime aDate);
TDateTime FirstDayOfMonth(TDateTime aDate);
TDateTime FirstDayOfNextMonth(TDateTime aDate);
TDateTime LastDayOfMonth(TDateTime aDate);
int LastDayOfMonthNum(TDateTime aDate);
bool IsLastDayOfMonth(TDateTime aDate);
TDateTime PrevMonthLastDay(TDateTime aDate);
TDateTime LastDayOfPrevMonthN(int aCount, TDateTime aDate);
TDateTime LastDayOfMonthAfter(std::uint16_t aMonths, TDateTime aDate);
TDateTime LastDayOfYear(TDateTime aDate);
TDateTime LastDayOfYearOf(TDateTime aDate);
TDateTime LastDayOfCurrentYear();
TDateTime LastDayOfPrevYear(TDateTime aDate);
// February 28 of a leap year becomes February 29; other dates stay.
TDateTime AdjustFeb28ForLeapYear(TDateTime aDate);
bool IsLeapYearOf(TDateTime aDate);

// Texts.
QString GetYearsDescription(double aYears, bool aShortYMFormat = true, bool aShowFracMonths = false,
                            bool aShowZeroYears = true);
QString MonthsToYearsMonthsText(int aMonths);
QString MonthsToYearsMonthsText2(int aMonths);
QString SecondsToTimeText(int aSeconds);
