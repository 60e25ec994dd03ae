#pragma once

// How a savings-type account's contributions develop: dated changes of the
// contribution (percent of pay, dollars or the maximum), the yearly deposit
// increase rule, the per-paycheck share of an annual maximum and the elective
// contribution of one pay period.

#include "foundation/types/Lifetime.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TContribChangeEvent;
class TContribChangeEvents;
class TRetirePersonBase;
class TDCAccount;

// The yearly increase of an account's deposits.
class TCashContribDepositInc
{
public:
    using TNotifyEvent = std::function<void(TCashContribDepositInc& aSender)>;
    explicit TCashContribDepositInc(TNotifyEvent aOnChanged = {}) : FOnChanged(std::move(aOnChanged)) {}
    TCashContribDepositInc(const TCashContribDepositInc&) = delete;
    TCashContribDepositInc& operator=(const TCashContribDepositInc&) = delete;

    void Clear();
    void Assign(const TCashContribDepositInc& aItem);
    bool Matches(const TCashContribDepositInc& aItem) const;

    TSavingsActDepIncMethod Method() const { return FMethod; }
    void SetMethod(TSavingsActDepIncMethod aValue);
    TDateTime IncDate() const { return FIncDate; }
    void SetIncDate(TDateTime aValue);
    Currency IncDollar() const { return FIncDollar; }
    void SetIncDollar(Currency aValue);
    double IncPercent() const { return FIncPercent; }
    void SetIncPercent(double aValue);
    double IncPercentage() const { return FIncPercentage; }
    void SetIncPercentage(double aValue);
    double MaxIncValue() const { return FMaxIncValue; }
    void SetMaxIncValue(double aValue);
    int IncYears() const { return FIncYears; }
    void SetIncYears(int aValue);
    TSavingsActIncLimiitMethod IncLimitMethod() const { return FIncLimitMethod; }
    void SetIncLimitMethod(TSavingsActIncLimiitMethod aValue);
    bool HasMaxContrib() const { return FHasMaxContrib; }
    void SetHasMaxContrib(bool aValue);
    double MaxContrib() const { return FMaxContrib; }
    void SetMaxContrib(double aValue);
    TDateTime EndDate() const { return FEndDate; }
    int IncMonth() const;
    int IncDay() const;

    // The yearly step in the unit of the method.
    double IncValue(TRetireActDepMethod aContribMethod) const;
    // The increase limit (a number of years or a largest increase) is set.
    bool LimitHolds() const;
    bool HasDepositIncrease(double aRaises, TRetireActDepMethod aContribMethod, double aContribValue,
                            const TContribChangeEvents* aEvents) const;

private:
    void Changed();

    TSavingsActDepIncMethod FMethod = sadimNone;
    TDateTime FIncDate = 0;
    Currency FIncDollar;
    double FIncPercent = 0;
    double FIncPercentage = 0;
    double FMaxIncValue = 0;
    int FIncYears = 0;
    mutable bool FDatePartsStale = true;
    TDateTime FEndDate = 0;
    mutable int FIncMonth = 0;
    mutable int FIncDay = 0;
    TSavingsActIncLimiitMethod FIncLimitMethod = saditYears;
    bool FHasMaxContrib = false;
    double FMaxContrib = 0;
    TNotifyEvent FOnChanged;
};

// Tracked: a change list made over a configuration sees it go.
class TBaseContribConfig : public TLifetimeTracked
{
public:
    ~TBaseContribConfig() override = default;
    virtual void InitEventValues(TContribChangeEvent& aEvent) {}
    virtual void UpdateEventValues(TContribChangeEvent& aEvent) {}
    virtual void Changed() {}
    virtual TContribChangesEventTypes ChangeEventType() const { return ccetAge; }
    virtual void SetChangeEventType(TContribChangesEventTypes aValue) {}
};

// One change of the contribution, in force from its Date on.
class TContribChangeEvent
{
public:
    using TEventHandler = std::function<void(TContribChangeEvent& aEvent)>;
    TContribChangeEvent(TEventHandler aOnDateChanged, const TEventHandler& aOnInit, TEventHandler aOnChanged);
    TContribChangeEvent(const TContribChangeEvent&) = delete;
    TContribChangeEvent& operator=(const TContribChangeEvent&) = delete;

    void Assign(const TContribChangeEvent& aItem);
    bool ChangeItemsMatch(const TContribChangeEvent& aItem) const;
    // Derives the other three forms of the date from the one aChangeMethod names.
    void UpdateValues(TContribChangesEventTypes aChangeMethod, const TRetirePersonBase* aPerson);

    quint16 CalendarYear() const { return FCalendarYear; }
    void SetCalendarYear(quint16 aValue);
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime aValue);
    double Age() const { return FAge; }
    void SetAge(double aValue);
    double Years() const { return FYears; }
    void SetYears(double aValue);
    double PercentContrib() const { return FPercentContrib; }
    void SetPercentContrib(double aValue);
    Currency DollarContrib() const { return FDollarContrib; }
    void SetDollarContrib(Currency aValue);
    TRetireActDepMethod ContribMethod() const { return FContribMethod; }
    void SetContribMethod(TRetireActDepMethod aValue);
    bool AlwaysFirst() const { return FAlwaysFirst; }
    void SetAlwaysFirst(bool aValue);
    double ContribValue() const;
    void SetContribValue(double aValue);
    TCashContribDepositInc& IncInfo() { return *FIncInfo; }
    const TCashContribDepositInc& IncInfo() const { return *FIncInfo; }
    double Tag = 0;

private:
    void FireChanged();
    void FireDateChanged();

    quint16 FCalendarYear = 0;
    TDateTime FDate = 0;
    double FAge = 0;
    double FYears = 0;
    double FPercentContrib = 0;
    Currency FDollarContrib;
    TRetireActDepMethod FContribMethod = radmPercentOfPay;
    std::unique_ptr<TCashContribDepositInc> FIncInfo;
    bool FAlwaysFirst = false;
    bool FInDateChanged = false;
    TEventHandler FOnDateChanged;
    TEventHandler FOnChanged;
};

// The dated changes of one configuration, kept in date order.
class TContribChangeEvents
{
public:
    explicit TContribChangeEvents(TBaseContribConfig* aCustomContribConfig) : FConfig(aCustomContribConfig) {}
    TContribChangeEvents(const TContribChangeEvents&) = delete;
    TContribChangeEvents& operator=(const TContribChangeEvents&) = delete;

    TContribChangeEvent& Add();
    TContribChangeEvent& AddEvent(TContribChangesEventTypes aChangeMethod, TRetireActDepMethod aContribMethod,
                                  double aPreTaxPercentOfMax, Currency aDollar, double aPercent, double aValue);
    void Assign(const TContribChangeEvents& aList);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex);
    int Count() const { return static_cast<int>(FItems.size()); }
    TContribChangeEvent& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    bool DoChangeItemsMatch(const TContribChangeEvent& aItem) const;
    bool ListsDiffer(const TContribChangeEvents& aItems) const;
    // The latest event dated on or before aDate; null when none.
    TContribChangeEvent* GetEventForDate(TDateTime aDate) const;
    void SetIncDate(TDateTime aValue);
    bool UsesContribMethod(TRetireActDepMethod aMethod) const;
    void Sort();
    bool Sorted() const;
    bool Loading() const { return FLoading; }
    void SetLoading(bool aValue) { FLoading = aValue; }
    // The configuration the list was made over; null for none, or once it is gone.
    TBaseContribConfig* CustomContribConfig() const { return FConfig; }

    // Stored INI text: "Main"/"Count" and one "Item_<n>" section per event.
    void LoadFromString(TRetireActDepMethod aContribMethod, TContribChangesEventTypes aChangeMethod,
                        const QString& aValues);
    void SaveToString(TContribChangesEventTypes aChangeMethod, QString& aValues) const;

private:
    TTrackedPtr<TBaseContribConfig> FConfig;
    bool FLoading = false;
    std::vector<std::unique_ptr<TContribChangeEvent>> FItems;
};

class TCustomContribConfig : public TBaseContribConfig
{
public:
    using TNotifyEvent = std::function<void(TCustomContribConfig& aSender)>;
    TCustomContribConfig(TRetirePersonBase* aPerson, TNotifyEvent aOnChanged = {});

    void InitEventValues(TContribChangeEvent& aEvent) override;
    void UpdateEventValues(TContribChangeEvent& aEvent) override;
    void Changed() override;
    TContribChangesEventTypes ChangeEventType() const override { return FChangeEventType; }
    void SetChangeEventType(TContribChangesEventTypes aValue) override;
    // Stores without updating the events; values above 3 become ccetAge.
    void SetChangeMethodID(int aValue);

    TRetirePersonBase* Person() const { return FPerson; }
    void SetPerson(TRetirePersonBase* aValue);
    TContribChangeEvents& Events() { return FEvents; }
    const TContribChangeEvents& Events() const { return FEvents; }
    void UpdateValues();
    void Clear();
    void Assign(const TCustomContribConfig& aEventDetails);

private:
    TContribChangesEventTypes FChangeEventType = ccetAge;
    TContribChangeEvents FEvents{this};
    TRetirePersonBase* FPerson;
    TNotifyEvent FOnChanged;
};

// The per-paycheck share of an annual maximum.
class TMaxContribMgr
{
public:
    virtual ~TMaxContribMgr() = default;
    int ContribPerYear() const { return FContribPerYear; }
    void SetContribPerYear(int aValue);
    double ContribPerYearInverse() const { return FContribPerYearInverse; }
    void Assign(const TMaxContribMgr& aItem) { SetContribPerYear(aItem.FContribPerYear); }
    // aPercentOfMax is a fraction (1 = the whole maximum).
    virtual Currency GetContrib(Currency aAnnualLimit, double aPercentOfMax) const;

private:
    int FContribPerYear = 12;
    double FContribPerYearInverse = 1.0 / 12;
};

// The pre-tax DC account's manager; RothActive tells whether its Roth side account is active.
class TDPreTaxCMaxContribMgr : public TMaxContribMgr
{
public:
    std::function<bool()> RothActive;
    // The DC account the manager serves (set by that account).
    TDCAccount* DCAct = nullptr;
    Currency GetContrib(Currency aAnnualLimit, double aPercentOfMax) const override;
};

class TDCRothMaxContribMgr : public TMaxContribMgr
{
public:
    TDCAccount* DCAct = nullptr;
    Currency GetContrib(Currency aAnnualLimit, double aPercentOfMax) const override;
};

class TCalcContributionValue
{
public:
    // One pay period's elective contribution. Raises ERetireAccountError for an unknown method.
    static Currency CalcElectiveContribValue4(TDateTime aDate, TDateTime aBaseIncDate, Currency aAnnualLimit,
                                              Currency aSalary, Currency aOtherDeposits,
                                              TRetireActDepMethod aContribMethod, double aElectivePercent,
                                              Currency aElectiveDollar, const TCashContribDepositInc* aIncInfo,
                                              double aPercentOfMax, const TMaxContribMgr& aMaxContribMgr);
};
