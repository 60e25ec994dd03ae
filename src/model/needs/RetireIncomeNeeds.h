#pragma once

// One projection period as the income need sees it, and the date-ordered
// table of periods with its year index. The engine's own period record and
// table derive from these and add incomes, balances and shortfall; the
// income-need models fill any such table through TRetireIncomeNeeds.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/needs/NeedsTypes.h"
#include "model/tax/retirement/RetireActTaxInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

class IRetireNeedsActMgr;
class TRetireSideFundAct;

// Shared by every period of one table. The engine keeps its account list in
// the configuration of its own table.
class TRetireIncomeNeedConfig
{
public:
    TRetireIncomeNeedConfig(TRetireMoneyType aMoneyType, TRetireSideFundAct* aSideFund)
        : FMoneyType(aMoneyType), FSideFund(aSideFund) {}
    virtual ~TRetireIncomeNeedConfig() = default;

    TRetireMoneyType MoneyType() const { return FMoneyType; }
    TRetireSideFundAct* SideFund() const { return FSideFund; }

private:
    TRetireMoneyType FMoneyType;
    TRetireSideFundAct* FSideFund;
};

// One custom-expense amount of one period.
struct TRetireCustomExpenseItem
{
    int ID = 0; // -1: the balance wanted at life expectancy
    TCustomExpenseTaxType TaxType = cettNotTaxed;
    Currency Value;
};

// At most one item per id and tax type.
class TRetireCustomExpenseItems
{
public:
    // Adds to the item of the same id and tax type, or appends one.
    TRetireCustomExpenseItem& Add(int aID, TCustomExpenseTaxType aTaxType, Currency aValue);
    // Inline: the period tables add every month's, mostly none.
    void Add(const TRetireCustomExpenseItems& aItems)
    {
        if (!aItems.FItems.empty())
            AddItems(aItems);
    }
    void Assign(const TRetireCustomExpenseItems& aItems);
    void Clear() { FItems.clear(); }
    int IndexOf(int aID, TCustomExpenseTaxType aTaxType) const;
    Currency GetExpense(int aID, TCustomExpenseTaxType aTaxType) const;
    Currency GetByID(int aID) const;
    Currency GetExpense(TCustomExpenseTaxType aTaxType) const;
    Currency TotalExpense() const
    {
        Currency sum;
        for (const TRetireCustomExpenseItem& i : FItems)
            sum += i.Value;
        return sum;
    }
    // Each value times aReciprocal, rounded to cents.
    void AverageValues(double aReciprocal);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TRetireCustomExpenseItem& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    void AddItems(const TRetireCustomExpenseItems& aItems);
    std::vector<TRetireCustomExpenseItem> FItems;
};

class TRetireIncomeNeed
{
public:
    explicit TRetireIncomeNeed(IRetireNeedsActMgr* aActMgr);
    virtual ~TRetireIncomeNeed();
    TRetireIncomeNeed(const TRetireIncomeNeed&) = delete;
    TRetireIncomeNeed& operator=(const TRetireIncomeNeed&) = delete;

    // A date of 0 or less leaves the date fields as they are.
    virtual void Initialize(TRetirementStatusSet aRetireStatus, TIncomeTimePeriods aIncomeStatus, TDateTime aDate);
    // The date, ages, flags, statuses, needs, budget, custom-expense and tax
    // values; not the end-of-year date, years retired, income status or config.
    virtual void Assign(const TRetireIncomeNeed& aSource);
    virtual void Clear();
    virtual void AddValues(const TRetireIncomeNeed& aOther);
    // Needs, budget and custom-expense values divided by aCount (to cents);
    // taxes are not averaged. Nothing for a count below 1.
    virtual void AverageValues(int aCount);
    // Back to how the constructor left it, keeping the room its lists have
    // grown, so a table refilled at every recalculation need not allocate
    // its periods again; false for a class that does not say how.
    bool Recycle()
    {
        if (!ClearRunValues())
            return false;
        FFill = {};
        FConfig = nullptr;
        return true;
    }

    TDateTime Date() const { return FFill.Date; }
    int Year() const { return FFill.Year; }
    int Month() const { return FFill.Month; }
    TMonth CalendarMonth() const { return FFill.CalendarMonth; }
    int Days() const { return FFill.Days; }
    bool LeapYear() const { return FFill.LeapYear; }
    int NumberOfMonths() const { return FNumMonths; }
    TDateTime EOYDate() const { return FFill.EOYDate; }
    TRetirementStatusSet RetireStatus() const { return FFill.RetireStatus; }
    TIncomeTimePeriods IncomeStatus() const { return FFill.IncomeStatus; }

    Currency Need(TClientSpouse aCS) const { return FCSNeed[aCS]; }
    void SetNeed(TClientSpouse aCS, Currency aValue) { FCSNeed[aCS] = aValue; }
    double Age(TClientSpouse aCS) const { return FFill.Age[aCS]; }
    double EOYAge(TClientSpouse aCS) const { return FFill.EOYAge[aCS]; }
    bool Alive(TClientSpouse aCS) const { return FFill.Alive[aCS]; }
    bool RMDRequired(TClientSpouse aCS) const { return FFill.RMDRequired[aCS]; }
    TRetireLivingStatus LivingStatus(TClientSpouse aCS) const { return FFill.LivingStatus[aCS]; }
    double YearsRetired(TClientSpouse aCS) const { return FFill.YearsRetired[aCS]; }

    // Set by the income-need models' fill.
    void SetAge(TClientSpouse aCS, double aValue) { FFill.Age[aCS] = aValue; }
    void SetEOYAge(TClientSpouse aCS, double aValue) { FFill.EOYAge[aCS] = aValue; }
    void SetEOYDate(TDateTime aValue) { FFill.EOYDate = aValue; }
    void SetAlive(TClientSpouse aCS, bool aValue) { FFill.Alive[aCS] = aValue; }
    void SetRMDRequired(TClientSpouse aCS, bool aValue) { FFill.RMDRequired[aCS] = aValue; }
    void SetLivingStatus(TClientSpouse aCS, TRetireLivingStatus aValue) { FFill.LivingStatus[aCS] = aValue; }
    void SetYearsRetired(TClientSpouse aCS, double aValue) { FFill.YearsRetired[aCS] = aValue; }

    Currency BudgetedNeed() const { return FBudgetItems.TotalNeed(); }
    // Budget, both persons' needs and the custom expenses.
    Currency TotalNeed() const
    {
        return BudgetedNeed() + FCSNeed[csClient] + FCSNeed[csSpouse] + FCustomExpenses.TotalExpense();
    }
    TRetireBudgetIncomeNeeds& BudgetItems() { return FBudgetItems; }
    const TRetireBudgetIncomeNeeds& BudgetItems() const { return FBudgetItems; }
    TRetireCustomExpenseItems& CustomExpenses() { return FCustomExpenses; }
    const TRetireCustomExpenseItems& CustomExpenses() const { return FCustomExpenses; }
    TRetireActTaxes& ActTaxes() const { return *FActTaxes; }
    TRetireIncomeNeedConfig* Config() const { return FConfig; }

protected:
    friend class TRetireIncomeNeeds;
    // AddValues but for the account taxes, for a caller that adds those
    // itself. Inline: the year tables add every month's this way.
    void AddNeedSums(const TRetireIncomeNeed& aOther)
    {
        FCSNeed[csClient] += aOther.FCSNeed[csClient];
        FCSNeed[csSpouse] += aOther.FCSNeed[csSpouse];
        FNumMonths += aOther.FNumMonths;
        FBudgetItems.AddValues(aOther.FBudgetItems);
        FCustomExpenses.Add(aOther.FCustomExpenses);
    }
    // Every field but the fill's values (and the table's configuration) as
    // the constructor sets it: what a recalculation writes. False, changing
    // nothing, for a class that does not say how; each class that adds
    // fields clears its own and this class's (ClearNeedRunValues).
    virtual bool ClearRunValues();
    // ClearRunValues of a fill's periods, this one first: a class that clears
    // its own kind in one walk saves a dispatch a period. False, for a class
    // that does not say how, before any period is cleared.
    virtual bool ClearFillRunValues(std::span<const std::unique_ptr<TRetireIncomeNeed>> aFill);
    void ClearNeedRunValues();
    IRetireNeedsActMgr* FActMgr;
    TRetireIncomeNeedConfig* FConfig = nullptr;

private:
    // What a table's fill (Initialize, the table's Add and the need base's
    // fill) writes: the date and its parts, the day count, the statuses,
    // ages and flags. A recalculation writes none of it, so a fill from
    // unchanged inputs keeps it (ClearRunValues alone).
    struct TFillValues
    {
        TDateTime Date = 0;
        int Year = 0;
        int Month = 0;
        int Days = 0;
        bool LeapYear = false;
        TMonth CalendarMonth = moJanuary;
        std::array<double, 2> Age{};
        std::array<double, 2> EOYAge{};
        TDateTime EOYDate = 0;
        std::array<bool, 2> RMDRequired{};
        std::array<bool, 2> Alive{true, true};
        std::array<TRetireLivingStatus, 2> LivingStatus{rlsBothAlive, rlsBothAlive};
        TRetirementStatusSet RetireStatus{csClient, csSpouse};
        std::array<double, 2> YearsRetired{};
        TIncomeTimePeriods IncomeStatus = itpFirstRetired;
    };
    TFillValues FFill;
    int FNumMonths = 1;
    std::unique_ptr<TRetireActTaxes> FActTaxes;
    std::array<Currency, 2> FCSNeed{};
    TRetireBudgetIncomeNeeds FBudgetItems;
    TRetireCustomExpenseItems FCustomExpenses;
    // The last date Initialize decoded and what it decoded to; it depends on
    // the date alone, so nothing clears it.
    struct TDecodedDate
    {
        TDateTime Date = 0;
        int Year = 0;
        int Month = 0;
        bool LeapYear = false;
    };
    TDecodedDate FDecoded;
};

// Inline: a recalculation clears every period of its table, and the call cost
// a third of the clearing.
inline void TRetireIncomeNeed::ClearNeedRunValues()
{
    FCSNeed = {};
    FActTaxes->Clear();
    FCustomExpenses.Clear();
    FBudgetItems.Clear();
    FNumMonths = 1;
}

// What the need base's fill of a table is made from: both persons' dates and
// the two spouse flags. A fill's periods (dates, statuses, ages, flags)
// follow from these alone.
struct TRetireNeedFillKey
{
    struct TPerson
    {
        bool Present = false;
        TDateTime DOB = 0;
        int BirthYear = 0;
        TDateTime RetireDate = 0;
        TDateTime LifeExpectDate = 0;
        bool operator==(const TPerson&) const = default;
    };
    std::array<TPerson, 2> Persons{};
    // The model's flag and the analysis's.
    bool HasSpouse = false;
    bool AnalysisHasSpouse = false;
    bool operator==(const TRetireNeedFillKey&) const = default;
    // The same but for the birth dates: the periods' dates, day counts,
    // statuses, life flags and years retired are the same; their ages and
    // RMD flags follow the birth dates.
    bool SameDates(const TRetireNeedFillKey& aOther) const
    {
        // Every other field compared as == does, so one added later counts too.
        TRetireNeedFillKey other = aOther;
        for (std::size_t p = 0; p < Persons.size(); ++p) {
            other.Persons[p].DOB = Persons[p].DOB;
            other.Persons[p].BirthYear = Persons[p].BirthYear;
        }
        return *this == other;
    }
};

// The periods of one calendar year are items StartIdx..EndIdx.
struct TRetireYearIndex
{
    int EndIdx = 0;
    int StartIdx = 0;
    int Year = 0;
};

// The table of periods over TRetireIncomeNeed; the engine's tables derive
// through TRetireIncomeBaseNeeds and make their own periods in NewItem.
class TRetireIncomeNeeds
{
public:
    TRetireIncomeNeeds(TRetireMoneyType aMoneyType, TRetireSideFundAct* aSideFund, IRetireNeedsActMgr* aActMgr);
    virtual ~TRetireIncomeNeeds();
    TRetireIncomeNeeds(const TRetireIncomeNeeds&) = delete;
    TRetireIncomeNeeds& operator=(const TRetireIncomeNeeds&) = delete;

    // NewItem, Initialize, then appended.
    virtual TRetireIncomeNeed& Add(TRetirementStatusSet aRetireStatus, TIncomeTimePeriods aIncomeStatus,
                                   TDateTime aDate);
    // Counts the days since the last period and notes the first retired dates.
    int Add(std::unique_ptr<TRetireIncomeNeed> aItem);
    virtual QString ItemClassName() const { return QStringLiteral("TRetireIncomeNeed"); }

    void Clear() { FCount = 0; }
    // Drops the periods beyond aCount.
    void Truncate(int aCount)
    {
        if (aCount >= 0 && aCount < FCount)
            FCount = aCount;
    }
    void Reserve(int aCapacity) { FItems.reserve(static_cast<std::size_t>(aCapacity)); }
    int Count() const { return FCount; }
    // Throws std::out_of_range beyond the periods in the table. Small enough
    // to inline: the passes read a period for every posting.
    TRetireIncomeNeed& Items(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= FCount)
            OutOfRange(aIndex);
        return *FItems[static_cast<std::size_t>(aIndex)];
    }
    TRetireIncomeNeed& Last() const { return Items(FCount - 1); }
    // The aCount periods from aFirst, their range checked once for a walk
    // over them; throws as Items outside the table.
    std::span<const std::unique_ptr<TRetireIncomeNeed>> Periods(int aFirst, int aCount) const
    {
        if (aFirst < 0 || aCount < 0 || aFirst + aCount > FCount)
            OutOfRange(aFirst < 0 ? aFirst : aFirst + aCount - 1);
        return {FItems.data() + aFirst, static_cast<std::size_t>(aCount)};
    }

    // The need base's fill kept from one recalculation to the next: KeepFill
    // notes that the table's periods are a fill from aKey; TakeBackFill,
    // on an empty table, brings those aCount periods back as that fill left
    // them (what a run wrote cleared, as Recycle clears it) when aKey is
    // the same; false, changing nothing, otherwise. Any period added by Add
    // forgets the kept fill.
    void KeepFill(const TRetireNeedFillKey& aKey)
    {
        FKeptFill = aKey;
        FKeptCount = FCount;
        FKeptFillIndexed = false;
        FKeptSerial = NewFillSerial();
    }
    bool TakeBackFill(const TRetireNeedFillKey& aKey, int aCount);
    // As TakeBackFill for aKey of the kept fill's SameDates: the periods come
    // back with the ages of the kept fill's birth dates, for the caller to
    // write over, and no fill is kept until the caller's KeepFillDates.
    bool TakeBackFillDates(const TRetireNeedFillKey& aKey, int aCount);
    // KeepFill after TakeBackFillDates and the ages written: the periods'
    // years are the fill's before, so its year indexes stand.
    void KeepFillDates(const TRetireNeedFillKey& aKey)
    {
        const bool indexed = FKeptFillIndexed;
        KeepFill(aKey);
        FKeptFillIndexed = indexed;
    }
    // Names the kept fill while the table's periods are that fill, made or
    // taken back; 0 otherwise. Each fill kept, in any table, gets a number
    // of its own: the same number is the same periods, left as filled.
    std::uint64_t KeptFillSerial() const { return FCount > 0 && FCount == FKeptCount ? FKeptSerial : 0; }

    void UpdateAnnualIndexes();
    const std::vector<TRetireYearIndex>& AnnualIndexes() const { return FAnnualIndexes; }
    // Bisection over the period dates; -1 when no period has the date.
    int IndexOfDate(TDateTime aDate) const;
    TRetireIncomeNeed* ByDate(TDateTime aDate) const;

    TRetireMoneyType MoneyType() const { return FConfig->MoneyType(); }
    TRetireIncomeNeedConfig& Config() const { return *FConfig; }
    TDateTime ClientRetiredDate() const { return FClientRetiredDate; }
    TDateTime SpouseRetiredDate() const { return FSpouseRetiredDate; }
    IRetireNeedsActMgr* ActMgr() const { return FActMgr; }

protected:
    virtual std::unique_ptr<TRetireIncomeNeed> NewItem();
    IRetireNeedsActMgr* FActMgr;

private:
    [[noreturn]] void OutOfRange(int aIndex) const;
    // The kept fill's aCount periods back in the table, its key aside.
    bool TakeBackKept(int aCount);
    // Counts the days since the last period, notes the first retired dates
    // and takes aItem, already in place after the last period, into the table.
    void Appended(TRetireIncomeNeed& aItem);

    // The table's periods are the first FCount; those after them were dropped
    // by Clear or Truncate and stay for Add to recycle, each in its place, so
    // a refilled table takes its periods back without moving them.
    std::vector<std::unique_ptr<TRetireIncomeNeed>> FItems;
    int FCount = 0;
    // NewItem's class: a dropped period of another class is not recycled.
    const std::type_info* FItemType = nullptr;
    std::unique_ptr<TRetireIncomeNeedConfig> FConfig;
    TDateTime FSpouseRetiredDate = -1;
    TDateTime FClientRetiredDate = -1;
    std::vector<TRetireYearIndex> FAnnualIndexes;
    // The key and count of the fill the first periods hold; -1: none.
    TRetireNeedFillKey FKeptFill;
    int FKeptCount = -1;
    std::uint64_t FKeptSerial = 0;
    static std::uint64_t NewFillSerial();
    // The annual indexes of the kept fill's periods, once indexed.
    std::vector<TRetireYearIndex> FKeptFillIndexes;
    bool FKeptFillIndexed = false;
};

// A table whose periods are of class T (derived from TRetireIncomeNeed).
template <class T>
class TRetireIncomeBaseNeeds : public TRetireIncomeNeeds
{
public:
    using TRetireIncomeNeeds::TRetireIncomeNeeds;
    T& operator[](int aIndex) const { return static_cast<T&>(Items(aIndex)); }

protected:
    std::unique_ptr<TRetireIncomeNeed> NewItem() override { return std::make_unique<T>(FActMgr); }
};
