#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

class Currency;
class QLocale;

// Text forms of numbers for screens, reports and stored texts: decimal text
// rounds halves away from zero (2.5 -> "3", 0.125 at two decimals -> "0.13");
// a double gives at most 15 significant digits, a Currency all of its digits.
// Separators and the money layout come from a QLocale: the default locale
// unless a test (or the program) sets another.

// The separators and money layout taken from one locale.
struct TFormatSettings
{
    QString DecimalSeparator;
    QString ThousandSeparator;
    QString CurrencyString;
    int CurrencyDecimals = 2;
    // Money templates: the locale's text for one unit with "1" replaced by %1.
    QString PositiveCurrencyTemplate;
    QString NegativeCurrencyTemplate;

    static TFormatSettings FromLocale(const QLocale& aLocale);
};

// The settings all formatting below uses. Safe to call from any thread. Taken
// from QLocale() on first use and kept: after QLocale::setDefault call
// ResetFormatLocale (or SetFormatLocale) so the change is seen.
std::shared_ptr<const TFormatSettings> CurrentFormatSettings();
void SetFormatLocale(const QLocale& aLocale);
// Back to the process's default QLocale.
void ResetFormatLocale();

// Sets the locale for one scope and restores the earlier settings after it.
class TFormatLocaleScope
{
public:
    explicit TFormatLocaleScope(const QLocale& aLocale);
    ~TFormatLocaleScope();
    TFormatLocaleScope(const TFormatLocaleScope&) = delete;
    TFormatLocaleScope& operator=(const TFormatLocaleScope&) = delete;

private:
    std::shared_ptr<const TFormatSettings> FSaved;
};

// "%" [index ":"] ["-"] [width] ["." prec] type, type one of d u e f g n m p s x
// (either case), "%%" for a percent sign, '*' takes width or precision from the
// next argument. Integers go to d u x (and p), doubles and Currency to e f g n m,
// texts to s. Raises EConvertError on a bad format, a missing argument or an
// argument of the wrong kind.
QString Format(const QString& aFormat, const QVariantList& aArgs);
QString Format(const QString& aFormat, const QVariantList& aArgs, const TFormatSettings& aSettings);
// The same, refusing with ERangeError a result longer than aMaxLength characters
// (texts built for a script, which must not grow without bound).
QString FormatLimited(const QString& aFormat, const QVariantList& aArgs, qsizetype aMaxLength);

// Picture formats: 0 digit, # optional digit, . decimal point, , thousands
// grouping, E+ E- e+ e- exponent, '...' and "..." literal text, up to three
// sections "positive;negative;zero". An empty format gives FloatToStr.
QString FormatFloat(const QString& aFormat, double aValue);
QString FormatFloat(const QString& aFormat, double aValue, const TFormatSettings& aSettings);

// FormatFloat's pictures over the exact digits of a money value.
QString FormatCurr(const QString& aFormat, const Currency& aValue);
QString FormatCurr(const QString& aFormat, const Currency& aValue, const TFormatSettings& aSettings);

// The float formats of FloatToStrF, in their ordinal order.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// aPrecision (1..18) significant digits. ffGeneral: the shortest of fixed and
// scientific ("1E20", aDigits the least exponent digits, 0..4). ffExponent:
// "-d.ddddE+dd" with aDigits (0..4) the least exponent digits. ffFixed: aDigits
// (0..18) decimals, scientific when the integer digits exceed aPrecision;
// ffNumber the same with thousands separators; ffCurrency the money layout of
// the settings with aDigits decimals. "NAN", "INF" and "-INF" as FloatToStr.
QString FloatToStrF(double aValue, TFloatFormat aFormat, int aPrecision, int aDigits);
QString FloatToStrF(double aValue, TFloatFormat aFormat, int aPrecision, int aDigits, const TFormatSettings& aSettings);

// Shortest general form with 15 significant digits ("0.1", "1E20", "1E-5").
QString FloatToStr(double aValue);
QString FloatToStr(double aValue, const TFormatSettings& aSettings);
// All significant decimals of a money value ("1234.5").
QString CurrToStr(const Currency& aValue);
QString CurrToStr(const Currency& aValue, const TFormatSettings& aSettings);
