#include "gap/accounts/savings/ContribEditorRules.h"

#include <algorithm>

bool ContribMaximumAllowed(bool aAllowMaximum, bool aPlanAndSavingsMode, int aLimitFundTypeID)
{
    return aAllowMaximum && !aPlanAndSavingsMode && aLimitFundTypeID != NoLimitFundTypeID;
}

TContribEditorState ContribEditorState(const TContribEditorInputs& aIn)
{
    TContribEditorState s;
    s.LimitFundTypeID = aIn.LimitFundTypeID;
    s.AnnualIncMethod = aIn.AnnualIncMethod;
    s.FutureContribMethod = aIn.FutureContribMethod;
    const bool limitShown = aIn.ShowLimitType && !aIn.PlanAndSavingsMode;
    s.LimitType = limitShown;

    // "(None)" only while no "Maximum" is in use; removing it while chosen
    // falls back to the 401(k) limits.
    if (limitShown && aIn.HasLimitTypes) {
        const bool maxInUse = aIn.ContribMethod == radmMaximum ||
                              (aIn.ChangeFutureContrib && aIn.FutureContribMethod == radmMaximum) ||
                              (aIn.AnnualIncMethod == sadimCustomize && aIn.EventsUseMaximum);
        s.NoneOffered = !maxInUse;
        if (maxInUse && s.LimitFundTypeID == NoLimitFundTypeID)
            s.LimitFundTypeID = Fallback401kFundTypeID;
    } else if (!limitShown) {
        s.NoneOffered = false;
    }
    s.MaximumOffered = ContribMaximumAllowed(aIn.AllowMaximum, aIn.PlanAndSavingsMode, s.LimitFundTypeID);
    auto read = [&](TRetireActDepMethod m) { return m == radmMaximum && !s.MaximumOffered ? radmPercentOfPay : m; };
    s.ContribMethod = read(aIn.ContribMethod);
    TRetireActDepMethod p = s.ContribMethod;
    const TSavingsActDepIncMethod q0 = aIn.AnnualIncMethod;

    s.PerYear = aIn.ShowPerYear && p != radmPercentOfPay &&
                (!aIn.ChangeFutureContrib || read(aIn.FutureContribMethod) != radmPercentOfPay);
    s.PercentOfMax = aIn.ShowPercentOfMax;
    s.ContribPercent = p == radmPercentOfPay;
    s.ContribDollar = p == radmDollar;

    s.ChangeFuture = q0 != sadimCustomize;
    const bool c = s.ChangeFuture && aIn.ChangeFutureContrib;
    if (c)
        p = read(aIn.FutureContribMethod);
    else
        s.FutureContribMethod = p;
    s.YearsBeforeChange = c;
    s.FutureMethod = c;
    s.FuturePercent = c && p == radmPercentOfPay;
    s.FutureDollar = c && p == radmDollar;

    s.DetailCustomizationOffered = !c;
    if (c && q0 == sadimCustomize)
        s.AnnualIncMethod = sadimNone;
    const TSavingsActDepIncMethod q = s.AnnualIncMethod;

    if (!c)
        p = s.ContribMethod;
    const bool r = !aIn.PlanAndSavingsMode && p != radmMaximum;
    s.AnnualIncMethodShown = r;
    s.AnnualIncPercent = r && p == radmPercentOfPay && q == sadimIncContribValue;
    s.AnnualIncDollar = r && p == radmDollar && q == sadimIncContribValue;
    s.AnnualIncPercentage = r && q == sadimIncContribPercent;

    const bool inc = r && (q == sadimIncContribValue || q == sadimIncContribPercent);
    s.IncLimitMethod = inc;
    s.IncYears = inc && aIn.IncLimitMethod == saditYears;
    const bool maxInc = inc && aIn.IncLimitMethod == saditMaxIncrease;
    s.MaxIncDollar = maxInc && p == radmDollar;
    s.MaxIncPercent = maxInc && p == radmPercentOfPay;
    s.MaxIncError = (s.MaxIncDollar && aIn.MaxIncDollar == 0) || (s.MaxIncPercent && aIn.MaxIncPercent == 0);

    s.HasMaxContrib = inc;
    const bool h = inc && aIn.HasMaxContrib;
    s.MaxContribDollar = h && p == radmDollar;
    s.MaxContribPercent = h && p == radmPercentOfPay;
    s.MaxContribError = (s.MaxContribDollar && aIn.MaxContribDollar == 0) ||
                        (s.MaxContribPercent && aIn.MaxContribPercent == 0);

    s.Detail = aIn.ShowDetail && r && q == sadimCustomize;
    if (s.Detail) {
        s.AgeColumn = aIn.EventType == ccetAge;
        s.YearColumn = aIn.EventType == ccetCalendarYear;
        s.DateColumn = aIn.EventType == ccetDate;
        s.YearsColumn = aIn.EventType == ccetYears;
    }
    return s;
}

TContribEventYears ContribEventYears(int aCurrYear)
{
    return {aCurrYear - 26, aCurrYear + 73};
}

TDateTime NewContribEventDate(const QList<TDateTime>& aOtherDates, TDateTime aToday)
{
    TDateTime latest = aToday;
    for (TDateTime d : aOtherDates)
        latest = std::max(latest, d);
    const TDateTime next = static_cast<int>(DateTime::IncMonth(latest, 12));
    const TDateTime cap = DateTime::EncodeDate(ContribEventYears(DateTime::YearOf(aToday)).Last, 12, 31);
    return std::min(next, cap);
}

QVariant ContribCellDefault(int aColumn, TDateTime aToday)
{
    const int nextYear = DateTime::YearOf(aToday) + 1;
    switch (aColumn) {
    case cccAge: return 50.0;
    case cccCalendarYear: return nextYear;
    case cccDate: return DateTime::EncodeDate(nextYear, 1, 1);
    case cccYears: return 1.0;
    case cccMethod: return int(radmPercentOfPay);
    case cccValue: return 0.0;
    default: return {};
    }
}
