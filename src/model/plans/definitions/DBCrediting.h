#pragma once

// The benefit crediting of a defined-benefit plan: one crediting method per
// range of employment dates, its tiers by age, service, age plus service or
// date of employment, its age grid, its Social Security integration, and the
// final-average-salary settings that go with it.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <memory>
#include <vector>

class TBenefitCreditingItem
{
public:
    double Crediting = 0;
    double Ending = 0;
    double BaseCrediting = 0;
};

class TDBCrediting;

// Tiers sorted by Ending, ties by Crediting.
class TBenefitCreditingItems
{
public:
    explicit TBenefitCreditingItems(const TDBCrediting* aCrediting) : FCrediting(aCrediting) {}
    void Add(double aEnding, double aCrediting, double aBaseCrediting);
    // The first tier that holds the value, or the last tier beyond them all.
    const TBenefitCreditingItem* GetHighTier(double aHighValue) const;
    void Assign(const TBenefitCreditingItems& aItems) { FItems = aItems.FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBenefitCreditingItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    const TDBCrediting* FCrediting;
    std::vector<TBenefitCreditingItem> FItems;
};

class TDBPlanISSCrediting
{
public:
    // The integration level of a retirement year: the averaged wage bases,
    // the plan's percent of them, rounded to the plan's step.
    Currency FinalAvgSSIL(int aYear) const;

    double BelowCrediting = 0;
    double AboveCrediting = 0;
    double Factor = 0;
    bool UseRetireYear = false;
    int Years = 0;
    bool Round = false;
    double RoundValue = 0;
    TDBSSIFirstTierMethod FirstTierMethod = dbssiftmIncomeBelowSSIL;
    bool LimitFASYears = false;
    int MaxFASYears = 0;
};

class TDBCreditingYOSTier
{
public:
    double Crediting = 0;
    int YOS = 0;
    bool IsNull = true;
};

class TDBCreditingAge
{
public:
    int Age = 0;
    std::vector<TDBCreditingYOSTier> Years;
    void Add(int aYOS, double aCrediting) { Years.push_back({aCrediting, aYOS, false}); }
    void AddNull(int aYOS) { Years.push_back({0, aYOS, true}); }
    const TDBCreditingYOSTier* ByYOS(int aYOS) const;
};

class TDBCreditingAgeTable
{
public:
    void Clear() { Ages.clear(); }
    TDBCreditingAge& AddAge(int aAge);
    const TDBCreditingAge* ByAge(int aAge) const;

    int MaxAge = 0;
    int MinAge = 0;
    int MinYOS = 0;
    int MaxYOS = 0;
    double AddCreditingYOS = 0;
    double MaxCrediting = 0;
    std::vector<TDBCreditingAge> Ages;
};

class TDBCrediting
{
public:
    TDBCrediting() : Tiers(this) {}
    TDBCrediting(const TDBCrediting&) = delete;
    TDBCrediting& operator=(const TDBCrediting&) = delete;

    void Clear() { Tiers.Clear(); }
    void Assign(const TDBCrediting& aCrediting);

    // Each raises ERetirePlanException when the method does not take such tiers.
    void AddAgeCrediting(double aEnding, double aCrediting);
    void AddYOSCrediting(double aEnding, double aCrediting);
    void AddYOSTierWithBase(double aEnding, double aCrediting, double aBaseCrediting);
    void AddDOECrediting(TDateTime aEnding, double aCrediting);
    void AddAgePlusYOS(double aEnding, double aCrediting);

    int FASYears() const { return FFASYears; }
    void SetFASYears(int aValue);
    double FASYearsInverse() const { return FFASYearsInverse; }

    TDBPlanISSCrediting SSIL;
    TDBPlanCreditingMethod CreditingMethod = dbcmNone;
    TBenefitCreditingItems Tiers;
    TDBCreditingProrateMethod ProrateMethod = dbprmTruncate;
    bool AllowFractionalYears = false;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    TDBCreditingAgeTable AgeGrid;
    TDBFASLimitMethod FASLimitMethod = faslmNone;
    Currency FASLimitValue;
    double FASLimitCOLA = 0;
    int FASLimitBaseYear = 0;
    double FASLimitRoundFactor = 1;
    double MaxPercent = 0;
    Currency MaxAnnualBenefitDollar;
    bool HasStartDate = false;
    bool HasEndDate = false;
    bool ShowFAS = false;
    int FASVerbiage = 0;
    bool FASConsecutive = false;
    TValueLimitMethod CreditingUpperLimitMethod = vlmInclude;

private:
    int FFASYears = 0;
    double FFASYearsInverse = 1;
};

class TDBCreditingList
{
public:
    TDBCrediting& Add();
    void Clear() { FItems.clear(); }
    void Assign(const TDBCreditingList& aItems);
    int Count() const { return static_cast<int>(FItems.size()); }
    TDBCrediting& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // The method in force for a date of employment, or null.
    TDBCrediting* GetCreditingMethodForDOEDate(TDateTime aDOE) const;

    int CreditingDateMethod = 0;
    bool ScriptAllowsDateYOSMethod = false;

private:
    std::vector<std::unique_ptr<TDBCrediting>> FItems;
};
