#pragma once

// The tax-wise month-by-month pass: calendar year by calendar year it sets
// the pre-tax need by bracket, lets every account pay its scheduled income,
// then draws the shortfall bracket by bracket from the accounts the tax-wise
// configuration allows, with year-end distributions and tax transfers. The
// pass owns no results: it writes the monthly table, the yearly taxation
// items and the side fund that the host hands it.

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/model/RetireActDistPriority.h"
#include "foundation/types/Currency.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/tables/TaxTableTiers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class TAnnualTaxationItem;
class TAnnualTaxationItems;
class TRetireActDistMgr;
class TRetireIncomeDollarModel;
class TRetireIncomeModels;
class TRetireIncomeTaxTiers;
class TRetireSideFundAct;
class TRetireValuesMonthlyMonies;
class TRetireValuesTimePeriod;
class TShortfallBracket;

// What the pass reads and writes of one analysis.
struct TTaxWisePassHost
{
    TRetireValuesMonthlyMonies* MonthlyValues = nullptr;
    TAnnualTaxationItems* Items = nullptr;
    TRetireIncomeTaxTiers* IncomeNeedBrackets = nullptr;
    TRetireSideFundAct* SideFund = nullptr;
    TRetireActDistMgr* DistMgr = nullptr;
    TRetireIncomeModels* IncomeModels = nullptr;
    TRetireHandleExcessIncome HandleExcessIncome = rheiDepositSideFund;
    double TaxWiseMaxTaxRate = 90;
    double PreRetireInflation = 0;
    double RetireInflation = 0;
    int FirstRetireYear = 0;
    int BothRetiredYear = 0;
    bool HasSpouse = false;
    // 0 without the tax-wise account order, 2 when accounts follow their own tier settings.
    int TaxWiseMode = 0;
    // Some savings account takes its required distributions monthly.
    bool SavingsRMDMonthly = false;
    // The active accounts of the analysis, the side fund among them.
    std::vector<TRetireAccount*> Accounts;
    // The analysis that fills the client's (0) and spouse's (1) request contexts
    // of a month in place, where the pass reads them: no copy in the month loop.
    TRetireSavingValues* ContextValues = nullptr;
    // Without ContextValues: fills the pass's own contexts for a month.
    std::function<void(const TRetireValuesTimePeriod& aMonth, std::array<TRetireActRequestContext, 2>& aContexts)>
        FillContexts;
    // A person's paycheck income of a calendar year; 0 when there is none.
    std::function<Currency(TClientSpouse aCS, int aYear)> Salary;
};

// Side fund first, then a DB cash account before a DB account; otherwise the
// order the accounts came in.
void SortTaxWiseDistActs(std::vector<TRetireAccount*>& aActs);

class TTaxWisePass
{
public:
    explicit TTaxWisePass(TTaxWisePassHost& aHost);
    TTaxWisePass(const TTaxWisePass&) = delete;
    TTaxWisePass& operator=(const TTaxWisePass&) = delete;

    // Kept between runs for the room of its lists: every run starts afresh.
    void Run();
    // Whether the pass writes what aHost now names (the pass binds them when made).
    bool BoundTo(const TTaxWisePassHost& aHost) const
    {
        return &FMonths == aHost.MonthlyValues && &FItems == aHost.Items && &FSideFund == aHost.SideFund
               && &FDistMgr == aHost.DistMgr;
    }

    // Texts of the transfer checks, kept as the accounts report them.
    static QString TargetNotFoundText();
    static QString TargetRejectsDepositsText();

private:
    // Forgets what the last run kept: its answers point into that run's items and months.
    void ForgetLastRun();
    void SetUpYears(TTaxTableTiers& aWork);
    void FundYear(TAnnualTaxationItem& aItem);
    // Every month's scheduled income of the year; the table month of its
    // first deposit into the side fund, -1 for none.
    int ScheduledIncome(TAnnualTaxationItem& aItem);
    void BracketFunding(TAnnualTaxationItem& aItem);
    // Sorts the re-requested accounts by the account-type order of the year and bracket.
    void SortByActType(int aYear, double aBracket);
    // Whether every side-fund month of the year holds nothing to draw.
    bool SideFundEmptyInYear(const TAnnualTaxationItem& aItem);
    void RemainingFunding(TAnnualTaxationItem& aItem);
    void YearEnd(TAnnualTaxationItem& aItem, int aIdx);
    // The month's transfers of the accounts that move money into others, taxed in the year's brackets.
    void MonthTransfers(TAnnualTaxationItem& aItem, int aIdx);
    void SplitMonthShortfalls(TAnnualTaxationItem& aItem);

    // Whether no request other than for required distributions can draw
    // anything in the month of aDate (aMonthBit of the year's): the side fund
    // is empty and took no deposit this year for the date, and every other
    // re-requested account was found empty that month. Such a request posts
    // nothing whatever its type, level or bracket.
    bool NothingToDraw(TDateTime aDate, std::uint32_t aMonthBit);
    // aShortfall: the month's shortfall as the caller just read it.
    void RequestBracketFunds(TAnnualTaxationItem& aItem, TShortfallBracket* aTarget, int aIdx, Currency aShortfall);
    struct TReRequestSlot;
    // Inline: asked for every account of every request, and mostly answered from what is kept.
    bool AccountAllowedAt(TAnnualTaxationItem& aItem, TReRequestSlot& aSlot, TShortfallBracket* aTarget, int aLevel)
    {
        if (aLevel != 0)
            return true;
        // Against a target bracket the answer is fixed by the account's settings and
        // the bracket, so it is worked out once for the months of the year.
        if (aTarget != nullptr)
            return FAllowed.Answer(aTarget, aSlot.Index, [&] { return AccountAllowedAtRate(aItem, aSlot, aTarget); });
        // Without one it is asked at the year's marginal bracket, which only a posting moves.
        if (FMarginalOf != &aItem)
            FindMarginal(aItem);
        return FAllowedAtMarginal.Answer(&aItem, aSlot.Index,
                                         [&] { return AccountAllowedAtRate(aItem, aSlot, nullptr); });
    }
    bool AccountAllowedAtRate(TAnnualTaxationItem& aItem, TReRequestSlot& aSlot, TShortfallBracket* aTarget);
    // The year's marginal bracket after a posting; the answers at it stay when it did.
    void FindMarginal(const TAnnualTaxationItem& aItem);
    // aShortfall in cents. Inline: asked again after every draw of a request.
    Currency AmountToFund(Currency aShortfall, const TShortfallBracket* aTarget) const
    {
        return aTarget != nullptr ? std::min(aShortfall, aTarget->AfterTaxShortfall()) : aShortfall;
    }
    // A posting of nothing leaves aRemaining as it came: a taxed posting
    // leaves it in cents, and every caller that may post nothing starts it in
    // cents. Inline: half the postings are of an account that pays nothing
    // this month, which only shows its balance; nothing is taxed or split,
    // so it skips the taxed posting's frame and result. Only the month's
    // scheduled income and transfers may post nothing: the draws, year-end
    // distributions and tax transfers post what they got, over nothing, by
    // PostTaxedIncome itself.
    TPostedIncome PostBracketIncome(TRetireAccountRequestType aType, TAnnualTaxationItem& aItem,
                                    Currency& aRemaining, TShortfallBracket* aTarget, int aIdx,
                                    double aPercentTaxable, Currency aPreTax, TRetireAccount* aAct,
                                    bool aIgnoreExcess, std::size_t aMayHold = SIZE_MAX)
    {
        if (aPreTax == Currency()) {
            PostBalanceOnly(FMonths[aIdx], aType, aIdx, aAct, aMayHold);
            return {};
        }
        return PostTaxedIncome(aType, aItem, aRemaining, aTarget, aIdx, aPercentTaxable, aPreTax, aAct,
                               aIgnoreExcess, aMayHold);
    }
    // aMonth: the table's month aIdx, which the callers have at hand.
    // aMayHold: how many of the month's first entries may be the account's
    // (PostingEntry); the rest are known to be other accounts'.
    // Inline, forced, into the callers that may post nothing: a month posts
    // a balance for most accounts that pay nothing, and the call's frame cost
    // as much as the posting.
    [[gnu::always_inline]] void PostBalanceOnly(TRetireValuesTimePeriod& aMonth, TRetireAccountRequestType aType,
                                                int aIdx, TRetireAccount* aAct, std::size_t aMayHold);
    // aEntryAt (optional): where the account's entry of a month stood the last
    // time it was posted, tried before the search, and left where it is now:
    // a re-requested account's entry mostly keeps its place month to month.
    TPostedIncome PostTaxedIncome(TRetireAccountRequestType aType, TAnnualTaxationItem& aItem,
                                  Currency& aRemaining, TShortfallBracket* aTarget, int aIdx,
                                  double aPercentTaxable, Currency aPreTax, TRetireAccount* aAct,
                                  bool aIgnoreExcess, std::size_t aMayHold = SIZE_MAX,
                                  std::size_t* aEntryAt = nullptr);
    // PostTaxedIncome forced inline into the month's scheduled income, which
    // makes most postings: there, with no target and the request type fixed,
    // the split's target paths drop out and the call's frame goes (measured
    // cheaper; inlined into the requests too, it measured dearer).
    // aMonth: the table's month aIdx, which the scheduled income has at hand.
    // aCapGains and aHighestTiers: the account's tax model is capital gains,
    // and it spreads its income over the highest brackets first (read only
    // without a target); the scheduled income has them from its slots.
    // HintedEntry: the entry is looked for as aEntryAt says; left out of the
    // scheduled income's copy, which has no hint and carries none of its code.
    // Targeted: aTarget may be a bracket; false in the scheduled income's
    // copy, which leaves the split's target paths out (SplitWithdrawal).
    template <bool HintedEntry = false, bool Targeted = true>
    [[gnu::always_inline]] TPostedIncome PostTaxedIncomeInline(TRetireValuesTimePeriod& aMonth,
                                                               TRetireAccountRequestType aType,
                                                               TAnnualTaxationItem& aItem, Currency& aRemaining,
                                                               TShortfallBracket* aTarget, int aIdx,
                                                               double aPercentTaxable, Currency aPreTax,
                                                               TRetireAccount* aAct, bool aIgnoreExcess,
                                                               std::size_t aMayHold, bool aCapGains,
                                                               bool aHighestTiers, TSplitMemo* aMemo = nullptr,
                                                               std::size_t* aEntryAt = nullptr);
    void DepositExcess(TRetireAccount* aAct, TRetireAccountRequestType aType, Currency aExcess, TDateTime aDate);
    // The side fund's balances from table month aIdx on, into the table.
    void CopySideFundBalances(int aIdx);
    void TaxTransfers(TAnnualTaxationItem& aItem, int aIdx, std::array<bool, 3> aMethods);
    TRetireAccount* FindDistAct(const QString& aInternalName) const;

    // How an account is taxed; its settings fix that for the pass.
    static TGrossUpTaxation TaxationOf(const TRetireAccount* aAct)
    {
        if (aAct->IsFullyTaxable())
            return TGrossUpTaxation::FullyTaxable;
        return aAct->IsTaxable() ? TGrossUpTaxation::PartlyTaxable : TGrossUpTaxation::NonTaxable;
    }
    // Inline: every account is asked it every month.
    static double GrossUpPercent(TGrossUpTaxation aTaxation, TRetireAccount* aAct, TDateTime aDate)
    {
        switch (aTaxation) {
        case TGrossUpTaxation::FullyTaxable:
            return 1;
        case TGrossUpTaxation::NonTaxable:
            return 0;
        case TGrossUpTaxation::PartlyTaxable:
            break;
        }
        return aAct->PercentTaxableForDate(aDate);
    }
    static double GrossUpPercent(TRetireAccount* aAct, TDateTime aDate)
    {
        return GrossUpPercent(TaxationOf(aAct), aAct, aDate);
    }
    // Inline, forced, into the request that grosses up every draw.
    [[gnu::always_inline]] Currency GrossUp(TRetireAccount* aAct, TGrossUpTaxation aTaxation, bool aCapGains,
                                            Currency aAmount, double aRate, TDateTime aDate, double& aPercent) const;
    // Inline, forced: asked at the start of every request.
    [[gnu::always_inline]] TRetireAccountRequestType LowType(const TRetireValuesTimePeriod& aMonth) const;
    std::size_t OwnerContextIndex(const TRetireAccount* aAct) const;
    TRetireActRequestContext& OwnerContext(const TRetireAccount* aAct);
    // Inline: asked of every account in every loop of the pass.
    bool IsSideFund(const TRetireAccount* aAct) const { return aAct == &FSideFund; }
    TRetireTaxWiseDistPriority TaxWisePriorityOf(TRetireAccount* aAct) const;
    // A re-requested account that draws from the month's balance only, with
    // the months of the year being funded its ledger was found empty in (a bit
    // per month from the year's first). During a year's requests only a draw
    // takes money out of these ledgers and nothing puts any in (excess goes to
    // the side fund, transfers run at the year's end), so a month found empty
    // stays empty. Cleared when the year's requests start and by a draw of
    // the account itself; built afresh by every run.
    struct TBalanceOnlyAct
    {
        TEmptyLedgerMonth Month;
        std::uint32_t EmptyMonths = 0;
    };
    // Null for an account that may draw more than its month's balance.
    TBalanceOnlyAct* BalanceOnlyOf(const TRetireAccount* aAct)
    {
        for (TBalanceOnlyAct& known : FBalanceOnlyActs)
            if (known.Month.Act() == aAct)
                return &known;
        return nullptr;
    }
    void ForgetEmptyMonths()
    {
        FEmptyMonthsSeen = 0;
        for (TBalanceOnlyAct& known : FBalanceOnlyActs)
            known.EmptyMonths = 0;
    }
    // Whether aSlot's ledger was found empty in the month of aMonthBit, and
    // is not dirty since.
    static bool KnownEmptyAt(const TReRequestSlot& aSlot, std::uint32_t aMonthBit)
    {
        const TBalanceOnlyAct* known = aSlot.BalanceOnly;
        return known != nullptr && (known->EmptyMonths & aMonthBit) != 0 && !aSlot.Act->Dirty();
    }
    // The bit of the year's month aMonth (0 its first) among a balance-only
    // account's empty months; a calendar year has twelve, so none is kept past 32.
    static std::uint32_t YearMonthBit(int aMonth) { return aMonth >= 0 && aMonth < 32 ? std::uint32_t{1} << aMonth : 0; }
    bool IgnoreExcess() const { return FHost.HandleExcessIncome == rheiIgnore; }
    double CapGainsRate() const;
    // The models' dollar model, found once a pass: the months ask for it by the hundred.
    const TRetireIncomeDollarModel& Dollar() const;

    TTaxWisePassHost& FHost;
    mutable const TRetireIncomeDollarModel* FDollar = nullptr;
    TRetireValuesMonthlyMonies& FMonths;
    TAnnualTaxationItems& FItems;
    TRetireSideFundAct& FSideFund;
    TRetireActDistMgr& FDistMgr;
    std::vector<TRetireAccount*> FDistActs;
    // From an account's start to its last payment; the side fund's holds every date.
    struct TDistSpan
    {
        TDateTime Start = -std::numeric_limits<TDateTime>::infinity();
        TDateTime End = std::numeric_limits<TDateTime>::infinity();

        bool Holds(TDateTime aDate) const { return !(Start > aDate || aDate > End); }
    };
    // What the month's scheduled income asks of each of FDistActs, in their
    // order, held together: its span, how it is taxed and which context pays
    // it, which its settings fix for the pass.
    struct TDistSlot
    {
        TRetireAccount* Act = nullptr;
        TDistSpan Span;
        // How the percent handed to its request is looked up: as its taxation,
        // or not at all (as untaxed) where the request writes the percent itself.
        TGrossUpTaxation PercentLookup = TGrossUpTaxation::NonTaxable;
        // The owner's context among the run's (FContexts stays put for the run).
        TRetireActRequestContext* Context = nullptr;
        // Taxed as capital gains; spread over the highest brackets first.
        bool CapGains = false;
        bool HighestTiers = false;
        // Its scheduled postings' last answers; every run starts without.
        TSplitMemo Memo;
    };
    std::vector<TDistSlot> FDistSlots;
    TRetireAccounts FReRequestActs;
    std::vector<TRetireAccount*> FTaxTransferActs;
    std::vector<TRetireAccount*> FTransferActs;
    // Fills the contexts of month aIdx, the table's aMonth. Inline, forced:
    // asked every month, and its call cost a quarter of the fill.
    [[gnu::always_inline]] void FillMonthContexts(const TRetireValuesTimePeriod& aMonth, int aIdx);
    std::array<TRetireActRequestContext, 2> FOwnContexts;
    // The contexts the accounts are asked in: the analysis's, or the pass's own.
    std::array<TRetireActRequestContext, 2>* FContexts = &FOwnContexts;
    int FContextIdx = -1;
    // Reused for every request so no month allocates a list of its own.
    TRetireUpdatedBalances FUpdated;
    // The tiers of the income being posted, reused by every posting.
    TTaxBracketTiers FPostTiers;
    // Each paying account's tax-wise priority, which its settings fix for the pass.
    std::vector<std::pair<TRetireAccount*, TRetireTaxWiseDistPriority>> FPriorities;
    // The re-requested accounts that draw from the month's balance only.
    std::vector<TBalanceOnlyAct> FBalanceOnlyActs;
    // What a request asks of each re-requested account, read once a run: an
    // account's kind, taxation, owner, start and ledger stay for the run.
    struct TReRequestSlot
    {
        TRetireAccount* Act = nullptr;
        // Its place among the slots, the key of its kept answers.
        std::size_t Index = 0;
        // Null unless it draws from the month's balance only.
        TBalanceOnlyAct* BalanceOnly = nullptr;
        const TActRetireMonths* Ledger = nullptr;
        TDateTime Start = 0;
        std::size_t Context = 0;
        TGrossUpTaxation Taxation = TGrossUpTaxation::NonTaxable;
        bool SideFund = false;
        bool Taxable = false;
        bool CapGains = false;
        // Where its entry stood in the month of its last draw (PostTaxedIncome's aEntryAt).
        std::size_t EntryAt = 0;
        // Under the account-type rule, whether it may pay by the bracket method
        // (-1 not asked yet) in the year FActTypeAllowedYear: the rule's answer
        // hangs only on the year, the method and the account.
        std::array<std::int8_t, 3> AllowedByMethod{-1, -1, -1};
        // Taxed in the year's brackets: taxable and not as capital gains.
        bool BracketTaxed() const { return Taxable && !CapGains; }
    };
    // One slot per re-requested account, in the order they were added (FBalanceOnlyActs is not resized after).
    std::vector<TReRequestSlot> FSlots;
    // The slots in the re-requested accounts' present order; matched again after every sort of them.
    std::vector<TReRequestSlot*> FSlotOrder;
    void BuildSlots();
    void MatchSlotOrder();
    // The year the slots' AllowedByMethod answers are of; 0 for none.
    int FActTypeAllowedYear = 0;
    // Every bit of their EmptyMonths, or more: most runs find no month empty.
    std::uint32_t FEmptyMonthsSeen = 0;
    // The year and method the re-requested accounts were last sorted for by
    // account type; forgotten by any other sort of them.
    struct TActTypeSort
    {
        bool Known = false;
        int Year = 0;
        TTaxWiseDistPrioirtyMethod Method{};

        void Forget() { Known = false; }
    };
    TActTypeSort FActTypeSort;
    // The orders the re-requested accounts took this run, by the account-type
    // list they follow: the accounts' kinds, names and retirement balances stay
    // for the run, so a list followed again gives the same order. Forgotten by
    // Run, which keeps their room.
    struct TActTypeOrder
    {
        const TTaxWiseDistPriorities* Order = nullptr;
        std::vector<TRetireAccount*> Sorted;
        // The same order as slots.
        std::vector<TReRequestSlot*> Slots;
    };
    // The first FActTypeOrderCount entries are this run's; the rest keep their room.
    std::vector<TActTypeOrder> FActTypeOrders;
    std::size_t FActTypeOrderCount = 0;
    // Whether each account may pay, kept while what the answers hang on stays;
    // by the account's slot: -1 not asked yet.
    struct TAllowedAnswers
    {
        const void* Of = nullptr;
        std::vector<std::int8_t> Known;

        void Forget() { Of = nullptr; }
        template <typename Work>
        bool Answer(const void* aOf, std::size_t aSlot, Work aWork)
        {
            if (aOf != Of) {
                Of = aOf;
                std::fill(Known.begin(), Known.end(), std::int8_t{-1});
            }
            std::int8_t& known = Known[aSlot];
            if (known < 0)
                known = aWork() ? 1 : 0;
            return known != 0;
        }
        // Room for a run's slots, every answer unknown.
        void Size(std::size_t aSlots)
        {
            Of = nullptr;
            Known.assign(aSlots, std::int8_t{-1});
        }
    };
    // Toward the bracket being funded.
    TAllowedAnswers FAllowed;
    // The marginal bracket of FMarginalOf's income, kept until the next posting.
    const TAnnualTaxationItem* FMarginalOf = nullptr;
    double FMarginal = 0;
    // At FMarginal, in the year they were asked in: an answer hangs only on the
    // year, the account and the bracket. Forgotten when a posting moves the bracket.
    TAllowedAnswers FAllowedAtMarginal;
    // The side fund holds nothing in the year being funded: set before its
    // requests, cleared by any deposit into it.
    bool FSideFundEmpty = false;
    // Where the walk of the side fund's ledger for the last year started.
    int FSideFundScanPos = 0;

    // ---- The years' set-up, kept from one run to the next.
    // Each year's schedule before its untaxed expenses are deducted: the
    // first year's schedule inflated a year at a time, its rates adjusted in
    // the tax-factor year. Kept while every input of that chain stays: the
    // first year's schedule, the years, the tax-factor year and rate, the top
    // rate and the retirement inflation. An edit of the tax settings or
    // inflation refills it; so does a run that stopped part-way.
    struct TKeptYearTiers
    {
        bool Known = false;
        TTaxTableTiers First;
        std::vector<int> YearIndexes;
        int FactorYear = 0;
        double FactorRate = 0;
        double MaxRate = 0;
        double Inflation = 0;
        std::vector<TTaxTableTiers> Years;
        // Each year's need split under its schedule.
        std::vector<TAnnualTaxationItem::TNeedSplitKept> Needs;
    };
    TKeptYearTiers FKeptYearTiers;
    // The first year's schedule as the run reads it, inflated a year at a time
    // when the kept schedules do not hold; kept for its room.
    TTaxTableTiers FYearTiersWork;
    // Whether the kept schedules are of aFirst and this run's years and settings.
    bool KeptYearTiersHold(const TTaxTableTiers& aFirst, int aFactorYear, double aFactorRate) const;

    // The months of the year being funded (a bit per month from its first,
    // as YearMonthBit) whose shortfall was read as nothing. From the year's
    // first request to its split a posting only adds to a month's need
    // income (a payment's used parts are never negative) and the need
    // stays, so a month found funded stays funded: the walks of the later
    // brackets, the remaining funding and the split pass it by unread.
    // Cleared when the year's requests start.
    std::uint32_t FFundedMonths = 0;
    // The month's shortfall as the walks compare it with nothing: nothing for
    // a month found funded, else read (and its bit set when funded).
    Currency WalkShortfall(const TAnnualTaxationItem& aItem, int aIdx);
    // The months of the year (bits as YearMonthBit) NothingToDraw found so
    // since the last draw was tried. Within a year's requests what it hangs
    // on (the side fund's deposits and emptiness, the accounts found empty,
    // their dirt, the month's low type) moves only by a draw and what it
    // posts or deposits, so until a draw a request of such a month ends as
    // soon as made: the walks pass it by. Cleared when the year's requests
    // start, whenever a draw is tried and at the year's end.
    std::uint32_t FNothingMonths = 0;
};
