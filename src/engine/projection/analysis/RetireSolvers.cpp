#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/ProjectionRules.h"

double TRetireSavingValues::GetPercentOfIncomeFunded(int)
{
    throw ERetireProjectionError(QStringLiteral("GetPercentOfIncomeFunded is not available."));
}

void TRetireSavingValues::FullyFundedRetireDate(TDateTime&, TDateTime&)
{
    throw ERetireProjectionError(QStringLiteral("FullyFundedRetireDate is not available."));
}

quint8 TRetireSavingValues::GetContribIncreaseNeeded(const std::vector<TContribSolverAccount*>&,
                                                     TBGShortfallIncFundingOption, QString&, double&, int)
{
    throw ERetireProjectionError(QStringLiteral("GetContribIncreaseNeeded is not available."));
}
