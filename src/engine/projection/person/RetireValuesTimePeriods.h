#pragma once

// The period tables of a projection. One period holds, for a month (or a year,
// or an average over many months), what every account paid out by request type
// and how it was taxed, every account's balance, the ignored income and the
// income need of the period. A table adds calendar lookups, shortfall searches,
// the monthly growth factors of the retirement rate and a text dump.
//
// The projection fills a monthly table for decades of months for whole groups
// of employees, so an account's entry keeps its cash flows in a fixed array by
// request type and the entries of a period sit by value in one vector.

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireActTxs.h"
#include "foundation/model/PensionTypes.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/tables/TaxTableTiers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

class TRetireAccount;
class TRetireActMgr;
class TRetireSideFundAct;
class TRetireValuesTimePeriods;

inline constexpr int RetireRequestTypeCount = TEnumTraits<TRetireAccountRequestType>::Count;

// A cash flow of request type t counts when the include set is empty or holds
// t, and the exclude set does not hold t.
inline bool RequestTypePasses(TRetireAccountRequestType aType, TRetireAccountRequestTypeSet aInclude,
                              TRetireAccountRequestTypeSet aExclude)
{
    return (aInclude.IsEmpty() || aInclude.Contains(aType)) && !aExclude.Contains(aType);
}

// The four amounts of one request type of one account.
struct TRetireCashFlow
{
    Currency PreTaxIncome;
    Currency TaxableIncome;
    Currency TaxableAfterTaxIncome;
    Currency NonTaxableIncome;

    // Pre-tax income for rittPreTax, taxable after-tax plus non-taxable otherwise.
    Currency TotalIncome(TRetireIncomeTaxType aIncomeType) const
    {
        return aIncomeType == rittPreTax ? PreTaxIncome : TaxableAfterTaxIncome + NonTaxableIncome;
    }
};

// Where the tax entries of a year's block were last met among its months,
// as AddPeriods merged them into the copy of its last month: for each entry
// from From on (the last month's come before), the latest month that gave
// it. Every such entry was appended by a month, so each is noted. The notes
// answer only for a block of no more entries than the room: beyond it they
// fall on each other's.
struct TTaxEntriesMet
{
    static constexpr std::size_t Room = 32;
    void Note(std::size_t aEntry, int aMonth) { Month[aEntry % Room] = aMonth; }

    std::size_t From = 0;
    // Written by Note only: entries before From are never read.
    std::array<int, Room> Month;
};

// One account in one period.
class TRetireAccountIncome
{
public:
    TRetireAccountIncome(TRetireAccount* aAccount, Currency aBalance) : FAccount(aAccount), FBalance(aBalance) {}

    TRetireAccount* Account() const { return FAccount; }
    Currency Balance() const { return FBalance; }
    void SetBalance(Currency aValue) { FBalance = aValue; }

private:
    // What changes an entry's need income is the lists' own, which keep
    // the sum of their entries' (and the period's averages in place).
    friend class TRetireAccountIncomes;
    friend class TRetireValuesTimePeriod;

    // Adds the amounts to the request type's cash flow and replaces the
    // balance; the need income it added. Inline: every draw posts here.
    Currency AddActValues(TRetireAccountRequestType aRequestType, Currency aPreTaxIncome, Currency aTaxableIncome,
                          Currency aAfterTaxIncome, Currency aNonTaxableIncome, Currency aBalance)
    {
        TRetireCashFlow& f = FFlows[aRequestType];
        // A type new to the entry takes the amounts as they are: most
        // postings are their type's first in the entry.
        if (!FTypes.Contains(aRequestType)) {
            f = {aPreTaxIncome, aTaxableIncome, aAfterTaxIncome, aNonTaxableIncome};
            FTypes.Include(aRequestType);
        } else {
            f.PreTaxIncome += aPreTaxIncome;
            f.TaxableIncome += aTaxableIncome;
            f.TaxableAfterTaxIncome += aAfterTaxIncome;
            f.NonTaxableIncome += aNonTaxableIncome;
        }
        FBalance = aBalance;
        return AddNeedIncome(aRequestType, aAfterTaxIncome, aNonTaxableIncome);
    }
    // AddActValues of nothing: the type joins the flows and the balance is replaced.
    void AddBalanceOnly(TRetireAccountRequestType aRequestType, Currency aBalance)
    {
        if (!FTypes.Contains(aRequestType)) {
            FFlows[aRequestType] = {};
            FTypes.Include(aRequestType);
        }
        FBalance = aBalance;
    }
    // Adds every cash flow and the tiers of aAct; the balance stays. Inline:
    // the year tables merge every month's entries.
    void AddActValues(const TRetireAccountIncome& aAct)
    {
        // A type this entry lacks takes the source's flow as it is (zero
        // plus it); a type it has adds it.
        const std::uint64_t srcBits = aAct.FTypes.Bits();
        const std::uint64_t own = FTypes.Bits();
        for (std::uint64_t bits = srcBits; bits != 0; bits &= bits - 1) {
            const auto t = static_cast<std::size_t>(std::countr_zero(bits));
            const TRetireCashFlow& src = aAct.FFlows[t];
            TRetireCashFlow& f = FFlows[t];
            if ((own & (std::uint64_t{1} << t)) == 0) {
                f = src;
                continue;
            }
            f.PreTaxIncome += src.PreTaxIncome;
            f.TaxableIncome += src.TaxableIncome;
            f.TaxableAfterTaxIncome += src.TaxableAfterTaxIncome;
            f.NonTaxableIncome += src.NonTaxableIncome;
        }
        FTypes = FTypes + aAct.FTypes;
        FNeedIncome += aAct.FNeedIncome;
        if (!aAct.FTaxTiers.IsEmpty())
            MergeTiers(aAct.FTaxTiers);
    }

    // AddActValues into an entry that holds no cash flow and no tier yet.
    void AddActValuesToEmpty(const TRetireAccountIncome& aAct);

public:
    // Whether merging another entry joined one of its tiers to a tier whose
    // rates are only within the tolerance of its own (here or in the entry
    // this one was assigned from): else every tier merged matched one exactly
    // or was appended.
    bool TiersMergedNear() const { return FTiersNear; }
    // The sum, floored at 0.
    void AddBalance(Currency aBalance);

private:
    void Assign(const TRetireAccountIncome& aAct);
    // aAct (or, as aAct, this entry itself) with each amount times
    // aReciprocal, rounded to cents, and with aTierTaxes the tiers' taxes
    // too; balance and tier incomes stay.
    void AssignAverage(const TRetireAccountIncome& aAct, double aReciprocal, bool aTierTaxes);

public:
    // The request types that moved money, and their cash flows.
    TRetireAccountRequestTypeSet CashFlowTypes() const { return FTypes; }
    const TRetireCashFlow* CashFlow(TRetireAccountRequestType aType) const
    {
        return FTypes.Contains(aType) ? &FFlows[aType] : nullptr;
    }

    // Inline: the tax-wise pass asks for these sums thousands of times a recalculation.
    Currency GetTotalIncome(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude,
                            TRetireIncomeTaxType aIncomeType) const
    {
        return SumFlows(aInclude, aExclude,
                        [aIncomeType](const TRetireCashFlow& f) { return f.TotalIncome(aIncomeType); });
    }
    Currency GetTotalIncomeByType(TRetireIncomeTaxType aIncomeType) const
    {
        return GetTotalIncome({}, {}, aIncomeType);
    }
    Currency GetTotalAfterTaxIncome(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude) const;
    Currency GetTaxableAfterTaxIncome(TRetireAccountRequestTypeSet aInclude,
                                      TRetireAccountRequestTypeSet aExclude) const;
    Currency GetNonTaxableIncome(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude) const;

    Currency AfterTaxIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
    {
        return FTaxTiers.AfterTaxIncomeByBrackets(aWithdrawalBracket, aTaxedBracket);
    }
    Currency TaxableIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
    {
        return FTaxTiers.TaxableIncomeByBrackets(aWithdrawalBracket, aTaxedBracket);
    }
    Currency TaxesPaidByBrackets(double aWithdrawalBracket, double aTaxedBracket) const
    {
        return FTaxTiers.TaxesPaidByBrackets(aWithdrawalBracket, aTaxedBracket);
    }

    TTaxBracketTiers& TaxTiers() { return FTaxTiers; }
    const TTaxBracketTiers& TaxTiers() const { return FTaxTiers; }

private:
    // As new for aAccount; the tier list keeps its room. The flows stay:
    // a flow is read only while its type is in FTypes, and is overwritten
    // (zeroed or copied) when its type is first added.
    void Reuse(TRetireAccount* aAccount, Currency aBalance)
    {
        FAccount = aAccount;
        FBalance = aBalance;
        FTypes = {};
        FNeedIncome = Currency();
        FTaxTiers.Clear();
        FTiersNear = false;
    }

public:
    // The types a shortfall leaves out: a transfer or a guaranteed adjustment covers no need.
    static constexpr TRetireAccountRequestTypeSet NeedExcludedTypes() { return {rartTransfer, rartGuaranteedAdj}; }
    // The after-tax income that covers need, kept as the flows change: a
    // month's shortfall is read after every draw.
    Currency NeedIncome() const { return FNeedIncome; }

private:
    // AssignAverage inlined into the list's, which averages every entry.
    inline void AssignAverageInline(const TRetireAccountIncome& aAct, double aReciprocal, bool aTierTaxes);
    // AddTiers, noting a near match. A lone tier joining the tier it matches
    // exactly (the only one it matches, as no two tiers of a list match) is
    // added inline; the rest out of line.
    void MergeTiers(const TTaxBracketTiers& aTiers)
    {
        if (aTiers.HasOneTier()) {
            const TTaxBracketTier& other = aTiers[0];
            const int count = FTaxTiers.Count();
            for (int t = 0; t < count; ++t)
                if (FTaxTiers[t].HasRatesOf(other)) {
                    FTaxTiers[t].AddValues(other);
                    return;
                }
        }
        FTaxTiers.AddEachTier(aTiers, &FTiersNear);
    }
    Currency AddNeedIncome(TRetireAccountRequestType aType, Currency aAfterTax, Currency aNonTaxable)
    {
        const Currency added = NeedExcludedTypes().Contains(aType) ? Currency() : aAfterTax + aNonTaxable;
        FNeedIncome += added;
        return added;
    }
    void RecountNeedIncome()
    {
        FNeedIncome = SumFlows({}, NeedExcludedTypes(), [](const TRetireCashFlow& f) { return f.TotalIncome(rittAfterTax); });
    }

    // The sum of aAmount over the cash flows of the request types that pass
    // the filter, over the set bits only, in the order of the types.
    template <class TAmount>
    Currency SumFlows(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude,
                      TAmount aAmount) const
    {
        std::uint64_t bits = FTypes.Bits() & ~aExclude.Bits();
        if (!aInclude.IsEmpty())
            bits &= aInclude.Bits();
        Currency result;
        for (; bits != 0; bits &= bits - 1)
            result += aAmount(FFlows[static_cast<std::size_t>(std::countr_zero(bits))]);
        return result;
    }

    TRetireAccount* FAccount;
    Currency FBalance;
    TRetireAccountRequestTypeSet FTypes;
    std::array<TRetireCashFlow, RetireRequestTypeCount> FFlows{};
    Currency FNeedIncome;
    TTaxBracketTiers FTaxTiers;
    bool FTiersNear = false;
};

// The accounts of one period, at most one entry per account, in the order they
// first appear. References to entries stay valid until the next entry is added.
class TRetireAccountIncomes
{
public:
    TRetireAccountIncomes() = default;
    TRetireAccountIncomes(const TRetireAccountIncomes&) = delete;
    TRetireAccountIncomes& operator=(const TRetireAccountIncomes&) = delete;

    int Count() const { return static_cast<int>(FCount); }
    // Raises ERangeError outside the list. Inline, as are the lookups by
    // account: the tax-wise pass reads entries after every draw.
    TRetireAccountIncome& Items(int aIndex)
    {
        if (aIndex < 0 || aIndex >= Count())
            RangeError(aIndex);
        return FItems[static_cast<std::size_t>(aIndex)];
    }
    const TRetireAccountIncome& Items(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            RangeError(aIndex);
        return FItems[static_cast<std::size_t>(aIndex)];
    }
    int IndexOfAct(const TRetireAccount* aAccount) const
    {
        for (std::size_t i = 0; i < FCount; ++i)
            if (FItems[i].Account() == aAccount)
                return static_cast<int>(i);
        return -1;
    }
    TRetireAccountIncome* ByAct(const TRetireAccount* aAccount)
    {
        const int i = IndexOfAct(aAccount);
        return i < 0 ? nullptr : &FItems[static_cast<std::size_t>(i)];
    }
    const TRetireAccountIncome* ByAct(const TRetireAccount* aAccount) const
    {
        const int i = IndexOfAct(aAccount);
        return i < 0 ? nullptr : &FItems[static_cast<std::size_t>(i)];
    }
    // ByAct trying the entry at aHint first; aHint moves past the entry found,
    // for a walk over a list that holds its accounts in step with this one.
    const TRetireAccountIncome* ByAct(const TRetireAccount* aAccount, std::size_t& aHint) const
    {
        std::size_t i = aHint;
        if (i >= FCount || FItems[i].Account() != aAccount) {
            const int found = IndexOfAct(aAccount);
            if (found < 0)
                return nullptr;
            i = static_cast<std::size_t>(found);
        }
        aHint = i + 1;
        return &FItems[i];
    }

    // aAccount's entry among the first aMayHold, or none.
    TRetireAccountIncome* FirstEntryOf(const TRetireAccount* aAccount, std::size_t aMayHold)
    {
        const std::size_t count = std::min(aMayHold, FCount);
        for (std::size_t i = 0; i < count; ++i)
            if (FItems[i].Account() == aAccount)
                return &FItems[i];
        return nullptr;
    }

    // A new entry with zero balance.
    TRetireAccountIncome& Add(TRetireAccount* aAccount);
    // A new entry, or the known entry's AddActValues; the tiers (optional) go
    // into the entry and their rates into TaxRates and WithdrawalRates.
    // Inline, the rarer paths out of line: every posting of a run comes here.
    TRetireAccountIncome& Add(TRetireAccount* aAccount, TRetireAccountRequestType aRequestType,
                              Currency aPreTaxIncome, Currency aTaxableIncome, Currency aAfterTaxIncome,
                              Currency aNonTaxableIncome, Currency aBalance, const TTaxBracketTiers* aTaxTiers = nullptr)
    {
        TRetireAccountIncome* entry = ByAct(aAccount);
        if (!entry)
            entry = &NewPostedEntry(aAccount, aBalance);
        FNeedIncome += entry->AddActValues(aRequestType, aPreTaxIncome, aTaxableIncome, aAfterTaxIncome,
                                           aNonTaxableIncome, aBalance);
        if (aTaxTiers && !aTaxTiers->IsEmpty())
            AddPostedTiers(*entry, *aTaxTiers);
        return *entry;
    }
    // Add in two steps, for a posting whose tiers are worked out between
    // them and may be written straight into the entry: the account's entry
    // (a new one with aBalance, aNew set, when the list holds none), then
    // its amounts and tiers. Tiers that are the entry's own list, written
    // there while it held none, are in place already: only their rates are
    // added. AddTiers into an empty list puts them there as they are, sorted
    // by bracket, so the caller sorts a list of several once it is done
    // reading it in the order it was written.
    // Only the first aMayHold entries are searched: a caller that knows the
    // later ones are of other accounts says so.
    TRetireAccountIncome& PostingEntry(TRetireAccount* aAccount, Currency aBalance, bool& aNew,
                                       std::size_t aMayHold = SIZE_MAX)
    {
        TRetireAccountIncome* entry = FirstEntryOf(aAccount, aMayHold);
        aNew = entry == nullptr;
        return aNew ? NewPostedEntry(aAccount, aBalance) : *entry;
    }
    [[gnu::always_inline]] void PostToEntry(TRetireAccountIncome& aEntry, TRetireAccountRequestType aRequestType,
                                            Currency aPreTaxIncome, Currency aTaxableIncome, Currency aAfterTaxIncome,
                                            Currency aNonTaxableIncome, Currency aBalance,
                                            const TTaxBracketTiers& aTaxTiers)
    {
        FNeedIncome += aEntry.AddActValues(aRequestType, aPreTaxIncome, aTaxableIncome, aAfterTaxIncome,
                                           aNonTaxableIncome, aBalance);
        if (&aTaxTiers == &aEntry.TaxTiers())
            AddPostedRates(aTaxTiers);
        else if (!aTaxTiers.IsEmpty())
            AddPostedTiers(aEntry, aTaxTiers);
    }
    // Add of nothing but the balance, for an account that pays nothing this
    // time: a new entry lies in the room of a cleared one, as most do. Only
    // the first aMayHold entries are searched, as in PostingEntry.
    void AddBalanceOnly(TRetireAccount* aAccount, TRetireAccountRequestType aRequestType, Currency aBalance,
                        std::size_t aMayHold = SIZE_MAX)
    {
        TRetireAccountIncome* entry = FirstEntryOf(aAccount, aMayHold);
        if (!entry)
            entry = &NewEntry(aAccount, aBalance);
        entry->AddBalanceOnly(aRequestType, aBalance);
    }
    // ---- The tax-neutral pass's postings
    // Add (without tiers) for an account the caller knows the list does not
    // hold: no search, and a spare entry is set up in place, as most are.
    TRetireAccountIncome& AddNew(TRetireAccount* aAccount, TRetireAccountRequestType aRequestType,
                                 Currency aPreTaxIncome, Currency aTaxableIncome, Currency aAfterTaxIncome,
                                 Currency aNonTaxableIncome, Currency aBalance)
    {
        TRetireAccountIncome& entry =
            FCount < FItems.size() ? FItems[FCount++] : AppendPostedEntry(aAccount, aBalance);
        entry.Reuse(aAccount, aBalance);
        FNeedIncome += entry.AddActValues(aRequestType, aPreTaxIncome, aTaxableIncome, aAfterTaxIncome,
                                          aNonTaxableIncome, aBalance);
        return entry;
    }

    // For an account already in the list; raises ERangeError otherwise.
    TRetireAccountIncome& AddActValues(TRetireAccount* aAccount, TRetireAccountRequestType aRequestType,
                                       Currency aPreTax, Currency aTaxable, Currency aAfterTax, Currency aNontaxable,
                                       Currency aBalance);
    // Merges by account: a copy for a new account, AddActValues for a known one.
    void AddActValues(const TRetireAccountIncome& aAct);
    // Merges every entry, appends the transfers and adds the tax rates.
    void AddActValues(const TRetireAccountIncomes& aAccounts);
    // The entries only: each merged by account, a new one copied at the end.
    void AddEntries(const TRetireAccountIncomes& aAccounts);
    // An empty entry, with its balance, for each account of aAccounts not
    // listed yet, in their order.
    void AddAccountsOf(const TRetireAccountIncomes& aAccounts);
    // Whether both lists hold entries of the same accounts in the same order.
    bool SameAccounts(const TRetireAccountIncomes& aOther) const
    {
        if (FCount != aOther.FCount)
            return false;
        for (std::size_t i = 0; i < FCount; ++i)
            if (FItems[i].Account() != aOther.FItems[i].Account())
                return false;
        return true;
    }
    // The tax rates this list does not hold yet, in their order.
    void AddTaxRates(const TRetireAccountIncomes& aAccounts)
    {
        for (double r : aAccounts.FTaxRates)
            AddRate(FTaxRates, r);
    }
    void Assign(const TRetireAccountIncomes& aAccounts);
    // Assign with each entry's AssignAverage.
    void AssignAverage(const TRetireAccountIncomes& aAccounts, double aReciprocal, bool aTierTaxes);
    // Removes the entries and both rate lists; the transfers stay. Inline:
    // a recalculation clears every period of its tables.
    void Clear()
    {
        FCount = 0;
        FNeedIncome = Currency();
        FTaxRates.clear();
        FWithdrawalRates.clear();
    }

    void UpdateBalance(TRetireAccount* aAccount, Currency aBalance);
    // UpdateBalance that tries the entry at aHint first (an account has one
    // entry per list); returns the entry's index for the next list's hint.
    std::size_t UpdateBalance(TRetireAccount* aAccount, Currency aBalance, std::size_t aHint)
    {
        if (aHint < FCount && FItems[aHint].Account() == aAccount) {
            FItems[aHint].SetBalance(aBalance);
            return aHint;
        }
        return UpdateBalanceSearched(aAccount, aBalance);
    }
    Currency BalanceByAccount(const TRetireAccount* aAccount) const;
    Currency BalanceByAccountType(TRetireAccountType aType) const;
    Currency TotalBalance() const;
    int CountByType(TRetireAccountType aType) const;
    // The account of the aIdx-th entry of that type; null when none.
    TRetireAccount* ByTypeIdx(TRetireAccountType aType, int aIdx) const;
    // The first account of the type that has no person or uses aCS's.
    TRetireAccount* GetAccountByType(TClientSpouse aCS, TRetireAccountType aType) const;
    // Over the accounts whose type is in aActTypes (empty: all).
    Currency GetTotalIncome(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude,
                            TRetireIncomeTaxType aIncomeType, TRetireAccountTypeSet aActTypes = {}) const;
    Currency IncomeByAccountType(TRetireAccountType aType, TRetireAccountRequestTypeSet aInclude,
                                 TRetireAccountRequestTypeSet aExclude, TRetireIncomeTaxType aIncomeType) const;
    Currency IncomeByAccountAndEffectiveBracket(const TRetireAccount* aAccount, double aTaxBracket) const;
    Currency IncomeByAccountAndWithdrawalBracket(const TRetireAccount* aAccount, double aTaxBracket) const;
    Currency TaxesPaid() const;
    // The need-covering after-tax income of every entry (see NeedExcludedTypes).
    Currency NeedIncome() const { return FNeedIncome; }
    // First distribution date ascending, distribution end descending, total
    // distributions ascending (whole days, whole dollars).
    void SortForRetireYearsIncomeChart();
    // Ascending, as the taxation summaries list them.
    void SortRates();
    // One line per entry and tier, for the trace log.
    QString Data() const;

    const std::vector<double>& TaxRates() const { return FTaxRates; }
    const std::vector<double>& WithdrawalRates() const { return FWithdrawalRates; }
    TRetireActTxs& Transfers() { return FTransfers; }
    const TRetireActTxs& Transfers() const { return FTransfers; }

private:
    friend class TRetireValuesTimePeriod;
    [[noreturn]] static void RangeError(int aIndex);
    // AddEntries inlined into the period sums, which add every month: the
    // call cost as much as the merge of a short list.
    // EmptyTakesAsIs: an entry holding nothing yet takes the other's as it is.
    template <bool EmptyTakesAsIs = false>
    inline void AddEntriesInline(const TRetireAccountIncomes& aAccounts);
    // NeedIncome summed again, after the entries were averaged in place.
    void RecountNeedIncome();
    // Each entry of aAccounts with this list's entry of its account, or
    // alone when this list has none (aUnknown must append it).
    template <class TKnown, class TUnknown>
    void WalkByAccount(const TRetireAccountIncomes& aAccounts, TKnown aKnown, TUnknown aUnknown);
    // Appends aValue unless the list holds it; asked for every tier posted.
    static void AddRate(std::vector<double>& aList, double aValue)
    {
        for (const double r : aList)
            if (r == aValue)
                return;
        if (aList.capacity() == 0)
            ReserveRates(aList);
        aList.push_back(aValue);
    }
    // A period sees a few rates: room for them at the first.
    static void ReserveRates(std::vector<double>& aList);
    // A new entry at the end, in the room of a cleared one when there is one.
    // Inline: most postings open their account's entry of the month.
    TRetireAccountIncome& NewEntry(TRetireAccount* aAccount, Currency aBalance)
    {
        if (FCount < FItems.size()) {
            TRetireAccountIncome& entry = FItems[FCount++];
            entry.Reuse(aAccount, aBalance);
            return entry;
        }
        return AppendEntry(aAccount, aBalance);
    }
    TRetireAccountIncome& AppendEntry(TRetireAccount* aAccount, Currency aBalance);
    // The entries, at least aCount of them (spares appended as needed), for
    // a caller that writes every field of the first aCount by pointer.
    TRetireAccountIncome* RoomFor(std::size_t aCount);
    // UpdateBalance's search when the hint misses; the entry's index.
    std::size_t UpdateBalanceSearched(TRetireAccount* aAccount, Currency aBalance);
    // Add's entry for an account the list does not hold yet: a spare entry
    // reused in place, else a new one. Out of line: inlined into Add, it
    // measured dearer.
    TRetireAccountIncome& NewPostedEntry(TRetireAccount* aAccount, Currency aBalance);
    TRetireAccountIncome& AppendPostedEntry(TRetireAccount* aAccount, Currency aBalance);
    // Add's tiers: into the entry, their rates into the two rate lists.
    // Inline, forced: a posting's tiers are mostly one, which joins the
    // entry's or an empty list in a few steps, and the call cost as much.
    [[gnu::always_inline]] void AddPostedTiers(TRetireAccountIncome& aEntry, const TTaxBracketTiers& aTiers)
    {
        aEntry.TaxTiers().AddTiers(aTiers);
        AddPostedRates(aTiers);
    }
    [[gnu::always_inline]] void AddPostedRates(const TTaxBracketTiers& aTiers)
    {
        aTiers.ForEach([this](const TTaxBracketTier& aTier) {
            AddRate(FWithdrawalRates, aTier.TaxRate1());
            AddRate(FTaxRates, aTier.IncomeTaxBracketValue());
        });
    }
    std::span<TRetireAccountIncome> Live() { return {FItems.data(), FCount}; }
    std::span<const TRetireAccountIncome> Live() const { return {FItems.data(), FCount}; }

    // The first FCount entries are the list; Clear keeps the others, tier
    // room and all, as every period is cleared and refilled each recalculation.
    std::vector<TRetireAccountIncome> FItems;
    std::size_t FCount = 0;
    // The entries' need incomes summed, kept as every entry's changes (all
    // through this list): a month's shortfall is read after every draw.
    Currency FNeedIncome;
    std::vector<double> FTaxRates;
    std::vector<double> FWithdrawalRates;
    TRetireActTxs FTransfers;
};

struct TActIgnoredIncome
{
    TRetireAccount* Act = nullptr;
    Currency IgnoredIncome;
};

class TActIgnoredIncomes
{
public:
    // Adds to the account's entry, searching from the last one, or appends one.
    TActIgnoredIncome& Add(TRetireAccount* aAct, Currency aIgnoredIncome);
    void AddActs(const TActIgnoredIncomes& aActs);
    void Assign(const TActIgnoredIncomes& aActs);
    void Clear() { FItems.clear(); }
    Currency Total() const;
    Currency IncomeFromAct(const TRetireAccount* aAct) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TActIgnoredIncome& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TActIgnoredIncome> FItems;
};

class TRetireValuesTimePeriod : public TRetireIncomeNeed
{
public:
    // aActMgr gives the calculation settings; aNeedsMgr is what the need base reads.
    explicit TRetireValuesTimePeriod(TRetireActMgr* aActMgr, IRetireNeedsActMgr* aNeedsMgr = nullptr);
    ~TRetireValuesTimePeriod() override;

    void Assign(const TRetireIncomeNeed& aSource) override;
    void Clear() override;
    void AddValues(const TRetireIncomeNeed& aOther) override;
    // Assign and AddValues from a period known to be one: the year and run
    // tables are summed from the months without asking each month's type.
    void AssignPeriod(const TRetireValuesTimePeriod& aSource);
    // AssignPeriod leaving the accounts list empty, transfers and all kept,
    // for a caller that builds it itself.
    void AssignAllButAccounts(const TRetireValuesTimePeriod& aSource);
    void AddPeriod(const TRetireValuesTimePeriod& aOther);
    // AddPeriod of each month of aMonths from aFirst to before aLast, in
    // their order, as a year's block adds its months.
    void AddPeriods(const TRetireValuesTimePeriods& aMonths, int aFirst, int aLast);
    // AddPeriods noting in aMet where each month's tax entries went.
    void AddPeriods(const TRetireValuesTimePeriods& aMonths, int aFirst, int aLast, TTaxEntriesMet& aMet);
    // AddPeriod without the transfers and the tax rates, for a caller that
    // gathers those itself.
    void AddSums(const TRetireValuesTimePeriod& aOther);
    void AverageValues(int aCount) override;
    // AssignPeriod then AverageValues, the entries copied and divided in one
    // pass: the summaries' averages are their sums divided.
    void AssignAverage(const TRetireValuesTimePeriod& aSource, int aCount);

    // How the projection records a month. Inline: every posting comes here.
    TRetireAccountIncome& AddAccount(TRetireAccount* aAccount, TRetireAccountRequestType aRequestType,
                                     Currency aPreTaxIncome, Currency aTaxableIncome, Currency aAfterTaxIncome,
                                     Currency aNonTaxableIncome, Currency aBalance,
                                     const TTaxBracketTiers* aTaxTiers = nullptr)
    {
        return FAccounts.Add(aAccount, aRequestType, aPreTaxIncome, aTaxableIncome, aAfterTaxIncome,
                             aNonTaxableIncome, aBalance, aTaxTiers);
    }
    // AddAccount of an account that moved no money: only its balance shows.
    void AddBalanceOnly(TRetireAccount* aAccount, TRetireAccountRequestType aRequestType, Currency aBalance,
                        std::size_t aMayHold = SIZE_MAX)
    {
        FAccounts.AddBalanceOnly(aAccount, aRequestType, aBalance, aMayHold);
    }
    void AddIgnoredIncome(TRetireAccount* aAct, Currency aAfterTaxIncome) { FIgnoredIncomes.Add(aAct, aAfterTaxIncome); }
    // Nothing when the account has no entry.
    void AddBalanceToAct(const TRetireAccount* aAccount, Currency aBalance);

    Currency GetTotalIncome(TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude,
                            TRetireIncomeTaxType aIncomeType, TRetireAccountTypeSet aActTypes = {}) const
    {
        return FAccounts.GetTotalIncome(aInclude, aExclude, aIncomeType, aActTypes);
    }
    // What the account paid, plus what transfers took from it and, after tax
    // with aIncludeExcess, its excess income.
    Currency IncomeByAccount(const TRetireAccount* aAccount, TRetireAccountRequestTypeSet aInclude,
                             TRetireAccountRequestTypeSet aExclude, TRetireIncomeTaxType aIncomeType,
                             bool aIncludeExcess) const;
    Currency IncomeByAccountType(TClientSpouseSet aOwners, TRetireAccountTypeSet aActTypes,
                                 TRetireAccountRequestTypeSet aInclude, TRetireAccountRequestTypeSet aExclude,
                                 TRetireIncomeTaxType aIncomeType, bool aIncludeExcess) const;
    Currency IncomeByAccountType(TClientSpouse aOwner, TRetireAccountType aType, TRetireAccountRequestTypeSet aInclude,
                                 TRetireAccountRequestTypeSet aExclude, TRetireIncomeTaxType aIncomeType,
                                 bool aIncludeExcess) const
    {
        return IncomeByAccountType(TClientSpouseSet{aOwner}, TRetireAccountTypeSet{aType}, aInclude, aExclude, aIncomeType, aIncludeExcess);
    }
    Currency IncomeByAccountType(TRetireAccountType aType, TRetireAccountRequestTypeSet aInclude,
                                 TRetireAccountRequestTypeSet aExclude, TRetireIncomeTaxType aIncomeType,
                                 bool aIncludeExcess) const
    {
        return IncomeByAccountType(TClientSpouseSet{}, TRetireAccountTypeSet{aType}, aInclude, aExclude, aIncomeType, aIncludeExcess);
    }
    Currency IncomeByAccountType(TRetireAccountTypeSet aActTypes, TRetireAccountRequestTypeSet aInclude,
                                 TRetireAccountRequestTypeSet aExclude, TRetireIncomeTaxType aIncomeType,
                                 bool aIncludeExcess) const
    {
        return IncomeByAccountType(TClientSpouseSet{}, aActTypes, aInclude, aExclude, aIncomeType, aIncludeExcess);
    }
    Currency IncomeByAccountType(TRetireAccountType aType, TRetireIncomeTaxType aIncomeType, bool aIncludeExcess) const
    {
        return IncomeByAccountType(TClientSpouseSet{}, TRetireAccountTypeSet{aType}, {}, {}, aIncomeType, aIncludeExcess);
    }
    // What went beyond the need from the account: its own ledger's deposits for
    // an income allocation account, else the side fund's record of its deposits.
    Currency ExcessIncome(const TRetireAccount* aAccount, TRetireAccountRequestTypeSet aInclude,
                          TRetireAccountRequestTypeSet aExclude) const;

    Currency BalanceByAccount(const TRetireAccount* aAccount) const { return FAccounts.BalanceByAccount(aAccount); }
    Currency BalanceByAccountType(TClientSpouseSet aOwners, TRetireAccountTypeSet aActTypes) const;
    Currency BalanceByAccountType(TClientSpouse aOwner, TRetireAccountType aType) const
    {
        return BalanceByAccountType(TClientSpouseSet{aOwner}, TRetireAccountTypeSet{aType});
    }
    Currency BalanceByAccountType(TRetireAccountType aType) const { return BalanceByAccountType(TClientSpouseSet{}, TRetireAccountTypeSet{aType}); }
    Currency BalanceByAccountType(TRetireAccountTypeSet aActTypes) const { return BalanceByAccountType(TClientSpouseSet{}, aActTypes); }

    Currency AfterTaxIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const;
    Currency TaxableIncomeByBrackets(double aWithdrawalBracket, double aTaxedBracket) const;
    Currency TaxesPaidByBrackets(double aWithdrawalBracket, double aTaxedBracket) const;
    Currency GetSideFundIncome(TRetireIncomeTaxType aTaxType) const;

    Currency GrossIncome() const { return FAccounts.GetTotalIncome({}, {}, rittPreTax); }
    Currency TaxesPaid() const;
    // Need minus after-tax income without transfers and guaranteed adjustments;
    // within 0.10 of zero it is 0. Negative: income above the need.
    // A shortfall within a dime of zero reads as none.
    static constexpr Currency ShortfallTolerance = Currency::FromRaw(1000);
    // Inline: the tax-wise pass reads it after every draw.
    Currency Shortfall() const
    {
        const Currency s = TotalNeed() - FAccounts.NeedIncome();
        return (s >= -ShortfallTolerance && s <= ShortfallTolerance) ? Currency() : s;
    }
    double ShortfallPercent() const;
    double PercentFunded() const;
    double PercentShortfall() const;
    double PercentTaxed() const;
    Currency SideFundBalance() const { return FAccounts.BalanceByAccountType(ratSideFund); }
    Currency TotalBalance() const { return FAccounts.TotalBalance(); }
    Currency IgnoredIncome() const { return FIgnoredIncomes.Total(); }

    TRetireAccountIncomes& Accounts() { return FAccounts; }
    const TRetireAccountIncomes& Accounts() const { return FAccounts; }
    TActIgnoredIncomes& IgnoredIncomes() { return FIgnoredIncomes; }
    const TActIgnoredIncomes& IgnoredIncomes() const { return FIgnoredIncomes; }
    Currency NewSavingsBalance() const { return FNewSavingsBalance; }
    void SetNewSavingsBalance(Currency aValue) { FNewSavingsBalance = aValue; }
    Currency NewSavingsIncome() const { return FNewSavingsIncome; }
    void SetNewSavingsIncome(Currency aValue) { FNewSavingsIncome = aValue; }
    double MonthlyRate() const { return FMonthlyRate; }
    void SetMonthlyRate(double aValue) { FMonthlyRate = aValue; }
    double Reciprocal() const { return FReciprocal; }
    TShortfallBrackets& ShortfallBrackets() { return FShortfallBrackets; }
    TTaxTableTiers& TaxTiers() { return FTaxTiers; }
    TRetireActMgr* EngineActMgr() const { return FEngineMgr; }

protected:
    // A free-standing period brings its own configuration.
    void SetConfig(TRetireIncomeNeedConfig* aConfig) { FConfig = aConfig; }
    bool ClearRunValues() override;
    bool ClearFillRunValues(std::span<const std::unique_ptr<TRetireIncomeNeed>> aFill) override;

private:
    // The period's own part of Clear.
    void ClearPeriodValues();
    // AddPeriod inlined into AddPeriods and AddPeriod, telling aMet where
    // each tax entry of aOther went (AddValuesNoting).
    template <class TMet>
    inline void AddPeriodInline(const TRetireValuesTimePeriod& aOther, TMet aMet);
    // ClearRunValues of a period known to be of this class.
    void ClearOwnRunValues();
    bool FlatTax() const;
    Currency ScaledIgnoredIncome(const TRetireAccount* aAccount) const;
    TRetireHandleExcessIncome HandleExcessIncome() const;

    TRetireActMgr* FEngineMgr;
    TRetireAccountIncomes FAccounts;
    Currency FNewSavingsBalance;
    Currency FNewSavingsIncome;
    double FMonthlyRate = 0;
    double FReciprocal = 1.0;
    TShortfallBrackets FShortfallBrackets;
    TTaxTableTiers FTaxTiers;
    TActIgnoredIncomes FIgnoredIncomes;
};

class TRetireValuesTimePeriods : public TRetireIncomeNeeds
{
public:
    TRetireValuesTimePeriods(TRetireMoneyType aMoneyType, TRetireActMgr* aActMgr, TRetireSideFundAct* aSideFund,
                             IRetireNeedsActMgr* aNeedsMgr = nullptr);
    TRetireValuesTimePeriod& operator[](int aIndex) const
    {
        return static_cast<TRetireValuesTimePeriod&>(Items(aIndex));
    }
    QString ItemClassName() const override { return QStringLiteral("TRetireValuesTimePeriod"); }

    // Removes the periods and the year index.
    void Clear();
    // Drops surplus periods, appends empty ones (date 0, nobody retired).
    void SetCount(int aValue);

    double RetireRate() const { return FRetireRate; }
    // Stores the annual rate (percent) and sets every period's MonthlyRate
    // from its day count: 0 for 0 days.
    void SetRetireRate(double aValue);
    double RetireRate365() const { return FRetireRate365; }
    double RetireRate366() const { return FRetireRate366; }

    // The first period of the year; null when none.
    TRetireValuesTimePeriod* ByYear(int aYear) const;
    // Month positions of a year of a monthly table. Before the first year the
    // outputs stay as they are; after the last it raises ERangeError.
    void GetIndexesForYear(int aYear, int& aStartIdx, int& aEndIdx) const;
    int GetYearEndIndex(int aStartIdx, int aYear) const;
    int GetStartOfYearIdx(int aYear) const;
    bool HasShortfallInRange(int aStartIdx, int aEndIdx) const;
    // The first period short by more than 0.10; -1 when none.
    int FirstShortfallIdx() const;
    Currency TaxesPaid() const;
    Currency GrossIncome() const;
    bool HasCustomExpenses() const;
    bool HasSidefundIncome() const;
    bool HasSideFundBalance() const;
    bool ActHasIncome(TClientSpouse aCS, TRetireAccountType aType) const;
    bool ActHasBalance(TClientSpouse aCS, TRetireAccountType aType) const;
    // A CSV text of every period and account, for the trace log.
    QString CommaText() const;

    TRetireSideFundAct* SideFund() const { return FSideFund; }
    TRetireActMgr* EngineActMgr() const { return FEngineMgr; }

protected:
    std::unique_ptr<TRetireIncomeNeed> NewItem() override;

private:
    TRetireActMgr* FEngineMgr;
    TRetireSideFundAct* FSideFund;
    double FRetireRate = 0;
    double FRetireRate365 = 1.0;
    double FRetireRate366 = 1.0;
    // The factor of a month of 28..31 days, without and with a leap year
    // (the powers of 1.0 at a rate of 0).
    std::array<std::array<double, 4>, 2> FMonthFactors{{{1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}}};
};

class TRetireValuesMonthlyMonies : public TRetireValuesTimePeriods
{
public:
    using TRetireValuesTimePeriods::TRetireValuesTimePeriods;

    // The month range of a span of years for the income allocation: aYearsMethod
    // 1 counts years from the month after the first period, 2 calendar years.
    void GeStartEndIndexes(int aYearsMethod, int aStartYearIdx, int aEndYearIdx, int& aFirstIdx,
                           int& aLastIdx) const;
    Currency TotalIgnoredIncome() const;
    TRetireIncomeNeeds& AsIncomeNeeds() { return *this; }
    // The balances an account's request left for the months after aIdx go
    // into those months; the list is emptied for the next request.
    void SpreadUpdatedBalances(TRetireAccount* aAct, int aIdx, TRetireUpdatedBalances& aUpdated);
    // SpreadUpdatedBalances put off until SpreadDeferredBalances, which
    // writes the same months from aLedger, aAct's ledger, as it then stands.
    // For an account whose balances in this table nothing reads before then,
    // and whose listed ledger months change later only by requests that list
    // them again: a year's requests roll the same later months over and over,
    // and each month is written once. aUpdated must list the ledger's months
    // to its last (else the spread is done at once); it is emptied.
    void DeferUpdatedBalances(TRetireAccount* aAct, const TActRetireMonths& aLedger, int aIdx,
                              TRetireUpdatedBalances& aUpdated);
    // The deferred spreads, in the order they came; none is left.
    void SpreadDeferredBalances();
    // Drops the deferred spreads unwritten, as a run that starts afresh must.
    void ForgetDeferredBalances() { FDeferred.clear(); }

private:
    // Table months [From, End) of an account take its ledger months at
    // Offset further on.
    struct TDeferredSpread
    {
        TRetireAccount* Act;
        int From;
        int End;
        int Offset;
    };
    std::vector<TDeferredSpread> FDeferred;
};
