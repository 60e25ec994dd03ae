#pragma once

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

bool IsLeapYear(int aYear);
int DaysInAYear(int aYear);
int DaysInAMonth(int aYear, int aMonth);

// Raise EConvertError on an invalid date or time.
TDateTime EncodeDate(int aYear, int aMonth, int aDay);
TDateTime EncodeTime(int aHour, int aMin, int aSec, int aMSec = 0);
TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMin, int aSec, int aMSec = 0);
bool TryEncodeDate(int aYear, int aMonth, int aDay, TDateTime& aResult);

void DecodeDate(TDateTime aDate, int& aYear, int& aMonth, int& aDay);
void DecodeTime(TDateTime aDate, int& aHour, int& aMin, int& aSec, int& aMSec);

int YearOf(TDateTime aDate);
int MonthOf(TDateTime aDate);
int DayOf(TDateTime aDate);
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
