#pragma once

// The calculation form of the special expense items: for every month of the
// projection each active expense's amount, added to the month's need. An
// ordinary expense runs between dates drawn from the owner's ages,
// retirement or death; a Medicare expense builds a month-by-month premium
// schedule of Parts A to D for client and spouse from the current year's
// Medicare cost table and sums it up after the projection.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/needs/NeedsTypes.h"
#include "model/tax/medicare/MedicareCosts.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class IRetireNeedsActMgr;
class IRetireNeedsPerson;
class TRetireCustomExpenseItems;
class TRetireCustomExpenses;
class TRetireIncomeNeed;
class TSpecialExpenseItem;

ZARQ_ENUM(TRetireCustomExpenseKind, rceNormal, rceMedicare)

// The Medicare premiums of one month (or one year, or a year's first month).
class TRetireMedicareExpense
{
public:
    explicit TRetireMedicareExpense(TDateTime aDate);

    void Clear();
    void Clear(TClientSpouse aCS);
    void Assign(const TRetireMedicareExpense& aSource);
    void AddMonthValues(const TRetireMedicareExpense& aOther);

    TDateTime Date() const { return FDate; }
    int Year() const { return FYear; }
    Currency PartBIncome() const { return FPartBIncome; }
    void SetPartBIncome(Currency aValue) { FPartBIncome = aValue; }
    Currency Expense(TClientSpouse aCS, TMedicarePart aPart) const { return FExpenses[aCS][aPart]; }
    void SetExpense(TClientSpouse aCS, TMedicarePart aPart, Currency aValue) { FExpenses[aCS][aPart] = aValue; }
    bool Retired(TClientSpouse aCS) const { return FRetired[aCS]; }
    void SetRetired(TClientSpouse aCS, bool aValue) { FRetired[aCS] = aValue; }
    Currency PersonTotal(TClientSpouse aCS) const;
    Currency TotalExpense() const { return PersonTotal(csClient) + PersonTotal(csSpouse); }

private:
    TDateTime FDate;
    int FYear;
    Currency FPartBIncome;
    std::array<std::array<Currency, 5>, 2> FExpenses{};
    std::array<bool, 2> FRetired{};
};

class TRetireMedicareExpenses
{
public:
    TRetireMedicareExpense& Add(TDateTime aDate);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireMedicareExpense& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // The entry of the same whole day, by bisection; null when none.
    TRetireMedicareExpense* ByDate(TDateTime aDate) const;
    int GetMonthsRetired(TClientSpouse aCS) const;

private:
    std::vector<std::unique_ptr<TRetireMedicareExpense>> FItems;
};

class TRetireMedicareValues
{
public:
    explicit TRetireMedicareValues(TRetireCustomExpenses* aOwner);

    // The inputs only.
    void Assign(const TRetireMedicareValues& aSource);
    void Clear();
    void AfterCalculate();

    TMedicarePartAQualified PartAQualification(TClientSpouse aCS) const { return FPartA40Quarters[aCS]; }
    void SetPartAQualification(TClientSpouse aCS, TMedicarePartAQualified aValue) { FPartA40Quarters[aCS] = aValue; }
    bool PartA40Quarters(TClientSpouse aCS) const { return FPartA40Quarters[aCS] == mpaQualified; }
    int PartBIncome() const { return FPartBIncome; }
    void SetPartBIncome(int aValue) { FPartBIncome = aValue; }
    bool PartBAutoCalc() const;
    Currency PartCPremium(TClientSpouse aCS) const { return FPartCPremium[aCS]; }
    void SetPartCPremium(TClientSpouse aCS, Currency aValue) { FPartCPremium[aCS] = aValue; }
    Currency PartDPremium(TClientSpouse aCS) const { return FPartDPremium[aCS]; }
    void SetPartDPremium(TClientSpouse aCS, Currency aValue) { FPartDPremium[aCS] = aValue; }
    double IncomeCOLA() const { return FIncomeCOLA; }
    void SetIncomeCOLA(double aValue) { FIncomeCOLA = aValue; }
    bool PartBIncomeCalculated() const { return FPartBIncomeCalculated; }
    void SetPartBIncomeCalculated(bool aValue) { FPartBIncomeCalculated = aValue; }
    // This year's Part B premium: by the fixed tier, or from this year's income.
    Currency PartBCurrentPremium() const;

    TRetireMedicareExpenses& Monthly() { return FMonthly; }
    const TRetireMedicareExpenses& Monthly() const { return FMonthly; }
    const TRetireMedicareExpenses& AvgMontly() const { return FAvgMonthly; }
    const TRetireMedicareExpenses& Annual() const { return FAnnual; }

    Currency GetInitMonthlyCost(TClientSpouse aCS, TMedicarePart aPart) const;
    Currency GetInitMonthlyCostTotal(TClientSpouse aCS) const;
    // 0 for a person never covered.
    Currency GetAvgMonthlyCost(TClientSpouse aCS, TMedicarePart aPart) const;
    Currency GetAvgMonthlyCostTotal(TClientSpouse aCS) const;
    Currency GetTotalPartCost(TClientSpouse aCS, TMedicarePart aPart) const { return FTotalPartCost[aCS][aPart]; }
    Currency GetTotalPersonCost(TClientSpouse aCS) const { return FTotalPersonCost[aCS]; }
    Currency TotalCost() const { return FTotalCost; }
    TDateTime LifeExpectDate(TClientSpouse aCS) const { return FLifeExpectDate[aCS]; }

private:
    friend class TRetireCustomExpense;
    TRetireCustomExpenses* FOwner;
    std::array<TMedicarePartAQualified, 2> FPartA40Quarters{mpaQualified, mpaQualified};
    int FPartBIncome = 0;
    std::array<Currency, 2> FPartCPremium{};
    std::array<Currency, 2> FPartDPremium{};
    double FIncomeCOLA = 0;
    int FPartBLastYear = -1;
    bool FPartBLastMarried = false;
    Currency FPartBLastPremium;
    Currency FPartBYearIncome;
    std::array<TDateTime, 2> FLifeExpectDate{};
    TRetireMedicareExpenses FMonthly;
    TRetireMedicareExpenses FAvgMonthly;
    TRetireMedicareExpenses FAnnual;
    bool FPartBIncomeCalculated = false;
    std::array<std::array<Currency, 5>, 2> FTotalPartCost{};
    std::array<Currency, 2> FTotalPersonCost{};
    Currency FTotalCost;
};

class TRetireCustomExpense
{
public:
    TRetireCustomExpense(TRetireCustomExpenses* aOwner, TRetireCustomExpenseKind aKind, int aID);
    ~TRetireCustomExpense();
    TRetireCustomExpense(const TRetireCustomExpense&) = delete;
    TRetireCustomExpense& operator=(const TRetireCustomExpense&) = delete;

    // The inputs; the copy keeps its owner and is dirty afterwards.
    void Assign(const TRetireCustomExpense& aSource);
    // Copies the inputs of a special expense item.
    void AssignItem(const TSpecialExpenseItem& aItem, bool aHasSpouse);
    void Invalidate() { FDirty = true; }
    void Recalculate();
    void AfterCalculate();

    // The start of an expense; raises EArgumentError "Unknown event type: " for another method.
    static TDateTime CalcStartDate(const IRetireNeedsPerson& aOwner, TSpecialExpenseStartMethod aStartMethod,
                                   double aStartValue);
    // The end of an expense; the owner's life expectancy for an unknown method.
    static TDateTime CalcEndDate(const IRetireNeedsPerson& aOwner, TSpecialExpenseFreq aFreq, TDateTime aStartDate,
                                 double aEndValue, TSpecialExpenseEndMethod aEndMethod);

    // The amount in the month of aDate; an empty tax-type set means every tax type.
    Currency ExpenseForDate(TDateTime aDate, TCustomExpenseTaxTypeSet aTaxTypes = {});
    Currency ExpenseForDate(const TRetireIncomeNeed& aPeriod, TCustomExpenseTaxTypeSet aTaxTypes = {});
    // The report sentence.
    QString Description(bool aIncludeInflationNote, bool aIncludeTaxation) const;

    int ID() const { return FID; }
    TRetireCustomExpenseKind Kind() const { return FKind; }
    TClientSpouse Person() const { return FPerson; }
    const QString& Name() const { return FName; }
    bool Active() const { return FActive; }
    void SetActive(bool aValue);
    TSpecialExpenseFreq Freq() const { return FFreq; }
    TSpecialExpenseStartMethod StartMethod() const { return FStartMethod; }
    double StartValue() const { return FStartValue; }
    TSpecialExpenseEndMethod EndMethod() const { return FEndMethod; }
    double EndValue() const { return FEndValue; }
    Currency Expense() const { return FExpense; }
    double ExpenseCOLA() const { return FExpenseCOLA; }
    double EffectveCOLA() const { return FEffectveCOLA; }
    TCustomExpenseTaxType TaxType() const { return FTaxType; }
    TRetireMedicareValues* Medicare() const { return FMedicare.get(); }
    TDateTime StartDate();
    TDateTime EndDate();
    bool Dirty() const { return FDirty; }

    // Null when the analysis has no client.
    IRetireNeedsPerson* OwnerPerson() const;

    // Setters of the inputs (editors and tests); each makes the expense dirty.
    void SetPerson(TClientSpouse aValue) { FPerson = aValue; FDirty = true; }
    void SetName(const QString& aValue) { FName = aValue; }
    void SetFreq(TSpecialExpenseFreq aValue) { FFreq = aValue; FDirty = true; }
    void SetStart(TSpecialExpenseStartMethod aMethod, double aValue);
    void SetEnd(TSpecialExpenseEndMethod aMethod, double aValue);
    void SetExpense(Currency aValue) { FExpense = aValue; }
    void SetExpenseCOLA(double aValue);
    void SetTaxType(TCustomExpenseTaxType aValue) { FTaxType = aValue; }

private:
    void RecalculateMedicare();
    Currency MedicareExpenseForDate(TDateTime aDate);

    TRetireCustomExpenses* FOwner;
    int FID;
    TRetireCustomExpenseKind FKind;
    TClientSpouse FPerson = csClient;
    QString FName;
    TSpecialExpenseFreq FFreq = sefMonthly;
    TSpecialExpenseStartMethod FStartMethod = resmAge;
    double FStartValue = 0;
    TSpecialExpenseEndMethod FEndMethod = seemOwnersLife;
    double FEndValue = 0;
    Currency FExpense;
    double FExpenseCOLA = 0;
    double FEffectveCOLA = 1;
    TCustomExpenseTaxType FTaxType = cettNotTaxed;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    int FExpenseMonth = 1;
    bool FDirty = true;
    bool FActive = true;
    std::unique_ptr<TRetireMedicareValues> FMedicare;
};

class TRetireCustomExpenses
{
public:
    using TNotifyEvent = std::function<void(void* aSender)>;

    explicit TRetireCustomExpenses(IRetireNeedsActMgr* aActMgr);
    ~TRetireCustomExpenses();
    TRetireCustomExpenses(const TRetireCustomExpenses&) = delete;
    TRetireCustomExpenses& operator=(const TRetireCustomExpenses&) = delete;

    TRetireCustomExpense& Add(const TSpecialExpenseItem& aItem);
    TRetireCustomExpense& Add(TRetireCustomExpenseKind aKind, int aID);
    // Empties aDest, then copies every expense into it.
    void AssignTo(TRetireCustomExpenses& aDest) const;
    void Clear() { FItems.clear(); }
    void Invalidate();
    bool IDExists(int aID) const { return ByID(aID) != nullptr; }
    TRetireCustomExpense* ByID(int aID) const;
    int CountKind(TRetireCustomExpenseKind aKind) const;
    TRetireCustomExpense* ByKind(TRetireCustomExpenseKind aKind, int aIndex = 0) const;
    Currency ExpenseForDate(TDateTime aDate, TCustomExpenseTaxTypeSet aTaxTypes = {});
    // Adds every active expense's positive amount of the month to aItems.
    void ExpensesForDates(TDateTime aDate, TRetireCustomExpenseItems& aItems);
    void ExpensesForDates(const TRetireIncomeNeed& aPeriod, TRetireCustomExpenseItems& aItems);
    void AfterCalculate();
    void DoChanged();

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TRetireCustomExpense& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    bool HasSpouse() const;
    bool HasActiveExpenses() const { return ActiveCount() > 0; }
    int ActiveCount() const;
    IRetireNeedsActMgr* ActMgr() const { return FActMgr; }

    TNotifyEvent OnChanged;

private:
    IRetireNeedsActMgr* FActMgr;
    std::vector<std::unique_ptr<TRetireCustomExpense>> FItems;
};
