#include "engine/distribution/RetireActDistSetup.h"

namespace RetireActDistSetup {

void AssignDefaultItems(TTaxWiseDistPriorities& aList, TTaxWiseDistPrioirtyMethod aMethod)
{
    TTaxWiseBaseActTypeDistOrder::AssignDefaultItems(aMethod, aList);
}

void AddMissingItems(TTaxWiseDistPriorities& aList)
{
    for (int v = TEnumTraits<TRetireTaxWiseDistPriority>::Low; v <= TEnumTraits<TRetireTaxWiseDistPriority>::High; ++v)
        aList.Add(static_cast<TRetireTaxWiseDistPriority>(v));
}

void Assign(TTaxWiseDistPriorities& aDest, const TTaxWiseDistPriorities& aSource, bool aCheckAllExist)
{
    if (&aDest != &aSource) {
        aDest.Clear();
        for (int i = 0; i < aSource.Count(); ++i)
            aDest.Add(aSource[i]);
    }
    if (aCheckAllExist)
        AddMissingItems(aDest);
}

void AssignDefaultPayoutMethods(TPayoutMethodPriority& aList)
{
    aList.Clear();
    for (int m = TEnumTraits<TRetirePayoutMethod>::Low; m <= TEnumTraits<TRetirePayoutMethod>::High; ++m) {
        const auto method = static_cast<TRetirePayoutMethod>(m);
        if (method != rpmAnnuitize && method != rpmTSPAnnuity && method != rpmMarketResponsive)
            aList.Add(method);
    }
}

} // namespace RetireActDistSetup

TTaxNeutralDistSetup::TTaxNeutralDistSetup()
{
    RetireActDistSetup::AssignDefaultPayoutMethods(FPayoutMethodPriority);
}

void TTaxNeutralDistSetup::Assign(const TTaxNeutralDistSetup& aSource)
{
    FPriorities = aSource.FPriorities;
    FPayoutMethodPriority = aSource.FPayoutMethodPriority;
}

void TTaxNeutralDistSetup::Assign(const TRetireTaxNeutralDistConfig& aSource)
{
    FPriorities = aSource.FPriorities;
    FPayoutMethodPriority = aSource.FPayoutMethodPriority;
}

TTaxWiseActTypeDistSetup::TTaxWiseActTypeDistSetup()
{
    for (int m = 0; m < PriorityCount(); ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        RetireActDistSetup::AssignDefaultItems(FPriorities[method], method);
        RetireActDistSetup::AssignDefaultItems(FAllowDists[method], method);
    }
}

void TTaxWiseActTypeDistSetup::Assign(const TTaxWiseActTypeDistSetup& aSource)
{
    for (int m = 0; m < PriorityCount(); ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        RetireActDistSetup::Assign(FPriorities[method], aSource.GetPriority(method), true);
        RetireActDistSetup::Assign(FAllowDists[method], aSource.GetAllowDist(method), false);
    }
}

void TTaxWiseActTypeDistSetup::Assign(const TTaxWiseBaseActTypeDistOrder& aSource)
{
    for (int m = 0; m < PriorityCount(); ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        RetireActDistSetup::Assign(FPriorities[method], aSource.GetPriority(method), true);
        RetireActDistSetup::Assign(FAllowDists[method], aSource.GetAllowDist(method), false);
    }
}
