#include "model/tax/employer/IniNames.h"

namespace {
bool Escaped(QChar aChar)
{
    switch (aChar.unicode()) {
    case '%': case '=': case '[': case ']': case ';': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

int HexValue(QChar aChar)
{
    const char16_t c = aChar.unicode();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QString EncodeIniName(const QString& aName)
{
    QString key;
    key.reserve(aName.size());
    for (QChar ch : aName) {
        if (Escaped(ch))
            key += QStringLiteral("%%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            key += ch;
    }
    return key;
}

QString DecodeIniName(const QString& aKey)
{
    QString name;
    name.reserve(aKey.size());
    for (int i = 0; i < aKey.size(); ++i) {
        if (aKey.at(i) == QLatin1Char('%')) {
            const int hi = i + 1 < aKey.size() ? HexValue(aKey.at(i + 1)) : -1;
            const int lo = i + 2 < aKey.size() ? HexValue(aKey.at(i + 2)) : -1;
            if (hi >= 0 && lo >= 0 && Escaped(QChar(hi * 16 + lo))) {
                name += QChar(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        name += aKey.at(i);
    }
    return name;
}
