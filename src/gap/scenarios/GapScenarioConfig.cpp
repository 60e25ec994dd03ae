#include "gap/scenarios/GapScenarioConfig.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/scenarios/ScenarioPlanActs.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/plans/PensionPlanData.h"

bool TGapScenarioConfig::ShowSpouse() const
{
    return FRC.HasSpouse();
}

bool TGapScenarioConfig::PersonExists(TClientSpouse aCS) const
{
    return aCS == csClient || (aCS == csSpouse && FRC.HasSpouse());
}

bool TGapScenarioConfig::ShowIncomePercentMethod() const
{
    const auto* percent = dynamic_cast<const TRetireIncomePercentModel*>(FRC.RetireValues().IncomeModels().ActiveModel());
    return percent && percent->PercentMethod() == rpimPercent;
}

bool TGapScenarioConfig::ShowDBAct(TClientSpouse aCS) const
{
    return PersonExists(aCS) && FRC.Persons(aCS).PensionActType() == pptDB;
}

bool TGapScenarioConfig::IsFedAct(TClientSpouse aCS) const
{
    return ShowDBAct(aCS) && GetIsFederalPlan(FRC.Persons(aCS).PlanID());
}

bool TGapScenarioConfig::ShowDCAct(TClientSpouse aCS, TSceanrioRetireActType aActType) const
{
    return PersonExists(aCS) && TScenarioPlanAct(FRC, aCS, aActType).Valid();
}

bool TGapScenarioConfig::ShowSSStartMethod(TClientSpouse aCS) const
{
    if (!PersonExists(aCS))
        return false;
    const TSocialSecurityAct& ss = FRC.Persons(aCS).SocialSecurity();
    return ss.StartMethod() <= sssmManualAge && ss.ValueMethod() == ssvmCalculate;
}

int TGapScenarioConfig::LifeExpectMethod(TClientSpouse aCS) const
{
    return PersonExists(aCS) ? static_cast<int>(FRC.Persons(aCS).RetireLifeExpectMethod()) : 0;
}

int TGapScenarioConfig::ContribMethod(TClientSpouse aCS, TSceanrioRetireActType aActType) const
{
    if (!PersonExists(aCS))
        return 0;
    const TScenarioPlanAct act(FRC, aCS, aActType);
    return act.Valid() ? static_cast<int>(act.ContribMethod()) : 0;
}

bool TGapScenarioConfig::ShowTSPAnnuity(TClientSpouse aCS, TSceanrioRetireActType aActType, int aPayoutMethod) const
{
    return aPayoutMethod == rpmTSPAnnuity && IncludeDistOptions && IsFedAct(aCS) && ShowDCAct(aCS, aActType);
}

bool TGapScenarioConfig::ShowDCAccumROR(bool aAllow, TClientSpouse aCS, TSceanrioRetireActType aActType) const
{
    const TRetireCalcSettings& s = FRC.Settings();
    return aAllow && ShowDCAct(aCS, aActType) && !s.UsesMasterGlidePath() && !s.UseDefaultAccumROR && IncludeAccumROR;
}

bool TGapScenarioConfig::ShowDCPayoutMethod(bool aAllow, TClientSpouse aCS, TSceanrioRetireActType aActType) const
{
    const TRetireCalcSettings& s = FRC.Settings();
    return aAllow && ShowDCAct(aCS, aActType) && (s.UsesMasterGlidePath() || !s.UseDefaultPayoutMethod);
}

bool TGapScenarioConfig::ShowDCPayoutROR(bool aAllow, TClientSpouse aCS, TSceanrioRetireActType aActType,
                                         int aPayoutMethod) const
{
    if (!aAllow || !ShowDCAct(aCS, aActType) || aPayoutMethod == rpmTSPAnnuity)
        return false;
    return !UseDefaultPayoutROR();
}

bool TGapScenarioConfig::ShowSavingsAccumROR() const
{
    const TRetireCalcSettings& s = FRC.Settings();
    return !s.UsesMasterGlidePath() && !s.UseDefaultAccumROR && IncludeAccumROR;
}

bool TGapScenarioConfig::ShowSavingsPayoutMethod() const
{
    const TRetireCalcSettings& s = FRC.Settings();
    if (s.UsesMasterGlidePath())
        return true;
    return !s.UseDefaultPayoutMethod && IncludeDistOptions;
}

bool TGapScenarioConfig::ShowSavingsPayoutROR(int aPayoutMethod) const
{
    if (aPayoutMethod == rpmAnnuitize)
        return true;
    return !UseDefaultPayoutROR() && IncludeDistOptions;
}

bool TGapScenarioConfig::UseDefaultPayoutMethod() const
{
    return FRC.Settings().UseDefaultPayoutMethod;
}

bool TGapScenarioConfig::UseDefaultPayoutROR() const
{
    return FRC.Settings().UseDefaultPayoutROR();
}
