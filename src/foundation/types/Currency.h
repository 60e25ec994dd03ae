#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

class QString;

namespace CurrencyDetail {
template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;
} // namespace CurrencyDetail

// Fixed-point money: a signed 64-bit count of ten-thousandths of a dollar.
// Doubles stored into it round to the nearest ten-thousandth with halves to
// even; products and quotients are formed in long double (extended
// precision), so the digits that rounding to a ten-thousandth needs are kept.
class Currency
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    explicit Currency(double aValue) : FRaw(RoundToRaw(static_cast<long double>(aValue))) {}
    explicit Currency(long double aValue) : FRaw(RoundToRaw(aValue)) {}
    // Whole units of any integer type (int, int64_t, unsigned ...).
    template <CurrencyDetail::Integer I>
    explicit constexpr Currency(I aUnits) : FRaw(static_cast<int64_t>(aUnits) * Scale) {}

    static constexpr Currency FromRaw(int64_t aRaw) { Currency c; c.FRaw = aRaw; return c; }
    static Currency FromDouble(double aValue) { return Currency(aValue); }
    static Currency FromExtended(long double aValue) { return Currency(aValue); }
    // Reads "1234.5", "-0.0001"; gives false and leaves aOut unchanged on bad text.
    static bool TryParse(const QString& aText, Currency& aOut);

    constexpr int64_t Raw() const { return FRaw; }
    double ToDouble() const { return static_cast<double>(ToExtended()); }
    long double ToExtended() const { return static_cast<long double>(FRaw) / Scale; }
    // Invariant text with a period and up to four decimals, trailing zeros cut ("12.5").
    QString ToString() const;

    // Whole units: cut toward zero, or to the nearest with halves to even.
    constexpr int64_t Trunc() const { return FRaw / Scale; }
    int64_t Round() const { return RoundScaled(static_cast<long double>(FRaw) / Scale); }

    constexpr bool IsZero() const { return FRaw == 0; }
    constexpr Currency Abs() const { return FRaw < 0 ? FromRaw(-FRaw) : *this; }

    constexpr Currency operator-() const { return FromRaw(-FRaw); }
    constexpr Currency operator+(Currency b) const { return FromRaw(FRaw + b.FRaw); }
    constexpr Currency operator-(Currency b) const { return FromRaw(FRaw - b.FRaw); }
    Currency& operator+=(Currency b) { FRaw += b.FRaw; return *this; }
    Currency& operator-=(Currency b) { FRaw -= b.FRaw; return *this; }

    Currency operator*(Currency b) const;
    Currency operator*(long double f) const;
    Currency operator*(double f) const { return *this * static_cast<long double>(f); }
    template <CurrencyDetail::Integer I>
    Currency operator*(I f) const { return FromRaw(FRaw * static_cast<int64_t>(f)); }
    Currency& operator*=(double f) { *this = *this * f; return *this; }
    // Division by zero raises EZeroDivide rather than giving an amount that is not a number.
    Currency operator/(long double f) const;
    Currency operator/(double f) const { return *this / static_cast<long double>(f); }
    template <CurrencyDetail::Integer I>
    Currency operator/(I f) const { return *this / static_cast<long double>(f); }
    Currency& operator/=(double f) { *this = *this / f; return *this; }
    // The ratio of two amounts is a plain number.
    long double operator/(Currency b) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

    static int64_t RoundToRaw(long double aValue) { return RoundScaled(aValue * static_cast<long double>(Scale)); }
    // Rounds a count of ten-thousandths to a whole count, halves to even.
    static int64_t RoundScaled(long double aScaled)
    {
        if (aScaled < ExactWhole && aScaled > -ExactWhole)
            return static_cast<int64_t>(static_cast<double>(NearestWholeEven(aScaled)));
        return RoundScaledWide(aScaled);
    }

    // Whole numbers below 2^53 are exact as doubles.
    static constexpr long double ExactWhole = 9007199254740992.0L;
    // The nearest whole number, halves to even, of a value below 2^62 in
    // size: adding and taking away 1.5 x 2^63 leaves no fraction in the
    // 64-bit significand and rounds as rintl does in the default mode,
    // without its slow instruction, on every call of the monthly loops.
    static long double NearestWholeEven(long double aValue)
    {
        static_assert(std::numeric_limits<long double>::digits == 64,
                      "the shift rounds to a whole number only with a 64-bit significand");
        constexpr long double shift = 13835058055282163712.0L; // 1.5 x 2^63
        const long double moved = aValue + shift;
        return moved - shift;
    }

private:
    static int64_t RoundScaledWide(long double aScaled);

    int64_t FRaw = 0;
};

inline Currency operator*(double f, Currency c) { return c * f; }
template <CurrencyDetail::Integer I>
Currency operator*(I f, Currency c) { return c * f; }
