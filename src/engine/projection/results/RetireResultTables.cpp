#include "engine/projection/results/RetireResultTables.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace {

// The last ledger month of an active account; null without one.
const TActRetireMonth* ResultTablesLastMonth(TRetireAccount* aAct)
{
    if (!aAct || !aAct->Active())
        return nullptr;
    const TActRetireMonths& months = aAct->MonthlyValues();
    return months.IsEmpty() ? nullptr : &months.Last();
}

// The ledger keeps the taxable share as a fraction; -1 until a month knows it.
bool ResultTablesKnownShare(double aFraction) { return aFraction >= 0; }

// Whether a block's ignored incomes and custom expenses hold nothing its last
// month does not: then they are in that month's order, whichever way the
// block's months are merged. Lists never hold two entries of one key, so equal
// counts mean no key came from the other months. Budget items split an item
// into one per priority as they merge: a block with any is not compared.
bool BlockHoldsOnlyItsLastMonth(const TRetireValuesTimePeriod& aBlock, const TRetireValuesTimePeriod& aLast)
{
    return aBlock.BudgetItems().Count() == 0 &&
           aBlock.CustomExpenses().Count() == aLast.CustomExpenses().Count() &&
           aBlock.IgnoredIncomes().Count() == aLast.IgnoredIncomes().Count();
}

// An entry's tiers stay sorted by income tax bracket, ties in the order first
// met: with no two tiers of one bracket the order is the same whichever way
// the months were merged.
bool TiersHaveOneABracket(const TRetireAccountIncomes& aAccounts)
{
    for (int i = 0; i < aAccounts.Count(); ++i) {
        const TTaxBracketTiers& tiers = aAccounts.Items(i).TaxTiers();
        for (int t = 1; t < tiers.Count(); ++t)
            // The bracket's double orders as its money does.
            if (!(tiers[t - 1].IncomeTaxBracketValue() < tiers[t].IncomeTaxBracketValue()))
                return false;
    }
    return true;
}

// Whether every tier of the periods from aFirst on equals one of the totals'
// exactly.
bool TiersAreTotals(const TRetireValuesTimePeriods& aPeriods, int aFirst, const TRetireAccountIncomes& aTotals)
{
    for (int m = aFirst; m < aPeriods.Count(); ++m) {
        const TRetireAccountIncomes& period = aPeriods[m].Accounts();
        // The totals list the periods' accounts mostly in the periods' order.
        std::size_t hint = 0;
        for (int i = 0; i < period.Count(); ++i) {
            const TTaxBracketTiers& tiers = period.Items(i).TaxTiers();
            if (tiers.IsEmpty())
                continue;
            const TRetireAccountIncome* total = aTotals.ByAct(period.Items(i).Account(), hint);
            if (total == nullptr)
                return false;
            const TTaxBracketTiers& totalTiers = total->TaxTiers();
            for (int t = 0; t < tiers.Count(); ++t) {
                bool exact = false;
                for (int u = 0; u < totalTiers.Count() && !exact; ++u)
                    exact = tiers[t].HasRatesOf(totalTiers[u]);
                if (!exact)
                    return false;
            }
        }
    }
    return true;
}

bool AnyTierMergedNear(const TRetireAccountIncomes& aAccounts)
{
    for (int i = 0; i < aAccounts.Count(); ++i)
        if (aAccounts.Items(i).TiersMergedNear())
            return true;
    return false;
}

bool AnyTierMergedNear(const TRetireValuesTimePeriods& aBlocks)
{
    for (int k = 0; k < aBlocks.Count(); ++k)
        if (AnyTierMergedNear(aBlocks[k].Accounts()))
            return true;
    return false;
}

// Tiers match within a tolerance, so a bracket between two others can join
// either, by the order the months are merged in. The merge order does not
// matter when every month's tier equals one of the totals' exactly and no two
// of the totals' tiers lie within the tolerance of each other. A block that
// merged every tier of its months exactly holds each of them as one of its
// own: then the blocks' tiers are checked for the months'.
bool TiersMergeAlikeInAnyOrder(const TRetireValuesTimePeriods& aMonthly, const TRetireValuesTimePeriods& aBlocks,
                               const TRetireAccountIncomes& aTotals)
{
    const auto near = [](const TTaxBracketTier& aL, const TTaxBracketTier& aR) {
        return TaxSameRate(aL.IncomeTaxBracketValue(), aR.IncomeTaxBracketValue())
               && TaxSameRate(aL.TaxRate1(), aR.TaxRate1());
    };
    for (int i = 0; i < aTotals.Count(); ++i) {
        const TTaxBracketTiers& tiers = aTotals.Items(i).TaxTiers();
        for (int t = 0; t < tiers.Count(); ++t)
            for (int u = t + 1; u < tiers.Count(); ++u)
                if (near(tiers[t], tiers[u]))
                    return false;
    }
    // The totals' entries start empty and take in the blocks' tiers: a tier
    // that joined none of its very rates became one of the totals', so with
    // no join within the tolerance each block's tier is one of them exactly.
    if (!AnyTierMergedNear(aBlocks))
        return !AnyTierMergedNear(aTotals) || TiersAreTotals(aBlocks, 0, aTotals);
    return TiersAreTotals(aMonthly, 1, aTotals);
}

// Whether no two tax entries of one account lie within four times the
// matching tolerance: then an entry matches the same one whichever way the
// months were grouped before, as long as it lies within the tolerance of a
// block's entry that is itself a total (AddBlockTaxKeys).
bool TaxEntriesFarApart(const TRetireActTaxes& aTaxes)
{
    const std::span<const TRetireActTaxPaid> entries = aTaxes.Entries();
    // A list holds no two entries of one account and bracket: whole brackets
    // of one account lie a percent apart at least. Most brackets are whole.
    if (std::all_of(entries.begin(), entries.end(),
                    [](const TRetireActTaxPaid& e) { return e.TaxBracket() == std::trunc(e.TaxBracket()); }))
        return true;
    for (auto i = entries.begin(); i != entries.end(); ++i)
        for (auto j = i + 1; j != entries.end(); ++j)
            if (i->Act() == j->Act() && std::fabs(i->TaxBracket() - j->TaxBracket()) <= 4 * FloatTolerance)
                return false;
    return true;
}

// An entry of the account and bracket of aEntry with nothing in it, unless
// aTaxes has one its bracket matches: the order the totals list their tax
// entries in, before the blocks' sums are added to them. Whether the entry
// has the very bracket of aEntry.
bool AddTaxKey(TRetireActTaxes& aTaxes, const TRetireActTaxPaid& aEntry)
{
    return aTaxes.Add(aEntry.Act(), {}, {}, {}, {}, {}, aEntry.TaxBracket()).TaxBracket() == aEntry.TaxBracket();
}

// AddTaxKey into a list that holds only keys of aEntry's own list: no two
// entries of a list match, so it is appended unsearched.
void AppendTaxKey(TRetireActTaxes& aTaxes, const TRetireActTaxPaid& aEntry)
{
    aTaxes.AddUnlessNone(true, aEntry.Act(), {}, {}, {}, {}, {}, aEntry.TaxBracket());
}

// The keys of aBlock as AddBlockTaxKeys adds them, from the month each of its
// entries was last met in (aMet): a walk of its months from the last one
// meets the last month's entries first, in their order, then each of the
// others at the latest month that gave it, in that month's order. False when
// an entry is not in the month noted for it exactly.
bool AddNotedTaxKeys(const TRetireValuesTimePeriods& aMonthly, const TRetireActTaxes& aBlock,
                     const TTaxEntriesMet& aMet, TRetireActTaxes& aTaxes)
{
    const std::span<const TRetireActTaxPaid> entries = aBlock.Entries();
    const std::size_t from = std::min(aMet.From, entries.size());
    // Each entry's place in its month's list.
    std::array<int, TTaxEntriesMet::Room> place;
    for (std::size_t p = from; p < entries.size(); ++p) {
        const std::span<const TRetireActTaxPaid> month = aMonthly[aMet.Month[p]].ActTaxes().Entries();
        const TRetireActTaxPaid& e = entries[p];
        const auto found = std::find_if(month.begin(), month.end(), [&e](const TRetireActTaxPaid& aOwn) {
            return aOwn.Act() == e.Act() && aOwn.TaxBracket() == e.TaxBracket();
        });
        if (found == month.end())
            return false;
        place[p] = static_cast<int>(found - month.begin());
    }
    const auto metBefore = [&aMet, &place](std::size_t aL, std::size_t aR) {
        return aMet.Month[aL] != aMet.Month[aR] ? aMet.Month[aL] > aMet.Month[aR] : place[aL] < place[aR];
    };
    std::array<std::uint8_t, TTaxEntriesMet::Room> order;
    std::size_t others = 0;
    for (std::size_t p = from; p < entries.size(); ++p) {
        std::size_t j = others++;
        for (; j > 0 && metBefore(p, order[j - 1]); --j)
            order[j] = order[j - 1];
        order[j] = static_cast<std::uint8_t>(p);
    }
    // With none listed yet, each of the block's keys is new.
    const bool none = aTaxes.Count() == 0;
    std::size_t hint = 0;
    const auto add = [&](const TRetireActTaxPaid& aEntry) {
        if (none) {
            AppendTaxKey(aTaxes, aEntry);
            return true;
        }
        return aTaxes.IndexOf(aEntry.Act(), aEntry.TaxBracket(), hint) >= 0 || AddTaxKey(aTaxes, aEntry);
    };
    for (std::size_t p = 0; p < from; ++p)
        if (!add(entries[p]))
            return false;
    for (std::size_t k = 0; k < others; ++k)
        if (!add(entries[order[k]]))
            return false;
    return true;
}

// The keys a block adds to aTaxes, the run's tax entries so far from the last
// month back, in the order a walk of its months from its last one meets them.
// A block listing only its last month's entries lists them in that order.
// Otherwise its months are walked back only until every key of the block is
// met, which needs each month's entry to be exactly one of the block's (the
// block joined no bracket within the tolerance). False unless every entry of
// the block is then exactly one of aTaxes': a block's entry only within the
// tolerance of a total leaves its months' entries up to twice the tolerance
// from that total, which a walk of the months may not join.
bool AddBlockTaxKeys(const TRetireValuesTimePeriods& aMonthly, const TRetireValuesTimePeriod& aBlock, int aFirst,
                     int aLast, TRetireActTaxes& aTaxes, const TTaxEntriesMet* aMet)
{
    const TRetireActTaxes& block = aBlock.ActTaxes();
    if (block.Count() == aMonthly[aLast].ActTaxes().Count()) {
        if (aTaxes.Count() == 0) {
            for (const TRetireActTaxPaid& e : block.Entries())
                AppendTaxKey(aTaxes, e);
            return true;
        }
        bool exact = true;
        for (const TRetireActTaxPaid& e : block.Entries())
            exact = AddTaxKey(aTaxes, e) && exact;
        return exact;
    }
    if (block.MergedNearBracket())
        return false;
    // Noted as the block merged these very months: no walk.
    if (aMet && block.Count() <= static_cast<int>(TTaxEntriesMet::Room))
        return AddNotedTaxKeys(aMonthly, block, *aMet, aTaxes);
    int known = aTaxes.Count();
    std::size_t hint = 0;
    int target = known;
    for (const TRetireActTaxPaid& e : block.Entries())
        if (aTaxes.IndexOf(e.Act(), e.TaxBracket(), hint) < 0)
            ++target;
    const TRetireActTaxes* walked = nullptr;
    for (int m = aLast; m >= aFirst && known < target; --m) {
        const TRetireActTaxes& month = aMonthly[m].ActTaxes();
        // A month with the keys of the month after it, in their order, adds none.
        if (walked && month.SameKeys(*walked))
            continue;
        walked = &month;
        hint = 0;
        for (const TRetireActTaxPaid& e : month.Entries())
            if (aTaxes.IndexOf(e.Act(), e.TaxBracket(), hint) < 0) {
                if (!AddTaxKey(aTaxes, e))
                    return false;
                hint = static_cast<std::size_t>(++known);
            }
    }
    return known == target;
}

// Whether aList holds every rate of aRates.
bool HoldsRates(const std::vector<double>& aList, const std::vector<double>& aRates)
{
    for (const double r : aRates)
        if (std::find(aList.begin(), aList.end(), r) == aList.end())
            return false;
    return true;
}

// The month after the one of aPrevEnd, the date the block before ends on,
// searched back from aLast. The months follow each other: a calendar year's
// block or one of twelve months starts where its length says, when the month
// before it has that date and it has not (two months on that day: the walk
// stops after the later); else the months are walked.
int BlockFirstMonth(const TRetireValuesTimePeriods& aMonthly, int aLast, TDateTime aPrevEnd)
{
    for (const int first : {aLast - aMonthly[aLast].Month() + 1, aLast - 11})
        if (first > 1 && first <= aLast && aMonthly[first - 1].Date() == aPrevEnd
            && (first == aLast || aMonthly[first].Date() != aPrevEnd))
            return first;
    int first = aLast;
    while (first > 1 && aMonthly[first - 1].Date() != aPrevEnd)
        --first;
    return first;
}

// The last month of the calendar year of month aFirst. The months follow
// each other: the year's last lies as many months on as its first is from
// December, when the table runs that far; else the months are walked.
int YearEndIndex(const TRetireValuesTimePeriods& aMonthly, int aFirst)
{
    const int year = aMonthly[aFirst].Year();
    const int guess = std::min(aFirst + 12 - aMonthly[aFirst].Month(), aMonthly.Count() - 1);
    if (guess >= aFirst && aMonthly[guess].Year() == year &&
        (guess + 1 == aMonthly.Count() || aMonthly[guess + 1].Year() != year))
        return guess;
    return aMonthly.GetYearEndIndex(aFirst, year);
}

// The tax entries of the last block as it merged its months, and which
// months those were.
struct TLastBlockMet
{
    TTaxEntriesMet Met;
    int First = 0;
    int Last = -1;
    // The notes, when block aBlock of aBlocks is the last one and merged
    // the months from aFirst to aLast.
    const TTaxEntriesMet* Noted(int aBlock, int aBlocks, int aFirst, int aLast) const
    {
        return aBlock == aBlocks - 1 && aFirst == First && aLast == Last ? &Met : nullptr;
    }
};

// The run's totals are the last month taking in every earlier month from the
// last backwards: each list in the order its keys are first met that way.
// Here the sums come from the blocks (money adds up alike in any order) and
// each order from where it can be had exactly: the accounts (with the balance
// of the month each is first met in), transfers and tax rates from a walk of
// the months' lists, ignored incomes and custom expenses from the blocks when
// each block lists them in its last month's order (BlockHoldsOnlyItsLastMonth),
// and tiers by their sort. A block listing no account its last month does
// not is in that month's order, and its earlier months add no account of
// their own: their accounts are not walked. The tax entries are the blocks'
// sums over the keys AddBlockTaxKeys finds when those lie apart
// (TaxEntriesFarApart); else they are merged from the months. False
// when a tie of tiers, or tiers within the tolerance of each other, leave
// their order or sums open: the caller merges the months instead.
bool SumTotalsFromBlocks(const TRetireValuesTimePeriods& aMonthly, const TRetireValuesTimePeriods& aBlocks,
                         TRetireAverageValuesTimePeriod& aTotals, const TLastBlockMet& aLastMet)
{
    const int count = aMonthly.Count();
    const int blocks = aBlocks.Count();
    aTotals.AssignAllButAccounts(aBlocks[blocks - 1]);
    TRetireAccountIncomes& accounts = aTotals.Accounts();
    const TRetireAccountIncomes& lastMonth = aMonthly[count - 1].Accounts();
    accounts.AddAccountsOf(lastMonth);
    accounts.Transfers().Assign(lastMonth.Transfers());
    TRetireActTaxes& taxes = aTotals.ActTaxes();
    taxes.Clear();
    bool taxKeysFound = true;
    int blockLast = count - 1;
    const std::vector<double>* lastRates = nullptr;
    // The last month whose accounts the totals took in.
    const TRetireAccountIncomes* lastAccounts = &lastMonth;
    for (int k = blocks - 1; k >= 0 && blockLast >= 1; --k) {
        // A block holds the date of its last month: the block before ends there.
        int first = k == 0 ? 1 : BlockFirstMonth(aMonthly, blockLast, aBlocks[k - 1].Date());
        const TRetireValuesTimePeriod& block = aBlocks[k];
        const TRetireValuesTimePeriod& blockLastMonth = aMonthly[blockLast];
        const bool accountsInLast = block.Accounts().Count() == blockLastMonth.Accounts().Count();
        // A block with the tax keys of the block after it, in their order (years
        // mostly draw alike), adds none: that block's were all found exactly.
        taxKeysFound = taxKeysFound && ((k + 1 < blocks && block.ActTaxes().SameKeys(aBlocks[k + 1].ActTaxes()))
                                        || AddBlockTaxKeys(aMonthly, block, first, blockLast, taxes,
                                                           aLastMet.Noted(k, blocks, first, blockLast)));
        // The last month's tax rates are not among them, as a copied period holds none.
        const int walkFrom = std::min(blockLast, count - 2);
        // The block holds the rates of its months but its last, and their
        // transfers: when the totals hold all those rates already (years
        // mostly draw at the same ones) and there are no transfers, of the
        // months only the last has anything to add, its accounts.
        const bool ratesKnown = HoldsRates(accounts.TaxRates(), block.Accounts().TaxRates())
                                && (walkFrom < blockLast || HoldsRates(accounts.TaxRates(), blockLastMonth.Accounts().TaxRates()));
        // The block answers for the months walked only when they are its own:
        // a month on the day of the one before may be the next block's first,
        // which BlockFirstMonth leaves to this block's walk.
        const bool ownMonths = aMonthly[blockLast - 1].Date() != blockLastMonth.Date();
        if (ownMonths && ratesKnown && accountsInLast && block.Accounts().Transfers().Count() == 0) {
            if (walkFrom == blockLast && !blockLastMonth.Accounts().SameAccounts(*lastAccounts)) {
                accounts.AddAccountsOf(blockLastMonth.Accounts());
                lastAccounts = &blockLastMonth.Accounts();
            }
            blockLast = first - 1;
            continue;
        }
        // With only rates to take from the months but the block's last,
        // which is walked first, the walk ends once the totals hold the
        // block's rates: its other months draw at those.
        const bool onlyRates = ownMonths && accountsInLast && block.Accounts().Transfers().Count() == 0;
        for (int m = walkFrom; m >= first; --m) {
            const TRetireAccountIncomes& month = aMonthly[m].Accounts();
            // A month listing the accounts of the one taken in before adds
            // none: months mostly list the same accounts.
            if ((m == blockLast || !accountsInLast) && !month.SameAccounts(*lastAccounts)) {
                accounts.AddAccountsOf(month);
                lastAccounts = &month;
            }
            accounts.Transfers().AppendAll(month.Transfers());
            // A month with the rates of one walked before adds none: stretches
            // of months draw at the same rates.
            if (!lastRates || month.TaxRates() != *lastRates) {
                const std::size_t held = accounts.TaxRates().size();
                accounts.AddTaxRates(month);
                lastRates = &month.TaxRates();
                if (onlyRates && accounts.TaxRates().size() != held
                    && accounts.TaxRates().size() >= block.Accounts().TaxRates().size()
                    && HoldsRates(accounts.TaxRates(), block.Accounts().TaxRates()))
                    break;
            }
        }
        blockLast = first - 1;
    }
    accounts.AddEntries(aBlocks[blocks - 1].Accounts());
    taxes.AddValues(aBlocks[blocks - 1].ActTaxes());
    for (int k = blocks - 2; k >= 0; --k)
        aTotals.AddSums(aBlocks[k]);
    if (!taxKeysFound || !TaxEntriesFarApart(taxes)) {
        taxes.Assign(aMonthly[count - 1].ActTaxes());
        for (int m = count - 2; m >= 1; --m)
            taxes.AddValues(aMonthly[m].ActTaxes());
    }
    return TiersHaveOneABracket(accounts) && TiersMergeAlikeInAnyOrder(aMonthly, aBlocks, accounts);
}

} // namespace

TRetireAverageValuesTimePeriod::TRetireAverageValuesTimePeriod(TRetireActMgr* aActMgr, TRetireSideFundAct* aSideFund,
                                                               IRetireNeedsActMgr* aNeedsMgr)
    : TRetireValuesTimePeriod(aActMgr, aNeedsMgr),
      FOwnConfig(std::make_unique<TRetireIncomeNeedConfig>(rmtRetireAverage, aSideFund))
{
    SetConfig(FOwnConfig.get());
}

TRetireAverageValuesTimePeriod::~TRetireAverageValuesTimePeriod() = default;

void TRetireResultTables::CalcSummaryTables(const TRetireValuesTimePeriods& aMonthly, int aMode,
                                            TRetireValuesTimePeriods* aAnnual, TRetireAverageValuesTimePeriod* aTotals,
                                            TRetireAverageValuesTimePeriod* aAverages,
                                            TRetireValuesTimePeriods* aAvgTable)
{
    const int count = aMonthly.Count();
    int blocks = 0;
    if (count >= 2)
        blocks = aMode == 1 ? (count + 10) / 12 : aMonthly[count - 1].Year() - aMonthly[1].Year() + 1;

    std::unique_ptr<TRetireValuesTimePeriods> scratch;
    if (!aAnnual) {
        scratch = std::make_unique<TRetireValuesTimePeriods>(rmtAnnualTotal, aMonthly.EngineActMgr(),
                                                             aMonthly.SideFund(), aMonthly.ActMgr());
        aAnnual = scratch.get();
    }
    aAnnual->SetCount(blocks);
    if (aAvgTable)
        aAvgTable->SetCount(blocks);

    const TRetireActTxs* startTransfers = count > 0 ? &aMonthly[0].Accounts().Transfers() : nullptr;
    // The run totals walk the last block's months for the order of their tax
    // entries: noted instead as the block merges them.
    TLastBlockMet lastMet;
    int prev = 0;
    bool blocksInOrder = blocks > 0;
    for (int i = 0; i < blocks; ++i) {
        const int first = prev + 1;
        const int last = aMode == 1 ? std::min(prev + 12, count - 1) : YearEndIndex(aMonthly, first);
        TRetireValuesTimePeriod& period = (*aAnnual)[i];
        period.AssignPeriod(aMonthly[last]);
        if (i == blocks - 1 && aTotals && aAverages) {
            lastMet.Met.From = static_cast<std::size_t>(period.ActTaxes().Count());
            lastMet.First = first;
            lastMet.Last = last;
            period.AddPeriods(aMonthly, first, last, lastMet.Met);
        } else {
            period.AddPeriods(aMonthly, first, last);
        }
        blocksInOrder = blocksInOrder && BlockHoldsOnlyItsLastMonth(period, aMonthly[last]);
        if (i == 0)
            period.Accounts().Transfers().AppendAll(*startTransfers);
        if (aAvgTable) {
            TRetireValuesTimePeriod& avg = (*aAvgTable)[i];
            avg.AssignAverage(period, last - prev);
        }
        prev = last;
    }

    if (!aTotals || !aAverages)
        return;
    aTotals->Clear();
    aAverages->Clear();
    if (count == 0)
        return;
    // The blocks cover the months after the starting one when the last ends the table.
    const bool fromBlocks =
        blocksInOrder && prev == count - 1 && SumTotalsFromBlocks(aMonthly, *aAnnual, *aTotals, lastMet);
    if (!fromBlocks) {
        aTotals->AssignPeriod(aMonthly[count - 1]);
        for (int m = count - 2; m >= 1; --m)
            aTotals->AddPeriod(aMonthly[m]);
    }
    // With one month it is month 0 itself, whose transfers the copy holds.
    if (count > 1)
        aTotals->Accounts().Transfers().AppendAll(*startTransfers);
    aAverages->AssignAverage(*aTotals, count - 1);
}

bool TRetireResultTables::HasExcessRetireIncome(const TRetireSideFundAct* aSideFund,
                                                const TRetireValuesTimePeriod& aAverages)
{
    return (aSideFund && aSideFund->HasDeposits()) || aAverages.IgnoredIncome() > Currency();
}

Currency TRetireResultTables::RetireBalance(const TRetireAccounts& aAccounts)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        if (!a || !a->Active())
            continue;
        if (auto* dc = dynamic_cast<TDCAccount*>(a))
            result += dc->RetireActBalance();
        else if (dynamic_cast<TDCRothAccount*>(a) || dynamic_cast<TSavingsAct*>(a) || dynamic_cast<TTSPBaseAccount*>(a))
            result += static_cast<TCashValueAccount*>(a)->RetireBalance();
    }
    return result;
}

Currency TRetireResultTables::CurrBalance(const TRetireAccounts& aAccounts)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        if (!a || !a->Active())
            continue;
        if (auto* dc = dynamic_cast<TDCAccount*>(a))
            result += dc->ActBalance();
        else if (auto* roth = dynamic_cast<TDCRothAccount*>(a))
            result += roth->ActBalance();
        else if (auto* sav = dynamic_cast<TSavingsAct*>(a))
            result += sav->Balance();
        else if (auto* tsp = dynamic_cast<TTSPBaseAccount*>(a))
            result += tsp->CurrentBalance();
    }
    return result;
}

Currency TRetireResultTables::CurrRetireSavings(const TRetireAccounts& aAccounts, int aFrequency)
{
    if (aFrequency < 1)
        return Currency();
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        if (!a || !a->Active())
            continue;
        const bool saver = dynamic_cast<TDCAccount*>(a) || dynamic_cast<TDCRothAccount*>(a) ||
                           dynamic_cast<TSavingsAct*>(a) || dynamic_cast<TTSPBaseAccount*>(a);
        auto* cash = saver ? dynamic_cast<ICashAccount*>(a) : nullptr;
        if (!cash)
            continue;
        const TRetirePersonBase* owner = a->Person();
        int periods = owner ? owner->PayPerYear() : 0;
        if (auto* sav = dynamic_cast<TSavingsAct*>(a); sav && sav->DepType() != radmPercentOfPay)
            periods = sav->DepPerYear(); // -1 until set: no deposits
        if (periods < 1)
            continue;
        const long double scale = static_cast<long double>(periods) / aFrequency;
        Currency amount;
        switch (cash->ContribMethod()) {
        case radmPercentOfPay:
            if (cash->ContribPercent() > 0 && owner) {
                // A percent as entered, and a share of periods, make exact
                // half cents: to the even cent.
                amount = CentsHalfEvenOf(owner->PayrollIncome(), cash->ContribPercent() / 100.0L);
                if (periods != aFrequency)
                    amount = CentsHalfEvenOf(amount, scale);
            }
            break;
        case radmDollar:
            amount = cash->ContribDollar();
            if (amount != Currency() && periods != aFrequency)
                amount = CentsHalfEvenOf(amount, scale);
            break;
        case radmMaximum:
            amount = CentsHalfEven(a->CurrAnnualEEMaxContrib().ToExtended() / aFrequency);
            break;
        }
        result += CentsHalfEven(amount.ToExtended());
    }
    return result;
}

Currency TRetireResultTables::FinalBalanceTotal(const TRetireAccounts& aAccounts)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i)
        if (const TActRetireMonth* last = ResultTablesLastMonth(aAccounts.Items(i)))
            result += last->Balance();
    return result;
}

Currency TRetireResultTables::FinalTaxableBalance(const TRetireAccounts& aAccounts)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        const TActRetireMonth* last = ResultTablesLastMonth(a);
        if (!last || !a->ActHasDist() || a->TaxModel() != aitmIncome)
            continue;
        if (a->IsFullyTaxable())
            result += last->Balance();
        else if (ResultTablesKnownShare(last->PercentTaxable()))
            result += CentsHalfEvenOf(last->Balance(), last->PercentTaxable());
    }
    return result;
}

Currency TRetireResultTables::FinalNonTaxableBalance(const TRetireAccounts& aAccounts)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        const TActRetireMonth* last = ResultTablesLastMonth(a);
        if (!last || !a->ActHasDist() || last->Balance() <= Currency())
            continue;
        if (!a->IsTaxable())
            result += last->Balance();
        else if (!a->IsFullyTaxable() && last->PercentTaxable() > 0)
            result += CentsHalfEvenOf(last->Balance(), 1.0L - last->PercentTaxable());
    }
    return result;
}

Currency TRetireResultTables::FinalCapGainsBalance(const TRetireAccounts& aAccounts)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        const TActRetireMonth* last = ResultTablesLastMonth(a);
        if (!last || a->TaxModel() != aitmCapitalGains)
            continue;
        if (a->IsFullyTaxable())
            result += last->Balance();
        else if (ResultTablesKnownShare(last->PercentTaxable()))
            result += CentsHalfEvenOf(last->Balance(), last->PercentTaxable());
    }
    return result;
}

Currency TRetireResultTables::BalanceAtEnd(const TRetireAccounts& aAccounts, TDateTime aRetireEndDate)
{
    Currency result;
    for (int i = 0; i < aAccounts.Count(); ++i) {
        TRetireAccount* a = aAccounts.Items(i);
        if (!a || !a->Active())
            continue;
        const TActRetireMonths& months = a->MonthlyValues();
        // A ledger that ends before the date still holds its last balance.
        if (!months.IsEmpty() && aRetireEndDate > months.Last().Date())
            result += months.Last().Balance();
        else
            result += a->BalanceForDate(false, aRetireEndDate);
    }
    return result;
}

Currency TRetireResultTables::RetireIncomeForYear(int aYear, int aFirstRetireYear, bool aCalculating,
                                                  const TRetireValuesTimePeriods& aMonthly,
                                                  const TRetireValuesTimePeriods& aAnnual)
{
    if (aYear < aFirstRetireYear)
        return Currency();
    if (aCalculating) {
        Currency result;
        for (int i = 0; i < aMonthly.Count(); ++i)
            if (aMonthly[i].Year() == aYear)
                result += aMonthly[i].GetTotalIncome({}, {}, rittAfterTax);
        return result;
    }
    const TRetireValuesTimePeriod* period = aAnnual.ByYear(aYear);
    return period ? period->GetTotalIncome({}, {}, rittAfterTax) : Currency();
}
