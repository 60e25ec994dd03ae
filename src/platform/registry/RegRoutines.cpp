#include "platform/registry/RegRoutines.h"

std::unique_ptr<TRegIniFile> OpenRegIniFile(TRegRootKey aRootKey, bool aReadOnly)
{
    return std::make_unique<TRegIniFile>(aRootKey, QString::fromLatin1(ProgramRegKey), aReadOnly);
}

void WriteRegStrings(TRegIniFile& aRegIni, const QString& aSection, const QStringList& aStrings)
{
    aRegIni.EraseSection(aSection);
    aRegIni.WriteInteger(aSection, QStringLiteral("Count"), static_cast<int>(aStrings.size()));
    for (qsizetype i = 0; i < aStrings.size(); ++i)
        aRegIni.WriteString(aSection, QStringLiteral("Item%1").arg(i), aStrings[i]);
}

void ReadRegStrings(const TRegIniFile& aRegIni, const QString& aSection, QStringList& aStrings)
{
    aStrings.clear();
    const int count = aRegIni.ReadInteger(aSection, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        const QString item = aRegIni.ReadString(aSection, QStringLiteral("Item%1").arg(i), QString());
        if (!item.isEmpty())
            aStrings.append(item);
    }
}

QString RegReadString(TRegRootKey aRootKey, const QString& aSubKey, const QString& aValueName)
{
    TRegistry reg(aRootKey, true);
    const QString key = aSubKey.startsWith(u'\\') ? aSubKey : u'\\' + aSubKey;
    if (!reg.OpenKeyReadOnly(key))
        return QString();
    return reg.ReadString(aValueName);
}
