#include "foundation/types/Currency.h"

#include "foundation/types/Exceptions.h"

#include <QString>
#include <cfenv>
#include <cmath>
#include <limits>

int64_t Currency::RoundScaledWide(long double scaled)
{
    // rintl rounds in the current mode, round-to-nearest-even; unlike nearbyintl
    // it does not save and restore the floating-point state, which is ten times slower.
    // The range is checked after rounding, so nothing rounds up past the int64 range.
    const long double rounded = std::isfinite(scaled) ? std::rintl(scaled) : scaled;
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    // Below 2^53 the whole number is exact as a double, whose conversion needs
    // no change of the x87 rounding mode (the long double one does, and stalls).
    constexpr long double exact = 9007199254740992.0L; // 2^53
    if (rounded < exact && rounded > -exact)
        return static_cast<int64_t>(static_cast<double>(rounded));
    if (!std::isfinite(rounded) || rounded >= limit || rounded < -limit)
        throw EOverflow(QStringLiteral("Currency value out of range"));
    return static_cast<int64_t>(rounded);
}

// Products and quotients work on the raw count so that an exact half of a
// ten-thousandth really rounds to even.
Currency Currency::operator*(Currency b) const
{
    return FromRaw(RoundScaled(static_cast<long double>(FRaw) * static_cast<long double>(b.FRaw) / Scale));
}

Currency Currency::operator*(long double f) const
{
    return FromRaw(RoundScaled(static_cast<long double>(FRaw) * f));
}

Currency Currency::operator/(long double f) const
{
    if (f == 0.0L)
        throw EZeroDivide(QStringLiteral("Division by zero"));
    return FromRaw(RoundScaled(static_cast<long double>(FRaw) / f));
}

long double Currency::operator/(Currency b) const
{
    if (b.FRaw == 0)
        throw EZeroDivide(QStringLiteral("Division by zero"));
    return static_cast<long double>(FRaw) / static_cast<long double>(b.FRaw);
}

QString Currency::ToString() const
{
    const bool negative = FRaw < 0;
    // Work in unsigned so the most negative value does not overflow.
    const uint64_t mag = negative ? (~static_cast<uint64_t>(FRaw) + 1u) : static_cast<uint64_t>(FRaw);
    QString text = QString::number(mag / Scale);
    uint64_t frac = mag % Scale;
    if (frac != 0) {
        QString digits = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

bool Currency::TryParse(const QString& aText, Currency& aOut)
{
    QString t = aText.trimmed();
    // A lone comma is a decimal separator; beside a period it groups thousands.
    if (t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char(','));
    else
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    try {
        aOut = Currency(v);
    } catch (const EOverflow&) {
        return false;
    }
    return true;
}
