// The benefit crediting of a defined-benefit account: the percent of the
// final average salary that the plan's crediting method gives for the
// person's service, age or dates of employment.

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBRounding.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/tax/paycheck/PayrollTaxes.h"

#include <algorithm>
#include <cmath>

namespace {

struct TDBCreditResult
{
    double Value = 0;
    double FinalYear = 0;
};

const TBenefitCreditingItem* DBCreditingTierFor(const TDBCrediting& aCrediting, double aNumber)
{
    switch (aCrediting.ProrateMethod) {
    case dbprmRound:
        return aCrediting.Tiers.GetHighTier(static_cast<double>(RoundHalfEven(aNumber)));
    case dbprmCeiling:
        return aCrediting.Tiers.GetHighTier(std::ceil(aNumber));
    default:
        return aCrediting.Tiers.GetHighTier(std::trunc(aNumber));
    }
}

bool DBCreditingProrated(const TDBCrediting& aCrediting, int& aSteps)
{
    if (aCrediting.ProrateMethod == dbprmMonthlyProrate)
        aSteps = 12;
    else if (aCrediting.ProrateMethod == dbprmQuarterlyProrate)
        aSteps = 4;
    else
        return false;
    return true;
}

void DBCreditingCheckProrate(const TDBCrediting& aCrediting)
{
    const int m = static_cast<int>(aCrediting.ProrateMethod);
    if (m < 0 || m > static_cast<int>(dbprmQuarterlyProrate))
        throw ERetirePlanException(QStringLiteral("undefined prorate method: %1").arg(m));
}

TDBCreditResult DBCreditingByAge(const TDBCrediting& aCrediting, double aAge, double aYOS)
{
    DBCreditingCheckProrate(aCrediting);
    TDBCreditResult r;
    int n = 0;
    if (!DBCreditingProrated(aCrediting, n)) {
        const TBenefitCreditingItem* t = DBCreditingTierFor(aCrediting, aAge);
        const double rate = t ? t->Crediting : 0.0;
        r.Value = aYOS * rate;
        r.FinalYear = rate;
        return r;
    }
    const TBenefitCreditingItem* t1 = aCrediting.Tiers.GetHighTier(std::trunc(aAge));
    const TBenefitCreditingItem* t2 = aCrediting.Tiers.GetHighTier(std::ceil(aAge));
    double rate = 0;
    if (t1 && t2)
        rate = t1->Crediting + std::trunc((aAge - std::trunc(aAge)) * n) * (t2->Crediting - t1->Crediting) / n;
    else if (t1 || t2)
        rate = (t1 ? t1 : t2)->Crediting;
    r.FinalYear = rate;
    r.Value = aYOS * rate;
    return r;
}

TDBCreditResult DBCreditingByService(const TDBCrediting& aCrediting, double aYOS)
{
    TDBCreditResult r;
    int n = 0;
    if (!DBCreditingProrated(aCrediting, n)) {
        const TBenefitCreditingItem* t = DBCreditingTierFor(aCrediting, aYOS);
        const double rate = t ? t->Crediting : 0.0;
        r.Value = aYOS * rate;
        r.FinalYear = rate;
        return r;
    }
    const TBenefitCreditingItem* t = aCrediting.Tiers.GetHighTier(std::trunc(aYOS));
    const double rate = t ? t->Crediting : 0.0;
    // A whole number of months (or quarters) of service, kept free of binary error.
    r.Value = std::trunc(aYOS * n + 1e-9) * rate / n;
    r.FinalYear = rate;
    return r;
}

TDBCreditResult DBCreditingCumulative(const TDBCrediting& aCrediting, double aYOS)
{
    TDBCreditResult r;
    double prev = 0;
    for (int i = 0; i < aCrediting.Tiers.Count(); ++i) {
        const TBenefitCreditingItem& t = aCrediting.Tiers.Items(i);
        if (aYOS <= t.Ending) {
            r.Value += t.Crediting * (aYOS - prev);
            r.FinalYear = t.Crediting;
            break;
        }
        if (aYOS > prev) {
            r.Value += (t.Ending - prev) * t.Crediting;
            prev = t.Ending;
        }
    }
    return r;
}

TDBCreditResult DBCreditingWithBase(const TDBCrediting& aCrediting, double aYOS)
{
    TDBCreditResult r;
    double prev = 0;
    for (int i = 0; i < aCrediting.Tiers.Count(); ++i) {
        const TBenefitCreditingItem& t = aCrediting.Tiers.Items(i);
        if (t.Ending >= aYOS) {
            r.Value = (aYOS - prev) * t.Crediting + t.BaseCrediting;
            r.FinalYear = t.Crediting;
            break;
        }
        prev = t.Ending;
    }
    return r;
}

TDBCreditResult DBCreditingPoints(const TDBCrediting& aCrediting, double aYOS, double aAge, bool aMultiply)
{
    TDBCreditResult r;
    double prev = 0;
    const double points = aAge + aYOS;
    for (int i = 0; i < aCrediting.Tiers.Count(); ++i) {
        const TBenefitCreditingItem& t = aCrediting.Tiers.Items(i);
        if (!aMultiply && points > t.Ending) {
            r.Value += (t.Ending - prev) * t.Crediting;
            prev = t.Ending;
            continue;
        }
        r.Value += (aYOS - prev) * t.Crediting;
        r.FinalYear = t.Crediting;
        break;
    }
    return r;
}

double DBAgeGridValue(const TDBCreditingAgeTable& aGrid, int aAge, int aYOS)
{
    const TDBCreditingAge* row = aGrid.ByAge(std::min(aAge, aGrid.MaxAge));
    if (!row && aAge > aGrid.MaxAge && !aGrid.Ages.empty())
        row = &aGrid.Ages.back();
    if (!row)
        return -1;
    if (aYOS > aGrid.MaxYOS && !row->Years.empty()) {
        const TDBCreditingYOSTier& last = row->Years.back();
        if (last.IsNull)
            return -1;
        return last.Crediting + (aYOS - last.YOS) * aGrid.AddCreditingYOS;
    }
    const TDBCreditingYOSTier* cell = row->ByYOS(aYOS);
    return cell && !cell->IsNull ? cell->Crediting : -1;
}

TDBCreditResult DBCreditingAgeGrid(const TDBCreditingAgeTable& aGrid, double aAge, double aYOS)
{
    TDBCreditResult r;
    if (aAge < aGrid.MinAge || aYOS < aGrid.MinYOS)
        return r;
    const int a = static_cast<int>(std::trunc(aAge));
    const int s = static_cast<int>(std::trunc(aYOS));
    const double g = DBAgeGridValue(aGrid, a, s);
    const double h = DBAgeGridValue(aGrid, a + 1, s);
    const double l = DBAgeGridValue(aGrid, a, s + 1);
    const double m = DBAgeGridValue(aGrid, a + 1, s + 1);
    if (g <= 0 || h <= 0 || l <= 0 || m <= 0)
        return r;
    const double fa = aAge - a;
    const double fs = aYOS - s;
    const double t = g + fa * (h - g);
    const double u = l + fa * (m - l);
    r.Value = t + fs * (u - t);
    r.FinalYear = l - g;
    return r;
}

} // namespace

void TDBAccount::CalcCrediting(int aMonthsAdj)
{
    FUseAnnualCrediting = false;
    // A user's percent survives the reset.
    if (FAutoCrediting || PlanHookActive(cpcOverrideCrediting))
        FCreditingValue = 0;
    FFinalYearCrediting = 0;
    FAnnualCrediting = 0;
    const TDBCrediting* c = FCrediting;
    if (PlanHookActive(cpcOverrideCrediting)) {
        TScriptedVariables vars{{QStringLiteral("aMonthsAdj"), aMonthsAdj, false, false}};
        Plan()->CustomPensionCalcs->RunCalc(cpcOverrideCrediting, vars, {}, this);
    } else if (!FAutoCrediting) {
        // The user's percent stays.
    } else if (PlanID() == -200 && !c) {
        return;
    } else if (c) {
        TRetirePersonBase* p = Person();
        TDateTime date = FBenefitStartDate;
        double age = FBenefitStartAge;
        if (aMonthsAdj > 0 && p) {
            date = LastDayOfMonth(DateTime::IncMonth(date, aMonthsAdj));
            age = CalculateAge(date, p->DOB());
        }
        const double yos = CreditingYOS();
        const int method = static_cast<int>(c->CreditingMethod);
        if (method > 10 || method < 0)
            throw ERetirePlanException(QStringLiteral("Crediting Method Undefined [%1:%2]")
                                           .arg(method)
                                           .arg(QStringLiteral("Unknown Crediting Method")));
        TDBCreditResult r;
        switch (c->CreditingMethod) {
        case dbcmNone:
            break;
        case dbcmAge:
            r = DBCreditingByAge(*c, age, yos);
            FUseAnnualCrediting = true;
            break;
        case dbcmYOSAccum:
            r = DBCreditingCumulative(*c, yos);
            break;
        case dbcmYOSFlat:
            r = DBCreditingByService(*c, yos);
            FUseAnnualCrediting = true;
            break;
        case dbcmDOEAccum: {
            const TEmploymentHistory& eh = p->PlanHistory();
            auto dated = [&](double aPercent, TDateTime aEnd, TDateTime aStart) {
                double prev = 0;
                for (int i = 0; i < c->Tiers.Count(); ++i) {
                    const TBenefitCreditingItem& t = c->Tiers.Items(i);
                    if (aEnd > prev && aStart < t.Ending) {
                        const TDateTime from = std::max(aStart, prev);
                        const TDateTime to = std::min(t.Ending, aEnd);
                        if (to > from) {
                            r.Value += aPercent / 100 * CalculateYears(from, to) * t.Crediting;
                            r.FinalYear = t.Crediting;
                        }
                    }
                    prev = t.Ending + 1;
                }
            };
            if (eh.Count() > 0) {
                for (int i = 0; i < eh.Count(); ++i) {
                    const TEmploymentHistoryItem& t = eh.GetTier(i);
                    const TDateTime start = t.StartDate() < 0 ? p->DOE() : t.StartDate();
                    const TDateTime end = t.EndDate() <= 0 ? date : t.EndDate();
                    if (end > start)
                        dated(t.Percent(), end, start);
                }
            } else {
                dated(100, date, p->DOE());
            }
            if (FAddCreditingYOS > 0 && c->Tiers.Count() > 0)
                r.Value += c->Tiers.Items(c->Tiers.Count() - 1).Crediting * FAddCreditingYOS;
            break;
        }
        case dbcmISS: {
            const Currency fas = FAS();
            if (fas > Currency()) {
                FISSCrediting->Calculate();
                r.Value = static_cast<double>(FISSCrediting->TotalValue() / fas) * 100;
                if (c->MaxPercent > 0 && c->MaxPercent < r.Value) {
                    r.Value = c->MaxPercent;
                    FMaxPercentCreditingUsed = true;
                } else {
                    FMaxPercentCreditingUsed = false;
                }
                FUseAnnualCrediting = !FMaxPercentCreditingUsed;
            }
            break;
        }
        case dbcmTierYOSWithBase:
            r = DBCreditingWithBase(*c, yos);
            break;
        case dbcmAgeGrid:
            r = DBCreditingAgeGrid(c->AgeGrid, age, yos);
            break;
        case dbcmDOEMult:
            FUseAnnualCrediting = true;
            for (int i = 0; i < c->Tiers.Count() && p && p->DOE() >= 0; ++i)
                if (c->Tiers.Items(i).Ending >= p->DOE()) {
                    r.Value = yos * c->Tiers.Items(i).Crediting;
                    r.FinalYear = c->Tiers.Items(i).Crediting;
                    FAnnualCrediting = r.FinalYear;
                    break;
                }
            break;
        case dbcmAgePlusYOSAccum:
        case dbcmAgePlusYOSMultiply:
            r = DBCreditingPoints(*c, yos, age, c->CreditingMethod == dbcmAgePlusYOSMultiply);
            break;
        }
        FCreditingValue = r.Value;
        FFinalYearCrediting = r.FinalYear;
        if (c->CreditingMethod == dbcmAge || c->CreditingMethod == dbcmYOSFlat)
            FAnnualCrediting = FFinalYearCrediting;
    }
    if (c && c->CreditingMethod != dbcmISS) {
        if (c->MaxPercent > 0 && c->MaxPercent < FCreditingValue) {
            FCreditingValue = c->MaxPercent;
            FMaxPercentCreditingUsed = true;
        } else {
            FMaxPercentCreditingUsed = false;
        }
    }
    FCreditingValue = DBRound::To(FCreditingValue, 4);
    RunPlanHook(cpcAfterCrediting);
}

double TDBAccount::CreditingValue() { CalcIfDirty(); return FCreditingValue; }

void TDBAccount::SetCreditingValue(double aValue)
{
    FCreditingValue = DBRound::To(std::max(aValue, 0.0), 4);
    if (!Calculating()) {
        FAutoCrediting = false;
        Changed();
    }
}

double TDBAccount::FinalYearCrediting() { CalcIfDirty(); return FFinalYearCrediting; }

void TDBAccount::SetFinalYearCrediting(double aValue)
{
    CheckScriptOnly("SetFinalYearCrediting");
    FFinalYearCrediting = aValue;
}

double TDBAccount::AnnualCrediting() { CalcIfDirty(); return FAnnualCrediting; }

void TDBAccount::SetAnnualCrediting(double aValue)
{
    if (!Calculating())
        throw ERetirePlanException(QStringLiteral("Unable to set AnnualCrediting.  Value not assignable."));
    FAnnualCrediting = aValue;
}

bool TDBAccount::UseAnnualCrediting() { CalcIfDirty(); return FUseAnnualCrediting; }

void TDBAccount::SetUseAnnualCrediting(bool aValue)
{
    if (!Calculating())
        throw ERetirePlanException(QStringLiteral("Unable to set UseAnnualCrediting.  Value not assignable."));
    FUseAnnualCrediting = aValue;
}

bool TDBAccount::AllowDateYOSMethod() const
{
    if (!FDBPlan || !FDBPlan->Crediting || !Person())
        return false;
    const TDBCrediting* c = FDBPlan->Crediting->GetCreditingMethodForDOEDate(Person()->DOE());
    return c && CREDITING_METHOD_ALLOWS_DATE_YOS_METHOD.Contains(c->CreditingMethod)
           && FDBPlan->Crediting->ScriptAllowsDateYOSMethod;
}

// ---- Social Security integration --------------------------------------------------

const TDBPlanISSCrediting* TDBActISSCrediting::PlanISS() const
{
    const TDBCrediting* c = FDBAct ? FDBAct->ActiveCrediting() : nullptr;
    return c ? &c->SSIL : nullptr;
}

void TDBActISSCrediting::Assign(const TDBActISSCrediting& aItem)
{
    FCreditingFactorBelow = aItem.FCreditingFactorBelow;
    FCreditingFactorAbove = aItem.FCreditingFactorAbove;
    FBelowPercent = aItem.FBelowPercent;
    FAbovePercent = aItem.FAbovePercent;
    FSSIL = aItem.FSSIL;
    FFactoredSSIL = aItem.FFactoredSSIL;
    FTotalValue = aItem.FTotalValue;
}

double TDBActISSCrediting::YOS() const
{
    double yos = FDBAct ? FDBAct->CreditingYOS() : 0.0;
    if (const TDBPlanISSCrediting* iss = PlanISS(); iss && iss->LimitFASYears)
        yos = std::min(yos, static_cast<double>(iss->MaxFASYears));
    return yos;
}

Currency TDBActISSCrediting::BelowIncome() const { return std::min(FSSIL, FDBAct->FAS()); }
Currency TDBActISSCrediting::AboveIncome() const { return std::max(FDBAct->FAS() - FSSIL, Currency()); }
Currency TDBActISSCrediting::BelowValue() const { return DBRound::Cents(BelowIncome().ToExtended() * FBelowPercent / 100.0L); }
Currency TDBActISSCrediting::AboveValue() const { return DBRound::Cents(AboveIncome().ToExtended() * FAbovePercent / 100.0L); }

Currency TDBActISSCrediting::FinalAvgSSIL() const
{
    const TDBPlanISSCrediting* iss = PlanISS();
    return iss && FDBAct->Person() ? iss->FinalAvgSSIL(FDBAct->Person()->RetireYear()) : Currency();
}

Currency TDBActISSCrediting::SSILForYear(int aYear) { return SSWageBaseForYear(aYear); }

Currency TDBActISSCrediting::SSILForRetirement() const
{
    return FDBAct->Person() ? SSILForYear(FDBAct->Person()->RetireYear()) : Currency();
}

void TDBActISSCrediting::SetSSIL(Currency aValue)
{
    if (!FDBAct || !FDBAct->Calculating())
        throw ERetirePlanException(QStringLiteral("Access to SILL denied. Value can only be set in scripting."));
    FSSIL = aValue;
}

void TDBActISSCrediting::Calculate()
{
    if (FDBAct->PlanHookActive(cpcDBCalcSSIL))
        FDBAct->RunPlanHook(cpcDBCalcSSIL);
    else
        FSSIL = FinalAvgSSIL();
    const double y = YOS();
    const TDBPlanISSCrediting* iss = PlanISS();
    FCreditingFactorBelow = iss ? iss->BelowCrediting : 0.0;
    FCreditingFactorAbove = iss ? iss->AboveCrediting : 0.0;
    FBelowPercent = DBRound::To(FCreditingFactorBelow * y, 4);
    FAbovePercent = DBRound::To(y * FCreditingFactorAbove, 4);
    FTotalValue = BelowValue() + AboveValue();
    if (FDBAct->PlanHookActive(cpcDBAfterSSIL))
        FDBAct->RunPlanHook(cpcDBAfterSSIL);
}
