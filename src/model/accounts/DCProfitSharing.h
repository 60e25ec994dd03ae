#pragma once

#include "foundation/model/PensionTypes.h"

#include <QString>
#include <memory>
#include <vector>

class TDCProfitSharingEmployerClass
{
public:
    TDCProfitSharingEmployerClass(QString aEmployeeClass, double aPercent)
        : FEmployeeClass(std::move(aEmployeeClass)), FPercent(aPercent) {}
    const QString& EmployeeClass() const { return FEmployeeClass; }
    double Percent() const { return FPercent; }

private:
    QString FEmployeeClass;
    double FPercent;
};

// Employee classes with their profit-sharing percents, in the order added.
class TDCProfitSharingEmployerClasses
{
public:
    TDCProfitSharingEmployerClass& Add(const QString& aEmployeeClass, double aPercent);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDCProfitSharingEmployerClass& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDCProfitSharingEmployerClass* ClassByName(const QString& aEmployeeClass) const;
    double RateByClass(const QString& aEmployeeClass) const;
    const TDCProfitSharingEmployerClass* LowestRate() const;
    bool HasContribValue() const;

private:
    std::vector<std::unique_ptr<TDCProfitSharingEmployerClass>> FItems;
};

// The profit-sharing part of a plan's employer contribution. Percents are percent values.
class TDCProfitSharing
{
public:
    // Copies method, flat percent, maximum and classes; the Social Security
    // integration settings stay the plan's own.
    void Assign(const TDCProfitSharing& aItem);
    bool HasContrib() const;

    TDCProfitSharingEmployerClasses& EmployeeClasses() { return FEmployeeClasses; }
    const TDCProfitSharingEmployerClasses& EmployeeClasses() const { return FEmployeeClasses; }

    double FlatPercent = 0;
    double MaxDollar = 0;
    TEmployerProfitSharingMethod Method = epsmNone;
    double SSICustomPercent = 0;
    TDCERProfitSharingSSIMethod SSIMethod = depsssimNone;

private:
    TDCProfitSharingEmployerClasses FEmployeeClasses;
};
