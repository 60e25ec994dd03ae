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
    // A pre-tax account for a defined-contribution or federal plan; Roth
    // accounts are not edited in scenarios yet.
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
