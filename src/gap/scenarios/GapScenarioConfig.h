#pragma once

// Which scenario editors and comparison rows make sense for the analysis at
// hand, with the window's three switches.

#include "foundation/routines/ZQTypes.h"
#include "gap/scenarios/ScenarioDataItems.h"

class TRetireCalcs;

class TGapScenarioConfig
{
public:
    explicit TGapScenarioConfig(TRetireCalcs& aRC) : FRC(aRC) {}

    bool IncludeAccumROR = true;
    bool IncludeDistOptions = true;
    bool DisableNonRelevantEditors = true;

    TRetireCalcs& RetireCalcs() const { return FRC; }
    bool ShowSpouse() const;
    bool PersonExists(TClientSpouse aCS) const;
    bool ShowIncomePercentMethod() const;
    bool ShowIncomeAdjValue() const { return !ShowIncomePercentMethod(); }
    bool ShowDBAct(TClientSpouse aCS) const;
    bool IsFedAct(TClientSpouse aCS) const;
    // The Social Security start is offered while it is calculated and not taken from a claiming scenario.
    bool ShowSSStartMethod(TClientSpouse aCS) const;
    // The life-expectancy value the person's method uses: 1 the years added, 3 the percentile, else the age.
    int LifeExpectMethod(TClientSpouse aCS) const;
    // The contribution method of a plan account; 0 when it is not shown.
    int ContribMethod(TClientSpouse aCS, TSceanrioRetireActType aActType) const;
    bool ShowTSPAnnuity(TClientSpouse aCS, TSceanrioRetireActType aActType, int aPayoutMethod) const;
    // The pre-tax account of a defined-contribution or federal plan, and its
    // Roth side when that is in use.
    bool ShowDCAct(TClientSpouse aCS, TSceanrioRetireActType aActType) const;
    bool ShowDCAccumROR(bool aAllow, TClientSpouse aCS, TSceanrioRetireActType aActType) const;
    bool ShowDCPayoutMethod(bool aAllow, TClientSpouse aCS, TSceanrioRetireActType aActType) const;
    bool ShowDCPayoutROR(bool aAllow, TClientSpouse aCS, TSceanrioRetireActType aActType, int aPayoutMethod) const;
    bool ShowSavingsAccumROR() const;
    bool ShowSavingsPayoutMethod() const;
    // aPayoutMethod: the account's payout method.
    bool ShowSavingsPayoutROR(int aPayoutMethod) const;
    bool UseDefaultPayoutMethod() const;
    bool UseDefaultPayoutROR() const;

private:
    TRetireCalcs& FRC;
};
