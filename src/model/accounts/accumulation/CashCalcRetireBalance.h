#pragma once

// The accumulation run: one shared schedule of pay dates from the balance
// date to the owner's retirement, kept until one of its inputs changes, and
// the five passes per date that drive every accumulator of one account
// calculation through it in their fixed orders.

#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/accumulation/ActAccumulator.h"

#include "foundation/model/AnnualContribInfo.h"
#include "foundation/routines/GeneralLists.h"

#include <memory>
#include <vector>

class IContributionLimits;
class TRetireActMgr;

// The accumulators of one run (not owned) and their three orders.
class TActAccumulators
{
public:
    explicit TActAccumulators(TRetireActMgr* aActMgr = nullptr) : FActMgr(aActMgr) {}

    TRetireActMgr* ActMgr() const { return FActMgr; }
    // A kept list starts another run: empty, of aActMgr, its room kept.
    void Restart(TRetireActMgr* aActMgr)
    {
        FActMgr = aActMgr;
        FItems.clear();
    }
    void Add(TBaseActAccumulator* aItem) { FItems.push_back(aItem); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TBaseActAccumulator* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const std::vector<TBaseActAccumulator*>& List() const { return FItems; }

    bool Dirty() const;
    bool HasLoan() const;
    bool RequiresAge() const;
    bool SSWBRequired() const;
    double MaxYOSRequired() const;
    // The first accumulator's own date when it has one, else yesterday.
    TDateTime InitialDate() const;
    static TDateTime GetDefaultBalanceDate();

    void SortForEEContribs(TDateTime aDate);
    void SortForERContribs();
    void SortForEndDateProcessing();

private:
    TRetireActMgr* FActMgr;
    std::vector<TBaseActAccumulator*> FItems;
};

// The inputs of the last schedule build.
class TAccumLastData
{
public:
    TAccumLastData() = default;
    TAccumLastData(const TAccumLastData&) = delete;
    TAccumLastData& operator=(const TAccumLastData&) = delete;

    void Assign(const TAccumLastData& aItem);
    void AssignAddIncomeSchedule(const TIntegerList& aItems);
    bool AddIncomeScheduleChanged(const TIntegerList& aItems) const;

    int PayPerYear = -1;
    Currency PayrollIncome;
    double Raises = 0;
    int RaiseCheckNo = 0;
    TDateTime InitDate = 0;
    TDateTime EndDate = 0;
    TDateTime DOB = 0;
    TEmploymentHistory PlanHistory;
    TPreRetireRaiseMethod RaiseMethod = prrmEveryYear;
    TDateTime RaiseStartDate = 0;
    TRetireYOSMethod YOSMethod = rymDOE;
    TDateTime DOE = 0;
    TDateTime YOSDate = 0;
    double YOSThroughDate = 0;
    double MaxYOSRequired = 0;
    bool RequiresAge = false;
    int Date = 0;
    Currency AddIncome;
    std::vector<int> AddIncomeSchedule;
};

class TCashCalcRetireBalance
{
public:
    TCashCalcRetireBalance(TRetireAccount* aParentAct, TAnnualContribInfo* aLimits);
    TCashCalcRetireBalance(const TCashCalcRetireBalance&) = delete;
    TCashCalcRetireBalance& operator=(const TCashCalcRetireBalance&) = delete;

    void Assign(const TCashCalcRetireBalance& aItem);
    void Calculate(TActAccumulators& aActs);
    // Calculate in its two steps, so that an account can take back a kept
    // result between them: Start initializes the accumulators and makes sure
    // of the schedule (false: nothing to run); RunDates works through it.
    bool Start(TActAccumulators& aActs);
    void RunDates(TActAccumulators& aActs);

    TRetirePersonBase* Person() const { return FPerson; }
    void SetPerson(TRetirePersonBase* aValue) { FPerson = aValue; }
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    double PayPerYearInverse() const { return FPayPerYearInverse; }
    double AnnualPercentFee() const { return FAnnualPercentFee; }
    void SetAnnualPercentFee(double aValue);
    Currency AnnualRMD() const { return FAnnualRMD; }
    TDateTime EndDate() const { return FEndDate; }
    const std::vector<TAccumDate>& Dates() const { return FDates; }
    const TAccumLastData& LastData() const { return FLastData; }
    // How many times the schedule was built; a reused schedule leaves it.
    int BuildCount() const { return FBuildCount; }

private:
    bool ScheduleNeedsBuild(const TActAccumulators& aActs, TDateTime aStart);
    void BuildSchedule(const TActAccumulators& aActs, TDateTime aStart);
    TDateTime NextPayDate(TDateTime aDate) const;
    void UpdateLimitsForYear(int aYear);

    TRetireAccount* FParentAct;
    TRetirePersonBase* FPerson = nullptr;
    Currency FAnnualRMD;
    int FPayPerYear = 0;
    double FPayPerYearInverse = 1;
    int FAge50Year = 0;
    int FAge60Year = 0;
    int FAge63Year = 0;
    TDateTime FEndDate = -1;
    TAnnualContribInfo* FContribLimits;
    double FAnnualPercentFee = 0;
    double FAnnualPercentFeeUsed = 0;
    std::vector<TAccumDate> FDates;
    TDateTimeList FDatesGen;
    TDateTimeList FDatesLeap;
    TAccumLastData FLastData;
    int FBuildCount = 0;
    // Each year's limits of the last runs, by the year's place in the run,
    // kept with all they were worked out from: the limit record as it stood,
    // the year's arguments and the installed limit tables.
    struct TKeptYearLimits
    {
        int Year = 0;
        int BirthYear = 0;
        bool CatchUp = false;
        bool Age60CatchUp = false;
        bool RMDAgeThisYear = false;
        double COLA = 0;
        const IContributionLimits* Tables = nullptr;
        TAnnualContribInfo Before;
        TAnnualContribInfo After;
    };
    std::vector<std::unique_ptr<TKeptYearLimits>> FKeptLimits;
    std::size_t FRunYears = 0;
    // The run's own inputs, gathered by the schedule test.
    double FMaxYOSRequired = 0;
    bool FSSWBRequired = false;
    bool FRequiresAge = false;
    // An accumulator of the run sorts again at every date.
    bool FResort = false;
    // The run's employer and end-of-date orders; kept only for their room.
    TActAccumulators FERList;
    TActAccumulators FEndList;
};
