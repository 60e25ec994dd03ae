#pragma once

// The leave and service inputs a federal pension account owns: the sick-leave
// hours that add service, the annual-leave payout at retirement and the air
// traffic controller's Vision 100 service.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "model/federal/FedYosCalc.h"

#include <functional>

class IFedAccount;
class TRetirePersonBase;

using TFedNotifyEvent = std::function<void()>;

// Sick leave of one account: hours saved today and earned per two-week pay period.
class TFedSickLeave
{
public:
    TFedSickLeave(IFedAccount* aFedAct, TFedNotifyEvent aOnChange);

    void Assign(const TFedSickLeave& aSickLeave);

    double HoursPerWeek() const { return FHoursPerWeek; }
    void SetHoursPerWeek(double aValue);
    int CurrentHoursSaved() const { return FCurrentHoursSaved; }
    void SetCurrentHoursSaved(int aValue);
    bool IsPostalEmployee() const { return FIsPostalEmployee; }
    void SetIsPostalEmployee(bool aValue);

    // 2,080 for a postal employee outside FERS, else 2,087.
    int HoursPerYear() const;
    // Whole two-week periods from today to the retirement date; none once it has passed.
    int BiWeeksUntilRetire() const;
    int HoursSavedAtRetire() const;
    int TotalRetireHours() const;
    // Years of service the hours add, today and at retirement.
    double CurrentAddYOS() const;
    double RetireAddYOS() const;
    TFedDurRec CurrentSickTime() const { return SickTime(FCurrentHoursSaved); }
    TFedDurRec RetireSickTime() const { return SickTime(TotalRetireHours()); }

private:
    void Notify();

    IFedAccount* FFedAct;
    double FHoursPerWeek = 0;
    int FCurrentHoursSaved = 0;
    bool FIsPostalEmployee = false;
    TFedNotifyEvent FOnChange;
};

// The payout of unused annual leave at retirement.
class TFedAnnualLeave
{
public:
    explicit TFedAnnualLeave(TRetirePersonBase* aPerson);

    void Assign(const TFedAnnualLeave& aAnnualLeave);

    bool Active() const { return FActive; }
    void SetActive(bool aValue);
    int HoursAtRetire() const { return FHoursAtRetire; }
    void SetHoursAtRetire(int aValue);
    TFedHourlyRateMethod HourlyMethod() const { return FHourlyRateMethod; }
    void SetHourlyMethod(TFedHourlyRateMethod aValue);
    // Under fhrmAuto it follows the person's pay.
    Currency CurrHourlyRate() { Update(); return FCurrHourlyRate; }
    void SetCurrHourlyRate(Currency aValue);
    bool Dirty() const { return FDirty; }

    // 0 when not active.
    Currency RetireHourlyRate();
    Currency RetireAnnualLeave();

private:
    bool NeedsUpdate() const;
    void Update();

    TRetirePersonBase* FPerson;
    int FHoursAtRetire = 0;
    Currency FCurrHourlyRate;
    TFedHourlyRateMethod FHourlyRateMethod = fhrmAuto;
    bool FActive = false;
    bool FDirty = true;
    int FHoldPayPerYear = -1;
    Currency FHoldPayIncome = Currency(-1);
    Currency FRetireAnnualLeave;
    Currency FRetireHourlyRate;
};

// Service of an air traffic controller under the Vision 100 rules.
class TFedATCVision100
{
public:
    explicit TFedATCVision100(TFedNotifyEvent aOnChanged);

    void Assign(const TFedATCVision100& aItem);

    bool Qualified() const { return FQualified; }
    void SetQualified(bool aValue);
    int Years() const { return FYears; }
    void SetYears(int aValue);
    int Months() const { return FMonths; }
    void SetMonths(int aValue);
    // Years + months / 12, never below 20.
    double TotalTime() const;

private:
    void Notify();

    TFedNotifyEvent FOnChanged;
    int FMonths = 0;
    bool FQualified = false;
    int FYears = 0;
};
