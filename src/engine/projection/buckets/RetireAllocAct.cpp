#include "engine/projection/buckets/RetireAllocAct.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/buckets/AllocSteps.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/RetireActMsgs.h"

#include <cmath>
#include <vector>

namespace {

// A percent at two decimals.
double BucketPct(long double aRatio) { return RoundToDecimals(static_cast<double>(aRatio * 100.0L), 2); }

const QString BucketSearchFailed =
    QStringLiteral("The %1 search of %2 stopped after %3 rounds without finding an answer.");

} // namespace

TRetireAllocAct::TRetireAllocAct(TRetireActMgr* aActMgr, TRetireAllocActs* aAllocs, int aActID, const QString& aName)
    : TRetireAccount(aActMgr, nullptr), FAllocs(aAllocs),
      FAccum(std::make_unique<TRetireAllocAccum>(this, aAllocs, [this](TRetireAllocBase&) { OnPhaseChanged(); })),
      FDist(std::make_unique<TRetireAllocDist>(this, aAllocs, [this](TRetireAllocBase&) { OnPhaseChanged(); })),
      FDeposits(std::make_unique<TRetireActTxDeposits>(this))
{
    SetActID(aActID);
    SetName(aName);
}

TRetireAllocAct::~TRetireAllocAct()
{
    // Every transfer of the analysis follows the buckets' split, so all are
    // made again by the next run. Switched-off accounts are not among those
    // cleared and may still hold records of a run before: none of them may
    // point at this bucket once it is gone.
    TRetireActMgr* mgr = ActMgr();
    if (!mgr)
        return;
    mgr->Transfers().ClearTransfers();
    // Collected first: removing a record tells its account, which must not
    // change the list being walked.
    std::vector<ITxWithdrawalAct*> sources;
    for (TRetireAccount* act : mgr->Accounts())
        if (auto* source = dynamic_cast<ITxWithdrawalAct*>(act))
            sources.push_back(source);
    for (ITxWithdrawalAct* source : sources)
        source->GetWithdrawals().RemoveTarget(this);
}

void TRetireAllocAct::OnPhaseChanged() { Changed(); }

bool TRetireAllocAct::Active() const { return FActiveAct && ActMgr() && ActMgr()->Transfers().GetHasTransfers(); }

double TRetireAllocAct::TaxableFraction() const
{
    switch (FTaxBasis) {
    case kitbNoTaxes:
        return 0.0;
    case kitbPerentTaxable:
        return FPercentTaxedFraction;
    case kitbFullyTaxable:
        return 1.0;
    }
    throw ERetireAccountError(QStringLiteral("Known income tax method undefined: ") + EnumName(FTaxBasis));
}

QString TRetireAllocAct::Name() const
{
    if (!FAllocs || FAllocs->UseCustomNames())
        return TRetireAccount::Name();
    return QStringLiteral("%1 #%2").arg(TRetireAllocActs::KindName()).arg(FAllocs->IndexOf(this) + 1);
}

void TRetireAllocAct::Calculate()
{
    TRetireAccount::Calculate();
    CalcDistributionDates();
    FinishCalculate();
}

void TRetireAllocAct::Changed()
{
    TRetireAccount::Changed();
    NeedsAccumCalc = true;
}

void TRetireAllocAct::EnsureCalculated()
{
    if (Dirty())
        Calculate();
}

void TRetireAllocAct::EnsureAccumCalculated()
{
    EnsureCalculated();
    if (NeedsAccumCalc)
        CalcAccumValues();
}

void TRetireAllocAct::EnsureFlexRORs()
{
    const double used = FDist->GetUsedFlexActROR();
    if (!FDist->FlexRORs().Built() || FloatDiffers(used, FlexRateCache)) {
        FDist->FlexRORs().Build(used);
        FlexRateCache = used;
    }
}

void TRetireAllocAct::DepositExcessFunds(TDateTime, Currency aFunds)
{
    TActRetireMonths& ledger = MonthlyValues();
    if (!ledger.IsEmpty())
        ledger.Last().DepositFunds(radtExcessFunds, aFunds);
}

Currency TRetireAllocAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (NeedsAccumCalc)
        CalcAccumValues();
    EnsureFlexRORs();
    aPercentTaxable = TaxableFraction();
    if (!Active())
        return Currency();

    TActRetireMonths& ledger = MonthlyValues();
    double growth = 1.0;
    Currency balance = FlexCapitalFunded;
    Currency fixed;
    if (!ledger.IsEmpty()) {
        growth = FDist->FlexRORs().ForMonth(aContext.Days, aContext.LeapYear).Growth;
        balance = AllocGrow(ledger.Last().Balance(), growth);
        if (UsesFixedAct && AllocDay(aContext.Date) >= AllocDay(FDistStartDate) &&
            AllocDay(aContext.Date) <= AllocDay(FDistEndDate))
            fixed = FixedIncomeFunded;
    }
    const Currency before = ledger.IsEmpty() ? balance : ledger.Last().Balance();
    TActRetireMonth& month = ledger.AddMonth(growth, 0, balance, aContext.Age, aContext.Date);
    month.SetInterest(balance - before);
    // The fixed part is funded apart from the flexible balance.
    if (fixed > Currency())
        month.SetDistNoBalanceAdj(rartRequired, fixed);
    if (UsesFixedAct)
        AddFixedMonth(aContext, fixed);
    return fixed;
}

void TRetireAllocAct::AddFixedMonth(const TRetireActRequestContext& aContext, Currency aPaid)
{
    // The first row holds the capital; each later one grows the balance at
    // the fixed rate, takes the yearly fee in its month and pays the income,
    // as the capital search assumed.
    const bool opening = FFixedMonths.IsEmpty();
    const double growth = opening ? 1.0 : FFixedRORs.ForMonth(aContext.Days, aContext.LeapYear).Growth;
    const Currency before = opening ? FixedCapitalFunded : FFixedMonths.Last().Balance();
    const Currency grown = AllocGrow(before, growth);
    const Currency fee = !opening && aContext.Month == FFixedFeeMonth
                             ? grown - AllocGrow(grown, FDist->EffectiveAnnualFee())
                             : Currency();
    TActRetireMonth& month = FFixedMonths.AddMonth(growth, 0, grown - fee - aPaid, aContext.Age, aContext.Date);
    month.SetInterest(grown - before);
    month.SetFee(fee);
    month.SetDistNoBalanceAdj(rartRequired, aPaid);
}

void TRetireAllocAct::MonthlyValuesCleared(TActRetireMonths& aSender)
{
    if (&aSender == &MonthlyValues())
        FFixedMonths.Clear();
}

Currency TRetireAllocAct::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                                         double& aPercentTaxable, Currency& aBalance,
                                         TRetireUpdatedBalances* aUpdatedBalances)
{
    aBalance = Currency();
    aPercentTaxable = TaxableFraction();
    if (!Active() || AllocDay(aDate) < AllocDay(FDistStartDate))
        return Currency();
    TActRetireMonths& ledger = MonthlyValues();
    const int idx = ledger.IndexOfDate(aDate);
    if (idx < 0)
        return Currency();
    TActRetireMonth& month = ledger[idx];
    const Currency amount = aRequestType == rartFinalDist
                                ? month.Balance()
                                : std::min(aRequested, ledger.EstMaxDist(idx, TRetireRequestTypes{rartRequired}));
    if (amount > Currency()) {
        month.SetDistNoBalanceAdj(aRequestType, month.Dist(aRequestType) + amount);
        month.SetBalance(month.Balance() - amount);
        aBalance = month.Balance();
        Currency prev = month.Balance();
        for (int k = idx + 1; k < ledger.Count(); ++k) {
            TActRetireMonth& next = ledger[k];
            const Currency grown = AllocGrow(prev, next.MonthlyRate() - 1.0);
            next.SetInterest(grown);
            next.SetBalance(next.TotalDeposits() + prev + grown - next.DistsExcept(TRetireRequestTypes{rartRequired}));
            prev = next.Balance();
            if (aUpdatedBalances)
                aUpdatedBalances->Add(next.Date(), prev);
        }
    }
    return std::max(amount, Currency());
}

void TRetireAllocAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TRetireAllocAct*>(&aSource);
    if (!src || src == this)
        return;
    FAccum->Assign(*src->FAccum);
    FDist->Assign(*src->FDist);
    FTaxBasis = src->FTaxBasis;
    FPercentTaxed = src->FPercentTaxed;
    FPercentTaxedFraction = src->FPercentTaxedFraction;
    FActiveAct = src->FActiveAct;
    FAllocType = src->FAllocType;
    FixedIncomeNeeded = src->FixedIncomeNeeded;
    FlexAvgIncomeNeeded = src->FlexAvgIncomeNeeded;
    FNeeds.FStartOfDistFixed = src->FNeeds.FStartOfDistFixed;
    FNeeds.FStartOfDistFlex = src->FNeeds.FStartOfDistFlex;
    Invalidate();
}

TDateTime TRetireAllocAct::GetDistStartDate()
{
    EnsureCalculated();
    return FDistStartDate;
}

TAllocWithdrawalActs& TRetireAllocAct::GetFundingActs() { return FAllocs->FundingActs(); }

Currency TRetireAllocAct::GetFundsNeeded()
{
    EnsureCalculated();
    // A switched-off bucket pays nothing, so money moved into it would be lost.
    if (!Active())
        return Currency();
    switch (GetFundingOccurs()) {
    case raafoToday:
        return FNeeds.FToday;
    case raafoClientRetire:
        return FNeeds.FClientRetire;
    case raafoSpouseRetire:
        return FNeeds.FSpouseRetire;
    }
    return Currency();
}

Currency TRetireAllocAct::GetFundsNeededToday()
{
    EnsureCalculated();
    return FNeeds.FToday;
}

Currency TRetireAllocAct::GetFundsNeededClientRetire()
{
    EnsureCalculated();
    return FNeeds.FClientRetire;
}

Currency TRetireAllocAct::GetFundsNeededSpouseRetire()
{
    EnsureCalculated();
    return FNeeds.FSpouseRetire;
}

Currency TRetireAllocAct::GetFundsNeededAtRetire(int aWho)
{
    return aWho == 1 ? GetFundsNeededSpouseRetire() : GetFundsNeededClientRetire();
}

double TRetireAllocAct::GetFixedPctFunded()
{
    EnsureAccumCalculated();
    return FixedPctFunded;
}

double TRetireAllocAct::GetFlexPctFunded()
{
    EnsureAccumCalculated();
    return FlexPctFunded;
}

double TRetireAllocAct::GetTotalPctFunded()
{
    EnsureAccumCalculated();
    return TotalPctFunded;
}

Currency TRetireAllocAct::GetFundedAtRetire()
{
    EnsureAccumCalculated();
    return FundedAtRetire;
}

double TRetireAllocAct::GetPctOfNeedFunded()
{
    const Currency need = GetFundsNeeded();
    if (!(need > Currency()))
        return 100.0;
    // Cut, not rounded: a need is never shown as met before it is.
    const long double pct = GetTotalDeposits().ToExtended() / need.ToExtended() * 10000.0L;
    return static_cast<double>(std::trunc(pct + 1e-7L) / 100.0L);
}

Currency TRetireAllocAct::GetTotalDeposits() const { return FDeposits->GetTotal(); }

Currency TRetireAllocAct::GetRetireDeposits(TClientSpouse aOwner) const
{
    return FDeposits->GetTotalForTimingAndOwner(ttRetire, aOwner);
}

Currency TRetireAllocAct::GetAtRetireDeposits() const
{
    if (FAllocs->Setup().FundingOccurs() == 1)
        return Currency();
    TRetireActMgr* mgr = ActMgr();
    if (mgr && mgr->SameRetireDate())
        return FDeposits->GetTotalForTiming(ttRetire);
    if (mgr && mgr->HasSpouse() && GetFundingOccurs() == raafoSpouseRetire)
        return GetRetireDeposits(csSpouse);
    return GetRetireDeposits(csClient);
}

Currency TRetireAllocAct::GetTodayDeposits() const { return FDeposits->GetTotalForTiming(ttToday); }

Currency TRetireAllocAct::GetAvgMonthlyDistribution()
{
    const TActRetireMonths& ledger = MonthlyValues();
    const int start = ledger.IndexOfDate(FDistStartDate);
    if (start < 0)
        return Currency();
    int end = ledger.IndexOfDate(FDistEndDate);
    if (end < 0 || AllocDay(FDistEndDate) > AllocDay(ledger.Last().Date()))
        end = ledger.Count() - 1;
    Currency sum;
    int months = 0;
    for (int i = start; i <= end; ++i, ++months)
        sum += ledger[i].TotalDist() - ledger[i].TotalDeposits();
    return months > 0 ? CentsHalfEven(sum.ToExtended() / months) : Currency();
}

int TRetireAllocAct::GetAccumMonths() const
{
    TRetireActMgr* mgr = ActMgr();
    if (!mgr)
        return 0;
    const quint8 funding = FAllocs->Setup().FundingOccurs();
    const bool today = funding == 1 || (funding == 3 && GetFundingOccurs() == raafoToday);
    const TDateTime from = today ? mgr->CurrentMonthEnd() : mgr->FirstRetireDate();
    return CountMonthsBetween(from, FDistStartDate) - 1;
}

void TRetireAllocAct::SetTaxBasis(TKnownIncomeTaxBasis aValue)
{
    if (SetIfDiffers(FTaxBasis, aValue))
        Changed();
}

void TRetireAllocAct::SetPercentTaxed(double aValue)
{
    if (AllocStoreRate(FPercentTaxed, aValue)) {
        FPercentTaxedFraction = aValue * 0.01;
        Changed();
    }
}

void TRetireAllocAct::SetActiveAct(bool aValue)
{
    if (SetIfDiffers(FActiveAct, aValue))
        Changed();
}

void TRetireAllocAct::SetAllocType(quint8 aValue)
{
    if (SetIfDiffers(FAllocType, aValue))
        Changed();
}

// ---- the calculation

void TRetireAllocAct::CalcDistributionDates()
{
    int first = -1;
    int last = -1;
    if (TRetireValuesMonthlyMonies* months = FAllocs->Monies())
        months->GeStartEndIndexes(FAllocs->Setup().YearsMethod(), FDist->GetStartYearIdx(), FDist->GetEndYearIdx(),
                                  first, last);
    FDist->FShortfallStartIdx = first;
    FDist->FShortfallEndIdx = last;
    FDistStartDate = PrevMonthLastDay(FDist->GetStartDate());
    FDistEndDate = FDist->GetEndDate();
    DistMonths = CountMonthsBetween(FDistStartDate, FDistEndDate) + 1;
}

void TRetireAllocAct::CalcAllocateIncomes()
{
    const bool recalc = FAllocs->Setup().GetCalcMode() == raacmAllowRecalc;
    if (recalc) {
        FixedIncomeNeeded = Currency();
        FlexAvgIncomeNeeded = Currency();
    }
    TotalShortfall = Currency();
    AvgMonthlyShortfall = Currency();
    SearchesFound = true;
    if (!Active())
        return;

    CalcDistributionDates();
    const int s = FDist->FShortfallStartIdx;
    const int e = FDist->FShortfallEndIdx;
    TRetireValuesMonthlyMonies& months = *FAllocs->Monies();
    DataError = FAccum->GetHasDataError() || s < 0 || e < s || e >= months.Count();
    if (DataError) {
        // No needs, so the transfers fund nothing from an earlier run's figures.
        FNeeds.Clear();
        return;
    }

    int i = s;
    while (i < e && months[i].Shortfall() <= Currency())
        ++i;
    int j = e;
    while (j > i && months[j].Shortfall() <= Currency())
        --j;
    FShortfalls.Clear();
    if (months[i].Shortfall() <= Currency()) {
        // Nothing to cover in this bucket's years.
        UsesFixedAct = false;
        FNeeds.Clear();
        if (recalc) {
            FNeeds.FStartOfDistFixed = Currency();
            FNeeds.FStartOfDistFlex = Currency();
            ResultsOutdated = false;
        }
        return;
    }

    UsesFixedAct = FDist->GetCalcUsesFixedIncomeAct();
    EnsureFlexRORs();
    TAllocRORTable& fixedRORs = FFixedRORs;
    if (UsesFixedAct)
        fixedRORs.Build(FDist->FixedActROR());
    // The opening row carries no need; before the first projection month it
    // takes the month end before it.
    const TDateTime openDate = i > 0 ? months[i - 1].Date() : PrevMonthLastDay(months[i].Date());
    FShortfalls.Add(Currency(), openDate);
    for (int k = i; k <= j; ++k) {
        const TRetireValuesTimePeriod& p = months[k];
        TAllocActShortfallIncome& row = FShortfalls.Add(std::max(p.Shortfall(), Currency()), p.Date());
        const TAllocMonthRate flex = FDist->FlexRORs().ForMonth(p.Days(), p.LeapYear());
        row.FFlexEffectiveROR = flex.Growth;
        row.FFlexInverseROR = flex.Inverse;
        row.FFlexROR = flex.Rate;
        if (UsesFixedAct) {
            const TAllocMonthRate fixed = fixedRORs.ForMonth(p.Days(), p.LeapYear());
            row.FFixedROR = fixed.Growth;
            row.FFixedInverseROR = fixed.Inverse;
        }
    }

    TotalShortfall = FShortfalls.GetTotalShortfall();
    ShortfallMonths = j - i + 1;
    AvgMonthlyShortfall = CentsHalfEven(TotalShortfall.ToExtended() / (FShortfalls.Count() - 1));
    FNeeds.Clear();

    const QString name = Name();
    Currency fixedIncome;
    Currency fixedCapital;
    if (UsesFixedAct) {
        const TAllocSearchResult level = AllocSearch::LevelFixedIncome(FShortfalls);
        fixedIncome = level.Value;
        if (!level.Found) {
            SearchesFound = false;
            Errors().Add(rmtError, name, BucketSearchFailed.arg(QStringLiteral("level income"), name).arg(level.Rounds));
        }
        const int feeMonth = FDist->CalcFeeMonth(FShortfalls.Items(0).FMonth);
        FFixedFeeMonth = feeMonth;
        const double feeFactor = FDist->EffectiveAnnualFee();
        const AllocSearch::TBalanceRule fixedRule = [this, fixedIncome, feeMonth, feeFactor](Currency aCapital, bool) {
            Currency balance = aCapital;
            for (int k = 1; k < FShortfalls.Count(); ++k) {
                const TAllocActShortfallIncome& row = FShortfalls.Items(k);
                balance = AllocGrowLessFee(balance, row.FFixedROR, row.FMonth == feeMonth, feeFactor) - fixedIncome;
            }
            return balance;
        };
        const TAllocSearchResult capital = AllocSearch::FindCapital(fixedRule, fixedIncome * DistMonths);
        fixedCapital = capital.Value;
        if (!capital.Found) {
            SearchesFound = false;
            Errors().Add(rmtError, name, BucketSearchFailed.arg(QStringLiteral("fixed capital"), name).arg(capital.Rounds));
        }
    }

    const Currency flexAvg = FShortfalls.AvgShortfall(1);
    const AllocSearch::TBalanceRule flexRule = [this](Currency aCapital, bool aRecord) {
        Currency balance = aCapital;
        if (aRecord)
            FShortfalls.Items(0).FFlexBalance = aCapital;
        for (int k = 1; k < FShortfalls.Count(); ++k) {
            TAllocActShortfallIncome& row = FShortfalls.Items(k);
            balance = AllocGrow(balance, row.FFlexEffectiveROR) - row.GetShortfall();
            if (aRecord)
                row.FFlexBalance = balance;
        }
        return balance;
    };
    const TAllocSearchResult flex = AllocSearch::FindCapital(flexRule, FShortfalls.GetTotalShortfall());
    if (!flex.Found) {
        SearchesFound = false;
        Errors().Add(rmtError, name, BucketSearchFailed.arg(QStringLiteral("flexible capital"), name).arg(flex.Rounds));
    }

    if (recalc) {
        FixedIncomeNeeded = fixedIncome;
        FlexAvgIncomeNeeded = flexAvg;
        FNeeds.FStartOfDistFlex = flex.Value;
        FNeeds.FStartOfDistFixed = fixedCapital;
        ResultsOutdated = false;
    } else {
        ResultsOutdated = CurrencyDiffers(fixedIncome, FixedIncomeNeeded) ||
                          CurrencyDiffers(flexAvg, FlexAvgIncomeNeeded) ||
                          CurrencyDiffers(flex.Value, FNeeds.FStartOfDistFlex) ||
                          CurrencyDiffers(fixedCapital, FNeeds.FStartOfDistFixed);
    }
}

void TRetireAllocAct::CalcPresentValueOfNeeds()
{
    const Currency total = FNeeds.GetStartOfDistTotal();
    if (!Active() || DataError || !(total > Currency()))
        return;
    TAllocMonths& calendar = FAllocs->GetAllocMonths();
    if (calendar.IsEmpty())
        return;
    const int s = calendar.IndexOfDate(FAccum->GetStartDate());
    const int e = calendar.IndexOfDate(FAccum->GetEndDate());
    TAllocRORTable rors;
    rors.Build(FAccum->ROR());
    const int feeMonth = FAccum->CalcFeeMonth(calendar.First().FMonth);

    Currency value = total;
    for (int k = e; k >= s; --k) {
        const TAllocMonth& m = calendar.Items(k);
        if (m.FMonth == feeMonth)
            value = AllocGrow(value, FAccum->InverseAnnualFee());
        if (m.FClientRetired)
            FNeeds.FClientRetire = value;
        if (m.FSpouseRetired)
            FNeeds.FSpouseRetire = value;
        if (k > s)
            value = AllocGrow(value, rors.ForMonth(m.FDays, m.FIsLeapYear).Inverse);
    }

    for (int k = 0; k < calendar.Count(); ++k) {
        TAllocMonth& m = calendar.Items(k);
        m._EffectiveROR = k == 0 ? 1.0 : rors.ForMonth(m.FDays, m.FIsLeapYear).Growth;
    }

    if (std::fabs(total.ToDouble()) <= AllocSearch::Tolerance) {
        FNeeds.FToday = value;
        return;
    }
    const double feeFactor = FAccum->EffectiveAnnualFee();
    const AllocSearch::TBalanceRule todayRule = [&calendar, e, feeMonth, feeFactor, total](Currency aCapital, bool) {
        Currency balance = aCapital;
        for (int k = 1; k <= e && k < calendar.Count(); ++k) {
            const TAllocMonth& m = calendar.Items(k);
            balance = AllocGrowLessFee(balance, m._EffectiveROR, m.FMonth == feeMonth, feeFactor);
        }
        return balance - total;
    };
    const TAllocSearchResult today = AllocSearch::FindCapital(todayRule, value);
    FNeeds.FToday = today.Value;
    if (!today.Found) {
        SearchesFound = false;
        const QString name = Name();
        Errors().Add(rmtError, name, BucketSearchFailed.arg(QStringLiteral("present value"), name).arg(today.Rounds));
    }
}

void TRetireAllocAct::CalcAccumValues()
{
    // The results are read from the deposits, so the transfers at retirement
    // are made first: an allocation run has made only today's by this step,
    // and in a projection the buckets ask for money before any other account
    // would start them.
    TRetireActMgr* mgr = ActMgr();
    if (mgr)
        mgr->Transfers().EnsureTransfers(ttRetire);

    FixedPctFunded = 0;
    FlexPctFunded = 0;
    TotalPctFunded = 0;
    AccumBalance = Currency();
    FixedIncomeFunded = Currency();
    FixedCapitalFunded = Currency();
    FlexCapitalFunded = Currency();
    FundedAtRetire = Currency();
    PreRetireValues().Clear();

    TAllocMonths& calendar = FAllocs->GetAllocMonths();
    if (calendar.IsEmpty())
        return;
    if (DataError) {
        NeedsAccumCalc = false;
        return;
    }
    const bool atRetire = FAccum->GetCalcFundingOccurs() == raaafoAtRetire;
    const int s = atRetire ? calendar.IndexOfDate(FAccum->GetStartDate()) : 0;
    const int e = calendar.IndexOfDate(FAccum->GetEndDate());
    if (s < e) {
        Currency balance = GetTotalDeposits();
        TPreRetireBalances& rows = PreRetireValues().ItemizedValues();
        rows.Add(calendar.Items(s).FDate, balance);
        if (atRetire)
            FundedAtRetire = balance;
        TAllocRORTable rors;
        rors.Build(FAccum->ROR());
        const int feeMonth = FAccum->CalcFeeMonth(calendar.First().FMonth);
        const int firstRetire = mgr ? AllocDay(mgr->FirstRetireDate()) : -1;
        for (int k = s + 1; k <= e; ++k) {
            const TAllocMonth& m = calendar.Items(k);
            const double rate = rors.ForMonth(m.FDays, m.FIsLeapYear).Rate;
            const Currency growth = AllocGrow(balance, rate);
            balance += growth;
            Currency fee;
            if (m.FMonth == feeMonth) {
                fee = AllocGrow(balance, FAccum->ActualFeeRate());
                balance -= fee;
            }
            rows.AddRow(m.FDate, rate, {}, {}, {}, {}, {}, {}, {}, growth, balance, fee, {});
            if (AllocDay(m.FDate) == firstRetire)
                FundedAtRetire = balance;
        }
        AccumBalance = balance;
        PreRetireValues().UpdateAnnualizedList(12);
    } else {
        // On one retirement date the transfers take money from both owners.
        Currency deposits;
        if (mgr && mgr->SameRetireDate())
            deposits = FDeposits->GetTotalForTiming(ttRetire);
        else if (mgr && mgr->HasSpouse() && FAccum->FundingOccurs() == raafoSpouseRetire)
            deposits = GetRetireDeposits(csSpouse);
        else
            deposits = GetRetireDeposits(csClient);
        FundedAtRetire = deposits;
        AccumBalance = deposits;
    }

    const Currency cushion(0.05);
    const Currency total = FNeeds.GetStartOfDistTotal();
    TotalPctFunded = total.IsZero() || total <= AccumBalance + cushion ? 100.0 : BucketPct(AccumBalance / total);

    Currency remaining = AccumBalance;
    const Currency fixedNeed = FNeeds.FStartOfDistFixed;
    if (fixedNeed.IsZero() || fixedNeed < remaining + cushion) {
        FixedPctFunded = 100.0;
        FixedIncomeFunded = FixedIncomeNeeded;
        FixedCapitalFunded = fixedNeed;
        remaining -= fixedNeed;
    } else {
        const long double r = remaining / fixedNeed;
        FixedIncomeFunded = CentsHalfEven(FixedIncomeNeeded.ToExtended() * r);
        FixedPctFunded = BucketPct(r);
        FixedCapitalFunded = remaining;
        remaining = Currency();
    }
    const Currency flexNeed = FNeeds.FStartOfDistFlex;
    if (flexNeed.IsZero() || flexNeed < remaining + cushion) {
        FlexPctFunded = 100.0;
        FlexCapitalFunded = flexNeed;
    } else {
        const long double r = remaining / flexNeed;
        FlexCapitalFunded = CentsHalfEven(flexNeed.ToExtended() * r);
        FlexPctFunded = BucketPct(r);
    }
    NeedsAccumCalc = false;
}

// ---- storage

void TRetireAllocAct::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    SetActiveAct(aIF.ReadBool(aSection, QStringLiteral("ActiveAct"), true));
    const int allocType = aIF.ReadInteger(aSection, QStringLiteral("AllocType"), 0);
    SetAllocType(static_cast<quint8>(allocType == 1 ? 1 : 0));
    const int taxBasis = aIF.ReadInteger(aSection, QStringLiteral("TaxBasis"), 0);
    SetTaxBasis(static_cast<TKnownIncomeTaxBasis>(taxBasis >= 0 && taxBasis <= 2 ? taxBasis : 0));
    SetPercentTaxed(aIF.ReadFloat(aSection, QStringLiteral("PercentTaxed"), 0));
    FixedIncomeNeeded = Currency(aIF.ReadFloat(aSection, QStringLiteral("FixedIncomeNeeded"), 0));
    FlexAvgIncomeNeeded = Currency(aIF.ReadFloat(aSection, QStringLiteral("FlexAvgIncomeNeeded"), 0));
    // Older texts mark a bucket without a fixed part with a negative capital.
    FNeeds.FStartOfDistFixed =
        std::max(Currency(aIF.ReadFloat(aSection, QStringLiteral("FixedIncomeNeededFixed"), 0)), Currency());
    FNeeds.FStartOfDistFlex = Currency(aIF.ReadFloat(aSection, QStringLiteral("FlexCapitalNeededFlex"), 0));
    FAccum->LoadFromINIFile(aSection + QStringLiteral("_Accum"), aIF);
    FDist->LoadFromINIFile(aSection + QStringLiteral("_Dist"), aIF);
    Invalidate();
}

void TRetireAllocAct::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    aIF.WriteString(aSection, QStringLiteral("ActName"), Name());
    aIF.WriteBool(aSection, QStringLiteral("ActiveAct"), FActiveAct);
    aIF.WriteInteger(aSection, QStringLiteral("AllocType"), FAllocType);
    aIF.WriteInteger(aSection, QStringLiteral("TaxBasis"), FTaxBasis);
    aIF.WriteFloat(aSection, QStringLiteral("PercentTaxed"), FPercentTaxed);
    aIF.WriteFloat(aSection, QStringLiteral("FixedIncomeNeeded"), FixedIncomeNeeded.ToDouble());
    aIF.WriteFloat(aSection, QStringLiteral("FlexAvgIncomeNeeded"), FlexAvgIncomeNeeded.ToDouble());
    aIF.WriteFloat(aSection, QStringLiteral("FixedIncomeNeededFixed"), FNeeds.FStartOfDistFixed.ToDouble());
    aIF.WriteFloat(aSection, QStringLiteral("FlexCapitalNeededFlex"), FNeeds.FStartOfDistFlex.ToDouble());
    FAccum->SaveToINIFile(aSection + QStringLiteral("_Accum"), aIF);
    FDist->SaveToINIFile(aSection + QStringLiteral("_Dist"), aIF);
}
