#pragma once

#include "foundation/types/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The report engine's own date form: month and day without leading zeros and
// the year in full, whatever the adviser's locale (a locale's short date may
// leave the century to guess). A data module that prints a date as text uses
// this, so its texts match the engine's date fields.
inline QString ReportDateFormat() { return QStringLiteral("M/d/yyyy"); }

inline QString ReportDateText(const QDate& aDate)
{
    return aDate.isValid() ? aDate.toString(ReportDateFormat()) : QString();
}

inline QString ReportDateText(TDateTime aDate) { return ReportDateText(DateTime::ToQDate(aDate)); }

// A moment, as the engine writes a date-time field: the date as above and the clock time.
inline QString ReportDateTimeFormat() { return QStringLiteral("M/d/yyyy h:mm AP"); }

inline QString ReportDateTimeText(const QDateTime& aMoment)
{
    return aMoment.isValid() ? aMoment.toString(ReportDateTimeFormat()) : QString();
}
