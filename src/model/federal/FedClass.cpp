#include "model/federal/FedClass.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/federal/FedAccountLink.h"

#include <algorithm>
#include <cmath>

// ---- TFedSickLeave

TFedSickLeave::TFedSickLeave(IFedAccount* aFedAct, TFedNotifyEvent aOnChange)
    : FFedAct(aFedAct), FOnChange(std::move(aOnChange))
{
}

void TFedSickLeave::Assign(const TFedSickLeave& aSickLeave)
{
    FHoursPerWeek = aSickLeave.FHoursPerWeek;
    FCurrentHoursSaved = aSickLeave.FCurrentHoursSaved;
    FIsPostalEmployee = aSickLeave.FIsPostalEmployee;
}

void TFedSickLeave::Notify()
{
    if (FOnChange)
        FOnChange();
}

void TFedSickLeave::SetHoursPerWeek(double aValue)
{
    if (aValue != FHoursPerWeek) {
        FHoursPerWeek = aValue;
        Notify();
    }
}

void TFedSickLeave::SetCurrentHoursSaved(int aValue)
{
    if (aValue != FCurrentHoursSaved) {
        FCurrentHoursSaved = aValue;
        Notify();
    }
}

void TFedSickLeave::SetIsPostalEmployee(bool aValue)
{
    if (aValue != FIsPostalEmployee) {
        FIsPostalEmployee = aValue;
        Notify();
    }
}

int TFedSickLeave::HoursPerYear() const
{
    const bool fers = FFedAct && FFedAct->IsFERS();
    return !fers && FIsPostalEmployee ? 2080 : FedYosCalc::HoursPerWorkYear;
}

int TFedSickLeave::BiWeeksUntilRetire() const
{
    const TRetirePersonBase* person = FFedAct ? FFedAct->FedPerson() : nullptr;
    if (!person)
        return 0;
    return std::max(0, static_cast<int>(std::trunc((person->RetireDate() - Clock::Today()) / 14)));
}

int TFedSickLeave::HoursSavedAtRetire() const
{
    return static_cast<int>(std::trunc(BiWeeksUntilRetire() * FHoursPerWeek));
}

int TFedSickLeave::TotalRetireHours() const { return HoursSavedAtRetire() + FCurrentHoursSaved; }

double TFedSickLeave::CurrentAddYOS() const { return static_cast<double>(FCurrentHoursSaved) / HoursPerYear(); }

double TFedSickLeave::RetireAddYOS() const { return static_cast<double>(TotalRetireHours()) / HoursPerYear(); }

// ---- TFedAnnualLeave

TFedAnnualLeave::TFedAnnualLeave(TRetirePersonBase* aPerson) : FPerson(aPerson) {}

void TFedAnnualLeave::Assign(const TFedAnnualLeave& aAnnualLeave)
{
    FHoursAtRetire = aAnnualLeave.FHoursAtRetire;
    FCurrHourlyRate = aAnnualLeave.FCurrHourlyRate;
    FHourlyRateMethod = aAnnualLeave.FHourlyRateMethod;
    FActive = aAnnualLeave.FActive;
    FDirty = true;
    FHoldPayPerYear = -1;
    FHoldPayIncome = Currency(-1);
    FRetireAnnualLeave = Currency();
}

void TFedAnnualLeave::SetActive(bool aValue)
{
    if (aValue != FActive) {
        FActive = aValue;
        FDirty = true;
    }
}

void TFedAnnualLeave::SetHoursAtRetire(int aValue)
{
    if (aValue != FHoursAtRetire) {
        FHoursAtRetire = aValue;
        FDirty = true;
    }
}

void TFedAnnualLeave::SetHourlyMethod(TFedHourlyRateMethod aValue)
{
    if (aValue != FHourlyRateMethod) {
        FHourlyRateMethod = aValue;
        FDirty = true;
    }
}

void TFedAnnualLeave::SetCurrHourlyRate(Currency aValue)
{
    if (CurrencyDiffers(aValue, FCurrHourlyRate)) {
        FCurrHourlyRate = aValue;
        FDirty = true;
    }
}

bool TFedAnnualLeave::NeedsUpdate() const
{
    if (FDirty)
        return true;
    return FHourlyRateMethod == fhrmAuto && FPerson
           && (FPerson->PayPerYear() != FHoldPayPerYear || CurrencyDiffers(FPerson->PayrollIncome(), FHoldPayIncome));
}

void TFedAnnualLeave::Update()
{
    if (!NeedsUpdate())
        return;
    if (!FPerson) {
        FRetireHourlyRate = FCurrHourlyRate;
        FRetireAnnualLeave = RoundCurrencyToCents(FCurrHourlyRate * FHoursAtRetire);
        FDirty = false;
        return;
    }
    FHoldPayIncome = FPerson->PayrollIncome();
    FHoldPayPerYear = FPerson->PayPerYear();
    if (FHourlyRateMethod == fhrmAuto)
        FCurrHourlyRate = PayForHours(1, FHoldPayIncome * FHoldPayPerYear);
    // The hourly rate grows with the person's raises up to retirement.
    FRetireHourlyRate = FCurrHourlyRate;
    if (FHoldPayIncome > Currency()) {
        const long double growth = FPerson->PaycheckIncomeForDate(FPerson->RetireDate()) / FHoldPayIncome;
        FRetireHourlyRate = RoundCurrencyToCents(FCurrHourlyRate * growth);
    }
    FRetireAnnualLeave = RoundCurrencyToCents(FRetireHourlyRate * FHoursAtRetire);
    FDirty = false;
}

Currency TFedAnnualLeave::RetireHourlyRate()
{
    if (!FActive)
        return Currency();
    Update();
    return FRetireHourlyRate;
}

Currency TFedAnnualLeave::RetireAnnualLeave()
{
    if (!FActive)
        return Currency();
    Update();
    return FRetireAnnualLeave;
}

// ---- TFedATCVision100

TFedATCVision100::TFedATCVision100(TFedNotifyEvent aOnChanged) : FOnChanged(std::move(aOnChanged)) {}

void TFedATCVision100::Assign(const TFedATCVision100& aItem)
{
    FMonths = aItem.FMonths;
    FQualified = aItem.FQualified;
    FYears = aItem.FYears;
}

void TFedATCVision100::Notify()
{
    if (FOnChanged)
        FOnChanged();
}

void TFedATCVision100::SetQualified(bool aValue)
{
    if (aValue != FQualified) {
        FQualified = aValue;
        Notify();
    }
}

void TFedATCVision100::SetYears(int aValue)
{
    if (aValue != FYears) {
        FYears = aValue;
        Notify();
    }
}

void TFedATCVision100::SetMonths(int aValue)
{
    if (aValue != FMonths) {
        FMonths = aValue;
        Notify();
    }
}

double TFedATCVision100::TotalTime() const { return std::max(20.0, FYears + FMonths / 12.0); }
