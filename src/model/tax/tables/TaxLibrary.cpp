#include "model/tax/tables/TaxLibrary.h"

#include "model/tax/limits/ContribLimitTables.h"
#include "model/tax/rmd/LifeTables.h"
#include "model/tax/medicare/MedicareCosts.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

void RegisterTaxLibrary()
{
    ContributionLimits::Install(&ContribLimitTables());
    // Read now, so a damaged table shows at start-up rather than mid-calculation.
    LifeTables();
    MedicareTables();
    RetireRateSchedules();
}
