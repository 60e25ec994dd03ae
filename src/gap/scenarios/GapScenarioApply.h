#pragma once

// Moves scenario values between the analysis and the scenario data: the
// current scenario is read from the analysis, a scenario is applied by
// setting each value it holds, or else the current one, so that applying the
// current scenario restores the client's values.

#include "gap/scenarios/ScenarioDataItems.h"

#include <memory>

class TRetireCalcs;
class TSSScenario;
class TSSScenarios;
class TSocialSecurityData;

// The highest payout rate an account's editor takes: an annuity rate under
// annuitizing, else a rate of return.
double SavingsPayoutRateMax(int aPayoutMethod);

class TGapScenarioApplier
{
public:
    explicit TGapScenarioApplier(TRetireCalcs& aCalcs);
    ~TGapScenarioApplier();
    TGapScenarioApplier(const TGapScenarioApplier&) = delete;
    TGapScenarioApplier& operator=(const TGapScenarioApplier&) = delete;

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
    // The client's stored Social Security claiming scenarios a scenario can
    // choose from; not owned, null when none are loaded.
    void SetSSScenarios(const TSSScenarios* aScenarios) { FSSScenarios = aScenarios; }
    const TSSScenarios* SSScenarios() const { return FSSScenarios; }

private:
    void ReadPerson(TScenarioDataItems& aData, int aCS) const;
    void ApplyTaxes(const TScenarioDataItems& aScenario) const;
    void ApplyPerson(const TScenarioDataItems& aScenario, int aCS) const;
    void ApplyPlanActs(const TScenarioDataItems& aScenario, int aCS) const;
    void ApplyCashDefaults(const TScenarioDataItems& aScenario) const;
    void ApplySSScenario(const TScenarioDataItems& aScenario) const;

    TRetireCalcs& FCalcs;
    const TSSScenarios* FSSScenarios = nullptr;
    // The client's own claiming scenario as read for the current scenario,
    // with its input: applying the current scenario puts it back even when
    // the stored list no longer holds it.
    std::unique_ptr<TSocialSecurityData> FOwnSSData;
    std::unique_ptr<TSSScenario> FOwnSSScenario;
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
