#pragma once

// Moves scenario values between the analysis and the scenario data: the
// current scenario is read from the analysis, a scenario is applied by
// setting each value it holds, or else the current one, so that applying the
// current scenario restores the client's values.

#include "gap/scenarios/ScenarioDataItems.h"

class TRetireCalcs;

// The highest payout rate an account's editor takes: an annuity rate under
// annuitizing, else a rate of return.
double SavingsPayoutRateMax(int aPayoutMethod);

class TGapScenarioApplier
{
public:
    explicit TGapScenarioApplier(TRetireCalcs& aCalcs) : FCalcs(aCalcs) {}

    // The data types this build applies.
    static TRetireScenarioDataTypes HandledTypes();

    // Every handled value of the analysis into aData, replacing what it held.
    // aAsCurrent: aData is the client's own scenario, and the methods that a
    // scenario may switch (life expectancy, Social Security start) are
    // remembered so that applying it puts them back.
    void ReadCurrent(TScenarioDataItems& aData, bool aAsCurrent = true);
    // Every handled value from aScenario, falling back to its defaults.
    void Apply(const TScenarioDataItems& aScenario) const;
    // Whether a stored item still applies to this client.
    bool Applies(const TScenarioDataItem& aItem) const;

    TRetireCalcs& Calcs() const { return FCalcs; }

private:
    void ReadPerson(TScenarioDataItems& aData, int aCS) const;
    void ApplyTaxes(const TScenarioDataItems& aScenario) const;
    void ApplyPerson(const TScenarioDataItems& aScenario, int aCS) const;
    void ApplyPlanActs(const TScenarioDataItems& aScenario, int aCS) const;
    void ApplyCashDefaults(const TScenarioDataItems& aScenario) const;

    TRetireCalcs& FCalcs;
    // The client's own methods, as last read for the current scenario.
    struct TPersonMethods
    {
        bool Known = false;
        int LifeExpectMethod = 0;
        double LifeExpectAge = 0;
        double SSManualStartAge = 0;
    };
    TPersonMethods FMethods[2];
};

// Applies a scenario for a while and puts the one in force back on every
// exit, a throw of the engine included.
class TScenarioApplyGuard
{
public:
    TScenarioApplyGuard(const TGapScenarioApplier& aApplier, const TScenarioDataItems& aInForce)
        : FApplier(aApplier), FInForce(aInForce)
    {
    }
    ~TScenarioApplyGuard();
    TScenarioApplyGuard(const TScenarioApplyGuard&) = delete;
    TScenarioApplyGuard& operator=(const TScenarioApplyGuard&) = delete;

private:
    const TGapScenarioApplier& FApplier;
    const TScenarioDataItems& FInForce;
};
