#include "model/accounts/accumulation/CashActAccumulators.h"

#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/paycheck/PayrollTaxes.h"

#include <algorithm>
#include <cmath>

namespace {

TDateTime CashAccumParticipationStart(const TRetirePersonBase* aPerson, double aYears)
{
    if (aYears <= 0 || !aPerson)
        return 0;
    return CalculateDate(aPerson->DOE(), aYears);
}

int CashAccumSortKey(const std::function<TRetireActDepMethod(TDateTime)>& aMethod, TDateTime aDate, int aPercent,
                     int aDollar, int aMaximum)
{
    const TRetireActDepMethod m = aMethod ? aMethod(aDate) : radmPercentOfPay;
    switch (m) {
    case radmDollar: return aDollar;
    case radmMaximum: return aMaximum;
    default: return aPercent;
    }
}

} // namespace

// ---- cash value -----------------------------------------------------------

void TCashValueActAccumulator::Initialize(TDateTime aBalanceDate)
{
    FBalance = CashSettings.Balance;
    TBaseActAccumulator::Initialize(aBalanceDate);
    FProcessEEContribs = CashSettings.TaxBasis == rstbAboveCostsAndDep;
    FRetireCostBasis = (CashSettings.TaxBasis == rstbAboveCost || CashSettings.TaxBasis == rstbAboveCostsAndDep)
                           ? CashSettings.CostBasis
                           : Currency();
}

// ---- true-up bands --------------------------------------------------------

Currency TERMatchTrueUpTiers::ERTrueUpMatch(Currency aEEContrib, Currency aSalary) const
{
    if (aSalary <= Currency() || aEEContrib <= Currency())
        return Currency();
    const double d = static_cast<double>(RoundHalfEven(aEEContrib / aSalary * 10000.0L)) / 10000.0;
    double lower = 0;
    Currency sum;
    for (const TERMatchTrueUpTier& tier : FItems) {
        const Currency m = AccumMoney::Cents(aSalary, tier.ContribPercent * (std::min(d, tier.PercentOfIncome) - lower));
        lower = tier.PercentOfIncome;
        if (d <= tier.PercentOfIncome)
            return sum + m;
        sum += m;
    }
    return sum;
}

// ---- pre-tax --------------------------------------------------------------

TDCPreTaxAccumulator::TDCPreTaxAccumulator(TRetireAccount* aParentAct, TAnnualContribInfo* aContribLimits,
                                           TDCRothAccumulator* aRothActMgr)
    : TBaseActAccumulator(aParentAct, aContribLimits), FRothActMgr(aRothActMgr)
{
}

void TDCPreTaxAccumulator::Initialize(TDateTime aBalanceDate)
{
    FBalance = Settings.Balance;
    TBaseActAccumulator::Initialize(aBalanceDate);
    SetROR(Settings.ROR);
    FUsesGlidePath = Settings.UsesGlidePath;
    GlidePathID = Settings.GlidePathID;
    FHasBaseERActContrib = Settings.ERContribAllowed && FRothActMgr != nullptr;
    FHasProfitSharing = Settings.ERContribAllowed && Settings.ProfitSharingRate > 0;
    FParticipation.Start(FPerson, Settings.QualifyingYears);
    SetAnnualFeePercent(0);
    SetLoan(Settings.HasLoan, Settings.LoanPayments, Settings.LoanPayment);
    MaxYOSRequired = Settings.PlanMaxYOS > 0 ? Settings.PlanMaxYOS + 0.01 : 0;
    RequiresAge = Settings.PlanRequiresAge;
    FERDelayedDeposit = Currency();
}

void TDCPreTaxAccumulator::AssignTo(TBaseActAccumulator& aItem) const
{
    TBaseActAccumulator::AssignTo(aItem);
    if (auto* dest = dynamic_cast<TDCPreTaxAccumulator*>(&aItem)) {
        dest->Settings.ProfitSharingRate = Settings.ProfitSharingRate;
        dest->Settings.ProfitSharingMaxDollar = Settings.ProfitSharingMaxDollar;
        dest->FParticipation = FParticipation;
        dest->Settings.AnnualFeeFunc = Settings.AnnualFeeFunc;
    }
}

void TAccumParticipation::Start(const TRetirePersonBase* aPerson, double aQualifyingYears)
{
    StartDate = CashAccumParticipationStart(aPerson, aQualifyingYears);
    Qualified = StartDate <= 0 || std::floor(Clock::Today()) >= StartDate;
}

bool TAccumParticipation::QualifiedOn(TDateTime aDate)
{
    if (!Qualified && aDate >= StartDate)
        Qualified = true;
    return Qualified;
}

Currency TDCPreTaxAccumulator::GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps)
{
    if (!FParticipation.QualifiedOn(aAccumDate.Date))
        return Currency();
    return TBaseActAccumulator::GetEEContrib(aAccumDate, aActBalance, aOtherDeps);
}

Currency TDCPreTaxAccumulator::GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                                            Currency aAnnualSalaryLimit, Currency aActBalance)
{
    if (!FParticipation.QualifiedOn(aAccumDate.Date))
        return Currency();
    return TBaseActAccumulator::GetERContrib(aAccumDate, aEEContrib, aERBaseContrib, aAnnualSalaryLimit,
                                             aActBalance);
}

Currency TDCPreTaxAccumulator::GetMatchableEEContrib(Currency aEEContrib, TDateTime aDate)
{
    if (FRothActMgr && FRothActMgr->PendingERDepositDate() == aDate && FRothActMgr->UseEEContribWithPreTax) {
        const Currency result = aEEContrib + FRothActMgr->EERothDep();
        FRothActMgr->ClearPending();
        return result;
    }
    return aEEContrib;
}

Currency TDCPreTaxAccumulator::GetBaseERContrib(TDateTime aDate)
{
    if (FRothActMgr && FRothActMgr->PendingERDepositDate() == aDate && !FRothActMgr->UseEEContribWithPreTax) {
        const Currency result = FRothActMgr->PendingERPreTaxDep();
        FRothActMgr->ClearPending();
        return result;
    }
    return Currency();
}

void TDCPreTaxAccumulator::ApplyERDepositTiming(const TAccumDate& aAccumDate, Currency& aERContrib, Currency)
{
    if (!aAccumDate.IsLastDate) {
        const bool sameYear = aAccumDate.Year == aAccumDate.NextYear;
        const bool sameQuarter = sameYear && aAccumDate.Quarter == aAccumDate.NextQuarter;
        if ((Settings.ERDepositTiming == dedtLastContribOfQuarter && sameQuarter) ||
            (Settings.ERDepositTiming == dedtLastContribOfYear && sameYear)) {
            FERDelayedDeposit += aERContrib;
            aERContrib = Currency();
            return;
        }
    }
    aERContrib += FERDelayedDeposit;
    FERDelayedDeposit = Currency();
}

Currency TDCPreTaxAccumulator::ReleaseHeldERContrib()
{
    // A run that ends between pay dates still pays in what the employer owes.
    const Currency held = FERDelayedDeposit;
    FERDelayedDeposit = Currency();
    return held;
}

Currency TDCPreTaxAccumulator::GetProfitSharingContrib(TAccumDate& aAccumDate, Currency aCappedYTDSalary)
{
    if (!FParticipation.Qualified)
        return Currency();
    Currency c = AccumMoney::Cents(aCappedYTDSalary, Settings.ProfitSharingRate);
    if (Settings.ProfitSharingUsesSSI) {
        const Currency wageBase = SSWageBaseForYear(aAccumDate.Year);
        if (aCappedYTDSalary > wageBase)
            c += AccumMoney::Cents(aCappedYTDSalary - wageBase, Settings.ProfitSharingSSIPercent);
    }
    if (c <= Currency())
        return c;
    if (Settings.ProfitSharingMaxDollar > Currency())
        c = std::min(c, Settings.ProfitSharingMaxDollar);
    return FContribLimits ? FContribLimits->GetERActualContrib(c, aCappedYTDSalary, Currency()) : c;
}

Currency TDCPreTaxAccumulator::GetERMatchTrueUp(int aYear, Currency aYTDEEContrib, Currency aYTDERContrib,
                                                Currency aYTDSalary)
{
    if (aYTDSalary <= Currency() || aYTDEEContrib <= Currency())
        return Currency();
    const Currency e = FERMatchTrueUpTiers.Count() > 0 ? FERMatchTrueUpTiers.ERTrueUpMatch(aYTDEEContrib, aYTDSalary)
                                                       : Currency();
    Currency f;
    if (Settings.TrueUpPercentMatch > 0 && Settings.TrueUpMaxPercentOfIncome > 0)
        f = AccumMoney::Cents(aYTDSalary.ToExtended() * Settings.TrueUpPercentMatch *
                              std::min<long double>(Settings.TrueUpMaxPercentOfIncome, aYTDEEContrib / aYTDSalary));
    const Currency t = std::max(e, f) - aYTDERContrib;
    return t >= Currency(1) ? t : Currency();
}

void TDCPreTaxAccumulator::ProcessTransfers(TAccumDate& aAccumDate, TRetireActTxs& aActTxs, TRetireActTxs& aNewTxs)
{
    for (int i = 0; i < aActTxs.Count(); ++i) {
        const TRetireActTx& tx = aActTxs.Items(i);
        if (tx.Target != FParentAct || tx.Amount <= Currency())
            continue;
        FERBalance += tx.Amount;
        aNewTxs.AddDeposit(tx.Source, FParentAct, 0, tx.Amount, aAccumDate.Date);
    }
}

TDateTime TDCPreTaxAccumulator::GetEmploymentDate() const
{
    return FPerson ? FPerson->DOE() : 0;
}

double TDCPreTaxAccumulator::GetAnnualFeePercent(TDateTime aDate) const
{
    return Settings.AnnualFeeFunc ? Settings.AnnualFeeFunc(aDate) : AnnualFeePercent();
}

int TDCPreTaxAccumulator::GetEEContribSortOrder(TDateTime aDate) const
{
    return CashAccumSortKey(Settings.ContribMethodForDate, aDate, 2, 3, 5);
}

// ---- Roth -----------------------------------------------------------------

void TDCRothAccumulator::ClearPending()
{
    FEERothDep = Currency();
    FPendingERDepositDate = 0;
    FPendingERPreTaxDeposit = Currency();
}

void TDCRothAccumulator::Initialize(TDateTime aBalanceDate)
{
    CashSettings.Balance = Settings.Balance;
    FUsesGlidePath = Settings.UsesGlidePath;
    GlidePathID = Settings.GlidePathID;
    FParticipation.Start(FPerson, Settings.QualifyingYears);
    TCashValueActAccumulator::Initialize(aBalanceDate);
    SetLoan(Settings.HasLoan, Settings.LoanPayments, Settings.LoanPayment);
    MaxYOSRequired = 0;
    RequiresAge = false;
    SetROR(Settings.ROR);
    ClearPending();
}

Currency TDCRothAccumulator::GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps)
{
    if (!FParticipation.QualifiedOn(aAccumDate.Date))
        return Currency();
    return TBaseActAccumulator::GetEEContrib(aAccumDate, aActBalance, aOtherDeps);
}

void TDCRothAccumulator::ApplyERDepositTiming(const TAccumDate& aAccumDate, Currency& aERContrib, Currency aEEContrib)
{
    if (UseEEContribWithPreTax) {
        if (aEEContrib > Currency()) {
            FPendingERDepositDate = aAccumDate.Date;
            FEERothDep = aEEContrib;
            FPendingERPreTaxDeposit = Currency();
        }
    } else if (aERContrib > Currency()) {
        FPendingERDepositDate = aAccumDate.Date;
        FPendingERPreTaxDeposit = aERContrib;
    }
    // The Roth account never holds employer money.
    aERContrib = Currency();
}

TDateTime TDCRothAccumulator::GetEmploymentDate() const
{
    return FPerson ? FPerson->DOE() : 0;
}

int TDCRothAccumulator::GetEEContribSortOrder(TDateTime aDate) const
{
    return CashAccumSortKey(Settings.ContribMethodForDate, aDate, 0, 1, 4);
}

// ---- savings --------------------------------------------------------------

void TSavingsActAccumulator::Initialize(TDateTime aBalanceDate)
{
    TCashValueActAccumulator::Initialize(aBalanceDate);
    // The ten-year rule empties the account by the end of the tenth year
    // after the year of death; the run pays it when that year comes before retirement.
    const int retireYear = FPerson ? FPerson->RetireYear() : 0;
    FHasInhertiedRMDs = Settings.Inherited && static_cast<bool>(OnGetInheritedRMD) &&
                        (Settings.YearInherited < 2020 || !Settings.PostSecureRule || Settings.AnnualSecureRMDs ||
                         retireYear >= Settings.YearInherited + 10);
    FUsesGlidePath = static_cast<bool>(OnGetGlidePathROR);
    SetAnnualFeePercent(0);
    SetROR(Settings.ROR);
}

void TSavingsActAccumulator::AssignTo(TBaseActAccumulator& aItem) const
{
    TBaseActAccumulator::AssignTo(aItem);
    if (auto* dest = dynamic_cast<TSavingsActAccumulator*>(&aItem)) {
        dest->OnGetInheritedRMD = OnGetInheritedRMD;
        dest->Settings.AnnualFeeFunc = Settings.AnnualFeeFunc;
    }
}

Currency TSavingsActAccumulator::GetInheritedRMD(int aCurrentYear, Currency aEOYBalance, Currency aBalance)
{
    if (!FHasInhertiedRMDs || !OnGetInheritedRMD)
        return Currency();
    return OnGetInheritedRMD(aEOYBalance, aBalance, aCurrentYear);
}

double TSavingsActAccumulator::GetAnnualFeePercent(TDateTime aDate) const
{
    return Settings.AnnualFeeFunc ? Settings.AnnualFeeFunc(aDate) : AnnualFeePercent();
}

// ---- ESOP -----------------------------------------------------------------

void TESOPActAccumulator::Initialize(TDateTime aBalanceDate)
{
    TBaseActAccumulator::Initialize(aBalanceDate);
    FTotalHistTxs = Settings.PriorTransfers;
    HasEOYTransfer = true;
    HasRetireTransfer = true;
    HasERContrib = true;
    FHasInhertiedRMDs = false;
    FUsesGlidePath = false;
    SetAnnualFeePercent(0);
    FERBalance = Settings.Balance;
    FERPercent = Settings.ContribValue / 100.0;
    FLoanPayoffDate = DateTime::EncodeDate(2999, 12, 31);
    FLoanPayoffERPercent = 0;
    if (Settings.HasLoan) {
        if (Settings.ContribChangeYear > Settings.CurrentYear) {
            FLoanPayoffDate = DateTime::EncodeDate(Settings.ContribChangeYear, 12, 31);
            FLoanPayoffERPercent = Settings.NewContribValue / 100.0;
        } else {
            FERPercent = Settings.NewContribValue / 100.0;
        }
    }
    FTxInitialDate = Settings.FirstDiversificationYear > 0
                         ? DateTime::EncodeDate(Settings.FirstDiversificationYear, 12, 31)
                         : 0;
    FTxFiftyPercentDate = Settings.FiftyPercentYear > 0 ? DateTime::EncodeDate(Settings.FiftyPercentYear, 12, 31) : 0;
    FTxInitialPercent = Settings.InitialTransferPercent / 100.0;
    FTxOngoingContrib = Settings.OngoingTransferPercent / 100.0;
    FTxFiftyPercentOption = Settings.FiftyPercentTransferPercent / 100.0;
    FDepositAct = Settings.DepositAct;
    SetROR(Settings.ROR);
}

Currency TESOPActAccumulator::GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                                           Currency aAnnualSalaryLimit, Currency aActBalance)
{
    if (!aAccumDate.LastInYear)
        return Currency();
    const double rate = aAccumDate.Date >= FLoanPayoffDate ? FLoanPayoffERPercent : FERPercent;
    return AccumMoney::Cents(aAccumDate.YTDSalary, rate);
}

void TESOPActAccumulator::ProcessTransfers(TAccumDate& aAccumDate, TRetireActTxs& aActTxs, TRetireActTxs& aNewTxs)
{
    if (FTxInitialDate <= 0)
        return;
    const int day = DateTime::FloorDays(aAccumDate.Date);
    const int initial = DateTime::FloorDays(FTxInitialDate);
    const int fifty = DateTime::FloorDays(FTxFiftyPercentDate);
    double p = 0;
    double c = 0;
    Currency d;
    if (day == initial) {
        p = FTxInitialPercent;
    } else if (day > initial && day < fifty) {
        c = FTxOngoingContrib;
    } else if (day == fifty && FTxFiftyPercentOption > 0) {
        p = FTxFiftyPercentOption;
        d = AccumMoney::Cents(FERBalance, 0.5) - FTotalHistTxs;
    } else {
        return;
    }
    Currency amount;
    if (p > 0) {
        const Currency q = AccumMoney::Cents(FERBalance, p);
        amount = (d > Currency() && d < q) ? d : q;
    } else if (c > 0) {
        amount = AccumMoney::Cents(FERContrib, c);
    }
    if (amount <= Currency())
        return;
    FTotalHistTxs += amount;
    FERBalance -= amount;
    aNewTxs.AddDeposit(FParentAct, FDepositAct, 0, amount, aAccumDate.Date);
}

void TESOPActAccumulator::Finalize(int aDepPerYear)
{
    TBaseActAccumulator::Finalize(aDepPerYear);
    if (Settings.OnRetireBalance)
        Settings.OnRetireBalance(FERBalance);
}
