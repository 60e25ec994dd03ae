#pragma once

// An account's monthly ledger: one month per calendar month from the first
// month the account takes part in the projection, in date order, with the
// balance after the month, growth, distributions by request type, deposits by
// deposit type, fee and market-downturn reduction. The list keeps cached
// totals, year values and interpolated balances.

#include "foundation/model/PensionTypes.h"
#include "model/needs/NeedsTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

class TActRetireMonths;
class TRetireAccount;
class TRetireUpdatedBalances;

using TRetireRequestTypes = TEnumSet<TRetireAccountRequestType>;
inline constexpr int RequestTypeCount = TEnumTraits<TRetireAccountRequestType>::Count;
inline constexpr int DepositTypeCount = TEnumTraits<TRetireActDepositType>::Count;
using TRetireDists = std::array<Currency, RequestTypeCount>;
using TRetireDeposits = std::array<Currency, DepositTypeCount>;


class TActRetireMonth
{
public:
    TActRetireMonth(TActRetireMonths* aOwner, TDateTime aDate, double aAge, Currency aBalance, Currency aInterest,
                    double aMonthlyRate);
    // A copy of aItem (everything but the owner and index).
    TActRetireMonth(TActRetireMonths* aOwner, const TActRetireMonth& aItem);
    virtual ~TActRetireMonth() = default;
    TActRetireMonth(const TActRetireMonth&) = delete;
    TActRetireMonth& operator=(const TActRetireMonth&) = delete;

    // Every request type but rartGuaranteedAdj. Kept as the distributions
    // change: the roll-forwards and the replays of a draw read every later
    // month's total.
    Currency TotalDist() const { return FTotalDist; }
    Currency Dist(TRetireAccountRequestType aType) const { return FDists[aType]; }
    Currency Deposit(TRetireActDepositType aType) const { return FDeposits[aType]; }
    Currency TotalDeposits() const { return FDeposits[radtExcessFunds] + FDeposits[radtTransfer]; }
    // All eight types take part.
    Currency DistsExcept(TRetireRequestTypes aTypes) const
    {
        Currency total;
        for (int t = 0; t < RequestTypeCount; ++t)
            if (!aTypes.Contains(static_cast<TRetireAccountRequestType>(t)))
                total += FDists[t];
        return total;
    }

    // Adds aValue, never more than the balance, to the type's distribution.
    void IncDist(TRetireAccountRequestType aType, Currency aValue, bool aAdjustBalance, bool aExcludeRequired);
    // IncDist with the balance adjusted, for a caller that rolls the later
    // months forward itself (their roll-forward here would be overwritten).
    void IncDistThisMonth(TRetireAccountRequestType aType, Currency aValue)
    {
        AddToDist(aType, std::min(aValue, FBalance));
        FBalance = std::max(FBalance - aValue, Currency());
        Touched();
    }
    void SetDistNoBalanceAdj(TRetireAccountRequestType aType, Currency aValue)
    {
        AddToDist(aType, aValue - FDists[aType]);
    }
    void SetBalance(Currency aValue)
    {
        FBalance = aValue;
        Touched();
    }
    void DepositFunds(TRetireActDepositType aType, Currency aValue);
    // The change rounded to cents; a negative result becomes 0.
    void ChangeBalance(Currency aChange);
    void AssessFee(double aPercent);
    void Assign(const TActRetireMonth& aItem);
    void AddDists(const TRetireDists& aValues);
    void AddDeposits(const TRetireDeposits& aValues);
    void SetDists(const TRetireDists& aValues);

    TActRetireMonths* Owner() const { return FOwner; }
    TDateTime Date() const { return FDate; }
    int DateInt() const { return FDateInt; }
    // No month before it in its list holds its day: the month a date lookup finds.
    bool FirstOfDay() const { return FFirstOfDay; }
    int Year() const { return FYear; }
    bool LeapYear() const { return FLeapYear; }
    int Month() const { return FMonth; }
    int Days() const { return FDays; }
    void SetDays(int aValue)
    {
        FDays = aValue;
        Touched();
    }
    double Age() const { return FAge; }
    double MonthlyRate() const { return FMonthlyRate; }
    void SetMonthlyRate(double aValue)
    {
        AssignMonthlyRate(aValue);
        Touched();
    }
    // Worked out when asked: only the walks of the later months discount, and
    // most months are never discounted.
    double MonthlyRateInverse() const { return FMonthlyRate > 0 ? 1.0 / FMonthlyRate : 1.0; }
    bool HasMonthlyRate() const { return FHasMonthlyRate; }
    const TRetireDists& Dists() const { return FDists; }
    const TRetireDeposits& Deposits() const { return FDeposits; }
    Currency Balance() const { return FBalance; }
    double PercentTaxable() const { return FPercentTaxable; }
    void SetPercentTaxable(double aValue)
    {
        FPercentTaxable = aValue;
        Touched();
    }
    Currency Fee() const { return FFee; }
    void SetFee(Currency aValue)
    {
        FFee = aValue;
        NoteCharge(aValue);
    }
    Currency Interest() const { return FInterest; }
    void SetInterest(Currency aValue)
    {
        FInterest = aValue;
        Touched();
    }
    int Index() const { return FIndex; }
    Currency MarketHit() const { return FMarketHit; }
    void SetMarketHit(Currency aValue)
    {
        FMarketHit = aValue;
        NoteCharge(aValue);
    }

private:
    friend class TActRetireMonths;
    // Every request type, rartGuaranteedAdj included.
    Currency AllDists() const { return FTotalDist + FDists[rartGuaranteedAdj]; }
    // What the month's fee and downturn took off its balance: a roll of the
    // months forward takes it off again, as it does the distributions.
    Currency Charges() const { return FFee + FMarketHit; }
    // A fee or loss moves the balance as a draw does.
    void NoteCharge(Currency aValue)
    {
        if (aValue != Currency())
            NoteFlow();
        else
            Touched();
    }
    // Every change of a distribution comes here, so the kept total follows it.
    void AddToDist(TRetireAccountRequestType aType, Currency aValue)
    {
        if (aValue == Currency())
            return;
        FDists[aType] += aValue;
        if (aType != rartGuaranteedAdj)
            FTotalDist += aValue;
        NoteFlow();
    }
    // Tells the ledger this month may now hold a distribution, deposit, fee or
    // loss (and that it changed).
    void NoteFlow();
    // Tells the ledger a month changed: every change of a month comes here
    // or to NoteFlow.
    void Touched();
    void AssignMonthlyRate(double aValue)
    {
        FMonthlyRate = aValue;
        FHasMonthlyRate = aValue != 1.0;
    }
    bool HasFlows() const
    {
        return std::any_of(FDists.begin(), FDists.end(), [](Currency d) { return d != Currency(); })
               || std::any_of(FDeposits.begin(), FDeposits.end(), [](Currency d) { return d != Currency(); })
               || Charges() != Currency();
    }
    void SetDate(TDateTime aDate);
    // The state a new month has; a recalculation refills its spare months so.
    // Inline: every month of every ledger is refilled so. Its days and index
    // are left to the list's Append, which takes every refilled month in.
    void Reset(TDateTime aDate, double aAge, Currency aBalance, Currency aInterest, double aMonthlyRate)
    {
        // A spare mostly held this very date in the last recalculation: its
        // date parts, which follow from the date alone, stand.
        if (!(FDate == aDate))
            SetDate(aDate);
        FAge = aAge;
        AssignMonthlyRate(aMonthlyRate);
        FDists = {};
        FTotalDist = Currency();
        FBalance = aBalance;
        FPercentTaxable = -1;
        FFee = Currency();
        FInterest = aInterest;
        FDeposits = {};
        FMarketHit = Currency();
    }

    TActRetireMonths* FOwner;
    TDateTime FDate = 0;
    int FDateInt = 0;
    int FYear = 0;
    bool FLeapYear = false;
    // No month before it in the list holds its day: the month a date lookup
    // finds. Set as the list takes the month in, and again where a copy
    // changes a listed month's date.
    bool FFirstOfDay = true;
    int FMonth = 0;
    int FDays = 0;
    double FAge = 0;
    double FMonthlyRate = 1;
    bool FHasMonthlyRate = false;
    TRetireDists FDists{};
    // The sum of FDists but rartGuaranteedAdj.
    Currency FTotalDist;
    Currency FBalance;
    double FPercentTaxable = -1;
    Currency FFee;
    Currency FInterest;
    TRetireDeposits FDeposits{};
    int FIndex = 0;
    Currency FMarketHit;
};

class TActRetireMonths
{
public:
    using TClearEvent = std::function<void(TActRetireMonths& aSender)>;

    explicit TActRetireMonths(TRetireAccount* aAccount = nullptr, TClearEvent aOnClear = {});
    TActRetireMonths(const TActRetireMonths&) = delete;
    TActRetireMonths& operator=(const TActRetireMonths&) = delete;

    int Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    // Raises ERangeError outside the list. Inline: the projection reads a
    // ledger month on every request.
    TActRetireMonth& Items(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            RangeError(aIndex);
        return *FItems[static_cast<std::size_t>(aIndex)];
    }
    TActRetireMonth& operator[](int aIndex) const { return Items(aIndex); }
    TActRetireMonth& First() const { return Items(0); }
    TActRetireMonth& Last() const { return Items(Count() - 1); }

    // Appends a month (dated after the last one) and returns its index.
    int Add(std::unique_ptr<TActRetireMonth> aItem);
    // Inline: every month of every ledger comes this way, and most callers
    // pass a constant rate and no interest, which then fold away (forced:
    // left to itself the compiler calls it out of line from the monthly
    // requests). A spare month is refilled in place; only a ledger longer
    // than ever allocates.
    [[gnu::always_inline]] TActRetireMonth& AddMonth(double aMonthlyRate, double aInterest, Currency aBalance,
                                                     double aAge, TDateTime aDate)
    {
        return PutMonth(aMonthlyRate, InterestCents(aInterest), aBalance, aAge, aDate);
    }
    // AddMonth of an interest already in money. Under 2^51 ten-thousandths
    // an amount comes back from a double as it went in, so it is taken as it
    // is; a larger one takes the double's rounding, as the other AddMonth.
    [[gnu::always_inline]] TActRetireMonth& AddMonth(double aMonthlyRate, Currency aInterest, Currency aBalance,
                                                     double aAge, TDateTime aDate)
    {
        constexpr std::int64_t exact = std::int64_t{1} << 51;
        if (aInterest.Raw() >= exact || aInterest.Raw() <= -exact)
            return AddMonth(aMonthlyRate, aInterest.ToDouble(), aBalance, aAge, aDate);
        return PutMonth(aMonthlyRate, aInterest, aBalance, aAge, aDate);
    }
    void Clear();
    // Takes back, after a clear, the aCount months the list held when its
    // revision was aRevision: true when nothing was written since (the months
    // then are just as they were), or when it still holds them uncleared.
    bool Reopen(std::uint64_t aRevision, int aCount, int aLastFlowIndex);
    int LastFlowIndex() const { return FLastFlowIndex; }
    void Assign(const TActRetireMonths& aValues);

    // Inline for the month just added, what most lookups ask for: the last
    // one, unless an equal date precedes it.
    int IndexOfDate(TDateTime aDate) const
    {
        const int key = DateTime::FloorDays(aDate);
        const std::size_t n = static_cast<std::size_t>(FCount);
        if (n > 0 && FItems[n - 1]->FDateInt == key && FItems[n - 1]->FFirstOfDay)
            return static_cast<int>(n - 1);
        return IndexOfEarlierDate(key);
    }
    // IndexOfDate that tries the month a lookup found last, and the one after
    // it, before the last month: a re-request draws from a ledger filled
    // ahead month by month, and mostly from one of those two. Inline, as the
    // out-of-line search costs as much as the hit.
    int IndexOfDateAfterFound(TDateTime aDate) const
    {
        const int key = DateTime::FloorDays(aDate);
        const std::size_t n = static_cast<std::size_t>(FCount);
        const std::size_t f = FFoundIndex;
        if (f < n && FItems[f]->FDateInt == key && FItems[f]->FFirstOfDay)
            return static_cast<int>(f);
        if (f + 1 < n && FItems[f + 1]->FDateInt == key && FItems[f + 1]->FFirstOfDay) {
            FFoundIndex = f + 1;
            return static_cast<int>(f + 1);
        }
        return IndexOfDate(aDate);
    }
    // The last month first, as the projection mostly asks for the month just
    // added. Inline, as FindByDate: a ledger filled ahead is read every month.
    TActRetireMonth* ItemByDate(TDateTime aDate) const
    {
        if (FCount == 0)
            return nullptr;
        TActRetireMonth* last = FItems[static_cast<std::size_t>(FCount - 1)].get();
        return last->FDate == aDate ? last : FindByDate(aDate);
    }
    TActRetireMonth* FindByDate(TDateTime aDate) const
    {
        const int idx = IndexOfDate(aDate);
        return idx < 0 ? nullptr : FItems[static_cast<std::size_t>(idx)].get();
    }
    // The ledger holds a month on or before aDate. Inline: a posting asks it.
    bool StartsBy(TDateTime aDate) const { return FCount > 0 && !(aDate < FItems.front()->FDate); }
    // Inline: the passes ask it of every account before every request.
    bool DateInRange(TDateTime aDate) const
    {
        return FCount > 0 && FItems.front()->FDate <= aDate && aDate <= FItems[static_cast<std::size_t>(FCount - 1)]->FDate;
    }

    // Recomputes the balances after aStartIdx from its balance; each later
    // month's own fee and loss stay off it.
    void RecalcFrom(int aStartIdx, bool aExcludeRequired);
    // Rolls the months after aIdx forward from aBalance, each month's growth
    // aGrowth(month, balance before it) in the account's own rounding (a
    // month without a rate grows by nothing, unasked), and notes each new
    // balance in aUpdated (if given); each month's own fee and loss stay off
    // it. What a re-request does to the months after the one it drew from.
    template <class TGrowth>
    void RollForwardFrom(int aIdx, Currency aBalance, TGrowth&& aGrowth, TRetireUpdatedBalances* aUpdated);
    void ChangeBalanceByIdx(int aStartIdx, bool aExcludeRequired) { RecalcFrom(aStartIdx, aExcludeRequired); }
    void ChangeBalance(TDateTime aDate, bool aExcludeRequired, Currency aValue);
    void DepositFundsByIdx(int aStartIdx, bool aExcludeRequired, TRetireActDepositType aType, Currency aDeposit);
    void DepositFundsByDate(TDateTime aDate, bool aExcludeRequired, TRetireActDepositType aType, Currency aDeposit);
    void ClearBalances(TDateTime aDate);

    void UpdateTotals();
    TDateTime FirstDistDate();
    bool HasBalance();
    bool HasDist();
    Currency InitialBalance();
    // Stored values; valid after UpdateTotals.
    Currency TotalDist() const { return FTotalDist; }
    TDateTime BalanceStartDate() const { return FBalanceStartDate; }
    TDateTime BalanceEndDate() const { return FBalanceEndDate; }
    TDateTime DistEndDate() const { return FDistEndDate; }
    bool TotalsUpdated() const { return FTotalsUpdated; }

    Currency SumTotalDist() const;
    Currency TotalDistThrough(int aIndex) const;

    // Year values.
    Currency EOYBalance(int aYear) const;
    Currency TotalDepForYear(int aYear) const;
    Currency AvgDepForYear(int aYear) const;
    Currency TotalDistsForYear(int aYear) const;
    Currency YTDWithdrawls(int aYear) const;
    Currency DepositedToAct(TRetireMoneyType aTimePeriodType, TDateTime aDate) const;

    // Inline for the month just added, the date most asked for.
    Currency BalanceForDate(TDateTime aDate) const
    {
        const std::size_t n = static_cast<std::size_t>(FCount);
        if (n > 0 && IsFirstOfDayAt(n - 1, aDate))
            return FItems[n - 1]->FBalance;
        // Then the month a date lookup found last: a re-request posts what
        // it drew from that month and reads its balance back; or the one
        // after it, as the balances of a ledger filled ahead are read month
        // by month.
        const std::size_t f = FFoundIndex;
        if (f < n && IsFirstOfDayAt(f, aDate))
            return FItems[f]->FBalance;
        if (f + 1 < n && IsFirstOfDayAt(f + 1, aDate)) {
            FFoundIndex = f + 1;
            return FItems[f + 1]->FBalance;
        }
        return BalanceForOtherDate(aDate);
    }
    // BalanceForDate of the date a table reads at its month aTableIdx. A
    // ledger's months mostly line up with the table's at an offset of their
    // own: the month there answers when it is the one the date finds, else
    // the search does and notes the offset for the next table month.
    Currency BalanceForTableMonth(int aTableIdx, TDateTime aDate) const
    {
        const std::size_t i = static_cast<std::size_t>(static_cast<long long>(aTableIdx) + FTableOffset);
        if (i < static_cast<std::size_t>(FCount) && IsFirstOfDayAt(i, aDate))
            return FItems[i]->FBalance;
        return BalanceForTableMonthBySearch(aTableIdx, aDate);
    }
    // IndexOfDate of the date a table reads at its month aTableIdx, by the
    // same offset, checked the same way: a request reads its month so. The
    // month found is noted for IndexOfDate, as the draw that follows asks it.
    int IndexOfTableMonth(int aTableIdx, TDateTime aDate) const
    {
        const std::size_t i = static_cast<std::size_t>(static_cast<long long>(aTableIdx) + FTableOffset);
        if (i < static_cast<std::size_t>(FCount) && IsFirstOfDayAt(i, aDate)) {
            FFoundIndex = i;
            return static_cast<int>(i);
        }
        return IndexOfTableMonthBySearch(aTableIdx, aDate);
    }
    Currency GetMaximumWithdrawal(int aIndex) const;
    Currency EstMaxDist(int aIndex, TRetireRequestTypes aExcludeTypes) const;
    void AnnualizeValues(TActRetireMonths& aAnnualValues) const;

    TRetireAccount* Account() const { return FAccount; }
    // Raised by every change of a month and every month added, and by a
    // clear only where it drops months of a derived class (a clear leaves the
    // plain months as spares): a holder of a filled ledger knows by it
    // whether anything has written to it since.
    std::uint64_t Revision() const { return FRevision; }
    bool UsesFixedDistROR() const { return FUsesFixedDistROR; }
    void SetUsesFixedDistROR(bool aValue) { FUsesFixedDistROR = aValue; }

private:
    friend class TActRetireMonth;
    [[noreturn]] static void RangeError(int aIndex);
    // The months of the list, without the spares after them.
    std::span<const std::unique_ptr<TActRetireMonth>> Months() const
    {
        return {FItems.data(), static_cast<std::size_t>(FCount)};
    }
    // The month after the last, in the state a new one has: a spare where
    // there is one, so that refilling a ledger allocates nothing. Not yet in
    // the list: Append takes it in.
    TActRetireMonth& NextMonth(TDateTime aDate, double aAge, Currency aBalance, Currency aInterest,
                               double aMonthlyRate);
    // Takes the month after the last into the list. Inline: every month of
    // every ledger passes here. A month that comes filled in (not freshly
    // reset) is checked for draws and deposits.
    TActRetireMonth& Append(bool aMayHoldFlows = true)
    {
        const std::size_t n = static_cast<std::size_t>(FCount);
        TActRetireMonth& month = *FItems[n];
        FTotalsUpdated = false;
        ++FRevision;
        month.FOwner = this;
        month.FDays = n == 0 ? 0 : month.FDateInt - FItems[n - 1]->FDateInt;
        month.FFirstOfDay = n == 0 || month.FDays > 0;
        month.FIndex = FCount++;
        if (aMayHoldFlows && month.HasFlows())
            FLastFlowIndex = month.FIndex;
        return month;
    }
    // Whether month aIdx has the date aDate and is the first month of its
    // day, the month a date lookup finds.
    bool IsFirstOfDayAt(std::size_t aIdx, TDateTime aDate) const
    {
        const TActRetireMonth& month = *FItems[aIdx];
        return month.FDate == aDate && month.FFirstOfDay;
    }
    Currency BalanceForOtherDate(TDateTime aDate) const;
    Currency BalanceForTableMonthBySearch(int aTableIdx, TDateTime aDate) const;
    int IndexOfTableMonthBySearch(int aTableIdx, TDateTime aDate) const;
    // Most months are added without interest: nothing to round.
    static Currency InterestCents(double aInterest) { return aInterest == 0 ? Currency() : Currency(aInterest); }
    // Both AddMonths' append: a spare month refilled in place, else a new one
    // out of line.
    [[gnu::always_inline]] TActRetireMonth& PutMonth(double aMonthlyRate, Currency aInterest, Currency aBalance,
                                                     double aAge, TDateTime aDate)
    {
        const std::size_t n = static_cast<std::size_t>(FCount);
        if (n == FItems.size())
            NextMonth(aDate, aAge, aBalance, aInterest, aMonthlyRate);
        else
            FItems[n]->Reset(aDate, aAge, aBalance, aInterest, aMonthlyRate);
        return Append(false);
    }
    // IndexOfDate of a whole day not (only) held by the last month.
    int IndexOfEarlierDate(int aKey) const;
    // A copy into aMonth may have changed its date: where it is listed, its
    // first-of-day flag and its next month's follow.
    void MonthDateChanged(const TActRetireMonth& aMonth);
    // Position of the year's first month; -1 outside the ledger.
    int YearStartIndex(int aYear) const;
    int YearEndIndex(int aStartIdx) const;

    TRetireAccount* FAccount;
    TClearEvent FOnClear;
    // The first FCount are the list; the rest are spares a Clear left, each
    // rebuilt in place when the list reaches it again: a recalculation
    // refills every ledger month by month, mostly with the same dates.
    std::vector<std::unique_ptr<TActRetireMonth>> FItems;
    int FCount = 0;
    // A month of a derived class was added: Clear drops those, as a spare is
    // rebuilt as a plain month.
    bool FHasDerivedMonths = false;
    // Where IndexOfDate last searched a month out; only a hint.
    mutable std::size_t FFoundIndex = 0;
    // Ledger position less table month of the month BalanceForTableMonth
    // found last; only a hint, as every month it names is checked.
    mutable long long FTableOffset = 0;
    // No month after this one holds a distribution, deposit, fee or loss:
    // every change of one raises it to its month (TActRetireMonth::NoteFlow,
    // Append), Clear sets it back. Only ever too high, never too low.
    int FLastFlowIndex = -1;
    TDateTime FFirstDistDate = -1;
    TDateTime FDistEndDate = -1;
    Currency FTotalDist;
    bool FHasBalance = false;
    bool FHasDist = false;
    TDateTime FBalanceStartDate = -1;
    TDateTime FBalanceEndDate = -1;
    Currency FInitialBalance;
    bool FTotalsUpdated = false;
    bool FUsesFixedDistROR = true;
    std::uint64_t FRevision = 0;
};

inline void TActRetireMonth::NoteFlow()
{
    if (FOwner) {
        ++FOwner->FRevision;
        if (FIndex > FOwner->FLastFlowIndex)
            FOwner->FLastFlowIndex = FIndex;
    }
}

inline void TActRetireMonth::Touched()
{
    if (FOwner)
        ++FOwner->FRevision;
}

// A balance a re-request changed.
struct TRetireUpdatedBalance
{
    TDateTime Date = 0;
    Currency Balance;
};

class TRetireUpdatedBalances
{
public:
    // Inline: a re-request adds one for every later month it rolls forward.
    TRetireUpdatedBalance& Add(TDateTime aDate, Currency aBalance)
    {
        if (FCount == FItems.size())
            FItems.emplace_back();
        TRetireUpdatedBalance& item = FItems[FCount++];
        item = TRetireUpdatedBalance{aDate, aBalance};
        return item;
    }
    // Room for aCount more at the end, for the caller to fill in order: a
    // roll-forward knows how many months it writes before it starts.
    // The growth is out of line: inlined into a roll, the vector's
    // reallocation keeps the roll's registers on the stack.
    TRetireUpdatedBalance* Extend(std::size_t aCount)
    {
        const std::size_t n = FCount + aCount;
        if (n > FItems.size())
            Grow(n);
        TRetireUpdatedBalance* room = FItems.data() + FCount;
        FCount = n;
        return room;
    }
    int Count() const { return static_cast<int>(FCount); }
    TRetireUpdatedBalance& Items(int aIndex) { return FItems[CheckedIndex(aIndex)]; }
    const TRetireUpdatedBalance& Items(int aIndex) const { return FItems[CheckedIndex(aIndex)]; }
    void Clear() { FCount = 0; }

    // Where the spread of aAct's balances last found its entry among a
    // month's accounts: only a hint, checked before use (0 when none is kept).
    // Kept for the two accounts spread last, across Clear: requests alternate
    // between an account and the side fund.
    std::size_t EntryHint(const TRetireAccount* aAct) const
    {
        return aAct == FHintActs[0] ? FHints[0] : aAct == FHintActs[1] ? FHints[1] : 0;
    }
    void KeepEntryHint(const TRetireAccount* aAct, std::size_t aEntry)
    {
        // The account kept first moves second, whether aAct was second or not kept.
        if (aAct != FHintActs[0]) {
            FHintActs[1] = FHintActs[0];
            FHints[1] = FHints[0];
            FHintActs[0] = aAct;
        }
        FHints[0] = aEntry;
    }

private:
    [[gnu::noinline]] void Grow(std::size_t aSize) { FItems.resize(aSize); }
    std::size_t CheckedIndex(int aIndex) const
    {
        if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= FCount)
            throw std::out_of_range("TRetireUpdatedBalances::Items");
        return static_cast<std::size_t>(aIndex);
    }

    // A request fills the list, the month spreads it, then it is emptied:
    // the first FCount are the list, the rest room kept across the hundreds
    // of requests of a run.
    std::vector<TRetireUpdatedBalance> FItems;
    std::size_t FCount = 0;
    std::array<const TRetireAccount*, 2> FHintActs{};
    std::array<std::size_t, 2> FHints{};
};

template <class TGrowth>
void TActRetireMonths::RollForwardFrom(int aIdx, Currency aBalance, TGrowth&& aGrowth, TRetireUpdatedBalances* aUpdated)
{
    ++FRevision;
    const std::size_t first = static_cast<std::size_t>(aIdx) + 1;
    const std::size_t end = static_cast<std::size_t>(FCount);
    if (first >= end)
        return;
    // The months after the last flow hold no draw, deposit, fee or loss: only
    // their growth moves the balance (mostly the rest of a year filled ahead,
    // drawn month by month, each draw rolling the months after it).
    const std::size_t flowsEnd =
        std::clamp(static_cast<std::size_t>(static_cast<long long>(FLastFlowIndex) + 1), first, end);
    // The list and its length held apart from the stores into the months,
    // which the compiler cannot tell from them.
    const std::unique_ptr<TActRetireMonth>* const items = FItems.data();
    const auto roll = [&aBalance, &aGrowth](TActRetireMonth& aLater) {
        const Currency interest = aGrowth(static_cast<const TActRetireMonth&>(aLater), aBalance);
        aLater.FInterest = interest;
        aBalance = aBalance + interest + aLater.TotalDeposits() - aLater.FTotalDist - aLater.Charges();
        aLater.FBalance = aBalance;
    };
    const auto grow = [&aBalance, &aGrowth](TActRetireMonth& aLater) {
        const Currency interest = aGrowth(static_cast<const TActRetireMonth&>(aLater), aBalance);
        aLater.FInterest = interest;
        aBalance += interest;
        aLater.FBalance = aBalance;
    };
    // Months without a rate that follow the last flow only carry the balance
    // (an account paid out without growth): they are filled by a loop of
    // their own, as one that may call the growth keeps its registers on the
    // stack.
    const auto carries = [items, end](std::size_t aIdx) { return aIdx < end && !items[aIdx]->FHasMonthlyRate; };
    const auto carry = [&aBalance](TActRetireMonth& aLater) {
        aLater.FInterest = Currency();
        aLater.FBalance = aBalance;
    };
    std::size_t i = first;
    if (aUpdated == nullptr) {
        for (; i < flowsEnd; ++i)
            roll(*items[i]);
        for (; carries(i); ++i)
            carry(*items[i]);
        for (; i < end; ++i)
            grow(*items[i]);
        return;
    }
    TRetireUpdatedBalance* out = aUpdated->Extend(end - first);
    for (; i < flowsEnd; ++i, ++out) {
        TActRetireMonth& later = *items[i];
        roll(later);
        *out = TRetireUpdatedBalance{later.FDate, aBalance};
    }
    for (; carries(i); ++i, ++out) {
        TActRetireMonth& later = *items[i];
        carry(later);
        *out = TRetireUpdatedBalance{later.FDate, aBalance};
    }
    for (; i < end; ++i, ++out) {
        TActRetireMonth& later = *items[i];
        grow(later);
        *out = TRetireUpdatedBalance{later.FDate, aBalance};
    }
}
