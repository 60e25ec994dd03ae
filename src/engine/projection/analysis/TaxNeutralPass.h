#pragma once

// The month-by-month pass for the tax methods "none" and "flat tax" (see
// TaxNeutralPass.cpp). The analysis keeps one between its runs.

#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccounts.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <algorithm>
#include <vector>

// PostTaxNeutralIncome for one payment, with a payment of nothing answered
// without the rule's arithmetic: it leaves every amount at nothing and the
// remaining need as it was, except that a deficit carried in is ignored
// income when the excess is ignored. Inline: most scheduled payments of a
// month are nothing.
inline TPostedIncome PostTaxNeutralPayment(Currency aPreTax, double aPercentTaxable, bool aFlatTax, double aFlatRate,
                                           bool aIgnoreExcess, Currency& aRemaining, TFlatTaxMemo* aMemo = nullptr)
{
    if (aPreTax != Currency())
        return PostTaxNeutralIncome(aPreTax, aPercentTaxable, aFlatTax, aFlatRate, aIgnoreExcess, aRemaining, aMemo);
    TPostedIncome out;
    if (aRemaining < Currency() && aIgnoreExcess) {
        out.Ignored = -aRemaining;
        aRemaining = Currency();
    }
    return out;
}

// The days an account pays in, from its start date to its distribution end date.
struct TTaxNeutralWindow
{
    int First = 0;
    int Last = 0;
    bool Contains(int aDay) const { return First <= aDay && aDay <= Last; }
};

class TRetireActDistMgr;
class TRetireActTxs;
class TRetireCalcSettings;
class TRetireCalcs;
class TRetireCustomExpenses;
class TRetireIncomeModels;
class TRetireValuesMonthlyMonies;

// The state of a run of the pass: its account lists are built once a run,
// and the pass is kept between runs so that its lists keep their room; the
// per-month scratch lists are reused, so a month allocates nothing.
class TTaxNeutralPass
{
public:
    explicit TTaxNeutralPass(TRetireSavingValues& aValues);
    TTaxNeutralPass(const TTaxNeutralPass&) = delete;
    TTaxNeutralPass& operator=(const TTaxNeutralPass&) = delete;
    // aIncludeAllocSources: the accounts that fund buckets draw as well.
    void Run(bool aIncludeAllocSources);
    bool Running() const { return FRunning; }

private:
    // Empties every list of the last run, whose accounts may be gone.
    void ForgetLastRun();
    void BuildLists();
    void MatchEmptyMonthSkips();
    bool PostSortApplies() const;
    void ScheduledIncome(int aIdx);
    void ShortfallRequests(int aIdx, bool aFirstMonthOfRun);
    // Inline at its two calls: the ordinary turn then walks the accounts
    // without the even turn's tests.
    [[gnu::always_inline]] inline void RequestTurn(int aIdx, TRetireAccountRequestType aType, bool aEvenTurn,
                                                   Currency& aEvenTotal, Currency& aRemaining);
    void FinalDistribution(int aIdx, Currency& aRemaining);
    void YearEnd(int aIdx, Currency& aRemaining);
    void PostTransactions(int aIdx, TRetireActTxs& aTxs);
    // aMonth is the month of the table the payment posts to. Inline at each
    // call: every payment of every month posts here, and the call itself
    // (its frame and six arguments) cost a sixth of the posting. aNew: the
    // month's lists hold no entry of the account yet, so none is looked for.
    [[gnu::always_inline]] inline Currency PostActIncome(TRetireAccountRequestType aType, TRetireAccount* aAct, TRetireValuesTimePeriod& aMonth,
                           Currency aPreTax, double aPercentTaxable, Currency& aRemaining, bool aNew = false,
                           TFlatTaxMemo* aMemo = nullptr);
    // Where a payment's income above the need goes. Out of line: few payments
    // make any, and the posting stays lighter without it.
    [[gnu::noinline]] void PlaceExcess(TRetireAccountRequestType aType, TRetireAccount* aAct,
                                       TRetireValuesTimePeriod& aMonth, Currency aExcess, Currency& aRemaining);
    // Without a spouse every account is paid in the client's context.
    int OwnerContextIndex(const TRetireAccount* aAct) const;
    TRetireActRequestContext& OwnerContext(const TRetireAccount* aAct);
    double PercentTaxable(TRetireAccount* aAct, TDateTime aDate) const
    {
        return FFlatTax ? aAct->PercentTaxableForDate(aDate) : 0.0;
    }

    TRetireSavingValues& FValues;
    TRetireCalcs& FCalcs;
    TRetireValuesMonthlyMonies& FMonths;
    TRetireSideFundAct& FSideFund;
    TRetireCalcSettings& FSettings;
    TRetireIncomeModels& FModels;
    TRetireActDistMgr& FDistMgr;
    bool FRunning = false;
    bool FIncludeAllocSources = true;
    bool FFlatTax = false;
    double FFlatRate = 0;
    double FFlatRatePercent = 0;
    TRetireHandleExcessIncome FExcess = rheiDepositSideFund;
    TRetireAccountRequestType FHighType = rartRestrictedNeed;
    bool FPostSort = false;
    bool FInheritedSavings = false;
    TRetireCustomExpenses* FCustomExpenses = nullptr;

    TRetireAccounts FRequestActs;
    // No account is twice in the request list: a month's scheduled postings
    // then each open a new entry.
    bool FRequestActsDistinct = false;
    TRetireAccounts FReRequestActs;
    TRetireAccounts FTransferActs;
    std::vector<TRetireAccount*> FFinalDistActs;
    // The re-request accounts passed over in a month their ledger holds
    // nothing. Only one that drew nothing when last asked is looked up: an
    // account still paying is asked without the lookup's cost.
    struct TEmptyMonthSkip
    {
        TEmptyLedgerMonth Month;
        bool DrewNothing = true;
    };
    std::vector<TEmptyMonthSkip> FEmptyMonthSkips;
    // Each re-request account's skip (or none), in the list's order: matched
    // again whenever the list is sorted.
    std::vector<TEmptyMonthSkip*> FReRequestSkips;
    // Each request account's month context, in the list's order: an
    // account's owner stays the same for the run.
    std::vector<int> FRequestContexts;
    // Each request account's window in the list's order, read once a run
    // after the accounts are calculated: dates come from an account's
    // calculation, and nothing in a run calculates a request account again.
    std::vector<TTaxNeutralWindow> FRequestWindows;
    // Each request account's last scheduled flat-tax split; every run starts without.
    std::vector<TFlatTaxMemo> FRequestMemos;
    // The re-request accounts' windows, matched again whenever the list is sorted.
    std::vector<TTaxNeutralWindow> FReRequestWindows;
    std::size_t FNextFinalDist = 0;
    // Scratch lists, emptied and reused run by run and month by month.
    std::vector<TRetireAccount*> FCalculateOrder;
    std::vector<TRetireAccount*> FEvenActs;
    TRetireUpdatedBalances FUpdated;
    TSideFundActAdjBalances FAdjBalances;
};
