#pragma once

// The yearly contribution limits of one account: its fund type (or custom
// limits) turned into concrete limits for one calendar year and person, and
// the contributions made so far that year.

#include "foundation/model/RetireFundTypes.h"

#include <functional>

class TAnnualContribInfo;
// Called when the fund type of the record changes.
using TAnnualContribChangedEvent = std::function<void(TAnnualContribInfo& aSender)>;

class TAnnualContribInfo
{
public:
    explicit TAnnualContribInfo(TAnnualContribChangedEvent aOnChange = {});
    virtual ~TAnnualContribInfo() = default;
    TAnnualContribInfo(const TAnnualContribInfo&) = delete;
    TAnnualContribInfo& operator=(const TAnnualContribInfo&) = delete;

    // Copies every field but the change handler; no change notification.
    void Assign(const TAnnualContribInfo& aItem);
    void ClearYTDContrib();
    // Multiplies the employee, employer and combined limits by a factor, each rounded to the cent.
    void SetLimitsToPercent(double aPercent);
    // Sets the limits for aYear. aCOLA is a yearly percent.
    void UpdateLimitsForYear(int aYear, int aBirthYear, bool aResetYTDContrib, bool aIncludeCatchup,
                             bool aIncludeAge60Incease, bool aRMDAgeThisYear, double aCOLA);
    // The part of a request that the limits allow, added to the year-to-date amounts.
    Currency GetEEActualContrib(Currency aRequestedContrib, Currency aActBalance);
    Currency GetERActualContrib(Currency aRequestedContrib, Currency aYTDSalary, Currency aActBalance);
    // Stores both amounts, each capped at its annual limit where one applies.
    void SetYTDValues(Currency aYTDEEContrib, Currency aYTDERContrib);

    Currency EEAnnualLimit() const { return FEEAnnualLimit; }
    Currency ERAnnualLimit() const { return FERAnnualLimit; }
    Currency TotalAnnualLimit() const { return FTotalAnnualLimit; }
    Currency MaxActValue() const { return FMaxActValue; }
    Currency YTDEEContrib() const { return FYTDEEContrib; }
    Currency YTDERContrib() const { return FYTDERContrib; }
    Currency YTDTotalContrib() const { return FYTDTotalContrib; }
    Currency AnnualSalaryLimit() const { return FAnnualSalaryLimit; }
    int EOYAge() const { return FEOYAge; }
    Currency RemainingEEContrib() const;
    bool RequiredEOYAge() const;
    QString Description() const;
    virtual bool AllowEEContrib() const;
    virtual bool AllowERContrib() const;

    TBaseRetireFundTypeClass FundClass() const { return FFundClass; }
    void SetFundClass(TBaseRetireFundTypeClass aValue);
    // -9999 without a fund type; an ID no type has leaves the record without one.
    int FundClassID() const;
    void SetFundClassID(int aValue);

    bool IndexContribLimits() const { return FIndexContribLimits; }
    void SetIndexContribLimits(bool aValue) { FIndexContribLimits = aValue; }
    bool IndexERContribLimits() const { return FIndexERContribLimits; }
    void SetIndexERContribLimits(bool aValue) { FIndexERContribLimits = aValue; }
    double MaxActValueCOLA() const { return FMaxActValueCOLA; }
    void SetMaxActValueCOLA(double aValue) { FMaxActValueCOLA = aValue; }

    bool CustomLimits() const { return FCustomLimits; }
    void SetCustomLimits(bool aValue) { FCustomLimits = aValue; }
    quint16 CustomContribLimitYear() const { return FCustomContribLimitYear; }
    void SetCustomContribLimitYear(quint16 aValue) { FCustomContribLimitYear = aValue; }
    bool CustomAllowEEContrib() const { return FCustomAllowEEContrib; }
    void SetCustomAllowEEContrib(bool aValue) { FCustomAllowEEContrib = aValue; }
    bool CustomizeEEContribLimit() const { return FCustomizeEEContribLimit; }
    void SetCustomizeEEContribLimit(bool aValue) { FCustomizeEEContribLimit = aValue; }
    Currency CustomEELimit() const { return FCustomEELimit; }
    void SetCustomEELimit(Currency aValue) { FCustomEELimit = aValue; }
    Currency CustomEECatchupLimit() const { return FCustomEECatchupLimit; }
    void SetCustomEECatchupLimit(Currency aValue) { FCustomEECatchupLimit = aValue; }
    Currency CustomEECatchUpAge60Dollar() const { return FCustomEECatchUpAge60Dollar; }
    void SetCustomEECatchUpAge60Dollar(Currency aValue) { FCustomEECatchUpAge60Dollar = aValue; }
    double CustomEECatchupAge60IncPercent() const { return FCustomEECatchupAge60IncPercent; }
    void SetCustomEECatchupAge60IncPercent(double aValue) { FCustomEECatchupAge60IncPercent = aValue; }
    Currency CustomERLimit() const { return FCustomERLimit; }
    void SetCustomERLimit(Currency aValue) { FCustomERLimit = aValue; }
    // Step the indexed employer limit is rounded down to; 0 means 500.00.
    Currency CustomERLimitStepValue() const { return FCustomERLimitStepValue; }
    void SetCustomERLimitStepValue(Currency aValue) { FCustomERLimitStepValue = aValue; }
    bool CustomAllowERContrib() const { return FCustomAllowERContrib; }
    void SetCustomAllowERContrib(bool aValue) { FCustomAllowERContrib = aValue; }
    bool CustomContribsStopAfterRMDAge() const { return FCustomContribsStopAfterRMDAge; }
    void SetCustomContribsStopAfterRMDAge(bool aValue) { FCustomContribsStopAfterRMDAge = aValue; }
    Currency CustomTotalLimit() const { return FCustomTotalLimit; }
    void SetCustomTotalLimit(Currency aValue) { FCustomTotalLimit = aValue; }

    // The year the higher catch-up of ages 60 to 63 begins.
    static constexpr int Age60CatchUpFirstYear = 2025;

private:
    // Values from the custom fields, the fund type or the fallbacks.
    int EffectiveLimitYear() const;
    Currency EffectiveEELimit(int aYear) const;
    Currency EffectiveCatchUp(int aYear) const;
    Currency EffectiveTotalLimit(int aYear) const;
    Currency EffectiveERLimit() const;
    bool EffectiveStopsAtRMDAge(int aYear) const;
    double IndexFactor(int aYear, int aMinBaseYear, double aCOLA) const;
    Currency Age60CatchUp(int aYear, Currency aCatchUp, double aCOLA) const;

    Currency FYTDEEContrib;
    Currency FYTDERContrib;
    Currency FYTDTotalContrib;
    Currency FEEAnnualLimit;
    Currency FERAnnualLimit;
    Currency FTotalAnnualLimit;
    Currency FMaxActValue;
    TBaseRetireFundTypeClass FFundClass = nullptr;
    TAnnualContribChangedEvent FOnChanged;
    bool FCustomLimits = false;
    quint16 FCustomContribLimitYear = 0;
    Currency FCustomEELimit;
    Currency FCustomEECatchupLimit;
    Currency FCustomEECatchUpAge60Dollar;
    double FCustomEECatchupAge60IncPercent = 0;
    Currency FCustomERLimit;
    Currency FCustomTotalLimit;
    bool FCustomAllowEEContrib = false;
    bool FCustomAllowERContrib = false;
    bool FCustomContribsStopAfterRMDAge = false;
    Currency FAnnualSalaryLimit;
    int FEOYAge = 0;
    double FMaxActValueCOLA = 0;
    bool FIndexContribLimits = false;
    bool FIndexERContribLimits = false;
    bool FCustomizeEEContribLimit = false;
    Currency FCustomERLimitStepValue;
};

class TAnnualSalaryLimit
{
public:
    // The compensation limit of aYear: the first table year's figure before the
    // tables, the published figure within them, and the last figure grown by
    // aCOLA percent a year (rounded down to 500) after them.
    static Currency GetSalaryLimitForYear(int aYear, double aCOLA);
};
