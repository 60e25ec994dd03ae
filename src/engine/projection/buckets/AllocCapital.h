#pragma once

// What the bucket calculation works on: the shared month calendar from today
// to the projection's end, a bucket's list of monthly shortfalls with the
// money that covers each of them, the capital a bucket needs, and the two
// bounded searches (level fixed income, start capital) over that list.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <functional>
#include <memory>
#include <vector>

class TAllocMonth
{
public:
    TDateTime FDate = 0;
    int FDays = 0;
    bool FIsLeapYear = false;
    bool FClientRetired = false;
    bool FSpouseRetired = false;
    quint16 FYear = 0;
    quint16 FMonth = 0;
    // The month's growth factor during accumulation.
    double _EffectiveROR = 1.0;
};

class TAllocMonths
{
public:
    // Bit 0 of aWhoRetired: the client retires in the month, bit 1: the spouse.
    TAllocMonth& Add(int aDays, int aWhoRetired, TDateTime aDate);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TAllocMonth& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TAllocMonth& First() const { return Items(0); }
    TAllocMonth& Last() const { return Items(Count() - 1); }
    // By whole days; 0 when no month has the date.
    int IndexOfDate(TDateTime aDate) const;
    TDateTime ClientRetiredDate() const { return FClientRetiredDate; }
    TDateTime SpouseRetiredDate() const { return FSpouseRetiredDate; }

private:
    std::vector<std::unique_ptr<TAllocMonth>> FItems;
    TDateTime FSpouseRetiredDate = -1.0;
    TDateTime FClientRetiredDate = -1.0;
};

class TAllocActShortfallIncome
{
public:
    TAllocActShortfallIncome(Currency aIncomeNeeded, TDateTime aDate);

    void ClearIncomesAndBalances();
    // Covers the month's need left after the fixed income: first from the
    // excess of earlier fixed income, then from the flexible balance.
    void FundShortfall();
    Currency GetIncomes() const { return FFixedIncome + FExcessFixedIncome + FFlexIncome; }
    // Never below 0.
    Currency GetShortfall() const;
    Currency GetTotalBalance() const { return FFlexBalance + FExcessFixedIncomeBalance; }

    TDateTime FDate = 0;
    quint16 FYear = 0;
    quint16 FMonth = 0;
    double FFlexEffectiveROR = 1.0;
    double FFixedROR = 1.0;
    double FFlexInverseROR = 1.0;
    double FFixedInverseROR = 1.0;
    Currency FIncomeNeeded;
    Currency FFixedIncome;
    Currency FExcessFixedIncome;
    Currency FFlexBalance;
    Currency FFlexIncome;
    Currency FExcessFixedIncomeBalance;
    double FFlexROR = 0;
};

class TAllocActShortfallIncomes
{
public:
    TAllocActShortfallIncome& Add(Currency aShortfall, TDateTime aDate);
    void Clear() { FItems.clear(); }
    void ClearIncomesAndBalances();
    Currency GetTotalShortfall() const;
    // The average remaining shortfall from aStartIdx on, to cents; the plain
    // sum for fewer than two months or a sum of 0.
    Currency AvgShortfall(int aStartIdx) const;
    void GetMinMaxShortfall(Currency& aMin, Currency& aMax) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TAllocActShortfallIncome& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TAllocActShortfallIncome& Last() const { return Items(Count() - 1); }

private:
    std::vector<std::unique_ptr<TAllocActShortfallIncome>> FItems;
};

class TAllocCapitalNeeds
{
public:
    void Clear()
    {
        FClientRetire = Currency();
        FSpouseRetire = Currency();
        FToday = Currency();
    }
    Currency GetStartOfDistTotal() const { return FStartOfDistFlex + FStartOfDistFixed; }

    Currency FClientRetire;
    Currency FSpouseRetire;
    Currency FToday;
    Currency FStartOfDistFlex;
    Currency FStartOfDistFixed;
};

// The outcome of a bounded search: the value, the rounds it took, and whether
// it found an answer: its bracket closed within the round limit and, for a
// capital search, the end balance at the value is within a dollar of 0.
struct TAllocSearchResult
{
    Currency Value;
    int Rounds = 0;
    bool Found = true;
    // The rule's end balance at the value (capital searches).
    Currency Residual;
};

namespace AllocSearch {
// Rounds every search may take.
inline constexpr int MaxRounds = 1001;
// The bracket counts as closed below this width (ten-thousandths).
inline constexpr qint64 BracketRaw = 110;
// An end balance this close to 0 needs no search (dollars).
inline constexpr double Tolerance = 0.009;
// An end balance further from 0 than this means the rule has no start capital
// that runs it to 0 (dollars).
inline constexpr double AnswerTolerance = 1.0;

// Runs the month-by-month funding of the list with fixed income aFixedIncome:
// the last month's excess fixed balance when above 0, else minus the
// remaining total shortfall.
Currency SimulateFixedIncome(TAllocActShortfallIncomes& aList, Currency aFixedIncome);
// The level monthly fixed income that just covers the list; the rows are left
// as the result's simulation fills them.
TAllocSearchResult LevelFixedIncome(TAllocActShortfallIncomes& aList);

// A balance rule: start capital -> end balance; with aRecord it may store its months.
using TBalanceRule = std::function<Currency(Currency aCapital, bool aRecord)>;
// The start capital whose end balance is 0, bisected from aGuess.
TAllocSearchResult FindCapital(const TBalanceRule& aRule, Currency aGuess);
} // namespace AllocSearch
