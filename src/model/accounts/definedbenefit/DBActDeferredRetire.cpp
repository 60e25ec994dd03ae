#include "model/accounts/definedbenefit/DBActDeferredRetire.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <algorithm>
#include <cmath>

double TDBRetireEligibilityRecord::LatestOf(double a, double b, double c, double d)
{
    return std::max({a, b, c, d});
}

// ---- deferral settings ------------------------------------------------------------

void TDBActDeferredRetireData::Assign(const TDBActDeferredRetireData& aItem)
{
    FElection = aItem.FElection;
    FSeparationStartAge = aItem.FSeparationStartAge;
    FSeparationStartMonth = aItem.FSeparationStartMonth;
    FDelayStartAge = aItem.FDelayStartAge;
    FDelayStartMonth = aItem.FDelayStartMonth;
    FMethod = aItem.FMethod;
    FSeparationStartDate = aItem.FSeparationStartDate;
    FDelayStartDate = aItem.FDelayStartDate;
    FBenefitStartTime = aItem.FBenefitStartTime;
}

template <class T>
void TDBActDeferredRetireData::Store(T& aField, T aValue)
{
    if (aField == aValue)
        return;
    aField = aValue;
    if (FOwner)
        FOwner->DataChanged();
}

void TDBActDeferredRetireData::SetElection(int aValue) { Store(FElection, aValue); }
void TDBActDeferredRetireData::SetSeparationStartAge(int aValue) { Store(FSeparationStartAge, aValue); }
void TDBActDeferredRetireData::SetSeparationStartMonth(int aValue) { Store(FSeparationStartMonth, aValue); }
void TDBActDeferredRetireData::SetDelayStartAge(int aValue) { Store(FDelayStartAge, aValue); }
void TDBActDeferredRetireData::SetDelayStartMonth(int aValue) { Store(FDelayStartMonth, aValue); }
void TDBActDeferredRetireData::SetMethod(TDBDeferredRetireMethod aValue) { Store(FMethod, aValue); }
void TDBActDeferredRetireData::SetSeparationStartDate(TDateTime aValue) { Store(FSeparationStartDate, aValue); }
void TDBActDeferredRetireData::SetDelayStartDate(TDateTime aValue) { Store(FDelayStartDate, aValue); }
void TDBActDeferredRetireData::SetBenefitStartTime(int aValue) { Store(FBenefitStartTime, aValue); }

// ---- deferral dates ---------------------------------------------------------------

TDBActDeferredRetire::TDBActDeferredRetire(TDBAccount* aDBAccount, TChangeEvent aOnChange)
    : FDBAct(aDBAccount), FOnChange(std::move(aOnChange))
{
}

void TDBActDeferredRetire::Assign(const TDBActDeferredRetire& aItem)
{
    if (&aItem == this)
        return;
    FData.Assign(aItem.FData);
    FDirty = true;
    FSeparationDate = aItem.FSeparationDate;
    FSeparationAge = aItem.FSeparationAge;
    FSeparationSpousesAge = aItem.FSeparationSpousesAge;
    FDelayDate = aItem.FDelayDate;
    FDelayAge = aItem.FDelayAge;
    FDelaySpousesAge = aItem.FDelaySpousesAge;
}

void TDBActDeferredRetire::DataChanged()
{
    FDirty = true;
    if (FDBAct && FDBAct->Person())
        FDBAct->Person()->Changed();
    if (FOnChange)
        FOnChange(*this);
}

void TDBActDeferredRetire::Update()
{
    if (FDirty)
        Recompute();
}

void TDBActDeferredRetire::Recompute()
{
    TRetirePersonBase* p = FDBAct ? FDBAct->Person() : nullptr;
    if (!p) {
        FDirty = false;
        return;
    }
    const bool spouseValid = (p->HasSpouse() && p->Spouse()) || p->SpousesDOBValid();
    FSeparationDate = p->RetireDate();
    FSeparationAge = p->RetireAgeDbl();
    FSeparationSpousesAge = spouseValid ? p->RetireSpouseAge() : 0;
    FDelayDate = FSeparationDate;
    FDelayAge = FSeparationAge;
    FDelaySpousesAge = FSeparationSpousesAge;

    const TDBPlan* plan = FDBAct->DBPlan();
    const int election = FData.Election();
    if (election != 0 && plan && plan->DeferredRetire && plan->DeferredRetire->Allowed() && (election == 1 || election == 2)) {
        if (FData.Method() == dbdrmAge) {
            if (election == 1) {
                const TDateTime byAge =
                    CalculateDateOfRetire(p->DOB(), FData.SeparationStartAge(), std::clamp(FData.SeparationStartMonth(), 1, 12));
                FSeparationDate = std::max(LastDayOfMonth(Clock::Today()), byAge);
            } else {
                FDelayDate = CalculateDateOfRetire(p->DOB(), FData.DelayStartAge(), std::clamp(FData.DelayStartMonth(), 1, 12));
            }
        } else if (election == 1) {
            FSeparationDate = LastDayOfMonth(FData.SeparationStartDate());
        } else {
            FDelayDate = LastDayOfMonth(FData.DelayStartDate());
        }
        TDateTime& date = election == 1 ? FSeparationDate : FDelayDate;
        double& age = election == 1 ? FSeparationAge : FDelayAge;
        double& spouseAge = election == 1 ? FSeparationSpousesAge : FDelaySpousesAge;
        if (date != p->RetireDate()) {
            age = TRetirePersonBase::CalcRetireAge(p->DOB(), date);
            if (spouseValid) {
                const TDateTime sdob = p->HasSpouse() && p->Spouse() ? p->Spouse()->DOB() : p->SpousesDOB();
                spouseAge = TRetirePersonBase::CalcRetireAge(sdob, date);
            }
        }
    }
    FDirty = false;
}

// ---- reduction prompt -------------------------------------------------------------

void TDBReduceAccount::Assign(const TDBReduceAccount& aItem)
{
    Value = aItem.Value;
    Text = aItem.Text;
    Active = aItem.Active;
}

void TDBReduceAccount::Reset()
{
    Active = false;
    Value = Currency();
    const TDBPlan* plan = FDBAct ? FDBAct->DBPlan() : nullptr;
    if (plan && plan->ReductionPrompt && plan->ReductionPrompt->Enabled())
        Text = plan->ReductionPrompt->Text;
}

bool TDBReduceAccount::Visible() const
{
    const TDBPlan* plan = FDBAct ? FDBAct->DBPlan() : nullptr;
    return Active && plan && plan->ReductionPrompt && plan->ReductionPrompt->Enabled();
}

// ---- eligibility cache ------------------------------------------------------------

TDBRetireElgibilitySet TDBRetireElgibility::Snapshot(TDBAccount& aAccount)
{
    TDBRetireElgibilitySet s;
    s.PlanID = aAccount.PlanID();
    s.Today = Clock::Today();
    s.CurrentDate = aAccount.EligibilityCurrentDate();
    s.AddQualifyingYOS = aAccount.AddQualifyingYOS();
    s.RetireYOSAdjust = aAccount.RetireYOSAdjust();
    s.ScriptedYOSEndDate = aAccount.ScriptedYOSEndDate();
    if (TRetirePersonBase* p = aAccount.Person()) {
        s.RetireLifeExpectDate = p->RetireLifeExpectDate();
        s.DOB = p->DOB();
        s.DOE = p->DOE();
        s.YOSMethod = static_cast<int>(p->YOSMethod());
        s.YOSDate = p->YOSDate();
        s.YOSThroughDate = p->YOSThroughDate();
        s.RetireDate = p->RetireDate();
        const TEmploymentHistory& eh = p->PlanHistory();
        for (int i = 0; i < eh.Count(); ++i) {
            const TEmploymentHistoryItem& t = eh.GetTier(i);
            s.History.push_back({t.StartDate(), t.EndDate(), t.Percent()});
        }
    }
    const TCustomPromptDatas& prompts = aAccount.Custom().Prompts;
    for (int i = 0; i < prompts.Count(); ++i) {
        const TCustomPromptData& v = prompts.Items(i);
        if (v.PromptDef && v.PromptDef->EffectsRetireElgibility)
            s.Prompts.push_back({v.Name, v.Value()});
    }
    const TDBActDeferredRetireData& d = aAccount.DeferredRetire().Data();
    s.Election = d.Election();
    s.Method = static_cast<int>(d.Method());
    if (s.Election == 1) {
        s.SeparationStartAge = d.SeparationStartAge();
        s.SeparationStartMonth = d.SeparationStartMonth();
        s.SeparationStartDate = d.SeparationStartDate();
        s.BenefitStartTime = d.BenefitStartTime();
    } else if (s.Election == 2) {
        s.DelayStartAge = d.DelayStartAge();
        s.DelayStartMonth = d.DelayStartMonth();
        s.DelayStartDate = d.DelayStartDate();
    }
    return s;
}

bool TDBRetireElgibility::Matches(const TDBRetireElgibilitySet& e, const TDBRetireElgibilitySet& n)
{
    if (e.PlanID != n.PlanID || e.DOB != n.DOB || e.YOSMethod != n.YOSMethod || e.History.size() != n.History.size()
        || e.RetireDate != n.RetireDate || e.Today != n.Today || e.CurrentDate != n.CurrentDate
        || e.AddQualifyingYOS != n.AddQualifyingYOS || e.RetireYOSAdjust != n.RetireYOSAdjust
        || e.ScriptedYOSEndDate != n.ScriptedYOSEndDate || e.RetireLifeExpectDate != n.RetireLifeExpectDate)
        return false;
    if (n.YOSMethod == 0) {
        if (e.DOE != n.DOE)
            return false;
    } else if (n.YOSMethod == 1) {
        if (e.YOSThroughDate != n.YOSThroughDate || e.YOSDate != n.YOSDate)
            return false;
    } else {
        return false;
    }
    if (e.Prompts.size() != n.Prompts.size())
        return false;
    for (std::size_t i = 0; i < n.Prompts.size(); ++i)
        if (QString::compare(e.Prompts[i].Name, n.Prompts[i].Name, Qt::CaseInsensitive) != 0
            || e.Prompts[i].Value != n.Prompts[i].Value)
            return false;
    if (e.Election != n.Election || e.Method != n.Method)
        return false;
    const bool byDate = n.Method == dbdrmDate;
    if (n.Election == 1) {
        if (byDate ? e.SeparationStartDate != n.SeparationStartDate
                   : (e.SeparationStartAge != n.SeparationStartAge || e.SeparationStartMonth != n.SeparationStartMonth))
            return false;
        if (e.BenefitStartTime != n.BenefitStartTime)
            return false;
    } else if (n.Election == 2) {
        if (byDate ? e.DelayStartDate != n.DelayStartDate
                   : (e.DelayStartAge != n.DelayStartAge || e.DelayStartMonth != n.DelayStartMonth))
            return false;
    }
    for (std::size_t i = 0; i < n.History.size(); ++i)
        if (e.History[i].StartDate != n.History[i].StartDate || e.History[i].EndDate != n.History[i].EndDate
            || std::fabs(e.History[i].Percent - n.History[i].Percent) > 0.0001)
            return false;
    return true;
}

void TDBRetireElgibility::TakeRules(TDBRetireElgibilitySet& e, const TDBAccount& aAccount)
{
    const TDBPlan* plan = aAccount.DBPlan();
    e.NormalRules.clear();
    e.EarlyRules.clear();
    if (const TDBPlanEarlyRetire* er = plan ? plan->EarlyRetire.get() : nullptr) {
        for (int i = 0; i < er->NormalRequirements.Count(); ++i) {
            const TDBPlanNormalRequirement& r = er->NormalRequirements.Items(i);
            e.NormalRules.push_back({r.AgePlusYOS, r.Age, r.YOS, 0, r.SSAge});
        }
        for (int i = 0; i < er->EarlyRequirements.Count(); ++i) {
            const TDBPlanEarlyRequirement& r = er->EarlyRequirements.Items(i);
            e.EarlyRules.push_back({r.AgePlusYOS, r.Age, r.YOS, r.YearsWithinNormalAge, false});
        }
        e.PercentYOSQualifesForFullYear = er->PercentYOSQualifesForFullYear;
        e.LessThanFullTimeQualifiesForFullCrediting = er->LessThanFullTimeQualifiesForFullCrediting;
        e.QualifingMethodLessThanThreshold = er->QualifingMethodLessThanThreshold;
        e.QualifingYOSTimePeriodMethod = er->QualifingYOSTimePeriodMethod;
    }
    e.DeferralAllowed = plan && plan->DeferredRetire && plan->DeferredRetire->Allowed();
}

bool TDBRetireElgibility::RulesMatch(const TDBRetireElgibilitySet& e, const TDBAccount& aAccount)
{
    const TDBPlan* plan = aAccount.DBPlan();
    const TDBPlanEarlyRetire* er = plan ? plan->EarlyRetire.get() : nullptr;
    if (e.DeferralAllowed != (plan && plan->DeferredRetire && plan->DeferredRetire->Allowed()))
        return false;
    if (!er)
        return e.NormalRules.empty() && e.EarlyRules.empty();
    if (e.PercentYOSQualifesForFullYear != er->PercentYOSQualifesForFullYear
        || e.LessThanFullTimeQualifiesForFullCrediting != er->LessThanFullTimeQualifiesForFullCrediting
        || e.QualifingMethodLessThanThreshold != er->QualifingMethodLessThanThreshold
        || e.QualifingYOSTimePeriodMethod != er->QualifingYOSTimePeriodMethod
        || e.NormalRules.size() != static_cast<std::size_t>(er->NormalRequirements.Count())
        || e.EarlyRules.size() != static_cast<std::size_t>(er->EarlyRequirements.Count()))
        return false;
    for (std::size_t i = 0; i < e.NormalRules.size(); ++i) {
        const TDBPlanNormalRequirement& r = er->NormalRequirements.Items(static_cast<int>(i));
        const TDBRetireElgibilitySet::TRule& k = e.NormalRules[i];
        if (k.AgePlusYOS != r.AgePlusYOS || k.Age != r.Age || k.YOS != r.YOS || k.SSAge != r.SSAge)
            return false;
    }
    for (std::size_t i = 0; i < e.EarlyRules.size(); ++i) {
        const TDBPlanEarlyRequirement& r = er->EarlyRequirements.Items(static_cast<int>(i));
        const TDBRetireElgibilitySet::TRule& k = e.EarlyRules[i];
        if (k.AgePlusYOS != r.AgePlusYOS || k.Age != r.Age || k.YOS != r.YOS
            || k.YearsWithinNormalAge != r.YearsWithinNormalAge)
            return false;
    }
    return true;
}

bool TDBRetireElgibility::Lookup(TDBAccount& aAccount, TDBRetireEligibilityRecord& aRecord)
{
    TDBRetireElgibilitySet now;
    return Lookup(aAccount, aRecord, now, false);
}

bool TDBRetireElgibility::Lookup(TDBAccount& aAccount, TDBRetireEligibilityRecord& aRecord, TDBRetireElgibilitySet& aNow,
                                 bool aTaken)
{
    if (!FEntries.empty() && FEntries.front().PlanID != aAccount.PlanID()) {
        FEntries.clear();
        aRecord.Clear();
        return false;
    }
    if (!aTaken)
        aNow = Snapshot(aAccount);
    const TDBRetireElgibilitySet& now = aNow;
    for (auto it = FEntries.rbegin(); it != FEntries.rend(); ++it)
        if (Matches(*it, now) && RulesMatch(*it, aAccount)) {
            aRecord = it->Record;
            return true;
        }
    if (static_cast<int>(FEntries.size()) > MaxEntries)
        FEntries.clear();
    aRecord.Clear();
    return false;
}

void TDBRetireElgibility::Store(TDBAccount& aAccount, const TDBRetireEligibilityRecord& aRecord)
{
    TDBRetireElgibilitySet entry = Snapshot(aAccount);
    TakeRules(entry, aAccount);
    entry.Record = aRecord;
    FEntries.push_back(std::move(entry));
}
