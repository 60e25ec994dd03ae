#include "foundation/model/ContributionLimits.h"

#include <algorithm>
#include <atomic>

namespace ContributionLimits {

namespace {
std::atomic<const IContributionLimits*> gLimits{nullptr};
}

void Install(const IContributionLimits* aLimits) { gLimits.store(aLimits); }

bool IsInstalled() { return gLimits.load() != nullptr; }

const IContributionLimits& Get()
{
    const IContributionLimits* limits = gLimits.load();
    if (!limits)
        throw EContributionLimitsMissing(QStringLiteral("The contribution limit tables are not loaded."));
    return *limits;
}

int LimitTableYear() { return Get().LimitTableYear(); }

Currency LimitForYear(TContribLimitKind aKind, int aYear)
{
    const IContributionLimits& limits = Get();
    const int year = std::clamp(aYear, limits.FirstYear(), limits.LimitTableYear());
    Currency value;
    return limits.TryGetLimit(aKind, year, value) ? value : Currency();
}

} // namespace ContributionLimits
