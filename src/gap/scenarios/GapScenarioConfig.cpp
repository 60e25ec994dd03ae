#include "gap/scenarios/GapScenarioConfig.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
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
    return dynamic_cast<const TRetireIncomePercentModel*>(FRC.RetireValues().IncomeModels().ActiveModel()) != nullptr;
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
    if (!PersonExists(aCS) || aActType != sratPreTax)
        return false;
    return IsFedAct(aCS) || FRC.Persons(aCS).PensionActType() == pptDC;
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
