#pragma once

// The client or the spouse inside one analysis: the dates, ages and pay rules
// the accounts read, the spouse link and the accounts the person owns. This is
// the part of the person the accounts and the account manager rely on; the
// date, pay and life-expectancy calculations fill these values.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TRetireAccount;
class TRetireAccounts;
class TRetireActMgr;
class TLifeExpectancyValues;
class TEmploymentHistory;
class TIntegerList;
class TDateTimeList;

// Raised by a service-year operation the derived person has not supplied.
ZARQ_DECLARE_EXCEPTION(EAbstractError, Exception)

// The reference time of a base service-year calculation.
enum TYOSCalcType : unsigned char { yctCurrent, yctRetirement };

// One retirement month end and the owner's age on it.
struct TDatesAndAgesItem
{
    int Days = 0;   // days since the previous item
    TDateTime Date = 0;
    double Age = 0;
    bool LeapYear = false;
};

// The retirement month ends from StartDate with the owner's age at each.
class TDatesAndAgesItems
{
public:
    bool Dirty() const { return FDirty; }
    TDateTime StartDate() const { return FStartDate; }
    void SetStartDate(TDateTime aValue);
    double StartAge() const { return FStartAge; }
    void SetStartAge(double aValue);
    int Count() const { return static_cast<int>(FItems.size()); }
    void SetCount(int aValue);
    const TDatesAndAgesItem& Items(int aIndex) const { return FItems.at(static_cast<size_t>(aIndex)); }
    void Assign(const TDatesAndAgesItems& aItem);
    void Update();

private:
    // The items' dates, days and years from FStartDate.
    void FillDates();
    std::vector<TDatesAndAgesItem> FItems;
    bool FDirty = true;
    TDateTime FStartDate = 0;
    double FStartAge = 0;
    // The items' dates, days and years were filled from FDatedStart for the
    // items there are now (a change of count clears it): an edit of the
    // start age alone steps the ages again and no more.
    bool FDated = false;
    TDateTime FDatedStart = 0;
};

class TRetirePersonBase
{
public:
    using TNotifyEvent = std::function<void(void* aSender)>;

    TRetirePersonBase(TRetireActMgr* aActMgr, TClientSpouse aClientSpouse, TLifeExpectancyValues* aLifeValues = nullptr);
    virtual ~TRetirePersonBase();
    TRetirePersonBase(const TRetirePersonBase&) = delete;
    TRetirePersonBase& operator=(const TRetirePersonBase&) = delete;

    TClientSpouse ClientSpouse() const { return FClientSpouse; }
    // The trimmed name, or "Client" / "Spouse" when it is empty.
    QString FirstName() const;
    void SetFirstName(const QString& aValue) { FFirstName = aValue; }
    bool HasSpouse() const { return FHasSpouse; }
    void SetHasSpouse(bool aValue) { FHasSpouse = aValue; }
    TRetirePersonBase* Spouse() const { return FSpouse; }
    void SetSpouse(TRetirePersonBase* aValue) { FSpouse = aValue; }
    TRetireActMgr* ActMgr() const { return FActMgr; }
    // The manager goes before the person.
    void ClearActMgr() { FActMgr = nullptr; }
    int CurrentYear() const { return FCurrentYear; }

    // Valid-date windows: hire dates 1950..2099; spouse birth dates from
    // 1920-01-01 to the day a person turns 20 (relative to today).
    static bool ValidHireDate(TDateTime aDate);
    static bool ValidSpouseDOB(TDateTime aDate);
    static double CalcCurrAge(TDateTime aDOB);
    static TDateTime CalcRetireDate(TDateTime aDOB, int aRetireAge, int aRetireMonth);
    static double CalcRetireAge(TDateTime aDOB, TDateTime aRetireDate);

    // Birth and hire.
    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aValue);
    int BirthYear() const { return FBirthYear; }
    int BirthMonth() const { return FBirthMonth; }
    // The year the RMD start age is reached.
    int RMDYear() const { return FRMDYear; }
    double SSFRA() const { return FSSFRA; }
    TDateTime DOE() const { return FDOE; }
    void SetDOE(TDateTime aValue);
    int DOEYear() const { return FDOEYear; }
    int DOEMonth() const { return FDOEMonth; }

    // Service: counted from the hire date, or from YOSDate with YOSThroughDate
    // years completed by then; the periods are in PlanHistory.
    TRetireYOSMethod YOSMethod() const { return FYOSMethod; }
    void SetYOSMethod(TRetireYOSMethod aValue);
    TDateTime YOSDate() const { return FYOSDate; }
    void SetYOSDate(TDateTime aValue);
    double YOSThroughDate() const { return FYOSThroughDate; }
    void SetYOSThroughDate(double aValue);
    TEmploymentHistory& PlanHistory() const { return *FPlanHistory; }

    // Service-year operations the derived person supplies; here they raise EAbstractError.
    virtual double RetireYOS() const;
    virtual double CurrentYOS() const;
    virtual double RetireYOSAdjust() const;
    virtual bool UsingSSModel() const;
    virtual bool RunningScript() const;
    virtual double CalcBaseYOS(TYOSCalcType aYOSTime);
    virtual double YOSBetween(TDateTime aStartDate, TDateTime aEndDate);
    virtual double YOSThrough(TDateTime aEndDate);
    virtual double YOSAtAge(double aAge);
    virtual double AgeAtYOS(double aYOS, double aMaxValue);
    virtual double AgeAtQualifyingYOS(double aYOS, double aMaxAge, double aQualifyForYOS);
    virtual TDateTime DateAtYOS(double aYOS);
    virtual TDateTime DateForAgePlusQualifyingYOS(double aAgePlusYOS, double aQualifying);
    virtual TDateTime DateForQualifyingYOS(double aYOS, double aQualifyingYOS);
    virtual double YearsForQualifyingYOS(double aYOS, double aQualifying);

    // Copies the person's data into aDest; not its accounts, events, links,
    // manager, life tables or caches.
    virtual void AssignTo(TRetirePersonBase* aDest) const;

    // Retirement; every read below brings the dates up to date first.
    int RetireAgeInt() const { return FRetireAgeInt; }
    void SetRetireAgeInt(int aValue);
    int RetireMonth() const { return FRetireMonth; }
    void SetRetireMonth(int aValue);
    double RetireAgeDbl() const { UpdateDates(); return FRetireAgeDbl; }
    void SetRetireAgeDbl(double aValue);
    TDateTime RetireDate() const { UpdateDates(); return FRetireDate; }
    // Sets the whole-year age and month that give aDate.
    void SetRetireDate(TDateTime aDate);
    int RetireYear() const { UpdateDates(); return FRetireYear; }
    int RetireRaiseMonth() const { return DateTime::MonthOf(RetireDate()); }
    double CurrentAge() const { UpdateDates(); return FCurrentAge; }
    double EOYAgeCurrYear() const { UpdateDates(); return FEOYAgeCurrYear; }
    double YearsUntilRetire() const { UpdateDates(); return FYearsUntilRetire; }
    double AgeAtHire() const { UpdateDates(); return FAgeAtHire; }
    // Age at December 31 of aYear on the 30/360 basis.
    double EOYAge(int aYear) const;

    // Life expectancy of the person.
    TLifeExpectMethod RetireLifeExpectMethod() const { return FRetireLifeExpectMethod; }
    void SetRetireLifeExpectMethod(TLifeExpectMethod aValue);
    double RetireLifeExpectOffset() const { return FRetireLifeExpectOffset; }
    void SetRetireLifeExpectOffset(double aValue);
    double RetireLifeExpectAddYears() const { return FRetireLifeExpectAddYears; }
    void SetRetireLifeExpectAddYears(double aValue);
    double RetireLifeExpectAgeData() const;
    void SetRetireLifeExpectAgeData(double aValue);
    double RetireLifeExpectAgeCalc() const { return RetireLifeExpectAgeData(); }
    double RetireLifeExpectProb() const { return FRetireLifeExpectProb; }
    void SetRetireLifeExpectProb(double aValue);
    TDateTime RetireLifeExpectDate() const { UpdateDates(); return FRetireLifeExpectDate; }
    double RetireLifeExpectYears() const { UpdateDates(); return FRetireLifeExpectYears; }
    int RetireLifeExpectYear() const { UpdateDates(); return FRetireLifeExpectYear; }
    double RetireLifeExpectIRSTableValue() const { UpdateDates(); return FRetireLifeExpectIRSTableValue; }
    double CurrentLifeExpect() const { UpdateDates(); return FCurrentLifeExpect; }
    int RetireMonths() const { UpdateDates(); return FRetireMonths; }
    // Move the life-expectancy end by one month; raise under lemIRSTables.
    void IncLifeExpectDate();
    void DecLifeExpectDate();

    // Spouse.
    TDateTime SpousesDOB() const { return FSpousesDOB; }
    void SetSpousesDOB(TDateTime aValue);
    void InvalidateSpouseDOB() { SetSpousesDOB(DateTime::EncodeDate(1919, 12, 31)); }
    bool SpousesDOBValid() const { return ValidSpouseDOB(FSpousesDOB); }
    bool ShowSpouse() const { return SpousesDOBValid(); }
    double SpousesAge() const;
    double RetireSpouseAge() const;
    double RetireSpouseLifeExpectIRSTableValue() const;
    bool CustomizeSpouseLifeExpect() const { return FCustomizeSpouseLifeExpect; }
    void SetCustomizeSpouseLifeExpect(bool aValue);
    TLifeExpectMethod RetireSpouseLifeExpectMethod() const { return FRetireSpouseLifeExpectMethod; }
    void SetRetireSpouseLifeExpectMethod(TLifeExpectMethod aValue);
    double RetireSpouseLifeExpectAddYears() const { return FRetireSpouseLifeExpectAddYears; }
    void SetRetireSpouseLifeExpectAddYears(double aValue);
    double RetireSpouseLifeExpectAgeData() const { return FRetireSpouseLifeExpectAgeData; }
    void SetRetireSpouseLifeExpectAgeData(double aValue);
    double RetireSpouseLifeExpectProb() const { return FRetireSpouseLifeExpectProb; }
    void SetRetireSpouseLifeExpectProb(double aValue);
    // These run Recalculate first when it is due.
    double SpousesLifeExpect() { Update(); return FSpousesLifeExpect; }
    double RetireSpouseLifeExpectYears() { Update(); return FRetireSpouseLifeExpectYears; }
    double RetireSpouseLifeExpectAgeCalc() { Update(); return FRetireSpouseLifeExpectAgeCalc; }
    TDateTime RetireSpouseLifeExpectDate() { Update(); return FRetireSpouseLifeExpectDate; }

    // Pay and raises.
    Currency PayrollIncome() const { return FPayrollIncome; }
    void SetPayrollIncome(Currency aValue);
    Currency AnnualIncome() const { return FPayrollIncome * FPayPerYear; }
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    double PayPerYearInverse() const { return FPayPerYearInverse; }
    int NextCheckNo() const { return FNextCheckNo; }
    Currency AddIncome() const { return FAddIncome; }
    void SetAddIncome(Currency aValue);
    // Numbers of this year's paychecks that carry AddIncome.
    TIntegerList& AddIncomeChecks() const { return *FAddIncomeChecks; }
    // Paychecks from the later of today and the end of the year before the
    // retirement year through the retirement date.
    int NumPaychecksLastWorkYear() const;
    // Paychecks from today through the retirement date.
    int PaychecksUntilRetire() const;
    // Pay received so far this year.
    Currency YTDIncome() const;
    // The generic-year pay dates of PayPerYear checks (a leap year's or a
    // common year's), kept until PayPerYear changes.
    const TDateTimeList& PayDateSchedule(bool aLeapYear) const;
    struct TPayMonthDay
    {
        int Month = 0;
        int Day = 0;
        // Days from 1 January to the date in a year of the schedule's length.
        int DayOfYear = 0;
    };
    // The month and day of each date of PayDateSchedule, in its order.
    std::span<const TPayMonthDay> PayMonthDays(bool aLeapYear) const
    {
        PayDateSchedule(aLeapYear);
        return FPayMonthDays[aLeapYear ? 1 : 0];
    }
    double Raises() const { return FRaises; }
    void SetRaises(double aValue);
    double RaiseFactor() const { return FRaiseFactor; }
    double RaiseFactorInverse() const { return FRaiseFactorInverse; }
    int RaiseCheckNo() const { return FRaiseCheckNo; }
    void SetRaiseCheckNo(int aValue);
    TPreRetireRaiseMethod RaiseMethod() const { return FRaiseMethod; }
    void SetRaiseMethod(TPreRetireRaiseMethod aValue);
    TDateTime RaiseStartDate() const { return FRaiseStartDate; }
    void SetRaiseStartDate(TDateTime aValue);
    int RaiseStartYear() const { return FRaiseStartYear; }
    int RaiseOffsetYear() const { UpdateRaiseCache(0); return FRaiseOffsetYear; }
    bool HadRaiseThisYear() const { UpdateRaiseCache(0); return FHadRaiseThisYear; }
    int RaiseMonth() const { UpdateRaiseCache(0); return FRaiseMonth; }
    int RaiseDay() const { UpdateRaiseCache(0); return FRaiseDay; }
    int RaiseDayOfTheYear() const { UpdateRaiseCache(0); return FRaiseDayOfTheYear; }
    // The date of the raise paycheck in aYear (0: the current year).
    TDateTime GetRaiseDate(int aYear = 0) const;
    bool AllowRaiseForYear(int aYear) const;
    bool AllowRaiseForDate(TDateTime aDate) const;
    Currency PaycheckIncomeForDate(TDateTime aDate) const;
    Currency MonthlyIncomeForDate(TDateTime aDate) const;
    Currency AnnualIncomeForYear(int aYear) const;
    Currency CalendarIncomeAfterDate(TDateTime aStartDate) const;
    double PreRetireCOLA() const { return FPreRetireCOLA; }
    void SetPreRetireCOLA(double aValue);
    double RetireCOLA() const { return FRetireCOLA; }
    void SetRetireCOLA(double aValue);
    double RetireEffectiveCOLA() const { return FRetireEffectiveCOLA; }

    // Income at retirement; these run Recalculate first when it is due.
    Currency RetireAnnualIncome() { Update(); return FRetireAnnualIncome; }
    Currency RetireMonthlyProratedIncome() { Update(); return FRetireMonthlyIncome; }
    Currency RetireAnnualProratedIncome() { Update(); return FRetireMonthlyIncome * 12; }
    Currency GetRetireMonthlyIncomeForDate(TDateTime aDate);
    const TDatesAndAgesItems& RetireValues() { Update(); return FRetireValues; }

    bool DatesDirty() const { return FDatesDirty; }
    bool NeedsRecalc() const { return FNeedsRecalc; }
    bool Recalculating() const { return FRecalculating; }
    void Update();
    virtual void Recalculate();
    virtual void Invalidate() { Changed(); }
    // The first step of Recalculate; the derived person updates its service.
    virtual void UpdateYOS() {}
    void Changed();
    void DatesChanged();
    TNotifyEvent OnChanged;
    TNotifyEvent OnRecalculated;

    TRetireAccounts& Accounts() const { return *FAccounts; }
    // Takes an account out of Accounts without freeing it.
    void RemoveAccount(TRetireAccount* aAccount);
    // Fired by the Changed of an account in Accounts.
    TNotifyEvent OnActChanged;
    void ActChanged(TRetireAccount* aAccount);
    void ResetRequests();

protected:
    TRetireActMgr* FActMgr;
    TClientSpouse FClientSpouse;
    TLifeExpectancyValues* FLifeValues;
    int FCurrentYear = 0;
    QString FFirstName;
    bool FHasSpouse = false;
    TRetirePersonBase* FSpouse = nullptr;
    TDateTime FDOB = 0;
    // A date of birth was given (FDOB may hold the same day as the fallback).
    bool FDOBGiven = false;
    int FBirthYear = 0;
    int FBirthMonth = 0;
    int FRMDYear = 0;
    double FSSFRA = 0;
    TDateTime FDOE = 0;
    int FDOEYear = 0;
    int FDOEMonth = 0;
    int FRetireAgeInt = 0;
    int FRetireMonth = 1;
    double FPreRetireCOLA = 0;
    double FRetireCOLA = 0;
    double FRetireEffectiveCOLA = 1;

    // Derived from the dates, filled by UpdateDates.
    mutable bool FDatesDirty = true;
    mutable TDateTime FRetireDate = 0;
    mutable double FRetireAgeDbl = 0;
    mutable int FRetireYear = 0;
    mutable double FCurrentAge = 0;
    mutable double FEOYAgeCurrYear = 0;
    mutable double FYearsUntilRetire = 0;
    mutable double FAgeAtHire = 0;
    mutable TDateTime FRetireLifeExpectDate = 0;
    mutable double FRetireLifeExpectYears = 0;
    mutable int FRetireLifeExpectYear = 0;
    mutable double FRetireLifeExpectIRSTableValue = 0;
    mutable double FCurrentLifeExpect = 0;
    mutable int FRetireMonths = 0;
    mutable double FRetireLifeExpectAgeData = 0;

    // Stores the birth date and what follows from it, nothing else.
    void StoreDOB(TDateTime aValue);
    // Inline: the accessors above ask it of every request, mostly of dates already filled.
    void UpdateDates() const
    {
        if (FDatesDirty)
            RecalcDates();
    }
    void RecalcDates() const;

private:
    TLifeExpectMethod FRetireLifeExpectMethod = lemIRSTables;
    double FRetireLifeExpectOffset = 0;
    double FRetireLifeExpectAddYears = 0;
    double FRetireLifeExpectProb = 0;

    TDateTime FSpousesDOB = 0;
    bool FCustomizeSpouseLifeExpect = false;
    TLifeExpectMethod FRetireSpouseLifeExpectMethod = lemIRSTables;
    double FRetireSpouseLifeExpectAddYears = 0;
    double FRetireSpouseLifeExpectAgeData = 0;
    double FRetireSpouseLifeExpectProb = 0;
    double FSpousesLifeExpect = 0;
    double FRetireSpouseLifeExpectYears = 0;
    double FRetireSpouseLifeExpectAgeCalc = 0;
    TDateTime FRetireSpouseLifeExpectDate = 0;

    TRetireYOSMethod FYOSMethod = rymDOE;
    TDateTime FYOSDate = 0;
    double FYOSThroughDate = 0;
    std::unique_ptr<TEmploymentHistory> FPlanHistory;

    Currency FPayrollIncome;
    Currency FAddIncome;
    std::unique_ptr<TIntegerList> FAddIncomeChecks;
    mutable std::unique_ptr<TDateTimeList> FPayDateSchedule[2];
    // The month and day of each date of FPayDateSchedule, decoded when the
    // schedule is built: a year's income asks every pay date of the year.
    mutable std::vector<TPayMonthDay> FPayMonthDays[2];
    int FPayPerYear = 12;
    double FPayPerYearInverse = 1.0 / 12;
    int FNextCheckNo = 1;
    double FRaises = 0;
    double FRaiseFactor = 1;
    double FRaiseFactorInverse = 1;
    int FRaiseCheckNo = 1;
    TPreRetireRaiseMethod FRaiseMethod = prrmEveryYear;
    TDateTime FRaiseStartDate = 0;
    int FRaiseStartYear = 0;
    mutable bool FRaiseDirty = true;
    mutable int FRaiseCacheYear = 65535;
    mutable TDateTime FRaiseDate = 0;
    mutable int FRaiseMonth = 0;
    mutable int FRaiseDay = 0;
    mutable int FRaiseDayOfTheYear = 0;
    mutable int FRaiseOffsetYear = 0;
    mutable bool FHadRaiseThisYear = false;

    bool FRecalculating = false;
    bool FNeedsRecalc = true;
    Currency FRetireAnnualIncome;
    Currency FRetireMonthlyIncome;
    TDatesAndAgesItems FRetireValues;
    std::unique_ptr<TRetireAccounts> FAccounts;

    void UpdateRaiseCache(int aYear) const;
    void UpdatePlanHistoryStart();
    // Date of paycheck aCheckNo (1-based) of aYear on the generic schedule.
    TDateTime CheckDate(int aYear, int aCheckNo) const;
    void ComputeNextCheckNo();
    void SetLifeExpectDate(TDateTime aDate);
    void SpouseLifeExpectancy();
    void IncomeAtRetirement();
};
