#include "calculators/quick_tools/QuickToolMath.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Currency.h"
#include "model/tax/timevalue/TimeValue.h"

#include <cmath>
#include <exception>

namespace {

struct TPeriods
{
    long double Rate;
    long double Count;
};

TPeriods Prepare(const TQuickToolInputs& aIn)
{
    const long double r = aIn.Rate / 100.0L;
    if (aIn.PerYear > 1)
        return {std::exp(std::log(1.0L + r) / aIn.PerYear) - 1.0L, static_cast<long double>(aIn.PerYear) * aIn.Years};
    return {r, static_cast<long double>(aIn.Years)};
}

long double Annualised(long double aPeriodic, int aPerYear)
{
    return aPerYear > 0 ? std::pow(1.0L + aPeriodic, static_cast<long double>(aPerYear)) - 1.0L : aPeriodic;
}

std::optional<long double> Compute(TQuickToolKind aKind, const TQuickToolInputs& aIn)
{
    const auto [i, n] = Prepare(aIn);
    const long double t = aIn.Timing;
    const long double pv = aIn.PresentValue;
    const long double fv = aIn.FinalValue;
    const long double d = aIn.Amount;
    switch (aKind) {
    case TQuickToolKind::FVPresentValue: return CalcPresentValue(i, n, d, -fv, t);
    case TQuickToolKind::FVFutureValue: return -CalcFutureValue(i, n, d, pv, t);
    case TQuickToolKind::PVPresentValue: return CalcPresentValue(i, n, -d, -fv, t);
    case TQuickToolKind::PVBalloonPayment: return -CalcFutureValue(i, n, -d, pv, t);
    case TQuickToolKind::FVDeposit:
        if (i != 0) return CalcPayment(i, n, pv, -fv, t);
        if (n > 0) return (fv - pv) / n;
        return std::nullopt;
    case TQuickToolKind::PVPayment:
        if (i != 0) return -CalcPayment(i, n, pv, -fv, t);
        if (n > 0) return (pv - fv) / n;
        return std::nullopt;
    case TQuickToolKind::FVInterest:
        if (pv == 0 && d == 0 && fv == 0) return std::nullopt;
        return Annualised(CalcRate(n, -d, -pv, fv, t), aIn.PerYear);
    case TQuickToolKind::PVInterest:
        if (pv == 0 && d == 0 && fv == 0) return std::nullopt;
        return Annualised(CalcRate(n, -d, pv, -fv, t), aIn.PerYear);
    case TQuickToolKind::FVYears: {
        // With no count per year the periodic amount plays no part.
        const long double periods = CalcPeriods(i, aIn.PerYear != 0 ? d : 0, pv, -fv, t);
        return aIn.PerYear > 0 ? periods / aIn.PerYear : periods;
    }
    case TQuickToolKind::PVYears: {
        const long double periods = CalcPeriods(i, aIn.PerYear != 0 ? -d : 0, pv, -fv, t);
        return aIn.PerYear > 0 ? periods / aIn.PerYear : periods;
    }
    }
    return std::nullopt;
}

} // namespace

std::optional<long double> QuickToolResult(TQuickToolKind aKind, const TQuickToolInputs& aInputs)
{
    try {
        const std::optional<long double> result = Compute(aKind, aInputs);
        if (!result || !std::isfinite(*result))
            return std::nullopt;
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TQuickToolResultFormat QuickToolResultFormat(TQuickToolKind aKind)
{
    switch (aKind) {
    case TQuickToolKind::FVInterest:
    case TQuickToolKind::PVInterest: return TQuickToolResultFormat::Percent;
    case TQuickToolKind::FVYears:
    case TQuickToolKind::PVYears: return TQuickToolResultFormat::Years;
    default: return TQuickToolResultFormat::Money;
    }
}

QString QuickToolResultText(TQuickToolKind aKind, const TQuickToolInputs& aInputs)
{
    const std::optional<long double> result = QuickToolResult(aKind, aInputs);
    if (!result)
        return QStringLiteral("N/A");
    try {
        switch (QuickToolResultFormat(aKind)) {
        case TQuickToolResultFormat::Percent:
            return FormatFloat(QStringLiteral("#,0.0000"), static_cast<double>(*result * 100.0L)) + QLatin1Char('%');
        case TQuickToolResultFormat::Years:
            return Format(QStringLiteral("%.4f"), {static_cast<double>(*result)});
        case TQuickToolResultFormat::Money:
            return Format(QStringLiteral("%m"), {QVariant::fromValue(Currency(*result))});
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("N/A");
}
