#include "foundation/routines/TextRoutines.h"

#include "foundation/types/Exceptions.h"

#include <algorithm>
#include <array>

namespace TextRoutines {

namespace {

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

QString AsciiUpperText(const QString& aText)
{
    QString result = aText;
    for (QChar& c : result)
        c = QChar(AsciiUpper(c.unicode()));
    return result;
}

// 1-based position of aSub in aText starting at aFrom (1-based), or 0.
int PosAt(const QString& aSub, const QString& aText, int aFrom)
{
    if (aSub.isEmpty() || aFrom < 1 || aFrom > aText.size())
        return 0;
    return static_cast<int>(aText.indexOf(aSub, aFrom - 1, Qt::CaseSensitive)) + 1;
}


bool IsUrlEscaped(char16_t c)
{
    static constexpr char16_t kSet[] = u"~!@#$%^&*()_+|\\=-}{][\"':;?/>.<,`";
    if (c < 32)
        return true;
    for (char16_t s : kSet)
        if (s != 0 && s == c)
            return true;
    return false;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

// Control characters count as blanks, so stray tabs and line ends around a
// stored value are dropped with the spaces.
QString TrimBlanks(const QString& aText)
{
    qsizetype b = 0, e = aText.size();
    while (b < e && aText.at(b).unicode() <= 32)
        ++b;
    while (e > b && aText.at(e - 1).unicode() <= 32)
        --e;
    return aText.mid(b, e - b);
}

int PosText(const QString& aSubStr, const QString& aText, int aOffset)
{
    return PosAt(AsciiUpperText(aSubStr), AsciiUpperText(aText), aOffset);
}

int PosFrom(const QString& aText, const QString& aSubStr, int aOffset)
{
    if (aOffset < 0)
        return PosText(aSubStr, aText, -aOffset);
    return PosAt(aSubStr, aText, aOffset);
}

int PosFromAlt(const QString& aText, const QString& aSubStr, int aOffset)
{
    return PosFrom(aText, aSubStr, aOffset);
}

int LastPosFrom(const QString& aText, const QString& aSubStr, int aPos)
{
    if (aSubStr.isEmpty())
        return 0;
    const bool ignoreCase = aPos < 0;
    const QString text = ignoreCase ? AsciiUpperText(aText) : aText;
    const QString sub = ignoreCase ? AsciiUpperText(aSubStr) : aSubStr;
    qsizetype p = ignoreCase ? -static_cast<qsizetype>(aPos) : aPos;
    if (p == 0 || p > text.size())
        p = text.size();
    // Tried from the last start whose match ends at P down to the first character.
    for (qsizetype start = p - sub.size() + 1; start >= 1; --start)
        if (QStringView(text).mid(start - 1, sub.size()) == sub)
            return static_cast<int>(start);
    return 0;
}

int LastPosFromAlt(const QString& aText, const QString& aSubStr, int aPos)
{
    return LastPosFrom(aText, aSubStr, aPos);
}

int CountChar(QChar aChar, const QString& aText) { return static_cast<int>(aText.count(aChar)); }

bool StartsWithVowel(const QString& aText)
{
    if (aText.isEmpty())
        return false;
    const char16_t c = AsciiUpper(aText.at(0).unicode());
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

QString RemoveChars(const QString& aText, const QString& aChars)
{
    QString result;
    result.reserve(aText.size());
    const QString chars = AsciiUpperText(aChars);
    for (QChar c : aText)
        if (!chars.contains(QChar(AsciiUpper(c.unicode()))))
            result += c;
    return result;
}

QString RemoveCharsKeepDrive(const QString& aText, const QString& aChars)
{
    // One character after the other: the ":" rule looks at positions in the
    // text as the earlier removals left it.
    QString result = aText;
    for (QChar ch : aChars) {
        if (ch == QLatin1Char(':'))
            result = result.left(2) + result.mid(2).remove(ch);
        else
            result.remove(ch);
    }
    return result;
}

QString CleanFileName(const QString& aText)
{
    return RemoveCharsKeepDrive(aText, QStringLiteral("(/\\)!@#$%^&*+=,:?\"'"));
}

QString EnsureLeadingChar(const QString& aText, QChar aChar)
{
    if (!aText.isEmpty() && aText.at(0) == aChar)
        return aText;
    return aChar + aText;
}

QString ProperCase(const QString& aText)
{
    QString result = aText;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = result.at(i).unicode();
        const bool wordStart = i == 0 || result.at(i - 1) == QLatin1Char(' ');
        result[i] = QChar(wordStart ? AsciiUpper(c) : AsciiLower(c));
    }
    return result;
}

QString MaskLastFourDigits(const QString& aText)
{
    QString result = aText;
    for (qsizetype i = std::max<qsizetype>(0, result.size() - 4); i < result.size(); ++i)
        if (result.at(i) >= QLatin1Char('0') && result.at(i) <= QLatin1Char('9'))
            result[i] = QLatin1Char('X');
    return result;
}

QString URLEncodeText(const QString& aText)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString result;
    result.reserve(aText.size() * 3 / 2);
    for (QChar c : aText) {
        const char16_t u = c.unicode();
        if (u == u' ') {
            result += QLatin1Char('+');
        } else if (IsUrlEscaped(u)) {
            result += QLatin1Char('%');
            result += QLatin1Char(kHex[(u >> 4) & 0xF]);
            result += QLatin1Char(kHex[u & 0xF]);
        } else {
            result += c;
        }
    }
    return result;
}

QString URLDecodeText(const QString& aText)
{
    QString result;
    result.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == QLatin1Char('%')) {
            const QString code = aText.mid(i + 1, 2);
            const int hi = code.size() == 2 ? HexDigit(code.at(0)) : -1;
            const int lo = code.size() == 2 ? HexDigit(code.at(1)) : -1;
            if (hi < 0 || lo < 0)
                throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal escape").arg(code));
            result += QChar(char16_t(hi * 16 + lo));
            i += 2;
        } else if (c == QLatin1Char('+')) {
            result += QLatin1Char(' ');
        } else {
            result += c;
        }
    }
    return result;
}

QString IntToOrdinal(int aValue)
{
    const QString digits = QString::number(aValue);
    if (digits.size() >= 2 && digits.at(digits.size() - 2) == QLatin1Char('1'))
        return digits + QStringLiteral("th");
    static const std::array<const char*, 10> kSuffix = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th"};
    return digits + QLatin1String(kSuffix[digits.back().unicode() - u'0']);
}

QString IntToOrdinalWord(int aValue)
{
    static const std::array<const char*, 19> kUnits = {
        "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth",
        "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth", "sixteenth", "seventeenth",
        "eighteenth", "nineteenth"};
    // "nintieth" is the program's own spelling of the word.
    static const std::array<const char*, 8> kTenths = {
        "twentieth", "thirtieth", "fortieth", "fiftieth", "sixtieth", "seventieth", "eightieth", "nintieth"};
    static const std::array<const char*, 8> kTens = {
        "twenty-", "thirty-", "forty-", "fifty-", "sixty-", "seventy-", "eighty-", "ninety-"};
    if (aValue < 1 || aValue > 99)
        return QString::number(aValue);
    if (aValue < 20)
        return QLatin1String(kUnits[aValue - 1]);
    if (aValue % 10 == 0)
        return QLatin1String(kTenths[aValue / 10 - 2]);
    return QLatin1String(kTens[aValue / 10 - 2]) + QLatin1String(kUnits[aValue % 10 - 1]);
}

QString IntToWord(int aValue)
{
    static const std::array<const char*, 20> kUnits = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 8> kTens = {
        "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (aValue < 0 || aValue > 999)
        return QString::number(aValue);
    QString result;
    if (aValue >= 100) {
        result = QLatin1String(kUnits[aValue / 100]) + QStringLiteral(" hundred");
        aValue %= 100;
        if (aValue == 0)
            return result;
        result += QLatin1Char(' ');
    }
    if (aValue < 20)
        return result + QLatin1String(kUnits[aValue]);
    result += QLatin1String(kTens[aValue / 10 - 2]);
    if (aValue % 10 != 0)
        result += QLatin1Char(' ') + QLatin1String(kUnits[aValue % 10]);
    return result;
}

QString CityStateZipText(const QString& aCity, const QString& aState, const QString& aZip)
{
    const QString city = TrimBlanks(aCity);
    const QString state = TrimBlanks(aState);
    const QString zip = TrimBlanks(aZip);
    if (city.isEmpty())
        return {};
    QString result = city;
    if (!state.isEmpty()) {
        result += QStringLiteral(", ") + state;
        if (!zip.isEmpty())
            result += QStringLiteral("  ") + zip;
    }
    return result;
}

QString AddressText(const QString& aAddress, const QString& aCity, const QString& aState, const QString& aZip)
{
    QString result;
    const QString address = TrimBlanks(aAddress);
    if (!address.isEmpty())
        result += address + QStringLiteral("\r\n");
    const QString cityLine = CityStateZipText(aCity, aState, aZip);
    if (!cityLine.isEmpty())
        result += cityLine + QStringLiteral("\r\n");
    return result;
}

QString DefaultScrambleKey()
{
    return QStringLiteral("q7Rz!Lw2@Kp9#Xv4$Nm8");
}

QString ScrambleText(const QString& aText, const QString& aKey)
{
    if (aKey.isEmpty())
        throw EArgumentError(QStringLiteral("The scrambler key is empty"));
    QString result = aText;
    const qsizetype n = aKey.size();
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = QChar(char16_t(result.at(i).unicode() ^ aKey.at((i + 1) % n).unicode()));
    return result;
}

} // namespace TextRoutines
