#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/ProjectionRules.h"

// Stands in until the tax-wise pass is built.
void TRetireSavingValues::CalcTaxWiseIncome()
{
    throw ERetireProjectionError(QStringLiteral("The tax-wise projection is not available."));
}
