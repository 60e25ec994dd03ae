#include "model/tax/employer/ERCustomPlan.h"

namespace {
TCustomPlanLoader& Loader()
{
    static TCustomPlanLoader loader;
    return loader;
}
TStandardERDescription& DescriptionBuilder()
{
    static TStandardERDescription builder;
    return builder;
}
} // namespace

void SetCustomPlanLoader(TCustomPlanLoader aLoader) { Loader() = std::move(aLoader); }

std::unique_ptr<TERCustomPlan> LoadCustomDCPlan(int aPlanID)
{
    return Loader() ? Loader()(aPlanID) : nullptr;
}

void SetStandardERDescription(TStandardERDescription aBuilder) { DescriptionBuilder() = std::move(aBuilder); }

QString StandardERContribDescription(bool aAllowBlankDescrip, double aMaxMatchDollar, double aMaxMatchPercent,
    double aMatchingPercent, double aPercent, double aDollarPerPaycheck)
{
    if (!DescriptionBuilder())
        return {};
    return DescriptionBuilder()(aAllowBlankDescrip, aMaxMatchDollar, aMaxMatchPercent, aMatchingPercent, aPercent,
        aDollarPerPaycheck);
}
