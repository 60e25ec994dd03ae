#include "model/accounts/DCProfitSharing.h"

#include <algorithm>

TDCProfitSharingEmployerClass& TDCProfitSharingEmployerClasses::Add(const QString& aEmployeeClass, double aPercent)
{
    FItems.push_back(std::make_unique<TDCProfitSharingEmployerClass>(aEmployeeClass, aPercent));
    return *FItems.back();
}

const TDCProfitSharingEmployerClass* TDCProfitSharingEmployerClasses::ClassByName(const QString& aEmployeeClass) const
{
    for (const auto& c : FItems)
        if (c->EmployeeClass().compare(aEmployeeClass, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

double TDCProfitSharingEmployerClasses::RateByClass(const QString& aEmployeeClass) const
{
    const TDCProfitSharingEmployerClass* c = ClassByName(aEmployeeClass);
    return c ? c->Percent() : 0;
}

const TDCProfitSharingEmployerClass* TDCProfitSharingEmployerClasses::LowestRate() const
{
    const TDCProfitSharingEmployerClass* lowest = nullptr;
    for (const auto& c : FItems)
        if (!lowest || c->Percent() < lowest->Percent())
            lowest = c.get();
    return lowest;
}

bool TDCProfitSharingEmployerClasses::HasContribValue() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& c) { return c->Percent() > 0; });
}

void TDCProfitSharing::Assign(const TDCProfitSharing& aItem)
{
    if (&aItem == this)
        return;
    Method = aItem.Method;
    FlatPercent = aItem.FlatPercent;
    MaxDollar = aItem.MaxDollar;
    FEmployeeClasses.Clear();
    for (int i = 0; i < aItem.FEmployeeClasses.Count(); ++i)
        FEmployeeClasses.Add(aItem.FEmployeeClasses.Items(i).EmployeeClass(), aItem.FEmployeeClasses.Items(i).Percent());
}

bool TDCProfitSharing::HasContrib() const
{
    switch (Method) {
    case epsmFlatRate: return FlatPercent > 0;
    case epsmEmployeeClass: return FEmployeeClasses.HasContribValue();
    default: return false;
    }
}
