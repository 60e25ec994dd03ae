#include "model/tax/TaxLibrary.h"

#include "model/tax/ContribLimitTables.h"

void RegisterTaxLibrary()
{
    ContributionLimits::Install(&ContribLimitTables());
}
