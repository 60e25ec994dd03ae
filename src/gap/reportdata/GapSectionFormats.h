#pragma once

// How the input sections of the printed Gap Analysis write their values:
// whole-dollar money, trimmed percents, short dates and the yes/no and month
// names, shared by the section builders. Money always carries the dollar
// sign, whatever the machine's locale (a C locale has no currency sign).

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "gap/projection/GeneralOverviewData.h"
#include "platform/report/ReportDates.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace GapSections {

// Whole dollars with the sign, the locale's separators: "$4,500", "-$4,500",
// as the General Overview writes them.
inline QString Money(Currency aValue)
{
    return GapMoneyText(aValue);
}

// Dollars and cents with the sign: "$31.25".
inline QString Cents(Currency aValue)
{
    return FormatCurr(QStringLiteral("$#,##0.00;-$#,##0.00"), aValue);
}

inline QString Percent(double aValue, int aDecimals = 4)
{
    return TrimmedPercent(aValue, aDecimals);
}

inline QString Date(TDateTime aDate)
{
    return ReportDateText(aDate);
}

inline QString MonthYear(TDateTime aDate)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM yyyy"));
}

inline QString YesNo(bool aValue)
{
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Money as whole dollars when it has no cents, else with them: "$150",
// "$150.50".
inline QString Dollar(Currency aValue)
{
    QString text = Cents(aValue);
    const QString noCents = CurrentFormatSettings()->DecimalSeparator + QStringLiteral("00");
    if (text.endsWith(noCents))
        text.chop(noCents.size());
    return text;
}

// "January" to "December" for 1 to 12; empty otherwise.
inline QString MonthName(int aMonth)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return aMonth >= 1 && aMonth <= 12 ? QString::fromLatin1(names[aMonth - 1]) : QString();
}

} // namespace GapSections
