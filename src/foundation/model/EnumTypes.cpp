#include "foundation/model/EnumTypes.h"

TEnumTypeInfo::TEnumTypeInfo(const char* aTypeName, const char* aNames, int aLow)
    : FTypeName(QString::fromLatin1(aTypeName)), FLow(aLow)
{
    // "a = 1, b, c": an explicit first value is part of the text, not of the name.
    const QStringList items = QString::fromLatin1(aNames).split(QLatin1Char(','), Qt::SkipEmptyParts);
    FNames.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& item : items) {
        const QString name = item.section(QLatin1Char('='), 0, 0).trimmed();
        if (!name.isEmpty())
            FNames.push_back(name);
    }
}

QString TEnumTypeInfo::Name(int aOrdinal) const
{
    const int i = aOrdinal - FLow;
    return i >= 0 && i < Count() ? FNames[static_cast<std::size_t>(i)] : QString();
}

int TEnumTypeInfo::ValueOf(const QString& aName) const
{
    const QString name = aName.trimmed();
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(FNames[static_cast<std::size_t>(i)], name, Qt::CaseInsensitive) == 0)
            return FLow + i;
    return -1;
}
