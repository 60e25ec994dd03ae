#include "engine/income/KnownIncomeAct.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/income/OtherActRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"

#include <cmath>

namespace {

constexpr TDateTime KnownIncNoReduceDate = 401768; // 2999-12-31

int KnownIncWholeYears360(TDateTime aFrom, TDateTime aTo) { return static_cast<int>(std::trunc(CalculateYears(aFrom, aTo))); }

} // namespace

TKnownIncomeAct::TKnownIncomeAct(TRetireActMgr* aActMgr, int aActID, const QString& aName, TRetireActOwner aActOwner,
                                 Currency aPayValue, int aPayPerYear, double aGrowthPreRetire, double aGrowthPostRetire,
                                 bool aCompoundGrowth, TKnownIncomeStarting aStartingMethod, double aStartingValue,
                                 TKnownIncomeEnding aEndingMethod, double aEndingValue, int aPreRetireIncome,
                                 double aSavePercent)
    : TRetireAccount(aActMgr, nullptr), FActOwner(aActOwner), FPayValue(aPayValue), FPayPerYear(aPayPerYear),
      FGrowthPreRetire(aGrowthPreRetire), FGrowthPostRetire(aGrowthPostRetire),
      FCompoundGrowth(aCompoundGrowth),
      FStartingMethod(aStartingMethod), FStartingValue(aStartingValue), FEndingMethod(aEndingMethod),
      FEndingValue(aEndingValue), FPreRetireIncome(aPreRetireIncome)
{
    SetActID(aActID);
    SetName(aName);
    FSavePercent = EnsureRangeFloat(aSavePercent, 0, 100);
    FSaveFactor = FSavePercent / 100;
    FDirty = true;
    ResetOwnerPerson();
}

void TKnownIncomeAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TKnownIncomeAct*>(&aSource);
    if (!src || src == this)
        return;
    FActOwner = src->FActOwner;
    FPayValue = src->FPayValue;
    FPayPerYear = src->FPayPerYear;
    FGrowthPreRetire = src->FGrowthPreRetire;
    FGrowthPostRetire = src->FGrowthPostRetire;
    FCompoundGrowth = src->FCompoundGrowth;
    FStartingMethod = src->FStartingMethod;
    FStartingValue = src->FStartingValue;
    FEndingMethod = src->FEndingMethod;
    FEndingValue = src->FEndingValue;
    FPreRetireIncome = src->FPreRetireIncome;
    FSavePercent = src->FSavePercent;
    FSaveFactor = src->FSaveFactor;
    FReduceEvent = src->FReduceEvent;
    FReducePercent = src->FReducePercent;
    FTaxMethod = src->FTaxMethod;
    FTaxCostBasis = src->FTaxCostBasis;
    FEndDate = src->FEndDate;
    FValueAtRetire = src->FValueAtRetire;
    FPaymentMonths = src->FPaymentMonths;
    FReduceDate = src->FReduceDate;
    FReduceFactor = src->FReduceFactor;
    FPreRetireSavings = src->FPreRetireSavings;
    FTaxableFactor = src->FTaxableFactor;
    ResetOwnerPerson();
}

void TKnownIncomeAct::ResetOwnerPerson()
{
    if (FActOwner == raoBoth) {
        FSpouseFallBack = false;
        SetPerson(nullptr);
        return;
    }
    SetPerson(OtherActs::PersonOrClient(ActMgr(), FActOwner == raoSpouse ? 1 : 0, FSpouseFallBack));
}

TRetirePersonBase* TKnownIncomeAct::DatesPerson() const
{
    if (Person())
        return Person();
    return ActMgr() ? ActMgr()->Client() : nullptr;
}

void TKnownIncomeAct::ClearSpouseOwner()
{
    FActOwner = raoClient;
    FDirty = true;
    ResetOwnerPerson();
}

bool TKnownIncomeAct::Active() const
{
    if (Dirty())
        const_cast<TKnownIncomeAct*>(this)->Calculate();
    return TRetireAccount::Active() && !Errors().HasErrors();
}

bool TKnownIncomeAct::HasRetireBalance() const
{
    if (Dirty())
        const_cast<TKnownIncomeAct*>(this)->Calculate();
    // The start before it moved to retirement: payments before it are what can be saved.
    return FPreRetireIncome == 1 && ActMgr() && ActMgr()->FirstRetireDate() > FStartDate && FSavePercent > 0;
}

double TKnownIncomeAct::TaxableFraction() const
{
    switch (FTaxMethod) {
    case kitbNoTaxes:
        return 0;
    case kitbPerentTaxable:
        return FTaxCostBasis / 100;
    case kitbFullyTaxable:
        return 1;
    }
    throw ERetireAccountError(QStringLiteral("Known income tax method undefined: ") + EnumName(FTaxMethod));
}

TDateTime TKnownIncomeAct::DistEndDate() const
{
    if (Dirty())
        const_cast<TKnownIncomeAct*>(this)->Calculate();
    return FEndDate;
}

TClientSpouse TKnownIncomeAct::OwnerClientSpouse() const
{
    return Person() ? Person()->ClientSpouse() : csClient;
}

void TKnownIncomeAct::Calculate()
{
    TRetireAccount::Calculate();
    ResetOwnerPerson();
    if (FSpouseFallBack)
        Errors().Add(rmtWarning, Name(), OtherActs::NoSpouseMessage());
    TRetireActMgr* mgr = ActMgr();
    TRetirePersonBase* owner = DatesPerson();
    if (!mgr || !owner) {
        FDirty = false;
        return;
    }

    TDateTime start;
    switch (FStartingMethod) {
    case kisOwnerRetire:
        start = owner->RetireDate() + 1;
        break;
    case kisToday:
        start = Clock::Today();
        break;
    case kisFirstRetire:
        start = mgr->FirstRetireDate() + 1;
        break;
    case kisBothRetired:
        // Without a spouse the later retirement is the client's own.
        start = mgr->LastRetireDate() + 1;
        break;
    case kisFirstDeath:
        start = mgr->FirstLifeExpectDate() + 1;
        break;
    case kisAge:
        start = CalculateDate(owner->DOB(), FStartingValue);
        break;
    case kisDate:
        start = FStartingValue;
        break;
    default:
        throw ERetireAccountError(QStringLiteral("Starting method (%1) for Known Income Account %2 is out of range")
                                      .arg(static_cast<int>(FStartingMethod))
                                      .arg(Name()));
    }
    start = LastDayOfMonth(start);
    FDistStartDateValue = start;
    FStartDate = start;

    TDateTime end = NoEndDate;
    switch (FEndingMethod) {
    case kieOwnersDeath:
        end = owner->RetireLifeExpectDate();
        break;
    case kieBothDeceased:
        end = mgr->RetireEndDate();
        break;
    case kieSecondRetired:
        end = mgr->LastRetireDate();
        break;
    case kieFirstDeceased:
        end = mgr->FirstLifeExpectDate();
        break;
    case kieYears:
        end = CalculateDate(start, FEndingValue) - 1;
        break;
    case kieDate:
        end = FEndingValue;
        break;
    case kieOwnersAge:
        end = CalculateDate(owner->DOB(), FEndingValue);
        break;
    }
    // No end stays no end: it has no month end.
    FEndDate = end >= NoEndDate ? NoEndDate : LastDayOfMonth(end);

    if (start > mgr->RetireEndDate())
        Errors().Add(rmtError, Name(), QStringLiteral("Income period occurs after retirement and is not taken into consideration."));
    else if (start > FEndDate)
        Errors().Add(rmtError, Name(), QStringLiteral("The end date for the income period is before the start date."));

    if (FActOwner == raoBoth) {
        FValueAtRetire = Currency();
    } else {
        const int n = KnownIncWholeYears360(Clock::Today(), owner->RetireDate());
        const long double g = FGrowthPreRetire / 100.0L;
        const long double pay = FPayValue.ToExtended();
        FValueAtRetire = OtherActs::Cents(FCompoundGrowth ? pay * std::pow(1 + g, static_cast<long double>(n))
                                                          : pay + g * pay * n);
    }

    FPaymentMonths = OtherActs::PaymentMonthList(DateTime::MonthOf(start), FPayPerYear);

    if (FReduceEvent == kireOwnersDeath)
        FReduceDate = LastDayOfMonthAfter(1, owner->RetireLifeExpectDate());
    else if (FReduceEvent == kireFristDeath)
        FReduceDate = LastDayOfMonthAfter(1, mgr->FirstLifeExpectDate());
    else
        FReduceDate = KnownIncNoReduceDate;
    FReduceFactor = EnsureRangeFloat(1 - FReducePercent / 100, 0, 1);

    FTaxableFactor = TaxableFraction();
    FDirty = false;

    // Payments never begin before the first retirement; those before it may be saved.
    FPreRetireSavings = Currency();
    if (mgr->FirstRetireDate() > start && !FInStartAdjust) {
        FInStartAdjust = true;
        try {
            if (FPreRetireIncome == 1)
                FPreRetireSavings = ComputePreRetireSavings();
            FDistStartDateValue = LastDayOfMonth(mgr->FirstRetireDate() + 1);
        } catch (...) {
            FInStartAdjust = false;
            throw;
        }
        FInStartAdjust = false;
    }
    FinishCalculate();
}

Currency TKnownIncomeAct::IncomeForDate(TDateTime aDate)
{
    if (Dirty())
        Calculate();
    if (aDate < FDistStartDateValue || aDate > FEndDate)
        return Currency();
    if (FPayPerYear != 12 && !FPaymentMonths.contains(DateTime::MonthOf(aDate)))
        return Currency();
    TRetirePersonBase* owner = DatesPerson();
    if (!owner)
        return Currency();
    Currency pay;
    if (FActOwner == raoBoth || aDate < owner->RetireDate()) {
        const int n = KnownIncWholeYears360(Clock::Today(), aDate);
        if (n < 1 || FGrowthPreRetire == 0) {
            pay = FPayValue;
        } else {
            const long double g = FGrowthPreRetire / 100.0L;
            pay = OtherActs::Cents(FCompoundGrowth ? FPayValue.ToExtended() * std::pow(1 + g, static_cast<long double>(n))
                                                   : FPayValue.ToExtended() * (1 + n * g));
        }
    } else {
        const int n = KnownIncWholeYears360(owner->RetireDate(), aDate);
        if (n < 1 || FGrowthPostRetire == 0) {
            pay = FValueAtRetire;
        } else {
            const long double h = FGrowthPostRetire / 100.0L;
            // Simple growth adds a share of the payment value each year.
            pay = OtherActs::Cents(FCompoundGrowth
                                       ? FValueAtRetire.ToExtended() * std::pow(1 + h, static_cast<long double>(n))
                                       : FValueAtRetire.ToExtended() + n * h * FPayValue.ToExtended());
        }
    }
    if (aDate >= FReduceDate)
        pay = OtherActs::Cents(pay.ToExtended() * FReduceFactor);
    return pay;
}

Currency TKnownIncomeAct::ComputePreRetireSavings()
{
    if (!HasRetireBalance())
        return Currency();
    const double rate = DeAnnualizeReturn(ActMgr()->Settings().PreRetireROR, 12);
    const TDateTime firstRetire = ActMgr()->FirstRetireDate();
    Currency total;
    for (TDateTime d = FDistStartDateValue; d <= firstRetire; d = LastDayOfMonthAfter(1, d))
        total = IncomeForDate(d) + OtherActs::Cents(total.ToExtended() * (1 + rate));
    if (FSaveFactor < 1)
        total = OtherActs::Cents(total.ToExtended() * FSaveFactor);
    return OtherActs::Cents(total);
}

Currency TKnownIncomeAct::PreRetireSavingsValue()
{
    if (Dirty())
        Calculate();
    return FPreRetireSavings;
}

TDateTime TKnownIncomeAct::ReduceDateValue()
{
    if (Dirty())
        Calculate();
    return FReduceDate;
}

Currency TKnownIncomeAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (Dirty())
        Calculate();
    Currency pay = IncomeForDate(aContext.Date);
    aPercentTaxable = FTaxableFactor;
    if (aContext.Date == FDistStartDateValue && FPreRetireSavings > Currency())
        pay += FPreRetireSavings;
    OtherActs::LedgerMonth(*this, aContext.Date, aContext.Age, Currency()).SetDistNoBalanceAdj(rartRequired, pay);
    return pay;
}

QString TKnownIncomeAct::StartingValueText() const
{
    if (FStartingMethod == kisAge)
        return TrimmedValue(FStartingValue, 4);
    if (FStartingMethod == kisDate)
        return OtherActs::ShortDateText(FStartingValue);
    return QStringLiteral("N/A");
}

QString TKnownIncomeAct::EndingValueText() const
{
    if (FEndingMethod == kieYears || FEndingMethod == kieOwnersAge)
        return TrimmedValue(FEndingValue, 4);
    if (FEndingMethod == kieDate)
        return OtherActs::ShortDateText(FEndingValue);
    return QStringLiteral("N/A");
}

// ---- setters

#define KNOWNINC_SET(Field, Value, Differs) \
    if (!(Differs))                         \
        return;                             \
    Field = Value;                          \
    Changed();

void TKnownIncomeAct::SetActOwner(TRetireActOwner aValue)
{
    KNOWNINC_SET(FActOwner, aValue, FActOwner != aValue)
    ResetOwnerPerson();
}
void TKnownIncomeAct::SetPayValue(Currency aValue)
{
    KNOWNINC_SET(FPayValue, aValue, FloatDiffers(FPayValue.ToDouble(), aValue.ToDouble()))
}
void TKnownIncomeAct::SetPayPerYear(int aValue) { KNOWNINC_SET(FPayPerYear, aValue, FPayPerYear != aValue) }
void TKnownIncomeAct::SetGrowthPreRetire(double aValue)
{
    KNOWNINC_SET(FGrowthPreRetire, aValue, FloatDiffers(FGrowthPreRetire, aValue))
}
void TKnownIncomeAct::SetGrowthPostRetire(double aValue)
{
    if (!FloatDiffers(FGrowthPostRetire, aValue))
        return;
    FGrowthPostRetire = aValue;
    Changed();
}
void TKnownIncomeAct::SetCompoundGrowth(bool aValue) { KNOWNINC_SET(FCompoundGrowth, aValue, FCompoundGrowth != aValue) }
void TKnownIncomeAct::SetStartingMethod(TKnownIncomeStarting aValue)
{
    KNOWNINC_SET(FStartingMethod, aValue, FStartingMethod != aValue)
}
void TKnownIncomeAct::SetStartingValue(double aValue)
{
    KNOWNINC_SET(FStartingValue, aValue, FloatDiffers(FStartingValue, aValue))
}
void TKnownIncomeAct::SetEndingMethod(TKnownIncomeEnding aValue) { KNOWNINC_SET(FEndingMethod, aValue, FEndingMethod != aValue) }
void TKnownIncomeAct::SetEndingValue(double aValue) { KNOWNINC_SET(FEndingValue, aValue, FloatDiffers(FEndingValue, aValue)) }
void TKnownIncomeAct::SetPreRetireIncome(int aValue) { KNOWNINC_SET(FPreRetireIncome, aValue, FPreRetireIncome != aValue) }
void TKnownIncomeAct::SetSavePercent(double aValue)
{
    aValue = EnsureRangeFloat(aValue, 0, 100);
    if (!FloatDiffers(FSavePercent, aValue))
        return;
    FSavePercent = aValue;
    FSaveFactor = aValue / 100;
    Changed();
}
void TKnownIncomeAct::SetReduceEvent(TKnownIncomeReduceEvent aValue) { KNOWNINC_SET(FReduceEvent, aValue, FReduceEvent != aValue) }
void TKnownIncomeAct::SetReducePercent(double aValue)
{
    KNOWNINC_SET(FReducePercent, aValue, FloatDiffers(FReducePercent, aValue))
}
void TKnownIncomeAct::SetTaxMethod(TKnownIncomeTaxBasis aValue) { KNOWNINC_SET(FTaxMethod, aValue, FTaxMethod != aValue) }
void TKnownIncomeAct::SetTaxCostBasis(double aValue)
{
    if (FTaxCostBasis == aValue)
        return;
    FTaxCostBasis = aValue;
    Changed();
}

#undef KNOWNINC_SET

// ---- TKnownIncomeActs

TKnownIncomeAct* TKnownIncomeActs::AddAccount(int aActID, const QString& aName, TRetireActOwner aActOwner,
                                              Currency aPayValue, int aPayPerYear, double aGrowthPreRetire,
                                              double aGrowthPostRetire, bool aCompoundGrowth,
                                              TKnownIncomeStarting aStartingMethod, double aStartingValue,
                                              TKnownIncomeEnding aEndingMethod, double aEndingValue,
                                              int aPreRetireIncome, double aSavePercent)
{
    auto* act = new TKnownIncomeAct(Owner(), aActID, aName, aActOwner, aPayValue, aPayPerYear, aGrowthPreRetire,
                                    aGrowthPostRetire, aCompoundGrowth, aStartingMethod, aStartingValue,
                                    aEndingMethod, aEndingValue, aPreRetireIncome, aSavePercent);
    Add(act);
    SortByName();
    return act;
}

TKnownIncomeAct* TKnownIncomeActs::AddDefaultAct(int aActID)
{
    return AddAccount(aActID, NextFreeName(), raoClient, Currency(), 12, 0, 0, true, kisOwnerRetire, 0,
                      kieOwnersDeath, 0, 0, 100);
}

void TKnownIncomeActs::Assign(const TKnownIncomeActs& aSource)
{
    while (Count() < aSource.Count())
        AddDefaultAct(aSource[Count()]->ActID());
    while (Count() > aSource.Count())
        RemoveAt(Count() - 1);
    for (int i = 0; i < Count(); ++i)
        Items(i)->Assign(*aSource[i]);
}

bool TKnownIncomeActs::HasPreRetireSavings() const
{
    return std::any_of(begin(), end(), [](TKnownIncomeAct* a) { return a->PreRetireSavingsValue() > Currency(); });
}

void TKnownIncomeActs::ResetOwners()
{
    for (TKnownIncomeAct* act : *this)
        if (act->ActOwner() != raoClient)
            act->ClearSpouseOwner();
}

bool TKnownIncomeActs::MonthsOutOfStep() const
{
    TRetireActMgr* mgr = Owner();
    if (!mgr)
        return false;
    for (TKnownIncomeAct* act : *this) {
        const TDateTime from = std::max(mgr->FirstRetireDate(), act->StartDate());
        const TDateTime to = std::min(act->DistEndDate(), mgr->RetireEndDate());
        const int expected = to < from ? 0 : CountMonthsBetween(from, to) + 1;
        if (act->MonthlyValues().Count() != expected)
            return true;
    }
    return false;
}
