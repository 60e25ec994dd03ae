#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/Lifetime.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

ZARQ_DECLARE_EXCEPTION(EEEContribError, Exception)

// Whether a value beyond the last tier gets nothing (true) or the last tier's rate.
// Tracked: a tier list made over a configuration works on without it once it is gone.
class TEEContribTierConfig : public TLifetimeTracked
{
public:
    bool CapLastYear = false;
    void Assign(const TEEContribTierConfig& aSource) { CapLastYear = aSource.CapLastYear; }
};

class TEEContribTierItem
{
public:
    TEEContribTierItem(double aHigh, double aPercent) : FHigh(aHigh), FPercent(aPercent) {}
    void Assign(const TEEContribTierItem& aSource) { *this = aSource; }
    // A negative bound means no upper bound.
    double High() const { return FHigh; }
    double Percent() const { return FPercent; }

private:
    double FHigh;
    double FPercent;
};

// Tiers in ascending order of their bounds, unbounded tiers last.
class TEEContribTierItems
{
public:
    explicit TEEContribTierItems(TEEContribTierConfig* aConfig) : FConfig(aConfig) {}
    void Clear() { FItems.clear(); }
    // Copies the tiers, not the option.
    void Assign(const TEEContribTierItems& aItems);
    TEEContribTierItem& Add(double aHigh, double aPercent);
    // As Add for each (high, percent) in turn, with one sort for all: for readers of many tiers.
    void AddAll(const std::vector<std::pair<double, double>>& aTiers);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TEEContribTierItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    // Ages are exclusive bounds; service and dates inclusive ones.
    double GetEmploymentAgePercentContrib(double aEmploymentAge) const;
    double GetContribAgePercentContrib(double aAge) const;
    double GetYOSPercentContrib(double aYOS) const;
    double GetEmploymentDatePercentContrib(TDateTime aDOE) const;
    // The dated rate in force at a date; 0 before the first.
    double GetDatePercentContrib(TDateTime aDate) const;
    double GetTieredIncomePercentContrib(Currency aYTDSalary, Currency aSalary) const;
    // The marginal tier rates on the part of the income the paycheck adds.
    Currency GetTieredIncomeContrib(Currency aYTDSalary, Currency aSalary) const;
    Currency GetMTDSalaryContrib(Currency aMTDSalary, Currency aSalary) const;

private:
    double NoTierPercent() const;
    Currency Cumulative(Currency aIncome) const;
    TTrackedPtr<TEEContribTierConfig> FConfig;
    std::vector<std::unique_ptr<TEEContribTierItem>> FItems;
};

// A service band with its income tiers.
class TEEContribYOSIncomeTier
{
public:
    TEEContribYOSIncomeTier(TEEContribTierConfig* aConfig, int aMaxYOS) : FTiers(aConfig), FMaxYOS(aMaxYOS) {}
    void Assign(const TEEContribYOSIncomeTier& aSource);
    TEEContribTierItems& Tiers() { return FTiers; }
    const TEEContribTierItems& Tiers() const { return FTiers; }
    int MaxYOS() const { return FMaxYOS; }

private:
    TEEContribTierItems FTiers;
    int FMaxYOS;
};

// Service bands in the order added.
class TEEContribYOSIncomeTiers
{
public:
    explicit TEEContribYOSIncomeTiers(TEEContribTierConfig* aConfig) : FConfig(aConfig) {}
    TEEContribYOSIncomeTier& Add(int aMaxYOS);
    void Assign(const TEEContribYOSIncomeTiers& aItems);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TEEContribYOSIncomeTier& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TEEContribYOSIncomeTier* ByExactYOS(int aMaxYOS) const;
    TEEContribYOSIncomeTier* ByYOS(int aYOS) const;
    int IndexByYOS(double aYOS) const;
    Currency GetTieredYOSIncomeContrib(int aYOS, Currency aYTDSalary, Currency aSalary) const;
    // Money, despite the name.
    Currency GetTieredYOSIncomePercentContrib(int aYOS, Currency aYTDSalary, Currency aSalary) const;

private:
    TTrackedPtr<TEEContribTierConfig> FConfig;
    std::vector<std::unique_ptr<TEEContribYOSIncomeTier>> FItems;
};

using TGetCustomCalcTypeActive = std::function<bool(void* aSender, TCustomPensionCalcTypes aCalcType)>;
// A note for the account's messages.
using TEEContribMessageEvent = std::function<void(const QString& aMessage)>;

// A plan's employee contribution rule.
class TEEContrib
{
public:
    TEEContrib();
    ~TEEContrib();
    TEEContrib(const TEEContrib&) = delete;
    TEEContrib& operator=(const TEEContrib&) = delete;

    // Copies the rule, not the handlers.
    void Assign(const TEEContrib& aSource);
    void ClearPreTaxTiers() { FTieredContribs->Clear(); }
    void Clear();

    bool PaycheckHasContribution(int aPaycheckInYear) const;
    bool HasEEPlanContrib1(TDateTime aDOE, TDateTime aContribDate) const;
    double PreTaxPercentContrib(Currency aYTDSalary, Currency aSalary, TDateTime aDOE, double aDOEAge,
        TDateTime aContribDate, double aContribAge, double aYOS) const;
    Currency PreTaxDollarContrib(Currency aYTDSalary, Currency aSalary, TDateTime aDOE, double aDOEAge,
        TDateTime aContribDate, double aContribAge, double aYOS) const;
    double AfterTaxPercentContrib(Currency) const { return AfterTaxPercent; }
    Currency AfterTaxDollarContrib(Currency aSalary) const;
    Currency TotalContribution(Currency aYTDSalary, Currency aSalary, TDateTime aDOE, double aDOEAge,
        TDateTime aContribDate, double aContribAge, double aYOS) const;

    bool RequiresDOE() const
    {
        return PreTaxMethod == ptmEmploymentAge || PreTaxMethod == ptmEmploymentYOS || PreTaxMethod == ptmEmploymentDate;
    }
    bool PreTaxContribRequiresEmploymentAge() const { return PreTaxMethod == ptmEmploymentAge; }
    bool PreTaxContribRequiresYOS() const { return PreTaxMethod == ptmEmploymentYOS; }
    bool PreTaxContribRequiresContribAge() const { return PreTaxMethod == ptmContribAge; }

    TEEContribYOSIncomeTiers& YOSIncomeTiers() { return *FYOSIncomeTiers; }
    const TEEContribYOSIncomeTiers& YOSIncomeTiers() const { return *FYOSIncomeTiers; }
    TEEContribTierItems& TieredContribs() { return *FTieredContribs; }
    const TEEContribTierItems& TieredContribs() const { return *FTieredContribs; }
    TIntegerList& SkipPaycheckDepSchedule() { return FSkipPaycheckDepSchedule; }
    TEEContribTierConfig& Config() { return *FConfig; }
    bool CapLastYear() const { return FConfig->CapLastYear; }
    void SetCapLastYear(bool aValue) { FConfig->CapLastYear = aValue; }

    TGetCustomCalcTypeActive OnGetCustomCalcTypeActive;
    TEEContribMessageEvent OnMessage;

    double AfterTaxPercent = 0;
    TDBPreTaxContribMethod PreTaxMethod = ptmNone;
    double PreTaxPercent = 0;
    bool Mandatory = false;
    bool AllowElective = false;
    double DollarOffset = 0;
    bool RateChanges = false;
    bool PromptForContrib = false;
    double AddPercentContribAboveSSIL = 0;
    Currency DollarContrib;

private:
    void CheckOverrideHook() const;

    std::unique_ptr<TEEContribTierConfig> FConfig;
    std::unique_ptr<TEEContribYOSIncomeTiers> FYOSIncomeTiers;
    std::unique_ptr<TEEContribTierItems> FTieredContribs;
    TIntegerList FSkipPaycheckDepSchedule;
};
