#pragma once

// The texts the Social Security pages and reports show money, dates and ages in.

#include "foundation/types/DateTime.h"

#include <QString>

namespace SSFormat {
// "$1,234", "($1,234)" for a negative amount; whole dollars, halves away from zero.
QString Money0(double aDollars);
// "%.0m" of narratives: "$1,234".
QString Money0m(double aDollars);
// "Jan 2030".
QString MonthYear(TDateTime aDate);
// "1,234".
QString Number0(int aValue);
// An age in years as "66y 3m" (no months part for whole years; "0y" too).
QString ShortYearsMonths(double aYears);
// An age in years as "66 Years 3 Months".
QString LongYearsMonths(double aYears);
} // namespace SSFormat
