#pragma once

// The user's override of a defined-benefit plan's cost-of-living adjustment,
// for illustration: method, frequency, cap, share of inflation or fixed rate,
// and the sentence reports print about it.

#include "foundation/model/PensionTypes.h"

#include <QString>
#include <functional>

class TDBAccount;

class TDBCOLAConfig
{
public:
    using TChangeEvent = std::function<void()>;

    TDBCOLAConfig(TDBAccount* aAccount, TChangeEvent aOnChange);
    // Copies every setting, not the owner or its event.
    void Assign(const TDBCOLAConfig& aSource);

    TDBCustomCOLAMethod Method() const { return FMethod; }
    void SetMethod(TDBCustomCOLAMethod aValue);
    // 0 every year, 1 every second year, 2 every third year.
    int Frequency() const { return FFrequency; }
    void SetFrequency(int aValue);
    // Only while the plan allows an override.
    bool OverrideCOLA() const;
    void SetOverrideCOLA(bool aValue);
    double MaxCOLA() const { return FMaxCOLA; }
    void SetMaxCOLA(double aValue);
    double PercentOfCOLA() const { return FPercentOfCOLA; }
    void SetPercentOfCOLA(double aValue);
    double FixedRate() const { return FFixedRate; }
    void SetFixedRate(double aValue);

    double EffectiveMaxCOLA() const { return FEffectiveMaxCOLA; }
    double EffectiveFixedRate() const { return FEffectiveFixedRate; }
    double EffectivePercentOfCOLA() const { return FEffectivePercentOfCOLA; }

    QString ReportDescription() const;

private:
    void DoChange();

    TDBAccount* FAccount;
    TChangeEvent FOnChange;
    TDBCustomCOLAMethod FMethod = dbccmInflation;
    int FFrequency = 0;
    bool FOverride = false;
    double FMaxCOLA = 0;
    double FPercentOfCOLA = 100;
    double FEffectiveMaxCOLA = 1.0;
    double FFixedRate = 0;
    double FEffectiveFixedRate = 1.0;
    double FEffectivePercentOfCOLA = 1.0;
};
