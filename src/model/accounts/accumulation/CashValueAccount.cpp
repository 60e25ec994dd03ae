#include "model/accounts/accumulation/CashValueAccount.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/accumulation/ActAccumulator.h"
#include "model/needs/GlidePaths.h"
#include "model/tax/rmd/RMDCalc.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

Currency CashActCents(long double aValue)
{
    return AccumMoney::Cents(aValue);
}

// A month's growth on aBalance at the factor aFactor; a month without growth
// (a payout rate of 0) earns nothing and needs no rounding.
Currency GrowthCents(double aFactor, Currency aBalance)
{
    return aFactor == 1.0 ? Currency() : CashActCents((aFactor - 1.0L) * aBalance.ToExtended());
}

} // namespace

TCashValueAccount::TCashValueAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, double aPayoutROR,
                                     TRetirePayoutMethod aPayoutMethod, TSavingsDistStartMethods aDistStartMethod,
                                     double aDistStartValue)
    : TRetireAccount(aActMgr, aPerson), FPayoutMethod(aPayoutMethod), FPayoutROR(aPayoutROR),
      FDistStartValue(aDistStartValue), FDistStartMethod(aDistStartMethod),
      FCustomContribChanges(aPerson, [this](TCustomContribConfig&) { Changed(); })
{
}

void TCashValueAccount::Assign(const TRetireBaseAct& aSource)
{
    const auto* src = dynamic_cast<const TCashValueAccount*>(&aSource);
    if (src && src != this) {
        FMonthlyPayoutFraction = src->FMonthlyPayoutFraction;
        FFirstDistMonthDone = src->FFirstDistMonthDone;
        // The copy asks its own settings and manager at its next request.
        FRunPayoutTaken = false;
        FRunGrowsOnly = false;
        FDistStartBalance = src->FDistStartBalance;
        FPayoutMethod = src->FPayoutMethod;
        FPayoutROR = src->FPayoutROR;
        PendingBalance = src->PendingBalance;
        FDistStartValue = src->FDistStartValue;
        FDistStartMethod = src->FDistStartMethod;
        FPayoutPercent = src->FPayoutPercent;
        FTaxCostBasis = src->FTaxCostBasis;
        FTaxMethod = src->FTaxMethod;
        FCustomContribChanges.Assign(src->FCustomContribChanges);
        FAmortizeEndingBalance = src->FAmortizeEndingBalance;
        FPayoutDollar = src->FPayoutDollar;
        FDistStartYear = src->FDistStartYear;
        FUsesGlidePath = src->FUsesGlidePath;
        FGlidePathID = src->FGlidePathID;
        FAnnuityPercentTaxable = src->FAnnuityPercentTaxable;
        FHasPreRetireValues = src->FHasPreRetireValues;
        FAnnuityReduceFactor = src->FAnnuityReduceFactor;
        FDailyRatesValid = src->FDailyRatesValid;
        FRMDRemaining = src->FRMDRemaining;
        FRetireBalanceValue = src->FRetireBalanceValue;
        FDailyFactor = src->FDailyFactor;
        FPayoutAmount = src->FPayoutAmount;
        FRemainingCostBasis = src->FRemainingCostBasis;
        FRMDStartDate = src->FRMDStartDate;
        FPeriodFactors = src->FPeriodFactors;
        FRateTablesBits = src->FRateTablesBits;
        FRateTablesBuilt = src->FRateTablesBuilt;
        FAnnuityReduceMethodValue = src->FAnnuityReduceMethodValue;
        FAnnuityReduceValueValue = src->FAnnuityReduceValueValue;
        FPayoutTimeHorz = src->FPayoutTimeHorz;
        FPayoutAssetAlloc = src->FPayoutAssetAlloc;
        FWithdrawals.Assign(src->FWithdrawals);
    }
    TRetireAccount::Assign(aSource);
}

void TCashValueAccount::SetUsesGlidePath(bool aValue)
{
    if (SetIfDiffers(FUsesGlidePath, aValue))
        Changed();
}

void TCashValueAccount::SetGlidePathID(int aValue)
{
    if (SetIfDiffers(FGlidePathID, aValue)) {
        FDailyRatesValid = false;
        Changed();
    }
}

void TCashValueAccount::SetPayoutTimeHorz(TRetirePayoutTimeHorizons aValue)
{
    if (SetIfDiffers(FPayoutTimeHorz, aValue))
        Changed();
}

void TCashValueAccount::SetPayoutAssetAlloc(TRetirePayoutAssetAlloc aValue)
{
    if (SetIfDiffers(FPayoutAssetAlloc, aValue))
        Changed();
}

void TCashValueAccount::SetDistRateForPeriod(TRateForPeriodFunc aFunc)
{
    DistRateForPeriod = std::move(aFunc);
    Ledger().SetUsesFixedDistROR(!DistRateForPeriod);
}

TClientSpouse TCashValueAccount::GetOwner() const
{
    return Person() ? Person()->ClientSpouse() : csClient;
}

bool TCashValueAccount::UsesAnyGlidePath() const
{
    return (ActMgr() && ActMgr()->Settings().UsesMasterGlidePath()) || FUsesGlidePath;
}

int TCashValueAccount::GlidePathInForce() const
{
    if (ActMgr() && ActMgr()->Settings().UsesMasterGlidePath())
        return ActMgr()->Settings().MasterGlidePathID();
    return FUsesGlidePath ? FGlidePathID : 0;
}

TGlidePath* TCashValueAccount::GlidePath() const
{
    if (!UsesAnyGlidePath() || !ActMgr() || !ActMgr()->GlidePaths())
        return nullptr;
    return ActMgr()->GlidePaths()->ByID(GlidePathInForce());
}

double TCashValueAccount::PayoutRate() const
{
    if (!IsAnnuityMethod(PayoutMethod()))
        if (const TGlidePath* path = GlidePath(); path && path->IncludesRetireROR())
            return path->RetireROR();
    return PayoutROR();
}

// ---- effective settings ---------------------------------------------------------

TRetirePayoutMethod TCashValueAccount::PayoutMethod() const
{
    if (ActMgr()) {
        const TRetireCalcSettings& s = ActMgr()->Settings();
        // A glide path, the master one or the account's own, keeps the account's method.
        if (s.UseDefaultPayoutMethod && !s.UsesMasterGlidePath() && !FUsesGlidePath)
            return s.DefaultPayoutMethod;
    }
    return FPayoutMethod;
}

double TCashValueAccount::PayoutROR() const
{
    if (ActMgr() && ActMgr()->Settings().UseDefaultPayoutROR()) {
        const TRetireCalcSettings& s = ActMgr()->Settings();
        return s.DefaultPayoutMethod == rpmAnnuitize ? s.DefaultAnnuityRate : s.DefaultPayoutROR;
    }
    return FPayoutROR;
}

TAnnuitySurvivorReduceMethod TCashValueAccount::AnnuityReduceMethod() const
{
    if (ActMgr() && ActMgr()->Settings().UseDefaultPayoutROR())
        return ActMgr()->Settings().DefaultAnnuityReduceMethod;
    return FAnnuityReduceMethodValue;
}

double TCashValueAccount::AnnuityReduceValue() const
{
    if (ActMgr() && ActMgr()->Settings().UseDefaultPayoutROR())
        return ActMgr()->Settings().DefaultAnnuityReduceValue;
    return FAnnuityReduceValueValue;
}

bool TCashValueAccount::SupportsPayoutMethod(TRetirePayoutMethod aMethod) const
{
    return aMethod != rpmTSPAnnuity || HandlesOtherPayoutMethod();
}

bool TCashValueAccount::SetPayoutMethod(TRetirePayoutMethod aValue)
{
    if (aValue == FPayoutMethod)
        return true;
    if (!SupportsPayoutMethod(aValue)) {
        // Refused here, so that no projection meets a method it cannot pay.
        Errors().Add(rmtError, Name(),
                     QStringLiteral("The payout method \"%1\" is not available for %2; the account keeps \"%3\".")
                         .arg(RetirePayoutMethodText[aValue], Name(),
                              RetirePayoutMethodText[FPayoutMethod]));
        return false;
    }
    FPayoutMethod = aValue;
    Changed();
    return true;
}

void TCashValueAccount::SetPayoutROR(double aValue)
{
    if (!FloatDiffers(aValue, FPayoutROR))
        return;
    FPayoutROR = aValue;
    FDailyRatesValid = false;
    Changed();
}

void TCashValueAccount::SetPayoutPercent(double aValue)
{
    if (!FloatDiffers(aValue, FPayoutPercent))
        return;
    FPayoutPercent = aValue;
    FMonthlyPayoutFraction = aValue / 1200.0;
    Changed();
}

void TCashValueAccount::SetPayoutDollar(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FPayoutDollar))
        return;
    FPayoutDollar = aValue;
    Changed();
}

void TCashValueAccount::SetDistStartMethod(TSavingsDistStartMethods aValue)
{
    if (SetIfDiffers(FDistStartMethod, aValue))
        Changed();
}

void TCashValueAccount::SetDistStartValue(double aValue)
{
    if (std::fabs(aValue - FDistStartValue) <= 0.01)
        return;
    FDistStartValue = aValue;
    Changed();
}

void TCashValueAccount::SetAmortizeEndingBalance(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FAmortizeEndingBalance))
        return;
    FAmortizeEndingBalance = aValue;
    Changed();
}

void TCashValueAccount::SetTaxMethod(TRetireSavingsTaxBasis aValue)
{
    if (SetIfDiffers(FTaxMethod, aValue))
        Changed();
}

void TCashValueAccount::SetTaxCostBasis(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FTaxCostBasis))
        return;
    FTaxCostBasis = aValue;
    Changed();
}

void TCashValueAccount::SetAnnuityReduceMethod(TAnnuitySurvivorReduceMethod aValue)
{
    if (SetIfDiffers(FAnnuityReduceMethodValue, aValue))
        Changed();
}

void TCashValueAccount::SetAnnuityReduceValue(double aValue)
{
    aValue = std::clamp(aValue, 0.0, 100.0);
    if (!FloatDiffers(aValue, FAnnuityReduceValueValue))
        return;
    FAnnuityReduceValueValue = aValue;
    Changed();
}

// ---- queries ----------------------------------------------------------------------

bool TCashValueAccount::HasRetireBalance() const
{
    // The balance after the retirement transfers; reading it may calculate, which a query allows.
    if (const_cast<TCashValueAccount*>(this)->RetireBalanceAfterTx() > Currency())
        return true;
    return const_cast<TCashValueAccount*>(this)->Ledger().HasBalance();
}

double TCashValueAccount::TaxableFraction() const
{
    const TActRetireMonths& months = Ledger();
    if (months.IsEmpty())
        return PercentTaxableOf(const_cast<TCashValueAccount*>(this)->RetireBalanceAfterTx());
    return PercentTaxableOf(months.Last().Balance());
}

bool TCashValueAccount::CanFundIncomeAlloc() const
{
    const TRetirePayoutMethod m = PayoutMethod();
    return !IsAnnuityMethod(m) && m != rpmMarketResponsive;
}

double TCashValueAccount::PercentTaxableForDate(TDateTime aDate) const
{
    // Only a share above the cost basis depends on the month's balance: a
    // fully taxable or untaxed account answers alike at every date, with no
    // ledger lookup (the passes ask before every draw).
    if (FTaxMethod == rstbFullyTaxable)
        return 1;
    if (FTaxMethod == rstbNoTaxes)
        return 0;
    const TActRetireMonths& months = Ledger();
    // A date past the ledger is the month being made: the passes ask before
    // its request adds it, and a month that pays nothing keeps the answer as
    // its share. It is the share of the balance the month grows from.
    if (months.IsEmpty() || months.Last().DateInt() < DateTime::FloorDays(aDate))
        return TaxableFraction();
    const TActRetireMonth* m = months.ItemByDate(aDate);
    return PercentTaxableOf(m ? m->Balance() : Currency());
}

double TCashValueAccount::PercentTaxableOf(Currency aBalance) const
{
    switch (FTaxMethod) {
    case rstbNoTaxes: return 0;
    case rstbAboveCost:
    case rstbAboveCostsAndDep:
        if (aBalance <= Currency())
            return 0;
        return std::clamp(1.0 - static_cast<double>(FRemainingCostBasis / aBalance), 0.0, 1.0);
    case rstbFullyTaxable: return 1;
    }
    throw ERetireAccountError(QStringLiteral("Savings tax method undefined: %1").arg(static_cast<int>(FTaxMethod)));
}

void TCashValueAccount::ReduceCostBasis(double aPercentTaxable, Currency aAmount)
{
    FRemainingCostBasis -= CashActCents((1.0L - aPercentTaxable) * aAmount.ToExtended());
}

Currency TCashValueAccount::EOYBalanceForYear(int aYear) const
{
    const TActRetireMonths& months = Ledger();
    if (!months.IsEmpty() && aYear >= months.First().Year())
        return months.EOYBalance(aYear);
    const TPreRetireBalances& rows = PreRetireValues().ItemizedValues();
    if (!rows.IsEmpty() && aYear >= rows.Items(0).Year() && aYear <= rows.Last().Year())
        return PreRetireValues().AnnualValues().EOYBalance(aYear);
    return Currency();
}

Currency TCashValueAccount::RetireBalance()
{
    if (Dirty() && !Calculating())
        Calculate();
    return FRetireBalanceValue;
}

Currency TCashValueAccount::RetireBalanceAfterTx()
{
    return WithNetTransfers(RetireBalance(), ttRetire);
}

// ---- growth -----------------------------------------------------------------------

void TCashValueAccount::InitDailyRates()
{
    // The tables are the rate's alone: those of the last rate built stay right for it.
    const double rate = PayoutRate();
    const auto bits = std::bit_cast<std::uint64_t>(rate);
    if (!FRateTablesBuilt || bits != FRateTablesBits) {
        TBaseActAccumulator::BuildRateTables(rate, FDailyFactor, FPeriodFactors);
        FRateTablesBits = bits;
        FRateTablesBuilt = true;
    }
    FDailyRatesValid = true;
}

double TCashValueAccount::UntabledPeriodFactor(int aDays, bool aLeapYear)
{
    if (!FDailyRatesValid)
        InitDailyRates();
    if (aDays >= TMonthlyRORs::MinDays && aDays <= TMonthlyRORs::MaxDays)
        return FPeriodFactors.At(aDays, aLeapYear);
    return std::pow(FDailyFactor[aLeapYear ? 1 : 0], aDays);
}

// ---- calculation ------------------------------------------------------------------

void TCashValueAccount::Changed()
{
    TRetireAccount::Changed();
    FCustomContribChanges.UpdateValues();
}

void TCashValueAccount::Invalidate()
{
    TRetireAccount::Invalidate();
    FRetireBalanceValue = Currency();
    FDailyRatesValid = false;
}

void TCashValueAccount::Calculate()
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Calculate"), QStringLiteral("%1 [%2]").arg(Name(), GetClassName()));
    if (OnBeforeCalculate)
        OnBeforeCalculate(this, this);
    if (!FDailyRatesValid)
        InitDailyRates();
    if (Person())
        FStartDate = Person()->RetireDate();
    TRetireAccount::Calculate();
    FTransferDeposits = Currency();
    FFirstDistMonthDone = false;
    FRunPayoutTaken = false;
    FRunGrowsOnly = false;
    FAnnuityReduceFactor = (PayoutMethod() == rpmAnnuitize && AnnuityReduceMethod() != asrmNone)
                               ? 1.0 - AnnuityReduceValue() / 100.0
                               : 1.0;
    FDistStartYear = DateTime::YearOf(FDistStartDateValue);
}

void TCashValueAccount::FinishCalculate()
{
    TRetireAccount::FinishCalculate();
    FRMDStartDate = Person() ? Person()->RetireDate() : -1;
    FHasPreRetireValues = Active() && !PreRetireValues().ItemizedValues().IsEmpty();
    CalcYearRMD(FRMDStartDate);
}

void TCashValueAccount::CalcPayoutAmount()
{
    EnterCalc();
    FPayoutAmount = Currency();
    PendingBalance = Currency();
    TRetirePersonBase* p = Person();
    const TDateTime retire = p ? p->RetireDate() : 0;
    FDistStartDateValue = DistStartDateByMethod(FDistStartMethod, FDistStartValue, retire, p ? p->DOB() : 0);
    FDistStartYear = DateTime::YearOf(FDistStartDateValue);
    switch (PayoutMethod()) {
    case rpmAnnuitize:
        // The money transferred out at retirement buys no annuity.
        FPayoutAmount = FDistStartDateValue <= retire + 1
                            ? CashActCents(RetireBalanceAfterTx().ToExtended() * 0.001L * PayoutRate())
                            : Currency(-1);
        break;
    case rpmAmortizeNoInflation:
    case rpmAmortizeWithInflation: {
        Currency b = RetireBalanceAfterTx();
        TDateTime prev = retire;
        for (TDateTime d = LastDayOfMonthAfter(1, retire); d <= FDistStartDateValue && FDistStartDateValue > retire;
             d = LastDayOfMonthAfter(1, d)) {
            b = CashActCents(b.ToExtended() *
                             PeriodFactor(static_cast<int>(std::floor(d) - std::floor(prev)), IsLeapYearOf(d)));
            prev = d;
        }
        FPayoutAmount = CalcAmortizedPayment(PayoutMethod() == rpmAmortizeWithInflation, FDistStartDateValue,
                                             Currency(), FAmortizeEndingBalance, PayoutRate(), b);
        break;
    }
    case rpmDollarFlat:
    case rpmDollarCOLA: FPayoutAmount = FPayoutDollar; break;
    case rpmInterest:
    case rpmAsNeeded:
    case rpmPercentOfAct:
    case rpmOnlyRMD:
    case rpmMarketResponsive: // no market-responsive table rows allow a payout yet
        break;
    default:
        if (!HandlesOtherPayoutMethod()) {
            ExitCalc();
            throw ERetireAccountError(QStringLiteral("Undefined retirement payout method in %1: %2")
                                          .arg(GetClassName(), RetirePayoutMethodText[PayoutMethod()]));
        }
    }
    // Either annuity is taxed at the share of the balance it buys: a TSP
    // annuity of a Roth balance pays qualified distributions, no income
    // (IRC 402A(d)(1)), as the account's other payouts are.
    if (IsAnnuityMethod(PayoutMethod()))
        FAnnuityPercentTaxable = FTaxMethod == rstbNoTaxes        ? 0.0
                                 : FTaxMethod == rstbFullyTaxable ? 1.0
                                                                  : PercentTaxableOf(FRetireBalanceValue);
    ExitCalc();
}

void TCashValueAccount::CalcYearRMD(TDateTime aDate)
{
    FRMDRemaining = Currency();
    if (IsAnnuityMethod(PayoutMethod()) || !Person())
        return;
    TRetirePersonBase& p = *Person();
    const bool beforeDecember = DateTime::MonthOf(p.RetireDate()) < 12;
    if (RMDMethod() == 1) {
        const Currency b = RetireBalanceAfterTx();
        if (RMDAgeReached(p.BirthYear(), p.RetireAgeDbl()) && b > Currency() && beforeDecember)
            // The owner's age at the end of the year that starts at retirement.
            FRMDRemaining = TRMDCalcClass::QuickCalcRMD(
                p.BirthYear(), YearsToDateYear(p.DOB(), DateTime::EncodeDate(DateTime::YearOf(aDate), 12, 31)), b);
    } else if (RMDMethod() == 2 && beforeDecember) {
        const Currency b = PreRetireValues().ItemizedValues().EOYBalance(p.RetireYear() - 1);
        if (b > Currency())
            FRMDRemaining = TRMDCalcClass::QuickCalcInheritedRMD(p.BirthYear(), RMDYearInherited(), p.RetireYear(), b);
    }
}

TCashValueAccount::TRunPayout TCashValueAccount::RunPayoutSetup() const
{
    TRunPayout run;
    run.Method = PayoutMethod();
    run.RMDMethod = RMDMethod();
    run.MarketHitDate = ActMgr() ? ActMgr()->GetMarketHitDate() : 0;
    if (const TGlidePath* path = GlidePath(); path && path->IncludesRetireROR() && ActMgr()) {
        run.GrowsByGlidePath = true;
        run.GlidePathID = path->ID();
    }
    return run;
}

Currency TCashValueAccount::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    // Most payout months of an account drawn only on request just grow the
    // last balance: they need none of the payout methods' work, nor a Dirty
    // check. Every change of the account clears its ledger, which takes the
    // run back, and so does a calculation (a kind still dirty after one is
    // calculated again by its first month's balance).
    if (FRunGrowsOnly && !DistRateForPeriod &&
        (aContext.Month != FRunMinimumMonth || !aContext.RMDRequired) &&
        !(aContext.Date >= FRunHitFrom && aContext.Date < FRunHitTo))
        return GrowOnlyMonth(aContext, aPercentTaxable);
    if (Dirty())
        Calculate();
    return PayoutMonth(aContext, aPercentTaxable);
}

Currency TCashValueAccount::GrowOnlyMonth(const TRetireActRequestContext& aContext, double aPercentTaxable)
{
    // The usual month, a rate from the table and no fee, apart from the rest:
    // it keeps fewer registers across calls.
    if (!FDailyRatesValid || aContext.Days < TMonthlyRORs::MinDays || aContext.Days > TMonthlyRORs::MaxDays ||
        (aContext.Month == 12 && DistAnnualFee))
        return GrowOnlyMonthAnyway(aContext, aPercentTaxable);
    AddGrownMonth(aContext, aPercentTaxable, FPeriodFactors.At(aContext.Days, aContext.LeapYear));
    return Currency();
}

Currency TCashValueAccount::GrowOnlyMonthAnyway(const TRetireActRequestContext& aContext, double aPercentTaxable)
{
    TActRetireMonth& month = AddGrownMonth(aContext, aPercentTaxable, PeriodFactor(aContext.Days, aContext.LeapYear));
    if (aContext.Month == 12 && DistAnnualFee)
        month.AssessFee(DistAnnualFee(aContext.Date));
    return Currency();
}

void TCashValueAccount::RecordTransferIn(TActRetireMonth& aMonth) const
{
    TRetireDeposits in{};
    in[radtTransfer] = FTransferDeposits;
    aMonth.AddDeposits(in);
}

TActRetireMonth& TCashValueAccount::AddGrownMonth(const TRetireActRequestContext& aContext, double aPercentTaxable,
                                                  double aFactor)
{
    TRetirePersonBase* owner = Person();
    TActRetireMonths& months = Ledger();
    const TDateTime date = aContext.Date;
    const double age = owner ? FOwnerAges.At(owner->DOB(), date, static_cast<std::size_t>(months.Count()), [&] {
        return TRetirePersonBase::CalcRetireAge(owner->DOB(), date);
    })
                             : 0;
    const Currency lastBalance = months.Last().Balance();
    const Currency interest = GrowthCents(aFactor, lastBalance);
    TActRetireMonth& month =
        months.AddMonth(aFactor, interest, lastBalance + interest + PendingBalance + FTransferDeposits, age, date);
    NoteTransferIn(month);
    PendingBalance = Currency();
    FTransferDeposits = Currency();
    month.SetPercentTaxable(aPercentTaxable);
    return month;
}

Currency TCashValueAccount::PayoutMonth(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    TRetirePersonBase* owner = Person();
    if (!FFirstDistMonthDone && owner && !aContext.RetiredSet.Contains(owner->ClientSpouse()))
        return Currency();
    if (!FRunPayoutTaken) {
        FRunPayout = RunPayoutSetup();
        FRunPayoutTaken = true;
        FRunGrowsOnly = (FRunPayout.Method == rpmAsNeeded || FRunPayout.Method == rpmOnlyRMD) &&
                        !FRunPayout.GrowsByGlidePath && FRunPayout.RMDMethod != 2;
        // January works out the owner's minimum distribution once one is
        // required; the downturn's day is the whole day of its date.
        FRunMinimumMonth = FRunPayout.RMDMethod == 1 ? 1 : -1;
        if (FRunPayout.MarketHitDate > 0) {
            FRunHitFrom = std::floor(FRunPayout.MarketHitDate);
            FRunHitTo = FRunHitFrom + 1;
        } else {
            FRunHitFrom = std::numeric_limits<TDateTime>::infinity();
            FRunHitTo = -std::numeric_limits<TDateTime>::infinity();
        }
    }
    const TRetirePayoutMethod m = FRunPayout.Method;
    const bool annuity = IsAnnuityMethod(m);
    TActRetireMonths& months = Ledger();
    const TDateTime date = aContext.Date;
    // The context's month is decoded from its date once for every account.
    const int calendarMonth = aContext.Month;
    // The owner's age at the month's date, kept by the month's place.
    const double age = owner ? FOwnerAges.At(owner->DOB(), date, static_cast<std::size_t>(months.Count()), [&] {
        return TRetirePersonBase::CalcRetireAge(owner->DOB(), date);
    })
                             : 0;
    const TDateTime marketHit = FRunPayout.MarketHitDate;
    const auto hitOf = [&](Currency aBalance) {
        if (marketHit <= 0 || std::floor(marketHit) != std::floor(date) || !MarketHitApplies(aContext))
            return Currency();
        return CashActCents(aBalance.ToExtended() * ActMgr()->Settings().MarketHitPercent());
    };
    Currency required;
    Currency hit;
    TActRetireMonth* month = nullptr;

    if (!FFirstDistMonthDone) {
        FFirstDistMonthDone = true;
        Currency b = RoundCurrencyToCents(RetireBalanceAfterTx() + PendingBalance) + FTransferDeposits;
        hit = hitOf(b);
        b -= hit;
        month = &months.AddMonth(1.0, 0, b, age, date);
        FDistStartBalance = b;
        PendingBalance = Currency();
        FTransferDeposits = Currency();
    } else {
        const TActRetireMonth& last = months.Last();
        const Currency lastBalance = last.Balance();
        const int rmdMethod = FRunPayout.RMDMethod;
        if (calendarMonth == 1 && rmdMethod != 0 && lastBalance > Currency() && !annuity &&
            RMDAppliesFor(aContext)) {
            if (rmdMethod == 1 && aContext.RMDRequired)
                FRMDRemaining = TRMDCalcClass::QuickCalcRMD(aContext.RMDBirthYear, aContext.RMDAge, lastBalance);
            else if (rmdMethod == 2 && owner)
                FRMDRemaining = TRMDCalcClass::QuickCalcInheritedRMD(owner->BirthYear(), RMDYearInherited(),
                                                                     last.Year() + 1, EOYBalanceForYear(last.Year()));
        }
        double f = 1.0;
        if (!annuity) {
            if (DistRateForPeriod)
                f = DistRateForPeriod(last.Date(), date, owner ? owner->RetireDate() : 0);
            else if (FRunPayout.GrowsByGlidePath)
                f = ActMgr()->GetGlidePathRateForPeriod(ActMgr(), this, FRunPayout.GlidePathID, aContext.Days, date,
                                                        owner ? owner->RetireDate() : 0, aContext.LeapYear);
            else
                f = PeriodFactor(aContext.Days, aContext.LeapYear);
        }
        Currency interest;
        Currency b;
        if (annuity) {
            if (FTransferDeposits > Currency()) {
                PendingBalance += FTransferDeposits;
                FTransferDeposits = Currency();
            }
        } else {
            interest = GrowthCents(f, lastBalance);
            b = lastBalance + interest + PendingBalance + FTransferDeposits;
            hit = hitOf(b);
            b -= hit;
        }
        const TDateTime start = FDistStartDateValue;
        if (!annuity && rmdMethod == 2 && RMDYearInherited() > 2019) {
            const int finalInheritedYear = RMDYearInherited() + 10;
            // The ten-year rule: everything is paid by the end of the tenth year after the year of death.
            if (aContext.Year >= finalInheritedYear && aContext.Month == 12)
                FPayoutAmount = b;
            else if ((aContext.Month == 1 || months.Count() == 1) && lastBalance > Currency())
                FPayoutAmount = SecureActDist(aContext.Year, aContext.Month, lastBalance, date);
            required = std::clamp(FPayoutAmount, Currency(), b);
            b -= required;
        } else {
            switch (m) {
            case rpmTSPAnnuity:
                // The account's own annuity pays its schedule's payment of the
                // month (its yearly increases, its end or the survivor's share);
                // the money is gone into the annuity, so the month keeps no balance.
                if (!HandlesOtherPayoutMethod() || !RequestFundsOther(aContext, required))
                    throw ERetireAccountError(
                        QStringLiteral("undefined method to handle request funds: %1").arg(static_cast<int>(m)));
                b = Currency();
                interest = Currency();
                break;
            case rpmAnnuitize:
                if (date >= start) {
                    if (FPayoutAmount < Currency())
                        FPayoutAmount = CashActCents((months.IsEmpty() ? RetireBalanceAfterTx() : lastBalance).ToExtended() *
                                                     0.001L * PayoutROR());
                    if (PendingBalance > Currency() || FTransferDeposits > Currency())
                        FPayoutAmount += CashActCents((PendingBalance + FTransferDeposits).ToExtended() * 0.001L *
                                                      PayoutROR());
                    required = FPayoutAmount;
                    const bool reduce = ActMgr() && ActMgr()->HasSpouse() && FAnnuityReduceFactor < 1 &&
                                        aContext.LivingStatus != rlsBothAlive &&
                                        (AnnuityReduceMethod() == asrmFirstDemise ||
                                         aContext.LivingStatus == rlsSpouseAlone);
                    if (reduce)
                        required = CashActCents(FPayoutAmount.ToExtended() * FAnnuityReduceFactor);
                    b = Currency();
                    interest = Currency();
                } else {
                    b = lastBalance + PendingBalance + FTransferDeposits;
                }
                break;
            case rpmAmortizeNoInflation:
            case rpmAmortizeWithInflation:
                if (m == rpmAmortizeWithInflation && owner && date > start &&
                    calendarMonth == DateTime::MonthOf(owner->RetireDate()))
                    FPayoutAmount = CashActCents(FPayoutAmount.ToExtended() * owner->RetireEffectiveCOLA());
                if (date >= start) {
                    if (PendingBalance > Currency() || FTransferDeposits > Currency())
                        FPayoutAmount += CalcAmortizedPayment(m == rpmAmortizeWithInflation, date, Currency(),
                                                              Currency(), PayoutRate(),
                                                              PendingBalance + FTransferDeposits);
                    required = std::clamp(FPayoutAmount, Currency(), b);
                }
                b -= required;
                break;
            case rpmDollarFlat:
            case rpmDollarCOLA:
                if (date >= start) {
                    required = FPayoutAmount;
                    if (m == rpmDollarCOLA && owner) {
                        const TDateTime after = LastDayOfMonthAfter(1, start);
                        const int n = CountDOYBetween(start, date, static_cast<std::uint16_t>(DateTime::MonthOf(after)),
                                                      static_cast<std::uint16_t>(DateTime::DayOf(after)));
                        if (n - 1 > 0)
                            required = CashActCents(required.ToExtended() *
                                                    std::pow(static_cast<long double>(owner->RetireEffectiveCOLA()), n - 1));
                    }
                    required = std::min(required, b);
                    b -= required;
                }
                break;
            case rpmMarketResponsive: break;
            case rpmInterest:
                if (PendingBalance > Currency() || FTransferDeposits > Currency())
                    FDistStartBalance += PendingBalance + FTransferDeposits;
                break;
            case rpmPercentOfAct:
                if (date >= start) {
                    required = CashActCents(b.ToExtended() * FMonthlyPayoutFraction);
                    b -= required;
                }
                break;
            case rpmAsNeeded:
            case rpmOnlyRMD: break;
            default:
                if (!RequestFundsOther(aContext, required))
                    throw ERetireAccountError(
                        QStringLiteral("undefined method to handle request funds: %1").arg(static_cast<int>(m)));
                return required;
            }
        }
        month = &months.AddMonth(f, interest, b, age, date);
        // An annuity's transfers went to the pending balance above.
        if (!annuity)
            NoteTransferIn(*month);
        month->SetDistNoBalanceAdj(rartRequired, required);
        if (required > Currency() && FRMDRemaining > Currency())
            FRMDRemaining = std::max(Currency(), RoundCurrencyToCents(FRMDRemaining - required));
        PendingBalance = Currency();
        FTransferDeposits = Currency();
    }
    // The December fee falls on the first payout month too.
    if (calendarMonth == 12 && DistAnnualFee)
        month->AssessFee(DistAnnualFee(date));

    if (required > Currency()) {
        if (IsFullyTaxable())
            aPercentTaxable = 1;
        else if (annuity)
            aPercentTaxable = FAnnuityPercentTaxable;
        else if (FTaxMethod == rstbNoTaxes)
            aPercentTaxable = 0;
        else {
            aPercentTaxable = PercentTaxableOf(month->Balance() + required);
            ReduceCostBasis(aPercentTaxable, required);
        }
    }
    month->SetPercentTaxable(aPercentTaxable);
    month->SetMarketHit(hit);
    return required;
}

void TCashValueAccount::MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs& aTxs, TDateTime aDate)
{
    if (aTransfer.Target != this)
        return;
    FTransferDeposits += aTransfer.Amount;
    aTxs.AddDeposit(aTransfer.Source, this, aTransfer.Rate, aTransfer.Amount, aDate);
}

void TCashValueAccount::MakeTaxTransferDeposit(TDateTime, Currency aAfterTaxValue)
{
    TActRetireMonths& months = Ledger();
    // Before the first projected month the money waits for it, as any transfer deposit does.
    if (months.IsEmpty()) {
        FTransferDeposits += aAfterTaxValue;
        return;
    }
    months.DepositFundsByIdx(months.Count() - 1, false, radtTransfer, aAfterTaxValue);
}

Currency TCashValueAccount::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate,
                                           Currency aRequested, double& aPercentTaxable, Currency& aBalance,
                                           TRetireUpdatedBalances* aUpdatedBalances)
{
    aBalance = Currency();
    TActRetireMonths& months = Ledger();
    const TRetirePayoutMethod m = FRunPayoutTaken ? FRunPayout.Method : PayoutMethod();
    if (FDistStartDateValue > aDate || months.Count() <= 1 || IsAnnuityMethod(m)) {
        if (!months.IsEmpty())
            aBalance = months.Last().Balance();
        return Currency();
    }
    const int idx = months.IndexOfDateAfterFound(aDate);
    TActRetireMonth& x = months.Items(idx);
    Currency a;
    if (aDate > FRMDStartDate) {
        switch (aRequestType) {
        case rartRMDRequirements:
            if (FRMDRemaining > Currency())
                a = std::min(FRMDRemaining, aRequested);
            break;
        case rartRestrictedNeed:
            if (m == rpmInterest || m == rpmAsNeeded) {
                const Currency kept = m == rpmInterest ? FDistStartBalance : Currency();
                a = std::min(aRequested, std::max(Currency(), x.Balance() - kept));
            }
            break;
        case rartUnrestrictedNeed:
        case rartTransfer: a = std::min(aRequested, x.Balance()); break;
        default: break;
        }
    }
    a = WholeCentsOrRounded(a);
    if (a > Currency())
        a = std::min(a, GrownTailAfter(months, idx, x.Balance()) ? x.Balance() : months.EstMaxDist(idx, {}));
    if (a > Currency()) {
        // The later months roll forward with this account's rounding.
        x.IncDistThisMonth(aRequestType, a);
        // Nothing left of the year's minimum stays nothing: no rounding to do.
        FRMDRemaining = FRMDRemaining > Currency() ? std::max(Currency(), WholeCentsOrRounded(FRMDRemaining - a)) : Currency();
        double lowRate = std::numeric_limits<double>::infinity();
        months.RollForwardFrom(
            idx, x.Balance(),
            // The month's own flag says what GrowthCents's test of the rate would.
            [&lowRate](const TActRetireMonth& aMonth, Currency aRunning) {
                if (!aMonth.HasMonthlyRate())
                    return Currency();
                lowRate = std::min(lowRate, aMonth.MonthlyRate());
                return CashActCents((aMonth.MonthlyRate() - 1.0L) * aRunning.ToExtended());
            },
            aUpdatedBalances);
        NoteGrownTail(months, idx, lowRate);
        if (FTaxMethod == rstbAboveCost || FTaxMethod == rstbAboveCostsAndDep)
            ReduceCostBasis(aPercentTaxable, a);
    }
    aBalance = x.Balance();
    return a;
}

Currency TCashValueAccount::GetEOYRMDDist(TDateTime aDate)
{
    TActRetireMonths& months = Ledger();
    if (FRMDRemaining <= Currency() || months.Count() <= 1)
        return Currency();
    const Currency r = FRMDRemaining;
    FRMDRemaining = Currency();
    TActRetireMonth& last = months.Last();
    last.IncDist(rartEOYRMD, r, true, false);
    ReduceCostBasis(PercentTaxableOf(last.Balance() + r), r);
    return r;
}
