#pragma once

// The service periods of one plan, interrupted by breaks in service: what
// the plan page's grid shows for them (each period's service, the total of
// the footer), the rows' messages and the dates a newly inserted period
// gets. Free of widgets, so the rules are tested without a screen. The
// first period starts at plan entry and the last ends at retirement, so
// their stored dates there are not used.

#include "foundation/types/DateTime.h"
#include "model/federal/FedYosCalc.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TBISRow
{
    std::optional<TDateTime> Start;
    std::optional<TDateTime> End;
    std::optional<double> Percent;
};
using TBISRows = std::vector<TBISRow>;

// Whether a row's Start or End holds a real date: a cleared cell holds none,
// a new row's empty default day 0 and a stored history's open end day -1.
inline bool BISHasDate(const std::optional<TDateTime>& aDate) { return aDate && *aDate > 0; }

// "3y 0m 0d": every unit shown.
QString BISDurText(const TFedDurRec& aDur);

// A period's service, scaled by its percent of full time; none when a date
// or the percent is missing or the start is after the end.
std::optional<TFedDurRec> BISPeriodService(TDateTime aStart, TDateTime aEnd, double aPercent);

// The Calculated YOS of row aRow: "N/A" when it cannot be worked out.
QString BISRowYOSText(const TBISRows& aRows, int aRow, TDateTime aDOE, TDateTime aRetireDate);

// The footer: the periods' service counted from the date of employment on.
QString BISFooterText(const TBISRows& aRows, TDateTime aDOE, TDateTime aRetireDate);

// The rows' messages, as one text (empty when none). The first row starts
// at aEntryDate (named aEntryName), the last ends at aRetireDate.
QString BISCheckText(const TBISRows& aRows, TDateTime aEntryDate, const QString& aEntryName, TDateTime aRetireDate);

// Whether a Start or End cell shows the error style.
bool BISStartCellBad(const TBISRows& aRows, int aRow, TDateTime aDOE, TDateTime aRetireDate);
bool BISEndCellBad(const TBISRows& aRows, int aRow, TDateTime aEntryDate, TDateTime aRetireDate);

// The dates of a row inserted at aRow (already in aRows), 12 months from
// its neighbours; none when the row has no neighbour, or no real date, to
// measure from (the data module's defaults, the employment and retirement
// dates, then stay).
// A start that would fall after its end is clamped to the end.
struct TBISNewDates
{
    TDateTime Start = 0;
    TDateTime End = 0;
};
std::optional<TBISNewDates> BISInsertedRowDates(const TBISRows& aRows, int aRow);
