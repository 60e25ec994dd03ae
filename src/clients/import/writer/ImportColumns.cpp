#include "clients/import/writer/ImportColumns.h"

void TImportColumns::Set(const QString& aName, const TFBValue& aValue)
{
    const int i = IndexOf(aName);
    if (i >= 0)
        FItems[i].second = aValue;
    else
        FItems.append({aName, aValue});
}

void TImportColumns::SetVariant(const QString& aName, const QVariant& aValue)
{
    if (aName.compare(QLatin1String("DOB"), Qt::CaseInsensitive) == 0 && aValue.typeId() == QMetaType::Double)
        Date(aName, aValue.toDouble());
    else
        Set(aName, TFBValue::FromVariant(aValue));
}

const TFBValue* TImportColumns::Find(const QString& aName) const
{
    const int i = IndexOf(aName);
    return i < 0 ? nullptr : &FItems[i].second;
}

QStringList TImportColumns::Names() const
{
    QStringList names;
    for (const auto& item : FItems)
        names << item.first;
    return names;
}

int TImportColumns::IndexOf(const QString& aName) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems[i].first.compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
