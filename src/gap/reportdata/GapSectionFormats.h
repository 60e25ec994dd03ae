#pragma once

// How the input sections of the printed Gap Analysis write their values:
// whole-dollar money, trimmed percents, short dates and the yes/no and month
// names, shared by the section builders.

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace GapSections {

// Money with no cents, the locale's separators.
inline QString Money(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {QVariant::fromValue(aValue)});
}

inline QString Percent(double aValue, int aDecimals = 4)
{
    return TrimmedPercent(aValue, aDecimals);
}

inline QString Date(TDateTime aDate)
{
    return DateTime::ToQDate(aDate).toString(QStringLiteral("M/d/yyyy"));
}

inline QString MonthYear(TDateTime aDate)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM yyyy"));
}

inline QString YesNo(bool aValue)
{
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Money as whole dollars when it has no cents, else with them.
inline QString Dollar(Currency aValue)
{
    return TrimmedDollar(aValue.ToDouble());
}

// "January" to "December" for 1 to 12; empty otherwise.
inline QString MonthName(int aMonth)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return aMonth >= 1 && aMonth <= 12 ? QString::fromLatin1(names[aMonth - 1]) : QString();
}

} // namespace GapSections
