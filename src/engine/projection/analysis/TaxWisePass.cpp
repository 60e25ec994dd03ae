#include "engine/projection/analysis/TaxWisePass.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/analysis/TransferPosting.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "engine/projection/calcs/ProjectionRules.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireActTaxInfo.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/retirement/RetireTaxCalc.h"
#include "model/tax/tables/TaxTableTiers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

const Currency TaxWisePassBracketDone(0.05);

} // namespace

void SortTaxWiseDistActs(std::vector<TRetireAccount*>& aActs)
{
    TRetireSavingValues::SortByAccountOrder(aActs);
}

TTaxWisePass::TTaxWisePass(TTaxWisePassHost& aHost)
    : FHost(aHost),
      FMonths(*aHost.MonthlyValues),
      FItems(*aHost.Items),
      FSideFund(*aHost.SideFund),
      FDistMgr(*aHost.DistMgr)
{
}

QString TTaxWisePass::TargetNotFoundText()
{
    return QStringLiteral("Unable to perform transfer: target account not found");
}

QString TTaxWisePass::TargetRejectsDepositsText()
{
    return QStringLiteral("Unable to perform transfer: target account does not accept deposits.");
}

double TTaxWisePass::CapGainsRate() const
{
    return Dollar().EffectiveCapitalGainsRate();
}

const TRetireIncomeDollarModel& TTaxWisePass::Dollar() const
{
    if (!FDollar)
        FDollar = &FHost.IncomeModels->DollarModel();
    return *FDollar;
}

std::size_t TTaxWisePass::OwnerContextIndex(const TRetireAccount* aAct) const
{
    const TRetirePersonBase* person = aAct->HasPerson() ? aAct->Person() : nullptr;
    // Without a spouse only the client's context is filled: every account is paid in it.
    return FHost.HasSpouse && person != nullptr && person->ClientSpouse() == csSpouse ? 1 : 0;
}

TRetireActRequestContext& TTaxWisePass::OwnerContext(const TRetireAccount* aAct)
{
    return (*FContexts)[OwnerContextIndex(aAct)];
}

void TTaxWisePass::ForgetLastRun()
{
    // The adviser may have changed the models between runs.
    FDollar = nullptr;
    FContextIdx = -1;
    FContexts = FHost.ContextValues != nullptr ? &FHost.ContextValues->MonthContexts() : &FOwnContexts;
    FMarginalOf = nullptr;
    FMarginal = 0;
    FAllowed.Forget();
    FAllowedAtMarginal.Forget();
    FSideFundEmpty = false;
    FActTypeSort.Forget();
    FActTypeOrderCount = 0;
    FSideFundScanPos = 0;
}

void TTaxWisePass::Run()
{
    ForgetLastRun();
    FMonths.ForgetDeferredBalances();
    FHost.IncomeNeedBrackets->Clear();
    TTaxTableTiers& work = FYearTiersWork;
    FHost.IncomeModels->DollarModel().GetEffectiveTaxBrackets(FHost.FirstRetireYear, work, FHost.PreRetireInflation);
    if (FItems.Count() == 0)
        return;

    FItems.ClearYearLists();
    FDistActs.clear();
    FReRequestActs.Clear();
    FTaxTransferActs.clear();
    FTransferActs.clear();
    for (TRetireAccount* act : FHost.Accounts) {
        // Asked once: some kinds work it out from their dates.
        if (!act->Active())
            continue;
        if (act->ActHasDist())
            FDistActs.push_back(act);
        if (act->HasTransferTxs())
            FTransferActs.push_back(act);
    }
    SortTaxWiseDistActs(FDistActs);
    FDistSlots.clear();
    for (TRetireAccount* act : FDistActs)
        FDistSlots.push_back(TDistSlot{act, TDistSpan{},
                                       act->RequestSetsPercentTaxable() ? TGrossUpTaxation::NonTaxable : TaxationOf(act),
                                       &(*FContexts)[OwnerContextIndex(act)],
                                       act->TaxModel() == aitmCapitalGains, act->UsesHighestTaxTiers(), TSplitMemo{}});
    FPriorities.clear();
    FBalanceOnlyActs.clear();
    for (TRetireAccount* act : FDistActs) {
        FPriorities.emplace_back(act, ActTaxWisePriority(act));
        if (act->AllowReRequest()) {
            FReRequestActs.Add(act);
            if (TEmptyLedgerMonth::Applies(act))
                FBalanceOnlyActs.push_back(TBalanceOnlyAct{TEmptyLedgerMonth(act)});
        }
        if (act->SupportsTransferWithdrawals() && act->HasTaxTransfer()) {
            act->TaxTransferStartDateCalc = -1.0;
            act->TaxTransferStartYearsCalc = -1;
            act->TaxTransferDisabled = false;
            FTaxTransferActs.push_back(act);
        }
    }

    BuildSlots();
    SetUpYears(work);

    FHost.IncomeNeedBrackets->Update();
    if (FDistMgr.TaxWise().DistMethod() == twdcActBracket)
        FDistMgr.TaxWise().ActBracket().DefineDefaultActDist(FReRequestActs, *FHost.IncomeNeedBrackets,
                                                             CapGainsRate() * 100);
    MatchSlotOrder();

    // Each paying account's span, asked once: its dates come from its own
    // calculation, which nothing in the pass redoes.
    for (TDistSlot& slot : FDistSlots)
        if (!IsSideFund(slot.Act))
            slot.Span = TDistSpan{slot.Act->StartDate(), slot.Act->DistEndDate()};

    for (int i = 0; i < FItems.Count(); ++i)
        FundYear(FItems[i]);

    FItems.SortRates();
    FItems.ShortfallBrackets().Sort();

    FMonths.SpreadDeferredBalances();
    // Period balances from the ledgers, then the ledger totals.
    for (TRetireAccount* act : FDistActs) {
        TActRetireMonths& ledger = act->MonthlyValues();
        if (act->UpdatesPeriodBalances() && !ledger.IsEmpty()) {
            const int first = FMonths.IndexOfDate(ledger.First().Date());
            for (int k = 0; k < ledger.Count(); ++k) {
                int idx = first >= 0 ? first + k : -1;
                if (idx < 0 || idx >= FMonths.Count() || FMonths[idx].Date() != ledger[k].Date())
                    idx = FMonths.IndexOfDate(ledger[k].Date());
                if (idx >= 0)
                    FMonths[idx].Accounts().UpdateBalance(act, ledger[k].Balance());
            }
        }
        act->MonthlyValues().UpdateTotals();
    }
}

void TTaxWisePass::BuildSlots()
{
    FSlots.clear();
    for (TRetireAccount* act : FReRequestActs) {
        TReRequestSlot slot;
        slot.Act = act;
        slot.Index = FSlots.size();
        slot.BalanceOnly = BalanceOnlyOf(act);
        slot.Ledger = &act->MonthlyValues();
        slot.Start = act->StartDate();
        slot.Context = OwnerContextIndex(act);
        slot.Taxation = TaxationOf(act);
        slot.SideFund = IsSideFund(act);
        slot.Taxable = act->IsTaxable();
        slot.CapGains = act->TaxModel() == aitmCapitalGains;
        FSlots.push_back(slot);
    }
    FAllowed.Size(FSlots.size());
    FAllowedAtMarginal.Size(FSlots.size());
    FActTypeAllowedYear = 0;
    MatchSlotOrder();
}

void TTaxWisePass::MatchSlotOrder()
{
    FSlotOrder.clear();
    for (TRetireAccount* act : FReRequestActs)
        for (TReRequestSlot& slot : FSlots)
            if (slot.Act == act) {
                FSlotOrder.push_back(&slot);
                break;
            }
}

namespace {

// Every bound, rate, derived amount and description line alike: a year's
// schedule copies them all.
bool SameTaxTiers(const TTaxTableTiers& aLeft, const TTaxTableTiers& aRight)
{
    if (aLeft.Count() != aRight.Count() || aLeft.Description() != aRight.Description())
        return false;
    for (int i = 0; i < aLeft.Count(); ++i) {
        const TTaxTableTier& l = aLeft[i];
        const TTaxTableTier& r = aRight[i];
        if (l.Percent() != r.Percent() || l.High() != r.High() || l.Low() != r.Low() || l.BaseTax() != r.BaseTax()
            || l.BracketTax() != r.BracketTax() || l.BracketIncome1() != r.BracketIncome1()
            || l.PreTaxIncome() != r.PreTaxIncome() || l.AfterTaxLow() != r.AfterTaxLow()
            || l.AfterTaxHigh() != r.AfterTaxHigh())
            return false;
    }
    return true;
}

} // namespace

bool TTaxWisePass::KeptYearTiersHold(const TTaxTableTiers& aFirst, int aFactorYear, double aFactorRate) const
{
    const TKeptYearTiers& kept = FKeptYearTiers;
    if (!kept.Known || kept.FactorYear != aFactorYear || kept.FactorRate != aFactorRate
        || kept.MaxRate != FHost.TaxWiseMaxTaxRate || kept.Inflation != FHost.RetireInflation
        || kept.YearIndexes.size() != static_cast<std::size_t>(FItems.Count()))
        return false;
    for (int i = 0; i < FItems.Count(); ++i)
        if (kept.YearIndexes.at(static_cast<std::size_t>(i)) != FItems[i].YearIndex())
            return false;
    return SameTaxTiers(kept.First, aFirst);
}

void TTaxWisePass::SetUpYears(TTaxTableTiers& aWork)
{
    TRetireIncomeDollarModel& dollar = FHost.IncomeModels->DollarModel();
    TRetireNeedBase* active = FHost.IncomeModels->ActiveModel();
    const bool customExpenses = active != nullptr && active->HasCustomExpenses();
    const int factorYear = dollar.TaxFactorYear();
    const double factorRate = dollar.TaxFactorRatePercent();
    TKeptYearTiers& kept = FKeptYearTiers;
    // The schedules are built again only when an input of theirs changed.
    const bool keptTiers = KeptYearTiersHold(aWork, factorYear, factorRate);
    if (!keptTiers) {
        kept.Known = false;
        kept.First.Assign(aWork);
        kept.FactorYear = factorYear;
        kept.FactorRate = factorRate;
        kept.MaxRate = FHost.TaxWiseMaxTaxRate;
        kept.Inflation = FHost.RetireInflation;
        kept.YearIndexes.clear();
        kept.Years.resize(static_cast<std::size_t>(FItems.Count()));
        kept.Needs.resize(static_cast<std::size_t>(FItems.Count()));
    }
    for (int i = 0; i < FItems.Count(); ++i) {
        TAnnualTaxationItem& item = FItems[i];
        if (Trace::TraceLoggingOn())
            Trace::TraceMsg(QStringLiteral("Requesting funds in calendar year %1 [Index: %2]").arg(item.Year()).arg(i));
        FMonths.GetIndexesForYear(item.Year(), item.StartIdx, item.EndIdx);
        for (int m = item.StartIdx; m >= 0 && m <= item.EndIdx; ++m) {
            TRetireValuesTimePeriod& month = FMonths[m];
            if (customExpenses)
                active->CustomExpenses().ExpensesForDates(month, month.CustomExpenses());
            item.CustomExpenseItems().Add(month.CustomExpenses());
            // The custom expenses stay in the item's list: CalcNeed nets the
            // taxed ones and adds the untaxed ones, so Need holds the rest.
            item.AddNeed(month.TotalNeed() - month.CustomExpenses().TotalExpense());
        }
        TTaxTableTiers& year = kept.Years[static_cast<std::size_t>(i)];
        if (!keptTiers) {
            if (item.YearIndex() == factorYear)
                aWork.AdjRates(factorRate, FHost.TaxWiseMaxTaxRate);
            year.Assign(aWork);
            kept.YearIndexes.push_back(item.YearIndex());
        }
        item.TaxCalc().TaxTableTiers().Assign(year);
        const Currency untaxed = WholeCentsOrRounded(item.CustomExpenseItems().GetExpense(cettNotTaxed));
        if (untaxed > Currency())
            item.TaxCalc().TaxTableTiers().AddDeduction(untaxed);
        if (item.Year() <= FHost.BothRetiredYear && FHost.Salary) {
            item.SetSalary(csClient, FHost.Salary(csClient, item.Year()));
            if (FHost.HasSpouse)
                item.SetSalary(csSpouse, FHost.Salary(csSpouse, item.Year()));
        }
        item.CalcNeed(kept.Needs[static_cast<std::size_t>(i)], keptTiers);
        FHost.IncomeNeedBrackets->AddTiers(item.IncomeTaxTiers());
        // The next year's brackets; none follows the last.
        if (!keptTiers && i + 1 < FItems.Count())
            aWork.InflateBrackets(1 + FHost.RetireInflation / 100);
    }
    kept.Known = true;
}

void TTaxWisePass::FundYear(TAnnualTaxationItem& aItem)
{
    if (aItem.StartIdx < 0 || aItem.EndIdx < aItem.StartIdx)
        return;
    FSideFund.ClearCurrYearDeposits();
    const int firstDeposit = ScheduledIncome(aItem);
    if (firstDeposit >= 0)
        CopySideFundBalances(firstDeposit);

    BracketFunding(aItem);
    if (FDistMgr.TaxWise().DistMethod() == twdcActBracket) {
        FDistMgr.TaxWise().ActBracket().SortRetireActs(aItem.Year(), FReRequestActs, -1);
        MatchSlotOrder();
        FActTypeSort.Forget();
    }
    RemainingFunding(aItem);

    if (firstDeposit >= 0)
        CopySideFundBalances(firstDeposit);
    SplitMonthShortfalls(aItem);
    FItems.ShortfallBrackets().Add(aItem.ShortfallBrackets());
    for (int i = 0; i < aItem.IncomeTaxTiers().Count(); ++i)
        FItems.AddTaxRate(aItem.IncomeTaxTiers()[i].WithdrawalBracket());
    const TRetireTaxBracketIncomes& lines = aItem.BracketIncomes();
    for (int i = 0; i < lines.Count(); ++i)
        if (lines[i].BracketType() == tbicBracketIncome)
            FItems.AddWithdrawalRate(lines[i].TaxRate());
}

inline void TTaxWisePass::FillMonthContexts(const TRetireValuesTimePeriod& aMonth, int aIdx)
{
    if (FHost.ContextValues != nullptr) {
        FHost.ContextValues->FillMonthContexts(aMonth, FHost.HasSpouse);
    } else if (FHost.FillContexts) {
        FHost.FillContexts(aMonth, FOwnContexts);
    } else {
        return;
    }
    FContextIdx = aIdx;
}

int TTaxWisePass::ScheduledIncome(TAnnualTaxationItem& aItem)
{
    int firstDeposit = -1;
    // The year's months in one call: a call and frame a month measured dearer.
    for (int idx = aItem.StartIdx; idx <= aItem.EndIdx; ++idx) {
        TRetireValuesTimePeriod& month = FMonths[idx];
        if (Trace::TraceLoggingOn())
            Trace::TraceMsg(QStringLiteral("Requesting funds for month %1").arg(month.Month()));
        FillMonthContexts(month, idx);
        if (!FTransferActs.empty())
            MonthTransfers(aItem, idx);
        Currency remaining = WholeCentsOrRounded(month.TotalNeed());
        const TDateTime date = month.Date();
        // The host's setting, read once: the calls below could change it as far as the compiler knows.
        const bool ignoreExcess = IgnoreExcess();
        // Each slot is another of the run's accounts, and nothing else adds an
        // entry during the loop: an account's entry of the month, if any, was
        // there before the first slot posted (a transfer's, the side fund's).
        const std::size_t before = static_cast<std::size_t>(month.Accounts().Count());
        for (TDistSlot& slot : FDistSlots) {
            if (!slot.Span.Holds(date))
                continue;
            TRetireAccount* act = slot.Act;
            double percent = GrossUpPercent(slot.PercentLookup, act, date);
            const Currency amount = WholeCentsOrRounded(act->RequestFunds(*slot.Context, percent));
            if (amount <= Currency() && !act->HasBalance())
                continue;
            if (amount == Currency()) {
                PostBalanceOnly(month, rartRequired, idx, act, before);
                continue;
            }
            const TPostedIncome posted =
                PostTaxedIncomeInline<false, false>(month, rartRequired, aItem, remaining, nullptr, idx, percent,
                                                    amount, act, ignoreExcess, before, slot.CapGains,
                                                    slot.HighestTiers, &slot.Memo);
            if (posted.Excess > Currency() && !ignoreExcess) {
                DepositExcess(act, rartRequired, posted.Excess, date);
                if (firstDeposit < 0)
                    firstDeposit = idx;
            }
        }
    }
    return firstDeposit;
}

void TTaxWisePass::MonthTransfers(TAnnualTaxationItem& aItem, int aIdx)
{
    TRetireActTxs txs;
    for (TRetireAccount* act : FTransferActs)
        act->AddMonthTxs(OwnerContext(act), txs);
    if (txs.Total(true, false) <= Currency())
        return;
    PostMonthTransfers(FMonths[aIdx], txs, [this, &aItem, aIdx](const TRetireActTx& aTx, Currency) {
        // A transfer covers no need: its taxable part is taxed on top of the year's income.
        Currency noNeed;
        const TPostedIncome posted =
            PostBracketIncome(rartTransfer, aItem, noNeed, nullptr, aIdx, aTx.Rate, aTx.Amount, aTx.Source, false);
        return aTx.Amount - posted.AfterTax - posted.NonTaxable;
    });
}

bool TTaxWisePass::SideFundEmptyInYear(const TAnnualTaxationItem& aItem)
{
    // Every ledger month from a day before the year's first month to a day
    // after its last, so any month a request of the year finds is among them.
    // The ledger only grows at its end, and years come in order: the walk
    // starts where the last year's ended.
    const TActRetireMonths& ledger = FSideFund.MonthlyValues();
    const TDateTime from = FMonths[aItem.StartIdx].Date() - 1;
    const TDateTime to = FMonths[aItem.EndIdx].Date() + 1;
    int k = std::min(FSideFundScanPos, ledger.Count());
    while (k > 0 && ledger[k - 1].Date() >= from)
        --k;
    for (; k < ledger.Count() && ledger[k].Date() < from; ++k) {
    }
    FSideFundScanPos = k;
    for (; k < ledger.Count() && ledger[k].Date() <= to; ++k)
        if (ledger[k].Balance() != Currency())
            return false;
    return true;
}

inline Currency TTaxWisePass::WalkShortfall(const TAnnualTaxationItem& aItem, int aIdx)
{
    const std::uint32_t bit = YearMonthBit(aIdx - aItem.StartIdx);
    if ((FFundedMonths & bit) != 0)
        return Currency();
    const Currency shortfall = FMonths[aIdx].Shortfall();
    if (shortfall <= Currency())
        FFundedMonths |= bit;
    return shortfall;
}

void TTaxWisePass::BracketFunding(TAnnualTaxationItem& aItem)
{
    // A year's brackets are new objects: none may pass for last year's.
    FAllowed.Forget();
    FFundedMonths = 0;
    FNothingMonths = 0;
    // The year's scheduled income and transfers are in: its requests start.
    // The one clear every request of a year follows, a run's first
    // included: what a year's end or a transfer put in is seen.
    ForgetEmptyMonths();
    // What the year's first request of each month would find of a ledger
    // that ends empty, asked at once: most of its months hold nothing.
    for (TBalanceOnlyAct& known : FBalanceOnlyActs) {
        known.EmptyMonths = known.Month.EmptyMonthsIn(FMonths, aItem.StartIdx, aItem.EndIdx);
        FEmptyMonthsSeen |= known.EmptyMonths;
    }
    FSideFundEmpty = SideFundEmptyInYear(aItem);
    TShortfallBrackets& brackets = aItem.ShortfallBrackets();
    for (int b = 0; b < brackets.Count(); ++b) {
        TShortfallBracket* target = nullptr;
        double rate = aItem.MarginalTaxBracket();
        if (brackets[b].PreTaxShortfall() > TaxWisePassBracketDone) {
            target = &brackets[b];
            rate = target->Bracket();
        } else if (brackets.TotalPreTaxShortfall() > Currency()) {
            // This bracket is funded; the open ones get their own turn.
            continue;
        }
        if (FDistMgr.TaxWise().DistMethod() == twdcActBracket) {
            FDistMgr.TaxWise().ActBracket().SortRetireActs(aItem.Year(), FReRequestActs, rate);
            MatchSlotOrder();
            FActTypeSort.Forget();
        } else {
            SortByActType(aItem.Year(), rate);
        }
        for (int m = aItem.StartIdx; m <= aItem.EndIdx; ++m) {
            const Currency shortfall = WalkShortfall(aItem, m);
            if (shortfall <= Currency() || (FNothingMonths & YearMonthBit(m - aItem.StartIdx)) != 0)
                continue;
            RequestBracketFunds(aItem, target, m, shortfall);
            if (target != nullptr && target->PreTaxShortfall() <= TaxWisePassBracketDone)
                break;
        }
    }
}

void TTaxWisePass::SortByActType(int aYear, double aBracket)
{
    // The order hangs only on the year and the bracket's method (the accounts'
    // kinds, names and retirement balances stay for the pass), and the sort is
    // stable: a list sorted for the same two is in that order already.
    const TTaxWiseActTypeDistConfig& config = FDistMgr.TaxWise().ActType();
    const TTaxWiseDistPrioirtyMethod method = config.MethodForBracket(aBracket);
    if (FActTypeSort.Known && FActTypeSort.Year == aYear && FActTypeSort.Method == method)
        return;
    FActTypeSort = {true, aYear, method};
    const TTaxWiseDistPriorities& order = config.GetSortOrderForYearMethod(aYear, method);
    for (std::size_t i = 0; i < FActTypeOrderCount; ++i)
        if (const TActTypeOrder& known = FActTypeOrders[i]; known.Order == &order) {
            // The sort's keys tell every two accounts apart: its order hangs on
            // nothing else, and the run's accounts are the ones it sorted.
            FReRequestActs.Clear();
            for (TRetireAccount* act : known.Sorted)
                FReRequestActs.Add(act);
            FSlotOrder = known.Slots;
            return;
        }
    config.SortRetireActs(aYear, FReRequestActs, aBracket);
    MatchSlotOrder();
    if (FActTypeOrderCount == FActTypeOrders.size())
        FActTypeOrders.emplace_back();
    TActTypeOrder& kept = FActTypeOrders[FActTypeOrderCount++];
    kept.Order = &order;
    kept.Sorted.assign(FReRequestActs.List().begin(), FReRequestActs.List().end());
    kept.Slots.assign(FSlotOrder.begin(), FSlotOrder.end());
}

void TTaxWisePass::RemainingFunding(TAnnualTaxationItem& aItem)
{
    bool anyShort = false;
    for (int m = aItem.StartIdx; m <= aItem.EndIdx && !anyShort; ++m)
        anyShort = WalkShortfall(aItem, m) > Currency();
    for (int m = anyShort ? aItem.StartIdx : aItem.EndIdx; m <= aItem.EndIdx; ++m) {
        TRetireValuesTimePeriod& month = FMonths[m];
        const Currency shortfall = WalkShortfall(aItem, m);
        if (shortfall > Currency() && (FNothingMonths & YearMonthBit(m - aItem.StartIdx)) == 0) {
            RequestBracketFunds(aItem, nullptr, m, shortfall);
            const Currency after = month.Shortfall();
            if (after < Currency() && !IgnoreExcess())
                month.AddBalanceToAct(&FSideFund, -after);
        }
        if (month.Month() == 12) {
            YearEnd(aItem, m);
            // Its distributions and transfers draw and deposit.
            FNothingMonths = 0;
        }
    }
}

void TTaxWisePass::YearEnd(TAnnualTaxationItem& aItem, int aIdx)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    const TDateTime date = month.Date();
    if (FContextIdx != aIdx)
        FillMonthContexts(month, aIdx);
    TaxTransfers(aItem, aIdx, {true, false, false});

    for (TRetireAccount* act : FDistActs) {
        if (!act->Active() || !(act->StartDate() < date) || !act->HasRMDMoney())
            continue;
        const Currency rmd = WholeCentsOrRounded(act->GetEOYRMDDist(date));
        if (rmd <= Currency())
            continue;
        const double percent = GrossUpPercent(act, date);
        Currency remaining = WholeCentsOrRounded(month.Shortfall());
        const TPostedIncome posted = PostTaxedIncome(rartEOYRMD, aItem, remaining, nullptr, aIdx, percent, rmd, act,
                                                     IgnoreExcess());
        if (posted.Excess > Currency() && !IgnoreExcess())
            DepositExcess(act, rartEOYRMD, posted.Excess, date);
    }

    if (FHost.HandleExcessIncome == rheiSideFundForYear) {
        TSideFundActAdjBalances adjusted;
        FSideFund.GetYearEndAdjBalances(adjusted);
        if (adjusted.Count() > 0) {
            // Only this year's deposits go back; money the fund held before stays in it.
            month.Accounts().UpdateBalance(&FSideFund, FSideFund.BalanceForDate(true, date));
            for (int i = 0; i < adjusted.Count(); ++i)
                month.AddIgnoredIncome(adjusted[i].Act, adjusted[i].Balance);
        }
    }
    TaxTransfers(aItem, aIdx, {false, true, true});
}

void TTaxWisePass::SplitMonthShortfalls(TAnnualTaxationItem& aItem)
{
    Currency ytd = aItem.GrossTaxBracketIncome();
    // A year without a schedule taxes nothing: its shortfall is all at 0 %,
    // in the month's brackets and the year's, or no bracket would hold it.
    const bool untaxed = aItem.TaxCalc().TaxTableTiers().IsEmpty();
    // The posting tiers' room: no posting runs while the year's months are split.
    TTaxBracketTiers& tiers = FPostTiers;
    for (int m = aItem.StartIdx; m <= aItem.EndIdx; ++m) {
        TRetireValuesTimePeriod& month = FMonths[m];
        month.ShortfallBrackets().Clear();
        const Currency shortfall = WalkShortfall(aItem, m);
        if (shortfall <= Currency())
            continue;
        if (untaxed) {
            month.ShortfallBrackets().Add(0, shortfall);
            aItem.ShortfallBrackets().Add(month.ShortfallBrackets());
            continue;
        }
        tiers.Clear();
        ytd += aItem.TaxCalc().GetMarginalIncomeTaxTiers(&tiers, shortfall, ytd);
        for (int t = 0; t < tiers.Count(); ++t)
            month.ShortfallBrackets().Add(tiers[t].TaxRate1(), tiers[t].PreTaxIncome());
    }
}

inline TRetireAccountRequestType TTaxWisePass::LowType(const TRetireValuesTimePeriod& aMonth) const
{
    if (FHost.SavingsRMDMonthly || aMonth.RMDRequired(csClient))
        return rartRMDRequirements;
    if (FHost.HasSpouse && aMonth.RMDRequired(csSpouse))
        for (TRetireAccount* act : FReRequestActs)
            if (act->HasRMDMoney())
                return rartRMDRequirements;
    return rartRestrictedNeed;
}

TRetireTaxWiseDistPriority TTaxWisePass::TaxWisePriorityOf(TRetireAccount* aAct) const
{
    for (const auto& known : FPriorities)
        if (known.first == aAct)
            return known.second;
    return ActTaxWisePriority(aAct);
}

void TTaxWisePass::FindMarginal(const TAnnualTaxationItem& aItem)
{
    const double marginal = aItem.MarginalTaxBracket();
    // Answers of another year go by their own key.
    if (marginal != FMarginal)
        FAllowedAtMarginal.Forget();
    FMarginal = marginal;
    FMarginalOf = &aItem;
}

bool TTaxWisePass::AccountAllowedAtRate(TAnnualTaxationItem& aItem, TReRequestSlot& aSlot, TShortfallBracket* aTarget)
{
    TRetireAccount* aAct = aSlot.Act;
    const bool followsTiers = aAct->IsAsNeededSource();
    if (FHost.TaxWiseMode == 2 && !(followsTiers && aAct->TaxDistModel() != rtdmAllTiers))
        return true;
    double rate;
    if (aTarget == nullptr) {
        // AllowedAtRate found the year's marginal bracket.
        rate = FMarginal;
    } else {
        rate = aTarget->Bracket();
        const TRetireIncomeDollarModel& dollar = Dollar();
        if (aItem.YearIndex() >= dollar.TaxFactorYear() && dollar.TaxFactorRate() != rtfr100
            && dollar.AdjustDistThresholdWithFactor())
            rate = RoundToDecimals(rate * dollar.TaxFactorRatePercentInverse(), 2);
    }
    const TTaxWiseDistributionControl control = FDistMgr.TaxWise().DistMethod();
    // Asked for every account and month: the type's own rule is called here
    // rather than wrapped for the general rule.
    if (control == twdcActType) {
        const TTaxWiseActTypeDistConfig& config = FDistMgr.TaxWise().ActType();
        if (FActTypeAllowedYear != aItem.Year()) {
            FActTypeAllowedYear = aItem.Year();
            for (TReRequestSlot& slot : FSlots)
                slot.AllowedByMethod.fill(-1);
        }
        std::int8_t& known = aSlot.AllowedByMethod[static_cast<std::size_t>(config.MethodForBracket(rate))];
        if (known < 0)
            known = config.GetAllowsDist(aItem.Year(), aAct, rate, TaxWisePriorityOf(aAct)) ? 1 : 0;
        return known != 0;
    }
    return AllowRetireTaxBracketDist(control, {}, aAct->TaxDistModel(), aAct->TaxDistValue(), rate,
                                     *FHost.IncomeNeedBrackets);
}

void TTaxWisePass::RequestBracketFunds(TAnnualTaxationItem& aItem, TShortfallBracket* aTarget, int aIdx,
                                       Currency aShortfall)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    const TDateTime date = month.Date();
    const std::uint32_t monthBit = YearMonthBit(aIdx - aItem.StartIdx);
    const TRetireAccountRequestType low = LowType(month);
    // Most months hold no account found empty: the call is not made for them.
    // Asked first: a month with nothing to draw ends every request, whatever
    // its amount or bracket.
    if (low != rartRMDRequirements && (FEmptyMonthsSeen & monthBit) != 0 && NothingToDraw(date, monthBit))
        return;
    // The month's shortfall in cents and the amount to fund from it.
    Currency shortfall = WholeCentsOrRounded(aShortfall);
    Currency amount = AmountToFund(shortfall, aTarget);
    if (amount <= Currency())
        return;
    // Whether both still hold what the month and target need: only a posting
    // of a draw from an account or the side fund changes that.
    bool fresh = true;
    const auto refresh = [&] {
        if (!fresh) {
            shortfall = WholeCentsOrRounded(month.Shortfall());
            amount = AmountToFund(shortfall, aTarget);
        }
        fresh = true;
    };
    // A request of an account known to draw nothing ends the month's requests
    // or passes on; without an answer (ten cents and a fraction left) it is grossed up.
    // Only a target whose income takes the next taxed dollars caps the request by its shortfall.
    const auto nothingDrawnEnds = [&](const TReRequestSlot& aSlot) {
        const bool targetCaps = aTarget != nullptr && aItem.LowestTaxRoom() == aTarget;
        const Currency targetShortfall = targetCaps ? aTarget->PreTaxShortfall() : Currency();
        return TaxWiseNothingDrawnEnds(amount, aSlot.BracketTaxed(), targetCaps ? &targetShortfall : nullptr);
    };
    const int levels = FDistMgr.AllowAccessToRestricedTaxFunds() ? 2 : 1;
    const TRetireAccountRequestType high = FDistMgr.HighRequestType();
    // The year's schedule was set before its requests and stays through them.
    const TTaxTableTiers& schedule = aItem.TaxCalc().TaxTableTiers();
    // A capped request is repeated in the next bracket; one round per bracket at most.
    const int maxRounds = schedule.Count() + 1;
    for (int t = low; t <= high; ++t) {
        const auto type = static_cast<TRetireAccountRequestType>(t);
        for (int level = 0; level < levels; ++level) {
            if (type == rartRestrictedNeed && FSideFund.HasDepositsForDate(date) && amount > Currency()) {
                FUpdated.Clear();
                FNothingMonths = 0;
                const Currency drawn = WholeCentsOrRounded(FSideFund.WithdrawCurrYearDeposits(&FUpdated, amount, date));
                // Nothing drawn posts nothing, so amount still holds.
                if (drawn > Currency()) {
                    fresh = false;
                    Currency remaining = amount;
                    // Taxed already: it stands in for the year's most taxed draws, not the target's.
                    PostTaxedIncome(rartRequired, aItem, remaining, nullptr, aIdx, 0, drawn, &FSideFund, IgnoreExcess());
                    CopySideFundBalances(aIdx);
                    refresh();
                    if (amount <= TaxWiseTenCents)
                        return;
                }
            }
            for (TReRequestSlot* slotOf : FSlotOrder) {
                TReRequestSlot& slot = *slotOf;
                TRetireAccount* act = slot.Act;
                // Found empty this month by an earlier request: whatever the
                // checks below say, a request that passes on goes to the next
                // account. Only with amount fresh, as the checks would find it.
                if ((FEmptyMonthsSeen & monthBit) != 0 && fresh && amount > TaxWiseTenCents
                    && type != rartRMDRequirements && KnownEmptyAt(slot, monthBit)) {
                    const std::optional<bool> ends = nothingDrawnEnds(slot);
                    if (ends.has_value() && !*ends)
                        continue;
                }
                // An empty side fund pays nothing: untaxed, its request is the
                // amount itself (over ten cents here), so it only passes on.
                // Asked first, as every request of most years meets it.
                if (FSideFundEmpty && slot.SideFund)
                    continue;
                // The start was read when the run began; an account made dirty
                // since recalculates on the ask, as its own StartDate does.
                if (act->Dirty())
                    slot.Start = act->StartDate();
                if (slot.Start > date || !slot.Ledger->DateInRange(date))
                    continue;
                if (!AccountAllowedAt(aItem, slot, aTarget, level))
                    continue;
                if (type == rartRMDRequirements
                    && (slot.SideFund || !(*FContexts)[slot.Context].RMDRequired || !act->HasRMDMoney()))
                    continue;
                for (int round = 0; round < maxRounds; ++round) {
                    refresh();
                    if (amount <= TaxWiseTenCents)
                        return;
                    // Untaxed and uncapped, a side fund that draws nothing
                    // only passes the request on to the next account.
                    if (slot.SideFund && FSideFund.DrawsNothingAtTableMonth(aIdx, date))
                        break;
                    // Known to draw nothing, the request is not grossed up when
                    // its only outcome is clear without.
                    TBalanceOnlyAct* balanceOnly = slot.BalanceOnly;
                    const bool cannotDraw = balanceOnly != nullptr && balanceOnly->Month.CannotDraw(type, aIdx, date);
                    if (cannotDraw) {
                        balanceOnly->EmptyMonths |= monthBit;
                        FEmptyMonthsSeen |= monthBit;
                        const std::optional<bool> ends = nothingDrawnEnds(slot);
                        if (ends.has_value()) {
                            if (*ends)
                                return;
                            break;
                        }
                    }
                    double percent = 0;
                    Currency request = amount;
                    bool capped = false;
                    if (slot.Taxable) {
                        double rate;
                        Currency cap = Currency::FromRaw(std::numeric_limits<int64_t>::max());
                        // The draw is grossed up where the schedule taxes its
                        // dollars: the target's income, unless untaxed money
                        // funded a lower bracket's need and left its income.
                        TShortfallBracket* room = nullptr;
                        bool inRoom = false;
                        if (slot.CapGains) {
                            rate = CapGainsRate();
                        } else if (aTarget != nullptr && (room = aItem.LowestTaxRoom()) == aTarget) {
                            rate = aTarget->EffectiveBarcket();
                            cap = aTarget->PreTaxShortfall();
                        } else if (room != nullptr) {
                            rate = room->EffectiveBarcket();
                            cap = room->TaxRoom();
                            inRoom = true;
                        } else if (schedule.IsEmpty()) {
                            // No schedule taxes nothing, and no bracket bounds the draw.
                            rate = 0;
                        } else {
                            rate = aItem.TaxCalc()
                                       .GetEffecitveMarginalTaxBracket(aItem.GrossTaxBracketIncome(), cap)
                                       .ToDouble();
                            inRoom = aTarget != nullptr;
                        }
                        request = GrossUp(act, slot.Taxation, slot.CapGains, amount, rate, date, percent);
                        // Toward a target, a bracket's income bounds the draw's
                        // taxable part: whole cents whose taxable part it holds.
                        if (inRoom && percent > 0 && percent < 1) {
                            const long double most = static_cast<long double>(cap.Raw()) / percent;
                            if (most < static_cast<long double>(std::numeric_limits<std::int64_t>::max()))
                                cap = Currency::FromRaw(static_cast<std::int64_t>(std::floor(most / 100)) * 100);
                        }
                        if (request > cap) {
                            request = cap;
                            capped = aTarget == nullptr || inRoom;
                        }
                    }
                    if (request <= Currency())
                        break;
                    Currency balance;
                    FUpdated.Clear();
                    if (!cannotDraw)
                        FNothingMonths = 0;
                    const Currency got =
                        cannotDraw ? Currency()
                            : WholeCentsOrRounded(act->ReRequestFunds(type, date, request, percent, balance, &FUpdated));
                    // A draw changes its own account's ledger only. One that
                    // leaves the month empty mostly empties the account for
                    // good: the year's months it left empty are read at once,
                    // as the year's first requests read them, so the months
                    // after it pass the account by unasked.
                    if (balanceOnly != nullptr && !cannotDraw) {
                        balanceOnly->EmptyMonths = 0;
                        if (balance == Currency()) {
                            balanceOnly->EmptyMonths =
                                balanceOnly->Month.EmptyMonthsIn(FMonths, aItem.StartIdx, aItem.EndIdx);
                            FEmptyMonthsSeen |= balanceOnly->EmptyMonths;
                        }
                    }
                    // Nothing drawn posts nothing: the month's shortfall, and so amount, stay.
                    if (got > Currency()) {
                        // Nothing posted since the round's refresh: shortfall holds the month's.
                        Currency remaining = shortfall;
                        fresh = false;
                        // The side fund's money was taxed when it came in, as above.
                        TShortfallBracket* const taxedAt = slot.SideFund ? nullptr : aTarget;
                        const TPostedIncome posted = PostTaxedIncome(type, aItem, remaining, taxedAt, aIdx, percent,
                                                                     got, act, IgnoreExcess(), SIZE_MAX, &slot.EntryAt);
                        if (posted.Excess > Currency() && !IgnoreExcess())
                            DepositExcess(act, type, posted.Excess, date);
                        // Nothing left: the posting used the whole shortfall, so the month is funded.
                        if (remaining <= Currency())
                            FFundedMonths |= monthBit;
                    }
                    // An account's later balances in the table are read only
                    // after the run: they are written once, at its end. The
                    // side fund's are read as the year goes, and a bucket's
                    // ledger may take deposits that no request lists.
                    if (FUpdated.Count() > 0) {
                        if (slot.SideFund || act->IsIncomeAllocAccount())
                            FMonths.SpreadUpdatedBalances(act, aIdx, FUpdated);
                        else
                            FMonths.DeferUpdatedBalances(act, *slot.Ledger, aIdx, FUpdated);
                    }
                    if (request - got <= TaxWiseTenCents && !capped) {
                        return;
                    }
                    if (!capped || got <= Currency())
                        break;
                }
            }
            refresh();
            if (amount <= TaxWiseTenCents)
                return;
        }
    }
}

bool TTaxWisePass::NothingToDraw(TDateTime aDate, std::uint32_t aMonthBit)
{
    if ((FEmptyMonthsSeen & aMonthBit) == 0 || FSideFund.HasDepositsForDate(aDate))
        return false;
    for (const TReRequestSlot* slot : FSlotOrder)
        if (slot->SideFund ? !FSideFundEmpty : !KnownEmptyAt(*slot, aMonthBit))
            return false;
    FNothingMonths |= aMonthBit;
    return true;
}

inline void TTaxWisePass::PostBalanceOnly(TRetireValuesTimePeriod& aMonth, TRetireAccountRequestType aType, int aIdx,
                                          TRetireAccount* aAct, std::size_t aMayHold)
{
    const Currency balance = aAct->BalanceForTableMonth(aIdx, aMonth.Date());
    aMonth.AddBalanceOnly(aAct, aType, balance, aMayHold);
    FItems.PostAccountIncome(aAct, aType, Currency(), Currency(), Currency(), Currency(), balance, nullptr);
}

TPostedIncome TTaxWisePass::PostTaxedIncome(TRetireAccountRequestType aType, TAnnualTaxationItem& aItem,
                                            Currency& aRemaining, TShortfallBracket* aTarget, int aIdx,
                                            double aPercentTaxable, Currency aPreTax, TRetireAccount* aAct,
                                            bool aIgnoreExcess, std::size_t aMayHold, std::size_t* aEntryAt)
{
    return PostTaxedIncomeInline<true>(FMonths[aIdx], aType, aItem, aRemaining, aTarget, aIdx, aPercentTaxable, aPreTax,
                                       aAct, aIgnoreExcess, aMayHold, aAct->TaxModel() == aitmCapitalGains,
                                       aTarget == nullptr && aAct->UsesHighestTaxTiers(), nullptr, aEntryAt);
}

template <bool HintedEntry, bool Targeted>
inline TPostedIncome TTaxWisePass::PostTaxedIncomeInline(TRetireValuesTimePeriod& aMonth,
                                                         TRetireAccountRequestType aType, TAnnualTaxationItem& aItem,
                                                         Currency& aRemaining, TShortfallBracket* aTarget, int aIdx,
                                                         double aPercentTaxable, Currency aPreTax,
                                                         TRetireAccount* aAct, bool aIgnoreExcess,
                                                         std::size_t aMayHold, bool aCapGains, bool aHighestTiers,
                                                         TSplitMemo* aMemo, std::size_t* aEntryAt)
{
    TRetireValuesTimePeriod& month = aMonth;
    // The income split into the year's brackets may move its marginal bracket.
    FMarginalOf = nullptr;
    TPostedIncome posted;
    posted.PreTax = aPreTax;
    if (aPercentTaxable >= 1) {
        posted.Taxable = aPreTax;
    } else if (aPercentTaxable > 0 && aMemo == nullptr) {
        posted.Taxable = CentsHalfEvenOf(aPreTax, aPercentTaxable);
    } else if (aPercentTaxable > 0) {
        // A scheduled payment mostly repeats its amount and percent.
        if (aMemo->PaidAmount != aPreTax || aMemo->PaidPercent != aPercentTaxable) {
            aMemo->PaidAmount = aPreTax;
            aMemo->PaidPercent = aPercentTaxable;
            aMemo->PaidTaxable = CentsHalfEvenOf(aPreTax, aPercentTaxable);
        }
        posted.Taxable = aMemo->PaidTaxable;
    }
    posted.NonTaxable = aPreTax - posted.Taxable;
    // The balance reads the account's ledger, which the split leaves alone:
    // the entry is found or made first, so that an entry holding no tiers
    // (mostly a new one) takes the split's tiers straight into its own list.
    const Currency balance = aAct->BalanceForTableMonth(aIdx, month.Date());
    TRetireAccountIncomes& accounts = month.Accounts();
    bool none = false;
    TRetireAccountIncome* known = nullptr;
    if constexpr (HintedEntry) {
        if (aEntryAt != nullptr) {
            // A place of the list or its end, as set below; bounded for the cast all the same.
            const int at = static_cast<int>(std::min<std::size_t>(*aEntryAt, INT_MAX));
            if (at < accounts.Count() && accounts.Items(at).Account() == aAct) {
                known = &accounts.Items(at);
            } else if (const int found = accounts.IndexOfAct(aAct); found >= 0) {
                known = &accounts.Items(found);
                *aEntryAt = static_cast<std::size_t>(found);
            } else {
                // None of the list is the account's: the new entry goes last, made without a search.
                *aEntryAt = static_cast<std::size_t>(accounts.Count());
                aMayHold = 0;
            }
        }
    }
    TRetireAccountIncome& entry = known != nullptr ? *known : accounts.PostingEntry(aAct, balance, none, aMayHold);
    TTaxBracketTiers& tiers = entry.TaxTiers().IsEmpty() ? entry.TaxTiers() : FPostTiers;
    tiers.Clear();
    const bool capGains = aCapGains && posted.Taxable > Currency();
    // The split reads the rate only for capital gains and the order of the
    // brackets only when it spreads a taxable part over them.
    const double capGainsRate = capGains ? CapGainsRate() : 0;
    const bool highestFirst = !capGains && aTarget == nullptr && posted.Taxable > Currency() && aHighestTiers;
    const Currency afterTax = aItem.SplitWithdrawal<Targeted>(posted.NonTaxable, posted.Taxable, aTarget, true,
                                                              capGains, capGainsRate, highestFirst, tiers, aMemo);
    FinishBracketPosting(posted, afterTax, aIgnoreExcess, aRemaining);
    if (posted.Ignored > Currency())
        month.AddIgnoredIncome(aAct, posted.Ignored);

    accounts.PostToEntry(entry, aType, posted.PreTax, posted.Taxable, posted.AfterTaxUsed, posted.NonTaxableUsed,
                         balance, tiers);
    TRetireActTaxes& taxes = month.ActTaxes();
    // The month's tax entries of an account are made only here, after its
    // entry of the month: an account new to the month has none before its
    // first tier.
    const bool newToMonth = none;
    // Forced inline as ForEach is: left to itself the compiler made the
    // draws' copy call it.
    tiers.ForEach([&](const TTaxBracketTier& t) __attribute__((always_inline)) {
        taxes.AddUnlessNone(none, aAct, t.PreTaxIncome(), t.PreTaxIncome(), t.AfterTaxIncome(), t.TaxesPaid(),
                            Currency(), t.TaxRate1());
        none = false;
    });
    if (posted.NonTaxable > Currency()) {
        // New to the month, the account has no entries but its tiers': the
        // untaxed part's, at 0, joins one only where a tier is taxed at 0.
        bool alone = newToMonth;
        if (alone)
            tiers.ForEach([&](const TTaxBracketTier& t) {
                alone = alone && std::fabs(t.TaxRate1()) > FloatTolerance;
            });
        taxes.AddUnlessNone(alone, aAct, posted.NonTaxable, Currency(), Currency(), Currency(), posted.NonTaxable, 0);
    }
    FItems.PostAccountIncome(aAct, aType, posted.PreTax, posted.Taxable, posted.AfterTaxUsed, posted.NonTaxableUsed,
                             balance, &tiers);
    // The tiers were read in the order the split wrote them; in the entry
    // they stand by bracket, as AddTiers would have put them.
    if (!tiers.HasOneTier() && !tiers.IsEmpty() && &tiers != &FPostTiers)
        tiers.Sort();
    return posted;
}

void TTaxWisePass::DepositExcess(TRetireAccount* aAct, TRetireAccountRequestType aType, Currency aExcess,
                                 TDateTime aDate)
{
    FSideFundEmpty = false;
    FSideFund.DepositExcess(aAct, aType, aExcess, aDate);
}

void TTaxWisePass::CopySideFundBalances(int aIdx)
{
    const TDateTime from = FMonths[aIdx].Date();
    const TActRetireMonths& ledger = FSideFund.MonthlyValues();
    const int start = ledger.IndexOfDate(from);
    // The search picks among months of equal dates; a bisection is nothing
    // beside the copy that follows.
    const int count = FMonths.Count();
    const int tableStart = FMonths.IndexOfDate(from);
    if (start < 0 || tableStart < 0)
        return;
    // The side fund's entry mostly stands at the same place month after month.
    std::size_t hint = SIZE_MAX;
    for (int k = 0; start + k < ledger.Count() && tableStart + k < count; ++k)
        hint = FMonths[tableStart + k].Accounts().UpdateBalance(&FSideFund, ledger[start + k].Balance(), hint);
}

TRetireAccount* TTaxWisePass::FindDistAct(const QString& aInternalName) const
{
    for (TRetireAccount* act : FDistActs)
        if (act->InternalName().compare(aInternalName, Qt::CaseInsensitive) == 0)
            return act;
    return nullptr;
}

void TTaxWisePass::TaxTransfers(TAnnualTaxationItem& aItem, int aIdx, std::array<bool, 3> aMethods)
{
    TRetireValuesTimePeriod& month = FMonths[aIdx];
    const TDateTime date = month.Date();
    for (TRetireAccount* act : FTaxTransferActs) {
        const int method = act->TaxTransferMethod();
        if (method > 2 || !aMethods[static_cast<std::size_t>(method)] || act->TaxTransferDisabled)
            continue;
        const double age = OwnerContext(act).Age;
        const double startAge = act->TaxTransferStartAge();
        if (age < startAge || age > startAge + act->TaxTransferYears() - 0.0001)
            continue;
        if (act->TaxTransferStartDateCalc < 0) {
            act->TaxTransferStartDateCalc = date;
            act->TaxTransferStartYearsCalc = AgeAtDateIncl(Clock::Today(), date);
        }
        TRetireAccount* target = FindDistAct(act->TaxTransferTargetInternalName());
        if (target == nullptr || !target->SupportsTransferDeposits()) {
            act->Errors().Add(rmtError, act->ActName(false),
                              target == nullptr ? TargetNotFoundText() : TargetRejectsDepositsText());
            act->TaxTransferDisabled = true;
            continue;
        }
        Currency amount;
        if (!target->MonthlyValues().IsEmpty()) {
            if (method == 1) {
                amount = aItem.IncomeUnderBracket(act->TaxTransferBracket());
            } else {
                long double value = act->TaxTransferDollar().ToExtended();
                if (act->TaxTransferPreTransIncrease() > 0)
                    value *= std::pow(1.0L + act->TaxTransferPreTransIncrease() / 100.0L,
                                      std::max(0, act->TaxTransferStartYearsCalc));
                if (act->TaxTransferTransIncrease() > 0)
                    value *= std::pow(1.0L + act->TaxTransferTransIncrease() / 100.0L,
                                      std::max(0, AgeAtDateIncl(act->TaxTransferStartDateCalc, date)));
                amount = CentsHalfEven(value);
                if (method == 2)
                    amount = std::max(Currency(), amount - target->MonthlyValues().TotalDistsForYear(month.Year()));
            }
        }
        if (amount <= Currency())
            continue;
        double percent = GrossUpPercent(act, date);
        Currency balance;
        FUpdated.Clear();
        const Currency drawn =
            WholeCentsOrRounded(act->ReRequestFunds(rartTransfer, date, amount, percent, balance, &FUpdated));
        FMonths.SpreadUpdatedBalances(act, aIdx, FUpdated);
        if (drawn <= Currency())
            continue;
        // A transfer covers no need: all of it moves on, after its taxes.
        Currency noNeed;
        const TPostedIncome posted =
            PostTaxedIncome(rartTransfer, aItem, noNeed, nullptr, aIdx, percent, drawn, act, false);
        if (IsSideFund(target))
            FSideFundEmpty = false;
        target->MakeTaxTransferDeposit(date, posted.AfterTax + posted.NonTaxable);
        if (!target->MonthlyValues().IsEmpty())
            month.Accounts().UpdateBalance(target, target->MonthlyValues().Last().Balance());
    }
}

inline Currency TTaxWisePass::GrossUp(TRetireAccount* aAct, TGrossUpTaxation aTaxation, bool aCapGains,
                                      Currency aAmount, double aRate, TDateTime aDate, double& aPercent) const
{
    const double percent = GrossUpPercent(aTaxation, aAct, aDate);
    const TGrossUpResult r =
        TaxWiseGrossUp(aTaxation, aAmount, aRate, percent, aCapGains, aCapGains ? CapGainsRate() : 0);
    aPercent = r.PercentTaxable;
    return r.Request;
}

void TRetireSavingValues::CalcTaxWiseIncome()
{
    TRetireCalcs& calcs = RetireCalcs();
    // Every ledger the pass reads is calculated first, as in the tax-neutral pass.
    CalculateAccountsFirst();
    // Host, pass and list are kept for their room; each run fills them afresh.
    if (!FTaxWiseActive)
        FTaxWiseActive = std::make_unique<TRetireAccounts>();
    TRetireAccounts& active = *FTaxWiseActive;
    active.Clear();
    GetAccounts(active);
    // A copy of the list: a calculation may change it.
    FCalculateOrder.assign(active.List().begin(), active.List().end());
    for (TRetireAccount* act : FCalculateOrder)
        if (act->Dirty() && act->ActHasDist())
            act->Calculate();

    if (!FTaxWiseHost)
        FTaxWiseHost = std::make_unique<TTaxWisePassHost>();
    TTaxWisePassHost& host = *FTaxWiseHost;
    host.MonthlyValues = &MonthlyTable();
    host.Items = &AnnualTaxationItems();
    host.IncomeNeedBrackets = &IncomeNeedBrackets();
    host.SideFund = &SideFundAct();
    host.DistMgr = &DistMgr();
    host.IncomeModels = &IncomeModels();
    host.HandleExcessIncome = Settings().HandleExcessIncome();
    host.TaxWiseMaxTaxRate = Settings().TaxWiseMaxTaxRate();
    host.PreRetireInflation = calcs.PreRetireInflation();
    host.RetireInflation = calcs.RetireInflation();
    host.FirstRetireYear = calcs.FirstRetireYear();
    host.BothRetiredYear = DateTime::YearOf(calcs.BothRetiredDate());
    host.HasSpouse = calcs.HasSpouse();
    host.TaxWiseMode = calcs.GetTaxWiseMode();
    host.SavingsRMDMonthly = HasInheritedSavings();
    host.Accounts = active.List();
    host.ContextValues = this;
    host.Salary = [&calcs](TClientSpouse aCS, int aYear) {
        return calcs.Persons(aCS == csSpouse ? 1 : 0).AnnualIncomeForYear(aYear);
    };
    if (!FTaxWisePass || !FTaxWisePass->BoundTo(host))
        FTaxWisePass = std::make_unique<TTaxWisePass>(host);
    FTaxWisePass->Run();
}
