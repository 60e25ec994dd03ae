#include "foundation/routines/NumberRoutines.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Exceptions.h"

#include <QMetaType>
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool IsCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

bool IsIntegerType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsFloatType(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float || IsCurrency(v);
}

double NumericValue(const QVariant& v)
{
    return IsCurrency(v) ? v.value<Currency>().ToDouble() : v.toDouble();
}

// Text typed by the user in the locale's form, or stored in the invariant one.
bool TextToFloat(const QString& aText, double& aOut)
{
    QString t = aText.trimmed();
    if (t.isEmpty())
        return false;
    const QString sep = CurrentFormatSettings()->DecimalSeparator;
    if (sep != QLatin1String("."))
        t.replace(sep, QLatin1String("."));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    aOut = v;
    return true;
}

// Integers as stored texts write them: decimal, or hexadecimal after "$" or
// "0x". Hexadecimal text is a bit pattern of the type's width: "$FFFFFFFF" is -1 as
// a 32-bit integer.
template <typename T>
bool TryParseInteger(const QString& aText, T& aValue)
{
    constexpr int bits = std::numeric_limits<T>::digits + 1;
    QString t = TextRoutines::TrimBlanks(aText);
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 0x80) && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return false;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    if (base == 16) {
        if constexpr (bits < 64) {
            if (magnitude >> bits != 0)
                return false;
        }
        const auto pattern = static_cast<std::make_unsigned_t<T>>(magnitude);
        aValue = static_cast<T>(negative ? 0 - pattern : pattern);
        return true;
    }
    const auto maxPositive = static_cast<qulonglong>(std::numeric_limits<T>::max());
    if (negative ? magnitude > maxPositive + 1 : magnitude > maxPositive)
        return false;
    aValue = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    return true;
}

// A numeric variant as a 32-bit integer, fractions rounded halves to even.
bool NumberToInt(const QVariant& v, int& aOut)
{
    long double value = 0;
    if (IsIntegerType(v)) {
        if (v.metaType().id() == QMetaType::ULongLong || v.metaType().id() == QMetaType::ULong) {
            const qulonglong u = v.toULongLong();
            if (u > static_cast<qulonglong>(std::numeric_limits<int>::max()))
                return false;
            aOut = static_cast<int>(u);
            return true;
        }
        value = static_cast<long double>(v.toLongLong());
    } else {
        value = IsCurrency(v) ? v.value<Currency>().ToExtended() : static_cast<long double>(v.toDouble());
        if (!std::isfinite(value))
            return false;
        value = std::rintl(value);
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    aOut = static_cast<int>(value);
    return true;
}

// The usual places without a call to powl: every power of ten up to 10^18
// is exact in a double already, so each product here is the value powl gives.
constexpr int PowersOfTenKept = 19;
constexpr auto PowersOfTen = [] {
    std::array<long double, PowersOfTenKept> t{};
    long double p = 1.0L;
    for (long double& v : t) {
        v = p;
        p *= 10.0L;
    }
    return t;
}();

long double PowerOfTen(int aExponent)
{
    if (aExponent >= 0 && aExponent < PowersOfTenKept)
        return PowersOfTen[static_cast<std::size_t>(aExponent)];
    return std::pow(10.0L, static_cast<long double>(aExponent));
}

} // namespace

bool TryStrToInt(const QString& aText, int& aValue) { return TryParseInteger(aText, aValue); }
bool TryStrToInt64(const QString& aText, qint64& aValue) { return TryParseInteger(aText, aValue); }

std::int64_t RoundHalfEvenWide(long double aValue)
{
    const long double r = std::rintl(aValue);
    // 2^63 is exact in long double; anything at or beyond it does not fit.
    constexpr long double limit = 9223372036854775808.0L;
    // Whole numbers below 2^53 convert exactly through a double, without the
    // rounding-mode switch of the long double conversion.
    constexpr long double exact = 9007199254740992.0L;
    if (r < exact && r > -exact)
        return static_cast<std::int64_t>(static_cast<double>(r));
    if (!std::isfinite(r) || r >= limit || r < -limit)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return static_cast<std::int64_t>(r);
}

namespace {

// aProduct / aPerCent in whole cents, halves to even. Raises EInvalidOp when
// the cents are beyond what a Currency holds.
template <class T>
Currency HalfEvenCentsOf(T aProduct, T aPerCent)
{
    constexpr std::int64_t rawPerCent = Currency::Scale / 100;
    T whole = aProduct / aPerCent;
    const T rest = aProduct % aPerCent;
    const T twice = rest < 0 ? -2 * rest : 2 * rest;
    if (twice > aPerCent || (twice == aPerCent && whole % 2 != 0))
        whole += aProduct < 0 ? -1 : 1;
    constexpr T limit = std::numeric_limits<std::int64_t>::max() / rawPerCent;
    if (whole > limit || whole < -limit)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return Currency::FromRaw(static_cast<std::int64_t>(whole) * rawPerCent);
}

// A whole number below 2^53 in size, through a double: the long double
// conversion would switch the rounding mode.
std::int64_t WholeOf(long double aWhole) { return static_cast<std::int64_t>(static_cast<double>(aWhole)); }

} // namespace

namespace {

// Rates typed in, halves and quarters have few decimals: counted in
// billionths they are whole to within their binary noise, and a product is
// exact in integers.
constexpr std::int64_t Grid = 1'000'000'000;

inline bool FindBillionths(long double aFactor, std::int64_t& aBillionths)
{
    const long double billionths = aFactor * static_cast<long double>(Grid);
    if (std::fabs(billionths) < 1.0e15L) {
        const long double whole = Currency::NearestWholeEven(billionths);
        if (std::fabs(billionths - whole) <= std::fabs(billionths) * 1.0e-15L) {
            aBillionths = WholeOf(whole);
            return true;
        }
    }
    return false;
}

// aAmountRaw x aFactor + aPlusRaw, in ten-thousandths, to cents.
inline Currency ProductCents(std::int64_t aAmountRaw, long double aFactor, std::int64_t aPlusRaw)
{
    constexpr std::int64_t rawPerCent = Currency::Scale / 100;
    constexpr std::int64_t grid = Grid;
    std::int64_t factor = 0;
    if (FindBillionths(aFactor, factor)) {
        // Most products fit 64 bits, whose division is far cheaper.
        std::int64_t narrow = 0;
        std::int64_t plus = 0;
        if (!__builtin_mul_overflow(aAmountRaw, factor, &narrow) && !__builtin_mul_overflow(aPlusRaw, grid, &plus)
            && !__builtin_add_overflow(narrow, plus, &narrow))
            return HalfEvenCentsOf<std::int64_t>(narrow, rawPerCent * grid);
        return HalfEvenCentsOf<__int128>(static_cast<__int128>(aAmountRaw) * factor
                                             + static_cast<__int128>(aPlusRaw) * grid,
                                         static_cast<__int128>(rawPerCent) * grid);
    }
    // Any other factor: a millionth of a ten-thousandth is far below a true
    // fraction of the product and above its binary noise.
    constexpr std::int64_t fine = 1'000'000;
    const long double scaled = static_cast<long double>(aAmountRaw) * aFactor + static_cast<long double>(aPlusRaw);
    if (std::fabs(scaled) < 9.0e9L)
        return HalfEvenCentsOf<std::int64_t>(WholeOf(Currency::NearestWholeEven(scaled * fine)), rawPerCent * fine);
    const long double clean = std::fabs(scaled) < 4.0e12L
                                  ? Currency::NearestWholeEven(scaled * fine) / static_cast<long double>(fine)
                                  : scaled;
    // Cents that fit 64 bits may still be beyond a Currency's ten-thousandths.
    const std::int64_t cents = RoundHalfEven(clean / rawPerCent);
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / rawPerCent;
    if (cents > limit || cents < -limit)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return Currency::FromRaw(cents * rawPerCent);
}

} // namespace

Currency CentsHalfEvenOf(Currency aAmount, long double aFactor) { return ProductCents(aAmount.Raw(), aFactor, 0); }

std::int64_t ExactBillionthsOf(long double aFactor)
{
    std::int64_t billionths = 0;
    return FindBillionths(aFactor, billionths) ? billionths : NoExactBillionths;
}

Currency CentsHalfEvenOfBillionthsSigned(Currency aAmount, std::int64_t aBillionths)
{
    constexpr std::int64_t rawPerCent = Currency::Scale / 100;
    std::int64_t narrow = 0;
    if (!__builtin_mul_overflow(aAmount.Raw(), aBillionths, &narrow))
        return HalfEvenCentsOf<std::int64_t>(narrow, rawPerCent * Grid);
    return HalfEvenCentsOf<__int128>(static_cast<__int128>(aAmount.Raw()) * aBillionths,
                                     static_cast<__int128>(rawPerCent) * Grid);
}

Currency CentsHalfEvenOf(Currency aAmount, long double aFactor, Currency aPlus)
{
    return ProductCents(aAmount.Raw(), aFactor, aPlus.Raw());
}

Currency CentsHalfEvenOfShare(Currency aAmount, Currency aPart, Currency aWhole)
{
    if (aWhole.IsZero())
        throw EZeroDivide(QStringLiteral("Division by zero"));
    // Both amounts are whole counts of ten-thousandths: the quotient's
    // halves are found exactly in 128 bits.
    const __int128 product = static_cast<__int128>(aAmount.Raw()) * aPart.Raw();
    const __int128 perCent = static_cast<__int128>(aWhole.Raw()) * (Currency::Scale / 100);
    return perCent < 0 ? HalfEvenCentsOf<__int128>(-product, -perCent) : HalfEvenCentsOf<__int128>(product, perCent);
}

long double RoundMoneyExt(long double aValue) { return std::rintl(aValue * 100.0L) * 0.01L; }

double MoneyRound(double aValue) { return static_cast<double>(RoundMoneyExt(static_cast<long double>(aValue))); }

double RoundToDecimals(double aValue, int aDecimals)
{
    const long double scale = PowerOfTen(aDecimals);
    return static_cast<double>(static_cast<long double>(RoundHalfEven(static_cast<long double>(aValue) * scale)) / scale);
}

double RoundUpToDecimals(int aDecimals, double aValue)
{
    const long double scale = PowerOfTen(aDecimals);
    const long double scaled = static_cast<long double>(aValue) * scale;
    const long double nearest = std::rintl(scaled);
    // 1.1 is stored as 1.1000000000000000888; it lies on the cent grid and must
    // not go up to 1.11.
    const long double tolerance = std::max(1e-9L, std::fabs(scaled) * 4 * static_cast<long double>(DBL_EPSILON));
    const long double steps = std::fabs(scaled - nearest) <= tolerance ? nearest : std::ceil(scaled);
    return static_cast<double>(steps / scale);
}

Currency PayForHours(int aHours, Currency aAnnualSalary)
{
    if (aHours < 1)
        return Currency();
    const long double cents = static_cast<long double>(aAnnualSalary.Raw()) * aHours / 2080.0L / 100.0L;
    const std::int64_t rounded = RoundHalfEven(cents);
    if (rounded > std::numeric_limits<std::int64_t>::max() / 100 || rounded < std::numeric_limits<std::int64_t>::min() / 100)
        throw EOverflow(QStringLiteral("Currency value out of range"));
    return Currency::FromRaw(rounded * 100);
}

double DeAnnualizeReturn(double aAnnualRate, int aPayPerYear)
{
    const double r = aAnnualRate * 0.01;
    if (aPayPerYear < 1)
        return r;
    if (1.0 + r < 0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return std::pow(1.0 + r, 1.0 / aPayPerYear) - 1.0;
}

double DeAnnualizeRateExp(long double aAnnualRate, int aPayPerYear)
{
    const long double r = aAnnualRate * 0.01L;
    if (aPayPerYear < 1)
        return static_cast<double>(r);
    if (1.0L + r < 0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return static_cast<double>(std::exp(std::log(1.0L + r) / aPayPerYear) - 1.0L);
}

bool CurrencyEquals(Currency a, Currency b)
{
    const long double diff = static_cast<long double>(a.Raw()) - static_cast<long double>(b.Raw());
    return std::fabs(diff) / Currency::Scale <= MoneyTolerance;
}

bool CurrencyDiffers(Currency a, Currency b) { return !CurrencyEquals(a, b); }

bool FloatsEqual(double a, double b) { return std::fabs(a - b) <= FloatTolerance; }

bool FloatDiffers(double a, double b) { return !FloatsEqual(a, b); }

double MaxFloat(double a, double b) { return b > a ? b : a; }
int MaxInteger(int a, int b) { return b > a ? b : a; }
double MinFloat(double a, double b) { return a > b ? b : a; }
int MinInteger(int a, int b) { return a > b ? b : a; }

double EnsureRangeFloat(double aValue, double aMin, double aMax)
{
    if (aMin > aValue)
        return aMin;
    return aValue > aMax ? aMax : aValue;
}

int EnsureRangeInt(int aValue, int aMin, int aMax)
{
    if (aMin > aValue)
        return aMin;
    return aValue > aMax ? aMax : aValue;
}

bool IntInArray(int aValue, std::span<const int> aArray)
{
    return std::find(aArray.begin(), aArray.end(), aValue) != aArray.end();
}

bool IntInArray(int aValue, std::initializer_list<int> aArray)
{
    return IntInArray(aValue, std::span<const int>(aArray.begin(), aArray.size()));
}

bool IntInArrayAlt(int aValue, std::span<const int> aArray) { return IntInArray(aValue, aArray); }

bool IntInArrayAlt(int aValue, std::initializer_list<int> aArray) { return IntInArray(aValue, aArray); }

bool HasNonNumericChars(const QString& aText)
{
    // Trimmed as TrimBlanks does: every character up to the blank.
    qsizetype start = 0;
    qsizetype end = aText.size();
    while (start < end && aText[start].unicode() <= 32)
        ++start;
    while (end > start && aText[end - 1].unicode() <= 32)
        --end;
    bool seenPeriod = false;
    for (qsizetype i = start; i < end; ++i) {
        const char16_t c = aText[i].unicode();
        if (c == u'.') {
            if (seenPeriod)
                return true;
            seenPeriod = true;
        } else if (c < u'0' || c > u'9') {
            return true;
        }
    }
    return false;
}

bool IsDigitsOnly(const QString& aText)
{
    if (aText.isEmpty())
        return false;
    return std::all_of(aText.begin(), aText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsNotOne(std::uint8_t aValue) { return aValue != 1; }

QString TrimmedValue(double aValue, int aDecimals)
{
    const QString text = Format(QStringLiteral("%.*f"), {std::max(0, aDecimals), aValue});
    return TrimTrailingZeros(text);
}

QString TrimmedPercent(double aValue, int aDecimals) { return TrimmedValue(aValue, aDecimals) + QLatin1Char('%'); }

QString WholeMoney(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

QString WholeMoney(Currency aValue) { return WholeMoney(aValue.ToDouble()); }

QString TrimmedDollar(double aValue)
{
    const auto settings = CurrentFormatSettings();
    QString text = Format(QStringLiteral("%m"), {aValue}, *settings);
    if (settings->CurrencyDecimals <= 0)
        return text;
    // Only the empty cents go, found as the decimal separator and zeros that no
    // digit follows: a period that groups thousands ("1.000,00 €") stays.
    const QString cents = settings->DecimalSeparator + QString(settings->CurrencyDecimals, QLatin1Char('0'));
    for (qsizetype at = text.indexOf(cents); at >= 0; at = text.indexOf(cents, at + 1)) {
        const qsizetype after = at + cents.size();
        if (after >= text.size() || !text[after].isDigit())
            return text.remove(at, cents.size());
    }
    return text;
}

QString TrimTrailingZeros(const QString& aText)
{
    const qsizetype period = aText.indexOf(QLatin1Char('.'));
    if (period < 0)
        return aText;
    QString text = aText;
    while (text.size() - 1 > period && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.size() - 1 == period)
        text.chop(1);
    return text;
}

QString FormatByteSize(std::int64_t aBytes)
{
    if (aBytes <= 1024)
        return QString::number(aBytes) + QStringLiteral(" bytes");
    static const char* const units[] = {" kb", " MB", " GB", " TB"};
    double size = static_cast<double>(aBytes);
    int unit = -1;
    do {
        size /= 1024.0;
        ++unit;
    } while (size > 1024.0 && unit < 3);
    return Format(QStringLiteral("%.1n"), {size}) + QLatin1String(units[unit]);
}

double TruncToLeadingDigit(double aValue)
{
    if (!(aValue > 0) || !std::isfinite(aValue))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    const int k = static_cast<int>(std::floor(std::log10(aValue)));
    // Scale by a whole power of ten on the side that keeps the factor exact.
    if (k >= 0) {
        const double p = std::pow(10.0, k);
        return std::trunc(aValue / p) * p;
    }
    const double p = std::pow(10.0, -k);
    return std::trunc(aValue * p) / p;
}

double ProrateYearSpan(int aIndex, int aCount, int aMonth, double aValue)
{
    if (aCount == 0)
        throw EZeroDivide(QStringLiteral("Division by zero"));
    const double d = static_cast<double>(aIndex) / aCount;
    const double e = aMonth * (1.0 / 12.0);
    return d > e ? aValue * (e + 1 - d) : aValue * (e - d);
}

double BilinearInterpolate(double aFracX, double aFracY, double aV00, double aV01, double aV10, double aV11)
{
    const auto lerp = [](double p, double q, double t) { return p + t * (q - p); };
    if (aFracY <= 0 && aFracX <= 0)
        return aV00;
    if (aFracY <= 0)
        return lerp(aV00, aV10, aFracX);
    if (aFracX <= 0)
        return lerp(aV00, aV01, aFracY);
    return lerp(lerp(aV00, aV10, aFracX), lerp(aV01, aV11, aFracX), aFracY);
}

double VarToFloatDef(const QVariant& aValue, double aDefault)
{
    if (IsNull(aValue))
        return 0;
    if (IsIntegerType(aValue) || IsFloatType(aValue))
        return NumericValue(aValue);
    const QString text = aValue.toString();
    if (text.isEmpty())
        return 0;
    double v = 0;
    return TextToFloat(text, v) ? v : aDefault;
}

int VarToIntDef(const QVariant& aValue, int aDefault)
{
    if (IsNull(aValue))
        return aDefault;
    int v = 0;
    if (IsIntegerType(aValue) || IsFloatType(aValue))
        return NumberToInt(aValue, v) ? v : aDefault;
    const QString text = aValue.toString();
    if (text.isEmpty())
        return aDefault;
    return TryParseInteger(text, v) ? v : aDefault;
}

bool VarToBoolDef(const QVariant& aValue, bool aDefault)
{
    return aValue.metaType().id() == QMetaType::Bool ? aValue.toBool() : aDefault;
}

QString VarToStrNull(const QVariant& aValue)
{
    if (IsNull(aValue))
        return QString();
    if (IsCurrency(aValue))
        return CurrToStr(aValue.value<Currency>());
    switch (aValue.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(aValue.toDouble());
    case QMetaType::Bool:
        return aValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return aValue.toString();
    }
}

QVariant VarToEnumValue(TEnumRange aEnumType, const QVariant& aValue)
{
    if (IsNull(aValue))
        return QVariant(aEnumType.Low);
    int ordinal = 0;
    const bool ok = (IsIntegerType(aValue) || IsFloatType(aValue)) ? NumberToInt(aValue, ordinal)
                                                                    : TryParseInteger(aValue.toString(), ordinal);
    if (!ok)
        throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Integer)")
                                .arg(QString::fromLatin1(aValue.metaType().name())));
    const int low = std::max(0, aEnumType.Low);
    const int high = std::min(255, aEnumType.High);
    if (ordinal >= low && ordinal <= high)
        return aValue;
    return QVariant(aEnumType.Low);
}

Currency RoundCurrencyToCentsOutOfLine(Currency aValue)
{
    return RoundCurrencyToCents(aValue);
}
