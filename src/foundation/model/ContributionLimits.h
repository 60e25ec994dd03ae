#pragma once

// The yearly federal contribution limits as the fund types see them. The tax
// library owns the published tables and installs them here once at start-up,
// so foundation code reads the limits without linking the tax library.

#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"

ZARQ_DECLARE_EXCEPTION(EContributionLimitsMissing, Exception)

enum class TContribLimitKind {
    ElectiveDeferral,          // 402(g) employee deferral
    CatchUp,                   // 414(v) catch-up from the year the person turns 50
    CatchUpAge60To63,          // higher catch-up in the years the person turns 60 to 63
    TotalAdditions,            // 415(c) employee plus employer additions
    Compensation,              // 401(a)(17) compensation limit
    IRA,                       // 219(b) IRA contribution
    IRACatchUp,
    SimpleIRA,                 // 408(p) SIMPLE deferral
    SimpleIRACatchUp,
    SimpleIRACatchUpAge60To63,
};

class IContributionLimits
{
public:
    virtual ~IContributionLimits() = default;

    virtual int FirstYear() const = 0;
    // The last year with published figures; the fund types read their limits at it.
    virtual int LimitTableYear() const = 0;
    // The published figure of aYear; false when the table has none for that year.
    virtual bool TryGetLimit(TContribLimitKind aKind, int aYear, Currency& aValue) const = 0;
};

namespace ContributionLimits {

// Installs the tables every later read uses (not owned; they must outlive the
// readers). Called once at start-up; nullptr removes them.
void Install(const IContributionLimits* aLimits);
bool IsInstalled();
// Raises EContributionLimitsMissing when nothing is installed.
const IContributionLimits& Get();

int LimitTableYear();
// The figure of aYear with the year held inside the published range: a year
// before the first gives the first year's figure, a later year the last one's.
// 0 when the table has no figure for that year (the higher catch-up before it began).
Currency LimitForYear(TContribLimitKind aKind, int aYear);

} // namespace ContributionLimits
