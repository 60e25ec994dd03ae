#pragma once

// Substantially equal periodic payments under IRC 72(t): the annual amount (or
// the balance it needs) by the required-minimum-distribution, amortization and
// annuitization methods, for one person, from today's age.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <functional>

enum class T72tCalcMethod { s2tcmCalcIncome = 0, s2tcmCalcBalance = 1 };

class TSeventy2Calc
{
public:
    using TNotifyEvent = std::function<void(TSeventy2Calc& aSender)>;

    TNotifyEvent OnCalculate;

    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aValue);
    // Kept for the window; the calculation does not read it.
    Currency ActValue() const { return FActValue; }
    void SetActValue(Currency aValue);
    Currency DistAmount() const { return FDistAmount; }
    void SetDistAmount(Currency aValue);
    // Percent: 7.5 is 7.5 %.
    double IntRate() const { return FIntRate; }
    void SetIntRate(double aValue);
    T72tCalcMethod CalcMethod() const { return FCalcMethod; }
    void SetCalcMethod(T72tCalcMethod aValue);
    double IncomeRequired() const { return FIncomeRequired; }
    void SetIncomeRequired(double aValue);

    // The factor of the last calculation; read a result first for the current inputs.
    double AnnuityRate() const { return FAnnuityRate; }
    Currency DistByLifeExpect();
    Currency DistAmortized();
    Currency DistAnnuitized();
    float LifeExpect();

    void Calculate();

    // Present value of 1 a year from aAge + 1 to 115 plus the first payment in
    // full, on the program's unisex mortality table, in single precision.
    static float CalcAnnuityFactor(int aAge, float aRate);

private:
    TDateTime FDOB = 0;
    Currency FActValue;
    Currency FDistAmount;
    double FIntRate = 0;
    double FAnnuityRate = 0;
    bool FChanged = true;
    Currency FDistByLifeExpect;
    Currency FDistAmortized;
    Currency FDistAnnuitized;
    float FLifeExpect = 0;
    T72tCalcMethod FCalcMethod = T72tCalcMethod::s2tcmCalcIncome;
    double FIncomeRequired = 0;
};
