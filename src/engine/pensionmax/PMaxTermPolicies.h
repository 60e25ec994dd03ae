#pragma once

// Term policies the adviser enters for a member, and the term insurance a
// calculation finds for each of them.

#include "engine/pensionmax/PMaxSpouseValues.h"

#include <QString>
#include <memory>
#include <vector>

class TPMaxBaseTermPolicy
{
public:
    virtual ~TPMaxBaseTermPolicy() = default;
    void Assign(const TPMaxBaseTermPolicy& aPolicy);

    QString Name;
    // Years.
    int Term = 0;
    // Spouse's age, calendar year and date of the month the policy ends;
    // -1 when that lies after the last spouse month.
    double EndSpousesAge = -1;
    double EndYear = -1;
    TDateTime EndDate = -1;
};

class TPenMaxTermPolicy : public TPMaxBaseTermPolicy
{
public:
    TPenMaxTermPolicy(const QString& aName, int aTerm);
    void Assign(const TPenMaxTermPolicy& aPolicy);
    bool IsActive() const { return _StartIdx < _EndIdx; }

    // Its own end date, worked out before each calculation.
    TDateTime OwnEndDate = 0;
    TPMaxSpouseValuesList Months;
    int _StartIdx = 0;
    int _EndIdx = -1;
};

class TPenMaxTermPolicies
{
public:
    int Count() const { return int(FItems.size()); }
    TPenMaxTermPolicy& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TPenMaxTermPolicy& Add(const QString& aName, int aTerm);
    void Assign(const TPenMaxTermPolicies& aPolicies);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex);
    int IndexOfName(const QString& aName) const;
    void Init();
    // By term, equal terms by name in the locale's order ignoring case.
    void Sort();
    int ActivePolicyCount() const;
    TPenMaxTermPolicy* GetActivePolicies(int aIndex) const;
    TPenMaxTermPolicy* LastActivePolciy() const;

private:
    std::vector<std::unique_ptr<TPenMaxTermPolicy>> FItems;
};

class TPMaxTermInsurancePolicy : public TPMaxBaseTermPolicy
{
public:
    void Assign(const TPMaxTermInsurancePolicy& aPolicy);
    Currency Insurance;
};

class TPMaxTermInsurancePolicies
{
public:
    int Count() const { return int(FItems.size()); }
    TPMaxTermInsurancePolicy& Items(int aIndex) const { return *FItems.at(size_t(aIndex)); }
    TPMaxTermInsurancePolicy& Add();
    void Add(const TPMaxTermInsurancePolicies& aPolicies);
    void Assign(const TPMaxTermInsurancePolicies& aPolicies);
    void Clear() { FItems.clear(); }
    void SortByTerm();
    TPMaxTermInsurancePolicy* ByName(const QString& aName) const;
    Currency TotalIns() const;
    // The policies still running on aDate.
    Currency InsForDate(TDateTime aDate) const;

private:
    std::vector<std::unique_ptr<TPMaxTermInsurancePolicy>> FItems;
};
