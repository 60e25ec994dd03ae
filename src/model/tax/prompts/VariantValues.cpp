#include "model/tax/prompts/VariantValues.h"

TVariantValue& TVariantValues::AddVariable(const QString& aName, const QVariant& aValue)
{
    if (TVariantValue* v = GetByName(aName)) {
        v->Value = aValue;
        return *v;
    }
    FItems.push_back(std::make_unique<TVariantValue>(aName, aValue));
    return *FItems.back();
}

QVariant TVariantValues::GetVariable(const QString& aName) const
{
    const TVariantValue* v = GetByName(aName);
    return v ? v->Value : QVariant();
}

TVariantValue* TVariantValues::GetByName(const QString& aName) const
{
    for (const auto& v : FItems)
        if (v->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return v.get();
    return nullptr;
}

void TVariantValues::Assign(const TVariantValues& aItem)
{
    if (&aItem == this)
        return;
    for (const auto& v : aItem.FItems)
        AddVariable(v->Name, v->Value);
}
