#pragma once

// Whether a defined-benefit benefit starts before the plan's normal
// requirements are met, by how many months, whether the plan allows it and
// the reduction (percent and annual amount) it costs.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>

class TDBAccount;
class TRetirePersonBase;
class TDBPlanEarlyRetirePenaltyItems;

// Notation of a retirement earlier than the plan allows or without a penalty.
inline constexpr int RETIREMENT_EARLIER_THAN_ALLOWED = 1000;

class TDBEarlyRetire
{
public:
    explicit TDBEarlyRetire(TDBAccount* aAccount);
    virtual ~TDBEarlyRetire() = default;
    TDBEarlyRetire(const TDBEarlyRetire&) = delete;
    TDBEarlyRetire& operator=(const TDBEarlyRetire&) = delete;

    virtual QString Descrip() const { return QString(); }
    virtual void Calculate(TDateTime aRetireDate, TDateTime aBenefitStartDate);
    virtual void Assign(const TDBEarlyRetire& aSource);
    void BeforeCalc() { FCalculated = false; }
    bool Calculated() const { return FCalculated; }

    bool IsEarly();
    bool RetireAllowed() const { return FRetireAllowed; }
    double PenaltyPercent() const { return FPenaltyPercent; }
    Currency PenaltyValue() const { return FPenaltyValue; }
    int MonthsEarly() const { return FMonthsEarly; }

    // Only while the account calculates (plan scripts); otherwise they raise.
    void SetIsEarly(bool aValue);
    void SetMonthsEarly(int aValue);
    void SetRetireAllowed(bool aValue);
    void SetPenaltyPercent(double aValue);
    void SetPenaltyValue(Currency aValue);

    // Months by which the person at aAge with aYOS of service falls short of
    // every normal requirement (0 when one is met).
    int CalcMonthsEarly(double aAge, double aYOS) const;
    double CalcPenaltyPercent(double aAge);

protected:
    // A derived rule's complete answer.
    void StoreResult(bool aRetireAllowed, bool aIsEarly, double aPenaltyPercent, Currency aPenaltyValue, int aMonthsEarly)
    {
        FRetireAllowed = aRetireAllowed;
        FIsEarly = aIsEarly;
        FPenaltyPercent = aPenaltyPercent;
        FPenaltyValue = aPenaltyValue;
        FMonthsEarly = aMonthsEarly;
        FCalculated = true;
    }

    TDBAccount* FAccount;
    TRetirePersonBase* FPerson;

private:
    void CheckScripting() const;
    void AddWarnings();

    bool FCalculated = false;
    bool FRetireAllowed = true;
    bool FIsEarly = false;
    double FPenaltyPercent = 0;
    Currency FPenaltyValue;
    int FMonthsEarly = 0;
};
