#pragma once

// The tax tables' year and status scripts run in the script engine: each
// script text gets its own scripter with the tax classes bound and the
// objects "Taxes" (the paycheck being calculated) and "TaxTables" (that
// calculation's own copy of the tables).

#include "model/tax/tables/TaxScriptHost.h"

#include <cstdint>

class TScripter;

class TTaxScriptEngine final : public ITaxScriptEngine
{
public:
    // A tax routine needs a few thousand steps; a script that loops for ever
    // stops at the budget with a run-time error.
    static constexpr int64_t DefaultInstructionBudget = 5'000'000;

    explicit TTaxScriptEngine(int64_t aInstructionBudget = DefaultInstructionBudget)
        : FInstructionBudget(aInstructionBudget) {}

    std::unique_ptr<ITaxScript> CreateScript(const QStringList& aSource) override;

private:
    int64_t FInstructionBudget;
};

// Binds the tax classes the scripts reach (TTaxedPaycheck, TTaxYear,
// TTaxStatuses, TTaxStatus, the brackets and tiers, the tables) to a scripter.
void BindTaxScriptClasses(TScripter& aScripter);

// Installs the process-wide engine for the tax scripts; called once at start-up.
void InstallTaxScriptEngine();
