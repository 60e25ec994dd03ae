#include "model/tax/timevalue/TimeValue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double NearZero = 1e-6L;
constexpr int MaxRateSteps = 1000;

// (1 + r)^n, as exp(n ln(1 + r)).
long double Growth(long double r, long double n) { return std::exp(n * std::log1p(r)); }

} // namespace

long double CalcFutureValue(long double aRate, long double aNPeriods, long double aPayment,
                            long double aPresentValue, long double aPaymentTime)
{
    const long double f = Growth(aRate, aNPeriods);
    if (std::fabs(aRate) < NearZero)
        return -aPayment * aNPeriods * (1 + aRate * (aNPeriods - 1) / 2) * (1 + aRate * aPaymentTime)
               - aPresentValue * f;
    return aPayment * (1 - f) * (aPaymentTime + 1 / aRate) - aPresentValue * f;
}

long double CalcPresentValue(long double aRate, long double aNPeriods, long double aPayment,
                             long double aFutureValue, long double aPaymentTime)
{
    if (std::fabs(aRate) > NearZero) {
        const long double f = Growth(aRate, aNPeriods);
        return (aPayment * (aPaymentTime + 1 / aRate) * (1 - f) - aFutureValue) / f;
    }
    return -(aFutureValue + aNPeriods * aPayment * (1 + aRate * aPaymentTime)) / (1 + aNPeriods * aRate);
}

long double CalcPayment(long double aRate, long double aNPeriods, long double aPresentValue,
                        long double aFutureValue, long double aPaymentTime)
{
    const long double f = Growth(aRate, aNPeriods);
    return aRate * (aFutureValue + aPresentValue * f) / ((1 + aRate * aPaymentTime) * (1 - f));
}

long double CalcPeriods(long double aRate, long double aPayment, long double aPresentValue,
                        long double aFutureValue, long double aPaymentTime)
{
    const long double p = aPayment * (1 + aRate * aPaymentTime);
    if (std::fabs(aRate) > NearZero)
        return std::log((p - aFutureValue * aRate) / (p + aPresentValue * aRate)) / std::log1p(aRate);
    return -(aPresentValue + aFutureValue) / (p + aPresentValue * aRate);
}

long double CalcRate(long double aNPeriods, long double aPayment, long double aPresentValue,
                     long double aFutureValue, long double aPaymentTime)
{
    const long double n = aNPeriods;
    const auto residual = [&](long double x) -> long double {
        if (std::fabs(x) < NearZero)
            return (1 + n * x) * aPresentValue + (1 + x * aPaymentTime) * aPayment * n + aFutureValue;
        const long double f = Growth(x, n);
        return aPresentValue * f + aPayment * (1 + x * aPaymentTime) * (f - 1) / x + aFutureValue;
    };

    // Older point (l, g), newer point (h, f).
    long double l = 0;
    long double g = aPayment * n + aPresentValue + aFutureValue;
    long double h = std::exp(1 / n) - 1;
    long double f = residual(h);
    int steps = 0;
    while (steps < MaxRateSteps && std::fabs(f - g) > NearZero) {
        const long double m = (f * l - g * h) / (f - g);
        l = h;
        g = f;
        h = m;
        f = residual(m);
        ++steps;
    }
    // Settling where the residual no longer moves is not enough: the rate must
    // also balance the equation (it cannot when, say, every amount is received).
    const long double scale =
        std::max(1.0L, std::fabs(aPresentValue) + std::fabs(aFutureValue) + std::fabs(aPayment * n));
    if (steps >= MaxRateSteps || !std::isfinite(h) || !(std::fabs(f) <= NearZero * scale))
        throw ETimeValueError(QStringLiteral("Unable to calculate"));
    return h;
}

long double CalcLoanPayment(long double aPrincipal, long double aRate, long double aNPeriods)
{
    return aRate * aPrincipal / (1 - Growth(aRate, -aNPeriods));
}
