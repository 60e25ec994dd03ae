#include "engine/projection/person/RetireSideFundAct.h"

#include "model/accountbase/RetireActMgr.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/needs/GlidePaths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The whole day, cut toward zero.
int SideFundDay(TDateTime aDate) { return static_cast<int>(aDate); }

} // namespace

// ---------------------------------------------------------------------------
// Deposit lists

std::vector<TSideFundActDep>::iterator TSideFundActDeps::DayEnd(int aDay)
{
    // Deposits come mostly on the latest day: the search is only for an earlier one.
    if (FItems.empty() || SideFundDay(FItems.back().Date) <= aDay)
        return FItems.end();
    return std::upper_bound(FItems.begin(), FItems.end(), aDay,
                            [](int aValue, const TSideFundActDep& d) { return aValue < SideFundDay(d.Date); });
}

TSideFundActDep* TSideFundActDeps::FindInDay(std::vector<TSideFundActDep>::iterator aDayEnd, TDateTime aDate,
                                             const TRetireAccount* aAct, TRetireAccountRequestType aRequestType)
{
    const int day = SideFundDay(aDate);
    for (auto it = aDayEnd; it != FItems.begin() && SideFundDay((it - 1)->Date) == day;) {
        --it;
        if (it->Date == aDate && it->Act == aAct && it->RequestType == aRequestType)
            return &*it;
    }
    return nullptr;
}

TSideFundActDep* TSideFundActDeps::GetIndexOf(TDateTime aDate, const TRetireAccount* aAct,
                                              TRetireAccountRequestType aRequestType)
{
    return FindInDay(DayEnd(SideFundDay(aDate)), aDate, aAct, aRequestType);
}

TSideFundActDep& TSideFundActDeps::Add(TDateTime aDate, TRetireAccount* aAct, TRetireAccountRequestType aRequestType,
                                       Currency aDeposit)
{
    const auto dayEnd = DayEnd(SideFundDay(aDate));
    if (TSideFundActDep* d = FindInDay(dayEnd, aDate, aAct, aRequestType)) {
        d->AddDeposit(aDeposit);
        return *d;
    }
    // After the day's earlier entries: the order a stable sort by day of the
    // deposits as made would give.
    return *FItems.insert(dayEnd, TSideFundActDep{aDate, aAct, aDeposit, aRequestType});
}

Currency TSideFundActDeps::DepositByDate(TDateTime aDate) const
{
    Currency result;
    for (const TSideFundActDep& d : FItems)
        if (d.Date == aDate)
            result += d.Deposit;
    return result;
}

Currency TSideFundActDeps::SumForAct(const TRetireAccount* aAct, int aFrom, int aTo,
                                     TRetireAccountRequestTypeSet aInclude,
                                     TRetireAccountRequestTypeSet aExclude) const
{
    auto it = std::lower_bound(FItems.begin(), FItems.end(), aFrom,
                               [](const TSideFundActDep& d, int aDay) { return SideFundDay(d.Date) < aDay; });
    Currency result;
    for (; it != FItems.end() && SideFundDay(it->Date) <= aTo; ++it)
        if (it->Act == aAct && RequestTypePasses(it->RequestType, aInclude, aExclude))
            result += it->Deposit;
    return result;
}

TSideFundCurrYearActDeposit& TSideFundCurrYearActDeposits::Add(TDateTime aDate, TRetireAccount* aAct,
                                                               TRetireAccountRequestType aRequestType,
                                                               Currency aDeposit)
{
    // The list is in date order with one entry a day and account, and deposits
    // come mostly on the latest day: walk back over the later days, then the
    // day's entries; the walk ends where a new entry goes.
    const int day = SideFundDay(aDate);
    auto pos = FItems.end();
    while (pos != FItems.begin() && SideFundDay((pos - 1)->Date) > day)
        --pos;
    for (auto it = pos; it != FItems.begin() && SideFundDay((it - 1)->Date) == day;) {
        --it;
        if (it->Act == aAct) {
            it->DepositOnDate += aDeposit;
            return *it;
        }
    }
    return *FItems.insert(pos, TSideFundCurrYearActDeposit{aDate, aAct, aDeposit, aRequestType});
}

Currency TSideFundCurrYearActDeposits::TotalDeposits() const
{
    Currency result;
    for (const TSideFundCurrYearActDeposit& d : FItems)
        result += d.DepositOnDate;
    return result;
}

TSideFundActAdjBalance& TSideFundActAdjBalances::Add(TRetireAccount* aAct, Currency aBalance)
{
    if (TSideFundActAdjBalance* b = ByAct(aAct)) {
        b->Balance += aBalance;
        return *b;
    }
    return FItems.emplace_back(TSideFundActAdjBalance{aAct, aBalance});
}

TSideFundActAdjBalance* TSideFundActAdjBalances::ByAct(const TRetireAccount* aAct)
{
    for (TSideFundActAdjBalance& b : FItems)
        if (b.Act == aAct)
            return &b;
    return nullptr;
}

// ---------------------------------------------------------------------------
// TRetireSideFundAct

TRetireSideFundAct::TRetireSideFundAct(TRetireActMgr* aActMgr) : TRetireAccount(aActMgr, nullptr)
{
    SetName(Name());
    // From the -1 of "not set" to 0, so the factor tables exist.
    FROR = 0;
    RebuildFactors(0);
}

void TRetireSideFundAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    if (const auto* src = dynamic_cast<const TRetireSideFundAct*>(&aSource); src && src != this) {
        SetROR(src->FROR);
        FUsesGlidePath = src->FUsesGlidePath;
        FGlidePathID = src->FGlidePathID;
    }
}

void TRetireSideFundAct::RebuildFactors(double aRate)
{
    // Every recalculation asks again for the same rate; the table then stands.
    if (FFactorsBuilt && aRate == FFactorsRate)
        return;
    FFactorsBuilt = true;
    FFactorsRate = aRate;
    const long double base = 1.0L + static_cast<long double>(aRate) * 0.01L;
    FDailyFactors[0] = std::pow(base, 1.0L / 365.0L);
    FDailyFactors[1] = std::pow(base, 1.0L / 366.0L);
    // Entries are filled when first asked for: a projection uses few day counts.
    for (auto& row : FGrowthFactors)
        row.fill(0.0L);
}

long double TRetireSideFundAct::Growth(int aDays, bool aLeapYear) const
{
    const std::size_t l = aLeapYear ? 1 : 0;
    if (aDays == 1)
        return FDailyFactors[l];
    if (aDays < 2 || aDays > 366)
        return std::pow(FDailyFactors[l], static_cast<long double>(aDays));
    long double& factor = FGrowthFactors[static_cast<std::size_t>(aDays)][l];
    // 0 marks "not yet computed" (a zero factor is just computed again).
    if (factor == 0.0L)
        factor = std::pow(FDailyFactors[l], static_cast<long double>(aDays));
    return factor;
}

void TRetireSideFundAct::SetROR(double aValue)
{
    if (!FloatDiffers(aValue, FROR))
        return;
    FROR = aValue;
    RebuildFactors(aValue);
    Changed();
}

void TRetireSideFundAct::SetUsesGlidePath(bool aValue)
{
    if (SetIfDiffers(FUsesGlidePath, aValue))
        Changed();
}

void TRetireSideFundAct::SetGlidePathID(int aValue)
{
    if (SetIfDiffers(FGlidePathID, aValue))
        Changed();
}

double TRetireSideFundAct::EffectiveROR() const
{
    TRetireActMgr* mgr = ActMgr();
    if (!mgr || !mgr->GlidePaths())
        return FROR;
    const bool master = mgr->Settings().UsesMasterGlidePath();
    if (!master && !FUsesGlidePath)
        return FROR;
    const TGlidePath* path = mgr->GlidePaths()->ByID(master ? mgr->Settings().MasterGlidePathID() : FGlidePathID);
    return path && path->IncludesRetireROR() ? path->RetireROR() : FROR;
}

void TRetireSideFundAct::Calculate()
{
    TRetireAccount::Calculate();
    ClearCurrYearDeposits();
    FDeposits.Clear();
    MonthlyValues().Clear();
    const TDateTime start = ActMgr() ? ActMgr()->FirstRetireDate() : 0;
    FDistStartDateValue = start;
    FStartDate = start;
    FinishCalculate();
    RebuildFactors(EffectiveROR());
}

void TRetireSideFundAct::MakeTaxTransferDeposit(TDateTime, Currency aAfterTaxValue)
{
    TActRetireMonths& months = MonthlyValues();
    if (months.IsEmpty())
        return;
    months.DepositFundsByIdx(months.Count() - 1, false, radtTransfer, aAfterTaxValue);
}

Currency TRetireSideFundAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    aPercentTaxable = 0;
    TActRetireMonths& months = TRetireAccount::MonthlyValues();
    long double factor = 1.0L;
    Currency interest;
    Currency loss;
    Currency balance;
    if (!months.IsEmpty()) {
        const TActRetireMonth& last = months.Last();
        if (aContext.Date <= last.Date())
            return Currency();
        const Currency b = last.Balance();
        // An empty fund's month is empty too: no growth, no loss to record.
        if (b <= Currency()) {
            months.AddMonth(1.0, 0.0, Currency(), aContext.Age, aContext.Date);
            return Currency();
        }
        factor = Growth(aContext.Days, aContext.LeapYear);
        interest = CentsHalfEven((factor - 1.0L) * b.ToExtended());
        TRetireActMgr* mgr = ActMgr();
        if (mgr && mgr->Settings().MarketHitAffectsSideFundDist() && aContext.Date == mgr->GetMarketHitDate())
            // Steps of 5 % make exact half cents: to the even cent.
            loss = CentsHalfEvenOf(b + interest, mgr->Settings().MarketHitPercent());
        balance = b + interest - loss;
    }
    TActRetireMonth& month = months.AddMonth(static_cast<double>(factor), interest, balance, aContext.Age, aContext.Date);
    month.SetMarketHit(loss);
    return Currency();
}

Currency TRetireSideFundAct::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate,
                                            Currency aRequested, double& aPercentTaxable, Currency& aBalance,
                                            TRetireUpdatedBalances* aUpdatedBalances)
{
    aPercentTaxable = 0;
    // The fund's own ledger: it books its months nowhere else. A pass asks
    // month by month, so the month found last, or the one after it, is tried
    // first.
    TActRetireMonths& months = TRetireAccount::MonthlyValues();
    const int idx = months.IndexOfDateAfterFound(aDate);
    if (idx < 0) {
        aBalance = Currency();
        return Currency();
    }
    TActRetireMonth& month = months[idx];
    aBalance = month.Balance();
    const Currency amount = std::min(month.Balance(), aRequested);
    // Mostly the fund is empty: the draw and its roll stay out of this call.
    if (amount <= Currency())
        return amount;
    return DrawFrom(aRequestType, idx, amount, aBalance, aUpdatedBalances);
}

Currency TRetireSideFundAct::DrawFrom(TRetireAccountRequestType aRequestType, int aIdx, Currency aAmount,
                                      Currency& aBalance, TRetireUpdatedBalances* aUpdatedBalances)
{
    TActRetireMonths& months = TRetireAccount::MonthlyValues();
    TActRetireMonth& month = months[aIdx];
    const Currency amount = std::min(aAmount, months.EstMaxDist(aIdx, {}));
    if (amount <= Currency())
        return Currency();
    // The later months roll forward below.
    month.IncDistThisMonth(aRequestType, amount);
    aBalance = month.Balance();
    months.RollForwardFrom(
        aIdx, aBalance,
        [](const TActRetireMonth& aMonth, Currency aRunning) {
            // A month without growth earns nothing on any balance.
            return aMonth.HasMonthlyRate()
                       ? CentsHalfEven((static_cast<long double>(aMonth.MonthlyRate()) - 1.0L) * aRunning.ToExtended())
                       : Currency();
        },
        aUpdatedBalances);
    return amount;
}

void TRetireSideFundAct::DepositExcess(TRetireAccount* aAct, TRetireAccountRequestType aRequestType,
                                       Currency aDeposit, TDateTime aDate)
{
    if (aDeposit <= Currency())
        return;
    FDeposits.Add(aDate, aAct, aRequestType, aDeposit);
    FCurrYearDeposits.Add(aDate, aAct, aRequestType, aDeposit);
    if (!MonthlyValues().IsEmpty())
        MonthlyValues().DepositFundsByDate(aDate, false, radtExcessFunds, aDeposit);
}

Currency TRetireSideFundAct::DepositsFromAct(const TRetireAccount* aAct, TRetireMoneyType aMoneyType,
                                             TRetireAccountRequestTypeSet aExclude,
                                             TRetireAccountRequestTypeSet aInclude, TDateTime aDate) const
{
    if (FDeposits.IsEmpty())
        return Currency();
    switch (aMoneyType) {
    case rmtMonthly:
        return FDeposits.SumForAct(aAct, SideFundDay(aDate), SideFundDay(aDate), aInclude, aExclude);
    case rmtAnnualTotal:
    case rmtMonthlyAverage: {
        const int y = DateTime::YearOf(aDate);
        return FDeposits.SumForAct(aAct, SideFundDay(DateTime::EncodeDate(y, 1, 1)),
                                   SideFundDay(DateTime::EncodeDate(y, 12, 31)), aInclude, aExclude);
    }
    case rmtRetireAverage:
        return FDeposits.SumForAct(aAct, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), aInclude,
                                   aExclude);
    }
    return Currency();
}

Currency TRetireSideFundAct::WithdrawCurrYearDeposits(TRetireUpdatedBalances* aUpdatedBalances, Currency aRequested,
                                                      TDateTime aDate)
{
    TActRetireMonths& months = MonthlyValues();
    if (months.IsEmpty() || months.Last().Balance() <= Currency())
        return Currency();
    const Currency b = months.Last().Balance();
    // The year is decoded only for a deposit that has grown.
    int leap = -1;
    const auto growth = [&](int aDays) {
        if (leap < 0)
            leap = DateTime::IsLeapYear(DateTime::YearOf(aDate)) ? 1 : 0;
        return Growth(aDays, leap == 1);
    };
    const Currency minLeft = Currency::FromRaw(100);
    Currency taken;
    for (int i = 0; i < FCurrYearDeposits.Count(); ++i) {
        TSideFundCurrYearActDeposit& d = FCurrYearDeposits[i];
        if (SideFundDay(d.Date) > SideFundDay(aDate))
            break;
        // A used-up deposit must not hide the later ones of the year.
        if (d.DepositOnDate <= Currency())
            continue;
        const int days = SideFundDay(aDate) - SideFundDay(d.Date);
        const long double factor = days == 0 ? 1.0L : growth(days);
        const Currency grown = days == 0 ? d.DepositOnDate : CentsHalfEven(d.DepositOnDate.ToExtended() * factor);
        const Currency t = std::min({aRequested - taken, grown, b - taken});
        if (t <= Currency())
            break;
        const Currency reduction =
            t >= grown ? d.DepositOnDate : (days == 0 ? t : CentsHalfEven(t.ToExtended() / factor));
        d.DepositOnDate -= reduction;
        taken += t;
        if (aRequested - taken < minLeft)
            break;
    }
    if (taken <= Currency())
        return Currency();
    double pct = 0;
    Currency balance;
    return ReRequestFunds(rartRestrictedNeed, aDate, taken, pct, balance, aUpdatedBalances);
}

void TRetireSideFundAct::GetYearEndAdjBalances(TSideFundActAdjBalances& aBalances)
{
    TActRetireMonths& months = MonthlyValues();
    if (months.IsEmpty())
        return;
    TActRetireMonth& last = months.Last();
    const double rate = EffectiveROR();
    for (int i = 0; i < FCurrYearDeposits.Count(); ++i) {
        TSideFundCurrYearActDeposit& d = FCurrYearDeposits[i];
        if (d.DepositOnDate <= Currency() || last.Balance() <= Currency())
            continue;
        Currency v = std::min(d.DepositOnDate, last.Balance());
        const int days = SideFundDay(last.Date()) - SideFundDay(d.Date);
        if (days > 0 && rate > 0)
            v = std::min(CentsHalfEven(v.ToExtended() * Growth(days, last.LeapYear())), last.Balance());
        last.SetBalance(last.Balance() - v);
        // Taken out once: a second call in the same December finds nothing left.
        d.DepositOnDate = Currency();
        aBalances.Add(d.Act, v);
    }
}
