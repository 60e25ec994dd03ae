#include "model/accounts/accumulation/ActAccumulator.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/routines/NumberRoutines.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

TGetGlidePathRateForPeriod GlidePathRORFrom(TRetireActMgr* aMgr)
{
    return [aMgr](TBaseActAccumulator& aSender, TRetireAccount* aAct, int aID, int aDays, TDateTime aEnd,
                  TDateTime aRetire, bool aLeap) {
        return aMgr ? aMgr->GetGlidePathRateForPeriod(&aSender, aAct, aID, aDays, aEnd, aRetire, aLeap) : 1.0;
    };
}

TBaseActAccumulator::TBaseActAccumulator(TRetireAccount* aParentAct, TAnnualContribInfo* aContribLimits)
    : FAccumValues(aParentAct ? &aParentAct->PreRetireValues().ItemizedValues() : nullptr), FParentAct(aParentAct),
      FPerson(aParentAct ? aParentAct->Person() : nullptr), FContribLimits(aContribLimits)
{
    // -1 first, so that the first rate (0) still builds the tables.
    FROR = -1;
    SetROR(0);
}

void TBaseActAccumulator::SetROR(double aValue)
{
    if (std::fabs(aValue - FROR) <= 0.0001)
        return;
    FROR = aValue;
    CalcRateTables();
}

namespace {

// The last rates' tables, per thread: every recalculation of a household
// asks again for the same few rates, and a table costs 730 powers.
struct TRateTablesMemo
{
    static constexpr std::size_t Size = 8;
    struct TEntry
    {
        std::uint64_t RateBits = 0;
        bool Used = false;
        TDailyRORs Daily{};
        TMonthlyRORs Periods;
    };
    std::array<TEntry, Size> Entries;
    std::size_t Next = 0;
};

} // namespace

void TBaseActAccumulator::BuildRateTables(double aROR, TDailyRORs& aDaily, TMonthlyRORs& aPeriods)
{
    thread_local TRateTablesMemo memo;
    const auto bits = std::bit_cast<std::uint64_t>(aROR);
    for (const TRateTablesMemo::TEntry& e : memo.Entries)
        if (e.Used && e.RateBits == bits) {
            aDaily = e.Daily;
            aPeriods = e.Periods;
            return;
        }
    const long double g = 1.0L + static_cast<long double>(aROR) / 100.0L;
    aDaily[0] = static_cast<double>(std::pow(g, 1.0L / 365.0L));
    aDaily[1] = static_cast<double>(std::pow(g, 1.0L / 366.0L));
    for (int leap = 0; leap < 2; ++leap)
        for (int d = TMonthlyRORs::MinDays; d <= TMonthlyRORs::MaxDays; ++d)
            aPeriods.At(d, leap == 1) = std::pow(aDaily[static_cast<std::size_t>(leap)], d);
    TRateTablesMemo::TEntry& slot = memo.Entries[memo.Next];
    memo.Next = (memo.Next + 1) % TRateTablesMemo::Size;
    slot = {bits, true, aDaily, aPeriods};
}

void TBaseActAccumulator::CalcRateTables()
{
    BuildRateTables(FROR, FDailyRORs, FMonthlyRORs);
}

void TBaseActAccumulator::SetRateForPeriodFunc(TRateForPeriodFunc aFunc)
{
    FRateForPeriodFunc = std::move(aFunc);
    FUseRateOfReturnFunc = static_cast<bool>(FRateForPeriodFunc);
}

void TBaseActAccumulator::SetLoan(bool aHasLoan, int aPayments, Currency aPayment)
{
    FHasLoan = aHasLoan;
    FNumLoanPayments = aPayments;
    FOngoingLoanPayment = aPayment;
    FActualLoanPayment = Currency();
}

QString TBaseActAccumulator::Name() const
{
    return FParentAct ? FParentAct->Name() : QString();
}

void TBaseActAccumulator::Assign(const TBaseActAccumulator& aItem)
{
    Dirty = true;
    aItem.AssignTo(*this);
}

void TBaseActAccumulator::AssignTo(TBaseActAccumulator& aItem) const
{
    aItem.HasEEContrib = HasEEContrib;
    aItem.HasERContrib = HasERContrib;
    aItem.FDailyRORs = FDailyRORs;
    aItem.FMonthlyRORs = FMonthlyRORs;
    aItem.FROR = FROR;
    aItem.FEEInterest = FEEInterest;
    aItem.FEEHoldInterest = FEEHoldInterest;
    aItem.FEEContrib = FEEContrib;
    aItem.FERInterest = FERInterest;
    aItem.FERHoldInterest = FERHoldInterest;
    aItem.FERContrib = FERContrib;
    aItem.FHoldInterest = FHoldInterest;
    aItem.FRetireDate = FRetireDate;
    aItem.FInitialDate = FInitialDate;
    aItem.FInitialAnnualRMD = FInitialAnnualRMD;
    aItem.FUseRateOfReturnFunc = FUseRateOfReturnFunc && static_cast<bool>(aItem.FRateForPeriodFunc);
    aItem.InterestCredit = InterestCredit;
    aItem.HasEOYTransfer = HasEOYTransfer;
    aItem.HasRetireTransfer = HasRetireTransfer;
    aItem.ERMatchHasTrueUp = ERMatchHasTrueUp;
    aItem.SSWBRequired = SSWBRequired;
    aItem.FBalance = FBalance;
    aItem.GlidePathID = GlidePathID;
    aItem.FUsesGlidePath = FUsesGlidePath;
    aItem.FHasLoan = FHasLoan;
    aItem.FNumLoanPayments = FNumLoanPayments;
    aItem.FOngoingLoanPayment = FOngoingLoanPayment;
    aItem.FActualLoanPayment = FActualLoanPayment;
    aItem.FHasBaseERActContrib = FHasBaseERActContrib;
    aItem.FHasProfitSharing = FHasProfitSharing;
    aItem.FAnnualFeePercent = FAnnualFeePercent;
    aItem.FProcessEEContribs = FProcessEEContribs;
    aItem.FHasInhertiedRMDs = FHasInhertiedRMDs;
    aItem.FEEBalance = FEEBalance;
    aItem.FERBalance = FERBalance;
    aItem.FUsedROR = FUsedROR;
    aItem.MaxYOSRequired = MaxYOSRequired;
    aItem.RequiresAge = RequiresAge;
    aItem.Dirty = true;
}

TBaseActAccumulator::TRunStart TBaseActAccumulator::RunStart() const
{
    TRunStart s;
    s.Balance = FBalance;
    s.EEBalance = FEEBalance;
    s.ERBalance = FERBalance;
    s.ActualLoanPayment = FActualLoanPayment;
    s.OngoingLoanPayment = FOngoingLoanPayment;
    s.NumLoanPayments = FNumLoanPayments;
    s.ROR = FROR;
    s.AnnualFeePercent = FAnnualFeePercent;
    s.MaxYOSRequired = MaxYOSRequired;
    s.RetireDate = FRetireDate;
    s.InitialDate = FInitialDate;
    s.GlidePathID = GlidePathID;
    s.InterestCredit = InterestCredit;
    s.HasLoan = FHasLoan;
    s.SSWBRequired = SSWBRequired;
    s.RequiresAge = RequiresAge;
    s.HasEEContrib = HasEEContrib;
    s.HasERContrib = HasERContrib;
    s.HasEOYTransfer = HasEOYTransfer;
    s.HasRetireTransfer = HasRetireTransfer;
    s.ERMatchHasTrueUp = ERMatchHasTrueUp;
    s.UseRateOfReturnFunc = FUseRateOfReturnFunc;
    s.UsesGlidePath = FUsesGlidePath;
    s.ProcessEEContribs = FProcessEEContribs;
    s.HasInheritedRMDs = FHasInhertiedRMDs;
    return s;
}

TBaseActAccumulator::TRunEnd TBaseActAccumulator::RunEnd() const
{
    TRunEnd e;
    e.Balance = FBalance;
    e.EEBalance = FEEBalance;
    e.ERBalance = FERBalance;
    e.EEInterest = FEEInterest;
    e.EEHoldInterest = FEEHoldInterest;
    e.EEContrib = FEEContrib;
    e.ERInterest = FERInterest;
    e.ERHoldInterest = FERHoldInterest;
    e.ERContrib = FERContrib;
    e.HoldInterest = FHoldInterest;
    e.ActualLoanPayment = FActualLoanPayment;
    e.InitialAnnualRMD = FInitialAnnualRMD;
    e.UsedROR = FUsedROR;
    e.HasBaseERActContrib = FHasBaseERActContrib;
    e.HasProfitSharing = FHasProfitSharing;
    return e;
}

void TBaseActAccumulator::RestoreRunEnd(const TRunEnd& aEnd)
{
    FBalance = aEnd.Balance;
    FEEBalance = aEnd.EEBalance;
    FERBalance = aEnd.ERBalance;
    FEEInterest = aEnd.EEInterest;
    FEEHoldInterest = aEnd.EEHoldInterest;
    FEEContrib = aEnd.EEContrib;
    FERInterest = aEnd.ERInterest;
    FERHoldInterest = aEnd.ERHoldInterest;
    FERContrib = aEnd.ERContrib;
    FHoldInterest = aEnd.HoldInterest;
    FActualLoanPayment = aEnd.ActualLoanPayment;
    FInitialAnnualRMD = aEnd.InitialAnnualRMD;
    FUsedROR = aEnd.UsedROR;
    FHasBaseERActContrib = aEnd.HasBaseERActContrib;
    FHasProfitSharing = aEnd.HasProfitSharing;
}

void TBaseActAccumulator::CalcUsedROR(const TAccumDate& aAccumDate)
{
    if (FUseRateOfReturnFunc)
        FUsedROR = FRateForPeriodFunc(aAccumDate.Date - aAccumDate.Days, aAccumDate.Date, FRetireDate) - 1.0;
    else if (FUsesGlidePath && OnGetGlidePathROR)
        FUsedROR = OnGetGlidePathROR(*this, FParentAct, GlidePathID, aAccumDate.Days, aAccumDate.Date, FRetireDate,
                                     aAccumDate.IsLeapYear) -
                   1.0;
    else if (aAccumDate.Days >= TMonthlyRORs::MinDays && aAccumDate.Days <= TMonthlyRORs::MaxDays)
        FUsedROR = FMonthlyRORs.At(aAccumDate.Days, aAccumDate.IsLeapYear) - 1.0;
    else
        FUsedROR = std::pow(DailyROR(aAccumDate.IsLeapYear), aAccumDate.Days) - 1.0;
}

void TBaseActAccumulator::InitForDate(TAccumDate& aAccumDate)
{
    CalcUsedROR(aAccumDate);
    FEEContrib = Currency();
    FERContrib = Currency();
}

Currency TBaseActAccumulator::GetPoolInterest(const TAccumDate& aAccumDate, Currency aPoolBalance,
                                              Currency& aHeldInterest) const
{
    const Currency i = AccumMoney::Cents(aPoolBalance, FUsedROR);
    bool credit = false;
    if (aAccumDate.HasDeposit) {
        switch (InterestCredit) {
        case icEachDeposit: credit = true; break;
        case icQuarterly: credit = aAccumDate.Quarter != aAccumDate.NextQuarter; break;
        case icAnnually: credit = aAccumDate.LastInYear; break;
        }
    }
    if (!credit) {
        aHeldInterest += i;
        return Currency();
    }
    const Currency result = aHeldInterest + i;
    aHeldInterest = Currency();
    return result;
}

Currency TBaseActAccumulator::GetEEInterest(const TAccumDate& aAccumDate)
{
    return GetPoolInterest(aAccumDate, FEEBalance, FEEHoldInterest);
}

Currency TBaseActAccumulator::GetERInterest(const TAccumDate& aAccumDate)
{
    return GetPoolInterest(aAccumDate, FERBalance, FERHoldInterest);
}

Currency TBaseActAccumulator::GetInterest(const TAccumDate& aAccumDate, bool aDepositInterest)
{
    const Currency i = AccumMoney::Cents(FBalance, FUsedROR);
    if (!aDepositInterest) {
        FHoldInterest += i;
        return Currency();
    }
    const Currency result = i + FHoldInterest + FActualLoanPayment;
    FHoldInterest = Currency();
    if (FEEHoldInterest > Currency())
        FEEBalance += FEEHoldInterest;
    if (FERHoldInterest > Currency())
        FERBalance += FERHoldInterest;
    return result;
}

void TBaseActAccumulator::ProcessDateForLoanPayment(TDateTime aDate, int aPaymentNumber)
{
    FActualLoanPayment = (FHasLoan && FNumLoanPayments >= aPaymentNumber) ? FOngoingLoanPayment : Currency();
}

Currency TBaseActAccumulator::GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps)
{
    if (!OnGetEEContrib)
        return Currency();
    return OnGetEEContrib(*this, aAccumDate, aActBalance, aOtherDeps);
}

Currency TBaseActAccumulator::GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                                           Currency aAnnualSalaryLimit, Currency aActBalance)
{
    if (!OnGetERContrib)
        return Currency();
    return OnGetERContrib(*this, aAccumDate, aEEContrib, aERBaseContrib, aAnnualSalaryLimit, aActBalance);
}

void TBaseActAccumulator::ProcessDateForEE(TAccumDate& aAccumDate, int aActIdx, int aNumActs,
                                           Currency aAnnualSalaryLimit, Currency& aEEDepositsForDate)
{
    FEEInterest = GetEEInterest(aAccumDate);
    FEEBalance += FEEInterest;
    if (!aAccumDate.HasDeposit || FHasInhertiedRMDs || !HasEEContrib)
        return;
    FEEContrib = GetEEContrib(aAccumDate, TotalBalance(), aEEDepositsForDate);
    if (FProcessEEContribs)
        ProcessEEContrib(FEEContrib);
    aEEDepositsForDate += FEEContrib;
    FEEBalance += FEEContrib;
}

void TBaseActAccumulator::ProcessDateForER(TAccumDate& aAccumDate, Currency aAnnualSalaryLimit)
{
    FERInterest = GetERInterest(aAccumDate);
    FERBalance += FERInterest;
    if (aAccumDate.IsLastDate && !aAccumDate.HasDeposit && !FHasInhertiedRMDs) {
        FERContrib = ReleaseHeldERContrib();
        FERBalance += FERContrib;
        return;
    }
    if (!aAccumDate.HasDeposit || FHasInhertiedRMDs || !HasERContrib)
        return;
    FERContrib = FHasBaseERActContrib ? GetBaseERContrib(aAccumDate.Date) : Currency();
    FERContrib = GetERContrib(aAccumDate, GetMatchableEEContrib(FEEContrib, aAccumDate.Date), FERContrib,
                              aAnnualSalaryLimit, TotalBalance());
    ApplyERDepositTiming(aAccumDate, FERContrib, FEEContrib);
    FERBalance += FERContrib;
}

void TBaseActAccumulator::EndDateProcessing(TAccumDate& aAccumDate, bool aDepositInterest,
                                            Currency aAnnualSalaryLimit, TRetireActTxs& aActTxs)
{
    Currency rmd;
    Currency fee;
    const Currency interest = GetInterest(aAccumDate, aDepositInterest);
    FBalance += interest;
    TRetireActTxs newTxs;
    if (aAccumDate.LastInYear) {
        if (ERMatchHasTrueUp && FContribLimits) {
            const Currency t = GetERMatchTrueUp(aAccumDate.Year, FContribLimits->YTDEEContrib(),
                                                FContribLimits->YTDERContrib(), aAccumDate.YTDSalary);
            FERContrib += t;
            FERBalance += t;
        }
        if (FHasProfitSharing) {
            const Currency p = GetProfitSharingContrib(aAccumDate, std::min(aAccumDate.YTDSalary, aAnnualSalaryLimit));
            if (p > Currency()) {
                FERContrib += p;
                FERBalance += p;
            }
        }
        if (FHasInhertiedRMDs && FAccumValues) {
            const Currency eoy = FAccumValues->EOYBalance(aAccumDate.Year - 1);
            if (eoy > Currency()) {
                rmd = std::min(GetInheritedRMD(aAccumDate.Year, eoy, FBalance), FBalance);
                FBalance = std::max(FBalance - rmd, Currency());
            }
        }
        const double f = GetAnnualFeePercent(aAccumDate.Date) / 100.0;
        if (f > 0) {
            const Currency eeFee = AccumMoney::Cents(FEEBalance, f);
            FEEBalance -= eeFee;
            const Currency erFee = AccumMoney::Cents(FERBalance, f);
            FERBalance -= erFee;
            const Currency balFee = AccumMoney::Cents(FBalance, f);
            FBalance -= balFee;
            fee = eeFee + erFee + balFee;
        }
        if (HasEOYTransfer)
            ProcessTransfers(aAccumDate, aActTxs, newTxs);
    } else if (HasRetireTransfer && aAccumDate.IsLastDate) {
        ProcessTransfers(aAccumDate, aActTxs, newTxs);
    }
    if (FAccumValues) {
        TPreRetireBalance& row =
            FAccumValues->AddRow(aAccumDate.Date, FUsedROR, FEEContrib, FEEInterest, FEEBalance, FERContrib,
                                 FERInterest, FERBalance, FActualLoanPayment, interest, FBalance, fee, rmd);
        if (newTxs.Count() > 0)
            row.Txs().Assign(newTxs);
    }
    if (newTxs.Count() > 0)
        aActTxs.AppendAll(newTxs);
}

void TBaseActAccumulator::Initialize(TDateTime aBalanceDate)
{
    HasEEContrib = FEEBalance > Currency() || static_cast<bool>(OnGetEEContrib);
    HasERContrib = FERBalance > Currency() || static_cast<bool>(OnGetERContrib);
    if (FPerson)
        FRetireDate = FPerson->RetireDate();
    FHasBaseERActContrib = false;
    FEEBalance = Currency();
    FERBalance = Currency();
    if (FAccumValues)
        FAccumValues->Add(aBalanceDate, FBalance);
    FProcessEEContribs = false;
    FHasProfitSharing = false;
    FHasInhertiedRMDs = false;
    FEEHoldInterest = Currency();
    FERHoldInterest = Currency();
    FHoldInterest = Currency();
}

void TBaseActAccumulator::Finalize(int aDepPerYear)
{
    if (FParentAct)
        FParentAct->PreRetireValues().UpdateAnnualizedList(aDepPerYear);
}
