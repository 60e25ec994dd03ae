// When a defined-benefit participant may leave service and when benefits may
// start, under the plan's normal and early requirements.

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <algorithm>
#include <cmath>

namespace {

// One requirement in the terms both kinds share.
struct TDBEligibilityRequirement
{
    double AgePlusYOS = 0;
    double Age = 0;
    double YOS = 0;
    int YearsWithinNormalAge = 0;
};

struct TDBEligibilityDate
{
    double Date = DB_ELIGIBILITY_NO_DATE;
    double LatestAgeDate = 0;
};

} // namespace

TDateTime TDBAccount::EligibilityCurrentDate() const
{
    const TDateTime monthEnd = LastDayOfMonth(Clock::Today());
    if (ActMgr() && ActMgr()->CurrentMonthEnd() > 0)
        return std::max(ActMgr()->CurrentMonthEnd(), monthEnd);
    return monthEnd;
}

double TDBAccount::EligibilityAge(TDateTime aDate) const
{
    const TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    return std::trunc(CalculateAge(aDate, p->DOB()) * 365) * (1.0 / 365);
}

double TDBAccount::AgeDate(double aAge) const
{
    return CalculateDate(Person()->DOB(), aAge);
}

TDateTime TDBAccount::EarliestNormalRetireDate()
{
    TDBRetireEligibilityRecord r;
    EarliestNormalRetirement(r);
    return r.LeaveDate;
}

double TDBAccount::EarliestNormalRetireAge()
{
    TDBRetireEligibilityRecord r;
    EarliestNormalRetirement(r);
    return r.LeaveAge;
}

void TDBAccount::EarliestNormalRetirement(TDBRetireEligibilityRecord& aRecord)
{
    ComputeEligibility(false, aRecord);
}

void TDBAccount::EarliestEarlyRetirement(TDBRetireEligibilityRecord& aRecord)
{
    ComputeEligibility(true, aRecord);
}

void TDBAccount::ComputeEligibility(bool aEarly, TDBRetireEligibilityRecord& aRecord)
{
    aRecord.Clear();
    TRetirePersonBase* p = Person();
    if (!p || p->DOE() <= 0 || !FDBPlan || !FDBPlan->EarlyRetire)
        return;
    if (aEarly && !FDBPlan->EarlyRetire->Allowed)
        return;
    TDBRetireElgibility& cache = aEarly ? FEarlyCache : FNormalCache;
    if (cache.Lookup(*this, aRecord))
        return;
    if (PlanHookActive(cpcCalcEarliestSeparation)) {
        const QStringList notations = Notations();
        TScriptedVariables vars;
        for (const char* name : {"aPenaltyLeaveDate", "aPenaltyStartDate", "aPenaltySameLeaveAndBenefitDate",
                                 "aPenaltyCurrentBenefitDate", "aNormalLeaveDate", "aNormalStartDate",
                                 "aNormalSameLeaveAndBenefitDate", "aNormalCurrentBenefitDate"})
            vars.push_back({QString::fromLatin1(name), QVariant(), true, true});
        Plan()->CustomPensionCalcs->RunCalc(cpcCalcEarliestSeparation, vars, {}, this);
        auto value = [&](int aIndex) { return vars[static_cast<std::size_t>(aIndex)].Value; };
        auto build = [&](int aBase, TDBRetireEligibilityRecord& aOut) {
            aOut.Clear();
            if (!value(aBase).isNull() && !value(aBase + 1).isNull()) {
                aOut.LeaveDate = value(aBase).toDouble();
                aOut.LeaveAge = CalculateAge(aOut.LeaveDate, p->DOB());
                aOut.LeaveYOS = p->YOSThrough(aOut.LeaveDate);
                aOut.StartDate = value(aBase + 1).toDouble();
                aOut.StartAge = CalculateAge(aOut.StartDate, p->DOB());
            }
            if (!value(aBase + 2).isNull()) {
                aOut.SameDate = value(aBase + 2).toDouble();
                aOut.SameAge = CalculateAge(aOut.SameDate, p->DOB());
                aOut.SameYOS = p->YOSThrough(aOut.SameDate);
            }
            if (!value(aBase + 3).isNull()) {
                aOut.CurrentBenefitDate = value(aBase + 3).toDouble();
                aOut.CurrentBenefitAge = CalculateAge(aOut.CurrentBenefitDate, p->DOB());
                aOut.CurrentBenefitYOS = p->YOSThrough(aOut.CurrentBenefitDate);
            }
        };
        TDBRetireEligibilityRecord early, normal;
        build(0, early);
        build(4, normal);
        FEarlyCache.Store(*this, early);
        FNormalCache.Store(*this, normal);
        aRecord = aEarly ? early : normal;
        return;
    }
    TDBRetireEligibilityRecord normal;
    ComputeNormalRecord(normal);
    if (aEarly) {
        TDBRetireEligibilityRecord early;
        ComputeEarlyRecord(normal, early);
        aRecord = early;
    } else {
        aRecord = normal;
    }
    cache.Store(*this, aRecord);
}

void TDBAccount::ComputeEligibilityPair(TDBRetireEligibilityRecord& aNormal, TDBRetireEligibilityRecord& aEarly)
{
    // Both caches are keyed on the same state, which nothing changes between
    // the two asks: when the normal record is kept, its state finds the early one.
    TRetirePersonBase* p = Person();
    if (p && p->DOE() > 0 && FDBPlan && FDBPlan->EarlyRetire && FDBPlan->EarlyRetire->Allowed
        && !PlanHookActive(cpcCalcEarliestSeparation)) {
        TDBRetireElgibilitySet now;
        if (FNormalCache.Lookup(*this, aNormal, now, false)) {
            if (!FEarlyCache.Lookup(*this, aEarly, now, true))
                ComputeEligibility(true, aEarly);
            return;
        }
    }
    ComputeEligibility(false, aNormal);
    ComputeEligibility(true, aEarly);
}

namespace {

// The pieces of the search the two kinds share.
class TDBEligibilitySearch
{
public:
    TDBEligibilitySearch(TDBAccount& aAct, TRetirePersonBase& aPerson, double aFullYearPercent)
        : Act(aAct), P(aPerson), FullYear(aFullYearPercent)
    {
        CurrentDate = aAct.EligibilityCurrentDate();
        CurrentYOS = aAct.QualifyingYOSThrough(CurrentDate);
    }

    double AgeDate(double aAge) const { return CalculateDate(P.DOB(), aAge); }

    double ServiceDate(double aYOS) const
    {
        if (CurrentYOS >= aYOS)
            return CurrentDate;
        return P.DateForQualifyingYOS(aYOS, FullYear);
    }

    double PointsDate(double aPoints) const { return P.DateForAgePlusQualifyingYOS(aPoints, FullYear); }

    // Leave date (the service condition met) and the latest age condition for leaving then.
    TDBEligibilityDate LeaveAndStart(const TDBEligibilityRequirement& r, double aWithinNormalDate) const
    {
        TDBEligibilityDate out;
        double service = 0;
        if (r.YOS > 0)
            service = ServiceDate(r.YOS);
        double latestAge = 0;
        if (r.Age > 0) {
            latestAge = std::max(latestAge, AgeDate(r.Age));
            if (r.AgePlusYOS > 0)
                latestAge = std::max(latestAge, AgeDate(r.AgePlusYOS - CurrentYOS));
        }
        if (r.YOS > 0 && r.AgePlusYOS > 0)
            latestAge = std::max(latestAge, AgeDate(r.AgePlusYOS - std::max(r.YOS, CurrentYOS)));
        if (r.Age <= 0 && r.YOS <= 0 && r.AgePlusYOS > 0) {
            const double d = AgeDate(r.AgePlusYOS - CurrentYOS);
            if (d < P.RetireLifeExpectDate())
                latestAge = std::max(latestAge, d);
            else
                return out;
        }
        if (aWithinNormalDate > 0)
            latestAge = std::max(latestAge, aWithinNormalDate);
        out.Date = std::max(service > 0 ? LastDayOfMonth(service) : CurrentDate, CurrentDate);
        out.LatestAgeDate = latestAge;
        return out;
    }

    double SameDate(const TDBEligibilityRequirement& r, double aWithinNormalDate) const
    {
        const double ageDate = r.Age > 0 ? AgeDate(r.Age) : 0;
        const double serviceDate = r.YOS > 0 ? ServiceDate(r.YOS) : 0;
        const double pointsDate = r.AgePlusYOS > 0 ? PointsDate(r.AgePlusYOS) : 0;
        const double d = TDBRetireEligibilityRecord::LatestOf(ageDate, serviceDate, pointsDate, aWithinNormalDate);
        return d > 0 ? LastDayOfMonth(d) : DB_ELIGIBILITY_NO_DATE;
    }

    double CurrentBenefit(const TDBEligibilityRequirement& r, double aFrozen, double aWithinNormalDate) const
    {
        if (r.YOS > aFrozen)
            return DB_ELIGIBILITY_NO_DATE;
        double d = 0;
        if (r.Age > 0 && r.AgePlusYOS > 0)
            d = AgeDate(std::max(r.Age, r.AgePlusYOS - aFrozen));
        else if (r.Age > 0)
            d = AgeDate(r.Age);
        else if (r.AgePlusYOS > 0)
            d = AgeDate(r.AgePlusYOS - aFrozen);
        else if (aWithinNormalDate <= 0)
            return DB_ELIGIBILITY_NO_DATE;
        d = std::max(d, aWithinNormalDate);
        return LastDayOfMonth(d);
    }

    TDBAccount& Act;
    TRetirePersonBase& P;
    double FullYear;
    double CurrentDate = 0;
    double CurrentYOS = 0;
};

} // namespace

void TDBAccount::ComputeNormalRecord(TDBRetireEligibilityRecord& aRecord)
{
    TRetirePersonBase& p = *Person();
    const TDBPlanEarlyRetire& er = *FDBPlan->EarlyRetire;
    TDBEligibilitySearch s(*this, p, er.PercentYOSQualifesForFullYear);
    std::vector<TDBEligibilityRequirement> reqs;
    for (int i = 0; i < er.NormalRequirements.Count(); ++i) {
        const TDBPlanNormalRequirement& r = er.NormalRequirements.Items(i);
        reqs.push_back({r.AgePlusYOS, r.RequiredAge(p.SSFRA()), r.YOS, 0});
    }
    TDBEligibilityDate best;
    for (const auto& r : reqs) {
        const TDBEligibilityDate c = s.LeaveAndStart(r, 0);
        if (c.Date < best.Date || (c.Date == best.Date && c.LatestAgeDate < best.LatestAgeDate))
            best = c;
    }
    if (best.Date < DB_ELIGIBILITY_NO_DATE) {
        aRecord.LeaveDate = best.Date;
        aRecord.LeaveAge = EligibilityAge(best.Date);
        aRecord.LeaveYOS = p.YOSThrough(best.Date);
        aRecord.StartDate = LastDayOfMonth(std::max(best.Date, best.LatestAgeDate));
        aRecord.StartAge = EligibilityAge(aRecord.StartDate);
    }
    double same = DB_ELIGIBILITY_NO_DATE;
    for (const auto& r : reqs)
        same = std::min(same, s.SameDate(r, 0));
    if (same < DB_ELIGIBILITY_NO_DATE) {
        aRecord.SameDate = same;
        aRecord.SameAge = EligibilityAge(same);
        aRecord.SameYOS = p.YOSThrough(same);
    }
    const bool deferred = FDeferredRetire->Data().Election() != 0;
    const TDateTime reference = FDeferredRetire->Data().Election() == 1 ? SeparationDate() : p.RetireDate();
    if (!deferred && aRecord.SameDate > 0 && aRecord.SameDate <= p.RetireDate()) {
        aRecord.SameDateToCurrentBenefit();
        return;
    }
    const double frozen = QualifyingYOSThrough(reference);
    double current = DB_ELIGIBILITY_NO_DATE;
    for (const auto& r : reqs)
        current = std::min(current, s.CurrentBenefit(r, frozen, 0));
    if (current < DB_ELIGIBILITY_NO_DATE) {
        current = std::max(current, static_cast<double>(LastDayOfMonth(reference)));
        aRecord.CurrentBenefitDate = current;
        aRecord.CurrentBenefitAge = EligibilityAge(current);
        aRecord.CurrentBenefitYOS = frozen;
    }
}

void TDBAccount::ComputeEarlyRecord(const TDBRetireEligibilityRecord& aNormal, TDBRetireEligibilityRecord& aRecord)
{
    aRecord = aNormal;
    TRetirePersonBase& p = *Person();
    const TDBPlanEarlyRetire& er = *FDBPlan->EarlyRetire;
    TDBEligibilitySearch s(*this, p, er.PercentYOSQualifesForFullYear);
    std::vector<TDBEligibilityRequirement> reqs;
    for (int i = 0; i < er.EarlyRequirements.Count(); ++i) {
        const TDBPlanEarlyRequirement& r = er.EarlyRequirements.Items(i);
        if (r.YearsWithinNormalAge > 0 && r.Age <= 0 && r.YOS <= 0) {
            if (r.AgePlusYOS > 0)
                throw ERetirePlanException(QStringLiteral(
                    "Years within Normal Retirement Age with an Age plus YOS requirement is not handleed. Please contact "
                    "a manager to inform them."));
            throw ERetirePlanException(QStringLiteral("Years within Normal Retirement Age with no Age or YOS requirement is "
                                                      "not handleed. Please contact support about this issuem."));
        }
        reqs.push_back({r.AgePlusYOS, r.Age, r.YOS, r.YearsWithinNormalAge});
    }
    auto within = [](double aDate, int aYears) {
        return aYears > 0 && aDate > 0 ? DateTime::IncYear(aDate + 1, -aYears) : 0.0;
    };
    TDBEligibilityDate best;
    for (const auto& r : reqs) {
        const TDBEligibilityDate c = s.LeaveAndStart(r, within(aNormal.LeaveDate, r.YearsWithinNormalAge));
        if (c.Date < best.Date || (c.Date == best.Date && c.LatestAgeDate < best.LatestAgeDate))
            best = c;
    }
    if (best.Date < DB_ELIGIBILITY_NO_DATE) {
        const double leave = std::max(best.Date, s.CurrentDate);
        const double start = LastDayOfMonth(std::max(leave, best.LatestAgeDate));
        if (aNormal.LeaveDate <= 0 || leave < aNormal.LeaveDate || (leave == aNormal.LeaveDate && start < aNormal.StartDate)) {
            aRecord.LeaveDate = leave;
            aRecord.LeaveAge = EligibilityAge(leave);
            aRecord.LeaveYOS = p.YOSThrough(leave);
            aRecord.StartDate = start;
            aRecord.StartAge = EligibilityAge(start);
        }
    }
    double same = DB_ELIGIBILITY_NO_DATE;
    for (const auto& r : reqs)
        same = std::min(same, s.SameDate(r, within(aNormal.SameDate, r.YearsWithinNormalAge)));
    if (same < DB_ELIGIBILITY_NO_DATE && (aNormal.SameDate <= 0 || same < aNormal.SameDate)) {
        aRecord.SameDate = same;
        aRecord.SameAge = EligibilityAge(same);
        aRecord.SameYOS = p.YOSThrough(same);
    }
    const TDateTime reference = FDeferredRetire->Data().Election() == 1 ? SeparationDate() : p.RetireDate();
    const double frozen = QualifyingYOSThrough(reference);
    double current = DB_ELIGIBILITY_NO_DATE;
    for (const auto& r : reqs) {
        const double d = s.CurrentBenefit(r, frozen, within(aNormal.SameDate, r.YearsWithinNormalAge));
        current = std::min(current, d);
        if (d <= reference)
            break;
    }
    if (current < DB_ELIGIBILITY_NO_DATE && (aNormal.CurrentBenefitDate <= 0 || current < aNormal.CurrentBenefitDate)) {
        current = std::max({current, s.CurrentDate, static_cast<double>(LastDayOfMonth(reference))});
        aRecord.CurrentBenefitDate = current;
        aRecord.CurrentBenefitAge = EligibilityAge(current);
        aRecord.CurrentBenefitYOS = frozen;
    }
}
