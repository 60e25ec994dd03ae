#include "calculators/split_annuity/NTierRateCalcs.h"

#include "foundation/routines/NumberRoutines.h"

#include <cmath>
#include <exception>

std::optional<double> NTierAnnuityRate(double aPrincipal, double aMonthlyPayout)
{
    if (!(aPrincipal > 0))
        return std::nullopt;
    return RoundToDecimals(aMonthlyPayout * 1000 / aPrincipal, 2);
}

namespace {

long double Cents(long double aValue) { return CentsHalfEven(aValue).ToExtended(); }

} // namespace

std::optional<double> NTierInterestRate(const TNTierInterestRateInputs& aIn)
{
    try {
        if (!(aIn.Principal > 0) || (aIn.HasMonthlyPayment && !(aIn.MonthlyPayment > 0))
            || (aIn.HasFinalValue && !(aIn.FinalValue > 0)) || aIn.Years <= 0)
            return std::nullopt;
        const long double keep = 1 - aIn.PercentFee / 100.0L;
        const long double fee = aIn.DollarFee;
        const long double payment = aIn.HasMonthlyPayment ? aIn.MonthlyPayment : 0;
        const long double target = aIn.HasFinalValue ? aIn.FinalValue : 0;
        const bool fees = keep < 1 || fee > 0;
        const int n = aIn.Years * 12;
        const auto balance = [&](long double x) {
            long double b = aIn.Principal;
            for (int k = 1; k <= n; ++k) {
                b = Cents(b * x) - payment;
                if (fees && k % 12 == 0)
                    b = Cents((b - fee) * keep);
            }
            return b;
        };
        long double lo = 0.95L;
        long double hi = 1.05L;
        const long double atLo = balance(lo);
        if (target > balance(hi) || target < atLo)
            return std::nullopt;
        long double answer = 0;
        bool hit = false;
        for (int round = 0; round < 101 && hi - lo >= 1e-7L; ++round) {
            const long double mid = (lo + hi) / 2;
            const long double b = balance(mid);
            if (b > target)
                hi = mid;
            else if (b < target)
                lo = mid;
            else {
                answer = mid;
                hit = true;
                break;
            }
        }
        if (!hit)
            answer = std::abs(balance(hi) - target) < std::abs(balance(lo) - target) ? hi : lo;
        return static_cast<double>((std::pow(answer, 12.0L) - 1) * 100);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
