#include "calculators/annuity/AnnuityCompCalc.h"

#include "foundation/routines/FormatRoutines.h"
#include "model/tax/timevalue/TimeValue.h"

#include <cmath>
#include <exception>

namespace {

// Payouts are quoted to the cent, halves up.
long double CentsHalfUp(long double aValue) { return std::floor(aValue * 100.0L + 0.5L) / 100.0L; }

QString MoneyText(Currency aValue) { return Format(QStringLiteral("%m"), {QVariant::fromValue(aValue)}); }
QString RateText(double aValue) { return Format(QStringLiteral("%.2f"), {aValue}); }

} // namespace

TAnnuityFundResults TAnnuityCompCalc::Calculate(const TAnnuityFundInputs& aFund)
{
    TAnnuityFundResults result;
    const long double pv = aFund.Value.ToExtended();
    const long double fv = aFund.FinalValue.ToExtended();
    const long double rate = aFund.Rate;
    if (rate <= 0 || pv <= 0 || aFund.Term <= 0)
        return result;
    const long double n = 12.0L * aFund.Term;
    long double payout = 0;
    std::optional<long double> interest;
    long double annuityRate = 0;
    if (aFund.Method == TAnnuityPayoutMethod::InterestBearing) {
        if (rate > MaxInterestRate)
            return result;
        interest = rate;
        const long double m = std::exp(std::log(1.0L + rate / 100.0L) / 12.0L) - 1.0L;
        const long double growth = std::pow(1.0L + m, n);
        payout = m * (pv * growth - fv) / ((1.0L + m) * (growth - 1.0L));
        annuityRate = payout * 1000.0L / pv;
    } else {
        annuityRate = rate;
        payout = CentsHalfUp(pv / 1000.0L * rate);
        if (n * payout > pv - fv) {
            try {
                const long double i = CalcRate(n, payout, -pv, fv, 1);
                interest = (std::pow(1.0L + i, 12.0L) - 1.0L) * 100.0L;
            } catch (const std::exception&) {
            }
        }
    }
    if (interest && (!std::isfinite(*interest) || *interest < 0 || *interest > 60))
        interest.reset();
    result.Calculated = true;
    result.AnnuityRate = static_cast<double>(annuityRate);
    result.MonthlyPayout = Currency(payout);
    result.TotalPayout = Currency(n * payout);
    result.InterestRate = interest ? std::optional<double>(static_cast<double>(*interest)) : std::nullopt;
    result.AnnuityRateText = RateText(result.AnnuityRate);
    result.InterestRateText = result.InterestRate && *result.InterestRate > 0 ? RateText(*result.InterestRate)
                                                                              : QStringLiteral("Unable to Calculate*");
    result.MonthlyPayoutText = MoneyText(result.MonthlyPayout);
    result.TotalPayoutText = MoneyText(result.TotalPayout);
    return result;
}
