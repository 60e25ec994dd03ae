#pragma once

// The calculation settings of one analysis, owned by its account manager.
// Only the settings the engine reads so far; every setter that changes a value
// calls the change callback.

#include "foundation/model/PensionTypes.h"

#include <functional>

class TRetireCalcSettings
{
public:
    using TChangeEvent = std::function<void()>;

    explicit TRetireCalcSettings(TChangeEvent aOnChange = {}) : FOnChange(std::move(aOnChange)) {}
    TRetireCalcSettings(const TRetireCalcSettings&) = delete;
    TRetireCalcSettings& operator=(const TRetireCalcSettings&) = delete;

    // Copies every setting, then reports one change.
    void Assign(const TRetireCalcSettings& aSource);

    TRetireTaxMethod TaxMethod() const { return FTaxMethod; }
    void SetTaxMethod(TRetireTaxMethod aValue);
    bool MarketHitAllowed() const { return FMarketHitAllowed; }
    void SetMarketHitAllowed(bool aValue);
    bool MarketHitActive() const { return FMarketHitActive; }
    void SetMarketHitActive(bool aValue);
    TGapMarketHitValue MarketHitValue() const { return FMarketHitValue; }
    void SetMarketHitValue(TGapMarketHitValue aValue);
    // 0.00, 0.05 ... 0.50 for the steps of MarketHitValue.
    double MarketHitPercent() const { return 0.05 * static_cast<int>(FMarketHitValue); }
    // Years after the first retirement; 0 or less means at the first retirement.
    int MarketHitYearIdx() const { return FMarketHitYearIdx; }
    void SetMarketHitYearIdx(int aValue);
    bool IndexContribLimits() const { return FIndexContribLimits; }
    void SetIndexContribLimits(bool aValue);

private:
    void Changed();
    template <typename T>
    void Store(T& aField, T aValue)
    {
        if (aField == aValue)
            return;
        aField = aValue;
        Changed();
    }

    TChangeEvent FOnChange;
    TRetireTaxMethod FTaxMethod = rtmNone;
    bool FMarketHitAllowed = false;
    bool FMarketHitActive = false;
    TGapMarketHitValue FMarketHitValue = mhvZero;
    int FMarketHitYearIdx = 0;
    bool FIndexContribLimits = false;
};
