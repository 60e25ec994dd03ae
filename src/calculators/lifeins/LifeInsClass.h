#pragma once

// How much life insurance a client needs today: one object per category of
// need, added up by the calculator. Nothing is cached, so a caller may change
// fields and read the needs again at any time.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

class TLifeInsuranceNeedsCalculator;

class TBaseLifeInsNeed
{
public:
    explicit TBaseLifeInsNeed(TLifeInsuranceNeedsCalculator* aLINC) : FLINC(aLINC) {}
    virtual ~TBaseLifeInsNeed() = default;
    virtual Currency GetLifeInsNeeded() const = 0;
    Currency LifeInsNeeded() const { return GetLifeInsNeeded(); }

protected:
    TLifeInsuranceNeedsCalculator* FLINC;
};

class TLifeInsFinalExpenses : public TBaseLifeInsNeed
{
public:
    using TBaseLifeInsNeed::TBaseLifeInsNeed;
    Currency GetLifeInsNeeded() const override { return FinalExpenses + EstateTaxes + FuneralCosts; }

    Currency FinalExpenses;
    Currency EstateTaxes;
    Currency FuneralCosts;
};

class TLifeInsCurrentDebts : public TBaseLifeInsNeed
{
public:
    using TBaseLifeInsNeed::TBaseLifeInsNeed;
    Currency GetLifeInsNeeded() const override { return MortgageBalance + CreditCardBalance + OtherDebets; }

    Currency MortgageBalance;
    Currency CreditCardBalance;
    Currency OtherDebets;
};

class TLifeInsCurrentAssets : public TBaseLifeInsNeed
{
public:
    using TBaseLifeInsNeed::TBaseLifeInsNeed;
    // What is already in place reduces the need.
    Currency GetLifeInsNeeded() const override { return -(LiquidAssets + CurrentLifeIns); }

    Currency LiquidAssets;
    Currency CurrentLifeIns;
};

class TLifeInsIncomeNeeded : public TBaseLifeInsNeed
{
public:
    using TBaseLifeInsNeed::TBaseLifeInsNeed;
    Currency GetLifeInsNeeded() const override;

    int YearsNeeded = 0;
    Currency AnnualAfterTaxIncomeNeed;
    double AnnualIncrease = 0; // percent
};

// One child whose college years the insurance must fund.
class TLifeInsCollegeEducation
{
public:
    explicit TLifeInsCollegeEducation(TLifeInsuranceNeedsCalculator* aLINC) : FLINC(aLINC) {}

    // Start age less the child's whole age today (30/360 years).
    int YearsUntilStart() const;
    Currency LifeInsNeeded() const;

    QString Name;
    TDateTime DOB = 0;
    int CollegeAge = 18;
    int CollegeYears = 4;
    Currency CurrentCollegeCost;

private:
    TLifeInsuranceNeedsCalculator* FLINC;
};

class TLifeInsCollegeEducationList
{
public:
    explicit TLifeInsCollegeEducationList(TLifeInsuranceNeedsCalculator* aLINC) : FLINC(aLINC) {}
    TLifeInsCollegeEducation* Add();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TLifeInsCollegeEducation* operator[](int aIndex) const { return FItems.at(aIndex).get(); }

private:
    TLifeInsuranceNeedsCalculator* FLINC;
    std::vector<std::unique_ptr<TLifeInsCollegeEducation>> FItems;
};

class TLifeInsCollegeFunding : public TBaseLifeInsNeed
{
public:
    explicit TLifeInsCollegeFunding(TLifeInsuranceNeedsCalculator* aLINC) : TBaseLifeInsNeed(aLINC), FChildren(aLINC) {}
    Currency GetLifeInsNeeded() const override;
    TLifeInsCollegeEducationList& Children() { return FChildren; }
    const TLifeInsCollegeEducationList& Children() const { return FChildren; }

    double AnnualIncInCollegeCost = 0; // percent

private:
    TLifeInsCollegeEducationList FChildren;
};

class TLifeInsuranceNeedsCalculator
{
public:
    TLifeInsuranceNeedsCalculator();

    TLifeInsFinalExpenses& FinalExpenses() { return FFinalExpenses; }
    TLifeInsCollegeFunding& CollegeFunding() { return FCollegeFunding; }
    TLifeInsIncomeNeeded& IncomeNeeded() { return FIncomeNeeded; }
    TLifeInsCurrentDebts& CurrentDebts() { return FCurrentDebts; }
    TLifeInsCurrentAssets& CurrentAssets() { return FCurrentAssets; }
    const TLifeInsCollegeFunding& CollegeFunding() const { return FCollegeFunding; }

    Currency TotalLifeInsNeeded() const;

    double AfterTaxROR = 0; // percent; discounts every stream

private:
    TLifeInsFinalExpenses FFinalExpenses;
    TLifeInsCollegeFunding FCollegeFunding;
    TLifeInsIncomeNeeded FIncomeNeeded;
    TLifeInsCurrentDebts FCurrentDebts;
    TLifeInsCurrentAssets FCurrentAssets;
};
