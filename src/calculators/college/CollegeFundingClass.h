#pragma once

// How much a family must save each month, from next month, so that the
// college savings never run dry while the students attend: every student's
// payments month by month, the current savings run against them, the smallest
// level savings that keeps the balance at or above zero (possibly in several
// tiers) and the same when the current savings are kept for up to a year.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TCollegeSetup;
class TMemIniFile;
class TCollegeFundingCalc;

enum TCollegeFudingConfigOption { cfcoCustomizeEach = 0, cfcoAverageValues = 1, cfcoManualEntry = 2 };
enum TCollegeFundingMethod { cfmAverageValues = 0, cfmManualEntry = 1 };
enum TCollegeExpenseMethod {
    cemAnnually = 0, cemBiAnnually, cemQuarterly3Quarters, cemQuarterly, cemMonthly9Months, cemMonthly
};

QString CollegeConfigOptionText(TCollegeFudingConfigOption aOption);
QString CollegeFundingMethodText(TCollegeFundingMethod aMethod);
QString CollegeExpenseMethodText(TCollegeExpenseMethod aMethod);

// September 1 after 18 years, a year later for a birth month of October to
// December, and never before tomorrow.
TDateTime DefaultEnrollmentDate(TDateTime aDOB);

struct TStudentExpense
{
    int Date = 0;
    Currency Expense;
};

class TStudentExpenses
{
public:
    void AddExpense(int aDate, Currency aExpense) { FItems.push_back({aDate, aExpense}); }
    // Every payment dated in [aStartDate, aEndDate], both ends included.
    Currency ExpensesForDateRange(int aStartDate, int aEndDate) const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TStudentExpense& operator[](int aIndex) const { return FItems.at(aIndex); }

private:
    std::vector<TStudentExpense> FItems;
};

class TCollegeStudent
{
public:
    explicit TCollegeStudent(TCollegeFundingCalc* aOwner) : FCollegeFunding(aOwner) {}

    double EnrollmentYears() const { return FEnrollmentYears; }
    void SetEnrollmentYears(double aValue);
    double PercentToPay() const { return FPercentToPay; }
    void SetPercentToPay(double aValue);
    Currency AnnualCost() const { return FAnnualCost; }
    void SetAnnualCost(Currency aValue);
    Currency CurrentBalance() const { return FCurrentBalance; }
    void SetCurrentBalance(Currency aValue);

    int EndDate() const;
    double CurrentAgeCalc() const;
    double EnrollmentAgeCalc() const;
    double YearsToEntranceCalc() const;
    // Whether the cost comes from the college type rather than AnnualCost.
    bool UsesCollegeType() const;

    bool CheckData(QStringList* aMessages) const;
    void LoadFromINIFile(int aID, const TMemIniFile& aINI, int aCollegeTypeID);
    QString SaveToINIFile(int aID, TMemIniFile& aINI) const;

    const TStudentExpenses& Expesnes() const { return FExpenses; }
    TStudentExpenses& Expesnes() { return FExpenses; }
    void SetOwner(TCollegeFundingCalc* aOwner) { FCollegeFunding = aOwner; }

    QString Name;
    QString CollegeName;
    TCollegeFundingMethod CostMethod = cfmAverageValues;
    int CollegeTypeID = -1;
    int DOB = 0;
    int EnrollmentDate = 0;
    int ID = 0;

private:
    TCollegeFundingCalc* FCollegeFunding;
    double FEnrollmentYears = 4;
    double FPercentToPay = 100;
    Currency FAnnualCost{20000};
    Currency FCurrentBalance;
    TStudentExpenses FExpenses;
};

class TCollegeStudents
{
public:
    explicit TCollegeStudents(TCollegeFundingCalc* aOwner) : FCollegeFunding(aOwner) {}
    TCollegeStudent* Add(std::unique_ptr<TCollegeStudent> aStudent);
    TCollegeStudent* ByID(int aID) const;
    int IndexByName(const QString& aName) const;
    QString GetNewStudentName() const;
    // aID below 0: the larger of 1 and the largest ID in use, plus 1.
    TCollegeStudent* CreateNewStudent(int aID);
    bool HasErrors() const;
    Currency ExpensesForDateRange(int aStartDate, int aEndDate) const;
    int GetEndDate() const;
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollegeStudent* operator[](int aIndex) const { return FItems.at(aIndex).get(); }

private:
    TCollegeFundingCalc* FCollegeFunding;
    std::vector<std::unique_ptr<TCollegeStudent>> FItems;
};

struct TCollegeSavingsEvent
{
    Currency MonthlySavings;
    TDateTime Date = 0;
};

class TCollegeSavingsEvents
{
public:
    void Add(TDateTime aDate, Currency aMonthlySavings) { FItems.push_back({aMonthlySavings, aDate}); }
    // The latest event that starts on or before aDate; false when none does.
    bool GetSavingsForDate(TDateTime aDate, Currency& aSavings, TDateTime& aEventDate) const;
    Currency Initial() const { return FItems.empty() ? Currency(-1) : FItems.front().MonthlySavings; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollegeSavingsEvent& operator[](int aIndex) { return FItems.at(aIndex); }
    const TCollegeSavingsEvent& operator[](int aIndex) const { return FItems.at(aIndex); }
    TCollegeSavingsEvent& Last() { return FItems.back(); }

private:
    std::vector<TCollegeSavingsEvent> FItems;
};

struct TCollegeCashFlow
{
    TDateTime Date = 0;
    int Year = 0;
    Currency Expense;
    Currency CurrentDeposit;
    Currency ProposedDeposit;
    Currency ProposedBalance;
    Currency CurrentBalance;
    Currency WaitDeposit;
    Currency WaitBalance;

    void AddValues(const TCollegeCashFlow& aRow);
    void AssignBalances(const TCollegeCashFlow& aRow);
    // All but the wait columns.
    void Assign(const TCollegeCashFlow& aRow);
};

class TCollegeCashFlows
{
public:
    TCollegeCashFlow& Add(TDateTime aDate);
    void ClearTrainingZeroExpenses();
    void Duplicate(const TCollegeCashFlows& aSource);
    int FirstExpenseIndex() const;
    // The row of the lowest proposed balance from aStartIndex on; a lower one
    // wins only when it is more than 0.05 below, so ties go to the later month.
    int GetLowMonthIdx(int aStartIndex) const;
    Currency TotalExpenses() const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollegeCashFlow& operator[](int aIndex) { return FItems.at(aIndex); }
    const TCollegeCashFlow& operator[](int aIndex) const { return FItems.at(aIndex); }
    TCollegeCashFlow& Last() { return FItems.back(); }
    const TCollegeCashFlow& Last() const { return FItems.back(); }

private:
    std::vector<TCollegeCashFlow> FItems;
};

class TCollegeFundingCalc
{
public:
    // aConfig: the college types and base years (not owned); the "College"
    // settings object when null.
    explicit TCollegeFundingCalc(TCollegeSetup* aConfig = nullptr);

    void Clear();
    void CreateDefaults();
    void Calculate();

    TCollegeSetup& Config() const { return *FConfig; }
    TCollegeStudents& Students() { return FStudents; }
    const TCollegeStudents& Students() const { return FStudents; }
    const TCollegeSavingsEvents& AddSavings() const { return FAddSavings; }
    const TCollegeSavingsEvents& AddSavings12Months() const { return FAddSavings12Months; }
    const TCollegeCashFlows& MonthlyCashFlow() const { return FMonthlyCashFlow; }
    const TCollegeCashFlows& AnnualCashFlow() const { return FAnnualCashFlow; }
    const QStringList& ErrorMsgs() const { return FErrorMsgs; }
    bool HasErrors() const { return !FErrorMsgs.isEmpty(); }
    int WaitMonths() const { return FWaitMonths; }
    bool CurrentlyFunded() const { return FCurrentlyFunded; }
    Currency CurrentFinalBalnace() const { return FCurrentFinalBalance; }
    QString WaitPeriodDescrip() const;
    QString WaitPeriodLongDescrip() const;
    bool MoreThanOneSavingsTier() const;
    // The student's annual cost in today's dollars as the payments use it: the
    // college type's or the entered cost, grown at the COLA from its base year
    // to today (before the percent the family pays).
    Currency CurrentAnnualCost(const TCollegeStudent& aStudent) const;

    double RateOfReturn() const { return FSavingsRate; }
    void SetRateOfReturn(double aValue);
    double COLA() const { return FCOLA; }
    void SetCOLA(double aValue);
    double AnnIncMonthlySavings() const { return FAnnIncMonthlySavings; }
    void SetAnnIncMonthlySavings(double aValue);
    Currency Balance() const { return FBalance; }
    void SetBalance(Currency aValue);
    Currency MonthlySavings() const { return FMonthlySavings; }
    void SetMonthlySavings(Currency aValue);
    int AnnIncMonthID() const { return FAnnIncMonth; }
    // 0 (January) to 11; other values are ignored.
    void SetAnnIncMonthID(int aValue);

    TCollegeFudingConfigOption CostConfig = cfcoAverageValues;
    TCollegeExpenseMethod ExpenseMethod = cemAnnually;

    // Bounds of the search for the monthly savings; reaching one is reported.
    static constexpr int MaxUpperBoundGrowths = 60;
    static constexpr int MaxBisectionRounds = 200;

private:
    void ValidateStudents();
    void BuildSchedule(TCollegeStudent& aStudent);
    // The cost the student's payments start from and the year it is in.
    long double BaseCost(const TCollegeStudent& aStudent, int& aBaseYear) const;
    void BuildMonthlyTable();
    void CalcAddSavings();
    void BuildAnnualTable();
    bool SolveLastEvent(TCollegeCashFlows& aRows, TCollegeSavingsEvents& aEvents);
    void FindTiers(TCollegeCashFlows& aRows, TCollegeSavingsEvents& aEvents, int aStart, bool& aFunded);

    TCollegeSetup* FConfig;
    double FSavingsRate = 7.0;
    TCollegeStudents FStudents;
    double FCOLA = 0;
    Currency FBalance;
    TCollegeSavingsEvents FAddSavings;
    TCollegeCashFlows FMonthlyCashFlow;
    QStringList FErrorMsgs;
    TCollegeSavingsEvents FAddSavings12Months;
    int FWaitMonths = 0;
    Currency FMonthlySavings;
    TCollegeCashFlows FAnnualCashFlow;
    double FAnnIncMonthlySavings = 0;
    int FAnnIncMonth = 0;
    bool FCurrentlyFunded = false;
    Currency FCurrentFinalBalance;
};
