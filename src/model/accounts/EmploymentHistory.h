#pragma once

// A person's periods of employment with the percent of full time in each, and
// the years-of-service questions the pension calculations ask of them.

#include "foundation/types/DateTime.h"

#include <functional>
#include <memory>
#include <vector>

// One period of employment.
class TEmploymentHistoryItem
{
public:
    TEmploymentHistoryItem(TDateTime aStartDate, TDateTime aEndDate, double aPercent);

    double Percent() const { return FPercent; }
    // Negative: from the start of employment.
    TDateTime StartDate() const { return FStartDate; }
    // Negative (-1): open-ended.
    TDateTime EndDate() const { return FEndDate; }
    int StartDateInt() const { return FStartDateInt; }
    int EndDateInt() const { return FEndDateInt; }

private:
    double FPercent;
    TDateTime FStartDate;
    TDateTime FEndDate;
    int FStartDateInt;
    int FEndDateInt;
};

class TEmploymentHistory
{
public:
    using TNotifyEvent = std::function<void(void* aSender)>;

    // The answer of the date searches when the service is never reached.
    static TDateTime NeverDate();
    // The answer of the year searches when the service is never reached.
    static constexpr double NeverYears = 99;

    explicit TEmploymentHistory(TNotifyEvent aOnChanged = {});
    TEmploymentHistory(const TEmploymentHistory&) = delete;
    TEmploymentHistory& operator=(const TEmploymentHistory&) = delete;

    TNotifyEvent OnChanged;

    // While initializing, changes are only noted; the last end of
    // initializing reports them once.
    bool Initializing() const { return FInitializing > 0; }
    void SetInitializing(bool aValue);
    bool Changed() const { return FChanged; }

    TDateTime StartDate() const { return FStartDate; }
    // Stores the date; no change is reported.
    void SetStartDate(TDateTime aValue) { FStartDate = aValue; }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EArgumentOutOfRangeException outside the list.
    const TEmploymentHistoryItem& GetTier(int aIndex) const;
    const TEmploymentHistoryItem& AddTier(TDateTime aStartDate, TDateTime aEndDate, double aPercent);
    void Clear();
    // Clear, then a copy of each period of aEH; no change is reported.
    void AssignTiers(const TEmploymentHistory& aEH);
    // Copies the changed flag, start date, periods and the initializing count.
    void Assign(const TEmploymentHistory& aItem);
    bool Different(const TEmploymentHistory& aItem) const;
    // More than one period, or one that is not full time.
    bool HasHistory() const;

    // Weighted percent of full time from aStartDate through aEndDate; the
    // employment dates stand in for the open ends of periods.
    double PercentEmployedInPeriod(TDateTime aEmploymentStart, TDateTime aEmploymentEnd, TDateTime aStartDate,
                                   TDateTime aEndDate) const;
    // Part-time years count in full when the period's percent reaches the minimum.
    double YOSBetween(TDateTime aStartDate, TDateTime aEndDate, double aMinPercentToQualifyForFullYear = 100) const;
    double YOSThrough(TDateTime aEndDate, double aMinPercentToQualifyForFullYear = 100) const;
    TDateTime DateAtYOS(double aYOS) const;
    double YearsForQualifyingYOS(TDateTime aStartDate, double aYOS, double aQualifying) const;
    TDateTime DateForQualifyingYOS(TDateTime aStartDate, double aYOS, double aQualifying) const;
    double YearsForAgePlusQualifyingYOS(TDateTime aStartDate, double aYearsRemainingAtStartDate,
                                        double aQualifying) const;
    TDateTime DateForAgePlusQualifyingYOS(TDateTime aStartDate, double aYearsRemainingAtStartDate,
                                          double aQualifying) const;

private:
    struct TWalkSpan
    {
        const TEmploymentHistoryItem* Item;
        TDateTime Start;  // ps
        TDateTime End;    // pe
    };
    // The periods with their walk spans; with a start date, periods that end
    // before it are left out and the others start no earlier than it.
    std::vector<TWalkSpan> Walk(const TDateTime* aStartDate) const;
    // The service of one walked period, prorated by the minimum.
    static double PeriodYOS(const TWalkSpan& aSpan, double aMinPercent, const TDateTime* aStartDate);
    void DoChanged();

    std::vector<std::unique_ptr<TEmploymentHistoryItem>> FItems;
    TDateTime FStartDate = 0;
    int FInitializing = 0;
    bool FChanged = false;
};
