#pragma once

// Named values that scripts and prompts keep by name.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// Named variant values; names compare without case.
class TVariantValue
{
public:
    TVariantValue(QString aName, QVariant aValue) : Name(std::move(aName)), Value(std::move(aValue)) {}
    QString Name;
    QVariant Value;
};

class TVariantValues
{
public:
    TVariantValue& Add(const QString& aName, const QVariant& aValue) { return AddVariable(aName, aValue); }
    TVariantValue& AddVariable(const QString& aName, const QVariant& aValue);
    void SetVariable(const QString& aName, const QVariant& aValue) { AddVariable(aName, aValue); }
    // Null when absent.
    QVariant GetVariable(const QString& aName) const;
    TVariantValue* GetByName(const QString& aName) const;
    bool GetExists(const QString& aName) const { return GetByName(aName) != nullptr; }
    // Sets every name of aItem here; names only this list has stay.
    void Assign(const TVariantValues& aItem);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TVariantValue& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TVariantValue>> FItems;
};
