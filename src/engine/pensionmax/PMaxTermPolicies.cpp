#include "engine/pensionmax/PMaxTermPolicies.h"

#include <QCollator>
#include <algorithm>

void TPMaxBaseTermPolicy::Assign(const TPMaxBaseTermPolicy& aPolicy)
{
    Name = aPolicy.Name;
    Term = aPolicy.Term;
    EndSpousesAge = aPolicy.EndSpousesAge;
    EndYear = aPolicy.EndYear;
    EndDate = aPolicy.EndDate;
}

TPenMaxTermPolicy::TPenMaxTermPolicy(const QString& aName, int aTerm)
{
    Name = aName;
    Term = aTerm;
}

void TPenMaxTermPolicy::Assign(const TPenMaxTermPolicy& aPolicy)
{
    TPMaxBaseTermPolicy::Assign(aPolicy);
    OwnEndDate = aPolicy.OwnEndDate;
    Months.Assign(aPolicy.Months);
}

TPenMaxTermPolicy& TPenMaxTermPolicies::Add(const QString& aName, int aTerm)
{
    FItems.push_back(std::make_unique<TPenMaxTermPolicy>(aName, aTerm));
    return *FItems.back();
}

void TPenMaxTermPolicies::Assign(const TPenMaxTermPolicies& aPolicies)
{
    if (&aPolicies == this)
        return;
    Clear();
    for (const auto& p : aPolicies.FItems)
        Add(p->Name, p->Term).Assign(*p);
}

void TPenMaxTermPolicies::Delete(int aIndex)
{
    if (aIndex >= 0 && aIndex < Count())
        FItems.erase(FItems.begin() + aIndex);
}

int TPenMaxTermPolicies::IndexOfName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Name.compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TPenMaxTermPolicies::Init()
{
    for (const auto& p : FItems)
        p->OwnEndDate = 0;
}

void TPenMaxTermPolicies::Sort()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(FItems.begin(), FItems.end(), [&](const auto& a, const auto& b) {
        if (a->Term != b->Term)
            return a->Term < b->Term;
        return collator.compare(a->Name, b->Name) < 0;
    });
}

int TPenMaxTermPolicies::ActivePolicyCount() const
{
    return int(std::count_if(FItems.begin(), FItems.end(), [](const auto& p) { return p->IsActive(); }));
}

TPenMaxTermPolicy* TPenMaxTermPolicies::GetActivePolicies(int aIndex) const
{
    for (const auto& p : FItems)
        if (p->IsActive() && aIndex-- == 0)
            return p.get();
    return nullptr;
}

TPenMaxTermPolicy* TPenMaxTermPolicies::LastActivePolciy() const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->IsActive())
            return it->get();
    return nullptr;
}

void TPMaxTermInsurancePolicy::Assign(const TPMaxTermInsurancePolicy& aPolicy)
{
    TPMaxBaseTermPolicy::Assign(aPolicy);
    Insurance = aPolicy.Insurance;
}

TPMaxTermInsurancePolicy& TPMaxTermInsurancePolicies::Add()
{
    FItems.push_back(std::make_unique<TPMaxTermInsurancePolicy>());
    return *FItems.back();
}

void TPMaxTermInsurancePolicies::Add(const TPMaxTermInsurancePolicies& aPolicies)
{
    for (const auto& p : aPolicies.FItems)
        Add().Assign(*p);
}

void TPMaxTermInsurancePolicies::Assign(const TPMaxTermInsurancePolicies& aPolicies)
{
    if (&aPolicies == this)
        return;
    Clear();
    Add(aPolicies);
}

void TPMaxTermInsurancePolicies::SortByTerm()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->Term < b->Term; });
}

TPMaxTermInsurancePolicy* TPMaxTermInsurancePolicies::ByName(const QString& aName) const
{
    for (const auto& p : FItems)
        if (p->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Currency TPMaxTermInsurancePolicies::TotalIns() const
{
    Currency sum;
    for (const auto& p : FItems)
        sum += p->Insurance;
    return sum;
}

Currency TPMaxTermInsurancePolicies::InsForDate(TDateTime aDate) const
{
    Currency sum;
    for (const auto& p : FItems)
        if (p->EndDate != -1 && p->EndDate >= aDate)
            sum += p->Insurance;
    return sum;
}
