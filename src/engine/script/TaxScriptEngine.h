#pragma once

// The tax tables' year and status scripts run in the script engine: each
// script text gets its own scripter with the tax classes bound and the
// objects "Taxes" (the paycheck being calculated) and "TaxTables" (that
// calculation's own copy of the tables).

#include "model/tax/tables/TaxScriptHost.h"
#include "platform/script/Scripter.h"

#include <cstdint>
#include <memory>

class TTaxScriptEngine final : public ITaxScriptEngine
{
public:
    // A tax routine needs a few thousand steps; a script that loops for ever
    // stops at the budget with a run-time error.
    static constexpr int64_t DefaultInstructionBudget = 5'000'000;
    // The engine's limits with the tax scripts' own step budget.
    static TScriptLimits DefaultLimits();

    explicit TTaxScriptEngine(const TScriptLimits& aLimits = DefaultLimits());

    std::unique_ptr<ITaxScript> CreateScript(const QStringList& aSource) override;

    // The limits every run of a tax script gets, scripts compiled earlier included.
    const TScriptLimits& Limits() const { return *FLimits; }
    void SetLimits(const TScriptLimits& aLimits) { *FLimits = aLimits; }

private:
    std::shared_ptr<TScriptLimits> FLimits;
};

// Binds the tax classes the scripts reach (TTaxedPaycheck, TTaxYear,
// TTaxStatuses, TTaxStatus, the brackets and tiers, the tables) to a scripter.
void BindTaxScriptClasses(TScripter& aScripter);

// Installs the process-wide engine for the tax scripts with these limits;
// called once at start-up (again to change the limits).
void InstallTaxScriptEngine(const TScriptLimits& aLimits = TTaxScriptEngine::DefaultLimits());
