#include "foundation/routines/FormatRoutines.h"

#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"

#include <QLocale>
#include <QMetaType>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

namespace {

// A decimal value as 0.D1D2D3... x 10^Exponent with no trailing zeros in
// Digits; no digits means zero.
struct TDecimal
{
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;

    bool IsZero() const { return Digits.empty(); }
};

void StripTrailingZeros(TDecimal& d)
{
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty()) {
        d.Negative = false;
        d.Exponent = 0;
    }
}

// Keeps the first aKeep digits, rounding the rest half away from zero.
void RoundAt(TDecimal& d, int aKeep)
{
    if (d.IsZero() || aKeep >= static_cast<int>(d.Digits.size()))
        return;
    if (aKeep < 0) {
        d.Digits.clear();
        StripTrailingZeros(d);
        return;
    }
    const bool up = d.Digits[static_cast<size_t>(aKeep)] >= '5';
    d.Digits.resize(static_cast<size_t>(aKeep));
    if (up) {
        int i = aKeep - 1;
        while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9') {
            d.Digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[static_cast<size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    StripTrailingZeros(d);
}

void RoundDecimals(TDecimal& d, int aDecimals) { RoundAt(d, d.Exponent + aDecimals); }

// A double carries 15 significant decimal digits; the digits after them are
// noise of the binary form, so 2.675 reads as 2.67500000000000 before any
// further rounding, as the user typed it.
constexpr int DoubleDigits = 15;

TDecimal FromDouble(double aValue)
{
    TDecimal d;
    if (aValue == 0.0)
        return d;
    char buf[64];
    // 18 significant digits: more than a double holds, so the decimal rounding
    // below works on its exact digits.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(aValue), std::chars_format::scientific, 17);
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.')
            d.Digits.push_back(text[i]);
    d.Exponent = std::stoi(text.substr(ePos + 1)) + 1;
    d.Negative = aValue < 0;
    StripTrailingZeros(d);
    RoundAt(d, DoubleDigits);
    return d;
}

TDecimal FromCurrency(const Currency& aValue)
{
    TDecimal d;
    const int64_t raw = aValue.Raw();
    if (raw == 0)
        return d;
    const uint64_t mag = raw < 0 ? (~static_cast<uint64_t>(raw) + 1u) : static_cast<uint64_t>(raw);
    d.Digits = std::to_string(mag);
    d.Exponent = static_cast<int>(d.Digits.size()) - 4;
    d.Negative = raw < 0;
    StripTrailingZeros(d);
    return d;
}

QString GroupDigits(const QString& aDigits, const QString& aSeparator)
{
    QString out;
    const int n = aDigits.size();
    for (int i = 0; i < n; ++i) {
        out += aDigits[i];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += aSeparator;
    }
    return out;
}

QString IntegerDigits(const TDecimal& d)
{
    if (d.Exponent <= 0)
        return QStringLiteral("0");
    QString s;
    for (int i = 0; i < d.Exponent; ++i)
        s += QLatin1Char(i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(i)] : '0');
    return s;
}

QString FractionDigits(const TDecimal& d, int aCount)
{
    QString s;
    for (int i = 0; i < aCount; ++i) {
        const int idx = d.Exponent + i;
        s += QLatin1Char(idx >= 0 && idx < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(idx)] : '0');
    }
    return s;
}

// Unsigned fixed text of an already rounded value.
QString FixedDigits(const TDecimal& d, int aDecimals, bool aThousands, const TFormatSettings& s)
{
    QString text = IntegerDigits(d);
    if (aThousands)
        text = GroupDigits(text, s.ThousandSeparator);
    if (aDecimals > 0)
        text += s.DecimalSeparator + FractionDigits(d, aDecimals);
    return text;
}

QString ExponentText(int aExponent, bool aAlwaysSign, int aMinDigits)
{
    QString text = QString::number(std::abs(aExponent)).rightJustified(aMinDigits, QLatin1Char('0'));
    if (aExponent < 0)
        return QLatin1Char('-') + text;
    return aAlwaysSign ? QLatin1Char('+') + text : text;
}

QString SpecialText(double aValue)
{
    if (std::isnan(aValue))
        return QStringLiteral("NAN");
    return aValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString SignPrefix(const TDecimal& d) { return d.Negative ? QStringLiteral("-") : QString(); }

QString FixedText(TDecimal d, int aDecimals, bool aThousands, const TFormatSettings& s)
{
    RoundDecimals(d, aDecimals);
    return SignPrefix(d) + FixedDigits(d, aDecimals, aThousands, s);
}

QString ScientificText(TDecimal d, int aPrecision, const TFormatSettings& s, int aExpDigits = 3)
{
    RoundAt(d, aPrecision);
    const int exponent = d.IsZero() ? 0 : d.Exponent - 1;
    QString text = SignPrefix(d);
    text += QLatin1Char(d.IsZero() ? '0' : d.Digits[0]);
    if (aPrecision > 1) {
        text += s.DecimalSeparator;
        for (int i = 1; i < aPrecision; ++i)
            text += QLatin1Char(i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(i)] : '0');
    }
    return text + QLatin1Char('E') + ExponentText(exponent, true, aExpDigits);
}

// Shortest form with aPrecision significant digits: fixed while the value
// has no more integer digits than that and is at least 0.0001, else scientific.
QString GeneralText(TDecimal d, int aPrecision, const TFormatSettings& s, int aExpDigits = 0)
{
    RoundAt(d, aPrecision);
    if (d.IsZero())
        return QStringLiteral("0");
    const int count = static_cast<int>(d.Digits.size());
    QString text = SignPrefix(d);
    if (d.Exponent > aPrecision || d.Exponent < -3) {
        text += QLatin1Char(d.Digits[0]);
        if (count > 1)
            text += s.DecimalSeparator + QString::fromLatin1(d.Digits.data() + 1, count - 1);
        return text + QLatin1Char('E') + ExponentText(d.Exponent - 1, false, aExpDigits);
    }
    const int decimals = std::max(0, count - d.Exponent);
    return text + FixedDigits(d, decimals, false, s);
}

QString MoneyText(TDecimal d, int aDecimals, const TFormatSettings& s)
{
    RoundDecimals(d, aDecimals);
    const QString number = FixedDigits(d, aDecimals, true, s);
    QString text = d.Negative ? s.NegativeCurrencyTemplate : s.PositiveCurrencyTemplate;
    const auto at = text.indexOf(QLatin1String("%1"));
    if (at < 0)
        return (d.Negative ? QStringLiteral("-") : QString()) + number;
    return text.replace(at, 2, number);
}

// ----- settings --------------------------------------------------------------

std::mutex gSettingsMutex;
std::shared_ptr<const TFormatSettings> gSettings;

void StoreSettings(std::shared_ptr<const TFormatSettings> aSettings)
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    gSettings = std::move(aSettings);
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& aLocale)
{
    TFormatSettings s;
    s.DecimalSeparator = aLocale.decimalPoint();
    s.ThousandSeparator = aLocale.groupSeparator();
    s.CurrencyString = aLocale.currencySymbol(QLocale::CurrencySymbol);

    // The locale's own money text of zero tells its number of decimals.
    const QString zero = aLocale.toCurrencyString(0.0, s.CurrencyString);
    int digits = 0;
    for (const QChar c : zero)
        if (c.isDigit())
            ++digits;
    s.CurrencyDecimals = std::max(0, digits - 1);

    const QString one = aLocale.toString(1);
    const QString pos = aLocale.toCurrencyString(1.0, s.CurrencyString, 0);
    const QString neg = aLocale.toCurrencyString(-1.0, s.CurrencyString, 0);
    const auto posAt = pos.indexOf(one);
    const auto negAt = neg.indexOf(one);
    if (posAt >= 0 && negAt >= 0) {
        s.PositiveCurrencyTemplate = QString(pos).replace(posAt, one.size(), QStringLiteral("%1"));
        s.NegativeCurrencyTemplate = QString(neg).replace(negAt, one.size(), QStringLiteral("%1"));
    } else {
        s.PositiveCurrencyTemplate = s.CurrencyString + QStringLiteral("%1");
        s.NegativeCurrencyTemplate = QStringLiteral("-") + s.CurrencyString + QStringLiteral("%1");
    }
    return s;
}

std::shared_ptr<const TFormatSettings> CurrentFormatSettings()
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    if (!gSettings)
        gSettings = std::make_shared<const TFormatSettings>(TFormatSettings::FromLocale(QLocale()));
    return gSettings;
}

void SetFormatLocale(const QLocale& aLocale)
{
    StoreSettings(std::make_shared<const TFormatSettings>(TFormatSettings::FromLocale(aLocale)));
}

void ResetFormatLocale() { StoreSettings(nullptr); }

TFormatLocaleScope::TFormatLocaleScope(const QLocale& aLocale)
{
    {
        std::lock_guard<std::mutex> lock(gSettingsMutex);
        FSaved = gSettings;
    }
    SetFormatLocale(aLocale);
}

TFormatLocaleScope::~TFormatLocaleScope() { StoreSettings(FSaved); }

// ----- Format ----------------------------------------------------------------

namespace {

// Widths and precisions beyond this are refused rather than allocated.
constexpr int MaxFieldSize = 1000000;
// Float formats carry at most 18 digits; more would only show binary noise.
constexpr int MaxFloatDigits = 18;

enum class TArgKind { Integer, Float, Text, Pointer, Other };

TArgKind KindOf(const QVariant& v)
{
    const QMetaType type = v.metaType();
    if (type == QMetaType::fromType<Currency>())
        return TArgKind::Float;
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return TArgKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TArgKind::Float;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
    case QMetaType::Char:
        return TArgKind::Text;
    case QMetaType::VoidStar:
        return TArgKind::Pointer;
    default:
        return TArgKind::Other;
    }
}

bool IsUnsignedType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool Is32BitType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

class TFormatter
{
public:
    TFormatter(const QString& aFormat, const QVariantList& aArgs, const TFormatSettings& aSettings,
               qsizetype aMaxLength = -1)
        : F(aFormat), Args(aArgs), S(aSettings), MaxLength(aMaxLength)
    {
    }

    QString Run()
    {
        QString out;
        const int n = F.size();
        int i = 0;
        while (i < n) {
            const QChar c = F[i];
            if (c != QLatin1Char('%')) {
                Append(out, 1);
                out += c;
                ++i;
                continue;
            }
            if (i + 1 < n && F[i + 1] == QLatin1Char('%')) {
                Append(out, 1);
                out += c;
                i += 2;
                continue;
            }
            i = ParseSpecifier(i, out);
        }
        return out;
    }

private:
    const QString& F;
    const QVariantList& Args;
    const TFormatSettings& S;
    qsizetype MaxLength;
    int Next = 0;
    int Start = 0;
    int Pos = 0;

    QString SpecText() const { return F.mid(Start, std::max(1, Pos - Start + 1)); }

    // Refuses a result that would grow past MaxLength (when one is set).
    void Append(const QString& aOut, qsizetype aCount) const
    {
        if (MaxLength >= 0 && aOut.size() + aCount > MaxLength)
            throw ERangeError(QStringLiteral("Formatted text longer than %1 characters").arg(MaxLength));
    }

    [[noreturn]] void Invalid() const
    {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(SpecText()));
    }

    const QVariant& TakeArg()
    {
        if (Next < 0 || Next >= Args.size())
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(SpecText()));
        return Args[Next++];
    }

    bool AtDigitOrStar() const
    {
        return Pos < F.size() && (F[Pos].isDigit() || F[Pos] == QLatin1Char('*'));
    }

    // A number written in the format, or '*' for the next integer argument.
    int Number()
    {
        if (F[Pos] == QLatin1Char('*')) {
            const QVariant& v = TakeArg();
            if (KindOf(v) != TArgKind::Integer)
                Invalid();
            const qlonglong value = v.toLongLong();
            ++Pos;
            if (value > MaxFieldSize || value < -MaxFieldSize)
                Invalid();
            return static_cast<int>(value);
        }
        qlonglong value = 0;
        while (Pos < F.size() && F[Pos].isDigit()) {
            value = value * 10 + F[Pos].digitValue();
            if (value > MaxFieldSize)
                Invalid();
            ++Pos;
        }
        return static_cast<int>(value);
    }

    int ParseSpecifier(int aStart, QString& aOut)
    {
        Start = aStart;
        Pos = aStart + 1;
        bool left = false;
        bool haveWidth = false;
        int width = 0;
        int prec = -1;

        if (AtDigitOrStar()) {
            const int first = Number();
            if (Pos < F.size() && F[Pos] == QLatin1Char(':')) {
                Next = first;
                ++Pos;
            } else {
                width = first;
                haveWidth = true;
            }
        }
        if (!haveWidth) {
            if (Pos < F.size() && F[Pos] == QLatin1Char('-')) {
                left = true;
                ++Pos;
            }
            if (AtDigitOrStar())
                width = Number();
        }
        if (Pos < F.size() && F[Pos] == QLatin1Char('.')) {
            ++Pos;
            prec = AtDigitOrStar() ? Number() : 0;
            if (prec < 0)
                prec = -1;
        }
        if (Pos >= F.size()) {
            Pos = F.size() - 1;
            Invalid();
        }
        // A negative width from '*' justifies to the left.
        if (width < 0) {
            left = true;
            width = -width;
        }

        const QChar type = F[Pos].toLower();
        QString text = Convert(type.toLatin1(), prec);
        Append(aOut, std::max<qsizetype>(width, text.size()));
        if (width > text.size())
            text = left ? text.leftJustified(width, QLatin1Char(' ')) : text.rightJustified(width, QLatin1Char(' '));
        aOut += text;
        return Pos + 1;
    }

    QString Convert(char aType, int aPrec)
    {
        switch (aType) {
        case 'd':
        case 'u':
        case 'x':
            return IntegerText(aType, aPrec);
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm':
            return FloatText(aType, aPrec);
        case 's': {
            const QVariant& v = TakeArg();
            if (KindOf(v) != TArgKind::Text)
                Invalid();
            QString text = v.toString();
            if (aPrec >= 0 && aPrec < text.size())
                text.truncate(aPrec);
            return text;
        }
        case 'p': {
            const QVariant& v = TakeArg();
            quint64 address = 0;
            if (KindOf(v) == TArgKind::Pointer)
                address = reinterpret_cast<quintptr>(v.value<void*>());
            else if (KindOf(v) == TArgKind::Integer)
                address = v.toULongLong();
            else
                Invalid();
            return QString::number(address, 16).toUpper().rightJustified(2 * sizeof(void*), QLatin1Char('0'));
        }
        default:
            Invalid();
        }
    }

    QString IntegerText(char aType, int aPrec)
    {
        const QVariant& v = TakeArg();
        if (KindOf(v) != TArgKind::Integer)
            Invalid();
        const bool isUnsigned = IsUnsignedType(v);
        QString digits;
        bool negative = false;
        if (aType == 'd') {
            if (isUnsigned) {
                digits = QString::number(v.toULongLong());
            } else {
                const qlonglong value = v.toLongLong();
                negative = value < 0;
                digits = QString::number(negative ? (~static_cast<quint64>(value) + 1u) : static_cast<quint64>(value));
            }
        } else {
            // A negative value shows as its two's complement in the width of its type.
            quint64 bits = isUnsigned ? v.toULongLong() : static_cast<quint64>(v.toLongLong());
            if (Is32BitType(v))
                bits &= 0xFFFFFFFFu;
            digits = aType == 'x' ? QString::number(bits, 16).toUpper() : QString::number(bits);
        }
        if (aPrec > digits.size())
            digits = digits.rightJustified(aPrec, QLatin1Char('0'));
        return negative ? QLatin1Char('-') + digits : digits;
    }

    QString FloatText(char aType, int aPrec)
    {
        const QVariant& v = TakeArg();
        if (KindOf(v) != TArgKind::Float)
            Invalid();
        TDecimal d;
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            d = FromCurrency(v.value<Currency>());
        } else {
            const double value = v.toDouble();
            if (!std::isfinite(value))
                return SpecialText(value);
            d = FromDouble(value);
        }
        switch (aType) {
        case 'e':
            return ScientificText(d, std::clamp(aPrec < 0 ? 15 : aPrec, 1, MaxFloatDigits), S);
        case 'g':
            return GeneralText(d, std::clamp(aPrec < 0 ? 15 : aPrec, 1, MaxFloatDigits), S);
        case 'f':
            return FixedText(d, std::min(aPrec < 0 ? 2 : aPrec, MaxFloatDigits), false, S);
        case 'n':
            return FixedText(d, std::min(aPrec < 0 ? 2 : aPrec, MaxFloatDigits), true, S);
        default:
            return MoneyText(d, std::min(aPrec < 0 ? S.CurrencyDecimals : aPrec, MaxFloatDigits), S);
        }
    }
};

// ----- FormatFloat -------------------------------------------------------------

struct TPictureToken
{
    enum TKind { IntDigit, Point, FracDigit, Literal, Exponent } Kind;
    QChar Char;        // '0' or '#'; 'E' or 'e' for an exponent
    QString Text;      // literal text
    bool AlwaysSign = false;
    int MinDigits = 0; // exponent digits
};

struct TPicture
{
    std::vector<TPictureToken> Tokens;
    int IntCount = 0;   // digit places before the point
    int MinInt = 0;     // places from the first '0' to the point
    int FracCount = 0;  // digit places after the point
    int FracZeros = 0;  // places after the point up to the last '0'
    bool Thousands = false;
    bool Scientific = false;
    bool HasDigits() const { return IntCount + FracCount > 0; }
};

// Splits a picture into its sections at ';' outside quotes.
QStringList PictureSections(const QString& aFormat)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : aFormat) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

TPicture ParsePicture(const QString& aSection)
{
    TPicture p;
    bool afterPoint = false;
    bool seenZero = false;
    int intSinceZero = 0;
    const int n = aSection.size();
    auto literal = [&p](const QString& text) {
        if (!p.Tokens.empty() && p.Tokens.back().Kind == TPictureToken::Literal)
            p.Tokens.back().Text += text;
        else
            p.Tokens.push_back({TPictureToken::Literal, QChar(), text});
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = aSection[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = aSection.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end;
            literal(aSection.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (p.Scientific) {
            literal(c);
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++p.FracCount;
                if (c == QLatin1Char('0'))
                    p.FracZeros = p.FracCount;
                p.Tokens.push_back({TPictureToken::FracDigit, c, {}});
            } else {
                ++p.IntCount;
                if (c == QLatin1Char('0'))
                    seenZero = true;
                if (seenZero)
                    ++intSinceZero;
                p.Tokens.push_back({TPictureToken::IntDigit, c, {}});
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            p.Tokens.push_back({TPictureToken::Point, c, {}});
        } else if (c == QLatin1Char(',')) {
            p.Thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n
                   && (aSection[i + 1] == QLatin1Char('+') || aSection[i + 1] == QLatin1Char('-'))) {
            TPictureToken t{TPictureToken::Exponent, c, {}};
            t.AlwaysSign = aSection[i + 1] == QLatin1Char('+');
            i += 2;
            while (i < n && aSection[i] == QLatin1Char('0') && t.MinDigits < 4) {
                ++t.MinDigits;
                ++i;
            }
            --i;
            p.Tokens.push_back(t);
            p.Scientific = true;
        } else {
            literal(c);
        }
    }
    p.MinInt = intSinceZero;
    return p;
}

// Rounds aValue as the picture shows it; for a scientific picture also gives
// the exponent and leaves the mantissa in aValue.
int RoundForPicture(const TPicture& p, TDecimal& aValue)
{
    if (!p.Scientific) {
        RoundDecimals(aValue, p.FracCount);
        return 0;
    }
    const int intPlaces = std::max(1, p.IntCount);
    RoundAt(aValue, intPlaces + p.FracCount);
    if (aValue.IsZero())
        return 0;
    const int exponent = aValue.Exponent - intPlaces;
    aValue.Exponent = intPlaces;
    return exponent;
}

QString ApplyPicture(const TPicture& p, TDecimal aValue, bool aShowSign, const TFormatSettings& s)
{
    const int exponent = RoundForPicture(p, aValue);
    const QString intDigits = aValue.Exponent > 0 ? IntegerDigits(aValue) : QString();
    QString frac = FractionDigits(aValue, p.FracCount);
    while (frac.size() > p.FracZeros && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    QString out;
    if (aShowSign && aValue.Negative)
        out += QLatin1Char('-');

    const int digitCount = intDigits.size();
    int intPlace = 0;  // integer digit places met so far
    int fracPlace = 0;
    bool intEmitted = false;
    auto emitDigitAt = [&](int aPosFromRight) {
        out += intDigits[digitCount - 1 - aPosFromRight];
        if (p.Thousands && aPosFromRight > 0 && aPosFromRight % 3 == 0)
            out += s.ThousandSeparator;
    };
    auto emitAllInt = [&]() {
        for (int pos = digitCount - 1; pos >= 0; --pos)
            emitDigitAt(pos);
        intEmitted = true;
    };

    for (const TPictureToken& t : p.Tokens) {
        switch (t.Kind) {
        case TPictureToken::IntDigit: {
            const int pos = p.IntCount - 1 - intPlace;
            if (intPlace == 0)
                for (int extra = digitCount - 1; extra > pos; --extra)
                    emitDigitAt(extra);
            if (pos < digitCount) {
                emitDigitAt(pos);
            } else if (pos < p.MinInt) {
                out += QLatin1Char('0');
                if (p.Thousands && pos > 0 && pos % 3 == 0)
                    out += s.ThousandSeparator;
            }
            ++intPlace;
            intEmitted = true;
            break;
        }
        case TPictureToken::Point:
            if (!intEmitted)
                emitAllInt();
            if (!frac.isEmpty())
                out += s.DecimalSeparator;
            break;
        case TPictureToken::FracDigit:
            if (fracPlace < frac.size())
                out += frac[fracPlace];
            ++fracPlace;
            break;
        case TPictureToken::Literal:
            out += t.Text;
            break;
        case TPictureToken::Exponent:
            if (!intEmitted)
                emitAllInt();
            out += t.Char + ExponentText(exponent, t.AlwaysSign, t.MinDigits);
            break;
        }
    }
    return out;
}

// A picture's sections: positive; negative (shown without its sign); and zero,
// used when the value rounds to zero at the positive picture's precision.
QString ApplyPictureSections(const QStringList& aSections, const TDecimal& aValue, const TFormatSettings& aSettings)
{
    const TPicture positive = ParsePicture(aSections[0]);
    TDecimal shown = aValue;
    RoundForPicture(positive, shown);
    if (shown.IsZero() && aSections.size() >= 3 && !aSections[2].isEmpty())
        return ApplyPicture(ParsePicture(aSections[2]), TDecimal(), false, aSettings);
    if (aValue.Negative && !shown.IsZero() && aSections.size() >= 2 && !aSections[1].isEmpty()) {
        TDecimal magnitude = aValue;
        magnitude.Negative = false;
        return ApplyPicture(ParsePicture(aSections[1]), magnitude, false, aSettings);
    }
    return ApplyPicture(positive, aValue, true, aSettings);
}

} // namespace

QString Format(const QString& aFormat, const QVariantList& aArgs, const TFormatSettings& aSettings)
{
    return TFormatter(aFormat, aArgs, aSettings).Run();
}

QString Format(const QString& aFormat, const QVariantList& aArgs)
{
    const auto settings = CurrentFormatSettings();
    return Format(aFormat, aArgs, *settings);
}

QString FormatLimited(const QString& aFormat, const QVariantList& aArgs, qsizetype aMaxLength)
{
    const auto settings = CurrentFormatSettings();
    return TFormatter(aFormat, aArgs, *settings, aMaxLength).Run();
}

QString FormatFloat(const QString& aFormat, double aValue, const TFormatSettings& aSettings)
{
    if (!std::isfinite(aValue))
        return SpecialText(aValue);
    const QStringList sections = PictureSections(aFormat);
    if (sections[0].isEmpty())
        return FloatToStr(aValue, aSettings);
    const TDecimal value = FromDouble(aValue);
    // Beyond 18 integer digits a picture has no room; the general form shows it.
    if (value.Exponent > MaxFloatDigits)
        return FloatToStr(aValue, aSettings);

    return ApplyPictureSections(sections, value, aSettings);
}

QString FormatFloat(const QString& aFormat, double aValue)
{
    const auto settings = CurrentFormatSettings();
    return FormatFloat(aFormat, aValue, *settings);
}

QString FormatCurr(const QString& aFormat, const Currency& aValue, const TFormatSettings& aSettings)
{
    const QStringList sections = PictureSections(aFormat);
    if (sections[0].isEmpty())
        return CurrToStr(aValue, aSettings);
    const TDecimal value = FromCurrency(aValue);
    return ApplyPictureSections(sections, value, aSettings);
}

QString FormatCurr(const QString& aFormat, const Currency& aValue)
{
    const auto settings = CurrentFormatSettings();
    return FormatCurr(aFormat, aValue, *settings);
}

QString FloatToStrF(double aValue, TFloatFormat aFormat, int aPrecision, int aDigits, const TFormatSettings& aSettings)
{
    if (!std::isfinite(aValue))
        return SpecialText(aValue);
    const int precision = std::clamp(aPrecision, 1, MaxFloatDigits);
    const TDecimal value = FromDouble(aValue);
    switch (aFormat) {
    case TFloatFormat::ffGeneral:
        return GeneralText(value, precision, aSettings, std::clamp(aDigits, 0, 4));
    case TFloatFormat::ffExponent:
        return ScientificText(value, precision, aSettings, std::clamp(aDigits, 0, 4));
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber: {
        // Precision bounds the significant digits; a value with more integer
        // digits than that is shown in scientific form.
        TDecimal d = value;
        RoundAt(d, precision);
        if (d.Exponent > precision)
            return ScientificText(value, precision, aSettings);
        return FixedText(d, std::clamp(aDigits, 0, MaxFloatDigits), aFormat == TFloatFormat::ffNumber, aSettings);
    }
    case TFloatFormat::ffCurrency:
        return MoneyText(value, std::clamp(aDigits, 0, MaxFloatDigits), aSettings);
    }
    return FloatToStr(aValue, aSettings);
}

QString FloatToStrF(double aValue, TFloatFormat aFormat, int aPrecision, int aDigits)
{
    const auto settings = CurrentFormatSettings();
    return FloatToStrF(aValue, aFormat, aPrecision, aDigits, *settings);
}

QString FloatToStr(double aValue, const TFormatSettings& aSettings)
{
    if (!std::isfinite(aValue))
        return SpecialText(aValue);
    return GeneralText(FromDouble(aValue), DoubleDigits, aSettings);
}

QString FloatToStr(double aValue)
{
    const auto settings = CurrentFormatSettings();
    return FloatToStr(aValue, *settings);
}

QString CurrToStr(const Currency& aValue, const TFormatSettings& aSettings)
{
    // Nineteen digits: every money value prints in full, never in exponent form.
    return GeneralText(FromCurrency(aValue), 19, aSettings);
}

QString CurrToStr(const Currency& aValue)
{
    const auto settings = CurrentFormatSettings();
    return CurrToStr(aValue, *settings);
}
