#pragma once

// Social Security integration crediting of a defined-benefit account: the part
// of the final average salary up to the integration level earns one crediting
// percent per year of service, the part above it another.

#include "foundation/types/Currency.h"

class TDBAccount;
class TDBPlanISSCrediting;

class TDBActISSCrediting
{
public:
    explicit TDBActISSCrediting(TDBAccount* aDBAccount) : FDBAct(aDBAccount) {}
    void Assign(const TDBActISSCrediting& aItem);
    void Calculate();

    double YOS() const;
    Currency BelowIncome() const;
    Currency AboveIncome() const;
    Currency BelowValue() const;
    Currency AboveValue() const;
    Currency FinalAvgSSIL() const;
    static Currency SSILForYear(int aYear);
    Currency SSILForRetirement() const;

    double CreditingFactorBelow() const { return FCreditingFactorBelow; }
    double CreditingFactorAbove() const { return FCreditingFactorAbove; }
    double BelowPercent() const { return FBelowPercent; }
    void SetBelowPercent(double aValue) { FBelowPercent = aValue; }
    double AbovePercent() const { return FAbovePercent; }
    void SetAbovePercent(double aValue) { FAbovePercent = aValue; }
    Currency SSIL() const { return FSSIL; }
    // Only while the account calculates (a plan script sets it).
    void SetSSIL(Currency aValue);
    Currency FactoredSSIL() const { return FFactoredSSIL; }
    Currency TotalValue() const { return FTotalValue; }
    void SetTotalValue(Currency aValue) { FTotalValue = aValue; }

private:
    const TDBPlanISSCrediting* PlanISS() const;

    TDBAccount* FDBAct;
    double FCreditingFactorBelow = -1;
    double FCreditingFactorAbove = -1;
    double FBelowPercent = -1;
    double FAbovePercent = -1;
    Currency FSSIL;
    Currency FFactoredSSIL;
    Currency FTotalValue;
};
