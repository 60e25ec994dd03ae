#include "foundation/model/RetireCalcSettings.h"

void TRetireCalcSettings::Assign(const TRetireCalcSettings& aSource)
{
    if (&aSource == this)
        return;
    FTaxMethod = aSource.FTaxMethod;
    FMarketHitAllowed = aSource.FMarketHitAllowed;
    FMarketHitActive = aSource.FMarketHitActive;
    FMarketHitValue = aSource.FMarketHitValue;
    FMarketHitYearIdx = aSource.FMarketHitYearIdx;
    FIndexContribLimits = aSource.FIndexContribLimits;
    Changed();
}

void TRetireCalcSettings::SetTaxMethod(TRetireTaxMethod aValue) { Store(FTaxMethod, aValue); }
void TRetireCalcSettings::SetMarketHitAllowed(bool aValue) { Store(FMarketHitAllowed, aValue); }
void TRetireCalcSettings::SetMarketHitActive(bool aValue) { Store(FMarketHitActive, aValue); }
void TRetireCalcSettings::SetMarketHitValue(TGapMarketHitValue aValue) { Store(FMarketHitValue, aValue); }
void TRetireCalcSettings::SetMarketHitYearIdx(int aValue) { Store(FMarketHitYearIdx, aValue); }
void TRetireCalcSettings::SetIndexContribLimits(bool aValue) { Store(FIndexContribLimits, aValue); }

void TRetireCalcSettings::Changed()
{
    if (FOnChange)
        FOnChange();
}
