#pragma once

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// Small value containers of the whole program: lists of integers, doubles
// and dates (with generic-year pay schedules), a fan-out of change
// notifications and the client groups.
//
// The three value lists share one pattern: when Sorted, the whole list is
// sorted ascending after every change unless a BeginUpdate holds sorting;
// EndUpdate of the last hold sorts once. Equal keys keep their order.

ZARQ_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentError)

using TIntegerArray = std::vector<int32_t>;

enum TDuplicates { dupIgnore = 0, dupAccept = 1, dupError = 2 };

// Pieces of a comma text as the string lists read it: separated by commas
// or blanks (anything up to a blank), double quotes group a piece ("" is one
// quote inside), blanks around pieces skipped; an empty piece between two
// commas, or after a final comma, is kept.
QStringList SplitCommaText(const QString& aText);

class TIntegerList
{
public:
    explicit TIntegerList(bool aSorted = false);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raise EArgumentOutOfRangeException outside the list.
    int32_t Items(int aIndex) const;
    int32_t operator[](int aIndex) const { return Items(aIndex); }
    void SetItem(int aIndex, int32_t aValue);
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }
    int IndexOf(int32_t aValue) const;

    // Without AllowDuplicates an equal value answers its index and nothing is
    // added; otherwise the index the value was appended at (before sorting).
    int Add(int32_t aItem);
    void Insert(int aIdx, int32_t aValue);
    void Assign(const TIntegerList& aList);
    void AssignFromArray(std::span<const int32_t> aArray);
    void AssignFromArray(std::initializer_list<int32_t> aArray) { AssignFromArray(std::span<const int32_t>(aArray.begin(), aArray.size())); }
    bool ValueExists(int32_t aValue) const { return IndexOf(aValue) >= 0; }
    // Sum from max(aStartIdx, 0) to min(aEndIdx, Count - 1), both included.
    int64_t AddItemValues(int aStartIdx, int aEndIdx) const;
    TIntegerArray ToAnArray() const { return FItems; }
    void Sort();
    void BeginUpdate() { ++FHoldSort; }
    void EndUpdate();

    // 0 for an empty list.
    int32_t Min() const;
    int32_t Max() const;
    // "1, 2, 3"
    QString CommaText() const;
    QString IDList() const { return CommaText(); }
    // Splits at commas; pieces that are not decimal integers are skipped.
    void SetCommaText(const QString& aValue);
    TIntegerArray IDArray() const { return FItems; }
    void SetIDArray(const TIntegerArray& aArray);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool aValue);
    bool AllowDuplicates() const { return FAllowDuplicates; }
    // Turning duplicates off keeps the first occurrence of each value.
    void SetAllowDuplicates(bool aValue);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // The value a piece of comma text that does not convert stands for.
    static constexpr int32_t NotANumber = -999999999;

private:
    void ApplySortRule();
    void CheckIndex(int aIndex) const;

    std::vector<int32_t> FItems;
    bool FSorted = false;
    int FHoldSort = 0;
    bool FAllowDuplicates = false;
};

class TDoubleClass
{
public:
    explicit TDoubleClass(double aValue = 0) : FValue(aValue) {}
    double Value() const { return FValue; }
    void SetValue(double aValue) { FValue = aValue; }
    // Adds an amount to the value.
    void Add(double aValue) { FValue += aValue; }

private:
    double FValue;
};

class TDoubleList
{
public:
    explicit TDoubleList(bool aSorted = false);

    int Count() const { return static_cast<int>(FItems.size()); }
    TDoubleClass& Items(int aIndex) const;
    TDoubleClass& operator[](int aIndex) const { return Items(aIndex); }
    double Values(int aIndex) const { return Items(aIndex).Value(); }
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }

    // The duplicates rule applies unless Duplicates is dupAccept: under
    // dupIgnore an exactly equal value answers its index and nothing is added,
    // under dupError Exception "Value already exists in list (%.2f)" is raised.
    int Add(double aValue);
    // The list owns the item in every case (a refused one is dropped).
    int Add(std::unique_ptr<TDoubleClass> aValue);
    void Add(std::initializer_list<double> aValues);
    // A new item of value 0; under dupIgnore with a 0 already held, that one.
    TDoubleClass* Add();
    void Insert(int aIdx, double aValue);

    // First index within aTolerance (exactly equal when aTolerance <= 0); -1 when none.
    int IndexOf(double aValue, double aTolerance) const;
    bool Find(double aValue, int& aIndex) const;
    double Sum() const;
    double Total() const { return Sum(); }

    void Assign(const TDoubleList& aArray);
    void Assign(const TIntegerList& aArray);
    void AssignFromArray(std::span<const double> aArray);
    void AssignFromArray(std::initializer_list<double> aArray) { AssignFromArray(std::span<const double>(aArray.begin(), aArray.size())); }
    void Sort();

    // Comma texts use the invariant number form (a period before decimals) so
    // they read back under any locale; reading also takes a decimal comma.
    // "1.5,2,0.25" with an empty format (4 decimals, trailing zeros cut);
    // otherwise each value through the format ("%.2f").
    QString GetCommaText(const QString& aFormat = QString()) const;
    QString TrimmedCommaText(int aDecimalCount) const;
    // Raises EConvertError at a piece that is not a number; the values before
    // it stay in the list.
    void SetCommaText(const QString& aValue);

    void BeginUpdate() { ++FHoldSort; }
    void EndUpdate();
    bool Sorted() const { return FSorted; }
    void SetSorted(bool aValue);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates aValue) { FDuplicates = aValue; }

private:
    void ApplySortRule();
    void CheckIndex(int aIndex) const;

    std::vector<std::unique_ptr<TDoubleClass>> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupAccept;
    int FHoldSort = 0;
};

class TDateTimeClass
{
public:
    explicit TDateTimeClass(TDateTime aValue);

    bool LeapYear() const { return FLeapYear; }
    // Whole days from the entry that was last in the list when this one was added.
    int Days() const { return FDays1; }
    void SetDays(int aDays) { FDays1 = aDays; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime aValue);
    uint16_t Year() const { return FYear; }
    uint16_t Month() const { return FMonth; }
    uint16_t Day() const { return FDay; }
    // The entry's number within its year's schedule; 0 when not assigned.
    int NumInYear() const { return FNumInYear; }
    void SetNumInYear(int aValue) { FNumInYear = aValue; }
    // This month and day in aYear; February 29 gives February 28 in a common year.
    TDateTime DateForYear(uint16_t aYear) const;

private:
    bool FLeapYear = false;
    int FDays1 = 0;
    TDateTime FDate = 0;
    uint16_t FYear = 0;
    uint16_t FMonth = 0;
    uint16_t FDay = 0;
    int FNumInYear = 0;
};

// The projection's monthly schedule: aStart, then every month end after it
// through aEnd, each handed to aVisit(date, month), month 0 for aStart. False,
// visiting nothing, outside the calendar's plain years (a start before day 0
// or an end from 9999 on), where the date list's general schedule applies.
template <class TVisit>
bool ForEachMonthEnd(TDateTime aStart, TDateTime aEnd, TVisit aVisit)
{
    if (!(aStart >= 0 && aEnd < DateTime::EncodeDate(9999, 1, 1)))
        return false;
    aVisit(aStart, 0);
    int y = 0, m = 0, day = 0;
    DateTime::DecodeDate(aStart, y, m, day);
    const auto monthEnd = [&] { return DateTime::EncodeDate(y, m, DateTime::DaysInAMonth(y, m)); };
    const auto nextMonth = [&] {
        if (++m > 12) {
            m = 1;
            ++y;
        }
    };
    // The first month end after the start is its own month's or the next one's.
    if (!(monthEnd() > aStart))
        nextMonth();
    for (TDateTime d = monthEnd(); d <= aEnd; d = monthEnd()) {
        aVisit(d, m);
        nextMonth();
    }
    return true;
}

class TDateTimeList
{
public:
    explicit TDateTimeList(bool aSorted = false);

    int Count() const { return static_cast<int>(FItems.size()); }
    TDateTimeClass& Items(int aIndex) const;
    TDateTimeClass& operator[](int aIndex) const { return Items(aIndex); }
    TDateTime Dates(int aIndex) const { return Items(aIndex).Date(); }
    void Delete(int aIndex);
    // Also clears the generic flag; the per-year count stays.
    void Clear();

    // The duplicates rule as in TDoubleList, the date in the user's short
    // date form in the message. The new entry's Days is the gap from the
    // entry that was last before it.
    int Add(TDateTime aValue);
    int Add(std::unique_ptr<TDateTimeClass> aValue);
    void Insert(int aIdx, TDateTime aValue);
    int IndexOf(TDateTime aValue, TDateTime aTolerance) const;
    bool Find(TDateTime aValue, int& aIndex) const;
    // Keeps the first occurrence of each exact date.
    void RemoveDuplicates();
    // Copies the generic flag, per-year count and Duplicates, not Sorted.
    void Assign(const TDateTimeList& aArray);
    void Assign(const TIntegerList& aArray);
    void AssignFromArray(std::span<const TDateTime> aArray);
    void AssignFromArray(std::initializer_list<TDateTime> aArray) { AssignFromArray(std::span<const TDateTime>(aArray.begin(), aArray.size())); }
    void Sort();

    // The pay dates of one generic year (1900, or 2000 for a leap year):
    // fixed month ends for 1, 2, 3, 4, 6, 12 and 24 a year, otherwise
    // aPerYear evenly spaced days numbered 1 to aPerYear, the last on December 31.
    void CreateGenericYearSchedule(int aPerYear, bool aLeapYear);
    // aStartDate followed by every schedule date after it up to aEndDate.
    void GenerateDateList(int aPerYear, TDateTime aStartDate, TDateTime aEndDate, bool aAssignItemInYear);
    // -1 when there is none (or the list is empty).
    TDateTime GetNextDate(TDateTime aDate) const;
    TDateTime GetPriorDate(TDateTime aDate) const;
    int DateNoInYear(TDateTime aDate) const;

    bool GenericYear() const { return FGenericYear; }
    int GenericYearPerYear() const { return FGenericYearPerYear; }
    void BeginUpdate() { ++FHoldSort; }
    void EndUpdate();
    bool Sorted() const { return FSorted; }
    void SetSorted(bool aValue);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates aValue) { FDuplicates = aValue; }

private:
    void ApplySortRule();
    void CheckIndex(int aIndex) const;
    void Reserve(std::size_t aCount) { FItems.reserve(aCount); }
    TDateTime AdjustForYear(TDateTime aDate) const;
    // The next date and the NumInYear of the entry that gave it.
    TDateTime NextDate(TDateTime aDate, int& aNumInYear) const;

    bool FGenericYear = false;
    int FGenericYearPerYear = 0;
    bool FSorted = false;
    TDuplicates FDuplicates = dupAccept;
    int FHoldSort = 0;
    std::vector<std::unique_ptr<TDateTimeClass>> FItems;
};

// A notification handler bound to an object: Data is the object, Code names
// the method. Two handlers are the same when both agree.
struct TNotifyEvent
{
    const void* Data = nullptr;
    QByteArray Code;
    std::function<void(void* aSender)> Call;

    bool IsSame(const TNotifyEvent& aOther) const { return Data == aOther.Data && Code == aOther.Code; }
};

// A handler that calls aMethod of aObject.
template <class T>
TNotifyEvent NotifyEvent(T* aObject, void (T::*aMethod)(void*))
{
    TNotifyEvent event;
    event.Data = aObject;
    event.Code = QByteArray(reinterpret_cast<const char*>(&aMethod), sizeof aMethod);
    event.Call = [aObject, aMethod](void* aSender) { (aObject->*aMethod)(aSender); };
    return event;
}

class TNotifyEventObj
{
public:
    explicit TNotifyEventObj(TNotifyEvent aEvent) : FEvent(std::move(aEvent)) {}
    const void* Data() const { return FEvent.Data; }
    bool IsSame(const TNotifyEvent& aEvent) const { return FEvent.IsSame(aEvent); }
    void Call(void* aSender) const
    {
        if (FEvent.Call)
            FEvent.Call(aSender);
    }
    bool Removed() const { return FRemoved; }
    void MarkRemoved() { FRemoved = true; }

private:
    TNotifyEvent FEvent;
    bool FRemoved = false;
};

// Subscriptions in order of registration. A walk calls those present when it
// starts and still present when their turn comes, so handlers may register
// and unregister freely while it runs.
class TNotifyEventObjList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Add(TNotifyEvent aEvent);
    bool Contains(const TNotifyEvent& aEvent) const;
    void CallEvent(void* aSender) const;
    // The last subscription that is the same; at most one.
    void UnregisterMethod(const TNotifyEvent& aEvent);
    void UnregisterObj(const void* aObj);
    void Clear();

private:
    std::vector<std::shared_ptr<TNotifyEventObj>> FItems;
};

class TNotifyEventMgr
{
public:
    TNotifyEventMgr() = default;
    ~TNotifyEventMgr() = default;
    TNotifyEventMgr(const TNotifyEventMgr&) = delete;
    TNotifyEventMgr& operator=(const TNotifyEventMgr&) = delete;

    // Adds a subscription unless the same one is there.
    void RegisterMethod(TNotifyEvent aEvent);
    void UnregisterMethod(const TNotifyEvent& aEvent);
    void UnregisterObj(const void* aObj);
    // Calls every subscriber now, or, while updates are held, only notes the change.
    void CallEvent(void* aSender);
    void BeginUpdate() { ++FChangeCount; }
    // The last EndUpdate delivers a noted change once.
    void EndUpdate(void* aSender);
    // Drops a noted change.
    void ClearChange() { FChanged = false; }
    int Count() const { return FEventList.Count(); }

private:
    bool FChanged = false;
    int FChangeCount = 0;
    TNotifyEventObjList FEventList;
};

class TZARQGroup
{
public:
    TZARQGroup(int aID, TDateTime aDateTime, const QString& aName) : FName(aName), FID(aID), FDateTime(aDateTime) {}
    const QString& Name() const { return FName; }
    int ID() const { return FID; }
    TDateTime DateTime() const { return FDateTime; }

private:
    QString FName;
    int FID;
    TDateTime FDateTime;
};

// The client groups.
class TZARQGroups
{
public:
    TZARQGroup& Add(int aID, TDateTime aDateTime, const QString& aName);
    // By name, ASCII letters compared ignoring case; equal names keep their order.
    void SortByName();
    int Count() const { return static_cast<int>(FItems.size()); }
    TZARQGroup& Items(int aIndex) const;
    TZARQGroup& operator[](int aIndex) const { return Items(aIndex); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TZARQGroup>> FItems;
};

// Whether two id sets differ: lengths, or any position after both are sorted.
bool IntArraysDiffer(const TIntegerArray& aArray1, const TIntegerArray& aArray2);
