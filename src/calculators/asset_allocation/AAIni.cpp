#include "calculators/asset_allocation/AAIni.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Exceptions.h"

#include <QRegularExpression>

namespace AAIni {

QString ReadText(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, const QString& aDefault)
{
    if (!aINI.ValueExists(aSection, aKey))
        return aDefault;
    try {
        return TextRoutines::URLDecodeText(aINI.ReadString(aSection, aKey, QString()));
    } catch (const EConvertError&) {
        // A broken escape reads as the text stands.
        return aINI.ReadString(aSection, aKey, QString());
    }
}

void WriteText(TMemIniFile& aINI, const QString& aSection, const QString& aKey, const QString& aValue)
{
    aINI.WriteString(aSection, aKey, TextRoutines::URLEncodeText(aValue));
}

QStringList SplitLines(const QString& aText)
{
    if (aText.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = aText.split(breaks);
    // A final line break ends the last line, it does not begin a new one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString JoinLines(const QStringList& aLines)
{
    return aLines.isEmpty() ? QString() : aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QStringList ReadLines(const TMemIniFile& aINI, const QString& aSection, const QString& aKey)
{
    return SplitLines(ReadText(aINI, aSection, aKey));
}

void WriteLines(TMemIniFile& aINI, const QString& aSection, const QString& aKey, const QStringList& aLines)
{
    WriteText(aINI, aSection, aKey, JoinLines(aLines));
}

double ReadFloat(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, double aDefault)
{
    return aINI.ReadFloat(aSection, aKey, aDefault);
}

void WriteFloat(TMemIniFile& aINI, const QString& aSection, const QString& aKey, double aValue)
{
    // Fifteen significant digits, and a period in every locale.
    aINI.WriteString(aSection, aKey, QString::number(aValue, 'g', 15));
}

int ReadOrdinal(const TMemIniFile& aINI, const QString& aSection, const QString& aKey, int aMax, int aDefault)
{
    const int v = aINI.ReadInteger(aSection, aKey, aDefault);
    return v >= 0 && v <= aMax ? v : 0;
}

double CommaNumber(const QString& aText)
{
    bool ok = false;
    const double v = aText.trimmed().toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(aText));
    return v;
}

} // namespace AAIni
