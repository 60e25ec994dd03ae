#include "calculators/seventy_two_t/Seventy2Calc.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/LifeTables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Yearly probability of death by age 1 to 116 (116 is certain death).
constexpr std::array<float, 116> MortalityQ = {
    0.001982F, 0.000802F, 0.000433F, 0.000337F, 0.000284F, 0.000248F, 0.000221F, 0.000201F, 0.000222F, 0.000241F,
    0.000259F, 0.000277F, 0.000292F, 0.000306F, 0.000318F, 0.000331F, 0.000344F, 0.000359F, 0.000375F, 0.000392F,
    0.000411F, 0.000432F, 0.000454F, 0.000476F, 0.000501F, 0.000524F, 0.000547F, 0.000567F, 0.000584F, 0.000598F,
    0.000608F, 0.000615F, 0.000619F, 0.000622F, 0.000625F, 0.000629F, 0.000636F, 0.000657F, 0.000696F, 0.000749F,
    0.000818F, 0.000904F, 0.001007F, 0.00113F,  0.00127F,  0.001426F, 0.001597F, 0.001783F, 0.001979F, 0.002187F,
    0.002409F, 0.002646F, 0.002896F, 0.003167F, 0.003453F, 0.003754F, 0.004069F, 0.004398F, 0.004736F, 0.005101F,
    0.005509F, 0.005975F, 0.006512F, 0.007137F, 0.007854F, 0.00867F,  0.009591F, 0.01062F,  0.011778F, 0.013072F,
    0.014519F, 0.016139F, 0.01795F,  0.019958F, 0.022198F, 0.024699F, 0.027484F, 0.030582F, 0.03401F,  0.037807F,
    0.04201F,  0.046652F, 0.051766F, 0.057392F, 0.063583F, 0.070397F, 0.077892F, 0.086124F, 0.095238F, 0.105068F,
    0.115518F, 0.126487F, 0.137876F, 0.149419F, 0.161176F, 0.173067F, 0.185008F, 0.19692F,  0.210337F, 0.224861F,
    0.241017F, 0.259334F, 0.280356F, 0.303142F, 0.329482F, 0.359886F, 0.394865F, 0.434933F, 0.480599F, 0.532376F,
    0.590774F, 0.656307F, 0.729484F, 0.810817F, 0.900819F, 1.0F};
constexpr int LastFactorAge = 115;
constexpr int LastLifeAge = 120;

Currency Cents(long double aValue) { return CentsHalfEven(aValue); }

} // namespace

void TSeventy2Calc::SetDOB(TDateTime aValue)
{
    if (aValue != FDOB) {
        FDOB = aValue;
        FChanged = true;
    }
}

void TSeventy2Calc::SetActValue(Currency aValue) { FActValue = aValue; }

void TSeventy2Calc::SetDistAmount(Currency aValue)
{
    if (aValue != FDistAmount) {
        FDistAmount = aValue;
        FChanged = true;
    }
}

void TSeventy2Calc::SetIntRate(double aValue)
{
    if (aValue != FIntRate) {
        FIntRate = aValue;
        FChanged = true;
    }
}

void TSeventy2Calc::SetCalcMethod(T72tCalcMethod aValue)
{
    if (aValue != FCalcMethod) {
        FCalcMethod = aValue;
        FChanged = true;
    }
}

void TSeventy2Calc::SetIncomeRequired(double aValue)
{
    if (std::abs(aValue - FIncomeRequired) > 0.01) {
        FIncomeRequired = aValue;
        FChanged = true;
    }
}

Currency TSeventy2Calc::DistByLifeExpect()
{
    Calculate();
    return FDistByLifeExpect;
}

Currency TSeventy2Calc::DistAmortized()
{
    Calculate();
    return FDistAmortized;
}

Currency TSeventy2Calc::DistAnnuitized()
{
    Calculate();
    return FDistAnnuitized;
}

float TSeventy2Calc::LifeExpect()
{
    Calculate();
    return FLifeExpect;
}

float TSeventy2Calc::CalcAnnuityFactor(int aAge, float aRate)
{
    if (aAge < 0 || aAge > LastFactorAge)
        return 0;
    const float v = 1.0F / (1.0F + aRate);
    float survival = 1;
    float discount = 1;
    float factor = 1;
    for (int k = aAge + 1; k <= LastFactorAge; ++k) {
        survival *= 1.0F - MortalityQ[static_cast<std::size_t>(k - 1)];
        discount *= v;
        factor += survival * discount;
    }
    return factor;
}

void TSeventy2Calc::Calculate()
{
    if (!FChanged)
        return;
    // Ages run to the end of the year the series begins in.
    const TDateTime refDate = DateTime::EncodeDate(Clock::CurrentYear(), 12, 30);
    double years = CalculateAge(FDOB, refDate);
    if (FDOB > refDate)
        years = -years;
    const int age = static_cast<int>(std::trunc(static_cast<float>(years)));
    // The published table value, in full precision for the arithmetic.
    const double life = LifeTables().SingleLife.At(std::clamp(age, 0, LastLifeAge));
    FLifeExpect = static_cast<float>(life);
    if (life < 0) {
        FDistByLifeExpect = FDistAmortized = FDistAnnuitized = Currency();
        FAnnuityRate = 0;
    } else {
        const double r = FIntRate * 0.01;
        FAnnuityRate = life <= 0 ? 1.0 : CalcAnnuityFactor(age, static_cast<float>(r));
        const long double l = life;
        if (FCalcMethod == T72tCalcMethod::s2tcmCalcBalance) {
            const long double income = FIncomeRequired;
            FDistByLifeExpect = Cents(l * income);
            const long double pv = std::abs(r) <= 0.000001
                                       ? l * income / (1 + l * r)
                                       : income * (1 - std::pow(1.0L + r, -l)) / r;
            FDistAmortized = Cents(pv);
            FDistAnnuitized = Cents(FAnnuityRate * income);
        } else {
            const long double balance = FDistAmount.ToExtended();
            FDistByLifeExpect = l > 0 ? Cents(balance / l) : Currency();
            if (FIntRate > 0 && l > 0)
                FDistAmortized = RoundCurrencyToCents(Currency(balance * r / (1 - std::pow(1.0L + r, -l))));
            else
                FDistAmortized = FDistByLifeExpect;
            // Kept to the ten-thousandth, as the annuity method publishes it.
            FDistAnnuitized = FAnnuityRate > 0 ? Currency(balance / FAnnuityRate) : Currency();
        }
    }
    FChanged = false;
    if (OnCalculate)
        OnCalculate(*this);
}
