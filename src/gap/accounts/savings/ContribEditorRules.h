#pragma once

// Which contribution editors show and what they offer, worked out from the
// entered values alone, so that the editors' state is not read back from
// widget visibility. The contribution editors apply the answer.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/DateTime.h"

#include <QList>
#include <QVariant>

class TRetirePersonBase;

// The limit type "(None)": no yearly limit, so no "Maximum" method.
inline constexpr int NoLimitFundTypeID = -100;
inline constexpr int Fallback401kFundTypeID = 1;

struct TContribEditorInputs
{
    bool ShowLimitType = true;
    bool ShowPerYear = true;
    bool ShowDetail = true;
    bool PlanAndSavingsMode = false;
    bool ShowPercentOfMax = false;
    bool AllowMaximum = true;
    // Whether the limit list holds item types at all (no list: nothing to adjust).
    bool HasLimitTypes = true;
    TRetireActDepMethod ContribMethod = radmPercentOfPay;
    bool ChangeFutureContrib = false;
    TRetireActDepMethod FutureContribMethod = radmPercentOfPay;
    TSavingsActDepIncMethod AnnualIncMethod = sadimNone;
    TSavingsActIncLimiitMethod IncLimitMethod = saditYears;
    bool HasMaxContrib = false;
    int LimitFundTypeID = Fallback401kFundTypeID;
    TContribChangesEventTypes EventType = ccetAge;
    bool EventsUseMaximum = false;
    double MaxIncPercent = 0;
    double MaxIncDollar = 0;
    double MaxContribPercent = 0;
    double MaxContribDollar = 0;
};

struct TContribEditorState
{
    // Offers.
    bool NoneOffered = false;
    bool MaximumOffered = false;
    bool DetailCustomizationOffered = true;
    // Values the rules change.
    int LimitFundTypeID = Fallback401kFundTypeID;
    TRetireActDepMethod ContribMethod = radmPercentOfPay;
    TRetireActDepMethod FutureContribMethod = radmPercentOfPay;
    TSavingsActDepIncMethod AnnualIncMethod = sadimNone;
    // What shows.
    bool LimitType = false;
    bool PerYear = false;
    bool PercentOfMax = false;
    bool ContribPercent = false;
    bool ContribDollar = false;
    bool ChangeFuture = false;
    bool YearsBeforeChange = false;
    bool FutureMethod = false;
    bool FuturePercent = false;
    bool FutureDollar = false;
    bool AnnualIncMethodShown = false;
    bool AnnualIncPercent = false;
    bool AnnualIncDollar = false;
    bool AnnualIncPercentage = false;
    bool IncLimitMethod = false;
    bool IncYears = false;
    bool MaxIncPercent = false;
    bool MaxIncDollar = false;
    bool MaxIncError = false;
    bool HasMaxContrib = false;
    bool MaxContribPercent = false;
    bool MaxContribDollar = false;
    bool MaxContribError = false;
    bool Detail = false;
    bool AgeColumn = false;
    bool YearColumn = false;
    bool DateColumn = false;
    bool YearsColumn = false;

    bool operator==(const TContribEditorState&) const = default;
};

TContribEditorState ContribEditorState(const TContribEditorInputs& aIn);

// "Maximum" only with a yearly limit, outside plan-and-savings mode.
bool ContribMaximumAllowed(bool aAllowMaximum, bool aPlanAndSavingsMode, int aLimitFundTypeID);

// The years a change event may be dated in, following today's year
// (2000 to 2099 in 2026).
struct TContribEventYears
{
    int First;
    int Last;
};
TContribEventYears ContribEventYears(int aCurrYear);

// The date of a new change event: twelve months after the latest of the other
// events and today, at most the last day of the last year offered.
TDateTime NewContribEventDate(const QList<TDateTime>& aOtherDates, TDateTime aToday);

// The values an empty cell of the change grid takes (column index as the grid's).
enum TContribChangeColumn { cccAge = 0, cccCalendarYear, cccDate, cccYears, cccMethod, cccValue };
QVariant ContribCellDefault(int aColumn, TDateTime aToday);
