#include "model/accounts/accumulation/ContribConfig.h"

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/ActAccumulator.h"

#include <algorithm>
#include <cmath>

namespace {

TDateTime ContribConfigToday()
{
    return std::floor(Clock::Today());
}

double ContribConfigRound(double aValue, int aDecimals)
{
    // Powers of ten up to 10^8 are exact in long double, as std::pow gives them;
    // looked up, they cost nothing on every paycheck's contribution.
    static constexpr long double Powers[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L};
    const long double scale = aDecimals >= 0 && aDecimals <= 8 ? Powers[aDecimals] : std::pow(10.0L, aDecimals);
    return static_cast<double>(RoundHalfEven(static_cast<long double>(aValue) * scale) / scale);
}

} // namespace

// ---- TCashContribDepositInc -------------------------------------------------

void TCashContribDepositInc::Changed()
{
    FDatePartsStale = true;
    if (FOnChanged)
        FOnChanged(*this);
}

void TCashContribDepositInc::Clear()
{
    FMethod = sadimNone;
    FIncDate = 0;
    FIncDollar = Currency();
    FIncPercent = FIncPercentage = FMaxIncValue = 0;
    FIncYears = 0;
    FDatePartsStale = false;
    FEndDate = 0;
    FIncMonth = FIncDay = 0;
    FIncLimitMethod = saditYears;
    FHasMaxContrib = false;
    FMaxContrib = 0;
}

void TCashContribDepositInc::Assign(const TCashContribDepositInc& aItem)
{
    FMethod = aItem.FMethod;
    FIncDate = aItem.FIncDate;
    FIncDollar = aItem.FIncDollar;
    FIncPercent = aItem.FIncPercent;
    FIncPercentage = aItem.FIncPercentage;
    FMaxIncValue = aItem.FMaxIncValue;
    FIncYears = aItem.FIncYears;
    FDatePartsStale = aItem.FDatePartsStale;
    FEndDate = aItem.FEndDate;
    FIncMonth = aItem.FIncMonth;
    FIncDay = aItem.FIncDay;
    FIncLimitMethod = aItem.FIncLimitMethod;
    FHasMaxContrib = aItem.FHasMaxContrib;
    FMaxContrib = aItem.FMaxContrib;
}

bool TCashContribDepositInc::Matches(const TCashContribDepositInc& aItem) const
{
    return FMethod == aItem.FMethod && FIncDate == aItem.FIncDate && FIncYears == aItem.FIncYears &&
           FEndDate == aItem.FEndDate && IncMonth() == aItem.IncMonth() && IncDay() == aItem.IncDay() &&
           FIncLimitMethod == aItem.FIncLimitMethod && FHasMaxContrib == aItem.FHasMaxContrib &&
           !CurrencyDiffers(FIncDollar, aItem.FIncDollar) && !FloatDiffers(FIncPercent, aItem.FIncPercent) &&
           !FloatDiffers(FIncPercentage, aItem.FIncPercentage) && !FloatDiffers(FMaxIncValue, aItem.FMaxIncValue) &&
           !FloatDiffers(FMaxContrib, aItem.FMaxContrib);
}

#define ZARQ_DEPINC_SETTER(Name, Field, Type, Differs)                                                               \
    void TCashContribDepositInc::Set##Name(Type aValue)                                                              \
    {                                                                                                                \
        if (!(Differs))                                                                                              \
            return;                                                                                                  \
        Field = aValue;                                                                                              \
        Changed();                                                                                                   \
    }
ZARQ_DEPINC_SETTER(Method, FMethod, TSavingsActDepIncMethod, aValue != FMethod)
ZARQ_DEPINC_SETTER(IncDate, FIncDate, TDateTime, aValue != FIncDate)
ZARQ_DEPINC_SETTER(IncDollar, FIncDollar, Currency, CurrencyDiffers(aValue, FIncDollar))
ZARQ_DEPINC_SETTER(IncPercent, FIncPercent, double, FloatDiffers(aValue, FIncPercent))
ZARQ_DEPINC_SETTER(IncPercentage, FIncPercentage, double, aValue != FIncPercentage)
ZARQ_DEPINC_SETTER(MaxIncValue, FMaxIncValue, double, aValue != FMaxIncValue)
ZARQ_DEPINC_SETTER(IncYears, FIncYears, int, aValue != FIncYears)
ZARQ_DEPINC_SETTER(IncLimitMethod, FIncLimitMethod, TSavingsActIncLimiitMethod, aValue != FIncLimitMethod)
ZARQ_DEPINC_SETTER(HasMaxContrib, FHasMaxContrib, bool, aValue != FHasMaxContrib)
ZARQ_DEPINC_SETTER(MaxContrib, FMaxContrib, double, FloatDiffers(aValue, FMaxContrib))
#undef ZARQ_DEPINC_SETTER

int TCashContribDepositInc::IncMonth() const
{
    if (FDatePartsStale) {
        FIncMonth = FIncDate > 0 ? DateTime::MonthOf(FIncDate) : 0;
        FIncDay = FIncDate > 0 ? DateTime::DayOf(FIncDate) : 0;
        FDatePartsStale = false;
    }
    return FIncMonth;
}

int TCashContribDepositInc::IncDay() const
{
    IncMonth();
    return FIncDay;
}

double TCashContribDepositInc::IncValue(TRetireActDepMethod aContribMethod) const
{
    switch (aContribMethod) {
    case radmPercentOfPay: return FIncPercent;
    case radmDollar: return FIncDollar.ToDouble();
    default: return 0;
    }
}

bool TCashContribDepositInc::LimitHolds() const
{
    return (FIncLimitMethod == saditYears && FIncYears > 0) || (FIncLimitMethod == saditMaxIncrease && FMaxIncValue > 0);
}

bool TCashContribDepositInc::HasDepositIncrease(double aRaises, TRetireActDepMethod aContribMethod,
                                                double aContribValue, const TContribChangeEvents* aEvents) const
{
    if (FMethod == sadimNone || aContribMethod == radmMaximum)
        return false;
    if (aContribMethod == radmPercentOfPay && aRaises > 0)
        return true;
    switch (FMethod) {
    case sadimIncContribValue:
        return (aContribMethod == radmPercentOfPay ? FIncPercent > 0 : FIncDollar > Currency()) && LimitHolds();
    case sadimIncContribPercent: return aContribValue > 0 && FIncPercentage > 0 && LimitHolds();
    case sadimCustomize: return aEvents && aEvents->Count() > 0;
    default: return false;
    }
}

// ---- TContribChangeEvent ----------------------------------------------------

TContribChangeEvent::TContribChangeEvent(TEventHandler aOnDateChanged, const TEventHandler& aOnInit,
                                         TEventHandler aOnChanged)
    : FOnChanged(std::move(aOnChanged))
{
    FIncInfo = std::make_unique<TCashContribDepositInc>([this](TCashContribDepositInc&) { FireChanged(); });
    FOnDateChanged = std::move(aOnDateChanged);
    if (aOnInit)
        aOnInit(*this);
    FireDateChanged();
}

void TContribChangeEvent::FireChanged()
{
    if (FOnChanged)
        FOnChanged(*this);
}

void TContribChangeEvent::FireDateChanged()
{
    // Updating the derived date forms sets dates again; one pass is enough.
    if (FOnDateChanged && !FInDateChanged) {
        FInDateChanged = true;
        FOnDateChanged(*this);
        FInDateChanged = false;
    }
}

void TContribChangeEvent::SetCalendarYear(quint16 aValue)
{
    if (aValue == FCalendarYear)
        return;
    FCalendarYear = aValue;
    FireChanged();
    FireDateChanged();
}

void TContribChangeEvent::SetDate(TDateTime aValue)
{
    if (aValue == FDate)
        return;
    FDate = aValue;
    FireChanged();
    FireDateChanged();
}

void TContribChangeEvent::SetAge(double aValue)
{
    if (!FloatDiffers(aValue, FAge))
        return;
    FAge = aValue;
    FireChanged();
    FireDateChanged();
}

void TContribChangeEvent::SetYears(double aValue)
{
    if (aValue == FYears)
        return;
    FYears = aValue;
    FireChanged();
    FireDateChanged();
}

void TContribChangeEvent::SetPercentContrib(double aValue)
{
    if (!FloatDiffers(aValue, FPercentContrib))
        return;
    FPercentContrib = aValue;
    FireChanged();
}

void TContribChangeEvent::SetDollarContrib(Currency aValue)
{
    if (!CurrencyDiffers(aValue, FDollarContrib))
        return;
    FDollarContrib = aValue;
    FireChanged();
}

void TContribChangeEvent::SetContribMethod(TRetireActDepMethod aValue)
{
    if (aValue == FContribMethod)
        return;
    FContribMethod = aValue;
    FireChanged();
}

void TContribChangeEvent::SetAlwaysFirst(bool aValue)
{
    if (aValue == FAlwaysFirst)
        return;
    FAlwaysFirst = aValue;
    FireChanged();
}

double TContribChangeEvent::ContribValue() const
{
    switch (FContribMethod) {
    case radmPercentOfPay: return FPercentContrib;
    case radmDollar: return FDollarContrib.ToDouble();
    default: return 0;
    }
}

void TContribChangeEvent::SetContribValue(double aValue)
{
    if (FContribMethod == radmPercentOfPay) {
        if (aValue == FPercentContrib)
            return;
        FPercentContrib = aValue;
    } else if (FContribMethod == radmDollar) {
        const Currency v(aValue);
        if (v == FDollarContrib)
            return;
        FDollarContrib = v;
    } else {
        return;
    }
    FireChanged();
}

void TContribChangeEvent::UpdateValues(TContribChangesEventTypes aChangeMethod, const TRetirePersonBase* aPerson)
{
    const TDateTime today = ContribConfigToday();
    switch (aChangeMethod) {
    case ccetAge:
        FDate = aPerson ? std::floor(CalculateDate(aPerson->DOB(), FAge)) : DateTime::IncMonth(today, 12);
        break;
    case ccetCalendarYear: FDate = DateTime::EncodeDate(FCalendarYear, 1, 1); break;
    case ccetYears: FDate = std::floor(CalculateDate(today, FYears)); break;
    case ccetDate: break;
    }
    if (aChangeMethod != ccetAge && aPerson)
        FAge = ContribConfigRound(CalculateAge(aPerson->DOB(), FDate), 2);
    if (aChangeMethod != ccetCalendarYear)
        FCalendarYear = static_cast<quint16>(DateTime::YearOf(FDate));
    if (aChangeMethod != ccetYears)
        FYears = FDate >= today ? CalculateAge(today, FDate) : -CalculateAge(today, FDate);
}

bool TContribChangeEvent::ChangeItemsMatch(const TContribChangeEvent& aItem) const
{
    return std::floor(FDate) == std::floor(aItem.FDate) && std::fabs(FAge - aItem.FAge) <= 0.01 &&
           FContribMethod == aItem.FContribMethod && !FloatDiffers(FPercentContrib, aItem.FPercentContrib) &&
           !CurrencyDiffers(FDollarContrib, aItem.FDollarContrib) && FIncInfo->Matches(*aItem.FIncInfo);
}

void TContribChangeEvent::Assign(const TContribChangeEvent& aItem)
{
    FCalendarYear = aItem.FCalendarYear;
    FDate = aItem.FDate;
    FAge = aItem.FAge;
    FYears = aItem.FYears;
    FPercentContrib = aItem.FPercentContrib;
    FDollarContrib = aItem.FDollarContrib;
    FContribMethod = aItem.FContribMethod;
    FIncInfo->Assign(*aItem.FIncInfo);
    Tag = aItem.Tag;
    FAlwaysFirst = aItem.FAlwaysFirst;
}

// ---- TContribChangeEvents ---------------------------------------------------

TContribChangeEvent& TContribChangeEvents::Add()
{
    TBaseContribConfig* config = FConfig;
    auto event = std::make_unique<TContribChangeEvent>(
        [this, config](TContribChangeEvent& aEvent) {
            if (config)
                config->UpdateEventValues(aEvent);
            Sort();
        },
        [config](TContribChangeEvent& aEvent) {
            if (config)
                config->InitEventValues(aEvent);
        },
        [config](TContribChangeEvent&) {
            if (config)
                config->Changed();
        });
    FItems.push_back(std::move(event));
    TContribChangeEvent& added = *FItems.back();
    Sort();
    return added;
}

TContribChangeEvent& TContribChangeEvents::AddEvent(TContribChangesEventTypes aChangeMethod,
                                                    TRetireActDepMethod aContribMethod, double aPreTaxPercentOfMax,
                                                    Currency aDollar, double aPercent, double aValue)
{
    TContribChangeEvent& e = Add();
    e.SetContribMethod(aContribMethod);
    switch (aChangeMethod) {
    case ccetAge: e.SetAge(aValue); break;
    case ccetCalendarYear: e.SetCalendarYear(static_cast<quint16>(std::trunc(aValue))); break;
    case ccetDate: e.SetDate(std::floor(aValue)); break;
    case ccetYears: e.SetYears(aValue); break;
    }
    e.SetPercentContrib(aPercent);
    e.SetDollarContrib(aDollar);
    if (FConfig)
        FConfig->UpdateEventValues(e);
    Sort();
    return e;
}

void TContribChangeEvents::Delete(int aIndex)
{
    if (aIndex >= 0 && aIndex < Count())
        FItems.erase(FItems.begin() + aIndex);
}

void TContribChangeEvents::Assign(const TContribChangeEvents& aList)
{
    if (&aList == this)
        return;
    while (Count() > aList.Count())
        FItems.pop_back();
    while (Count() < aList.Count())
        Add();
    for (int i = 0; i < Count(); ++i)
        Items(i).Assign(aList.Items(i));
}

bool TContribChangeEvents::DoChangeItemsMatch(const TContribChangeEvent& aItem) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&aItem](const auto& e) { return e->ChangeItemsMatch(aItem); });
}

bool TContribChangeEvents::ListsDiffer(const TContribChangeEvents& aItems) const
{
    if (Count() != aItems.Count())
        return true;
    return std::any_of(FItems.begin(), FItems.end(), [&aItems](const auto& e) { return !aItems.DoChangeItemsMatch(*e); });
}

TContribChangeEvent* TContribChangeEvents::GetEventForDate(TDateTime aDate) const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Date() <= aDate)
            return it->get();
    return nullptr;
}

void TContribChangeEvents::SetIncDate(TDateTime aValue)
{
    for (const auto& e : FItems)
        e->IncInfo().SetIncDate(aValue);
}

bool TContribChangeEvents::UsesContribMethod(TRetireActDepMethod aMethod) const
{
    return std::any_of(FItems.begin(), FItems.end(), [aMethod](const auto& e) { return e->ContribMethod() == aMethod; });
}

namespace {

bool ContribEventLess(const TContribChangeEvent& l, const TContribChangeEvent& r)
{
    const double dl = std::floor(l.Date());
    const double dr = std::floor(r.Date());
    if (dl != dr)
        return dl < dr;
    if (l.AlwaysFirst() != r.AlwaysFirst())
        return r.AlwaysFirst(); // the backwards search meets it first
    if (l.PercentContrib() != r.PercentContrib())
        return l.PercentContrib() < r.PercentContrib();
    return l.DollarContrib() < r.DollarContrib();
}

} // namespace

void TContribChangeEvents::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& l, const auto& r) { return ContribEventLess(*l, *r); });
}

bool TContribChangeEvents::Sorted() const
{
    for (int i = 1; i < Count(); ++i)
        if (Items(i).Date() < Items(i - 1).Date())
            return false;
    return true;
}

void TContribChangeEvents::LoadFromString(TRetireActDepMethod aContribMethod, TContribChangesEventTypes aChangeMethod,
                                          const QString& aValues)
{
    TMemIniFile ini;
    ini.SetStrings(aValues.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Loading change details"), aValues);
    FItems.clear();
    FLoading = true;
    const int count = ini.ReadInteger(QStringLiteral("Main"), QStringLiteral("Count"), 0);
    for (int n = 0; n < count; ++n) {
        const QString section = QStringLiteral("Item_%1").arg(n);
        double value = -1;
        switch (aChangeMethod) {
        case ccetAge: value = ini.ReadFloat(section, QStringLiteral("Age"), -1); break;
        case ccetYears: value = ini.ReadFloat(section, QStringLiteral("Years"), -1); break;
        case ccetCalendarYear: value = ini.ReadInteger(section, QStringLiteral("Year"), -1); break;
        case ccetDate: value = ini.ReadInteger(section, QStringLiteral("Date"), -1); break;
        }
        TRetireActDepMethod method = aContribMethod;
        if (ini.ValueExists(section, QStringLiteral("Method"))) {
            if (ini.ReadInteger(section, QStringLiteral("Method"), 0) == 1)
                method = radmMaximum;
        } else {
            const int m = ini.ReadInteger(section, QStringLiteral("ContribMethod"), -1);
            if (m < 0 || m > 2)
                continue;
            method = static_cast<TRetireActDepMethod>(m);
        }
        const double percent = ini.ReadFloat(section, QStringLiteral("Percent"), -1);
        const double dollar = ini.ReadFloat(section, QStringLiteral("Dollar"), -1);
        const double ofMax = ini.ReadFloat(section, QStringLiteral("PreTaxPercentOfMax"), 100);
        if (value <= -1 || (method == radmPercentOfPay && percent <= -1) || (method == radmDollar && dollar <= -1))
            continue;
        AddEvent(aChangeMethod, method, ofMax, Currency(std::max(dollar, 0.0)), std::max(percent, 0.0), value);
    }
    FLoading = false;
}

void TContribChangeEvents::SaveToString(TContribChangesEventTypes aChangeMethod, QString& aValues) const
{
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("Main"), QStringLiteral("Count"), Count());
    for (int n = 0; n < Count(); ++n) {
        const TContribChangeEvent& e = Items(n);
        const QString section = QStringLiteral("Item_%1").arg(n);
        switch (aChangeMethod) {
        case ccetAge: ini.WriteFloat(section, QStringLiteral("Age"), e.Age()); break;
        case ccetCalendarYear: ini.WriteInteger(section, QStringLiteral("Year"), e.CalendarYear()); break;
        case ccetDate: ini.WriteInteger(section, QStringLiteral("Date"), static_cast<int>(std::floor(e.Date()))); break;
        case ccetYears: ini.WriteFloat(section, QStringLiteral("Years"), e.Years()); break;
        }
        ini.WriteInteger(section, QStringLiteral("ContribMethod"), static_cast<int>(e.ContribMethod()));
        ini.WriteFloat(section, QStringLiteral("Percent"), e.PercentContrib());
        ini.WriteFloat(section, QStringLiteral("Dollar"), e.DollarContrib().ToDouble());
    }
    QStringList lines;
    ini.GetStrings(lines);
    aValues = lines.join(QStringLiteral("\r\n"));
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Savings change details"), aValues);
}

// ---- TCustomContribConfig ---------------------------------------------------

TCustomContribConfig::TCustomContribConfig(TRetirePersonBase* aPerson, TNotifyEvent aOnChanged)
    : FPerson(aPerson), FOnChanged(std::move(aOnChanged))
{
}

void TCustomContribConfig::SetChangeEventType(TContribChangesEventTypes aValue)
{
    if (aValue == FChangeEventType)
        return;
    // The events' four date forms agree before the primary form changes.
    UpdateValues();
    FChangeEventType = aValue;
}

void TCustomContribConfig::SetChangeMethodID(int aValue)
{
    FChangeEventType = (aValue < 0 || aValue > 3) ? ccetAge : static_cast<TContribChangesEventTypes>(aValue);
}

void TCustomContribConfig::SetPerson(TRetirePersonBase* aValue)
{
    if (aValue == FPerson)
        return;
    FPerson = aValue;
    UpdateValues();
}

void TCustomContribConfig::UpdateValues()
{
    for (int i = 0; i < FEvents.Count(); ++i)
        UpdateEventValues(FEvents.Items(i));
}

void TCustomContribConfig::UpdateEventValues(TContribChangeEvent& aEvent)
{
    aEvent.UpdateValues(FChangeEventType, FPerson);
}

void TCustomContribConfig::Changed()
{
    if (FOnChanged)
        FOnChanged(*this);
}

void TCustomContribConfig::InitEventValues(TContribChangeEvent& aEvent)
{
    TDateTime base = ContribConfigToday();
    for (int i = 0; i < FEvents.Count(); ++i)
        if (&FEvents.Items(i) != &aEvent)
            base = std::max(base, std::floor(FEvents.Items(i).Date()));
    base = DateTime::IncMonth(base, 12);
    switch (FChangeEventType) {
    case ccetAge:
        aEvent.SetAge(FPerson ? ContribConfigRound(CalculateAge(FPerson->DOB(), base), 2) : 40);
        break;
    case ccetCalendarYear: aEvent.SetCalendarYear(static_cast<quint16>(DateTime::YearOf(base))); break;
    case ccetDate: aEvent.SetDate(base); break;
    case ccetYears: aEvent.SetYears(ContribConfigRound(CalculateAge(ContribConfigToday(), base), 1)); break;
    }
    aEvent.SetPercentContrib(0);
    aEvent.SetDollarContrib(Currency());
}

void TCustomContribConfig::Clear()
{
    FEvents.Clear();
    FChangeEventType = ccetAge;
}

void TCustomContribConfig::Assign(const TCustomContribConfig& aEventDetails)
{
    FChangeEventType = aEventDetails.FChangeEventType;
    FEvents.Assign(aEventDetails.FEvents);
}

// ---- maximum-contribution managers --------------------------------------------

void TMaxContribMgr::SetContribPerYear(int aValue)
{
    if (aValue == FContribPerYear)
        return;
    FContribPerYear = aValue;
    FContribPerYearInverse = aValue < 1 ? 1.0 : 1.0 / aValue;
}

Currency TMaxContribMgr::GetContrib(Currency aAnnualLimit, double aPercentOfMax) const
{
    if (FContribPerYear > 0 && aAnnualLimit > Currency())
        return AccumMoney::Cents(aAnnualLimit.ToExtended() * FContribPerYearInverse * aPercentOfMax);
    return AccumMoney::Cents(aAnnualLimit.ToExtended());
}

Currency TDPreTaxCMaxContribMgr::GetContrib(Currency aAnnualLimit, double aPercentOfMax) const
{
    const Currency base = TMaxContribMgr::GetContrib(aAnnualLimit, aPercentOfMax);
    return RothActive && RothActive() ? RoundCurrencyToCents(base) : base;
}

Currency TDCRothMaxContribMgr::GetContrib(Currency aAnnualLimit, double aPercentOfMax) const
{
    return RoundCurrencyToCents(TMaxContribMgr::GetContrib(aAnnualLimit, aPercentOfMax));
}

// ---- elective contribution ----------------------------------------------------

Currency TCalcContributionValue::CalcElectiveContribValue4(TDateTime aDate, TDateTime aBaseIncDate,
                                                           Currency aAnnualLimit, Currency aSalary,
                                                           Currency aOtherDeposits, TRetireActDepMethod aContribMethod,
                                                           double aElectivePercent, Currency aElectiveDollar,
                                                           const TCashContribDepositInc* aIncInfo,
                                                           double aPercentOfMax, const TMaxContribMgr& aMaxContribMgr)
{
    if (aContribMethod == radmMaximum) {
        const Currency share = aMaxContribMgr.GetContrib(aAnnualLimit, aPercentOfMax / 100.0);
        if (aPercentOfMax < 100)
            return share;
        return std::max(share - aOtherDeposits, Currency());
    }
    if (aContribMethod != radmPercentOfPay && aContribMethod != radmDollar)
        throw ERetireAccountError(QStringLiteral("unknown value for aContribMethod: %1").arg(static_cast<int>(aContribMethod)));
    const double base = aContribMethod == radmPercentOfPay ? aElectivePercent : aElectiveDollar.ToDouble();
    double value = base;
    if (aIncInfo && (aIncInfo->Method() == sadimIncContribValue || aIncInfo->Method() == sadimIncContribPercent) &&
        aIncInfo->LimitHolds()) {
        int n = CountDOYBetween(aBaseIncDate, aDate, static_cast<std::uint16_t>(aIncInfo->IncMonth()),
                                static_cast<std::uint16_t>(aIncInfo->IncDay()));
        if (aIncInfo->IncLimitMethod() == saditYears)
            n = std::min(n, aIncInfo->IncYears());
        if (n > 0) {
            if (aIncInfo->Method() == sadimIncContribValue)
                value += n * aIncInfo->IncValue(aContribMethod);
            else
                value *= std::pow(1.0 + aIncInfo->IncPercentage() / 100.0, n);
            if (aIncInfo->IncLimitMethod() == saditMaxIncrease)
                value = std::min(value, base + aIncInfo->MaxIncValue());
        }
        if (aIncInfo->HasMaxContrib())
            value = std::min(value, aIncInfo->MaxContrib());
    }
    if (aContribMethod == radmPercentOfPay) {
        const double percent = ContribConfigRound(std::min(value, 90.0), 4);
        return AccumMoney::Cents(aSalary.ToExtended() * percent / 100.0L);
    }
    return AccumMoney::Cents(static_cast<long double>(value));
}
