// The month-by-month pass for the tax methods "none" and "flat tax". Year by
// year every account first pays its scheduled income and the month's
// transfers are made; then each month's shortfall is asked of the accounts in
// the tax-neutral distribution order, request type by request type (spread
// evenly over the balances when asked), after this year's side-fund deposits.
// Final distributions of buckets and the year-end RMDs follow; income above
// the need goes to the side fund or is ignored, as the settings say.

#include "engine/projection/analysis/TaxNeutralPass.h"

#include "engine/projection/analysis/RetireSavingValues.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTxs.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/TransferPosting.h"
#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireActTaxInfo.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The whole day of a date: the conversion drops the time of day as trunc
// would, without its cost on every account of every month.
int TaxNeutralDay(TDateTime aDate) { return static_cast<int>(aDate); }

TTaxNeutralWindow TaxNeutralWindowOf(TRetireAccount* aAct)
{
    return {TaxNeutralDay(aAct->StartDate()), TaxNeutralDay(aAct->DistEndDate())};
}

// BalanceForDate(true, aDate) of a posting, its ledger's part here: the
// ledger's inline lookup finds the month just paid without the account's
// out-of-line call. A date before the ledger's first month asks the account.
inline Currency PostedBalance(TRetireAccount* aAct, TDateTime aDate)
{
    const TActRetireMonths& ledger = aAct->MonthlyValues();
    if (ledger.StartsBy(aDate))
        return ledger.BalanceForDate(aDate);
    return aAct->BalanceForDate(true, aDate);
}

} // namespace

TTaxNeutralPass::TTaxNeutralPass(TRetireSavingValues& aValues)
    : FValues(aValues), FCalcs(aValues.RetireCalcs()), FMonths(aValues.MonthlyTable()),
      FSideFund(aValues.SideFundAct()), FSettings(aValues.Settings()), FModels(aValues.IncomeModels()),
      FDistMgr(aValues.DistMgr())
{
}

int TTaxNeutralPass::OwnerContextIndex(const TRetireAccount* aAct) const
{
    return std::min(TRetireSavingValues::OwnerIndex(aAct), FCalcs.HighCS());
}

TRetireActRequestContext& TTaxNeutralPass::OwnerContext(const TRetireAccount* aAct)
{
    return FValues.MonthContext(OwnerContextIndex(aAct));
}

void TTaxNeutralPass::ForgetLastRun()
{
    FRequestActs.Clear();
    FReRequestActs.Clear();
    FTransferActs.Clear();
    FFinalDistActs.clear();
    FEmptyMonthSkips.clear();
    FReRequestSkips.clear();
    FRequestContexts.clear();
    FRequestWindows.clear();
    FRequestMemos.clear();
    FReRequestWindows.clear();
    FNextFinalDist = 0;
    FCustomExpenses = nullptr;
}

bool TTaxNeutralPass::PostSortApplies() const
{
    if (!FCalcs.Advanced())
        return false;
    const int year = FCalcs.FirstRetireYear();
    switch (FCalcs.GetTaxWiseMode()) {
    case 1:
        return FDistMgr.TaxWise().ActType().GetHasPostRetirementSortOrder(year);
    case 2:
        return FDistMgr.TaxWise().ActBracket().GetHasPostRetirementSortOrder(year);
    default:
        return FDistMgr.TaxNeutral().GetHasPostRetirementSortOrder(year);
    }
}

void TTaxNeutralPass::BuildLists()
{
    FValues.CalculateAccountsFirst();
    TRetireAccounts& all = FValues.Accounts();

    const bool sourcesAllowed = FIncludeAllocSources || !FCalcs.ActMgr().Transfers().GetHasTransfers();
    const TRetireAllocActs& alloc = FCalcs.IncomeAllocActs();
    // The request accounts are sorted in the scratch list, which then holds
    // the copy the calculations below walk: no list of their own to sort.
    std::vector<TRetireAccount*>& sorted = FCalculateOrder;
    sorted.clear();
    for (TRetireAccount* act : all) {
        if (!act->Active())
            continue;
        if (act->ActHasDist() &&
            (sourcesAllowed || (!alloc.IsWithdrawalSource(act) && !act->IsIncomeAllocAccount())))
            sorted.push_back(act);
        if (act->HasTransferTxs())
            FTransferActs.Add(act);
    }
    TRetireSavingValues::SortByAccountOrder(sorted);
    for (TRetireAccount* act : sorted)
        FRequestActs.Add(act);
    for (TRetireAccount* act : FRequestActs)
        FRequestContexts.push_back(OwnerContextIndex(act));
    const std::vector<TRetireAccount*>& requestActs = FRequestActs.List();
    FRequestActsDistinct = true;
    for (std::size_t a = 0; a < requestActs.size() && FRequestActsDistinct; ++a)
        FRequestActsDistinct = std::find(requestActs.begin() + static_cast<std::ptrdiff_t>(a) + 1, requestActs.end(),
                                         requestActs[a]) == requestActs.end();

    for (TRetireAccount* act : FRequestActs)
        if (act->IsIncomeAllocAccount() && act->DistEndDate() > 0)
            FFinalDistActs.push_back(act);
    std::stable_sort(FFinalDistActs.begin(), FFinalDistActs.end(), [](TRetireAccount* l, TRetireAccount* r) {
        return TaxNeutralDay(l->DistEndDate()) < TaxNeutralDay(r->DistEndDate());
    });

    // The copy of the list sorted above: a calculation may change the list.
    for (TRetireAccount* act : FCalculateOrder)
        if (act->Dirty())
            act->Calculate();
    // Calculated, so their dates hold for the run: nothing in a run changes an
    // account's set-up. ForgetLastRun emptied the list.
    for (TRetireAccount* act : FRequestActs)
        FRequestWindows.push_back(TaxNeutralWindowOf(act));
    FRequestMemos.assign(FRequestActs.List().size(), TFlatTaxMemo{});
    for (TRetireAccount* act : FRequestActs)
        if (act->Active() && act->AllowReRequest())
            FReRequestActs.Add(act);
    FDistMgr.TaxNeutral().SortRetireActs(FReRequestActs);
    for (TRetireAccount* act : FReRequestActs)
        if (TEmptyLedgerMonth::Applies(act))
            FEmptyMonthSkips.push_back({TEmptyLedgerMonth(act), true});
    MatchEmptyMonthSkips();
}

void TTaxNeutralPass::MatchEmptyMonthSkips()
{
    FReRequestSkips.clear();
    FReRequestWindows.clear();
    // The accounts' dates are fixed for the run: a re-sort reads them again
    // for the re-request order.
    for (TRetireAccount* act : FReRequestActs) {
        FReRequestWindows.push_back(TaxNeutralWindowOf(act));
        TEmptyMonthSkip* found = nullptr;
        for (TEmptyMonthSkip& skip : FEmptyMonthSkips)
            if (skip.Month.Act() == act) {
                found = &skip;
                break;
            }
        FReRequestSkips.push_back(found);
    }
}

void TTaxNeutralPass::Run(bool aIncludeAllocSources)
{
    const QScopedValueRollback<bool> running(FRunning, true);
    // What points into the last run goes first.
    ForgetLastRun();
    FIncludeAllocSources = aIncludeAllocSources;
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("CalcTaxNeutralIncome"));
    FHighType = FDistMgr.HighRequestType();
    FFlatTax = FSettings.TaxMethod() == rtmFlatTax;
    FFlatRate = FModels.FlatTaxMultiplyRate();
    FFlatRatePercent = FModels.FlatTaxRate();
    FExcess = FSettings.HandleExcessIncome();
    // Account settings stay as they are for the run.
    FInheritedSavings = FValues.HasInheritedSavings();
    BuildLists();
    FPostSort = PostSortApplies();
    if (TRetireNeedBase* model = FModels.ActiveModel(); model && model->CustomExpenses().HasActiveExpenses())
        FCustomExpenses = &model->CustomExpenses();

    FMonths.ForgetDeferredBalances();
    bool firstMonth = true;
    for (const TRetireYearIndex& year : FMonths.AnnualIndexes()) {
        FSideFund.ClearCurrYearDeposits();
        for (int i = year.StartIdx; i <= year.EndIdx; ++i)
            ScheduledIncome(i);
        for (int i = year.StartIdx; i <= year.EndIdx; ++i) {
            ShortfallRequests(i, firstMonth);
            firstMonth = false;
        }
    }
    // The last year's, when the table ends before its December.
    FMonths.SpreadDeferredBalances();
    FValues.CopyPeriodBalances(FRequestActs);
    for (TRetireAccount* act : FRequestActs)
        act->MonthlyValues().UpdateTotals();
}

void TTaxNeutralPass::ScheduledIncome(int aIdx)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    for (int cs = 0; cs <= FCalcs.HighCS(); ++cs)
        FValues.FillMonthContext(cs, month);
    if (FCustomExpenses)
        FCustomExpenses->ExpensesForDates(month, month.CustomExpenses());
    Currency remaining = RoundCurrencyToCents(month.TotalNeed());

    if (!FTransferActs.IsEmpty()) {
        TRetireActTxs txs;
        for (TRetireAccount* act : FTransferActs)
            act->AddMonthTxs(OwnerContext(act), txs);
        Currency total;
        for (int t = 0; t < txs.Count(); ++t)
            total += txs.Items(t).Amount;
        if (total > Currency())
            PostTransactions(aIdx, txs);
    }

    const TDateTime date = month.Date();
    const int day = TaxNeutralDay(date);
    const std::vector<TRetireAccount*>& requestActs = FRequestActs.List();
    // The scheduled payments come first into a month's lists (but for a
    // transfer's taxes), each account once, and nothing else writes them in
    // this loop (a request writes its ledger; an excess goes to the account's
    // own entry or to the side fund's ledger): when the lists start empty,
    // every posting here opens its account's entry and tax entry.
    const bool fresh = FRequestActsDistinct && month.Accounts().Count() == 0 && month.ActTaxes().Count() == 0;
    for (std::size_t a = 0; a < requestActs.size(); ++a) {
        TRetireAccount* act = requestActs[a];
        const bool side = act == &FSideFund;
        if (!side && !FRequestWindows[a].Contains(day))
            continue;
        // A month that pays nothing keeps the share it is handed: under a flat
        // tax the account's own, so an account taxed above its cost stays in
        // the balances at life expectancy, which are split by it.
        double percent = FFlatTax ? act->PercentTaxableForDate(date) : 0.0;
        const Currency amount = WholeCentsOrRounded(act->RequestFunds(FValues.MonthContext(FRequestContexts[a]), percent));
        PostActIncome(rartRequired, act, month, amount, FFlatTax ? percent : 0.0, remaining, fresh, &FRequestMemos[a]);
    }
    if (remaining < Currency() && FExcess != rheiIgnore)
        month.AddBalanceToAct(&FSideFund, -remaining);
}

void TTaxNeutralPass::ShortfallRequests(int aIdx, bool aFirstMonthOfRun)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    if (FPostSort && (month.Month() == 1 || aFirstMonthOfRun)) {
        FDistMgr.TaxNeutral().SortRetireActs(month.Year(), FReRequestActs);
        MatchEmptyMonthSkips();
    }

    // The need less every after-tax income but transfers: the entries keep
    // what covers need, which leaves out only guaranteed adjustments besides,
    // and this pass posts none (a month holds only its scheduled payments so
    // far, and transfers go to the month's transfer list).
    Currency remaining = month.TotalNeed() - month.Accounts().NeedIncome();
    // The month's Shortfall() is this same difference with a dime's
    // tolerance: compared here rather than summed again.
    if (remaining > TRetireValuesTimePeriod::ShortfallTolerance) {
        const TRetireAccountRequestType low = FValues.LowType(month, FReRequestActs, FInheritedSavings);
        for (int t = low; t <= FHighType && remaining > Currency(); ++t) {
            auto type = static_cast<TRetireAccountRequestType>(t);
            Currency evenTotal;
            if (FValues.EvenDistributions() && t == low) {
                FEvenActs.clear();
                for (TRetireAccount* act : FReRequestActs) {
                    const TActRetireMonths& ledger = act->MonthlyValues();
                    if (act->HasBalance() && !ledger.IsEmpty() && ledger.Last().Balance() > Currency()) {
                        FEvenActs.push_back(act);
                        evenTotal += ledger.Last().Balance();
                    }
                }
                // An even turn draws restricted money, and so does the turn after it.
                type = rartRestrictedNeed;
                if (evenTotal > Currency())
                    RequestTurn(aIdx, type, true, evenTotal, remaining);
            }
            if (remaining > Currency())
                RequestTurn(aIdx, type, false, evenTotal, remaining);
        }
    }
    FinalDistribution(aIdx, remaining);
    if (month.Month() == 12) {
        // A year-end minimum changes the December balance unlisted: the
        // table takes the months as the year's requests left them.
        FMonths.SpreadDeferredBalances();
        YearEnd(aIdx, remaining);
    }
    if (remaining < Currency() && FExcess != rheiIgnore)
        month.AddBalanceToAct(&FSideFund, -remaining);
}

void TTaxNeutralPass::RequestTurn(int aIdx, TRetireAccountRequestType aType, bool aEvenTurn, Currency& aEvenTotal,
                                  Currency& aRemaining)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    const TDateTime date = month.Date();
    if (aType == rartRestrictedNeed && FSideFund.HasDepositsForDate(date)) {
        FUpdated.Clear();
        const Currency drawn = RoundCurrencyToCents(FSideFund.WithdrawCurrYearDeposits(&FUpdated, aRemaining, date));
        // The later months of the year were filled before this draw: they hold the fund's new balances.
        FMonths.SpreadUpdatedBalances(&FSideFund, aIdx, FUpdated);
        if (drawn > Currency()) {
            month.AddAccount(&FSideFund, aType, drawn, Currency(), Currency(), drawn,
                             FSideFund.BalanceForDate(true, date));
            aRemaining -= drawn;
        }
        if (aRemaining <= Currency())
            return;
    }
    const int day = TaxNeutralDay(date);
    const std::vector<TRetireAccount*>& reRequestActs = FReRequestActs.List();
    for (std::size_t a = 0; a < reRequestActs.size(); ++a) {
        TRetireAccount* act = reRequestActs[a];
        if (!aEvenTurn && aType == rartRMDRequirements && !act->HasRMDMoney())
            continue;
        if (!FReRequestWindows[a].Contains(day) || !act->MonthlyValues().DateInRange(date))
            continue;
        // An even turn still takes each balance it counted off its total.
        TEmptyMonthSkip* skip = aEvenTurn ? nullptr : FReRequestSkips[a];
        if (skip && skip->DrewNothing && skip->Month.CannotDraw(aType, aIdx, date))
            continue;
        Currency request = aRemaining;
        if (aEvenTurn && aEvenTotal > Currency()) {
            const auto it = std::find(FEvenActs.begin(), FEvenActs.end(), act);
            if (it == FEvenActs.end()) {
                request = Currency();
            } else {
                const Currency balance = act->MonthlyValues().Last().Balance();
                request = EvenDistributionShare(balance, aEvenTotal, aRemaining);
                aEvenTotal -= balance;
            }
        }
        double percent = 0;
        if (FFlatTax && request > Currency()) {
            percent = act->PercentTaxableForDate(date);
            if (percent > 0)
                request = FlatTaxGrossUp(request, percent, FFlatRate);
        }
        Currency balance;
        FUpdated.Clear();
        double asked = percent;
        const Currency amount = WholeCentsOrRounded(act->ReRequestFunds(aType, date, request, asked, balance, &FUpdated));
        if (skip)
            skip->DrewNothing = amount <= Currency();
        if (amount > Currency())
            PostActIncome(aType, act, month, amount, percent, aRemaining);
        // A draw lists its ledger's months to the year's last, which the
        // year's payments made: they are written once, at the year's end, as
        // nothing in the pass reads an account's balance there. The side
        // fund's are read and added to as the year goes, and a bucket's
        // ledger takes deposits no request lists.
        if (act == &FSideFund || act->IsIncomeAllocAccount())
            FMonths.SpreadUpdatedBalances(act, aIdx, FUpdated);
        else
            FMonths.DeferUpdatedBalances(act, act->MonthlyValues(), aIdx, FUpdated);
        if (aRemaining <= Currency())
            return;
    }
}

void TTaxNeutralPass::FinalDistribution(int aIdx, Currency& aRemaining)
{
    if (FNextFinalDist >= FFinalDistActs.size())
        return;
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    const TDateTime date = month.Date();
    TRetireAccount* act = FFinalDistActs[FNextFinalDist];
    // A bucket whose end falls between two month ends pays out at the next one
    // rather than holding up the buckets behind it.
    if (TaxNeutralDay(act->DistEndDate()) > TaxNeutralDay(date))
        return;
    ++FNextFinalDist;
    double percent = 0;
    Currency balance;
    const Currency amount = RoundCurrencyToCents(act->ReRequestFunds(rartFinalDist, date, Currency(), percent, balance, nullptr));
    if (amount > Currency())
        PostActIncome(rartFinalDist, act, month, amount, PercentTaxable(act, date), aRemaining);
}

void TTaxNeutralPass::YearEnd(int aIdx, Currency& aRemaining)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    const TDateTime date = month.Date();
    const int day = TaxNeutralDay(date);
    for (TRetireAccount* act : FRequestActs) {
        if (!(TaxNeutralDay(act->StartDate()) < day) || !act->HasRMDMoney())
            continue;
        const Currency amount = RoundCurrencyToCents(act->GetEOYRMDDist(date));
        if (amount > Currency())
            PostActIncome(rartRMDRequirements, act, month, amount, PercentTaxable(act, date), aRemaining);
    }
    if (FExcess != rheiSideFundForYear)
        return;
    FAdjBalances.Clear();
    FSideFund.GetYearEndAdjBalances(FAdjBalances);
    if (FAdjBalances.Count() == 0)
        return;
    // What is left of this year's deposits goes back to the accounts that made
    // them as ignored income; money the fund held before stays in it.
    month.Accounts().UpdateBalance(&FSideFund, FSideFund.BalanceForDate(true, date));
    for (int i = 0; i < FAdjBalances.Count(); ++i)
        month.AddIgnoredIncome(FAdjBalances[i].Act, FAdjBalances[i].Balance);
}

Currency TTaxNeutralPass::PostActIncome(TRetireAccountRequestType aType, TRetireAccount* aAct,
                                        TRetireValuesTimePeriod& aMonth, Currency aPreTax, double aPercentTaxable,
                                        Currency& aRemaining, bool aNew, TFlatTaxMemo* aMemo)
{
    const TDateTime date = aMonth.Date();
    const TPostedIncome posted =
        PostTaxNeutralPayment(aPreTax, aPercentTaxable, FFlatTax, FFlatRate, FExcess == rheiIgnore, aRemaining, aMemo);
    if (posted.Ignored > Currency())
        aMonth.AddIgnoredIncome(aAct, posted.Ignored);
    const Currency balance = PostedBalance(aAct, date);
    if (aNew)
        aMonth.Accounts().AddNew(aAct, aType, posted.PreTax, posted.Taxable, posted.AfterTaxUsed,
                                 posted.NonTaxableUsed, balance);
    else
        aMonth.AddAccount(aAct, aType, posted.PreTax, posted.Taxable, posted.AfterTaxUsed, posted.NonTaxableUsed,
                          balance);
    if (FFlatTax)
        aMonth.ActTaxes().AddUnlessNone(aNew, aAct, posted.PreTax, posted.Taxable, posted.AfterTax, posted.Taxes,
                                        posted.NonTaxable, FFlatRatePercent);
    if (posted.Excess > Currency())
        PlaceExcess(aType, aAct, aMonth, posted.Excess, aRemaining);
    return posted.Used();
}

void TTaxNeutralPass::PlaceExcess(TRetireAccountRequestType aType, TRetireAccount* aAct,
                                  TRetireValuesTimePeriod& aMonth, Currency aExcess, Currency& aRemaining)
{
    const TDateTime date = aMonth.Date();
    // A bucket keeps what it paid beyond the need, except what its final
    // distribution pays out; other kinds cannot take money back.
    if (aAct->IsIncomeAllocAccount() && aType != rartFinalDist) {
        aAct->DepositExcessFunds(date, aExcess);
        if (!aAct->MonthlyValues().IsEmpty())
            aMonth.Accounts().UpdateBalance(aAct, aAct->MonthlyValues().Last().Balance());
        aRemaining += aExcess;
    } else if (FExcess != rheiIgnore) {
        FSideFund.DepositExcess(aAct, aType, aExcess, date);
    }
}

void TTaxNeutralPass::PostTransactions(int aIdx, TRetireActTxs& aTxs)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    TTransferTaxes taxes;
    if (FFlatTax)
        taxes = [this, &month](const TRetireActTx& aTx, Currency aTaxable) {
            const Currency charged = CentsHalfEvenOf(aTaxable, FFlatRate);
            if (charged > Currency() && aTx.Source)
                month.ActTaxes().Add(aTx.Source, aTx.Amount, aTaxable, aTaxable - charged, charged,
                                     aTx.Amount - aTaxable, FFlatRatePercent);
            return charged;
        };
    PostMonthTransfers(month, aTxs, taxes);
}

void TRetireSavingValues::CalcTaxNeutralIncome(bool aIncludeAllocSources)
{
    // Kept for the room of its lists; a run nested in a run gets its own.
    if (FTaxNeutralPass && FTaxNeutralPass->Running()) {
        TTaxNeutralPass nested(*this);
        nested.Run(aIncludeAllocSources);
        return;
    }
    if (!FTaxNeutralPass)
        FTaxNeutralPass = std::make_unique<TTaxNeutralPass>(*this);
    FTaxNeutralPass->Run(aIncludeAllocSources);
}
