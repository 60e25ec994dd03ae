#include "model/accounts/definedbenefit/DBActEarlyRetire.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/DateRoutines.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBRounding.h"
#include "model/plans/definitions/DBPlan.h"

#include <algorithm>
#include <cmath>

TDBEarlyRetire::TDBEarlyRetire(TDBAccount* aAccount) : FAccount(aAccount), FPerson(aAccount ? aAccount->Person() : nullptr) {}

void TDBEarlyRetire::Assign(const TDBEarlyRetire& aSource)
{
    FRetireAllowed = aSource.FRetireAllowed;
    FIsEarly = aSource.FIsEarly;
    FPenaltyPercent = aSource.FPenaltyPercent;
    FPenaltyValue = aSource.FPenaltyValue;
    FMonthsEarly = aSource.FMonthsEarly;
}

void TDBEarlyRetire::CheckScripting() const
{
    if (!FAccount || !FAccount->Calculating())
        throw ERetirePlanException(QStringLiteral("Only able to set value via scripting."));
}

void TDBEarlyRetire::SetIsEarly(bool aValue) { CheckScripting(); FIsEarly = aValue; }
void TDBEarlyRetire::SetMonthsEarly(int aValue) { CheckScripting(); FMonthsEarly = aValue; }
void TDBEarlyRetire::SetRetireAllowed(bool aValue) { CheckScripting(); FRetireAllowed = aValue; }

void TDBEarlyRetire::SetPenaltyPercent(double aValue)
{
    CheckScripting();
    FPenaltyPercent = DBRound::To(aValue, 4);
    FPenaltyValue = DBRound::Cents(FAccount->PrePenaltyValueRaw().ToExtended() * FPenaltyPercent / 100.0L);
}

void TDBEarlyRetire::SetPenaltyValue(Currency aValue)
{
    CheckScripting();
    FPenaltyValue = DBRound::Cents(aValue);
    const Currency pre = FAccount->PrePenaltyValueRaw();
    FPenaltyPercent = pre > Currency() ? DBRound::To(static_cast<double>(FPenaltyValue / pre) * 100.0, 4) : 0.0;
}

bool TDBEarlyRetire::IsEarly()
{
    if (FAccount && !FAccount->RunningScript() && FAccount->Calculating() && !FCalculated && FPerson)
        Calculate(FPerson->RetireDate(), FAccount->DistStartDateValue());
    return FIsEarly;
}

int TDBEarlyRetire::CalcMonthsEarly(double aAge, double aYOS) const
{
    const TDBPlan* plan = FAccount ? FAccount->DBPlan() : nullptr;
    if (!plan || !plan->EarlyRetire)
        return 0;
    const TDBPlanEarlyRetire& er = *plan->EarlyRetire;
    double best = 99;
    for (int i = 0; i < er.NormalRequirements.Count(); ++i) {
        const TDBPlanNormalRequirement& r = er.NormalRequirements.Items(i);
        double shortfall = 0;
        if (r.AgePlusYOS > 0)
            shortfall = std::max(shortfall, (r.AgePlusYOS - (aAge + aYOS)) / 2);
        const double age = r.RequiredAge(FPerson ? FPerson->SSFRA() : 0);
        if (age > 0 && age > aAge)
            shortfall = std::max(shortfall, age - aAge);
        if (r.YOS > 0)
            shortfall = std::max(shortfall, r.YOS - aYOS);
        best = std::min(best, shortfall);
        if (shortfall <= 0)
            break;
    }
    if (er.NormalRequirements.Count() == 0)
        best = 0;
    int months = best > 0 ? static_cast<int>(std::ceil(best * 12 - 0.002)) : 0;
    if (months > 0 && er.CalcBasis == 1) {
        const int toPenaltyAge = static_cast<int>(std::ceil((er.PenaltyAge - aAge) * 12 - 0.002));
        if (toPenaltyAge > 0)
            months = toPenaltyAge;
    }
    return std::max(months, 0);
}

double TDBEarlyRetire::CalcPenaltyPercent(double aAge)
{
    const TDBPlan* plan = FAccount->DBPlan();
    const TDBPlanEarlyRetire& er = *plan->EarlyRetire;
    if (er.PenaltyMethod == 0)
        return 0;
    const TDBPlanEarlyRetirePenaltyItems* table = &er.EarlyPenalty;
    if (er.PenaltyBaseOnYOS) {
        const TDBPlanEarlyRetireYOSItem* item = er.YOSPenalties.ByYOS(FAccount->CreditingYOS());
        table = item ? &item->EarlyPenalties : nullptr;
    }
    if (!table || table->Count() == 0) {
        FRetireAllowed = false;
        return 0;
    }
    double percent = 0;
    const int whole = static_cast<int>(std::floor(aAge));
    // An age the table skips takes the nearest lower age's penalty, and the account says so.
    const auto penaltyForAge = [&](int aTableAge) {
        bool found = true;
        const double result = table->GetPenaltyForAge(aTableAge, &found);
        if (!found)
            FAccount->Errors().Add(rmtWarning, plan->PlanName,
                                   QStringLiteral("Penalty age %1 not found in pension plan; the penalty of the "
                                                  "nearest lower age, %2%, is used")
                                       .arg(aTableAge)
                                       .arg(result));
        return result;
    };
    switch (er.PenaltyMethod) {
    case 3:
    case 6: {
        const double p1 = penaltyForAge(whole);
        const double p2 = penaltyForAge(whole + 1);
        const double frac = er.PenaltyMethod == 3 ? aAge : std::floor(aAge * 4) / 4;
        percent = p1 - (frac - whole) * (p1 - p2);
        break;
    }
    case 4:
        percent = penaltyForAge(whole);
        break;
    case 5:
        percent = penaltyForAge(static_cast<int>(RoundHalfEven(aAge)));
        break;
    case 1:
    case 2: {
        const int term = er.TermMethod == 1 ? static_cast<int>(std::ceil(FMonthsEarly / 12.0)) : FMonthsEarly;
        int prevEnd = 0;
        for (int i = 0; i < table->Count(); ++i) {
            const TDBPlanEarlyRetirePenaltyItem& t = table->Items(i);
            if (er.PenaltyMethod == 2) {
                if (t.EndMonth < term) {
                    percent += t.PenaltyPerMonth * (t.EndMonth - prevEnd);
                    prevEnd = t.EndMonth;
                } else {
                    percent += t.PenaltyPerMonth * (term - prevEnd);
                    break;
                }
            } else if (t.EndMonth >= term) {
                percent = term * t.PenaltyPerMonth;
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    return std::min(DBRound::To(percent, 4), 100.0);
}

void TDBEarlyRetire::Calculate(TDateTime aRetireDate, TDateTime aBenefitStartDate)
{
    FRetireAllowed = true;
    FPenaltyValue = Currency();
    FPenaltyPercent = 0;
    FMonthsEarly = 0;
    FIsEarly = false;
    const TDBPlan* plan = FAccount ? FAccount->DBPlan() : nullptr;
    if (!plan || !plan->EarlyRetire || !FPerson) {
        FCalculated = true;
        return;
    }
    const double age = CalculateAge(aBenefitStartDate, FPerson->DOB());
    const double yos = FAccount->QualifyingYOSThrough(aRetireDate);
    // Nothing here reads the normal record; only a plan script run by its
    // search could change the account.
    if (FAccount->PlanHookActive(cpcCalcEarliestSeparation)) {
        TDBRetireEligibilityRecord normal;
        FAccount->EarliestNormalRetirement(normal);
    }
    FAccount->DeleteAllNotations(RETIREMENT_EARLIER_THAN_ALLOWED);
    FMonthsEarly = CalcMonthsEarly(age, yos);
    const bool planCalc = FAccount->RunningScript();
    if (!planCalc)
        FAccount->RunPlanHook(cpcAfterCalcYearsEarly);
    FIsEarly = FMonthsEarly > 0;
    if (FIsEarly) {
        if (!plan->EarlyRetire->Allowed) {
            FRetireAllowed = false;
        } else {
            TDBRetireEligibilityRecord early;
            FAccount->EarliestEarlyRetirement(early);
            if (FAccount->DeferredRetire().Data().Election() == 0 && FAccount->DistStartDateValue() == FPerson->RetireDate())
                FRetireAllowed = early.SameDate > 0 && early.SameDate <= aRetireDate;
            else
                FRetireAllowed = early.LeaveDate > 0 && aRetireDate >= early.LeaveDate && aBenefitStartDate >= early.StartDate;
        }
        if (FRetireAllowed) {
            if (!FAccount->PlanHookActive(cpcCalculatePenalty)) {
                FPenaltyPercent = CalcPenaltyPercent(age);
                FPenaltyValue = Currency(0.01L * FPenaltyPercent * FAccount->PrePenaltyValueRaw().ToExtended());
            } else {
                FAccount->RunPlanHook(cpcCalculatePenalty);
            }
        }
    } else {
        FRetireAllowed = true;
    }
    FCalculated = true;
    if (!planCalc) {
        FAccount->RunPlanHook(cpcAfterCalculatePenalty);
        AddWarnings();
    }
}

void TDBEarlyRetire::AddWarnings()
{
    const TDBPlan* plan = FAccount->DBPlan();
    if (!FRetireAllowed) {
        FAccount->AddCustomNotation(RETIREMENT_EARLIER_THAN_ALLOWED,
                                    QStringLiteral("Warning: Retirement is earlier than retirement plan permits. Unable to "
                                                   "calculate values."));
    } else if (FIsEarly && plan->EarlyRetire->ShowPenaltyWarning && FPenaltyValue.IsZero()
               && FAccount->PrePenaltyValueRaw() > Currency()) {
        FAccount->AddCustomNotation(RETIREMENT_EARLIER_THAN_ALLOWED,
                                    QStringLiteral("Warning: Retirement is early (based on client's retirement age and YOS) "
                                                   "but %1 a penalty could be calculated.")
                                        .arg(QStringLiteral("ZARQ")));
    }
}
