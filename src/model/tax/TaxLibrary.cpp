#include "model/tax/TaxLibrary.h"

#include "model/tax/ContribLimitTables.h"
#include "model/tax/LifeTables.h"
#include "model/tax/MedicareCosts.h"
#include "model/tax/RetireTaxTableModels.h"

void RegisterTaxLibrary()
{
    ContributionLimits::Install(&ContribLimitTables());
    // Read now, so a damaged table shows at start-up rather than mid-calculation.
    LifeTables();
    MedicareTables();
    RetireRateSchedules();
}
