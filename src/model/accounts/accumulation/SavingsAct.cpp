#include "model/accounts/accumulation/SavingsAct.h"

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/needs/GlidePaths.h"
#include "model/tax/rmd/LifeTables.h"
#include "model/tax/rmd/RMDCalc.h"

#include <algorithm>
#include <cmath>

namespace {

Currency SavingsActCents(long double aValue)
{
    return AccumMoney::Cents(aValue);
}

// One period of the even-distribution projection.
struct TInheritedIRADate
{
    TDateTime Date = 0;
    int Days = 0;
    double ROR = 1;
    bool IsRetirement = false;
    bool HasDist = true;
};

} // namespace

TSavingsAct::TSavingsAct(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, double aDistStartValue,
                         TSavingsDistStartMethods aDistStartMethod, TRetirePayoutMethod aPayoutMethod,
                         double aPayoutROR, double aPreRetireInt, Currency aDepValue, Currency aBalance,
                         int aDepPerYear, TRetireActDepMethod aDepType, int aRMDMethod, const QString& aName,
                         int aActID)
    : TCashValueAccount(aActMgr, aPerson, aPayoutROR, aPayoutMethod, aDistStartMethod, aDistStartValue),
      FBalance(aBalance), FDepType(aDepType), FPreRetireInt(aPreRetireInt), FRMDMethod(aRMDMethod),
      FIncInfo([this](TCashContribDepositInc&) { Changed(); }),
      FRetireTransfers(this, [this](void*) { Changed(); }), FDeposits(this), FAccumulator(this, &ContribInfo()),
      FRetireBalanceCalc(this, &ContribInfo())
{
    FOwner = aPerson ? aPerson->ClientSpouse() : csClient;
    // The retirement transfer is always there; its method says whether it is used.
    FRetireTransfers.Add().SetOwner(FOwner);
    FRMDYearInherited = aActMgr ? aActMgr->CurrentYear() : Clock::CurrentYear();
    // One weight per year; equal weights are the common case.
    FSecureActDistYears.SetAllowDuplicates(true);
    SetActID(aActID);
    SetName(aName);
    SetDepPerYear(aDepPerYear);
    if (aDepType == radmPercentOfPay)
        FDepPercent = aDepValue.ToDouble();
    else if (aDepType == radmDollar)
        FDepDollar = aDepValue;
    FIncInfo.Clear();
    FDirty = true;
}

void TSavingsAct::Assign(const TRetireBaseAct& aSource)
{
    const auto* src = dynamic_cast<const TSavingsAct*>(&aSource);
    if (src && src != this) {
        FOwner = src->FOwner;
        TRetirePersonBase* person = ActMgr() ? ActMgr()->GetPerson(FOwner == csSpouse ? 1 : 0) : src->Person();
        if (person)
            SetPerson(person);
        FBalance = src->FBalance;
        FDepType = src->FDepType;
        FDepPerYear = src->FDepPerYear;
        FDepPercent = src->FDepPercent;
        FDepDollar = src->FDepDollar;
        FPreRetireInt = src->FPreRetireInt;
        FRMDMethod = src->FRMDMethod;
        FRMDYearInherited = src->FRMDYearInherited;
        FMaxActBalanceCOLA = src->FMaxActBalanceCOLA;
        FIncInfo.Assign(src->FIncInfo);
        FChangeContrib = src->FChangeContrib;
        FRetireTransfers.Assign(src->FRetireTransfers);
        if (FRetireTransfers.Count() == 0)
            FRetireTransfers.Add();
        FUseDefaultAccumROR = src->FUseDefaultAccumROR;
        FDefaultAccumROR = src->FDefaultAccumROR;
        FActActive = src->FActActive;
        FSecureActDistStartMethod = src->FSecureActDistStartMethod;
        FSecureActDistMethod = src->FSecureActDistMethod;
        FSecureActDistYears.Assign(src->FSecureActDistYears);
        FSecureActOwnerPastRBD = src->FSecureActOwnerPastRBD;
        FMaxContribMgr.Assign(src->FMaxContribMgr);
    }
    TCashValueAccount::Assign(aSource);
    // The copied changes belong to this account's owner.
    CustomContribChanges().SetPerson(Person());
}

void TSavingsAct::SetOwner(TClientSpouse aValue)
{
    if (aValue == FOwner && Person())
        return;
    FOwner = aValue;
    if (ActMgr())
        SetPerson(ActMgr()->GetPerson(aValue == csSpouse ? 1 : 0));
    CustomContribChanges().SetPerson(Person());
    for (int i = 0; i < FRetireTransfers.Count(); ++i)
        FRetireTransfers.Items(i).SetOwner(aValue);
    Changed();
}

Currency TSavingsAct::StartingBalance()
{
    // Today's transfers out leave the account as surely as those in arrive.
    return WithNetTransfers(FBalance, ttToday);
}

Currency TSavingsAct::ContribPayrollIncome() const
{
    return Person() ? Person()->PayrollIncome() : Currency();
}

bool TSavingsAct::Dirty() const
{
    if (ActMgr()) {
        const TRetireCalcSettings& s = ActMgr()->Settings();
        if (s.UseDefaultAccumROR != FUseDefaultAccumROR ||
            (FUseDefaultAccumROR && std::fabs(s.DefaultAccumROR - FDefaultAccumROR) > 0.0001))
            return true;
    }
    return TCashValueAccount::Dirty();
}

double TSavingsAct::PreRetireInt() const
{
    if (ActMgr() && ActMgr()->Settings().UseDefaultAccumROR)
        return ActMgr()->Settings().DefaultAccumROR;
    return FPreRetireInt;
}

// ---- setters ----------------------------------------------------------------------

void TSavingsAct::SetBalance(Currency aValue)
{
    if ((aValue - FBalance).Abs() < Currency(0.01))
        return;
    FBalance = aValue;
    Changed();
}

void TSavingsAct::SetDepType(TRetireActDepMethod aValue)
{
    if (SetIfDiffers(FDepType, aValue))
        Changed();
}

void TSavingsAct::SetDepPerYear(int aValue)
{
    if (aValue == FDepPerYear)
        return;
    FDepPerYear = aValue;
    FMaxContribMgr.SetContribPerYear(aValue);
    Changed();
}

void TSavingsAct::SetDepPercent(double aValue)
{
    if (!FloatDiffers(aValue, FDepPercent))
        return;
    FDepPercent = aValue;
    Changed();
}

void TSavingsAct::SetDepDollar(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FDepDollar))
        return;
    FDepDollar = aValue;
    Changed();
}

void TSavingsAct::SetMaxActBalanceCOLA(double aValue)
{
    if (!FloatDiffers(aValue, FMaxActBalanceCOLA))
        return;
    FMaxActBalanceCOLA = aValue;
    Changed();
}

void TSavingsAct::SetPreRetireInt(double aValue)
{
    if (!CurrencyDiffers(Currency(aValue), Currency(FPreRetireInt)))
        return;
    FPreRetireInt = aValue;
    Changed();
}

#define ZARQ_SAVINGS_SETTER(Name, Field, Type)                                                                       \
    void TSavingsAct::Set##Name(Type aValue)                                                                         \
    {                                                                                                                \
        if (aValue == Field)                                                                                         \
            return;                                                                                                  \
        Field = aValue;                                                                                              \
        Changed();                                                                                                   \
    }
ZARQ_SAVINGS_SETTER(RMDMethod, FRMDMethod, int)
ZARQ_SAVINGS_SETTER(RMDYearInherited, FRMDYearInherited, int)
ZARQ_SAVINGS_SETTER(SecureActDistStartMethod, FSecureActDistStartMethod, TRetireActRMDSecureActDistStartMethod)
ZARQ_SAVINGS_SETTER(SecureActDistMethod, FSecureActDistMethod, TRetireActRMDSecureActDistMethod)
ZARQ_SAVINGS_SETTER(ActActive, FActActive, bool)
ZARQ_SAVINGS_SETTER(ChangeContrib, FChangeContrib, bool)
ZARQ_SAVINGS_SETTER(SecureActOwnerPastRBD, FSecureActOwnerPastRBD, bool)
#undef ZARQ_SAVINGS_SETTER

// ---- accumulation -----------------------------------------------------------------

Currency TSavingsAct::PeriodDeposit(const TAccumDate& aDate)
{
    const TDateTime today = std::floor(Clock::Today());
    const Currency limit = ContribInfo().EEAnnualLimit();
    if (FIncInfo.Method() == sadimCustomize) {
        if (const TContribChangeEvent* e = CustomContribChanges().Events().GetEventForDate(aDate.Date))
            return TCalcContributionValue::CalcElectiveContribValue4(
                aDate.Date, e->Date() + 1, limit, aDate.Salary, Currency(), e->ContribMethod(), e->PercentContrib(),
                e->DollarContrib(), &e->IncInfo(), 100, FMaxContribMgr);
    }
    return TCalcContributionValue::CalcElectiveContribValue4(aDate.Date, today + 1, limit, aDate.Salary, Currency(),
                                                             FDepType, FDepPercent, FDepDollar, &FIncInfo, 100,
                                                             FMaxContribMgr);
}

void TSavingsAct::MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue)
{
    TCashValueAccount::MakeTaxTransferDeposit(aDate, aAfterTaxValue);
    if (TaxMethod() == rstbAboveCost || TaxMethod() == rstbAboveCostsAndDep)
        SetRemainingCostBasis(RemainingCostBasis() + aAfterTaxValue);
}

void TSavingsAct::Calculate()
{
    if (!Dirty())
        return;
    if (ActMgr()) {
        FUseDefaultAccumROR = ActMgr()->Settings().UseDefaultAccumROR;
        FDefaultAccumROR = ActMgr()->Settings().DefaultAccumROR;
    }
    TRetirePersonBase* p = Person();
    if (p) {
        FIncInfo.SetIncDate(p->RaiseDayOfTheYear() + 1);
        CustomContribChanges().Events().SetIncDate(p->RaiseDayOfTheYear() + 1);
    }
    FEvenAnnualDist = Currency();
    FInheritedMonthlyDist = Currency();
    FInheritedDistStart = 0;
    if (FRMDMethod == 2 && FRMDYearInherited > 2019) {
        if (FSecureActDistMethod == rsadEven)
            EvenDistributionSearch();
        if (FSecureActDistStartMethod == rsasYearAfterRetire && p)
            FInheritedDistStart = DateTime::EncodeDate(p->RetireYear() + 1, 1, 31);
    }
    TCashValueAccount::Calculate();

    EnterCalc();
    try {
        TActAccumulators& acts = FRunAccumulators;
        acts.Restart(ActMgr());
        acts.Add(&FAccumulator);
        FRetireBalanceCalc.SetPerson(p);
        const bool percentOfPay = FDepType == radmPercentOfPay ||
                                  CustomContribChanges().Events().UsesContribMethod(radmPercentOfPay);
        FRetireBalanceCalc.SetPayPerYear(percentOfPay && p ? p->PayPerYear() : std::max(FDepPerYear, 1));
        FAccumulator.OnGetEEContrib = [this](TBaseActAccumulator&, TAccumDate& aDate, Currency aBalance, Currency) {
            return RoundCurrencyToCents(ContribInfo().GetEEActualContrib(PeriodDeposit(aDate), aBalance));
        };
        if (AccumulatesByGlidePath()) {
            FAccumulator.GlidePathID = GlidePathInForce();
            FAccumulator.OnGetGlidePathROR = GlidePathRORFrom(ActMgr());
        } else {
            FAccumulator.OnGetGlidePathROR = nullptr;
        }
        FAccumulator.SetRateForPeriodFunc(AccumRateForPeriod);
        ContribInfo().SetMaxActValueCOLA(FMaxActBalanceCOLA * 0.01 + 1);
        FAccumulator.CashSettings.Balance = StartingBalance();
        FAccumulator.CashSettings.TaxBasis = TaxMethod();
        FAccumulator.CashSettings.CostBasis = TaxCostBasis();
        FAccumulator.Settings.ROR = PreRetireInt();
        FAccumulator.Settings.Inherited = FRMDMethod == 2;
        FAccumulator.Settings.YearInherited = FRMDYearInherited;
        // An immediate start pays every year; the other starts only once the deadline falls before retirement.
        FAccumulator.Settings.PostSecureRule = FSecureActDistStartMethod != rsasImmediate;
        FAccumulator.Settings.AnnualSecureRMDs = TakesSecureActAnnualRMDs();
        FAccumulator.OnGetInheritedRMD = [this](Currency aEOY, Currency aBalance, int aYear) {
            return InheritedRMD(aEOY, aBalance, aYear);
        };
        RunAccumulation(acts);
        SetRetireBalanceValue(FAccumulator.TotalBalance());
        SetRemainingCostBasis(FAccumulator.RetireCostBasis());
        FinishCalculate();
        CalcPayoutAmount();
        InitDailyRates();
    } catch (...) {
        ExitCalc();
        throw;
    }
    ExitCalc();
}

TSavingsAct::TRunInputs TSavingsAct::RunInputs() const
{
    const TSavingsActAccumulator& a = FAccumulator;
    TRunInputs r;
    r.Balance = a.CashSettings.Balance;
    r.CostBasis = a.CashSettings.CostBasis;
    r.TaxBasis = a.CashSettings.TaxBasis;
    r.ROR = a.Settings.ROR;
    r.DepType = FDepType;
    r.DepPercent = FDepPercent;
    r.DepDollar = FDepDollar;
    r.MaxContribPerYear = FMaxContribMgr.ContribPerYear();
    r.IncMethod = FIncInfo.Method();
    r.IncDate = FIncInfo.IncDate();
    r.IncEndDate = FIncInfo.EndDate();
    r.IncDollar = FIncInfo.IncDollar();
    r.IncPercent = FIncInfo.IncPercent();
    r.IncPercentage = FIncInfo.IncPercentage();
    r.IncMaxValue = FIncInfo.MaxIncValue();
    r.IncYears = FIncInfo.IncYears();
    r.IncLimitMethod = FIncInfo.IncLimitMethod();
    r.IncHasMaxContrib = FIncInfo.HasMaxContrib();
    r.IncMaxContrib = FIncInfo.MaxContrib();
    return r;
}

bool TSavingsAct::RunKeepable() const
{
    const TSavingsActAccumulator& a = FAccumulator;
    return !a.Settings.Inherited && !a.Settings.AnnualFeeFunc && !a.OnGetGlidePathROR && !a.OnGetERContrib &&
           !AccumRateForPeriod && FIncInfo.Method() != sadimCustomize;
}

// A recalculation runs the accumulation again from the same inputs; the last
// run's result answers while its inputs, compared whole, stay the same.
void TSavingsAct::RunAccumulation(TActAccumulators& aActs)
{
    if (!FRetireBalanceCalc.Start(aActs))
        return;
    const bool keepable = RunKeepable();
    const TRunInputs inputs = keepable ? RunInputs() : TRunInputs();
    if (keepable && inputs == FKeptInputs && FKeptRun.StartMatches(FRetireBalanceCalc, FAccumulator, ContribInfo())) {
        FKeptRun.Restore(FAccumulator, ContribInfo(), PreRetireValues());
        FAccumulator.SetRetireCostBasis(FKeptRetireCostBasis);
        FAccumulator.Finalize(FRetireBalanceCalc.PayPerYear());
        return;
    }
    FKeptRun.Clear();
    if (keepable)
        FKeptRun.TakeStart(FRetireBalanceCalc, FAccumulator, ContribInfo());
    FRetireBalanceCalc.RunDates(aActs);
    if (keepable) {
        FKeptRun.TakeEnd(FAccumulator, ContribInfo(), PreRetireValues());
        FKeptRetireCostBasis = FAccumulator.RetireCostBasis();
        FKeptInputs = inputs;
    }
}

// ---- inherited IRA ----------------------------------------------------------------

double TSavingsAct::CustomShare(int aIndex, int aLast) const
{
    const int n = FSecureActDistYears.Count();
    if (aIndex < 0 || aIndex >= n - 1)
        return -1;
    double sum = 0;
    for (int i = aIndex; i <= std::min(aLast, n - 1); ++i)
        sum += FSecureActDistYears.Items(i);
    return sum > 0 ? FSecureActDistYears.Items(aIndex) / sum : -1;
}

int TSavingsAct::FirstSecureActShareYear() const
{
    // The editor labels its rows from the year after the analysis year on;
    // a start at or after retirement counts from its own first year.
    const int next = (ActMgr() ? ActMgr()->CurrentYear() : Clock::CurrentYear()) + 1;
    const int retireYear = Person() ? Person()->RetireYear() : next;
    switch (FSecureActDistStartMethod) {
    case rsasRetire: return std::max(retireYear, next);
    case rsasYearAfterRetire: return std::max(retireYear + 1, next);
    case rsasImmediate: break;
    }
    return next;
}

bool TSavingsAct::TakesSecureActAnnualRMDs() const
{
    return FRMDMethod == 2 && FRMDYearInherited > 2019 && FSecureActOwnerPastRBD;
}

Currency TSavingsAct::SecureActAnnualRMD(Currency aPriorEOYBalance, int aYear) const
{
    // Years 1 to 9 after the year of death; the IRS waived 2021 to 2024 (Notice 2024-35).
    const TRetirePersonBase* p = Person();
    if (!TakesSecureActAnnualRMDs() || !p || aPriorEOYBalance <= Currency() || aYear <= FRMDYearInherited ||
        aYear >= FinalInheritedYear() || aYear < 2025)
        return Currency();
    // The beneficiary's single life expectancy at the age reached in the year after
    // death, less one for each later year.
    const double start = LifeTables().SingleLife.At(FRMDYearInherited + 1 - p->BirthYear());
    const double divisor = std::max(start - (aYear - FRMDYearInherited - 1), 1.0);
    return SavingsActCents(aPriorEOYBalance.ToExtended() / divisor);
}

Currency TSavingsAct::InheritedRMD(Currency aEOYBalance, Currency aBalance, int aYear)
{
    const int yi = FRMDYearInherited;
    if (yi <= 2019) {
        const int birthYear = Person() ? Person()->BirthYear() : FallbackBirthYear();
        return TRMDCalcClass::QuickCalcInheritedRMD(birthYear, yi, aYear, aEOYBalance);
    }
    if (aYear >= FinalInheritedYear())
        return aBalance;
    const Currency annual = SecureActAnnualRMD(aEOYBalance, aYear);
    if (FSecureActDistStartMethod != rsasImmediate)
        return annual;
    const int k = aYear - FirstSecureActShareYear();
    Currency chosen;
    switch (FSecureActDistMethod) {
    case rsadDivide: chosen = SavingsActCents(aEOYBalance.ToExtended() / std::max(FinalInheritedYear() - aYear + 1, 1)); break;
    case rsadEven: chosen = std::min(aEOYBalance, FEvenAnnualDist); break;
    case rsadCustom: {
        // A year before the first row has no share; the last row takes the rest.
        const double w = k < 0 ? 0.0 : CustomShare(k, FSecureActDistYears.Count() - 1);
        chosen = SavingsActCents(aEOYBalance.ToExtended() * (w < 0 ? 1.0 : w));
        break;
    }
    default:
        throw ESavingsActError(QStringLiteral("Unhandled method for Secure Act Inherited RMD distribution method: %1")
                                   .arg(static_cast<int>(FSecureActDistMethod)));
    }
    return std::max(chosen, annual);
}

Currency TSavingsAct::SecureActDist(int aYear, int aMonth, Currency aBalance, TDateTime aDate)
{
    if (aBalance <= Currency())
        return Currency();
    if (aYear >= FinalInheritedYear() && aMonth == 12)
        return aBalance;
    // The yearly minimum of years 1 to 9 is due whatever the start, spread over the months left.
    const Currency annual = SecureActAnnualRMD(aBalance, aYear);
    const auto monthly = [aMonth](Currency aYearly) { return SavingsActCents(aYearly.ToExtended() / (13 - aMonth)); };
    if (FInheritedDistStart > aDate) {
        FInheritedMonthlyDist = monthly(annual);
        return std::min(FInheritedMonthlyDist, aBalance);
    }
    if (FSecureActDistMethod == rsadEven) {
        FInheritedMonthlyDist = std::max(FInheritedMonthlyDist, monthly(annual));
        return FInheritedMonthlyDist;
    }
    const int retireYear = Person() ? Person()->RetireYear() : aYear;
    double e = 0;
    if (FSecureActDistMethod == rsadDivide) {
        e = 1.0 / std::max(FinalInheritedYear() - aYear + 1, 1);
    } else {
        const int first = FirstSecureActShareYear();
        const int j = aYear - first;
        e = j < 0 ? 0.0 : std::max(CustomShare(j, FinalInheritedYear() - first), 0.0);
    }
    const int retireMonth = Person() ? DateTime::MonthOf(Person()->RetireDate()) : 12;
    if (aYear == retireYear && retireMonth < 12)
        e *= (12 - retireMonth) / 12.0;
    const Currency yearly = std::max(SavingsActCents(aBalance.ToExtended() * e), annual);
    FInheritedMonthlyDist = monthly(yearly);
    return std::min(FInheritedMonthlyDist, aBalance);
}

void TSavingsAct::EvenDistributionSearch()
{
    TRetirePersonBase* p = Person();
    if (FBalance <= Currency() || !p)
        return;
    const TDateTime deadline = DateTime::EncodeDate(FinalInheritedYear(), 12, 31);
    const TDateTime retire = p->RetireDate();
    const TDateTime yesterday = std::floor(Clock::Today()) - 1;
    const int analysisYear = ActMgr() ? ActMgr()->CurrentYear() : Clock::CurrentYear();
    const auto factor = [](double aRate, int aDays, bool aLeap) {
        return std::pow(std::pow(1.0L + aRate / 100.0L, 1.0L / (aLeap ? 366.0L : 365.0L)),
                        static_cast<long double>(aDays));
    };
    // A glide path gives each period's growth; in retirement only when it has a retirement rate.
    const int pathID = GlidePathInForce();
    const bool followsPath = UsesAnyGlidePath();
    const TGlidePath* path = GlidePath();
    const bool pathInRetirement = path && path->IncludesRetireROR();
    const auto pathFactor = [&](int aDays, TDateTime aEnd, bool aLeap) {
        return ActMgr()->GetGlidePathRateForPeriod(nullptr, this, pathID, aDays, aEnd, retire, aLeap);
    };
    std::vector<TInheritedIRADate> dates;
    TDateTime last = yesterday;
    const TDateTime yearlyEnd = std::min(deadline, retire);
    for (int year = analysisYear; last < yearlyEnd; ++year) {
        TInheritedIRADate d;
        d.Date = std::min(DateTime::EncodeDate(year, 12, 31), retire);
        d.Days = static_cast<int>(d.Date - last);
        d.ROR = followsPath && ActMgr()
                    ? pathFactor(d.Days, d.Date, DateTime::IsLeapYear(year))
                    : static_cast<double>(factor(PreRetireInt(), d.Days, DateTime::IsLeapYear(year)));
        // The accumulation pays at the end of the analysis year too, so the search counts that year.
        d.HasDist = FSecureActDistStartMethod == rsasImmediate && year >= analysisYear && d.Date < retire;
        dates.push_back(d);
        last = d.Date;
    }
    while (last < deadline) {
        TInheritedIRADate d;
        d.Date = LastDayOfMonthAfter(1, last);
        d.Days = static_cast<int>(d.Date - last);
        d.ROR = pathInRetirement ? pathFactor(d.Days, d.Date, IsLeapYearOf(d.Date))
                                 : static_cast<double>(factor(PayoutRate(), d.Days, IsLeapYearOf(d.Date)));
        d.IsRetirement = true;
        d.HasDist = FSecureActDistStartMethod != rsasYearAfterRetire || DateTime::YearOf(d.Date) > p->RetireYear();
        dates.push_back(d);
        last = d.Date;
    }
    if (std::none_of(dates.begin(), dates.end(), [](const TInheritedIRADate& d) { return d.HasDist; }))
        return;
    const Currency limit = FBalance * 3;
    const auto residual = [&](Currency aYearly) {
        Currency b = FBalance;
        const Currency monthly = SavingsActCents(aYearly.ToExtended() / 12);
        for (const TInheritedIRADate& d : dates) {
            b = SavingsActCents(b.ToExtended() * d.ROR) - (d.HasDist ? (d.IsRetirement ? monthly : aYearly) : Currency());
            if (b < Currency(-0.01) || b > limit)
                break;
        }
        return b;
    };
    const Currency guess = std::max(SavingsActCents(FBalance.ToExtended() / 120), Currency());
    Currency low = guess - Currency(0.01);
    Currency answer;
    bool found = false;
    if (residual(low) < Currency()) {
        answer = low;
        found = true;
    } else {
        Currency high = SavingsActCents(FBalance.ToExtended() * std::pow(1.12L, 10));
        int doublings = 0;
        while (residual(high) >= Currency()) {
            if (++doublings >= 11)
                throw ESavingsActError(QStringLiteral("Unable to find maximum distribution value for inherited IRA"));
            low = high;
            high = high * 2;
        }
        for (int step = 0; step < 41 && !found; ++step) {
            const Currency mid = SavingsActCents((high + low).ToExtended() / 2);
            const Currency r = residual(mid);
            if (r < Currency(-0.01))
                high = mid;
            else if (r > Currency(0.01))
                low = mid;
            else {
                answer = mid;
                found = true;
            }
            if (!found && high - low < Currency(0.02))
                break;
        }
        if (!found)
            answer = low;
    }
    FEvenAnnualDist = FSecureActDistStartMethod == rsasImmediate ? answer : Currency();
    FInheritedMonthlyDist = SavingsActCents(answer.ToExtended() / 12);
}
